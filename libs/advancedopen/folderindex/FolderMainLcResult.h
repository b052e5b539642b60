#pragma once

#include "libs/advancedopen/folderindex/IndexRecords.h"
#include "libs/advancedopen/window/LcBase.h"
#include "libs/advancedopen/window/RedrawWndInterface.h"
#include "libs/advancedopen/window/SearchRecords.h"

#include <QIcon>

#include <array>
#include <deque>
#include <vector>

class VnGraphAdvancedOpenCallbacks;

namespace vnadvopen {

// The result list of the folder page: one row per logger found (model, serial, name, first and
// last data time), an icon per row for the state of its open, sorting by one column, and the
// open and file-list commands. Its rows are its own (the list holds only their count); a row's
// data is its index in the search's rows.
class FolderMainLcResult : public LcBase, public RedrawWndInterface {
    Q_OBJECT
public:
    static constexpr unsigned int IdOpen = 40002;
    static constexpr unsigned int IdFileList = 40026;

    // The state icon of a row.
    enum OpenState { NotOpened, Queued, Sent, Failed };

    FolderMainLcResult(QWidget* parent, VnGraphAdvancedOpenCallbacks* host);

    // The icons, columns and layout; 0 when the icons cannot be had.
    int Init();
    // Shows the rows of a search made with the settings, in their order.
    void SetResults(const PrmFavorite& settings, const std::deque<Extract::SearchResult>& rows);
    // The two time columns formatted again (the host's date format or time offset changed).
    void Redraw() override;
    // Opens the selected rows in the host as one batch.
    void OnOpen();
    // Shows the files of the selected rows.
    void OnFileList();
    // The files behind the selected rows, in ordinal order, each once.
    std::vector<QString> SelectedFiles() const;

    // The row shown at `item`.
    int RowOf(int item) const { return m_order[std::size_t(item)]; }
    OpenState StateOf(int row) const { return m_states[std::size_t(row)]; }
    const std::deque<Extract::SearchResult>& Rows() const { return m_rows; }

    PrmFavorite settings;  // of the search shown; merge and round-time follow later attempts

    bool OnCommand(unsigned int id) override;
    bool OnUpdateCmdUI(CCmdUI& ui) override;
    bool HasCommandHandler(unsigned int id) const override;

protected:
    QString OnGetItemText(int item, int subItem) const override;
    QIcon OnGetItemImage(int item, int subItem) const override;
    void OnSortOwnerData(int column, bool ascending) override;
    // Serial as unsigned numbers, times as signed ones, model and name by code unit; ties and
    // column 0 by row index.
    int OnCompareItems(quintptr data1, quintptr data2, int column) override;

private:
    // The rows shown at the selected items.
    std::vector<int> SelectedRows() const;
    // The host's text of the time; empty for Extract::NoDataTime.
    QString FormatTime(std::int32_t seconds) const;

    VnGraphAdvancedOpenCallbacks* m_host;
    std::deque<Extract::SearchResult> m_rows;
    std::vector<int> m_order;            // row index of each item
    std::vector<OpenState> m_states;     // per row
    std::vector<std::array<QString, 2>> m_times;  // first and last data time per row
    std::array<QIcon, 4> m_icons;        // per OpenState
};

}  // namespace vnadvopen
