/*
 * Sends the environment request bare and reads the host name from the answer; HubApiEnv takes it
 * from the request on completion.
 */
#include "libs/advancedopen/loghub/HubApiEnv.h"

#include "libs/advancedopen/loghub/HubJson.h"

namespace vnadvopen {

HRESULT HubApiEnvRequest::SendRequest()
{
    return SendWith(QString(), {});
}

void HubApiEnvRequest::ParseResponse()
{
    if (answer.empty())
        throw ParseResponseError{-2, {}};
    picojson::value holder;
    const picojson::object* root = HubParseObject(answer, holder);
    if (!root)
        throw ParseResponseError{-3, {}};
    hostName = hubjson::Text(*root, "hostName", -10);
}

}  // namespace vnadvopen
