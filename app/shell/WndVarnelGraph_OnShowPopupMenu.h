#pragma once

class QMenu;
class WndVarnelGraph;

// A context menu of the graph window, made for one right click: Show loads, tracks and carries
// out the menu while the window keeps the object in its currentMenu (see
// WndVarnelGraph::ShowPopupMenu). Only subclasses are made.
class WndVarnelGraph_OnShowPopupMenu {
public:
    explicit WndVarnelGraph_OnShowPopupMenu(WndVarnelGraph* owner);
    virtual ~WndVarnelGraph_OnShowPopupMenu();

    WndVarnelGraph_OnShowPopupMenu(const WndVarnelGraph_OnShowPopupMenu&) = delete;
    WndVarnelGraph_OnShowPopupMenu& operator=(const WndVarnelGraph_OnShowPopupMenu&) = delete;

    // Loads, tracks and carries out the menu. Nothing here.
    virtual void Show();
    // Sets the item states before `menu` (a sub-menu at `index` of its parent, 0 for the menu
    // itself) is drawn; whether it handled the notification. Nothing here (false).
    virtual bool OnInitMenuPopup(QMenu* menu, unsigned int index, bool systemMenu);

    int showing = 0;                   // 1 while Show runs; set and cleared by the window
    WndVarnelGraph* owner = nullptr;   // the window that made the menu; not owned
};
