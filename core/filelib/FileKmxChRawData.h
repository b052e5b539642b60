#pragma once

#include "core/filelib/GChRawData.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <span>

namespace VnGraphFileLib {

// The raw-data block of an XML recorded-data channel. Its type code chooses the sample layout:
//   269, 329, 341, 464, 465   10-byte records: i64 seconds since 1970-01-01 UTC, u16 raw code
//   589, 590                  12-byte records: i64 seconds, u32 count
//   every other code          2-byte u16 raw codes at first time + i x interval
// Records carry their own times, so cutting and shifting work on those times whatever the
// block's interval says. The stream form is the base block's; the element size must match the
// layout of the type code.
class FileKmxChRawData : public GChRawData
{
public:
    FileKmxChRawData() = default;

    // Bytes per sample of the layout of `type` (10, 12 or 2).
    static std::uint32_t RecordSize(std::uint32_t type);
    // Whether the layout of `type` is one of the time-stamped records.
    static bool HasOwnTimes(std::uint32_t type);
    // Seconds since 1970-01-01 UTC held at the start of a record of `RecordSize` bytes.
    static std::int64_t RecordSeconds(const std::uint8_t* record);
    // The value of one sample of `type` whose `RecordSize` bytes start at `record`: a raw code
    // becomes NoValueMarker when it marks no data (or cannot be read as a 16-bit code), else its
    // unrounded value in the type's unit, in volts for type 146; a 12-byte record's count is
    // taken as it stands.
    static double RecordValue(std::uint32_t type, const std::uint8_t* record);

    QString GetClassName() const override;
    std::shared_ptr<GChRawData> Clone() const override;

    // Milliseconds: a record's own time x 1000, otherwise first time + index x interval. -1 for
    // a record index outside the store.
    std::int64_t GetTime(int index) const override;
    void GetTimes(int first, std::span<std::int64_t> out) const override;
    bool TimesFollowInterval() const override;
    // RecordValue of the sample; NoValueMarker for an index outside the store.
    double GetValue(int index) const override;
    void GetValues(int first, std::span<double> out) const override;
    // Records and blocks without a positive interval drop by their samples' own times: the
    // samples before (after) `time` go, the first (last) time becomes that of the first (last)
    // kept sample, and a block left empty gets first and last time -1. Nothing changes when no
    // sample goes and the stored first (last) time is not after (before) `time`; a stored time
    // that disagrees with the records (a last time reckoned from an interval) does not keep a
    // record from going. Other blocks cut as the base block does.
    void CutBefore(std::int64_t time) override;
    void CutAfter(std::int64_t time) override;
    // Adds `offset` to the first and last time; records also get offset / 1000 (truncated)
    // added to their seconds.
    void ShiftTime(std::int64_t offset) override;

protected:
    FileKmxChRawData(const FileKmxChRawData&) = default;
    FileKmxChRawData& operator=(const FileKmxChRawData&) = default;

    bool ElementSizeFits(std::uint32_t elementSize) const override;

private:
    // Whether cuts go by the samples' own times.
    bool CutsByOwnTimes() const;
    // The number of samples the count names that the store holds in full.
    int HeldCount() const;
};

} // namespace VnGraphFileLib
