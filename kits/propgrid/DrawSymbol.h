#pragma once

#include "platform/draw/GdiObjects.h"

class CDC;

namespace vngMFC {

// A plot symbol of a kind (0 or other: nothing; 1 circle, 2 square, 3 triangle up, 4 triangle
// down, 5 diamond, 6 diagonal cross, 7 upright cross) centred at a point, about 9 pixels wide,
// in its own colour (black at first).
class DrawSymbol {
public:
    DrawSymbol();

    void SetColor(COLORREF color);
    void SetKind(int kind) { m_kind = kind; }
    int GetKind() const { return m_kind; }

    // Draws the symbol of the kind set; the DC's pen and brush are restored.
    void Draw(CDC& dc, int x, int y) const;
    void Draw(CDC& dc, int x, int y, int kind);

private:
    CBrush m_brush;
    CPen m_pen;
    int m_kind = 0;
};

}  // namespace vngMFC
