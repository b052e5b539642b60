/*
 * Implements the axis-cursor list. Create inserts the thirteen columns named by kTitles and
 * applies the default layout from a resource string. Refresh reads the cursors through
 * GetCalcRange and rebuilds every row inside RebuildRows, writing a channel's number, serial and
 * name cells and, for a channel shown in the graph, its statistics cells through kStatTexts. Each
 * row's data word is the channel's index in the model, which the sort fallback and the property
 * pane use. Copy and select all are handled here, and every other command goes to VngListCtrl.
 */
#include "app/panes/LCAxisCursor.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "app/core/ChStatistics.h"
#include "app/core/IAppServices.h"
#include "app/core/ResourceDll.h"
#include "app/panes/LCChTable.h"
#include "kits/listctrl/ListCtrlKit.h"

#include <QKeyEvent>

namespace {

constexpr unsigned int kStringLayout = 1013;
constexpr int kColumnWidth = 100;

using ColumnTitle = QString (*)();
// Indexed by Column, so the order must follow the enum.
constexpr ColumnTitle kTitles[LCAxisCursor::kColumnCount] = {
    ColumnTitleNo,      ColumnTitleSerial, ColumnTitleName,   ColumnTitleMaximum, ColumnTitleMinimum,
    ColumnTitleAverage, ColumnTitleIntegrated, ColumnTitleTimeA, ColumnTitleValueA, ColumnTitleTimeB,
    ColumnTitleValueB,  ColumnTitleDuration, ColumnTitleDifference,
};

// The texts of the statistics columns, from ColumnMaximum on.
using StatText = QString (*)(const ChStatistics&);
constexpr StatText kStatTexts[] = {
    StatMaximumText, StatMinimumText, StatAverageText, StatIntegratedText, StatTimeAText,
    StatValueAText,  StatTimeBText,   StatValueBText,  StatDurationText,   StatDifferenceText,
};
// A statistics column indexes kStatTexts[column - ColumnMaximum]; for example ColumnDifference
// (12) minus ColumnMaximum (3) is 9, the last of the ten entries. The assertion keeps the two
// tables the same length.
static_assert(std::size(kStatTexts) == LCAxisCursor::kColumnCount - LCAxisCursor::ColumnMaximum);

}  // namespace

LCAxisCursor::LCAxisCursor(QWidget* parent) : VngListCtrl(parent)
{
    m_section = QStringLiteral("Settings\\LCAxisCursor");
    m_contextMenuName = QStringLiteral("LCAxisCursor");
    setObjectName(QStringLiteral("LCAxisCursor"));
}

LCAxisCursor::~LCAxisCursor() = default;

bool LCAxisCursor::Create()
{
    // A second call changes nothing.
    if (m_created)
        return true;
    SetExtendedStyle(LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_SUBITEMIMAGES);
    if (IAppServices* services = GetAppServices())
        setFont(services->GetUIFont());
    EnableMultipleSort(false);
    for (int column = 0; column < kColumnCount; ++column)
        InsertColumn(column, kTitles[column](), LVCFMT_LEFT, kColumnWidth);
    SetDefaultColumnState(LoadResString(kStringLayout), kColumnCount);
    // A first start shows the declared layout, not every column.
    ApplyColumnState(m_defaultColumns);
    m_created = true;
    return true;
}

bool LCAxisCursor::IsColumnVisible(int column)
{
    const auto& columns = GetPUHeader().columns;
    // A column past the header's list counts as hidden; the unsigned cast turns a negative column
    // into a huge value, so it is hidden too.
    return std::size_t(column) < columns.size() && columns[std::size_t(column)].visible != 0;
}

void LCAxisCursor::Refresh()
{
    double a = 0.0;
    double b = 0.0;
    const bool cursors = GetCalcRange(&a, &b);
    // Without cursors the last ones read stay stored but are not used, because the statistics are
    // then built without a range.
    if (cursors && (a != m_cursorA || b != m_cursorB)) {
        m_cursorA = a;
        m_cursorB = b;
    }
    RebuildRows([&] {
        const AppModel* model = FindAppModel();
        const std::size_t count = model ? model->channels.size() : 0;
        for (std::size_t i = 0; i < count; ++i) {
            const AppCh& channel = *model->channels[i];
            const int row = InsertItem(GetItemCount(), QString());
            // The three channel cells, from number to name; hidden ones are skipped.
            for (int column = ColumnNo; column <= ColumnName; ++column) {
                if (!IsColumnVisible(column))
                    continue;
                QString text;
                FormatChCellText(column, nullptr, &text, &channel, nullptr);
                SetItemText(row, column, text);
            }
            // A channel hidden from the graph keeps empty statistics cells.
            if (channel.IsVisible()) {
                const ChStatistics statistics =
                    cursors ? ChStatistics(&channel, m_cursorA, m_cursorB) : ChStatistics(&channel);
                for (int column = ColumnMaximum; column < kColumnCount; ++column)
                    if (IsColumnVisible(column))
                        SetItemText(row, column, kStatTexts[column - ColumnMaximum](statistics));
            }
            // The data word is the channel's index in the model.
            SetItemData(row, quintptr(i));
        }
    });
}

int LCAxisCursor::FindRow(quintptr data) const
{
    // A linear scan, so each comparison costs two passes over the rows.
    for (int row = 0; row < GetItemCount(); ++row)
        if (GetItemData(row) == data)
            return row;
    return -1;
}

int LCAxisCursor::OnCompareItems(quintptr data1, quintptr data2, int column)
{
    // Cells compare as plain QString text, so numbers sort as text: "10" comes before "9".
    const int result = QString::compare(GetItemText(FindRow(data1), column), GetItemText(FindRow(data2), column));
    if (result != 0)
        return result < 0 ? -1 : 1;
    // Equal texts fall back to the channel index, so no two rows compare equal.
    return data1 < data2 ? -1 : (data2 < data1 ? 1 : 0);
}

bool LCAxisCursor::HasCommandHandler(unsigned int id) const
{
    return id == IdCopy || id == IdSelectAll || VngListCtrl::HasCommandHandler(id);
}

bool LCAxisCursor::OnUpdateCmdUI(CCmdUI& ui)
{
    if (ui.m_nID == IdCopy) {
        ui.Enable(GetSelectedCount() > 0);
        return true;
    }
    if (ui.m_nID == IdSelectAll) {
        ui.Enable(true);
        return true;
    }
    return VngListCtrl::OnUpdateCmdUI(ui);
}

bool LCAxisCursor::OnCommand(unsigned int id)
{
    if (id == IdCopy) {
        // With no selection the copy is not handled.
        if (GetSelectedCount() == 0)
            return false;
        CopySelectionText(0);
        return true;
    }
    if (id == IdSelectAll) {
        SelectAllItems(*this);
        return true;
    }
    return VngListCtrl::OnCommand(id);
}

void LCAxisCursor::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+A and Ctrl+C are posted as this list's commands; A or C without Ctrl is consumed and
    // never reaches the base handler.
    if (event->key() == Qt::Key_A || event->key() == Qt::Key_C) {
        if (event->modifiers() & Qt::ControlModifier)
            PostCommand(event->key() == Qt::Key_A ? IdSelectAll : IdCopy);
        return;
    }
    VngListCtrl::keyPressEvent(event);
}

void LCAxisCursor::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The selected rows' channels are shown in the property pane before the base handler sees the
    // double-click.
    GuardEntry([this] { ShowChannelsInPropertyPane(GetSelectedItemData()); });
    VngListCtrl::mouseDoubleClickEvent(event);
}
