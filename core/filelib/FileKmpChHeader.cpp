/*
 * Keeps a channel header as raw bytes and reads typed fields out of it on demand. Every accessor
 * goes through Field, which checks the byte range before giving a pointer, so a bad offset throws
 * std::out_of_range instead of reading past the array. Binary fields are copied out with
 * Stuff::CopyBinary, text fields go through the CP932 conversion, and decimal text goes through
 * ParseDecimal, which keeps atoi-style parsing inside the field's width.
 */
#include "core/filelib/FileKmpChHeader.h"

#include "core/filelib/Stuff.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace VnGraphFileLib {

namespace {

// The C locale's white space, as isspace takes it.
bool IsCSpace(std::uint8_t c)
{
    // This covers the space and the bytes 9 to 13: tab, line feed, vertical tab, form feed and
    // carriage return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

const std::uint8_t* FileKmpChHeader::Field(std::size_t offset, std::size_t width) const
{
    // The test is written as width > Size - offset rather than offset + width > Size, so a huge
    // width cannot wrap around and pass. Offset 256 with width 0 is accepted and points one past
    // the end.
    if (offset > Size || width > Size - offset)
        throw std::out_of_range("VnGraphFileLib::FileKmpChHeader::Field function");
    return bytes_.data() + offset;
}

void FileKmpChHeader::SaveImpl(std::ostream& os)
{
    Stuff::WriteBinary(os, bytes_, 3200);
}

void FileKmpChHeader::LoadImpl(std::istream& is)
{
    Stuff::ReadBinary("VnGraphFileLib::FileKmpChHeader::LoadImpl", is, Size, bytes_, 3210);
}

std::uint16_t FileKmpChHeader::GetU16(std::size_t offset) const
{
    std::uint16_t value = 0;
    Stuff::CopyBinary(2, Field(offset, 2), value);
    return value;
}

std::int16_t FileKmpChHeader::GetI16(std::size_t offset) const
{
    // The same two bytes are read as a signed value, so 0xFFFF reads as -1.
    return static_cast<std::int16_t>(GetU16(offset));
}

std::uint32_t FileKmpChHeader::GetU32(std::size_t offset) const
{
    std::uint32_t value = 0;
    Stuff::CopyBinary(4, Field(offset, 4), value);
    return value;
}

QString FileKmpChHeader::GetText(std::size_t offset, std::size_t width) const
{
    return Stuff::AnsiToCString(
        std::string(reinterpret_cast<const char*>(Field(offset, width)), width));
}

std::int32_t FileKmpChHeader::GetDecimal(std::size_t offset, std::size_t end) const
{
    // An inverted range is refused here with its own message. An empty range (end == offset)
    // parses to 0.
    if (end < offset)
        throw std::out_of_range("VnGraphFileLib::FileKmpChHeader::GetDecimal function");
    return ParseDecimal(Field(offset, end - offset), end - offset);
}

std::int32_t FileKmpChHeader::ParseDecimal(const std::uint8_t* text, std::size_t size)
{
    std::size_t at = 0;
    while (at < size && IsCSpace(text[at]))
        ++at;
    bool negative = false;
    if (at < size && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // Accumulated as a magnitude that stops growing once it is past the 32-bit range.
    constexpr std::int64_t Limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; at < size && text[at] >= '0' && text[at] <= '9'; ++at) {
        // Digits are still consumed after the cap, so parsing stops at the same byte, but the
        // magnitude stops growing. The largest it can reach is 2^31 * 10 + 9, so int64 never
        // overflows.
        if (magnitude <= Limit)
            magnitude = magnitude * 10 + (text[at] - '0');
    }
    // Limit is 2^31. The text "-2147483648" gives exactly INT32_MIN, while "2147483648" with no
    // sign clamps to INT32_MAX.
    if (negative)
        return magnitude >= Limit ? std::numeric_limits<std::int32_t>::min()
                                  : static_cast<std::int32_t>(-magnitude);
    return magnitude >= Limit ? std::numeric_limits<std::int32_t>::max()
                              : static_cast<std::int32_t>(magnitude);
}

} // namespace VnGraphFileLib
