#pragma once

#include "app/core/VngListCtrl.h"

#include <QImage>
#include <QPoint>

#include <array>
#include <vector>

// The channel table of the channel pane: one row per application channel, in the application's
// channel order, with two clickable state icons (shown in the graph, shown in the data table) and
// seventeen channel-information columns. The user selects channels here for the channel commands;
// every change runs as one macro-recordable command (one undo step), and the table is refilled by
// Refresh after each command. Rows move by a drag inside the list. User-interface thread only.
class LCChTable : public VngListCtrl {
    Q_OBJECT
public:
    static constexpr int kControlId = 420;
    static constexpr unsigned int kGraphIcon = 282;      // 32 x 16: on half, greyed half
    static constexpr unsigned int kDataTableIcon = 281;
    static constexpr int kColumnCount = 18;              // the icon column and cells 0 to 16

    enum Command : unsigned int {
        IdProperties = 32849,
        IdShowGraph = 32875,
        IdShowDataTable = 32874,
        IdCopy = 32796,
        IdSelectAll = 32858,
        IdDelete = 32804,
        IdMergeDeleteSources = 32915,
        IdMergeKeepSources = 32916,
        IdTimeOffset = 32822,
        IdDeleteData = 32805,
    };

    // What a double click does where it lands.
    enum class DoubleClickAction { None, Properties, ToggleGraph, ToggleDataTable };
    // Where a dragged row would go: before `row` (the row count: at the end; -1: nowhere), and the
    // y of the mark in the list's viewport.
    struct DropTarget {
        int row = -1;
        int markY = 0;
    };

    explicit LCChTable(QWidget* parent = nullptr);
    ~LCChTable() override;

    // The state pictures, the columns with their default layout (column 0 locked) and the list's
    // styles; true at once when done before. False when a picture or the default layout is
    // missing.
    bool Create();
    // Rebuilds the rows from the application's channels; the sort and the top row stay.
    void Refresh();
    // Positions in the application's channel list of the selected rows, in row order.
    std::vector<int> GetSelectedChannels() const;

    // The channel commands on the selection.
    void ShowProperties();
    void SetVisibleGraph(const std::vector<int>& channels, bool show);
    void SetVisibleDataTable(const std::vector<int>& channels, bool show);
    // The visible columns but the icon column, in display order, as text on the clipboard.
    void CopySelection();
    // Asks string 2108, then deletes the selected channels.
    void DeleteSelectedChannels();
    void MergeSelectedDeleteOriginals();
    void MergeSelectedKeepOriginals();
    // The time-offset dialog on the selected channels, modal over the list's window.
    void ShowOffsetTimeDialog();

    // Row height: the list font's height of "Igj" plus 2, at least the 16 pixels of the icons.
    int MeasureItem() const;
    // The state image of the row: 1 shown in the graph, + 2 shown in the data table.
    int GetImageIndex(int row) const;
    const std::array<QImage, 4>& GetImageList() const { return m_images; }
    // Whether the rows stand in channel order (no sort, or ascending by column 0 or 1), so a
    // dropped row's position is its channel's.
    bool RowsInChannelOrder();

    // A double click at viewport x on header column `column` (-1: none), `contentX` from the
    // list's left edge (x plus the horizontal scroll), on a row or not.
    static DoubleClickAction DoubleClickActionAt(int column, int contentX, bool onRow);
    // The drop target of a pointer at viewport y, the list showing rows of `rowHeight` pixels from
    // `topRow` on.
    static DropTarget FindDropTarget(int pointerY, int topRow, int rowHeight, int rowCount);
    // Moves the channel at `source` before the one at `target` as one undo step; nothing for a
    // target of -1, the source itself or a position outside the list.
    void Drop(int source, int target);

    bool OnCommand(unsigned int id) override;
    bool OnUpdateCmdUI(CCmdUI& ui) override;
    bool HasCommandHandler(unsigned int id) const override;
    void OnInitMenuPopup(QMenu* menu) override;

protected:
    int OnCompareItems(quintptr data1, quintptr data2, int column) override;

    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static bool IsTableCommand(unsigned int id);
    // The command's rule; the list runs a command only while it holds.
    bool IsEnabled(unsigned int id) const;
    // The picture a drag shows: a black row with the row's state icons at its left end.
    QImage MakeDragPicture(int row) const;
    void StartDrag();
    void EndDrag();

    bool m_created = false;
    QImage m_graphIcon;
    QImage m_dataTableIcon;
    std::array<QImage, 4> m_images;   // 32 x 16: graph state left, data-table state right
    std::vector<int> m_imageOfChannel;  // by channel index, set by Refresh
    // The last left-button press: its point, row and column (-1: not on a row).
    QPoint m_pressPoint;
    int m_pressRow = -1;
    int m_pressColumn = -1;
    bool m_dragging = false;
    int m_dragSource = -1;
    int m_dragTarget = -1;
    int m_dragMarkY = 0;
    // Computed when the context menu opens.
    bool m_allShownGraph = false;
    bool m_allShownDataTable = false;
};

// Shows the channels at the positions in the property pane, those whose recorded channel has a
// type code or samples; the pane's empty grid when none has. The pane is then brought up.
void ShowChannelsInPropertyPane(const std::vector<int>& channels);
