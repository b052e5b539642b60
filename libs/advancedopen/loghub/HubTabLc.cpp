/*
 * Shows the user's Log Hub servers as rows in the same order as m_servers, so row i always shows
 * m_servers[i]; every insertion, deletion and swap is made in both. Keys, the page's buttons and
 * the command routing all end in OnCommand. OnCommand checks IsCommandEnabled, then deletes or
 * moves the selected server and calls SaveHubState. Selection changes reach the main page through
 * OnItemChanged as the selected record's pointer, and a double-click asks that page to search.
 */
#include "libs/advancedopen/loghub/HubTabLc.h"

#include "VnGraphAdvancedOpen.h"
#include "libs/advancedopen/loghub/HubMainWnd.h"
#include "libs/advancedopen/window/DlgAdvOpen.h"
#include "libs/advancedopen/window/ResModule.h"
#include "platform/widgets/CmdTarget.h"

#include <QKeyEvent>

namespace vnadvopen {

namespace {

constexpr unsigned int IdsName = 158;
constexpr unsigned int IdsAddress = 159;
constexpr int NameWidth = 150;
constexpr int TabAddressWidth = 250;

}  // namespace

HubTabLc::HubTabLc(QWidget* parent, VnGraphAdvancedOpenCallbacks* host) : LcBase(parent), m_host(host)
{
    setObjectName(QString::number(Id));
    addColumnMenu = 0;
    setSelectionMode(SingleSelection);
}

void HubTabLc::SetServers(const LogHubInfos& list)
{
    // The columns are made on the first call only; later calls just refill the rows. Column 0
    // stays empty, zero wide and locked, so the texts sit in columns 1 and 2.
    if (GetColumnCount() == 0) {
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
        InsertColumn(0, QString(), LVCFMT_LEFT, 0);
        InsertColumn(1, LoadResString(IdsName), LVCFMT_LEFT, NameWidth);
        InsertColumn(2, LoadResString(IdsAddress), LVCFMT_LEFT, TabAddressWidth);
        GetPUHeader().SetColumnWidthLocked(0);
        // The user's order is the list's: the header does not sort.
        GetPUHeader().setSectionsClickable(false);
    }
    SetRedraw(false);
    DeleteAllItems();
    // This copies the pointers, not the records: the caller's list and this one share each server,
    // so an update through either shows in both.
    m_servers = list;
    for (int row = 0; row < int(m_servers.size()); ++row) {
        InsertItem(row, QString());
        ShowServer(row);
    }
    SetRedraw(true);
}

void HubTabLc::ShowServer(int row)
{
    const LogHubInfo& server = *m_servers[std::size_t(row)];
    SetItemText(row, 1, server.name);
    SetItemText(row, 2, FormatServerAddress(server));
}

void HubTabLc::AddOrUpdateServer(const LogHubInfo& server)
{
    for (const LogHubInfoPtr& known : m_servers) {
        // A match overwrites the shared record in place, so the main page holding its pointer sees
        // the new values too.
        if (known->addr == server.addr && known->port == server.port) {
            *known = server;
            return;
        }
    }
    m_servers.push_back(std::make_shared<LogHubInfo>(server));
    // The row is appended at the end, as the record was, which keeps rows and records aligned.
    const int row = InsertItem(GetItemCount(), QString());
    SetItemText(row, 1, QString());
    SetItemText(row, 2, FormatServerAddress(server));
}

void HubTabLc::RefreshTexts()
{
    for (int row = 0; row < int(m_servers.size()); ++row)
        ShowServer(row);
}

int HubTabLc::SelectedRow() const
{
    return GetNextItem(-1, LVNI_SELECTED);
}

void HubTabLc::Select(int row)
{
    // One change of the selection: the search page never sees a row between the two.
    const QModelIndex index = model()->index(row, 0);
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // NoUpdate moves only the current row; the selection set just above stays as it is.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

void HubTabLc::OnDelete()
{
    // Called only through OnCommand, after IsCommandEnabled has made sure a row is selected.
    const int row = SelectedRow();
    const QString question = FormatResString(IdsDeleteQuestion, FormatServerAddress(*m_servers[std::size_t(row)]));
    // Without a host, or when the answer is no, nothing is removed and the list just takes the
    // focus back.
    if (m_host == nullptr || m_host->AskYesNo(QString(), question, window()) == 0) {
        setFocus();
        return;
    }
    // The record and the row are removed at the same index. With three rows, deleting row 1
    // selects the old row 2, now row 1; deleting row 2 leaves nothing selected.
    m_servers.erase(m_servers.begin() + row);
    DeleteItem(row);
    // The view moves its current row to a neighbour; the list selects the row now in the
    // deleted one's place, or none after the last.
    if (row < GetItemCount())
        Select(row);
    else
        selectionModel()->clearSelection();
    setFocus();
    SaveHubState();
}

void HubTabLc::Move(int from, int to)
{
    // Swapping the pointers and rewriting both rows moves a server by one place: Up on row 2 swaps
    // rows 2 and 1 and selects row 1.
    std::swap(m_servers[std::size_t(from)], m_servers[std::size_t(to)]);
    ShowServer(from);
    ShowServer(to);
    Select(to);
    SaveHubState();
}

bool HubTabLc::IsCommandEnabled(unsigned int id) const
{
    const int row = SelectedRow();
    switch (id) {
    case IdDelete:
        return row >= 0;
    case IdUp:
        return row > 0;
    // Only the three list commands reach this switch, so the default case is Down. With three rows
    // and row 2 selected, Up is allowed but Down is not.
    default:  // IdDown
        return row >= 0 && row < GetItemCount() - 1;
    }
}

bool HubTabLc::OnCommand(unsigned int id)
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
    // The three commands count as handled even while disabled, so they never pass on to LcBase.
    return true;
}

bool HubTabLc::OnUpdateCmdUI(CCmdUI& ui)
{
    if (ui.m_nID != IdDelete && ui.m_nID != IdUp && ui.m_nID != IdDown)
        return LcBase::OnUpdateCmdUI(ui);
    ui.Enable(IsCommandEnabled(ui.m_nID));
    return true;
}

bool HubTabLc::HasCommandHandler(unsigned int id) const
{
    return id == IdDelete || id == IdUp || id == IdDown || LcBase::HasCommandHandler(id);
}

void HubTabLc::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        OnCommand(IdDelete);
        return;
    }
    // Ctrl with an arrow key moves the server instead of the selection; a plain arrow goes on to
    // the base class.
    if ((event->modifiers() & Qt::ControlModifier) && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        OnCommand(event->key() == Qt::Key_Up ? IdUp : IdDown);
        return;
    }
    LcBase::keyPressEvent(event);
}

void HubTabLc::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class handles the click first, so the selection it makes is in place before the
    // search.
    LcBase::mouseDoubleClickEvent(event);
    if (SelectedRow() >= 0 && m_main)
        m_main->PostSearch();
}

void HubTabLc::OnItemChanged(const NMLISTVIEW& change)
{
    LcBase::OnItemChanged(change);
    // The XOR keeps only the state bits that changed, so a focus or other state change without a
    // change of selection stops here.
    if (((change.uNewState ^ change.uOldState) & LVIS_SELECTED) == 0)
        return;
    const int row = SelectedRow();
    // The main page gets null when no row is selected.
    if (m_main)
        m_main->SetServer(row >= 0 && row < int(m_servers.size()) ? m_servers[std::size_t(row)] : nullptr);
    if (onSelectionChanged)
        onSelectionChanged();
}

}  // namespace vnadvopen
