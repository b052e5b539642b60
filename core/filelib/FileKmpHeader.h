#pragma once

#include "core/filelib/IBlock.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace VnGraphFileLib {

// The 256-byte file header of the common binary recorded-data file (.kmp, .ylm, .qbn). Bytes 0 to
// 7 are the 64-bit channel mask: the file holds as many channels as the mask has 1 bits, whichever
// bits they are. The other bytes are kept and written back unchanged.
class FileKmpHeader : public IBlock
{
public:
    static constexpr std::size_t Size = 256;

    // All bytes zero: no channels.
    FileKmpHeader() = default;

    // Writes the 256 bytes; {51, 2100, "VnGraphFileLib::Stuff::WriteBinary"} on failure.
    void SaveImpl(std::ostream& os) override;
    // Reads exactly 256 bytes; {52, 2110, "VnGraphFileLib::FileKmpHeader::LoadImpl"} when fewer
    // arrive.
    void LoadImpl(std::istream& is) override;

    // Number of 1 bits of the channel mask (0 to 64).
    int GetChannelCount() const;

private:
    std::array<std::uint8_t, Size> bytes_{};
};

} // namespace VnGraphFileLib
