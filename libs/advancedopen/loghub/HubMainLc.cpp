/*
 * Fills and drives the chart list of the search page. SetCharts copies the shown charts and writes
 * one row per chart, storing the chart's index as the row's data word; ShowTimes, sorting and
 * download find the chart through that word, so they stay right after sorting reorders the rows.
 * Times are formatted by the host and rewritten by Redraw. A download turns the selected rows into
 * chart-value calls whose callbacks set each row's mark, and runs them in a modal HubDlgChartValue
 * against the main page's server.
 */
#include "libs/advancedopen/loghub/HubMainLc.h"

#include "VnGraphAdvancedOpen.h"
#include "libs/advancedopen/loghub/HubDlgChartValue.h"
#include "libs/advancedopen/loghub/HubMainWnd.h"
#include "libs/advancedopen/window/AdvOpenHelpers.h"
#include "libs/advancedopen/window/ResModule.h"
#include "platform/widgets/CmdTarget.h"

#include <QMenu>

namespace vnadvopen {

namespace {

constexpr unsigned int IdsHubChartsLayout = 1018;
// Size, in UTF-16 units, of the buffer the host writes a formatted time into.
constexpr int HubTimeBufferLength = 50;

// Three-way comparison using only operator<, giving -1, 0 or 1; e.g. Compare(3u, 5u) is -1.
template <typename T>
int Compare(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

HubMainLc::HubMainLc(QWidget* parent, VnGraphAdvancedOpenCallbacks* host) : LcRowIcon(parent), m_host(host)
{
    setObjectName(QString::number(Id));
    addColumnMenu = 0;
    setSelectionMode(ExtendedSelection);
}

int HubMainLc::Init()
{
    if (InitRowIcons() == 0)
        return 0;
    SetExtendedStyle(LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_SUBITEMIMAGES);
    EnableMultipleSort(false);
    InsertColumn(0, QString());
    // Resource texts 114 to 118 title header columns 1 to 5 (id minus 113); column 0 stays
    // untitled for the row mark.
    for (unsigned int id = 114; id <= 118; ++id)
        InsertColumn(int(id - 113), LoadResString(id));
    SetDefaultLayout(LoadResString(IdsHubChartsLayout), 6);
    // Column 0 holds the marks, so it cannot be hidden, moved or resized.
    GetPUHeader().SetColumnHideLocked(0);
    GetPUHeader().SetColumnOrderLocked(0);
    GetPUHeader().SetColumnWidthLocked(0);
    ApplyLayout();
    return 1;
}

void HubMainLc::SetCharts(const HubLoggerInfos& charts)
{
    // Painting is off while the rows are rebuilt, so the list is drawn once at the end.
    SetRedraw(false);
    DeleteAllItems();
    ClearRowIcons();
    // Only the pointer vector is copied; the charts themselves stay shared with the caller.
    m_charts = charts;
    for (int row = 0; row < int(m_charts.size()); ++row) {
        const HubLoggerInfo& chart = *m_charts[std::size_t(row)];
        InsertItem(row, QString());
        SetItemText(row, 1, chart.model);
        SetItemText(row, 2, FormatSerialHex(chart.serial));
        SetItemText(row, 3, chart.name);
        // The word is the chart's index in m_charts; sorting moves the row but the word goes with
        // it.
        SetItemData(row, quintptr(row));
        ShowTimes(row);
    }
    SetRedraw(true);
}

void HubMainLc::ShowTimes(int row)
{
    // The chart is found by the data word rather than the row number, because the rows may have
    // been sorted.
    const quintptr index = GetItemData(row);
    if (index >= m_charts.size())
        return;
    const HubLoggerInfo& chart = *m_charts[index];
    SetItemText(row, 4, FormatTime(chart.first, chart.timeDiff));
    SetItemText(row, 5, FormatTime(chart.last, chart.timeDiff));
}

void HubMainLc::Redraw()
{
    SetRedraw(false);
    for (int row = 0; row < GetItemCount(); ++row)
        ShowTimes(row);
    SetRedraw(true);
}

QString HubMainLc::FormatTime(std::uint32_t serverTime, std::int32_t timeDiff) const
{
    if (m_host == nullptr || serverTime == 0)
        return QString();
    char16_t buffer[HubTimeBufferLength] = {};
    // The difference is added in unsigned arithmetic, so a negative one wraps around to a smaller
    // time; e.g. 1000 and -100 give 900.
    const std::uint32_t seconds = serverTime + std::uint32_t(timeDiff);
    // A negative answer from the host means no text; otherwise the buffer is read up to its first
    // zero unit, or whole when there is none.
    if (m_host->FormatDateTime(double(seconds), buffer, HubTimeBufferLength) < 0)
        return QString();
    return QString::fromUtf16(buffer, std::find(buffer, buffer + HubTimeBufferLength, u'\0') - buffer);
}

int HubMainLc::OnCompareItems(quintptr data1, quintptr data2, int column)
{
    // A data word out of range is ordered by the word itself, which keeps the comparison
    // consistent.
    if (data1 >= m_charts.size() || data2 >= m_charts.size())
        return Compare(data1, data2);
    const HubLoggerInfo& a = *m_charts[data1];
    const HubLoggerInfo& b = *m_charts[data2];
    int order = 0;
    switch (column) {
    case 1:
        order = Compare(a.model, b.model);
        break;
    case 2:
        order = Compare(a.serial, b.serial);
        break;
    case 3:
        order = Compare(a.name, b.name);
        break;
    case 4:
        order = Compare(a.first, b.first);
        break;
    case 5:
        order = Compare(a.last, b.last);
        break;
    default:
        break;
    }
    // Breaking ties by data word keeps rows with equal keys in their SetCharts order.
    return order != 0 ? order : Compare(data1, data2);
}

int HubMainLc::LoadContextMenu(QMenu& menu)
{
    // When the base menu fails, 0 is passed on and no separator is added.
    if (LcBase::LoadContextMenu(menu) == 0)
        return 0;
    menu.addSeparator();
    return 1;
}

void HubMainLc::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class handles the click first; the download follows only when something is
    // selected.
    LcRowIcon::mouseDoubleClickEvent(event);
    if (GetSelectedCount() > 0)
        OnCommand(IdDownload);
}

bool HubMainLc::OnCommand(unsigned int id)
{
    if (id != IdDownload)
        return LcRowIcon::OnCommand(id);
    // The command counts as handled even with nothing selected, so it never falls through to the
    // base class.
    if (GetSelectedCount() > 0)
        OnDownload();
    return true;
}

bool HubMainLc::OnUpdateCmdUI(CCmdUI& ui)
{
    if (ui.m_nID != IdDownload)
        return LcRowIcon::OnUpdateCmdUI(ui);
    // Download is enabled only while at least one row is selected.
    ui.Enable(GetSelectedCount() > 0);
    return true;
}

bool HubMainLc::HasCommandHandler(unsigned int id) const
{
    return id == IdDownload || LcRowIcon::HasCommandHandler(id);
}

void HubMainLc::OnDownload()
{
    // Without the main page or its server there is nowhere to download from.
    if (!m_main || !m_main->Server())
        return;
    std::vector<std::shared_ptr<HubApiChartValue>> calls;
    std::vector<int> rows;
    // rows takes every selected row, including one whose data word is out of range and gets no
    // call, so every selected mark is cleared.
    for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0; row = GetNextItem(row, LVNI_SELECTED)) {
        rows.push_back(row);
        const quintptr index = GetItemData(row);
        if (index >= m_charts.size())
            continue;
        auto call = std::make_shared<HubApiChartValue>();
        call->chart = *m_charts[index];
        // The row number is captured by value; the row shows the check mark when the whole chart
        // came and the failure mark otherwise.
        call->chartDone = [this, row](bool whole) { SetRowIcon(row, whole ? IconCheck : IconFailed); };
        calls.push_back(call);
    }
    // Marks are blanked before the dialog runs, so results of an earlier download do not linger.
    for (const int row : rows)
        SetRowIcon(row, IconBlank);
    // The calls move into the dialog, and exec blocks until it closes.
    HubDlgChartValue dialog(window(), m_host, m_main->Server(), std::move(calls));
    dialog.exec();
}

}  // namespace vnadvopen
