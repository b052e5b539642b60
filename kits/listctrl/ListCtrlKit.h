#pragma once

// Free helpers of the list-control kit.

#include <vector>

class CCmdTarget;
class CMFCListCtrl;
class QMenu;

// The indexes of the selected rows in ascending order.
std::vector<int> GetSelectedItems(const CMFCListCtrl& list);
// Selects every row and focuses the last, as selecting and focusing each in turn leaves it.
void SelectAllItems(CMFCListCtrl& list);

// Updates every item of the menu through the target before it opens: separators are skipped,
// commands updated (unhandled commands below 0xF000 disabled), and of a sub-menu its first item
// when that is a command.
void UpdatePopupMenuCmdUI(QMenu* menu, CCmdTarget* target);

// Held while a list's context menu is open: one process-wide semaphore of count 1, so at most
// one list context menu is open at a time.
class PUListCtrl_PopupMenuLock {
public:
    PUListCtrl_PopupMenuLock() = default;
    ~PUListCtrl_PopupMenuLock();
    PUListCtrl_PopupMenuLock(const PUListCtrl_PopupMenuLock&) = delete;
    PUListCtrl_PopupMenuLock& operator=(const PUListCtrl_PopupMenuLock&) = delete;

    // False when the semaphore was not free within the time.
    bool Lock(int timeoutMs);
    void Unlock();
    bool IsLocked() const { return m_locked; }

private:
    bool m_locked = false;
};
