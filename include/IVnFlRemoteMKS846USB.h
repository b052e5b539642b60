#pragma once

#include <cstdint>

// Memory image of an MKS846 unit read over USB: four channels and two cumulative readings.
// Caller-owned; the writer never destroys it.
class IVnFlRemoteMKS846USB {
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
    // The first and second cumulative values (16-bit each).
    virtual const std::uint8_t* GetCumulative1() const = 0;
    virtual int GetCumulative1Size() const = 0;
    virtual const std::uint8_t* GetCumulative2() const = 0;
    virtual int GetCumulative2Size() const = 0;
    // Unix time (seconds) of the last sample.
    virtual std::int64_t GetLastDataTime() const = 0;

protected:
    ~IVnFlRemoteMKS846USB() = default;
};
