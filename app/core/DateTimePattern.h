#pragma once

#include <QString>

#include <cstdint>

// How a time is written: a calendar pattern of the C library's time formatting (styles 0 to 5)
// or an elapsed time in days, hours, minutes and seconds (style 8).
class DateTimePattern {
public:
    enum : int { kElapsedStyle = 8 };

    // seconds + offset (seconds on the display time line): styles 0 to 5 cut toward zero to whole
    // seconds and written with the pattern (empty when the time cannot be broken down, as
    // FormatTimeStrftime); style 8 cut to a 32-bit count of seconds and written
    // "%dday %02d:%02d:%02d". With withMs, ".%03d" of the fraction's milliseconds follows (+0.01 ms
    // so that 0.25 s does not read as 249; the fraction is cut, never rounded into the next second).
    // Cuts to whole numbers saturate.
    QString Format(double seconds, double offset) const;
    // Format's text appended to `out`, reusing its storage.
    void Append(QString& out, double seconds, double offset) const;

    int style = 0;
    QString pattern;  // the time-formatting pattern of styles 0 to 5; empty for style 8
    bool withMs = false;
    bool englishMonthNames = false;  // month names of the "English" locale, else "Japanese"
};

// Resets the pattern object to `style` (empty pattern, both flags off) and sets the pattern of
// styles 0 to 5: 0 "%Y-%m-%d %H:%M:%S", 1 "%m-%d-%Y %H:%M:%S", 2 "%d-%m-%Y %H:%M:%S",
// 3 "%Y-%b-%d %H:%M:%S", 4 "%b-%d-%Y %H:%M:%S", 5 "%d-%b-%Y %H:%M:%S" (3 to 5 with English month
// names). Other styles keep the empty pattern.
void GetDateFormatPattern(DateTimePattern& pattern, int style);

// The time (whole seconds since 1970-01-01 00:00 UTC on the display time line, which already holds
// local time) broken down as UTC and written with the pattern under the "English" or "Japanese"
// names, in at most 63 characters; ".000" appended with `appendZeroMs`. Empty when the time lies
// outside 1970 to 3000 or the text does not fit.
QString FormatTimeStrftime(const QString& pattern, bool englishMonthNames, bool appendZeroMs,
                           std::int64_t seconds);

// A double cut toward zero to a whole number of the type's range; beyond it the nearest end, NaN 0.
std::int64_t SaturateToInt64(double value);
std::int32_t SaturateToInt32(double value);
