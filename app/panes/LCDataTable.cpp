/*
 * Shows the data table pane's current page as a virtual list: a time column, one column per
 * channel that has a data-table column, and the pane's visible information items as grey rows
 * above the data rows. Refresh refills the channel list from the model, rebuilds the model's data
 * table only when the page mode, page size or order changed, and calls ShowPage. ShowPage tears
 * down and recreates the columns and the item count, keeping column widths, the first selected row
 * and the bottom visible row. Cell text is made on demand: information rows come from the stored
 * header texts, data rows from a cached window of rows read from the data table. Cell kinds, from
 * alarm limits or from marks set by SetCellKind, choose text and background colours, and the pane
 * set by Create is needed before Refresh, ShowPage or any cell is drawn.
 */
#include "app/panes/LCDataTable.h"

#include "app/core/AppCh.h"
#include "app/core/AppClipboard.h"
#include "app/core/AppFormat.h"
#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "app/core/DataTableChannels.h"
#include "app/core/IAppServices.h"
#include "app/core/McrAxisCmds.h"
#include "app/core/PopupMenuManager.h"
#include "app/core/ResourceDll.h"
#include "app/panes/WndDataTable.h"
#include "kits/listctrl/ListCtrlKit.h"
#include "core/base/TextConv.h"
#include "core/graph/GraphStuff.h"
#include "platform/widgets/Menus.h"

#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr unsigned int kStringDefaultWidths = 1010;  // "160,60"
constexpr unsigned int kStringTime = 2109;           // "Time"
const QString kPopupName = QStringLiteral("LCDataTable");
// Rows fetched at a time around the row asked for.
constexpr int kWindowRows = 512;
constexpr std::int64_t kDaylightShiftMs = 3600000;

// Colours as COLORREF values: kInfoBack fills information rows, and kFoundBack and
// kCurrentFoundBack fill cells of kind kCellFound and kCellCurrentFound.
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kInfoBack = 0xE0E0E0;
constexpr COLORREF kFoundBack = 0xEAD999;
constexpr COLORREF kCurrentFoundBack = 0xF36D4D;

}  // namespace

// Every vertical scroll changes which rows are visible, so the pane updates its graph highlight;
// the lambda checks m_pane because scrolling can come before Create sets it.
LCDataTable::LCDataTable(QWidget* parent) : PUListCtrl(parent, true)
{
    setObjectName(QStringLiteral("LCDataTable"));
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (m_pane)
            m_pane->UpdateGraphHighlight();
    });
}

LCDataTable::~LCDataTable()
{
    // The base class lets its model go, which may scroll the list back: no word of it to the pane,
    // gone by then.
    disconnect(verticalScrollBar(), nullptr, this, nullptr);
}

// Always returns true. The default widths come from string 1010 as two comma-separated integers,
// the time column's first; any other count of parts keeps the members' own defaults.
// m_columnWidths starts with those two and grows as ShowPage meets more columns.
bool LCDataTable::Create(WndDataTable* pane)
{
    m_pane = pane;
    SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_HEADERDRAGDROP | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    if (IAppServices* services = GetAppServices())
        setFont(services->GetUIFont());
    EnableMultipleSort(false);
    GetPUHeader().sortArrows = 0;
    const QStringList widths = LoadResString(kStringDefaultWidths).split(u',');
    if (widths.size() == 2) {
        m_defaultTimeWidth = widths[0].trimmed().toInt();
        m_defaultChannelWidth = widths[1].trimmed().toInt();
    }
    m_columnWidths = {m_defaultTimeWidth, m_defaultChannelWidth};
    return true;
}

// False also when there is no model; every table command but Setup is enabled only while this
// holds.
bool LCDataTable::HasChannel() const
{
    const AppModel* model = FindAppModel();
    return model && model->dataTable.GetChannelCount() > 0;
}

// Refills the channel list and formatting flags from the model, brings the model's data table in
// line with the pane's page setting and order, and reshows the pane's current page.
void LCDataTable::Refresh()
{
    AppModel& model = GetAppModel();
    DataTable& table = model.dataTable;
    DataTableChannels filled = FillDataTable(table, model.channels, false);
    m_tableChannels = std::move(filled.channels);
    m_withMs = filled.withMs;
    m_elapsedOrigin = filled.elapsedOrigin;
    const DataTablePageSetting& setting = m_pane->pageSetting;
    int mode = DataTable::kAllRows;
    int size = 0;
    // With a number and a unit other than 1, pages hold rowsPerPage rows. With unit 1,
    // secondsPerPage of 1 or more gives seconds pages of that size (60 gives kSecondsPerPage, 60);
    // lower values give kWeekPerPage, size 1 for -2 and 0 otherwise. Without a number all rows are
    // one page, size 0.
    if (setting.specifyNumber && setting.unit != 1) {
        mode = DataTable::kRowsPerPage;
        size = setting.rowsPerPage;
    } else if (setting.specifyNumber) {
        mode = setting.secondsPerPage >= 1 ? DataTable::kSecondsPerPage : DataTable::kWeekPerPage;
        size = setting.secondsPerPage >= 1 ? setting.secondsPerPage : setting.secondsPerPage == -2 ? 1 : 0;
    }
    // Only a real change sets dirty, so an unchanged setting does not cost a rebuild.
    if (table.pageMode != mode || table.pageSize != size) {
        table.pageMode = mode;
        table.pageSize = size;
        table.dirty = true;
    }
    if (table.newestFirst != m_pane->reverseOrder) {
        table.newestFirst = m_pane->reverseOrder;
        table.dirty = true;
    }
    // Build runs once for any number of changes above, or when the table was already dirty;
    // clearing the flag lets the next Refresh skip it.
    if (table.dirty) {
        table.Build();
        table.dirty = false;
    }
    ShowPage(m_pane->currentPage);
}

// True when the channels with a data-table column, in the given order, are the same objects
// (shared pointers compare by address) as those of the last Refresh and, while a page is shown,
// the header rows built from them now equal those on screen.
bool LCDataTable::IsBuiltFrom(const std::vector<std::shared_ptr<AppCh>>& channels) const
{
    std::vector<std::shared_ptr<AppCh>> columns;
    for (const std::shared_ptr<AppCh>& channel : channels)
        if (channel && HasDataTableColumn(*channel))
            columns.push_back(channel);
    // A channel keeps its column when another one before it goes or when it is renamed, and the
    // header still has to show its number and information as they are now.
    return columns == m_tableChannels && (m_page < 0 || HeaderTexts(columns) == m_headerTexts);
}

// Row 0 holds the column titles: the Time string, then each channel's number. Each further row is
// one visible information item of the pane, item 0 skipped, as its label then one cell per
// channel; items 1 and 3 with orders 5 and 2 give item 3's row, then item 1's.
std::vector<std::vector<QString>> LCDataTable::HeaderTexts(const std::vector<std::shared_ptr<AppCh>>& channels) const
{
    std::vector<QString> titles{LoadResString(kStringTime)};
    for (const std::shared_ptr<AppCh>& channel : channels)
        titles.push_back(FormatChNumber(*channel));
    std::vector<std::vector<QString>> texts{std::move(titles)};
    // Information rows by their items' order; of equal orders the later item.
    std::map<int, int> rows;
    for (int i = 1; i < int(m_pane->items.size()); ++i)
        if (m_pane->items[std::size_t(i)].visible)
            rows[m_pane->items[std::size_t(i)].order] = i;
    for (const auto& [order, item] : rows) {
        std::vector<QString> row;
        QString label;
        FormatChCellText(item, &label, nullptr, nullptr, nullptr);
        row.push_back(label);
        for (const std::shared_ptr<AppCh>& channel : channels) {
            QString cell;
            FormatChCellText(item, nullptr, &cell, channel.get(), nullptr);
            row.push_back(cell);
        }
        texts.push_back(std::move(row));
    }
    return texts;
}

// A page outside 0 to page count minus 1 leaves an empty list with no columns and m_page at -1.
void LCDataTable::ShowPage(int page)
{
    CMFCHeaderCtrl& header = GetHeaderCtrl();
    // Each column's current width is saved by header index before the columns go, so the new
    // columns open at the user's widths; indexes beyond the stored ones are first given the
    // default channel width.
    for (int column = 0; column < header.GetItemCount(); ++column) {
        if (std::size_t(column) >= m_columnWidths.size())
            m_columnWidths.push_back(m_defaultChannelWidth);
        m_columnWidths[std::size_t(column)] = GetColumnWidth(column);
    }
    const AppModel& model = GetAppModel();
    const DataTable& table = model.dataTable;
    // The bottom visible row and the first selected row are read while the old rows still exist,
    // and restored below by row number.
    const int top = GetTopIndex();
    const int last = top + GetCountPerPage() - 1;
    const int selected = GetNextItem(-1, LVNI_SELECTED);

    // Redraw stays off over the rebuild and is turned back on at both exits.
    SetRedraw(false);
    SetItemCount(0);
    while (header.GetItemCount() > 0)
        DeleteColumn(header.GetItemCount() - 1);
    m_marks.clear();
    m_headerTexts.clear();
    m_infoRowCount = 0;
    m_pageTimes = {};
    // With no window rows the cached window is empty, so the next DataRow reads from the new page
    // whatever m_windowFirst holds.
    m_window.clear();
    m_windowRows = 0;
    m_shownChannels.clear();
    m_page = -1;
    if (page < 0 || page >= table.GetPageCount()) {
        SetRedraw(true);
        return;
    }
    m_page = page;
    m_shownChannels = m_tableChannels;
    m_headerTexts = HeaderTexts(m_shownChannels);
    const std::vector<QString>& titles = m_headerTexts.front();
    const int columns = int(titles.size());
    while (int(m_columnWidths.size()) < columns)
        m_columnWidths.push_back(m_defaultChannelWidth);
    for (int j = 0; j < columns; ++j)
        InsertColumn(j, titles[std::size_t(j)], LVCFMT_LEFT, m_columnWidths[std::size_t(j)]);
    GetPUHeader().SetColumnOrderLocked(0);
    m_infoRowCount = int(m_headerTexts.size()) - 1;
    // A negative cell count leaves m_pageTimes empty, and the page then shows only the information
    // rows.
    if (table.GetPageCellCount(page) >= 0)
        m_pageTimes = table.GetPageTimes(page);
    // Information rows come first, then one row per page time: 3 information rows and 100 times
    // give 103 items, item 3 being data row 0.
    SetItemCount(m_infoRowCount + int(m_pageTimes.size()));

    // Only the first selected row survives the rebuild, and only while the new page has that many
    // rows.
    if (selected >= 0 && selected < GetItemCount()) {
        SetItemState(selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // Scrolling the old bottom row, clamped to the last row, back into view keeps the view near
    // where it was.
    if (last >= 0)
        EnsureVisible(std::min(last, GetItemCount() - 1));
    SetRedraw(true);
}

// Returns the row's values in the cached window: the time in slot 0, then one value per shown
// channel. A row outside the window reloads up to kWindowRows rows around it, so row 1000 loads
// from row 744 on; null when the table has no such row. The next miss refills the same buffer.
const double* LCDataTable::DataRow(int dataRow) const
{
    const int columns = int(m_shownChannels.size()) + 1;
    if (dataRow < m_windowFirst || dataRow >= m_windowFirst + m_windowRows) {
        const DataTable& table = GetAppModel().dataTable;
        m_windowFirst = std::max(0, dataRow - kWindowRows / 2);
        m_window.resize(std::size_t(kWindowRows) * std::size_t(columns));
        m_windowRows = std::max(0, table.GetRows(m_page, m_windowFirst, kWindowRows, m_window.data(), int(m_window.size())));
        if (dataRow >= m_windowFirst + m_windowRows)
            return nullptr;
    }
    return m_window.data() + std::size_t(dataRow - m_windowFirst) * std::size_t(columns);
}

// Items below m_infoRowCount are information rows, read from header row 1 on, with a cell past a
// row's end empty; the rest are data rows counted from 0.
QString LCDataTable::OnGetItemText(int item, int subItem) const
{
    if (item < m_infoRowCount) {
        const std::vector<QString>& texts = m_headerTexts[std::size_t(item) + 1];
        return std::size_t(subItem) < texts.size() ? texts[std::size_t(subItem)] : QString();
    }
    return DataText(item - m_infoRowCount, subItem);
}

// Column 0 is the time, columns 1 to the channel count are values formatted by the pane's view
// setting; a missing row or out-of-range column gives empty text. Elapsed mode shows the time less
// the origin from FillDataTable, otherwise date and time with the kDaylightShiftMs shift.
QString LCDataTable::DataText(int dataRow, int column) const
{
    const double* row = DataRow(dataRow);
    if (!row || column < 0 || column > int(m_shownChannels.size()))
        return QString();
    const double fill = GetAppModel().dataTable.fillValue;
    if (column > 0)
        return FormatDataTableValue(*m_shownChannels[std::size_t(column - 1)], m_pane->viewSetting, row[column], nullptr);
    // A row of no values shows no time either.
    if (std::all_of(row + 1, row + 1 + m_shownChannels.size(), [fill](double value) { return value == fill; }))
        return QString();
    const std::int64_t ms = SecondsToMs(row[0]);
    return m_pane->elapsedTime ? FormatElapsedTimeMs(ms - m_elapsedOrigin, m_withMs)
                               : FormatDateTimeMs(ms, m_withMs, kDaylightShiftMs);
}

// Only value columns are checked, and only with alarm marking on; FormatDataTableValue reports
// through `kind` whether the value is above the upper or below the lower limit, and its text is
// dropped.
int LCDataTable::ValueKind(int dataRow, int column) const
{
    const double* row = DataRow(dataRow);
    if (!row || column < 1 || column > int(m_shownChannels.size()) || m_pane->viewSetting.alarmMarking == 0)
        return kCellNormal;
    int kind = kDataTableValue;
    FormatDataTableValue(*m_shownChannels[std::size_t(column - 1)], m_pane->viewSetting, row[column], &kind);
    return kind == kDataTableAboveUpper ? kCellAboveUpper : kind == kDataTableBelowLower ? kCellBelowLower : kCellNormal;
}

// A mark from SetCellKind wins; otherwise information rows are kCellInformation and data cells
// take their alarm kind. Out-of-range cells are normal.
int LCDataTable::GetCellKind(int row, int column) const
{
    if (row < 0 || row >= GetItemCount() || column < 0 || column > int(m_shownChannels.size()))
        return kCellNormal;
    if (const auto found = m_marks.find({row, column}); found != m_marks.end())
        return found->second;
    return row < m_infoRowCount ? kCellInformation : ValueKind(row - m_infoRowCount, column);
}

// The old mark is erased first so GetCellKind gives the cell's own kind, and a mark is stored only
// when `kind` differs from it: setting a cell back to its own kind removes the mark. Every
// ShowPage drops all marks.
void LCDataTable::SetCellKind(int row, int column, int kind)
{
    if (m_page < 0 || row < 0 || row >= GetItemCount() || column < 0 || column > int(m_shownChannels.size()))
        return;
    m_marks.erase({row, column});
    if (GetCellKind(row, column) != kind)
        m_marks[{row, column}] = kind;
    viewport()->update();
}

// Alarm cells take their limit's text colour only while that colour is switched on; every other
// cell is black.
COLORREF LCDataTable::OnGetCellTextColor(int row, int column)
{
    const int kind = GetCellKind(row, column);
    const AlarmMarkSetting& upper = m_pane->viewSetting.upper;
    const AlarmMarkSetting& lower = m_pane->viewSetting.lower;
    if (kind == kCellAboveUpper && upper.textColorOn)
        return upper.textColor;
    if (kind == kCellBelowLower && lower.textColorOn)
        return lower.textColor;
    return kBlack;
}

COLORREF LCDataTable::OnGetCellBkColor(int row, int column)
{
    const AlarmMarkSetting& upper = m_pane->viewSetting.upper;
    const AlarmMarkSetting& lower = m_pane->viewSetting.lower;
    switch (GetCellKind(row, column)) {
    case kCellInformation:
        return kInfoBack;
    case kCellAboveUpper:
        return upper.backColorOn ? upper.backColor : kWhite;
    case kCellBelowLower:
        return lower.backColorOn ? lower.backColor : kWhite;
    case kCellFound:
        return kFoundBack;
    case kCellCurrentFound:
        return kCurrentFoundBack;
    default:
        return kWhite;
    }
}

// Column 1 is the first shown channel; the time column and columns outside the channels give null.
const AppCh* LCDataTable::GetShownChannel(int column) const
{
    return column >= 1 && column <= int(m_shownChannels.size()) ? m_shownChannels[std::size_t(column - 1)].get()
                                                                 : nullptr;
}

std::vector<int> LCDataTable::GetColumnOrder()
{
    return GetPUHeader().GetOrderArray();
}

// Every selected row, information rows included, as tab-separated cells in header index order
// rather than display order, each row ended by CR LF.
QString LCDataTable::GetSelectionText() const
{
    const int columns = int(const_cast<LCDataTable*>(this)->GetHeaderCtrl().GetItemCount());
    QString text;
    for (const int row : GetSelectedItems(*this)) {
        for (int column = 0; column < columns; ++column) {
            if (column > 0)
                text += u'\t';
            text += GetItemText(row, column);
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

void LCDataTable::CopySelection()
{
    // The text is converted by WideToAnsi and put on the clipboard as those bytes.
    const std::string bytes = WideToAnsi(GetSelectionText());
    CopyTextToClipboard(bytes.data(), bytes.size(), this);
}

// Sets the current graph's default x axis to the span from the page's first time to its last, run
// through ExecuteCmd as one command; nothing without page times, a graph or such an axis.
void LCDataTable::ShowPageInGraph()
{
    if (m_pageTimes.empty())
        return;
    const std::shared_ptr<vngGraph::Graph> graph = GetCurrentGraph();
    if (!graph)
        return;
    if (const std::shared_ptr<vngGraph::Axis> axis = vngGraph::GraphStuff::GetDefaultXAxis(*graph))
        ExecuteCmd(true, std::make_shared<McrAxisSetDisplayRange>(axis, m_pageTimes.front(), m_pageTimes.back()));
}

bool LCDataTable::HasCommandHandler(unsigned int id) const
{
    switch (id) {
    case WndDataTable::kFind: case WndDataTable::kFirstPage: case WndDataTable::kPreviousPage:
    case WndDataTable::kNextPage: case WndDataTable::kLastPage: case WndDataTable::kSetup:
    case WndDataTable::kCopy: case WndDataTable::kSelectAll: case WndDataTable::kShowPageInGraph:
        return true;
    default:
        return PUListCtrl::HasCommandHandler(id);
    }
}

bool LCDataTable::OnCommand(unsigned int id)
{
    // Page, find and setup commands are posted to the pane, which keeps the page settings; copy
    // and show-in-graph run here inside GuardEntry.
    switch (id) {
    case WndDataTable::kFind: case WndDataTable::kFirstPage: case WndDataTable::kPreviousPage:
    case WndDataTable::kNextPage: case WndDataTable::kLastPage: case WndDataTable::kSetup:
        if (m_pane)
            m_pane->PostCommand(id);
        return true;
    case WndDataTable::kCopy:
        GuardEntry([this] { CopySelection(); });
        return true;
    case WndDataTable::kSelectAll:
        if (GetItemCount() > 0) {
            // Item -1 selects every row at once; focus goes to row 0.
            SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
            SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED);
        }
        return true;
    case WndDataTable::kShowPageInGraph:
        GuardEntry([this] { ShowPageInGraph(); });
        return true;
    default:
        return PUListCtrl::OnCommand(id);
    }
}

bool LCDataTable::OnUpdateCmdUI(CCmdUI& ui)
{
    // Setup stays enabled with no channel; every other table command needs a channel in the data
    // table.
    switch (ui.m_nID) {
    case WndDataTable::kSetup:
        ui.Enable(true);
        return true;
    case WndDataTable::kFind: case WndDataTable::kFirstPage: case WndDataTable::kPreviousPage:
    case WndDataTable::kNextPage: case WndDataTable::kLastPage: case WndDataTable::kCopy:
    case WndDataTable::kSelectAll: case WndDataTable::kShowPageInGraph:
        ui.Enable(HasChannel());
        return true;
    default:
        return PUListCtrl::OnUpdateCmdUI(ui);
    }
}

// The items come from the shared submenu named LCDataTable: its actions are lent to a temporary
// menu and taken off it again after tracking, and a nonzero chosen id is posted rather than run at
// once.
void LCDataTable::OnContextMenu(const QPoint& screenPos)
{
    IAppServices* services = GetAppServices();
    const auto manager = services ? services->GetPopupMenuManager() : nullptr;
    const QMenu* items = manager ? manager->GetSubMenu(kPopupName) : nullptr;
    if (!items)
        return;
    QMenu menu;
    menu.addActions(items->actions());
    const unsigned int id = CContextMenuManager::TrackPopupMenu(menu, screenPos, this);
    for (QAction* item : items->actions())
        menu.removeAction(item);
    if (id != 0)
        PostCommand(id);
}

void LCDataTable::keyPressEvent(QKeyEvent* event)
{
    // A, C and F are the list's own keys: with Ctrl select all, copy and search; alone nothing
    // (no jump to a row starting with the letter).
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // The shortcuts are posted, so they take the same OnCommand path as the menu.
    switch (event->key()) {
    case Qt::Key_A:
        if (ctrl)
            PostCommand(WndDataTable::kSelectAll);
        return;
    case Qt::Key_C:
        if (ctrl)
            PostCommand(WndDataTable::kCopy);
        return;
    case Qt::Key_F:
        if (ctrl)
            PostCommand(WndDataTable::kFind);
        return;
    default:
        PUListCtrl::keyPressEvent(event);
    }
}

// A resize changes how many rows are visible, so the pane's graph highlight is updated as after a
// scroll.
void LCDataTable::resizeEvent(QResizeEvent* event)
{
    PUListCtrl::resizeEvent(event);
    if (m_pane)
        m_pane->UpdateGraphHighlight();
}
