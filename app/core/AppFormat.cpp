/*
 * Turns channels, values, times and file results into the texts the application shows and exports.
 * FormatChCellText picks one of seventeen column formatters by index, and several of those leave
 * the cell empty for a channel with no samples. Values go through FormatChValue, intervals through
 * FormatRecordingInterval, conversions through FormatScaleExpr and times through FormatDateTimeMs.
 * Every date text reads its settings through DateInfo, which falls back to a static default when
 * no application state is found. Daylight-saving shifts use a saturating add, so a time near the
 * 64-bit ends is held there instead of wrapping.
 */
#include "app/core/AppFormat.h"

#include "app/core/AppCh.h"
#include "app/core/AppDateInfo.h"
#include "app/core/AppModel.h"
#include "app/core/AppUtility.h"
#include "app/core/DateTimePattern.h"
#include "app/core/PrmScaleExpr.h"
#include "app/core/ResourceDll.h"
#include "core/filelib/Result.h"
#include "platform/res/FormatText.h"

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <limits>

namespace {

constexpr int kColumnCount = 17;
constexpr std::int64_t kOneHourMs = 3600000;

// The header string of each column.
constexpr unsigned int kColumnHeaders[kColumnCount] = {
    2064, 2067, 2063, 2058, 2054, 2070, 2055, 2071, 2060, 2057, 2059, 2056, 2069, 2066, 2061, 2062, 2053,
};

using ColumnFormatter = QString (*)(const AppCh&);
// Indexed by the same column as kColumnHeaders, so both tables and the column numbers in the
// header comments must keep one order; inserting a column means editing all three.
constexpr ColumnFormatter kColumnFormatters[kColumnCount] = {
    FormatChNumber,     FormatChSerial,   FormatChName,      FormatChInterval,      FormatChDataCountText,
    FormatChUnit,       FormatChDecimalPlaces, FormatChUpperLimit, FormatChLowerLimit, FormatChFirstTime,
    FormatChLastTime,   FormatChTimeZone, FormatChDataType,  FormatChScaleExpr,     FormatChStat1,
    FormatChStat2,      FormatChStat3,
};

// a + b, held at the ends of the 64-bit range.
std::int64_t AddSaturating(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    // Overflow is only possible when a and b have the same sign, so b's sign picks the end: for
    // example, max − 10 plus one hour gives max, not a negative time.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

// The time whose day serial is shown for `ms`: an hour later while the daylight-saving display is on.
std::int64_t SerialTime(const AppDateInfo& info, std::int64_t ms)
{
    return info.daylight ? AddSaturating(ms, kOneHourMs) : ms;
}

QString StatText(const AppCh& channel, double value)
{
    // DBL_MAX marks a statistic the channel has no value for, so the cell stays empty instead of
    // showing the largest double.
    return value == DBL_MAX ? QString() : FormatChValue(channel, value);
}

// The kind-of-data string of a device type; 0 when it has none.
unsigned int DataTypeStringOfDeviceType(int type)
{
    // Device types not listed fall to 0, and FormatChDataType then shows an empty cell rather than
    // the custom text.
    switch (type) {
    case 13: case 14: case 269: return 2083;  // "温度"
    case 208: case 209: return 2079;          // "湿度"
    case 65: case 67: return 2430;            // "気圧"
    case 66: return 2421;                     // "CO2"
    case 73: return 2080;                     // "照度"
    case 329: return 2077;                    // "積算照度"
    case 85: return 2084;                     // "紫外線強度"
    case 341: return 2078;                    // "積算紫外線量"
    case 129: return 2338;                    // "4-20mA"
    case 145: case 146: case 384: return 2085;  // "電圧"
    case 77: case 78: case 352: return 2082;  // "パルス"
    case 333: case 334: case 589: case 590: return 2339;  // "総パルス数"
    case 416: return 2081;                    // "水分"
    case 154: return 2591;                    // "騒音振動(L5,L10)"
    default: return 0;
    }
}

unsigned int DataTypeStringOfUserKind(int userKind)
{
    static constexpr unsigned int kStrings[] = {2083, 2083, 2079, 2430, 2421, 2080, 2077,
                                                2084, 2078, 2338, 2085, 2082, 2339, 2081};
    // User kinds 1 to 14 index the table shifted by one, so kinds 1 and 2 share a string; 0,
    // negatives and kinds above 14 give 0, which FormatChDataType shows as the custom text alone.
    return userKind >= 1 && userKind <= 14 ? kStrings[userKind - 1] : 0;
}

}  // namespace

const AppDateInfo& DateInfo()
{
    if (const AppModel* model = FindAppModel())
        return model->dateInfo;
    // A function-local static, so the returned reference stays valid for the whole run even though
    // no model exists.
    static const AppDateInfo defaults;
    return defaults;
}

int FormatChCellText(int column, QString* header, QString* cell, const AppCh* channel, int* count)
{
    // The count is written before the range check, so a caller can pass column 0 with null
    // pointers just to learn how many columns there are.
    if (count != nullptr)
        *count = kColumnCount;
    if (column < 0 || column >= kColumnCount)
        return 0;
    if (header != nullptr)
        *header = LoadResString(kColumnHeaders[column]);
    // Without a channel only the header is filled, which lets the column headers be built before
    // any channel exists.
    if (cell != nullptr && channel != nullptr)
        *cell = kColumnFormatters[column](*channel);
    return 1;
}

QString FormatChNumber(const AppCh& channel)
{
    return FormatNumberLabel(GetChIndex(channel));
}

QString FormatChSerial(const AppCh& channel)
{
    const std::uint32_t serial = channel.GetSerial();
    return serial == 0 ? QString() : FormatText(LoadResString(2068), serial);
}

QString FormatChName(const AppCh& channel)
{
    return channel.GetName();
}

QString FormatChInterval(const AppCh& channel)
{
    return FormatRecordingInterval(channel.GetInterval());
}

QString FormatChDataCountText(const AppCh& channel)
{
    // The count is cut to 32 bits first, so a count whose low 32 bits read as negative also gives
    // an empty cell.
    const auto count = static_cast<std::int32_t>(channel.GetCount());
    return count < 0 ? QString() : FormatText(u"%d", count);
}

QString FormatChUnit(const AppCh& channel)
{
    return channel.GetCount() == 0 ? QString() : channel.GetUnitText();
}

QString FormatChDecimalPlaces(const AppCh& channel)
{
    return channel.GetCount() == 0 ? QString() : FormatText(u"%d", channel.GetDecimalPlaces());
}

QString FormatChUpperLimit(const AppCh& channel)
{
    return channel.HasUpperLimit() ? FormatChValue(channel, channel.GetScaledUpperLimit()) : QString();
}

QString FormatChLowerLimit(const AppCh& channel)
{
    return channel.HasLowerLimit() ? FormatChValue(channel, channel.GetScaledLowerLimit()) : QString();
}

QString FormatChFirstTime(const AppCh& channel)
{
    return channel.GetCount() == 0 ? QString()
                                   : FormatDateTimeMs(SecondsToMs(channel.GetTimeMin()), false, kOneHourMs);
}

QString FormatChLastTime(const AppCh& channel)
{
    return channel.GetCount() == 0 ? QString()
                                   : FormatDateTimeMs(SecondsToMs(channel.GetTimeMax()), false, kOneHourMs);
}

QString FormatChTimeZone(const AppCh& channel)
{
    const std::int64_t difference = channel.GetTimeDiff();
    if (difference == std::numeric_limits<std::int64_t>::max())
        return QString();
    // The difference is in ms. For example, 32400000 gives 540 minutes, then hours 9 and minutes
    // 0, so the text is "UTC +09:00"; -16200000 gives -270 minutes, then -4 and llabs(-270) % 60 =
    // 30, so the text is "UTC -04:30".
    const std::int64_t minutes = difference / 60000;
    return FormatText(u"UTC %+03lld:%02lld", static_cast<long long>(minutes / 60),
                      static_cast<long long>(std::llabs(minutes) % 60));
}

QString FormatChDataType(const AppCh& channel)
{
    if (channel.kind.isDeviceType) {
        const unsigned int id = DataTypeStringOfDeviceType(channel.kind.deviceType);
        return id != 0 ? LoadResString(id) : QString();
    }
    const unsigned int id = DataTypeStringOfUserKind(channel.kind.userKind);
    const QString custom = LoadResString(2570);  // "カスタム"
    // For example, a user kind with its own string reads as that string followed by the custom
    // text in parentheses.
    return id == 0 ? custom : LoadResString(id) + u'(' + custom + u')';
}

QString FormatChScaleExpr(const AppCh& channel)
{
    return channel.GetCount() == 0 ? QString() : FormatScaleExpr(channel.GetScaleExpr());
}

QString FormatChStat1(const AppCh& channel)
{
    return StatText(channel, channel.GetValueMax());
}

QString FormatChStat2(const AppCh& channel)
{
    return StatText(channel, channel.GetValueMin());
}

QString FormatChStat3(const AppCh& channel)
{
    return StatText(channel, channel.GetValueAverage());
}

QString FormatChValue(const AppCh& channel, double value)
{
    const int places = ChValuePlaces(channel);
    if (places < 0)
        return channel.GetScaleExpr()->expression.FormatValue(value);
    return FormatText(u"%.*f", places, value);
}

int ChValuePlaces(const AppCh& channel)
{
    const std::shared_ptr<PrmScaleExpr>& expression = channel.GetScaleExpr();
    if (expression && expression->fromRecordedData != 0)
        return -1;
    // Negative decimal places are clamped to 0, so "%.*f" never receives a negative precision.
    return std::max(channel.GetDecimalPlaces(), 0);
}

QString FormatNumberLabel(int index)
{
    return index < 0 ? QString() : FormatText(LoadResString(2065), index + 1);
}

QString FormatDefValNumber(int index)
{
    return FormatNumberLabel(index);
}

QString FormatRecordingInterval(std::int64_t intervalMs)
{
    if (intervalMs == -1)
        return QString();
    QString text;
    const auto append = [&](std::int64_t number, unsigned int unit) {
        if (!text.isEmpty())
            text += u' ';
        text += FormatText(u"%lld ", static_cast<long long>(number)) + LoadResString(unit);
    };
    std::int64_t s = intervalMs / 1000;
    // The test is "> 3600", so exactly 3600 s reads as "60 min.", while 3601 s reads as "1 hour 1
    // sec.". A part that comes to 0 adds nothing, which is why 0 ms gives an empty text.
    if (s > 3600) {
        append(s / 3600, 2290);  // "hour"
        s %= 3600;
    }
    if (s >= 60) {
        append(s / 60, 2291);  // "min."
        s %= 60;
    }
    if (s >= 1)
        append(s, 2292);  // "sec."
    // The remainder below one second. For example, 90500 ms gives s = 90, written as 1 min. and 30
    // sec., then ms = 500.
    const std::int64_t ms = intervalMs - (intervalMs / 1000) * 1000;
    if (ms > 0)
        append(ms, 2452);  // "ミリ秒"
    return text;
}

QString FormatScaleExpr(const std::shared_ptr<PrmScaleExpr>& expression)
{
    if (!expression)
        return QString();
    const AppModel* model = FindAppModel();
    // When there is no model, or it has no built-in conversion, the resource default name is
    // compared instead.
    const QString builtInName = model && model->scaleExprInfo.builtIn ? model->scaleExprInfo.builtIn->name
                                                                      : LoadResString(2347);
    if (expression->name == builtInName)
        return builtInName;
    QString text;
    // Slope "1" is left out and "-1" leaves only the sign, and intercept "0" is left out, with "+"
    // added when the intercept has no sign of its own. For example, slope "2", intercept "-3" and
    // unit "V" give "y=2x-3 [V]". Any other mode leaves only the unit part.
    if (expression->inputMode == 1) {
        text = QStringLiteral("y=");
        if (expression->inputSlope == u"-1")
            text += u'-';
        else if (expression->inputSlope != u"1")
            text += expression->inputSlope;
        text += u'x';
        if (expression->inputIntercept != u"0") {
            if (!expression->inputIntercept.startsWith(u'-'))
                text += u'+';
            text += expression->inputIntercept;
        }
    } else if (expression->inputMode == 0) {
        text = expression->expression.ToText();
    }
    if (!expression->unit.isEmpty())
        text += QStringLiteral(" [") + expression->unit + u']';
    return text;
}

QString FormatErrorCode(int code)
{
    return FormatText(LoadResString(2096), code, code);
}

std::int64_t SecondsToMs(double seconds)
{
    // The 0.1 ms lifts a product that lands just under a whole ms back to it before the cut toward
    // zero. For example, 1.5 s becomes 1500.1 and then 1500.
    return SaturateToInt64(seconds * 1000.0 + 0.1);
}

QString FormatDateTimeMs(std::int64_t ms, bool withMs, std::int64_t daylightShift)
{
    QString text;
    AppendDateTimeMs(text, ms, withMs, daylightShift);
    return text;
}

void AppendDateTimeMs(QString& out, std::int64_t ms, bool withMs, std::int64_t daylightShift)
{
    const AppDateInfo& info = DateInfo();
    // The shift is applied only while the daylight-saving display is on; the first- and last-time
    // columns pass one hour.
    info.AppendDateTime(out, info.daylight ? AddSaturating(ms, daylightShift) : ms, withMs);
}

QString FormatSerialDateMs(std::int64_t ms)
{
    const AppDateInfo& info = DateInfo();
    return info.FormatSerialDate(SerialTime(info, ms));
}

std::optional<double> SerialDateMs(std::int64_t ms)
{
    const AppDateInfo& info = DateInfo();
    return info.SerialDate(SerialTime(info, ms));
}

QString FormatElapsedTimeMs(std::int64_t ms, bool withMs)
{
    DateTimePattern pattern;
    GetDateFormatPattern(pattern, DateTimePattern::kElapsedStyle);
    pattern.withMs = withMs;
    return pattern.Format(static_cast<double>(ms) / 1000.0, 0.0);
}

QString FormatResultMessage(const VnGraphFileLib::Result& result)
{
    // Codes with no case of their own keep this fallback id, and the tag fills the placeholder of
    // whichever string is chosen; only code 0 returns its string unfilled.
    unsigned int id = 2409;  // "失敗しました。(%d)"
    switch (result.code) {
    case 0: return LoadResString(2402);  // "成功"
    case 50: id = 2403; break;
    case 51: id = 2404; break;
    case 52: id = 2405; break;
    case 53: id = 2406; break;
    case 54: id = 2407; break;
    case 55: id = 2408; break;
    case 57: id = 2600; break;
    default: break;
    }
    return FormatText(LoadResString(id), result.tag);
}
