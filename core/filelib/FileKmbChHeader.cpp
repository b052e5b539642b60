/*
 * Holds a .kmb channel header as raw bytes and decodes its fields on demand. Three fields are
 * binary or raw text: the channel name, the first-sample seconds and the type code. The interval
 * and the sample count are decimal text, parsed by an atoi-style helper that never reads past the
 * end offset it is given.
 */
#include "core/filelib/FileKmbChHeader.h"

#include "core/filelib/Stuff.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace VnGraphFileLib {

namespace {

// atoi over bytes [begin, end) of the header: leading white space, an optional sign, then
// digits up to the first other byte. Saturates at the 32-bit range.
std::int32_t ParseDecimal(const std::array<std::uint8_t, FileKmbChHeader::Size>& bytes,
                          std::size_t begin, std::size_t end)
{
    std::size_t at = begin;
    // White space means the space byte and the bytes from tab through carriage return.
    while (at < end && (bytes[at] == ' ' || (bytes[at] >= '\t' && bytes[at] <= '\r')))
        ++at;
    bool negative = false;
    if (at < end && (bytes[at] == '+' || bytes[at] == '-')) {
        negative = bytes[at] == '-';
        ++at;
    }
    // Capping the magnitude at 2^31 keeps magnitude x 10 within 64 bits and still lets -2147483648
    // come out exactly.
    constexpr std::int64_t Limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; at < end && bytes[at] >= '0' && bytes[at] <= '9'; ++at)
        magnitude = std::min(magnitude * 10 + (bytes[at] - '0'), Limit);
    const std::int64_t value = negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

} // namespace

void FileKmbChHeader::SaveImpl(std::ostream& os)
{
    Stuff::WriteBinary(os, bytes_, 3200);
}

void FileKmbChHeader::LoadImpl(std::istream& is)
{
    Stuff::ReadBinary("VnGraphFileLib::FileKmbChHeader::LoadImpl", is, Size, bytes_, 3210);
}

QString FileKmbChHeader::GetChName() const
{
    // The 32 bytes from offset 2 are passed whole to AnsiToCString.
    return Stuff::AnsiToCString(std::string(reinterpret_cast<const char*>(bytes_.data() + 2), 32));
}

std::uint32_t FileKmbChHeader::GetFirstSeconds() const
{
    std::uint32_t seconds = 0;
    // Copies the four bytes from offset 57 into the unsigned value.
    Stuff::CopyBinary(4, bytes_.data() + 57, seconds);
    return seconds;
}

std::int32_t FileKmbChHeader::GetIntervalSeconds() const
{
    // The range [61, 127) also spans offsets 66 and 87. Parsing stops at the first byte that is
    // not a digit, so those fields matter only when the digits run into them.
    return ParseDecimal(bytes_, 61, 127);
}

std::uint8_t FileKmbChHeader::GetTypeCode() const
{
    return bytes_[66];
}

std::int32_t FileKmbChHeader::GetCountText() const
{
    // Five bytes, [87, 92), so the count is at most 99999. A text like " 12ab" gives 12.
    return ParseDecimal(bytes_, 87, 92);
}

} // namespace VnGraphFileLib
