/*
 * Covers the step from channels to index rows and back. ChInfoTypeOfCh and BuildChInfo turn a
 * channel into a ChInfo row, SearchResult combines rows into one result, and RefineChInfosToPeriod
 * narrows rows to a period. OpenFileForHost reopens the rows' files and hands their channels to a
 * FakeHost. Files are written with WriteKmx into a temporary folder and read back with OpenFile.
 * Channels report milliseconds, while rows and period settings hold seconds with D added.
 */
#include "AdvOpenTestSupport.h"

#include "core/filelib/GCh.h"
#include "core/filelib/OpenFile.h"
#include "libs/advancedopen/folderindex/ChExtraction.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cfloat>
#include <set>

namespace {

using namespace vnadvopen;
namespace Extract = vnadvopen::Extract;

constexpr std::int64_t U = 1600000000;   // first sample, seconds since 1970 UTC
// A first sample at U * 1000 milliseconds appears in rows and settings as D + U seconds.
constexpr std::int32_t D = 540 * 60;     // the files' time difference, seconds

// This places the model in the bits from 17 up, sets bit 16 on request and adds 0x21. Model 96,
// for example, gives 96 << 17 | 0x21 = 0xC00021.
std::uint32_t SerialOfModel(std::uint32_t model, bool bit16 = false)
{
    return (model << 17) | (bit16 ? 0x10000u : 0u) | 0x21u;
}

TEST(ChInfoTypeOfCh, NumberThenSerialKindsThenModelPositions)
{
    struct Case {
        int number;
        std::uint32_t serial;
        std::uint32_t type;
        int kind;
    };
    // A channel number decides before the serial: number 3 with model 96 and type 85 gives 3,
    // while number 0 gives 2. Under a serial the same type maps per model, so type 13 gives 3 for
    // model 96, 1 for 97 and 0 for 99 with bit 16. A type the model does not list, such as 66 for
    // model 96, gives 0.
    for (const Case& c : std::vector<Case>{
             {3, SerialOfModel(96), 85, 3},   {10, 0, 1001, 10},  {11, 0, 13, 100},
             {0, 0, 209, 101},                {0, 0, 1001, 0},    {0, 0, 14, 100},
             {0, 0, 65, 102},                 {0, 0, 66, 103},    {0, 0, 73, 104},
             {0, 0, 329, 105},                {0, 0, 85, 106},    {0, 0, 341, 107},
             {0, 0, 130, 108},                {0, 0, 146, 109},   {0, 0, 384, 109},
             {0, 0, 589, 110},                {0, 0, 352, 110},   {0, 0, 416, 111},
             {0, 0, 1000, 112},               {0, 0, 133, 0},
             {0, SerialOfModel(96), 85, 2},   {0, SerialOfModel(96), 73, 1},  {0, SerialOfModel(96), 13, 3},
             {0, SerialOfModel(96), 208, 4},  {0, SerialOfModel(96), 329, 5}, {0, SerialOfModel(96), 341, 6},
             {0, SerialOfModel(96), 66, 0},   {0, SerialOfModel(97), 13, 1},  {0, SerialOfModel(97), 589, 2},
             {0, SerialOfModel(99), 209, 2},  {0, SerialOfModel(99, true), 13, 0},
             {0, SerialOfModel(10), 13, 1},   {0, SerialOfModel(59), 14, 0},  {0, SerialOfModel(92), 777, 1},
             {0, SerialOfModel(93), 13, 1},   {0, SerialOfModel(98), 66, 1},  {0, SerialOfModel(98), 13, 2},
             {0, SerialOfModel(98), 208, 3},  {0, SerialOfModel(98), 85, 0},  {0, SerialOfModel(40), 13, 0},
         }) {
        VnGraphFileLib::GCh ch;
        ch.SetChNumber(c.number);
        ch.SetSerial(c.serial);
        ch.SetType(c.type);
        EXPECT_EQ(ChInfoTypeOfCh(ch), c.kind) << c.number << " " << std::hex << c.serial << std::dec << " " << c.type;
    }
}

TEST(BuildChInfo, NamesTimesAndTheSamplesExtremes)
{
    VnGraphFileLib::GCh bare;
    bare.SetTimeDiff(std::int64_t{D} * 1000);
    bare.SetSerial(SerialOfModel(93));
    bare.SetLoggerName(QStringLiteral("Logger"));
    bare.SetChName(QStringLiteral("Ch 1"));
    bare.SetFirstTime(U * 1000 + 999);
    bare.SetLastTime(U * 1000 + 60999);
    bare.SetInterval(60000);
    // A channel set up by hand has no samples, so only names, times and the fields taken from the
    // serial are filled.
    const auto row = BuildChInfo(7, 2, bare);
    EXPECT_EQ(row->file_id, 7);
    EXPECT_EQ(row->number, 2);
    EXPECT_EQ(row->serial, SerialOfModel(93));
    EXPECT_EQ(row->ch_info_type, 1);
    EXPECT_EQ(row->model_name, QStringLiteral("VR-93"));  // from the serial when the channel has none
    EXPECT_EQ(row->name, QStringLiteral("Logger Ch 1"));
    // A first time of U * 1000 + 999 ms becomes D + U seconds: the milliseconds are dropped and
    // the time difference is added. The last time likewise gives D + U + 60.
    EXPECT_EQ(row->first_data_time, D + U);
    EXPECT_EQ(row->last_data_time, D + U + 60);
    EXPECT_EQ(row->interval, 60000);
    // With no sample at all, both extremes are DBL_MAX, the value SearchResult treats as a channel
    // without samples.
    EXPECT_EQ(row->max_value, DBL_MAX);  // no sample at all
    EXPECT_EQ(row->min_value, DBL_MAX);
    EXPECT_EQ(row->upper_limit + row->lower_limit + row->invalid_data, 0);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.kmx"));
    // These are five samples a minute apart, one of them the no-data value 0xEEEE. The limits put
    // 1300 above the upper limit and 1050 below the lower one.
    auto ch = aotest::CelsiusCh("5A2C0001", 1, U, 60, {1100, 1300, 0xEEEE, 1200, 1050});
    ch.Set("upper_limit", "1250").Set("lower_limit", "1080");
    ASSERT_TRUE(aotest::WriteKmx(path, {ch}));
    std::vector<std::shared_ptr<VnGraphFileLib::ICh>> channels;
    ASSERT_EQ(VnGraphFileLib::OpenFile(path, channels).code, 0);
    const auto read = BuildChInfo(1, 0, *channels[0]);
    EXPECT_EQ(read->model_name, QStringLiteral("VR-10"));
    EXPECT_EQ(read->name, QStringLiteral("Office Logger1 Temp"));
    EXPECT_EQ(read->first_data_time, D + U);
    // Five samples span four intervals, so the last time is D + U + 240.
    EXPECT_EQ(read->last_data_time, D + U + 240);
    EXPECT_EQ(read->upper_limit, 1);
    EXPECT_EQ(read->lower_limit, 1);
    EXPECT_EQ(read->invalid_data, 1);
    // The extremes come from 1300 and 1050; the no-data sample takes no part.
    EXPECT_DOUBLE_EQ(read->max_value, 30.0);
    EXPECT_DOUBLE_EQ(read->min_value, 5.0);

    // Only no-data samples: the starting extremes stay.
    ASSERT_TRUE(aotest::WriteKmx(path, {aotest::CelsiusCh("5A2C0001", 1, U, 60, {0xEEEE, 0xEEEE})}));
    ASSERT_EQ(VnGraphFileLib::OpenFile(path, channels).code, 0);
    const auto empty = BuildChInfo(1, 0, *channels[0]);
    EXPECT_EQ(empty->invalid_data, 1);
    // Unlike the bare channel above, max keeps its starting -DBL_MAX here, since no sample counts.
    EXPECT_EQ(empty->max_value, -DBL_MAX);
    EXPECT_EQ(empty->min_value, DBL_MAX);
}

// A result row spans the times its channels with samples know: a time one channel does not know
// gives way to another's, and stays unknown when none knows it.
TEST(SearchResult, SpansTheKnownTimesOfTheChannelsWithSamples)
{
    constexpr std::int32_t None = Extract::NoDataTime;
    struct Ch {
        std::int32_t first, last;
        bool samples;
    };
    struct Case {
        const char* what;
        std::vector<Ch> chs;
        std::int32_t first, last;
    };
    // A None first time gives way to the other channel's 100, and None last times stay None. The
    // channel whose max_value is DBL_MAX is skipped, so its 10 and 20 do not count.
    for (const Case& c : std::vector<Case>{
             {"an unknown first time", {{100, 200, true}, {None, 300, true}}, 100, 300},
             {"no known last time", {{100, None, true}, {150, None, true}}, 100, None},
             {"a channel without samples", {{10, 20, false}, {100, None, true}}, 100, None},
         }) {
        SCOPED_TRACE(c.what);
        Extract::SearchResult row;
        for (const Ch& ch : c.chs) {
            auto channel = std::make_shared<Extract::ChInfo>();
            channel->first_data_time = ch.first;
            channel->last_data_time = ch.last;
            channel->max_value = ch.samples ? 20.0 : DBL_MAX;
            row.AddChannel(channel);
        }
        EXPECT_EQ(row.first_data_time, c.first);
        EXPECT_EQ(row.last_data_time, c.last);
    }
}

// Rows of files written into a test folder, as the index would hold them.
class ExtractionFiles : public ::testing::Test {
protected:
    // Each channel becomes a row numbered by its position in the file and carrying the file's
    // path, from which OpenFileForHost reopens it.
    Extract::ChInfoList Rows(const QString& name, std::int32_t fileId)
    {
        const QString path = dir.filePath(name);
        std::vector<std::shared_ptr<VnGraphFileLib::ICh>> channels;
        EXPECT_EQ(VnGraphFileLib::OpenFile(path, channels).code, 0);
        Extract::ChInfoList rows;
        for (std::size_t i = 0; i < channels.size(); ++i) {
            rows.push_back(BuildChInfo(fileId, std::int32_t(i), *channels[i]));
            rows.back()->path = path;
        }
        return rows;
    }

    // Rows are concatenated in order, so a test controls the order in which they are handed over.
    static Extract::ChInfoList Join(const Extract::ChInfoList& a, const Extract::ChInfoList& b)
    {
        Extract::ChInfoList rows = a;
        rows.insert(rows.end(), b.begin(), b.end());
        return rows;
    }

    QTemporaryDir dir;
    aotest::FakeHost host;
};

TEST_F(ExtractionFiles, MergedRecordingsReachTheHostAsOneChannelWhenTheyJoin)
{
    ASSERT_TRUE(aotest::WriteKmx(dir.filePath("1.kmx"), {aotest::CelsiusCh("5A2C0001", 1, U, 60, {1100, 1110, 1120})}));
    ASSERT_TRUE(aotest::WriteKmx(dir.filePath("2.kmx"), {aotest::CelsiusCh("5A2C0001", 1, U + 180, 60, {1130, 1140})}));
    ASSERT_TRUE(aotest::WriteKmx(dir.filePath("3.kmx"), {aotest::CelsiusCh("5A2C0001", 1, U + 600, 120, {1150})}));
    // Listed newest first: the hand-over orders by first time.
    const Extract::ChInfoList rows = Join(Join(Rows("3.kmx", 3), Rows("2.kmx", 2)), Rows("1.kmx", 1));

    PrmFavorite settings;
    settings.merge_ch = 1;
    // 1.kmx ends at U+120 and 2.kmx starts at U+180 with the same 60-second interval, so they join
    // into one channel of 3 + 2 = 5 samples from U to U+240.
    EXPECT_EQ(OpenFileForHost(host, settings, Join(Rows("2.kmx", 2), Rows("1.kmx", 1))), 1);
    ASSERT_EQ(host.channels.size(), 1u);
    EXPECT_EQ(host.classNames[0], QStringLiteral("GCh"));
    EXPECT_EQ(host.channels[0]->GetCount(), 5u);
    EXPECT_EQ(host.channels[0]->GetFirstTime(), U * 1000);
    EXPECT_EQ(host.channels[0]->GetLastTime(), (U + 240) * 1000);

    // The third recording has another interval: Join refuses, so the joined one goes first.
    host.channels.clear();
    // 3.kmx's 120-second interval stops the join, so it stays a second channel after the earlier,
    // joined one.
    EXPECT_EQ(OpenFileForHost(host, settings, rows), 1);
    ASSERT_EQ(host.channels.size(), 2u);
    EXPECT_EQ(host.channels[0]->GetCount(), 5u);
    EXPECT_EQ(host.channels[1]->GetCount(), 1u);
    EXPECT_EQ(host.channels[1]->GetFirstTime(), (U + 600) * 1000);

    // Without merging every row is a channel of its own, the earliest first.
    host.channels.clear();
    settings.merge_ch = 0;
    EXPECT_EQ(OpenFileForHost(host, settings, rows), 1);
    ASSERT_EQ(host.channels.size(), 3u);
    EXPECT_EQ(host.channels[0]->GetFirstTime(), U * 1000);
    EXPECT_EQ(host.channels[2]->GetFirstTime(), (U + 600) * 1000);

    // A host that refuses one channel makes the result 0.
    host.channels.clear();
    host.addChannelAnswer = 0;
    EXPECT_EQ(OpenFileForHost(host, settings, rows), 0);
}

TEST_F(ExtractionFiles, ThePeriodCutsTheChannelsInTheirOwnLocalTime)
{
    ASSERT_TRUE(aotest::WriteKmx(dir.filePath("1.kmx"), {aotest::CelsiusCh("5A2C0001", 1, U, 60, {1100, 1110, 1120, 1130})}));
    PrmFavorite settings;
    settings.start_time = D + U + 60;
    settings.end_time = D + U + 120;
    // The period D+U+60 to D+U+120 keeps the samples at U+60 and U+120, so two remain, starting at
    // (U+60) * 1000 ms.
    EXPECT_EQ(OpenFileForHost(host, settings, Rows("1.kmx", 1)), 1);
    ASSERT_EQ(host.channels.size(), 1u);
    EXPECT_EQ(host.channels[0]->GetCount(), 2u);
    EXPECT_EQ(host.channels[0]->GetFirstTime(), (U + 60) * 1000);

    // A period before the first sample leaves the channel empty: nothing is handed over.
    host.channels.clear();
    settings.start_time = 0;
    settings.end_time = D + U - 1;
    EXPECT_EQ(OpenFileForHost(host, settings, Rows("1.kmx", 1)), 0);
    EXPECT_TRUE(host.channels.empty());
}

// A row none of whose channels could be read handed nothing over: the answer is 0, so that the
// result list marks the row failed instead of sent, and the files are named.
TEST_F(ExtractionFiles, RowsWhoseFilesDoNotOpenHandNothingOver)
{
    ASSERT_TRUE(aotest::WriteKmx(dir.filePath("1.kmx"), {aotest::CelsiusCh("5A2C0001", 1, U, 60, {1100})}));
    Extract::ChInfoList rows = Rows("1.kmx", 1);
    rows[0]->number = 1;  // beyond the file's one channel
    auto missing = std::make_shared<Extract::ChInfo>();
    missing->path = dir.filePath("missing.kmx");
    auto negative = std::make_shared<Extract::ChInfo>(*rows[0]);
    negative->number = -1;
    rows.push_back(missing);
    rows.push_back(negative);
    std::set<QString> unread;
    // The three rows fail in different ways: a number beyond the file's one channel, a missing
    // file, and number -1. The first and third share 1.kmx, which the set lists once.
    EXPECT_EQ(OpenFileForHost(host, {}, rows, &unread), 0);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(unread, (std::set<QString>{dir.filePath("1.kmx"), dir.filePath("missing.kmx")}));
    std::vector<std::shared_ptr<VnGraphFileLib::ICh>> holder;
    EXPECT_FALSE(OpenRowChannel(*rows[0], holder));
}

TEST(RefineChInfosToPeriod, ByTheIntervalWhenNoFlagNeedsTheSamples)
{
    const std::int32_t S = 1000000;
    auto lead = std::make_shared<Extract::ChInfo>();
    lead->first_data_time = S - 90;
    lead->last_data_time = S + 10000;
    lead->interval = 60000;
    lead->path = QStringLiteral("/no/such/file.kmx");  // never opened on this path
    auto fast = std::make_shared<Extract::ChInfo>(*lead);
    fast->interval = 500;
    auto tail = std::make_shared<Extract::ChInfo>(*lead);
    tail->first_data_time = S;
    tail->last_data_time = S + 3700;

    PrmFavorite settings;
    settings.start_time = S;
    settings.end_time = S + 3600;
    // With no flag in the settings, rows move by whole intervals without opening the file. lead's
    // first time S-90 needs two 60-second steps to reach S+30. Its last time S+10000 steps back
    // 107 intervals, 6420 seconds, to S+3580, the last time not after S+3600.
    RefineChInfosToPeriod(settings, {lead, fast, tail});
    EXPECT_EQ(lead->first_data_time, S + 30);  // 90 s before the start moves 120 s
    EXPECT_EQ(lead->last_data_time, S + 3580);
    EXPECT_EQ(fast->first_data_time, S - 90);  // under a second: kept
    EXPECT_EQ(tail->first_data_time, S);
    // tail already starts on S, and its last time S+3700 steps back two intervals to S+3580.
    EXPECT_EQ(tail->last_data_time, S + 3580);

    settings.start_time = 0;
    settings.end_time = 0;
    auto untouched = std::make_shared<Extract::ChInfo>(*lead);
    // A start and end of 0 mean no period, so the row keeps its times.
    RefineChInfosToPeriod(settings, {untouched});
    EXPECT_EQ(untouched->first_data_time, lead->first_data_time);
}

TEST_F(ExtractionFiles, RefinementWalksTheSamplesForTheFlagsItFiltersOn)
{
    auto ch = aotest::CelsiusCh("5A2C0001", 1, U, 60, {1100, 1300, 0xEEEE, 1200});
    ch.Set("upper_limit", "1250");
    ASSERT_TRUE(aotest::WriteKmx(dir.filePath("1.kmx"), {ch}));

    PrmFavorite settings;
    settings.upper_limit = 1;
    // Filtering on upper_limit needs the samples at U, U+60, U+120 and U+180. From D+U+100 on, the
    // first sample kept is at U+120 and the last at U+180.
    settings.start_time = D + U + 100;
    Extract::ChInfoList rows = Rows("1.kmx", 1);
    ASSERT_EQ(rows[0]->upper_limit, 1);
    ASSERT_EQ(rows[0]->invalid_data, 1);
    RefineChInfosToPeriod(settings, rows);
    EXPECT_EQ(rows[0]->first_data_time, D + U + 120);
    EXPECT_EQ(rows[0]->last_data_time, D + U + 180);
    EXPECT_EQ(rows[0]->upper_limit, 0);   // the high sample lies before the period
    EXPECT_EQ(rows[0]->invalid_data, 0);  // not filtered on: cleared

    settings.start_time = D + U + 30;
    settings.end_time = D + U + 150;
    settings.invalid_data = 1;
    rows = Rows("1.kmx", 1);
    // From D+U+30 to D+U+150, the samples at U+60 (1300, above the limit) and U+120 (no data)
    // remain. Both flags therefore stay 1, now that invalid_data is filtered on as well.
    RefineChInfosToPeriod(settings, rows);
    EXPECT_EQ(rows[0]->first_data_time, D + U + 60);
    EXPECT_EQ(rows[0]->last_data_time, D + U + 120);
    EXPECT_EQ(rows[0]->upper_limit, 1);
    EXPECT_EQ(rows[0]->invalid_data, 1);

    // A row whose file does not open is left as it was.
    rows = Rows("1.kmx", 1);
    rows[0]->path = dir.filePath("gone.kmx");
    rows[0]->interval = -1;
    RefineChInfosToPeriod(settings, rows);
    EXPECT_EQ(rows[0]->first_data_time, D + U);
    EXPECT_EQ(rows[0]->upper_limit, 1);
}

}  // namespace
