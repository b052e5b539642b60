#pragma once

#include "core/graph/LabelFormat.h"

namespace vngGraph {

// Date and time labels of time axes: the UTC calendar fields of the value (seconds since
// 1970-01-01 00:00:00) written with C-library time patterns, the date line above the time line.
// The settings are fixed at construction. Not saved: it has no memento.
class LabelFormatDateTime : public LabelFormat {
public:
    // Date "%Y-%b-%d", time "%H:%M:%S", Japanese names, no milliseconds.
    explicit LabelFormatDateTime(Observer* first = nullptr);
    // An empty pattern leaves its line out. `english`: the "English" month and weekday names,
    // else the "Japanese" ones. `milliseconds`: ".%03d" milliseconds after the time line.
    LabelFormatDateTime(const QString& dateFormat, const QString& timeFormat, bool english,
                        bool milliseconds, Observer* first = nullptr);
    ~LabelFormatDateTime() override;

    std::shared_ptr<LabelFormat> Clone() const override;
    // Empty for a value that cannot be broken down (before 1970, after 3000-12-31 23:59:59 UTC,
    // NaN); a line whose text exceeds 63 characters is empty.
    QString Format(double value) const override;
    // Does nothing.
    void RestoreMemento(const Memento& memento) override;
    // Null.
    std::shared_ptr<Memento> CreateMemento() const override;

private:
    QString m_dateFormat;
    QString m_timeFormat;
    bool m_english;
    bool m_milliseconds;
};

} // namespace vngGraph
