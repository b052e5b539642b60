/*
 * Runs the options dialog's page tree with pictures in place of branch lines. Each item stores its
 * sub-page pointer and its current picture number as item data. The expand and collapse signals
 * and the mouse handlers keep that number in step with expansion and hovering, the hot bit being
 * added on top. InitImages fills the picture list that SetImage indexes; numbers beyond it show no
 * icon.
 */
#include "libs/defval/GDVTree.h"

#include "libs/defval/DefValApp.h"
#include "libs/defval/GDVInterface.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPixmap>

namespace vndefval {

namespace {

// Item data roles in column 0: the sub-page pointer, then the current picture number.
constexpr int PageRole = Qt::UserRole;
constexpr int ImageRole = Qt::UserRole + 1;
// Each picture is a 16-pixel-wide slice of the bitmap strip.
constexpr int ImageWidth = 16;

}  // namespace

GDVTree::GDVTree(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QString::number(IdTree));
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setMouseTracking(true);
    // Expansion by keyboard or code also updates the picture, setting 4 or 2 without the hot bit.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { SetImage(item, ImageExpanded); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { SetImage(item, ImageCollapsed); });
}

void GDVTree::InitImages()
{
    // Cleared first, so a second call replaces the pictures instead of adding more.
    m_images.clear();
    const QImage bitmap = LoadResBitmap(ImagesBitmap);
    if (bitmap.isNull())
        return;
    QPixmap strip = QPixmap::fromImage(bitmap);
    strip.setMask(QBitmap::fromImage(bitmap.createMaskFromColor(qRgb(255, 0, 0), Qt::MaskInColor)));
    // Example: a strip 96 pixels wide gives pictures 0 to 5; a leftover narrower than 16 pixels is
    // dropped.
    for (int x = 0; x + ImageWidth <= strip.width(); x += ImageWidth)
        m_images.emplace_back(strip.copy(x, 0, ImageWidth, strip.height()));
    setIconSize(QSize(ImageWidth, strip.height()));
}

QTreeWidgetItem* GDVTree::InsertNode(QTreeWidgetItem* parent, const GDVPageNode& node)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, node.label);
    // Stored as a plain pointer; null for a group node.
    item->setData(0, PageRole, QVariant::fromValue(static_cast<void*>(node.page)));
    SetImage(item, 0);
    for (const auto& child : node.children)
        InsertNode(item, *child);
    item->setExpanded(false);
    // The item ends collapsed with picture 2, whatever its children's insertion did.
    SetImage(item, ImageCollapsed);
    return item;
}

GDVInterfaceWnd* GDVTree::PageOf(const QTreeWidgetItem* item)
{
    return item ? static_cast<GDVInterfaceWnd*>(item->data(0, PageRole).value<void*>()) : nullptr;
}

int GDVTree::ImageOf(const QTreeWidgetItem* item)
{
    // An item without a stored number gives 0.
    return item->data(0, ImageRole).toInt();
}

void GDVTree::SetImage(QTreeWidgetItem* item, int image)
{
    item->setData(0, ImageRole, image);
    // Numbers outside the list, any at all when no bitmap loaded, are still stored but show no
    // icon.
    item->setIcon(0, image >= 0 && std::size_t(image) < m_images.size() ? m_images[std::size_t(image)] : QIcon());
}

bool GDVTree::IsOnImage(const QTreeWidgetItem* item, const QPoint& point) const
{
    const QRect rect = visualItemRect(item);
    // Only x is tested because itemAt already chose the row; the area spans the icon width plus 4
    // pixels.
    return point.x() >= rect.left() && point.x() < rect.left() + iconSize().width() + 4;
}

void GDVTree::mouseMoveEvent(QMouseEvent* event)
{
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    // Example: a collapsed item under the mouse goes from 2 to 3, and the previous hot item drops
    // back from 3 to 2.
    if (item)
        SetImage(item, ImageOf(item) | ImageHot);
    // The new item is marked first; moving within the same item leaves it hot.
    if (m_hot && m_hot != item)
        SetImage(m_hot, ImageOf(m_hot) & ~ImageHot);
    m_hot = item;
    QTreeWidget::mouseMoveEvent(event);
}

void GDVTree::leaveEvent(QEvent* event)
{
    if (m_hot)
        SetImage(m_hot, ImageOf(m_hot) & ~ImageHot);
    m_hot = nullptr;
    QTreeWidget::leaveEvent(event);
}

void GDVTree::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    QTreeWidgetItem* item = itemAt(point);
    if (event->button() == Qt::LeftButton && item && IsOnImage(item, point)) {
        // The hot bit is kept, so the clicked item shows 5 or 3 rather than 4 or 2.
        const int hot = ImageOf(item) & ImageHot;
        // This emits itemExpanded or itemCollapsed, whose handlers set the plain number; the next
        // line adds the hot bit back.
        item->setExpanded(!item->isExpanded());
        SetImage(item, (item->isExpanded() ? ImageExpanded : ImageCollapsed) | hot);
    }
    // The base handler still runs, so the click also selects the item.
    QTreeWidget::mousePressEvent(event);
}

}  // namespace vndefval
