#pragma once

#include "core/filelib/GChRawData.h"

#include <cstdint>
#include <span>

namespace VnGraphFileLib {

// A raw-data block whose elements are fixed-size records that carry their own time: unsigned
// 32-bit seconds since 1970-01-01 00:00 UTC, little-endian, at byte 4 of each record. The
// interval is -1. Subclasses give the record size and how a record turns into a value; the stream
// form is the base block's.
//
// The cuts walk the records in their stored order, so records out of time order are cut as the
// walk meets them, never reordered.
class SecondsRecordRawData : public GChRawData
{
public:
    // The record's seconds x 1000; -1 for an index outside the store.
    std::int64_t GetTime(int index) const override;
    void GetTimes(int first, std::span<std::int64_t> out) const override;
    bool TimesFollowInterval() const override;
    // Nothing when `time` is not after the first time. Otherwise the first record (from the
    // start) whose time is not before `time` becomes the first and sets the first time; the
    // records before it go. None left: count 0, first and last time -1, counter flag 0.
    void CutBefore(std::int64_t time) override;
    // Nothing when the last time is not after `time`. Otherwise the leading records whose time is
    // not after `time` are kept, the rest go, and the last kept record sets the last time; while
    // the counter flag is set the counter falls by the number of records removed. None left:
    // count 0, first and last time -1, counter flag 0.
    void CutAfter(std::int64_t time) override;
    // Adds `offset` to the first and last time and offset / 1000 (truncated toward zero) to every
    // record's seconds, which wrap at 32 bits.
    void ShiftTime(std::int64_t offset) override;

protected:
    // Interval -1 and element size `recordSize`.
    explicit SecondsRecordRawData(std::uint8_t recordSize);
    SecondsRecordRawData(const SecondsRecordRawData&) = default;
    SecondsRecordRawData& operator=(const SecondsRecordRawData&) = default;

    // Exactly the record size, whatever the type code.
    bool ElementSizeFits(std::uint32_t elementSize) const override;

    // Copies `n` bytes from byte `offset` of record `index`; false, with `to` untouched, when
    // they lie outside the store.
    bool ReadRecord(int index, std::uint32_t offset, std::size_t n, std::uint8_t* to) const;

private:
    // The records the store holds, at most the count.
    int HeldRecords() const;
    void MakeEmpty();

    std::uint32_t recordSize_;
};

} // namespace VnGraphFileLib
