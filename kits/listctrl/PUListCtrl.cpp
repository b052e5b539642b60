/*
 * Builds the report list with a PUHeaderCtrl header, whose per-column records (visible,
 * savedWidth, hideLocked) drive the column menu, the column-state text and the command handlers. A
 * right click runs OnContextMenu, which asks the virtual CreateContextMenu and BuildColumnMenu to
 * fill a menu, tracks it and posts the chosen id. OnCommand maps that id back to ToggleColumn,
 * SetAllColumnsVisible or a confirmed ResetColumns. GetColumnState with FormatColumnState, and
 * ParseColumnState with ApplyColumnState, form a round trip between the live columns and a
 * comma-separated "order visible width" text. OnItemChanged spreads a check-box change on a
 * selected item to every selected item.
 */
#include "kits/listctrl/PUListCtrl.h"

#include "kits/listctrl/ListCtrlKit.h"
#include "core/base/TextConv.h"
#include "platform/widgets/Menus.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>

#include <algorithm>

PUListCtrl::PUListCtrl(QWidget* parent, bool ownerData)
    : CMFCListCtrl(parent, ownerData), m_header(new PUHeaderCtrl(this))
{
    InitHeader();
}

CMFCHeaderCtrl& PUListCtrl::GetHeaderCtrl()
{
    // m_header is set by new in the constructor, so the dereference needs no check.
    return *m_header;
}

void PUListCtrl::GetColumnState(std::vector<ColumnState>& states)
{
    // Starts empty, so the result has exactly one entry per header item.
    states.clear();
    const std::vector<int> order = m_header->GetOrderArray();
    for (int i = 0; i < m_header->GetItemCount(); ++i) {
        ColumnState state;
        state.order = order[std::size_t(i)];
        // A header item with no matching entry in columns counts as visible.
        state.visible = i < int(m_header->columns.size()) ? m_header->columns[std::size_t(i)].visible : 1;
        // A hidden column reports savedWidth instead of its current width, so the width it had
        // before hiding is what gets stored.
        state.width = state.visible ? GetColumnWidth(i) : m_header->columns[std::size_t(i)].savedWidth;
        states.push_back(state);
    }
}

bool PUListCtrl::ApplyColumnState(const std::vector<ColumnState>& states)
{
    // All-or-nothing guard: the header item count, the column records and the input must agree, or
    // nothing is touched and false is returned.
    if (int(m_header->columns.size()) != m_header->GetItemCount() || states.size() != m_header->columns.size())
        return false;
    std::vector<int> orders;
    bool orderRecorded = true;
    for (int i = 0; i < int(states.size()); ++i) {
        const ColumnState& state = states[std::size_t(i)];
        // A -1 order in any entry drops the whole order array, while visibility and width are
        // still applied entry by entry.
        if (state.order == -1)
            orderRecorded = false;
        else
            orders.push_back(state.order);
        if (state.visible != -1)
            m_header->SetColumnVisible(i, state.visible != 0);
        // Width goes through a 16-bit unsigned cast, so 70000 becomes 4464 and -2 becomes 65534.
        // Only -1 leaves the width alone.
        if (state.width != -1)
            SetColumnWidth(i, int(std::uint16_t(state.width)));
    }
    // The orders come from settings: an order that is not a permutation of the column indexes
    // is not applied (the header refuses it).
    if (orderRecorded)
        m_header->SetOrderArray(orders);
    return true;
}

bool PUListCtrl::ParseColumnState(const QString& text, std::vector<ColumnState>& states)
{
    states.clear();
    // Empty pieces between commas are skipped. Every other piece yields one state, even one with
    // no numbers, which then reads 0 0 0.
    for (const QString& entry : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        int values[3] = {0, 0, 0};
        qsizetype at = 0;
        // Reads up to three numbers in text order. Fields missing at the end stay 0, not -1, so
        // they are applied as hidden or as width 0 rather than left alone.
        for (int& value : values) {
            // Skips any separator characters up to the next digit or minus sign.
            while (at < entry.size() && !entry[at].isDigit() && entry[at] != u'-')
                ++at;
            if (at >= entry.size())
                break;
            value = ParseCInt(QStringView(entry).mid(at));
            // Stepping over the first character before the digit scan lets a leading '-' be
            // passed. For example, "-1 1 80" reads -1, then 1, then 80.
            ++at;  // past the sign or first digit
            while (at < entry.size() && entry[at].isDigit())
                ++at;
        }
        // The text order is order, visible, width, while ColumnState holds order, width, visible,
        // hence the swapped indexes.
        states.push_back(ColumnState{values[0], values[2], values[1]});
    }
    return true;
}

QString PUListCtrl::FormatColumnState(const std::vector<ColumnState>& states, bool withOrder)
{
    QString text;
    for (const ColumnState& state : states)
        text += QStringLiteral("%1 %2 %3,").arg(withOrder ? state.order : -1).arg(state.visible).arg(state.width);
    // Drops the trailing comma. An empty vector gives an empty string.
    while (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

// The base adds nothing to the outer menu and lets the column submenu proceed. Returning false
// here would cancel the whole menu.
bool PUListCtrl::CreateContextMenu(QMenu&)
{
    return true;
}

bool PUListCtrl::BuildColumnMenu(QMenu& menu)
{
    for (int i = 0; i < m_header->GetItemCount(); ++i) {
        // A header item without a column record makes the menu fail, and OnContextMenu then shows
        // nothing.
        if (i >= int(m_header->columns.size()))
            return false;
        const PUHeaderCtrl::Column& column = m_header->columns[std::size_t(i)];
        // Columns locked against hiding get no menu item, so their command id is never offered.
        if (column.hideLocked)
            continue;
        QString text;
        if (!GetColumnText(i, text))
            return false;
        // The id encodes the column index: column 3 gets ID_PULIST_COLUMN_FIRST + 3, which
        // OnCommand and OnUpdateCmdUI subtract back out.
        QAction* item = AppendCommand(menu, ID_PULIST_COLUMN_FIRST + unsigned(i), text);
        item->setCheckable(true);
        item->setChecked(column.visible != 0);
    }
    menu.addSeparator();
    AppendCommand(menu, ID_PULIST_SHOW_ALL, showAllText);
    AppendCommand(menu, ID_PULIST_HIDE_ALL, hideAllText);
    if (resetItemShown)
        AppendCommand(menu, ID_PULIST_RESET, resetText);
    return true;
}

bool PUListCtrl::OnContextMenuDone(QMenu&)
{
    return true;
}

void PUListCtrl::ToggleColumn(int i)
{
    // Ignores indexes past the header items or past the column records.
    if (i < 0 || i >= m_header->GetItemCount() || i >= int(m_header->columns.size()))
        return;
    const bool show = m_header->columns[std::size_t(i)].visible == 0;
    m_header->SetColumnVisible(i, show);
    // A column shown again with a width below 8 pixels is widened to 8, so it does not stay
    // invisible at near-zero width.
    if (show && GetColumnWidth(i) < 8)
        SetColumnWidth(i, 8);
}

void PUListCtrl::SetAllColumnsVisible(bool visible)
{
    // Iterates the column records, not the header items, and leaves hideLocked columns as they
    // are, matching the menu that omits them.
    for (int i = 0; i < int(m_header->columns.size()); ++i)
        if (!m_header->columns[std::size_t(i)].hideLocked)
            m_header->SetColumnVisible(i, visible);
}

bool PUListCtrl::ConfirmResetColumns()
{
    return QMessageBox::question(this, QString(), resetQuestion, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

void PUListCtrl::ResetColumns()
{
}

bool PUListCtrl::OnCommand(unsigned int id)
{
    if (id >= ID_PULIST_COLUMN_FIRST && id <= ID_PULIST_COLUMN_LAST) {
        ToggleColumn(int(id - ID_PULIST_COLUMN_FIRST));
        return true;
    }
    if (id == ID_PULIST_SHOW_ALL || id == ID_PULIST_HIDE_ALL) {
        // Redraw is held off while every column changes, and the header viewport is invalidated
        // before redraw resumes, so each repaints once.
        SetRedraw(false);
        SetAllColumnsVisible(id == ID_PULIST_SHOW_ALL);
        m_header->viewport()->update();
        SetRedraw(true);
        return true;
    }
    if (id == ID_PULIST_RESET) {
        // Reset needs a Yes answer. The command counts as handled either way.
        if (ConfirmResetColumns())
            ResetColumns();
        return true;
    }
    // Any other id goes to the base list.
    return CMFCListCtrl::OnCommand(id);
}

bool PUListCtrl::OnUpdateCmdUI(CCmdUI& ui)
{
    if (ui.m_nID < ID_PULIST_COLUMN_FIRST || ui.m_nID > ID_PULIST_COLUMN_LAST)
        return CMFCListCtrl::OnUpdateCmdUI(ui);
    const std::size_t i = ui.m_nID - ID_PULIST_COLUMN_FIRST;
    // An id past the column records shows unchecked.
    ui.SetCheck(i < m_header->columns.size() && m_header->columns[i].visible != 0);
    return true;
}

bool PUListCtrl::HasCommandHandler(unsigned int id) const
{
    // Covers the contiguous show-all, hide-all and reset ids plus the column id range.
    return (id >= ID_PULIST_SHOW_ALL && id <= ID_PULIST_RESET)
           || (id >= ID_PULIST_COLUMN_FIRST && id <= ID_PULIST_COLUMN_LAST);
}

void PUListCtrl::OnInitMenuPopup(QMenu* menu)
{
    // When a popup opens, each item's check state is refreshed through OnUpdateCmdUI.
    UpdatePopupMenuCmdUI(menu, this);
}

void PUListCtrl::OnContextMenu(const QPoint& screenPos)
{
    // The whole context menu is off until headerMenuEnabled is set.
    if (headerMenuEnabled == 0)
        return;
    // Nothing is shown when the popup lock cannot be taken.
    PUListCtrl_PopupMenuLock lock;
    if (!lock.Lock(1))
        return;
    QMenu outer;
    if (!CreateContextMenu(outer))
        return;
    QMenu columnMenu(columnMenuCaption);
    if (!BuildColumnMenu(columnMenu))
        return;
    // columnMenu is a local next to outer. It is removed from outer after tracking, so outer holds
    // no action for it when both go out of scope.
    QAction* sub = outer.addMenu(&columnMenu);
    const unsigned int id = CContextMenuManager::TrackPopupMenu(outer, screenPos, this);
    // Id 0 is taken as no choice. A chosen id is handed to PostCommand rather than handled here.
    if (id != 0)
        PostCommand(id);
    outer.removeAction(sub);
    OnContextMenuDone(outer);
}

void PUListCtrl::OnItemChanged(const NMLISTVIEW& change)
{
    // Reacts only to changes that set a state image (the check box) on a real item.
    if (!(change.uNewState & LVIS_STATEIMAGEMASK) || change.iItem < 0)
        return;
    const std::vector<int> selected = GetSelectedItems(*this);
    // A change on an unselected item stays on that item alone.
    if (std::find(selected.begin(), selected.end(), change.iItem) == selected.end())
        return;
    // State image 2 is the checked box in the list-view check-box convention. Any other state
    // image unchecks the whole selection.
    const bool checked = (change.uNewState & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
    for (int item : selected)
        SetCheck(item, checked);
}
