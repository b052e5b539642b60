#pragma once

#include "kits/propgrid/PGPBase.h"

namespace vngMFC {

// A 32-bit signed integer row (held as int); typing is digits only and cut to the maximum, a
// committed number below the minimum becomes the minimum, an emptied field keeps the value (it is
// not read as 0). The range is the spin range, by default the whole int range.
class PGPNumber : public PGPBase {
public:
    PGPNumber(const QString& name, int value = 0, const QString& description = QString(), quintptr data = 0);

    int GetMinValue() const { return m_nMinValue; }
    int GetMaxValue() const { return m_nMaxValue; }

    void SetValue(const QVariant& value) override;
    QLineEdit* CreateInPlaceEdit(CRect rect, bool& defaultFormat) override;
    bool TextToVar(const QString& text) override;
};

// A font size of 1 to 120 (12 at first) with the usual sizes as options; an empty text changes
// nothing.
class PGPFontSize : public PGPNumber {
public:
    PGPFontSize(const QString& name, const QString& description = QString(), quintptr data = 0);

    bool TextToVar(const QString& text) override;
};

}  // namespace vngMFC
