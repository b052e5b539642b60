#pragma once

#include "core/graph/GdiDrawObject.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/GdiTypes.h"

#include <array>
#include <memory>

class CDC;
class Memento;

namespace vngGraph {

// The line drawer of line shapes, arrows and grid lines: a pen described by a LOGPEN and optional
// decorations at both ends whose size is a multiple of the pen width. Every change is reported to
// the observers with Glyph::FlagRedraw.
class GdiDrawLine : public GdiDrawObject {
public:
    // End-point styles.
    static constexpr BYTE PointNone = 0;
    static constexpr BYTE PointCircle = 1;      // filled circle
    static constexpr BYTE PointArrow = 2;       // open arrow head
    static constexpr BYTE PointArrowFilled = 3; // filled arrow head

    // first: the glyph that draws with this drawer (may be null). Solid black pen of width 0 (one
    // pixel), no decorations.
    explicit GdiDrawLine(Observer* first);
    ~GdiDrawLine() override;

    // The line from (x1, y1) to (x2, y2) with its decorations; a decoration is drawn when its
    // style and size are both nonzero, its size times the pen width x (as drawn: DeviceExtent of
    // it) giving its extent.
    virtual void Draw(CDC* dc, int x1, int y1, int x2, int y2);
    // A disc in the line colour around (x, y).
    virtual void DrawCircle(CDC* dc, int x, int y, int radius);
    // Two strokes from the tip (x, y) back along angle (radians, screen y downward).
    virtual void DrawArrow(CDC* dc, int x, int y, double angle, int size);
    // The same head as a filled triangle.
    virtual void DrawArrowFilled(CDC* dc, int x, int y, double angle, int size);

    // The two back corners of an arrow head with its tip at (x, y): a = -trunc(sqrt(3) * size),
    // corners (x + a cos - size sin, y + a sin + size cos) and (x + a cos + size sin,
    // y + a sin - size cos), each coordinate truncated toward zero. The head reaches back
    // sqrt(3) * size and spreads size to either side.
    static std::array<POINT, 2> ArrowCorners(int x, int y, double angle, int size);

    // When the colour differs: store it, rebuild pen and brush, notify.
    void SetColor(COLORREF color);
    // When width x differs: store it (width y untouched), rebuild the pen only, notify.
    void SetWidth(int width);

    // Takes the pen description (style, width, colour) and rebuilds pen and brush from it, then
    // notifies.
    void UpdatePen(const LOGPEN& pen);

    // The decoration bytes are stored as they come (memento restores and the shape commands);
    // callers notify.
    void SetStartPointStyle(BYTE style) { m_startPointStyle = style; }
    void SetStartPointSize(BYTE size) { m_startPointSize = size; }
    void SetEndPointStyle(BYTE style) { m_endPointStyle = style; }
    void SetEndPointSize(BYTE size) { m_endPointSize = size; }

    // From a GdiDrawLineMemento: every present value (pen style, width x and y, colour, the four
    // decoration bytes) stored, then pen and brush rebuilt. Notifies nobody. Any other memento is
    // ignored.
    void RestoreMemento(const Memento& memento);
    // A GdiDrawLineMemento holding the pen and the four decoration bytes.
    std::shared_ptr<Memento> CreateMemento() const;

    const LOGPEN& GetLogPen() const { return m_logPen; }
    COLORREF GetColor() const { return m_logPen.lopnColor; }
    int GetWidth() const { return m_logPen.lopnWidth.x; }
    BYTE GetStartPointStyle() const { return m_startPointStyle; }
    BYTE GetStartPointSize() const { return m_startPointSize; }
    BYTE GetEndPointStyle() const { return m_endPointStyle; }
    BYTE GetEndPointSize() const { return m_endPointSize; }
    const CPen& GetPen() const { return m_pen; }
    const CBrush& GetBrush() const { return m_brush; }

private:
    void DrawDecoration(CDC* dc, BYTE style, int size, int x, int y, double angle);

    CPen m_pen;
    LOGPEN m_logPen{};
    CBrush m_brush;
    BYTE m_startPointStyle = PointNone;
    BYTE m_startPointSize = 0;
    BYTE m_endPointStyle = PointNone;
    BYTE m_endPointSize = 0;
};

} // namespace vngGraph
