#pragma once

#include "app/core/DataTableViewSetting.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class DlgDataTableFind;
class DlgDataTableSetup;
class LCDataTable;
class QAction;
class QLineEdit;
class QToolBar;

// One channel-information item: a column of the options dialog's channel list and, except item
// 0, an information row of the data table.
struct DataTableInfoItem {
    QString label;
    int order = 0;
    int width = 100;
    int defaultWidth = 100;
    bool visible = false;
    bool defaultVisible = false;
};

// How the data table is divided into pages.
struct DataTablePageSetting {
    bool specifyNumber = true;  // false: one page
    int unit = 0;               // 0 rows per page, 1 time per page
    int rowsPerPage = 100;
    int secondsPerPage = 3600;  // or -1 a week from Sunday, -2 from Monday
};

// What the pane shows on the graph: the band of the page and of the rows in view.
class IDataTableGraph {
public:
    virtual ~IDataTableGraph() = default;
    // Seconds of the time axis; the graph is repainted.
    virtual void SetHighlightTimes(double pageFirst, double pageLast, double visibleFirst, double visibleLast) = 0;
    virtual void SetHighlightVisible(bool visible) = 0;
};

// The data-table pane's content: its tool bar with the page box above the list of the table, the
// paging state, the view options and the channel-information items (kept in the profile section
// "Settings\WndDataTable"), the search dialog, the options dialog and the band of the current page
// on the graph. User-interface thread only.
class WndDataTable : public QWidget {
    Q_OBJECT
public:
    static constexpr int kInfoItemCount = 14;
    static constexpr unsigned int kToolBarId = 556;
    static constexpr unsigned int kToolBarImages = 279;

    // Commands of the tool bar, the list and its pop-up.
    enum Command : unsigned int {
        kSaveCsv = 32856,
        kCopy = 32796,
        kSetup = 32799,
        kFirstPage = 32840,
        kPreviousPage = 32843,
        kNextPage = 32842,
        kLastPage = 32841,
        kPageBox = 32839,
        kFind = 32810,
        kHighlight = 32866,
        kInvalidData = 32876,
        kSelectAll = 32858,
        kShowPageInGraph = 32812,
    };

    // `graph`: where the band goes (null: nowhere); the caller keeps it alive.
    explicit WndDataTable(IDataTableGraph* graph, QWidget* parent = nullptr);
    ~WndDataTable() override;

    LCDataTable* GetList() const { return m_list; }
    QToolBar* GetToolBar() const { return m_toolBar; }
    QLineEdit* GetPageBox() const { return m_pageBox; }
    DlgDataTableFind* GetFindDialog() const { return m_find; }
    QAction* GetAction(unsigned int id) const;

    // The table rebuilt now while the pane is shown, else when it is shown next; its page box and
    // band follow.
    void RefreshAll();
    // RefreshAll when the table was not built from the application's channels that have a column
    // now, and is not waiting to be rebuilt already.
    void RefreshIfChannelsChanged();
    // The pane's visibility as the docking window reports it.
    void OnVisibilityChanged(bool visible);
    void UpdatePageBox();
    void UpdateGraphHighlight();
    // Shows the page, clamped to the pages there are.
    void GoToPage(int page);
    int GetPageCount() const;
    void ToggleHighlightArea();
    void ToggleInvalidData();
    // The options dialog; true when it ended with OK.
    bool OnSetup();
    // The enable and check states of the tool bar's items.
    void UpdateCommandStates();

    bool OnCommand(unsigned int id);
    // Runs the command later, as a posted message.
    void PostCommand(unsigned int id);

    void LoadSettings();
    void SaveSettings();

    std::vector<DataTableInfoItem> items;
    bool elapsedTime = false;
    bool reverseOrder = false;
    DataTablePageSetting pageSetting;
    bool visibleAddedCh = false;
    bool highlightArea = false;
    DataTableViewSetting viewSetting;
    int currentPage = 0;

    // The options dialog's run (tests put their own); answers whether it ended with OK.
    std::function<bool(DlgDataTableSetup&)> runSetup;

    // The 14 items with their labels and the defaults of strings 1011 and 1012.
    static std::vector<DataTableInfoItem> DefaultItems();

private:
    void CreateToolBar();
    // Shows the page when it differs from the current one; then the page box (which may still hold
    // what was typed into it), the search marks and the band.
    void ShowPageIfChanged(int page);
    // Rebuilds the list now: its page, box and band; a current page beyond the new pages becomes
    // the last one.
    void Rebuild();

    IDataTableGraph* m_graph;
    QToolBar* m_toolBar = nullptr;
    QLineEdit* m_pageBox = nullptr;
    LCDataTable* m_list = nullptr;
    DlgDataTableFind* m_find = nullptr;
    std::vector<QAction*> m_actions;
    bool m_visible = false;
    bool m_pendingRefresh = false;
};
