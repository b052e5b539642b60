/*
 * Keeps one record per header item in `columns`, changed in step with the header's inserts and
 * deletes. The records lock widths and order and hide columns by giving them width 0.
 * SetColumnVisible swaps a column's width with its saved width. Any other width request for a
 * hidden column is turned into its saved width by OnSetItem. The track and drag hooks answer true
 * for a locked or hidden column, and OnDrawItem paints each item's border, sort arrow, image and
 * elided text.
 */
#include "kits/listctrl/PUHeaderCtrl.h"

#include "platform/draw/CDC.h"

#include <QPainter>
#include <QPolygon>

PUHeaderCtrl::PUHeaderCtrl(QWidget* parent) : CMFCHeaderCtrl(parent)
{
}

void PUHeaderCtrl::SetColumnWidthLocked(int i)
{
    if (InRecords(i))
        columns[std::size_t(i)].widthLocked = 1;
}

void PUHeaderCtrl::SetColumnHideLocked(int i)
{
    if (InRecords(i))
        columns[std::size_t(i)].hideLocked = 1;
}

void PUHeaderCtrl::SetColumnOrderLocked(int i)
{
    if (InRecords(i))
        columns[std::size_t(i)].orderLocked = 1;
}

bool PUHeaderCtrl::IsWidthLocked(int i) const
{
    // A hidden column counts as locked, so neither its 0-width divider nor the column itself can
    // be dragged.
    return InRecords(i) && (columns[std::size_t(i)].visible == 0 || columns[std::size_t(i)].widthLocked != 0);
}

bool PUHeaderCtrl::IsOrderLocked(int i) const
{
    return InRecords(i) && (columns[std::size_t(i)].visible == 0 || columns[std::size_t(i)].orderLocked != 0);
}

void PUHeaderCtrl::SetColumnVisible(int i, bool visible)
{
    // The stored value is compared as a bool, so any non-zero `visible` counts as shown.
    if (!InRecords(i) || (columns[std::size_t(i)].visible != 0) == visible)
        return;
    // Without `busy`, hiding would pass through OnSetItem after `visible` is 0, and OnSetItem
    // would store the 0 in savedWidth, losing the width.
    busy = 1;
    HDITEM item;
    item.mask = HDI_WIDTH;
    if (visible) {
        columns[std::size_t(i)].visible = 1;
        item.cxy = columns[std::size_t(i)].savedWidth;
    } else {
        // The width is read before the record changes. For example, a column 120 wide is hidden
        // with savedWidth 120 and header width 0, and showing it sets 120 again.
        const int width = sectionSize(i);
        columns[std::size_t(i)].visible = 0;
        columns[std::size_t(i)].savedWidth = width;
        item.cxy = 0;
    }
    SetItem(i, item);
    busy = 0;
}

int PUHeaderCtrl::InsertItem(int index, const HDITEM& item)
{
    const int result = CMFCHeaderCtrl::InsertItem(index, item);
    // A record is added only when the header took the item, which keeps the records parallel to
    // the items.
    if (result != -1)
        OnInsertItem(index, item);
    return result;
}

bool PUHeaderCtrl::SetItem(int index, const HDITEM& item)
{
    HDITEM request = item;
    // The hook works on a copy, so the caller's item is unchanged while the header may receive 0
    // instead.
    OnSetItem(index, request);
    return CMFCHeaderCtrl::SetItem(index, request);
}

bool PUHeaderCtrl::DeleteItem(int index)
{
    if (!CMFCHeaderCtrl::DeleteItem(index))
        return false;
    OnDeleteItem(index);
    return true;
}

void PUHeaderCtrl::OnSetItem(int index, HDITEM& item)
{
    // Only width requests for a recorded, hidden column are diverted, and not while `busy`. For
    // example, setting 80 on a hidden column stores 80 in savedWidth and the header keeps 0.
    if (busy || !(item.mask & HDI_WIDTH) || !InRecords(index) || columns[std::size_t(index)].visible != 0)
        return;
    columns[std::size_t(index)].savedWidth = item.cxy;
    item.cxy = 0;
}

void PUHeaderCtrl::OnInsertItem(int index, const HDITEM&)
{
    if (index >= 0 && index < int(columns.size()))
        columns.insert(columns.begin() + index, Column{});
    else
        columns.push_back(Column{});
}

void PUHeaderCtrl::OnDeleteItem(int index)
{
    if (InRecords(index))
        columns.erase(columns.begin() + index);
}

bool PUHeaderCtrl::OnBeginTrack(int index)
{
    return IsWidthLocked(index);
}

bool PUHeaderCtrl::OnBeginDrag(int index)
{
    return IsOrderLocked(index);
}

bool PUHeaderCtrl::OnEndDrag(int, int newOrder)
{
    // The drop position is taken as a column index.
    return IsOrderLocked(newOrder);
}

void PUHeaderCtrl::OnDrawItem(CDC* dc, int index, CRect rect, bool pressed, bool highlighted)
{
    DrawHeaderBorder(dc, rect, pressed, highlighted);
    QPainter* painter = dc->GetPainter();
    if (index < 0 || index >= GetItemCount() || !painter)
        return;
    HDITEM item;
    item.mask = HDI_TEXT | HDI_FORMAT | HDI_IMAGE;
    GetItem(index, &item);

    CRect text = rect;
    const int sort = GetColumnState(index);
    // The arrow's box is a square at the right end of the rect, inset by 5 (1 less when pressed),
    // then trimmed top and bottom by 13.4% of its width. For example, a rect 24 high gives a
    // 14-pixel square and a trim of 1, so the arrow is 14 wide and 12 high. A positive state
    // points the arrow up, a negative one down.
    if (sort != 0 && sortArrows) {
        CRect box = rect;
        InflateRect(box, -5, -5);
        if (pressed)
            InflateRect(box, 1, 1);
        box.left = box.right - RectHeight(box);
        const int shrink = int(RectWidth(box) * 0.134);
        InflateRect(box, 0, -shrink);
        text.right = box.left - 1;
        const int cx = (box.left + box.right) / 2;
        QPolygon arrow;
        if (sort > 0)
            arrow << QPoint(box.left, box.bottom - 1) << QPoint(box.right - 1, box.bottom - 1) << QPoint(cx, box.top);
        else
            arrow << QPoint(box.left, box.top) << QPoint(box.right - 1, box.top) << QPoint(cx, box.bottom - 1);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(palette().color(QPalette::ButtonText));
        painter->drawPolygon(arrow);
        painter->restore();
    }

    InflateRect(text, -5, 0);
    // An image is drawn only when its index lies inside the image list. It is centred vertically,
    // and the text then starts 2 pixels after it.
    if (item.iImage >= 0 && std::size_t(item.iImage) < GetImageList().size()) {
        const QImage& image = GetImageList()[std::size_t(item.iImage)];
        const int y = text.top + (RectHeight(text) - image.height()) / 2;
        painter->drawImage(QPoint(text.left, y), image);
        text.left += image.width() + 2;
    }
    const int align = (item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT    ? Qt::AlignRight
                      : (item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER ? Qt::AlignHCenter
                                                                   : Qt::AlignLeft;
    // The width is clamped at 0 when the arrow and the image leave no room, so elision never gets
    // a negative width.
    const QRect area(text.left, text.top, std::max(0, RectWidth(text)), RectHeight(text));
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->setFont(font());
    painter->drawText(area, align | Qt::AlignVCenter | Qt::TextSingleLine,
                      fontMetrics().elidedText(item.pszText, Qt::ElideRight, area.width()));
}
