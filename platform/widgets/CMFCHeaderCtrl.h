#pragma once

// The header of a report list: items (columns) with text, format, data word, image, width and
// display order, requested as the header control of the system is (InsertItem, SetItem,
// DeleteItem, order arrays), drawn item by item through OnDrawItem, with the notifications a
// derived header handles: divider tracking and column drags can be cancelled.
//
// Items are the columns of the list's model: inserting an item inserts a model column.

#include "platform/draw/GdiTypes.h"

#include <QHeaderView>
#include <QImage>

#include <vector>

class CDC;

inline constexpr UINT HDI_WIDTH = 0x1;
inline constexpr UINT HDI_TEXT = 0x2;
inline constexpr UINT HDI_FORMAT = 0x4;
inline constexpr UINT HDI_LPARAM = 0x8;
inline constexpr UINT HDI_IMAGE = 0x20;
inline constexpr UINT HDI_ORDER = 0x80;

inline constexpr int HDF_LEFT = 0;
inline constexpr int HDF_RIGHT = 1;
inline constexpr int HDF_CENTER = 2;
inline constexpr int HDF_JUSTIFYMASK = 3;
inline constexpr int HDF_BITMAP = 0x2000;
inline constexpr int HDF_IMAGE = 0x800;

struct HDITEM {
    UINT mask = 0;
    int cxy = 0;  // width in pixels
    QString pszText;
    int fmt = HDF_LEFT;
    quintptr lParam = 0;
    int iImage = -1;
    int iOrder = -1;  // display position
};

class CMFCHeaderCtrl : public QHeaderView {
    Q_OBJECT
public:
    explicit CMFCHeaderCtrl(QWidget* parent = nullptr);

    int GetItemCount() const;
    // The index of the new item (appended when `index` is past the end); -1 on failure.
    virtual int InsertItem(int index, const HDITEM& item);
    virtual bool SetItem(int index, const HDITEM& item);
    virtual bool DeleteItem(int index);
    // Fills the fields that item->mask asks for; false for an index outside the items.
    bool GetItem(int index, HDITEM* item) const;
    // The item index at each display position, left to right.
    std::vector<int> GetOrderArray() const;
    // False (nothing changed) unless `order` is a permutation of the item indexes.
    bool SetOrderArray(const std::vector<int>& order);

    // Sort state of an item: 1 ascending, -1 descending, 0 none.
    int GetColumnState(int index) const;
    // Marks the column sorted; without `add` every other column's mark is cleared first.
    void SetSortColumn(int index, bool ascending, bool add = false);
    void RemoveSortColumn(int index);
    void RemoveAllSortColumns();

    // Images of the items (HDI_IMAGE / HDF_IMAGE).
    void SetImageList(std::vector<QImage> images) { m_images = std::move(images); }
    const std::vector<QImage>& GetImageList() const { return m_images; }

protected:
    // Draws one item; `index` -1 is the area right of the last item.
    virtual void OnDrawItem(CDC* dc, int index, CRect rect, bool pressed, bool highlighted);
    // Notifications: answering true cancels the divider tracking (and double-click) of the item,
    // the drag of the item, or the drop of a dragged item at display position `newOrder`.
    virtual bool OnBeginTrack(int index);
    virtual bool OnBeginDrag(int index);
    virtual bool OnEndDrag(int index, int newOrder);

    // The header's face and border as the visual manager draws them.
    void DrawHeaderBorder(CDC* dc, CRect rect, bool pressed, bool highlighted);

    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Item {
        QString text;
        int fmt = HDF_LEFT;
        quintptr lParam = 0;
        int image = -1;
        int sort = 0;
    };

    void RefreshTracking();
    void OnSectionMoved(int logical, int oldVisual, int newVisual);

    std::vector<Item> m_items;
    std::vector<QImage> m_images;
    int m_pressed = -1;
    int m_hot = -1;
    bool m_userDrag = false;
    bool m_reverting = false;
};
