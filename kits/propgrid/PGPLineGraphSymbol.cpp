/*
 * Draws a symbol sample: a 1-pixel black line across the sample line, then the symbol of kind n at
 * its centre.
 */
#include "kits/propgrid/PGPLineGraphSymbol.h"

#include "platform/draw/CDC.h"

namespace vngMFC {

PGPLineGraphSymbol::PGPLineGraphSymbol(const QString& name, const QString& description, quintptr data)
    : PGPSampleList(name, 8, description, data), m_pen(PS_SOLID, 1, 0)
{
}

void PGPLineGraphSymbol::DrawSample(CDC* dc, CRect rect, int n)
{
    const Line line = SampleLine(rect);
    {
        // The scope puts the old pen back before the symbol is drawn; with x1 9 and x2 167, the
        // symbol's centre is 88.
        ScopedSelectObject<CPen> pen(*dc, m_pen);
        dc->MoveTo(line.x1, line.y);
        dc->LineTo(line.x2, line.y);
    }
    m_symbol.Draw(*dc, line.x1 + (line.x2 - line.x1) / 2, line.y, n);
}

}  // namespace vngMFC
