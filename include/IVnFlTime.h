#pragma once

#include <QString>

// Time-zone values of a recording, as the recorded-data file writer (VnFl) reads them. The caller
// owns the object; the writer only reads it during an export call.
class IVnFlTime {
public:
    virtual ~IVnFlTime() = default;

    // Minutes; UTC = local time + bias.
    virtual int GetBias() const = 0;
    // Minutes added to the bias in standard time.
    virtual int GetStandardBias() const = 0;
    // Minutes added to the bias in daylight-saving time.
    virtual int GetDaylightBias() const = 0;
    // Name of the time zone; may be empty.
    virtual QString GetTimeZoneName() const = 0;
};
