#pragma once

// The environment call of a Log Hub server: its host name.

#include "libs/advancedopen/loghub/HubApi.h"
#include "libs/advancedopen/loghub/HubRequest.h"

namespace vnadvopen {

class HubApiEnvRequest : public HubRequest<HubApiEnvRequest> {
public:
    static constexpr char kName[] = "HubApiEnvRequest";
    static constexpr std::size_t kReplyLimit = std::size_t{1} << 20;
    static constexpr bool kDecodesGzip = false;

    // No header text and no body.
    HRESULT SendRequest();
    // Reads `answer` into `hostName`: -2 empty, -3 not a JSON object, -10 no text "hostName".
    void ParseResponse();

    QString hostName;
};

class HubApiEnv : public HubApi<HubApiEnvRequest> {
public:
    void Prepare() override {}
    HRESULT Send(HubApiEnvRequest& request) override { return request.SendRequest(); }
    void OnComplete(HubApiEnvRequest& request) override { hostName = request.hostName; }

    QString hostName;
};

}  // namespace vnadvopen
