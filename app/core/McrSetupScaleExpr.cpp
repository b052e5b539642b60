/*
 * A command driven by the scale-expression dialog. SetBefore and SetAfter record the definition
 * list at opening and at closing, both as shared pointers and as value copies; both must be called
 * before Execute or Undo. Execute runs two sub-commands with empty undo lambdas. The first writes
 * the closing values into the shared definitions and installs the closing list. The second updates
 * the channels that used changed or deleted definitions and refreshes the panes. Undo writes the
 * opening list and values back and does not touch the channels.
 */
#include "app/core/McrSetupScaleExpr.h"

#include "app/core/AppCh.h"
#include "app/core/AppModel.h"
#include "app/core/CmdLambda.h"
#include "app/core/McrRefresh.h"
#include "core/base/SeriousError.h"
#include "core/graph/Axis.h"
#include "core/graph/GraphStuff.h"

#include <algorithm>
#include <vector>

namespace {

// Each definition is copied by value, so later edits through the shared pointers leave the
// snapshot as it was.
std::vector<PrmScaleExpr> Values(const std::vector<std::shared_ptr<PrmScaleExpr>>& list)
{
    std::vector<PrmScaleExpr> values;
    values.reserve(list.size());
    for (const std::shared_ptr<PrmScaleExpr>& definition : list)
        values.push_back(*definition);
    return values;
}

bool Contains(const std::vector<const PrmScaleExpr*>& list, const PrmScaleExpr* definition)
{
    return std::find(list.begin(), list.end(), definition) != list.end();
}

}  // namespace

McrSetupScaleExpr::McrSetupScaleExpr() : Cmd(QStringLiteral("McrSetupScaleExpr"), StateOpen) {}

McrSetupScaleExpr::~McrSetupScaleExpr() = default;

void McrSetupScaleExpr::SetBefore(const std::vector<std::shared_ptr<PrmScaleExpr>>& list)
{
    m_before = list;
    m_beforeValues = Values(list);
}

void McrSetupScaleExpr::SetAfter(const std::vector<std::shared_ptr<PrmScaleExpr>>& list)
{
    m_after = list;
    m_afterValues = Values(list);
}

bool McrSetupScaleExpr::IsEffective() const
{
    // A reorder, or an added or removed definition, differs as pointers; an edit made in place
    // differs only as values.
    return m_before != m_after || m_beforeValues != m_afterValues;
}

void McrSetupScaleExpr::Execute()
{
    if (!m_cmds.empty())
        throw SeriousError("Cmd\\McrSetupScaleExpr", 230);
    m_cmds.push_back(std::make_shared<CmdLambda>(
        QStringLiteral("McrChSetScaleExpr_SetupScaleExpr"),
        [this] {
            for (std::size_t i = 0; i < m_after.size(); ++i)
                *m_after[i] = m_afterValues[i];
            GetAppModel().scaleExprInfo.list = m_after;
        },
        [] {}));
    m_cmds.push_back(std::make_shared<CmdLambda>(
        QStringLiteral("McrChReplace_Refresh"), [this] { RefreshChannels(); }, [] {}));
    Cmd::DoAll(m_cmds);
}

void McrSetupScaleExpr::Undo()
{
    GetAppModel().scaleExprInfo.list = m_before;
    for (std::size_t i = 0; i < m_before.size(); ++i)
        *m_before[i] = m_beforeValues[i];
}

void McrSetupScaleExpr::RefreshChannels() const
{
    std::vector<const PrmScaleExpr*> deleted;
    std::vector<const PrmScaleExpr*> changed;
    // Definitions are matched by pointer. One whose pointer left the list is deleted. One still
    // listed is changed when its opening copy differs from its closing copy at its new index. A
    // move alone changes nothing.
    for (std::size_t i = 0; i < m_before.size(); ++i) {
        const auto after = std::find(m_after.begin(), m_after.end(), m_before[i]);
        if (after == m_after.end())
            deleted.push_back(m_before[i].get());
        else if (!(m_beforeValues[i] == m_afterValues[static_cast<std::size_t>(after - m_after.begin())]))
            changed.push_back(m_before[i].get());
    }

    AppModel& model = GetAppModel();
    bool repaintGraph = false;
    bool refreshDataTable = false;
    std::vector<std::shared_ptr<vngGraph::Axis>> axes;
    for (const std::shared_ptr<AppCh>& channel : model.channels) {
        const PrmScaleExpr* definition = channel->GetScaleExpr().get();
        // Channels of a deleted definition fall back to the model's built-in conversion.
        if (Contains(deleted, definition)) {
            channel->SetScaleExpr(model.scaleExprInfo.builtIn);
        } else if (Contains(changed, definition)) {
            channel->Invalidate(0x44);
            channel->Update();
        } else {
            continue;
        }
        repaintGraph = true;
        const std::shared_ptr<vngGraph::Axis> axis = channel->GetAxisY();
        // Each visible channel's auto-ranging Y axis is collected once, so an axis shared by
        // several updated channels gets one auto-range command.
        if (channel->IsVisible() && axis && axis->GetAutoRange() != 0
            && std::find(axes.begin(), axes.end(), axis) == axes.end())
            axes.push_back(axis);
        if (channel->visibleDataTable != 0)
            refreshDataTable = true;
    }
    if (!axes.empty()) {
        const std::shared_ptr<vngGraph::Graph> graph = RequireCurrentGraph();
        for (const std::shared_ptr<vngGraph::Axis>& axis : axes)
            vngGraph::GraphStuff::CreateCmdAutoAxisRange(graph, axis)->Do();
    }
    if (!deleted.empty() || !changed.empty()) {
        // Neither the edits the history held nor the channels brought up to date here are saved.
        const bool modified = repaintGraph || model.IsModified();
        model.history.Clear();
        if (modified)
            model.SetModifiedOutsideHistory();
    }

    using enum RefreshStep;
    // Property runs even when no channel was updated; Channels implies Thinning and
    // DataTableChannels after these steps.
    std::vector<RefreshStep> steps{Property};
    if (repaintGraph)
        steps.insert(steps.end(), {Graph, Channels, Cursors});
    if (refreshDataTable)
        steps.push_back(DataTable);
    RunRefreshSteps(steps);
}
