#pragma once

#include "core/graph/LabelFormat.h"

namespace vngGraph {

// Number labels with a fixed number of decimal places.
class LabelFormatValue : public LabelFormat {
public:
    // Decimal places beyond this many are written as this many: every digit of a double's
    // expansion that can show lies within it, and a value read from a document cannot make one
    // label take unbounded memory.
    static constexpr int kMaxFormatDecimalPlaces = 1074;

    // 1 decimal place.
    explicit LabelFormatValue(Observer* first = nullptr);
    ~LabelFormatValue() override;

    std::shared_ptr<LabelFormat> Clone() const override;
    // 0 decimal places: the value rounded half away from zero, as an integer; otherwise the value
    // with that many decimal places (C locale). A negative count writes as 0.
    QString Format(double value) const override;
    // Takes "decimal_places" from a LabelFormatValueMemento that holds it.
    void RestoreMemento(const Memento& memento) override;
    // A LabelFormatValueMemento holding the decimal places.
    std::shared_ptr<Memento> CreateMemento() const override;

    int GetDecimalPlaces() const { return m_decimalPlaces; }
    // Stores the count (a negative one as 0) when it differs and then notifies with 0x4.
    void SetDecimalPlaces(int decimalPlaces);

private:
    int m_decimalPlaces = 1;
};

} // namespace vngGraph
