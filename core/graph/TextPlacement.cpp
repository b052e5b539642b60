/*
 * Pure placement arithmetic with no shared state: it aligns a text rectangle about the anchor (0,
 * 0), compares two fonts field by field, and turns points and rectangles by quarter turns, keeping
 * right and bottom edges exclusive throughout.
 */
#include "core/graph/TextPlacement.h"

namespace vngGraph {

RECT GetAlignedTextRect(BYTE alignment, const RECT& text)
{
    const LONG w = RectWidth(text);
    const LONG h = RectHeight(text);
    // A direction with no alignment bit keeps the given rectangle's own edges, so both directions
    // start from a copy of it.
    RECT r = text;
    if (alignment & 0x10) {
        r.left = 0;
        r.right = w;
    } else if (alignment & 0x20) {
        // With w = 5 this gives [-2, 3), so the odd column falls right of the anchor.
        r.left = -(w / 2);
        r.right = w - w / 2;
    } else if (alignment & 0x40) {
        // With w = 5 this gives [-4, 1), so the anchor column 0 is the last one inside.
        r.left = 1 - w;
        r.right = 1;
    }
    if (alignment & 0x01) {
        r.top = 0;
        r.bottom = h;
    } else if (alignment & 0x02) {
        r.top = -(h / 2);
        r.bottom = h - h / 2;
    } else if (alignment & 0x04) {
        r.top = 1 - h;
        r.bottom = 1;
    }
    return r;
}

bool IsSameLogFont(const LOGFONTW& a, const LOGFONTW& b)
{
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement
        && a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight
        && a.lfItalic == b.lfItalic && a.lfUnderline == b.lfUnderline
        && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet
        && a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision
        && a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily
        && a.lfFaceName == b.lfFaceName;
}

POINT RotatePointQuarter(int rotation, const POINT& p)
{
    switch (rotation) {
    case 0:
        return p;
    case 1:
        return {p.y, -p.x};
    case 2:
        return {-p.x, -p.y};
    case 3:
        return {-p.y, p.x};
    default:
        // An unknown rotation code gives (0, 0) rather than the point.
        return {};
    }
}

RECT RotateRectQuarter(int rotation, const RECT& r)
{
    RECT out;
    switch (rotation) {
    case 0:
        out = r;
        break;
    case 1:
        // For {0, 0, 4, 2} this gives {0, 1, 2, -3}; after normalising it is {0, -3, 2, 1}, which
        // covers the turned cells x in [0, 2) and y in [-3, 1).
        out = {r.top, 1 - r.left, r.bottom, 1 - r.right};
        break;
    case 2:
        out = {1 - r.left, 1 - r.top, 1 - r.right, 1 - r.bottom};
        break;
    case 3:
        out = {1 - r.top, r.left, 1 - r.bottom, r.right};
        break;
    default:
        return {};
    }
    // Negating a coordinate swaps which edge is the smaller, so the edges must be put back in
    // order before returning.
    NormalizeRect(out);
    return out;
}

} // namespace vngGraph
