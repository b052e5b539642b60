/*
 * Keeps the file header's bytes unchanged and derives the channel count from the first eight
 * bytes.
 */
#include "core/filelib/FileKmpHeader.h"

#include "core/filelib/Stuff.h"

#include <bit>

namespace VnGraphFileLib {

void FileKmpHeader::SaveImpl(std::ostream& os)
{
    Stuff::WriteBinary(os, bytes_, 2100);
}

void FileKmpHeader::LoadImpl(std::istream& is)
{
    Stuff::ReadBinary("VnGraphFileLib::FileKmpHeader::LoadImpl", is, Size, bytes_, 2110);
}

int FileKmpHeader::GetChannelCount() const
{
    std::int64_t mask = 0;
    Stuff::CopyBinary(8, bytes_.data(), mask);
    // The signed mask is cast to unsigned for popcount, so bit 63 counts as well. For example,
    // mask 0b1011 gives 3.
    return std::popcount(static_cast<std::uint64_t>(mask));
}

} // namespace VnGraphFileLib
