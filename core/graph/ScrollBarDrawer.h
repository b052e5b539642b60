#pragma once

#include "platform/draw/GdiTypes.h"

#include <memory>

class CDC;

namespace vngGraph {

class Layer;
class ScrollBar;

// Paints a scroll bar into an off-screen layer of its own and copies it to the target in one
// block: the seven parts in part order (buttons, edges and thumb body raised, pans sunken), the
// part under the highlight code hot or pressed, an arrow on each button. Owned by its bar alone.
class ScrollBarDrawer {
public:
    ScrollBarDrawer();
    ~ScrollBarDrawer();

    ScrollBarDrawer(const ScrollBarDrawer&) = delete;
    ScrollBarDrawer& operator=(const ScrollBarDrawer&) = delete;

    // Draws the laid-out bar at (0, 0) of the target, the bar's width by its height. A bar
    // without width or height draws nothing.
    void Draw(const ScrollBar& bar, CDC* dc);

    COLORREF GetFrameColor() const { return m_frameColor; }
    COLORREF GetLightColor() const { return m_lightColor; }
    COLORREF GetDarkColor() const { return m_darkColor; }

private:
    std::unique_ptr<Layer> m_layer;
    COLORREF m_frameColor = 0xA8A8A8;
    COLORREF m_lightColor = 0xFFFFFF;
    COLORREF m_darkColor = 0xC0C0C0;
};

} // namespace vngGraph
