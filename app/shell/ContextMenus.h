#pragma once

// What the program's context menus share besides tracking (TrackContextMenu): item states written
// by command id, the named pop-up menus of the program, and the commands that menus hand on to the
// main frame. User-interface thread only.

#include <QString>

#include <vector>

class QMenu;

// One item's state as a context menu writes it by command id.
struct MenuItemState {
    static constexpr unsigned int Enabled = 0;   // enabled and unchecked
    static constexpr unsigned int Disabled = 3;  // greyed and disabled
    static constexpr unsigned int Checked = 8;   // enabled and checked

    unsigned int id;
    unsigned int state;

    bool operator==(const MenuItemState&) const = default;
};
using MenuItemStates = std::vector<MenuItemState>;

// Writes each state to the first item of its command id in the menu or its sub-menus; ids the menu
// lacks are passed over.
void SetMenuItemStates(QMenu& menu, const MenuItemStates& states);

// The program's named pop-up menu (a top-level item of menus 553 and 586); null when the program
// has no menus or none of that name.
QMenu* GetNamedPopupMenu(const QString& name);

// The main frame's command `id`, as a posted command message: run by the main frame's command
// target once control is back in the event loop (after the menu that chose it closed). Nothing
// happens when there is no main frame then.
void PostMainFrameCommand(unsigned int id);
// The same as a sent command message: run at once, before this returns.
void SendMainFrameCommand(unsigned int id);
