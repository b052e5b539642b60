#pragma once

// The options dialog's page tree: no expand buttons and no lines; each item shows a picture of its
// state instead (bitmap 1901: 2 collapsed, 4 expanded, plus 1 under the mouse) and a click on the
// picture expands or collapses it. Each item carries the sub-page it shows (none for a group).

#include <QTreeWidget>

namespace vndefval {

class GDVInterfaceWnd;
struct GDVPageNode;

class GDVTree : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int IdTree = 2525;
    static constexpr unsigned int ImagesBitmap = 1901;
    // The pictures' numbers.
    static constexpr int ImageCollapsed = 2;
    static constexpr int ImageExpanded = 4;
    static constexpr int ImageHot = 1;

    explicit GDVTree(QWidget* parent);

    // The six images of bitmap 1901 (red is transparent); none when the bitmap is missing.
    void InitImages();
    // The node as the last child of `parent` (top level for null), then its children below it;
    // collapsed, picture 2.
    QTreeWidgetItem* InsertNode(QTreeWidgetItem* parent, const GDVPageNode& node);

    static GDVInterfaceWnd* PageOf(const QTreeWidgetItem* item);
    static int ImageOf(const QTreeWidgetItem* item);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // The pictures stand for the expand buttons: no branches are drawn.
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}

private:
    void SetImage(QTreeWidgetItem* item, int image);
    bool IsOnImage(const QTreeWidgetItem* item, const QPoint& point) const;

    std::vector<QIcon> m_images;
    QTreeWidgetItem* m_hot = nullptr;
};

}  // namespace vndefval
