#pragma once

// Placement arithmetic shared by the text drawer and the text glyph. Rectangles are half-open
// (right and bottom outside); alignment bits: 0x10 left, 0x20 centre, 0x40 right, 0x01 top,
// 0x02 middle, 0x04 bottom (the first bit set in that order wins per direction). Rotation codes:
// 0 to 3 quarter turns counter-clockwise on screen.

#include "platform/draw/GdiTypes.h"

namespace vngGraph {

// The rectangle of the given width and height placed about the anchor (0, 0) by the alignment:
// left [0, w), centre [-(w/2), w - w/2), right [1 - w, 1), halves truncated toward zero; a
// direction without an alignment bit keeps the given rectangle's own edges.
RECT GetAlignedTextRect(BYTE alignment, const RECT& text);

// Every numeric field and the face names (exact, case-sensitive) equal.
bool IsSameLogFont(const LOGFONTW& a, const LOGFONTW& b);

// 0: (x, y); 1: (y, -x); 2: (-x, -y); 3: (-y, x); any other code (0, 0).
POINT RotatePointQuarter(int rotation, const POINT& point);

// Turns the rectangle like RotatePointQuarter, an exclusive edge e turning into 1 - e, then
// normalises it; any other code gives (0, 0, 0, 0).
RECT RotateRectQuarter(int rotation, const RECT& rect);

} // namespace vngGraph
