/*
 * Draws the samples of the gradation and line-end items into the rect the list or value cell
 * gives. For a gradation, n chooses between a solid fill (-1) and a gradient at angle n, each
 * framed in black. For a line end, n picks one of four prepared line drawers, each carrying one
 * mark style.
 */
#include "libs/defval/PGPGradation.h"

#include "platform/draw/CDC.h"
#include "platform/draw/DrawingManager.h"

#include <algorithm>
#include <cstdint>

namespace vngMFC {

PGPGradation::PGPGradation(const QString& name, const QString& description, quintptr data)
    : PGPSampleList(name, 0, description, data)
{
    // Five options: the first means no gradation, the others are the gradient angles.
    for (const char16_t* option : {u"-1", u"0", u"90", u"180", u"270"})
        AddOption(QString::fromUtf16(option));
}

void PGPGradation::SetValue(const QVariant& value)
{
    // Reads the number as 64 bits and keeps the low 32, so 4294967295 and -1 both store -1, the
    // value without gradation.
    PGPBase::SetValue(int(std::uint32_t(value.toLongLong())));
}

void PGPGradation::DrawSample(CDC* dc, CRect rect, int n)
{
    // Shrinks the rect by one pixel on each side, so the frame drawn last stays inside the cell.
    InflateRect(rect, -1, -1);
    if (n < 0) {
        // With no first colour, the sample draws nothing at all, not even the frame, because this
        // returns before the pen is selected.
        if (pictureColor1 == CLR_NONE)
            return;
        dc->FillSolidRect(rect, pictureColor1);
    } else {
        CDrawingManager(*dc).FillGradient2(rect, pictureColor1, pictureColor2, n);
    }
    const CPen pen(PS_SOLID, 1, 0);
    ScopedSelectObject<CPen> selectPen(*dc, pen);
    ScopedSelectObject<CBrush> selectBrush(*dc, CBrush());
    dc->Rectangle(rect);
}

PGPLineCap::PGPLineCap(const QString& name, const QString& description, quintptr data)
    : PGPSampleList(name, 4, description, data)
{
    // Mark sizes by style index: 3 for none, 2 for the circle, 4 for the open arrowhead, 3 for the
    // filled one.
    const BYTE sizes[] = {3, 2, 4, 3};
    for (std::size_t k = 0; k < m_drawers.size(); ++k) {
        m_drawers[k] = std::make_unique<vngGraph::GdiDrawLine>(nullptr);
        m_drawers[k]->UpdatePen(LOGPEN{PS_SOLID, POINT{1, 0}, 0});
        m_drawers[k]->SetStartPointStyle(BYTE(k));
        m_drawers[k]->SetStartPointSize(sizes[k]);
    }
}

void PGPLineCap::SetEnd(bool start)
{
    for (auto& drawer : m_drawers) {
        // Each drawer carries its mark at one end only, with 0 at the other, so the larger of the
        // two is the mark. Moving it to the chosen end keeps its style and size.
        const BYTE style = std::max(drawer->GetStartPointStyle(), drawer->GetEndPointStyle());
        const BYTE size = std::max(drawer->GetStartPointSize(), drawer->GetEndPointSize());
        drawer->SetStartPointStyle(start ? style : 0);
        drawer->SetStartPointSize(start ? size : 0);
        drawer->SetEndPointStyle(start ? 0 : style);
        drawer->SetEndPointSize(start ? 0 : size);
    }
}

void PGPLineCap::DrawSample(CDC* dc, CRect rect, int n)
{
    // Any n outside 1 to 3 draws drawer 0, the plain line.
    const std::size_t k = n >= 1 && n <= 3 ? std::size_t(n) : 0;
    const int y = (rect.top + rect.bottom) / 2;
    // The line runs from 9 pixels in to 33 pixels short of the right edge, but is at least 60
    // long. With left 0 and right 80, it ends at 69 rather than 47.
    m_drawers[k]->Draw(dc, rect.left + 9, y, std::max(rect.left + 69, rect.right - 33), y);
}

}  // namespace vngMFC
