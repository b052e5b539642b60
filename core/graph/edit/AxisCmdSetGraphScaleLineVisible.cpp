/*
 * A command that hands an axis to the graph's grid lines or empties its direction's side. Prepare
 * records which axis that side held and marks the command ineffective when nothing would change.
 * Execute and Undo then switch between the requested state and that recorded one. Each of the
 * three does nothing when the axis' parent was no graph.
 */
#include "core/graph/edit/AxisCmdSetGraphScaleLineVisible.h"

#include "core/graph/Axis.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphScaleLine.h"

namespace vngGraph {

// The graph is looked up before m_axis takes the moved pointer, since m_graph is declared first; a
// parent that is no Graph yields null from dynamic_cast.
AxisCmdSetGraphScaleLineVisible::AxisCmdSetGraphScaleLineVisible(std::shared_ptr<Axis> axis,
                                                                 int visible)
    : Cmd(QStringLiteral("AxisCmdSetGraphScaleLineVisible")),
      m_graph(dynamic_cast<Graph*>(axis->GetParent())),
      m_axis(std::move(axis)),
      m_visible(visible)
{
}

AxisCmdSetGraphScaleLineVisible::~AxisCmdSetGraphScaleLineVisible() = default;

void AxisCmdSetGraphScaleLineVisible::Prepare()
{
    if (m_graph == nullptr) {
        SetEffective(false);
        return;
    }
    const GraphScaleLine& scaleLine = *m_graph->GetScaleLine();
    m_oldAxis = Axis::IsXType(m_axis->GetType()) ? scaleLine.GetAxisX() : scaleLine.GetAxisY();
    if (m_visible != 0 ? m_oldAxis == m_axis : !m_oldAxis)
        SetEffective(false);
}

void AxisCmdSetGraphScaleLineVisible::Execute()
{
    if (m_graph == nullptr)
        return;
    GraphScaleLine& scaleLine = *m_graph->GetScaleLine();
    if (m_visible != 0)
        scaleLine.SetAxes(m_axis);
    else
        scaleLine.ClearAxis(m_axis->GetType());
}

void AxisCmdSetGraphScaleLineVisible::Undo()
{
    if (m_graph == nullptr)
        return;
    GraphScaleLine& scaleLine = *m_graph->GetScaleLine();
    if (m_oldAxis)
        scaleLine.SetAxes(m_oldAxis);
    else
        scaleLine.ClearAxis(m_axis->GetType());
}

} // namespace vngGraph
