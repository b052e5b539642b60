/*
 * Draws a dash-style sample with a 2-pixel opaque black GDI+ pen along the shared sample line.
 */
#include "kits/propgrid/PGPLineGraphStyle.h"

#include "platform/draw/CDC.h"

namespace vngMFC {

PGPLineGraphStyle::PGPLineGraphStyle(const QString& name, const QString& description, quintptr data)
    : PGPSampleList(name, 5, description, data), m_pen(0xFF000000u, 2.0f)
{
}

int PGPLineGraphStyle::SampleOfOption(int index) const
{
    const int n = PGPSampleList::SampleOfOption(index);
    // The options 0 to 4 parse to 0 to 4, so option 0 draws solid, and any value outside 1 to 5
    // becomes 0.
    return n >= 1 && n <= 5 ? n : 0;
}

void PGPLineGraphStyle::DrawSample(CDC* dc, CRect rect, int n)
{
    const Line line = SampleLine(rect);
    m_pen.SetDashStyle(GdiPlus::DashStyleSolid);
    m_pen.SetDashStyle(n);
    GdiPlus::Graphics graphics(*dc);
    graphics.DrawLine(m_pen, line.x1, line.y, line.x2, line.y);
}

}  // namespace vngMFC
