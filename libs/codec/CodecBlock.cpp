/*
 * Builds, scrambles, unscrambles and checks the codec's blocks. MakePlainBlock appends two key
 * parts, an optional stamp and a little-endian byte sum to the data. EncodeBlock XORs the block
 * with the CodecKey's 16-byte block, transposes it by key.columns and rotates it right by
 * key.rotation bits; DecodeBlock undoes these steps in reverse order. CheckPlainBlock then reads
 * the trailer of a decoded block to tell a different key pair from damaged bytes.
 */
#include "libs/codec/CodecBlock.h"

#include "libs/codec/CodecKey.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace vnCrypt {

namespace {

std::uint32_t ByteSum(std::span<const std::uint8_t> bytes)
{
    std::uint32_t sum = 0;  // wraps modulo 2^32
    for (const std::uint8_t b : bytes)
        sum += b;
    return sum;
}

void PutKeyPart(std::uint8_t* part, const char* key)
{
    std::fill_n(part, kKeyPartSize, std::uint8_t{0});
    // A key longer than a part is cut to 16 bytes with no terminator; a shorter one is followed by
    // zero padding, which KeyPartMatches reads as its end.
    if (key != nullptr)
        std::memcpy(part, key, ::strnlen(key, kKeyPartSize));
}

bool KeyPartMatches(std::span<const std::uint8_t> part, const char* key)
{
    const auto stored = std::string_view(reinterpret_cast<const char*>(part.data()),
                                         ::strnlen(reinterpret_cast<const char*>(part.data()), part.size()));
    // One byte more than a part holds is enough to tell a longer key apart.
    const auto given = key == nullptr ? std::string_view() : std::string_view(key, ::strnlen(key, part.size() + 1));
    // Example: a key of 17 characters gives a 17-character view against at most 16 stored, so it
    // never matches, even when its first 16 bytes agree.
    return stored == given;
}

// Columns of rows x columns bytes written one after another; the tail beyond them stays.
void Transpose(std::span<const std::uint8_t> in, std::span<std::uint8_t> out, std::size_t columns)
{
    // Example: 100 bytes in 32 columns make 3 rows; input byte r*32+c goes to c*3+r, and bytes 96
    // to 99 are copied unchanged. A block shorter than columns has no rows and is copied whole.
    const std::size_t rows = in.size() / columns;
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < columns; ++c)
            out[c * rows + r] = in[r * columns + c];
    std::copy(in.begin() + rows * columns, in.end(), out.begin() + rows * columns);
}

void Untranspose(std::span<const std::uint8_t> in, std::span<std::uint8_t> out, std::size_t columns)
{
    // Exact inverse of Transpose for the same length and column count, because rows is derived
    // from the length in the same way.
    const std::size_t rows = in.size() / columns;
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < columns; ++c)
            out[r * columns + c] = in[c * rows + r];
    std::copy(in.begin() + rows * columns, in.end(), out.begin() + rows * columns);
}

void XorKeyBlock(std::span<std::uint8_t> bytes, const CodecKey& key)
{
    // Byte 16 of the block uses key byte 0 again; XOR is its own inverse, so DecodeBlock applies
    // this same step as its last one.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] ^= key.block[i % key.block.size()];
}

}  // namespace

void RotateRight(std::span<std::uint8_t> bytes, int bits)
{
    if (bytes.empty())
        return;
    // The last byte is saved before the backward walk overwrites it, because its low bits fill the
    // top of byte 0.
    const std::uint8_t last = bytes.back();
    for (std::size_t i = bytes.size() - 1; i > 0; --i)
        bytes[i] = static_cast<std::uint8_t>((bytes[i] >> bits) | (bytes[i - 1] << (8 - bits)));
    bytes[0] = static_cast<std::uint8_t>((bytes[0] >> bits) | (last << (8 - bits)));
}

void RotateLeft(std::span<std::uint8_t> bytes, int bits)
{
    if (bytes.empty())
        return;
    // The first byte is saved because the forward walk overwrites it before its high bits reach
    // the bottom of the last byte.
    const std::uint8_t first = bytes.front();
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>((bytes[i] << bits) | (bytes[i + 1] >> (8 - bits)));
    bytes.back() = static_cast<std::uint8_t>((bytes.back() << bits) | (first >> (8 - bits)));
}

std::vector<std::uint8_t> MakePlainBlock(std::span<const std::uint8_t> data, const char* firstKey,
                                         const char* secondKey, std::span<const char> stamp)
{
    // Example: 10 data bytes with no stamp give 10 + 32 + 0 + 4 = 46 bytes; with a 14-byte stamp
    // they give 60.
    std::vector<std::uint8_t> block(data.size() + 2 * kKeyPartSize + stamp.size() + kSumSize);
    std::uint8_t* p = std::copy(data.begin(), data.end(), block.data());
    PutKeyPart(p, firstKey);
    PutKeyPart(p + kKeyPartSize, secondKey);
    p = std::copy(stamp.begin(), stamp.end(), p + 2 * kKeyPartSize);
    // The sum covers the data, both key parts and the stamp: everything before its own four bytes.
    const std::uint32_t sum = ByteSum(std::span(block.data(), p));
    for (std::size_t i = 0; i < kSumSize; ++i)
        p[i] = static_cast<std::uint8_t>(sum >> (8 * i));
    return block;
}

void EncodeBlock(std::vector<std::uint8_t>& block, const CodecKey& key)
{
    std::vector<std::uint8_t> scratch(block.size());
    XorKeyBlock(block, key);
    // Transpose cannot work in place, so it writes into scratch, and the swap makes that result
    // the block.
    Transpose(block, scratch, static_cast<std::size_t>(key.columns));
    block.swap(scratch);
    RotateRight(block, key.rotation);
}

void DecodeBlock(std::vector<std::uint8_t>& block, const CodecKey& key)
{
    std::vector<std::uint8_t> scratch(block.size());
    // These steps run in the reverse of EncodeBlock's order: left rotation, untranspose, XOR.
    RotateLeft(block, key.rotation);
    Untranspose(block, scratch, static_cast<std::size_t>(key.columns));
    block.swap(scratch);
    XorKeyBlock(block, key);
}

BlockCheck CheckPlainBlock(std::span<const std::uint8_t> plain, std::size_t stampSize, const char* firstKey,
                           const char* secondKey)
{
    // Example: a 60-byte block with stampSize 14 has a 50-byte trailer, so its key parts are bytes
    // 10 to 41.
    const std::size_t trailer = 2 * kKeyPartSize + stampSize + kSumSize;
    const auto keyParts = plain.subspan(plain.size() - trailer, 2 * kKeyPartSize);
    // The keys are compared before the sum, so a block decoded with another key pair reports
    // KeyDiffers and not a sum error.
    if (!KeyPartMatches(keyParts.first(kKeyPartSize), firstKey)
        || !KeyPartMatches(keyParts.last(kKeyPartSize), secondKey))
        return BlockCheck::KeyDiffers;

    const auto summed = plain.first(plain.size() - kSumSize);
    const auto stored = plain.last(kSumSize);
    std::uint32_t storedSum = 0;
    // Reassembles the sum least significant byte first, as MakePlainBlock stored it.
    for (std::size_t i = 0; i < kSumSize; ++i)
        storedSum |= static_cast<std::uint32_t>(stored[i]) << (8 * i);
    return ByteSum(summed) == storedSum ? BlockCheck::Good : BlockCheck::SumDiffers;
}

}  // namespace vnCrypt
