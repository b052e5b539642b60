#pragma once

#include "core/graph/edit/ShapeBaseStateOperationDrag.h"

#include <memory>

namespace vngGraph {

class Effect;
class GraphShapesEffectInsertLine;
class GraphShapesEffectInsertTextBox;
class ShapeBallon;
class ShapeLine;
class ShapeTextBox;

// What the five insert states (graph modes 5 to 9) share: the left drag drags out a rubber line or
// rectangle; a drop that went more than 10 pixels in x or y builds the shape from the graph's
// factory, ties it to the graph's default axes and posts one GraphShapesCmdInsert for the sink to
// execute (text boxes and balloons then open the in-place editor); any drop, and the right button
// or a cancelled press at any time, returns the graph to mode 0. A release on the press point does
// nothing: the rubber band stays and so does the mode.
class GraphShapesStateInsert : public ShapeBaseStateOperationDrag {
public:
    ~GraphShapesStateInsert() override;

    // Cancels the mode: release, no rubber band, mode 0.
    void OnRButtonUp(const CPoint& point) override;
    // The same.
    void OnCancelMode() override;

protected:
    using ShapeBaseStateOperationDrag::ShapeBaseStateOperationDrag;

    // Whether the drag from s to e went far enough to insert a shape.
    static bool FarEnough(const POINT& s, const POINT& e);
    // Ties the shape to the default axes and posts its insertion (execute 1).
    void Insert(const std::shared_ptr<ShapeBase>& shape);
    // No rubber band and mode 0.
    void EndMode();
    // The rubber band at the press point: both its points there, installed as the graph's effect.
    void BeginBand(const std::shared_ptr<Effect>& band, POINT& first, POINT& second);
};

// Mode 6: a line from the press to the release point (cursor 110).
class GraphShapesStateInsertLine : public GraphShapesStateInsert {
public:
    GraphShapesStateInsertLine();
    ~GraphShapesStateInsertLine() override;

    // Captures again; the rubber line starts and ends at the press point.
    void OnDragBegin() override;
    void OnDrag(const CPoint& point) override;
    // A far enough drag inserts the line (origin at the start, end point at the end); then mode 0,
    // release and repaint.
    void OnDrop() override;

    // A new line from the graph's factory.
    virtual std::shared_ptr<ShapeLine> CreateShape();

    const std::shared_ptr<GraphShapesEffectInsertLine>& GetEffect() const { return m_effect; }

protected:
    explicit GraphShapesStateInsertLine(int cursorKind);

private:
    std::shared_ptr<GraphShapesEffectInsertLine> m_effect;
};

// Mode 7: an arrow, drawn as the line is (cursor 111).
class GraphShapesStateInsertArrow : public GraphShapesStateInsertLine {
public:
    GraphShapesStateInsertArrow();
    ~GraphShapesStateInsertArrow() override;

    // A new arrow from the graph's factory.
    std::shared_ptr<ShapeLine> CreateShape() override;
};

// Mode 8: a text box over the dragged rectangle (either corner first), whose in-place editor opens
// at once (cursor 113).
class GraphShapesStateInsertTextBox : public GraphShapesStateInsert {
public:
    GraphShapesStateInsertTextBox();
    ~GraphShapesStateInsertTextBox() override;

    void OnDragBegin() override;
    void OnDrag(const CPoint& point) override;
    // A far enough drag inserts the box at the rectangle's top-left corner with its size, and opens
    // the editor when its text is enabled; then mode 0.
    void OnDrop() override;

    // A new text box from the graph's factory.
    virtual std::shared_ptr<ShapeTextBox> CreateShape();

    const std::shared_ptr<GraphShapesEffectInsertTextBox>& GetEffect() const { return m_effect; }

protected:
    explicit GraphShapesStateInsertTextBox(int cursorKind);

private:
    std::shared_ptr<GraphShapesEffectInsertTextBox> m_effect;
};

// Mode 5: a rectangle, a text box without text; no editor opens (cursor 112).
class GraphShapesStateInsertRect : public GraphShapesStateInsertTextBox {
public:
    GraphShapesStateInsertRect();
    ~GraphShapesStateInsertRect() override;

    // A new rectangle from the graph's factory.
    std::shared_ptr<ShapeTextBox> CreateShape() override;
};

// Mode 9: a balloon pointing at the press point, its leader line dragged out to the release point
// where its box sits on the side the drag went; its in-place editor opens at once (cursor 114).
class GraphShapesStateInsertBallon : public GraphShapesStateInsert {
public:
    GraphShapesStateInsertBallon();
    ~GraphShapesStateInsertBallon() override;

    void OnDragBegin() override;
    void OnDrag(const CPoint& point) override;
    void OnDrop() override;

    // A new balloon from the graph's factory.
    virtual std::shared_ptr<ShapeBallon> CreateShape();

    // The side of the box at the leader line's end for a drag from `from` to `to`, by the drag's
    // angle in 45-degree sectors (screen y turned upward): 0x12 to the right, 0x14 up and right,
    // 0x24 up, 0x44 up and left, 0x42 to the left, 0x41 down and left, 0x21 down, 0x11 down and
    // right. High digit: 1 toward larger x, 2 centre, 4 toward smaller x; low digit: 1 down on the
    // screen, 2 centre, 4 up.
    static BYTE TailDirection(const POINT& from, const POINT& to);

    const std::shared_ptr<GraphShapesEffectInsertLine>& GetEffect() const { return m_effect; }

private:
    std::shared_ptr<GraphShapesEffectInsertLine> m_effect;
};

} // namespace vngGraph
