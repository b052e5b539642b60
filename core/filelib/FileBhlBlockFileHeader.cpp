/*
 * Holds the file header as raw bytes, checks only the magic and the version on load, and decodes
 * the other fields from fixed offsets when asked. Saving writes the bytes back as held.
 */
#include "core/filelib/FileBhlBlockFileHeader.h"

#include "core/filelib/Result.h"
#include "core/filelib/Stuff.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace VnGraphFileLib {

namespace {

constexpr std::string_view FileBhlBlockFileHeaderLoadWhere = "VnGraphFileLib::FileBhlBlockFileHeader::LoadImpl";

constexpr std::string_view Magic = "BHL";
constexpr std::size_t VersionAt = 4;
constexpr std::uint8_t Version = 1;
constexpr std::size_t ModelNameAt = 16;
constexpr std::size_t ModelNameWidth = 16;
constexpr std::size_t SerialAt = 32;
constexpr std::size_t TimeDiffAt = 36;
constexpr std::size_t StdBiasAt = 38;
constexpr std::size_t DstBiasAt = 40;
constexpr std::size_t BlockCountAt = 42;
constexpr std::size_t LoggerNameAt = 48;
constexpr std::size_t LoggerNameWidth = 32;

} // namespace

void FileBhlBlockFileHeader::SaveImpl(std::ostream& os)
{
    Stuff::WriteBinary(os, bytes_, 1000);
}

void FileBhlBlockFileHeader::LoadImpl(std::istream& is)
{
    Stuff::ReadBinary(FileBhlBlockFileHeaderLoadWhere, is, Size, bytes_, 1010);
    // Only the three magic bytes are compared; byte 3, before the version, is not checked.
    if (!std::equal(Magic.begin(), Magic.end(), bytes_.begin()))
        throw Result(53, 1011, std::string(FileBhlBlockFileHeaderLoadWhere));
    // Any version byte other than 1 is refused, 0 included.
    if (bytes_[VersionAt] != Version)
        throw Result(54, 1012, std::string(FileBhlBlockFileHeaderLoadWhere));
}

QString FileBhlBlockFileHeader::GetModelName() const
{
    // The whole 16-byte field is handed over, zero bytes included; where the text ends is left to
    // Stuff::AnsiToCString.
    return Stuff::AnsiToCString(
        std::string(reinterpret_cast<const char*>(bytes_.data() + ModelNameAt), ModelNameWidth));
}

std::uint32_t FileBhlBlockFileHeader::GetSerial() const
{
    std::uint32_t serial = 0;
    Stuff::CopyBinary(4, bytes_.data() + SerialAt, serial);
    return serial;
}

std::int64_t FileBhlBlockFileHeader::GetTimeDiff() const
{
    return Minutes(TimeDiffAt);
}

std::int64_t FileBhlBlockFileHeader::GetStdBias() const
{
    return Minutes(StdBiasAt);
}

std::int64_t FileBhlBlockFileHeader::GetDstBias() const
{
    return Minutes(DstBiasAt);
}

int FileBhlBlockFileHeader::GetBlockCount() const
{
    // One byte, so the count is 0 to 255.
    return bytes_[BlockCountAt];
}

QString FileBhlBlockFileHeader::GetLoggerName() const
{
    return Stuff::AnsiToCString(
        std::string(reinterpret_cast<const char*>(bytes_.data() + LoggerNameAt), LoggerNameWidth));
}

std::int64_t FileBhlBlockFileHeader::Minutes(std::size_t offset) const
{
    std::int16_t minutes = 0;
    Stuff::CopyBinary(2, bytes_.data() + offset, minutes);
    // Stored as signed 16-bit minutes and returned in milliseconds: 540 gives 32,400,000 and -300
    // gives -18,000,000.
    return std::int64_t{minutes} * 60000;
}

} // namespace VnGraphFileLib
