/*
 * Keeps the channel header as its raw bytes, written and read back whole. Each getter reads one
 * field at a fixed offset: numbers little-endian, texts through ReadAnsi, the start digits as
 * local time converted to UTC, and scale factor and offset from a 16-bit number followed by a
 * signed byte.
 */
#include "core/filelib/FileCm8ChHeader.h"

#include "core/filelib/DeviceHeaderFields.h"
#include "core/filelib/Stuff.h"

namespace VnGraphFileLib {

using DeviceHeaderFields::ReadLe;

namespace {

// Byte offsets and widths of the fields within the header.
constexpr std::size_t ChNameOffset = 12;
constexpr std::size_t ChNameWidth = 32;
constexpr std::size_t IntervalFlagOffset = 53;
constexpr std::size_t Cm8IntervalOffset = 54;
constexpr std::size_t StartDigitsOffset = 60;
constexpr std::size_t StartOffsetOffset = 77;
constexpr std::size_t StartTimeOffset = 83;
constexpr std::size_t WordCountOffset = 110;
constexpr std::size_t ScaleUnitOffset = 114;
constexpr std::size_t ScaleUnitWidth = 8;
// The factor field takes bytes 154 to 156 and the offset field 157 to 159, so they sit side by
// side.
constexpr std::size_t FactorOffset = 154;
constexpr std::size_t OffsetOffset = 157;
constexpr std::size_t KindOffset = 229;

} // namespace

void FileCm8ChHeader::SaveImpl(std::ostream& os)
{
    // Error code 2200 when writing fails.
    Stuff::WriteBinary(os, bytes_, 2200);
}

void FileCm8ChHeader::LoadImpl(std::istream& is)
{
    // Reads exactly Size bytes into the array, with error code 2210 when fewer arrive.
    Stuff::ReadBinary("VnGraphFileLib::FileCm8ChHeader::LoadImpl", is, Size, bytes_, 2210);
}

QString FileCm8ChHeader::GetChName() const
{
    return DeviceHeaderFields::ReadAnsi(bytes_, ChNameOffset, ChNameWidth);
}

std::uint8_t FileCm8ChHeader::GetIntervalFlag() const
{
    return bytes_[IntervalFlagOffset];
}

std::int32_t FileCm8ChHeader::GetIntervalField() const
{
    return ReadLe<std::int32_t>(bytes_, Cm8IntervalOffset);
}

std::optional<std::int64_t> FileCm8ChHeader::GetStartDigitsTime() const
{
    const auto digits = [this](std::size_t at, std::size_t width) {
        return DeviceHeaderFields::ReadDigits(bytes_, StartDigitsOffset + at, width);
    };
    // Splits 14 digits starting at offset 60 into widths 4, 2, 2, 2, 2, 2 (offsets 60, 64, 66, 68,
    // 70, 72) for the six arguments. An empty result means they did not convert.
    return DeviceHeaderFields::LocalTimeToUtc(digits(0, 4), digits(4, 2), digits(6, 2),
                                              digits(8, 2), digits(10, 2), digits(12, 2));
}

std::uint32_t FileCm8ChHeader::GetStartOffset() const
{
    return ReadLe<std::uint32_t>(bytes_, StartOffsetOffset);
}

std::uint32_t FileCm8ChHeader::GetStartTime() const
{
    return ReadLe<std::uint32_t>(bytes_, StartTimeOffset);
}

std::uint32_t FileCm8ChHeader::GetWordCount() const
{
    return ReadLe<std::uint32_t>(bytes_, WordCountOffset);
}

QString FileCm8ChHeader::GetScaleUnit() const
{
    return DeviceHeaderFields::ReadAnsi(bytes_, ScaleUnitOffset, ScaleUnitWidth);
}

double FileCm8ChHeader::GetScaleFactor() const
{
    // The int16 at 154 and the signed byte at 156 are combined by ScaleValue.
    return DeviceHeaderFields::ScaleValue(ReadLe<std::int16_t>(bytes_, FactorOffset),
                                          ReadLe<std::int8_t>(bytes_, FactorOffset + 2));
}

double FileCm8ChHeader::GetScaleOffset() const
{
    return DeviceHeaderFields::ScaleValue(ReadLe<std::int16_t>(bytes_, OffsetOffset),
                                          ReadLe<std::int8_t>(bytes_, OffsetOffset + 2));
}

std::int8_t FileCm8ChHeader::GetKind() const
{
    // A signed byte, so values 128 to 255 read as negative kinds and match no listed kind.
    return ReadLe<std::int8_t>(bytes_, KindOffset);
}

} // namespace VnGraphFileLib
