#pragma once

#include "core/graph/Glyph.h"

#include <memory>

class Memento;

namespace vngGraph {

class Axis;

// Base of the user shapes (line, arrow, rectangle, text box, balloon), of the graph title and of
// the data pop-up. A shape keeps its origin in the values of the X and Y axes it is tied to, so
// that it stays on the same data when the axes scroll or zoom; without an axis the coordinate is
// kept in pixels. The parent is the graph that holds the shape (none for the data pop-up and for
// a shape not inserted yet). Flag bit FlagLocked marks a shape that the mouse may not move.
//
// Pixel conversions (m: displayed minimum, u: units per pixel of the axis, Axis::GetScale):
//   x value = (px - axis origin x) * u + m;   px = axis origin x + floor ((x - m) / u + 1e-6)
//   y value = (axis origin y - py) * u + m;   py = axis origin y - floor ((y - m) / u + 1e-6)
// The 1e-6 keeps a value set from a pixel on that pixel despite rounding. Without an axis the
// stored double is the pixel, read back truncated toward zero. Every conversion saturates
// (PixelMath), so values from documents cannot overflow.
//
// The kinds keep their further points as offsets from the origin (GetOriginPoint,
// StoreOriginPoint): in axis mode (IsAxisMode) an offset of d pixels is stored as d * sx on X and
// -d * sy on Y, else as pixels.
//
// The area operations of Glyph (SetArea .. GetHeight) have no meaning for a shape as such: here
// each throws SeriousError "ShapeBase" with a line of its own; the kinds replace those they
// support.
class ShapeBase : public Glyph {
public:
    static constexpr std::uint32_t FlagLocked = 0x8;

    // parent: the first observer (not owned, may be null). Origin (0.0, 0.0), no axes.
    explicit ShapeBase(Observer* parent);
    ~ShapeBase() override;

    // From a ShapeBaseMemento (anything else changes nothing), each part when present: the flag
    // word of its GlyphMemento child, origin_x and origin_y, then the association: ass_ch (< 0
    // clears it, else the axes of the channel glyph at that position of the parent graph, none when
    // there is no such channel; SeriousError 65 without a parent graph), then, when either
    // AssociationAxisX or AssociationAxisY is present, the two axis ids (> 0 looked up in the parent
    // graph, SeriousError 97 / 118 without one; an id that names no axis, 0 or absent gives none):
    // both found are stored, none found clears the association, exactly one is SeriousError 135.
    // Every lookup is done before anything is applied, so a throwing restore changes nothing.
    // Notifies nobody.
    void RestoreMemento(const Memento& memento) override;
    // A ShapeBaseMemento with the glyph part, origin_x, origin_y and the ids of the two associated
    // axes (0 for none, or for an axis whose parent is not a graph). ass_ch is never written.
    std::shared_ptr<Memento> CreateMemento() const override;

    // Pixel setters in the parent's coordinates: nothing when the pixel getter already answers the
    // value; otherwise the value is stored (converted through the axis when there is one) and
    // Update (this, FlagLayout).
    void SetOrigin(const POINT& origin) override;
    void SetOrigin(int x, int y) override;
    void SetOriginX(int x) override;
    void SetOriginY(int y) override;
    POINT GetOrigin() const override;
    int GetOriginX() const override;
    int GetOriginY() const override;

    // SeriousError "ShapeBase": SetArea (4 ints) 243, SetArea (RECT) 236, SetLeft 250, SetRight
    // 257, SetTop 264, SetBottom 271, GetArea 278, GetLeft 285, GetRight 292, GetTop 299,
    // GetBottom 306, GetWidth 313, GetHeight 320.
    void SetArea(int left, int top, int right, int bottom) override;
    void SetArea(const RECT& area) override;
    void SetLeft(int left) override;
    void SetRight(int right) override;
    void SetTop(int top) override;
    void SetBottom(int bottom) override;
    RECT GetArea() const override;
    int GetLeft() const override;
    int GetRight() const override;
    int GetTop() const override;
    int GetBottom() const override;
    int GetWidth() const override;
    int GetHeight() const override;

    // point: in the shape's own coordinates (the caller subtracts GetOrigin).
    bool HitTest(const POINT& point) const override = 0;

    // Ties the shape to another pair of axes (either may be empty) so that every point keeps its
    // pixel position: the kind reads its points in pixels, stores the pair (StoreAssociationAxes)
    // and sets the points again.
    virtual void ChangeAssociationAxes(const std::shared_ptr<Axis>& axisX,
                                       const std::shared_ptr<Axis>& axisY) = 0;

    // The associated axes; empty when none or when the axis is gone.
    std::shared_ptr<Axis> GetAssociationAxisX() const;
    std::shared_ptr<Axis> GetAssociationAxisY() const;
    // Stores the pair as the new association; converts nothing and notifies nobody.
    void StoreAssociationAxes(const std::shared_ptr<Axis>& axisX,
                              const std::shared_ptr<Axis>& axisY);
    // Nothing when both are the present association (same objects); otherwise
    // ChangeAssociationAxes (axisX, axisY) and Update (this, FlagLayout).
    void BindAxes(const std::shared_ptr<Axis>& axisX, const std::shared_ptr<Axis>& axisY);

    // The pixel getters' conversions applied to any value of the associated axis.
    int ValueToPixelX(double value) const;
    int ValueToPixelY(double value) const;

    // The stored origin (axis values or pixels); for restores, mementos and tests.
    double GetOriginValueX() const { return m_originX; }
    double GetOriginValueY() const { return m_originY; }

    // The lock bit of the flag word.
    bool IsLocked() const { return (GetFlags() & FlagLocked) != 0; }

    // The pixel offset from the origin of a point stored as (x, y) by StoreOriginPoint.
    POINT GetOriginPoint(double x, double y) const;
    // Stores a pixel offset from the origin into (x, y) as GetOriginPoint reads it back.
    void StoreOriginPoint(int dx, int dy, double& x, double& y) const;

protected:
    // Whether the offsets of the shape's further points are kept in axis values: while the shape
    // is tied to a Y axis. The text box adds its size lock.
    virtual bool IsAxisMode() const;

private:
    double m_originX = 0.0;
    double m_originY = 0.0;
    std::weak_ptr<Axis> m_axisX;
    std::weak_ptr<Axis> m_axisY;
};

} // namespace vngGraph
