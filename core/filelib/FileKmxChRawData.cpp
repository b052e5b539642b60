/*
 * Decodes the raw-data blocks of XML recorded-data channels. Static helpers map a type code to its
 * record layout and read a record's seconds and value. The overrides send time, value, cut and
 * shift work through those helpers when the layout carries its own times, and to the base block
 * otherwise. Values of 2-byte codes go through the channel type's checked conversion, and type 146
 * values are divided by 1000. Cutting by own times first scans records from the front, then trims
 * the store, the count and the first and last time together.
 */
#include "core/filelib/FileKmxChRawData.h"

#include "core/filelib/Markers.h"
#include "core/filelib/VnChType.h"
#include "core/filelib/WrapArith.h"

#include <algorithm>
#include <array>

namespace VnGraphFileLib {

namespace {

// The one type whose decoded values are divided by 1000 before they are handed out.
constexpr std::uint32_t KmxRawVoltageType = 146;

// Times come from files: their sums and products wrap instead of overflowing.
std::uint64_t ReadLittleEndian(const std::uint8_t* bytes, int width)
{
    // Starts at the highest byte and shifts each lower byte in after it, so the bytes {0x34, 0x12}
    // with width 2 give 0x1234.
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

} // namespace

std::uint32_t FileKmxChRawData::RecordSize(std::uint32_t type)
{
    switch (type) {
    case 269:
    case 329:
    case 341:
    case 464:
    case 465:
        return 10;
    case 589:
    case 590:
        return 12;
    default:
        return 2;
    }
}

bool FileKmxChRawData::HasOwnTimes(std::uint32_t type)
{
    return RecordSize(type) != 2;
}

std::int64_t FileKmxChRawData::RecordSeconds(const std::uint8_t* record)
{
    // The 8 bytes are read unsigned and then reinterpreted as int64, so a record's seconds can be
    // negative.
    return static_cast<std::int64_t>(ReadLittleEndian(record, 8));
}

double FileKmxChRawData::RecordValue(std::uint32_t type, const std::uint8_t* record)
{
    const std::uint32_t size = RecordSize(type);
    // The u32 after the 8 seconds bytes is returned unscaled and without a no-data check.
    if (size == 12)
        return static_cast<double>(static_cast<std::uint32_t>(ReadLittleEndian(record + 8, 4)));
    // The raw code is in the last 2 bytes of the record: offset 8 for a 10-byte record, offset 0
    // for a 2-byte code.
    const auto raw = static_cast<std::uint32_t>(ReadLittleEndian(record + (size - 2), 2));
    const double value = varnel::detail::GetChType(type).SampleToCheckedDouble(raw, 2);
    // The marker is left undivided so that callers can still recognise it.
    if (type == KmxRawVoltageType && value != NoValueMarker)
        return value / 1000.0;
    return value;
}

QString FileKmxChRawData::GetClassName() const
{
    return QStringLiteral("FileKmxChRawData");
}

std::shared_ptr<GChRawData> FileKmxChRawData::Clone() const
{
    return std::shared_ptr<GChRawData>(new FileKmxChRawData(*this));
}

std::int64_t FileKmxChRawData::GetTime(int index) const
{
    if (!HasOwnTimes(GetType()))
        return GChRawData::GetTime(index);
    std::array<std::uint8_t, 8> seconds{};
    const std::uint32_t size = RecordSize(GetType());
    // The offset is computed in 64 bits. Only the leading 8 seconds bytes of the record are read,
    // and a record beyond the store gives -1.
    if (index < 0 || !ReadStore(std::uint64_t(index) * size, seconds.size(), seconds.data()))
        return -1;
    // Seconds to milliseconds with a wrapping multiply: 100 s gives 100000.
    return WrapMul(RecordSeconds(seconds.data()), 1000);
}

void FileKmxChRawData::GetTimes(int first, std::span<std::int64_t> out) const
{
    if (!HasOwnTimes(GetType())) {
        GChRawData::GetTimes(first, out);
        return;
    }
    // Each output slot gets the time of its own index, so slots past the store hold -1.
    ReadEach(first, out, [this](int index) { return FileKmxChRawData::GetTime(index); });
}

bool FileKmxChRawData::TimesFollowInterval() const
{
    return !HasOwnTimes(GetType());
}

double FileKmxChRawData::GetValue(int index) const
{
    // Sized for the largest layout; only `size` bytes are filled.
    std::array<std::uint8_t, 12> record{};
    const std::uint32_t size = RecordSize(GetType());
    if (index < 0 || !ReadStore(std::uint64_t(index) * size, size, record.data()))
        return NoValueMarker;
    return RecordValue(GetType(), record.data());
}

void FileKmxChRawData::GetValues(int first, std::span<double> out) const
{
    const std::uint32_t type = GetType();
    // Time-stamped records are decoded one at a time, while 2-byte codes are decoded in bulk
    // below.
    if (RecordSize(type) != 2) {
        ReadEach(first, out, [this](int index) { return FileKmxChRawData::GetValue(index); });
        return;
    }
    const auto& chType = varnel::detail::GetChType(type);
    DecodeStored(first, out, 2, [&](const std::uint8_t* codes, std::span<double> part) {
        chType.SamplesToCheckedDoubles(codes, 2, part);
        // Applies the same volt scaling as RecordValue, so single reads and bulk reads agree.
        if (type == KmxRawVoltageType) {
            for (double& value : part) {
                if (value != NoValueMarker)
                    value /= 1000.0;
            }
        }
    });
}

void FileKmxChRawData::CutBefore(std::int64_t time)
{
    if (!CutsByOwnTimes()) {
        GChRawData::CutBefore(time);
        return;
    }
    // The scan is bounded by HeldCount, so a count larger than the store never reads past it.
    const int held = HeldCount();
    int k = 0;
    // Example: times 10000, 20000, 30000 and time 25000 give k = 2, so two records go and the
    // first time becomes 30000.
    while (k < held && GetTime(k) < time)
        ++k;
    // When k is 0 but the stored first time is after `time`, the count and the first time are
    // still reset from record 0.
    if (k == 0 && time <= GetFirstTime())
        return;
    EraseFront(std::uint64_t(k) * RecordSize(GetType()));
    SetCount(GetCount() - static_cast<std::uint32_t>(k));
    if (GetCount() > 0) {
        SetFirstTime(GetTime(0));
    } else {
        SetFirstTime(-1);
        SetLastTime(-1);
    }
}

void FileKmxChRawData::CutAfter(std::int64_t time)
{
    if (!CutsByOwnTimes()) {
        GChRawData::CutAfter(time);
        return;
    }
    const int held = HeldCount();
    int k = 0;
    // Here k counts the records to keep, those not after `time`.
    while (k < held && GetTime(k) <= time)
        ++k;
    if (k == held && GetLastTime() <= time)
        return;
    const std::uint64_t keptBytes = std::uint64_t(k) * RecordSize(GetType());
    // Capping keptBytes at the store size keeps the subtraction from underflowing. Example: three
    // 10-byte records and k = 1 erase 20 bytes, and trailing partial bytes go as well.
    EraseBack(GetStore().size() - std::min<std::uint64_t>(keptBytes, GetStore().size()));
    SetCount(static_cast<std::uint32_t>(k));
    if (k > 0) {
        SetLastTime(GetTime(k - 1));
    } else {
        SetFirstTime(-1);
        SetLastTime(-1);
    }
}

void FileKmxChRawData::ShiftTime(std::int64_t offset)
{
    GChRawData::ShiftTime(offset);
    if (!HasOwnTimes(GetType()))
        return;
    // Integer division truncates toward zero: an offset of -1500 ms moves the records by -1 s.
    const std::int64_t seconds = offset / 1000;
    const std::uint32_t size = RecordSize(GetType());
    ByteStore& store = GetStore();
    // Only whole records are rewritten; a trailing partial record is left as it is.
    for (std::uint64_t at = 0; at + size <= store.size(); at += size) {
        std::array<std::uint8_t, 8> bytes{};
        std::copy_n(store.begin() + static_cast<std::ptrdiff_t>(at), bytes.size(), bytes.begin());
        auto shifted = static_cast<std::uint64_t>(WrapAdd(RecordSeconds(bytes.data()), seconds));
        // Writes the sum back low byte first, matching ReadLittleEndian.
        for (std::size_t i = 0; i < bytes.size(); ++i, shifted >>= 8)
            store[at + i] = static_cast<std::uint8_t>(shifted);
    }
}

bool FileKmxChRawData::ElementSizeFits(std::uint32_t elementSize) const
{
    // A 2-byte store cannot be taken for a 10-byte type, nor the reverse.
    return elementSize == RecordSize(GetType());
}

bool FileKmxChRawData::CutsByOwnTimes() const
{
    // A block with no positive interval also takes the scanning path, even when it uses 2-byte
    // codes.
    return HasOwnTimes(GetType()) || GetInterval() <= 0;
}

int FileKmxChRawData::HeldCount() const
{
    // Only complete records count: 25 bytes of 10-byte records give 2, also capped by IndexCount.
    const std::uint64_t records = GetStore().size() / RecordSize(GetType());
    return static_cast<int>(std::min<std::uint64_t>(records, IndexCount()));
}

} // namespace VnGraphFileLib
