/*
 * Implements the channel table. Its first column is a locked icon column whose picture shows
 * whether the channel is in the graph and whether it is in the data table; the columns after it
 * hold the cells that FormatChCellText gives. Refresh rebuilds the rows from the model, using the
 * channel index as each row's data word, and records each channel's image index. drawRow paints
 * that image from m_images and fills selected cells with a gradient. Menu commands, double-clicks
 * on the icon zones and a row dragged to a new place each become a macro command run through
 * ExecuteCmd. A drag starts only for a single row while the rows are in channel order, and
 * dragMoveEvent uses FindDropTarget to place the drop target and its mark.
 */
#include "app/panes/LCChTable.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/AppLayoutInfo.h"
#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "app/core/AppUtility.h"
#include "app/core/IAppServices.h"
#include "app/core/McrChCmds.h"
#include "app/core/McrChMerge.h"
#include "app/core/ResourceDll.h"
#include "app/panes/DlgDeleteChData.h"
#include "app/panes/OffsetTimeSetupDlg.h"
#include "kits/listctrl/ListCtrlKit.h"
#include "core/filelib/GCh.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

constexpr unsigned int kLCChTableStringLayout = 1014;
constexpr unsigned int kStringDeleteQuestion = 2108;  // "チャンネルを削除しますか？"
// The drag carries the source row as decimal text; only a drag from this table is accepted.
const QString kDragFormat = QStringLiteral("application/x-varnelgraph-channel-row");
constexpr int kIconSize = 16;
constexpr int kTextMargin = 2;
// The double-click zones of the icon column, from its left edge: the graph icon, then the
// data-table icon up to and including pixel 35.
constexpr int kGraphZoneEnd = 20;
// A double-click with contentX below 20 toggles the graph, and one from 20 to 35 toggles the data
// table.
constexpr int kDataTableZoneEnd = 36;
// Without a target the mark stands this far above the pointer.
constexpr int kNoTargetMarkRise = 8;

// The rows take the height the table measures for them.
class RowHeightDelegate : public QStyledItemDelegate {
public:
    // The list is the delegate's QObject parent, so the list deletes it.
    explicit RowHeightDelegate(LCChTable& list) : QStyledItemDelegate(&list), m_list(list) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The width comes from the base delegate, and the height is MeasureItem for every row.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_list.MeasureItem());
    }

private:
    LCChTable& m_list;
};

template <class T>
int Compare(const T& a, const T& b)
{
    // Only operator< is used; values where neither is less, NaN among them, compare as 0.
    return a < b ? -1 : (b < a ? 1 : 0);
}

int CompareTexts(const QString& a, const QString& b)
{
    // Reduces QString::compare's result to -1, 0 or 1.
    return Compare(QString::compare(a, b, Qt::CaseSensitive), 0);
}

// The two halves of a 32 x 16 state bitmap: on (coloured) and off (greyed).
QRect StateHalf(bool on)
{
    // On is the left half (x 0) and off is the right half (x 16).
    return QRect(on ? 0 : kIconSize, 0, kIconSize, kIconSize);
}

std::vector<std::shared_ptr<AppCh>> ChannelsAt(const std::vector<int>& positions)
{
    std::vector<std::shared_ptr<AppCh>> channels;
    // A position with no channel is skipped, so the result can be shorter than the input.
    for (int position : positions)
        if (std::shared_ptr<AppCh> channel = GetChByIndex(position))
            channels.push_back(std::move(channel));
    return channels;
}

int AddChWithList()
{
    const AppModel* model = FindAppModel();
    // 0 when there is no model or no layout info.
    return model && model->layoutInfo ? model->layoutInfo->addChWithList : 0;
}

}  // namespace

void ShowChannelsInPropertyPane(const std::vector<int>& channels)
{
    IAppServices* services = GetAppServices();
    if (!services)
        return;
    std::vector<std::shared_ptr<AppCh>> shown;
    for (std::shared_ptr<AppCh>& channel : ChannelsAt(channels)) {
        const auto& data = channel->GetCh();
        // A channel with no data object, or with type 0 and no samples, is left out.
        if (data && (data->GetType() != 0 || data->GetCount() != 0))
            shown.push_back(std::move(channel));
    }
    if (shown.empty())
        ResetPropertyPane();
    else
        services->ShowChannels(shown);
    services->ShowPane(true, false, true);
}

LCChTable::LCChTable(QWidget* parent) : VngListCtrl(parent)
{
    m_section = QStringLiteral("Settings\\LCChTable");
    m_contextMenuName = QStringLiteral("ChTable");
    setObjectName(QStringLiteral("LCChTable"));
}

LCChTable::~LCChTable() = default;

bool LCChTable::Create()
{
    if (m_created)
        return true;
    const ResourceModule& resources = ResourceDll::ProgramModule();
    m_graphIcon = resources.LoadBitmap(kGraphIcon);
    m_dataTableIcon = resources.LoadBitmap(kDataTableIcon);
    if (m_graphIcon.isNull() || m_dataTableIcon.isNull())
        return false;
    // Image index bit 0 means shown in the graph and bit 1 means shown in the data table; index 2,
    // for example, has a greyed graph half and a coloured data-table half.
    for (int i = 0; i < int(m_images.size()); ++i) {
        QImage image(2 * kIconSize, kIconSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.drawImage(QPoint(0, 0), m_graphIcon, StateHalf((i & 1) != 0));
        painter.drawImage(QPoint(kIconSize, 0), m_dataTableIcon, StateHalf((i & 2) != 0));
        m_images[std::size_t(i)] = image;
    }

    SetExtendedStyle(LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_SUBITEMIMAGES);
    if (IAppServices* services = GetAppServices())
        setFont(services->GetUIFont());
    EnableMultipleSort(false);
    // Column 0 is the untitled icon column, so FormatChCellText's cell n goes into column n + 1.
    InsertColumn(0, QString());
    for (int cell = 0; cell < kColumnCount - 1; ++cell) {
        QString title;
        FormatChCellText(cell, &title, nullptr, nullptr, nullptr);
        InsertColumn(cell + 1, title, LVCFMT_LEFT, 100);
    }
    // When the layout string is rejected, m_created stays false, so a later call tries again.
    if (!SetDefaultColumnState(LoadResString(kLCChTableStringLayout), kColumnCount))
        return false;
    PUHeaderCtrl& header = GetPUHeader();
    // The icon column cannot be moved, hidden or resized, so it always stays first;
    // DoubleClickActionAt and drawRow rely on this.
    header.SetColumnOrderLocked(0);
    header.SetColumnHideLocked(0);
    header.SetColumnWidthLocked(0);
    ApplyColumnState(m_defaultColumns);

    setItemDelegate(new RowHeightDelegate(*this));
    setAcceptDrops(true);
    m_created = true;
    return true;
}

void LCChTable::Refresh()
{
    RebuildRows([this] {
        const AppModel* model = FindAppModel();
        const std::size_t count = model ? model->channels.size() : 0;
        // Sized to the model before any row is inserted, because drawRow reads it by data word.
        m_imageOfChannel.assign(count, 0);
        for (std::size_t i = 0; i < count; ++i) {
            const AppCh& channel = *model->channels[i];
            // The same 0 to 3 code as the images' index.
            m_imageOfChannel[i] = (channel.visibleDataTable ? 2 : 0) + (channel.IsVisible() ? 1 : 0);
            const int row = InsertItem(GetItemCount(), QStringLiteral(" "));
            for (int cell = 0; cell < kColumnCount - 1; ++cell) {
                QString text;
                FormatChCellText(cell, nullptr, &text, &channel, nullptr);
                SetItemText(row, cell + 1, text);
            }
            SetItemData(row, quintptr(i));
        }
    });
}

std::vector<int> LCChTable::GetSelectedChannels() const
{
    return GetSelectedItemData();
}

void LCChTable::ShowProperties()
{
    ShowChannelsInPropertyPane(GetSelectedChannels());
}

void LCChTable::SetVisibleGraph(const std::vector<int>& channels, bool show)
{
    ExecuteCmd(true, std::make_shared<McrChSetVisibleGraph>(channels, show ? 1 : 0));
}

void LCChTable::SetVisibleDataTable(const std::vector<int>& channels, bool show)
{
    ExecuteCmd(true, std::make_shared<McrChSetVisibleDataTable>(channels, show ? 1 : 0));
}

void LCChTable::CopySelection()
{
    CopySelectionText(1);
}

void LCChTable::DeleteSelectedChannels()
{
    if (ShowConfirm(QString(), LoadResString(kStringDeleteQuestion), this))
        ExecuteCmd(true, std::make_shared<McrChDelete>(GetSelectedChannels()));
}

void LCChTable::MergeSelectedDeleteOriginals()
{
    ExecuteCmd(true, std::make_shared<McrChMerge>(GetSelectedChannels(), 1, AddChWithList()));
}

void LCChTable::MergeSelectedKeepOriginals()
{
    ExecuteCmd(true, std::make_shared<McrChMerge>(GetSelectedChannels(), 0, AddChWithList()));
}

int LCChTable::MeasureItem() const
{
    // At least the icon's height; otherwise the height of text with ascenders and descenders plus
    // 2.
    return std::max(kIconSize, fontMetrics().boundingRect(QStringLiteral("Igj")).height() + 2);
}

int LCChTable::GetImageIndex(int row) const
{
    const quintptr channel = GetItemData(row);
    // A row or channel out of range draws image 0, with both halves off.
    return row >= 0 && row < GetItemCount() && channel < m_imageOfChannel.size() ? m_imageOfChannel[channel] : 0;
}

bool LCChTable::RowsInChannelOrder()
{
    CMFCHeaderCtrl& header = GetHeaderCtrl();
    // The first column with a sort state decides. Only an ascending sort on column 0 or 1 keeps
    // channel order, since their comparison is the channel position; for example, descending on
    // column 1 or ascending on the name gives false. With no sort state, the rows stay in
    // insertion order.
    for (int column = 0; column < header.GetItemCount(); ++column) {
        const int state = header.GetColumnState(column);
        if (state != 0)
            return state > 0 && column <= 1;
    }
    return true;
}

LCChTable::DoubleClickAction LCChTable::DoubleClickActionAt(int column, int contentX, bool onRow)
{
    // Any column other than the icon column, including -1 for the space past the last one, opens
    // the properties, even off a row.
    if (column != 0)
        return DoubleClickAction::Properties;
    if (!onRow)
        return DoubleClickAction::None;
    if (contentX < kGraphZoneEnd)
        return DoubleClickAction::ToggleGraph;
    if (contentX < kDataTableZoneEnd)
        return DoubleClickAction::ToggleDataTable;
    return DoubleClickAction::None;
}

LCChTable::DropTarget LCChTable::FindDropTarget(int pointerY, int topRow, int rowHeight, int rowCount)
{
    // A zero row height gives no target.
    if (rowHeight <= 0)
        return {-1, pointerY - kNoTargetMarkRise};
    // Floor division: a pointer above the viewport lies in the row above the top one.
    const int pointerRow = topRow + (pointerY >= 0 ? pointerY / rowHeight : -((-pointerY + rowHeight - 1) / rowHeight));
    // The viewport y of a row's top; for example, with topRow 2 and height 20, row 3 starts at 20.
    const auto rowTop = [&](int row) { return (row - topRow) * rowHeight; };
    // The pointer over row 0 drops before it, with the mark at that row's top.
    if (pointerRow == 0 && rowCount > 0)
        return {0, rowTop(0)};
    const int above = pointerRow - 1;
    // Otherwise the target is the pointer's row and the mark is the bottom of the row above. For
    // example, y 45 with topRow 2, height 20 and 10 rows gives pointer row 4, target 4 and mark
    // 40. One row past the end gives the target rowCount; any lower gives no target.
    if (above >= 0 && above < rowCount)
        return {above + 1, rowTop(above) + rowHeight};
    // A mark without a target is never drawn, because paintEvent needs a target of 0 or more.
    return {-1, pointerY - kNoTargetMarkRise};
}

void LCChTable::Drop(int source, int target)
{
    // Target equal to the row count is allowed and means after the last row.
    if (target < 0 || target == source || source < 0 || source >= GetItemCount() || target > GetItemCount())
        return;
    // The row numbers are passed as channel positions; this holds because a drag starts only while
    // RowsInChannelOrder.
    ExecuteCmd(true, std::make_shared<McrChReplace>(source, target));
}

bool LCChTable::IsEnabled(unsigned int id) const
{
    const int selected = GetSelectedCount();
    switch (id) {
    case IdProperties:
    case IdShowGraph:
    case IdShowDataTable:
    case IdCopy:
    case IdDelete:
    case IdDeleteData:
    case IdTimeOffset:
        // Merging needs at least two channels; everything else here needs one.
        return selected >= 1;
    case IdMergeDeleteSources:
    case IdMergeKeepSources:
        return selected > 1;
    case IdSelectAll:
        return true;
    default:
        return false;
    }
}

bool LCChTable::IsTableCommand(unsigned int id)
{
    switch (id) {
    case IdProperties: case IdShowGraph: case IdShowDataTable: case IdCopy: case IdSelectAll: case IdDelete:
    case IdMergeDeleteSources: case IdMergeKeepSources: case IdTimeOffset: case IdDeleteData:
        return true;
    default:
        return false;
    }
}

bool LCChTable::HasCommandHandler(unsigned int id) const
{
    return IsTableCommand(id) || VngListCtrl::HasCommandHandler(id);
}

bool LCChTable::OnUpdateCmdUI(CCmdUI& ui)
{
    if (!IsTableCommand(ui.m_nID))
        return VngListCtrl::OnUpdateCmdUI(ui);
    ui.Enable(IsEnabled(ui.m_nID));
    // The check marks come from the flags that OnInitMenuPopup computed for the selection.
    if (ui.m_nID == IdShowGraph)
        ui.SetCheck(m_allShownGraph);
    else if (ui.m_nID == IdShowDataTable)
        ui.SetCheck(m_allShownDataTable);
    return true;
}

bool LCChTable::OnCommand(unsigned int id)
{
    if (!IsTableCommand(id))
        return VngListCtrl::OnCommand(id);
    // A disabled command, such as Ctrl+C posted with nothing selected, does nothing and reports
    // false.
    if (!IsEnabled(id))
        return false;
    GuardEntry([this, id] {
        // A show command hides the selection only when every selected channel is already shown;
        // with two of three shown, all three are shown.
        const auto allShown = [this](auto shown) {
            const std::vector<std::shared_ptr<AppCh>> channels = ChannelsAt(GetSelectedChannels());
            return std::all_of(channels.begin(), channels.end(), [&](const auto& channel) { return shown(*channel); });
        };
        switch (id) {
        case IdProperties:
            ShowProperties();
            break;
        case IdShowGraph:
            SetVisibleGraph(GetSelectedChannels(), !allShown([](const AppCh& ch) { return ch.IsVisible(); }));
            break;
        case IdShowDataTable:
            SetVisibleDataTable(GetSelectedChannels(),
                                !allShown([](const AppCh& ch) { return ch.visibleDataTable != 0; }));
            break;
        case IdCopy:
            CopySelection();
            break;
        case IdSelectAll:
            SelectAllItems(*this);
            break;
        case IdDelete:
            DeleteSelectedChannels();
            break;
        case IdMergeDeleteSources:
            MergeSelectedDeleteOriginals();
            break;
        case IdMergeKeepSources:
            MergeSelectedKeepOriginals();
            break;
        case IdDeleteData:
            DlgDeleteChData(GetSelectedChannels(), window()).exec();
            break;
        case IdTimeOffset:
            ShowOffsetTimeDialog();
            break;
        default:
            break;
        }
    });
    return true;
}

void LCChTable::ShowOffsetTimeDialog()
{
    OffsetTimeSetupDlg dialog(GetSelectedChannels(), window());
    dialog.exec();
}

void LCChTable::OnInitMenuPopup(QMenu* menu)
{
    // Both flags start true and are and-ed per channel, so an empty selection leaves both checks
    // set; the loop stops once both are false.
    m_allShownGraph = true;
    m_allShownDataTable = true;
    for (const std::shared_ptr<AppCh>& channel : ChannelsAt(GetSelectedChannels())) {
        m_allShownGraph = m_allShownGraph && channel->IsVisible();
        m_allShownDataTable = m_allShownDataTable && channel->visibleDataTable != 0;
        if (!m_allShownGraph && !m_allShownDataTable)
            break;
    }
    VngListCtrl::OnInitMenuPopup(menu);
}

int LCChTable::OnCompareItems(quintptr data1, quintptr data2, int column)
{
    const std::shared_ptr<AppCh> a = GetChByIndex(int(data1));
    const std::shared_ptr<AppCh> b = GetChByIndex(int(data2));
    int result = 0;
    if (a && b) {
        switch (column) {
        case 2: result = Compare(a->GetSerial(), b->GetSerial()); break;
        case 3: result = CompareTexts(a->GetName(), b->GetName()); break;
        case 4: result = Compare(a->GetInterval(), b->GetInterval()); break;
        // The sample count is compared as an int.
        case 5: result = Compare(int(a->GetCount()), int(b->GetCount())); break;
        case 6: result = CompareTexts(FormatChUnit(*a), FormatChUnit(*b)); break;
        case 7: result = Compare(a->GetDecimalPlaces(), b->GetDecimalPlaces()); break;
        case 8: result = Compare(a->GetUpperLimit(), b->GetUpperLimit()); break;
        case 9: result = Compare(a->GetLowerLimit(), b->GetLowerLimit()); break;
        case 10: result = Compare(a->GetTimeMin(), b->GetTimeMin()); break;
        case 11: result = Compare(a->GetTimeMax(), b->GetTimeMax()); break;
        case 12: result = Compare(a->GetTimeDiff(), b->GetTimeDiff()); break;
        case 13: result = CompareTexts(FormatChDataType(*a), FormatChDataType(*b)); break;
        case 14: result = CompareTexts(FormatChScaleExpr(*a), FormatChScaleExpr(*b)); break;
        case 15: result = CompareTexts(FormatChStat1(*a), FormatChStat1(*b)); break;
        case 16: result = CompareTexts(FormatChStat2(*a), FormatChStat2(*b)); break;
        case 17: result = CompareTexts(FormatChStat3(*a), FormatChStat3(*b)); break;
        default: break;  // columns 0 and 1: the channel position
        }
    }
    // Ties, columns 0 and 1, and missing channels fall back to the channel position.
    return result != 0 ? result : Compare(data1, data2);
}

void LCChTable::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int row = index.row();
    const QHeaderView* columns = header();
    const QColor window = palette().color(QPalette::Base);
    const QColor highlight = palette().color(QPalette::Highlight);
    // Mixes the highlight towards white: 0 keeps the highlight and 1 gives white.
    const auto blend = [&highlight](double white) {
        return QColor::fromRgbF(highlight.redF() + (1.0 - highlight.redF()) * white,
                                highlight.greenF() + (1.0 - highlight.greenF()) * white,
                                highlight.blueF() + (1.0 - highlight.blueF()) * white);
    };
    const bool selected = selectionModel()->isRowSelected(row, {});
    const QRect line(0, option.rect.top(), viewport()->width(), option.rect.height());
    painter->save();
    painter->setFont(font());
    painter->setPen(palette().color(QPalette::Text));
    for (int column = 0; column < columns->count(); ++column) {
        // Hidden and zero-width columns are skipped.
        if (columns->isSectionHidden(column) || columns->sectionSize(column) == 0)
            continue;
        const QRect cell(columns->sectionViewportPosition(column), line.top(), columns->sectionSize(column),
                         line.height());
        if (column == 0) {
            // Column 0 is handled first and fills the whole line, so space past the last column
            // stays in the base colour and the icon cell never shows the selection.
            painter->fillRect(line, window);
            // The icon is centred vertically in the row.
            const int iconTop = line.top() + (line.height() - kIconSize) / 2;
            painter->drawImage(QPoint(cell.left(), iconTop), m_images[std::size_t(GetImageIndex(row))]);
            continue;
        }
        if (selected) {
            // Horizontal bands from the 50 % blend at the bottom to the 80 % blend at the top.
            QLinearGradient gradient(cell.bottomLeft(), cell.topLeft());
            gradient.setColorAt(0.0, blend(0.5));
            gradient.setColorAt(1.0, blend(0.8));
            painter->fillRect(cell, gradient);
        } else {
            painter->fillRect(cell, window);
        }
        painter->save();
        // The clip keeps long text from spilling into the next cell.
        painter->setClipRect(cell);
        painter->drawText(cell.adjusted(kTextMargin, kTextMargin, 0, 0),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, GetItemText(row, column));
        painter->restore();
    }
    painter->restore();
}

void LCChTable::paintEvent(QPaintEvent* event)
{
    VngListCtrl::paintEvent(event);
    // The mark shows only during this table's own drag, while there is a target.
    if (!m_dragging || m_dragTarget < 0)
        return;
    QPainter painter(viewport());
    // A two-pixel line centred on the mark's y.
    painter.fillRect(QRect(0, m_dragMarkY - 1, viewport()->width(), 2), palette().color(QPalette::Text));
}

void LCChTable::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    if (event->key() == Qt::Key_Delete) {
        // Delete posts the delete command and still goes on to the base handler.
        PostCommand(IdDelete);
    } else if (ctrl && (event->key() == Qt::Key_A || event->key() == Qt::Key_C)) {
        // The list's own select-all and copy would act a second time, the copy even without a
        // selection.
        PostCommand(event->key() == Qt::Key_A ? IdSelectAll : IdCopy);
        return;
    }
    VngListCtrl::keyPressEvent(event);
}

void LCChTable::mousePressEvent(QMouseEvent* event)
{
    // The press point and row are kept for mouseMoveEvent's decision to start a drag.
    m_pressPoint = event->position().toPoint();
    m_pressRow = indexAt(m_pressPoint).row();
    m_pressColumn = -1;
    if (m_pressRow >= 0) {
        // Visible widths are summed in logical order until they pass the press; the column stays
        // -1 when the press lies right of all of them.
        int right = 0;
        for (int column = 0; column < GetColumnCount(); ++column) {
            right += header()->isSectionHidden(column) ? 0 : header()->sectionSize(column);
            if (right > m_pressPoint.x()) {
                m_pressColumn = column;
                break;
            }
        }
    }
    VngListCtrl::mousePressEvent(event);
}

void LCChTable::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint moved = event->position().toPoint() - m_pressPoint;
    // Manhattan distance from the press, compared with the platform's drag threshold.
    const bool far = moved.manhattanLength() >= QApplication::startDragDistance();
    if ((event->buttons() & Qt::LeftButton) && far && !m_dragging && m_pressRow >= 0) {
        const int source = m_pressRow;
        // Clearing the press row leaves one drag decision per press.
        m_pressRow = -1;
        // A multi-row selection, a press past the columns or a sort other than channel order
        // starts no drag, and the move goes to the base handler.
        if (GetSelectedCount() < 2 && m_pressColumn != -1 && RowsInChannelOrder()) {
            m_dragSource = source;
            StartDrag();
            return;
        }
    }
    VngListCtrl::mouseMoveEvent(event);
}

QImage LCChTable::MakeDragPicture(int row) const
{
    int width = 0;
    for (int column = 0; column < header()->count(); ++column)
        width += header()->isSectionHidden(column) ? 0 : header()->sectionSize(column);
    // The picture spans the visible columns, at most the table's width less 2 and at least 1
    // pixel.
    width = std::max(1, std::min(width, this->width() - 2));
    const int height = GetItemCount() > 0 ? rowHeight(model()->index(0, 0)) : MeasureItem();
    QImage picture(width, height, QImage::Format_RGB32);
    // The picture is black, with only the row's icon drawn at its left.
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.drawImage(QPoint(0, (height - kIconSize) / 2), m_images[std::size_t(GetImageIndex(row))]);
    return picture;
}

void LCChTable::StartDrag()
{
    const QImage picture = MakeDragPicture(m_dragSource);
    auto* data = new QMimeData;
    data->setData(kDragFormat, QByteArray::number(m_dragSource));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(QPixmap::fromImage(picture));
    // The hot spot is the press's x and its offset within the source row, so the picture stays
    // where the row was grabbed.
    drag->setHotSpot(QPoint(m_pressPoint.x(), m_pressPoint.y() - visualRect(model()->index(m_dragSource, 0)).top()));
    m_dragging = true;
    m_dragTarget = -1;
    // exec blocks until the drag ends and dropEvent runs inside it; EndDrag then clears the drag
    // state whether the drag was dropped or cancelled.
    drag->exec(Qt::MoveAction);
    EndDrag();
}

void LCChTable::EndDrag()
{
    m_dragging = false;
    m_dragSource = -1;
    m_dragTarget = -1;
    viewport()->update();
}

void LCChTable::dragEnterEvent(QDragEnterEvent* event)
{
    // Only this table's own drag, carrying its format, is accepted.
    if (m_dragging && event->source() == this && event->mimeData()->hasFormat(kDragFormat))
        event->acceptProposedAction();
    else
        event->ignore();
}

void LCChTable::dragMoveEvent(QDragMoveEvent* event)
{
    if (!m_dragging || event->source() != this) {
        event->ignore();
        return;
    }
    const int height = GetItemCount() > 0 ? rowHeight(model()->index(0, 0)) : MeasureItem();
    // The target and mark are computed again on every move, from the first row's height or
    // MeasureItem when the table is empty.
    const DropTarget target = FindDropTarget(event->position().toPoint().y(), GetTopIndex(), height, GetItemCount());
    m_dragTarget = target.row;
    m_dragMarkY = target.markY;
    viewport()->update();
    event->acceptProposedAction();
}

void LCChTable::dragLeaveEvent(QDragLeaveEvent*)
{
    // Leaving the viewport clears the target, so the mark disappears and a drop there does
    // nothing.
    m_dragTarget = -1;
    viewport()->update();
}

void LCChTable::dropEvent(QDropEvent* event)
{
    if (!m_dragging || event->source() != this) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const int source = m_dragSource;
    const int target = m_dragTarget;
    GuardEntry([this, source, target] { Drop(source, target); });
}

void LCChTable::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const QModelIndex at = indexAt(point);
    // The horizontal scroll is added so the zones are measured from the icon column's left edge,
    // which stays first.
    const int contentX = point.x() + horizontalScrollBar()->value();
    const DoubleClickAction action = DoubleClickActionAt(header()->logicalIndexAt(point.x()), contentX, at.isValid());
    const std::shared_ptr<AppCh> channel = at.isValid() ? GetChByIndex(int(GetItemData(at.row()))) : nullptr;
    switch (action) {
    case DoubleClickAction::Properties:
        PostCommand(IdProperties);
        break;
    case DoubleClickAction::ToggleGraph:
        if (channel)
            GuardEntry([&] { SetVisibleGraph({int(GetItemData(at.row()))}, !channel->IsVisible()); });
        break;
    case DoubleClickAction::ToggleDataTable:
        if (channel)
            GuardEntry([&] { SetVisibleDataTable({int(GetItemData(at.row()))}, channel->visibleDataTable == 0); });
        break;
    case DoubleClickAction::None:
        break;
    }
    // The base handler still receives the double-click.
    VngListCtrl::mouseDoubleClickEvent(event);
}

void LCChTable::changeEvent(QEvent* event)
{
    VngListCtrl::changeEvent(event);
    // The rows are measured again in the new font.
    if (event->type() == QEvent::FontChange)
        doItemsLayout();
}
