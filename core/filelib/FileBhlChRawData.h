#pragma once

#include "core/filelib/SecondsRecordRawData.h"

#include <cstdint>
#include <span>

namespace VnGraphFileLib {

// The records of one CO2-logger block file channel as a raw-data block: 16-byte records, each
// with flags (bit 7 of byte 0: holds a value), its own time as u32 seconds at byte 4 and a
// finished double value at byte 8. Interval -1.
class FileBhlChRawData : public SecondsRecordRawData
{
public:
    // The base defaults, with interval -1 and element size 16.
    FileBhlChRawData();

    QString GetClassName() const override;
    std::shared_ptr<GChRawData> Clone() const override;
    // The record's double when its value flag is set, else NoValueMarker (also for an index
    // outside the store). The channel type is not consulted.
    double GetValue(int index) const override;
    void GetValues(int first, std::span<double> out) const override;

protected:
    FileBhlChRawData(const FileBhlChRawData&) = default;
    FileBhlChRawData& operator=(const FileBhlChRawData&) = default;
};

} // namespace VnGraphFileLib
