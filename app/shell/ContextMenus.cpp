/*
 * Writes item states into Qt menus by command id, looks up the program's named pop-up menus
 * through the application services, and routes menu commands to the main frame's command target.
 * Posted and sent commands both end in RunMainFrameCommand. A posted one waits in a queued call on
 * the application object until the event loop reaches it; a sent one runs at once.
 */
#include "app/shell/ContextMenus.h"

#include "app/core/AppStuff.h"
#include "app/core/IAppServices.h"
#include "app/core/PopupMenuManager.h"
#include "platform/widgets/CmdTarget.h"
#include "platform/widgets/Menus.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace {

void RunMainFrameCommand(unsigned int id)
{
    // The services and the frame are looked up when the command runs, inside GuardEntry, so a
    // posted command finds the frame as it is then.
    GuardEntry([id] {
        IAppServices* services = GetAppServices();
        if (CCmdTarget* frame = services ? services->GetMainFrameCmdTarget() : nullptr)
            frame->OnCommand(id);
    });
}

}  // namespace

void SetMenuItemStates(QMenu& menu, const MenuItemStates& states)
{
    for (const MenuItemState& item : states) {
        QAction* action = FindCommand(menu, item.id);
        if (!action)
            continue;
        // Only a checked item is checkable, so that an unchecked one shows no empty check box.
        const bool checked = (item.state & MenuItemState::Checked) != 0;
        // Disabled is tested as a mask of two bits, so a state with either bit set greys the item:
        // state 8 is enabled and checked, 3 is greyed and unchecked, 11 is greyed and checked.
        action->setEnabled((item.state & MenuItemState::Disabled) == 0);
        action->setCheckable(checked);
        action->setChecked(checked);
    }
}

QMenu* GetNamedPopupMenu(const QString& name)
{
    IAppServices* services = GetAppServices();
    const auto menus = services ? services->GetPopupMenuManager() : nullptr;
    return menus ? menus->GetSubMenu(name) : nullptr;
}

void PostMainFrameCommand(unsigned int id)
{
    // Without an application object there is nothing to queue on, so the command is dropped.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [id] { RunMainFrameCommand(id); }, Qt::QueuedConnection);
}

void SendMainFrameCommand(unsigned int id)
{
    RunMainFrameCommand(id);
}
