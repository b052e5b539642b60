#pragma once

#include "app/core/DateTimePattern.h"

#include <QString>

#include <cstdint>
#include <optional>

// The date and time display settings of the application (a member of AppModel): the chosen
// pattern, milliseconds, the daylight-saving display and the system's time zone, kept in the
// profile section "Settings\DateInfo".
class AppDateInfo {
public:
    // Pattern 0, everything else at its default; no profile access.
    AppDateInfo();
    // Save.
    ~AppDateInfo();

    AppDateInfo(const AppDateInfo&) = delete;
    AppDateInfo& operator=(const AppDateInfo&) = delete;

    // Reads the system's time zone (timeZoneBias) and whether the local clock is in daylight-saving
    // time now. SeriousError ("AppDateInfo.cpp", 52) when the current time cannot be read as local
    // time.
    void InitTimeZone();
    // While an application runs: DateTimeFormat (default: defaultPatternText as a number; 0 to 5
    // select that pattern, anything else pattern 0), Daylight (0), DaylightBiasSec (3600),
    // EnableMsec (0); a flag is set when its value is not 0.
    void Load();
    // While an application runs and after Load: writes the four values (the pattern number, 0 for
    // a style beyond 0 to 5; flags as 0 or 1). Settings never read are never written, so that a
    // start-up that failed early leaves the user's values alone.
    void Save() const;

    // Stores the format index as the pattern's style; 0 to 5 also take that style's pattern and
    // month-name flag (GetDateFormatPattern), any other index leaves both as they were.
    void SetDateTimeFormat(int index);

    // The pattern's text of ms / 1000.0 seconds, then, with `withMs`, ".%03d" of the milliseconds
    // beyond the whole second (cut toward zero, as the C library's division).
    QString FormatDateTime(std::int64_t ms, bool withMs) const;
    // That text appended to `out`, reusing its storage.
    void AppendDateTime(QString& out, std::int64_t ms, bool withMs) const;
    // The day serial of the time: days since 1899-12-30 plus the fraction of the day, "%.10f"
    // (0 ms gives "25569.0000000000"); empty when the time lies outside 1970 to 3000.
    QString FormatSerialDate(std::int64_t ms) const;
    // That day serial as a number; none outside 1970 to 3000.
    std::optional<double> SerialDate(std::int64_t ms) const;

    // Seconds; kept and saved, not read by the formatters (the daylight display adds the shift
    // that each caller passes).
    int daylightBiasSec = 3600;
    bool daylight = false;     // show times in daylight-saving time
    bool daylightNow = false;  // the local clock was in daylight-saving time at start-up
    // Minutes: UTC = local standard time + bias, so minus the zone's standard offset (Tokyo -540).
    int timeZoneBias = 0;
    // Minutes added to the bias while the zone keeps daylight-saving time (-60 for a one-hour
    // shift); 0 for a zone without it.
    int daylightZoneBias = 0;
    DateTimePattern pattern;
    bool milliseconds = false;  // show milliseconds
    QString defaultPatternText;  // its number is the default of DateTimeFormat; empty gives 0

    const QString section = QStringLiteral("Settings\\DateInfo");
    const QString dateTimeFormatName = QStringLiteral("DateTimeFormat");
    const QString daylightName = QStringLiteral("Daylight");
    const QString daylightBiasName = QStringLiteral("DaylightBiasSec");
    const QString enableMsecName = QStringLiteral("EnableMsec");

private:
    bool m_loaded = false;
};
