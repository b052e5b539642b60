#pragma once

#include "libs/advancedopen/loghub/HubApiChartValue.h"
#include "libs/advancedopen/loghub/HubWorker.h"
#include "libs/advancedopen/loghub/LogHubInfo.h"
#include "libs/advancedopen/window/DlgProgress.h"

#include <memory>
#include <vector>

class VnGraphAdvancedOpenCallbacks;

namespace vnadvopen {

// Fetches the charts one after the other, page by page on a worker thread, and hands every page
// to the host as one transfer: BeginHubOpen once; per chart GetHubValueLimit, the pages and
// EndHubChart when it is whole; EndHubOpen once at the end, also after a cancel, a failure or the
// host's abort. A chart's done function hears whether it came whole (not for a cancel).
class HubDlgChartValue : public DlgProgress {
    Q_OBJECT
public:
    // The pause, with the user interface running, after each chart before the host ends it.
    static constexpr int ChartPauseMs = 1000;

    HubDlgChartValue(QWidget* parent, VnGraphAdvancedOpenCallbacks* host, LogHubInfoPtr server,
                     std::vector<std::shared_ptr<HubApiChartValue>> charts);
    ~HubDlgChartValue() override;

    void InitProgress() override;
    QString GetCaptionText() override;
    void OnCancelRequest() override;
    // The current chart's share of its range fetched, in the text and the bar.
    void UpdateProgress();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnStartChart();
    void OnChartAnswer();
    void OnNextPage();
    void OnChartDone();
    void RunPage();
    void ChartDone(bool whole);
    void EndTransfer();

    VnGraphAdvancedOpenCallbacks* m_host;
    LogHubInfoPtr m_server;
    std::vector<std::shared_ptr<HubApiChartValue>> m_charts;
    std::size_t m_index = 0;
    HubWorker m_worker;
    bool m_started = false;
};

// The progress of a chart walked back from `last` to `current` over [first, last], in percent:
// at most 100, and 100 for an empty range.
double HubChartProgress(std::uint32_t first, std::uint32_t last, std::uint32_t current);

}  // namespace vnadvopen
