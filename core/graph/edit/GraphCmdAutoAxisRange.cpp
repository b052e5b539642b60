/*
 * Fits one axis to its automatic range through an inner set-range command built in Prepare. When
 * the axis's range is already its automatic range, Prepare marks the command not effective.
 * Execute then delegates to the inner command, and Undo undoes the inner command only while the
 * command is effective.
 */
#include "core/graph/edit/GraphCmdAutoAxisRange.h"

#include "core/base/SeriousError.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/GraphStuff.h"

namespace vngGraph {

GraphCmdAutoAxisRange::GraphCmdAutoAxisRange(const std::shared_ptr<Graph>& graph,
                                             const std::shared_ptr<Axis>& axis)
    : Cmd(QStringLiteral("GraphCmdAutoAxisRange")), m_graph(graph), m_axis(axis)
{
    if (!m_graph)
        throw SeriousError("GraphCmdAutoAxisRange", 24);
    if (!m_axis)
        throw SeriousError("GraphCmdAutoAxisRange", 29);
}

GraphCmdAutoAxisRange::~GraphCmdAutoAxisRange() = default;

void GraphCmdAutoAxisRange::Prepare()
{
    const GraphStuff::AxisRange range = GraphStuff::CalcAutoRange(m_axis);
    m_inner = AxisStuff::CreateAxisCmdSetAxisRange(m_axis, range.first, range.second);
    // The inner command exists even in this case, but Undo ignores it because the command is not
    // effective.
    if (GraphStuff::IsWholeRange(*m_axis, range))
        SetEffective(false);
}

void GraphCmdAutoAxisRange::Execute()
{
    m_inner->Do();
}

void GraphCmdAutoAxisRange::Undo()
{
    // A command not effective from Prepare on never ran its inner command.
    if (IsEffective())
        m_inner->UndoOnce();
}

} // namespace vngGraph
