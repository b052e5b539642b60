#pragma once

// The period rules of the search pages' period control: which moments its four pickers show for
// each period type, and the period bounds read from them. Dates count on the local calendar of
// the process's time zone; the bounds are the picked wall-clock time counted as if it were UTC,
// less the host's time offset, so a bound put back into the pickers reads back unchanged.
//
// Period types, in the order of the control's items:
//   0 all data, 5 the last n days up to today, 3 this week from Sunday, 4 this week from Monday,
//   7 last week from Sunday, 8 last week from Monday, 6 the last n months up to this month,
//   1 a range, 2 n days from a picked start date.

#include <QDate>
#include <QTime>

#include <array>
#include <cstdint>
#include <utility>

namespace vnadvopen {

// What the period control's pickers show: local dates and times of day.
struct PeriodPickers {
    QDate startDate;
    QTime startTime;
    QDate endDate;
    QTime endTime;

    friend bool operator==(const PeriodPickers&, const PeriodPickers&) = default;
};

namespace PeriodRules {

inline constexpr std::uint32_t MaxType = 8;
inline constexpr int MaxMonthCount = 100;

// One item of the period-type combo: its text's string id and its type.
struct PeriodItem {
    unsigned int textId;
    std::uint32_t type;
};
inline constexpr std::array<PeriodItem, 9> Items = {{
    {128, 0}, {133, 5}, {131, 3}, {132, 4}, {149, 7}, {150, 8}, {134, 6}, {129, 1}, {130, 2},
}};

// Types above 8 count as 0.
std::uint32_t NormaliseType(std::uint32_t type);
// Whether the type has a count field (2 and 5: days, 6: months).
bool HasCount(std::uint32_t type);
// The local date at `now` (seconds since 1970).
QDate LocalDate(std::int64_t now);
// The date and time a picker shows for a local wall-clock time: the time itself, or, for a time
// that the local zone skips, the moment it is normalised to.
std::pair<QDate, QTime> LocalMoment(QDate date, QTime time);

// The pickers after the type is chosen on `today` with `count` in the count field (read as at
// least 1; for type 6 as ClampMonthCount): types 0 and 1 keep `current`; type 2 keeps the start
// date and sets the times and the end date; the other types set all four.
PeriodPickers ForType(std::uint32_t type, int count, QDate today, const PeriodPickers& current);

// Type 2: the end date of `count` days from the start date.
QDate EndFromStartDays(QDate start, int count);
// Type 5: the start date of `count` days up to the end date.
QDate StartFromEndDays(QDate end, int count);
// Type 6: the count field's number kept within 1..100.
int ClampMonthCount(int count);
// Type 6: the first day of the month `count` - 1 months before the end date's month.
QDate StartFromEndMonths(QDate end, int count);

// The bound of the picked date and time: -1 for type 0 (or above 8); else the wall-clock time
// counted as if it were UTC, in seconds since 1970, less `timeOffset` seconds.
std::int64_t Boundary(std::uint32_t type, QDate date, QTime time, int timeOffset);
// The picker date and time of a stored bound (above 0), such that Boundary gives it back.
std::pair<QDate, QTime> PutBack(std::int64_t bound, int timeOffset);

}  // namespace PeriodRules

}  // namespace vnadvopen
