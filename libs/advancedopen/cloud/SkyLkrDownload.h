#pragma once

// The download tasks of the cloud storage: the stored files of one device group as they are, or
// a KS4hx or KS6 device's samples as .kmx images. The dialog reads the item's texts and the
// progress while a task runs and its results after its completion.

#include "libs/advancedopen/cloud/SkyLkrAsync.h"
#include "libs/advancedopen/cloud/SkyLkrBlocks.h"
#include "libs/advancedopen/cloud/SkyLkrKmx.h"
#include "libs/advancedopen/cloud/SkyLkrLogin.h"
#include "libs/advancedopen/cloud/SkyLkrRequests.h"
#include "libs/advancedopen/cloud/SkyLkrValues.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <semaphore>
#include <vector>

namespace SkyLkr {

// The stored files of one device that overlap a period, joined.
struct LISTGroup {
    std::int64_t periodFirst = 0;
    std::int64_t periodLast = 0;
    QString baseName;   // from the latest joined value
    QString model;      // from the first value
    QString deviceName; // from the first value
    std::uint32_t serial = 0;
    std::int64_t start = 0; // local clock
    std::int64_t end = 0;
    int dataKind = 0;
    std::vector<std::shared_ptr<LISTValue>> values;
};

class AsyncDownload : public SkyLkrAsync {
public:
    // One file image; the bytes stay owned by the task.
    struct Result {
        const unsigned char* data = nullptr;
        int size = 0;
        QString name;
    };

    virtual QString GetGroupName() const = 0;
    virtual QString GetBaseName() const = 0;
    virtual std::uint32_t GetSerial() const = 0;
    virtual QString GetModelName() const = 0;
    virtual QString GetDeviceName() const = 0;
    // Local time in seconds.
    virtual double GetFirstTime() const = 0;
    virtual double GetLastTime() const = 0;
    virtual QString GetUserId() const = 0;
    virtual void ResetProgress() = 0;
    virtual int GetProgress() const = 0;
    virtual int GetProgressTotal() const = 0;
    // 1 .kmx group, 2 .kmp group, 0 another group, 3 KS4hx, 4 KS6.
    virtual int GetKind() const = 0;
    // Called after the task has ended.
    virtual std::vector<std::shared_ptr<Result>> GetResults() const = 0;
};

// Fetches a group's stored files, 20 ids per request, at most 4 requests in flight.
class AsyncDownloadLIST final : public AsyncDownload {
public:
    static constexpr int kIdsPerRequest = 20;

    AsyncDownloadLIST(PrmLoginPtr login, std::shared_ptr<LISTGroup> group);

    QString GetGroupName() const override { return {}; }
    QString GetBaseName() const override { return m_group->baseName; }
    std::uint32_t GetSerial() const override { return m_group->serial; }
    QString GetModelName() const override { return m_group->model; }
    QString GetDeviceName() const override { return m_group->deviceName; }
    double GetFirstTime() const override { return static_cast<double>(m_group->start); }
    double GetLastTime() const override { return static_cast<double>(m_group->end); }
    QString GetUserId() const override { return m_login->user_id; }
    void ResetProgress() override { m_fileCount = 0; }
    int GetProgress() const override { return m_fileCount; }
    int GetProgressTotal() const override { return static_cast<int>(m_group->values.size()); }
    int GetKind() const override;
    std::vector<std::shared_ptr<Result>> GetResults() const override;

    int Run() override;

private:
    // One request of a batch of ids, holding one count of `inFlight` while it runs.
    void RunChore(FGETRequest& request, const std::vector<std::uint32_t>& ids, std::counting_semaphore<>& inFlight);
    void AddProgress(int files) { m_fileCount += files; }

    int m_maxRequests = 4;
    PrmLoginPtr m_login;
    std::shared_ptr<LISTGroup> m_group;
    std::vector<std::shared_ptr<FGETRequest>> m_requests;
    std::map<std::uint32_t, QString> m_names; // file id -> file name
    std::atomic<int> m_fileCount{0};
};

// Fetches a device's samples page by page and makes one image per block of samples. Progress is
// a step counter: 1 before the first page, 2 from the second page on and while the images are
// made, 3 when they are made.
template <typename Info, typename Entry, typename Request, typename File>
class AsyncDownloadDeviceOf : public AsyncDownload {
public:
    static constexpr int kSteps = 3;

    QString GetGroupName() const override { return m_info->groupName; }
    QString GetBaseName() const override { return {}; }
    std::uint32_t GetSerial() const override { return m_info->serial; }
    QString GetModelName() const override { return m_info->model; }
    QString GetDeviceName() const override { return m_info->deviceName; }
    double GetFirstTime() const override { return static_cast<double>(m_entry->firstTime + m_info->timeDiff); }
    double GetLastTime() const override { return static_cast<double>(m_entry->lastTime + m_info->timeDiff); }
    QString GetUserId() const override { return m_login->user_id; }
    void ResetProgress() override { m_step = 0; }
    int GetProgress() const override { return m_step; }
    int GetProgressTotal() const override { return kSteps; }
    std::vector<std::shared_ptr<Result>> GetResults() const override;

    int Run() override;

protected:
    // Throws the client's Exception (E_INVALIDARG) with "<className>::<className> pLogin", "pRINFO",
    // "pDLIST" or "serial" for a null record or an entry of another device.
    AsyncDownloadDeviceOf(const char* className, const QString& author, PrmLoginPtr login,
                          std::shared_ptr<Info> info, std::shared_ptr<Entry> entry);

    // Joins a page's records into the task's runs; ForgetRuns empties them.
    virtual void Collect(Request& request) = 0;
    virtual void ForgetRuns() = 0;
    // Makes the images of the runs into m_files.
    virtual void MakeFiles() = 0;

    QString FileName(std::int64_t startTime) const
    {
        return MakeDownloadFileName(m_info->groupName, m_info->deviceName, m_info->serial, m_info->timeDiff,
                                    startTime);
    }

    QString m_author;
    PrmLoginPtr m_login;
    std::shared_ptr<Info> m_info;
    std::shared_ptr<Entry> m_entry;
    std::vector<std::shared_ptr<File>> m_files;
    std::atomic<int> m_step{0};
};

class AsyncDownloadKS4hx final
    : public AsyncDownloadDeviceOf<HX4RINFOValue, HX4DLISTValue, HX4DLDATARequest, HX4DLDATAFile> {
public:
    AsyncDownloadKS4hx(const QString& author, PrmLoginPtr login, std::shared_ptr<HX4RINFOValue> info,
                       std::shared_ptr<HX4DLISTValue> entry);
    int GetKind() const override { return 3; }

private:
    void Collect(HX4DLDATARequest& request) override;
    void ForgetRuns() override { m_blocks.clear(); }
    void MakeFiles() override;

    std::vector<HX4DLDATABlock> m_blocks;
};

class AsyncDownloadKS6 final
    : public AsyncDownloadDeviceOf<KS6RINFOValue, KS6DLISTValue, KS6DLDATARequest, KS6DLDATAFile> {
public:
    AsyncDownloadKS6(const QString& author, PrmLoginPtr login, std::shared_ptr<KS6RINFOValue> info,
                     std::shared_ptr<KS6DLISTValue> entry);
    int GetKind() const override { return 4; }

private:
    void Collect(KS6DLDATARequest& request) override;
    void ForgetRuns() override;
    void MakeFiles() override;

    std::vector<KS6DLDATABlock> m_blocks;
    KS6DLDATAMonitor m_monitor;
};

} // namespace SkyLkr
