#pragma once

#include "kits/propgrid/DrawSymbol.h"
#include "kits/propgrid/PGPSampleList.h"
#include "platform/draw/GdiObjects.h"

namespace vngMFC {

// A plot symbol kind 0 to 7 shown as a black line with the symbol in its middle.
class PGPLineGraphSymbol : public PGPSampleList {
public:
    using MyComboBox = SampleComboBox;

    PGPLineGraphSymbol(const QString& name, const QString& description = QString(), quintptr data = 0);

    void DrawSample(CDC* dc, CRect rect, int n) override;

private:
    CPen m_pen;
    DrawSymbol m_symbol;
};

}  // namespace vngMFC
