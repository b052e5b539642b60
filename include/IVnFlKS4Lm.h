#pragma once

#include <cstdint>

// Memory image of a KS4Lm logger (six channels, or three for the three-channel model).
// Caller-owned; the writer never destroys it.
class IVnFlKS4Lm {
public:
    virtual const std::uint8_t* GetSettings() const = 0;
    virtual int GetSettingsSize() const = 0;  // 192 bytes
    virtual const std::uint8_t* GetCh1Data() const = 0;
    virtual int GetCh1DataSize() const = 0;
    virtual const std::uint8_t* GetCh2Data() const = 0;
    virtual int GetCh2DataSize() const = 0;
    virtual const std::uint8_t* GetCh3Data() const = 0;
    virtual int GetCh3DataSize() const = 0;
    virtual const std::uint8_t* GetCh4Data() const = 0;
    virtual int GetCh4DataSize() const = 0;
    virtual const std::uint8_t* GetCh5Data() const = 0;
    virtual int GetCh5DataSize() const = 0;
    virtual const std::uint8_t* GetCh6Data() const = 0;
    virtual int GetCh6DataSize() const = 0;
    // Unix time (seconds) of the last sample.
    virtual std::int64_t GetLastDataTime() const = 0;
    virtual unsigned int GetSerial() const = 0;

protected:
    ~IVnFlKS4Lm() = default;
};
