#pragma once

#include "core/filelib/IBlock.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

namespace VnGraphFileLib {

// The 256-byte header in front of each channel of the common binary recorded-data file. Its
// fields are partly little-endian binary and partly decimal or CP932 text; FileKmpCh gives them
// their meaning. Every byte is kept and written back unchanged.
class FileKmpChHeader : public IBlock
{
public:
    static constexpr std::size_t Size = 256;

    // All bytes zero.
    FileKmpChHeader() = default;

    // Writes the 256 bytes; {51, 3200, "VnGraphFileLib::Stuff::WriteBinary"} on failure.
    void SaveImpl(std::ostream& os) override;
    // Reads exactly 256 bytes; {52, 3210, "VnGraphFileLib::FileKmpChHeader::LoadImpl"} when fewer
    // arrive.
    void LoadImpl(std::istream& is) override;

    // Little-endian fields at a byte offset. A field that does not lie inside the header is a
    // caller's fault: std::out_of_range.
    std::uint8_t GetU8(std::size_t offset) const { return bytes_.at(offset); }
    std::uint16_t GetU16(std::size_t offset) const;
    std::int16_t GetI16(std::size_t offset) const;
    std::uint32_t GetU32(std::size_t offset) const;
    // The CP932 text of the field [offset, offset + width), ended by its first NUL.
    QString GetText(std::size_t offset, std::size_t width) const;
    // The number that the decimal text in [offset, end) starts with (ParseDecimal).
    std::int32_t GetDecimal(std::size_t offset, std::size_t end) const;

    // Reads a number the way the C library's atoi does, but never beyond `size` bytes: leading
    // white space, an optional sign, then decimal digits up to the first byte that is not one
    // (a NUL included). No digit gives 0; a number outside the 32-bit range gives INT32_MIN or
    // INT32_MAX.
    static std::int32_t ParseDecimal(const std::uint8_t* text, std::size_t size);

private:
    // The first byte of [offset, offset + width) after checking that it lies inside the header.
    const std::uint8_t* Field(std::size_t offset, std::size_t width) const;

    std::array<std::uint8_t, Size> bytes_{};
};

} // namespace VnGraphFileLib
