/*
 * Supplies the pane-refresh sink the core calls: the installed one, else a built-in sink whose
 * every call does nothing, so callers never test for null.
 */
#include "app/core/IPaneRefresh.h"

#include <atomic>

namespace {

class NoPaneRefresh final : public IPaneRefresh {
public:
    void RefreshLayout() override {}
    void RefreshGraph() override {}
    void RefreshChannels() override {}
    void RefreshCursors() override {}
    void RefreshProperty() override {}
    void RefreshThinning() override {}
    void RefreshDataTable() override {}
    void RefreshDataTableChannels() override {}
    void RefreshMemo() override {}
    void RefreshLegend() override {}
    void RefreshDateLabels() override {}
    void RefreshAxisSelection() override {}
    void RefreshShapeSelection() override {}
    void ShowDataTable() override {}
};

std::atomic<IPaneRefresh*> g_installed{nullptr};

}  // namespace

IPaneRefresh::~IPaneRefresh() = default;

void InstallPaneRefresh(IPaneRefresh* refresh)
{
    g_installed.store(refresh);
}

IPaneRefresh& PaneRefresh()
{
    // Built on first use and alive until exit; it serves whenever nothing, or null, is installed.
    static NoPaneRefresh none;
    IPaneRefresh* installed = g_installed.load();
    return installed ? *installed : none;
}
