#pragma once

#include "platform/draw/GdiTypes.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

class AppCh;

// How values beyond one of a channel's limits are marked in the data table: a text put before or
// after the number and optional text and back colours.
struct AlarmMarkSetting {
    enum Position : int { kNone = 0, kBefore = 1, kAfter = 2 };

    int position = kNone;
    QString textBefore;
    QString textAfter;
    int textColorOn = 0;
    COLORREF textColor = 0x0000FF;  // red
    int backColorOn = 0;
    COLORREF backColor = 0xFFFFFF;  // white
};

// The view options of the data table that the pane, its print page and the CSV export share.
struct DataTableViewSetting {
    int invalidDataDisplay = 0;  // special values show their texts
    // Values that stand for something other than a sample, with the text shown for each.
    std::vector<std::pair<double, QString>> specialValues;
    int alarmMarking = 0;  // values beyond a limit are marked
    AlarmMarkSetting upper;
    AlarmMarkSetting lower;
};

// Cell kinds that FormatDataTableValue reports.
enum DataTableValueKind : int {
    kDataTableValue = 0,
    kDataTableSpecial = 1,    // no sample: the fill value or a marker of channel data
    kDataTableAboveUpper = 3,
    kDataTableBelowLower = 4,
};

// Values from this one up are no samples (the table's fill value DBL_MAX, the gap marker).
inline constexpr double kDataTableSpecialFrom = 9.99999999995523e+299;

// The text of one value in a data-table cell. A special value gives an empty text, or its own
// text when the invalid-data display is on and the value is one of the special values exactly
// (kind 1). Any other value gives the channel's number text (FormatChValue, kind 0); with the
// alarm marking on, a value above the channel's shown upper limit gets the upper marking's text
// before or after the number (kind 3), then a value below the shown lower limit the lower
// marking's text (kind 4). `kind` may be null.
QString FormatDataTableValue(const AppCh& channel, const DataTableViewSetting& setting, double value, int* kind);

// The profile record of one marking: length byte (total length modulo 256), version 1,
// character size 2, position, the text before and the text after in UTF-16LE with their
// terminating 0, text-colour switch byte, text colour (32-bit little-endian), back-colour switch
// byte, back colour.
QByteArray EncodeAlarmMarkSetting(const AlarmMarkSetting& setting);
// Reads that record into `setting`: 0. A version other than 1, a character size other than 1
// (ANSI texts) or 2, or a record that ends before its last field: -1 and `setting` unchanged. A
// position other than 1 or 2 reads as none, a switch byte other than 0 as on.
int DecodeAlarmMarkSetting(const QByteArray& record, AlarmMarkSetting& setting);

// The pane's 11-byte paging record: length 11, version 1, the unit byte (1 time per page, else
// rows per page), rows per page and seconds per page as signed 32-bit little-endian numbers.
QByteArray EncodePageUnitInfo(int unit, int rowsPerPage, int secondsPerPage);
// Reads that record: 0 and the three fields (a unit byte other than 1 reads as 0, rows per page);
// -1 and the fields unchanged for a version other than 1 or a record shorter than its length byte
// or than 11 bytes.
int DecodePageUnitInfo(const QByteArray& record, int& unit, int& rowsPerPage, int& secondsPerPage);
