#pragma once

#include <cstdint>

// Memory image of a KS4hx logger read over USB. Caller-owned; the writer never destroys it.
// Narrow texts are zero-terminated, in the ANSI code page (CP932).
class IVnFlKS4hxUSB {
public:
    virtual unsigned int GetSerial() const = 0;
    virtual const char* GetGroupName() const = 0;
    virtual const char* GetDeviceName() const = 0;
    virtual const char* GetCh1Name() const = 0;
    virtual const char* GetCh2Name() const = 0;
    // Non-zero when the limit is in use.
    virtual int GetCh1UpperLimitOn() const = 0;
    virtual int GetCh1LowerLimitOn() const = 0;
    // Raw 16-bit limits as the device stores them.
    virtual std::int16_t GetCh1UpperLimit() const = 0;
    virtual std::int16_t GetCh1LowerLimit() const = 0;
    virtual int GetCh2UpperLimitOn() const = 0;
    virtual int GetCh2LowerLimitOn() const = 0;
    virtual std::int16_t GetCh2UpperLimit() const = 0;
    virtual std::int16_t GetCh2LowerLimit() const = 0;
    // Settings block: 64 bytes, or 128 for the models that carry last-data-time fields.
    virtual const std::uint8_t* GetSettings() const = 0;
    virtual int GetSettingsSize() const = 0;
    virtual const std::uint8_t* GetCh1Data() const = 0;
    virtual int GetCh1DataSize() const = 0;  // bytes
    virtual const std::uint8_t* GetCh2Data() const = 0;
    virtual int GetCh2DataSize() const = 0;  // bytes
    // Unix time (seconds) of the last sample; 0 = unknown.
    virtual std::int64_t GetLastDataTime() const = 0;

protected:
    ~IVnFlKS4hxUSB() = default;
};
