#pragma once

// Fills that plain DC drawing does not offer: two-colour gradients and soft drop shadows.

#include "platform/draw/GdiTypes.h"

class CDC;

class CDrawingManager {
public:
    explicit CDrawingManager(CDC& dc) : m_dc(dc) {}

    // Fills the rectangle with a linear gradient from start to finish. angle is in degrees,
    // counter-clockwise from the positive x axis: 0 runs left to right, 90 bottom to top.
    void FillGradient2(const RECT& rect, COLORREF start, COLORREF finish, int angle);

    // Darkens the pixels in a band of depth pixels right of and below box, offset by depth from its
    // top and left: brightness runs from maxBrightness percent next to the box to minBrightness
    // percent at the band's outer edge (100 leaves a pixel as it is).
    void DrawShadow(const RECT& box, int depth, int minBrightness = 100, int maxBrightness = 50);

private:
    CDC& m_dc;
};
