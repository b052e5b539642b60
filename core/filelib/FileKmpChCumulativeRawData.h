#pragma once

#include "core/filelib/SecondsRecordRawData.h"

#include <array>
#include <cstdint>
#include <span>

namespace VnGraphFileLib {

// One reading of a logger's accumulated total (illuminance or UV), as a 10-byte record in a block
// or a stream: value u32 | time u32 (seconds since 1970-01-01 UTC) | raw total u16, little-endian.
struct FileKmpCumulativeRecord
{
    static constexpr std::size_t Size = 10;

    std::uint32_t value = 0;    // the channel header's 16-bit field at offset 128, widened
    std::uint32_t seconds = 0;
    std::uint16_t rawTotal = 0; // in the raw form of the cumulative channel type

    std::array<std::uint8_t, Size> ToBytes() const;
    static FileKmpCumulativeRecord FromBytes(const std::uint8_t* bytes);

    friend bool operator==(const FileKmpCumulativeRecord&, const FileKmpCumulativeRecord&) = default;
};

// The raw-data block of a cumulative channel: one FileKmpCumulativeRecord per element, each with
// its own time; interval -1.
class FileKmpChCumulativeRawData : public SecondsRecordRawData
{
public:
    // The base defaults, with interval -1 and element size 10.
    FileKmpChCumulativeRawData();

    QString GetClassName() const override;
    std::shared_ptr<GChRawData> Clone() const override;
    // The record's raw total through the block's channel type (its plain 16-bit conversion, not
    // the rounded one); NoValueMarker for a no-data code and for an index outside the store.
    double GetValue(int index) const override;
    void GetValues(int first, std::span<double> out) const override;

protected:
    FileKmpChCumulativeRawData(const FileKmpChCumulativeRawData&) = default;
    FileKmpChCumulativeRawData& operator=(const FileKmpChCumulativeRawData&) = default;
};

} // namespace VnGraphFileLib
