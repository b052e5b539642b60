/*
 * Tests VnCryptFunc_EnCode_Memory and VnCryptFunc_DeCode_Memory, whose encoded block is the input
 * plus 36 bytes. Encode and Decode wrap the calls with buffers of exactly that size. Decode
 * prefills its output with 0xA5, so a failing call can be shown to have written nothing. The tests
 * cover round trips of every length up to 400, fixed blocks that files already hold, capacity
 * limits, key matching, detection of every single-bit flip and the result codes -1 to -4.
 */
#include "VnCryptFunc.h"

#include "libs/codec/CodecTestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using codecTest::RandomBytes;

// Encoded size is the data size plus this, so 50 bytes encode to 86.
constexpr int kOverhead = 36;

Bytes Encode(const Bytes& data, const char* first, const char* second)
{
    // The encoder returns the count it wrote, which must fill this whole buffer.
    Bytes out(data.size() + kOverhead);
    const int result = VnCryptFunc_EnCode_Memory(data.data(), static_cast<int>(data.size()), out.data(),
                                                 static_cast<int>(out.size()), first, second);
    EXPECT_EQ(result, static_cast<int>(out.size()));
    return out;
}

// The decoder's result; out receives the decoded bytes (resized to the result when positive).
int Decode(const Bytes& encoded, const char* first, const char* second, Bytes& out)
{
    // The buffer is as long as the encoded input, 36 more than any decoded length, so it is always
    // large enough.
    out.assign(encoded.size(), 0xA5);
    const int result = VnCryptFunc_DeCode_Memory(encoded.data(), static_cast<int>(encoded.size()), out.data(),
                                                 static_cast<int>(out.size()), first, second);
    if (result >= 0)
        out.resize(static_cast<std::size_t>(result));
    return result;
}

Bytes FromHex(const std::string& hex)
{
    Bytes bytes;
    // Reads two hex digits per byte. A trailing single digit is ignored, because i + 1 must stay
    // below the length.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

TEST(CodecMemory, RoundTripsEveryLength)
{
    const struct {
        const char* first;
        const char* second;
    } keys[] = {{"alpha", "beta"}, {"", ""}, {"0123456789abcdef", "FEDCBA9876543210"}, {"\xc3\xa9t\xc3\xa9", "x"}};
    for (const auto& k : keys) {
        // Lengths 0 to 400 with four key pairs make 1604 round trips.
        for (std::size_t size = 0; size <= 400; ++size) {
            SCOPED_TRACE(std::string(k.first) + "/" + k.second + " size " + std::to_string(size));
            const Bytes data = RandomBytes(size, static_cast<std::uint32_t>(size));
            const Bytes encoded = Encode(data, k.first, k.second);
            Bytes decoded;
            ASSERT_EQ(Decode(encoded, k.first, k.second, decoded), static_cast<int>(size));
            ASSERT_EQ(decoded, data);
        }
    }
}

TEST(CodecMemory, EmptyDataIsA36ByteBlockThatDecodesToNothing)
{
    unsigned char encoded[kOverhead];
    // Null buffers are accepted with zero counts: 0 bytes encode to the full 36-byte block, which
    // decodes back to 0 bytes.
    ASSERT_EQ(VnCryptFunc_EnCode_Memory(nullptr, 0, encoded, kOverhead, "alpha", "beta"), kOverhead);
    ASSERT_EQ(VnCryptFunc_DeCode_Memory(encoded, kOverhead, nullptr, 0, "alpha", "beta"), 0);
}

// Encoded bytes that files written earlier hold: the layout, the key schedule with its position
// table, the transposition and the rotation must keep producing exactly these. Data bytes are
// (i * 37 + 11) mod 256.
TEST(CodecMemory, EncodesKnownBlocks)
{
    const struct {
        const char* first;
        const char* second;
        std::size_t size;
        const char* what;
        const char* hex;
    } cases[] = {
        {"alpha", "beta", 0, "58 columns, block shorter than a row",
         "0c2d8e1d0c2c018400002400000024000c4cae9c200c0184000024000000240014406010"},
        {"alpha", "beta", 30, "58 columns, one row and a tail of 8",
         "01660abf53f49ca5c66b2bb458fda626cb7014a95dee86afd0753dbe42e7a82d8e0d0c30000c0184000024000000284cae8c2010"
         "000c01840000240000003d622000"},
        {"alpha", "beta", 80, "58 columns, two rows and no tail",
         "0169a6124ab6ff5bb3e43484dca965ce0672ab274bbbf44c98e4bdadc62e66d32b73b01c54a0e945bdee2e8ec6ac2fcd906e153d1d"
         "ac3e4c02e187a4082010c035641a001ea0134027e4008010ac51ccba6e9f3c27a0084c0ce191a412201ac03f64040008a01d4031e4"
         "1a801ab95bc544600930"},
        {"", "", 28, "empty keys: zero key block, 32 columns, rotation 1",
         "058018002a803d004f8062007480070019802c003e8051006380760008801b002d8040005280650077800a001c802f004180540066"
         "807900006b000680000000"},
        {"\xc3\xa9t\xc3\xa9", "x", 40, "negative signed key sum",
         "05b1187237eebd176161a27edefa476199d48630fec0510063804680489d1b002daec0404faa6540593c4a2a36c06f0041807e30a6"
         "c079000b802e80709d430055aee84067aa0d401c21c000"},
        {"0123456789abcdef", "FEDCBA9876543210", 9, "16-character keys",
         "464db728d261a9129a450d840c860e98d84981252cb26fa730fe37bf34bd349f5fce068f079a448d1b90909d15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each hex string has 2 * (size + 36) digits: 72 for size 0 and 132 for size 30.
        Bytes data(c.size);
        for (std::size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<unsigned char>((i * 37 + 11) % 256);
        const Bytes expected = FromHex(c.hex);
        // Both directions are checked: the encoder must reproduce the stored block, and the
        // decoder must restore the data from it.
        EXPECT_EQ(Encode(data, c.first, c.second), expected);
        Bytes decoded;
        EXPECT_EQ(Decode(expected, c.first, c.second, decoded), static_cast<int>(c.size));
        EXPECT_EQ(decoded, data);
    }
}

TEST(CodecMemory, EncodingIsDeterministicAndKeyed)
{
    const Bytes data = RandomBytes(123);
    EXPECT_EQ(Encode(data, "alpha", "beta"), Encode(data, "alpha", "beta"));
    // Changing one character of the second key must change the encoded block.
    EXPECT_NE(Encode(data, "alpha", "beta"), Encode(data, "alpha", "betb"));
}

TEST(CodecMemory, CapacityMustHoldTheWholeResult)
{
    const Bytes data = RandomBytes(50);
    Bytes encoded(data.size() + kOverhead);
    const Bytes untouched(encoded.size(), 0xEE);

    Bytes dst = untouched;
    // A capacity of 85 is one short of 50 + 36, so the call gives -2 and the destination keeps its
    // 0xEE bytes. A capacity of 86 succeeds.
    EXPECT_EQ(VnCryptFunc_EnCode_Memory(data.data(), 50, dst.data(), 85, "k1", "k2"), -2);
    EXPECT_EQ(dst, untouched);
    EXPECT_EQ(VnCryptFunc_EnCode_Memory(data.data(), 50, encoded.data(), 86, "k1", "k2"), 86);

    dst = untouched;
    // The decoder likewise needs room for all 50 decoded bytes: 49 gives -2 with nothing written.
    EXPECT_EQ(VnCryptFunc_DeCode_Memory(encoded.data(), 86, dst.data(), 49, "k1", "k2"), -2);
    EXPECT_EQ(dst, untouched);
    EXPECT_EQ(VnCryptFunc_DeCode_Memory(encoded.data(), 86, dst.data(), 50, "k1", "k2"), 50);
    EXPECT_EQ(Bytes(dst.begin(), dst.begin() + 50), data);
}

TEST(CodecMemory, OtherKeysGiveKeyDiffers)
{
    const Bytes encoded = Encode(RandomBytes(40), "Alpha7", "beta");
    const struct {
        const char* first;
        const char* second;
    } cases[] = {
        {"Alpha8", "beta"},  {"Alpha7", "betA"}, {"alpha7", "beta"}, {"beta", "Alpha7"},
        {"Alpha", "beta"},   {"Alpha7x", "beta"}, {"Alpha7", ""},    {"", "beta"},
    };
    // Each pair differs from Alpha7/beta in one character, in case, order or length, or by being
    // empty. Each gives -3 with the output untouched.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "/" + c.second);
        Bytes out;
        EXPECT_EQ(Decode(encoded, c.first, c.second, out), -3);
        EXPECT_EQ(out, Bytes(encoded.size(), 0xA5));
    }
}

TEST(CodecMemory, OnlyKeysOfUpTo16CharactersDecode)
{
    const std::string k16 = "0123456789abcdef";
    const std::string k17 = k16 + "g";
    const std::string k70(70, 'q');
    const struct {
        std::string first;
        std::string second;
        int expected;
    } cases[] = {
        {k16, k16, 20},  {k16, "short", 20}, {"short", k16, 20},
        {k17, "short", -3}, {"short", k17, -3}, {k17, k17, -3}, {k70, "short", -3},
    };
    // Keys of up to 16 characters round-trip. A 17- or 70-character key gives -3 even when the
    // decoder is given the very same key.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first + "/" + c.second);
        const Bytes data = RandomBytes(20);
        const Bytes encoded = Encode(data, c.first.c_str(), c.second.c_str());
        Bytes out;
        EXPECT_EQ(Decode(encoded, c.first.c_str(), c.second.c_str(), out), c.expected);
        if (c.expected > 0) {
            EXPECT_EQ(out, data);
        }
    }
}

TEST(CodecMemory, NullKeyIsTheEmptyKey)
{
    const Bytes data = RandomBytes(10);
    // A null first key must encode exactly as the empty string does.
    const Bytes encoded = Encode(data, nullptr, "beta");
    EXPECT_EQ(encoded, Encode(data, "", "beta"));
    Bytes out;
    EXPECT_EQ(Decode(encoded, "", "beta", out), 10);
}

// Every bit of an encoded block maps to one bit of the plain block: a flip in a stored key string
// (its characters and its terminating zero) gives -3, anywhere else (data, zero padding of a key
// part, byte sum) -4; nothing is written.
TEST(CodecMemory, EveryFlippedBitIsDetected)
{
    const struct {
        std::size_t size;
        const char* first;
        const char* second;
    } cases[] = {
        {0, "alpha", "beta"},
        {29, "", "x"},
        {80, "alpha", "beta"},
        {100, "0123456789abcdef", "FEDCBA9876543210"},
        {7, "0123456789abcde", "k"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "/" + c.second + " size " + std::to_string(c.size));
        const Bytes encoded = Encode(RandomBytes(c.size), c.first, c.second);
        // Each key part counts its characters plus the terminating zero, capped at 16 bytes. alpha
        // and beta give 6 + 5 = 11 bytes, which is 88 bits. Two 16-character keys give 16 + 16 =
        // 32 bytes, which is 256 bits.
        const auto keyBytes = [](const char* key) { return std::min<std::size_t>(std::string(key).size() + 1, 16); };
        const std::size_t keyBits = 8 * (keyBytes(c.first) + keyBytes(c.second));

        std::size_t keyDiffers = 0;
        std::size_t sumDiffers = 0;
        for (std::size_t bit = 0; bit < 8 * encoded.size(); ++bit) {
            Bytes damaged = encoded;
            // Bits are numbered from the high bit of byte 0: bit 0 flips 0x80 of byte 0, and bit 9
            // flips 0x40 of byte 1.
            damaged[bit / 8] ^= static_cast<unsigned char>(0x80 >> (bit % 8));
            Bytes out;
            const int result = Decode(damaged, c.first, c.second, out);
            ASSERT_TRUE(result == -3 || result == -4) << "bit " << bit << " gave " << result;
            ASSERT_EQ(out, Bytes(encoded.size(), 0xA5));
            (result == -3 ? keyDiffers : sumDiffers)++;
        }
        // For 0 data bytes with alpha/beta, the 36-byte block has 288 bits. 88 of them must give
        // -3 and the other 200 must give -4.
        EXPECT_EQ(keyDiffers, keyBits);
        EXPECT_EQ(sumDiffers, 8 * encoded.size() - keyBits);
    }
}

TEST(CodecMemory, ShortEncodedInputIsDamaged)
{
    // Every length below 36 is too short for a block.
    for (const int size : {0, 1, 20, 35}) {
        SCOPED_TRACE(size);
        // Exactly size bytes on the heap, so that reading past them trips the address sanitizer.
        const Bytes encoded = RandomBytes(static_cast<std::size_t>(size));
        unsigned char out[64] = {};
        EXPECT_EQ(VnCryptFunc_DeCode_Memory(encoded.data(), size, out, sizeof out, "alpha", "beta"), -4);
    }
    unsigned char out[64] = {};
    // A negative count, and a null source with a count of 40, are both reported as damage, -4.
    EXPECT_EQ(VnCryptFunc_DeCode_Memory(out, -1, out, sizeof out, "alpha", "beta"), -4);
    EXPECT_EQ(VnCryptFunc_DeCode_Memory(nullptr, 40, out, sizeof out, "alpha", "beta"), -4);
}

TEST(CodecMemory, EncoderRefusesANegativeCount)
{
    unsigned char out[64] = {};
    // The encoder reports a negative count as -1, unlike the decoder's -4.
    EXPECT_EQ(VnCryptFunc_EnCode_Memory(out, -1, out, sizeof out, "alpha", "beta"), -1);
}

}  // namespace
