#include "core/graph/LabelGenerateAutoTime2.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using vngGraph::LabelGenerate;
using vngGraph::LabelGenerateAutoTime2;
using vngGraph::LabelGenerateParam;

using Ticks = std::vector<double>;

// Seconds since 1970 of a UTC date and time.
double Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return double(QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc()).toSecsSinceEpoch());
}

std::string Text(double t)
{
    const auto ms = static_cast<qint64>(std::floor(t * 1000 + 0.5));
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc())
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
        .toStdString();
}

std::vector<std::string> Texts(const Ticks& ticks)
{
    std::vector<std::string> texts;
    for (double t : ticks)
        texts.push_back(Text(t));
    return texts;
}

LabelGenerateParam Display(double lo, double hi, double scaleBand = 0, double subscaleBand = 0)
{
    LabelGenerateParam p;
    p.scaleBand = scaleBand;
    p.subscaleBand = subscaleBand;
    p.rangeMin = lo;
    p.rangeMax = hi;
    p.displayMin = lo;
    p.displayMax = hi;
    return p;
}

// Every tick on `step` seconds from `first`, `count` of them.
Ticks Every(double first, double step, int count)
{
    Ticks t;
    for (int i = 0; i < count; ++i)
        t.push_back(first + i * step);
    return t;
}

// Ticks and labels read UTC fields only: the tests run with the process in a time zone far from
// UTC (and with summer time) so that any use of local time shows.
class TimeLabels : public testing::Test {
protected:
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        m_hadTz = tz != nullptr;
        if (m_hadTz)
            m_oldTz = tz;
        setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
        tzset();
    }
    void TearDown() override
    {
        if (m_hadTz)
            setenv("TZ", m_oldTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_hadTz = false;
    std::string m_oldTz;
};

struct TimeCase {
    const char* name;
    LabelGenerateParam param;
    Ticks main;
    Ticks sub;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TimeCase& c, std::ostream* os)
{
    *os << c.name;
}

class TimeTicks : public TimeLabels, public testing::WithParamInterface<TimeCase> {};

TEST_P(TimeTicks, GivesTheTable)
{
    const TimeCase& c = GetParam();
    Ticks mainTicks{1}, subTicks{1};
    LabelGenerateAutoTime2().Generate(c.param, mainTicks, subTicks);
    EXPECT_EQ(Texts(mainTicks), Texts(c.main));
    EXPECT_EQ(Texts(subTicks), Texts(c.sub));
}

const double kT = Utc(2024, 3, 10, 10, 20);  // a Sunday, the day summer time starts in New York

INSTANTIATE_TEST_SUITE_P(
    Automatic, TimeTicks,
    testing::Values(
        // 3 hours: the first threshold not above 10800 s is 9000 s (level 19), sub level 22.
        TimeCase{"ThreeHours", Display(kT, kT + 10800), Every(Utc(2024, 3, 10, 11), 3600, 3),
                 Every(Utc(2024, 3, 10, 10, 30), 900, 12)},
        // The threshold counts as reached.
        TimeCase{"ExactlyTheThreshold", Display(kT, kT + 9000), Every(Utc(2024, 3, 10, 11), 3600, 2),
                 Every(Utc(2024, 3, 10, 10, 30), 900, 10)},
        // Below 0.002 s: level 44, millisecond ticks up to but not at the display maximum.
        TimeCase{"BelowTwoMilliseconds", Display(kT, kT + 0.0015), Every(kT, 0.001, 2),
                 Every(kT, 0.001, 2)},
        // 0.65 s: level 37 (0.2 s), sub level 38 (0.1 s), from the first step at or above lo.
        TimeCase{"SubSecond", Display(kT + 0.3, kT + 0.95), Every(kT + 0.4, 0.2, 3),
                 Every(kT + 0.3, 0.1, 7)},
        // No span: level 0 (5 years from the display minimum) and sub level 1.
        TimeCase{"ZeroSpanOnAWholeSecond", Display(Utc(1990, 1, 1), Utc(1990, 1, 1)),
                 Ticks{Utc(1990, 1, 1)}, Ticks{Utc(1990, 1, 1)}},
        TimeCase{"ZeroSpan", Display(kT + 0.5, kT + 0.5), Ticks{}, Ticks{}},
        TimeCase{"NegativeSpan", Display(kT, kT - 100), Ticks{}, Ticks{}},
        // 30 years: level 1, ten-year steps on calendar decades; sub level 3 (two years).
        TimeCase{"Decades", Display(Utc(1995, 6, 1), Utc(2025, 6, 1)),
                 Ticks{Utc(2000, 1, 1), Utc(2010, 1, 1), Utc(2020, 1, 1)},
                 Ticks{Utc(1996, 1, 1), Utc(1998, 1, 1), Utc(2000, 1, 1), Utc(2002, 1, 1),
                       Utc(2004, 1, 1), Utc(2006, 1, 1), Utc(2008, 1, 1), Utc(2010, 1, 1),
                       Utc(2012, 1, 1), Utc(2014, 1, 1), Utc(2016, 1, 1), Utc(2018, 1, 1),
                       Utc(2020, 1, 1), Utc(2022, 1, 1), Utc(2024, 1, 1)}},
        // The first second that can be broken down starts the ticks; -0.5 s counts as 0.
        TimeCase{"StartOfTheRange", Display(-0.5, 200), Every(0, 60, 4), Every(0, 15, 14)}),
    [](const auto& info) { return std::string(info.param.name); });

TimeCase Fixed(const char* name, double level, double lo, double hi, Ticks main)
{
    return TimeCase{name, Display(lo, hi, level), std::move(main), {}};
}

class FixedTimeTicks : public TimeLabels, public testing::WithParamInterface<TimeCase> {};

TEST_P(FixedTimeTicks, AlignOnCalendarBoundaries)
{
    const TimeCase& c = GetParam();
    Ticks mainTicks, subTicks;
    LabelGenerateAutoTime2().Generate(c.param, mainTicks, subTicks);
    EXPECT_EQ(Texts(mainTicks), Texts(c.main));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, FixedTimeTicks,
    testing::Values(
        Fixed("L1TenYears", 1, Utc(1985, 3, 1), Utc(2021, 1, 1),
              {Utc(1990, 1, 1), Utc(2000, 1, 1), Utc(2010, 1, 1), Utc(2020, 1, 1)}),
        Fixed("L3EvenYears", 3, Utc(2023, 3, 1), Utc(2028, 1, 1),
              {Utc(2024, 1, 1), Utc(2026, 1, 1), Utc(2028, 1, 1)}),
        Fixed("L5HalfYears", 5, Utc(2023, 8, 15), Utc(2025, 1, 1),
              {Utc(2024, 1, 1), Utc(2024, 7, 1), Utc(2025, 1, 1)}),
        Fixed("L6Quarters", 6, Utc(2024, 2, 15), Utc(2024, 12, 31),
              {Utc(2024, 4, 1), Utc(2024, 7, 1), Utc(2024, 10, 1)}),
        Fixed("L7TwoMonths", 7, Utc(2024, 2, 15), Utc(2024, 9, 1),
              {Utc(2024, 3, 1), Utc(2024, 5, 1), Utc(2024, 7, 1), Utc(2024, 9, 1)}),
        // Month lengths and the leap day are the calendar's.
        Fixed("L8Months", 8, Utc(2024, 1, 15), Utc(2024, 4, 1),
              {Utc(2024, 2, 1), Utc(2024, 3, 1), Utc(2024, 4, 1)}),
        Fixed("L9Sundays", 9, Utc(2024, 3, 13, 5), Utc(2024, 4, 1),
              {Utc(2024, 3, 17), Utc(2024, 3, 24), Utc(2024, 3, 31)}),
        // 1970-01-01 was a Thursday: its Sunday lies before the range, so the first tick is the
        // next Sunday.
        Fixed("L9FirstWeek", 9, 0, Utc(1970, 1, 12), {Utc(1970, 1, 4), Utc(1970, 1, 11)}),
        // Day 1 becomes day -1, the last but one day of February (a leap year here).
        Fixed("L10FiveDaysAtMonthStart", 10, Utc(2024, 3, 1, 12), Utc(2024, 3, 15),
              {Utc(2024, 3, 4), Utc(2024, 3, 9), Utc(2024, 3, 14)}),
        Fixed("L11ThreeDays", 11, Utc(2024, 3, 7, 12), Utc(2024, 3, 15),
              {Utc(2024, 3, 8), Utc(2024, 3, 11), Utc(2024, 3, 14)}),
        Fixed("L12TwoDays", 12, Utc(2024, 3, 7, 12), Utc(2024, 3, 12),
              {Utc(2024, 3, 9), Utc(2024, 3, 11)}),
        Fixed("L13DaysOverTheLeapDay", 13, Utc(2024, 2, 27, 12), Utc(2024, 3, 2),
              {Utc(2024, 2, 28), Utc(2024, 2, 29), Utc(2024, 3, 1), Utc(2024, 3, 2)}),
        Fixed("L14HalfDays", 14, Utc(2024, 3, 10, 5), Utc(2024, 3, 11, 12),
              {Utc(2024, 3, 10, 12), Utc(2024, 3, 11), Utc(2024, 3, 11, 12)}),
        Fixed("L16FourHours", 16, Utc(2024, 3, 10, 21), Utc(2024, 3, 11, 9),
              {Utc(2024, 3, 11), Utc(2024, 3, 11, 4), Utc(2024, 3, 11, 8)}),
        Fixed("L21TwentyMinutes", 21, Utc(2024, 3, 10, 23, 41), Utc(2024, 3, 11, 0, 40),
              {Utc(2024, 3, 11), Utc(2024, 3, 11, 0, 20), Utc(2024, 3, 11, 0, 40)}),
        Fixed("L25ThreeMinutes", 25, Utc(2024, 3, 10, 10, 1), Utc(2024, 3, 10, 10, 9),
              {Utc(2024, 3, 10, 10, 3), Utc(2024, 3, 10, 10, 6), Utc(2024, 3, 10, 10, 9)}),
        Fixed("L29TwentySeconds", 29, kT + 5, kT + 61, {kT + 20, kT + 40, kT + 60}),
        Fixed("L33ThreeSeconds", 33, kT + 58, kT + 64, {kT + 60, kT + 63}),
        Fixed("L35Seconds", 35, kT + 0.5, kT + 3, {kT + 1, kT + 2, kT + 3}),
        Fixed("L36HalfSeconds", 36, kT + 0.3, kT + 1.5, {kT + 0.5, kT + 1}),
        // A band is read as trunc(band + 0.1); out of 1 to 44 it is level 0 (5 years, not
        // aligned).
        Fixed("BandRounding", 18.95, Utc(2024, 3, 10, 10, 20), Utc(2024, 3, 10, 12, 20),
              {Utc(2024, 3, 10, 11), Utc(2024, 3, 10, 12)}),
        Fixed("LevelZero", 45, kT, Utc(2035, 1, 1), {kT, Utc(2029, 3, 10, 10, 20),
                                                      Utc(2034, 3, 10, 10, 20)})),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeLabels, FixedMainLevelKeepsTheAutomaticSubLevel)
{
    const double lo = Utc(2024, 3, 10, 10, 20);
    const double hi = lo + 7 * 86400;
    // A week: automatic level 12 (2 days), its sub level 13 (days).
    Ticks mainTicks, subTicks;
    LabelGenerateAutoTime2().Generate(Display(lo, hi, 13), mainTicks, subTicks);
    EXPECT_EQ(Texts(mainTicks), Texts(Every(Utc(2024, 3, 11), 86400, 7)));
    EXPECT_EQ(Texts(subTicks), Texts(Every(Utc(2024, 3, 11), 86400, 7)));

    LabelGenerateAutoTime2().Generate(Display(lo, hi, 19), mainTicks, subTicks);
    EXPECT_EQ(mainTicks.size(), 168u);
    EXPECT_EQ(Texts(subTicks), Texts(Every(Utc(2024, 3, 11), 86400, 7)));

    // A fixed sub level.
    LabelGenerateAutoTime2().Generate(Display(lo, hi, 13, 14), mainTicks, subTicks);
    EXPECT_EQ(Texts(subTicks), Texts(Every(Utc(2024, 3, 10, 12), 43200, 14)));
}

TEST_F(TimeLabels, AdjustRangeWidensToWholeMinutes)
{
    const LabelGenerateAutoTime2 g;
    const double ten = Utc(2024, 3, 10, 10);
    EXPECT_EQ(g.AdjustRange(ten + 30, ten + 300), std::make_pair(ten, ten + 360));
    // An end already on a minute moves a whole minute.
    EXPECT_EQ(g.AdjustRange(ten, ten + 300), std::make_pair(ten - 60, ten + 360));
}

TEST_F(TimeLabels, TooManyFixedTicksFallBackToTheAutomaticLevel)
{
    const double lo = Utc(2000, 1, 1);
    const double hi = Utc(2010, 1, 1);
    Ticks autoMain, autoSub, mainTicks, subTicks;
    LabelGenerateAutoTime2().Generate(Display(lo, hi), autoMain, autoSub);
    ASSERT_FALSE(autoMain.empty());
    // Milliseconds (level 44) and seconds (level 35) over ten years.
    LabelGenerateAutoTime2().Generate(Display(lo, hi, 44, 35), mainTicks, subTicks);
    EXPECT_EQ(mainTicks, autoMain);
    EXPECT_EQ(subTicks, autoSub);

    // Exactly the maximum count of a fixed level is still given.
    LabelGenerateAutoTime2().Generate(
        Display(lo, lo + double(LabelGenerate::kMaxTicks) - 0.5, 35), mainTicks, subTicks);
    EXPECT_EQ(mainTicks.size(), LabelGenerate::kMaxTicks);
}

// The next larger step of a request: one level up from the level its main ticks have.
TEST_F(TimeLabels, LargerStepIsTheLevelAbove)
{
    const double lo = Utc(2024, 3, 10, 10);
    const struct {
        const char* name;
        LabelGenerateParam param;
        double band;  // the band taken; 0: none
    } cases[] = {
        {"AutomaticThreeHours", Display(lo, lo + 10800), 18},  // level 19 (hours)
        {"FixedDays", Display(lo, lo + 10800, 13, 22), 12},
        {"FixedLevelCutShortIsAutomatic", Display(lo, lo + 10800 * 24, 44), 12},  // level 13 (days)
        {"TenYearsIsTheLargest", Display(lo, lo + 10800, 1), 0},
        {"NoSpan", Display(lo, lo), 0},
    };
    for (const auto& c : cases) {
        LabelGenerateParam param = c.param;
        EXPECT_EQ(LabelGenerateAutoTime2().TakeLargerStep(param), c.band != 0) << c.name;
        EXPECT_EQ(param.scaleBand, c.band != 0 ? c.band : c.param.scaleBand) << c.name;
        EXPECT_EQ(param.subscaleBand, c.param.subscaleBand) << c.name;
    }
}

TEST_F(TimeLabels, RangesOutsideTheCalendarEndQuickly)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double max = std::numeric_limits<double>::max();
    const double end = Utc(3000, 12, 31, 23, 59, 59);
    struct Case {
        const char* name;
        LabelGenerateParam param;
        std::size_t mainCount;
    } cases[] = {
        {"BeforeTheRange", Display(-1, 1e9), 0},
        {"NaN", Display(nan, 1e9), 0},
        {"NaNMaximum", Display(0, nan), 0},
        // From 1970 to the end of the range in decades: 1970 to 3000.
        {"ToInfinity", Display(0, inf), 104},
        {"ToDblMax", Display(0, max, 1, 1), 104},
        {"HugeValues", Display(1e17, std::nextafter(1e17, 2e17), 44, 44), 0},
        {"AfterTheRange", Display(end + 1, end + 1e6), 0},
        // Aligned into the range, the next decade lies beyond it.
        {"LastYear", Display(Utc(3000, 6, 1), end, 1, 1), 0},
        {"LastSecond", Display(end, end + 10, 35, 44), 1},
        {"HugeBand", Display(0, 100, 1e300, -1e300), 1},
    };
    for (const Case& c : cases) {
        Ticks mainTicks, subTicks;
        LabelGenerateAutoTime2().Generate(c.param, mainTicks, subTicks);
        EXPECT_EQ(mainTicks.size(), c.mainCount) << c.name;
        EXPECT_LE(subTicks.size(), LabelGenerate::kMaxTicks) << c.name;
        for (std::size_t i = 1; i < subTicks.size(); ++i)
            EXPECT_LT(subTicks[i - 1], subTicks[i]) << c.name;
    }
}

TEST_F(TimeLabels, CloneIsANewGeneratorWithoutObservers)
{
    struct Spy : vngGraph::Observer {} spy;
    const LabelGenerateAutoTime2 g(&spy);
    const auto clone = g.Clone();
    ASSERT_TRUE(std::dynamic_pointer_cast<LabelGenerateAutoTime2>(clone));
    EXPECT_TRUE(clone->GetObservers().empty());
    Ticks a, b, c, d;
    g.Generate(Display(kT, kT + 10800), a, b);
    clone->Generate(Display(kT, kT + 10800), c, d);
    EXPECT_EQ(a, c);
    EXPECT_EQ(b, d);
}

} // namespace
