#include "app/core/DateTimePattern.h"

#include "core/base/UtcTime.h"
#include "platform/res/FormatText.h"

#include <cmath>
#include <limits>

namespace {

template <class Int>
Int Saturate(double value)
{
    if (std::isnan(value))
        return 0;
    // The largest values are powers of two minus one; their doubles round up to the power.
    if (value >= static_cast<double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    if (value <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

QString MillisecondPart(double seconds)
{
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
    const double v = seconds + offset;
    QString text;
    if (style == kElapsedStyle) {
        const std::int32_t n = SaturateToInt32(v);
        text = FormatText(u"%dday %02d:%02d:%02d", n / 86400, (n % 86400) / 3600, (n % 3600) / 60,
                          n % 60);
    } else {
        text = FormatTimeStrftime(pattern, englishMonthNames, false, SaturateToInt64(v));
    }
    if (withMs)
        text += MillisecondPart(v);
    return text;
}

void GetDateFormatPattern(DateTimePattern& pattern, int style)
{
    static const char16_t* const patterns[] = {
        u"%Y-%m-%d %H:%M:%S", u"%m-%d-%Y %H:%M:%S", u"%d-%m-%Y %H:%M:%S",
        u"%Y-%b-%d %H:%M:%S", u"%b-%d-%Y %H:%M:%S", u"%d-%b-%Y %H:%M:%S",
    };
    pattern = DateTimePattern();
    pattern.style = style;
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
    QString text = UtcTime::Format(pattern, *fields,
                                   englishMonthNames ? UtcTime::Locale::English : UtcTime::Locale::Japanese);
    if (appendZeroMs)
        text += QStringLiteral(".000");
    return text;
}
