#pragma once

#include "kits/propgrid/PGPSampleList.h"
#include "platform/draw/GdiPlus.h"

namespace vngMFC {

// A line dash style 0 to 4 shown as a 2-pixel black sample line.
class PGPLineGraphStyle : public PGPSampleList {
public:
    using MyComboBox = SampleComboBox;

    PGPLineGraphStyle(const QString& name, const QString& description = QString(), quintptr data = 0);

    void DrawSample(CDC* dc, CRect rect, int n) override;
    // Option values 1 to 5 draw their own style, anything else solid.
    int SampleOfOption(int index) const override;

private:
    GdiPlus::Pen m_pen;
};

}  // namespace vngMFC
