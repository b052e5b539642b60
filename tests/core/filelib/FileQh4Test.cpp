/*
 * Tests FileQh4 on images built by the Qh4 fixture: a header of FileQh4Header::Size bytes holding
 * a tag, a model code, the newest time, the interval, two record counts, two type codes and two
 * names, followed by records of two 16-bit words. The reader loads the header and then the counted
 * records. GetChannels turns them into two channels whose blocks decode each word through the
 * channel's type. The tests cover times, model names, the window of valid words, empty recordings,
 * refusals with code, tag and location, failing streams, leftover state after a failed load,
 * saving, block round trips, zone independence, and opening by path or stream.
 */
#include "core/filelib/FileQh4.h"

#include "core/filelib/FileKind.h"
#include "core/filelib/FileQh4ChRawData.h"
#include "core/filelib/FileQh4Header.h"
#include "core/filelib/GCh.h"
#include "core/filelib/GChRawDataFactory.h"
#include "core/filelib/Markers.h"
#include "core/filelib/OpenFile.h"
#include "core/filelib/Result.h"
#include "core/filelib/VnChType.h"

#include "core/filelib/ByteBuilder.h"
#include "core/filelib/DeviceFileTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cfloat>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using VnGraphFileLib::FileQh4;
using VnGraphFileLib::FileQh4ChRawData;
using VnGraphFileLib::FileQh4Header;
using VnGraphFileLib::GCh;
using VnGraphFileLib::GChRawData;
using VnGraphFileLib::ICh;
using VnGraphFileLib::NoValueMarker;
using DeviceFileTestSupport::LimitedBuf;
using DeviceFileTestSupport::ScopedTimeZone;
using VnGraphFileLib::Result;
using DeviceFileTestSupport::BreakingSource;
using DeviceFileTestSupport::ExpectResult;
using DeviceFileTestSupport::Unset;

namespace {


// The fields of a .qh4 fixture; records are (channel 1 word, channel 2 word), oldest first.
struct Qh4
{
    // The leading four bytes; "NRBA" and "NRBS" load, while a different value, even in another
    // letter case, is refused with 53/6112.
    std::string tag = "NRBA";
    // Codes 41 and 42 give a model name; any other code tested gives an empty name.
    std::uint16_t model = FileQh4Header::ModelCodeMks41;
    // Signed seconds; the last time is this value x 1000, computed in 64 bits.
    std::int32_t newest = 1000000;
    // Seconds; channels report it in milliseconds, and 0 is refused with 55/6116.
    std::uint16_t interval = 60;
    // The two counts must be equal, or the load fails with 6114, and the stream must hold that
    // many records.
    std::optional<std::uint16_t> count1;  // the number of records when not given
    std::optional<std::uint16_t> count2;
    // Type 13 reads a word as w / 10 - 100, so 1250 gives 25.0. Type 208 has 0 decimals, and the
    // tests expect 1655 to read 65.0.
    std::uint16_t type1 = 13;
    std::uint16_t type2 = 208;
    QString name1 = u"温度センサ"_s;
    QString name2 = u"湿度"_s;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> records = {{1250, 1655}, {1251, 1660}, {1300, 1700}};

    // The file bytes; the fields the reader does not interpret hold 0x5A so that a save shows
    // they are kept.
    ByteBuilder Build() const
    {
        // Unset counts default to the record count, truncated to 16 bits.
        const auto records16 = static_cast<std::uint16_t>(records.size());
        ByteBuilder b;
        // The model code is at offset 12, the newest time at 281 and the interval right after it
        // at 285.
        b.Raw(tag).PadTo(12, 0x5A).U16(model).PadTo(281, 0x5A).I32(newest).U16(interval);
        // The two counts are at 319 and 321.
        b.PadTo(319, 0x5A).U16(count1.value_or(records16)).U16(count2.value_or(records16));
        // The two type codes are at 331 and 333, followed by 32-byte names at 343 and 375.
        b.PadTo(331, 0x5A).U16(type1).U16(type2).PadTo(343, 0x5A);
        b.Text(name1, 32).Text(name2, 32).PadTo(FileQh4Header::Size, 0x5A);
        // Each record is 4 bytes, channel 1's word first.
        for (const auto& [w1, w2] : records)
            b.U16(w1).U16(w2);
        return b;
    }
};

// Returns the Result so that refusal cases can inspect code, tag and location.
Result Load(FileQh4& file, const std::string& bytes)
{
    std::istringstream is(bytes, std::ios::binary);
    return file.Load(is);
}

std::vector<std::shared_ptr<ICh>> Open(const Qh4& recording)
{
    FileQh4 file;
    const Result loaded = Load(file, recording.Build().Bytes());
    // A failed load is reported without stopping the test; GetChannels may still throw.
    EXPECT_EQ(loaded.code, 0) << loaded.tag;
    return file.GetChannels();
}

// Returns nullptr when there are no blocks, so the caller's ASSERT_TRUE stops before a
// dereference.
std::shared_ptr<GChRawData> OnlyQh4Block(const ICh& channel)
{
    const auto blocks = channel.GetRawData();
    EXPECT_EQ(blocks.size(), 1U);
    return blocks.empty() ? nullptr : blocks.front();
}

} // namespace

TEST(FileQh4Test, BuildsTwoChannelsFromHeaderAndRecords)
{
    Qh4 recording;
    recording.model = FileQh4Header::ModelCodeMks42;
    const auto channels = Open(recording);
    ASSERT_EQ(channels.size(), 2U);

    struct Expected
    {
        QString name;
        std::uint32_t type;
        int decimals;
        double first;
        double last;
    };
    const Expected expected[] = {
        {u"温度センサ"_s, 13, 1, 25.0, 30.0},
        {u"湿度"_s, 208, 0, 65.0, 70.0},
    };
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const ICh& ch = *channels[k];
        EXPECT_EQ(ch.GetClassName(), u"GCh"_s);
        EXPECT_EQ(ch.GetModelName(), u"MKS-42"_s);
        EXPECT_EQ(ch.GetChName(), expected[k].name);
        EXPECT_EQ(ch.GetType(), expected[k].type);
        EXPECT_EQ(ch.GetDecimals(), expected[k].decimals);
        // 60 seconds give 60000 ms.
        EXPECT_EQ(ch.GetInterval(), 60000);
        EXPECT_EQ(ch.GetCount(), 3U);
        // Three records: 1000000 x 1000 - 2 x 60000 = 999880000.
        EXPECT_EQ(ch.GetFirstTime(), 999880000);
        EXPECT_EQ(ch.GetLastTime(), 1000000000);
        // Everything else is what an assembled channel leaves unset.
        EXPECT_EQ(ch.GetSerial(), 0U);
        EXPECT_EQ(ch.GetBaseName(), QString());
        EXPECT_EQ(ch.GetLoggerName(), QString());
        EXPECT_EQ(ch.GetUpperLimit(), DBL_MAX);
        EXPECT_EQ(ch.GetLowerLimit(), -DBL_MAX);
        EXPECT_EQ(ch.GetTimeDiff(), Unset);
        EXPECT_EQ(ch.GetStdBias(), Unset);
        EXPECT_EQ(ch.GetDstBias(), Unset);
        EXPECT_EQ(ch.GetScaleUnit(), QString());
        EXPECT_EQ(ch.GetScaleExpr(), QString());
        EXPECT_EQ(ch.GetChNumber(), 0);

        const auto block = OnlyQh4Block(ch);
        ASSERT_TRUE(block);
        EXPECT_EQ(block->GetClassName(), u"FileQh4ChRawData"_s);
        EXPECT_EQ(block->GetElementSize(), 2U);
        EXPECT_EQ(block->GetCount(), 3U);
        // Record 1 is one interval after the first record.
        EXPECT_EQ(block->GetTime(1), 999940000);
        EXPECT_DOUBLE_EQ(block->GetValue(0), expected[k].first);
        EXPECT_DOUBLE_EQ(block->GetValue(2), expected[k].last);
    }
}

TEST(FileQh4Test, TimesAreSixtyFourBitProducts)
{
    // Both the newest time x 1000 and (count - 1) x interval in ms pass 32 bits here.
    Qh4 recording;
    // INT32_MAX x 1000 and 39 x 65535000 both exceed 32 bits.
    recording.newest = std::numeric_limits<std::int32_t>::max();
    recording.interval = 65535;
    recording.records.assign(40, {1000, 1000});
    const auto channels = Open(recording);
    ASSERT_EQ(channels.size(), 2U);
    EXPECT_EQ(channels[1]->GetLastTime(), 2147483647000);
    EXPECT_EQ(channels[1]->GetFirstTime(), 2147483647000 - 39 * 65535000LL);
    EXPECT_EQ(channels[1]->GetInterval(), 65535000);

    recording.newest = -86400;  // before 1970
    recording.records.resize(2);
    // Two records one interval apart: -86400000 - 65535000.
    EXPECT_EQ(Open(recording)[0]->GetFirstTime(), -86400000 - 65535000LL);
}

TEST(FileQh4Test, ModelCodeSelectsModelName)
{
    // Only 41 and 42 name a model; the two-letter value 0x4241 is not read as text.
    const std::pair<std::uint16_t, QString> cases[] = {
        {41, u"MKS-41"_s}, {42, u"MKS-42"_s}, {0, QString()}, {43, QString()}, {0x4241, QString()},
    };
    for (const auto& [code, name] : cases) {
        SCOPED_TRACE(code);
        Qh4 recording;
        recording.model = code;
        const auto channels = Open(recording);
        ASSERT_EQ(channels.size(), 2U);
        EXPECT_EQ(channels[0]->GetModelName(), name);
        EXPECT_EQ(channels[1]->GetModelName(), name);
    }
}

TEST(FileQh4Test, OnlyWordsFrom400To2550AreReadings)
{
    Qh4 recording;
    recording.type1 = 13;
    recording.type2 = 333;  // a 32-bit type cannot read 16-bit words: no value, no throw
    // Words from 400 to 2550 inclusive are readings; 399, 2551 and 0xFFFF have no value.
    recording.records = {{399, 1000}, {400, 1000}, {2550, 1000}, {2551, 1000}, {0xFFFF, 1000}};
    const auto channels = Open(recording);
    const auto block = OnlyQh4Block(*channels[0]);
    ASSERT_TRUE(block);
    // The block's values must agree with the type's own conversion: 400 gives -60.0 and 2550 gives
    // 155.0.
    const auto& celsius = varnel::detail::GetChType(13);
    EXPECT_EQ(block->GetValue(0), NoValueMarker);
    EXPECT_DOUBLE_EQ(block->GetValue(1), celsius.RawToDouble(std::uint16_t{400}));
    EXPECT_DOUBLE_EQ(block->GetValue(1), -60.0);
    EXPECT_DOUBLE_EQ(block->GetValue(2), celsius.RawToDouble(std::uint16_t{2550}));
    EXPECT_DOUBLE_EQ(block->GetValue(2), 155.0);
    EXPECT_EQ(block->GetValue(3), NoValueMarker);
    EXPECT_EQ(block->GetValue(4), NoValueMarker);
    EXPECT_EQ(block->GetValue(5), NoValueMarker);   // beyond the samples
    EXPECT_EQ(block->GetValue(-1), NoValueMarker);

    const auto wide = OnlyQh4Block(*channels[1]);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->GetValue(0), NoValueMarker);
    // The decimals still come from type 333 even though none of its words decode.
    EXPECT_EQ(channels[1]->GetDecimals(), 1);
}

TEST(FileQh4Test, EmptyRecordingGivesTwoEmptyChannels)
{
    Qh4 recording;
    // An "NRBS" tag with zero records still loads.
    recording.tag = "NRBS";
    recording.records.clear();
    FileQh4 file;
    ASSERT_EQ(Load(file, recording.Build().Bytes()).code, 0);
    EXPECT_TRUE(file.GetSamples().empty());
    const auto channels = file.GetChannels();
    ASSERT_EQ(channels.size(), 2U);
    for (const auto& ch : channels) {
        EXPECT_EQ(ch->GetCount(), 0U);
        // An empty block keeps its default times.
        EXPECT_EQ(ch->GetFirstTime(), 0);
        EXPECT_EQ(ch->GetLastTime(), 0);
    }
}

TEST(FileQh4Test, ReadsExactlyTheRecordsTheHeaderCounts)
{
    const ByteBuilder bytes = Qh4{}.Build();
    std::istringstream is(bytes.Bytes() + "tail123", std::ios::binary);
    FileQh4 file;
    ASSERT_EQ(file.Load(is).code, 0);
    EXPECT_EQ(static_cast<std::size_t>(is.tellg()), bytes.Size());
    // Three records of 4 bytes make 12 sample bytes, and the stream stops before "tail123".
    EXPECT_EQ(file.GetSamples().size(), 12U);
}

TEST(FileQh4Test, RefusesMalformedFiles)
{
    const std::string headerWhere = "VnGraphFileLib::FileQh4Header::LoadImpl";
    const std::string samplesWhere = "VnGraphFileLib::FileQh4::LoadImpl";
    auto with = [](auto change) {
        Qh4 recording;
        change(recording);
        return recording.Build().Bytes();
    };
    struct Case
    {
        const char* name;
        std::string bytes;
        int code;
        int tag;
        std::string where;
    };
    // When the counts differ and the interval is 0, 6114 is reported, so the counts are checked
    // first. Counts of 65535 over three records fail the read with 52/6101.
    const Case cases[] = {
        {"empty", std::string(), 52, 6111, headerWhere},
        {"415 bytes", Qh4{}.Build().Head(415), 52, 6111, headerWhere},
        {"tag", with([](Qh4& s) { s.tag = "NRBX"; }), 53, 6112, ""},
        {"tag case", with([](Qh4& s) { s.tag = "nrba"; }), 53, 6112, ""},
        {"counts differ before interval", with([](Qh4& s) { s.count1 = 10; s.count2 = 9; s.interval = 0; }),
         55, 6114, ""},
        {"interval 0", with([](Qh4& s) { s.interval = 0; }), 55, 6116, ""},
        {"records short", Qh4{}.Build().Head(FileQh4Header::Size + 11), 52, 6101, samplesWhere},
        {"count beyond records", with([](Qh4& s) { s.count1 = s.count2 = 65535; }), 52, 6101, samplesWhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileQh4 file;
        ExpectResult(Load(file, c.bytes), c.code, c.tag, c.where);
    }
}

TEST(FileQh4Test, FailingStreamGivesTheReadsResult)
{
    const std::string bytes = Qh4{}.Build().Bytes();
    // The first cut falls inside the header (6111) and the second inside the first record (6101).
    const std::pair<std::size_t, int> cases[] = {{100, 6111}, {FileQh4Header::Size + 3, 6101}};
    for (const auto& [available, tag] : cases) {
        SCOPED_TRACE(available);
        BreakingSource source(bytes.substr(0, available));
        std::istream is(&source);
        FileQh4 file;
        ExpectResult(file.Load(is), 52, tag,
                     tag == 6111 ? "VnGraphFileLib::FileQh4Header::LoadImpl"
                                 : "VnGraphFileLib::FileQh4::LoadImpl");
    }
}

TEST(FileQh4Test, ChannelsRefuseSamplesShorterThanTheirCount)
{
    // What a failed load leaves behind: the header as read, the samples that arrived.
    {
        FileQh4 file;
        // 8 of the 12 sample bytes arrive, so the load returns 52. GetChannels then refuses the
        // short samples with 56/6103.
        ASSERT_EQ(Load(file, Qh4{}.Build().Head(FileQh4Header::Size + 8)).code, 52);
        ExpectResult([&] {
            try {
                file.GetChannels();
            } catch (const Result& r) {
                return r;
            }
            return Result();
        }(), 56, 6103, "");
    }
    {
        Qh4 recording;
        recording.count1 = 0;
        recording.count2 = 9;
        FileQh4 file;
        // Counts of 0 and 9 fail the load with 6114, and GetChannels then throws 56/6105 from that
        // header.
        ASSERT_EQ(Load(file, recording.Build().Bytes()).tag, 6114);
        ExpectResult([&] {
            try {
                file.GetChannels();
            } catch (const Result& r) {
                return r;
            }
            return Result();
        }(), 56, 6105, "");
    }
}

TEST(FileQh4Test, SavedFormIsTheFile)
{
    Qh4 recording;
    // An unknown model code is stored and written back unchanged.
    recording.model = 0xBEEF;
    const std::string bytes = recording.Build().Bytes();
    FileQh4 file;
    ASSERT_EQ(Load(file, bytes).code, 0);
    std::ostringstream os(std::ios::binary);
    ASSERT_EQ(file.Save(os).code, 0);
    EXPECT_EQ(os.str(), bytes);

    FileQh4 again;
    ASSERT_EQ(Load(again, os.str()).code, 0);
    // Reloading the saved bytes gives the same header bytes and samples.
    EXPECT_EQ(again.GetHeader().GetBytes(), file.GetHeader().GetBytes());
    EXPECT_EQ(again.GetSamples(), file.GetSamples());

    // A default reader saves its zero header and nothing else.
    std::ostringstream empty(std::ios::binary);
    ASSERT_EQ(FileQh4().Save(empty).code, 0);
    // A default reader writes a zeroed header and no records.
    EXPECT_EQ(empty.str(), std::string(FileQh4Header::Size, '\0'));
}

TEST(FileQh4Test, SaveFailuresCarryTheirTags)
{
    const std::string where = "VnGraphFileLib::Stuff::WriteBinary";
    FileQh4 file;
    ASSERT_EQ(Load(file, Qh4{}.Build().Bytes()).code, 0);
    {
        LimitedBuf buffer(100);
        std::ostream os(&buffer);
        // A cut inside the header fails with tag 6110.
        ExpectResult(file.Save(os), 51, 6110, where);
    }
    {
        LimitedBuf buffer(FileQh4Header::Size + 2);
        std::ostream os(&buffer);
        // A cut inside the first record fails with tag 6100.
        ExpectResult(file.Save(os), 51, 6100, where);
    }
}

TEST(FileQh4Test, BlockRoundTripsThroughFactoryAndChannel)
{
    Qh4 recording;
    // Type 333 does not widen the block: each word stays 2 bytes through the round trip.
    recording.type1 = 333;  // the block's words stay 16-bit whatever the type says
    const auto channels = Open(recording);
    for (const auto& source : channels) {
        SCOPED_TRACE(source->GetType());
        std::stringstream stream(std::ios::in | std::ios::out | std::ios::binary);
        GCh(*source).SaveImpl(stream);
        GCh loaded;
        ASSERT_NO_THROW(loaded.LoadImpl(stream));
        ASSERT_EQ(loaded.GetBlocks().size(), 1U);
        const GChRawData& block = *loaded.GetBlocks().front();
        EXPECT_EQ(block.GetClassName(), u"FileQh4ChRawData"_s);
        EXPECT_EQ(block.GetFirstTime(), 999880000);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(block.GetValue(i), OnlyQh4Block(*source)->GetValue(i));
    }
    // The class-name text makes the class again.
    EXPECT_EQ(VnGraphFileLib::GChRawDataFactory::Create(u"FileQh4ChRawData"_s)->GetClassName(),
              u"FileQh4ChRawData"_s);
}

TEST(FileQh4Test, TimesDoNotDependOnTheLocalZone)
{
    for (const char* zone : {"Asia/Tokyo", "America/New_York", "UTC"}) {
        SCOPED_TRACE(zone);
        const ScopedTimeZone tz(zone);
        Qh4 recording;
        recording.newest = 1710054000;  // 2024-03-10 07:00 UTC, the New York change to daylight time
        const auto channels = Open(recording);
        EXPECT_EQ(channels[0]->GetLastTime(), 1710054000000);
        // Three records 60 s apart: the first is 120000 ms before the last.
        EXPECT_EQ(channels[0]->GetFirstTime(), 1710054000000 - 120000);
    }
}

TEST(FileQh4Test, OpensByPathAndFromMemory)
{
    using namespace VnGraphFileLib;
    const std::string bytes = Qh4{}.Build().Bytes();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An upper-case extension and a non-ASCII file name still select and open the format.
    const QString path = dir.filePath(u"記録.QH4"_s);
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_EQ(out.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
    out.close();

    std::vector<std::shared_ptr<ICh>> channels;
    ASSERT_EQ(OpenFile(path, channels).code, 0);
    ASSERT_EQ(channels.size(), 2U);
    EXPECT_EQ(channels[0]->GetChName(), u"温度センサ"_s);
    EXPECT_EQ(channels[1]->GetLastTime(), 1000000000);

    std::istringstream image(bytes, std::ios::binary);
    std::vector<std::shared_ptr<ICh>> fromMemory;
    ASSERT_EQ(OpenStream(FileKindQh4, image, fromMemory).code, 0);
    ASSERT_EQ(fromMemory.size(), 2U);
    EXPECT_EQ(fromMemory[1]->GetChName(), u"湿度"_s);

    // A refused image leaves the list as it was.
    Qh4 bad;
    bad.tag = "QH4 ";
    std::istringstream badImage(bad.Build().Bytes(), std::ios::binary);
    // A bad tag fails with 53/6112 and leaves fromMemory with the two channels from the earlier
    // open.
    ExpectResult(OpenStream(FileKindQh4, badImage, fromMemory), 53, 6112, "");
    EXPECT_EQ(fromMemory.size(), 2U);
}
