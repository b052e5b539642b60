#pragma once

#include "core/graph/ShapeBase.h"

#include <memory>

namespace vngGraph {

class ShapeLine;
class ShapeTextBox;

// A balloon: a text box joined by a leader line to the place it points at. The balloon's origin is
// that place; the leader line runs from it (its own origin stays (0, 0) in the balloon's
// coordinates) to its end point, where the line position puts one point of the box. The leader
// line and the box are the balloon's children (it is their parent and observer); they keep their
// own geometry, in pixels unless their own mementos tie them to axes.
//
// All area operations keep the base's SeriousError.
class ShapeBallon : public ShapeBase {
public:
    // Hit codes of HitTestCode; the box's edges give their HitTestEdge bits times 0x100
    // (HitBoxLeft .. 0xA00 bottom-right).
    static constexpr int HitNone = 0;
    static constexpr int HitLine = 0x10;
    static constexpr int HitBoxInside = 0x20;
    static constexpr int HitPoint = 0x40;   // the pointed-at place (the origin)
    static constexpr int HitLineEnd = 0x80; // the leader line's end at the box
    static constexpr int HitBoxLeft = 0x100;

    // parent: the first observer (not owned, may be null). A leader line and a box with
    // enable_text 1 and auto_fit_size 1, both with the balloon as parent; line position 0x11.
    explicit ShapeBallon(Observer* parent);
    ~ShapeBallon() override;

    // From a ShapeBallonMemento (anything else changes nothing), each part when present: the shape
    // base part, the leader line's memento, the box's memento, the line position ("Alignment").
    // Notifies nobody.
    void RestoreMemento(const Memento& memento) override;
    // A ShapeBallonMemento with the shape base part, the leader line's and the box's mementos and
    // the line position.
    std::shared_ptr<Memento> CreateMemento() const override;

    // HitTestCode (point) != HitNone.
    bool HitTest(const POINT& point) const override;
    // point: in the balloon's coordinates. The box first (the point less the box's origin): its
    // inside gives HitBoxInside, an edge or corner e (1, 2, 4, 5, 6, 8, 9, 10) gives e * 0x100;
    // otherwise the leader line: HitPoint on its start, HitLineEnd on its end, HitLine on it.
    int HitTestCode(const POINT& point) const;

    // The stale-layout steps of the leader line and of the box (forced when mode is nonzero), then
    // the box's origin: the leader line's end point, moved left by the box's width (0x40) or half
    // of it (0x20) and up by its height (0x04) or half of it (0x02) by the line position.
    void Layout(int mode) override;
    // Paints the leader line, then the box.
    void Draw(CDC* dc) override;

    // Reads the origin in pixels, stores the new axes and sets the origin again; the leader line
    // and the box keep their own geometry.
    void ChangeAssociationAxes(const std::shared_ptr<Axis>& axisX,
                               const std::shared_ptr<Axis>& axisY) override;

    const std::shared_ptr<ShapeLine>& GetLine() const { return m_line; }
    const std::shared_ptr<ShapeTextBox>& GetTextBox() const { return m_textBox; }

    // Which point of the box sits at the leader line's end, coded like a text alignment: 0x10
    // left, 0x20 centre, 0x40 right; 0x01 top, 0x02 middle, 0x04 bottom.
    BYTE GetLinePosition() const { return m_linePosition; }
    // Stores a change and Invalidate (FlagLayout).
    void SetLinePosition(BYTE position);

private:
    std::shared_ptr<ShapeLine> m_line;
    std::shared_ptr<ShapeTextBox> m_textBox;
    BYTE m_linePosition = 0x11;
};

} // namespace vngGraph
