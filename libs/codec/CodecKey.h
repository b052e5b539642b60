#pragma once

#include <array>
#include <cstdint>

namespace vnCrypt {

// The key schedule of one pair of key strings; every call of the codec derives it again.
struct CodecKey {
    std::array<std::uint8_t, 16> block{};  // XORed over the plain block, repeating every 16 bytes
    std::uint16_t sum = 0;                 // sum of the 64 XOR bytes, each read as signed 8-bit
    int rotation = 1;                      // bits of the final right rotation: 1 to 4
    int columns = 32;                      // column count of the transposition: 32 to 63
};

// Capacity of the buffer a key string is copied into; longer keys are cut to its size - 1.
inline constexpr int kKeyBufferSize = 64;

// A null key is taken as an empty one.
CodecKey MakeCodecKey(const char* firstKey, const char* secondKey);

}  // namespace vnCrypt
