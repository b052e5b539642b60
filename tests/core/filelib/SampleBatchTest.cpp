/*
 * Checks the byte store and the sample conversions against simpler references. ByteStore is
 * compared step by step with a std::deque under random edits and with hand-computed bytes after
 * front erasures. Each channel type's batch conversions are compared with its one-sample
 * conversions, once on one thread and once from eight threads reading a shared block. Each block
 * class's batch reads of times and values are compared with its one-sample reads. Doubles are
 * compared through their bit patterns, and all random input comes from fixed seeds, so a failing
 * step or sample repeats on every run.
 */
#include "core/filelib/ByteStore.h"
#include "core/filelib/FileBhlChRawData.h"
#include "core/filelib/FileCm8ChRawData.h"
#include "core/filelib/FileKmbChRawData.h"
#include "core/filelib/FileKmpChCumulativeRawData.h"
#include "core/filelib/FileKmpChRawData.h"
#include "core/filelib/FileKmxChRawData.h"
#include "core/filelib/FileN6ChRawData.h"
#include "core/filelib/FileQh4ChRawData.h"
#include "core/filelib/GChRawData.h"
#include "core/filelib/HubChRawData.h"
#include "core/filelib/RawDataInvalidInterval.h"
#include "core/filelib/RawDataValidInterval.h"
#include "core/filelib/VnChType.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using VnGraphFileLib::ByteStore;
using VnGraphFileLib::GChRawData;

namespace {

// Every type code the channel types serve, and two they do not know.
constexpr std::array<std::uint32_t, 28> TypeCodes{
    0,   13,  14,  65,  66,  67,  73,  77,  78,  85,  129, 146, 154,  208,  209,
    269, 329, 333, 334, 341, 352, 384, 464, 465, 589, 590, 1001, 9999};

// Compares doubles by bit pattern, so NaN markers and a negative zero must match exactly where an
// ordinary double comparison would fail or treat them as equal.
std::uint64_t Bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

// Bytes that hit the no-data and boundary codes often: 0x00, 0x0F, 0xEE, 0xF0, 0xFF or any.
std::vector<std::uint8_t> TestBytes(std::size_t n, std::mt19937& random)
{
    static constexpr std::array<std::uint8_t, 5> Special{0x00, 0x0F, 0xEE, 0xF0, 0xFF};
    std::vector<std::uint8_t> bytes(n);
    for (std::uint8_t& byte : bytes) {
        // Picks 0 to 4 (five of eight draws) choose a special byte, and picks 5 to 7 choose a
        // random byte.
        const auto pick = random() % 8;
        byte = pick < Special.size() ? Special[pick] : static_cast<std::uint8_t>(random());
    }
    return bytes;
}

} // namespace

// The store against a double-ended queue, the container it stands in for, under a long mix of
// appends and erasures at both ends and in the middle.
TEST(ByteStoreTest, BehavesAsADoubleEndedQueue)
{
    // A fixed seed makes every step, and so any failing step number, the same on every run.
    std::mt19937 random(7);
    ByteStore store;
    std::deque<std::uint8_t> model;
    for (int step = 0; step < 20000; ++step) {
        const auto size = static_cast<std::ptrdiff_t>(model.size());
        // n lies in 0..size and scales the erasures below to the current length; an empty model
        // gives n = 0, so the erasures remove nothing.
        const std::ptrdiff_t n = size == 0 ? 0 : static_cast<std::ptrdiff_t>(random() % (size + 1));
        // Eight cases: appends take two of them, so the store grows on average while it is still
        // cut from both ends and the middle.
        switch (random() % 8) {
        case 0:
        case 1: {
            const std::vector<std::uint8_t> bytes = TestBytes(random() % 300, random);
            store.insert(store.end(), bytes.begin(), bytes.end());
            model.insert(model.end(), bytes.begin(), bytes.end());
            break;
        }
        case 2:
            store.push_back(static_cast<std::uint8_t>(step));
            model.push_back(static_cast<std::uint8_t>(step));
            break;
        case 3:
            // Removes up to a quarter of the bytes from the front; for example, size 100 and n 60
            // erase 15.
            store.erase(store.begin(), store.begin() + n / 4);
            model.erase(model.begin(), model.begin() + n / 4);
            break;
        case 4:
            store.erase(store.end() - n / 4, store.end());
            model.erase(model.end() - n / 4, model.end());
            break;
        case 5:
            // Guarded because pop_back on an empty deque is undefined.
            if (size > 0) {
                store.pop_back();
                model.pop_back();
            }
            break;
        case 6: {
            // at is at most size/2, and up to an eighth of what follows it is removed; for
            // example, size 80 and n 40 give at 20 and erase bytes 20 to 26 (60 / 8 = 7 of them).
            const std::ptrdiff_t at = n / 2;
            store.erase(store.begin() + at, store.begin() + at + (size - at) / 8);
            model.erase(model.begin() + at, model.begin() + at + (size - at) / 8);
            break;
        }
        case 7:
            // Grows by five; the deque fills the new bytes with zeros, so the store must do the
            // same to stay equal.
            store.resize(static_cast<std::size_t>(size + 5));
            model.resize(static_cast<std::size_t>(size + 5));
            break;
        }
        // Checking after every step reports the first step that diverges rather than a later
        // symptom.
        ASSERT_EQ(store.size(), model.size()) << "step " << step;
        ASSERT_TRUE(std::equal(store.begin(), store.end(), model.begin(), model.end())) << "step " << step;
        // Runs on steps 4999, 9999, 14999 and 19999.
        if (step % 5000 == 4999) {
            // Copies, moves and a reservation keep the bytes; a moved-from store is empty.
            ByteStore copy = store;
            ASSERT_EQ(copy, store);
            ByteStore moved = std::move(copy);
            ASSERT_EQ(moved, store);
            // The test requires the moved-from store to be empty, which std::deque itself does not
            // promise.
            ASSERT_TRUE(copy.empty());
            moved.reserve(moved.size() + 1000);
            ASSERT_EQ(moved, store);
        }
    }
    // After clear, begin must equal end even though the store once held bytes.
    store.clear();
    EXPECT_TRUE(store.empty());
    EXPECT_EQ(store.begin(), store.end());
}

// Front erasures and the compactions and reallocations they cause keep the bytes in order.
TEST(ByteStoreTest, KeepsItsBytesThroughFrontErasures)
{
    ByteStore store;
    // One megabyte of one repeated value, then all but the last 100 bytes are cut from the front.
    const std::vector<std::uint8_t> bytes(1 << 20, 0x5A);
    store.insert(store.end(), bytes.begin(), bytes.end());
    store.erase(store.begin(), store.end() - 100);
    ASSERT_EQ(store.size(), 100u);
    EXPECT_EQ(store[0], 0x5A);
    // Each round appends one byte and drops the oldest, so the size stays at 100 while the front
    // offset keeps moving.
    for (int i = 0; i < 1000; ++i) {
        store.push_back(static_cast<std::uint8_t>(i));
        store.erase(store.begin(), store.begin() + 1);
    }
    ASSERT_EQ(store.size(), 100u);
    // After 1000 rounds the store holds the last 100 pushed values, 900 to 999, each cut to a
    // byte; for example, i = 0 expects 900 mod 256 = 132.
    for (std::size_t i = 0; i < 100; ++i)
        EXPECT_EQ(store[i], static_cast<std::uint8_t>(900 + i)) << i;
}

// The batch forms of every channel type give bit for bit what the one-sample forms give, for
// every 16-bit code (as 1- and 2-byte samples), a spread of 32-bit codes and unreadable widths.
TEST(ChTypeBatchTest, MatchesTheOneSampleForms)
{
    // Every 16-bit code in little-endian order at offset 2 * code; for example, code 0x1234
    // becomes bytes 0x34, 0x12.
    std::vector<std::uint8_t> narrow(2 * 65536);
    for (std::uint32_t code = 0; code < 65536; ++code) {
        narrow[2 * code] = static_cast<std::uint8_t>(code);
        narrow[2 * code + 1] = static_cast<std::uint8_t>(code >> 8);
    }
    std::vector<std::uint8_t> bytes(256);
    for (std::uint32_t code = 0; code < 256; ++code)
        bytes[code] = static_cast<std::uint8_t>(code);
    std::mt19937 random(11);
    // Boundary codes followed by 2000 random ones, 2007 codes in all.
    std::vector<std::uint32_t> wideCodes{0, 1, 0xEEEE, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    for (int i = 0; i < 2000; ++i)
        wideCodes.push_back(static_cast<std::uint32_t>(random()));
    std::vector<std::uint8_t> wide;
    // Each code is stored as four little-endian bytes.
    for (const std::uint32_t code : wideCodes) {
        for (int i = 0; i < 4; ++i)
            wide.push_back(static_cast<std::uint8_t>(code >> (8 * i)));
    }

    for (const std::uint32_t typeCode : TypeCodes) {
        SCOPED_TRACE(typeCode);
        const auto& type = varnel::detail::GetChType(typeCode);
        struct Form
        {
            unsigned width;
            const std::vector<std::uint8_t>* codes;
            std::size_t count;
        };
        // Widths 3 and 0 reuse the narrow bytes with small counts; width 3 reads 300 of them and
        // width 0 reads none.
        const Form forms[] = {{2, &narrow, 65536}, {1, &bytes, 256}, {4, &wide, wideCodes.size()},
                              {3, &narrow, 100}, {0, &narrow, 5}};
        for (const Form& form : forms) {
            SCOPED_TRACE(form.width);
            std::vector<double> rounded(form.count);
            std::vector<double> checked(form.count);
            type.SamplesToRoundedDoubles(form.codes->data(), form.width, rounded);
            type.SamplesToCheckedDoubles(form.codes->data(), form.width, checked);
            for (std::size_t k = 0; k < form.count; ++k) {
                // Rebuilds the raw code the one-sample forms take from at most four little-endian
                // bytes; for width 3 the sample starts at byte 3k, and for width 0 raw stays 0.
                std::uint32_t raw = 0;
                for (unsigned i = 0; i < std::min(form.width, 4u); ++i)
                    raw |= std::uint32_t{(*form.codes)[form.width * k + i]} << (8 * i);
                ASSERT_EQ(Bits(rounded[k]), Bits(type.SampleToRoundedDouble(raw, form.width))) << k;
                // The checked batch form must give NoValueMarker exactly where SampleIsNoData
                // holds, and SampleToDouble otherwise.
                ASSERT_EQ(Bits(checked[k]), Bits(type.SampleIsNoData(raw, form.width)
                                                      ? VnGraphFileLib::NoValueMarker
                                                      : type.SampleToDouble(raw, form.width)))
                    << k;
            }
        }
    }
}

// Blocks are read from many threads at once, and the channel types' tables fill on first use
// from whichever threads read: every thread gets the same values.
TEST(ChTypeBatchTest, FirstUseFromManyThreadsAgrees)
{
    std::vector<std::uint8_t> codes(2 * 65536);
    for (std::uint32_t code = 0; code < 65536; ++code) {
        // 40503 is odd, so multiplying by it modulo 65536 is a permutation: every code still
        // appears exactly once, for example code 1 stores 40503.
        const std::uint32_t c = (code * 40503u) & 0xFFFF;  // the pages in a scattered order
        codes[2 * code] = static_cast<std::uint8_t>(c);
        codes[2 * code + 1] = static_cast<std::uint8_t>(c >> 8);
    }
    for (const std::uint32_t typeCode : {154u, 352u}) {
        GChRawData block;
        block.SetType(typeCode);
        block.SetCount(65536);
        block.AppendBytes(codes);
        // Each of the eight threads writes only its own result vector, so the only shared object
        // is the block.
        std::vector<std::vector<double>> results(8, std::vector<double>(65536));
        std::vector<std::thread> threads;
        for (std::size_t t = 0; t < results.size(); ++t) {
            // t is captured by value because the loop variable changes; block and results are
            // shared by reference.
            threads.emplace_back([&, t] {
                // Each thread starts at its own place.
                for (std::size_t k = 0; k < 16; ++k) {
                    // Thread t starts at chunk 2t mod 16 and wraps around, covering all 16 chunks
                    // of 4096 samples; for example, thread 3 reads chunks 6 to 15, then 0 to 5.
                    const std::size_t at = (k + 2 * t) % 16 * 4096;
                    block.GetValues(static_cast<int>(at), std::span(results[t]).subspan(at, 4096));
                }
            });
        }
        // All threads must finish before their results are read.
        for (std::thread& thread : threads)
            thread.join();
        // Threads are compared with thread 0, not with precomputed values; the single-threaded
        // test covers correctness of the values.
        for (std::size_t t = 1; t < results.size(); ++t)
            EXPECT_EQ(results[t], results[0]) << "type " << typeCode << ", thread " << t;
    }
}

namespace {

// name labels the failure trace, and make builds a fresh block on each call.
struct BlockCase
{
    std::string name;
    std::function<std::shared_ptr<GChRawData>()> make;
};

// A block of `type` with 300 elements of `elementSize` test bytes and half an element more.
template <typename Block>
std::function<std::shared_ptr<GChRawData>()> Filled(std::uint32_t type, std::uint8_t elementSize,
                                                    std::function<void(Block&)> set = {})
{
    // Captures by value so that type, size and set outlive this call inside the returned function.
    return [=] {
        // The seed depends on type and element size, so each case gets its own reproducible bytes;
        // for example, type 13 with size 2 gives seed 405.
        std::mt19937 random(type * 31 + elementSize);
        auto block = std::make_shared<Block>();
        block->SetType(type);
        block->SetElementSize(elementSize);
        block->SetFirstTime(1'700'000'000'000);
        block->SetInterval(60'000);
        // The count of 310 exceeds the 300 whole elements stored, so reads past the stored data
        // are exercised.
        block->SetCount(310);
        // For example, element size 2 gives 601 bytes, and element size 0 gives none.
        block->AppendBytes(TestBytes(300 * std::size_t{elementSize} + elementSize / 2, random));
        // set runs after the block is filled, so it can override the interval or other fields set
        // above.
        if (set)
            set(*block);
        return block;
    };
}

std::vector<BlockCase> BlockCases()
{
    using namespace VnGraphFileLib;
    // Cases cover element sizes from 0 to 16, widths that disagree with a type, and a type code no
    // channel type serves.
    return {
        {"GChRawData celsius", Filled<GChRawData>(13, 2)},
        {"GChRawData illuminance", Filled<GChRawData>(73, 2)},
        {"GChRawData voltage", Filled<GChRawData>(146, 2)},
        {"GChRawData unknown type", Filled<GChRawData>(9999, 2)},
        {"GChRawData 32-bit", Filled<GChRawData>(333, 4)},
        {"GChRawData 32-bit type in 2 bytes", Filled<GChRawData>(333, 2)},
        {"GChRawData 1-byte", Filled<GChRawData>(13, 1)},
        {"GChRawData 3-byte", Filled<GChRawData>(13, 3)},
        {"GChRawData 8-byte", Filled<GChRawData>(13, 8)},
        {"GChRawData 0-byte", Filled<GChRawData>(13, 0)},
        {"GChRawData own interval -1", Filled<GChRawData>(13, 2, [](GChRawData& b) { b.SetInterval(-1); })},
        {"RawDataValidInterval", Filled<RawDataValidInterval>(13, 8)},
        {"RawDataInvalidInterval", Filled<RawDataInvalidInterval>(13, 16)},
        {"FileKmxChRawData celsius", Filled<FileKmxChRawData>(13, 2)},
        {"FileKmxChRawData voltage", Filled<FileKmxChRawData>(146, 2)},
        {"FileKmxChRawData CO2", Filled<FileKmxChRawData>(66, 2)},
        {"FileKmxChRawData 10-byte records", Filled<FileKmxChRawData>(269, 10)},
        {"FileKmxChRawData 12-byte records", Filled<FileKmxChRawData>(589, 12)},
        {"HubChRawData celsius", Filled<HubChRawData>(13, 2)},
        {"HubChRawData voltage", Filled<HubChRawData>(146, 2)},
        {"HubChRawData 32-bit", Filled<HubChRawData>(333, 4)},
        {"HubChRawData own times", Filled<HubChRawData>(589, 12)},
        {"FileKmpChRawData celsius", Filled<FileKmpChRawData>(13, 2)},
        {"FileKmpChRawData UV", Filled<FileKmpChRawData>(85, 2)},
        {"FileKmpChRawData 32-bit type", Filled<FileKmpChRawData>(333, 2)},
        {"FileKmpChCumulativeRawData", Filled<FileKmpChCumulativeRawData>(77, 10)},
        {"FileBhlChRawData", Filled<FileBhlChRawData>(66, 16)},
        {"FileQh4ChRawData", Filled<FileQh4ChRawData>(13, 2)},
        {"FileKmbChRawData celsius", Filled<FileKmbChRawData>(13, 2)},
        {"FileKmbChRawData voltage", Filled<FileKmbChRawData>(146, 2)},
        {"FileKmbChRawData other", Filled<FileKmbChRawData>(66, 2)},
        {"FileCm8ChRawData scaled",
         Filled<FileCm8ChRawData>(13, 2, [](FileCm8ChRawData& b) {
             b.SetScaleFactor(2.5);
             b.SetScaleOffset(-1.0);
         })},
        {"FileN6mChRawData", Filled<FileN6mChRawData>(145, 4)},
        {"FileN6kChRawData", Filled<FileN6kChRawData>(13, 2)},
    };
}

} // namespace

// Every block class answers its batch reads bit for bit as its one-sample reads, inside the
// store, across its ends and far beyond them.
TEST(BlockBatchTest, MatchesTheOneSampleReads)
{
    // Windows lie inside the data, overlap both ends, are empty, or start at the int limits; every
    // first + k stays within int, since INT_MAX - 2 + 2 is INT_MAX.
    const std::pair<int, int> windows[] = {{0, 300},       {-5, 320},        {299, 3},
                                           {150, 0},       {INT_MIN, 3},     {INT_MAX - 2, 3},
                                           {-2, 1},        {37, 128}};
    for (const BlockCase& c : BlockCases()) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<GChRawData> block = c.make();
        for (const auto& [first, n] : windows) {
            SCOPED_TRACE(testing::Message() << "first " << first << ", " << n << " samples");
            // No window has a negative count, so the size casts are exact.
            std::vector<std::int64_t> times(static_cast<std::size_t>(n));
            std::vector<double> values(static_cast<std::size_t>(n));
            block->GetTimes(first, times);
            block->GetValues(first, values);
            for (int k = 0; k < n; ++k) {
                // Each batch entry k must equal the single read at first + k, for times exactly
                // and for values bit for bit.
                ASSERT_EQ(times[k], block->GetTime(first + k)) << k;
                ASSERT_EQ(Bits(values[k]), Bits(block->GetValue(first + k))) << k;
            }
        }
    }
}
