#pragma once

#include "core/graph/ShapeBase.h"

#include <memory>

namespace vngGraph {

class ShapeLineDrawer;

// A straight line from the shape's origin to an end point; an arrow is the same shape with end
// decorations on its drawer. The end point is kept as an offset from the origin (ShapeBase's
// GetOriginPoint / StoreOriginPoint), so in axis mode the line's extent follows the zoom.
//
// The area setters do nothing; the area getters keep the base's SeriousError (the line's extent is
// GetBounds).
class ShapeLine : public ShapeBase {
public:
    // Hit codes of HitTestCode.
    static constexpr int HitNone = 0;
    static constexpr int HitStart = 1; // on the origin
    static constexpr int HitEnd = 2;   // on the end point
    static constexpr int HitLine = 0x10;

    // parent: the first observer (not owned, may be null). End point (0, 0), a new drawer.
    explicit ShapeLine(Observer* parent);
    // Detaches the shape from its drawers.
    ~ShapeLine() override;

    // From a ShapeLineMemento (anything else changes nothing), each part when present: the shape
    // base part, the drawer, end_point_x and end_point_y. Notifies nobody.
    void RestoreMemento(const Memento& memento) override;
    // A ShapeLineMemento with the shape base part, the drawer's memento and the end point.
    std::shared_ptr<Memento> CreateMemento() const override;

    void SetArea(int left, int top, int right, int bottom) override;
    void SetArea(const RECT& area) override;
    void SetLeft(int left) override;
    void SetRight(int right) override;
    void SetTop(int top) override;
    void SetBottom(int bottom) override;

    // HitTestCode (point) != HitNone.
    bool HitTest(const POINT& point) const override;
    // point: in the shape's coordinates. The tolerance t is half the pen width, at least 3 (a pen
    // below 8 pixels gives 3); outside the bounds grown by t: HitNone; within t of the origin in x
    // and y: HitStart; of the end point: HitEnd; a line within t of horizontal or vertical:
    // HitLine; otherwise HitLine when the two points t pixels either side of the point along the
    // line's normal lie on different sides of the line (or on it), else HitNone.
    int HitTestCode(const POINT& point) const;

    // The line with its decorations from (0, 0) to the end point.
    void Draw(CDC* dc) override;

    // Reads the origin and the end point in pixels, stores the new axes and sets both again.
    void ChangeAssociationAxes(const std::shared_ptr<Axis>& axisX,
                               const std::shared_ptr<Axis>& axisY) override;

    // Nothing when GetEndPoint already answers (dx, dy); otherwise stores the pixel offset and
    // Update (this, FlagLayout).
    void SetEndPoint(int dx, int dy);
    // The end point's pixel offset from the origin.
    POINT GetEndPoint() const;
    // The stored offset (axis values or pixels).
    double GetEndPointValueX() const { return m_endPointX; }
    double GetEndPointValueY() const { return m_endPointY; }

    // The rectangle spanned by (0, 0) and the end point: (min (0, dx), min (0, dy), max (0, dx),
    // max (0, dy)); width |dx|, height |dy|.
    RECT GetBounds() const;
    int GetBoundsLeft() const;
    int GetBoundsRight() const;
    int GetBoundsTop() const;
    int GetBoundsBottom() const;
    int GetBoundsWidth() const;
    int GetBoundsHeight() const;

    const std::shared_ptr<ShapeLineDrawer>& GetDrawer() const { return m_drawer; }

private:
    double m_endPointX = 0.0;
    double m_endPointY = 0.0;
    std::shared_ptr<ShapeLineDrawer> m_drawer;
};

} // namespace vngGraph
