#pragma once

// The background gradation (-1 none, else the gradient's angle 0, 90, 180 or 270) and the
// line-end style (0 none, 1 circle, 2 open arrowhead, 3 filled arrowhead) as drawn samples in the
// value cell and in an owner-drawn list.

#include "kits/propgrid/PGPSampleList.h"
#include "core/graph/GdiDrawLine.h"

#include <array>
#include <memory>

namespace vngMFC {

class PGPGradation : public PGPSampleList {
public:
    using MyComboBox = SampleComboBox;

    PGPGradation(const QString& name, const QString& description, quintptr data);

    // The two colours of the samples: the gradient's start (the first also fills the sample
    // without gradation; no colour draws nothing) and its end.
    COLORREF pictureColor1 = 0x000000FF;
    COLORREF pictureColor2 = 0x00FF0000;

    // The low 32 bits of any number; the modified flag follows the committed value.
    void SetValue(const QVariant& value) override;
    void DrawSample(CDC* dc, CRect rect, int n) override;
};

class PGPLineCap : public PGPSampleList {
public:
    using MyComboBox = SampleComboBox;

    PGPLineCap(const QString& name, const QString& description, quintptr data);

    // Which end the item edits: the marks go on the samples' start points or their end points.
    void SetEnd(bool start);
    void DrawSample(CDC* dc, CRect rect, int n) override;

private:
    std::array<std::unique_ptr<vngGraph::GdiDrawLine>, 4> m_drawers;
};

}  // namespace vngMFC
