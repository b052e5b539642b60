#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vnCrypt {

struct CodecKey;

// Trailer of a plain block, after the data: first key part, second key part, time stamp (file
// forms only), byte sum (unsigned 32-bit little-endian sum of every byte before it).
inline constexpr std::size_t kKeyPartSize = 16;
inline constexpr std::size_t kStampSize = 14;  // "YYYYMMDDhhmmss", local time, no terminator
inline constexpr std::size_t kSumSize = 4;
inline constexpr std::size_t kMemoryTrailerSize = 2 * kKeyPartSize + kSumSize;              // 36
inline constexpr std::size_t kFileTrailerSize = 2 * kKeyPartSize + kStampSize + kSumSize;  // 50

enum class BlockCheck { Good, KeyDiffers, SumDiffers };

// Rotates the bytes right (or left) by bits (1 to 7) as one bit string, byte 0 first and most
// significant bit first; the bits that leave one end enter at the other.
void RotateRight(std::span<std::uint8_t> bytes, int bits);
void RotateLeft(std::span<std::uint8_t> bytes, int bits);

// The plain block of data with the key parts, the stamp (empty for the memory forms) and the sum.
// Throws std::bad_alloc.
std::vector<std::uint8_t> MakePlainBlock(std::span<const std::uint8_t> data, const char* firstKey,
                                         const char* secondKey, std::span<const char> stamp);

// Scrambles a plain block in place (XOR with the key block, column transposition, right rotation)
// and back. Both keep the length. Throw std::bad_alloc.
void EncodeBlock(std::vector<std::uint8_t>& block, const CodecKey& key);
void DecodeBlock(std::vector<std::uint8_t>& block, const CodecKey& key);

// Checks a decoded plain block whose trailer holds a stamp of stampSize bytes (0 or kStampSize):
// first key, second key, then the byte sum. The block must be at least as long as its trailer.
// A stored key part reads as a string that ends at its first zero byte or after 16 bytes and must
// equal the whole given key (null = empty).
BlockCheck CheckPlainBlock(std::span<const std::uint8_t> plain, std::size_t stampSize, const char* firstKey,
                           const char* secondKey);

}  // namespace vnCrypt
