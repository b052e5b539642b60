/*
 * Streams the .kmb file header as one fixed block and takes the channel count from its leading
 * mask.
 */
#include "core/filelib/FileKmbHeader.h"

#include "core/filelib/Stuff.h"

#include <bit>

namespace VnGraphFileLib {

void FileKmbHeader::SaveImpl(std::ostream& os)
{
    Stuff::WriteBinary(os, bytes_, 2100);
}

void FileKmbHeader::LoadImpl(std::istream& is)
{
    Stuff::ReadBinary("VnGraphFileLib::FileKmbHeader::LoadImpl", is, Size, bytes_, 2110);
}

int FileKmbHeader::GetChannelCount() const
{
    std::int64_t mask = 0;
    Stuff::CopyBinary(8, bytes_.data(), mask);
    // std::popcount accepts only unsigned types; a mask ending in binary 1011 with no other 1 bits
    // counts 3.
    return std::popcount(static_cast<std::uint64_t>(mask));
}

} // namespace VnGraphFileLib
