/*
 * Serves the print code's host interface: page-setup dialogs for graph and data-table pages, the
 * graph picture, the data-table view and its column limit. Dialogs are owned by the active modal
 * widget when there is one, otherwise by the main frame, so they open above any dialog already
 * showing. The graph setup returns 1 when accepted and 2 when cancelled. Settings and margins are
 * written back only when accepted, except the column choice.
 */
#include "app/shell/CMainFrame.h"

#include "app/core/IFunctor.h"
#include "app/panes/AppPrint.h"
#include "app/panes/DlgPrintPageDataTableSetup.h"
#include "app/panes/DlgPrintPageGraphSetup.h"
#include "app/shell/WndVarnelGraph.h"
#include "core/graph/Graph.h"
#include "platform/draw/GdiObjects.h"

#include <QApplication>

#include <algorithm>

QWidget* CMainFrame::ActiveDialogOwner()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : this;
}

int CMainFrame::OnPrintSetupGraph(GraphPrintSetting& setting, int margins[4])
{
    DlgPrintPageGraphSetup dialog(ActiveDialogOwner());
    // margins holds exactly four values, copied into the dialog here and back out only when it is
    // accepted.
    std::copy(margins, margins + 4, dialog.margins.begin());
    dialog.setting = setting;
    dialog.Init();
    const int result = dialog.exec();
    // The columns chosen in the column dialog stay, also when this dialog is cancelled.
    if (dialog.columnSettingChanged)
        setting.chInfoDetail = dialog.setting.chInfoDetail;
    if (result != QDialog::Accepted)
        return 2;
    std::copy(dialog.margins.begin(), dialog.margins.end(), margins);
    setting = dialog.setting;
    return 1;
}

int CMainFrame::OnPrintSetupDataTable(DataTablePrintSetting& setting, int margins[4])
{
    // The measure system is the print object's when one exists, otherwise the locale's.
    return RunDataTablePageSetup(setting, margins, ActiveDialogOwner(),
                                 m_print ? m_print->GetMeasureSystem() : GetLocaleMeasureSystem());
}

IAppPrintHost::GraphPicture CMainFrame::GetGraphPicture()
{
    WndVarnelGraph* window = GetGraphWindow();
    // Any missing link (no window, no graph, no layer bitmap) gives an empty picture.
    const std::shared_ptr<vngGraph::Graph> graph = window ? window->GetGraph() : nullptr;
    const CBitmap* bitmap = graph ? graph->GetLayerBitmap() : nullptr;
    if (!bitmap)
        return {};
    // The size given is the window's, not the bitmap's.
    return GraphPicture{bitmap->GetImage(), window->size()};
}

void CMainFrame::OnRunOnUiThread(IFunctor& functor)
{
    // Runs the functor at once on the calling thread.
    functor.Run();
}

DataTablePrintView CMainFrame::GetDataTableView()
{
    return m_dataTableWnd ? DataTablePrintView::FromPane(*m_dataTableWnd) : DataTablePrintView{};
}

int CMainFrame::GetDataTablePrintColumnMax()
{
    // Without a print object the interface's default maximum applies.
    return m_print ? m_print->GetDataTablePage().GetChColumnMax() : IMainFrameParts::GetDataTablePrintColumnMax();
}
