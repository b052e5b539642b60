/*
 * Shows a list of property rows as a two-column tree view: a name column and a value column.
 * PropertyGridModel exposes the grid's top-level rows and their sub-items by pointer, and
 * PropertyGridDelegate sends every cell to PaintCell, which lets each row draw its own name, value
 * and button. Edits are not the view's own. EditItem ends any earlier edit, selects the row, asks
 * the row to start editing through OnEdit, and then filters the row's editors. EndEditItem clears
 * m_editing before asking the row to store its value and close its editors. The edit also ends
 * when the focus leaves the editors, which a deferred CheckFocusLeft detects. Mouse and key
 * handlers decide whether to pass an event to QTreeView or to start an edit or press a button.
 */
#include "platform/widgets/CMFCPropertyGridCtrl.h"

#include "platform/draw/CDC.h"
#include "platform/widgets/CMFCPropertyGridProperty.h"
#include "platform/widgets/HoldsIndex.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>

// The rows themselves as a two-column tree: the index's pointer is the row. Sub-items hang under
// column 0; an index the model does not hold, or another model's, has no data, rows or flags.
class PropertyGridModel : public QAbstractItemModel {
    friend class CMFCPropertyGridCtrl;

public:
    explicit PropertyGridModel(CMFCPropertyGridCtrl& grid) : m_grid(grid) {}

    // The pointer is only meaningful for indexes this model created.
    static CMFCPropertyGridProperty* Prop(const QModelIndex& index)
    {
        return static_cast<CMFCPropertyGridProperty*>(index.internalPointer());
    }

    // Both columns of a row carry the same row pointer. Indexes past the end, or under a column-1
    // parent, are invalid.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        if (row < 0 || column < 0 || column > 1 || !IsOwnParent(parent))
            return {};
        CMFCPropertyGridProperty* item = nullptr;
        if (!parent.isValid())
            item = row < m_grid.GetPropertyCount() ? m_grid.GetProperty(row) : nullptr;
        else
            item = Prop(parent)->GetSubItem(row);
        return item ? createIndex(row, column, item) : QModelIndex();
    }
    // Top-level rows have no parent, so Locate returns the invalid root index for them.
    QModelIndex parent(const QModelIndex& child) const override
    {
        if (!child.isValid() || child.model() != this)
            return {};
        return Locate(Prop(child)->GetParent());
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        if (!parent.isValid())
            return m_grid.GetPropertyCount();
        return IsOwnParent(parent) ? Prop(parent)->GetSubItemsCount() : 0;
    }
    // Column-1 indexes report no columns, so value cells never have children.
    int columnCount(const QModelIndex& parent = {}) const override { return IsOwnParent(parent) ? 2 : 0; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole && HoldsIndex(*this, index))
            return index.column() == 0 ? Prop(index)->GetName() : Prop(index)->FormatProperty();
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return HoldsIndex(*this, index) ? QAbstractItemModel::flags(index) : Qt::NoItemFlags;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section > 1)
            return {};
        return section == 0 ? nameHeader : valueHeader;
    }

    // The index of a row (column 0); invalid for null.
    QModelIndex Locate(CMFCPropertyGridProperty* item) const
    {
        if (!item)
            return {};
        CMFCPropertyGridProperty* parent = item->GetParent();
        if (!parent) {
            for (int i = 0; i < m_grid.GetPropertyCount(); ++i)
                if (m_grid.GetProperty(i) == item)
                    return createIndex(i, 0, item);
            return {};
        }
        for (int i = 0; i < parent->GetSubItemsCount(); ++i)
            if (parent->GetSubItem(i) == item)
                return createIndex(i, 0, item);
        return {};
    }

    // The root, or a row's column 0 of this model: an index that can have rows.
    bool IsOwnParent(const QModelIndex& parent) const
    {
        return !parent.isValid() || (parent.model() == this && parent.column() == 0);
    }

    // An empty reset makes attached views query every row and header again.
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }

    QString nameHeader = QStringLiteral("Property");
    QString valueHeader = QStringLiteral("Value");

private:
    CMFCPropertyGridCtrl& m_grid;
};

class PropertyGridDelegate : public QStyledItemDelegate {
public:
    explicit PropertyGridDelegate(CMFCPropertyGridCtrl& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // All drawing, background and selection included, goes through PaintCell; the style's own
        // item painting is never used.
        m_grid.PaintCell(painter, option.rect, PropertyGridModel::Prop(index), index.column());
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // Every row has the height GetRowHeight gives; the width is only a nominal value.
        return QSize(80, m_grid.GetRowHeight());
    }

private:
    CMFCPropertyGridCtrl& m_grid;
};

CMFCPropertyGridCtrl::CMFCPropertyGridCtrl(QWidget* parent)
    : QTreeView(parent), m_model(std::make_unique<PropertyGridModel>(*this))
{
    setModel(m_model.get());
    setItemDelegate(new PropertyGridDelegate(*this));
    setUniformRowHeights(true);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    // Editing never goes through the view's editor machinery; EditItem starts it from the mouse
    // and key handlers.
    setEditTriggers(NoEditTriggers);
    setAllColumnsShowFocus(true);
    setIndentation(12);
    // Double clicks go to mouseDoubleClickEvent, which toggles groups through the rows themselves.
    setExpandsOnDoubleClick(false);
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    setMouseTracking(true);
    // The edit ends when the focus leaves the row's editors, also from a field inside one, which
    // the editor itself hears nothing of.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        if (InEditor(old))
            QTimer::singleShot(0, this, [this] { CheckFocusLeft(); });
    });
}

CMFCPropertyGridCtrl::~CMFCPropertyGridCtrl()
{
    // The focus moves as the grid and its editors go, when the grid's parts are gone already.
    disconnect(qApp, nullptr, this, nullptr);
    // An edit still open when the grid goes is dropped, not stored.
    EndEditItem(false);
    // The model is a member and is destroyed before QTreeView's destructor runs, so the view is
    // detached from it first.
    setModel(nullptr);
}

void CMFCPropertyGridCtrl::Init()
{
}

bool CMFCPropertyGridCtrl::viewportEvent(QEvent* event)
{
    // Init runs once, on the first show, polish or resize event of the viewport.
    if (!m_initialized && (event->type() == QEvent::Show || event->type() == QEvent::Polish || event->type() == QEvent::Resize)) {
        m_initialized = true;
        Init();
    }
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        int column = 0;
        if (CMFCPropertyGridProperty* prop = PropAt(help->pos(), &column)) {
            const QString tip = column == 0 ? prop->GetNameTooltip() : prop->GetValueTooltip();
            if (!tip.isEmpty()) {
                QToolTip::showText(help->globalPos(), tip, viewport());
                return true;
            }
        }
        QToolTip::hideText();
        // The event is taken even when no tip is shown, so the view's own tool tip never appears.
        return true;
    }
    return QTreeView::viewportEvent(event);
}

// The second argument is ignored. A null row gives -1; otherwise the row is appended and its new
// index is returned.
int CMFCPropertyGridCtrl::AddProperty(CMFCPropertyGridProperty* prop, bool, bool adjustLayout)
{
    if (!prop)
        return -1;
    const int row = GetPropertyCount();
    // The insert is bracketed so that attached views learn of the new row.
    m_model->beginInsertRows(QModelIndex(), row, row);
    m_props.emplace_back(prop);
    prop->SetOwner(this);
    m_model->endInsertRows();
    if (adjustLayout)
        AdjustLayout();
    return row;
}

void CMFCPropertyGridCtrl::RemoveAll()
{
    // The edit is dropped without storing, because its row is about to go.
    EndEditItem(false);
    m_model->beginResetModel();
    m_props.clear();
    m_model->endResetModel();
}

CMFCPropertyGridProperty* CMFCPropertyGridCtrl::GetProperty(int i) const
{
    return i >= 0 && i < GetPropertyCount() ? m_props[std::size_t(i)].get() : nullptr;
}

// The search is breadth-first over a growing list: all top-level rows first, then the sub-items of
// each in turn. The first row in that order whose data word matches wins.
CMFCPropertyGridProperty* CMFCPropertyGridCtrl::FindItemByData(quintptr data, bool searchSubItems) const
{
    std::vector<CMFCPropertyGridProperty*> pending;
    for (const auto& p : m_props)
        pending.push_back(p.get());
    for (std::size_t i = 0; i < pending.size(); ++i) {
        CMFCPropertyGridProperty* prop = pending[i];
        if (prop->GetData() == data)
            return prop;
        if (searchSubItems)
            for (int s = 0; s < prop->GetSubItemsCount(); ++s)
                pending.push_back(prop->GetSubItem(s));
    }
    return nullptr;
}

QModelIndex CMFCPropertyGridCtrl::IndexOf(const CMFCPropertyGridProperty* prop, int column) const
{
    const QModelIndex index = m_model->Locate(const_cast<CMFCPropertyGridProperty*>(prop));
    // Column 1 is reached through the column-0 index's sibling.
    return column == 0 || !index.isValid() ? index : index.siblingAtColumn(column);
}

CMFCPropertyGridProperty* CMFCPropertyGridCtrl::PropAt(const QPoint& pos, int* column) const
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return nullptr;
    if (column)
        *column = index.column();
    return PropertyGridModel::Prop(index);
}

CMFCPropertyGridProperty* CMFCPropertyGridCtrl::GetCurSel() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? PropertyGridModel::Prop(current) : nullptr;
}

// The second argument is ignored. The current edit is stored before the selection moves; a null or
// unknown row clears the current index.
void CMFCPropertyGridCtrl::SetCurSel(CMFCPropertyGridProperty* prop, bool)
{
    if (prop == GetCurSel())
        return;
    EndEditItem(true);
    const QModelIndex index = IndexOf(prop);
    setCurrentIndex(index);
    if (index.isValid())
        scrollTo(index);
    viewport()->update();
}

void CMFCPropertyGridCtrl::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The edit ends, with its value stored, as soon as the current index leaves the edited row.
    if (m_editing && (!current.isValid() || PropertyGridModel::Prop(current) != m_editing))
        EndEditItem(true);
    QTreeView::currentChanged(current, previous);
    viewport()->update();
}

bool CMFCPropertyGridCtrl::EditItem(CMFCPropertyGridProperty* prop, const QPoint* pt)
{
    // Groups and disabled rows are never edited.
    if (!prop || prop->IsGroup() || !prop->IsEnabled())
        return false;
    if (m_editing == prop)
        return true;
    // Any other row's edit is stored and closed before this row is selected and opened.
    EndEditItem(true);
    if (prop != GetCurSel())
        SetCurSel(prop);
    // When OnEdit refuses, the selection stays on the row but no edit is recorded.
    if (!prop->OnEdit(pt))
        return false;
    m_editing = prop;
    WatchEditors(prop);
    viewport()->update();
    return true;
}

bool CMFCPropertyGridCtrl::EndEditItem(bool updateData)
{
    CMFCPropertyGridProperty* prop = m_editing;
    if (!prop)
        return true;
    // The grid takes the focus back from the row's editors as they go, never from a widget that
    // the user went on to, which the edit ends for.
    const bool editorHadFocus = InEditor(window()->focusWidget());
    // Clearing m_editing first makes calls that come back into EndEditItem return at once while
    // the row stores its value and closes its editors.
    m_editing = nullptr;
    if (updateData)
        prop->OnUpdateValue();
    prop->OnEndEdit();
    if (editorHadFocus && isVisible())
        setFocus();
    viewport()->update();
    return true;
}

void CMFCPropertyGridCtrl::WatchEditors(CMFCPropertyGridProperty* prop)
{
    if (QLineEdit* edit = prop->GetInPlaceWnd()) {
        // The filter sends the editor's keys to eventFilter.
        edit->installEventFilter(this);
        // An edit its row hid on purpose (the value is drawn instead) stays hidden.
        if (!edit->testAttribute(Qt::WA_WState_ExplicitShowHide) || edit->isVisibleTo(viewport())) {
            edit->show();
            edit->setFocus();
        }
    }
    if (QComboBox* combo = prop->GetComboWnd()) {
        combo->installEventFilter(this);
        // Each watched combo reports its choices back to the row.
        connect(combo, QOverload<int>::of(&QComboBox::activated), this, [prop](int) { prop->OnSelectCombo(); });
    }
}

void CMFCPropertyGridCtrl::WatchPopup(QWidget* popup)
{
    // Only the last pop-up given here is watched for hiding.
    m_popup = popup;
    popup->installEventFilter(this);
}

bool CMFCPropertyGridCtrl::InEditor(const QWidget* widget) const
{
    if (!m_editing || !widget)
        return false;
    const auto within = [widget](const QWidget* editor) {
        // The widget counts as inside the editor when it is the editor or one of the editor's
        // descendants.
        return editor && (widget == editor || editor->isAncestorOf(widget));
    };
    // A row that hides its edit (its value is drawn instead) takes its keys in the grid itself.
    const QLineEdit* edit = m_editing->GetInPlaceWnd();
    return within(edit) || within(m_editing->GetComboWnd()) || (widget == this && edit && edit->isHidden());
}

void CMFCPropertyGridCtrl::CheckFocusLeft()
{
    // The edit stays open while the row's button is down or while any pop-up window is active,
    // such as a combo's list.
    if (!m_editing || m_editing->m_bButtonIsDown || InEditor(QApplication::focusWidget())
        || QApplication::activePopupWidget())
        return;
    EndEditItem(true);
}

bool CMFCPropertyGridCtrl::eventFilter(QObject* watched, QEvent* event)
{
    // The row's pop-up closes, a value chosen or not: the row's button comes up.
    if (m_editing && watched == m_popup && event->type() == QEvent::Hide)
        m_editing->OnCloseCombo();
    QComboBox* combo = m_editing ? m_editing->GetComboWnd() : nullptr;
    if (!m_editing || (watched != m_editing->GetInPlaceWnd() && watched != combo))
        return QTreeView::eventFilter(watched, event);
    // Keys from the editors are taken here: Return or Enter stores the value, Escape drops it, and
    // Up or Down steps a spin when no combo is shown.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            EndEditItem(true);
            return true;
        case Qt::Key_Escape:
            EndEditItem(false);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (m_editing->HasSpin() && m_editing->GetComboWnd() == nullptr) {
                m_editing->StepSpin(key->key() == Qt::Key_Up ? 1 : -1);
                return true;
            }
            break;
        case Qt::Key_Tab:
            // Ctrl+Tab and Alt+Tab pass through to the editor.
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                break;
            // When the row does not handle Tab itself, the edit is stored and the focus moves to
            // the next widget.
            if (!m_editing->OnActivateByTab()) {
                EndEditItem(true);
                focusNextChild();
            }
            return true;
        default:
            break;
        }
    }
    return QTreeView::eventFilter(watched, event);
}

void CMFCPropertyGridCtrl::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    int column = 0;
    CMFCPropertyGridProperty* prop = PropAt(pos, &column);
    if (!prop) {
        // A click below the rows stores and ends the current edit.
        EndEditItem(true);
        QTreeView::mousePressEvent(event);
        return;
    }
    setFocus();
    const bool wasSelected = prop == GetCurSel();
    // Clicks on groups and on the name column get the view's own handling, such as selection and
    // expand arrows.
    if (prop->IsGroup() || column == 0) {
        QTreeView::mousePressEvent(event);
        return;
    }
    if (!wasSelected)
        SetCurSel(prop);
    // After selecting, nothing more happens for buttons other than the left one, for disabled
    // rows, or for a first click on a row that does not take first clicks.
    if (event->button() != Qt::LeftButton || !prop->IsEnabled() || (!wasSelected && !prop->IsProcessFirstClick()))
        return;
    const CRect button = GetButtonRect(prop);
    if (prop->HasButton() && PtInRect(button, CPoint{pos.x(), pos.y()})) {
        // The button acts only once the row is being edited.
        if (EditItem(prop, nullptr) || m_editing == prop)
            prop->OnClickButton(pos);
        return;
    }
    EditItem(prop, &pos);
}

void CMFCPropertyGridCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    int column = 0;
    CMFCPropertyGridProperty* prop = PropAt(pos, &column);
    if (!prop)
        return;
    // A double click anywhere on a group toggles it through the row; a double click on a name cell
    // does nothing.
    if (prop->IsGroup()) {
        prop->Expand(!prop->IsExpanded());
        return;
    }
    if (column == 1)
        prop->OnDblClk(pos);
}

void CMFCPropertyGridCtrl::keyPressEvent(QKeyEvent* event)
{
    CMFCPropertyGridProperty* prop = GetCurSel();
    if (prop && !prop->IsGroup() && prop->IsEnabled()) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_F2) {
            EditItem(prop);
            return;
        }
        const QString text = event->text();
        // A printable character without Ctrl or Alt opens the edit and is passed to the row as its
        // first character typed.
        if (!text.isEmpty() && text[0].isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            if (EditItem(prop))
                prop->PushChar(text[0]);
            return;
        }
    }
    QTreeView::keyPressEvent(event);
}

void CMFCPropertyGridCtrl::EnableHeaderCtrl(bool enable, const QString& name, const QString& value)
{
    m_model->nameHeader = name;
    m_model->valueHeader = value;
    // Only the stored texts change here; the model's headerData reads them.
    setHeaderHidden(!enable);
}

void CMFCPropertyGridCtrl::SetVSDotNetLook(bool set)
{
    m_bVSDotNetLook = set;
    viewport()->update();
}

void CMFCPropertyGridCtrl::SetLeftColumnWidth(int width)
{
    header()->resizeSection(0, width);
}

int CMFCPropertyGridCtrl::GetLeftColumnWidth() const
{
    return header()->sectionSize(0);
}

void CMFCPropertyGridCtrl::SetBoolLabels(const QString& trueText, const QString& falseText)
{
    m_strTrue = trueText;
    m_strFalse = falseText;
    viewport()->update();
}

std::vector<CMFCPropertyGridProperty*> CMFCPropertyGridCtrl::GetVisibleRows() const
{
    std::vector<CMFCPropertyGridProperty*> rows;
    // The walk is pre-order. An invisible row hides its whole subtree, and only the children of
    // expanded groups are listed.
    const auto walk = [&rows](const auto& self, CMFCPropertyGridProperty* prop) -> void {
        if (!prop->IsVisible())
            return;
        rows.push_back(prop);
        if (prop->IsGroup() && prop->IsExpanded())
            for (int i = 0; i < prop->GetSubItemsCount(); ++i)
                self(self, prop->GetSubItem(i));
    };
    for (const auto& prop : m_props)
        walk(walk, prop.get());
    return rows;
}

int CMFCPropertyGridCtrl::GetRowHeight() const
{
    // Example: a font 14 pixels high gives rows 18 pixels high.
    return fontMetrics().height() + 4;
}

CRect CMFCPropertyGridCtrl::GetRowRect(const CMFCPropertyGridProperty* prop) const
{
    const QModelIndex index = IndexOf(prop);
    if (!index.isValid())
        return CRect{};
    const QRect r = visualRect(index);
    if (!r.isValid())
        return CRect{};
    // The rect spans the whole viewport width. QRect's right and bottom edges are inclusive and
    // CRect's are exclusive, hence the +1: a row at top 20 that is 18 high ends at bottom 38.
    return CRect{0, r.top(), viewport()->width(), r.bottom() + 1};
}

CRect CMFCPropertyGridCtrl::GetNameRect(const CMFCPropertyGridProperty* prop) const
{
    const QModelIndex index = IndexOf(prop);
    const QRect r = index.isValid() ? visualRect(index) : QRect();
    return r.isValid() ? CRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1} : CRect{};
}

CRect CMFCPropertyGridCtrl::GetValueRect(const CMFCPropertyGridProperty* prop) const
{
    const QModelIndex index = IndexOf(prop, 1);
    const QRect r = index.isValid() ? visualRect(index) : QRect();
    return r.isValid() ? CRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1} : CRect{};
}

CRect CMFCPropertyGridCtrl::GetButtonRect(const CMFCPropertyGridProperty* prop) const
{
    CRect value = GetValueRect(prop);
    if (IsRectEmpty(value))
        return value;
    // The button is a square at the value cell's right end, never wider than the cell. Example:
    // value (100,20,300,38) gives (282,20,300,38).
    value.left = std::max(value.left, value.right - RectHeight(value));
    return value;
}

void CMFCPropertyGridCtrl::AdjustLayout()
{
    const auto walk = [this](const auto& self, CMFCPropertyGridProperty* prop) -> void {
        const QModelIndex index = IndexOf(prop);
        // Every row's hidden state, group span and expansion are applied, including rows inside
        // collapsed groups.
        setRowHidden(index.row(), index.parent(), !prop->IsVisible());
        if (prop->IsGroup()) {
            setFirstColumnSpanned(index.row(), index.parent(), true);
            setExpanded(index, prop->IsExpanded());
        }
        for (int i = 0; i < prop->GetSubItemsCount(); ++i)
            self(self, prop->GetSubItem(i));
    };
    for (const auto& prop : m_props)
        walk(walk, prop.get());
    viewport()->update();
}

void CMFCPropertyGridCtrl::RedrawProperty(const CMFCPropertyGridProperty*)
{
    viewport()->update();
}

void CMFCPropertyGridCtrl::OnPropertyChanged(CMFCPropertyGridProperty* prop)
{
    Q_EMIT PropertyChanged(prop);
}

void CMFCPropertyGridCtrl::PaintCell(QPainter* painter, const QRect& rect, CMFCPropertyGridProperty* prop,
                                     int column) const
{
    if (!prop)
        return;
    const QPalette& pal = palette();
    const bool selected = prop == GetCurSel();
    const COLORREF text = FromQColor(pal.color(prop->IsEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    CRect cell{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    CDC dc(painter);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(text);
    const COLORREF line = FromQColor(pal.color(QPalette::Midlight));

    if (prop->IsGroup()) {
        const CRect full{0, cell.top, viewport()->width(), cell.bottom};
        // A group fills the full viewport width, because its cell spans both columns.
        dc.FillSolidRect(full, FromQColor(m_bVSDotNetLook ? pal.color(QPalette::Button) : pal.color(QPalette::Base)));
        if (selected)
            dc.FillSolidRect(full, FromQColor(pal.color(QPalette::Highlight).lighter(170)));
        QFont bold = font();
        bold.setBold(true);
        // The group's name is drawn in bold, and the painter's font is set back afterwards.
        painter->setFont(bold);
        prop->OnDrawName(&dc, cell);
        painter->setFont(font());
        return;
    }
    dc.FillSolidRect(cell, FromQColor(pal.color(QPalette::Base)));
    if (column == 0) {
        if (selected)
            dc.FillSolidRect(cell, FromQColor(pal.color(QPalette::Highlight).lighter(170)));
        prop->OnDrawName(&dc, cell);
        // A one-pixel line at the name cell's right edge separates the two columns.
        dc.FillSolidRect(cell.right - 1, cell.top, 1, RectHeight(cell), line);
    } else {
        CRect value = cell;
        // Only the selected row shows its button, and the value is drawn narrower to leave room
        // for it.
        const bool button = selected && prop->HasButton();
        if (button)
            value.right = GetButtonRect(prop).left;
        // The value is drawn unless a visible in-place edit covers it.
        if (!prop->IsInPlaceEditing() || !prop->GetInPlaceWnd() || !prop->GetInPlaceWnd()->isVisible())
            prop->OnDrawValue(&dc, value);
        if (button)
            prop->OnDrawButton(&dc, GetButtonRect(prop));
    }
    // Every non-group cell ends with a one-pixel line along its bottom edge.
    dc.FillSolidRect(cell.left, cell.bottom - 1, RectWidth(cell), 1, line);
}
