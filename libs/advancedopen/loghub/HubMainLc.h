#pragma once

#include "libs/advancedopen/loghub/HubLoggerInfo.h"
#include "libs/advancedopen/window/LcRowIcon.h"
#include "libs/advancedopen/window/RedrawWndInterface.h"

#include <memory>
#include <vector>

class VnGraphAdvancedOpenCallbacks;

namespace vnadvopen {

class HubMainWnd;

using HubLoggerInfos = std::vector<std::shared_ptr<HubLoggerInfo>>;

// The search page's result list: one row per chart shown (download mark, model, serial, name,
// first and last data time in the host's format); a row's data word is its chart's index in the
// shown charts. Command 40021 (and a double-click) downloads the selected charts.
class HubMainLc : public LcRowIcon, public RedrawWndInterface {
    Q_OBJECT
public:
    static constexpr int Id = 545;
    static constexpr unsigned int IdDownload = 40021;

    HubMainLc(QWidget* parent, VnGraphAdvancedOpenCallbacks* host);

    // The marks, columns and layout; 0 when the marks cannot be had.
    int Init();
    void SetMainPage(HubMainWnd* page) { m_main = page; }
    // Shows the charts in their order, every row blank.
    void SetCharts(const HubLoggerInfos& charts);
    // The two time columns written again.
    void Redraw() override;

    int LoadContextMenu(QMenu& menu) override;
    bool OnCommand(unsigned int id) override;
    bool OnUpdateCmdUI(CCmdUI& ui) override;
    bool HasCommandHandler(unsigned int id) const override;
    // Downloads the selected charts from the search page's server; each row's mark tells how its
    // chart went.
    void OnDownload();

    const HubLoggerInfos& Charts() const { return m_charts; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Model and name by code unit, serial and times as unsigned numbers; ties and column 0 by
    // the data word.
    int OnCompareItems(quintptr data1, quintptr data2, int column) override;

private:
    // The host's text of a chart's time (server seconds) shifted by its time difference; empty
    // for 0, the time of a chart without records.
    QString FormatTime(std::uint32_t serverTime, std::int32_t timeDiff) const;
    void ShowTimes(int row);

    VnGraphAdvancedOpenCallbacks* m_host;
    HubMainWnd* m_main = nullptr;
    HubLoggerInfos m_charts;
};

}  // namespace vnadvopen
