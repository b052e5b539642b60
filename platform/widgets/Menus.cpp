/*
 * Builds QMenus from resource items and marks each command action with its id as a dynamic
 * property, which CommandId reads back and FindCommand searches. For one tracking, TrackPopupMenu
 * connects the owner's OnInitMenuPopup to the aboutToShow signal of the menu and of every
 * sub-menu. It shows the menu through the shared tracker or through exec, then disconnects and
 * returns the chosen id. The tracker is a single function held in a function-local static and
 * shared by all calls.
 */
#include "platform/widgets/Menus.h"

#include "platform/widgets/CmdTarget.h"

#include <QAction>
#include <QMenu>

#include <vector>

namespace {

const char* const CommandProperty = "vgCommandId";

CContextMenuManager::Tracker& CurrentTracker()
{
    // Starts empty; an empty std::function tests false, so TrackPopupMenu falls back to exec.
    static CContextMenuManager::Tracker tracker;
    return tracker;
}

// Depth first: the menu itself, then each sub-menu's tree, so every level gets the owner's hook.
void CollectMenus(QMenu* menu, std::vector<QMenu*>& out)
{
    out.push_back(menu);
    for (QAction* action : menu->actions())
        if (action->menu())
            CollectMenus(action->menu(), out);
}

}  // namespace

void SetCommandId(QAction* action, unsigned int id)
{
    action->setProperty(CommandProperty, id);
}

QAction* AppendCommand(QMenu& menu, unsigned int id, const QString& text)
{
    QAction* action = menu.addAction(text);
    SetCommandId(action, id);
    return action;
}

void AppendMenuItems(QMenu& menu, const std::vector<MenuItemResource>& items)
{
    for (const MenuItemResource& item : items) {
        switch (item.kind) {
        case MenuItemResource::Separator:
            menu.addSeparator();
            break;
        case MenuItemResource::Command:
            AppendCommand(menu, item.id, item.text);
            break;
        case MenuItemResource::Popup: {
            // Each sub-menu is parented to its menu, so it is deleted with it.
            QMenu* sub = new QMenu(item.text, &menu);
            AppendMenuItems(*sub, item.items);
            menu.addMenu(sub);
            break;
        }
        }
    }
}

std::unique_ptr<QMenu> CreateMenuFromResource(const MenuResource& resource)
{
    auto menu = std::make_unique<QMenu>();
    AppendMenuItems(*menu, resource.items);
    return menu;
}

unsigned int CommandId(const QAction* action)
{
    // A sub-menu's action gives 0 even if it carries the property, so a pop-up never counts as a
    // command; a null action also gives 0.
    if (!action || action->menu())
        return 0;
    // An action never given the property reads 0, because an invalid QVariant converts to 0.
    return action->property(CommandProperty).toUInt();
}

QAction* FindCommand(const QMenu& menu, unsigned int id)
{
    // Searches depth first in item order, so a match inside a sub-menu is returned before the
    // parent's later items.
    for (QAction* action : menu.actions()) {
        if (action->menu()) {
            if (QAction* found = FindCommand(*action->menu(), id))
                return found;
        } else if (CommandId(action) == id) {
            return action;
        }
    }
    return nullptr;
}

unsigned int CContextMenuManager::TrackPopupMenu(QMenu& menu, const QPoint& screenPos, CCmdTarget* owner)
{
    std::vector<QMenu*> menus;
    CollectMenus(&menu, menus);
    // The connections are kept so they can be removed after tracking. Otherwise a reused menu
    // would call the owner once for every past tracking.
    std::vector<QMetaObject::Connection> connections;
    if (owner)
        for (QMenu* m : menus)
            connections.push_back(QObject::connect(m, &QMenu::aboutToShow, [owner, m] { owner->OnInitMenuPopup(m); }));
    // Both paths block until a choice or a dismissal. A dismissal gives null, which CommandId
    // turns into 0.
    QAction* chosen = CurrentTracker() ? CurrentTracker()(menu, screenPos) : menu.exec(screenPos);
    for (const auto& c : connections)
        QObject::disconnect(c);
    return CommandId(chosen);
}

void CContextMenuManager::SetTracker(Tracker tracker)
{
    // Storing an empty function restores exec, since the tracker is tested before each tracking.
    CurrentTracker() = std::move(tracker);
}
