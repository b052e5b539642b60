/*
 * Tests the reader of BHL device files through bytes built by BhlFile. Each file is a 96-byte file
 * header, then for each block a 128-byte block header followed by 16-byte records. Load runs
 * FileBhl::Load over a binary stream, and Open also expects success and returns GetChannels, which
 * gives one channel per block. The tests cover the channel and raw-data getters, the Result code,
 * tag and where for cut or invalid input and for failing writes, and byte-exact saves. They also
 * cover the FileBhlCh and FileBhlChRawData classes created by kind or class name.
 */
#include "ByteBuilder.h"
#include "DeviceFileTestSupport.h"
#include "OpenedChannels.h"

#include "core/filelib/ChClassTables.h"
#include "core/filelib/FileBhl.h"
#include "core/filelib/FileBhlCh.h"
#include "core/filelib/FileBhlChRawData.h"
#include "core/filelib/FileKind.h"
#include "core/filelib/GChRawDataFactory.h"
#include "core/filelib/Markers.h"
#include "core/filelib/OpenFile.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using namespace VnGraphFileLib;
using DeviceFileTestSupport::ExpectResult;

namespace {

// Bytes the reader does not interpret: they must survive a load and a save unchanged.
constexpr std::uint8_t Filler = 0xA5;

// One 16-byte record: a flag byte, 3 filler bytes, the seconds and the value as a double.
struct BhlRecord
{
    // 0x80 marks a record with a value; 0x80 and 0xFF read as values, while 0x7F reads as
    // NoValueMarker.
    std::uint8_t flags = 0x80;
    // The reader reports times in milliseconds, so 1'700'000'000 becomes 1'700'000'000'000.
    std::uint32_t seconds = 0;
    double value = 0;
};

struct BhlBlock
{
    QString unit = u"ppm"_s;
    double upper = 0;
    double lower = 0;
    std::uint16_t type = 66;
    // Bit 0x1 turns on the upper limit and 0x2 the lower; other bits are ignored.
    std::uint8_t limitFlags = 0;
    // Setting it lets a test claim more records than the bytes hold.
    std::optional<std::uint32_t> count;  // default: the number of records
    QString expr;
    std::vector<BhlRecord> records;
};

struct BhlHeader
{
    std::string magic = "BHL";
    std::uint8_t version = 1;
    QString model = u"VR-50"_s;
    std::uint32_t serial = 0x2468ACE0;
    // Minutes: 540 reads as 540 × 60'000 = 32'400'000 ms.
    std::int16_t timeDiff = 540;
    std::int16_t stdBias = 0;
    std::int16_t dstBias = -60;
    // Setting it lets a test declare fewer blocks than are written.
    std::optional<std::uint8_t> blockCount;  // default: the number of blocks
    QString logger = u"会議室"_s;
};

ByteBuilder BhlFile(const BhlHeader& header, const std::vector<BhlBlock>& blocks)
{
    ByteBuilder b;
    // The magic is at offset 0, padded to 3 bytes, with a filler byte at 3 and the version at byte
    // 4.
    b.Raw(header.magic).PadTo(3, Filler).U8(Filler).U8(header.version).PadTo(16, Filler);
    // The model takes 16 bytes at offset 16 and the serial sits at 32, followed by the three int16
    // minute fields.
    b.Text(header.model, 16).U32(header.serial).I16(header.timeDiff).I16(header.stdBias);
    // The block count is at offset 42.
    b.I16(header.dstBias).U8(header.blockCount.value_or(static_cast<std::uint8_t>(blocks.size())));
    // The logger name takes 32 bytes at offset 48, and the file header ends at 96.
    b.PadTo(48, Filler).Text(header.logger, 32).PadTo(96, Filler);
    for (const BhlBlock& block : blocks) {
        // at is the block's start, so the PadTo offsets below are relative to the block.
        const std::size_t at = b.Size();
        b.Text(block.unit, 16).F64(block.upper).F64(block.lower).U16(block.type).U8(block.limitFlags);
        // The record count is at block offset 36.
        b.U8(Filler).U32(block.count.value_or(static_cast<std::uint32_t>(block.records.size())));
        // The scale expression takes 64 bytes at block offset 48, and the block header ends at
        // 128.
        b.PadTo(at + 48, Filler).Text(block.expr, 64).PadTo(at + 128, Filler);
        for (const BhlRecord& record : block.records)
            b.U8(record.flags).Fill(3, Filler).U32(record.seconds).F64(record.value);
    }
    return b;
}

Result Load(FileBhl& reader, const std::string& bytes)
{
    std::istringstream is(bytes, std::ios::binary);
    return reader.Load(is);
}

// A failed load still returns the channels, but the check prints its tag and where.
std::vector<std::shared_ptr<ICh>> Open(const ByteBuilder& file)
{
    FileBhl reader;
    const Result result = Load(reader, file.Bytes());
    EXPECT_EQ(result.code, 0) << result.tag << " " << result.where;
    return reader.GetChannels();
}

BhlBlock Co2Block()
{
    BhlBlock block;
    block.unit = u"ppm"_s;
    block.expr = u"x*1.5"_s;
    block.upper = 2000;
    block.lower = 400;
    block.limitFlags = 0x3;
    // Three records at 0, 60 and 180 s; the middle one has flag 0x7F, so it carries no value.
    block.records = {{0x80, 1'700'000'000, 415.5}, {0x7F, 1'700'000'060, 999}, {0xFF, 1'700'000'180, 430}};
    return block;
}

TEST(FileBhlTest, ChannelsCombineFileHeaderAndBlock)
{
    BhlBlock temp;
    temp.unit = u"℃"_s;
    temp.type = 13;
    temp.upper = 30;
    temp.lower = 40;  // below the upper, but no flag: not checked, not used
    temp.records = {{0x80, 1'700'000'030, 21.25}};

    const auto channels = Open(BhlFile({}, {Co2Block(), temp}));
    ASSERT_EQ(channels.size(), 2u);
    const ICh& co2 = *channels[0];
    EXPECT_EQ(co2.GetClassName(), u"GCh"_s);
    EXPECT_EQ(co2.GetSerial(), 0x2468ACE0u);
    EXPECT_EQ(co2.GetModelName(), u"VR-50"_s);
    EXPECT_EQ(co2.GetLoggerName(), u"会議室"_s);
    EXPECT_EQ(co2.GetBaseName(), QString());
    EXPECT_EQ(co2.GetChName(), QString());
    EXPECT_EQ(co2.GetScaleUnit(), u"ppm"_s);
    EXPECT_EQ(co2.GetScaleExpr(), u"x*1.5"_s);
    // Records carry their own times, so there is no fixed interval.
    EXPECT_EQ(co2.GetInterval(), -1);
    EXPECT_EQ(co2.GetCount(), 3u);
    EXPECT_EQ(co2.GetType(), 66u);
    // Type 66 has no decimal count, so it reports -1.
    EXPECT_EQ(co2.GetDecimals(), -1);
    EXPECT_EQ(co2.GetUpperLimit(), 2000.0);
    EXPECT_EQ(co2.GetLowerLimit(), 400.0);
    EXPECT_EQ(co2.GetFirstTime(), 1'700'000'000'000);
    EXPECT_EQ(co2.GetLastTime(), 1'700'000'180'000);
    EXPECT_EQ(co2.GetTimeDiff(), 32'400'000);
    EXPECT_EQ(co2.GetStdBias(), 0);
    EXPECT_EQ(co2.GetDstBias(), -3'600'000);
    EXPECT_EQ(co2.GetChNumber(), 0);

    const auto blocks = co2.GetRawData();
    ASSERT_EQ(blocks.size(), 1u);
    const GChRawData& block = *blocks[0];
    EXPECT_EQ(block.GetClassName(), u"FileBhlChRawData"_s);
    EXPECT_EQ(block.GetType(), 66u);
    // The element size matches the 16-byte record.
    EXPECT_EQ(block.GetElementSize(), 16u);
    EXPECT_EQ(block.GetInterval(), -1);
    EXPECT_EQ(block.GetCount(), 3u);
    EXPECT_EQ(block.GetCounterFlag(), 0u);
    EXPECT_EQ(block.GetFirstTime(), co2.GetFirstTime());
    EXPECT_EQ(block.GetLastTime(), co2.GetLastTime());
    EXPECT_EQ(block.GetTime(1), 1'700'000'060'000);
    EXPECT_EQ(block.GetValue(0), 415.5);
    EXPECT_EQ(block.GetValue(1), NoValueMarker);  // flag 0x7F: no value
    EXPECT_EQ(block.GetValue(2), 430.0);
    // An index past the count yields NoValueMarker instead of failing.
    EXPECT_EQ(block.GetValue(3), NoValueMarker);

    const ICh& one = *channels[1];
    EXPECT_EQ(one.GetScaleUnit(), u"℃"_s);
    // Type 13 gives one decimal.
    EXPECT_EQ(one.GetDecimals(), 1);
    // With no limit flags, both limits are open.
    EXPECT_EQ(one.GetUpperLimit(), DBL_MAX);
    EXPECT_EQ(one.GetLowerLimit(), -DBL_MAX);
    EXPECT_EQ(one.GetFirstTime(), 1'700'000'030'000);
    EXPECT_EQ(one.GetLastTime(), one.GetFirstTime());
    EXPECT_EQ(one.GetRawData()[0]->GetValue(0), 21.25);
}

TEST(FileBhlTest, BlockCountDecidesTheChannels)
{
    BhlHeader none;
    // A block count of 0 makes the reader ignore the block bytes that follow.
    none.blockCount = 0;
    EXPECT_TRUE(Open(BhlFile(none, {Co2Block()})).empty());
    ByteBuilder bare = BhlFile(none, {});
    // The header alone is exactly 96 bytes, and it loads with no channels.
    ASSERT_EQ(bare.Size(), 96u);
    EXPECT_TRUE(Open(bare).empty());

    BhlBlock empty;
    // A block with no records still makes a channel, with count 0 and times -1.
    empty.records = {};
    const auto channels = Open(BhlFile({}, {empty, Co2Block()}));
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0]->GetCount(), 0u);
    EXPECT_EQ(channels[0]->GetFirstTime(), -1);
    EXPECT_EQ(channels[0]->GetLastTime(), -1);
    EXPECT_EQ(channels[1]->GetCount(), 3u);
}

TEST(FileBhlTest, TimeFieldsAreMinutesOfTheFileHeader)
{
    BhlHeader header;
    header.timeDiff = -300;
    header.stdBias = 300;
    // -32768 is the int16 minimum and must become -32768 × 60'000 ms.
    header.dstBias = -32768;
    const auto channels = Open(BhlFile(header, {Co2Block()}));
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0]->GetTimeDiff(), -18'000'000);
    EXPECT_EQ(channels[0]->GetStdBias(), 18'000'000);
    EXPECT_EQ(channels[0]->GetDstBias(), -32768LL * 60'000);
}

TEST(FileBhlTest, TimesDoNotDependOnTheLocalZone)
{
    for (const char* zone : {"Asia/Tokyo", "America/New_York", "UTC"}) {
        SCOPED_TRACE(zone);
        // The record times are read without local-time conversion, so changing TZ must not move
        // them.
        DeviceFileTestSupport::ScopedTimeZone scope(zone);
        const auto channels = Open(BhlFile({}, {Co2Block()}));
        ASSERT_EQ(channels.size(), 1u);
        EXPECT_EQ(channels[0]->GetFirstTime(), 1'700'000'000'000);
        EXPECT_EQ(channels[0]->GetRawData()[0]->GetTime(2), 1'700'000'180'000);
    }
}

TEST(FileBhlTest, DecimalsFollowTheType)
{
    struct Row
    {
        std::uint16_t type;
        int decimals;
    };
    // Types outside the decimal table, such as 66, 0 and 0xFFFF, report -1.
    for (const Row& row : {Row{13, 1}, Row{154, 1}, Row{209, 1}, Row{269, 1}, Row{465, 1},
                           Row{73, 3}, Row{85, 3}, Row{208, 0}, Row{329, 0}, Row{464, 0},
                           Row{341, 6}, Row{66, -1}, Row{0, -1}, Row{0xFFFF, -1}}) {
        SCOPED_TRACE(row.type);
        BhlBlock block;
        block.type = row.type;
        const auto channels = Open(BhlFile({}, {block}));
        ASSERT_EQ(channels.size(), 1u);
        EXPECT_EQ(channels[0]->GetType(), row.type);
        EXPECT_EQ(channels[0]->GetDecimals(), row.decimals);
    }
}

TEST(FileBhlTest, LimitsAreCheckedOnlyWhenFlagged)
{
    struct Row
    {
        std::uint8_t flags;
        double upper;
        double lower;
        bool accepted;
        double upperLimit;
        double lowerLimit;
    };
    // When either limit bit is set, the upper limit must be strictly greater than the lower, even
    // if only the lower bit is set. Equal values and NaN are rejected with code 55 and tag 1120. A
    // limit whose bit is clear reads as ±DBL_MAX.
    const Row rows[] = {
        {0x0, 10, 20, true, DBL_MAX, -DBL_MAX},
        {0x1, 20, 10, true, 20, -DBL_MAX},
        {0x2, 20, 10, true, DBL_MAX, 10},
        {0x3, 20, 10, true, 20, 10},
        {0xFC, 0, 0, true, DBL_MAX, -DBL_MAX},
        {0x1, 0, 0, false, 0, 0},
        {0x2, 10, 20, false, 0, 0},  // the upper one is compared too
        {0x3, 10, 20, false, 0, 0},
        {0x1, std::nan(""), 0, false, 0, 0},
        {0x1, 0, std::nan(""), false, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << int(row.flags) << " " << row.upper << " " << row.lower);
        BhlBlock block = Co2Block();
        block.limitFlags = row.flags;
        block.upper = row.upper;
        block.lower = row.lower;
        FileBhl reader;
        const Result result = Load(reader, BhlFile({}, {block}).Bytes());
        if (!row.accepted) {
            ExpectResult(result, 55, 1120, "VnGraphFileLib::FileBhlBlockCh::Validate");
            continue;
        }
        ASSERT_EQ(result.code, 0);
        const auto channels = reader.GetChannels();
        EXPECT_EQ(channels[0]->GetUpperLimit(), row.upperLimit);
        EXPECT_EQ(channels[0]->GetLowerLimit(), row.lowerLimit);
    }
}

TEST(FileBhlTest, MalformedFilesGiveTheirResults)
{
    constexpr const char* HeaderLoad = "VnGraphFileLib::FileBhlBlockFileHeader::LoadImpl";
    constexpr const char* BlockLoad = "VnGraphFileLib::FileBhlBlockCh::LoadImpl";
    const ByteBuilder file = BhlFile({}, {Co2Block(), Co2Block()});
    struct Row
    {
        std::size_t size;
        int code;
        int tag;
        const char* where;
    };
    // With two blocks of 3 records, the file header is bytes 0–95, block 1's header 96–223 and its
    // records 224–271. Block 2's header is 272–399 and its records 400–447. A cut in a header
    // gives tag 1010 or 1110, and a cut in the records gives 1111, all with code 52.
    const Row rows[] = {
        {0, 52, 1010, HeaderLoad},
        {95, 52, 1010, HeaderLoad},
        {96, 52, 1110, BlockLoad},
        {223, 52, 1110, BlockLoad},
        {224, 52, 1111, BlockLoad},
        {271, 52, 1111, BlockLoad},
        {272, 52, 1110, BlockLoad},
        {file.Size() - 1, 52, 1111, BlockLoad},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.size);
        FileBhl reader;
        ExpectResult(Load(reader, file.Head(row.size)), row.code, row.tag, row.where);
    }
    FileBhl reader;
    // Bytes after the last block are ignored.
    EXPECT_EQ(Load(reader, file.Bytes() + "trailing bytes").code, 0);

    BhlHeader magic;
    magic.magic = "BHX";
    // The magic comparison is case-sensitive: a wrong magic gives 53/1011, and so does "bhl".
    ExpectResult(Load(reader, BhlFile(magic, {}).Bytes()), 53, 1011, HeaderLoad);
    magic.magic = "bhl";
    ExpectResult(Load(reader, BhlFile(magic, {}).Bytes()), 53, 1011, HeaderLoad);
    BhlHeader version;
    version.version = 2;
    // Any version other than 1 gives 54/1012.
    ExpectResult(Load(reader, BhlFile(version, {}).Bytes()), 54, 1012, HeaderLoad);
    version.version = 0;
    ExpectResult(Load(reader, BhlFile(version, {}).Bytes()), 54, 1012, HeaderLoad);
    // The magic is checked first.
    magic.magic = "XHL";
    magic.version = 2;
    ExpectResult(Load(reader, BhlFile(magic, {}).Bytes()), 53, 1011, HeaderLoad);

    // A record count far beyond the data ends at the data, with no allocation of its size.
    BhlBlock huge = Co2Block();
    huge.count = 0xFFFFFFFF;
    ExpectResult(Load(reader, BhlFile({}, {huge}).Bytes()), 52, 1111, BlockLoad);
}

TEST(FileBhlTest, SavedFileKeepsEveryByte)
{
    BhlBlock second = Co2Block();
    second.records.pop_back();
    const ByteBuilder file = BhlFile({}, {Co2Block(), second});
    FileBhl reader;
    ASSERT_EQ(Load(reader, file.Bytes()).code, 0);
    std::ostringstream os(std::ios::binary);
    ASSERT_EQ(reader.Save(os).code, 0);
    // Save writes back every byte, filler included.
    EXPECT_EQ(os.str(), file.Bytes());

    struct Row
    {
        std::size_t limit;
        int tag;
    };
    // The write limits fall in the same regions. Tag 1000 is the file header, 1100 a block header
    // and 1101 the records; limit 400 fails at block 2's first record.
    for (const Row& row : {Row{0, 1000}, Row{95, 1000}, Row{96, 1100}, Row{223, 1100},
                           Row{224, 1101}, Row{271, 1101}, Row{272, 1100}, Row{400, 1101}}) {
        SCOPED_TRACE(row.limit);
        DeviceFileTestSupport::LimitedBuf sink(row.limit);
        std::ostream out(&sink);
        ExpectResult(reader.Save(out), 51, row.tag, "VnGraphFileLib::Stuff::WriteBinary");
    }
}

TEST(FileBhlTest, OpensAsItsKind)
{
    std::istringstream is(BhlFile({}, {Co2Block()}).Bytes(), std::ios::binary);
    std::vector<std::shared_ptr<ICh>> channels;
    // OpenStream chooses the reader by file kind.
    ASSERT_EQ(OpenStream(FileKindBhl, is, channels).code, 0);
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0]->GetLoggerName(), u"会議室"_s);

    const auto created = CreateChByKind(FileKindBhl);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->GetClassName(), u"FileBhlCh"_s);
    // The class name maps back to the same kind.
    EXPECT_EQ(GetChKindByClassName(u"FileBhlCh"_s), FileKindBhl);
}

TEST(FileBhlChTest, SavedChannelIsFileHeaderAndBlock)
{
    const ByteBuilder file = BhlFile({}, {Co2Block()});
    const auto ch = CreateChByClassName(u"FileBhlCh"_s);
    ASSERT_TRUE(ch);
    // An empty channel answers from zero headers.
    EXPECT_EQ(ch->GetCount(), 0u);
    EXPECT_EQ(ch->GetFirstTime(), -1);
    // A fresh channel gives time offset 0, unlike the int64 maximum that an EmptyCh reports.
    EXPECT_EQ(ch->GetTimeDiff(), 0);
    EXPECT_EQ(ch->GetRawData()[0]->GetCount(), 0u);

    std::istringstream is(file.Bytes(), std::ios::binary);
    ch->LoadImpl(is);
    EXPECT_EQ(ch->GetCount(), 3u);
    EXPECT_EQ(ch->GetScaleExpr(), u"x*1.5"_s);
    EXPECT_EQ(ch->GetLastTime(), 1'700'000'180'000);

    const auto copy = ch->Clone();
    EXPECT_EQ(copy->GetClassName(), u"FileBhlCh"_s);
    std::ostringstream os(std::ios::binary);
    copy->SaveImpl(os);
    // Saving the clone reproduces the file, so the clone carries the headers and the records.
    EXPECT_EQ(os.str(), file.Bytes());

    // Its loads keep the file's checks.
    std::string bad = file.Bytes();
    // Byte 4 is the version.
    bad[4] = 3;
    std::istringstream badIn(bad, std::ios::binary);
    try {
        ch->LoadImpl(badIn);
        ADD_FAILURE() << "loaded";
    } catch (const Result& result) {
        ExpectResult(result, 54, 1012, "VnGraphFileLib::FileBhlBlockFileHeader::LoadImpl");
    }
}

// A block with records at the given seconds, values 1, 2, 3 ...
std::shared_ptr<GChRawData> BhlBlockOf(const std::vector<std::uint32_t>& seconds)
{
    BhlBlock block;
    for (std::size_t i = 0; i < seconds.size(); ++i)
        block.records.push_back({0x80, seconds[i], double(i + 1)});
    FileBhl reader;
    EXPECT_EQ(Load(reader, BhlFile({}, {block}).Bytes()).code, 0);
    return reader.GetChannels().at(0)->GetRawData().at(0);
}

TEST(FileBhlChRawDataTest, CutsAndShiftsUseTheRecordTimes)
{
    const auto block = BhlBlockOf({100, 200, 300, 400, 500});
    // CutBefore keeps records at or after the time, so cutting at the first record's 100'000 ms
    // keeps all five.
    block->CutBefore(100'000);
    EXPECT_EQ(block->GetCount(), 5u);
    block->CutBefore(200'000);
    EXPECT_EQ(block->GetCount(), 4u);
    EXPECT_EQ(block->GetFirstTime(), 200'000);
    EXPECT_EQ(block->GetValue(0), 2.0);
    block->CutAfter(500'000);
    EXPECT_EQ(block->GetCount(), 4u);
    // CutAfter keeps records at or before the time, so 399'999 drops 400'000 and 500'000, leaving
    // 200'000 and 300'000.
    block->CutAfter(399'999);
    EXPECT_EQ(block->GetCount(), 2u);
    EXPECT_EQ(block->GetLastTime(), 300'000);
    // Two records of 16 bytes each make 32.
    EXPECT_EQ(block->GetStore().size(), 32u);

    // ShiftTime adds milliseconds to every record time.
    block->ShiftTime(90'000'000);
    EXPECT_EQ(block->GetFirstTime(), 90'200'000);
    EXPECT_EQ(block->GetTime(0), 90'200'000);
    EXPECT_EQ(block->GetTime(1), 90'300'000);
    EXPECT_EQ(block->GetValue(1), 3.0);

    // Out-of-order records are cut as the walk from the start meets them.
    const auto unordered = BhlBlockOf({100, 300, 200, 400});
    unordered->CutAfter(250'000);
    // The first record past 250'000 is 300'000; it is cut along with everything after it,
    // including 200'000.
    EXPECT_EQ(unordered->GetCount(), 1u);
    EXPECT_EQ(unordered->GetLastTime(), 100'000);

    const auto gone = BhlBlockOf({100, 200});
    gone->SetCounterFlag(1);
    gone->CutBefore(300'000);
    EXPECT_EQ(gone->GetCount(), 0u);
    EXPECT_EQ(gone->GetFirstTime(), -1);
    EXPECT_EQ(gone->GetLastTime(), -1);
    // Emptying the block also resets the counter flag and both times.
    EXPECT_EQ(gone->GetCounterFlag(), 0u);
}

TEST(FileBhlChRawDataTest, SavedBlockComesBackThroughTheFactory)
{
    const auto block = BhlBlockOf({100, 200});
    std::ostringstream os(std::ios::binary);
    block->SaveImpl(os);

    // The factory creates an empty block by class name, and LoadImpl fills it from SaveImpl's
    // bytes.
    const auto loaded = GChRawDataFactory::Create(u"FileBhlChRawData"_s);
    std::istringstream is(os.str(), std::ios::binary);
    loaded->LoadImpl(is);
    EXPECT_EQ(loaded->GetCount(), 2u);
    EXPECT_EQ(loaded->GetTime(1), 200'000);
    EXPECT_EQ(loaded->GetValue(1), 2.0);
    EXPECT_EQ(loaded->Clone()->GetClassName(), u"FileBhlChRawData"_s);

    std::string other = os.str();
    // Changing byte 41 of the saved form makes LoadImpl throw a Result.
    other[41] = 2;
    std::istringstream otherIn(other, std::ios::binary);
    EXPECT_THROW(loaded->LoadImpl(otherIn), Result);
}

} // namespace

TEST(FileBhlTest, OpensTheChannelsThatTheReaderCopies)
{
    // Passes a two-block file to the shared OpenedChannels check for this kind.
    OpenedChannels::ExpectOpensTheChannelsTheReaderCopies(FileKindBhl, BhlFile({}, {Co2Block(), Co2Block()}).Bytes());
}
