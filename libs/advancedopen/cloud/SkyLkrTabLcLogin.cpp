/*
 * Shows the saved logins as a two-column list, with an empty mark column and the user id, and
 * keeps the PrmLogin pointers it shows in m_logins in the same order. Rows and vector change
 * together: a delete erases both and a move swaps both, so row n shows m_logins[n]. Delete and
 * move commands arrive from keys or the command system and are enabled from the selected row. Each
 * one sets changed, and the state is saved once when the list loses focus.
 */
#include "libs/advancedopen/cloud/SkyLkrTabLcLogin.h"

#include "VnGraphAdvancedOpen.h"
#include "libs/advancedopen/window/DlgAdvOpen.h"
#include "libs/advancedopen/window/ResModule.h"
#include "platform/widgets/CmdTarget.h"

#include <QKeyEvent>

namespace vnadvopen {

namespace {

constexpr unsigned int IdsUserId = 136;
constexpr int MarkWidth = 32;
constexpr int UserIdWidth = 100;

}  // namespace

SkyLkrTabLcLogin::SkyLkrTabLcLogin(QWidget* parent, VnGraphAdvancedOpenCallbacks* host) : LcBase(parent), m_host(host)
{
    setObjectName(QString::number(Id));
    addColumnMenu = 0;
    setSelectionMode(SingleSelection);
    SetExtendedStyle(LVS_EX_FULLROWSELECT);
    // Column 0 is left without text; user ids go in column 1.
    InsertColumn(0, QString(), LVCFMT_LEFT, MarkWidth);
    InsertColumn(1, LoadResString(IdsUserId), LVCFMT_LEFT, UserIdWidth);
    // The user's order is the list's: the header does not sort.
    GetPUHeader().setSectionsClickable(false);
}

void SkyLkrTabLcLogin::SetLogins(const SkyLkr::PrmLogins& logins)
{
    m_logins = logins;
    ShowLogins();
}

void SkyLkrTabLcLogin::ShowLogins()
{
    // Redraw is turned off while every row is deleted and rebuilt from m_logins.
    SetRedraw(false);
    DeleteAllItems();
    for (int row = 0; row < int(m_logins.size()); ++row) {
        InsertItem(row, QString());
        SetItemText(row, 1, m_logins[std::size_t(row)]->user_id);
    }
    SetRedraw(true);
}

int SkyLkrTabLcLogin::SelectedRow() const
{
    // The first selected row, or -1 when none is selected; with single selection it is the only
    // one.
    return GetNextItem(-1, LVNI_SELECTED);
}

void SkyLkrTabLcLogin::Select(int row)
{
    const QModelIndex index = model()->index(row, 0);
    // Selects the whole row, then moves the current index without touching the selection again.
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

void SkyLkrTabLcLogin::OnDelete()
{
    const int row = SelectedRow();
    const QString question = FormatResString(IdsDeleteQuestion, m_logins[std::size_t(row)]->user_id);
    // With no host, or a 0 answer, the login stays and focus returns to the list.
    if (m_host == nullptr || m_host->AskYesNo(QString(), question, window()) == 0) {
        setFocus();
        return;
    }
    m_logins.erase(m_logins.begin() + row);
    DeleteItem(row);
    // The row that moved up into the deleted place is selected, or nothing is selected after the
    // last row is deleted.
    if (row < GetItemCount())
        Select(row);
    else
        selectionModel()->clearSelection();
    setFocus();
    // The change is saved on the next focus loss, not at once.
    changed = true;
}

void SkyLkrTabLcLogin::Move(int from, int to)
{
    // The vector and the two row texts swap together, and the selection follows the moved login.
    std::swap(m_logins[std::size_t(from)], m_logins[std::size_t(to)]);
    SetItemText(from, 1, m_logins[std::size_t(from)]->user_id);
    SetItemText(to, 1, m_logins[std::size_t(to)]->user_id);
    Select(to);
    changed = true;
}

bool SkyLkrTabLcLogin::IsCommandEnabled(unsigned int id) const
{
    const int row = SelectedRow();
    switch (id) {
    case IdDelete:
        return row >= 0;
    case IdUp:
        return row > 0;
    // Example: with 3 rows, row 2 cannot move down because 2 < 2 fails. With no selection, all
    // three commands are disabled.
    default:  // IdDown
        return row >= 0 && row < GetItemCount() - 1;
    }
}

bool SkyLkrTabLcLogin::OnCommand(unsigned int id)
{
    if (id != IdDelete && id != IdUp && id != IdDown)
        return LcBase::OnCommand(id);
    if (IsCommandEnabled(id)) {
        const int row = SelectedRow();
        if (id == IdDelete)
            OnDelete();
        else
            Move(row, id == IdUp ? row - 1 : row + 1);
    }
    // These three commands count as handled even when they are disabled.
    return true;
}

bool SkyLkrTabLcLogin::OnUpdateCmdUI(CCmdUI& ui)
{
    if (ui.m_nID != IdDelete && ui.m_nID != IdUp && ui.m_nID != IdDown)
        return LcBase::OnUpdateCmdUI(ui);
    ui.Enable(IsCommandEnabled(ui.m_nID));
    return true;
}

bool SkyLkrTabLcLogin::HasCommandHandler(unsigned int id) const
{
    return id == IdDelete || id == IdUp || id == IdDown || LcBase::HasCommandHandler(id);
}

void SkyLkrTabLcLogin::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        OnCommand(IdDelete);
        return;
    }
    // Ctrl+Up and Ctrl+Down move the login instead of moving the current row.
    if ((event->modifiers() & Qt::ControlModifier) && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        OnCommand(event->key() == Qt::Key_Up ? IdUp : IdDown);
        return;
    }
    LcBase::keyPressEvent(event);
}

void SkyLkrTabLcLogin::mouseDoubleClickEvent(QMouseEvent* event)
{
    LcBase::mouseDoubleClickEvent(event);
    if (onDoubleClick)
        onDoubleClick();
}

void SkyLkrTabLcLogin::focusOutEvent(QFocusEvent* event)
{
    LcBase::focusOutEvent(event);
    // The state file is written only after a change since the last save.
    if (!changed)
        return;
    SaveSkyLkrState();
    changed = false;
}

void SkyLkrTabLcLogin::OnItemChanged(const NMLISTVIEW& change)
{
    LcBase::OnItemChanged(change);
    // Goes on only when the selected bit is newly set. A deselection, or a change of other state
    // bits on an already selected row, is skipped.
    if ((change.uNewState & LVIS_SELECTED) == 0 || ((change.uNewState ^ change.uOldState) & LVIS_SELECTED) == 0)
        return;
    const int row = SelectedRow();
    // The range check skips a selected row that has no login.
    if (onSelected && row >= 0 && row < int(m_logins.size()))
        onSelected(m_logins[std::size_t(row)]);
}

}  // namespace vnadvopen
