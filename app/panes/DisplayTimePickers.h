#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class QDateEdit;
class QTimeEdit;
class QWidget;

// Date and time pickers on the time line the axis labels show. Their fields are that line's
// seconds read as UTC, so the machine's time zone plays no part (no daylight-saving gaps), and a
// time set in code sends no change notification, as the pickers of the dialogs' first platform did
// not. User-interface thread only.

// A date picker of the picture (month names in English), named by the control id.
QDateEdit* MakeDatePicker(QWidget* parent, int id, const QString& picture);
// A time picker "HH:mm:ss", named by the control id.
QTimeEdit* MakeTimePicker(QWidget* parent, int id);

// The seconds the labels add while the daylight-saving display is on (AppDateInfo's
// DaylightBiasSec), else 0.
std::int64_t DisplayDaylightSec();

// Shows `seconds` in the pair; false (the pickers unchanged) when the time lies outside the date
// picker's date-time range.
bool SetPickerSeconds(QDateEdit& date, QTimeEdit& time, std::int64_t seconds);
// The date of one picker with the time of day of the other, as seconds; none when either holds
// no valid value.
std::optional<std::int64_t> GetPickerSeconds(const QDateEdit& date, const QTimeEdit& time);
