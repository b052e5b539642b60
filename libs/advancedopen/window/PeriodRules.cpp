/*
 * Date rules of the period control. They cover which types have a count, the picker span each type
 * gives relative to today, day and month arithmetic, and the conversion between picker values and
 * bounds in seconds. Span passes both ends through LocalMoment, so each moment is the one the C
 * library's local-time normalisation gives.
 */
#include "libs/advancedopen/window/PeriodRules.h"

#include <QDateTime>


#include <algorithm>
#include <ctime>

namespace vnadvopen::PeriodRules {

namespace {

const QTime DayStart(0, 0, 0);
const QTime DayEnd(23, 59, 59);

// 0 Sunday .. 6 Saturday.
int Weekday(QDate date)
{
    // dayOfWeek runs 1 Monday to 7 Sunday; % 7 turns Sunday into 0.
    return date.dayOfWeek() % 7;
}

// The first day of the week that the week type gives.
QDate WeekStart(std::uint32_t type, QDate today)
{
    const int weekday = Weekday(today);
    switch (type) {
    case 3:
        // Example, today a Wednesday (3): type 3 goes back 3 days to Sunday, 4 back 2 to Monday, 7
        // back 10 to the previous Sunday and 8 back 9 to the previous Monday.
        return today.addDays(-weekday);
    case 4:
        return today.addDays(-weekday + 1);
    case 7:
        return today.addDays(-weekday - 7);
    default:  // 8
        return today.addDays(-weekday - 6);
    }
}

PeriodPickers Span(QDate start, QDate end)
{
    PeriodPickers pickers;
    std::tie(pickers.startDate, pickers.startTime) = LocalMoment(start, DayStart);
    std::tie(pickers.endDate, pickers.endTime) = LocalMoment(end, DayEnd);
    return pickers;
}

}  // namespace

std::uint32_t NormaliseType(std::uint32_t type)
{
    return type > MaxType ? 0 : type;
}

bool HasCount(std::uint32_t type)
{
    return type == 2 || type == 5 || type == 6;
}

QDate LocalDate(std::int64_t now)
{
    return QDateTime::fromSecsSinceEpoch(now, Qt::LocalTime).date();
}

std::pair<QDate, QTime> LocalMoment(QDate date, QTime time)
{
    // The C library's normalisation, as the pickers' moments are made.
    std::tm local{};
    local.tm_year = date.year() - 1900;
    local.tm_mon = date.month() - 1;
    local.tm_mday = date.day();
    local.tm_hour = time.hour();
    local.tm_min = time.minute();
    local.tm_sec = time.second();
    // -1 lets mktime work out daylight saving itself, so a time in a skipped hour comes back
    // moved.
    local.tm_isdst = -1;
    const std::time_t moment = std::mktime(&local);
    std::tm shown{};
    // If the conversion fails, the input is returned unchanged.
    if (moment == std::time_t(-1) || localtime_r(&moment, &shown) == nullptr)
        return {date, time};
    return {QDate(shown.tm_year + 1900, shown.tm_mon + 1, shown.tm_mday), QTime(shown.tm_hour, shown.tm_min, shown.tm_sec)};
}

PeriodPickers ForType(std::uint32_t type, int count, QDate today, const PeriodPickers& current)
{
    // Counts below 1 count as 1.
    const int days = std::max(count, 1);
    switch (NormaliseType(type)) {
    case 2:
        return Span(current.startDate, EndFromStartDays(current.startDate, days));
    case 3:
    case 4:
    case 7:
    case 8: {
        const QDate first = WeekStart(type, today);
        return Span(first, first.addDays(6));
    }
    case 5:
        return Span(StartFromEndDays(today, days), today);
    case 6: {
        // The month type ends on the last day of the current month. Example: count 3 in month M
        // starts on the first day of M-2.
        const QDate end(today.year(), today.month(), today.daysInMonth());
        return Span(StartFromEndMonths(end, ClampMonthCount(count)), end);
    }
    default:  // 0 and 1
        return current;
    }
}

QDate EndFromStartDays(QDate start, int count)
{
    return start.addDays(std::max(count, 1) - 1);
}

QDate StartFromEndDays(QDate end, int count)
{
    return end.addDays(-(std::max(count, 1) - 1));
}

int ClampMonthCount(int count)
{
    return std::clamp(count, 1, MaxMonthCount);
}

QDate StartFromEndMonths(QDate end, int count)
{
    const QDate first(end.year(), end.month(), 1);
    return first.addMonths(-(ClampMonthCount(count) - 1));
}

std::int64_t Boundary(std::uint32_t type, QDate date, QTime time, int timeOffset)
{
    if (NormaliseType(type) == 0)
        return -1;
    // The wall-clock values are read as UTC, then the offset is taken off. Example: offset 32400
    // moves the bound 32400 seconds earlier.
    return QDateTime(date, time, Qt::UTC).toSecsSinceEpoch() - timeOffset;
}

std::pair<QDate, QTime> PutBack(std::int64_t bound, int timeOffset)
{
    // Adds the offset back and reads the result as UTC, undoing Boundary.
    const QDateTime wallClock = QDateTime::fromSecsSinceEpoch(bound + timeOffset, Qt::UTC);
    return {wallClock.date(), wallClock.time()};
}

}  // namespace vnadvopen::PeriodRules
