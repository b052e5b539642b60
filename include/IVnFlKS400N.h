#pragma once

#include <cstdint>

// Memory image of a KS400N logger. Caller-owned; the writer never destroys it. Narrow texts are
// zero-terminated, in the ANSI code page (CP932).
class IVnFlKS400N {
public:
    virtual unsigned int GetSerial() const = 0;
    virtual const char* GetName() const = 0;
    virtual const char* GetCh1Name() const = 0;
    virtual const char* GetCh2Name() const = 0;
    virtual const std::uint8_t* GetSettings() const = 0;
    virtual int GetSettingsSize() const = 0;  // 38 bytes
    // Sample bytes: 4-byte frames, channel 1's int16 then channel 2's.
    virtual const std::uint8_t* GetData() const = 0;
    virtual int GetDataSize() const = 0;

protected:
    ~IVnFlKS400N() = default;
};
