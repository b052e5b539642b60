/*
 * Reads and writes one channel section as the 256-byte header, then word count x 2 sample bytes,
 * then zero padding up to a 16-byte boundary. The header is kept as raw bytes, and each getter
 * decodes one field from a fixed offset, some as little-endian integers and some as ANSI text or
 * decimal digits. The word count read from the header decides how many sample bytes LoadImpl reads
 * and how many SaveImpl requires. LoadImpl overwrites the whole header before the sample size is
 * worked out.
 */
#include "core/filelib/FileSh4BlockCh.h"

#include "core/filelib/DeviceHeaderFields.h"
#include "core/filelib/Result.h"
#include "core/filelib/Stuff.h"

#include <algorithm>
#include <span>

namespace VnGraphFileLib {

using DeviceHeaderFields::ReadLe;

namespace {

// Passed as the function text to every read in LoadImpl, so each load error carries it.
constexpr const char* FileSh4BlockChLoadWhere = "VnGraphFileLib::FileSh4BlockCh::LoadImpl";

// Byte offsets into header_ and widths of its two text fields.
constexpr std::size_t ChNameOffset = 12;
constexpr std::size_t ChNameWidth = 32;
constexpr std::size_t IntervalUnitOffset = 53;
constexpr std::size_t Sh4BlockIntervalOffset = 54;
constexpr std::size_t StartDateOffset = 60;
constexpr std::size_t StartTimeOffset = 68;
constexpr std::size_t StartOffsetSecondsOffset = 77;
constexpr std::size_t StartOffsetMillisecondsOffset = 81;
constexpr std::size_t WordCountOffset = 110;
constexpr std::size_t ScaleUnitOffset = 114;
constexpr std::size_t ScaleUnitWidth = 8;
constexpr std::size_t FactorOffset = 154;
constexpr std::size_t OffsetOffset = 157;
// The scale factor and the scale offset take 3 bytes each (i16 mantissa, i8 exponent), so 6 bytes
// from offset 154 cover bytes 154 through 159.
constexpr std::size_t ScaleBytes = 6;

// Padding is counted from the first sample byte, not from the start of the section.
constexpr std::uint64_t SectionAlignment = 16;

std::uint64_t PaddingAfter(std::uint64_t sampleBytes)
{
    // For 20 sample bytes: 20 % 16 = 4, then 16 - 4 = 12, then 12 % 16 = 12 bytes of padding. For
    // 32 bytes: 32 % 16 = 0 gives 16, and the outer % 16 turns that into 0, so an exact multiple
    // gets no padding.
    return (SectionAlignment - sampleBytes % SectionAlignment) % SectionAlignment;
}

} // namespace

void FileSh4BlockCh::SaveImpl(std::ostream& os)
{
    // The count is widened before doubling, so 0xFFFFFFFF words give 8589934590 bytes instead of
    // wrapping.
    const std::uint64_t sampleBytes = std::uint64_t{GetWordCount()} * 2;
    // The check comes before any write, so a mismatched store leaves the stream untouched.
    if (samples_.size() != sampleBytes)
        throw Result(56, 4103, "VnGraphFileLib::FileSh4BlockCh::SaveImpl");
    Stuff::WriteBinary(os, header_, 4100);
    Stuff::WriteBinary(os, samples_, 4101);
    // The largest padding is 15 bytes, so first() never runs past these 16 zeros.
    const std::array<std::uint8_t, SectionAlignment> zeros{};
    Stuff::WriteBinary(os, std::span(zeros).first(PaddingAfter(sampleBytes)), 4102);
}

void FileSh4BlockCh::LoadImpl(std::istream& is)
{
    // Cleared first so that a section whose count is zero, or whose read stops early, holds only
    // the bytes this load delivered.
    samples_.clear();
    Stuff::ReadBinary(FileSh4BlockChLoadWhere, is, HeaderSize, header_, 4110);
    // The count comes from the header just read, so the header read must come first.
    const std::uint64_t sampleBytes = std::uint64_t{GetWordCount()} * 2;
    // With no words there are no sample bytes and no padding to skip.
    if (sampleBytes == 0)
        return;
    // Even the largest count (2^33 - 2 bytes) fits in the signed length that ReadBinary takes.
    Stuff::ReadBinary(FileSh4BlockChLoadWhere, is, static_cast<std::int64_t>(sampleBytes), samples_, 4111);
    // The padding is skipped, not stored; its contents are never checked.
    Stuff::SkipBinary(FileSh4BlockChLoadWhere, is, static_cast<std::int64_t>(PaddingAfter(sampleBytes)), 4112);
}

QString FileSh4BlockCh::GetChName() const
{
    return DeviceHeaderFields::ReadAnsi(header_, ChNameOffset, ChNameWidth);
}

std::uint8_t FileSh4BlockCh::GetIntervalUnit() const
{
    // A single byte, so byte order does not matter.
    return header_[IntervalUnitOffset];
}

std::uint32_t FileSh4BlockCh::GetIntervalField() const
{
    return ReadLe<std::uint32_t>(header_, Sh4BlockIntervalOffset);
}

std::optional<std::int64_t> FileSh4BlockCh::GetStartDigitsTime() const
{
    // Reads a fixed-width run of decimal digit characters as a number.
    const auto digits = [this](std::size_t at, std::size_t width) {
        return DeviceHeaderFields::ReadDigits(header_, at, width);
    };
    // The year takes the 4 digits at 60, the month those at 64, the day those at 66; hours,
    // minutes and seconds take 2 digits each at 68, 70 and 72. The three millisecond digits at 74
    // are left to GetStartMilliseconds.
    return DeviceHeaderFields::LocalTimeToUtc(
        digits(StartDateOffset, 4), digits(StartDateOffset + 4, 2), digits(StartDateOffset + 6, 2),
        digits(StartTimeOffset, 2), digits(StartTimeOffset + 2, 2), digits(StartTimeOffset + 4, 2));
}

int FileSh4BlockCh::GetStartMilliseconds() const
{
    // The three digits at 74, right after hhmmss.
    return DeviceHeaderFields::ReadDigits(header_, StartTimeOffset + 6, 3);
}

std::int32_t FileSh4BlockCh::GetStartOffsetSeconds() const
{
    // A signed value, so the start can be moved backwards; FileSh4Ch::GetFirstTime adds it to the
    // start.
    return ReadLe<std::int32_t>(header_, StartOffsetSecondsOffset);
}

std::int16_t FileSh4BlockCh::GetStartOffsetMilliseconds() const
{
    return ReadLe<std::int16_t>(header_, StartOffsetMillisecondsOffset);
}

std::uint32_t FileSh4BlockCh::GetWordCount() const
{
    // This count also sizes the sample bytes in SaveImpl and LoadImpl.
    return ReadLe<std::uint32_t>(header_, WordCountOffset);
}

QString FileSh4BlockCh::GetScaleUnit() const
{
    return DeviceHeaderFields::ReadAnsi(header_, ScaleUnitOffset, ScaleUnitWidth);
}

double FileSh4BlockCh::GetScaleFactor() const
{
    // The i16 mantissa is at 154 and the i8 exponent at 156; ScaleValue combines the two.
    return DeviceHeaderFields::ScaleValue(ReadLe<std::int16_t>(header_, FactorOffset),
                                          ReadLe<std::int8_t>(header_, FactorOffset + 2));
}

double FileSh4BlockCh::GetScaleOffset() const
{
    // The same layout as the factor, three bytes later: mantissa at 157, exponent at 159.
    return DeviceHeaderFields::ScaleValue(ReadLe<std::int16_t>(header_, OffsetOffset),
                                          ReadLe<std::int8_t>(header_, OffsetOffset + 2));
}

bool FileSh4BlockCh::HasNoScale() const
{
    // Both fields are tested together, so one nonzero byte in either of them counts as a scale.
    const auto scale = std::span(header_).subspan(FactorOffset, ScaleBytes);
    return std::ranges::all_of(scale, [](std::uint8_t byte) { return byte == 0; });
}

} // namespace VnGraphFileLib
