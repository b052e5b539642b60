#pragma once

// The chart-list call of a Log Hub server: the charts of a period, one record per logger (merge)
// or one per chart.

#include "libs/advancedopen/loghub/HubApi.h"
#include "libs/advancedopen/loghub/HubLoggerInfo.h"
#include "libs/advancedopen/loghub/HubRequest.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vnadvopen {

// What a chart-list request asks for.
struct HubChartListQuery {
    bool merge = false;
    std::int64_t first = 0; // period bounds; 0 leaves the bound out
    std::int64_t last = 0;
    std::int32_t type = 0;  // 0 recorded data, 1 current values
};

class HubApiChartListRequest : public HubRequest<HubApiChartListRequest> {
public:
    static constexpr char kName[] = "HubApiChartListRequest";
    static constexpr std::size_t kReplyLimit = std::size_t{16} << 20;
    static constexpr bool kDecodesGzip = true;

    HRESULT SendRequest(const HubChartListQuery& query);
    // Compact JSON, members in ascending order.
    static std::vector<std::uint8_t> BuildBody(const HubChartListQuery& query);
    // Appends the answer's records to `records` (those before an error stay); throws
    // ParseResponseError with the code alone.
    void ParseResponse();

    HubChartListQuery requestCopy;
    std::vector<std::shared_ptr<HubLoggerInfo>> records;
};

class HubApiChartList : public HubApi<HubApiChartListRequest> {
public:
    void Prepare() override;
    HRESULT Send(HubApiChartListRequest& request) override { return request.SendRequest(requestCopy); }
    // The records move over whatever the result code.
    void OnComplete(HubApiChartListRequest& request) override { charts = std::move(request.records); }

    int unknownVersion = 1;
    QString name;
    QString addr;
    // (the port is HubApi's)
    std::uint8_t majorVersion = 0;
    std::uint8_t minorVersion = 0;
    std::uint8_t revisionVersion = 0;
    int merge = 0;
    std::int64_t first = 0;
    std::int64_t last = 0;
    std::int32_t type = 0;
    std::vector<std::shared_ptr<HubLoggerInfo>> charts;
    HubChartListQuery requestCopy;
};

}  // namespace vnadvopen
