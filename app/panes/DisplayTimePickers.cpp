/*
 * Creates date and time pickers that both run on UTC, and converts between epoch seconds and such
 * a pair. Setting the pair blocks both pickers' signals, and reading the pair joins one picker's
 * date with the other's time.
 */
#include "app/panes/DisplayTimePickers.h"

#include "app/core/AppDateInfo.h"
#include "app/core/AppFormat.h"

#include <QDateEdit>
#include <QDateTime>
#include <QLocale>
#include <QSignalBlocker>
#include <QTimeEdit>

QDateEdit* MakeDatePicker(QWidget* parent, int id, const QString& picture)
{
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(QString::number(id));
    picker->setTimeSpec(Qt::UTC);
    // A fixed US-English locale makes the picture's month names English whatever the system locale
    // is.
    picker->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    picker->setDisplayFormat(picture);
    picker->setCalendarPopup(true);
    return picker;
}

QTimeEdit* MakeTimePicker(QWidget* parent, int id)
{
    auto* picker = new QTimeEdit(parent);
    picker->setObjectName(QString::number(id));
    picker->setTimeSpec(Qt::UTC);
    picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return picker;
}

std::int64_t DisplayDaylightSec()
{
    const AppDateInfo& info = DateInfo();
    return info.daylight ? info.daylightBiasSec : 0;
}

bool SetPickerSeconds(QDateEdit& date, QTimeEdit& time, std::int64_t seconds)
{
    // Example: 86400 is shown as 1970-01-02 00:00:00.
    const QDateTime shown = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    // Only the date picker's range is checked, and both pickers stay untouched on false.
    if (!shown.isValid() || shown < date.minimumDateTime() || shown > date.maximumDateTime())
        return false;
    // The blockers lift when the function returns.
    const QSignalBlocker dateBlocker(date);
    const QSignalBlocker timeBlocker(time);
    date.setDate(shown.date());
    time.setTime(shown.time());
    return true;
}

std::optional<std::int64_t> GetPickerSeconds(const QDateEdit& date, const QTimeEdit& time)
{
    const QDateTime combined(date.date(), time.time(), Qt::UTC);
    if (!combined.isValid())
        return std::nullopt;
    return combined.toSecsSinceEpoch();
}
