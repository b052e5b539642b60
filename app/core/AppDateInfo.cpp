/*
 * Implements the date settings. Construction picks pattern 0, and destruction saves. InitTimeZone
 * takes the zone offsets from the C library. Load and Save move four values through the profile,
 * and Save writes only after a Load has completed. Formatting passes seconds to the pattern and
 * appends the milliseconds itself. The serial date counts days from the spreadsheet epoch.
 */
#include "app/core/AppDateInfo.h"

#include "app/core/AppProfile.h"
#include "app/core/IAppServices.h"
#include "core/base/SeriousError.h"
#include "core/base/TextConv.h"
#include "core/base/UtcTime.h"
#include "platform/res/FormatText.h"

#include <ctime>

AppDateInfo::AppDateInfo()
{
    GetDateFormatPattern(pattern, 0);
}

AppDateInfo::~AppDateInfo()
{
    // Save returns at once unless Load ran, so destroying an object that never loaded leaves the
    // stored profile untouched.
    Save();
}

void AppDateInfo::InitTimeZone()
{
    // tzset must run first, because it sets the global timezone from the environment. Example:
    // Tokyo gives timezone -32400 seconds, and so a bias of -540 minutes.
    tzset();
    // The C library's zone: seconds west of UTC in standard time.
    timeZoneBias = static_cast<int>(timezone / 60);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == std::time_t(-1) || localtime_r(&now, &local) == nullptr)
        throw SeriousError("AppDateInfo.cpp", 52);
    daylightNow = local.tm_isdst > 0;
    // The zone's daylight offset, from a day of this year that the zone keeps in daylight time.
    daylightZoneBias = 0;
    // January and July, the 15th at noon, are probed so that zones of either hemisphere are found.
    // The first month in daylight time wins, and if neither is, the value stays 0.
    for (const int month : {0, 6}) {
        std::tm probe{};
        probe.tm_year = local.tm_year;
        probe.tm_mon = month;
        probe.tm_mday = 15;
        probe.tm_hour = 12;
        // -1 lets mktime decide whether daylight time applies to that date.
        probe.tm_isdst = -1;
        const std::time_t when = std::mktime(&probe);
        if (when != std::time_t(-1) && localtime_r(&when, &probe) != nullptr && probe.tm_isdst > 0) {
            // tm_gmtoff is seconds east and includes daylight time. US Eastern: July gives 240,
            // and the standard bias is 300, so the result is 240 - 300 = -60.
            daylightZoneBias = static_cast<int>(-probe.tm_gmtoff / 60) - timeZoneBias;
            break;
        }
    }
}

void AppDateInfo::Load()
{
    if (GetAppServices() == nullptr)
        return;
    const int style = vngApp::GetProfileInt(section, dateTimeFormatName, ParseCInt(defaultPatternText));
    GetDateFormatPattern(pattern, style >= 0 && style <= 5 ? style : 0);
    daylight = vngApp::GetProfileInt(section, daylightName, 0) != 0;
    daylightBiasSec = vngApp::GetProfileInt(section, daylightBiasName, 3600);
    milliseconds = vngApp::GetProfileInt(section, enableMsecName, 0) != 0;
    // This is set only after every value has been read, so Save stays inert unless the whole Load
    // got this far.
    m_loaded = true;
}

void AppDateInfo::Save() const
{
    if (!m_loaded || GetAppServices() == nullptr)
        return;
    vngApp::WriteProfileInt(section, dateTimeFormatName, pattern.style >= 0 && pattern.style <= 5 ? pattern.style : 0);
    vngApp::WriteProfileInt(section, daylightName, daylight ? 1 : 0);
    vngApp::WriteProfileInt(section, daylightBiasName, daylightBiasSec);
    vngApp::WriteProfileInt(section, enableMsecName, milliseconds ? 1 : 0);
}

void AppDateInfo::SetDateTimeFormat(int index)
{
    DateTimePattern chosen;
    GetDateFormatPattern(chosen, index);
    // The style is stored even when it is out of range, with the old pattern kept. Save then
    // writes 0 for such a style.
    pattern.style = index;
    if (index >= 0 && index <= 5) {
        pattern.pattern = chosen.pattern;
        pattern.englishMonthNames = chosen.englishMonthNames;
    }
}

QString AppDateInfo::FormatDateTime(std::int64_t ms, bool withMs) const
{
    QString text;
    AppendDateTime(text, ms, withMs);
    return text;
}

void AppDateInfo::AppendDateTime(QString& out, std::int64_t ms, bool withMs) const
{
    pattern.Append(out, static_cast<double>(ms) / 1000.0, 0.0);
    if (!withMs)
        return;
    // The remainder is cut toward zero, for example 1234567 gives 567. A negative time gives a
    // negative remainder, which goes through FormatText.
    const int milliseconds = static_cast<int>(ms - (ms / 1000) * 1000);
    if (milliseconds < 0) {
        out += FormatText(u".%03d", milliseconds);
        return;
    }
    // The three digits are built directly without format parsing; 7 becomes ".007".
    const char16_t digits[] = {u'.', char16_t(u'0' + milliseconds / 100),
                               char16_t(u'0' + milliseconds / 10 % 10), char16_t(u'0' + milliseconds % 10)};
    out += QStringView(digits, 4);
}

QString AppDateInfo::FormatSerialDate(std::int64_t ms) const
{
    const std::optional<double> serial = SerialDate(ms);
    return serial ? FormatText(u"%.10f", *serial) : QString();
}

std::optional<double> AppDateInfo::SerialDate(std::int64_t ms) const
{
    const std::int64_t s = ms / 1000;
    // Times outside the UtcTime range give no serial, which FormatSerialDate turns into an empty
    // text.
    if (s < UtcTime::kMinSeconds || s > UtcTime::kMaxSeconds)
        return std::nullopt;
    // Example: 90061001 ms gives s = 90061, so days = 1 + 25569 = 25570. The second of the day is
    // 3661, and the fraction is 3661001 / 86400000, about 0.0423727.
    const std::int64_t days = s / 86400 + 25569;
    const std::int64_t secondOfDay = s % 86400;
    const double fraction = static_cast<double>(secondOfDay * 1000 + (ms - s * 1000)) / 86400000.0;
    return static_cast<double>(days) + fraction;
}
