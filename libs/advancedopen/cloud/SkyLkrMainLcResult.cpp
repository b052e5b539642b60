/*
 * Shows a list of cloud download tasks and starts downloads of the selected ones. SetResults keeps
 * its own copy of the task pointers and stores each task's index as its row's item data.
 * ShowTimes, OnCompareItems and OnDownload reach the task through that data, so they still work
 * after the rows are re-sorted. Redraw rewrites only the two time columns, which the host formats.
 * A double-click or the download command reaches OnDownload, which does nothing until SetMainPage
 * has supplied the page that holds the download parameters.
 */
#include "libs/advancedopen/cloud/SkyLkrMainLcResult.h"

#include "VnGraphAdvancedOpen.h"
#include "libs/advancedopen/cloud/SkyLkrDownload.h"
#include "libs/advancedopen/cloud/SkyLkrMain.h"
#include "libs/advancedopen/window/AdvOpenHelpers.h"
#include "libs/advancedopen/window/ResModule.h"
#include "platform/widgets/CmdTarget.h"

#include <QMenu>

namespace vnadvopen {

namespace {

constexpr unsigned int IdsSkyLkrResultLayout = 1001;
constexpr int SkyLkrTimeBufferLength = 50;
constexpr int ColumnCount = 8;
// Resource string ids of the titles of columns 1 to 7; column 0 has no title and holds the row
// icon.
constexpr unsigned int ColumnTitles[ColumnCount - 1] = {114, 115, 154, 155, 116, 117, 118};

template <typename T>
int Compare(const T& a, const T& b)
{
    // Needs only operator<, so it serves strings, numbers and quintptr alike, giving -1, 0 or 1.
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

SkyLkrMainLcResult::SkyLkrMainLcResult(QWidget* parent, VnGraphAdvancedOpenCallbacks* host)
    : LcRowIcon(parent), m_host(host)
{
    setObjectName(QString::number(Id));
    addColumnMenu = 0;
    setSelectionMode(ExtendedSelection);
}

int SkyLkrMainLcResult::Init()
{
    if (InitRowIcons() == 0)
        return 0;
    SetExtendedStyle(LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_SUBITEMIMAGES);
    EnableMultipleSort(false);
    InsertColumn(0, QString());
    for (int column = 1; column < ColumnCount; ++column)
        InsertColumn(column, LoadResString(ColumnTitles[column - 1]));
    SetDefaultLayout(LoadResString(IdsSkyLkrResultLayout), ColumnCount);
    // Column 0, the icon column, is locked against hiding, moving and resizing.
    GetPUHeader().SetColumnHideLocked(0);
    GetPUHeader().SetColumnOrderLocked(0);
    GetPUHeader().SetColumnWidthLocked(0);
    ApplyLayout();
    return 1;
}

void SkyLkrMainLcResult::SetResults(const SkyLkrDownloads& tasks)
{
    m_tasks = tasks;
    // Redraw stays off while the whole list is rebuilt, so the control does not repaint once per
    // row; old rows and their icons are removed first.
    SetRedraw(false);
    DeleteAllItems();
    ClearRowIcons();
    for (int row = 0; row < int(m_tasks.size()); ++row) {
        const SkyLkr::AsyncDownload& task = *m_tasks[std::size_t(row)];
        InsertItem(row, QString());
        SetItemText(row, 1, task.GetModelName());
        SetItemText(row, 2, FormatSerialHex(task.GetSerial()));
        SetItemText(row, 3, task.GetBaseName());
        SetItemText(row, 4, task.GetGroupName());
        SetItemText(row, 5, task.GetDeviceName());
        // The data word is the index into m_tasks, not the row: sorting moves rows but keeps this
        // value, so the task at index 3 is still found after its row moves to the top.
        SetItemData(row, quintptr(row));
        ShowTimes(row);
    }
    SetRedraw(true);
}

void SkyLkrMainLcResult::ShowTimes(int row)
{
    const quintptr index = GetItemData(row);
    // A data word beyond the current task list leaves the row's times as they are.
    if (index >= m_tasks.size())
        return;
    const SkyLkr::AsyncDownload& task = *m_tasks[index];
    SetItemText(row, 6, FormatTime(task.GetFirstTime()));
    SetItemText(row, 7, FormatTime(task.GetLastTime()));
}

void SkyLkrMainLcResult::Redraw()
{
    SetRedraw(false);
    for (int row = 0; row < GetItemCount(); ++row)
        ShowTimes(row);
    SetRedraw(true);
}

QString SkyLkrMainLcResult::FormatTime(double seconds) const
{
    // With no host, or when the host's formatting returns a negative result, the time column shows
    // empty text.
    if (m_host == nullptr)
        return QString();
    char16_t buffer[SkyLkrTimeBufferLength] = {};
    if (m_host->FormatDateTime(seconds, buffer, SkyLkrTimeBufferLength) < 0)
        return QString();
    // The text ends at the first 0 character, or after all 50 units when the host fills the
    // buffer.
    return QString::fromUtf16(buffer, std::find(buffer, buffer + SkyLkrTimeBufferLength, u'\0') - buffer);
}

int SkyLkrMainLcResult::OnCompareItems(quintptr data1, quintptr data2, int column)
{
    // Data words that point past the task list are ordered by their value alone.
    if (data1 >= m_tasks.size() || data2 >= m_tasks.size())
        return Compare(data1, data2);
    const SkyLkr::AsyncDownload& a = *m_tasks[data1];
    const SkyLkr::AsyncDownload& b = *m_tasks[data2];
    int order = 0;
    switch (column) {
    case 1:
        order = Compare(a.GetModelName(), b.GetModelName());
        break;
    case 2:
        order = Compare(a.GetSerial(), b.GetSerial());
        break;
    case 3:
        order = Compare(a.GetBaseName(), b.GetBaseName());
        break;
    case 4:
        order = Compare(a.GetGroupName(), b.GetGroupName());
        break;
    case 5:
        order = Compare(a.GetDeviceName(), b.GetDeviceName());
        break;
    case 6:
        order = Compare(a.GetFirstTime(), b.GetFirstTime());
        break;
    case 7:
        order = Compare(a.GetLastTime(), b.GetLastTime());
        break;
    default:
        break;
    }
    // Equal keys, and column 0, which compares nothing, fall back to the task index: two rows with
    // the same model at indices 3 and 5 give -1.
    return order != 0 ? order : Compare(data1, data2);
}

int SkyLkrMainLcResult::LoadContextMenu(QMenu& menu)
{
    if (LcBase::LoadContextMenu(menu) == 0)
        return 0;
    menu.addSeparator();
    return 1;
}

void SkyLkrMainLcResult::mouseDoubleClickEvent(QMouseEvent* event)
{
    LcRowIcon::mouseDoubleClickEvent(event);
    if (GetSelectedCount() > 0)
        OnCommand(IdDownload);
}

bool SkyLkrMainLcResult::OnCommand(unsigned int id)
{
    // The download command counts as handled even with nothing selected, so it never reaches the
    // base class.
    if (id != IdDownload)
        return LcRowIcon::OnCommand(id);
    if (GetSelectedCount() > 0)
        OnDownload();
    return true;
}

bool SkyLkrMainLcResult::OnUpdateCmdUI(CCmdUI& ui)
{
    if (ui.m_nID != IdDownload)
        return LcRowIcon::OnUpdateCmdUI(ui);
    ui.Enable(GetSelectedCount() > 0);
    return true;
}

bool SkyLkrMainLcResult::HasCommandHandler(unsigned int id) const
{
    return id == IdDownload || LcRowIcon::HasCommandHandler(id);
}

void SkyLkrMainLcResult::OnDownload()
{
    if (!m_main)
        return;
    // The parameters are kept in m_prm, where LastPrm can read them later.
    m_prm = m_main->GetDownloadPrm();
    std::vector<SkyLkrDlgDownload::Item> items;
    std::vector<int> rows;
    for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0; row = GetNextItem(row, LVNI_SELECTED)) {
        rows.push_back(row);
        const quintptr index = GetItemData(row);
        if (index >= m_tasks.size())
            continue;
        // Each item's callback marks the row with the dialog's result for that task; it captures
        // the row number as it is now.
        items.push_back({m_tasks[index], [this, row](SkyLkrDlgDownload::Prm::DL_RESULT result) { SetRowIcon(row, result); }});
    }
    // All selected rows are blanked before the dialog runs, including any whose data word is out
    // of range and which therefore got no item.
    for (const int row : rows)
        SetRowIcon(row, IconBlank);
    SkyLkrDlgDownload dialog(this, m_host);
    dialog.Run(m_prm, std::move(items));
}

}  // namespace vnadvopen
