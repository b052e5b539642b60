/*
 * Builds the data-table pane inside its dock widget and passes refresh requests on to it. It also
 * sets the page and visible time ranges on the graph window's highlight-area effect, and shows or
 * hides that effect. Visibility is kept in m_highlightVisible so it survives while no graph window
 * exists, and it is applied again whenever the times change.
 */
#include "app/shell/CMainFrame.h"

#include "app/panes/WndDataTable.h"
#include "app/shell/DockPane.h"
#include "app/shell/EffHighlightArea.h"
#include "app/shell/WndVarnelGraph.h"

// The data-table pane's part of the main frame.

void CMainFrame::CreateDataTablePane()
{
    m_dataTableWnd = new WndDataTable(this, m_dataTable);
    m_dataTable->setWidget(m_dataTableWnd);
    connect(m_dataTable, &QDockWidget::visibilityChanged, m_dataTableWnd, &WndDataTable::OnVisibilityChanged);
}

void CMainFrame::RefreshDataTable()
{
    // The pane exists only after CreateDataTablePane, so refreshes before that do nothing.
    if (m_dataTableWnd)
        m_dataTableWnd->RefreshAll();
}

void CMainFrame::RefreshDataTableChannels()
{
    if (m_dataTableWnd)
        m_dataTableWnd->RefreshIfChannelsChanged();
}

void CMainFrame::SetHighlightTimes(double pageFirst, double pageLast, double visibleFirst, double visibleLast)
{
    WndVarnelGraph* window = GetGraphWindow();
    if (!window || !window->highlightArea)
        return;
    EffHighlightArea& effect = *window->highlightArea;
    effect.pageFirst = pageFirst;
    effect.pageLast = pageLast;
    effect.visibleFirst = visibleFirst;
    effect.visibleLast = visibleLast;
    // Re-applies the stored visibility, which also repaints the window so the new times show.
    SetHighlightVisible(m_highlightVisible);
}

void CMainFrame::SetHighlightVisible(bool visible)
{
    // Stored before the window check, so a later SetHighlightTimes applies it once a graph window
    // and effect exist.
    m_highlightVisible = visible;
    WndVarnelGraph* window = GetGraphWindow();
    if (!window || !window->highlightArea)
        return;
    EffHighlightArea& effect = *window->highlightArea;
    const std::uint32_t flags = effect.GetFlags();
    effect.SetFlags(visible ? flags | vngGraph::Effect::FlagVisible : flags & ~vngGraph::Effect::FlagVisible);
    window->update();
}
