#pragma once

// A report list: columns (the header's items), rows with sub-item texts and a data word, check
// boxes, multiple selection, per-cell colours and fonts through hooks, sorting through a compare
// hook, grid lines, and an owner-data mode in which the list holds only a row count and asks
// OnGetItemText for the cells it shows (lists of a million rows).

#include "platform/draw/GdiTypes.h"
#include "platform/widgets/CMFCHeaderCtrl.h"
#include "platform/widgets/CmdTarget.h"

#include <QIcon>
#include <QPointer>
#include <QTreeView>

#include <functional>
#include <memory>
#include <vector>

inline constexpr DWORD LVS_EX_GRIDLINES = 0x1;
inline constexpr DWORD LVS_EX_SUBITEMIMAGES = 0x2;
inline constexpr DWORD LVS_EX_CHECKBOXES = 0x4;
inline constexpr DWORD LVS_EX_HEADERDRAGDROP = 0x10;
inline constexpr DWORD LVS_EX_FULLROWSELECT = 0x20;
inline constexpr DWORD LVS_EX_INFOTIP = 0x400;  // a cell's text as its tool tip
inline constexpr DWORD LVS_EX_DOUBLEBUFFER = 0x10000;

inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;

inline constexpr UINT LVIS_FOCUSED = 0x1;
inline constexpr UINT LVIS_SELECTED = 0x2;
inline constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT i) { return i << 12; }  // 1 unchecked, 2 checked

inline constexpr UINT LVNI_ALL = 0x0;
inline constexpr UINT LVNI_SELECTED = 0x2;
inline constexpr UINT LVIF_STATE = 0x8;

// "Use the list's own colour" for the cell colour hooks.
inline constexpr COLORREF CLR_DEFAULT = 0xFF000000u;

// A change of one item's state: the selection bits for a selection change, the state-image bits
// for a check-box change. iItem -1: every item (owner-data lists changing many rows at once).
struct NMLISTVIEW {
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = LVIF_STATE;
    quintptr lParam = 0;
};

class ListCtrlModel;

class CMFCListCtrl : public QTreeView, public CCmdTarget {
    Q_OBJECT
public:
    // ownerData: rows are counted, not stored (SetItemCount, OnGetItemText).
    explicit CMFCListCtrl(QWidget* parent = nullptr, bool ownerData = false);
    ~CMFCListCtrl() override;

    virtual CMFCHeaderCtrl& GetHeaderCtrl();
    void SetExtendedStyle(DWORD style);
    DWORD GetExtendedStyle() const { return m_exStyle; }
    bool IsOwnerData() const { return m_ownerData; }

    // Columns.
    int InsertColumn(int column, const QString& heading, int format = LVCFMT_LEFT, int width = -1);
    bool DeleteColumn(int column);
    int GetColumnCount();
    bool SetColumnWidth(int column, int width);
    int GetColumnWidth(int column);
    // False for a column that does not exist.
    bool GetColumnText(int column, QString& text);

    // Rows.
    int GetItemCount() const;
    // The index of the new row (appended when `item` is past the end).
    int InsertItem(int item, const QString& text);
    bool DeleteItem(int item);
    bool DeleteAllItems();
    bool SetItemText(int item, int subItem, const QString& text);
    QString GetItemText(int item, int subItem) const;
    bool SetItemData(int item, quintptr data);
    quintptr GetItemData(int item) const;
    // Owner data: the number of rows.
    void SetItemCount(int count);

    // Check boxes (LVS_EX_CHECKBOXES).
    bool SetCheck(int item, bool check = true);
    bool GetCheck(int item) const;

    // Selection and focus (LVIS_SELECTED, LVIS_FOCUSED).
    bool SetItemState(int item, UINT state, UINT mask);
    UINT GetItemState(int item, UINT mask) const;
    // The next row after `start` (-1: from the first) with the flags; -1 when none.
    int GetNextItem(int start, UINT flags) const;
    int GetSelectedCount() const;
    bool EnsureVisible(int item);
    int GetTopIndex() const;
    int GetCountPerPage() const;
    void SetRedraw(bool redraw);

    // Sorting: by the compare hook on the rows' data words, negated for descending order.
    void Sort(int column, bool ascending = true, bool add = false);
    void EnableMultipleSort(bool enable) { m_multipleSort = enable; }
    bool SortItems(const std::function<int(quintptr, quintptr)>& compare);

    // Posts a command to this list, as a menu choice does.
    void PostCommand(unsigned int id);

Q_SIGNALS:
    // Every item change, after the list's own handling.
    void ItemChanged(const NMLISTVIEW& change);

protected:
    // Owner data: the text of a cell.
    virtual QString OnGetItemText(int item, int subItem) const;
    // The picture a cell shows before its text (LVS_EX_SUBITEMIMAGES beyond column 0); none here.
    virtual QIcon OnGetItemImage(int item, int subItem) const;
    // Owner data: the owner orders its rows for the header's sort (the list holds none to order).
    virtual void OnSortOwnerData(int column, bool ascending);
    virtual COLORREF OnGetCellTextColor(int row, int column);
    virtual COLORREF OnGetCellBkColor(int row, int column);
    // Null: the list's font.
    virtual const QFont* OnGetCellFont(int row, int column, quintptr data);
    virtual int OnCompareItems(quintptr data1, quintptr data2, int column);
    // An item's state changed (reflected to the list before its parent hears of it).
    virtual void OnItemChanged(const NMLISTVIEW& change);
    // The context menu at a screen position (on the list or its header).
    virtual void OnContextMenu(const QPoint& screenPos);
    // Puts GetHeaderCtrl() on the list; a derived list with its own header calls it again.
    void InitHeader();

    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    friend class ListCtrlModel;

    void NotifyItemChanged(const NMLISTVIEW& change);
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

    std::unique_ptr<ListCtrlModel> m_model;
    QPointer<CMFCHeaderCtrl> m_defaultHeader;  // owned by the view while it is the header
    DWORD m_exStyle = 0;
    bool m_ownerData;
    bool m_multipleSort = false;
};
