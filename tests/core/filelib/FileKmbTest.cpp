/*
 * Exercises the KMB reader end to end: KmbFixtures::File builds an image from per-channel rows,
 * the helpers below wrap its bytes in a binary string stream and open it through OpenStream, and
 * each test checks the resulting ICh channels or Result. Coverage runs from header properties and
 * type-byte scaling, through the channel mask and 64-bit time arithmetic, to truncation results,
 * byte-exact saving, tagged write failures and rebuilding channels and blocks by class name. Open
 * takes the caller's vector so failure tests can see whether it was replaced, while OpenOk insists
 * on code 0 and prints tag and where otherwise.
 */
#include "DeviceFileTestSupport.h"
#include "KmbFixtures.h"
#include "OpenedChannels.h"

#include "core/filelib/ChClassTables.h"
#include "core/filelib/FileKind.h"
#include "core/filelib/FileKmb.h"
#include "core/filelib/FileKmbCh.h"
#include "core/filelib/FileKmbChRawData.h"
#include "core/filelib/GCh.h"
#include "core/filelib/GChRawDataFactory.h"
#include "core/filelib/Markers.h"
#include "core/filelib/OpenFile.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <sstream>

using namespace Qt::StringLiterals;
using namespace VnGraphFileLib;
using KmbFixtures::Channel;
using DeviceFileTestSupport::Unset;

namespace {

constexpr std::uint32_t Start = 1700000000;  // 2023-11-14 22:13:20 UTC

Result Open(const std::string& bytes, std::vector<std::shared_ptr<ICh>>& channels)
{
    std::istringstream is(bytes, std::ios::binary);
    return OpenStream(FileKindKmb, is, channels);
}

std::vector<std::shared_ptr<ICh>> OpenOk(const std::string& bytes)
{
    std::vector<std::shared_ptr<ICh>> channels;
    const Result result = Open(bytes, channels);
    EXPECT_EQ(result.code, 0) << result.tag << " " << result.where;
    return channels;
}

// Reads from the first raw-data block only; at(0) throws if the channel has no block, and an index
// past the samples yields NoValueMarker, as the tests below expect.
double Value(const ICh& ch, int index)
{
    return ch.GetRawData().at(0)->GetValue(index);
}

TEST(FileKmbTest, OpensChannelsWithTheirPropertiesInFileOrder)
{
    // Rows give name, first second, interval text, type byte, count text and raw samples; an empty
    // count text yields the sample count here, while a non-numeric one gives zero samples.
    const auto channels = OpenOk(KmbFixtures::File({
        {u"温度"_s, Start, "60", 13, "", {32768, 33018, 32518}},
        {u"電圧"_s, Start + 10, "  +5s", 224, "", {33768, 0xFFFF}},
    }).Bytes());
    ASSERT_EQ(channels.size(), 2u);

    const ICh& t = *channels[0];
    EXPECT_EQ(t.GetClassName(), u"GCh"_s);
    EXPECT_EQ(t.GetChName(), u"温度"_s);
    EXPECT_EQ(t.GetType(), 13u);
    EXPECT_EQ(t.GetDecimals(), 1);
    // The interval text is in seconds: "60" becomes 60000 ms, and three samples put the last time
    // two intervals, 120000 ms, after the first.
    EXPECT_EQ(t.GetInterval(), 60000);
    EXPECT_EQ(t.GetCount(), 3u);
    EXPECT_EQ(t.GetFirstTime(), std::int64_t{Start} * 1000);
    EXPECT_EQ(t.GetLastTime(), std::int64_t{Start} * 1000 + 120000);
    EXPECT_EQ(t.GetSerial(), 0u);
    EXPECT_EQ(t.GetUpperLimit(), DBL_MAX);
    EXPECT_EQ(t.GetLowerLimit(), -DBL_MAX);
    EXPECT_EQ(t.GetTimeDiff(), Unset);
    EXPECT_EQ(t.GetStdBias(), Unset);
    EXPECT_EQ(t.GetDstBias(), Unset);
    EXPECT_EQ(t.GetModelName(), QString());
    EXPECT_EQ(t.GetChNumber(), 0);
    // These asserts fix the type-13 scale: raw 32768 reads 0.0 and 250 codes either side read plus
    // or minus 25.0, so one code is 0.1.
    EXPECT_EQ(Value(t, 0), 0.0);
    EXPECT_EQ(Value(t, 1), 25.0);
    EXPECT_EQ(Value(t, 2), -25.0);
    EXPECT_EQ(Value(t, 3), NoValueMarker);  // past the samples

    const ICh& v = *channels[1];
    EXPECT_EQ(v.GetChName(), u"電圧"_s);
    // Type byte 224 reads as type 146 with three decimals; raw 33768, 1000 codes above 32768,
    // gives 1.0, and 0xFFFF gives no value.
    EXPECT_EQ(v.GetType(), 146u);
    EXPECT_EQ(v.GetDecimals(), 3);
    EXPECT_EQ(v.GetInterval(), 5000);  // blanks and a sign before the digits, text after them
    // Start + 10 and a 5 s interval put the second and last sample at Start + 15.
    EXPECT_EQ(v.GetFirstTime(), std::int64_t{Start + 10} * 1000);
    EXPECT_EQ(v.GetLastTime(), std::int64_t{Start + 15} * 1000);
    EXPECT_EQ(Value(v, 0), 1.0);
    EXPECT_EQ(Value(v, 1), NoValueMarker);
}

TEST(FileKmbTest, TypeByteDecidesTypeAndScale)
{
    struct Case
    {
        std::uint8_t byte;
        std::uint32_t type;
        std::uint16_t raw;
        double value;
    };
    // Rows pin the byte-to-type mapping: 208 becomes 209, 224 becomes 146, and byte 73 falls to
    // type 0, which reads 40000 as 0.0 yet still treats 0xFFFF as no value.
    const Case cases[] = {
        {14, 14, 33018, 25.0},
        {208, 209, 0xE000, 2457.6},
        {209, 209, 0xE001, NoValueMarker},
        {209, 209, 0xE002, NoValueMarker},
        {224, 146, 0xEEEE, NoValueMarker},
        {73, 0, 40000, 0.0},
        {73, 0, 0xFFFF, NoValueMarker},
        {0, 0, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.byte));
        const auto channels = OpenOk(KmbFixtures::File({{u"ch"_s, Start, "1", c.byte, "", {c.raw}}}).Bytes());
        ASSERT_EQ(channels.size(), 1u);
        EXPECT_EQ(channels[0]->GetType(), c.type);
        // Among these rows only type 146 carries three decimals; every other row expects one.
        EXPECT_EQ(channels[0]->GetDecimals(), c.type == 146 ? 3 : 1);
        EXPECT_EQ(Value(*channels[0], 0), c.value);
    }
}

TEST(FileKmbTest, ChannelMaskCountsBitsAndCountTextDecidesSamples)
{
    // Bits 0 and 63: two channels. The first has no samples (count text not a number), the
    // second one sample, which lies at its first time.
    const auto channels = OpenOk(KmbFixtures::File(
        {{u"a"_s, Start, "60", 13, "x", {}}, {u"b"_s, Start, "60", 13, "", {33018}}},
        0x8000000000000001ull).Bytes());
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0]->GetCount(), 0u);
    // Without samples the first and last times are -1, not the header's first second.
    EXPECT_EQ(channels[0]->GetFirstTime(), -1);
    EXPECT_EQ(channels[0]->GetLastTime(), -1);
    EXPECT_EQ(channels[1]->GetCount(), 1u);
    EXPECT_EQ(channels[1]->GetFirstTime(), channels[1]->GetLastTime());
    EXPECT_EQ(Value(*channels[1], 0), 25.0);

    // A header alone with an empty mask: no channels; bytes after the last channel are ignored.
    EXPECT_TRUE(OpenOk(KmbFixtures::File({}).Bytes()).empty());
    // Raw appends bytes after the last channel; the load still succeeds with one channel.
    EXPECT_EQ(OpenOk(KmbFixtures::File({{u"c"_s, Start, "1", 13, "", {1, 2}}}).Raw("trailing").Bytes()).size(), 1u);
}

TEST(FileKmbTest, LastTimeIsComputedIn64Bits)
{
    // 99999 samples 99999 s apart: the span in ms overflows 32 bits many times over.
    ByteBuilder b = KmbFixtures::File({{u"long"_s, 0xFFFFFFFF, "99999", 13, "99999", {}}});
    // Supplies enough bytes for all 99999 two-byte samples, so the load reaches the time
    // arithmetic instead of failing on short data.
    b.Fill(99999 * 2 + 14);
    const auto channels = OpenOk(b.Bytes());
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0]->GetFirstTime(), std::int64_t{0xFFFFFFFF} * 1000);
    EXPECT_EQ(channels[0]->GetInterval(), 99999000);
    // Last time is first + (count - 1) * interval: 99998 * 99999000 ms is about 1e13, far past 32
    // bits, and the first time 0xFFFFFFFF * 1000 already exceeds them alone.
    EXPECT_EQ(channels[0]->GetLastTime(), std::int64_t{0xFFFFFFFF} * 1000 + 99998 * 99999000ll);
}

TEST(FileKmbTest, RefusesBrokenFilesWithTheirResults)
{
    // Two channels of 3 samples: headers at 256 and 528, samples at 512 and 784, padding to 800.
    const ByteBuilder good = KmbFixtures::File(
        {{u"a"_s, Start, "60", 13, "", {1, 2, 3}}, {u"b"_s, Start, "60", 13, "", {4, 5, 6}}});
    ASSERT_EQ(good.Size(), 800u);
    struct Case
    {
        std::size_t size;
        int code;
        int tag;
        const char* where;
    };
    // Cuts below 256 fail in the file header (2110), cuts in 256..511 in the first channel header
    // (3210), and cuts inside either channel's samples (517, 789) on the sample read (3311), all
    // with code 52; the second channel's six sample bytes end at 790, so 790 lacks only padding.
    const Case cases[] = {
        {0, 52, 2110, "VnGraphFileLib::FileKmbHeader::LoadImpl"},
        {255, 52, 2110, "VnGraphFileLib::FileKmbHeader::LoadImpl"},
        {256, 52, 3210, "VnGraphFileLib::FileKmbChHeader::LoadImpl"},
        {511, 52, 3210, "VnGraphFileLib::FileKmbChHeader::LoadImpl"},
        {517, 52, 3311, "VnGraphFileLib::FileKmbCh::LoadImpl"},
        {789, 52, 3311, "VnGraphFileLib::FileKmbCh::LoadImpl"},
        {790, 0, 0, ""},  // ends inside the last padding: accepted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // The vector starts with one placeholder: on failure it must still hold just that, and on
        // success the two channels replace it rather than being appended.
        std::vector<std::shared_ptr<ICh>> channels{std::make_shared<GCh>()};
        const Result result = Open(good.Head(c.size), channels);
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.tag, c.tag);
        EXPECT_EQ(result.where, c.where);
        EXPECT_EQ(channels.size(), c.code == 0 ? 2u : 1u);  // untouched on failure
    }
}

TEST(FileKmbTest, RefusesNegativeCountAndSurvivesHugeCountWithoutData)
{
    std::vector<std::shared_ptr<ICh>> channels;
    // A negative count text is refused outright with code 55 and tag 3313.
    Result result = Open(KmbFixtures::File({{u"a"_s, Start, "60", 13, "-3", {}}}).Bytes(), channels);
    EXPECT_EQ(result.code, 55);
    EXPECT_EQ(result.tag, 3313);
    EXPECT_EQ(result.where, "VnGraphFileLib::FileKmbCh::LoadImpl");

    // A count of 99999 with no sample bytes fails as a short read (3311) instead of yielding a
    // channel; the reused vector stays empty after both failures.
    result = Open(KmbFixtures::File({{u"a"_s, Start, "60", 13, "99999", {}}}).Bytes(), channels);
    EXPECT_EQ(result.code, 52);
    EXPECT_EQ(result.tag, 3311);
    EXPECT_TRUE(channels.empty());
}

TEST(FileKmbTest, SavesTheSameBytesItRead)
{
    const ByteBuilder image = KmbFixtures::File({
        {u"三"_s, Start, "60", 13, "", {1, 2, 3}},       // 6 sample bytes, 10 padding
        {u"八"_s, Start, "60", 209, "", {1, 2, 3, 4, 5, 6, 7, 8}},  // 16 bytes, no padding
        {u"無"_s, Start, "60", 13, "", {}},              // header alone
    });
    // Load then Save must reproduce the image exactly, including each channel's padding and the
    // sample-less third channel.
    FileKmb file;
    std::istringstream is(image.Bytes(), std::ios::binary);
    ASSERT_EQ(file.Load(is).code, 0);
    std::ostringstream os(std::ios::binary);
    ASSERT_EQ(file.Save(os).code, 0);
    EXPECT_EQ(os.str(), image.Bytes());
}

TEST(FileKmbTest, WriteFailuresCarryTheirTags)
{
    const ByteBuilder image = KmbFixtures::File({{u"a"_s, Start, "60", 13, "", {1, 2, 3}}});
    FileKmb file;
    std::istringstream is(image.Bytes(), std::ios::binary);
    ASSERT_EQ(file.Load(is).code, 0);
    // A stream that stops taking bytes after `limit`.
    struct Case
    {
        std::size_t limit;
        int tag;
    };
    // Each limit stops the stream at the start of one part: 0 in the file header (2100), 256 in
    // the channel header (3200), 512 in the samples (3300), and 518, after six sample bytes, in
    // the padding (3301); every failure is code 51 from the shared binary writer.
    for (const Case c : {Case{0, 2100}, Case{256, 3200}, Case{512, 3300}, Case{518, 3301}}) {
        SCOPED_TRACE(c.limit);
        DeviceFileTestSupport::LimitedBuf limited(c.limit);
        std::ostream os(&limited);
        const Result result = file.Save(os);
        EXPECT_EQ(result.code, 51);
        EXPECT_EQ(result.tag, c.tag);
        EXPECT_EQ(result.where, "VnGraphFileLib::Stuff::WriteBinary");
    }
}

TEST(FileKmbTest, ChannelAndBlockAreRebuiltByClassName)
{
    // Class name and kind must map both ways so a saved document can recreate a KMB channel; a
    // channel made from the kind alone is empty, with count 0 and first time -1.
    EXPECT_EQ(GetChKindByClassName(u"FileKmbCh"_s), FileKindKmb);
    const auto empty = CreateChByKind(FileKindKmb);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetClassName(), u"FileKmbCh"_s);
    EXPECT_EQ(empty->GetCount(), 0u);
    EXPECT_EQ(empty->GetFirstTime(), -1);
    EXPECT_EQ(GChRawDataFactory::Create(u"FileKmbChRawData"_s)->GetClassName(), u"FileKmbChRawData"_s);

    // A loaded channel as a graph document keeps it: a GCh whose block is a FileKmbChRawData.
    const auto channels = OpenOk(KmbFixtures::File({{u"v"_s, Start, "60", 224, "", {33768, 0xE001}}}).Bytes());
    ASSERT_EQ(channels.size(), 1u);
    std::ostringstream os(std::ios::binary);
    channels[0]->SaveImpl(os);
    GCh back;
    std::istringstream is(os.str(), std::ios::binary);
    back.LoadImpl(is);
    ASSERT_EQ(back.GetBlocks().size(), 1u);
    EXPECT_EQ(back.GetBlocks()[0]->GetClassName(), u"FileKmbChRawData"_s);
    EXPECT_EQ(back.GetBlocks()[0]->GetValue(0), 1.0);
    EXPECT_EQ(back.GetBlocks()[0]->GetValue(1), NoValueMarker);
}

} // namespace

TEST(FileKmbTest, OpensTheChannelsThatTheReaderCopies)
{
    // Lies outside the anonymous namespace; the shared check covers a scaled channel, a second
    // type and a channel with no samples.
    OpenedChannels::ExpectOpensTheChannelsTheReaderCopies(FileKindKmb, KmbFixtures::File({
        {u"温度"_s, Start, "60", 13, "", {32768, 33018, 32518}},
        {u"電圧"_s, Start + 10, "5", 224, "", {33768, 0xFFFF}},
        {u"空"_s, Start, "60", 13, "", {}},
    }).Bytes());
}
