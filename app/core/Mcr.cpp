/*
 * Runs a composite's sub-commands as one undo step. Execute does them in list order and ends with
 * the after-change hook. At the first run only, it also appends and does an automatic-range
 * command for each followed axis whose data extent moved. Undo undoes the sub-commands in the
 * order the constructor chose, then calls the hook.
 */
#include "app/core/Mcr.h"

#include "core/graph/Axis.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphStuff.h"

#include <algorithm>
#include <utility>

Mcr::Mcr(const QString& name, int state, UndoOrder undoOrder) : Cmd(name, state), m_undoOrder(undoOrder) {}

Mcr::~Mcr() = default;

void Mcr::Add(std::shared_ptr<Cmd> command)
{
    m_cmds.push_back(std::move(command));
}

void Mcr::Execute()
{
    DoCmds();
    // This runs at every Execute but adds commands only at the first, because it empties the
    // recorded extents; a redo finds none, and DoCmds redoes the appended commands with the rest.
    AppendAutoRanges();
    OnAfterChange();
}

void Mcr::Finish()
{
    std::erase_if(m_cmds, [](const std::shared_ptr<Cmd>& command) { return !command->IsEffective(); });
    SetEffective(!m_cmds.empty());
}

void Mcr::Undo()
{
    if (m_undoOrder == UndoOrder::LastToFirst)
        UndoCmdsReversed();
    else
        UndoCmds();
    OnAfterChange();
}

void Mcr::OnAfterChange() {}

void Mcr::DoCmds()
{
    DoAll(m_cmds);
}

void Mcr::UndoCmds()
{
    for (const std::shared_ptr<Cmd>& command : m_cmds)
        command->UndoOnce();
}

void Mcr::UndoCmdsReversed()
{
    std::for_each(m_cmds.rbegin(), m_cmds.rend(), [](const std::shared_ptr<Cmd>& command) { command->UndoOnce(); });
}

void Mcr::FollowDataExtent(std::shared_ptr<vngGraph::Graph> graph)
{
    // A second call replaces what an earlier call took rather than adding to it.
    m_extents.clear();
    m_followedGraph = std::move(graph);
    if (!m_followedGraph)
        return;
    for (const vngGraph::GraphAxes::AxisList& axes :
         {vngGraph::GraphStuff::GetXAxes(*m_followedGraph), vngGraph::GraphStuff::GetYAxes(*m_followedGraph)})
        for (const std::shared_ptr<vngGraph::Axis>& axis : axes)
            if (axis->GetAutoRange() != 0)
                m_extents.push_back({axis, vngGraph::GraphStuff::CalcAutoRange(axis)});
}

void Mcr::AppendAutoRanges()
{
    const std::vector<AxisExtent> extents = std::exchange(m_extents, {});
    const std::shared_ptr<vngGraph::Graph> graph = std::exchange(m_followedGraph, nullptr);
    for (const AxisExtent& before : extents) {
        // An axis that left the graph has no channels to follow.
        if (before.axis->GetParent() != graph.get())
            continue;
        // The low and high ends are compared exactly: an extent of (0, 10) before and (0, 10)
        // after adds nothing, while (0, 12) after adds a range command.
        if (vngGraph::GraphStuff::CalcAutoRange(before.axis) == before.extent)
            continue;
        // Not effective, and so dropped by Finish, where a sub-command gave the range already.
        std::shared_ptr<Cmd> autoRange = vngGraph::GraphStuff::CreateCmdAutoAxisRange(graph, before.axis);
        // Done here because DoCmds has already run at this Execute; later redos do it together
        // with the other sub-commands.
        autoRange->Do();
        Add(std::move(autoRange));
    }
}
