#pragma once

#include "kits/listctrl/PUListCtrl.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class AppCh;
class WndDataTable;

// Colour classes of the data table's cells.
enum DataTableCellKind : int {
    kCellNormal = 0,
    kCellInformation = 1,
    kCellAboveUpper = 2,
    kCellBelowLower = 3,
    kCellFound = 4,         // a search hit on the page shown
    kCellCurrentFound = 5,  // the current search hit
};

// The list of the data-table pane: the merged table of the channels marked for it (the
// application's DataTable), one page at a time: a time column, one column per channel, the
// channel-information rows above the data rows. The list is virtual: it holds a row count, and a
// cell is formatted when it is painted from a window of rows fetched around the view. It copies
// the selected rows as tab-separated text and sets the graph's time axis to the page's span.
// User-interface thread only.
class LCDataTable : public PUListCtrl {
    Q_OBJECT
public:
    static constexpr int kControlId = 420;

    explicit LCDataTable(QWidget* parent = nullptr);
    ~LCDataTable() override;

    // Keeps the pane and reads the default column widths; true.
    bool Create(WndDataTable* pane);
    // Rebuilds the table from the channels marked for it and the pane's paging and order, then
    // shows the pane's current page.
    void Refresh();
    // Fills the list with the page; a page outside the table empties it, columns included.
    void ShowPage(int page);
    // Stores the kind of a cell inside the list (rows x columns); a kind the cell has by itself
    // removes the stored one.
    void SetCellKind(int row, int column, int kind);
    int GetCellKind(int row, int column) const;
    // The rows, tab-separated in column-index order, each ended by CR LF.
    QString GetSelectionText() const;
    void CopySelection();

    // The data rows' times in seconds, ascending, of the page shown (a view of the table's times).
    std::span<const double> GetPageTimes() const { return m_pageTimes; }
    int GetInfoRowCount() const { return m_infoRowCount; }
    // The channel shown in table column `column` - 1; null outside.
    const AppCh* GetShownChannel(int column) const;
    const std::vector<std::shared_ptr<AppCh>>& GetShownChannels() const { return m_shownChannels; }
    // Whether the last Refresh built the table from the channels of the application's list
    // `channels` that have a column now (HasDataTableColumn), in their order, and the page shown
    // shows above its data rows what it would show of them now: their numbers, their information.
    bool IsBuiltFrom(const std::vector<std::shared_ptr<AppCh>>& channels) const;
    // The header's order of the columns (display position -> column).
    std::vector<int> GetColumnOrder();
    bool HasChannel() const;

    bool OnCommand(unsigned int id) override;
    bool OnUpdateCmdUI(CCmdUI& ui) override;
    bool HasCommandHandler(unsigned int id) const override;

protected:
    QString OnGetItemText(int item, int subItem) const override;
    COLORREF OnGetCellTextColor(int row, int column) override;
    COLORREF OnGetCellBkColor(int row, int column) override;
    void OnContextMenu(const QPoint& screenPos) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The data row's values (time, then one per channel), fetched with the rows around it.
    const double* DataRow(int dataRow) const;
    // The kind a data cell has by its value (alarm marks).
    int ValueKind(int dataRow, int column) const;
    QString DataText(int dataRow, int column) const;
    void ShowPageInGraph();
    // What a page shows above its data rows of the channels, in column order: the column titles
    // (the time column's, then each channel's number), then each information row shown, its label
    // and a cell per channel.
    std::vector<std::vector<QString>> HeaderTexts(const std::vector<std::shared_ptr<AppCh>>& channels) const;

    WndDataTable* m_pane = nullptr;
    // The table's columns' channels, in table-column order, as the last Refresh added them.
    std::vector<std::shared_ptr<AppCh>> m_tableChannels;
    std::vector<std::shared_ptr<AppCh>> m_shownChannels;
    // Search marks and other stored kinds by (row, column); every other cell has its own kind.
    std::map<std::pair<int, int>, int> m_marks;
    int m_infoRowCount = 0;
    std::vector<std::vector<QString>> m_headerTexts;  // HeaderTexts of the page shown; empty: none
    int m_defaultTimeWidth = 160;
    int m_defaultChannelWidth = 60;
    std::vector<int> m_columnWidths;
    int m_page = -1;  // the page shown; -1 none
    std::span<const double> m_pageTimes;
    bool m_withMs = false;
    std::int64_t m_elapsedOrigin = 0;  // ms of the earliest sample of the table's channels
    // The rows fetched: data rows m_windowFirst .. + m_windowRows - 1.
    mutable std::vector<double> m_window;
    mutable int m_windowFirst = 0;
    mutable int m_windowRows = 0;
};
