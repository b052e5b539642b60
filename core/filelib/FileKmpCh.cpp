/*
 * Implements one channel of the common binary recorded-data file, reading and writing its header,
 * 16-bit sample bytes and padding in file order. Every property getter decodes header bytes on
 * each call, and times come out in milliseconds. GetRawData and TakeRawData both start from
 * MakeEmptyBlock, which copies the header-derived fields, and then copy or move the sample bytes
 * into it. A static initializer registers the class for the three file kinds.
 */
#include "core/filelib/FileKmpCh.h"

#include "core/filelib/ChClassTables.h"
#include "core/filelib/FileKind.h"
#include "core/filelib/FileKmpChRawData.h"
#include "core/filelib/Result.h"
#include "core/filelib/Stuff.h"
#include "core/filelib/VnChType.h"

#include <cfloat>
#include <limits>
#include <string_view>
#include <utility>

using namespace Qt::StringLiterals;

namespace VnGraphFileLib {

namespace {

constexpr std::string_view FileKmpChLoadWhere = "VnGraphFileLib::FileKmpCh::LoadImpl";

// Header offsets.
constexpr std::size_t NameAt = 2;
constexpr std::size_t NameWidth = 32;
constexpr std::size_t FirstTimeAt = 57;
constexpr std::size_t IntervalAt = 61;
// This is one past the last byte of the interval text, so the range runs across the type byte at
// 66 and later fields; the number ends where the digits end.
constexpr std::size_t IntervalEnd = 127;
constexpr std::size_t TypeAt = 66;
constexpr std::size_t Value67At = 67;
constexpr std::size_t CountAt = 87;
// The count text spans 87 to 91, so it holds at most five digits: 99999 samples.
constexpr std::size_t CountEnd = 92;
constexpr std::size_t SerialMarkerAt = 105;
constexpr std::size_t SerialAt = 106;
constexpr std::size_t LimitKindAt = 114;
constexpr std::size_t UpperLimitAt = 115;
constexpr std::size_t LowerLimitAt = 117;
constexpr std::size_t TimeZoneMarkerAt = 119;
constexpr std::size_t TimeDiffAt = 120;
constexpr std::size_t StdBiasAt = 122;
constexpr std::size_t DstBiasAt = 124;
constexpr std::size_t Value128At = 128;
constexpr std::size_t CumulativeMarkerAt = 130;
constexpr std::size_t CumulativeAt = 131;

constexpr std::uint8_t SerialValidFrom = 0xF1;
constexpr std::uint8_t ValidMarker = 'v';
constexpr std::uint16_t NoTenthsLimit = 0x8000;
constexpr std::uint16_t NoCodeLimit = 0xFFFE;

// Samples and their padding together take a multiple of 16 bytes.
std::int64_t KmpPaddedSize(std::int64_t count)
{
    // Example: 5 samples are 10 bytes, rounded up to 16; 8 samples are exactly 16; 0 samples give
    // 0.
    return (count * 2 + 15) / 16 * 16;
}

std::shared_ptr<ICh> CreateFileKmpCh()
{
    return std::make_shared<FileKmpCh>();
}

// The three file kinds share the channel class; saved documents name it by the .kmp kind.
[[maybe_unused]] const bool registered = [] {
    RegisterChClass(FileKindKmp, &CreateFileKmpCh);
    RegisterChKind(FileKindYlm, &CreateFileKmpCh);
    RegisterChKind(FileKindQbn, &CreateFileKmpCh);
    return true;
}();

} // namespace

void FileKmpCh::SaveImpl(std::ostream& os)
{
    header_.SaveImpl(os);
    if (samples_.empty())
        return;
    // Samples are written only when present, so a channel whose samples were taken writes its
    // header alone, with its count unchanged.
    Stuff::WriteBinary(os, samples_, 3300);
    // Padding is worked out from the header count, not from the bytes held. It is zero or negative
    // when the bytes already reach the padded size, and then nothing is written.
    const std::int64_t padding = KmpPaddedSize(CountNumber()) - std::ssize(samples_);
    if (padding > 0)
        Stuff::WriteBinary(os, std::vector<std::uint8_t>(static_cast<std::size_t>(padding)), 3301);
}

void FileKmpCh::LoadImpl(std::istream& is)
{
    // Clearing first means a failed header read leaves no samples from an earlier load.
    samples_.clear();
    header_.LoadImpl(is);
    const std::int64_t count = CountNumber();
    if (count < 0)
        throw Result(55, 3313, std::string(FileKmpChLoadWhere));
    const std::int64_t padded = KmpPaddedSize(count);
    // A count of 0, or count text that is no number, reads nothing after the header.
    if (padded == 0)
        return;
    Stuff::ReadBinary(FileKmpChLoadWhere, is, count * 2, samples_, 3311);
    // Count 5: reads 10 sample bytes, then skips 6, so the next channel header starts on its
    // 16-byte boundary.
    Stuff::SkipBinary(FileKmpChLoadWhere, is, padded - count * 2, 3312);
}

QString FileKmpCh::GetClassName() const
{
    return u"FileKmpCh"_s;
}

std::shared_ptr<ICh> FileKmpCh::Clone() const
{
    return std::make_shared<FileKmpCh>(*this);
}

std::vector<std::shared_ptr<GChRawData>> FileKmpCh::GetRawData() const
{
    auto block = MakeEmptyBlock();
    block->AppendBytes(samples_);
    return {block};
}

std::vector<std::shared_ptr<GChRawData>> FileKmpCh::TakeRawData()
{
    auto block = MakeEmptyBlock();
    // std::exchange moves the bytes out and leaves samples_ empty.
    block->GetStore() = ByteStore(std::exchange(samples_, {}));
    return {block};
}

std::shared_ptr<GChRawData> FileKmpCh::MakeEmptyBlock() const
{
    auto block = std::make_shared<FileKmpChRawData>();
    // The block gets the header-derived fields here; the caller adds the samples.
    block->SetType(GetType());
    block->SetCount(GetCount());
    block->SetFirstTime(GetFirstTime());
    block->SetLastTime(GetLastTime());
    block->SetInterval(GetInterval());
    return {block};
}

std::uint32_t FileKmpCh::GetSerial() const
{
    return header_.GetU8(SerialMarkerAt) >= SerialValidFrom ? header_.GetU32(SerialAt) : 0;
}

QString FileKmpCh::GetModelName() const
{
    return {};
}

QString FileKmpCh::GetBaseName() const
{
    return {};
}

QString FileKmpCh::GetLoggerName() const
{
    return {};
}

QString FileKmpCh::GetChName() const
{
    return header_.GetText(NameAt, NameWidth);
}

std::int64_t FileKmpCh::GetInterval() const
{
    // Converts seconds to milliseconds in 64 bits: interval text 60 gives 60,000.
    return std::int64_t{header_.GetDecimal(IntervalAt, IntervalEnd)} * 1000;
}

std::uint32_t FileKmpCh::GetCount() const
{
    return static_cast<std::uint32_t>(CountNumber());
}

std::uint32_t FileKmpCh::GetType() const
{
    switch (const std::uint8_t type = header_.GetU8(TypeAt)) {
    case 13:
    case 14:
    case 65:
    case 67:
    case 73:
    case 85:
        return type;
    case 208:
    case 209:
        return 209;
    default:
        return 0;
    }
}

int FileKmpCh::GetDecimals() const
{
    // This decides on the raw byte, not on GetType, so 208 and unknown bytes alike give 1.
    switch (header_.GetU8(TypeAt)) {
    case 67:
    case 73:
        return 2;
    case 85:
        return 3;
    default:
        return 1;
    }
}

double FileKmpCh::GetUpperLimit() const
{
    return Limit(UpperLimitAt, DBL_MAX);
}

double FileKmpCh::GetLowerLimit() const
{
    return Limit(LowerLimitAt, -DBL_MAX);
}

std::int64_t FileKmpCh::GetFirstTime() const
{
    if (GetCount() == 0)
        return -1;
    return std::int64_t{header_.GetU32(FirstTimeAt)} * 1000;
}

std::int64_t FileKmpCh::GetLastTime() const
{
    // Example: first time 1000 s, count 3 and interval 60 s give 1,000,000 + 2 x 60,000 =
    // 1,120,000 ms.
    const std::uint32_t count = GetCount();
    if (count == 0)
        return -1;
    // At most 99,999 samples at an interval of at most 2^31 seconds: far inside 64 bits.
    return GetFirstTime() + (std::int64_t{count} - 1) * GetInterval();
}

std::int64_t FileKmpCh::GetTimeDiff() const
{
    return Minutes(TimeDiffAt);
}

std::int64_t FileKmpCh::GetStdBias() const
{
    return Minutes(StdBiasAt);
}

std::int64_t FileKmpCh::GetDstBias() const
{
    return Minutes(DstBiasAt);
}

QString FileKmpCh::GetScaleUnit() const
{
    return {};
}

QString FileKmpCh::GetScaleExpr() const
{
    return {};
}

int FileKmpCh::GetChNumber() const
{
    return 0;
}

bool FileKmpCh::HasCumulative() const
{
    // Only the exact byte 'v' counts; any other byte means no accumulated total.
    return header_.GetU8(CumulativeMarkerAt) == ValidMarker;
}

std::uint32_t FileKmpCh::GetHeaderValue67() const
{
    return header_.GetU32(Value67At);
}

std::uint16_t FileKmpCh::GetHeaderValue128() const
{
    return header_.GetU16(Value128At);
}

std::uint16_t FileKmpCh::GetCumulativeRaw() const
{
    return header_.GetU16(CumulativeAt);
}

std::int32_t FileKmpCh::CountNumber() const
{
    // The number stays signed so LoadImpl can refuse a negative count before GetCount casts it to
    // unsigned.
    return header_.GetDecimal(CountAt, CountEnd);
}

double FileKmpCh::Limit(std::size_t offset, double none) const
{
    const std::uint16_t raw = header_.GetU16(offset);
    switch (header_.GetU8(LimitKindAt)) {
    case 'C':
    case 'F':
    case 'H':
        if (raw == NoTenthsLimit)
            return none;
        // Tenths are read as signed: raw 0xFF38 is -200, giving -20.0; raw 250 gives 25.0.
        return static_cast<std::int16_t>(raw) / 10.0;
    case 'I':
        if (raw == NoCodeLimit)
            return none;
        return varnel::detail::GetChType(73).RawToRoundedDouble(raw);
    case 'U':
        if (raw == NoCodeLimit)
            return none;
        return varnel::detail::GetChType(85).RawToRoundedDouble(raw);
    default:
        return none;
    }
}

std::int64_t FileKmpCh::Minutes(std::size_t offset) const
{
    if (header_.GetU8(TimeZoneMarkerAt) != ValidMarker)
        return std::numeric_limits<std::int64_t>::max();
    // The sign flips and the value scales: -540 minutes gives 32,400,000 ms, and 60 minutes gives
    // -3,600,000 ms.
    return std::int64_t{header_.GetI16(offset)} * -60000;
}

} // namespace VnGraphFileLib
