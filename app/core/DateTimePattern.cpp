/*
 * Turns seconds into text. Calendar styles break the saturated whole seconds down as UTC and apply
 * a pattern; the elapsed style writes days and clock fields. Either may add a millisecond part.
 * GetDateFormatPattern prepares a DateTimePattern for a style, and Format and Append then use it.
 */
#include "app/core/DateTimePattern.h"

#include "core/base/UtcTime.h"
#include "platform/res/FormatText.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

template <class Int>
Int Saturate(double value)
{
    // NaN compares false with everything, so it must be caught before the range checks.
    if (std::isnan(value))
        return 0;
    // The largest values are powers of two minus one; their doubles round up to the power.
    if (value >= static_cast<double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    if (value <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

UtcTime::Locale MonthNameLocale(bool english)
{
    return english ? UtcTime::Locale::English : UtcTime::Locale::Japanese;
}

QString MillisecondPart(double seconds)
{
    // The 0.01 lifts a product such as 249.9999 up to 250 before the cast cuts it.
    return FormatText(u".%03d", static_cast<int>(std::fmod(seconds, 1.0) * 1000.0 + 0.01));
}

}  // namespace

std::int64_t SaturateToInt64(double value)
{
    return Saturate<std::int64_t>(value);
}

std::int32_t SaturateToInt32(double value)
{
    return Saturate<std::int32_t>(value);
}

QString DateTimePattern::Format(double seconds, double offset) const
{
    QString text;
    Append(text, seconds, offset);
    return text;
}

void DateTimePattern::Append(QString& out, double seconds, double offset) const
{
    const double v = seconds + offset;
    if (style == kElapsedStyle) {
        const std::int32_t n = SaturateToInt32(v);
        // For example, n = 90061 gives "1day 01:01:01".
        out += FormatText(u"%dday %02d:%02d:%02d", n / 86400, (n % 86400) / 3600, (n % 3600) / 60,
                          n % 60);
    } else if (const std::optional<UtcTime::Fields> fields = UtcTime::BreakDown(SaturateToInt64(v))) {
        UtcTime::AppendFormat(out, pattern, *fields, MonthNameLocale(englishMonthNames));
    }
    if (withMs)
        out += MillisecondPart(v);
}

void GetDateFormatPattern(DateTimePattern& pattern, int style)
{
    static const char16_t* const patterns[] = {
        u"%Y-%m-%d %H:%M:%S", u"%m-%d-%Y %H:%M:%S", u"%d-%m-%Y %H:%M:%S",
        u"%Y-%b-%d %H:%M:%S", u"%b-%d-%Y %H:%M:%S", u"%d-%b-%Y %H:%M:%S",
    };
    pattern = DateTimePattern();
    pattern.style = style;
    // Any other style, 8 included, keeps the empty pattern and the non-English month names set by
    // the reset.
    if (style >= 0 && style <= 5) {
        pattern.pattern = QString::fromUtf16(patterns[style]);
        pattern.englishMonthNames = style >= 3;
    }
}

QString FormatTimeStrftime(const QString& pattern, bool englishMonthNames, bool appendZeroMs,
                           std::int64_t seconds)
{
    const std::optional<UtcTime::Fields> fields = UtcTime::BreakDown(seconds);
    if (!fields)
        return QString();
    QString text = UtcTime::Format(pattern, *fields, MonthNameLocale(englishMonthNames));
    if (appendZeroMs)
        text += QStringLiteral(".000");
    return text;
}
