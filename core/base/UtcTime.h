#pragma once

// UTC calendar fields of time values and their text in the form of the C library's time
// formatting, with the "English" and "Japanese" month, weekday and AM/PM names built in: nothing
// depends on the system's time zone or locales.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace UtcTime {

// The times that can be broken down: 1970-01-01 00:00:00 to 3000-12-31 23:59:59 UTC, in seconds.
inline constexpr std::int64_t kMinSeconds = 0;
inline constexpr std::int64_t kMaxSeconds = 32535215999;

// Broken-down UTC time. Month counts from 0 (January) and days from 1, as in the C library's
// struct tm; the year is the calendar year.
struct Fields {
    int year = 1970;
    int month = 0;   // 0 to 11
    int day = 1;     // 1 to 31
    int hour = 0;    // 0 to 23
    int minute = 0;  // 0 to 59
    int second = 0;  // 0 to 59
    int weekday = 4; // 0 = Sunday
    int yearDay = 0; // 0 = 1 January

    friend bool operator==(const Fields&, const Fields&) = default;
};

// The fields of a time in whole seconds; none outside kMinSeconds to kMaxSeconds.
std::optional<Fields> BreakDown(std::int64_t seconds);

// The fields of a time in seconds, first cut toward zero to whole seconds (so -0.5 is 0); none for
// NaN and outside the range.
std::optional<Fields> BreakDownSeconds(double seconds);

// The inverse of BreakDown with calendar normalisation: out-of-range month, day, hour, minute and
// second values carry into the larger fields (month 12 is January of the next year, day 0 the last
// day of the previous month, minute -1 the last minute of the previous hour). weekday and yearDay
// are ignored. None when the result lies outside kMinSeconds to kMaxSeconds.
std::optional<std::int64_t> Compose(const Fields& fields);

// The name tables of the C library's "English" and "Japanese" locales.
enum class Locale { English, Japanese };

// The text of the fields in the pattern, as the C library's wide-character time formatting gives it
// under the locale, into a buffer of bufferSize characters (terminator included). Conversions:
//   %a %A  weekday, abbreviated and full ("Sun", "Sunday" / "日", "日曜日")
//   %b %B  month, abbreviated and full ("Jan", "January" / "1", "1月")
//   %d day 01-31, %H hour 00-23, %I hour 01-12, %j day of the year 001-366, %m month 01-12,
//   %M minute 00-59, %p "AM"/"PM" ("午前"/"午後"), %S second 00-59, %U week of the year 00-53
//   (weeks from the first Sunday), %w weekday 0-6 (Sunday 0), %W week of the year 00-53 (weeks from
//   the first Monday), %y year 00-99, %Y year, %% a percent sign.
// Every other character is copied. An unknown conversion, a '%' at the end, or a text that does not
// fit the buffer gives an empty text, as the failing library call leaves an empty buffer.
QString Format(QStringView pattern, const Fields& fields, Locale locale, int bufferSize = 64);
// Format's text appended to `out`, whose earlier characters are kept and whose storage is reused;
// false, with `out` as it was, where Format gives an empty text for a failure.
bool AppendFormat(QString& out, QStringView pattern, const Fields& fields, Locale locale, int bufferSize = 64);

// Format of BreakDownSeconds (seconds); empty when the time cannot be broken down.
QString FormatSeconds(QStringView pattern, double seconds, Locale locale, int bufferSize = 64);

} // namespace UtcTime
