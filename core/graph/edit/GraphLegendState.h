#pragma once

#include "core/graph/edit/StateBase.h"

#include <memory>

namespace vngGraph {

class GraphLegend;
class GraphLegendEffectMove;

// The state of the legend under the pointer: a left drag moves the legend freely (position 4)
// inside the graph, its auto-sizing distances following its anchoring; dropped in one of the four
// docking bands along the graph's edges it takes that band's position. The drop posts one
// GraphLegendCmdMove (already applied). Double click: the legend's property window; right button:
// its context menu.
class GraphLegendState : public StateBase {
public:
    GraphLegendState();
    ~GraphLegendState() override;

    void SetLegend(const std::shared_ptr<GraphLegend>& legend) { m_legend = legend; }
    const std::shared_ptr<GraphLegend>& GetLegend() const { return m_legend; }

    // Not dragging; the drag bounds (the graph's area shrunk by the legend area's left, top, right
    // and bottom); the docking bands over the graph's area; cursor 100.
    void OnEnter(const CPoint& point) override;
    // Begins the drag: remembers the legend's origin, position and distances, captures the mouse
    // and shows the docking bands.
    void OnLButtonDown(const CPoint& point) override;
    // Not dragging: to the title state when the title is under the pointer, to the idle state when
    // the legend is not. Dragging: moves the legend with the pointer within the bounds.
    void OnMouseMove(const CPoint& point) override;
    // A drop away from the start takes the band's position and posts the move; a release on the
    // start point puts the legend back as it was and posts nothing.
    void OnLButtonUp(const CPoint& point) override;
    void OnLButtonDblClk(const CPoint& point) override;
    // Not dragging: back to the idle state, then the legend's context menu.
    void OnRButtonUp(const CPoint& point) override;

    const std::shared_ptr<GraphLegendEffectMove>& GetMoveEffect() const { return m_effect; }
    const RECT& GetBounds() const { return m_bounds; }
    int IsDragging() const { return m_dragging; }

private:
    std::shared_ptr<GraphLegend> m_legend;
    std::shared_ptr<GraphLegendEffectMove> m_effect;
    RECT m_bounds{};
    int m_dragging = 0;
    CPoint m_dragStart{};
    CPoint m_startOrigin{};
    RECT m_startDistances{};
    int m_startPosition = 4;
};

} // namespace vngGraph
