/*
 * Keeps each report list's column layout in the profile, lends the list a pop-up from the
 * program's menu manager and copies selected rows as text. SaveColumnState formats the kit's
 * column states into the profile value, and LoadColumnState parses that value and applies it.
 * ResetColumns applies the default that SetDefaultColumnState built. CreateContextMenu adds the
 * named pop-up's actions and OnContextMenuDone takes the same actions off again, so the two run as
 * a pair around one menu. RebuildRows refills the rows and keeps their sort and scroll, and
 * GetSelectionText builds the TAB-separated text that CopySelectionText puts on the clipboard.
 */
#include "app/core/VngListCtrl.h"

#include "app/core/AppClipboard.h"
#include "app/core/AppProfile.h"
#include "app/core/AppStuff.h"
#include "app/core/IAppServices.h"
#include "app/core/PopupMenuManager.h"
#include "app/core/ResourceDll.h"
#include "kits/listctrl/ListCtrlKit.h"
#include "core/base/TextConv.h"

#include <QMenu>

#include <algorithm>

namespace {

constexpr unsigned int kStringColumnMenu = 2275;  // "表示項目の設定"
constexpr unsigned int kStringShowAll = 2340;
constexpr unsigned int kStringHideAll = 2341;
constexpr unsigned int kStringReset = 2342;
constexpr unsigned int kStringResetQuestion = 2343;
constexpr int kDefaultWidth = 100;
// Column titles are read into a buffer of 256 characters.
constexpr qsizetype kMaxTitle = 255;

// Cuts the TABs at the end and ends the line.
void EndLine(QString& line, QString& text)
{
    // Every trailing TAB goes, so a row whose last visible cells are empty ends at its last filled
    // cell: "a\t\t\t" becomes "a".
    while (line.endsWith(u'\t'))
        line.chop(1);
    text += line + QStringLiteral("\r\n");
}

// The list's pop-up of the program's menu manager; null when there is none.
const QMenu* NamedMenu(const QString& name)
{
    IAppServices* services = GetAppServices();
    // An empty name or missing services means no menu, and the manager is not asked.
    const auto manager = services && !name.isEmpty() ? services->GetPopupMenuManager() : nullptr;
    return manager ? manager->GetSubMenu(name) : nullptr;
}

}  // namespace

VngListCtrl::VngListCtrl(QWidget* parent) : PUListCtrl(parent)
{
    headerMenuEnabled = 1;
    columnMenuCaption = LoadResString(kStringColumnMenu);
    showAllText = LoadResString(kStringShowAll);
    hideAllText = LoadResString(kStringHideAll);
    resetText = LoadResString(kStringReset);
    resetQuestion = LoadResString(kStringResetQuestion);
}

VngListCtrl::~VngListCtrl() = default;

void VngListCtrl::SaveColumnState()
{
    std::vector<ColumnState> states;
    GetColumnState(states);
    vngApp::WriteProfileString(m_section, m_valueName, FormatColumnState(states, true));
}

void VngListCtrl::LoadColumnState()
{
    std::vector<ColumnState> states;
    ParseColumnState(vngApp::GetProfileString(m_section, m_valueName, QString()), states);
    ApplyColumnState(states);
}

bool VngListCtrl::SetDefaultColumnState(const QString& text, int count)
{
    ParseColumnState(text, m_defaultColumns);
    // The parsed records are kept only when their count matches; for a count of 3 and a text of 2
    // records, the default becomes three visible records of order 0, 1, 2 and width 100.
    if (int(m_defaultColumns.size()) == count)
        return true;
    m_defaultColumns.clear();
    for (int i = 0; i < count; ++i)
        m_defaultColumns.push_back(ColumnState{i, kDefaultWidth, 1});
    return true;
}

bool VngListCtrl::CreateContextMenu(QMenu& menu)
{
    if (const QMenu* items = NamedMenu(m_contextMenuName)) {
        menu.addActions(items->actions());
        menu.addSeparator();
    }
    return true;
}

bool VngListCtrl::OnContextMenuDone(QMenu& menu)
{
    // The same lookup as in CreateContextMenu, so only the manager's actions are detached; the
    // name must not change while the menu is open.
    if (const QMenu* items = NamedMenu(m_contextMenuName))
        for (QAction* item : items->actions())
            menu.removeAction(item);
    return true;
}

bool VngListCtrl::ConfirmResetColumns()
{
    return ShowConfirm(QString(), resetQuestion, this);
}

void VngListCtrl::ResetColumns()
{
    ApplyColumnState(m_defaultColumns);
}

void VngListCtrl::RebuildRows(const std::function<void()>& fill)
{
    const int top = GetTopIndex();
    int sortColumn = -1;
    int direction = 0;
    CMFCHeaderCtrl& header = GetHeaderCtrl();
    // The loop stops at the first column whose header state is not 0, and that state's sign gives
    // the sort direction.
    for (int i = 0; i < header.GetItemCount() && sortColumn < 0; ++i) {
        direction = header.GetColumnState(i);
        if (direction != 0)
            sortColumn = i;
    }
    // Redrawing stays off while the rows are deleted and refilled, so the list is not repainted
    // once for each row.
    SetRedraw(false);
    DeleteAllItems();
    fill();
    if (sortColumn >= 0)
        Sort(sortColumn, direction > 0);
    // The old top row is clamped to the last row: with a top of 40 and 25 rows after the refill,
    // row 24 goes to the top. An empty list is not scrolled.
    if (GetItemCount() > 0)
        scrollTo(model()->index(std::min(top, GetItemCount() - 1), 0), PositionAtTop);
    SetRedraw(true);
}

QString VngListCtrl::GetSelectionText(int firstPosition)
{
    const PUHeaderCtrl& header = GetPUHeader();
    std::vector<int> columns;
    const std::vector<int> order = header.GetOrderArray();
    // A negative firstPosition counts from 0, and column indices outside the header's column
    // records are skipped.
    for (std::size_t position = std::size_t(std::max(firstPosition, 0)); position < order.size(); ++position) {
        const int column = order[position];
        if (std::size_t(column) < header.columns.size() && header.columns[std::size_t(column)].visible)
            columns.push_back(column);
    }
    QString text;
    QString line;
    for (int column : columns) {
        QString title;
        GetColumnText(column, title);
        line += title.left(kMaxTitle) + u'\t';
    }
    // The title line is written even when no row is selected.
    EndLine(line, text);
    for (int row : GetSelectedItems(*this)) {
        line.clear();
        for (int column : columns)
            line += GetItemText(row, column) + u'\t';
        EndLine(line, text);
    }
    return text;
}

bool VngListCtrl::CopySelectionText(int firstPosition)
{
    const std::string bytes = WideToAnsi(GetSelectionText(firstPosition));
    return CopyTextToClipboard(bytes.data(), bytes.size(), this);
}

std::vector<int> VngListCtrl::GetSelectedItemData() const
{
    std::vector<int> data;
    for (int row : GetSelectedItems(*this))
        data.push_back(int(GetItemData(row)));
    return data;
}
