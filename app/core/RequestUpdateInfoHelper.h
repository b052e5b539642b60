#pragma once

#include <QString>

#include <atomic>
#include <memory>

namespace WinHttpHelper {
class Session;
}

// The update-information request's parameters, filled on the user-interface thread before the
// worker starts, and the answer of the last attempt, written by the worker. `busy` and `cancel`
// are the only members that both threads touch while the worker runs.
class RequestUpdateInfoHelper {
public:
    // Told the answer of a request that was not cancelled, on the worker thread.
    class OnEventListener {
    public:
        virtual ~OnEventListener() = default;
        // This base ignores the answer.
        virtual void OnReceived(bool succeeded, bool hasNewerVersion, const QString& downloadInformationUrl);
    };

    // The worker: RequestUpdateInfo::SendRequest, `busy` cleared, then, unless `cancel` is set,
    // the listener told whether `status` is 200.
    void Run();

    const WinHttpHelper::Session* session = nullptr;  // null: every attempt fails to connect
    QString serverName;
    int port = 80;
    QString apiPath;
    QString applicationId;
    QString version;   // "1.16.0"
    QString language;  // "JPN"
    int status = 0;    // the answer's "status"; negative when it could not be read
    int hasNewerVersion = 0;
    QString downloadInformationUrl;
    std::atomic<int> busy{0};    // 1 while the worker runs
    std::atomic<int> cancel{0};  // set to end the request at once; no listener is then called
    std::shared_ptr<OnEventListener> listener = std::make_shared<OnEventListener>();
    // The system's description whose PRETTY_NAME names the OS in the query.
    QString osReleasePath = QStringLiteral("/etc/os-release");
};
