#pragma once

#include "core/filelib/GChRawData.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>
#include <span>

namespace VnGraphFileLib {

struct HubBlock;

// The raw samples of one or more consecutive Log Hub blocks of a channel, in the layout the
// server sent them (little-endian, packed):
// - types 329, 341, 589 and 590: records of a signed 64-bit time in seconds since 1970-01-01 UTC
//   followed by the type's raw code; these samples carry their own times;
// - every other type: the raw codes alone, sample i at first time + i x interval.
// A type whose channel type knows no layout (raw size 0) has no samples. The stream form is the
// base block's.
class HubChRawData : public GChRawData
{
public:
    // The base defaults; the factory's blocks then read themselves.
    HubChRawData() = default;

    // The raw-data blocks of a channel made from its Log Hub blocks, in order: a block joins the
    // current raw-data block when the block before it has `connect` set and both carry the same
    // type, else it starts a new one. Times become milliseconds (x 1000), and so does an interval
    // above 0; an interval of 0 or below is kept. The last time of a raw-data block is
    // first + (count - 1) x interval over its own first time, count and interval (seconds,
    // then x 1000); first alone for one sample or none. Only whole elements are taken from a
    // block's data; trailing bytes that do not fill one are dropped.
    static std::vector<std::shared_ptr<HubChRawData>>
    FromBlocks(const std::vector<std::shared_ptr<HubBlock>>& blocks);

    // Whether samples of `type` carry their own times (types 329, 341, 589, 590).
    static bool CarriesOwnTimes(std::uint32_t type);
    // Bytes per sample of `type`: the channel type's raw size, plus 8 for a time of its own;
    // 0 for a type that knows no layout.
    static std::uint32_t ElementSizeOf(std::uint32_t type);

    QString GetClassName() const override;  // "HubChRawData"
    std::shared_ptr<GChRawData> Clone() const override;

    // A sample with its own time: the record's seconds x 1000 (wrapping); -1 for an index outside
    // the store. Any other: the base block's first time + index x interval.
    std::int64_t GetTime(int index) const override;
    void GetTimes(int first, std::span<std::int64_t> out) const override;
    bool TimesFollowInterval() const override;
    // Types 333 and 334: the 32-bit code through the channel type's 32-bit RawToDouble (no
    // no-data test). Types with their own times: NoValueMarker when the channel type's 32-bit
    // IsNoData holds, else its 32-bit RawToDouble. Every other type: the 16-bit code,
    // NoValueMarker for no data, else the 16-bit RawToDouble (divided by 1000 for type 146,
    // volts). NoValueMarker for an index outside the store.
    double GetValue(int index) const override;
    void GetValues(int first, std::span<double> out) const override;
    // For samples with their own times the cuts walk the records' times (the interval says
    // nothing about them): CutBefore drops the leading records before `time`, CutAfter drops the
    // records after the leading ones at or before `time`; the first (last) time then becomes that
    // of the first (last) record left, both -1 when none is left. Other types: the base block's.
    void CutBefore(std::int64_t time) override;
    void CutAfter(std::int64_t time) override;
    // Adds `offset` to the first and last time; records with their own times also get
    // offset / 1000 (truncated toward zero) added to their seconds.
    void ShiftTime(std::int64_t offset) override;

protected:
    HubChRawData(const HubChRawData&) = default;
    HubChRawData& operator=(const HubChRawData&) = default;

    // Exactly ElementSizeOf(type).
    bool ElementSizeFits(std::uint32_t elementSize) const override;

private:
    // The raw code of sample `index` (its bytes after the time, if any), zero-extended; false
    // when it lies outside the store.
    bool ReadRaw(int index, std::uint32_t& raw) const;
    // The records the store holds, at most the count.
    int HeldRecords() const;
};

} // namespace VnGraphFileLib
