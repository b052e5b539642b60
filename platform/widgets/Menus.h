#pragma once

// Menus from resource data: QMenus whose command items carry their command ids, and the
// context-menu manager that tracks a pop-up menu for an owner.

#include "platform/res/ResourceModule.h"

#include <QPoint>

#include <functional>
#include <memory>

class CCmdTarget;
class QAction;
class QMenu;

// A menu whose top-level items are built from the resource's top-level items (pop-ups become
// sub-menus). Separators are actions without id.
std::unique_ptr<QMenu> CreateMenuFromResource(const MenuResource& resource);
// Appends the items to the menu.
void AppendMenuItems(QMenu& menu, const std::vector<MenuItemResource>& items);
// A command item with its id.
QAction* AppendCommand(QMenu& menu, unsigned int id, const QString& text);
// Makes the action an item of command `id` (a tool-bar button, for instance).
void SetCommandId(QAction* action, unsigned int id);
// The command id an item carries; 0 for separators, sub-menus and foreign actions.
unsigned int CommandId(const QAction* action);
// The first command item with the id, searched through sub-menus; null when none.
QAction* FindCommand(const QMenu& menu, unsigned int id);

// Tracks pop-up menus for their owners. Before each (sub-)menu opens, the owner's
// OnInitMenuPopup runs.
class CContextMenuManager {
public:
    // Shows the menu at the screen position and waits; the chosen command id, 0 when dismissed.
    static unsigned int TrackPopupMenu(QMenu& menu, const QPoint& screenPos, CCmdTarget* owner);

    // Replaces the way menus are shown (for tests: choose an action without a display loop).
    // The tracker answers the chosen action or null. An empty function restores the default.
    using Tracker = std::function<QAction*(QMenu& menu, const QPoint& screenPos)>;
    static void SetTracker(Tracker tracker);
};
