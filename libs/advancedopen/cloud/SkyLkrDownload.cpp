/*
 * Runs the cloud downloads on a worker. A stored-file task splits its group's file ids into
 * batches and opens one request per batch. It then sends them from a task group, with a semaphore
 * bounding how many are in flight, and its results point into the requests' values. A device task
 * asks for its samples page by page from the entry's first time to its last, drops records a page
 * repeats, lets the subclass join them into runs and, after the last page, turns the runs into
 * file images.
 */
#include "libs/advancedopen/cloud/SkyLkrDownload.h"

#include "libs/advancedopen/cloud/SkyLkrHttp.h"

#include <oneapi/tbb/task_group.h>

#include <deque>
#include <set>
#include <utility>


namespace SkyLkr {

namespace {

using varnel::WinHttp::Exception;
using varnel::WinHttp::kE_INVALIDARG;

// Holds one count of the semaphore while it lives.
class SemaphoreCount {
public:
    // Blocks until a count is free; the destructor gives it back on every return path.
    explicit SemaphoreCount(std::counting_semaphore<>& semaphore) : m_semaphore(semaphore) { m_semaphore.acquire(); }
    ~SemaphoreCount() { m_semaphore.release(); }
    SemaphoreCount(const SemaphoreCount&) = delete;
    SemaphoreCount& operator=(const SemaphoreCount&) = delete;

private:
    std::counting_semaphore<>& m_semaphore;
};

// (time, data number) of the records that a page brought at or after its continuation time.
using RecordKeys = std::set<std::pair<std::int64_t, std::int64_t>>;

// A page goes on from the continuation time inclusively, so one that ended inside a time brings
// that time's records again: those the page before brought are dropped, so that no record is
// taken twice (a repeated one would start a new block or monitor run). Returns the keys of the
// records at or after the page's own continuation, for the page after it.
template <typename Record>
RecordKeys DropReceived(std::deque<Record>& records, const RecordKeys& received, std::int64_t next)
{
    // E.g. page 1 continues at 500 having brought (500, 7) and (500, 8); page 2 starts at 500 and
    // brings (500, 7) to (500, 9), so only (500, 9) stays.
    std::erase_if(records, [&received](const Record& record) {
        // Numbers widen to int64 so that uint16_t and int32_t records share one key type.
        return received.contains({record.time, std::int64_t(record.number)});
    });
    RecordKeys atNext;
    for (const Record& record : records)
        if (record.time >= next)
            atNext.emplace(record.time, std::int64_t(record.number));
    return atNext;
}

template <typename File>
std::shared_ptr<AsyncDownload::Result> ResultOf(const File& file)
{
    // The result points into the file's bytes, which live as long as the task keeps the file in
    // m_files.
    return std::make_shared<AsyncDownload::Result>(
        AsyncDownload::Result{file.bytes.data(), static_cast<int>(file.bytes.size()), file.name});
}

} // namespace

AsyncDownloadLIST::AsyncDownloadLIST(PrmLoginPtr login, std::shared_ptr<LISTGroup> group)
    : m_login(std::move(login)), m_group(std::move(group))
{
    if (!m_login || !m_group)
        throw Exception{kE_INVALIDARG, QString()};
}

int AsyncDownloadLIST::GetKind() const
{
    // Only the .kmx and .kmp kinds are passed on; any other data kind reads as 0.
    return m_group->dataKind == kDataKindKmx || m_group->dataKind == kDataKindKmp ? m_group->dataKind : 0;
}

int AsyncDownloadLIST::Run()
{
    // Cleared so that a task run again starts from nothing.
    m_requests.clear();
    m_names.clear();
    m_fileCount = 0;

    // Every request is opened before any is sent, so that a failure to open one leaves no chore
    // running.
    std::vector<std::vector<std::uint32_t>> batches;
    for (std::size_t i = 0; i < m_group->values.size(); ++i) {
        // E.g. 45 values make batches of 20, 20 and 5, hence three requests.
        if (i % kIdsPerRequest == 0)
            batches.emplace_back();
        const LISTValue& value = *m_group->values[i];
        const auto id = static_cast<std::uint32_t>(value.fileId);
        batches.back().push_back(id);
        // A file id that appears twice keeps the later name.
        m_names[id] = value.fileName;
    }
    for (std::size_t i = 0; i < batches.size(); ++i) {
        auto request = std::make_shared<FGETRequest>();
        request->Initialize(*m_login);
        m_requests.push_back(std::move(request));
    }

    // With m_maxRequests at 4, a fifth chore waits in SemaphoreCount until one ends.
    std::counting_semaphore<> inFlight(m_maxRequests);
    tbb::task_group chores;
    for (std::size_t i = 0; i < batches.size(); ++i)
        chores.run([this, &inFlight, request = m_requests[i], ids = batches[i]] { RunChore(*request, ids, inFlight); });
    chores.wait();
    // Failures are recorded per request through AddError, not in the result.
    return 0;
}

void AsyncDownloadLIST::RunChore(FGETRequest& request, const std::vector<std::uint32_t>& ids,
                                 std::counting_semaphore<>& inFlight)
{
    // Held through the send and the wait, so no more than the semaphore's count of requests are
    // outstanding.
    const SemaphoreCount count(inFlight);
    request.SetDataKind(m_group->dataKind);
    request.SetFileIds(ids);
    request.SendRequest(m_login->user_id, m_login->pwd);
    WaitRequest(request);
    // A cancelled chore records neither an error nor progress.
    if (GetState() == kCancelRequested)
        return;
    if (request.Success() == 0)
        AddError(request);
    // Counted even when the request failed, so the progress still reaches the group's file count.
    AddProgress(static_cast<int>(ids.size()));
}

std::vector<std::shared_ptr<AsyncDownload::Result>> AsyncDownloadLIST::GetResults() const
{
    std::vector<std::shared_ptr<Result>> results;
    for (const auto& request : m_requests) {
        for (const auto& value : request->Values()) {
            // Only values marked successful that hold data become results; a file id missing from
            // m_names gets an empty name.
            if (value->status != kStatusSuccess || value->data == nullptr)
                continue;
            const auto name = m_names.find(value->fileId);
            results.push_back(std::make_shared<Result>(Result{value->data, static_cast<int>(value->size),
                                                              name != m_names.end() ? name->second : QString()}));
        }
    }
    return results;
}

template <typename Info, typename Entry, typename Request, typename File>
AsyncDownloadDeviceOf<Info, Entry, Request, File>::AsyncDownloadDeviceOf(const char* className,
                                                                         const QString& author, PrmLoginPtr login,
                                                                         std::shared_ptr<Info> info,
                                                                         std::shared_ptr<Entry> entry)
    : m_author(author), m_login(std::move(login)), m_info(std::move(info)), m_entry(std::move(entry))
{
    const auto refuse = [className](const char* what) {
        throw Exception{kE_INVALIDARG, QStringLiteral("%1::%1 %2").arg(QLatin1String(className), QLatin1String(what))};
    };
    if (!m_login)
        refuse("pLogin");
    if (!m_info)
        refuse("pRINFO");
    if (!m_entry)
        refuse("pDLIST");
    // The entry must belong to the device the info describes.
    if (m_info->serial != m_entry->serial)
        refuse("serial");
}

template <typename Info, typename Entry, typename Request, typename File>
int AsyncDownloadDeviceOf<Info, Entry, Request, File>::Run()
{
    m_files.clear();
    ForgetRuns();
    m_step = 0;

    std::int64_t from = m_entry->firstTime;
    const std::int64_t to = m_entry->lastTime;
    RecordKeys received;
    for (;;) {
        if (m_step < kSteps - 1)
            ++m_step;
        // The HTTP layer sends a request handle once, so every page gets a request of its own.
        Request request;
        request.Initialize(*m_login);
        request.Send(m_login->user_id, m_login->pwd, from, to, m_entry->serial);
        WaitRequest(request);
        // On cancel or failure every run is forgotten, so m_files stays empty and no partial image
        // is made; only a failure is reported.
        if (GetState() == kCancelRequested || request.Success() == 0) {
            if (GetState() != kCancelRequested)
                AddError(request);
            ForgetRuns();
            return 0;
        }
        // A continuation of 0 ends the paging.
        const auto next = static_cast<std::int64_t>(request.Next());
        received = DropReceived(request.Records(), received, next);
        Collect(request);
        if (next == 0)
            break;
        // A page that names no later start would be asked for again and again.
        if (next <= from) {
            AddError(QString::fromLatin1(request.CommandName()),
                     QStringLiteral("the next page starts at %1, not after %2").arg(next).arg(from));
            ForgetRuns();
            return 0;
        }
        // E.g. from 1000, a page naming 1600 moves on; one naming 1000 or 900 fails the task.
        from = next;
    }
    m_step = kSteps - 1;
    MakeFiles();
    // Runs are dropped once the images exist, since the files no longer need them.
    ForgetRuns();
    m_step = kSteps;
    return 0;
}

template <typename Info, typename Entry, typename Request, typename File>
std::vector<std::shared_ptr<AsyncDownload::Result>>
AsyncDownloadDeviceOf<Info, Entry, Request, File>::GetResults() const
{
    std::vector<std::shared_ptr<Result>> results;
    for (const auto& file : m_files)
        if (!file->bytes.empty())
            results.push_back(ResultOf(*file));
    return results;
}

template class AsyncDownloadDeviceOf<HX4RINFOValue, HX4DLISTValue, HX4DLDATARequest, HX4DLDATAFile>;
template class AsyncDownloadDeviceOf<KS6RINFOValue, KS6DLISTValue, KS6DLDATARequest, KS6DLDATAFile>;

// The class name fills the constructor's argument error messages.
AsyncDownloadKS4hx::AsyncDownloadKS4hx(const QString& author, PrmLoginPtr login, std::shared_ptr<HX4RINFOValue> info,
                                       std::shared_ptr<HX4DLISTValue> entry)
    : AsyncDownloadDeviceOf("AsyncDownloadKS4hx", author, std::move(login), std::move(info), std::move(entry))
{
}

void AsyncDownloadKS4hx::Collect(HX4DLDATARequest& request)
{
    CollectHX4Blocks(m_blocks, request.Records());
}

void AsyncDownloadKS4hx::MakeFiles()
{
    for (const HX4DLDATABlock& block : m_blocks) {
        // One file per image block that KmxImageBlocks yields for the block, named by that image's
        // own first time.
        for (const HX4DLDATABlock& image : KmxImageBlocks(block)) {
            auto file = std::make_shared<HX4DLDATAFile>();
            HX4DLDATAFile::CreateKmxFile(m_author, *file, FileName(image.firstTime), *m_info, image);
            m_files.push_back(std::move(file));
        }
    }
}

AsyncDownloadKS6::AsyncDownloadKS6(const QString& author, PrmLoginPtr login, std::shared_ptr<KS6RINFOValue> info,
                                   std::shared_ptr<KS6DLISTValue> entry)
    : AsyncDownloadDeviceOf("AsyncDownloadKS6", author, std::move(login), std::move(info), std::move(entry))
{
}

void AsyncDownloadKS6::Collect(KS6DLDATARequest& request)
{
    CollectKS6Blocks(m_blocks, m_monitor, request.Records());
}

void AsyncDownloadKS6::ForgetRuns()
{
    m_blocks.clear();
    // Assigning a new value empties the monitor's items and resets its times.
    m_monitor = KS6DLDATAMonitor();
}

void AsyncDownloadKS6::MakeFiles()
{
    // An image the XML writer cannot make is left out and reported; the others are kept.
    const auto keep = [this](std::shared_ptr<KS6DLDATAFile> file, int result) {
        if (result != 0)
            AddError(QString(), QStringLiteral("KS6DLDATAFile::WriteKmx %1").arg(result));
        else
            m_files.push_back(std::move(file));
    };
    // One file per KS6 block, then one more for the monitor run when it holds samples.
    for (const KS6DLDATABlock& block : m_blocks) {
        auto file = std::make_shared<KS6DLDATAFile>();
        keep(file, KS6DLDATAFile::WriteKmx(*file, m_author, FileName(block.firstTime), *m_info, block));
    }
    if (!m_monitor.items.empty()) {
        auto file = std::make_shared<KS6DLDATAFile>();
        keep(file, KS6DLDATAFile::WriteKmx(*file, m_author, FileName(m_monitor.firstTime), *m_info, m_monitor));
    }
}

} // namespace SkyLkr
