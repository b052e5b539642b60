/*
 * Builds and paints the docking overlay for a legend drag. Setting the area recomputes the four
 * edge bands and a ring region, which is the area minus its 32-pixel inset. Draw tints that ring,
 * and tints the band under point more deeply; BandAt tells the drop code which band holds a point.
 */
#include "core/graph/edit/GraphLegendEffectMove.h"

#include "core/graph/StripStyle.h"
#include "platform/draw/CDC.h"

namespace vngGraph {

namespace {

constexpr COLORREF kTint = 0xCEA27D;

} // namespace

GraphLegendEffectMove::GraphLegendEffectMove() = default;

GraphLegendEffectMove::~GraphLegendEffectMove() = default;

void GraphLegendEffectMove::SetArea(int left, int top, int right, int bottom)
{
    // Forwards to the RECT overload, so both overloads store the area and rebuild the bands the
    // same way.
    SetArea(RECT{left, top, right, bottom});
}

void GraphLegendEffectMove::SetArea(const RECT& area)
{
    Effect::SetArea(area);
    RebuildBands();
}

void GraphLegendEffectMove::RebuildBands()
{
    const RECT a = GetArea();
    const int b = BandDepth;
    // Example: for an area (0, 0, 200, 100) the bands are left (0, 0, 32, 100), top (32, 0, 168,
    // 32), right (168, 0, 200, 100) and bottom (32, 68, 168, 100); the ring leaves out the inner
    // (32, 32, 168, 68).
    m_bands[BandLeft] = RECT{a.left, a.top, a.left + b, a.bottom};
    m_bands[BandTop] = RECT{a.left + b, a.top, a.right - b, a.top + b};
    m_bands[BandRight] = RECT{a.right - b, a.top, a.right, a.bottom};
    m_bands[BandBottom] = RECT{a.left + b, a.bottom - b, a.right - b, a.bottom};

    CRgn outer;
    CRgn inner;
    outer.CreateRectRgnIndirect(a);
    inner.CreateRectRgn(a.left + b, a.top + b, a.right - b, a.bottom - b);
    m_frameRegion.CombineRgn(outer, inner, RGN_DIFF);
}

void GraphLegendEffectMove::Draw(CDC* dc)
{
    // Clipping to the ring keeps both blends off the inside of the area; the clip is removed again
    // before returning.
    dc->SelectClipRgn(&m_frameRegion);
    StripStyle::Blend(*dc, GetArea(), kTint, 80);
    const int band = BandAt(point);
    if (band != BandNone)
        StripStyle::Blend(*dc, m_bands[std::size_t(band)], kTint, 50);
    dc->SelectClipRgn(nullptr);
}

int GraphLegendEffectMove::BandAt(const POINT& p) const
{
    // Bands overlap only when the area is under 64 pixels wide or high, and then the earlier band
    // wins: at width 50 the left band (0 to 32) is found before the right one (18 to 50).
    for (int band = BandLeft; band <= BandBottom; ++band)
        if (PtInRect(m_bands[std::size_t(band)], p))
            return band;
    return BandNone;
}

} // namespace vngGraph
