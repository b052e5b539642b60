#pragma once

#include "platform/draw/GdiTypes.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace vngGraph {

class Axis;
class AxisState;
class GCh;
class GChState;
class Graph;
class GraphLegend;
class GraphLegendState;
class GraphShapesStateInsertArrow;
class GraphShapesStateInsertBallon;
class GraphShapesStateInsertLine;
class GraphShapesStateInsertRect;
class GraphShapesStateInsertTextBox;
class GraphTitle;
class GraphTitleState;
class ShapeBase;
class ShapeBaseState;
class StateBase;
class ZoomState;

// The interaction states of one graph, one instance of each, made once by the graph's
// constructor and kept for the graph's life. States refer to one another, and the graph to its
// current state, by plain pointers into the table.
class StateTable {
public:
    // The entries in table order.
    enum Entry : std::size_t {
        EntryAxis = 0,
        EntryCh = 1,
        EntryIdle = 2,
        EntryLegend = 3,
        EntryTitle = 4,
        EntryShape = 5,
        EntryInsertLine = 6,
        EntryInsertArrow = 7,
        EntryInsertRect = 8,
        EntryInsertTextBox = 9,
        EntryInsertBallon = 10,
        EntryZoom = 11,
        EntryCount = 12,
    };

    // The axis, channel, legend, title and shape states, the first idle state (type A, rubber
    // band on the X axes), the five insert states (cursors 110 to 114) and the zoom state.
    StateTable();
    ~StateTable();

    StateTable(const StateTable&) = delete;
    StateTable& operator=(const StateTable&) = delete;

    const std::shared_ptr<StateBase>& Get(Entry entry) const { return m_states[entry]; }

    AxisState* GetAxisState() const;
    GChState* GetChState() const;
    StateBase* GetIdleState() const { return m_states[EntryIdle].get(); }
    GraphLegendState* GetLegendState() const;
    GraphTitleState* GetTitleState() const;
    ShapeBaseState* GetShapeState() const;
    GraphShapesStateInsertLine* GetInsertLineState() const;
    GraphShapesStateInsertArrow* GetInsertArrowState() const;
    GraphShapesStateInsertRect* GetInsertRectState() const;
    GraphShapesStateInsertTextBox* GetInsertTextBoxState() const;
    GraphShapesStateInsertBallon* GetInsertBallonState() const;
    ZoomState* GetZoomState() const;

    // Replaces the idle state (the application's mouse-operation schemes). A null state, or the
    // present one, changes nothing; otherwise the new state takes the old one's graph. The graph
    // stays on the old state until its next ChangeState (null) or SetMode, so the table keeps a
    // replaced state alive while it is still the graph's current or keyboard state.
    void SetIdleState(const std::shared_ptr<StateBase>& idle);

    // The makers of the hover dispatch: each prepares the state for the object under the pointer
    // and answers it, for ChangeState.
    // The channel state for the channel, which passes the wheel to the idle state.
    StateBase* MakeChState(const std::shared_ptr<GCh>& channel);
    StateBase* MakeAxisState(const std::shared_ptr<Axis>& axis);
    StateBase* MakeLegendState(const std::shared_ptr<GraphLegend>& legend);
    StateBase* MakeTitleState(const std::shared_ptr<GraphTitle>& title);
    // The shape state's choice for the shape's kind (ShapeBaseState::SelectSubState).
    StateBase* MakeShapeState(const std::shared_ptr<ShapeBase>& shape);
    // What the drag states hand over to while no button is held: the title state when the title
    // is under the point, else the legend state when the legend is, else null.
    StateBase* FindTitleOrLegendState(const Graph& graph, const POINT& point);

private:
    template <class T>
    T* As(Entry entry) const
    {
        return static_cast<T*>(m_states[entry].get());
    }

    std::array<std::shared_ptr<StateBase>, EntryCount> m_states;
    // Replaced idle states that the graph may still point at.
    std::vector<std::shared_ptr<StateBase>> m_retired;
};

} // namespace vngGraph
