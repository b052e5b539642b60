#pragma once

#include "core/filelib/IBlock.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace VnGraphFileLib {

// The 128-byte file header of a voltage/pulse logger file (.cm8, .cmq, .qbs), kept verbatim:
// magic "MVP82 " at 0, channel mask u64 at 6; the other bytes are written back unchanged.
class FileCm8Header : public IBlock
{
public:
    static constexpr std::size_t Size = 128;

    // The magic followed by zero bytes.
    FileCm8Header();

    // Writes the 128 bytes; {51, 2100, "VnGraphFileLib::Stuff::WriteBinary"} on failure.
    void SaveImpl(std::ostream& os) override;
    // Reads exactly 128 bytes: {52, 2110} when fewer arrive, {53, 2111} when they do not start
    // with the magic (function text "VnGraphFileLib::FileCm8Header::LoadImpl").
    void LoadImpl(std::istream& is) override;

    // Its set bits count the channel sections after the header; which bits are set means nothing.
    std::uint64_t GetChannelMask() const;
    const std::array<std::uint8_t, Size>& GetBytes() const { return bytes_; }

private:
    std::array<std::uint8_t, Size> bytes_{};
};

} // namespace VnGraphFileLib
