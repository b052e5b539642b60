/*
 * Tests the CSV export of recorded channels. The fixture writes the installed parameters,
 * initializes the model, and builds each channel from sample blocks through Add, which registers
 * it both in the model and in the exporter's channel list. Export saves to a temporary file and
 * keeps the raw bytes, which are CP932 with CRLF line ends and every cell quoted. Each output
 * starts with three header lines: column numbers, names and units. After them come lines of merged
 * times, each giving a clock time and a day serial number, then one cell per channel.
 */
#include "AppCoreFixture.h"

#include "app/core/AppCh.h"
#include "app/core/DataTable.h"
#include "app/core/FileCsv.h"
#include "core/filelib/GCh.h"
#include "core/filelib/GChFixtures.h"
#include "support/CommaDecimalLocale.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTimeZone>

#include <cfloat>
#include <stdexcept>
#include <sstream>

namespace {

using appcoretest::AppCoreFixture;
using GChFixtures::FixedBlock;

constexpr std::int64_t kT0 = 1704067200000;  // 2024-01-01 00:00:00 UTC, 09:00 in Tokyo

class FileCsvTest : public AppCoreFixture {
protected:
    FileCsvTest()
    {
        // The parameters must be in place before Initialize reads them.
        WriteInstalledPrm();
        EXPECT_TRUE(model->Initialize());
    }

    // Every channel gets a 60000 ms interval and 1 decimal unless told otherwise; the channel is
    // returned so a test can change its interval or limits afterwards.
    std::shared_ptr<AppCh> Add(int type, const QString& name, std::vector<std::shared_ptr<VnGraphFileLib::GChRawData>> blocks,
                               int decimals = 1)
    {
        auto recorded = std::make_shared<VnGraphFileLib::GCh>(GChFixtures::Channel(std::move(blocks)));
        recorded->SetType(std::uint32_t(type));
        recorded->SetChName(name);
        recorded->SetDecimals(decimals);
        recorded->SetInterval(60000);
        auto channel = AppCh::Create(recorded);
        // Added to both lists: the model holds every channel a test made, while csv.channels
        // decides which are exported and can be reassigned by the test.
        model->channels.push_back(channel);
        csv.channels.push_back(channel);
        return channel;
    }

    // The file's bytes, CP932 turned back into text for readable comparisons.
    QString Export()
    {
        const QString path = dir.filePath(QStringLiteral("out.csv"));
        const VnGraphFileLib::Result result = csv.SaveFile(path);
        // 0 means the save succeeded; on failure the result's tag is printed with the assertion.
        EXPECT_EQ(result.code, 0) << result.tag;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
        // fromLatin1 maps each byte to one character, so the expected strings can spell CP932
        // bytes as \x escapes.
        return QString::fromLatin1(bytes);
    }

    QTemporaryDir dir;
    FileCsv csv;
    QByteArray bytes;
};

TEST_F(FileCsvTest, MergedLinesQuotedNamesAndEmptyCells)
{
    Add(13, QStringLiteral("温度 \"A\""), {FixedBlock(kT0, 60000, {20.26, 21.5})});
    Add(208, QStringLiteral("湿度ñ"), {FixedBlock(kT0 + 30000, 30000, {55.0, 56.0})}, 0);
    const QString text = Export();

    // Names and units in CP932: 温度 is 89 B7 93 78; ñ, which CP932 lacks, becomes '?'.
    EXPECT_TRUE(bytes.contains(QByteArray("\"\x89\xB7\x93\x78 \"\"A\"\"\"", 12)));
    // Embedded quotes are doubled inside the quoted cell, and no UTF-8 byte order mark precedes
    // the file.
    EXPECT_TRUE(bytes.contains(QByteArray("\"\x8E\xBC\x93\x78?\"", 7)));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(text.section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("\"Date/Time\",\"Date/Time\",\"No.1\",\"No.2\""));
    // Times from both channels are merged into one sorted list; a channel without a sample at a
    // time leaves an empty cell. 20.26 with 1 decimal gives 20.3. The second column is the day
    // serial: 2024-01-01 is day 45292, and 09:00 adds 9/24 = 0.375; 30 s more adds 30/86400,
    // giving 45292.3753472222.
    EXPECT_EQ(text.section(QStringLiteral("\r\n"), 2),
              QStringLiteral("\"\",\"\",\"\x81\x8B\x43\",\"%\"\r\n"
                             "\"2024-01-01 09:00:00\",\"45292.3750000000\",\"20.3\",\"\"\r\n"
                             "\"2024-01-01 09:00:30\",\"45292.3753472222\",\"\",\"55\"\r\n"
                             "\"2024-01-01 09:01:00\",\"45292.3756944444\",\"21.5\",\"56\"\r\n"));
}

TEST_F(FileCsvTest, TabsNewestFirstAndMilliseconds)
{
    Add(13, QStringLiteral("A"), {FixedBlock(kT0, 60000, {1.0, 2.0})});
    // Channel B's 500 ms interval makes every time cell carry milliseconds; its first sample is
    // 500 ms after 09:00, giving 45292.375 + 500/86400000 = 45292.3750057870.
    Add(145, QStringLiteral("B"), {FixedBlock(kT0 + 500, 60000, {3.0})})->GetCh()->SetInterval(500);
    csv.separator = FileCsv::kTab;
    csv.newestFirst = true;
    EXPECT_EQ(Export(), QStringLiteral("\"Date/Time\"\t\"Date/Time\"\t\"No.1\"\t\"No.2\"\r\n"
                                       "\"Date/Time\"\t\"Date/Time\"\t\"A\"\t\"B\"\r\n"
                                       "\"\"\t\"\"\t\"\x81\x8B\x43\"\t\"V\"\r\n"
                                       "\"2024-01-01 09:01:00.000\"\t\"45292.3756944444\"\t\"2.0\"\t\"\"\r\n"
                                       "\"2024-01-01 09:00:00.500\"\t\"45292.3750057870\"\t\"\"\t\"3.0\"\r\n"
                                       "\"2024-01-01 09:00:00.000\"\t\"45292.3750000000\"\t\"1.0\"\t\"\"\r\n"));
}

// The times carry milliseconds only when an exported channel records faster than once a second; an
// interval of -1 (samples with times of their own) does not count, any other below 1000 ms does.
TEST_F(FileCsvTest, MillisecondsOnlyBelowOneSecond)
{
    const struct
    {
        std::int64_t interval;
        const char* time;
    } rows[] = {
        {999, "\"2024-01-01 09:00:00.000\""},
        {1000, "\"2024-01-01 09:00:00\""},
        {60000, "\"2024-01-01 09:00:00\""},
        {-1, "\"2024-01-01 09:00:00\""},
        {-2, "\"2024-01-01 09:00:00.000\""},
    };
    // Each row adds a new channel but exports only that one; section 3 is the first data line, and
    // its first cell is the clock time.
    for (const auto& row : rows) {
        const auto channel = Add(145, QStringLiteral("V"), {FixedBlock(kT0, 60000, {1.0})});
        channel->GetCh()->SetInterval(row.interval);
        csv.channels = {channel};
        EXPECT_EQ(Export().section(QStringLiteral("\r\n"), 3, 3).section(u',', 0, 0), QLatin1String(row.time))
            << row.interval;
    }
}

TEST_F(FileCsvTest, GapLinesAndChannelsWithoutData)
{
    // Two blocks: the seam between them is a line of gaps alone, written empty. A channel without
    // samples gets no column, and the column numbers stay those of the channel list.
    Add(145, QStringLiteral("empty"), {});
    // The second block starts two intervals after the first, so 09:01 has no sample in any
    // exported channel and is written as an empty line.
    Add(145, QStringLiteral("V"), {FixedBlock(kT0, 60000, {1.0}), FixedBlock(kT0 + 120000, 60000, {2.0})});
    EXPECT_EQ(Export(), QStringLiteral("\"Date/Time\",\"Date/Time\",\"No.2\"\r\n"
                                       "\"Date/Time\",\"Date/Time\",\"V\"\r\n"
                                       "\"\",\"\",\"V\"\r\n"
                                       "\"2024-01-01 09:00:00\",\"45292.3750000000\",\"1.0\"\r\n"
                                       "\r\n"
                                       "\"2024-01-01 09:02:00\",\"45292.3763888889\",\"2.0\"\r\n"));

    // Removing V leaves only the channel without samples: the three header lines keep the two time
    // columns and no data lines follow.
    csv.channels.erase(csv.channels.begin() + 1);
    EXPECT_EQ(Export(), QStringLiteral("\"Date/Time\",\"Date/Time\"\r\n"
                                       "\"Date/Time\",\"Date/Time\"\r\n"
                                       "\"\",\"\"\r\n"));
}

// Lines are formatted in pages on several threads: a table of several pages comes out whole and
// in time order, the last page short.
TEST_F(FileCsvTest, PagesFormattedAtOnceAreWrittenInOrder)
{
    constexpr int kSamples = 5000;
    auto block = std::make_shared<VnGraphFileLib::RawDataValidInterval>();
    block->SetFirstTime(kT0);
    block->SetInterval(60000);
    for (int i = 0; i < kSamples; ++i)
        block->Append(i);
    Add(145, QStringLiteral("V"), {block}, 0);

    const QStringList lines = Export().split(QStringLiteral("\r\n"));
    // Three header lines, one line per sample, and an empty string after the final CRLF.
    ASSERT_EQ(lines.size(), 3 + kSamples + 1);
    EXPECT_TRUE(lines.back().isEmpty());
    for (int i = 0; i < kSamples; ++i) {
        // Each expected time is built independently at a fixed +9 hour offset, so a page written
        // out of order fails at its first misplaced line.
        const QDateTime time = QDateTime::fromMSecsSinceEpoch(kT0 + std::int64_t(i) * 60000, QTimeZone(9 * 3600));
        ASSERT_EQ(lines[3 + i].section(QLatin1Char(','), 0, 0),
                  QLatin1Char('"') + time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('"'))
            << "line " << 3 + i;
        // With 0 decimals, sample i is printed as the plain integer i.
        ASSERT_EQ(lines[3 + i].section(QLatin1Char(','), 2, 2), QStringLiteral("\"%1\"").arg(i)) << "line " << 3 + i;
    }
}

TEST_F(FileCsvTest, NumbersInTheCLocaleAndNoReading)
{
    Add(145, QStringLiteral("V"), {FixedBlock(kT0, 60000, {1.25})}, 2);
    // Switches to a locale whose decimal mark is a comma; the test is skipped when such a locale
    // cannot be set.
    const CommaDecimalLocale comma;
    if (!comma.IsActive())
        GTEST_SKIP() << comma.Why();
    // The numbers still use a dot, so formatting does not follow the active locale.
    EXPECT_TRUE(Export().endsWith(QStringLiteral("\"45292.3750000000\",\"1.25\"\r\n")));

    std::istringstream is("x");
    // The format is export only: both reading entry points throw logic_error.
    EXPECT_THROW(csv.LoadImpl(is), std::logic_error);
    EXPECT_THROW(csv.GetChannels(), std::logic_error);
}

// Every form a value or a time takes in a cell: signs, ties of the C library's rounding, values
// too long for a short buffer, the end of the values, marked and special values, milliseconds.
TEST_F(FileCsvTest, EveryFormOfNumberAndTime)
{
    const struct
    {
        int decimals;
        double value;
        const char* text;
    } rows[] = {
        {1, -12.34, "-12.3"},
        {1, 0.25, "0.2"},
        {1, 0.35, "0.3"},
        {1, 0.05, "0.1"},
        {0, 2.5, "2"},
        {0, 3.5, "4"},
        {0, -0.4, "-0"},
        {2, -0.0, "-0.00"},
        {4, 1.0 / 3.0, "0.3333"},
        {15, 0.1, "0.100000000000000"},
        {1, 1e20, "100000000000000000000.0"},
        {2, -123456789.125, "-123456789.12"},
        {1, 9.9e299,
         "989999999999999992499036313541053534294923969301055158116287507980906071178144741190881374913468"
         "443596534819548301015803224146395287904251704934441142611601386680084821525014381618313558445251"
         "451318870330711617136062476554520476228563957940237137543349508586985532953927930294611717910046"
         "190853947392.0"},
        {1, 1e300, ""},  // from here on no sample
    };
    // Every row becomes its own channel, all sampled at the same time 1.5 s after kT0. The ties
    // show that the printed digits follow the stored binary value: 0.25 is exact and rounds to
    // even (0.2), 0.35 is stored just below (0.3), and 0.05 just above (0.1). 2.5 and 3.5 round to
    // even; -0.4 keeps its sign as -0.
    for (const auto& row : rows)
        Add(145, QStringLiteral("V"), {FixedBlock(kT0 + 1500, 60000, {row.value})}, row.decimals);
    // Marked beyond its upper limit; a second sample half a second later leaves the others empty.
    const auto marked = Add(145, QStringLiteral("M"), {FixedBlock(kT0 + 1500, 500, {7.0, 1.0})});
    // 7.0 lies above the 5.0 upper limit and gets the after-mark; 1.0 is printed plain. The 500 ms
    // interval makes the times carry milliseconds.
    marked->GetCh()->SetUpperLimit(5.0);
    marked->GetCh()->SetInterval(500);
    csv.viewSetting.alarmMarking = 1;
    csv.viewSetting.upper.position = AlarmMarkSetting::kAfter;
    csv.viewSetting.upper.textAfter = QStringLiteral("↑");
    csv.viewSetting.invalidDataDisplay = 1;
    // DBL_MAX maps to its own text; in the expected second line that text fills every V column,
    // since those channels have no sample at 09:00:02.
    csv.viewSetting.specialValues = {{DBL_MAX, QStringLiteral("欠測")}};

    // 1.5 s after 09:00 gives 45292.375 + 1.5/86400 = 45292.3750173611; the second line, 0.5 s
    // later, gives 45292.3750231481.
    QString first = QStringLiteral("\"2024-01-01 09:00:01.500\",\"45292.3750173611\"");
    QString second = QStringLiteral("\"2024-01-01 09:00:02.000\",\"45292.3750231481\"");
    for (const auto& row : rows) {
        first += QStringLiteral(",\"") + QLatin1String(row.text) + u'"';
        second += QStringLiteral(",\"\x8C\x87\x91\xAA\"");  // 欠測
    }
    first += QStringLiteral(",\"7.0\x81\xAA\"\r\n");  // ↑
    second += QStringLiteral(",\"1.0\"\r\n");
    // Section 3 onward holds the two data lines, after the three header lines.
    EXPECT_EQ(Export().section(QStringLiteral("\r\n"), 3), first + second);
}

TEST_F(FileCsvTest, FailedWritesGiveTheLinesTag)
{
    Add(145, QStringLiteral("V"), {FixedBlock(kT0, 60000, {1.0})});
    std::ostringstream os;
    // The stream is bad before anything is written, so the first write fails and SaveImpl throws a
    // Result naming itself in where.
    os.setstate(std::ios::badbit);
    try {
        csv.SaveImpl(os);
        FAIL() << "no result thrown";
    } catch (const VnGraphFileLib::Result& result) {
        EXPECT_EQ(result.code, 51);
        EXPECT_EQ(result.tag, 7000);
        EXPECT_EQ(result.where, "FileCsv::SaveImpl");
    }
}

}  // namespace
