#pragma once

// One call of a Log Hub server on a worker thread: connection, request, wait, redirects and
// retries, over the HTTP client. The request class supplies the exchange (HubRequest.h).

#include "kits/http/WinHttpRequest.h"

#include <QSet>
#include <QString>

#include <atomic>
#include <functional>

namespace vnadvopen {

// Results of HubApi::Execute; 0 when an exchange completed (a good or bad answer, or a reported
// request error).
enum HubExecuteResult : int {
    kHubNoConnection = -1,
    kHubRequestNotOpened = -2,
    kHubRequestNotSent = -3,
    kHubRedirectLoop = -10,
    kHubBadRedirect = -11,
    kHubNoAnswer = -99,
};

// The next attempt's server, port and path from a 301's Location: 0, kHubRedirectLoop for a
// location followed before (the location is remembered), or kHubBadRedirect for one that is not
// an absolute plain-HTTP address with a host.
int HubFollowRedirect(const QString& location, QSet<QString>& followed, QString& server, int& port,
                      QString& path);

template <class Request>
class HubApi {
public:
    HubApi() = default;
    virtual ~HubApi() = default;
    HubApi(const HubApi&) = delete;
    HubApi& operator=(const HubApi&) = delete;

    // Copies the call's parameters into the form the request sends.
    virtual void Prepare() = 0;
    // Gives the request its parameters and sends it; 0 or a negative HRESULT.
    virtual HRESULT Send(Request& request) = 0;
    // Takes over the answer of an exchange that got HTTP status 200.
    virtual void OnComplete(Request& request) = 0;

    // Runs the call on the calling (worker) thread; 0 or a HubExecuteResult. The result code and
    // error text are this run's.
    int Execute();
    // A worker thread's procedure: Execute, its result kept, the running flag cleared, then the
    // completion function as the last act.
    void RunWorker();

    WinHttpHelper::Session* session = nullptr; // not owned
    QString server;
    int port = 80;
    QString path;
    int resultCode = 0;            // the request's result code after a completed exchange
    std::atomic<int> running{0};   // 1 while a worker runs the call
    std::atomic<int> cancel{0};    // non-zero: the running exchange is cut off
    std::function<void()> completion;
    int exchangeResult = 0;        // of the last Execute
    QString errorText;             // why the call failed; empty when it did not
};

template <class Request>
int HubApi<Request>::Execute()
{
    constexpr int kAttempts = 10;
    QString host = server;
    int hostPort = port;
    QString object = path;
    QSet<QString> followed;
    // A call may run again: nothing of an earlier run is reported as this run's.
    resultCode = 0;
    errorText.clear();
    Prepare();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        WinHttpHelper::Connection connection;
        if (!session || connection.Initialize(*session, host, hostPort) < 0)
            return kHubNoConnection;
        Request request;
        if (request.Initialize(connection, QStringLiteral("POST"), object, 0) < 0)
            return kHubRequestNotOpened;
        if (Send(request) < 0)
            return kHubRequestNotSent;
        WinHttpHelper::WaitForExchange(request, cancel);
        if (request.httpStatus == 200) {
            resultCode = request.resultCode;
            OnComplete(request);
            // A read cut off by the network, a cancel or an answer beyond its bound.
            if (errorText.isEmpty())
                errorText = request.errorText;
            return 0;
        }
        if (request.httpStatus == 301) {
            const int followedTo = HubFollowRedirect(
                WinHttpHelper::QueryHeaderText(request.GetHandle(), WINHTTP_QUERY_LOCATION),
                followed, host, hostPort, object);
            if (followedTo < 0)
                return followedTo;
        } else if (!request.errorText.isEmpty()) {
            errorText = request.errorText;
            return 0;
        }
    }
    return kHubNoAnswer;
}

template <class Request>
void HubApi<Request>::RunWorker()
{
    exchangeResult = Execute();
    running = 0;
    if (completion)
        completion();
}

}  // namespace vnadvopen
