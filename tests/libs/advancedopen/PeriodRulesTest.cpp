/*
 * Checks PeriodRules, which turns a period type and count into start and end date-time pickers and
 * converts picker values to and from stored second counts. Each test pins the process time zone
 * with PinnedTimeZone, so local dates and daylight-saving gaps come out the same on every machine.
 */
#include "AdvOpenTestSupport.h"

#include "libs/advancedopen/window/PeriodRules.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

using vnadvopen::PeriodPickers;
namespace PeriodRules = vnadvopen::PeriodRules;

const QTime Midnight(0, 0, 0);
const QTime LastSecond(23, 59, 59);

// A whole-day span running from 00:00:00 on start to 23:59:59 on end, the shape every computed
// period in the table takes.
PeriodPickers Span(QDate start, QDate end)
{
    return {start, Midnight, end, LastSecond};
}

TEST(PeriodRules, PickersOfEachTypeOnTheLocalCalendar)
{
    const aotest::PinnedTimeZone zone("America/New_York");
    const QDate wednesday(2024, 3, 13);
    const QDate sunday(2024, 3, 10);  // daylight saving starts that day
    const PeriodPickers current{QDate(2024, 1, 30), QTime(8, 15, 0), QDate(2024, 2, 2), QTime(9, 0, 0)};

    struct Case {
        std::uint32_t type;
        int count;
        QDate today;
        PeriodPickers expected;
    };
    // Types 0, 9 and 1 return current unchanged. Type 5 gives count days ending today. Types 3 and
    // 4 give the week from Sunday or from Monday, and types 7 and 8 the week before. On a Sunday,
    // type 4 already gives the next Monday's week. Type 6 gives count whole months ending with
    // this one: 250 is clamped to 100, and December 2015 through March 2024 is exactly 100 months.
    // Type 2 gives count days from current's start date.
    for (const Case& c : std::vector<Case>{
             {0, 5, wednesday, current},
             {9, 5, wednesday, current},
             {1, 5, wednesday, current},
             {5, 7, wednesday, Span(QDate(2024, 3, 7), wednesday)},
             {5, 0, wednesday, Span(wednesday, wednesday)},
             {3, 1, wednesday, Span(QDate(2024, 3, 10), QDate(2024, 3, 16))},
             {4, 1, wednesday, Span(QDate(2024, 3, 11), QDate(2024, 3, 17))},
             {7, 1, wednesday, Span(QDate(2024, 3, 3), QDate(2024, 3, 9))},
             {8, 1, wednesday, Span(QDate(2024, 3, 4), QDate(2024, 3, 10))},
             {4, 1, sunday, Span(QDate(2024, 3, 11), QDate(2024, 3, 17))},
             {8, 1, sunday, Span(QDate(2024, 3, 4), sunday)},
             {6, 0, wednesday, Span(QDate(2024, 3, 1), QDate(2024, 3, 31))},
             {6, 250, wednesday, Span(QDate(2015, 12, 1), QDate(2024, 3, 31))},
             {6, 13, QDate(2024, 1, 20), Span(QDate(2023, 1, 1), QDate(2024, 1, 31))},
             {6, 2, QDate(2024, 2, 29), Span(QDate(2024, 1, 1), QDate(2024, 2, 29))},
             {2, 3, wednesday, Span(QDate(2024, 1, 30), QDate(2024, 2, 1))},
             {2, 0, wednesday, Span(QDate(2024, 1, 30), QDate(2024, 1, 30))},
         }) {
        EXPECT_EQ(PeriodRules::ForType(c.type, c.count, c.today, current), c.expected)
            << "type " << c.type << " count " << c.count << " " << c.today.toString(Qt::ISODate).toStdString();
    }
    // Counts below 1 become 1 and counts above 100 become 100; the type 6 cases with 0 and 250
    // rely on this.
    EXPECT_EQ(PeriodRules::ClampMonthCount(0), 1);
    EXPECT_EQ(PeriodRules::ClampMonthCount(250), 100);
    // Both helpers count the given day itself: 3 days from 30 October end on 1 November, and 2
    // days back from 3 November start on 2 November, even though 3 November is 25 hours long in
    // this zone.
    EXPECT_EQ(PeriodRules::EndFromStartDays(QDate(2024, 10, 30), 3), QDate(2024, 11, 1));
    EXPECT_EQ(PeriodRules::StartFromEndDays(QDate(2024, 11, 3), 2), QDate(2024, 11, 2));  // across the fall back

    // Today is the local date: 04:30 UTC is still the evening before in New York.
    EXPECT_EQ(PeriodRules::LocalDate(QDateTime(QDate(2024, 3, 10), QTime(4, 30), Qt::UTC).toSecsSinceEpoch()),
              QDate(2024, 3, 9));
}

TEST(PeriodRules, AMidnightTheZoneSkipsShowsTheMomentItBecomes)
{
    const aotest::PinnedTimeZone zone("America/Sao_Paulo");
    // 4 November 2018 has no local 00:00 in this zone, so LocalMoment moves the time forward to
    // 01:00 on the same date, and ForType type 5 carries that into its start time.
    const auto [date, time] = PeriodRules::LocalMoment(QDate(2018, 11, 4), Midnight);
    EXPECT_EQ(date, QDate(2018, 11, 4));
    EXPECT_EQ(time, QTime(1, 0, 0));
    EXPECT_EQ(PeriodRules::ForType(5, 1, QDate(2018, 11, 4), {}).startTime, QTime(1, 0, 0));
}

TEST(PeriodRules, BoundsAreWallClockAsUtcLessTheOffsetAndReadBackUnchanged)
{
    const aotest::PinnedTimeZone zone("America/New_York");
    const QDate day(2024, 3, 10);
    const std::int64_t noonAsUtc = QDateTime(day, QTime(12, 0), Qt::UTC).toSecsSinceEpoch();
    // Boundary reads the date and time as if they were UTC and subtracts the offset. Types 1 and 2
    // give that value, and types 0 and 9 give -1.
    EXPECT_EQ(PeriodRules::Boundary(1, day, QTime(12, 0), 0), noonAsUtc);
    EXPECT_EQ(PeriodRules::Boundary(2, day, QTime(12, 0), 3600), noonAsUtc - 3600);
    EXPECT_EQ(PeriodRules::Boundary(0, day, QTime(12, 0), 0), -1);
    EXPECT_EQ(PeriodRules::Boundary(9, day, QTime(12, 0), 0), -1);

    // Put back and read again: unchanged at daylight-saving changes and with any host offset.
    for (const std::int64_t stored : {std::int64_t{1710036000}, std::int64_t{1710039600}, std::int64_t{1730595600},
                                      std::int64_t{1}, std::int64_t{2000000000}}) {
        for (const int offset : {0, 3600, -32400, 12345}) {
            const auto [date, time] = PeriodRules::PutBack(stored, offset);
            EXPECT_EQ(PeriodRules::Boundary(1, date, time, offset), stored) << stored << " " << offset;
        }
    }
    const auto [date, time] = PeriodRules::PutBack(noonAsUtc, 0);
    EXPECT_EQ(date, day);
    EXPECT_EQ(time, QTime(12, 0));
}

}  // namespace
