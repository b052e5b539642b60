#pragma once

#include "core/graph/edit/Effect.h"

#include <memory>

namespace vngGraph {

class GdiDrawRect;

// The zoom range that the idle and zoom states drag out: a highlighted band or rectangle with a
// yellow frame. The states write the fields directly and set the effect's area (GlyphInt::SetArea)
// to the plot rectangle.
class ZoomEffect : public Effect {
public:
    // Direction 0, both corners (0, 0); a rectangle drawer with frame colour 0x00FFFF.
    ZoomEffect();
    ~ZoomEffect() override;

    // Starting from the area: a direction other than 0 takes top and bottom from the corners' y,
    // one other than 1 takes left and right from the corners' x; so 0 is a full-height band, 1 a
    // full-width band and 2 the dragged rectangle. Highlighted, then framed.
    void Draw(CDC* dc) override;

    // The rectangle Draw paints, in graph coordinates.
    RECT GetZoomRect() const;

    // 0 X axes (horizontal band), 1 Y axes (vertical band), 2 both.
    int direction = 0;
    POINT corner1{};
    POINT corner2{};

private:
    std::shared_ptr<GdiDrawRect> m_drawer;
};

} // namespace vngGraph
