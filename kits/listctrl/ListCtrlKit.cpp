/*
 * Free helpers of the list-control kit: reading and setting a list's selection, updating a context
 * menu's commands through a command target before the menu opens, and a lock on one process-wide
 * semaphore that keeps a second list context menu from opening while one is open.
 */
#include "kits/listctrl/ListCtrlKit.h"

#include "platform/widgets/CMFCListCtrl.h"
#include "platform/widgets/CmdTarget.h"
#include "platform/widgets/Menus.h"

#include <QAction>
#include <QMenu>
#include <QSemaphore>

namespace {

QSemaphore& PopupMenuSemaphore()
{
    static QSemaphore semaphore(1);
    return semaphore;
}

// Ids of the system commands, which unhandled are left enabled.
constexpr unsigned int FirstSystemCommand = 0xF000;

}  // namespace

std::vector<int> GetSelectedItems(const CMFCListCtrl& list)
{
    std::vector<int> items;
    // A search from -1 starts at the first row, and each later call looks after the row it is
    // given, so rows come in ascending order. A result of -1 ends the walk.
    for (int item = list.GetNextItem(-1, LVNI_SELECTED); item != -1; item = list.GetNextItem(item, LVNI_SELECTED))
        items.push_back(item);
    return items;
}

void SelectAllItems(CMFCListCtrl& list)
{
    list.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
    if (list.GetItemCount() > 0)
        list.SetItemState(list.GetItemCount() - 1, LVIS_FOCUSED, LVIS_FOCUSED);
}

void UpdatePopupMenuCmdUI(QMenu* menu, CCmdTarget* target)
{
    if (!menu || !target)
        return;
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu()) {
            const QList<QAction*> items = sub->actions();
            if (!items.isEmpty() && !items.first()->menu() && CommandId(items.first()) != 0)
                CCmdUI(sub, items.first(), CommandId(items.first())).DoUpdate(target, false);
            continue;
        }
        const unsigned int id = CommandId(action);
        if (id == 0)
            continue;
        CCmdUI(menu, action, id).DoUpdate(target, id < FirstSystemCommand);
    }
}

PUListCtrl_PopupMenuLock::~PUListCtrl_PopupMenuLock()
{
    Unlock();
}

bool PUListCtrl_PopupMenuLock::Lock(int timeoutMs)
{
    // A lock already held answers true without acquiring again. A second acquire on a count of 1
    // would wait out the whole timeout and fail.
    if (!m_locked)
        m_locked = PopupMenuSemaphore().tryAcquire(1, timeoutMs);
    return m_locked;
}

void PUListCtrl_PopupMenuLock::Unlock()
{
    // The semaphore is released only while held, so calling Unlock and then the destructor
    // releases it once.
    if (m_locked)
        PopupMenuSemaphore().release();
    m_locked = false;
}
