/*
 * C entry points of the codec, in memory and file forms; they return a byte count or 0 on success
 * and a negative code on failure. Each call derives the CodecKey from the two key strings. The
 * encoders build a plain block and encode it. The decoders decode the block, check its key parts
 * and sum with CheckPlainBlock, and only then hand out the data. The file forms also stamp the
 * block and compare the stamp with the encoded file's last-write time.
 */
#include "VnCryptFunc.h"

#include "libs/codec/CodecBlock.h"
#include "libs/codec/CodecFile.h"
#include "libs/codec/CodecKey.h"

#include <algorithm>
#include <ctime>
#include <new>
#include <span>
#include <vector>

namespace vnCrypt {

namespace {

// Codes share values by form: -1 means allocation failure for the memory forms and unreadable
// input for the file forms.
constexpr int kCannotAllocate = -1;  // memory forms
constexpr int kCannotRead = -1;      // file forms: the input cannot be opened, read or held
constexpr int kNoRoom = -2;          // memory forms: capacity too small; file forms: no output
constexpr int kKeyDiffers = -3;
constexpr int kSumDiffers = -4;
constexpr int kStampDiffers = -5;

int CheckResult(BlockCheck check)
{
    // Called only with a check other than Good, so everything except KeyDiffers is a sum error.
    return check == BlockCheck::KeyDiffers ? kKeyDiffers : kSumDiffers;
}

}  // namespace

}  // namespace vnCrypt

using namespace vnCrypt;

extern "C" int VnCryptFunc_EnCode_Memory(const unsigned char* src, int count, unsigned char* dst, int capacity,
                                         const char* firstKey, const char* secondKey)
{
    // A null src with count 0 is accepted and gives a block with no data part.
    if (count < 0 || (src == nullptr && count > 0))
        return kCannotAllocate;
    const CodecKey key = MakeCodecKey(firstKey, secondKey);
    // Computed in long long so count plus the 36-byte trailer cannot overflow; since capacity is
    // an int, a total above int range never passes the check below.
    const long long needed = static_cast<long long>(count) + static_cast<long long>(kMemoryTrailerSize);
    try {
        std::vector<std::uint8_t> block = MakePlainBlock(
            std::span(src, static_cast<std::size_t>(count)), firstKey, secondKey, std::span<const char>());
        EncodeBlock(block, key);
        // Capacity is checked only after encoding; when it is too small, dst is left untouched.
        if (capacity < needed)
            return kNoRoom;
        std::copy(block.begin(), block.end(), dst);
    } catch (const std::bad_alloc&) {
        return kCannotAllocate;
    }
    return static_cast<int>(needed);  // fits: needed <= capacity
}

extern "C" int VnCryptFunc_DeCode_Memory(const unsigned char* src, int count, unsigned char* dst, int capacity,
                                         const char* firstKey, const char* secondKey)
{
    // Input shorter than the 36-byte trailer cannot be a block and is reported as a sum error.
    if (src == nullptr || count < static_cast<int>(kMemoryTrailerSize))
        return kSumDiffers;
    const CodecKey key = MakeCodecKey(firstKey, secondKey);
    const int dataCount = count - static_cast<int>(kMemoryTrailerSize);
    try {
        // Decoding works in place, so the const input is copied first.
        std::vector<std::uint8_t> block(src, src + count);
        DecodeBlock(block, key);
        const BlockCheck check = CheckPlainBlock(block, 0, firstKey, secondKey);
        if (check != BlockCheck::Good)
            return CheckResult(check);
        // dst is written only after both the key parts and the sum agree.
        if (capacity < dataCount)
            return kNoRoom;
        std::copy_n(block.begin(), dataCount, dst);
    } catch (const std::bad_alloc&) {
        return kCannotAllocate;
    }
    return dataCount;
}

extern "C" int VnCryptFunc_EnCode(const char* inputPath, const char* outputPath, const char* firstKey,
                                  const char* secondKey)
{
    const CodecKey key = MakeCodecKey(firstKey, secondKey);
    std::vector<std::uint8_t> block;
    try {
        std::vector<std::uint8_t> bytes;
        std::time_t lastWrite = 0;
        if (!ReadWholeFile(inputPath, bytes, lastWrite))
            return kCannotRead;
        // The stamp records the time of encoding; the decoder compares it with the output file's
        // last-write time, which the write below sets.
        const auto stamp = MakeStamp(std::time(nullptr));
        block = MakePlainBlock(bytes, firstKey, secondKey, stamp);
        EncodeBlock(block, key);
    } catch (const std::bad_alloc&) {
        return kCannotRead;
    }
    return WriteFileReplacing(outputPath, block) ? 0 : kNoRoom;
}

extern "C" int VnCryptFunc_DeCode(const char* inputPath, const char* outputPath, const char* firstKey,
                                  const char* secondKey)
{
    const CodecKey key = MakeCodecKey(firstKey, secondKey);
    std::vector<std::uint8_t> block;
    std::time_t lastWrite = 0;
    try {
        if (!ReadWholeFile(inputPath, block, lastWrite))
            return kCannotRead;
        // Input too short for the 50-byte file trailer is rejected before decoding.
        if (block.size() < kFileTrailerSize)
            return kSumDiffers;
        DecodeBlock(block, key);
    } catch (const std::bad_alloc&) {
        return kCannotRead;
    }
    const BlockCheck check = CheckPlainBlock(block, kStampSize, firstKey, secondKey);
    if (check != BlockCheck::Good)
        return CheckResult(check);

    const std::size_t dataSize = block.size() - kFileTrailerSize;
    // The output is written before the stamp is checked, so a -5 result still leaves the decoded
    // data at outputPath.
    if (!WriteFileReplacing(outputPath, std::span(block).first(dataSize)))
        return kNoRoom;
    // The stamp sits right after the two key parts and before the 4-byte sum.
    const auto stamp = std::span(block).subspan(dataSize + 2 * kKeyPartSize, kStampSize);
    return StampMatches(stamp, lastWrite) ? 0 : kStampDiffers;
}
