/*
 * Turns a loader's Prm into sub-commands in a fixed order when Prepare runs. The document-graph
 * step is a CmdLambda that calls RestoreGraphState. That method restores the memento through
 * TryRestore, then puts back the saved X-axis label settings and the window area, and brings the
 * axes into the kept display unit. Undo reverses the sub-commands and then refreshes the panes as
 * execute does.
 */
#include "app/core/McrLoadFiles.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/AppLayoutInfo.h"
#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "app/core/CmdAppAddCh.h"
#include "app/core/CmdAppSetStringToMemoTab.h"
#include "app/core/CmdAppSetVisibleDataTable.h"
#include "app/core/CmdLambda.h"
#include "app/core/McrDisplayCmds.h"
#include "app/core/McrRefresh.h"
#include "core/base/SeriousError.h"
#include "core/base/XmlElement.h"
#include "core/filelib/Result.h"
#include "core/graph/Axis.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/edit/GraphMemento.h"

#include <optional>
#include <utility>
#include <vector>

namespace {

// Every restore failure is reported with this code; only the tag differs.
constexpr int kDocumentBroken = 55;  // the recorded-data library's code of a damaged file

// Restores the graph; the text to report when the graph refused the document, none on success.
std::optional<QString> TryRestore(vngGraph::Graph& graph, const vngGraph::GraphMemento& state)
{
    // The tag is the MementoResult's code, the SeriousError's line, or 0 for any other
    // std::exception; other thrown types pass through.
    const auto broken = [](int tag) { return FormatResultMessage(VnGraphFileLib::Result(kDocumentBroken, tag, {})); };
    try {
        graph.RestoreMemento(state);
        return std::nullopt;
    } catch (const MementoResult& error) {
        return broken(error.code);
    } catch (const SeriousError& error) {
        return broken(error.line);
    } catch (const std::exception&) {
        return broken(0);
    }
}

}  // namespace

McrLoadFiles::McrLoadFiles(Prm prm) : Mcr(QStringLiteral("McrLoadFiles")), m_prm(std::move(prm)) {}

McrLoadFiles::~McrLoadFiles() = default;

void McrLoadFiles::Prepare()
{
    // An empty channel list adds no command.
    if (!m_prm.firstFileChannels.empty())
        Add(std::make_shared<CmdAppAddCh>(m_prm.firstFileChannels));
    // The lambda captures this, so it must run while the composite is still alive.
    if (m_prm.graphState)
        Add(std::make_shared<CmdLambda>(
            QStringLiteral("McrLoadFiles_GraphState"), [this] { RestoreGraphState(); },
            [] { throw SeriousError("Cmd\\McrLoadFiles", 118); }));
    if (!m_prm.otherChannels.empty())
        Add(std::make_shared<CmdAppAddCh>(m_prm.otherChannels));
    // The fit is added only when there is no document graph; a restored graph is not fitted.
    if (!m_prm.graphState)
        Add(vngGraph::GraphStuff::CreateCmdFitGraph(RequireCurrentGraph()));
    if (m_prm.addToDataTable != 0) {
        // The first file's channels come first, then the others; when both lists are empty,
        // nothing is added.
        std::vector<std::shared_ptr<AppCh>> all = m_prm.firstFileChannels;
        all.insert(all.end(), m_prm.otherChannels.begin(), m_prm.otherChannels.end());
        if (!all.empty())
            Add(std::make_shared<CmdAppSetVisibleDataTable>(std::move(all)));
    }
    // Memos with empty text add no command.
    for (const auto& [path, memo] : m_prm.memos)
        if (!memo.isEmpty())
            Add(std::make_shared<CmdAppSetStringToMemoTab>(path, memo));
}

void McrLoadFiles::RestoreGraphState()
{
    AppModel& model = GetAppModel();
    const std::shared_ptr<vngGraph::Graph> graph = RequireCurrentGraph();
    // The area and the label settings are read before the restore because the restore replaces
    // them.
    const RECT area = graph->GetArea();
    const vngGraph::GraphAxes::AxisList axesX = vngGraph::GraphStuff::GetXAxes(*graph);
    // Two X axes, for example, throw 56 before anything has changed.
    if (axesX.size() != 1)
        throw SeriousError("Cmd\\McrLoadFiles", 56);
    const auto labelFormat = axesX.front()->GetLabelFormat();
    const auto labelGenerate = axesX.front()->GetLabelGenerate();

    // On failure the error is shown and the layout is left alone, but the unit step and isEmpty
    // below still run.
    if (const std::optional<QString> failure = TryRestore(*graph, *m_prm.graphState)) {
        ShowError(QString(), *failure, nullptr);
    } else {
        vngGraph::GraphStuff::UpdateLegend(*graph);
        const vngGraph::GraphAxes::AxisList restoredX = vngGraph::GraphStuff::GetXAxes(*graph);
        // Guards against a restored graph that has no X axis.
        if (!restoredX.empty()) {
            restoredX.front()->SetLabelFormat(labelFormat);
            restoredX.front()->SetLabelGenerate(labelGenerate);
        }
        graph->SetArea(area);
        // The layout captures the axis defaults from the restored graph, not from the one it
        // replaced.
        model.layoutInfo->CaptureAxisDefaults(*graph);
        model.layoutInfo->useTempTheme = 1;
    }

    // The user kept the other unit: the channels came in it, and the document's axes follow as
    // the unit menu would move them. Part of the load, which is never undone.
    const int viewUnit = model.layoutInfo->viewTemperatureUnit;
    // documentUnit 1 means the document was saved in Celsius, and unit 13 is Celsius. Example: a
    // document saved in Celsius while the view shows 14 gives true != false, so the axes are
    // converted; a document saved in Fahrenheit while the view shows 14 gives false != false, so
    // nothing changes.
    if (m_prm.documentUnit && (*m_prm.documentUnit == 1) != (viewUnit == 13)) {
        for (const std::shared_ptr<vngGraph::Axis>& axis : vngGraph::GraphStuff::GetYAxes(*graph))
            if (axis->GetAutoRange() != 0)
                vngGraph::GraphStuff::CreateCmdAutoAxisRange(graph, axis)->Do();
        for (const std::shared_ptr<Cmd>& command : McrViewTemperatureUnit::CreateAxisUnitTextCmds(viewUnit))
            command->Do();
    }
    // Set after both branches, so a refused document graph still marks the model as not empty.
    model.isEmpty = 0;
}

void McrLoadFiles::Undo()
{
    // Sub-commands are undone last to first, so each add meets the state it left behind.
    UndoCmdsReversed();
    OnAfterChange();
}

void McrLoadFiles::OnAfterChange()
{
    using enum RefreshStep;
    std::vector<RefreshStep> steps{Layout, Graph, Channels, Cursors, Memo, Thinning};
    // DataTable refreshes when a document graph was restored or when channels were sent to the
    // table.
    if (m_prm.graphState || m_prm.addToDataTable != 0)
        steps.push_back(DataTable);
    RunRefreshSteps(steps);
}
