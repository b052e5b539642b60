/*
 * Keeps a voltage/pulse logger file header as raw bytes. A new header starts with the six magic
 * bytes, loading refuses a block whose first bytes differ from them, and the channel mask is read
 * from the bytes that follow.
 */
#include "core/filelib/FileCm8Header.h"

#include "core/filelib/DeviceHeaderFields.h"
#include "core/filelib/Result.h"
#include "core/filelib/Stuff.h"

#include <algorithm>
#include <string_view>

namespace VnGraphFileLib {

namespace {

constexpr std::string_view Magic = "MVP82 ";
// Starts right after the six magic bytes.
constexpr std::size_t ChannelMaskOffset = 6;
constexpr const char* LoadWhere = "VnGraphFileLib::FileCm8Header::LoadImpl";

} // namespace

FileCm8Header::FileCm8Header()
{
    std::ranges::copy(Magic, bytes_.begin());
}

void FileCm8Header::SaveImpl(std::ostream& os)
{
    Stuff::WriteBinary(os, bytes_, 2100);
}

void FileCm8Header::LoadImpl(std::istream& is)
{
    Stuff::ReadBinary(LoadWhere, is, Size, bytes_, 2110);
    // Only the first six bytes are compared; the rest of the loaded block is not checked.
    if (!std::equal(Magic.begin(), Magic.end(), bytes_.begin()))
        throw Result(53, 2111, LoadWhere);
}

std::uint64_t FileCm8Header::GetChannelMask() const
{
    // Reads the eight bytes at offsets 6 to 13.
    return DeviceHeaderFields::ReadLe<std::uint64_t>(bytes_, ChannelMaskOffset);
}

} // namespace VnGraphFileLib
