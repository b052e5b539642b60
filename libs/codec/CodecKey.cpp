#include "libs/codec/CodecKey.h"

#include "libs/codec/CodecBlock.h"

#include <cstring>

namespace vnCrypt {

namespace {

// Entry j is the 1-based position, in the 64-byte XOR buffer, of the byte that becomes byte j of
// the key block: a permutation of 1 to 16 chosen for this codec. Encoder and decoder must agree
// on it, so changing it makes every encoded file written before unreadable.
constexpr std::array<std::uint16_t, 16> kPositionTable = {7, 12, 3, 16, 1, 10, 5, 14,
                                                          9, 2,  15, 6, 11, 4, 13, 8};

std::array<std::uint8_t, kKeyBufferSize> KeyBuffer(const char* key)
{
    std::array<std::uint8_t, kKeyBufferSize> buffer{};
    if (key != nullptr)
        std::memcpy(buffer.data(), key, ::strnlen(key, kKeyBufferSize - 1));
    return buffer;
}

}  // namespace

CodecKey MakeCodecKey(const char* firstKey, const char* secondKey)
{
    const auto a = KeyBuffer(firstKey);
    const auto b = KeyBuffer(secondKey);
    std::array<std::uint8_t, kKeyBufferSize> x{};
    int sum = 0;
    for (int i = 0; i < kKeyBufferSize; ++i) {
        x[i] = a[i] ^ b[i];
        sum += static_cast<std::int8_t>(x[i]);
    }

    CodecKey key;
    key.sum = static_cast<std::uint16_t>(sum);  // modulo 65536, also for a negative sum
    key.rotation = key.sum % 4 + 1;
    key.columns = key.sum % 32 + 32;
    for (std::size_t j = 0; j < key.block.size(); ++j)
        key.block[j] = x[kPositionTable[j] - 1];
    RotateRight(key.block, key.rotation);
    return key;
}

}  // namespace vnCrypt
