/*
 * Builds composites out of commands that the caller has already made. Each constructor adds the
 * given commands in the vector's order. McrAdvancedOpen then adds a graph fit in Prepare.
 * OnAfterChange chooses which panes refresh, and in what order.
 */
#include "app/core/McrGivenCmds.h"

#include "app/core/AppModel.h"
#include "app/core/McrRefresh.h"
#include "core/graph/GraphStuff.h"

#include <vector>

namespace {

// Keeps the caller's order, so the sub-commands run in the order the vector lists them.
void AddAll(Mcr& composite, const std::vector<std::shared_ptr<Cmd>>& commands)
{
    for (const std::shared_ptr<Cmd>& command : commands)
        composite.Add(command);
}

}  // namespace

McrAdvancedOpen::McrAdvancedOpen(const std::vector<std::shared_ptr<Cmd>>& commands)
    : Mcr(QStringLiteral("McrAdvancedOpen"))
{
    AddAll(*this, commands);
}

McrAdvancedOpen::~McrAdvancedOpen() = default;

void McrAdvancedOpen::Prepare()
{
    // The fit is added after the constructor's channel commands, so it runs once those channels
    // are in the graph.
    Add(vngGraph::GraphStuff::CreateCmdFitGraph(RequireCurrentGraph()));
}

void McrAdvancedOpen::OnAfterChange()
{
    using enum RefreshStep;
    // The order of the panes as they refresh: first the layout, then the graph and the views that
    // depend on the channels, and the data table last.
    static constexpr RefreshStep kSteps[] = {Layout, Graph, Channels, Cursors, Memo, Thinning, DataTable};
    RunRefreshSteps(kSteps);
}

McrPropertyChange::McrPropertyChange(const std::vector<std::shared_ptr<Cmd>>& commands)
    : Mcr(QStringLiteral("McrPropertyChange"))
{
    AddAll(*this, commands);
}

McrPropertyChange::~McrPropertyChange() = default;

void McrPropertyChange::OnAfterChange()
{
    // m_skipOnce starts at 1 and is passed to the refresh helper, which decides from it whether
    // the property pane is skipped.
    RunRefreshStepsSkipOnceProperty(RefreshHook::kGraph, m_skipOnce);
}

McrLegendChangeProperty::McrLegendChangeProperty(const std::vector<std::shared_ptr<Cmd>>& commands)
    : Mcr(QStringLiteral("McrLegendChangeProperty"))
{
    AddAll(*this, commands);
}

McrLegendChangeProperty::~McrLegendChangeProperty() = default;

void McrLegendChangeProperty::OnAfterChange()
{
    RunRefreshStepsSkipOnceProperty(RefreshHook::kLegendGraph, m_skipOnce);
}

// UndoOrder::LastToFirst undoes the sub-commands in reverse order, so the undo of the first
// command runs last.
McrThinData::McrThinData(const std::vector<std::shared_ptr<Cmd>>& commands, int showInDataTable)
    : Mcr(QStringLiteral("McrThinData"), StateUndone, UndoOrder::LastToFirst), m_showInDataTable(showInDataTable)
{
    AddAll(*this, commands);
}

McrThinData::~McrThinData() = default;

void McrThinData::OnAfterChange()
{
    using enum RefreshStep;
    std::vector<RefreshStep> steps{Graph, Channels, Cursors, Thinning};
    // DataTable is added only for a nonzero flag. With 0, only Graph, Channels, Cursors and
    // Thinning refresh.
    if (m_showInDataTable != 0)
        steps.push_back(DataTable);
    RunRefreshSteps(steps);
}
