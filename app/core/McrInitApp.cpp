#include "app/core/McrInitApp.h"

#include "app/core/AppModel.h"
#include "app/core/AppTheme.h"
#include "app/core/IAppServices.h"
#include "app/core/McrRefresh.h"
#include "core/base/SeriousError.h"
#include "core/graph/Graph.h"

McrInitApp::McrInitApp() : Mcr(QStringLiteral("McrInitApp")) {}

McrInitApp::~McrInitApp() = default;

void McrInitApp::Execute()
{
    AppModel& model = GetAppModel();
    model.Reset();
    const std::shared_ptr<vngGraph::Graph> graph = RequireCurrentGraph();
    graph->Clear();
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
