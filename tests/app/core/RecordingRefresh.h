#pragma once

#include "app/core/IPaneRefresh.h"

#include <QStringList>

namespace appcoretest {

// Records the pane-refresh steps while installed.
class RecordingRefresh : public IPaneRefresh {
public:
    RecordingRefresh() { InstallPaneRefresh(this); }
    ~RecordingRefresh() override { InstallPaneRefresh(nullptr); }

    void RefreshLayout() override { steps << "layout"; }
    void RefreshGraph() override { steps << "graph"; }
    void RefreshChannels() override { steps << "channels"; }
    void RefreshCursors() override { steps << "cursors"; }
    void RefreshProperty() override { steps << "property"; }
    void RefreshThinning() override { steps << "thinning"; }
    void RefreshDataTable() override { steps << "data table"; }
    void RefreshDataTableChannels() override { steps << "data table channels"; }
    void RefreshMemo() override { steps << "memo"; }
    void RefreshLegend() override { steps << "legend"; }
    void RefreshDateLabels() override { steps << "date labels"; }
    void RefreshAxisSelection() override { steps << "axis selection"; }
    void RefreshShapeSelection() override { steps << "shape selection"; }
    void ShowDataTable() override { steps << "show data table"; }

    QStringList steps;
};

}  // namespace appcoretest
