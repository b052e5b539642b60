#pragma once

// The pane refreshes that the composites' after-change hooks combine, one operation per step. The
// application shell implements them over its panes and installs the implementation once; until
// then every step refreshes nothing. Called on the user-interface thread only.
class IPaneRefresh {
public:
    virtual ~IPaneRefresh();

    // Shows the title strip and the graph window while something is loaded.
    virtual void RefreshLayout() = 0;
    // Repaints the whole graph window after a change; its data pop-up shows what the graph holds
    // now for the pointer's place, or nothing.
    virtual void RefreshGraph() = 0;
    // Refills the channel table.
    virtual void RefreshChannels() = 0;
    // Rebuilds the axis-cursor list and repaints it; a list whose pane does not show waits until
    // it shows.
    virtual void RefreshCursors() = 0;
    // Re-reads the object shown in the property pane.
    virtual void RefreshProperty() = 0;
    // Has the thinning window, when there is one, re-read its channel list.
    virtual void RefreshThinning() = 0;
    // Rebuilds the data-table list, its page box and the graph's highlight of the rows shown, and
    // clears the data-table pane's pending refresh.
    virtual void RefreshDataTable() = 0;
    // RefreshDataTable when the data table was built from other channels than those that have a
    // column in it now (added, deleted, reordered, marked or unmarked).
    virtual void RefreshDataTableChannels() = 0;
    // Makes the memo editor read-only while nothing is loaded, writable otherwise.
    virtual void RefreshMemo() = 0;
    // Lays the graph's legend out again (before a graph step).
    virtual void RefreshLegend() = 0;
    // Makes the time axis rebuild its date labels (before a graph step).
    virtual void RefreshDateLabels() = 0;
    // Refills the property pane's axis-selection dialog, when it is open.
    virtual void RefreshAxisSelection() = 0;
    // Refills the property pane's shape-selection dialog, when it is open.
    virtual void RefreshShapeSelection() = 0;
    // Shows and activates the data-table pane.
    virtual void ShowDataTable() = 0;
};

// Installs the process's refreshes (null: none); the caller keeps the object alive while it is
// installed.
void InstallPaneRefresh(IPaneRefresh* refresh);

// The installed refreshes, or ones that refresh nothing.
IPaneRefresh& PaneRefresh();
