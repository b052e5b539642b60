#pragma once

#include <QString>

#include <cstdint>

// Memory image of a KS6 logger. Caller-owned; the writer never destroys it.
class IVnFlKS6 {
public:
    // Logger name; a null QString (QString()) = none.
    virtual QString GetName() const = 0;
    virtual const std::uint8_t* GetSettings() const = 0;
    virtual int GetSettingsSize() const = 0;  // 64 bytes
    virtual const std::uint8_t* GetData() const = 0;
    virtual int GetDataSize() const = 0;
    // Unix time (seconds) of the last sample.
    virtual std::int64_t GetLastDataTime() const = 0;

protected:
    ~IVnFlKS6() = default;
};
