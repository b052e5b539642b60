#pragma once

#include "core/filelib/ByteStore.h"
#include "core/filelib/Markers.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <span>

namespace VnGraphFileLib {

// A run of samples of one channel type code, kept as packed elements of `GetElementSize` bytes in
// a contiguous byte store (sample i at byte offset i x element size). Samples lie either at a fixed
// interval (time of sample i = first time + i x interval) or carry their own times (interval -1).
//
// This base class holds raw device codes and turns them into values through the channel type of
// its type code. Subclasses change how samples are laid out and read; they keep the stream form
// unless they say otherwise. Every class answers a fixed class-name text that is written in front
// of the block in saved data and selects the class again through GChRawDataFactory.
//
// Times are milliseconds since 1970-01-01 00:00:00 UTC; -1 = none (a block emptied by a cut).
// A block takes no locks: it may be read from several threads while nobody changes it.
class GChRawData
{
public:
    // Contiguous; appends and erasures at either end are cheap (ByteStore.h).
    using ByteStore = VnGraphFileLib::ByteStore;

    // Type 0, times 0, counter flag and counter 0, interval 0, count 0, element size 2, no bytes.
    GChRawData() = default;
    virtual ~GChRawData() = default;

    virtual QString GetClassName() const;
    // A new object of the same class with every member and the whole store copied.
    virtual std::shared_ptr<GChRawData> Clone() const;

    // Stream form (little-endian, no padding), 42 bytes followed by the store:
    // version u8 (0) | type u32 | first time i64 | last time i64 | counter flag u32 | counter u32 |
    // interval i64 | count u32 | element size u8 | count x element size store bytes.
    // Throws Result {56, 810, ""} when the store length is not count x element size (after the
    // fields were written), {51, 800..809} when writing fails.
    virtual void SaveImpl(std::ostream& os) const;
    // Replaces the block's members and store with what it reads. Throws Result {52, 830..838}
    // for a field that cannot be read, {55, 820} for an element size that does not fit the class
    // and the type code (ElementSizeFits) or an element size of 0 under a count above 0 (a type
    // without a sample layout), and {52, 839} when fewer than count x element size
    // store bytes follow. The store grows only with the bytes that arrive (Stuff::RoomFor), so a
    // corrupt count costs no allocation of its size. After a throw the block holds what was read
    // so far.
    virtual void LoadImpl(std::istream& is);

    // Time of sample `index`: first time + index x interval (wrapping 64-bit arithmetic). The
    // index is not checked and no sample byte is touched.
    virtual std::int64_t GetTime(int index) const;
    // Value of sample `index`: its raw code through the channel type's rounded conversion (a
    // 32-bit type through its 32-bit form). NoValueMarker for an index outside the store and for
    // a code that cannot be converted (an element size the type cannot read). Never throws.
    virtual double GetValue(int index) const;
    // The batch forms of GetTime and GetValue for readers of many samples (iteration, thinning,
    // drawing): out[k] = GetTime(first + k) (GetValue(first + k)), bit for bit, for every k;
    // `first` may be any index, and first + out.size() - 1 must fit an int. Here the times are
    // computed in one loop and the values decoded by the channel type chosen once per call
    // (VnChTypeBase::SamplesToRoundedDoubles). A class that overrides GetTime (GetValue)
    // overrides GetTimes (GetValues) with it. They throw nothing but std::bad_alloc.
    virtual void GetTimes(int first, std::span<std::int64_t> out) const;
    virtual void GetValues(int first, std::span<double> out) const;
    // Whether GetTime is this class's first time + index x interval for every index, so that a
    // reader may place a time among the samples by arithmetic instead of reading their times.
    // True here; a class that overrides GetTime overrides this with it.
    virtual bool TimesFollowInterval() const;
    // The stored bytes of samples first .. first + n - 1 when the store holds them all and each
    // sample's 8 bytes are its GetValue as a double of this machine's layout, so that a reader of
    // many values can take them where they lie instead of copying them out (the thinning's
    // ThinDataCalculator::AddValues). Empty otherwise, and always here.
    virtual std::span<const std::byte> StoredDoubles(int first, int n) const;
    // The count as a sample index bound: at most INT_MAX.
    int IndexCount() const;
    // Drops every sample whose time is before `time`; the earliest kept sample becomes sample 0.
    // Only the first time, interval and count decide what goes, never the stored bytes. While the
    // counter flag is set the counter falls by the number of dropped samples. A block left empty
    // gets first and last time -1.
    virtual void CutBefore(std::int64_t time);
    // Drops every sample whose time is after `time`; the last time becomes that of the last kept
    // sample. While the counter flag is set the counter falls by half the number of erased bytes.
    // A block left empty gets first and last time -1.
    virtual void CutAfter(std::int64_t time);
    // Adds `offset` to the first and the last time.
    virtual void ShiftTime(std::int64_t offset);

    // Time searches for locating a window (FindRange) without walking the samples before it.
    // Both assume ascending sample times, as every block has them: arithmetic for a positive
    // interval (checked against GetTime, so a subclass with its own times stays right), else a
    // binary search over GetTime. A count beyond INT_MAX counts as INT_MAX.
    // The index of the first sample whose time is at or after `time`; the count when none is.
    int LowerBound(std::int64_t time) const;
    // The index of the first sample whose time is after `time`; the count when none is.
    int UpperBound(std::int64_t time) const;

    // Members. The setters store their argument unchanged; the store and the count are kept in
    // step by their users (SaveImpl refuses a block where they disagree).
    std::uint32_t GetType() const { return type_; }
    void SetType(std::uint32_t type) { type_ = type; }
    std::int64_t GetFirstTime() const { return firstTime_; }
    void SetFirstTime(std::int64_t time) { firstTime_ = time; }
    std::int64_t GetLastTime() const { return lastTime_; }
    void SetLastTime(std::int64_t time) { lastTime_ = time; }
    // When not 0, the cut operations keep the counter in step with the dropped samples.
    std::uint32_t GetCounterFlag() const { return counterFlag_; }
    void SetCounterFlag(std::uint32_t flag) { counterFlag_ = flag; }
    std::uint32_t GetCounter() const { return counter_; }
    void SetCounter(std::uint32_t counter) { counter_ = counter; }
    // Milliseconds between samples; -1 for samples that carry their own times.
    std::int64_t GetInterval() const { return interval_; }
    void SetInterval(std::int64_t interval) { interval_ = interval; }
    std::uint32_t GetCount() const { return count_; }
    void SetCount(std::uint32_t count) { count_ = count; }
    std::uint32_t GetElementSize() const { return elementSize_; }
    void SetElementSize(std::uint8_t size) { elementSize_ = size; }
    const ByteStore& GetStore() const { return store_; }
    ByteStore& GetStore() { return store_; }
    void AppendBytes(std::span<const std::uint8_t> bytes);

protected:
    GChRawData(const GChRawData&) = default;
    GChRawData& operator=(const GChRawData&) = default;

    // Whether elements of `elementSize` bytes hold this class's samples for its current type
    // code; LoadImpl refuses the block otherwise. Here: exactly one raw code of the channel type
    // (4 bytes for a 32-bit type, 2 for a 16-bit type and for a type code the channel types do
    // not know, whose codes are read as 16-bit). Subclasses with another layout override it.
    virtual bool ElementSizeFits(std::uint32_t elementSize) const;

    // Copies `n` bytes from byte `offset` of the store into `to`, which holds at least `n`.
    // False, with `to` untouched, when any of them lies outside the store.
    bool ReadStore(std::uint64_t offset, std::size_t n, std::uint8_t* to) const;
    // The batch form of a class whose elements of `elementSize` bytes decode alone:
    // decode(bytes, part) fills `part`, the samples of `out` whose bytes lie whole in the store,
    // from the first byte of the first of them; the samples before and after get NoValueMarker.
    template <typename Decode>
    void DecodeStored(int first, std::span<double> out, std::uint32_t elementSize, Decode decode) const
    {
        const StoredRun stored = StoredPart(first, out.size(), elementSize);
        std::fill(out.begin(), out.begin() + stored.begin, NoValueMarker);
        if (stored.end > stored.begin)
            decode(store_.data() + (first + stored.begin) * elementSize,
                   out.subspan(stored.begin, stored.end - stored.begin));
        std::fill(out.begin() + stored.end, out.end(), NoValueMarker);
    }
    // out[k] = read(first + k): the batch forms of a class that reads one sample at a time.
    template <typename T, typename Read>
    static void ReadEach(int first, std::span<T> out, Read read)
    {
        for (std::size_t k = 0; k < out.size(); ++k)
            out[k] = read(first + static_cast<int>(k));
    }
    // Erases up to `n` bytes at the front (back) of the store, never more than it holds.
    void EraseFront(std::uint64_t n);
    void EraseBack(std::uint64_t n);
    // Appends the value's 8 bytes, least significant first; the double's `times` times, the store
    // growing once and the copies made by a few memory copies, not one append each.
    void AppendLittleEndian(std::int64_t value);
    void AppendLittleEndian(double value, std::size_t times = 1);

private:
    // Of the samples first .. first + n - 1, those whose `elementSize` bytes lie whole in the
    // store are [begin, end), counted from `first`; the others precede and follow them.
    struct StoredRun
    {
        std::size_t begin;
        std::size_t end;
    };
    StoredRun StoredPart(int first, std::size_t n, std::uint32_t elementSize) const;

    std::uint32_t type_ = 0;
    std::int64_t firstTime_ = 0;
    std::int64_t lastTime_ = 0;
    std::uint32_t counterFlag_ = 0;
    std::uint32_t counter_ = 0;
    std::int64_t interval_ = 0;
    std::uint32_t count_ = 0;
    std::uint32_t elementSize_ = 2;
    ByteStore store_;
};

} // namespace VnGraphFileLib
