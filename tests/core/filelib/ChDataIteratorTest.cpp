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
    it.Load();
    std::vector<Sample> samples{At(it)};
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
    EXPECT_EQ(it.GetBlockIndex(), 0u);
    EXPECT_EQ(it.GetSampleIndex(), 2);
    it.Next();
    EXPECT_EQ(At(it), Sample(5000, 20.0));
    it.Next();
    EXPECT_EQ(At(it), Sample(-1, NoValueMarker));
    EXPECT_EQ(it.GetBlockIndex(), 1u);
    EXPECT_EQ(it.GetSampleIndex(), 1);
    EXPECT_EQ(OutOfRangeText([&] { it.Next(); }), "out_of_range 2");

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
    const GCh channel = Channel({TimedBlock({{100, 1.0}}), FixedBlock(2000, 500, {2.0, 2.5, 3.0}),
                                 TimedBlock({{9000, 4.0}, {9100, 4.5}})});
    const std::vector<Sample> forward = WalkForward(channel);
    const std::vector<Sample> expected{
        {100, 1.0},  {101, GapMarker},  {2000, 2.0}, {2500, 2.5},         {3000, 3.0},
        {3001, GapMarker}, {9000, 4.0}, {9100, 4.5}, {-1, NoValueMarker},
    };
    EXPECT_EQ(forward, expected);
    const std::vector<Sample> backward = WalkBackward(channel);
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

    ChDataIterator stale(channel, 1, 0);
    EXPECT_EQ(OutOfRangeText([&] { stale.Prev(); }), "out_of_range 2");
}

TEST(ChDataIteratorTest, PositionBeyondAShrunkBlockListIsRefusedNotRead)
{
    GCh channel = Channel({FixedBlock(0, 1000, {1.0}), FixedBlock(5000, 1000, {2.0})});
    ChDataIterator it(channel, 1, 0);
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
    EXPECT_EQ(loaded, unloaded);
    EXPECT_FALSE(loaded == ChDataIterator(channel, 0, 0));
    EXPECT_FALSE(loaded == ChDataIterator(other, 0, 1));
}

TEST(ChDataIteratorTest, WalkReadsEveryStoredSampleWithoutThrowing)
{
    // A 32-bit type read through its 32-bit form.
    auto wide = std::make_shared<GChRawData>();
    wide->SetType(333);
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
    const std::vector<Sample> expected{
        {0, 100000.0},         {1, GapMarker},           {5000, NoValueMarker},
        {6000, NoValueMarker}, {7000, NoValueMarker},    {-1, NoValueMarker},
    };
    EXPECT_EQ(WalkForward(channel), expected);
}
