/*
 * McrWndGraphCmd wraps a command that an interaction state produced. Its flag lets the first
 * execute skip work the state has already done. The shape-order classes share McrShapeOrder: each
 * passes one GraphStuff factory function, which Prepare calls with the stored graph and shape.
 * McrShapeDelete ignores the graph it is given and uses the current graph.
 */
#include "app/core/McrGraphWndCmds.h"

#include "app/core/AppModel.h"
#include "app/core/McrRefresh.h"
#include "core/graph/GraphStuff.h"

#include <algorithm>
#include <utility>

// execute false gives m_alreadyDone 1, which marks the command as already carried out.
McrWndGraphCmd::McrWndGraphCmd(const std::shared_ptr<Cmd>& command, bool execute)
    : Mcr(QStringLiteral("McrWndGraphCmd")), m_alreadyDone(execute ? 0 : 1)
{
    Add(command);
}

McrWndGraphCmd::~McrWndGraphCmd() = default;

bool McrWndGraphCmd::IsEffective() const
{
    const auto& commands = GetCmds();
    // True if any sub-command is effective; with the single wrapped command this follows that
    // command, and an empty list gives false.
    return std::any_of(commands.begin(), commands.end(),
                       [](const std::shared_ptr<Cmd>& command) { return command->IsEffective(); });
}

void McrWndGraphCmd::Execute()
{
    // Clearing the flag means the next Execute, such as a redo after an undo, takes the normal
    // Mcr::Execute path.
    if (m_alreadyDone != 0) {
        m_alreadyDone = 0;
        OnAfterChange();
        return;
    }
    Mcr::Execute();
}

void McrWndGraphCmd::OnAfterChange()
{
    using enum RefreshStep;
    // Refreshes the graph first, then the property pane, the cursors and both selections.
    static constexpr RefreshStep kSteps[] = {Graph, Property, Cursors, ShapeSelection, AxisSelection};
    RunRefreshSteps(kSteps);
}

McrShapeOrder::McrShapeOrder(const QString& name, std::shared_ptr<vngGraph::Graph> graph,
                             std::shared_ptr<vngGraph::ShapeBase> shape, Factory factory)
    : Mcr(name), m_graph(std::move(graph)), m_shape(std::move(shape)), m_factory(factory)
{
}

McrShapeOrder::~McrShapeOrder() = default;

void McrShapeOrder::Prepare()
{
    // m_factory is the GraphStuff function chosen by the subclass, for example CreateCmdShapeTop
    // for McrShapeTop.
    Add(m_factory(m_graph, m_shape));
}

void McrShapeOrder::OnAfterChange()
{
    using enum RefreshStep;
    static constexpr RefreshStep kSteps[] = {Graph, ShapeSelection};
    RunRefreshSteps(kSteps);
}

McrShapeTop::McrShapeTop(std::shared_ptr<vngGraph::Graph> graph, std::shared_ptr<vngGraph::ShapeBase> shape)
    : McrShapeOrder(QStringLiteral("McrShapeTop"), std::move(graph), std::move(shape),
                    &vngGraph::GraphStuff::CreateCmdShapeTop)
{
}

McrShapeBottom::McrShapeBottom(std::shared_ptr<vngGraph::Graph> graph, std::shared_ptr<vngGraph::ShapeBase> shape)
    : McrShapeOrder(QStringLiteral("McrShapeBottom"), std::move(graph), std::move(shape),
                    &vngGraph::GraphStuff::CreateCmdShapeBottom)
{
}

McrShapeForward::McrShapeForward(std::shared_ptr<vngGraph::Graph> graph, std::shared_ptr<vngGraph::ShapeBase> shape)
    : McrShapeOrder(QStringLiteral("McrShapeForward"), std::move(graph), std::move(shape),
                    &vngGraph::GraphStuff::CreateCmdShapeForward)
{
}

McrShapeBack::McrShapeBack(std::shared_ptr<vngGraph::Graph> graph, std::shared_ptr<vngGraph::ShapeBase> shape)
    : McrShapeOrder(QStringLiteral("McrShapeBack"), std::move(graph), std::move(shape),
                    &vngGraph::GraphStuff::CreateCmdShapeBack)
{
}

// The graph parameter is unnamed and unused; only the shape is stored.
McrShapeDelete::McrShapeDelete(const std::shared_ptr<vngGraph::Graph>&, std::shared_ptr<vngGraph::ShapeBase> shape)
    : Mcr(QStringLiteral("McrShapeDelete")), m_shape(std::move(shape))
{
}

McrShapeDelete::~McrShapeDelete() = default;

void McrShapeDelete::Prepare()
{
    // The graph is looked up when Prepare runs, not at construction.
    Add(vngGraph::GraphStuff::CreateCmdShapeDelete(RequireCurrentGraph(), m_shape));
}

void McrShapeDelete::OnAfterChange()
{
    using enum RefreshStep;
    // Includes Property, which McrShapeOrder's refresh leaves out.
    static constexpr RefreshStep kSteps[] = {Graph, Property, ShapeSelection};
    RunRefreshSteps(kSteps);
}
