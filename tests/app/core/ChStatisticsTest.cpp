/*
 * Checks the statistics of one channel between the two cursors A and B through the functions that
 * format each figure as text, on channels built by CommandFixture with known sample times. The
 * wave channel holds a no-value sample and a gap marker between two blocks, while the fast,
 * seconds and unknown channels vary the sample interval, which decides whether times and durations
 * show milliseconds. Each table row gives a channel, two cursor times and the eleven expected
 * texts, with ---- for a figure that cannot be computed. Further tests cover duration formatting,
 * the range taken from the graph's time-axis cursor, and the column titles.
 */
#include "CommandFixture.h"

#include "app/core/AppCh.h"
#include "app/core/ChStatistics.h"
#include "core/filelib/GCh.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/ChSampleRange.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cfloat>
#include <functional>

namespace {

using appcoretest::Block;
using appcoretest::CommandFixture;
using vngGraph::NoValue;

// 2024-01-01 00:00:00 UTC; the channels are recorded in Tokyo time, so their first sample shows
// 09:00:00.
constexpr std::int64_t kStart = 1'704'067'200'000;
// Cursor times are in seconds, so one minute of offset is 60.0.
constexpr double kMinute = 60.0;

class ChStatisticsTest : public CommandFixture {
protected:
    // Minutes 0 to 3: 1, 2, no value, 4; the gap marker (3 min + 1 ms); minutes 10 and 11: 10, 20.
    std::shared_ptr<AppCh> wave = MakeChannel(QStringLiteral("wave"), 13,
                                              {Block{kStart, 60000, {1, 2, NoValue, 4}},
                                               Block{kStart + 600000, 60000, {10, 20}}});
    // Every 10 ms: 1 to 6.
    std::shared_ptr<AppCh> fast = MakeChannel(QStringLiteral("fast"), 13, {Block{kStart, 10, {1, 2, 3, 4, 5, 6}}});
    // A 1000 ms interval makes times and durations show whole seconds only.
    std::shared_ptr<AppCh> seconds = MakeChannel(QStringLiteral("seconds"), 13, {Block{kStart, 1000, {1, 2, 3}}});
    // The same samples as seconds, but with the interval set to -1; the unknown interval makes the
    // texts show milliseconds, as for the 10 ms channel.
    std::shared_ptr<AppCh> unknown = [] {
        auto channel = MakeChannel(QStringLiteral("unknown"), 13, {Block{kStart, 1000, {1, 2, 3}}});
        channel->GetCh()->SetInterval(-1);
        return channel;
    }();

    // Seconds from the channel's first sample (whole seconds and halves are exact here).
    static double At(const std::shared_ptr<AppCh>& channel, double offsetSeconds)
    {
        // GetTimeMin is the time of the first sample, so At(wave, 180) is the sample at minute 3.
        return channel->GetTimeMin() + offsetSeconds;
    }
    // The time of the sample at the position, as the channel gives it.
    static double TimeOf(const std::shared_ptr<AppCh>& channel, std::size_t position)
    {
        // Takes every sample, from -DBL_MAX to DBL_MAX, and picks one by index; index 4 of wave is
        // the gap marker after the first block.
        return channel->GetSamples(-DBL_MAX, DBL_MAX, 0, 0).At(position).time;
    }

    // count, minimum, maximum, average, integrated, time A, value A, time B, value B, duration,
    // difference.
    static QStringList Texts(const ChStatistics& s)
    {
        return {StatCountText(s),     StatMinimumText(s), StatMaximumText(s), StatAverageText(s),
                StatIntegratedText(s), StatTimeAText(s),  StatValueAText(s),  StatTimeBText(s),
                StatValueBText(s),     StatDurationText(s), StatDifferenceText(s)};
    }
};

TEST_F(ChStatisticsTest, TextsBetweenTheCursors)
{
    // The gap marker sits 3 min + 1 ms after the first sample, between minutes 3 and 10.
    const double gap = TimeOf(wave, 4);
    ASSERT_EQ(wave->GetSamples(gap, gap, 0, 0).At(0).value, vngGraph::GapMark);
    const QString none = QStringLiteral("----");
    const struct {
        const char* name;
        std::shared_ptr<AppCh> channel;
        // In the first row, the no-value sample is counted, giving 4, but minimum, maximum, sum
        // and average use only 1, 2 and 4: integrated 7.0, average 7/3 shown as 2.3, and
        // difference B minus A, 4 - 1 = 3.0. Across the gap the count is 6 with the marker left
        // out, the sum 1+2+4+10+20 = 37 and the average 37/5 = 7.4.
        double a;
        double b;
        // Values A and B are ---- where a cursor meets no sample with a value, and the difference
        // then is too. Ending on the marker, B takes 4.0, the sample before it. From the marker to
        // minute 10 lasts 6:59.999, shown as 00:06:59 on this whole-second channel.
        QStringList texts;
    } cases[] = {
        {"inside, no-value sample counted", wave, At(wave, 0), At(wave, 3 * kMinute),
         {"4", "1.0", "4.0", "2.3", "7.0", "2024-01-01 09:00:00", "1.0", "2024-01-01 09:03:00", "4.0", "00:03:00", "3.0"}},
        {"reversed: A and B keep their cursors", wave, At(wave, 3 * kMinute), At(wave, 0),
         {"4", "1.0", "4.0", "2.3", "7.0", "2024-01-01 09:03:00", "4.0", "2024-01-01 09:00:00", "1.0", "-00:03:00", "-3.0"}},
        {"on one sample", wave, At(wave, kMinute), At(wave, kMinute),
         {"1", "2.0", "2.0", "2.0", "2.0", "2024-01-01 09:01:00", "2.0", "2024-01-01 09:01:00", "2.0", "00:00:00", "0.0"}},
        {"before and after the data, across the gap", wave, At(wave, -5 * kMinute), At(wave, 20 * kMinute),
         {"6", "1.0", "20.0", "7.4", "37.0", "2024-01-01 08:55:00", none, "2024-01-01 09:20:00", none, "00:25:00", none}},
        {"outside the data", wave, At(wave, 30 * kMinute), At(wave, 40 * kMinute),
         {"0", none, none, none, none, none, none, none, none, none, none}},
        {"in the gap", wave, At(wave, 5 * kMinute), At(wave, 8 * kMinute),
         {"0", none, none, none, none, none, none, none, none, none, none}},
        {"over only the gap marker", wave, gap, gap,
         {"0", none, none, none, none, "2024-01-01 09:03:00", none, "2024-01-01 09:03:00", none, "00:00:00", none}},
        {"ending on the gap marker: B before it", wave, At(wave, 2 * kMinute), gap,
         {"2", "4.0", "4.0", "4.0", "4.0", "2024-01-01 09:02:00", none, "2024-01-01 09:03:00", "4.0", "00:01:00", none}},
        {"A on the gap marker", wave, gap, At(wave, 10 * kMinute),
         {"1", "10.0", "10.0", "10.0", "10.0", "2024-01-01 09:03:00", none, "2024-01-01 09:10:00", "10.0", "00:06:59", none}},
        {"10 ms channel", fast, At(fast, 0), TimeOf(fast, 5),
         {"6", "1.0", "6.0", "3.5", "21.0", "2024-01-01 09:00:00.000", "1.0", "2024-01-01 09:00:00.050", "6.0",
          "00:00:00.050", "5.0"}},
        {"1 s channel", seconds, At(seconds, 0), At(seconds, 2),
         {"3", "1.0", "3.0", "2.0", "6.0", "2024-01-01 09:00:00", "1.0", "2024-01-01 09:00:02", "3.0", "00:00:02", "2.0"}},
        {"interval unknown", unknown, At(unknown, 0), At(unknown, 2),
         {"3", "1.0", "3.0", "2.0", "6.0", "2024-01-01 09:00:00.000", "1.0", "2024-01-01 09:00:02.000", "3.0",
          "00:00:02.000", "2.0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The statistics are built from the channel and the two times as given, so a reversed pair
        // gives a negative duration and difference.
        EXPECT_EQ(Texts(ChStatistics(c.channel.get(), c.a, c.b)), c.texts);
    }
}

// The duration in whole milliseconds first: no ".1000", seconds that agree with the fraction, and
// spans beyond 68 years.
TEST_F(ChStatisticsTest, Durations)
{
    // A half second before the first sample, so each end falls between samples of the 10 ms
    // channel.
    const double a = At(fast, -0.5);
    const struct {
        double span;
        const char* text;
    } cases[] = {
        {0.9996, "00:00:01.000"},
        {1.9996, "00:00:02.000"},
        {90061.25, "1day(s) 01:01:01.250"},
        {36524.0 * 86400 + 3723.5, "36524day(s) 01:02:03.500"},
    };
    // The span is rounded to whole milliseconds before it is split: 0.9996 s becomes 1000 ms, so
    // 00:00:01.000 rather than a fraction of .1000. 90061.25 s is 1 day plus 3661.25 s; the last
    // row runs past 68 years.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StatDurationText(ChStatistics(fast.get(), a, a + c.span)), QString::fromLatin1(c.text));
    }
    // From 0.5 s to -58.5 s is -59 s; the 10 ms channel shows milliseconds and the 1 s channel
    // does not.
    EXPECT_EQ(StatDurationText(ChStatistics(fast.get(), At(fast, 0.5), At(fast, -58.5))), QStringLiteral("-00:00:59.000"));
    EXPECT_EQ(StatDurationText(ChStatistics(seconds.get(), At(seconds, 0), At(seconds, -59))), QStringLiteral("-00:00:59"));
}

// The cursors of the graph's first time axis; without a graph, time axis or cursor there is no
// range, and the statistics are empty.
TEST_F(ChStatisticsTest, RangeOfTheGraphsCursors)
{
    const auto cursor = XAxis()->GetAxisCursor();
    ASSERT_TRUE(cursor);
    // The range of 0 to 1e10 seconds covers the channel times, which are near 1.7e9 seconds.
    cursor->SetRange(0, 1e10);
    cursor->SetCursor1(At(wave, 3 * kMinute));
    cursor->SetCursor2(At(wave, 0));
    double start = 0;
    double end = 0;
    // Start and end come back as cursor 1 and cursor 2, unsorted, so start is the later time here.
    ASSERT_TRUE(GetCalcRange(&start, &end));
    EXPECT_EQ(start, At(wave, 3 * kMinute));
    EXPECT_EQ(end, At(wave, 0));

    // Without a graph, GetCalcRange fails and leaves its outputs as they were, as the -1 shows;
    // statistics built from a channel alone then find no range, and every figure is empty.
    panes.graph = nullptr;
    start = end = -1;
    EXPECT_FALSE(GetCalcRange(&start, &end));
    EXPECT_EQ(start, -1);
    const QString none = QStringLiteral("----");
    EXPECT_EQ(Texts(ChStatistics(wave.get())), QStringList({"0", none, none, none, none, none, none, none, none, none, none}));
    // Only NoValue and GapMark are invalid; any other double, even -1e300, counts as a value.
    EXPECT_FALSE(IsValidSampleValue(NoValue));
    EXPECT_FALSE(IsValidSampleValue(vngGraph::GapMark));
    EXPECT_TRUE(IsValidSampleValue(-1e300));
}

TEST_F(ChStatisticsTest, ColumnTitles)
{
    // The titles follow the table's columns, with maximum before minimum unlike Texts; joining
    // them with '|' checks all thirteen in one comparison.
    const std::function<QString()> titles[] = {
        ColumnTitleNo,      ColumnTitleSerial,    ColumnTitleName,  ColumnTitleMaximum, ColumnTitleMinimum,
        ColumnTitleAverage, ColumnTitleIntegrated, ColumnTitleTimeA, ColumnTitleValueA, ColumnTitleTimeB,
        ColumnTitleValueB,  ColumnTitleDuration,  ColumnTitleDifference,
    };
    QStringList texts;
    for (const auto& title : titles)
        texts << title();
    EXPECT_EQ(texts.join(u'|'), QStringLiteral("No.|シリアル番号|チャンネル名|最大値|最小値|平均値|積算値|時刻(A)|値(A)|時刻(B)|値(B)|"
                                               "時間(B-A)|値(B-A)"));
}

}  // namespace
