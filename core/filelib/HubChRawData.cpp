/*
 * Turns Log Hub blocks into raw-data blocks and reads their samples in the two layouts the header
 * describes. FromBlocks groups a channel's blocks into stores and sets each store's first time,
 * interval and last time in milliseconds. The overrides then branch on CarriesOwnTimes:
 * interval-timed types go to the base block, and for the others each record's leading 8-byte
 * seconds are walked. ReadRaw, GetTime and HeldRecords all place record i at i x GetElementSize()
 * in the store.
 */
#include "core/filelib/HubChRawData.h"

#include "core/filelib/HubChart.h"
#include "core/filelib/VnChType.h"
#include "core/filelib/WrapArith.h"

#include <algorithm>
#include <array>
#include <span>

namespace VnGraphFileLib {

namespace {

// Bytes of the signed 64-bit seconds in front of a record with its own time.
constexpr std::uint32_t TimeBytes = 8;
constexpr std::int64_t MillisecondsPerSecond = 1000;

// Times come from peers: their products and sums wrap instead of overflowing.
std::int64_t ToMilliseconds(std::int64_t seconds)
{
    return WrapMul(seconds, MillisecondsPerSecond);
}

// Seconds of the last of `count` samples from `first` at `interval`; `first` for one or none.
std::int64_t LastSampleSeconds(std::int64_t first, std::uint32_t count, std::int32_t interval)
{
    // Example: first 100, count 5, interval 10 gives 100 + 4 x 10 = 140.
    return count <= 1 ? first : WrapAdd(first, WrapMul(std::int64_t{count} - 1, interval));
}

} // namespace

std::vector<std::shared_ptr<HubChRawData>>
HubChRawData::FromBlocks(const std::vector<std::shared_ptr<HubBlock>>& blocks)
{
    std::vector<std::shared_ptr<HubChRawData>> made;
    std::shared_ptr<HubChRawData> current;
    // The current raw-data block's own first time and interval in seconds.
    std::int64_t firstSeconds = 0;
    std::int32_t intervalSeconds = 0;
    // Set from the previous block's connect flag, so a block joins on its predecessor's flag, not
    // its own. It is false before the first block, which therefore always starts a new raw-data
    // block.
    bool joinNext = false;
    for (const auto& block : blocks) {
        const auto type = static_cast<std::uint32_t>(block->type);
        const std::uint32_t count = block->GetElementCount();
        // count is data bytes / element size, so this span never runs past the data. It only
        // leaves out trailing bytes that fill no element, and it is empty for a type of size 0.
        const auto whole = std::span(block->data).first(std::size_t{count} * ElementSizeOf(type));
        // A type change would mix element sizes in one store.
        if (current && joinNext && current->GetType() == type) {
            // A joined block's own first time and interval are ignored; its samples are taken to
            // continue the current block's spacing.
            current->AppendBytes(whole);
            current->SetCount(current->GetCount() + count);
        } else {
            current = std::make_shared<HubChRawData>();
            current->SetType(type);
            firstSeconds = block->first;
            intervalSeconds = block->interval;
            current->SetFirstTime(ToMilliseconds(firstSeconds));
            // An interval of 0 or below is stored unscaled: -5 stays -5, while 10 becomes 10000.
            current->SetInterval(intervalSeconds > 0 ? ToMilliseconds(intervalSeconds) : intervalSeconds);
            current->SetElementSize(static_cast<std::uint8_t>(ElementSizeOf(type)));
            current->SetCount(count);
            current->AppendBytes(whole);
            made.push_back(current);
        }
        // Recomputed after each block from the grown count, using the starting block's first time
        // and interval. Blocks of 3 and 2 samples from first 100 at interval 10 give 100 + 4 x 10
        // = 140 s, stored as 140000.
        current->SetLastTime(
            ToMilliseconds(LastSampleSeconds(firstSeconds, current->GetCount(), intervalSeconds)));
        joinNext = block->connect;
    }
    return made;
}

bool HubChRawData::CarriesOwnTimes(std::uint32_t type)
{
    return type == 329 || type == 341 || type == 589 || type == 590;
}

std::uint32_t HubChRawData::ElementSizeOf(std::uint32_t type)
{
    return varnel::detail::GetChType(type).GetSize() + (CarriesOwnTimes(type) ? TimeBytes : 0);
}

QString HubChRawData::GetClassName() const
{
    return QStringLiteral("HubChRawData");
}

std::shared_ptr<GChRawData> HubChRawData::Clone() const
{
    return std::shared_ptr<GChRawData>(new HubChRawData(*this));
}

std::int64_t HubChRawData::GetTime(int index) const
{
    if (!CarriesOwnTimes(GetType()))
        return GChRawData::GetTime(index);
    std::array<std::uint8_t, TimeBytes> bytes{};
    // The record of `index` starts at index x element size. Its first 8 bytes are the
    // little-endian seconds, assembled below and then reinterpreted as signed.
    if (index < 0 || !ReadStore(std::uint64_t(index) * GetElementSize(), bytes.size(), bytes.data()))
        return -1;
    std::uint64_t seconds = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        seconds |= std::uint64_t{bytes[i]} << (8 * i);
    return ToMilliseconds(static_cast<std::int64_t>(seconds));
}

void HubChRawData::GetTimes(int first, std::span<std::int64_t> out) const
{
    if (!CarriesOwnTimes(GetType())) {
        GChRawData::GetTimes(first, out);
        return;
    }
    // The qualified call skips virtual dispatch, so every index uses this class's reading even if
    // a subclass overrides GetTime.
    ReadEach(first, out, [this](int index) { return HubChRawData::GetTime(index); });
}

bool HubChRawData::TimesFollowInterval() const
{
    return !CarriesOwnTimes(GetType());
}

double HubChRawData::GetValue(int index) const
{
    std::uint32_t raw = 0;
    if (!ReadRaw(index, raw))
        return NoValueMarker;
    const std::uint32_t type = GetType();
    const varnel::detail::VnChTypeBase& chType = varnel::detail::GetChType(type);
    // These types' codes use all 32 bits; no no-data test is made and the code goes straight to
    // the conversion.
    if (type == 333 || type == 334)
        return chType.RawToDouble(raw);
    if (CarriesOwnTimes(type))
        return chType.IsNoData(raw) ? NoValueMarker : chType.RawToDouble(raw);
    // Every remaining type keeps only the low 16 bits of the code.
    const auto code = static_cast<std::uint16_t>(raw);
    if (chType.IsNoData(code))
        return NoValueMarker;
    const double value = chType.RawToDouble(code);
    return type == 146 ? value / 1000.0 : value;
}

void HubChRawData::GetValues(int first, std::span<double> out) const
{
    ReadEach(first, out, [this](int index) { return HubChRawData::GetValue(index); });
}

void HubChRawData::CutBefore(std::int64_t time)
{
    if (!CarriesOwnTimes(GetType())) {
        GChRawData::CutBefore(time);
        return;
    }
    const int held = HeldRecords();
    int dropped = 0;
    // Stops at the first record not before `time`, so a later record that is earlier again stays.
    // Example: seconds 10, 20, 30 with time 25000 drop two records and leave first time 30000.
    while (dropped < held && GetTime(dropped) < time)
        ++dropped;
    if (dropped == 0)
        return;
    EraseFront(std::uint64_t(dropped) * GetElementSize());
    SetCount(GetCount() - static_cast<std::uint32_t>(dropped));
    // When its flag is set, the counter shrinks by the same number of records as the count.
    if (GetCounterFlag() != 0)
        SetCounter(GetCounter() - static_cast<std::uint32_t>(dropped));
    if (GetCount() == 0) {
        SetFirstTime(-1);
        SetLastTime(-1);
    } else {
        // Only the first time moves; the last record is kept, so the last time stays.
        SetFirstTime(GetTime(0));
    }
}

void HubChRawData::CutAfter(std::int64_t time)
{
    if (!CarriesOwnTimes(GetType())) {
        GChRawData::CutAfter(time);
        return;
    }
    const int held = HeldRecords();
    int kept = 0;
    while (kept < held && GetTime(kept) <= time)
        ++kept;
    // Nothing is cut when every counted record is at or before `time`.
    if (static_cast<std::uint32_t>(kept) >= GetCount())
        return;
    const std::uint64_t keptBytes = std::uint64_t(kept) * GetElementSize();
    // Erases everything past the kept records, including trailing bytes that fill no record. The
    // min keeps the subtraction from going below zero.
    EraseBack(GetStore().size() - std::min<std::uint64_t>(keptBytes, GetStore().size()));
    if (GetCounterFlag() != 0)
        SetCounter(GetCounter() - (GetCount() - static_cast<std::uint32_t>(kept)));
    SetCount(static_cast<std::uint32_t>(kept));
    if (kept == 0) {
        SetFirstTime(-1);
        SetLastTime(-1);
    } else {
        SetLastTime(GetTime(kept - 1));
    }
}

void HubChRawData::ShiftTime(std::int64_t offset)
{
    GChRawData::ShiftTime(offset);
    if (!CarriesOwnTimes(GetType()))
        return;
    // Division truncates toward zero, so -1500 gives -1. The cast to unsigned makes a negative
    // shift wrap, so adding it subtracts from the stored seconds modulo 2^64.
    const auto seconds = static_cast<std::uint64_t>(offset / MillisecondsPerSecond);
    const std::uint32_t size = GetElementSize();
    ByteStore& store = GetStore();
    // Only whole records of at least 8 bytes are touched; a trailing partial record is left as it
    // is.
    for (std::size_t at = 0; size >= TimeBytes && store.size() - at >= size; at += size) {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < TimeBytes; ++i)
            value |= std::uint64_t{store[at + i]} << (8 * i);
        value += seconds;
        for (std::size_t i = 0; i < TimeBytes; ++i)
            store[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

bool HubChRawData::ElementSizeFits(std::uint32_t elementSize) const
{
    return elementSize == ElementSizeOf(GetType());
}

bool HubChRawData::ReadRaw(int index, std::uint32_t& raw) const
{
    const std::uint32_t size = GetElementSize();
    const std::uint32_t skip = CarriesOwnTimes(GetType()) ? TimeBytes : 0;
    // A code must follow the time and fit in 4 bytes. Buffer bytes that are not read stay 0, which
    // zero-extends a 2-byte code.
    if (index < 0 || size <= skip || size - skip > sizeof(raw))
        return false;
    std::array<std::uint8_t, sizeof(raw)> bytes{};
    if (!ReadStore(std::uint64_t(index) * size + skip, size - skip, bytes.data()))
        return false;
    // The top byte is widened to unsigned before the shift by 24, since shifting a promoted int
    // that far could overflow its sign bit.
    raw = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t(bytes[3]) << 24;
    return true;
}

int HubChRawData::HeldRecords() const
{
    const std::uint32_t size = GetElementSize();
    // Guards the division below for a type without layout.
    if (size == 0)
        return 0;
    return static_cast<int>(std::min<std::uint64_t>(IndexCount(), GetStore().size() / size));
}

} // namespace VnGraphFileLib
