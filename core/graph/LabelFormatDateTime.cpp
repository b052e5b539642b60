/*
 * Formats a time value as a date line and a time line, each written from its own pattern through
 * UtcTime. Milliseconds can be appended to the time line. The settings are fixed at construction
 * and carried over whole by Clone.
 */
#include "core/graph/LabelFormatDateTime.h"

#include "core/base/UtcTime.h"

#include <cmath>

namespace vngGraph {

LabelFormatDateTime::LabelFormatDateTime(Observer* first)
    : LabelFormatDateTime(QStringLiteral("%Y-%b-%d"), QStringLiteral("%H:%M:%S"), false, false,
                          first)
{
}

LabelFormatDateTime::LabelFormatDateTime(const QString& dateFormat, const QString& timeFormat,
                                         bool english, bool milliseconds, Observer* first)
    : LabelFormat(first),
      m_dateFormat(dateFormat),
      m_timeFormat(timeFormat),
      m_english(english),
      m_milliseconds(milliseconds)
{
}

LabelFormatDateTime::~LabelFormatDateTime() = default;

std::shared_ptr<LabelFormat> LabelFormatDateTime::Clone() const
{
    // The clone is made without a first observer, so it starts unobserved.
    return std::make_shared<LabelFormatDateTime>(m_dateFormat, m_timeFormat, m_english,
                                                 m_milliseconds);
}

QString LabelFormatDateTime::Format(double value) const
{
    const std::optional<UtcTime::Fields> fields = UtcTime::BreakDownSeconds(value);
    if (!fields)
        return {};
    const UtcTime::Locale locale = m_english ? UtcTime::Locale::English : UtcTime::Locale::Japanese;

    QString label;
    if (!m_dateFormat.isEmpty())
        label = UtcTime::Format(m_dateFormat, *fields, locale);
    // The newline appears only when both lines are written.
    if (!m_dateFormat.isEmpty() && !m_timeFormat.isEmpty())
        label += u'\n';
    if (!m_timeFormat.isEmpty()) {
        label += UtcTime::Format(m_timeFormat, *fields, locale);
        if (m_milliseconds) {
            // Example: value 12.3456 gives a remainder near 0.3456, times 1000 about 345.6,
            // truncated to 345, so ".345" is appended.
            const int ms = static_cast<int>(std::trunc(std::fmod(value, 1.0) * 1000));
            label += QString::asprintf(".%03d", ms);
        }
    }
    return label;
}

void LabelFormatDateTime::RestoreMemento(const Memento&) {}

std::shared_ptr<Memento> LabelFormatDateTime::CreateMemento() const
{
    return nullptr;
}

} // namespace vngGraph
