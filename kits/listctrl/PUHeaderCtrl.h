#pragma once

// The header of every list of the system: per-column locks (never hidden from the column menu,
// never dragged, never resized), columns shown and hidden without losing their widths, and an
// item drawing with sort arrows.

#include "platform/widgets/CMFCHeaderCtrl.h"

#include <vector>

class PUHeaderCtrl : public CMFCHeaderCtrl {
    Q_OBJECT
public:
    // One per header item, kept parallel to the items by index (not by display position).
    struct Column {
        int visible = 1;      // 1 shown, 0 hidden
        int hideLocked = 0;   // never in the column menu; show-all and hide-all leave it alone
        int orderLocked = 0;  // cannot be dragged, nothing can be dropped at its position
        int widthLocked = 0;  // the divider cannot be dragged or double-clicked
        int savedWidth = 0;   // width to restore when a hidden column is shown again
    };

    explicit PUHeaderCtrl(QWidget* parent = nullptr);

    // Locks are never cleared; an index outside the records is ignored.
    void SetColumnWidthLocked(int i);
    void SetColumnHideLocked(int i);
    void SetColumnOrderLocked(int i);
    // False outside the records; else whether the column is hidden or locked.
    bool IsWidthLocked(int i) const;
    bool IsOrderLocked(int i) const;
    // No effect outside the records or when the column already has that visibility.
    void SetColumnVisible(int i, bool visible);

    int InsertItem(int index, const HDITEM& item) override;
    bool SetItem(int index, const HDITEM& item) override;
    bool DeleteItem(int index) override;

    int sortArrows = 1;  // sort arrows are drawn only while non-zero
    int busy = 0;        // set while SetColumnVisible itself changes a width
    std::vector<Column> columns;

protected:
    // Around the header's own processing of the requests: OnSetItem before (a hidden column's
    // width goes to its saved width and the header keeps 0), the others after.
    virtual void OnSetItem(int index, HDITEM& item);
    virtual void OnInsertItem(int index, const HDITEM& item);
    virtual void OnDeleteItem(int index);

    void OnDrawItem(CDC* dc, int index, CRect rect, bool pressed, bool highlighted) override;
    bool OnBeginTrack(int index) override;
    bool OnBeginDrag(int index) override;
    bool OnEndDrag(int index, int newOrder) override;

private:
    bool InRecords(int i) const { return i >= 0 && i < int(columns.size()); }
};
