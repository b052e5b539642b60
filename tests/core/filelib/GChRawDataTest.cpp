/*
 * Tests GChRawData and its two subclasses. They cover the 42-byte header and its store, load
 * failures with their codes and tags, and value conversion by channel type and element size. Time
 * derivation, cuts, shifts, cloning and the lower and upper time searches are covered too. Bytes
 * and BlockStream build input streams field by field, so each header field's offset is known
 * exactly. Thrown captures the Result a call throws. RawFixedBlock builds fixed-interval blocks of
 * 2-byte codes, and RawTimedBlock builds blocks whose samples keep their own times.
 */
#include "core/filelib/GChRawData.h"
#include "core/filelib/Markers.h"
#include "core/filelib/RawDataInvalidInterval.h"
#include "core/filelib/RawDataValidInterval.h"
#include "core/filelib/Result.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using VnGraphFileLib::GapMarker;
using VnGraphFileLib::GChRawData;
using VnGraphFileLib::NoValueMarker;
using VnGraphFileLib::RawDataInvalidInterval;
using VnGraphFileLib::RawDataValidInterval;
using VnGraphFileLib::Result;

namespace {

// The `where` text every load failure carries; the save failure and the factory's refusal carry an
// empty `where`.
constexpr const char* RawDataLoadWhere = "VnGraphFileLib::GChRawData::LoadImpl";

// Little-endian stream bytes, built field by field.
class Bytes
{
public:
    template <typename T>
    Bytes& Put(T value)
    {
        // std::bit_cast copies the value's bytes in host order, so the little-endian streams these
        // tests expect come out only on a little-endian host.
        const auto raw = std::bit_cast<std::array<char, sizeof(T)>>(value);
        data.append(raw.data(), raw.size());
        return *this;
    }
    Bytes& PutRaw(const std::vector<std::uint8_t>& raw)
    {
        data.append(raw.begin(), raw.end());
        return *this;
    }
    std::string data;
};

// Fields in stream order. Each defaults to 0 except the element size, which is 2 as in a new
// GChRawData.
struct Header
{
    std::uint32_t type = 0;
    std::int64_t first = 0;
    std::int64_t last = 0;
    std::uint32_t counterFlag = 0;
    std::uint32_t counter = 0;
    std::int64_t interval = 0;
    std::uint32_t count = 0;
    std::uint8_t elementSize = 2;
};

// A block's stream form: the 42-byte header, then `store`.
std::string BlockStream(const Header& h, const std::vector<std::uint8_t>& store = {})
{
    Bytes b;
    // A leading zero byte comes first. The fields then start at offsets 1, 5, 13, 21, 25, 29, 37
    // and 41, which gives 1+4+8+8+4+4+8+4+1 = 42 bytes before the store.
    b.Put(std::uint8_t{0}).Put(h.type).Put(h.first).Put(h.last).Put(h.counterFlag).Put(h.counter);
    b.Put(h.interval).Put(h.count).Put(h.elementSize).PutRaw(store);
    return b.data;
}

std::string Saved(const GChRawData& block)
{
    std::ostringstream os;
    block.SaveImpl(os);
    return os.str();
}

// If the action throws no Result, the test failure is recorded and a default Result is returned,
// so the caller's field checks still run instead of crashing.
template <typename Action>
Result Thrown(Action action)
{
    try {
        action();
    } catch (const Result& result) {
        return result;
    }
    ADD_FAILURE() << "no Result thrown";
    return {};
}

// A fixed-interval block of `count` 16-bit samples of type 13 (raw code 1000 + i).
std::unique_ptr<GChRawData> RawFixedBlock(std::int64_t first, std::int64_t interval, std::uint32_t count)
{
    // The last time is first + (count - 1) * interval. For example, first 1000, interval 1000 and
    // count 5 give 5000. Each code is stored low byte first, so 1000 becomes E8 03.
    auto block = std::make_unique<GChRawData>();
    block->SetType(13);
    block->SetFirstTime(first);
    block->SetInterval(interval);
    block->SetCount(count);
    // The count == 0 branch keeps the unsigned count - 1 from wrapping to 0xFFFFFFFF.
    block->SetLastTime(count == 0 ? first : first + (count - 1) * interval);
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto raw = static_cast<std::uint16_t>(1000 + i);
        block->AppendBytes(std::vector<std::uint8_t>{std::uint8_t(raw & 0xFF), std::uint8_t(raw >> 8)});
    }
    return block;
}

// A block of samples with their own times, each with the value time / 1000.
std::unique_ptr<RawDataInvalidInterval> RawTimedBlock(const std::vector<std::int64_t>& times)
{
    auto block = std::make_unique<RawDataInvalidInterval>();
    for (std::int64_t t : times)
        block->Append(t, double(t) / 1000);
    return block;
}

std::vector<std::uint8_t> StoreOf(const GChRawData& block)
{
    return {block.GetStore().begin(), block.GetStore().end()};
}

} // namespace

TEST(GChRawDataTest, NewBlockSavesFortyTwoBytes)
{
    // One leading byte, 40 zero bytes for the fields from type to count, then element size 2.
    const std::string expected = std::string(1, '\0') + std::string(4 + 8 + 8 + 4 + 4 + 8 + 4, '\0') + '\x02';
    ASSERT_EQ(expected.size(), 42u);
    EXPECT_EQ(Saved(GChRawData()), expected);
}

TEST(GChRawDataTest, StreamFormRoundTripsByteForByte)
{
    // Count 3 times element size 2 matches the 6-byte store exactly. The test also checks that
    // saving gives back the same bytes and that loading reads the stream to its end.
    const Header h{13, 1000, 3000, 1, 7, 1000, 3, 2};
    const std::vector<std::uint8_t> store{0xE8, 0x03, 0xE9, 0x03, 0xEE, 0xEE};
    const std::string stream = BlockStream(h, store);

    GChRawData block;
    std::istringstream is(stream);
    block.LoadImpl(is);
    EXPECT_EQ(block.GetType(), 13u);
    EXPECT_EQ(block.GetFirstTime(), 1000);
    EXPECT_EQ(block.GetLastTime(), 3000);
    EXPECT_EQ(block.GetCounterFlag(), 1u);
    EXPECT_EQ(block.GetCounter(), 7u);
    EXPECT_EQ(block.GetInterval(), 1000);
    EXPECT_EQ(block.GetCount(), 3u);
    EXPECT_EQ(block.GetElementSize(), 2u);
    EXPECT_EQ(StoreOf(block), store);
    EXPECT_EQ(Saved(block), stream);
    EXPECT_EQ(is.peek(), std::char_traits<char>::eof());
}

TEST(GChRawDataTest, LoadReplacesTheStore)
{
    const auto block = RawFixedBlock(0, 1000, 4);
    // The block already holds 4 codes (8 bytes); after the load only the stream's 2 bytes remain,
    // so loading does not append.
    std::istringstream is(BlockStream(Header{13, 0, 0, 0, 0, 1000, 1, 2}, {0xE8, 0x03}));
    block->LoadImpl(is);
    EXPECT_EQ(StoreOf(*block), (std::vector<std::uint8_t>{0xE8, 0x03}));
}

TEST(GChRawDataTest, SaveRefusesStoreThatDisagreesWithCount)
{
    GChRawData block;
    // Three 2-byte samples need 6 bytes, but the store holds 5, so the save throws code 56 with
    // tag 810.
    block.SetCount(3);
    block.AppendBytes(std::vector<std::uint8_t>(5, 0));
    std::ostringstream os;
    const Result r = Thrown([&] { block.SaveImpl(os); });
    EXPECT_EQ(r.code, 56);
    EXPECT_EQ(r.tag, 810);
    EXPECT_EQ(r.where, "");
}

TEST(GChRawDataTest, TruncatedHeaderFailsWithTheFieldsTag)
{
    const std::string stream = BlockStream(Header{13, 0, 0, 0, 0, 1000, 0, 2});
    // Field start offsets and their read tags.
    const std::vector<std::pair<std::size_t, int>> fields{
        {0, 830}, {1, 831}, {5, 832}, {13, 833}, {21, 834}, {25, 835}, {29, 836}, {37, 837}, {41, 838}};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Every cut length from a field's start up to the next field's start is tried. A stream
        // ending before or inside a field therefore must report that field's tag. The last field
        // runs to the stream's end at 42.
        const std::size_t end = i + 1 < fields.size() ? fields[i + 1].first : stream.size();
        for (std::size_t cut = fields[i].first; cut < end; ++cut) {
            SCOPED_TRACE(cut);
            GChRawData block;
            std::istringstream is(stream.substr(0, cut));
            const Result r = Thrown([&] { block.LoadImpl(is); });
            EXPECT_EQ(r.code, 52);
            EXPECT_EQ(r.tag, fields[i].second);
            EXPECT_EQ(r.where, RawDataLoadWhere);
        }
    }
}

TEST(GChRawDataTest, ShortStoreFailsWith839)
{
    GChRawData block;
    // Ten 2-byte codes need 20 bytes but only 15 follow the header, so the store read fails with
    // tag 839.
    std::istringstream is(BlockStream(Header{13, 0, 9000, 0, 0, 1000, 10, 2}, std::vector<std::uint8_t>(15, 1)));
    const Result r = Thrown([&] { block.LoadImpl(is); });
    EXPECT_EQ(r.code, 52);
    EXPECT_EQ(r.tag, 839);
    EXPECT_EQ(r.where, RawDataLoadWhere);
}

TEST(GChRawDataTest, CorruptHugeCountFailsAtTheStreamEnd)
{
    // 0xFFFFFFFF x 4 bytes is 16 GiB: reserving it, or a 32-bit product, would show here.
    for (const Header& h : {Header{13, 0, 0, 0, 0, 1000, 0xFFFFFFFF, 2},
                            Header{333, 0, 0, 0, 0, 1000, 0xFFFFFFFF, 4},
                            Header{13, 0, 0, 0, 0, 1000, 0x80000001, 2}}) {
        // Every requested store is far larger than the 100 bytes supplied, so loading must run out
        // of data with 839. Note that 0x80000001 * 2 is 0x100000002, which a 32-bit product would
        // wrap to just 2 bytes, and those would read without error.
        SCOPED_TRACE(h.count);
        GChRawData block;
        std::istringstream is(BlockStream(h, std::vector<std::uint8_t>(100, 0)));
        const Result r = Thrown([&] { block.LoadImpl(is); });
        EXPECT_EQ(r.code, 52);
        EXPECT_EQ(r.tag, 839);
    }
}

TEST(GChRawDataTest, LoadRefusesElementSizeThatDoesNotFit)
{
    struct Case
    {
        const char* name;
        std::function<std::shared_ptr<GChRawData>()> make;
        std::uint32_t type;
        std::uint8_t elementSize;
        bool fits;
    };
    const auto plain = [] { return std::make_shared<GChRawData>(); };
    const auto valid = [] { return std::make_shared<RawDataValidInterval>(); };
    const auto invalid = [] { return std::make_shared<RawDataInvalidInterval>(); };
    // For the plain class, types 13 and 384 take 2-byte codes, and 333, 334, 589 and 590 take 4.
    // Type 0 with 2 bytes fits, while type 999 with 0 or 4 bytes does not. The two subclasses
    // accept only 8 and 16 bytes whatever the type. A block that fits keeps one element; one that
    // does not throws 55/820.
    const std::vector<Case> cases{
        {"16-bit type, 2 bytes", plain, 13, 2, true},
        {"16-bit type, 4 bytes", plain, 13, 4, false},
        {"16-bit type, 1 byte", plain, 384, 1, false},
        {"32-bit type 333, 4 bytes", plain, 333, 4, true},
        {"32-bit type 334, 4 bytes", plain, 334, 4, true},
        {"32-bit type 589, 4 bytes", plain, 589, 4, true},
        {"32-bit type 590, 4 bytes", plain, 590, 4, true},
        {"32-bit type 333, 2 bytes", plain, 333, 2, false},
        {"32-bit type 590, 8 bytes", plain, 590, 8, false},
        {"unknown type, 2 bytes", plain, 0, 2, true},
        {"unknown type, 0 bytes", plain, 999, 0, false},
        {"unknown type, 4 bytes", plain, 999, 4, false},
        {"values, 8 bytes", valid, 333, 8, true},
        {"values, 2 bytes", valid, 13, 2, false},
        {"timed values, 16 bytes", invalid, 13, 16, true},
        {"timed values, 8 bytes", invalid, 1000, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto block = c.make();
        std::istringstream is(BlockStream(Header{c.type, 0, 0, 0, 0, 1000, 1, c.elementSize},
                                          std::vector<std::uint8_t>(c.elementSize, 0)));
        if (c.fits) {
            EXPECT_NO_THROW(block->LoadImpl(is));
            EXPECT_EQ(block->GetStore().size(), c.elementSize);
        } else {
            const Result r = Thrown([&] { block->LoadImpl(is); });
            EXPECT_EQ(r.code, 55);
            EXPECT_EQ(r.tag, 820);
            EXPECT_EQ(r.where, RawDataLoadWhere);
        }
    }
}

TEST(GChRawDataTest, ValuesGoThroughTheChannelTypeAndNeverThrow)
{
    // Under type 13, raw code 1000 converts to 0.0 and 1001 to 0.1.
    const auto celsius = RawFixedBlock(0, 1000, 2);  // raw 1000 and 1001
    EXPECT_EQ(celsius->GetValue(0), 0.0);
    EXPECT_EQ(celsius->GetValue(1), 0.1);
    // Outside the store, whatever the count says.
    celsius->SetCount(1000);
    for (int index : {-1, 2, 999, INT_MAX})
        EXPECT_EQ(celsius->GetValue(index), NoValueMarker) << index;

    // A 32-bit type reads its 4-byte codes through the 32-bit conversion.
    GChRawData pulses;
    pulses.SetType(333);
    pulses.SetElementSize(4);
    pulses.SetCount(2);
    // 10 27 00 00 is 0x2710 = 10000, and FF FF FF FF converts to -1.0.
    pulses.AppendBytes(std::vector<std::uint8_t>{0x10, 0x27, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(pulses.GetValue(0), 10000.0);
    EXPECT_EQ(pulses.GetValue(1), -1.0);

    // Codes the type cannot read are no values.
    pulses.SetElementSize(2);
    EXPECT_EQ(pulses.GetValue(0), NoValueMarker);
    celsius->SetElementSize(3);
    EXPECT_EQ(celsius->GetValue(0), NoValueMarker);
    celsius->SetElementSize(0);
    EXPECT_EQ(celsius->GetValue(0), NoValueMarker);
}

TEST(GChRawDataTest, TimesFollowFromFirstTimeAndInterval)
{
    const auto block = RawFixedBlock(1000, 1000, 5);
    EXPECT_EQ(block->GetTime(0), 1000);
    EXPECT_EQ(block->GetTime(4), 5000);
    // A fixed-interval block gives time 0 for a negative index. The product is taken in 64 bits,
    // so INT_MAX * 1000 does not overflow.
    EXPECT_EQ(block->GetTime(-1), 0);
    EXPECT_EQ(block->GetTime(INT_MAX), 1000 + std::int64_t{INT_MAX} * 1000);
}

TEST(GChRawDataTest, FixedIntervalCuts)
{
    struct Case
    {
        const char* name;
        bool before;
        std::int64_t time;
        std::uint32_t count;
        std::int64_t first;
        std::int64_t last;
        std::vector<std::uint16_t> raws;
    };
    // CutBefore keeps samples at or after the time and CutAfter keeps those at or before it. For
    // example, "before 2500" drops 1000 and 2000 and keeps codes 1002 to 1004. A block cut to
    // nothing reports first and last time -1.
    const std::vector<Case> cases{
        {"before 2500", true, 2500, 3, 3000, 5000, {1002, 1003, 1004}},
        {"before 3000", true, 3000, 3, 3000, 5000, {1002, 1003, 1004}},
        {"before first", true, 1000, 5, 1000, 5000, {1000, 1001, 1002, 1003, 1004}},
        {"before last", true, 5000, 1, 5000, 5000, {1004}},
        {"before all", true, 9000, 0, -1, -1, {}},
        {"after 2500", false, 2500, 2, 1000, 2000, {1000, 1001}},
        {"after 2000", false, 2000, 2, 1000, 2000, {1000, 1001}},
        {"after last", false, 5000, 5, 1000, 5000, {1000, 1001, 1002, 1003, 1004}},
        {"after first", false, 1000, 1, 1000, 1000, {1000}},
        {"after all", false, 999, 0, -1, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto block = RawFixedBlock(1000, 1000, 5);
        if (c.before)
            block->CutBefore(c.time);
        else
            block->CutAfter(c.time);
        EXPECT_EQ(block->GetCount(), c.count);
        EXPECT_EQ(block->GetFirstTime(), c.first);
        EXPECT_EQ(block->GetLastTime(), c.last);
        std::vector<std::uint8_t> store;
        for (std::uint16_t raw : c.raws) {
            store.push_back(std::uint8_t(raw & 0xFF));
            store.push_back(std::uint8_t(raw >> 8));
        }
        EXPECT_EQ(StoreOf(*block), store);
        // With the counter flag left at 0, cuts leave the counter at 0.
        EXPECT_EQ(block->GetCounter(), 0u);
    }
}

TEST(GChRawDataTest, CutsKeepTheCounterInStepWhileFlagged)
{
    const auto front = RawFixedBlock(1000, 1000, 5);
    front->SetCounterFlag(1);
    front->SetCounter(100);
    front->CutBefore(2500);
    // CutBefore(2500) removes 2 samples and the counter drops from 100 to 98. CutAfter(2500)
    // removes 3 samples and the counter drops to 97.
    EXPECT_EQ(front->GetCounter(), 98u);

    const auto back = RawFixedBlock(1000, 1000, 5);
    back->SetCounterFlag(1);
    back->SetCounter(100);
    back->CutAfter(2500);  // 6 bytes erased
    EXPECT_EQ(back->GetCounter(), 97u);
}

TEST(GChRawDataTest, CutWithoutAdvancingIntervalDropsAllBeforeAndKeepsAllAfter)
{
    // With interval 0 every sample's time is the first time, 1000, even though the last time is
    // set to 3000. So CutBefore(2000) drops all three samples, and CutAfter(2000) keeps all three
    // and resets the last time to 1000.
    const auto before = RawFixedBlock(1000, 0, 3);
    before->SetLastTime(3000);
    before->CutBefore(2000);
    EXPECT_EQ(before->GetCount(), 0u);
    EXPECT_EQ(before->GetFirstTime(), -1);
    EXPECT_TRUE(before->GetStore().empty());

    const auto after = RawFixedBlock(1000, 0, 3);
    after->SetLastTime(3000);
    after->CutAfter(2000);
    EXPECT_EQ(after->GetCount(), 3u);
    EXPECT_EQ(after->GetLastTime(), 1000);
}

TEST(GChRawDataTest, ShiftMovesFirstAndLastTime)
{
    const auto block = RawFixedBlock(1000, 1000, 5);
    // Sample times are derived from the first time, so shifting first and last moves every GetTime
    // result by the same 500.
    block->ShiftTime(-500);
    EXPECT_EQ(block->GetFirstTime(), 500);
    EXPECT_EQ(block->GetLastTime(), 4500);
    EXPECT_EQ(block->GetTime(1), 1500);
}

TEST(GChRawDataTest, CloneCopiesClassMembersAndStore)
{
    const auto block = RawFixedBlock(1000, 1000, 3);
    block->SetCounterFlag(1);
    const auto copy = block->Clone();
    // Cutting the original to nothing afterwards leaves the copy's 3 samples and 6 bytes
    // unchanged, so the clone shares no store with its source.
    block->CutBefore(5000);
    EXPECT_EQ(copy->GetClassName(), "GChRawData");
    EXPECT_EQ(copy->GetCount(), 3u);
    EXPECT_EQ(copy->GetCounterFlag(), 1u);
    EXPECT_EQ(copy->GetStore().size(), 6u);

    RawDataInvalidInterval timed;
    timed.Append(1000, 1.5);
    EXPECT_EQ(timed.Clone()->GetClassName(), "RawDataInvalidInterval");
    RawDataValidInterval values;
    values.Append(2.5);
    // Clone keeps the subclass and its stored doubles, not only the GChRawData part.
    const auto valuesCopy = values.Clone();
    EXPECT_EQ(valuesCopy->GetClassName(), "RawDataValidInterval");
    EXPECT_EQ(valuesCopy->GetValue(0), 2.5);
}

TEST(RawDataValidIntervalTest, AppendAdvancesTheLastTime)
{
    RawDataValidInterval block;
    EXPECT_EQ(block.GetElementSize(), 8u);
    block.SetInterval(60000);
    block.Append(1.0);
    // The first Append leaves the last time at the first time; each further Append moves it on by
    // one interval, so 3 samples give 0 + 2 * 60000.
    EXPECT_EQ(block.GetLastTime(), block.GetFirstTime());
    block.Append(NoValueMarker);
    block.Append(-2.5);
    EXPECT_EQ(block.GetCount(), 3u);
    EXPECT_EQ(block.GetLastTime(), 120000);
    EXPECT_EQ(block.GetTime(2), 120000);
    EXPECT_EQ(block.GetValue(0), 1.0);
    EXPECT_EQ(block.GetValue(1), NoValueMarker);
    EXPECT_EQ(block.GetValue(2), -2.5);
    EXPECT_EQ(block.GetValue(3), NoValueMarker);
    EXPECT_EQ(block.GetValue(-1), NoValueMarker);
    // The bytes of 1.0, least significant first.
    EXPECT_EQ(block.GetStore()[6], 0xF0);
    EXPECT_EQ(block.GetStore()[7], 0x3F);
}

// A run of one value appended at once is what appending it once per sample gives, byte for byte.
TEST(RawDataValidIntervalTest, AppendingARunEqualsAppendingEachSample)
{
    // Counts of 0, 1 and 1000 are included. The outer loop runs a prefix of 0 and then 2 more
    // samples before each run, so the runs start from different store sizes.
    for (const std::uint32_t times : {0u, 1u, 2u, 3u, 7u, 8u, 1000u}) {
        SCOPED_TRACE(times);
        RawDataValidInterval run;
        RawDataValidInterval each;
        for (RawDataValidInterval* block : {&run, &each}) {
            block->SetFirstTime(60000);
            block->SetInterval(1000);
        }
        for (const std::uint32_t before : {0u, 2u}) {
            // Append with a repeat count adds that many copies of the value; a count of 0 must
            // leave the block unchanged.
            run.Append(-2.5, before);
            for (std::uint32_t i = 0; i < before; ++i)
                each.Append(-2.5);
            run.Append(NoValueMarker, times);
            for (std::uint32_t i = 0; i < times; ++i)
                each.Append(NoValueMarker);
            EXPECT_EQ(run.GetCount(), each.GetCount());
            EXPECT_EQ(run.GetLastTime(), each.GetLastTime());
            EXPECT_TRUE(std::ranges::equal(run.GetStore(), each.GetStore()));
        }
    }
}

TEST(RawDataValidIntervalTest, SavesAndLoadsItsDoubles)
{
    RawDataValidInterval block;
    block.SetType(13);
    block.SetFirstTime(60000);
    block.SetInterval(60000);
    block.Append(21.5);
    block.Append(GapMarker);
    const std::string stream = Saved(block);
    // The 42-byte header plus two 8-byte doubles.
    EXPECT_EQ(stream.size(), 42u + 16u);

    RawDataValidInterval loaded;
    std::istringstream is(stream);
    loaded.LoadImpl(is);
    EXPECT_EQ(loaded.GetValue(0), 21.5);
    EXPECT_EQ(loaded.GetValue(1), GapMarker);
    // The last time comes back from the stream as 60000 + 60000, and GapMarker survives as a
    // stored double.
    EXPECT_EQ(loaded.GetLastTime(), 120000);
    EXPECT_EQ(Saved(loaded), stream);
}

TEST(RawDataInvalidIntervalTest, AppendKeepsTimesAndValues)
{
    RawDataInvalidInterval block;
    // A timed block starts with interval -1 and 16-byte elements; an index out of range gives time
    // -1 and NoValueMarker.
    EXPECT_EQ(block.GetInterval(), -1);
    EXPECT_EQ(block.GetElementSize(), 16u);
    block.Append(1000, 1.5);
    block.Append(4000, 2.5);
    EXPECT_EQ(block.GetCount(), 2u);
    EXPECT_EQ(block.GetFirstTime(), 1000);
    EXPECT_EQ(block.GetLastTime(), 4000);
    EXPECT_EQ(block.GetTime(1), 4000);
    EXPECT_EQ(block.GetValue(1), 2.5);
    EXPECT_EQ(block.GetTime(2), -1);
    EXPECT_EQ(block.GetValue(2), NoValueMarker);
    EXPECT_EQ(block.GetTime(-1), -1);

    // ShiftTime moves each stored sample time as well as the first and last times, while the
    // values stay as they were.
    block.ShiftTime(500);
    EXPECT_EQ(block.GetFirstTime(), 1500);
    EXPECT_EQ(block.GetLastTime(), 4500);
    EXPECT_EQ(block.GetTime(0), 1500);
    EXPECT_EQ(block.GetTime(1), 4500);
    EXPECT_EQ(block.GetValue(1), 2.5);
}

TEST(RawDataInvalidIntervalTest, Cuts)
{
    struct Case
    {
        const char* name;
        bool before;
        std::int64_t time;
        std::vector<std::int64_t> times;  // kept sample times
    };
    // For example, "after 6999" drops 7000 and 7500, and "before all" keeps nothing. The counter
    // starts at 0 and stays 0 after every cut, even with the flag set.
    const std::vector<Case> cases{
        {"before 2500", true, 2500, {3000, 7000, 7500}},
        {"before 3000", true, 3000, {3000, 7000, 7500}},
        {"before first", true, 1000, {1000, 2000, 3000, 7000, 7500}},
        {"before all", true, 8000, {}},
        {"after 6999", false, 6999, {1000, 2000, 3000}},
        {"after 7000", false, 7000, {1000, 2000, 3000, 7000}},
        {"after last", false, 7500, {1000, 2000, 3000, 7000, 7500}},
        {"after all", false, 999, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto block = RawTimedBlock({1000, 2000, 3000, 7000, 7500});
        block->SetCounterFlag(1);
        if (c.before)
            block->CutBefore(c.time);
        else
            block->CutAfter(c.time);
        ASSERT_EQ(block->GetCount(), c.times.size());
        // Each kept sample occupies 16 bytes of store.
        EXPECT_EQ(block->GetStore().size(), c.times.size() * 16);
        EXPECT_EQ(block->GetFirstTime(), c.times.empty() ? -1 : c.times.front());
        EXPECT_EQ(block->GetLastTime(), c.times.empty() ? -1 : c.times.back());
        for (std::size_t i = 0; i < c.times.size(); ++i) {
            EXPECT_EQ(block->GetTime(int(i)), c.times[i]);
            EXPECT_EQ(block->GetValue(int(i)), double(c.times[i]) / 1000);
        }
        EXPECT_EQ(block->GetCounter(), 0u);
    }
}

TEST(GChRawDataTest, TimeSearchesOverBothBlockKinds)
{
    const auto fixed = RawFixedBlock(1000, 1000, 5);  // 1000 .. 5000
    const auto timed = RawTimedBlock({1000, 2000, 2000, 4000, 5000});
    const auto macro = RawTimedBlock({1000, 2000, 2000, 4000, 5000});
    // A timed block with interval 0 is searched by its stored times and gives the same results as
    // the one with interval -1.
    macro->SetInterval(0);  // the samples of a macro channel keep interval 0

    struct Case
    {
        std::int64_t time;
        int fixedLower, fixedUpper, timedLower, timedUpper;
    };
    // LowerBound gives the first index whose time is at or after the given time, and UpperBound
    // the first index whose time is after it. For the duplicate 2000 at indices 1 and 2, that
    // gives 1 and 3, and time 2001 gives 3 for both. Times before the first sample give 0, times
    // after the last give the count, 5, and an empty block gives 0.
    const std::vector<Case> cases{
        {INT64_MIN, 0, 0, 0, 0},
        {999, 0, 0, 0, 0},
        {1000, 0, 1, 0, 1},
        {1500, 1, 1, 1, 1},
        {2000, 1, 2, 1, 3},
        {2001, 2, 2, 3, 3},
        {3000, 2, 3, 3, 3},
        {4999, 4, 4, 4, 4},
        {5000, 4, 5, 4, 5},
        {5001, 5, 5, 5, 5},
        {INT64_MAX, 5, 5, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(fixed->LowerBound(c.time), c.fixedLower);
        EXPECT_EQ(fixed->UpperBound(c.time), c.fixedUpper);
        EXPECT_EQ(timed->LowerBound(c.time), c.timedLower);
        EXPECT_EQ(timed->UpperBound(c.time), c.timedUpper);
        EXPECT_EQ(macro->LowerBound(c.time), c.timedLower);
        EXPECT_EQ(macro->UpperBound(c.time), c.timedUpper);
    }

    const GChRawData empty;
    EXPECT_EQ(empty.LowerBound(0), 0);
    EXPECT_EQ(empty.UpperBound(0), 0);
}

namespace {

// Samples with their own times that also carry a positive interval, as some readers' blocks do.
class OwnTimesWithInterval final : public GChRawData
{
public:
    // Times of index squared times 1000 are not evenly spaced, so a search that worked them out
    // from the interval would give wrong indices here.
    std::int64_t GetTime(int index) const override { return std::int64_t{index} * index * 1000; }
};

} // namespace

TEST(GChRawDataTest, TimeSearchFollowsAnOverriddenGetTime)
{
    OwnTimesWithInterval block;  // times 0, 1000, 4000, 9000, 16000
    block.SetInterval(1000);
    block.SetCount(5);
    // The searches call the overridden GetTime, so 4000 lies at index 2 and 10000 falls between
    // 9000 and 16000 at index 4. The time 20000 lies past every sample and gives the count, 5.
    EXPECT_EQ(block.LowerBound(4000), 2);
    EXPECT_EQ(block.UpperBound(4000), 3);
    EXPECT_EQ(block.LowerBound(10000), 4);
    EXPECT_EQ(block.UpperBound(20000), 5);
}
