#pragma once

// The chart-value call of a Log Hub server: one page of one chart per exchange, the pages of a
// chart merged, and the rule by which a download walks a chart backwards page by page.

#include "libs/advancedopen/loghub/HubApi.h"
#include "libs/advancedopen/loghub/HubChart.h"
#include "libs/advancedopen/loghub/HubLoggerInfo.h"
#include "libs/advancedopen/loghub/HubRequest.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vnadvopen {

// The header text of the chart-value and chart-list requests.
QString HubJsonHeaderText();

class HubApiChartValueRequest : public HubRequest<HubApiChartValueRequest> {
public:
    static constexpr char kName[] = "HubApiChartValueRequest";
    static constexpr std::size_t kReplyLimit = std::size_t{64} << 20;
    static constexpr bool kDecodesGzip = true;

    HRESULT SendRequest(const HubLoggerInfo& info);
    // The request body for a chart and range: compact JSON, members in ascending order.
    static std::vector<std::uint8_t> BuildBody(const HubLoggerInfo& info);
    // Reads `answer` into `chart`; throws ParseResponseError.
    void ParseResponse();

    HubLoggerInfo info;
    std::shared_ptr<HubChart> chart;
};

// What a download does after a page (HubApiChartValue::JudgePage).
enum class HubPageStep {
    Failed,   // the page failed: the chart ends as failed
    Repeat,   // the host asked for the same page again
    Aborted,  // the host aborted the chart
    NextPage, // the next, older page is to be asked for
    Complete, // the chart has been fetched whole
};

class HubApiChartValue : public HubApi<HubApiChartValueRequest> {
public:
    void Prepare() override;
    HRESULT Send(HubApiChartValueRequest& request) override;
    void OnComplete(HubApiChartValueRequest& request) override;

    // Start of a chart: the server to ask, the merged chart emptied, the range of the whole
    // chart, the host's record limit and the chart's type.
    void StartChart(WinHttpHelper::Session* httpSession, const QString& serverAddress,
                    int serverPort, std::int32_t valueLimit);
    // Before each page runs on a worker: running, no cancel, no result yet.
    void StartPage();
    // Judges the page that has run. A good page's answer goes to `handToHost` (when not empty),
    // whose answer decides: -1 repeat, -2 and -3 abort, else accepted. An accepted page moves the
    // range's end before the earliest data so far; a page that brought nothing earlier than the
    // page before it ends the chart, so that a server that ignores "last" is not asked for ever.
    HubPageStep JudgePage(const std::function<std::int64_t(const std::vector<std::uint8_t>&)>& handToHost);

    HubLoggerInfo chart;
    std::uint32_t currentFirst = 0;
    std::uint32_t currentLast = 0;
    std::int32_t currentType = 0;
    std::int32_t currentLimit = 0;
    std::shared_ptr<HubChart> mergedChart;
    std::function<void(bool)> chartDone; // true: fetched whole; false: failed or aborted
    HubLoggerInfo requestCopy;
    std::vector<std::uint8_t> answer;    // the last good answer body

private:
    std::int64_t m_previousEarliest = -1;
};

}  // namespace vnadvopen
