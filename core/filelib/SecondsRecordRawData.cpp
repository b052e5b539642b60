/*
 * Keeps fixed-size records, each holding an unsigned 32-bit seconds stamp at byte 4, and reports
 * that stamp in milliseconds as the record's time. The cuts walk the records in stored order,
 * remove bytes from the front or back of the store, and then correct the count and the first or
 * last time; CutAfter also corrects the counter. MakeEmpty resets the header when no record is
 * left. ReadRecord and HeldRecords keep every access within the records the store actually holds.
 */
#include "core/filelib/SecondsRecordRawData.h"

#include "core/filelib/Stuff.h"

#include <algorithm>
#include <array>

namespace VnGraphFileLib {

namespace {

constexpr std::uint32_t SecondsOffset = 4;

} // namespace

SecondsRecordRawData::SecondsRecordRawData(std::uint8_t recordSize) : recordSize_(recordSize)
{
    // An interval of -1 means times come from the records themselves, which is also why
    // TimesFollowInterval answers false.
    SetInterval(-1);
    SetElementSize(recordSize);
}

std::int64_t SecondsRecordRawData::GetTime(int index) const
{
    std::array<std::uint8_t, 4> bytes{};
    if (!ReadRecord(index, SecondsOffset, bytes.size(), bytes.data()))
        return -1;
    std::uint32_t seconds = 0;
    Stuff::CopyBinary(bytes.size(), bytes.data(), seconds);
    // The seconds are widened to 64 bits before the multiply, so even the largest stamp does not
    // overflow.
    return std::int64_t{seconds} * 1000;
}

void SecondsRecordRawData::GetTimes(int first, std::span<std::int64_t> out) const
{
    ReadEach(first, out, [this](int index) { return SecondsRecordRawData::GetTime(index); });
}

bool SecondsRecordRawData::TimesFollowInterval() const
{
    return false;
}

void SecondsRecordRawData::CutBefore(std::int64_t time)
{
    if (time <= GetFirstTime())
        return;
    const int held = HeldRecords();
    int first = 0;
    // Example: records at 10 s, 20 s and 30 s with time 25000 give first = 2, so the first two
    // records go and the first time becomes 30000.
    while (first < held && GetTime(first) < time)
        ++first;
    if (first == held) {
        // The whole store is erased, including any tail shorter than a record.
        EraseFront(GetStore().size());
        MakeEmpty();
        return;
    }
    EraseFront(std::uint64_t(first) * recordSize_);
    SetCount(GetCount() - static_cast<std::uint32_t>(first));
    // Record 0 here is the new front record, because the erase has already shifted the store.
    SetFirstTime(GetTime(0));
}

void SecondsRecordRawData::CutAfter(std::int64_t time)
{
    if (GetLastTime() <= time)
        return;
    const int held = HeldRecords();
    int kept = 0;
    // The walk stops at the first record later than `time`, so earlier records after it are
    // dropped as well.
    while (kept < held && GetTime(kept) <= time)
        ++kept;
    const std::uint64_t keptBytes = std::uint64_t(kept) * recordSize_;
    if (GetStore().size() > keptBytes)
        EraseBack(GetStore().size() - keptBytes);
    if (kept == 0) {
        MakeEmpty();
        return;
    }
    // The number removed is taken from the count, not from the held records. Example: count 5 and
    // kept 3 lower the counter by 2.
    if (GetCounterFlag() != 0)
        SetCounter(GetCounter() - (GetCount() - static_cast<std::uint32_t>(kept)));
    SetCount(static_cast<std::uint32_t>(kept));
    SetLastTime(GetTime(kept - 1));
}

void SecondsRecordRawData::ShiftTime(std::int64_t offset)
{
    GChRawData::ShiftTime(offset);
    // Division truncates toward zero. Example: an offset of -1500 ms gives -1, which wraps to the
    // largest uint32, so adding it takes one second off each record.
    const auto seconds = static_cast<std::uint32_t>(offset / 1000);
    ByteStore& store = GetStore();
    // Only complete records are changed; a shorter tail is left alone. The new value is written
    // back least significant byte first.
    for (std::size_t at = 0; store.size() - at >= recordSize_; at += recordSize_) {
        const auto field = store.begin() + static_cast<std::ptrdiff_t>(at + SecondsOffset);
        std::array<std::uint8_t, 4> bytes{};
        std::copy_n(field, bytes.size(), bytes.begin());
        std::uint32_t value = 0;
        Stuff::CopyBinary(bytes.size(), bytes.data(), value);
        value += seconds;
        for (std::size_t b = 0; b < bytes.size(); ++b)
            field[static_cast<std::ptrdiff_t>(b)] = static_cast<std::uint8_t>(value >> (8 * b));
    }
}

bool SecondsRecordRawData::ElementSizeFits(std::uint32_t elementSize) const
{
    return elementSize == recordSize_;
}

bool SecondsRecordRawData::ReadRecord(int index, std::uint32_t offset, std::size_t n,
                                      std::uint8_t* to) const
{
    // The negative index is checked first so that it is never turned into a huge unsigned offset.
    return index >= 0 && ReadStore(std::uint64_t(index) * recordSize_ + offset, n, to);
}

int SecondsRecordRawData::HeldRecords() const
{
    // Taking the smaller of the count and the stored records means no index can go past the bytes.
    return static_cast<int>(
        std::min<std::uint64_t>(IndexCount(), GetStore().size() / recordSize_));
}

void SecondsRecordRawData::MakeEmpty()
{
    SetCount(0);
    SetFirstTime(-1);
    SetLastTime(-1);
    SetCounterFlag(0);
}

} // namespace VnGraphFileLib
