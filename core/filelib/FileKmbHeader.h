#pragma once

#include "core/filelib/IBlock.h"

#include <array>
#include <cstdint>

namespace VnGraphFileLib {

// The 256-byte file header of a .kmb file. Bytes 0 to 7 are the 64-bit channel mask (the number
// of channels is the number of 1 bits); the other bytes are kept and written back unchanged.
class FileKmbHeader : public IBlock
{
public:
    static constexpr std::size_t Size = 256;

    // All bytes zero.
    FileKmbHeader() = default;

    // Writes the 256 bytes; {51, 2100, "VnGraphFileLib::Stuff::WriteBinary"} on failure.
    void SaveImpl(std::ostream& os) override;
    // Reads exactly 256 bytes; {52, 2110, "VnGraphFileLib::FileKmbHeader::LoadImpl"} when fewer
    // arrive.
    void LoadImpl(std::istream& is) override;

    // Number of 1 bits of the channel mask.
    int GetChannelCount() const;

    const std::array<std::uint8_t, Size>& GetBytes() const { return bytes_; }

private:
    std::array<std::uint8_t, Size> bytes_{};
};

} // namespace VnGraphFileLib
