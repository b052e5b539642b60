/*
 * Holds a file header as raw bytes, with a six-character magic at the start and a channel mask at
 * offset 6. The constructor stamps the magic, LoadImpl reads Size bytes and refuses any whose
 * start differs from the magic, and SaveImpl writes the bytes back unchanged.
 */
#include "core/filelib/FileSh4BlockFileHeader.h"

#include "core/filelib/DeviceHeaderFields.h"
#include "core/filelib/Result.h"
#include "core/filelib/Stuff.h"

#include <algorithm>
#include <string_view>

namespace VnGraphFileLib {

namespace {

// The two trailing spaces are part of the magic and are compared byte for byte.
constexpr std::string_view Magic = "PJ41  ";
constexpr std::size_t ChannelMaskOffset = 6;
constexpr const char* LoadWhere = "VnGraphFileLib::FileSh4BlockFileHeader::LoadImpl";

} // namespace

FileSh4BlockFileHeader::FileSh4BlockFileHeader()
{
    // Stamped so that a fresh header saves in a form LoadImpl accepts.
    std::ranges::copy(Magic, bytes_.begin());
}

void FileSh4BlockFileHeader::SaveImpl(std::ostream& os)
{
    Stuff::WriteBinary(os, bytes_, 4200);
}

void FileSh4BlockFileHeader::LoadImpl(std::istream& is)
{
    Stuff::ReadBinary(LoadWhere, is, Size, bytes_, 4210);
    // A short read throws inside ReadBinary (tag 4210) before the magic is compared.
    if (!std::equal(Magic.begin(), Magic.end(), bytes_.begin()))
        throw Result(55, 4211, LoadWhere);
}

std::uint64_t FileSh4BlockFileHeader::GetChannelMask() const
{
    // Eight little-endian bytes, bytes 6 through 13.
    return DeviceHeaderFields::ReadLe<std::uint64_t>(bytes_, ChannelMaskOffset);
}

} // namespace VnGraphFileLib
