/*
 * Runs an owner-data result list. It keeps the search's rows itself, along with a permutation that
 * maps shown items to rows, an open state per row and preformatted time texts, and it answers the
 * list's text and icon queries from these. SetResults replaces them all and resets the order and
 * the states; sorting only permutes the order. Opening walks the selected rows through the host's
 * begin and end calls, marking each row queued and then sent or failed, and finally reports the
 * files that could not be read.
 */
#include "libs/advancedopen/folderindex/FolderMainLcResult.h"

#include "VnGraphAdvancedOpen.h"
#include "libs/advancedopen/folderindex/ChExtraction.h"
#include "libs/advancedopen/window/AdvOpenHelpers.h"
#include "libs/advancedopen/window/DlgFilelist.h"
#include "libs/advancedopen/window/ResModule.h"
#include "libs/advancedopen/window/WaitCursor.h"
#include "platform/widgets/CmdTarget.h"

#include <QStringList>

#include <algorithm>
#include <numeric>
#include <set>

namespace vnadvopen {

namespace {

// Resource ids of the state icons; NotOpened has no icon of its own and shows an empty one.
constexpr unsigned int IconQueued = 580;
constexpr unsigned int IconSent = 579;
constexpr unsigned int IconFailed = 577;
constexpr unsigned int IdsFolderResultLayout = 1018;
// "次のファイルを開けませんでした。\n%s"
constexpr unsigned int IdsFilesNotOpened = 175;
// Length, in UTF-16 units, of the buffer the host formats a time into.
constexpr int FolderTimeBufferLength = 50;

// Three-way result from operator< alone: -1, 1, or 0 when neither value is less.
template <typename T>
int Compare(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

FolderMainLcResult::FolderMainLcResult(QWidget* parent, VnGraphAdvancedOpenCallbacks* host)
    : LcBase(parent, true), m_host(host)
{
    addColumnMenu = 0;
    // Double-clicking runs the open command, which does nothing without a selection.
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { OnCommand(IdOpen); });
}

int FolderMainLcResult::Init()
{
    // Index 0 stays a null icon for NotOpened. If any of the other three fails to load, Init
    // returns before any column is made.
    m_icons = {QIcon(), LoadResIcon(IconQueued), LoadResIcon(IconSent), LoadResIcon(IconFailed)};
    if (m_icons[Queued].isNull() || m_icons[Sent].isNull() || m_icons[Failed].isNull())
        return 0;
    SetExtendedStyle(LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_SUBITEMIMAGES);
    EnableMultipleSort(false);
    // Column 0 holds only the state icon and is locked against hiding, moving and resizing.
    // Columns 1 to 5 take their titles from five consecutive string resources.
    InsertColumn(0, QString());
    for (unsigned int id = 114; id <= 118; ++id)
        InsertColumn(int(id - 113), LoadResString(id));
    SetDefaultLayout(LoadResString(IdsFolderResultLayout), 6);
    GetPUHeader().SetColumnHideLocked(0);
    GetPUHeader().SetColumnOrderLocked(0);
    GetPUHeader().SetColumnWidthLocked(0);
    ApplyLayout();
    return 1;
}

// Resets to the identity order (item i shows row i) and sets every row to NotOpened. Redraw is
// suspended while the times are formatted and the item count is set.
void FolderMainLcResult::SetResults(const PrmFavorite& searchSettings, const std::deque<Extract::SearchResult>& rows)
{
    settings = searchSettings;
    m_rows = rows;
    m_order.resize(m_rows.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    m_states.assign(m_rows.size(), NotOpened);
    m_times.resize(m_rows.size());
    SetRedraw(false);
    Redraw();
    SetItemCount(int(m_rows.size()));
    SetRedraw(true);
}

// Formats both times of every row once here, so painting never calls the host.
void FolderMainLcResult::Redraw()
{
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        m_times[row] = {FormatTime(m_rows[row].first_data_time), FormatTime(m_rows[row].last_data_time)};
    viewport()->update();
}

QString FolderMainLcResult::FormatTime(std::int32_t seconds) const
{
    // A missing host, a row without data time, or a non-zero return from the host each give an
    // empty text.
    if (m_host == nullptr || seconds == Extract::NoDataTime)
        return QString();
    // Zeroed so that fromUtf16 stops at the first unwritten unit.
    char16_t buffer[FolderTimeBufferLength] = {};
    if (m_host->FormatDateTime(double(seconds), buffer, FolderTimeBufferLength) != 0)
        return QString();
    return QString::fromUtf16(buffer);
}

QString FolderMainLcResult::OnGetItemText(int item, int subItem) const
{
    // Items beyond the order give empty text; column 0 has no text, only the icon.
    if (item < 0 || std::size_t(item) >= m_order.size())
        return QString();
    const std::size_t row = std::size_t(RowOf(item));
    const Extract::SearchResult& result = m_rows[row];
    switch (subItem) {
    case 1:
        return result.model_name;
    case 2:
        return FormatSerialHex(result.serial);
    case 3:
        return result.name;
    case 4:
        return m_times[row][0];
    case 5:
        return m_times[row][1];
    default:
        return QString();
    }
}

QIcon FolderMainLcResult::OnGetItemImage(int item, int subItem) const
{
    if (subItem != 0 || item < 0 || std::size_t(item) >= m_order.size())
        return QIcon();
    return m_icons[StateOf(RowOf(item))];
}

void FolderMainLcResult::OnSortOwnerData(int column, bool ascending)
{
    // Flipping the sign reverses the whole comparison, ties included. For example, rows 0 and 1
    // with equal names sort as 0, 1 ascending and as 1, 0 descending.
    const int sign = ascending ? 1 : -1;
    std::stable_sort(m_order.begin(), m_order.end(),
                     [&](int a, int b) { return sign * OnCompareItems(quintptr(a), quintptr(b), column) < 0; });
    viewport()->update();
}

// Both data values are indexes into m_rows. The row-index tiebreak makes the order total, so every
// pair of different rows compares as unequal.
int FolderMainLcResult::OnCompareItems(quintptr data1, quintptr data2, int column)
{
    const Extract::SearchResult& a = m_rows[data1];
    const Extract::SearchResult& b = m_rows[data2];
    int order = 0;
    switch (column) {
    case 1:
        order = Compare(a.model_name, b.model_name);
        break;
    case 2:
        order = Compare(a.serial, b.serial);
        break;
    case 3:
        order = Compare(a.name, b.name);
        break;
    case 4:
        order = Compare(a.first_data_time, b.first_data_time);
        break;
    case 5:
        order = Compare(a.last_data_time, b.last_data_time);
        break;
    default:
        break;
    }
    return order != 0 ? order : Compare(data1, data2);
}

std::vector<int> FolderMainLcResult::SelectedRows() const
{
    std::vector<int> rows;
    // Walks the selected items from -1 onward and returns their rows in shown order.
    for (int item = GetNextItem(-1, LVNI_SELECTED); item >= 0; item = GetNextItem(item, LVNI_SELECTED))
        rows.push_back(RowOf(item));
    return rows;
}

void FolderMainLcResult::OnOpen()
{
    if (m_host == nullptr)
        return;
    // Every selected row shows as queued first. The host batch then uses the settings of the shown
    // search, whose merge and round-time flags may have changed since.
    const WaitCursor wait;
    const std::vector<int> rows = SelectedRows();
    for (const int row : rows)
        m_states[std::size_t(row)] = Queued;
    viewport()->update();
    m_host->BeginOpen(settings.merge_ch, settings.adjust_time, settings.start_time, settings.end_time);
    std::set<QString> unread;
    for (const int row : rows) {
        if (row < 0 || std::size_t(row) >= m_rows.size())
            continue;
        m_host->BeginFile();
        const auto& channels = m_rows[std::size_t(row)].channels;
        const int opened =
            OpenFileForHost(*m_host, settings, Extract::ChInfoList(channels.begin(), channels.end()), &unread);
        m_host->EndFile();
        // Each row becomes Sent or Failed after its own file call, and the view is repainted per
        // row so the progress shows.
        m_states[std::size_t(row)] = opened != 0 ? Sent : Failed;
        viewport()->update();
    }
    m_host->EndOpen();
    // Unread paths gathered over all rows are reported once, sorted, each path appearing once.
    if (!unread.empty()) {
        const QStringList paths(unread.begin(), unread.end());
        m_host->ShowError(QString(), FormatResString(IdsFilesNotOpened, paths.join(u'\n')), window());
    }
}

std::vector<QString> FolderMainLcResult::SelectedFiles() const
{
    // The std::set removes duplicate paths and sorts them by QString's operator<.
    std::set<QString> paths;
    for (const int row : SelectedRows())
        for (const auto& channel : m_rows[std::size_t(row)].channels)
            paths.insert(channel->GetPath());
    return {paths.begin(), paths.end()};
}

void FolderMainLcResult::OnFileList()
{
    std::vector<QString> files = SelectedFiles();
    // Opens no dialog when no file is selected.
    if (files.empty())
        return;
    DlgFilelist dialog(window());
    dialog.files = std::move(files);
    dialog.exec();
}

bool FolderMainLcResult::OnCommand(unsigned int id)
{
    // Both commands are handled only while a selection exists; otherwise the base class gets them.
    if (id == IdOpen && GetSelectedCount() > 0) {
        OnOpen();
        return true;
    }
    if (id == IdFileList && GetSelectedCount() > 0) {
        OnFileList();
        return true;
    }
    return LcBase::OnCommand(id);
}

bool FolderMainLcResult::OnUpdateCmdUI(CCmdUI& ui)
{
    if (ui.m_nID != IdOpen && ui.m_nID != IdFileList)
        return LcBase::OnUpdateCmdUI(ui);
    // Enables opening and the file list only while an item is selected.
    ui.Enable(GetSelectedCount() > 0);
    return true;
}

bool FolderMainLcResult::HasCommandHandler(unsigned int id) const
{
    return id == IdOpen || id == IdFileList || LcBase::HasCommandHandler(id);
}

}  // namespace vnadvopen
