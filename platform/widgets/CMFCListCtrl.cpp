/*
 * Shows a report list on a QTreeView with no tree decoration, over a table model that stores each
 * row's cell texts, data word and check state, or only a row count in owner-data mode, where text,
 * images and sorting come from virtual hooks. Columns live in the header: InsertColumn and
 * DeleteColumn go through CMFCHeaderCtrl, which inserts and removes the model columns. A click on
 * a heading toggles its sort mark and calls Sort, which orders the rows by their data words
 * through OnCompareItems and moves them with the model's Reorder. Check and selection changes turn
 * into NMLISTVIEW records passed to OnItemChanged and then to the ItemChanged signal.
 */
#include "platform/widgets/CMFCListCtrl.h"

#include "platform/draw/CDC.h"
#include "platform/widgets/HoldsIndex.h"

#include <QAbstractTableModel>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <numeric>

// The rows of a list (or only their count in owner-data mode); the cells it holds ask the list's
// hooks, and an index it does not hold has no data, flags or headings.
class ListCtrlModel : public QAbstractTableModel {
public:
    // texts may be shorter than the column count; a cell beyond its end reads as empty.
    struct Row {
        std::vector<QString> texts;
        quintptr data = 0;
        bool checked = false;
    };

    explicit ListCtrlModel(CMFCListCtrl& list) : m_list(list) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        if (parent.isValid())
            return 0;
        // In owner-data mode the rows vector is ignored and only the count set by SetOwnerCount
        // matters.
        return m_list.m_ownerData ? m_ownerCount : int(rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_columns; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!HoldsIndex(*this, index))
            return {};
        const int r = index.row();
        const int c = index.column();
        switch (role) {
        case Qt::DisplayRole:
            return Text(r, c);
        case Qt::DecorationRole:
            // Only column 0 gets an icon unless LVS_EX_SUBITEMIMAGES is set; a null icon means no
            // decoration.
            if (c == 0 || (m_list.m_exStyle & LVS_EX_SUBITEMIMAGES)) {
                const QIcon icon = m_list.OnGetItemImage(r, c);
                return icon.isNull() ? QVariant() : QVariant(icon);
            }
            return {};
        case Qt::ToolTipRole:
            return (m_list.m_exStyle & LVS_EX_INFOTIP) ? QVariant(Text(r, c)) : QVariant();
        case Qt::CheckStateRole:
            // Check boxes exist only in column 0, with LVS_EX_CHECKBOXES, and never in owner-data
            // mode, which keeps no per-row state.
            if (c == 0 && (m_list.m_exStyle & LVS_EX_CHECKBOXES) && !m_list.m_ownerData)
                return rows[std::size_t(r)].checked ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::ForegroundRole: {
            const COLORREF color = m_list.OnGetCellTextColor(r, c);
            // CLR_DEFAULT gives no brush, so the view falls back to its palette.
            return color == CLR_DEFAULT ? QVariant() : QVariant(QBrush(ToQColor(color)));
        }
        case Qt::BackgroundRole: {
            const COLORREF color = m_list.OnGetCellBkColor(r, c);
            return color == CLR_DEFAULT ? QVariant() : QVariant(QBrush(ToQColor(color)));
        }
        case Qt::FontRole:
            if (const QFont* font = m_list.OnGetCellFont(r, c, Data(r)))
                return *font;
            return {};
        case Qt::TextAlignmentRole: {
            // Cell alignment follows the column's header format; for a column the header lacks,
            // GetItem fails, fmt keeps HDF_LEFT and the cell aligns left.
            HDITEM item;
            item.mask = HDI_FORMAT;
            m_list.GetHeaderCtrl().GetItem(c, &item);
            const int h = (item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT    ? Qt::AlignRight
                          : (item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER ? Qt::AlignHCenter
                                                                       : Qt::AlignLeft;
            return int(h | Qt::AlignVCenter);
        }
        default:
            return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::CheckStateRole || index.column() != 0 || !HoldsIndex(*this, index))
            return false;
        // A check toggled in the view goes through SetCheck so the change notification fires.
        return m_list.SetCheck(index.row(), value.toInt() == Qt::Checked);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!HoldsIndex(*this, index))
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (index.column() == 0 && (m_list.m_exStyle & LVS_EX_CHECKBOXES) && !m_list.m_ownerData)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }

    // The header control draws the headings; the model numbers its sections as Qt's does.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (section < 0 || section >= (orientation == Qt::Horizontal ? columnCount() : rowCount()))
            return {};
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    bool insertColumns(int column, int count, const QModelIndex& parent = {}) override
    {
        // Only rows whose texts reach past `column` shift; a shorter row already reads empty
        // there. Example: a row {"a"} given a column at 0 becomes {"", "a"}, and at 1 stays {"a"}.
        if (parent.isValid() || column < 0 || column > m_columns || count < 1)
            return false;
        beginInsertColumns(parent, column, column + count - 1);
        m_columns += count;
        for (Row& row : rows)
            if (int(row.texts.size()) > column)
                row.texts.insert(row.texts.begin() + column, std::size_t(count), QString());
        endInsertColumns();
        return true;
    }

    bool removeColumns(int column, int count, const QModelIndex& parent = {}) override
    {
        if (parent.isValid() || column < 0 || count < 1 || column + count > m_columns)
            return false;
        beginRemoveColumns(parent, column, column + count - 1);
        m_columns -= count;
        for (Row& row : rows) {
            // The removed range is clipped to each row's length: with texts {"a", "b"} and columns
            // 1..2 removed, from = 1 and to = 2, so only "b" is erased.
            const std::size_t from = std::min(row.texts.size(), std::size_t(column));
            const std::size_t to = std::min(row.texts.size(), std::size_t(column + count));
            row.texts.erase(row.texts.begin() + std::ptrdiff_t(from), row.texts.begin() + std::ptrdiff_t(to));
        }
        endRemoveColumns();
        return true;
    }

    QString Text(int r, int c) const
    {
        if (m_list.m_ownerData)
            return m_list.OnGetItemText(r, c);
        const Row& row = rows[std::size_t(r)];
        return std::size_t(c) < row.texts.size() ? row.texts[std::size_t(c)] : QString();
    }
    quintptr Data(int r) const { return m_list.m_ownerData ? 0 : rows[std::size_t(r)].data; }

    void SetOwnerCount(int count)
    {
        beginResetModel();
        m_ownerCount = std::max(0, count);
        endResetModel();
    }
    // `r` must be within 0..rows.size(); InsertItem clamps it before calling.
    void InsertRow(int r, Row row)
    {
        beginInsertRows({}, r, r);
        rows.insert(rows.begin() + r, std::move(row));
        endInsertRows();
    }
    void RemoveRow(int r)
    {
        beginRemoveRows({}, r, r);
        rows.erase(rows.begin() + r);
        endRemoveRows();
    }
    void Clear()
    {
        beginResetModel();
        rows.clear();
        m_ownerCount = 0;
        endResetModel();
    }
    void Reorder(const std::vector<int>& order)
    {
        Q_EMIT layoutAboutToBeChanged();
        // Persistent indexes, such as the selection and the current index, are remapped so they
        // stay on the same rows after the move.
        const QModelIndexList before = persistentIndexList();
        // order[i] is the old row placed at new position i, and `where` is its inverse: order {2,
        // 0, 1} gives rows {old 2, old 0, old 1} and where {1, 2, 0}, so an index on old row 0
        // moves to row 1. order must cover every row exactly once.
        std::vector<int> where(order.size());
        std::vector<Row> sorted;
        sorted.reserve(rows.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            where[std::size_t(order[i])] = int(i);
            sorted.push_back(std::move(rows[std::size_t(order[i])]));
        }
        rows = std::move(sorted);
        QModelIndexList after;
        for (const QModelIndex& index : before)
            after.push_back(this->index(where[std::size_t(index.row())], index.column()));
        changePersistentIndexList(before, after);
        Q_EMIT layoutChanged();
    }
    void CellChanged(int r, int c) { Q_EMIT dataChanged(index(r, c), index(r, c)); }

    // Public so the list can edit texts, data and checks directly; such edits must be followed by
    // CellChanged where the view has to repaint.
    std::vector<Row> rows;

private:
    CMFCListCtrl& m_list;
    int m_columns = 0;
    int m_ownerCount = 0;
};

CMFCListCtrl::CMFCListCtrl(QWidget* parent, bool ownerData)
    : QTreeView(parent), m_model(std::make_unique<ListCtrlModel>(*this)),
      m_defaultHeader(new CMFCHeaderCtrl(this)), m_ownerData(ownerData)
{
    // The model is set before InitHeader so the header it installs has a model;
    // CMFCHeaderCtrl::InsertItem refuses columns without one.
    setModel(m_model.get());
    InitHeader();
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(ExtendedSelection);
    setSelectionBehavior(SelectRows);
    setEditTriggers(NoEditTriggers);
    // selectionModel() exists only after setModel; another setModel would replace it and lose this
    // connection.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &CMFCListCtrl::OnSelectionChanged);
}

CMFCListCtrl::~CMFCListCtrl()
{
    // m_model is destroyed before the QTreeView base, so the view is detached from it first.
    setModel(nullptr);
}

void CMFCListCtrl::InitHeader()
{
    CMFCHeaderCtrl& wanted = GetHeaderCtrl();
    // Running again with the same header does nothing, so the connections below are not doubled.
    if (header() == &wanted)
        return;
    setHeader(&wanted);
    wanted.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&wanted, &QWidget::customContextMenuRequested, this,
            [this, &wanted](const QPoint& pos) { OnContextMenu(wanted.mapToGlobal(pos)); });
    connect(&wanted, &QHeaderView::sectionClicked, this, [this](int column) {
        // A click sorts ascending unless the column is already ascending (state 1): states 0 and
        // -1 give ascending, 1 gives descending. Ctrl adds to the other marks only when
        // m_multipleSort is set.
        const bool add = m_multipleSort && (QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
        Sort(column, GetHeaderCtrl().GetColumnState(column) != 1, add);
    });
}

CMFCHeaderCtrl& CMFCListCtrl::GetHeaderCtrl()
{
    if (auto* current = qobject_cast<CMFCHeaderCtrl*>(header()))
        return *current;
    return *m_defaultHeader;
}

void CMFCListCtrl::SetExtendedStyle(DWORD style)
{
    // The whole style word is replaced, not merged; the model reads m_exStyle on every paint,
    // hence the repaint.
    m_exStyle = style;
    GetHeaderCtrl().setSectionsMovable((style & LVS_EX_HEADERDRAGDROP) != 0);
    GetHeaderCtrl().setFirstSectionMovable(true);  // any column of a list can be dragged
    viewport()->update();
}

int CMFCListCtrl::InsertColumn(int column, const QString& heading, int format, int width)
{
    HDITEM item;
    // A negative width leaves out HDI_WIDTH, so the column gets the header's default size; only
    // the justification bits of `format` are kept.
    item.mask = HDI_TEXT | HDI_FORMAT | (width >= 0 ? HDI_WIDTH : 0);
    item.pszText = heading;
    item.fmt = format & HDF_JUSTIFYMASK;
    item.cxy = width;
    return GetHeaderCtrl().InsertItem(column, item);
}

bool CMFCListCtrl::DeleteColumn(int column)
{
    return GetHeaderCtrl().DeleteItem(column);
}

int CMFCListCtrl::GetColumnCount()
{
    return GetHeaderCtrl().GetItemCount();
}

bool CMFCListCtrl::SetColumnWidth(int column, int width)
{
    HDITEM item;
    item.mask = HDI_WIDTH;
    item.cxy = width;
    // A negative width is clamped to 0 by SetItem.
    return GetHeaderCtrl().SetItem(column, item);
}

int CMFCListCtrl::GetColumnWidth(int column)
{
    HDITEM item;
    item.mask = HDI_WIDTH;
    return GetHeaderCtrl().GetItem(column, &item) ? item.cxy : 0;
}

bool CMFCListCtrl::GetColumnText(int column, QString& text)
{
    HDITEM item;
    item.mask = HDI_TEXT;
    if (!GetHeaderCtrl().GetItem(column, &item))
        return false;
    text = item.pszText;
    return true;
}

int CMFCListCtrl::GetItemCount() const
{
    return m_model->rowCount();
}

int CMFCListCtrl::InsertItem(int item, const QString& text)
{
    // Owner-data lists get rows only from SetItemCount; the new row holds only its first text.
    if (m_ownerData || item < 0)
        return -1;
    item = std::min(item, GetItemCount());
    ListCtrlModel::Row row;
    row.texts.push_back(text);
    m_model->InsertRow(item, std::move(row));
    return item;
}

bool CMFCListCtrl::DeleteItem(int item)
{
    if (m_ownerData || item < 0 || item >= GetItemCount())
        return false;
    m_model->RemoveRow(item);
    return true;
}

bool CMFCListCtrl::DeleteAllItems()
{
    // Also sets the owner-data count to 0.
    m_model->Clear();
    return true;
}

bool CMFCListCtrl::SetItemText(int item, int subItem, const QString& text)
{
    // subItem must be an existing column; the row's texts grow up to it, with empty strings
    // between.
    if (m_ownerData || item < 0 || item >= GetItemCount() || subItem < 0 || subItem >= m_model->columnCount())
        return false;
    auto& texts = m_model->rows[std::size_t(item)].texts;
    if (texts.size() <= std::size_t(subItem))
        texts.resize(std::size_t(subItem) + 1);
    texts[std::size_t(subItem)] = text;
    m_model->CellChanged(item, subItem);
    return true;
}

QString CMFCListCtrl::GetItemText(int item, int subItem) const
{
    if (item < 0 || item >= GetItemCount() || subItem < 0)
        return QString();
    // In owner-data mode the hook is asked even for a subItem past the last column; otherwise such
    // a cell is empty.
    return m_model->Text(item, subItem);
}

bool CMFCListCtrl::SetItemData(int item, quintptr data)
{
    if (m_ownerData || item < 0 || item >= GetItemCount())
        return false;
    m_model->rows[std::size_t(item)].data = data;
    return true;
}

quintptr CMFCListCtrl::GetItemData(int item) const
{
    return item >= 0 && item < GetItemCount() ? m_model->Data(item) : 0;
}

void CMFCListCtrl::SetItemCount(int count)
{
    // Only owner-data lists take a count; otherwise the call is ignored.
    if (m_ownerData)
        m_model->SetOwnerCount(count);
}

bool CMFCListCtrl::SetCheck(int item, bool check)
{
    if (m_ownerData || item < 0 || item >= GetItemCount())
        return false;
    bool& checked = m_model->rows[std::size_t(item)].checked;
    // An unchanged state returns true with no notification.
    if (checked == check)
        return true;
    checked = check;
    m_model->CellChanged(item, 0);
    NMLISTVIEW change;
    change.iItem = item;
    // The state image index is 1 for unchecked and 2 for checked: checking gives old
    // INDEXTOSTATEIMAGEMASK(1) and new INDEXTOSTATEIMAGEMASK(2).
    change.uOldState = INDEXTOSTATEIMAGEMASK(check ? 1 : 2);
    change.uNewState = INDEXTOSTATEIMAGEMASK(check ? 2 : 1);
    change.lParam = m_model->Data(item);
    NotifyItemChanged(change);
    return true;
}

bool CMFCListCtrl::GetCheck(int item) const
{
    return !m_ownerData && item >= 0 && item < GetItemCount() && m_model->rows[std::size_t(item)].checked;
}

bool CMFCListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    // item -1 means every row; only LVIS_SELECTED and LVIS_FOCUSED in the mask are acted on.
    if (item < -1 || item >= GetItemCount())
        return false;
    if (mask & LVIS_SELECTED) {
        const auto flags = (state & LVIS_SELECTED) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
        if (item == -1) {
            if (GetItemCount() > 0)
                selectionModel()->select(QItemSelection(m_model->index(0, 0), m_model->index(GetItemCount() - 1, 0)),
                                         flags | QItemSelectionModel::Rows);
        } else {
            selectionModel()->select(m_model->index(item, 0), flags | QItemSelectionModel::Rows);
        }
    }
    // Focus can only be set here, never cleared; NoUpdate moves the current index without changing
    // the selection.
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED) && item >= 0)
        selectionModel()->setCurrentIndex(m_model->index(item, 0), QItemSelectionModel::NoUpdate);
    return true;
}

UINT CMFCListCtrl::GetItemState(int item, UINT mask) const
{
    if (item < 0 || item >= GetItemCount())
        return 0;
    UINT state = 0;
    if (selectionModel()->isRowSelected(item, {}))
        state |= LVIS_SELECTED;
    if (selectionModel()->currentIndex().row() == item)
        state |= LVIS_FOCUSED;
    // The check bits appear under the same conditions as the check box itself.
    if ((m_exStyle & LVS_EX_CHECKBOXES) && !m_ownerData)
        state |= INDEXTOSTATEIMAGEMASK(GetCheck(item) ? 2 : 1);
    return state & mask;
}

int CMFCListCtrl::GetNextItem(int start, UINT flags) const
{
    if (!(flags & LVNI_SELECTED))
        return start + 1 < GetItemCount() ? start + 1 : -1;
    int next = -1;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        // The result is the lowest selected row after `start`: with selected rows 3..5 and 8..9,
        // start -1 gives 3, start 4 gives 5 and start 5 gives 8.
        const int first = std::max(range.top(), start + 1);
        if (first <= range.bottom() && (next < 0 || first < next))
            next = first;
    }
    return next;
}

int CMFCListCtrl::GetSelectedCount() const
{
    int count = 0;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        count += range.bottom() - range.top() + 1;
    return count;
}

bool CMFCListCtrl::EnsureVisible(int item)
{
    if (item < 0 || item >= GetItemCount())
        return false;
    scrollTo(m_model->index(item, 0));
    return true;
}

int CMFCListCtrl::GetTopIndex() const
{
    // The row under the viewport's top-left corner; an empty or scrolled-out view gives 0.
    const QModelIndex top = indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

int CMFCListCtrl::GetCountPerPage() const
{
    // Rows have uniform height, so row 0 stands for all: a viewport of 200 pixels with rows of 18
    // gives 11. An empty list gives 0.
    const int height = GetItemCount() > 0 ? rowHeight(m_model->index(0, 0)) : 0;
    return height > 0 ? viewport()->height() / height : 0;
}

void CMFCListCtrl::SetRedraw(bool redraw)
{
    setUpdatesEnabled(redraw);
    if (redraw)
        viewport()->update();
}

void CMFCListCtrl::Sort(int column, bool ascending, bool add)
{
    // The header mark is set first, so hooks see the new state through GetColumnState.
    GetHeaderCtrl().SetSortColumn(column, ascending, add);
    if (m_ownerData) {
        OnSortOwnerData(column, ascending);
        return;
    }
    const int sign = ascending ? 1 : -1;
    // Descending negates the comparison, so OnCompareItems only has to order ascending.
    SortItems([this, column, sign](quintptr a, quintptr b) { return sign * OnCompareItems(a, b, column); });
}

bool CMFCListCtrl::SortItems(const std::function<int(quintptr, quintptr)>& compare)
{
    if (m_ownerData)
        return false;
    // The order is a permutation of row indexes sorted by the rows' data words; stable sorting
    // keeps rows that compare equal in their current order.
    std::vector<int> order(m_model->rows.size());
    std::iota(order.begin(), order.end(), 0);
    const auto& rows = m_model->rows;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return compare(rows[std::size_t(a)].data, rows[std::size_t(b)].data) < 0;
    });
    m_model->Reorder(order);
    return true;
}

void CMFCListCtrl::PostCommand(unsigned int id)
{
    // OnCommand runs later from the event loop, after the current handler returns; with this list
    // as context, the call is dropped if the list is destroyed first.
    QMetaObject::invokeMethod(this, [this, id] { OnCommand(id); }, Qt::QueuedConnection);
}

QString CMFCListCtrl::OnGetItemText(int, int) const
{
    return QString();
}

QIcon CMFCListCtrl::OnGetItemImage(int, int) const
{
    return QIcon();
}

void CMFCListCtrl::OnSortOwnerData(int, bool) {}

COLORREF CMFCListCtrl::OnGetCellTextColor(int, int)
{
    return CLR_DEFAULT;
}

COLORREF CMFCListCtrl::OnGetCellBkColor(int, int)
{
    return CLR_DEFAULT;
}

const QFont* CMFCListCtrl::OnGetCellFont(int, int, quintptr)
{
    return nullptr;
}

int CMFCListCtrl::OnCompareItems(quintptr, quintptr, int)
{
    return 0;
}

void CMFCListCtrl::OnItemChanged(const NMLISTVIEW&)
{
}

void CMFCListCtrl::OnContextMenu(const QPoint&)
{
}

void CMFCListCtrl::NotifyItemChanged(const NMLISTVIEW& change)
{
    // The virtual hook runs before the signal's receivers.
    OnItemChanged(change);
    Q_EMIT ItemChanged(change);
}

void CMFCListCtrl::OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    const auto notify = [this](const QItemSelection& selection, bool nowSelected) {
        for (const QItemSelectionRange& range : selection) {
            // In owner-data mode a range of more than one row gives a single notification, with
            // neither iItem nor lParam filled in; single rows are reported one by one.
            if (m_ownerData && range.bottom() > range.top()) {
                NMLISTVIEW change;
                change.uNewState = nowSelected ? LVIS_SELECTED : 0;
                change.uOldState = nowSelected ? 0 : LVIS_SELECTED;
                NotifyItemChanged(change);
                continue;
            }
            // Each row gets its own record: selecting rows 2..4 of an ordinary list sends three
            // notifications.
            for (int row = range.top(); row <= range.bottom(); ++row) {
                NMLISTVIEW change;
                change.iItem = row;
                change.uNewState = nowSelected ? LVIS_SELECTED : 0;
                change.uOldState = nowSelected ? 0 : LVIS_SELECTED;
                change.lParam = m_model->Data(row);
                NotifyItemChanged(change);
            }
        }
    };
    // Deselections are reported before selections, so the new selection's notifications come last.
    notify(deselected, false);
    notify(selected, true);
}

void CMFCListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QTreeView::drawRow(painter, option, index);
    if (!(m_exStyle & LVS_EX_GRIDLINES))
        return;
    painter->save();
    painter->setPen(palette().color(QPalette::Midlight).darker(110));
    const QRect row = option.rect;
    painter->drawLine(row.left(), row.bottom(), row.right(), row.bottom());
    const QHeaderView* h = header();
    // Vertical lines follow display order; hidden and zero-width columns are skipped so no line is
    // drawn twice at one x.
    for (int visual = 0; visual < h->count(); ++visual) {
        const int logical = h->logicalIndex(visual);
        if (h->isSectionHidden(logical) || h->sectionSize(logical) == 0)
            continue;
        // The line falls on the last pixel column of the section.
        const int x = h->sectionViewportPosition(logical) + h->sectionSize(logical) - 1;
        painter->drawLine(x, row.top(), x, row.bottom());
    }
    painter->restore();
}

void CMFCListCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    // Right-clicks on the header reach the same hook through customContextMenuRequested, with the
    // point mapped to global coordinates.
    OnContextMenu(event->globalPos());
}
