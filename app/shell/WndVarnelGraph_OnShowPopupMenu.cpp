/*
 * Base context menu with empty defaults: Show does nothing, and OnInitMenuPopup returns false to
 * report the notification as unhandled.
 */
#include "app/shell/WndVarnelGraph_OnShowPopupMenu.h"

WndVarnelGraph_OnShowPopupMenu::WndVarnelGraph_OnShowPopupMenu(WndVarnelGraph* owner)
    : owner(owner)
{
}

WndVarnelGraph_OnShowPopupMenu::~WndVarnelGraph_OnShowPopupMenu() = default;

void WndVarnelGraph_OnShowPopupMenu::Show() {}

bool WndVarnelGraph_OnShowPopupMenu::OnInitMenuPopup(QMenu*, unsigned int, bool)
{
    return false;
}
