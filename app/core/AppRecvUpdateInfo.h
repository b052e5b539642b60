#pragma once

// The daily update-information check: its settings in the profile (section
// "Settings\UpdateInfo"), the service as the start-up parameter files name it, the request on a
// worker thread and its answer.

#include "app/core/RequestUpdateInfoHelper.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class AppRecvUpdateInfo {
public:
    // The answer of the last request that was not cancelled. The worker stores it under the
    // owner's lock; the user-interface thread reads it under the same lock (GetDownloadInfoUrl).
    class OnReceivedListener : public RequestUpdateInfoHelper::OnEventListener {
    public:
        explicit OnReceivedListener(AppRecvUpdateInfo& owner) : owner(owner) {}
        // On the worker: the owner's recvTime becomes now; the answer is stored, `running` cleared
        // and the three profile values written.
        void OnReceived(bool succeeded, bool hasNewerVersion, const QString& downloadInformationUrl) override;

        AppRecvUpdateInfo& owner;
        int succeeded = 0;
        std::atomic<int> running{0};  // from the start of a request until its answer is stored
        int upToDate = 0;
        QString downloadInformationUrl;
    };

    static constexpr char16_t kSection[] = u"Settings\\UpdateInfo";
    static constexpr char16_t kConfirmedAutoRecv[] = u"ConfirmedAutoRecv";
    static constexpr char16_t kAutoRecv[] = u"AutoRecv";
    static constexpr char16_t kRecvTime[] = u"RecvTime";

    AppRecvUpdateInfo();
    // Ends a running request first (CancelRequest).
    ~AppRecvUpdateInfo();
    AppRecvUpdateInfo(const AppRecvUpdateInfo&) = delete;
    AppRecvUpdateInfo& operator=(const AppRecvUpdateInfo&) = delete;

    // Reads the three profile values. "RecvTime" is 8 bytes; 4 bytes are the low half; any other
    // size reads as 0.
    void Load();
    // Writes the three profile values ("RecvTime" as 8 bytes).
    void Save() const;
    // Whether the local day, month or year of `recvTime` differs from those of `now` (a time
    // that cannot be taken apart counts as day, month and year 0).
    bool IsDue(std::time_t now = std::time(nullptr)) const;
    // The first-start question (dialog 567, owned by the application's dialog owner): its check
    // box, set from `autoRecv`, becomes `autoRecv`; `confirmedAutoRecv` = 1; the profile written.
    void ConfirmAutoRecv();
    // Starts a request on a worker thread and returns at once; nothing when one is running, or
    // when one was cancelled. Each request takes the application's HTTP session anew (it reopens
    // a session closed meanwhile).
    void Request();
    // Ends a running request: sets its cancel flag and waits, in 15 ms steps and without a time
    // limit, until the worker has ended. The request's attempts are closed at once.
    void CancelRequest();
    // The state of the last request, read at once under the lock.
    struct Answer {
        bool valid = false;     // the server replied with status 200
        bool busy = false;      // a request runs
        bool upToDate = false;  // the valid answer names no newer version
        QString downloadInfoUrl;  // of a valid answer
    };
    Answer ReadAnswer() const;
    // Runs `work` on the user-interface thread once no request runs: at once when none runs,
    // else queued after the running one's worker has ended (and again after a request started
    // meanwhile).
    void RunWhenIdle(std::function<void()> work);
    // The download-information address of the last successful answer; empty otherwise.
    QString GetDownloadInfoUrl() const;
    // Whether the last answer succeeded and names a newer version than this program.
    bool HasNewerVersion() const;

    QString serverName;     // host
    int port = 80;
    QString apiPath;        // request path
    QString applicationId;  // sent with each request
    std::atomic<int> confirmedAutoRecv{0};  // the first-start question was answered
    std::atomic<int> autoRecv{1};           // check at start-up
    std::atomic<std::int64_t> recvTime{0};  // seconds since 1970 of the last answered request
    RequestUpdateInfoHelper helper;
    std::shared_ptr<OnReceivedListener> listener;  // made by the first request

private:
    // On the worker, at its end: the work waiting for it handed to the user-interface thread.
    void EndWorker();

    mutable std::mutex lock_;  // the listener's answer, workerRunning_ and idleWork_
    bool workerRunning_ = false;
    std::vector<std::function<void()>> idleWork_;
    // Receives the queued work; made and destroyed on the user-interface thread.
    std::unique_ptr<QObject> context_;
    std::thread worker_;
};
