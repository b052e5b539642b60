#pragma once

#include "core/filelib/FileN6Variant.h"
#include "core/filelib/IBlock.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>

namespace VnGraphFileLib {

// The 1280-byte file header of a 4-channel logger file, kept verbatim and not interpreted: any
// 1280 bytes are accepted.
template <typename Variant>
class FileN6FileHeader : public IBlock
{
public:
    static constexpr std::size_t Size = 1280;

    // All bytes zero.
    FileN6FileHeader();

    // Writes the 1280 bytes; {51, 1000, "VnGraphFileLib::Stuff::WriteBinary"} when writing fails.
    void SaveImpl(std::ostream& os) override;
    // Reads exactly 1280 bytes; {52, 1010, Variant::FileHeaderWhere} when fewer arrive.
    void LoadImpl(std::istream& is) override;

    const std::array<std::uint8_t, Size>& GetBytes() const { return bytes_; }

private:
    std::array<std::uint8_t, Size> bytes_{};
};

extern template class FileN6FileHeader<FileN6mVariant>;
extern template class FileN6FileHeader<FileN6kVariant>;

using FileN6mFileHeader = FileN6FileHeader<FileN6mVariant>;
using FileN6kFileHeader = FileN6FileHeader<FileN6kVariant>;

} // namespace VnGraphFileLib
