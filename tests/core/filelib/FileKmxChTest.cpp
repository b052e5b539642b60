/*
 * Tests the FileKmxCh channel and the FileKmxChRawData blocks it produces. They check how start
 * times in seconds become millisecond times, per-type decimals, limits and scale expressions, how
 * each sample layout decodes, and how records split into blocks. They also cover cutting and
 * shifting blocks, the binary stream form with its refusal codes, and lookup by class name.
 * Helpers in the anonymous namespace build Fields from codes or records and read a block back as
 * time and value vectors.
 */
#include "ByteBuilder.h"
#include "KmxFixtures.h"

#include "core/filelib/ChClassTables.h"
#include "core/filelib/ChDataIterator.h"
#include "core/filelib/FileKmxCh.h"
#include "core/filelib/FileKmxChRawData.h"
#include "core/filelib/GCh.h"
#include "core/filelib/GChRawDataFactory.h"
#include "core/filelib/Markers.h"
#include "core/filelib/Result.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using KmxFixtures::Codes;
using KmxFixtures::Records10;
using KmxFixtures::Records12;
using VnGraphFileLib::FileKmxCh;
using VnGraphFileLib::FileKmxChRawData;
using VnGraphFileLib::GChRawData;
using VnGraphFileLib::NoValueMarker;
using VnGraphFileLib::Result;

namespace {

using Fields = FileKmxCh::Fields;

// ModelCodeFromSerial reads this back as 23, and the split tests rely on channels with this serial
// breaking records into several blocks.
constexpr std::uint32_t SplitModelSerial = 23u << 17;  // model code 23

VnGraphFileLib::SampleBytes Held(const std::vector<std::uint8_t>& bytes)
{
    // Copies the fixture bytes into the channel's sample storage through the iterator-range
    // constructor.
    return {bytes.begin(), bytes.end()};
}

// Builds fixed-interval fields from 2-byte codes, with start in seconds, interval in milliseconds
// and count taken from the code list. For example, start 1000, interval 60000 and three codes give
// times 1000000, 1060000 and 1120000.
Fields Interval(std::uint32_t type, std::int64_t start, std::int64_t interval, std::vector<std::uint16_t> raws)
{
    Fields f;
    f.type = type;
    f.startTime = start;
    f.interval = interval;
    f.count = static_cast<std::uint32_t>(raws.size());
    f.bytes = Held(Codes(raws));
    return f;
}

// Builds fields from 10-byte time/code records, leaving interval at its default so times come from
// each record. Count equals the number of records.
Fields Records(std::uint32_t type, std::int64_t start, const std::vector<std::pair<std::int64_t, std::uint16_t>>& records)
{
    Fields f;
    f.type = type;
    f.startTime = start;
    f.count = static_cast<std::uint32_t>(records.size());
    f.bytes = Held(Records10(records));
    return f;
}

std::shared_ptr<GChRawData> OnlyBlock(const FileKmxCh& ch)
{
    auto blocks = ch.GetRawData();
    EXPECT_EQ(blocks.size(), 1u);
    return blocks.empty() ? std::make_shared<FileKmxChRawData>() : blocks[0];
}

std::vector<std::int64_t> BlockTimes(const GChRawData& block)
{
    std::vector<std::int64_t> times;
    for (int i = 0; i < static_cast<int>(block.GetCount()); ++i)
        times.push_back(block.GetTime(i));
    return times;
}

std::vector<double> BlockValues(const GChRawData& block)
{
    std::vector<double> values;
    for (int i = 0; i < static_cast<int>(block.GetCount()); ++i)
        values.push_back(block.GetValue(i));
    return values;
}

template <typename F>
Result Thrown(F&& f)
{
    try {
        f();
    } catch (const Result& result) {
        return result;
    }
    ADD_FAILURE() << "no Result thrown";
    return {};
}

} // namespace

TEST(FileKmxCh, FirstAndLastTimes)
{
    struct Row
    {
        const char* what;
        Fields fields;
        std::int64_t first;
        std::int64_t last;
    };
    // Type 269 decodes as 10-byte records, so the last time comes from the last record, 1090 s
    // giving 1090000, and not from any interval.
    Fields tenByte = Records(269, 1000, {{1000, 1250}, {1090, 1250}});
    // Type 589 uses 12-byte records built by Records12. The last time is the second record's 1300
    // s.
    Fields countRecords;
    countRecords.type = 589;
    countRecords.startTime = 1000;
    countRecords.count = 2;
    countRecords.bytes = Held(Records12({{1000, 1}, {1300, 2}}));
    const Row rows[] = {
        {"no start time", Interval(13, 0, 60000, {1, 2, 3}), -1, -1},
        {"fixed interval", Interval(13, 1000, 60000, {1, 2, 3}), 1000000, 1120000},
        {"one sample", Interval(13, 1000, 60000, {1}), 1000000, 1000000},
        {"no samples", Interval(13, 1000, 60000, {}), 1000000, -1},
        {"10-byte records", tenByte, 1000000, 1090000},
        {"12-byte records", countRecords, 1000000, 1300000},
        {"no interval, no records", Interval(13, 1000, -1, {1, 2}), 1000000, 1000000},
        // Beyond 2038, with a span beyond 32 bits of milliseconds.
        {"64-bit times", Interval(13, 4102444800, 3600000, std::vector<std::uint16_t>(100000)),
         std::int64_t{4102444800} * 1000, std::int64_t{4102444800} * 1000 + std::int64_t{99999} * 3600000},
    };
    for (const auto& row : rows) {
        // SCOPED_TRACE tags any failure with the row name, since every row runs through the same
        // two checks.
        SCOPED_TRACE(row.what);
        const FileKmxCh ch(row.fields);
        EXPECT_EQ(ch.GetFirstTime(), row.first);
        EXPECT_EQ(ch.GetLastTime(), row.last);
    }
}

TEST(FileKmxCh, DecimalsLimitsAndTemperatureUnit)
{
    const std::pair<std::uint32_t, int> decimals[] = {
        {13, 1}, {14, -1}, {73, 3}, {85, 3}, {77, 0}, {78, 0}, {129, 2}, {146, 4}, {208, 0},
        {209, 1}, {269, 1}, {465, 1}, {464, 0}, {589, 0}, {590, 0}, {65, -1}, {0, -1},
    };
    for (const auto& [type, expected] : decimals) {
        Fields f;
        f.type = type;
        EXPECT_EQ(FileKmxCh(f).GetDecimals(), expected) << type;
    }

    // Type 146 limits stored as 2500 come back divided by 1000, as 2.5 and -2.5. DBL_MAX and
    // -DBL_MAX pass through unchanged, and type 13 limits are never scaled.
    Fields volts;
    volts.type = 146;
    volts.upperLimit = 2500.0;
    volts.lowerLimit = -2500.0;
    EXPECT_EQ(FileKmxCh(volts).GetUpperLimit(), 2.5);
    EXPECT_EQ(FileKmxCh(volts).GetLowerLimit(), -2.5);
    volts.upperLimit = DBL_MAX;
    volts.lowerLimit = -DBL_MAX;
    EXPECT_EQ(FileKmxCh(volts).GetUpperLimit(), DBL_MAX);
    EXPECT_EQ(FileKmxCh(volts).GetLowerLimit(), -DBL_MAX);
    Fields celsius;
    celsius.type = 13;
    celsius.upperLimit = 2500.0;
    EXPECT_EQ(FileKmxCh(celsius).GetUpperLimit(), 2500.0);

    // SetTempUnit switches a temperature channel between types 13 and 14. A type 66 channel keeps
    // its type.
    FileKmxCh temperature(celsius);
    temperature.SetTempUnit(14);
    EXPECT_EQ(temperature.GetType(), 14u);
    temperature.SetTempUnit(13);
    EXPECT_EQ(temperature.GetType(), 13u);
    Fields co2;
    co2.type = 66;
    FileKmxCh other(co2);
    other.SetTempUnit(14);
    EXPECT_EQ(other.GetType(), 66u);
}

TEST(FileKmxCh, VoltageScaleExpressionIsInVolts)
{
    const std::pair<QString, QString> rows[] = {
        {u"0.0025\n0"_s, u"2.5\n0"_s},
        {u"12"_s, QString()},
        {QString(), QString()},
        {u"12\n0"_s, u"12000\n0"_s},
        {u"1.5e-3\nx\ny"_s, u"1.5e0\nx\ny"_s},
        {u"2e5\n"_s, u"2e8\n"_s},
        {u"-0.5\n1"_s, u"-500\n1"_s},
        {u"0.0\n"_s, u"0\n"_s},
        {u"1.25\n"_s, u"1250\n"_s},
    };
    for (const auto& [stored, expected] : rows) {
        Fields f;
        f.type = 146;
        f.scaleExpr = stored;
        EXPECT_EQ(FileKmxCh(f).GetScaleExpr(), expected) << stored.toStdString();
    }
    Fields other;
    other.type = 13;
    other.scaleExpr = u"0.0025\n0"_s;
    EXPECT_EQ(FileKmxCh(other).GetScaleExpr(), other.scaleExpr);
}

TEST(FileKmxCh, DecodesEverySampleLayout)
{
    struct Row
    {
        const char* what;
        Fields fields;
        std::vector<std::int64_t> times;
        std::vector<double> values;
    };
    // The common start of 1600000000 s, expressed in milliseconds.
    const std::int64_t t0 = 1600000000000;
    // Type 590 12-byte records, whose value 123456789 comes back whole as 123456789.0.
    Fields countRecords;
    countRecords.type = 590;
    countRecords.startTime = 1600000000;
    countRecords.count = 2;
    countRecords.bytes = Held(Records12({{1600000000, 0}, {1600000100, 123456789}}));
    const Row rows[] = {
        {"Celsius", Interval(13, 1600000000, 60000, {1250, 0xEEEE, 999}), {t0, t0 + 60000, t0 + 120000}, {25.0, NoValueMarker, -0.1}},
        {"Fahrenheit", Interval(14, 1600000000, 60000, {1250}), {t0}, {77.0}},
        {"humidity", Interval(208, 1600000000, 60000, {1555}), {t0}, {55.0}},
        {"illuminance", Interval(73, 1600000000, 60000, {0x1FFF}), {t0}, {81.9}},
        {"pulse", Interval(77, 1600000000, 60000, {1234, 0xF002}), {t0, t0 + 60000}, {1234.0, NoValueMarker}},
        {"CO2", Interval(66, 1600000000, 60000, {0x1800}), {t0}, {4096.0}},
        {"current", Interval(129, 1600000000, 60000, {5}), {t0}, {0.05}},
        {"voltage in volts", Interval(146, 1600000000, 1000, {5, 0xF00F}), {t0, t0 + 1000}, {0.0005, NoValueMarker}},
        {"level", Interval(154, 1600000000, 60000, {5}), {t0}, {0.5}},
        // Types without a layout of their own decode as 2-byte codes.
        {"pressure", Interval(65, 1600000000, 600000, {10132, 0xEEEE}), {t0, t0 + 600000}, {1013.2, NoValueMarker}},
        {"pressure H", Interval(67, 1600000000, 600000, {0}), {t0}, {500.0}},
        {"pulse MVP82", Interval(352, 1600000000, 60000, {1234}), {t0}, {1234.0}},
        {"voltage MVP82", Interval(384, 1600000000, 60000, {0x3FFF}), {t0}, {16.383}},
        {"HQN4", Interval(1001, 1600000000, 60000, {1234}), {t0}, {1234.0}},
        {"unknown type", Interval(999, 1600000000, 60000, {0xFFFF}), {t0}, {65535.0}},
        {"32-bit type in 2 bytes", Interval(333, 1600000000, 60000, {5}), {t0}, {NoValueMarker}},
        {"Celsius records", Records(269, 1600000000, {{1600000000, 1250}, {1600000090, 0xEEEE}}), {t0, t0 + 90000}, {25.0, NoValueMarker}},
        {"humidity records", Records(464, 1600000000, {{1600000000, 1555}}), {t0}, {55.0}},
        {"humidity H records", Records(465, 1600000000, {{1600000000, 1555}}), {t0}, {55.5}},
        {"cumulative illuminance records", Records(329, 1600000000, {{1600000000, 0x1FFF}, {1600000005, 0xEEEE}}), {t0, t0 + 5000}, {8190.0, 62619648.0}},
        {"cumulative UV records", Records(341, 1600000000, {{1600000000, 0x1FFF}}), {t0}, {0.00819}},
        {"count records", countRecords, {t0, t0 + 100000}, {0.0, 123456789.0}},
    };
    for (const auto& row : rows) {
        // Each block must report the channel's type, interval and first and last times, an element
        // size equal to RecordSize for the type, and a counter flag of 0.
        SCOPED_TRACE(row.what);
        const FileKmxCh ch(row.fields);
        const auto block = OnlyBlock(ch);
        EXPECT_EQ(block->GetClassName(), u"FileKmxChRawData"_s);
        EXPECT_EQ(block->GetElementSize(), FileKmxChRawData::RecordSize(row.fields.type));
        EXPECT_EQ(block->GetType(), row.fields.type);
        EXPECT_EQ(block->GetInterval(), row.fields.interval);
        EXPECT_EQ(block->GetFirstTime(), ch.GetFirstTime());
        EXPECT_EQ(block->GetLastTime(), ch.GetLastTime());
        EXPECT_EQ(block->GetCounterFlag(), 0u);
        EXPECT_EQ(BlockTimes(*block), row.times);
        const auto values = BlockValues(*block);
        ASSERT_EQ(values.size(), row.values.size());
        // EXPECT_DOUBLE_EQ is used because decoded values such as 0.0005 or 0.00819 come from
        // floating-point scaling.
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_DOUBLE_EQ(values[i], row.values[i]) << i;

        // The deque starts with a dummy pair so the size check proves GetTimeValuePairs replaces
        // its contents rather than appending. A return of 0 is expected on success.
        std::deque<std::pair<double, double>> pairs{{9.0, 9.0}};
        EXPECT_EQ(ch.GetTimeValuePairs(pairs), 0);
        ASSERT_EQ(pairs.size(), row.values.size());
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            // Pair times are in seconds, the block's millisecond time divided by 1000.
            EXPECT_EQ(pairs[i].first, static_cast<double>(row.times[i]) / 1000.0) << i;
            EXPECT_DOUBLE_EQ(pairs[i].second, row.values[i]) << i;
        }
    }
}

TEST(FileKmxCh, ReadsNoSampleTheBytesLack)
{
    Fields shortRecords = Records(269, 1000, {{1000, 1250}, {1060, 1250}});
    shortRecords.count = 3;
    const FileKmxCh ch(shortRecords);
    std::deque<std::pair<double, double>> pairs{{9.0, 9.0}};
    ch.GetTimeValuePairs(pairs);
    EXPECT_EQ(pairs, (std::deque<std::pair<double, double>>(3, {0.0, 0.0})));
    EXPECT_EQ(ch.GetLastTime(), 1000000);
    const auto block = OnlyBlock(ch);
    EXPECT_EQ(block->GetCount(), 2u);
    // Index 2 (past the end) and index -1 both give -1 for time and NoValueMarker for value.
    EXPECT_EQ(block->GetTime(2), -1);
    EXPECT_EQ(block->GetValue(2), NoValueMarker);
    EXPECT_EQ(block->GetValue(-1), NoValueMarker);

    // Split channels give no block at all.
    Fields split = shortRecords;
    // With a splitting model serial and too few bytes, GetRawData returns no blocks.
    split.serial = SplitModelSerial;
    EXPECT_TRUE(FileKmxCh(split).GetRawData().empty());
}

TEST(FileKmxCh, SplitsRecordsWhereTheirSpacingChanges)
{
    Fields f = Records(269, 90, {{100, 1250}, {160, 1250}, {220, 999}, {400, 1250}, {460, 0xEEEE}});
    f.serial = SplitModelSerial;
    f.interval = 60000;
    const auto blocks = FileKmxCh(f).GetRawData();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0]->GetCount(), 3u);
    EXPECT_EQ(blocks[0]->GetFirstTime(), 90000);
    EXPECT_EQ(blocks[0]->GetLastTime(), 220000);
    EXPECT_EQ(BlockTimes(*blocks[0]), (std::vector<std::int64_t>{100000, 160000, 220000}));
    EXPECT_EQ(blocks[1]->GetCount(), 2u);
    EXPECT_EQ(blocks[1]->GetFirstTime(), 400000);
    EXPECT_EQ(blocks[1]->GetLastTime(), 460000);
    EXPECT_EQ(BlockValues(*blocks[1]), (std::vector<double>{25.0, NoValueMarker}));
    // Every split block keeps the channel interval, 10-byte elements and a store of exactly count
    // times 10 bytes.
    for (const auto& block : blocks) {
        EXPECT_EQ(block->GetInterval(), 60000);
        EXPECT_EQ(block->GetElementSize(), 10u);
        EXPECT_EQ(block->GetStore().size(), block->GetCount() * 10u);
    }

    // A gap shrinking splits too; a change below 3 seconds does not.
    Fields shrink = Records(464, 100, {{100, 1}, {160, 1}, {222, 1}, {240, 1}, {260, 1}});
    shrink.serial = 22u << 17;
    const auto shrunk = FileKmxCh(shrink).GetRawData();
    ASSERT_EQ(shrunk.size(), 2u);
    EXPECT_EQ(shrunk[0]->GetCount(), 3u);
    EXPECT_EQ(shrunk[1]->GetCount(), 2u);

    // Other models and types stay in one block.
    Fields otherModel = f;
    otherModel.serial = 25u << 17;
    EXPECT_EQ(FileKmxCh(otherModel).GetRawData().size(), 1u);
    Fields otherType = f;
    otherType.type = 329;
    EXPECT_EQ(FileKmxCh(otherType).GetRawData().size(), 1u);
}

TEST(FileKmxCh, ModelCodeFromSerial)
{
    EXPECT_EQ(FileKmxCh::ModelCodeFromSerial(23u << 17), 23u);
    EXPECT_EQ(FileKmxCh::ModelCodeFromSerial((23u << 17) | 0xFF000000u | 0x1FFFFu), 23u);
    EXPECT_EQ(FileKmxCh::ModelCodeFromSerial(63u << 17), 63u);
    EXPECT_EQ(FileKmxCh::ModelCodeFromSerial((63u << 17) | 0x10000u), 276u);
    EXPECT_EQ(FileKmxCh::ModelCodeFromSerial((81u << 17) | 0x10000u), 257u);
    EXPECT_EQ(FileKmxCh::ModelCodeFromSerial((97u << 17) | 0x10000u), 258u);
    EXPECT_EQ(FileKmxCh::ModelCodeFromSerial((99u << 17) | 0x10000u), 259u);
}

TEST(FileKmxCh, RecordBlocksCutByTheirOwnTimes)
{
    // Irregular records with an interval the records do not follow.
    Fields f = Records(269, 100, {{100, 1250}, {400, 1300}, {460, 1350}});
    f.interval = 60000;
    const FileKmxCh ch(f);

    auto block = OnlyBlock(ch);
    // No record lies before 50000, so nothing is removed. CutAfter(410000) then drops only the
    // 460000 record and shrinks the store to 2 × 10 bytes.
    block->CutBefore(50000);
    EXPECT_EQ(block->GetCount(), 3u);
    EXPECT_EQ(block->GetFirstTime(), 100000);

    block->CutAfter(410000);
    EXPECT_EQ(block->GetCount(), 2u);
    EXPECT_EQ(block->GetLastTime(), 400000);
    EXPECT_EQ(block->GetStore().size(), 20u);

    // Only the 400000 record survives, and its code 1300 decodes to 30.0.
    block->CutBefore(300000);
    EXPECT_EQ(block->GetCount(), 1u);
    EXPECT_EQ(block->GetFirstTime(), 400000);
    EXPECT_EQ(block->GetValue(0), 30.0);

    // Cutting past every record empties the block. First and last times become -1 and the store is
    // cleared.
    block->CutBefore(500000);
    EXPECT_EQ(block->GetCount(), 0u);
    EXPECT_EQ(block->GetFirstTime(), -1);
    EXPECT_EQ(block->GetLastTime(), -1);
    EXPECT_TRUE(block->GetStore().empty());

    // A second GetRawData call gives a fresh block untouched by the earlier cuts, and CutAfter(0)
    // removes all its records.
    auto all = OnlyBlock(ch);
    all->CutAfter(0);
    EXPECT_EQ(all->GetCount(), 0u);
    EXPECT_EQ(all->GetFirstTime(), -1);
    EXPECT_EQ(all->GetLastTime(), -1);

    // Interval samples cut as the base block does.
    auto codes = OnlyBlock(FileKmxCh(Interval(13, 100, 60000, {1250, 1300, 1350})));
    codes->CutAfter(170000);
    EXPECT_EQ(codes->GetCount(), 2u);
    EXPECT_EQ(codes->GetLastTime(), 160000);
}

TEST(FileKmxCh, TimeOffsetAndDeleteMoveAndCutRecords)
{
    Fields f = Records(269, 100, {{100, 1250}, {400, 1300}, {460, 1350}});
    f.interval = 60000;
    // MakeGCh wraps the channel so ShiftTime, cuts and counts run over its blocks.
    const auto gch = VnGraphFileLib::MakeGCh(FileKmxCh(f));
    gch->ShiftTime(3600500);
    const auto& block = *gch->GetBlocks().at(0);
    // The first time takes the full 3600500 ms offset, 100000 + 3600500 = 3700500. The record
    // times move by 3600000 only, giving 3700000, 4000000 and 4060000.
    EXPECT_EQ(block.GetFirstTime(), 3700500);
    EXPECT_EQ(BlockTimes(block), (std::vector<std::int64_t>{3700000, 4000000, 4060000}));

    // CutAfter drops 4060000 and CutBefore drops 3700000, leaving the single 4000000 record.
    gch->CutAfter(4000000);
    EXPECT_EQ(gch->GetCount(), 2u);
    EXPECT_EQ(gch->GetLastTime(), 4000000);
    gch->CutBefore(3800000);
    EXPECT_EQ(gch->GetCount(), 1u);
    EXPECT_EQ(gch->GetFirstTime(), 4000000);

    // The iterator's first loaded sample is the surviving record, with value 30.0 from code 1300.
    VnGraphFileLib::ChDataIterator it(*gch);
    it.Load();
    EXPECT_EQ(it.GetTime(), 4000000);
    EXPECT_EQ(it.GetValue(), 30.0);

    // Count records move too; interval samples keep their bytes.
    Fields counts;
    counts.type = 589;
    counts.startTime = 100;
    counts.count = 1;
    counts.bytes = Held(Records12({{100, 5}}));
    auto countBlock = OnlyBlock(FileKmxCh(counts));
    countBlock->ShiftTime(-60000);
    EXPECT_EQ(countBlock->GetTime(0), 40000);
    EXPECT_EQ(countBlock->GetValue(0), 5.0);
    auto codes = OnlyBlock(FileKmxCh(Interval(13, 100, 60000, {1250})));
    codes->ShiftTime(1000);
    EXPECT_EQ(codes->GetTime(0), 101000);
    EXPECT_EQ(codes->GetValue(0), 25.0);
}

namespace {

Fields FullFields()
{
    Fields f;
    f.serial = 0x5A2C0001;
    f.modelName = u"VR-71"_s;
    f.baseName = u"Office"_s;
    f.loggerName = u"温度計"_s;
    f.chName = u"Ch.1"_s;
    f.timeZone = u"Tokyo"_s;
    f.timeDiff = 540 * 60000;
    f.stdBias = 0;
    f.dstBias = -60 * 60000;
    f.startTime = 1600000000;
    f.type = 13;
    f.dataCode = 7;
    f.interval = 60000;
    f.count = 2;
    f.bytes = Held(Codes({1250, 999, 7}));  // one code more than the count
    f.upperLimit = 25.0;
    f.lowerLimit = -DBL_MAX;
    f.scaleExpr = u"1\n0"_s;
    f.chNumber = 2;
    return f;
}

ByteBuilder FullStream()
{
    ByteBuilder b;
    b.U8(0).U32(0x5A2C0001).Utf16(u"VR-71"_s).Utf16(u"温度計"_s).Utf16(u"Tokyo"_s);
    b.I32(540 * 60).U16(0).I16(0).I16(-3600).F64(1600000000.0).U16(13).U32(7).U16(0).I16(60);
    b.U32(2).F64(25.0).F64(-DBL_MAX).Utf16(u"1\n0"_s).U32(6);
    b.U16(1250).U16(999).U16(7);
    return b;
}

} // namespace

TEST(FileKmxCh, StreamFormRoundTrip)
{
    FileKmxCh ch(FullFields());
    std::ostringstream os(std::ios::binary);
    ch.SaveImpl(os);
    EXPECT_EQ(os.str(), FullStream().Bytes());

    FileKmxCh loaded;
    // The channel name set before loading survives LoadImpl, which shows that loading leaves
    // fields outside the stream form alone. Base name stays empty and channel number stays 0.
    loaded.SetChName(u"kept"_s);
    auto is = FullStream().Stream();
    loaded.LoadImpl(is);
    EXPECT_EQ(loaded.GetSerial(), 0x5A2C0001u);
    EXPECT_EQ(loaded.GetModelName(), u"VR-71"_s);
    EXPECT_EQ(loaded.GetLoggerName(), u"温度計"_s);
    EXPECT_EQ(loaded.GetTimeDiff(), 540 * 60000);
    EXPECT_EQ(loaded.GetDstBias(), -3600000);
    EXPECT_EQ(loaded.GetFirstTime(), 1600000000000);
    EXPECT_EQ(loaded.GetInterval(), 60000);
    EXPECT_EQ(loaded.GetCount(), 2u);
    EXPECT_EQ(loaded.GetUpperLimit(), 25.0);
    EXPECT_EQ(loaded.GetScaleExpr(), u"1\n0"_s);
    EXPECT_EQ(BlockValues(*OnlyBlock(loaded)), (std::vector<double>{25.0, -0.1}));
    // Not part of the stream form.
    EXPECT_TRUE(loaded.GetBaseName().isEmpty());
    EXPECT_EQ(loaded.GetChName(), u"kept"_s);
    EXPECT_EQ(loaded.GetChNumber(), 0);
    std::ostringstream again(std::ios::binary);
    loaded.SaveImpl(again);
    EXPECT_EQ(again.str(), FullStream().Bytes());

    // An interval of -1 comes back as 0; the clone keeps every field.
    Fields records = FullFields();
    // An interval of -1 is saved in a form that loads back as 0.
    records.interval = -1;
    FileKmxCh noInterval(records);
    std::stringstream ss(std::ios::in | std::ios::out | std::ios::binary);
    noInterval.SaveImpl(ss);
    FileKmxCh back;
    back.LoadImpl(ss);
    EXPECT_EQ(back.GetInterval(), 0);
    // Clone keeps base name, channel name and number, and its saved bytes equal the original's.
    const auto clone = noInterval.Clone();
    EXPECT_EQ(clone->GetClassName(), u"FileKmxCh"_s);
    EXPECT_EQ(clone->GetBaseName(), u"Office"_s);
    EXPECT_EQ(clone->GetChName(), u"Ch.1"_s);
    EXPECT_EQ(clone->GetChNumber(), 2);
    std::ostringstream cloned(std::ios::binary);
    std::static_pointer_cast<FileKmxCh>(clone)->SaveImpl(cloned);
    std::ostringstream original(std::ios::binary);
    noInterval.SaveImpl(original);
    EXPECT_EQ(cloned.str(), original.str());
}

TEST(FileKmxCh, StreamFormRefusals)
{
    const std::string full = FullStream().Bytes();
    // Cut before field: version, serial, model, logger, zone, diff, reserved, std, dst, start,
    // type, data code, reserved, interval, count, upper, lower, scale, byte count, bytes.
    const std::pair<std::size_t, int> truncations[] = {
        {0, 6130}, {1, 6132}, {5, 6133}, {17, 6134}, {25, 6135}, {37, 6136}, {41, 6137},
        {42, 6137}, {43, 6138}, {45, 6139}, {47, 6140}, {55, 6141}, {57, 6142}, {61, 6143},
        {63, 6144}, {65, 6145}, {69, 6146}, {77, 6147}, {85, 6148}, {93, 6149}, {97, 6150},
        {full.size() - 1, 6150},
    };
    for (const auto& [size, tag] : truncations) {
        SCOPED_TRACE(size);
        std::istringstream is(full.substr(0, size), std::ios::binary);
        FileKmxCh ch;
        const Result result = Thrown([&] { ch.LoadImpl(is); });
        EXPECT_EQ(result.code, 52);
        EXPECT_EQ(result.tag, tag);
        EXPECT_EQ(result.where, "VnGraphFileLib::FileKmxCh::LoadImpl");
    }

    // Fields that read fully but hold refused values fail with code 55. Version 1 gives 6131, a
    // byte count of 3 for a count of 2 gives 6151, and a NaN or 1e19 start time at offsets 47 to
    // 55 gives 6140.
    auto refusedWith = [](std::string bytes, int tag) {
        std::istringstream is(bytes, std::ios::binary);
        FileKmxCh ch;
        const Result result = Thrown([&] { ch.LoadImpl(is); });
        EXPECT_EQ(result.code, 55);
        EXPECT_EQ(result.tag, tag);
    };
    std::string version = full;
    version[0] = 1;
    refusedWith(version, 6131);
    std::string fewBytes = full;
    fewBytes[93] = 3;  // 3 sample bytes for a count of 2
    refusedWith(fewBytes, 6151);
    ByteBuilder nan;
    nan.Raw(full.substr(0, 47)).F64(std::nan("")).Raw(full.substr(55));
    refusedWith(nan.Bytes(), 6140);
    ByteBuilder huge;
    huge.Raw(full.substr(0, 47)).F64(1e19).Raw(full.substr(55));
    refusedWith(huge.Bytes(), 6140);
}

TEST(FileKmxCh, SaveRefusesValuesItsFieldsCannotHold)
{
    struct Row
    {
        const char* what;
        void (*edit)(Fields&);
        int tag;
    };
    const Row rows[] = {
        {"unset time difference", [](Fields& f) { f.timeDiff = std::numeric_limits<std::int64_t>::max(); }, 6105},
        {"time difference beyond 32 bits", [](Fields& f) { f.timeDiff = std::int64_t{3000000000} * 1000; }, 6105},
        {"standard bias beyond 16 bits", [](Fields& f) { f.stdBias = 40000 * 1000; }, 6107},
        {"unset daylight bias", [](Fields& f) { f.dstBias = std::numeric_limits<std::int64_t>::max(); }, 6108},
        {"start time beyond a double's integers", [](Fields& f) { f.startTime = (std::int64_t{1} << 53) + 1; }, 6109},
        {"type beyond 16 bits", [](Fields& f) { f.type = 0x10000; }, 6110},
        {"interval beyond 16 bits", [](Fields& f) { f.interval = 86400000; }, 6113},
        {"scale expression too long", [](Fields& f) { f.scaleExpr = QString(40000, u'x'); }, 6117},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Fields f = FullFields();
        row.edit(f);
        FileKmxCh ch(f);
        std::ostringstream os(std::ios::binary);
        const Result result = Thrown([&] { ch.SaveImpl(os); });
        EXPECT_EQ(result.code, 51);
        EXPECT_EQ(result.tag, row.tag);
        EXPECT_EQ(result.where, "VnGraphFileLib::FileKmxCh::SaveImpl");
        EXPECT_TRUE(os.str().empty());
    }
    // The extremes that fit are written.
    Fields edge = FullFields();
    edge.timeDiff = std::int64_t{-2147483648} * 1000;
    edge.interval = std::int64_t{32767} * 1000;
    FileKmxCh ch(edge);
    std::stringstream ss(std::ios::in | std::ios::out | std::ios::binary);
    ch.SaveImpl(ss);
    FileKmxCh back;
    back.LoadImpl(ss);
    EXPECT_EQ(back.GetTimeDiff(), edge.timeDiff);
    EXPECT_EQ(back.GetInterval(), edge.interval);
}

TEST(FileKmxCh, ClassesAreRegisteredByName)
{
    const auto ch = VnGraphFileLib::CreateChByClassName(u"FileKmxCh"_s);
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->GetClassName(), u"FileKmxCh"_s);
    EXPECT_EQ(VnGraphFileLib::GetChKindByClassName(u"FileKmxCh"_s), 0x1000u);
    EXPECT_NE(VnGraphFileLib::CreateChByKind(0x1000), nullptr);

    // A record block written and rebuilt through the block factory.
    const auto block = OnlyBlock(FileKmxCh(Records(269, 100, {{100, 1250}, {160, 999}})));
    std::stringstream ss(std::ios::in | std::ios::out | std::ios::binary);
    block->SaveImpl(ss);
    const auto rebuilt = VnGraphFileLib::GChRawDataFactory::Create(u"FileKmxChRawData"_s);
    rebuilt->LoadImpl(ss);
    EXPECT_EQ(rebuilt->GetClassName(), u"FileKmxChRawData"_s);
    EXPECT_EQ(BlockTimes(*rebuilt), (std::vector<std::int64_t>{100000, 160000}));
    EXPECT_EQ(BlockValues(*rebuilt), (std::vector<double>{25.0, -0.1}));
    const auto copy = rebuilt->Clone();
    EXPECT_EQ(BlockTimes(*copy), BlockTimes(*rebuilt));

    // The element size must be the layout's.
    ByteBuilder wrongSize;
    wrongSize.U8(0).U32(269).I64(0).I64(0).U32(0).U32(0).I64(-1).U32(0).U8(2);
    auto is = wrongSize.Stream();
    const Result result = Thrown([&] { VnGraphFileLib::GChRawDataFactory::Create(u"FileKmxChRawData"_s)->LoadImpl(is); });
    EXPECT_EQ(result.code, 55);
    EXPECT_EQ(result.tag, 820);
}
