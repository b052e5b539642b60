#pragma once

#include "core/graph/edit/ShapeKindState.h"

#include <memory>

class Memento;

namespace vngGraph {

class GraphTitleState;

// The drag state of the graph title, built by the title state: the title moves freely (position
// code 0, no anchors) while the button is held, and on the drop it is anchored again to the edges
// it was anchored to, at its new distances from them; the change is posted as one GlyphCmdChange.
// A cancelled drag (a release at the press point, a locked title) restores the title as it was.
class GraphTitleStateMove : public ShapeStateChangeDrag {
public:
    // owner: the title state that holds the title (not owned). Cursor kind 100.
    explicit GraphTitleStateMove(GraphTitleState* owner);
    ~GraphTitleStateMove() override;

    void OnDragBegin() override;
    void OnDrag(const CPoint& point) override;
    // Re-anchors, then posts the change.
    void OnDrop() override;
    void OnDragCancel() override;
    // Edits the title's text in place when its text is enabled.
    void OnLButtonDblClk(const CPoint& point) override;

    // The legend state when the legend is under the point and the title is not (on the title the
    // part test keeps this state).
    StateBase* GetTitleOrLegendState(const CPoint& point) override;
    // The owner's choice for the point.
    StateBase* GetHandleState(const CPoint& point) override;
    // The owner's title.
    std::shared_ptr<ShapeBase> GetTarget() const override;

    GraphTitleState* GetOwner() const { return m_owner; }

private:
    GraphTitleState* m_owner;
    CPoint m_savedOrigin{};
    int m_savedAnchor = 0;
};

} // namespace vngGraph
