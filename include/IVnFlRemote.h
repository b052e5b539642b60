#pragma once

#include <QString>

#include <cstdint>

// A remote unit's memory image. Caller-owned; the writer only reads it during an export call.
class IVnFlRemote {
public:
    virtual ~IVnFlRemote() = default;

    // Settings block (64 bytes; 128 for the models 96 and 98); may be null.
    virtual const std::uint8_t* GetSettings() const = 0;
    virtual int GetSettingsSize() const = 0;
    // Raw sample bytes; may be null when GetDataSize() is 0.
    virtual const std::uint8_t* GetData() const = 0;
    virtual int GetDataSize() const = 0;
    // Unix time (seconds) of the last sample.
    virtual std::int64_t GetLastDataTime() const = 0;
    // Scale texts of the pulse family: four text lines per channel, zero-terminated; null = none.
    virtual const char* GetScaleText() const = 0;
    // Logger name; a null QString (QString()) = none, the settings block's name is used then.
    virtual QString GetChName() const = 0;
};
