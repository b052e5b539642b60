#pragma once

// Fills that plain DC drawing does not offer: two- and four-colour gradients, soft drop shadows
// and tinted highlights.

#include "platform/draw/GdiTypes.h"

class CDC;

class CDrawingManager {
public:
    explicit CDrawingManager(CDC& dc) : m_dc(dc) {}

    // Fills the rectangle with a linear gradient from start to finish. angle is in degrees,
    // counter-clockwise from the positive x axis: 0 runs left to right, 90 bottom to top.
    void FillGradient2(const RECT& rect, COLORREF start, COLORREF finish, int angle);

    // Fills the rectangle with two gradients split at `percentage` percent of its height
    // (horizontal) or width: the first part from start1 (top or left edge) to finish1 at the split,
    // the second from start2 at the split to finish2 (bottom or right edge).
    void Fill4ColorsGradient(const RECT& rect, COLORREF start1, COLORREF finish1, COLORREF start2,
                             COLORREF finish2, bool horizontal, int percentage);

    // Darkens the pixels in a band of depth pixels right of and below box, offset by depth from its
    // top and left: brightness runs from maxBrightness percent next to the box to minBrightness
    // percent at the band's outer edge (100 leaves a pixel as it is).
    void DrawShadow(const RECT& box, int depth, int minBrightness = 100, int maxBrightness = 50);

    // Tints the rectangle (logical coordinates, right and bottom edges outside): every pixel moves
    // percentage percent of the way towards blend, each channel rounded; pixels whose every
    // channel lies within tolerance of transparent stay as they are. Reads the pixels, so it acts
    // on memory DCs only (the part of the rectangle on the selected bitmap); elsewhere nothing.
    void HighlightRect(const RECT& rect, int percentage, COLORREF transparent, int tolerance, COLORREF blend);

private:
    CDC& m_dc;
};
