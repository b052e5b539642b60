#include "app/core/McrRefresh.h"

#include "app/core/IPaneRefresh.h"

void RunRefreshSteps(RefreshSteps steps)
{
    IPaneRefresh& refresh = PaneRefresh();
    for (const RefreshStep step : steps) {
        switch (step) {
        case RefreshStep::Layout: refresh.RefreshLayout(); break;
        case RefreshStep::Graph: refresh.RefreshGraph(); break;
        case RefreshStep::Channels: refresh.RefreshChannels(); break;
        case RefreshStep::Cursors: refresh.RefreshCursors(); break;
        case RefreshStep::Property: refresh.RefreshProperty(); break;
        case RefreshStep::Thinning: refresh.RefreshThinning(); break;
        case RefreshStep::DataTable: refresh.RefreshDataTable(); break;
        case RefreshStep::Memo: refresh.RefreshMemo(); break;
        case RefreshStep::Legend: refresh.RefreshLegend(); break;
        case RefreshStep::DateLabels: refresh.RefreshDateLabels(); break;
        case RefreshStep::AxisSelection: refresh.RefreshAxisSelection(); break;
        case RefreshStep::ShapeSelection: refresh.RefreshShapeSelection(); break;
        case RefreshStep::ShowDataTable: refresh.ShowDataTable(); break;
        }
    }
}

void RunRefreshStepsSkipOnceProperty(RefreshSteps steps, int& skipOnce)
{
    RunRefreshSteps(steps);
    if (skipOnce != 0) {
        skipOnce = 0;
        return;
    }
    PaneRefresh().RefreshProperty();
}
