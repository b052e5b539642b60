#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class AppCh;
class AppDateInfo;
class PrmScaleExpr;

namespace VnGraphFileLib {
struct Result;
}

// Every text the application shows or exports about a channel, a value, a time or a file result.
// Texts of string resources are filled by their placeholders; numbers are written in the C
// locale. None throws or shows anything.

// The channel-information columns, 0 to 16. `count` (when given) receives 17. A column above 16
// answers 0 and writes nothing else; otherwise the header (when asked) and, with a channel, the
// cell (when asked) are written and the answer is 1.
int FormatChCellText(int column, QString* header, QString* cell, const AppCh* channel, int* count);

QString FormatChNumber(const AppCh& channel);         // 0 "No." of its place; empty when not listed
QString FormatChSerial(const AppCh& channel);         // 1 "%08X"; empty for serial 0
QString FormatChName(const AppCh& channel);           // 2
QString FormatChInterval(const AppCh& channel);       // 3 FormatRecordingInterval
QString FormatChDataCountText(const AppCh& channel);  // 4 "%d"; empty when negative
QString FormatChUnit(const AppCh& channel);           // 5 empty without samples
QString FormatChDecimalPlaces(const AppCh& channel);  // 6 empty without samples
QString FormatChUpperLimit(const AppCh& channel);     // 7 the shown limit; empty when none
QString FormatChLowerLimit(const AppCh& channel);     // 8
QString FormatChFirstTime(const AppCh& channel);      // 9 the first time; empty without samples
QString FormatChLastTime(const AppCh& channel);       // 10
QString FormatChTimeZone(const AppCh& channel);       // 11 "UTC +09:00"; empty when not set
QString FormatChDataType(const AppCh& channel);       // 12
QString FormatChScaleExpr(const AppCh& channel);      // 13 empty without samples
QString FormatChStat1(const AppCh& channel);          // 14 largest value; empty without one
QString FormatChStat2(const AppCh& channel);          // 15 smallest value
QString FormatChStat3(const AppCh& channel);          // 16 mean

// The value through a conversion marked fromRecordedData with its significant figures, otherwise
// fixed-point with the channel's decimal places. The value is written as given (callers test for
// the no-data value).
QString FormatChValue(const AppCh& channel, double value);
// The places FormatChValue writes the channel's values with ("%.*f"); -1 when its conversion's
// significant figures decide.
int ChValuePlaces(const AppCh& channel);
// "No.%d" of index + 1; empty for a negative index.
QString FormatNumberLabel(int index);
QString FormatDefValNumber(int index);
// Hours (beyond 3600 s), minutes, seconds and milliseconds parts of an interval, each a number,
// a blank and its unit, separated by blanks ("1 min. 30 sec. 500 ミリ秒"); empty for 0 and -1.
QString FormatRecordingInterval(std::int64_t intervalMs);
// The conversion as text: the built-in one's name alone; "y=…x…" of the slope and intercept texts
// as typed (mode 1) or of the computed expression (mode 0); then " [unit]" when there is a unit.
QString FormatScaleExpr(const std::shared_ptr<PrmScaleExpr>& expression);
// "error code = 0x%08X(%d)" with the code in both places.
QString FormatErrorCode(int code);

// The date settings of the application; defaults when there is no application state.
const AppDateInfo& DateInfo();

// Seconds on the display time line as whole ms: seconds × 1000 + 0.1, cut toward zero (held at
// the ends of the 64-bit range).
std::int64_t SecondsToMs(double seconds);
// A time (ms on the display time line) in the user's pattern, `daylightShift` ms later while the
// daylight-saving display is on; ".%03d" milliseconds with `withMs`.
QString FormatDateTimeMs(std::int64_t ms, bool withMs, std::int64_t daylightShift);
// That text appended to `out`, reusing its storage.
void AppendDateTimeMs(QString& out, std::int64_t ms, bool withMs, std::int64_t daylightShift);
// The day serial ("%.10f") of the time, one hour later while the daylight-saving display is on.
QString FormatSerialDateMs(std::int64_t ms);
// That day serial as a number (AppDateInfo::SerialDate).
std::optional<double> SerialDateMs(std::int64_t ms);
// An elapsed time (ms) as "%dday %02d:%02d:%02d", with ".%03d" milliseconds with `withMs`.
QString FormatElapsedTimeMs(std::int64_t ms, bool withMs);

// The user's text of a recorded-data or document result: its code's message with the tag in
// place of "%d" ("成功" for 0; "失敗しました。(%d)" for 56 and any code without its own).
QString FormatResultMessage(const VnGraphFileLib::Result& result);
