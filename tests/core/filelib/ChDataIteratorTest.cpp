/*
 * Tests how ChDataIterator walks a GCh channel's blocks one position at a time. After each block
 * except the last, the iterator yields one gap position valued GapMarker, timed one after that
 * block's last sample. After the last block it yields one end position, (-1, NoValueMarker), which
 * equals FindRange(-1, -1).second. Stepping past either end throws std::out_of_range. The helpers
 * capture the exception text and collect whole walks, so that forward, backward and run-at-a-time
 * walks can be compared with each other and with the blocks' own one-sample reads.
 */
#include "core/filelib/ChDataIterator.h"
#include "core/filelib/GCh.h"
#include "core/filelib/GChRawData.h"
#include "core/filelib/Markers.h"

#include "core/filelib/GChFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using VnGraphFileLib::ChDataIterator;
using VnGraphFileLib::GapMarker;
using VnGraphFileLib::GCh;
using VnGraphFileLib::GChRawData;
using VnGraphFileLib::NoValueMarker;
using namespace GChFixtures;

namespace {

using Sample = std::pair<std::int64_t, double>;

// Pairs time and value so that a whole position can be compared in one EXPECT_EQ.
Sample At(const ChDataIterator& it)
{
    return {it.GetTime(), it.GetValue()};
}

// The text of the std::out_of_range that `step` throws, or "" when it throws none.
template <typename Step>
std::string OutOfRangeText(Step step)
{
    try {
        step();
    } catch (const std::out_of_range& e) {
        return e.what();
    }
    return {};
}

// Every position from the start to the end position, walked with Next.
std::vector<Sample> WalkForward(const GCh& channel)
{
    ChDataIterator it(channel);
    // Load comes before the first At because an iterator that has only been constructed reports
    // (-1, NoValueMarker) instead of the first sample.
    it.Load();
    std::vector<Sample> samples{At(it)};
    // The loop also records the position it stops on, so the list ends with the end position's own
    // sample.
    const ChDataIterator end = channel.FindRange(-1, -1).second;
    while (!(it == end)) {
        it.Next();
        samples.push_back(At(it));
    }
    return samples;
}

// Every position from the end position back to the start, walked with Prev.
std::vector<Sample> WalkBackward(const GCh& channel)
{
    // This starts from the end iterator without calling Load. The backward test still expects
    // every sample that Prev moves onto to be read.
    ChDataIterator it = channel.FindRange(-1, -1).second;
    std::vector<Sample> samples{At(it)};
    const ChDataIterator start(channel);
    while (!(it == start)) {
        it.Prev();
        samples.push_back(At(it));
    }
    return samples;
}

} // namespace

TEST(ChDataIteratorTest, WalksTwoBlocksWithTheGapSampleAtTheSeamAndStopsAtBothEnds)
{
    // The fixed block has samples at 0 and 1000, and the timed block one sample at 5000. The gap
    // therefore sits at 1001, one after the first block's last time.
    const GCh channel = Channel({FixedBlock(0, 1000, {10.0, 11.0}), TimedBlock({{5000, 20.0}})});

    ChDataIterator it(channel);
    EXPECT_EQ(At(it), Sample(-1, NoValueMarker));  // not loaded yet
    EXPECT_EQ(OutOfRangeText([&] { it.Prev(); }), "out_of_range 1");

    it.Load();
    EXPECT_EQ(At(it), Sample(0, 10.0));
    it.Next();
    EXPECT_EQ(At(it), Sample(1000, 11.0));
    it.Next();
    EXPECT_EQ(At(it), Sample(1001, GapMarker));
    // The gap belongs to the earlier block as sample index 2, one past its two samples at indices
    // 0 and 1.
    EXPECT_EQ(it.GetBlockIndex(), 0u);
    EXPECT_EQ(it.GetSampleIndex(), 2);
    it.Next();
    EXPECT_EQ(At(it), Sample(5000, 20.0));
    it.Next();
    EXPECT_EQ(At(it), Sample(-1, NoValueMarker));
    // The end position is block 1, sample index 1, one past that block's only sample.
    EXPECT_EQ(it.GetBlockIndex(), 1u);
    EXPECT_EQ(it.GetSampleIndex(), 1);
    EXPECT_EQ(OutOfRangeText([&] { it.Next(); }), "out_of_range 2");

    // This position is built directly and never loaded, yet each Prev still yields a loaded
    // sample.
    ChDataIterator fromB(channel, 1, 0);
    fromB.Prev();
    EXPECT_EQ(At(fromB), Sample(1001, GapMarker));
    fromB.Prev();
    EXPECT_EQ(At(fromB), Sample(1000, 11.0));
    fromB.Prev();
    EXPECT_EQ(At(fromB), Sample(0, 10.0));
    EXPECT_EQ(OutOfRangeText([&] { fromB.Prev(); }), "out_of_range 1");
}

TEST(ChDataIteratorTest, BackwardWalkIsTheForwardWalkReversed)
{
    // Three blocks give two gaps: 101 after the timed sample at 100, and 3001 after the fixed
    // block's last time, 2000 + 2 * 500 = 3000.
    const GCh channel = Channel({TimedBlock({{100, 1.0}}), FixedBlock(2000, 500, {2.0, 2.5, 3.0}),
                                 TimedBlock({{9000, 4.0}, {9100, 4.5}})});
    const std::vector<Sample> forward = WalkForward(channel);
    const std::vector<Sample> expected{
        {100, 1.0},  {101, GapMarker},  {2000, 2.0}, {2500, 2.5},         {3000, 3.0},
        {3001, GapMarker}, {9000, 4.0}, {9100, 4.5}, {-1, NoValueMarker},
    };
    EXPECT_EQ(forward, expected);
    const std::vector<Sample> backward = WalkBackward(channel);
    // Reversed, the backward list must equal the forward list in both times and values.
    EXPECT_EQ(std::vector<Sample>(backward.rbegin(), backward.rend()), expected);
}

TEST(ChDataIteratorTest, ChannelWithoutBlocksIsOnlyItsEnd)
{
    const GCh channel;
    ChDataIterator it(channel);
    it.Load();
    EXPECT_EQ(At(it), Sample(-1, NoValueMarker));
    EXPECT_EQ(it, channel.FindRange(-1, -1).second);
    EXPECT_EQ(OutOfRangeText([&] { it.Next(); }), "out_of_range 1");
    EXPECT_EQ(OutOfRangeText([&] { it.Prev(); }), "out_of_range 1");

    // A position in a block the channel lacks is refused when stepped from. Its exception text
    // differs from the one at a real end.
    ChDataIterator stale(channel, 1, 0);
    EXPECT_EQ(OutOfRangeText([&] { stale.Prev(); }), "out_of_range 2");
}

TEST(ChDataIteratorTest, PositionBeyondAShrunkBlockListIsRefusedNotRead)
{
    GCh channel = Channel({FixedBlock(0, 1000, {1.0}), FixedBlock(5000, 1000, {2.0})});
    ChDataIterator it(channel, 1, 0);
    // CutAfter(500) drops the block that starts at 5000, so block 1 no longer exists. Load then
    // yields the end sample instead of reading past the block list.
    channel.CutAfter(500);  // leaves one block
    it.Load();
    EXPECT_EQ(At(it), Sample(-1, NoValueMarker));
    EXPECT_EQ(OutOfRangeText([&] { it.Next(); }), "out_of_range 1");

    ChDataIterator farBeyond(channel, 3, 0);
    EXPECT_EQ(OutOfRangeText([&] { farBeyond.Prev(); }), "out_of_range 2");
}

TEST(ChDataIteratorTest, EqualityComparesChannelAndPositionOnly)
{
    const GCh channel = Channel({FixedBlock(0, 1000, {1.0, 2.0})});
    const GCh other = Channel({FixedBlock(0, 1000, {1.0, 2.0})});
    ChDataIterator loaded(channel, 0, 1);
    loaded.Load();
    const ChDataIterator unloaded(channel, 0, 1);
    // Loading does not affect equality. Only the channel object and the block/sample position are
    // compared.
    EXPECT_EQ(loaded, unloaded);
    EXPECT_FALSE(loaded == ChDataIterator(channel, 0, 0));
    // Equal contents in a different channel object still compare unequal.
    EXPECT_FALSE(loaded == ChDataIterator(other, 0, 1));
}

TEST(ChDataIteratorTest, WalkReadsEveryStoredSampleWithoutThrowing)
{
    // A 32-bit type read through its 32-bit form.
    auto wide = std::make_shared<GChRawData>();
    wide->SetType(333);
    // Element size 4 matches the 4-byte form of type 333, so the single stored code converts to
    // its value.
    wide->SetElementSize(4);
    wide->SetFirstTime(0);
    wide->SetInterval(1000);
    const std::vector<std::uint8_t> wideCodes{0xA0, 0x86, 0x01, 0x00};  // 100000
    wide->AppendBytes(wideCodes);
    wide->SetCount(1);
    wide->SetLastTime(0);

    // The same type with 2-byte elements cannot be converted; a count beyond the store reads no
    // byte outside it.
    auto narrow = std::make_shared<GChRawData>();
    narrow->SetType(333);
    narrow->SetFirstTime(5000);
    narrow->SetInterval(1000);
    const std::vector<std::uint8_t> narrowCodes{0x01, 0x00};
    narrow->AppendBytes(narrowCodes);
    narrow->SetCount(3);
    narrow->SetLastTime(7000);

    const GCh channel = Channel({wide, narrow});
    // The wide block's only sample at 0 puts its gap at 1. Every narrow-block position keeps its
    // time but yields NoValueMarker, including the one beyond the stored bytes.
    const std::vector<Sample> expected{
        {0, 100000.0},         {1, GapMarker},           {5000, NoValueMarker},
        {6000, NoValueMarker}, {7000, NoValueMarker},    {-1, NoValueMarker},
    };
    EXPECT_EQ(WalkForward(channel), expected);
}

namespace {

// Every position of the channel as the blocks' one-sample reads give it, from the start to the end
// position.
std::vector<Sample> Reference(const GCh& channel)
{
    std::vector<Sample> samples;
    // Built from each block's GetTime and GetValue rather than from the iterator, so it is an
    // expectation the iterator cannot influence.
    const auto& blocks = channel.GetBlocks();
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const GChRawData& block = *blocks[b];
        const int count = static_cast<int>(block.GetCount());
        for (int i = 0; i < count; ++i)
            samples.emplace_back(block.GetTime(i), block.GetValue(i));
        // An empty block has no last time, so the position after it is (-1, NoValueMarker) even in
        // the middle of the channel. The last block is likewise followed by the end sample.
        if (count == 0 || b + 1 == blocks.size())
            samples.emplace_back(-1, NoValueMarker);
        else
            samples.emplace_back(block.GetTime(count - 1) + 1, GapMarker);
    }
    return samples;
}

// Every position, taking the samples a run at a time.
std::vector<Sample> WalkByRuns(const GCh& channel)
{
    ChDataIterator it(channel);
    it.Load();
    std::vector<Sample> samples;
    const ChDataIterator end = channel.FindRange(-1, -1).second;
    while (!(it == end)) {
        // RunTimes and RunValues must have the same length, and their first element must be the
        // current position. Skip then advances past all of them at once.
        const auto times = it.RunTimes();
        const auto values = it.RunValues();
        EXPECT_EQ(times.size(), values.size());
        // When the run is empty, the position is recorded on its own and stepped over with Next.
        if (times.empty()) {
            samples.push_back(At(it));
            it.Next();
            continue;
        }
        EXPECT_EQ(Sample(times[0], values[0]), At(it));
        for (std::size_t k = 0; k < times.size(); ++k)
            samples.emplace_back(times[k], values[k]);
        it.Skip(static_cast<int>(times.size()));
    }
    // The loop stops on the end position without recording it, so it is appended here to match
    // Reference.
    samples.push_back(At(it));
    return samples;
}

} // namespace

// Blocks longer than a run, shorter ones, an empty one, one whose count passes its store and
// one with its own times: walked forward, backward and by runs, every position is what the
// blocks read one sample at a time.
TEST(ChDataIteratorTest, WalksInRunsGiveTheBlocksOwnSamples)
{
    std::vector<double> many;
    // 3 * RunLength + 7 samples fill three whole runs and leave a partial one.
    for (int i = 0; i < 3 * ChDataIterator::RunLength + 7; ++i)
        many.push_back(i * 0.5);
    auto longBlock = FixedBlock(0, 1000, {});
    for (const double value : many)
        longBlock->Append(value);
    auto codes = std::make_shared<GChRawData>();
    codes->SetType(13);
    codes->SetFirstTime(10'000'000);
    codes->SetInterval(10);
    codes->SetCount(ChDataIterator::RunLength + 20);  // 10 samples more than the store holds
    std::vector<std::uint8_t> bytes;
    // Each element is stored low byte first, so element i holds 900 + i.
    for (int i = 0; i < ChDataIterator::RunLength + 10; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(900 + i));
        bytes.push_back(static_cast<std::uint8_t>((900 + i) >> 8));
    }
    codes->AppendBytes(bytes);

    // Mixes a long block, a short one, an empty one in the middle, the overcounted code block and
    // a timed block whose times fall and then rise. The expected list therefore comes from
    // Reference rather than a hand-written list.
    const GCh channel = Channel({longBlock, FixedBlock(5'000'000, 1000, {1.0, 2.0, 3.0}),
                                 FixedBlock(6'000'000, 1000, {}), codes,
                                 TimedBlock({{20'000'000, 4.0}, {19'000'000, 5.0}, {21'000'000, 6.0}}),
                                 FixedBlock(30'000'000, 1000, {7.0, 8.0})});
    const std::vector<Sample> expected = Reference(channel);
    EXPECT_EQ(WalkForward(channel), expected);
    EXPECT_EQ(WalkByRuns(channel), expected);
    const std::vector<Sample> backward = WalkBackward(channel);
    EXPECT_EQ(std::vector<Sample>(backward.rbegin(), backward.rend()), expected);
}

// Load reads afresh: a block changed under a loaded iterator is seen once it loads again.
TEST(ChDataIteratorTest, LoadSeesAChangedBlock)
{
    auto block = FixedBlock(0, 1000, {1.0, 2.0, 3.0});
    const GCh channel = Channel({block});
    ChDataIterator it(channel);
    it.Load();
    block->Append(4.0);
    // Both changes happen after the first Load. The second Load must start from the sample that is
    // now first, time 1000 with value 2.0.
    block->CutBefore(1000);
    it.Load();
    EXPECT_EQ(At(it), Sample(1000, 2.0));
    it.Next();
    EXPECT_EQ(At(it), Sample(2000, 3.0));
}
