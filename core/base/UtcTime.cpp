/*
 * Converts between seconds since 1970-01-01 UTC and calendar fields, and formats fields with
 * strftime-like % conversions in English or Japanese names. BreakDown turns a count within
 * kMinSeconds..kMaxSeconds into a date by era arithmetic. Compose runs the reverse through
 * DaysFromCivil and carries month overflow into the year. AppendFormat writes into the caller's
 * string and removes its own output on any failure, so Format and FormatSeconds return either the
 * whole text or an empty one.
 */
#include "core/base/UtcTime.h"

#include <array>
#include <charconv>
#include <cmath>

namespace UtcTime {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Rounds toward negative infinity: FloorDiv(-1, 400) is -1 where plain / gives 0, so years before
// 0 fall into the right 400-year era.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1 to 12).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d)
{
    // Counts March as the first month, so a leap day ends the computed year and January and
    // February belong to the year before.
    y -= m <= 2;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    // Gives the day within the March-based year: March 1 gives (153*0+2)/5 = 0, and January 1
    // (index 10) gives (1530+2)/5 = 306.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The offset makes DaysFromCivil(1970, 1, 1) come out as 0: era 4 and doe 135080 give 584388 +
    // 135080 = 719468.
    return era * 146097 + doe - 719468;
}

const char16_t* const kEnglishWeekdays[] = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
const char16_t* const kEnglishWeekdaysFull[] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                                u"Thursday", u"Friday", u"Saturday"};
const char16_t* const kEnglishMonths[] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                          u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
const char16_t* const kEnglishMonthsFull[] = {u"January", u"February", u"March",     u"April",
                                              u"May",     u"June",     u"July",      u"August",
                                              u"September", u"October", u"November", u"December"};
const char16_t* const kJapaneseWeekdays[] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
const char16_t* const kJapaneseWeekdaysFull[] = {u"日曜日", u"月曜日", u"火曜日", u"水曜日",
                                                 u"木曜日", u"金曜日", u"土曜日"};
const char16_t* const kJapaneseMonths[] = {u"1", u"2", u"3", u"4",  u"5",  u"6",
                                           u"7", u"8", u"9", u"10", u"11", u"12"};
const char16_t* const kJapaneseMonthsFull[] = {u"1月", u"2月", u"3月",  u"4月",  u"5月",  u"6月",
                                               u"7月", u"8月", u"9月", u"10月", u"11月", u"12月"};

// The decimal digits (and sign) of the value, zeros in front up to `width` characters.
void AppendNumber(QString& out, int value, int width)
{
    // Sixteen characters hold any int with its sign, so to_chars always fits.
    std::array<char, 16> digits;
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    // The sign counts toward the width: 7 with width 2 gives "07", and -5 gives "-5" unpadded.
    for (auto n = end - digits.data(); n < width; ++n)
        out += u'0';
    out += QLatin1StringView(digits.data(), end);
}

} // namespace

std::optional<Fields> BreakDown(std::int64_t seconds)
{
    if (seconds < kMinSeconds || seconds > kMaxSeconds)
        return std::nullopt;
    // For seconds 86399, days is 0 and rest is 86399, which is 23:59:59 on 1970-01-01.
    const std::int64_t days = seconds / kSecondsPerDay;
    const std::int64_t rest = seconds % kSecondsPerDay;

    // Civil date of a day count (days since 1970-01-01, not negative here).
    const std::int64_t z = days + 719468;
    // Eras are 146097 days (400 years) counted from 0000-03-01, and doe is the day within the era.
    const std::int64_t era = z / 146097;
    const std::int64_t doe = z - era * 146097;
    // The three corrections remove the leap days of the 4-, 100- and 400-year steps, so doe 1460,
    // the last day of a four-year cycle, still gives yoe 3.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // The month index counts from March: mp 0 is March, 10 is January and 11 is February, with 153
    // days per five months.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February (m <= 2) move to the next civil year, which undoes the March shift.
    const int y = int(yoe + era * 400 + (m <= 2));

    Fields f;
    f.year = y;
    // The month is stored 0-based (0 is January), as Compose and AppendFormat read it.
    f.month = m - 1;
    f.day = d;
    f.hour = int(rest / 3600);
    f.minute = int(rest / 60 % 60);
    f.second = int(rest % 60);
    // Day 0 was a Thursday, so adding 4 puts Sunday at 0 and gives weekday 4 for days 0.
    f.weekday = int((days + 4) % 7);
    // The day of the year, 0 on January 1.
    f.yearDay = int(days - DaysFromCivil(y, 1, 1));
    return f;
}

std::optional<Fields> BreakDownSeconds(double seconds)
{
    // trunc rounds toward zero, so 1.9 reads as second 1. The negated test also rejects NaN, which
    // fails both comparisons.
    const double whole = std::trunc(seconds);
    if (!(whole >= double(kMinSeconds) && whole <= double(kMaxSeconds)))
        return std::nullopt;
    return BreakDown(std::int64_t(whole));
}

std::optional<std::int64_t> Compose(const Fields& f)
{
    // Month overflow carries into the year: year 2000, month 12 becomes 2001, month 0, and month
    // -1 becomes 1999, month 11.
    const std::int64_t months = std::int64_t(f.year) * 12 + f.month;
    const std::int64_t year = FloorDiv(months, 12);
    const int month = int(months - year * 12);
    // Day and time fields are not range-checked: day 0 is the last day of the previous month and
    // day 32 runs into the next month. The hour, minute and second carry the same way.
    const std::int64_t days = DaysFromCivil(year, month + 1, 1) + (std::int64_t(f.day) - 1);
    const std::int64_t seconds =
        days * kSecondsPerDay + std::int64_t(f.hour) * 3600 + std::int64_t(f.minute) * 60 + f.second;
    if (seconds < kMinSeconds || seconds > kMaxSeconds)
        return std::nullopt;
    return seconds;
}

QString Format(QStringView pattern, const Fields& f, Locale locale, int bufferSize)
{
    QString out;
    out.reserve(pattern.size() * 2);
    if (!AppendFormat(out, pattern, f, locale, bufferSize))
        return {};
    return out;
}

bool AppendFormat(QString& out, QStringView pattern, const Fields& f, Locale locale, int bufferSize)
{
    const bool english = locale == Locale::English;
    // Weekday and month are reduced modulo 7 and 12 so the name tables are never indexed outside
    // their bounds. A value of -1 becomes 6 (Saturday) or 11 (December).
    const int weekday = ((f.weekday % 7) + 7) % 7;
    const int month = ((f.month % 12) + 12) % 12;
    const qsizetype start = out.size();
    // A failure removes only what this call appended and keeps the caller's earlier text.
    const auto fail = [&out, start] {
        out.truncate(start);
        return false;
    };
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c != u'%') {
            out += c;
            continue;
        }
        // A '%' at the end of the pattern has no conversion letter, so the call fails.
        if (++i >= pattern.size())
            return fail();
        switch (pattern[i].unicode()) {
        case u'a':
            out += QStringView(english ? kEnglishWeekdays[weekday] : kJapaneseWeekdays[weekday]);
            break;
        case u'A':
            out += QStringView(english ? kEnglishWeekdaysFull[weekday] : kJapaneseWeekdaysFull[weekday]);
            break;
        case u'b':
            out += QStringView(english ? kEnglishMonths[month] : kJapaneseMonths[month]);
            break;
        case u'B':
            out += QStringView(english ? kEnglishMonthsFull[month] : kJapaneseMonthsFull[month]);
            break;
        case u'd':
            AppendNumber(out, f.day, 2);
            break;
        case u'H':
            AppendNumber(out, f.hour, 2);
            break;
        case u'I':
            // On the 12-hour clock, hours 0 and 12 show 12, and 13 shows 01.
            AppendNumber(out, f.hour % 12 == 0 ? 12 : f.hour % 12, 2);
            break;
        case u'j':
            // yearDay is 0-based while %j is 1-based, so January 1 gives 001.
            AppendNumber(out, f.yearDay + 1, 3);
            break;
        case u'm':
            AppendNumber(out, f.month + 1, 2);
            break;
        case u'M':
            AppendNumber(out, f.minute, 2);
            break;
        case u'p':
            out += QStringView(f.hour < 12 ? (english ? u"AM" : u"午前") : (english ? u"PM" : u"午後"));
            break;
        case u'S':
            AppendNumber(out, f.second, 2);
            break;
        case u'U':
            // Counts weeks with Sunday as the first day, and days before the first Sunday are week
            // 00. A Sunday January 1 gives (0+7-0)/7 = 1.
            AppendNumber(out, (f.yearDay + 7 - weekday) / 7, 2);
            break;
        case u'w':
            AppendNumber(out, weekday, 1);
            break;
        case u'W':
            // (weekday + 6) % 7 makes Monday 0 and Sunday 6, so a Sunday January 1 gives (0+7-6)/7
            // = 0.
            AppendNumber(out, (f.yearDay + 7 - (weekday + 6) % 7) / 7, 2);
            break;
        case u'y':
            // The two-digit year stays non-negative for negative years: -1 gives 99.
            AppendNumber(out, ((f.year % 100) + 100) % 100, 2);
            break;
        case u'Y':
            AppendNumber(out, f.year, 1);
            break;
        case u'%':
            out += u'%';
            break;
        default:
            // Any other conversion letter fails the whole call.
            return fail();
        }
    }
    // Output of bufferSize characters or more fails, so bufferSize 10 accepts at most 9. Only this
    // call's own text is counted.
    if (out.size() - start >= bufferSize)
        return fail();
    return true;
}

QString FormatSeconds(QStringView pattern, double seconds, Locale locale, int bufferSize)
{
    // Seconds outside the bounds, or NaN, give an empty text, as does a failed format.
    const std::optional<Fields> fields = BreakDownSeconds(seconds);
    if (!fields)
        return {};
    return Format(pattern, *fields, locale, bufferSize);
}

} // namespace UtcTime
