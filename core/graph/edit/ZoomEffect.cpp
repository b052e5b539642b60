/*
 * Paints the zoom range: the area narrowed to the dragged corners along the chosen direction,
 * highlighted by the strip style and then framed by a rectangle drawer made once.
 */
#include "core/graph/edit/ZoomEffect.h"

#include "core/graph/GdiDrawRect.h"
#include "core/graph/StripStyle.h"

#include <algorithm>

namespace vngGraph {

ZoomEffect::ZoomEffect()
    : m_drawer(std::make_shared<GdiDrawRect>(nullptr))
{
    m_drawer->SetFrameColor(0x00FFFF);
}

ZoomEffect::~ZoomEffect() = default;

RECT ZoomEffect::GetZoomRect() const
{
    RECT r = GetArea();
    if (direction != 0) {
        // Min and max order the corners, so dragging up or left gives the same rectangle as
        // dragging down or right.
        r.top = std::min(corner1.y, corner2.y);
        r.bottom = std::max(corner1.y, corner2.y);
    }
    if (direction != 1) {
        r.left = std::min(corner1.x, corner2.x);
        r.right = std::max(corner1.x, corner2.x);
    }
    return r;
}

void ZoomEffect::Draw(CDC* dc)
{
    const RECT r = GetZoomRect();
    StripStyle::Highlight(*dc, r);
    m_drawer->Draw(dc, r);
}

} // namespace vngGraph
