/*
 * Labels time axes by formatting the value as date and time with the model's settings, then
 * putting each space-separated part on its own line. Clone and the memento calls carry no state,
 * because the format keeps none.
 */
#include "app/core/DateLabelFormat.h"

#include "app/core/AppFormat.h"
#include "app/core/AppUtility.h"

DateLabelFormat::DateLabelFormat() = default;

DateLabelFormat::~DateLabelFormat() = default;

std::shared_ptr<vngGraph::LabelFormat> DateLabelFormat::Clone() const
{
    return std::make_shared<DateLabelFormat>();
}

QString DateLabelFormat::Format(double value) const
{
    QString text = FormatDateTimeMs(SecondsToMs(value), HasSubSecondInterval(), DaylightShiftMs);
    text.replace(QLatin1Char(' '), QLatin1Char('\n'));
    return text;
}

void DateLabelFormat::RestoreMemento(const Memento&) {}

std::shared_ptr<Memento> DateLabelFormat::CreateMemento() const
{
    return nullptr;
}
