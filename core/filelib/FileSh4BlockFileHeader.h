#pragma once

#include "core/filelib/IBlock.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace VnGraphFileLib {

// The 128-byte file header of a voltage logger file (.sh4), kept verbatim: magic "PJ41  " at 0,
// channel mask u64 at 6; the other bytes are written back unchanged.
class FileSh4BlockFileHeader : public IBlock
{
public:
    static constexpr std::size_t Size = 128;

    // The magic followed by zero bytes.
    FileSh4BlockFileHeader();

    // Writes the 128 bytes; {51, 4200, "VnGraphFileLib::Stuff::WriteBinary"} on failure.
    void SaveImpl(std::ostream& os) override;
    // Reads exactly 128 bytes: {52, 4210} when fewer arrive, {55, 4211} when they do not start
    // with the magic (function text "VnGraphFileLib::FileSh4BlockFileHeader::LoadImpl").
    void LoadImpl(std::istream& is) override;

    // Its set bits count the channel sections after the header.
    std::uint64_t GetChannelMask() const;
    const std::array<std::uint8_t, Size>& GetBytes() const { return bytes_; }

private:
    std::array<std::uint8_t, Size> bytes_{};
};

} // namespace VnGraphFileLib
