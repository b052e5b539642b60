/*
 * Formats tick values with a fixed number of decimal places, the one setting, which Clone, the
 * memento and SetDecimalPlaces carry. Counts above zero are written with std::to_chars; zero
 * rounds to a whole number here.
 */
#include "core/graph/LabelFormatValue.h"

#include "core/graph/edit/LabelFormatValueMemento.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace vngGraph {

LabelFormatValue::LabelFormatValue(Observer* first) : LabelFormat(first) {}

LabelFormatValue::~LabelFormatValue() = default;

std::shared_ptr<LabelFormat> LabelFormatValue::Clone() const
{
    auto clone = std::make_shared<LabelFormatValue>();
    // Only the decimal count is copied; the clone starts with no observers.
    clone->m_decimalPlaces = m_decimalPlaces;
    return clone;
}

QString LabelFormatValue::Format(double value) const
{
    const int places = std::clamp(m_decimalPlaces, 0, kMaxFormatDecimalPlaces);
    if (places > 0) {
        // As "%.*f" in the C locale: the exact binary value rounded to the places, ties to even.
        std::string text(std::numeric_limits<double>::max_exponent10 + places + 3, '\0');
        const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                          std::chars_format::fixed, places);
        return QString::fromLatin1(text.data(), result.ptr - text.data());
    }

    // Halves round away from zero: 2.5 becomes 3, and -2.5 becomes -3.
    const double rounded = std::trunc(value >= 0 ? value + 0.5 : value - 0.5);
    // NaN fails both comparisons, so it takes the printf path.
    if (rounded >= INT_MIN && rounded <= INT_MAX)
        return QString::number(static_cast<int>(rounded));
    // Beyond 32 bits (and NaN or infinity) the whole number is written as it is.
    return QString::asprintf("%.0f", rounded);
}

void LabelFormatValue::RestoreMemento(const Memento& memento)
{
    const auto* m = dynamic_cast<const LabelFormatValueMemento*>(&memento);
    // A memento without a count leaves the current one, and unlike SetDecimalPlaces no observer is
    // notified.
    if (m && m->decimalPlaces)
        m_decimalPlaces = *m->decimalPlaces;
}

std::shared_ptr<Memento> LabelFormatValue::CreateMemento() const
{
    auto memento = std::make_shared<LabelFormatValueMemento>();
    memento->decimalPlaces = m_decimalPlaces;
    return memento;
}

void LabelFormatValue::SetDecimalPlaces(int decimalPlaces)
{
    // Negative counts become 0. The upper clamp is applied only in Format, so a stored count above
    // kMaxFormatDecimalPlaces is kept as given.
    decimalPlaces = std::max(decimalPlaces, 0);
    if (decimalPlaces == m_decimalPlaces)
        return;
    m_decimalPlaces = decimalPlaces;
    Notify(0x4);
}

} // namespace vngGraph
