#include "app/core/McrInitApp.h"

#include "app/core/AppModel.h"
#include "app/core/AppTheme.h"
#include "app/core/IAppServices.h"
#include "app/core/McrRefresh.h"
#include "core/base/SeriousError.h"
#include "core/graph/Axis.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/edit/AxisRangeRecord.h"

namespace {

// The time axes decide their range as a time axis made now does, so that the next recording comes
// in as at a fresh start: the automatic-range flag, the whole range, the displayed range and the
// cursors of a new axis. Their look (title, unit, fonts, colours, labels, tick steps, which parts
// show) stays.
void ResetTimeAxesRange(const vngGraph::Graph& graph)
{
    vngGraph::GraphFactory fallback;  // a graph that was never given a factory gets the library's axis
    vngGraph::GraphFactory& factory = graph.GetFactory() ? *graph.GetFactory() : fallback;
    const std::shared_ptr<vngGraph::Axis> fresh = factory.CreateAxisTime();
    vngGraph::AxisRangeRecord freshRange(fresh);
    for (const std::shared_ptr<vngGraph::Axis>& axis : graph.GetAxes()->GetTimeXAxes()) {
        axis->SetAutoRange(fresh->GetAutoRange());
        freshRange.axis = axis;
        freshRange.ApplyOld();  // the values read from the new axis
    }
}

}  // namespace

McrInitApp::McrInitApp() : Mcr(QStringLiteral("McrInitApp")) {}

McrInitApp::~McrInitApp() = default;

void McrInitApp::Execute()
{
    AppModel& model = GetAppModel();
    model.Reset();
    const std::shared_ptr<vngGraph::Graph> graph = RequireCurrentGraph();
    graph->Clear();
    ResetTimeAxesRange(*graph);
    model.ResetChStyles();
    ApplyCurrentTheme(*graph);
    if (IAppServices* services = GetAppServices()) {
        services->CloseObjectWindow();
        services->ShowGrid();
        services->RemoveExtraTabs();
        services->SetMainMemoLabel(QString());
        services->SetMainMemoText(QString());
        services->RefreshFrame();
    }
    using enum RefreshStep;
    static constexpr RefreshStep kSteps[] = {AxisSelection, ShapeSelection, Thinning, Cursors, Channels,
                                             DataTable, Memo, Property, Graph, Layout};
    RunRefreshSteps(kSteps);
}

void McrInitApp::Undo()
{
    throw SeriousError("Cmd\\McrInitApp", 60);
}
