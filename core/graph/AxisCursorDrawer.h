#pragma once

#include "platform/draw/GdiObjects.h"
#include "platform/draw/GdiTypes.h"

#include <memory>

class CDC;

namespace vngGraph {

class AxisCursor;
class Layer;

// Paints an axis-cursor strip into an off-screen layer of its own and copies it to the target in
// one block: the strip's background, the band between the markers, then the markers "A" and "B",
// each raised and shown hot, pressed or selected. Owned by its strip alone.
class AxisCursorDrawer {
public:
    // The marker font: height -11, weight 400, Shift-JIS, "Meiryo UI".
    AxisCursorDrawer();
    ~AxisCursorDrawer();

    AxisCursorDrawer(const AxisCursorDrawer&) = delete;
    AxisCursorDrawer& operator=(const AxisCursorDrawer&) = delete;

    // Draws the laid-out strip at (0, 0) of the target, the strip's width by its height. A strip
    // without width or height draws nothing.
    void Draw(const AxisCursor& cursor, CDC* dc);

    const CFont& GetFont() const { return m_font; }
    COLORREF GetFrameColor() const { return m_frameColor; }
    COLORREF GetLightColor() const { return m_lightColor; }
    COLORREF GetDarkColor() const { return m_darkColor; }

private:
    CFont m_font;
    std::unique_ptr<Layer> m_layer;
    COLORREF m_frameColor = 0xA8A8A8;
    COLORREF m_lightColor = 0xFFFFFF;
    COLORREF m_darkColor = 0xC0C0C0;
};

} // namespace vngGraph
