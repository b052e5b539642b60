/*
 * Stores time-stamped samples as fixed 16-byte records in the base block's byte store and reads
 * them back by index offset. Times and values are decoded with Stuff::CopyBinary. The cut
 * operations take their indexes from the base block's LowerBound and UpperBound over these times.
 * First time, last time and count are kept beside the bytes, and each method that changes the
 * records updates them together.
 */
#include "core/filelib/RawDataInvalidInterval.h"

#include "core/filelib/Stuff.h"

#include <algorithm>
#include <array>

namespace VnGraphFileLib {

namespace {

// Each element: int64 time in milliseconds, then the double value.
constexpr std::uint32_t InvalidIntervalElementBytes = 16;
// The value follows the 8-byte time inside each record: sample 2's value starts at byte 2 x 16 + 8
// = 40.
constexpr std::uint64_t ValueOffset = 8;

} // namespace

RawDataInvalidInterval::RawDataInvalidInterval()
{
    // Interval -1 is what MergeRawDataPair tests to send a block to the time-ordered merge instead
    // of the grid merge.
    SetInterval(-1);
    SetElementSize(InvalidIntervalElementBytes);
}

QString RawDataInvalidInterval::GetClassName() const
{
    return QStringLiteral("RawDataInvalidInterval");
}

std::shared_ptr<GChRawData> RawDataInvalidInterval::Clone() const
{
    return std::shared_ptr<GChRawData>(new RawDataInvalidInterval(*this));
}

std::int64_t RawDataInvalidInterval::GetTime(int index) const
{
    std::array<std::uint8_t, 8> bytes{};
    // A negative index is refused before the cast to unsigned, which would turn -1 into a huge
    // offset. A false from ReadStore also yields -1.
    if (index < 0 || !ReadStore(std::uint64_t(index) * InvalidIntervalElementBytes, bytes.size(), bytes.data()))
        return -1;
    std::int64_t time = 0;
    Stuff::CopyBinary(bytes.size(), bytes.data(), time);
    return time;
}

void RawDataInvalidInterval::GetTimes(int first, std::span<std::int64_t> out) const
{
    // The qualified name makes each element use this class's decoding, with no virtual dispatch to
    // a further override.
    ReadEach(first, out, [this](int index) { return RawDataInvalidInterval::GetTime(index); });
}

bool RawDataInvalidInterval::TimesFollowInterval() const
{
    return false;
}

double RawDataInvalidInterval::GetValue(int index) const
{
    std::array<std::uint8_t, 8> bytes{};
    if (index < 0
        || !ReadStore(std::uint64_t(index) * InvalidIntervalElementBytes + ValueOffset, bytes.size(), bytes.data()))
        return NoValueMarker;
    double value = 0;
    Stuff::CopyBinary(bytes.size(), bytes.data(), value);
    return value;
}

void RawDataInvalidInterval::GetValues(int first, std::span<double> out) const
{
    ReadEach(first, out, [this](int index) { return RawDataInvalidInterval::GetValue(index); });
}

void RawDataInvalidInterval::CutBefore(std::int64_t time)
{
    // A time at or before the first sample has nothing in front of it to drop.
    if (time <= GetFirstTime())
        return;
    // The returned index is taken as the number of leading samples: their bytes are erased from
    // the front and the count shrinks by the same amount.
    const int dropped = LowerBound(time);
    EraseFront(std::uint64_t(dropped) * InvalidIntervalElementBytes);
    SetCount(GetCount() - static_cast<std::uint32_t>(dropped));
    // With every sample gone, both ends become -1. Otherwise only the first time changes, read
    // back from the record now at index 0, because the tail is untouched.
    if (GetCount() == 0) {
        SetFirstTime(-1);
        SetLastTime(-1);
    } else {
        SetFirstTime(GetTime(0));
    }
}

void RawDataInvalidInterval::CutAfter(std::int64_t time)
{
    if (GetLastTime() <= time)
        return;
    const int kept = UpperBound(time);
    const std::uint64_t keptBytes = std::uint64_t(kept) * InvalidIntervalElementBytes;
    // The difference is unsigned, so without this check a store no longer than the kept bytes
    // would give a wrapped, huge byte count.
    if (GetStore().size() > keptBytes)
        EraseBack(GetStore().size() - keptBytes);
    SetCount(static_cast<std::uint32_t>(kept));
    if (kept == 0) {
        SetFirstTime(-1);
        SetLastTime(-1);
    } else {
        // The first time stays because the front is untouched; the last time comes from the last
        // kept record.
        SetLastTime(GetTime(kept - 1));
    }
}

void RawDataInvalidInterval::ShiftTime(std::int64_t offset)
{
    // The base call moves the block's first and last time, and the loop then rewrites each
    // record's stored time so that GetTime agrees with them.
    GChRawData::ShiftTime(offset);
    ByteStore& store = GetStore();
    // Testing the remaining bytes stops the loop at a trailing partial record instead of reading
    // past the end.
    for (std::size_t at = 0; store.size() - at >= InvalidIntervalElementBytes; at += InvalidIntervalElementBytes) {
        std::array<std::uint8_t, 8> bytes{};
        std::copy_n(store.begin() + static_cast<std::ptrdiff_t>(at), bytes.size(), bytes.begin());
        std::int64_t time = 0;
        Stuff::CopyBinary(bytes.size(), bytes.data(), time);
        // Wraps instead of overflowing, as the block's own times do.
        const std::uint64_t shifted = static_cast<std::uint64_t>(time) + static_cast<std::uint64_t>(offset);
        // Writes the shifted time back least significant byte first, the same little-endian layout
        // GetTime reads. The value half of the record is left alone.
        for (std::size_t b = 0; b < bytes.size(); ++b)
            store[at + b] = static_cast<std::uint8_t>(shifted >> (8 * b));
    }
}

void RawDataInvalidInterval::Append(std::int64_t time, double value)
{
    if (GetCount() == 0)
        SetFirstTime(time);
    SetLastTime(time);
    // Time first, then value: the order GetTime and GetValue read back at offsets 0 and 8.
    AppendLittleEndian(time);
    AppendLittleEndian(value);
    SetCount(GetCount() + 1);
}

bool RawDataInvalidInterval::ElementSizeFits(std::uint32_t elementSize) const
{
    return elementSize == InvalidIntervalElementBytes;
}

} // namespace VnGraphFileLib
