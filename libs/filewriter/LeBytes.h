#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace vnfl {

// Little-endian fields of a device block. The caller checks the block's size first; reading past
// the end throws std::out_of_range, which the exported functions report as an unexpected failure.

inline void CheckField(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width)
{
    if (offset > bytes.size() || bytes.size() - offset < width)
        throw std::out_of_range("device block field beyond its end");
}

inline std::uint8_t LeU8(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    CheckField(bytes, offset, 1);
    return bytes[offset];
}

inline std::uint16_t LeU16(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    CheckField(bytes, offset, 2);
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

inline std::int16_t LeI16(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return static_cast<std::int16_t>(LeU16(bytes, offset));
}

inline std::uint32_t LeU32(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    CheckField(bytes, offset, 4);
    return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 | static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

inline std::uint64_t LeU64(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return LeU32(bytes, offset) | static_cast<std::uint64_t>(LeU32(bytes, offset + 4)) << 32;
}

}  // namespace vnfl
