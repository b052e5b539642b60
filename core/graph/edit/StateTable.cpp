/*
 * Owns one instance of each interaction state and hands it out prepared for a target. Each Make
 * method sets the channel, axis, legend, title or shape on the shared instance and returns that
 * instance. A later Make of the same kind therefore reconfigures the very state that may be in
 * use. The idle entry can be replaced, and the channel state's wheel target follows it. A replaced
 * idle state that the graph still uses is kept alive in a retired list.
 */
#include "core/graph/edit/StateTable.h"

#include "core/graph/Graph.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/edit/AxisState.h"
#include "core/graph/edit/GChState.h"
#include "core/graph/edit/GraphLegendState.h"
#include "core/graph/edit/GraphShapesStateInsert.h"
#include "core/graph/edit/GraphTitleState.h"
#include "core/graph/edit/IdleStateTypes.h"
#include "core/graph/edit/ShapeBaseState.h"
#include "core/graph/edit/StateBase.h"
#include "core/graph/edit/ZoomState.h"

#include <algorithm>

namespace vngGraph {

StateTable::StateTable()
{
    // Each entry is created once here; SetIdleState replaces only the idle entry.
    m_states[EntryAxis] = std::make_shared<AxisState>();
    m_states[EntryCh] = std::make_shared<GChState>();
    m_states[EntryIdle] = std::make_shared<IdleStateTypeA>(0);
    m_states[EntryLegend] = std::make_shared<GraphLegendState>();
    m_states[EntryTitle] = std::make_shared<GraphTitleState>();
    m_states[EntryShape] = std::make_shared<ShapeBaseState>();
    m_states[EntryInsertLine] = std::make_shared<GraphShapesStateInsertLine>();
    m_states[EntryInsertArrow] = std::make_shared<GraphShapesStateInsertArrow>();
    m_states[EntryInsertRect] = std::make_shared<GraphShapesStateInsertRect>();
    m_states[EntryInsertTextBox] = std::make_shared<GraphShapesStateInsertTextBox>();
    m_states[EntryInsertBallon] = std::make_shared<GraphShapesStateInsertBallon>();
    m_states[EntryZoom] = std::make_shared<ZoomState>();
}

StateTable::~StateTable() = default;

AxisState* StateTable::GetAxisState() const { return As<AxisState>(EntryAxis); }
GChState* StateTable::GetChState() const { return As<GChState>(EntryCh); }
GraphLegendState* StateTable::GetLegendState() const { return As<GraphLegendState>(EntryLegend); }
GraphTitleState* StateTable::GetTitleState() const { return As<GraphTitleState>(EntryTitle); }
ShapeBaseState* StateTable::GetShapeState() const { return As<ShapeBaseState>(EntryShape); }
ZoomState* StateTable::GetZoomState() const { return As<ZoomState>(EntryZoom); }

GraphShapesStateInsertLine* StateTable::GetInsertLineState() const
{
    return As<GraphShapesStateInsertLine>(EntryInsertLine);
}

GraphShapesStateInsertArrow* StateTable::GetInsertArrowState() const
{
    return As<GraphShapesStateInsertArrow>(EntryInsertArrow);
}

GraphShapesStateInsertRect* StateTable::GetInsertRectState() const
{
    return As<GraphShapesStateInsertRect>(EntryInsertRect);
}

GraphShapesStateInsertTextBox* StateTable::GetInsertTextBoxState() const
{
    return As<GraphShapesStateInsertTextBox>(EntryInsertTextBox);
}

GraphShapesStateInsertBallon* StateTable::GetInsertBallonState() const
{
    return As<GraphShapesStateInsertBallon>(EntryInsertBallon);
}

void StateTable::SetIdleState(const std::shared_ptr<StateBase>& idle)
{
    std::shared_ptr<StateBase>& entry = m_states[EntryIdle];
    // A null state, or the one already stored, changes nothing.
    if (!idle || idle == entry)
        return;

    // The new idle state takes the old one's graph, which is still null if the old one never
    // became current.
    Graph* graph = entry->GetGraph();
    idle->SetGraph(graph);

    // A state counts as in use only while the graph holds it as its current or keyboard state;
    // without a graph, none is in use.
    const auto inUse = [graph](const std::shared_ptr<StateBase>& state) {
        return graph != nullptr
            && (graph->GetCurrentState() == state.get() || graph->GetKeyboardState() == state.get());
    };
    // Retired states the graph no longer uses are released first. The old idle state joins the
    // list only while in use, so the raw pointer the graph holds stays valid.
    std::erase_if(m_retired, [&](const std::shared_ptr<StateBase>& state) { return !inUse(state); });
    if (inUse(entry))
        m_retired.push_back(entry);
    entry = idle;
    // The channel state passes the wheel to the idle state that stands now.
    if (GetChState()->GetWheelTarget() != nullptr)
        GetChState()->SetWheelTarget(entry.get());
}

StateBase* StateTable::MakeChState(const std::shared_ptr<GCh>& channel)
{
    GChState* state = GetChState();
    state->SetChannel(channel);
    // The channel state always gets the idle state that stands at this moment as its wheel target.
    state->SetWheelTarget(GetIdleState());
    return state;
}

StateBase* StateTable::MakeAxisState(const std::shared_ptr<Axis>& axis)
{
    GetAxisState()->SetAxis(axis);
    return GetAxisState();
}

StateBase* StateTable::MakeLegendState(const std::shared_ptr<GraphLegend>& legend)
{
    GetLegendState()->SetLegend(legend);
    return GetLegendState();
}

StateBase* StateTable::MakeTitleState(const std::shared_ptr<GraphTitle>& title)
{
    GetTitleState()->SetTitle(title);
    return GetTitleState();
}

StateBase* StateTable::MakeShapeState(const std::shared_ptr<ShapeBase>& shape)
{
    // The shape state picks the sub-state that fits the kind of shape.
    return GetShapeState()->SelectSubState(shape);
}

StateBase* StateTable::FindTitleOrLegendState(const Graph& graph, const POINT& point)
{
    // The title is tested before the legend, so where both are hit the title state wins; when
    // neither is hit, the result is null.
    if (const auto title = GraphStuff::HitTestTitle(graph, point))
        return MakeTitleState(title);
    if (const auto legend = GraphStuff::GetLegendAt(graph, point))
        return MakeLegendState(legend);
    return nullptr;
}

} // namespace vngGraph
