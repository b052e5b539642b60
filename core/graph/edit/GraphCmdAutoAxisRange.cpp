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
    const auto [minimum, maximum] = GraphStuff::CalcAutoRange(m_axis);
    m_inner = AxisStuff::CreateAxisCmdSetAxisRange(m_axis, minimum, maximum);
}

void GraphCmdAutoAxisRange::Execute()
{
    m_inner->Do();
    SetEffective(m_inner->IsEffective());
}

void GraphCmdAutoAxisRange::Undo()
{
    m_inner->UndoOnce();
}

} // namespace vngGraph
