#pragma once

#include "core/filelib/IBlock.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace VnGraphFileLib {

// The 128-byte file header of a logger file whose channel sections follow it, kept verbatim:
// a six-byte magic at 0, channel mask u64 at 6; the other bytes are written back unchanged.
// Base of the file kinds' headers, which give their magic and Result codes.
class VerbatimFileHeader : public IBlock
{
public:
    static constexpr std::size_t Size = 128;

    // What one kind's header checks and reports.
    struct Form {
        std::string_view magic;
        int saveTag = 0;                  // {51, saveTag, "VnGraphFileLib::Stuff::WriteBinary"}
        int shortTag = 0;                 // {52, shortTag, loadWhere}: fewer than 128 bytes arrive
        int magicCode = 0;                // {magicCode, magicTag, loadWhere}: another magic
        int magicTag = 0;
        const char* loadWhere = "";
    };

    // Writes the 128 bytes.
    void SaveImpl(std::ostream& os) override;
    // Reads exactly 128 bytes and checks that they start with the magic.
    void LoadImpl(std::istream& is) override;

    // Its set bits count the channel sections after the header.
    std::uint64_t GetChannelMask() const;
    const std::array<std::uint8_t, Size>& GetBytes() const { return bytes_; }

protected:
    // The magic followed by zero bytes.
    explicit VerbatimFileHeader(const Form& form);

private:
    const Form* form_;
    std::array<std::uint8_t, Size> bytes_{};
};

} // namespace VnGraphFileLib
