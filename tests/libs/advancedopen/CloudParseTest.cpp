// The cloud-storage reply parsers, their field readers and the sample blocks, on answers built in
// memory.

#include "AdvOpenTestSupport.h"
#include "CloudReplies.h"
#include "libs/advancedopen/cloud/SkyLkrParsers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace SkyLkr;
using CloudReplies::Answer;
using CloudReplies::Line;
using CloudReplies::ParseAnswer;

namespace {

// QString::toStdString encodes UTF-8, so the Japanese fields reach the byte answers that Answer
// builds unchanged.
std::string Utf8(const QString& text)
{
    return text.toStdString();
}

// Each row fails a different header check, and the parser returns 0 before reading any body.
// StatusWord stays 0 when the length or tag check fails first. It holds the status only once the
// tag has passed; e.g. 4001 gives "SLRI (error code = 4001)".
TEST(CloudParse, HeaderChecksComeBeforeEveryBody)
{
    struct Row {
        const char* name;
        std::string answer;
        int statusWord;
        QString message;
    };
    // substr(0, 15) leaves one byte less than the 16-byte header that Answer writes.
    const Row rows[] = {
        {"15 bytes", Answer("SLRI", 2000, 0, 0).substr(0, 15), 0,
         "received data is not SLS response data. (1)"},
        {"other tag", Answer("SLDL", 2000, 0, 0), 0, "received data is not SLS response data. (2)"},
        {"status", Answer("SLRI", 4001, 0, 0, "x"), 4001, "SLRI (error code = 4001)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KS6RINFOParser parser;
        EXPECT_EQ(ParseAnswer(parser, row.answer), 0);
        EXPECT_EQ(parser.StatusWord(), row.statusWord);
        EXPECT_EQ(parser.Message(), row.message);
    }
}

// With a record count of 0 and no body, every text parser accepts the bare header. FGETParser,
// further down, rejects the same shape with error (1).
TEST(CloudParse, AnEmptyAnswerOfSixteenBytesIsGoodForEveryTextParser)
{
    // The queue starts with three records, so the final check shows that the data parser emptied
    // the queue it was given rather than appending to it.
    std::deque<HX4DLDATARecord> hx4Records(3);
    std::deque<KS6DLDATARecord> ks6Records;
    LISTParser list(QStringLiteral("kanda"), kDataKindKmx);
    HX4DLISTParser hx4List;
    KS6DLISTParser ks6List;
    HX4RINFOParser hx4Info;
    KS6RINFOParser ks6Info;
    HX4DLDATAParser hx4Data(hx4Records);
    KS6DLDATAParser ks6Data(ks6Records);
    // Each parser is paired with the tag it checks: LIST uses SLLT, the two lists SLDL, the device
    // infos SLRI and the data pages SLDD.
    const std::pair<SkyLkrRequestParser*, const char*> parsers[] = {
        {&list, "SLLT"},   {&hx4List, "SLDL"}, {&ks6List, "SLDL"}, {&hx4Info, "SLRI"},
        {&ks6Info, "SLRI"}, {&hx4Data, "SLDD"}, {&ks6Data, "SLDD"}};
    for (const auto& [parser, tag] : parsers) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(ParseAnswer(*parser, Answer(tag, 2000, 0, 0)), 1);
        EXPECT_EQ(parser->Message(), "OK");
    }
    EXPECT_TRUE(hx4Records.empty());
}

// SplitCsvLine splits on commas without quote handling and ends a line at "\r\n", a lone "\n" or a
// lone "\r"; it returns above 0 while a line was read. A comma at the very end of the text drops
// the empty last field ("a,b," gives two fields), while the same comma before a line end keeps it
// ("a,b,\n" gives three). Quotes and spaces stay in the fields.
TEST(CloudParse, SplitCsvLineReadsPlainFieldsLineByLine)
{
    struct Row {
        const char* text;
        std::vector<QStringList> lines;
    };
    const Row rows[] = {
        {"a,b\r\nc", {{"a", "b"}, {"c"}}},
        {"\n,\nx", {{""}, {"", ""}, {"x"}}},
        {"a,b,", {{"a", "b"}}},
        {"a,b,\n", {{"a", "b", ""}}},
        {"a\rb\n\"q\",", {{"a", "b"}, {"\"q\""}}},
        {" a , b ", {{" a ", " b "}}},
        {"", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const QString text = QString::fromUtf8(row.text);
        qsizetype pos = 0;
        QStringList fields;
        std::vector<QStringList> lines;
        while (SplitCsvLine(fields, text, pos) > 0)
            lines.push_back(fields);
        EXPECT_EQ(lines, row.lines);
        // Every row must consume the whole text, so pos ends at its size even when the last line
        // has no line end.
        EXPECT_EQ(pos, text.size());
    }
}

// ParseCSV reads one record of quoted fields and returns 1 on success; on a failure it leaves pos
// at the start of that record, which the stop column checks.
TEST(CloudParse, ParseCsvReadsQuotedRecordsAndRestoresThePositionOnAnError)
{
    struct Row {
        const char* text;
        std::vector<QStringList> records; // those read before the first failure
        qsizetype stop;                   // position after them
    };
    // Spaces and tabs around quoted fields are skipped, a doubled quote becomes one quote, and a
    // "\r" inside quotes is kept. Each of these fails and leaves the stop at that record's start
    // (4 after "\"a\"\n", or 0 when the first record fails): an unquoted field ("c"), a "\n"
    // inside quotes, a lone "\r" between records, an unclosed quote or an empty line.
    const Row rows[] = {
        {"\"a\",\"b\"\r\n\"c\"", {{"a", "b"}, {"c"}}, 12},
        {" \t\"a\"\t , \"b\" \n", {{"a", "b"}}, 14},
        {"\"say \"\"hi\"\"\",\"x\r y\"", {{"say \"hi\"", "x\r y"}}, 19},
        {"\"a\",", {{"a"}}, 4},
        {"\"a\"\n\"b\",c\n", {{"a"}}, 4},
        {"\"a\"\n\"b\nc\"", {{"a"}}, 4},
        {"\"a\"\r\"b\"", {}, 0},
        {"\"open", {}, 0},
        {"\n", {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const QString text = QString::fromUtf8(row.text);
        qsizetype pos = 0;
        QStringList fields;
        std::vector<QStringList> records;
        // The size check comes first, so a record ending exactly at the text end stops the loop
        // instead of calling ParseCSV on nothing.
        while (pos < text.size() && my::str::ParseCSV(fields, text, pos) == 1)
            records.push_back(fields);
        EXPECT_EQ(records, row.records);
        EXPECT_EQ(pos, row.stop);
    }
}

TEST(CloudParse, NumberTextsBecomeRawValues)
{
    // The expected raw values follow value × 10 + 1000 with the fraction dropped. "25.3" gives 253
    // + 1000 = 1253, and "-0.05" gives 999.5 and so 999. "6453.5" gives 65535, while "6453.6"
    // reaching 65536 is expected as 0. Texts with spaces, a lone sign, a leading zero, a bare
    // leading or trailing point, or an exponent without digits all give 0xEEEE.
    const std::pair<const char*, std::uint16_t> rows[] = {
        {"25.3", 1253},   {"-0.05", 999},  {"0", 1000},     {"-12.25", 877}, {"+3", 1030},
        {"1.5e1", 1150},  {"2E-1", 1002},  {"0.5", 1005},   {"6453.5", 65535}, {"6453.6", 0},
        {"12.", 0xEEEE},  {"012", 0xEEEE}, {"1e", 0xEEEE},  {"", 0xEEEE},    {"high", 0xEEEE},
        {" 1", 0xEEEE},   {"1 ", 0xEEEE},  {".5", 0xEEEE},  {"-", 0xEEEE},   {"1e+", 0xEEEE},
    };
    for (const auto& [text, raw] : rows)
        EXPECT_EQ(DecimalToRawValue(QString::fromUtf8(text)), raw) << text;

    // Hex digits of either case are read; nine digits are expected to clamp to 0xFFFFFFFF, and an
    // empty or non-hex text gives 0.
    const std::pair<const char*, std::uint32_t> hex[] = {
        {"1A2B", 0x1A2B}, {"ffffffff", 0xFFFFFFFF}, {"123456789", 0xFFFFFFFF}, {"", 0}, {"zz", 0}};
    for (const auto& [text, value] : hex)
        EXPECT_EQ(HexFieldToUInt(QString::fromUtf8(text)), value) << text;
}

// An HX4RINFO body of 40-field lines is read until a line with another field count, and the result
// then depends on whether the records read so far match the header count.
TEST(CloudParse, LineParsersEndAtALineOfAnotherLengthAndCheckEachRecord)
{
    // Lines end in empty fields, so each needs its line end.
    const QString good = Line(40, {{0, "1A000010"}, {7, "200"}, {8, "100"}}) + "\n";
    // Field 7 is read as the last data time and field 8 as the first, so 99 before 100 fails with
    // (1-1), keeping only the record before it.
    const QString backwards = Line(40, {{0, "1A000011"}, {7, "99"}, {8, "100"}}) + "\n";
    struct Row {
        const char* name;
        QString body;
        int count;
        int result;
        QString message;
        std::size_t kept;
    };
    // In "39 fields end" one record is kept against a count of 2, so it fails with (2). In "41
    // fields end" one record is kept against a count of 1 and succeeds. An empty line ends the
    // list like any short line.
    const Row rows[] = {
        {"two", good + good, 2, 1, "OK", 2},
        {"last before first", good + backwards + good, 3, 0, "parse received data error (1-1)", 1},
        {"39 fields end", good + Line(39, {}) + "\n" + good, 2, 0, "parse received data error (2)", 1},
        {"41 fields end", good + Line(41, {}) + "\n" + good, 1, 1, "OK", 1},
        {"empty line ends", good + "\n" + good, 2, 0, "parse received data error (2)", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HX4RINFOParser parser;
        EXPECT_EQ(ParseAnswer(parser, Answer("SLRI", 2000, row.count, 0, Utf8(row.body))), row.result);
        EXPECT_EQ(parser.Message(), row.message);
        EXPECT_EQ(parser.Values().size(), row.kept);
    }

    KS6DLISTParser entries;
    // A KS6 list line holds a serial and two times, the second being the last. The second line's
    // 299 falls before its 300, so only the first entry, with last time 200, is kept.
    EXPECT_EQ(ParseAnswer(entries, Answer("SLDL", 2000, 2, 0, "5C000001,100,200\n5C000001,300,299\n")), 0);
    EXPECT_EQ(entries.Message(), "parse received data error (1-1)");
    ASSERT_EQ(entries.Values().size(), 1u);
    EXPECT_EQ(entries.Values()[0]->serial, 0x5C000001u);
    EXPECT_EQ(entries.Values()[0]->lastTime, 200);
}

TEST(CloudParse, DeviceRecordsTakeTheirFields)
{
    HX4RINFOParser hx4;
    // Fields 9 and 11 are minutes turned into seconds: 540 × 60 gives the time difference 32400
    // and 60 × 60 the daylight bias 3600. Field 12 is a flag word: 6 sets flags 2 and 4, so only
    // the channel 1 upper and channel 2 lower limits are kept.
    const QString hx4Line = Line(40, {{0, "1a2b3c4d"}, {1, "倉庫の温度計"}, {2, "VR-71"}, {3, "本館"},
                                      {4, "7"}, {7, "1600000600"}, {8, "1600000000"}, {9, "540"},
                                      {11, "60"}, {12, "6"}, {13, "温度"}, {14, "13"}, {17, "25.3"},
                                      {18, "-5"}, {22, "湿度"}, {23, "14"}, {26, "90"}, {27, "-0.05"}}) + "\n";
    ASSERT_EQ(ParseAnswer(hx4, Answer("SLRI", 2000, 1, 0, Utf8(hx4Line))), 1);
    const HX4RINFOValue& d = *hx4.Values().at(0);
    EXPECT_EQ(d.serial, 0x1A2B3C4Du);
    EXPECT_EQ(d.deviceName, "倉庫の温度計");
    EXPECT_EQ(d.model, "VR-71");
    EXPECT_EQ(d.groupName, "本館");
    EXPECT_EQ(d.int4, 7);
    EXPECT_EQ(d.firstDataTime, 1600000000u);
    EXPECT_EQ(d.lastDataTime, 1600000600u);
    EXPECT_EQ(d.timeDiff, 32400);
    EXPECT_EQ(d.dstBias, 3600);
    EXPECT_EQ(d.ch1Name, "温度");
    EXPECT_EQ(d.ch1Kind, 13);
    EXPECT_EQ(d.ch1Upper, std::uint16_t{1253}); // flag 2
    EXPECT_EQ(d.ch1Lower, std::nullopt);        // flag 1 off
    EXPECT_EQ(d.ch2Name, "湿度");
    EXPECT_EQ(d.ch2Kind, 14);
    EXPECT_EQ(d.ch2Upper, std::nullopt);        // flag 8 off
    EXPECT_EQ(d.ch2Lower, std::uint16_t{999});  // flag 4

    KS6RINFOParser ks6;
    // KS6 lines have 21 fields, with the last time in field 4 ahead of the first time in field 5.
    // Offsets are again minutes: -300 × 60 gives -18000 and 30 × 60 gives 1800.
    const QString ks6Line = Line(21, {{0, "5C000002"}, {1, "冷凍庫"}, {2, "VR-60"}, {3, "倉庫"},
                                      {4, "1700000000"}, {5, "1690000000"}, {6, "-300"}, {8, "30"},
                                      {9, "ch-tag"}, {10, "269"}, {13, "mon-tag"}, {14, "t14"},
                                      {15, "15"}, {18, "t18"}}) + "\n";
    ASSERT_EQ(ParseAnswer(ks6, Answer("SLRI", 2000, 1, 0, Utf8(ks6Line))), 1);
    const KS6RINFOValue& k = *ks6.Values().at(0);
    EXPECT_EQ(k.serial, 0x5C000002u);
    EXPECT_EQ(k.deviceName, "冷凍庫");
    EXPECT_EQ(k.model, "VR-60");
    EXPECT_EQ(k.groupName, "倉庫");
    EXPECT_EQ(k.lastDataTime, 1700000000u);
    EXPECT_EQ(k.firstDataTime, 1690000000u);
    EXPECT_EQ(k.timeDiff, -18000);
    EXPECT_EQ(k.dstBias, 1800);
    EXPECT_EQ(k.chTag, "ch-tag");
    EXPECT_EQ(k.kindCode, 269);
    EXPECT_EQ(k.monitorTag, "mon-tag");
    EXPECT_EQ(k.text14, "t14");
    EXPECT_EQ(k.int15, 15);
    EXPECT_EQ(k.text18, "t18");
}

// A file-list record of `count` quoted fields.
QString Record(int count, std::initializer_list<std::pair<int, QString>> set)
{
    // The record is built by Line, split back at commas, and each field is quoted with any inner
    // quote doubled, giving the shape ParseCSV reads.
    QStringList fields = Line(count, set).split(u',');
    for (QString& field : fields)
        field = u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return fields.join(u',');
}

TEST(CloudParse, FileListsKeepTheListingUsersWholeRecords)
{
    // Fields 7 "1F" and 10 are hex serials. Fields 13 to 15 are minute offsets (540, 0 and 60
    // become 32400, 0 and 3600). Field 17 is the first time, 19 the interval and 20 the record
    // count.
    const QString kmx = Record(21, {{0, "kanda"}, {1, "41"}, {2, "本館 1F.kmx"}, {3, "t3"}, {4, "4"},
                                    {7, "1F"}, {9, "基地局"}, {10, "1a2b3c4d"}, {11, "VR-71"},
                                    {12, "温度計"}, {13, "540"}, {14, "0"}, {15, "60"},
                                    {17, "2000000000"}, {19, "86400"}, {20, "100000"}});
    LISTParser parser(QStringLiteral("kanda"), kDataKindKmx);
    // The second record is another user's, the third one field short; the last has no line end.
    const QString body = kmx + "\r\n" + QString(kmx).replace("kanda", "Kanda") + "\n" +
                         Record(20, {{0, "kanda"}}) + "\n" + kmx;
    // Only the two whole records of the exact user "kanda" are kept; the "Kanda" record and the
    // 20-field record are left out, and the answer still returns 0.
    EXPECT_EQ(ParseAnswer(parser, Answer("SLLT", 2000, 3, 0, Utf8(body))), 0);
    EXPECT_EQ(parser.Message(), "received data is invalid (2)");
    ASSERT_EQ(parser.Values().size(), 2u);
    const LISTValue& v = *parser.Values()[1];
    EXPECT_EQ(v.dataKind, kDataKindKmx);
    EXPECT_EQ(v.userId, "kanda");
    EXPECT_EQ(v.fileId, 41);
    EXPECT_EQ(v.fileName, "本館 1F.kmx");
    EXPECT_EQ(v.text3, "t3");
    EXPECT_EQ(v.int4, 4);
    EXPECT_EQ(v.baseSerial, 0x1Fu);
    EXPECT_EQ(v.baseName, "基地局");
    EXPECT_EQ(v.deviceSerial, 0x1A2B3C4Du);
    EXPECT_EQ(v.model, "VR-71");
    EXPECT_EQ(v.deviceName, "温度計");
    EXPECT_EQ(v.timeDiff, 32400);
    EXPECT_EQ(v.stdBias, 0);
    EXPECT_EQ(v.dstBias, 3600);
    EXPECT_EQ(v.firstTime, 2000000000);
    EXPECT_EQ(v.interval, 86400);
    EXPECT_EQ(v.count, 100000);
    // The last time is first + (count − 1) × interval: 2000000000 + 99999 × 86400 = 10639913600,
    // which needs 64 bits.
    EXPECT_EQ(v.lastTime, 2000000000 + std::int64_t{99999} * 86400); // past 32 bits

    // Two whole records under a header count of 2 succeed even though the body ends without a line
    // end.
    LISTParser two(QStringLiteral("kanda"), kDataKindKmx);
    EXPECT_EQ(ParseAnswer(two, Answer("SLLT", 2000, 2, 0, Utf8(kmx + "\n" + kmx))), 1);
    EXPECT_EQ(two.Message(), "OK");
}

TEST(CloudParse, FileListsOfKmpAndXmlFiles)
{
    // The zone is pinned to UTC, so the kmp date text is expected as UTC seconds.
    const aotest::PinnedTimeZone utc("UTC0");
    struct Row {
        const char* date;
        std::int64_t first;
    };
    // A short date is read as far as it goes, missing parts 0 (day 0 of month 0 of 2020).
    const Row rows[] = {{"20200102030405", 1577934245}, {"2020", 1575072000}, {"2020010", 1577750400}};
    // "20200102030405" is 2020-01-02 03:04:05, which is 1577934245. "2020010" reads month 01 and
    // day 0, which is 31 December 2019, 1577750400.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.date);
        LISTParser parser(QStringLiteral("kanda"), kDataKindKmp);
        const QString kmp = Record(10, {{0, "kanda"}, {1, "7"}, {2, "a.kmp"}, {5, row.date}, {6, "VR-50"},
                                        {7, "記録計"}, {8, "12"}, {9, "基地局"}});
        ASSERT_EQ(ParseAnswer(parser, Answer("SLLT", 2000, 1, 0, Utf8(kmp))), 1);
        const LISTValue& v = *parser.Values()[0];
        EXPECT_EQ(v.firstTime, row.first);
        EXPECT_EQ(v.lastTime, row.first);
        EXPECT_EQ(v.model, "VR-50");
        EXPECT_EQ(v.deviceName, "記録計");
        EXPECT_EQ(v.baseName, "基地局");
        EXPECT_EQ(v.count, 12);
        // The kmp record sets no offset fields, yet 32400 and 3600 are expected, with interval 0
        // and the last time equal to the first.
        EXPECT_EQ(v.timeDiff, 32400);
        EXPECT_EQ(v.dstBias, 3600);
        EXPECT_EQ(v.interval, 0);
    }

    LISTParser xml(QStringLiteral("kanda"), kDataKindXml);
    // One time in field 5 serves as both first and last, and field 7 "ff" is the hex base serial.
    // Fields 9 to 11 are minutes: -60, 1 and 2 become -3600, 60 and 120. No device name is given.
    const QString record = Record(12, {{0, "kanda"}, {1, "8"}, {2, "b.xml"}, {5, "1600000000"}, {7, "ff"},
                                       {8, "基地局"}, {9, "-60"}, {10, "1"}, {11, "2"}});
    ASSERT_EQ(ParseAnswer(xml, Answer("SLLT", 2000, 1, 0, Utf8(record))), 1);
    const LISTValue& v = *xml.Values()[0];
    EXPECT_EQ(v.baseSerial, 0xFFu);
    EXPECT_EQ(v.baseName, "基地局");
    EXPECT_EQ(v.firstTime, 1600000000);
    EXPECT_EQ(v.lastTime, 1600000000);
    EXPECT_EQ(v.timeDiff, -3600);
    EXPECT_EQ(v.stdBias, 60);
    EXPECT_EQ(v.dstBias, 120);
    EXPECT_TRUE(v.deviceName.isEmpty());
}

// A file fetch of the files (id, status, bytes).
std::string FileFetch(const std::vector<std::tuple<std::uint32_t, int, std::string>>& files)
{
    // Each file takes a 16-byte table entry: id (4 bytes), 4 zero bytes, status (2), content size
    // (4) and 2 zero bytes. All entries come first, and the contents follow in the same order.
    std::string table;
    std::string bytes;
    for (const auto& [id, status, content] : files) {
        CloudReplies::PutLe(table, id, 4);
        CloudReplies::PutLe(table, 0, 4);
        CloudReplies::PutLe(table, static_cast<std::uint16_t>(status), 2);
        CloudReplies::PutLe(table, content.size(), 4);
        CloudReplies::PutLe(table, 0, 2);
        // Only files with status 2000 add their bytes, though every entry records the content
        // size.
        if (status == 2000)
            bytes += content;
    }
    return Answer("SLFG", 2000, static_cast<int>(files.size()), 0, table + bytes);
}

TEST(CloudParse, FileFetchesPointIntoTheAnswerAndNeverPastIt)
{
    // Parse is called directly so that the answer string outlives the values, whose data pointers
    // point into it.
    std::string answer = FileFetch({{5, 2000, "first"}, {9, 2000, "second file"}}) + '\0';
    // The ids are the files asked for, in the order the table must hold them.
    FGETParser parser({5, 9});
    ASSERT_EQ(parser.Parse(answer.data(), answer.data() + answer.size()), 1);
    EXPECT_EQ(parser.Message(), "OK");
    ASSERT_EQ(parser.Values().size(), 2u);
    const FGETValue& second = *parser.Values()[1];
    EXPECT_EQ(second.fileId, 9u);
    EXPECT_EQ(second.status, 2000);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(second.data), second.size), "second file");

    struct Row {
        const char* name;
        std::string answer;
        std::vector<std::uint32_t> ids;
        QString message;
    };
    // Each row fails differently: no table at all gives (1), one file against two ids gives (2),
    // id 8 where 9 was asked gives (3-1), and a first file with status 4004 gives (4).
    const Row rows[] = {
        {"no body", Answer("SLFG", 2000, 0, 0), {}, "parse received data error (1)"},
        {"count", FileFetch({{5, 2000, "a"}}), {5, 9}, "parse received data error (2)"},
        {"order", FileFetch({{5, 2000, "a"}, {8, 2000, "b"}}), {5, 9}, "parse received data error (3-1)"},
        {"status", FileFetch({{5, 4004, "gone"}, {9, 2000, "b"}}), {5, 9}, "parse received data error (4)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FGETParser failing(row.ids);
        EXPECT_EQ(ParseAnswer(failing, row.answer), 0);
        EXPECT_EQ(failing.Message(), row.message);
    }

    // Every answer cut short fails without reading past its end (the sanitizer watches the reads).
    const std::string whole = FileFetch({{5, 2000, "first"}, {9, 2000, "second file"}});
    // Lengths start at 17, one byte past the header, and stop one short of the whole answer, so
    // each cut lands inside the table or a file's bytes.
    for (std::size_t length = 17; length < whole.size(); ++length) {
        std::vector<char> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        cut.push_back('\0');
        FGETParser truncated({5, 9});
        EXPECT_EQ(truncated.Parse(cut.data(), cut.data() + cut.size()), 0) << length;
    }
}

TEST(CloudParse, DataPagesFillTheRecordQueue)
{
    struct Row {
        const char* name;
        int count;
        std::string body;
        int result;
        QString message;
        std::size_t records;
    };
    // Page lines hold a time, a number and two values. "three lines for two" and "short page" show
    // that the line count must match the header, while the records read before the mismatch stay
    // in the queue.
    const Row rows[] = {
        {"two", 2, "100,7,25.3,\n160,8,-0.05,x\n", 1, "OK", 2},
        {"three lines for two", 2, "100,7,1,2\n160,8,1,2\n220,9,1,2\n", 0, "parse received data error (3)", 2},
        {"trailing comma, no line end", 1, "100,7,1,2,", 1, "OK", 1},
        {"trailing comma and line end", 1, "100,7,1,2,\n", 0, "parse received data error (2)", 0},
        {"short page", 3, "100,7,1,2\n160,8,1,2\n", 0, "parse received data error (2)", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Five records are put in beforehand; each row's expected size shows the parser replaced
        // them, e.g. "trailing comma and line end" leaves 0.
        std::deque<KS6DLDATARecord> records(5, KS6DLDATARecord{1, 2, 3, 4});
        KS6DLDATAParser parser(records);
        EXPECT_EQ(ParseAnswer(parser, Answer("SLDD", 2000, row.count, 1700000000, row.body)), row.result);
        EXPECT_EQ(parser.Message(), row.message);
        // The continuation comes from the header and is expected in every row, failed ones
        // included.
        EXPECT_EQ(parser.Continuation(), 1700000000u);
        EXPECT_EQ(records.size(), row.records);
    }

    std::deque<HX4DLDATARecord> records;
    HX4DLDATAParser parser(records);
    // Numbers are 16 bits here: 65535 is kept and 65536 is expected as 0. An empty or non-numeric
    // value gives 0xEEEE, and "-0.05" gives 999 as in the raw value rows.
    ASSERT_EQ(ParseAnswer(parser, Answer("SLDD", 2000, 2, 0, "100,65535,25.3,\n160,65536,-0.05,x\n")), 1);
    EXPECT_EQ(records[0].time, 100);
    EXPECT_EQ(records[0].number, 65535);
    EXPECT_EQ(records[0].value1, 1253);
    EXPECT_EQ(records[0].value2, 0xEEEE);
    EXPECT_EQ(records[1].number, 0);
    EXPECT_EQ(records[1].value1, 999);
    EXPECT_EQ(parser.Continuation(), 0u);
}

TEST(CloudParse, BlocksTakeTheNextNumberAtTheirInterval)
{
    struct Row {
        const char* name;
        std::vector<HX4DLDATARecord> records;
        std::vector<bool> taken;
    };
    // The second record must carry the next number (65535 wraps to 0) and a later time, and it
    // sets the interval. Each later record needs the next number and a time exactly one interval
    // on. In "600 then 1200", 1800 is two intervals past 600 and is refused, while 1200 is taken.
    const Row rows[] = {
        {"numbers wrap", {{100, 65534, 1, 2}, {160, 65535, 1, 2}, {220, 0, 1, 2}}, {true, true, true}},
        {"600 then 1200", {{0, 7, 1, 2}, {600, 8, 1, 2}, {1800, 9, 1, 2}, {1200, 9, 1, 2}},
         {true, true, false, true}},
        {"number skipped", {{0, 7, 1, 2}, {600, 9, 1, 2}}, {true, false}},
        {"time not later", {{600, 7, 1, 2}, {600, 8, 1, 2}, {0, 8, 1, 2}}, {true, false, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HX4DLDATABlock block;
        std::vector<bool> taken;
        for (const auto& record : row.records)
            taken.push_back(block.TryAppend(record));
        EXPECT_EQ(taken, row.taken);
    }

    HX4DLDATABlock block;
    for (const HX4DLDATARecord& record : {HX4DLDATARecord{1000, 7, 11, 21}, {1600, 8, 12, 22}})
        ASSERT_TRUE(block.TryAppend(record));
    EXPECT_EQ(block.filled, 1);
    EXPECT_EQ(block.firstTime, 1000);
    EXPECT_EQ(block.lastTime, 1600);
    EXPECT_EQ(block.lastNumber, 8);
    // 1600 − 1000 gives the interval of 600, and each record's two values go to separate vectors.
    EXPECT_EQ(block.interval, 600);
    EXPECT_EQ(block.values1, (std::vector<std::uint16_t>{11, 12}));
    EXPECT_EQ(block.values2, (std::vector<std::uint16_t>{21, 22}));

    KS6DLDATABlock ks6;
    // KS6 numbers are signed 32-bit, so the next number after 2147483647 is -2147483648.
    EXPECT_TRUE(ks6.TryAppend({0, 2147483647, 1, 2}));
    EXPECT_TRUE(ks6.TryAppend({60, -2147483647 - 1, 1, 2}));

    // The monitor takes only records numbered 0, each later than the last one taken, so a second
    // record at time 100 is refused.
    KS6DLDATAMonitor monitor;
    EXPECT_FALSE(monitor.TryAppend({100, 5, 1, 2}));
    EXPECT_TRUE(monitor.TryAppend({100, 0, 1, 2}));
    EXPECT_FALSE(monitor.TryAppend({100, 0, 3, 4}));
    EXPECT_TRUE(monitor.TryAppend({130, 0, 3, 4}));
    EXPECT_EQ(monitor.firstTime, 100);
    EXPECT_EQ(monitor.lastTime, 130);
    ASSERT_EQ(monitor.items.size(), 2u);
    EXPECT_EQ(monitor.items[1].value1, 3);
}

} // namespace
