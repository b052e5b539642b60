/*
 * Keeps one Item record (text, format, data word, image, sort mark) per model column, in logical
 * order, beside the widths and display order that QHeaderView holds itself. InsertItem and
 * DeleteItem change m_items and the model's columns together, so a section index is also an index
 * into m_items. paintSection wraps the painter in a CDC and hands each section to OnDrawItem, with
 * the pressed and hot sections taken from mouse events. The three notification hooks are asked
 * during mouse handling: OnBeginTrack fixes or frees section resizing, OnBeginDrag can stop a move
 * from starting, and OnEndDrag can undo a finished move.
 */
#include "platform/widgets/CMFCHeaderCtrl.h"

#include "platform/draw/CDC.h"

#include <QAbstractItemModel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

#include <algorithm>

CMFCHeaderCtrl::CMFCHeaderCtrl(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setStretchLastSection(false);
    // Zero is allowed so a width of 0, which InsertItem and SetItem clamp negative widths to, is
    // kept as given.
    setMinimumSectionSize(0);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Tracking is needed for MouseMove to arrive with no button held, which is what keeps the hot
    // section current.
    setMouseTracking(true);
    connect(this, &QHeaderView::sectionMoved, this, &CMFCHeaderCtrl::OnSectionMoved);
}

int CMFCHeaderCtrl::GetItemCount() const
{
    return int(m_items.size());
}

int CMFCHeaderCtrl::InsertItem(int index, const HDITEM& item)
{
    if (!model() || index < 0)
        return -1;
    // An index past the end appends: with 3 items, index 7 becomes 3.
    index = std::min(index, GetItemCount());
    Item added;
    if (item.mask & HDI_TEXT)
        added.text = item.pszText;
    if (item.mask & HDI_FORMAT)
        added.fmt = item.fmt;
    if (item.mask & HDI_LPARAM)
        added.lParam = item.lParam;
    if (item.mask & HDI_IMAGE)
        added.image = item.iImage;
    // The item goes in before the model column so m_items already has an entry for the new section
    // when the header reacts to the model; if the model refuses the column, the item is taken out
    // again.
    m_items.insert(m_items.begin() + index, added);
    if (!model()->insertColumns(index, 1)) {
        m_items.erase(m_items.begin() + index);
        return -1;
    }
    resizeSection(index, (item.mask & HDI_WIDTH) ? std::max(0, item.cxy) : defaultSectionSize());
    // The new section is moved from its current display position to iOrder; an iOrder outside
    // 0..count()-1 leaves it where the insert put it.
    if ((item.mask & HDI_ORDER) && item.iOrder >= 0 && item.iOrder < count())
        moveSection(visualIndex(index), item.iOrder);
    return index;
}

bool CMFCHeaderCtrl::SetItem(int index, const HDITEM& item)
{
    if (index < 0 || index >= GetItemCount())
        return false;
    Item& target = m_items[std::size_t(index)];
    if (item.mask & HDI_TEXT)
        target.text = item.pszText;
    if (item.mask & HDI_FORMAT)
        target.fmt = item.fmt;
    if (item.mask & HDI_LPARAM)
        target.lParam = item.lParam;
    if (item.mask & HDI_IMAGE)
        target.image = item.iImage;
    if (item.mask & HDI_WIDTH)
        resizeSection(index, std::max(0, item.cxy));
    if ((item.mask & HDI_ORDER) && item.iOrder >= 0 && item.iOrder < count())
        moveSection(visualIndex(index), item.iOrder);
    viewport()->update();
    return true;
}

bool CMFCHeaderCtrl::DeleteItem(int index)
{
    if (!model() || index < 0 || index >= GetItemCount())
        return false;
    m_items.erase(m_items.begin() + index);
    model()->removeColumns(index, 1);
    return true;
}

bool CMFCHeaderCtrl::GetItem(int index, HDITEM* item) const
{
    if (!item || index < 0 || index >= GetItemCount())
        return false;
    const Item& source = m_items[std::size_t(index)];
    // Width and order are read from the header view, not from Item; text and the other fields come
    // from m_items.
    if (item->mask & HDI_WIDTH)
        item->cxy = sectionSize(index);
    if (item->mask & HDI_TEXT)
        item->pszText = source.text;
    if (item->mask & HDI_FORMAT)
        item->fmt = source.fmt;
    if (item->mask & HDI_LPARAM)
        item->lParam = source.lParam;
    if (item->mask & HDI_IMAGE)
        item->iImage = source.image;
    if (item->mask & HDI_ORDER)
        item->iOrder = visualIndex(index);
    return true;
}

std::vector<int> CMFCHeaderCtrl::GetOrderArray() const
{
    std::vector<int> order;
    // Example: if section 2 is shown first, then 0, then 1, the result is {2, 0, 1}.
    for (int visual = 0; visual < count(); ++visual)
        order.push_back(logicalIndex(visual));
    return order;
}

bool CMFCHeaderCtrl::SetOrderArray(const std::vector<int>& order)
{
    if (int(order.size()) != count())
        return false;
    // Sorting a copy checks the permutation: {2, 0, 2} sorts to {0, 2, 2}, which fails at i = 1.
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < int(sorted.size()); ++i)
        if (sorted[std::size_t(i)] != i)
            return false;
    // Positions are filled left to right; the wanted section is always found at or right of
    // `position`, so each move only shifts sections not yet placed.
    for (int position = 0; position < int(order.size()); ++position)
        moveSection(visualIndex(order[std::size_t(position)]), position);
    return true;
}

int CMFCHeaderCtrl::GetColumnState(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[std::size_t(index)].sort : 0;
}

void CMFCHeaderCtrl::SetSortColumn(int index, bool ascending, bool add)
{
    // With `add` false and an index outside the items, every mark is cleared and none is set.
    if (!add)
        RemoveAllSortColumns();
    if (index >= 0 && index < GetItemCount())
        m_items[std::size_t(index)].sort = ascending ? 1 : -1;
    viewport()->update();
}

void CMFCHeaderCtrl::RemoveSortColumn(int index)
{
    if (index >= 0 && index < GetItemCount())
        m_items[std::size_t(index)].sort = 0;
    viewport()->update();
}

void CMFCHeaderCtrl::RemoveAllSortColumns()
{
    for (Item& item : m_items)
        item.sort = 0;
    viewport()->update();
}

void CMFCHeaderCtrl::DrawHeaderBorder(CDC* dc, CRect rect, bool pressed, bool highlighted)
{
    const QPalette& pal = palette();
    QColor face = pal.color(QPalette::Button);
    // The face is 15% darker while pressed and 8% lighter while hot.
    if (pressed)
        face = face.darker(115);
    else if (highlighted)
        face = face.lighter(108);
    dc->FillSolidRect(rect, FromQColor(face));
    const COLORREF line = FromQColor(pal.color(QPalette::Mid));
    // CRect right and bottom are exclusive, so right - 1 and bottom - 1 are the last pixel column
    // and row.
    dc->FillSolidRect(rect.right - 1, rect.top, 1, RectHeight(rect), line);
    dc->FillSolidRect(rect.left, rect.bottom - 1, RectWidth(rect), 1, line);
}

void CMFCHeaderCtrl::OnDrawItem(CDC* dc, int index, CRect rect, bool pressed, bool highlighted)
{
    DrawHeaderBorder(dc, rect, pressed, highlighted);
    // An index outside the items gets only the face and border.
    if (index < 0 || index >= GetItemCount())
        return;
    QPainter* painter = dc->GetPainter();
    if (!painter)
        return;
    const Item& item = m_items[std::size_t(index)];
    // Text is inset 5 pixels on each side; a rect narrower than 10 gives a negative width, which
    // the elision clamps to 0.
    const QRect text(rect.left + 5, rect.top, RectWidth(rect) - 10, RectHeight(rect));
    const int align = (item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT    ? Qt::AlignRight
                      : (item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER ? Qt::AlignHCenter
                                                                   : Qt::AlignLeft;
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->setFont(font());
    painter->drawText(text, align | Qt::AlignVCenter | Qt::TextSingleLine,
                      fontMetrics().elidedText(item.text, Qt::ElideRight, std::max(0, text.width())));
}

bool CMFCHeaderCtrl::OnBeginTrack(int)
{
    return false;
}

bool CMFCHeaderCtrl::OnBeginDrag(int)
{
    return false;
}

bool CMFCHeaderCtrl::OnEndDrag(int, int)
{
    return false;
}

void CMFCHeaderCtrl::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    painter->save();
    {
        CDC dc(painter);
        // QRect right() and bottom() are inclusive, hence + 1: QRect(0, 0, 100, 20) gives right()
        // 99 and a CRect right of 100. The inner block ends the CDC before the painter's state is
        // restored.
        const_cast<CMFCHeaderCtrl*>(this)->OnDrawItem(&dc, logicalIndex, CRect{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1},
                                                      logicalIndex == m_pressed, logicalIndex == m_hot);
    }
    painter->restore();
}

void CMFCHeaderCtrl::RefreshTracking()
{
    for (int i = 0; i < count(); ++i) {
        // A section whose OnBeginTrack answers true becomes Fixed, so its divider cannot be
        // dragged; the mode is only set when it differs.
        const ResizeMode mode = OnBeginTrack(i) ? Fixed : Interactive;
        if (sectionResizeMode(i) != mode)
            setSectionResizeMode(i, mode);
    }
}

bool CMFCHeaderCtrl::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        // The resize modes are refreshed before QHeaderView handles the event, so a refusal
        // already holds for the press that would start tracking.
        RefreshTracking();
        if (event->type() == QEvent::MouseMove) {
            // logicalIndexAt gives -1 off every section, which clears the hot mark.
            const int hot = logicalIndexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (hot != m_hot) {
                m_hot = hot;
                viewport()->update();
            }
        }
        break;
    default:
        break;
    }
    return QHeaderView::viewportEvent(event);
}

void CMFCHeaderCtrl::mousePressEvent(QMouseEvent* event)
{
    m_pressed = logicalIndexAt(event->position().toPoint());
    const bool movable = sectionsMovable();
    // The hook is only asked when sections can move and the press is on a section.
    const bool cancel = movable && m_pressed >= 0 && OnBeginDrag(m_pressed);
    // Movability is off only while the base class handles the press, so it cannot start a move; it
    // is switched back on right after.
    if (cancel)
        setSectionsMovable(false);
    QHeaderView::mousePressEvent(event);
    if (cancel)
        setSectionsMovable(true);
    viewport()->update();
}

void CMFCHeaderCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    // QHeaderView completes a user's drag during release, so m_userDrag marks moves from the user
    // apart from moves by SetOrderArray, InsertItem or SetItem.
    m_userDrag = true;
    QHeaderView::mouseReleaseEvent(event);
    m_userDrag = false;
    m_pressed = -1;
    viewport()->update();
}

void CMFCHeaderCtrl::leaveEvent(QEvent* event)
{
    m_hot = -1;
    viewport()->update();
    QHeaderView::leaveEvent(event);
}

void CMFCHeaderCtrl::OnSectionMoved(int logical, int oldVisual, int newVisual)
{
    // m_reverting stops the sectionMoved emitted by the undoing moveSection from reaching
    // OnEndDrag again.
    if (!m_userDrag || m_reverting)
        return;
    if (OnEndDrag(logical, newVisual)) {
        m_reverting = true;
        moveSection(newVisual, oldVisual);
        m_reverting = false;
    }
}
