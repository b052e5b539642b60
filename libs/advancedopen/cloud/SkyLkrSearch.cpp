/*
 * Runs the searches behind a Sky Locker download as TBB task groups. AsyncLogin::Run fetches the
 * kmp and kmx file lists and both device info lists in parallel, each into its own member.
 * AsyncPeriod::SetLogin copies those results, and Run groups the lists by the period. Run also
 * sends one dlist request per window for each device family. MakeDownloads then turns the groups
 * and the entries that match a device info into download tasks, so it relies on SetLogin and Run
 * having filled the members first.
 */
#include "libs/advancedopen/cloud/SkyLkrSearch.h"

#include "libs/advancedopen/cloud/SkyLkrDownload.h"
#include "libs/advancedopen/cloud/SkyLkrRequests.h"
#include "libs/advancedopen/window/AdvOpenHelpers.h"

#include <oneapi/tbb/task_group.h>

#include <algorithm>

namespace SkyLkr {

namespace {

// The devices whose data comes through the KS4hx commands, not as stored files.
bool IsHx4Model(std::uint32_t serial)
{
    // These are the same model ranges as HX4DLDATARequest::TakesModel.
    const std::uint32_t code = vnadvopen::ModelCodeOfSerial(serial);
    return (code >= 9 && code <= 14) || (code >= 26 && code <= 31);
}

template <typename Request, typename Values>
void FetchInfos(AsyncLogin& task, Values& out)
{
    // The info requests have no Send wrapper, so Initialize and SendRequest are called directly.
    Request request;
    request.Initialize(task.login);
    request.SendRequest(task.login.user_id, task.login.pwd);
    task.WaitRequest(request);
    // On a cancel, `out` is left untouched, which is empty because Run cleared it first.
    if (task.GetState() == SkyLkrAsync::kCancelRequested)
        return;
    // The values are kept even when the request failed; the failure is added as an error on top.
    out = request.Values();
    if (request.Success() == 0)
        task.AddError(request);
}

void FetchList(AsyncLogin& task, const QString& kind, LISTValues& out)
{
    LISTRequest request;
    request.Initialize(task.login);
    request.Send(task.login.user_id, task.login.pwd, kind);
    task.WaitRequest(request);
    if (task.GetState() == SkyLkrAsync::kCancelRequested)
        return;
    out = request.Values();
    if (kind == QLatin1String("kmx"))
        std::erase_if(out, [](const auto& value) { return IsHx4Model(value->deviceSerial); });
    if (request.Success() == 0)
        task.AddError(request);
}

template <typename Download, typename Infos, typename Entries>
void AddDeviceDownloads(std::vector<std::shared_ptr<AsyncDownload>>& downloads, const QString& author,
                        const std::shared_ptr<PrmLogin>& login, const Infos& infos, const Entries& entries)
{
    for (const auto& entry : entries) {
        // An entry is matched to the first info with its serial; an entry whose serial has no info
        // gets no download.
        const auto info = std::find_if(infos.begin(), infos.end(), [&](const auto& i) { return i->serial == entry->serial; });
        if (info != infos.end())
            downloads.push_back(std::make_shared<Download>(author, login, *info, entry));
    }
}

}  // namespace

int AsyncLogin::Run()
{
    kmpValues.clear();
    kmxValues.clear();
    hx4Infos.clear();
    ks6Infos.clear();
    // Tokens keep their blanks: "KMX, kmp" asks for kmx alone.
    const QStringList kinds = login.kinds.toLower().split(u',');
    // When neither kind is listed, only the two info fetches run. Each chore writes a different
    // member, so they share no output.
    tbb::task_group chores;
    if (kinds.contains(QLatin1String("kmp")))
        chores.run([this] { FetchList(*this, QStringLiteral("kmp"), kmpValues); });
    if (kinds.contains(QLatin1String("kmx")))
        chores.run([this] { FetchList(*this, QStringLiteral("kmx"), kmxValues); });
    chores.run([this] { FetchInfos<HX4RINFORequest>(*this, hx4Infos); });
    chores.run([this] { FetchInfos<KS6RINFORequest>(*this, ks6Infos); });
    // Waiting here keeps `this` valid for every chore before Run returns.
    chores.wait();
    return 0;
}

void AsyncPeriod::SetLogin(const AsyncLogin& task)
{
    login = std::make_shared<PrmLogin>(task.login);
    kmpValues = task.kmpValues;
    kmxValues = task.kmxValues;
    hx4Infos = task.hx4Infos;
    ks6Infos = task.ks6Infos;
}

int AsyncPeriod::Run()
{
    kmpGroups.clear();
    kmxGroups.clear();
    hx4Entries.clear();
    ks6Entries.clear();
    // Each call builds its groups from the period's first and last bounds.
    const auto group = [this](const LISTValues& values, LISTGroups& out) {
        LISTGrouping grouping{first, last, {}};
        grouping.Build(values);
        out = std::move(grouping.groups);
    };
    tbb::task_group chores;
    // Captures by reference; this is valid because chores.wait() runs before the lambdas' locals
    // go away.
    chores.run([&] { group(kmpValues, kmpGroups); });
    chores.run([&] { group(kmxValues, kmxGroups); });
    chores.run([this] {
        SearchEntries<HX4DLISTRequest>(hx4Infos, hx4Entries,
                                       QStringLiteral("HX4DLISTRequest::Send first_utctime > time_t last_utctime"));
    });
    chores.run([this] {
        SearchEntries<KS6DLISTRequest>(ks6Infos, ks6Entries,
                                       QStringLiteral("KS6DLISTRequest::Send first_utctime > time_t last_utctime"));
    });
    chores.wait();
    return 0;
}

template <typename Request, typename Infos, typename Entries>
void AsyncPeriod::SearchEntries(const Infos& infos, Entries& entries, const QString& rangeError)
{
    const std::vector<DlistWindow> windows = MakeDlistWindows(infos, first, last);
    // With no windows, no request is sent and the entries stay cleared.
    if (windows.empty())
        return;
    const OffsetMap offsets = MakeOffsetMap(infos);
    std::vector<std::shared_ptr<Request>> requests;
    tbb::task_group chores;
    for (const DlistWindow& window : windows) {
        auto request = std::make_shared<Request>();
        // The vector holds every request until the wait returns; offsets, entries and rangeError
        // are captured by reference for the same span.
        requests.push_back(request);
        chores.run([this, request, window, &offsets, &entries, &rangeError] {
            SendDlist(*request, rangeError, window, offsets, entries);
        });
    }
    chores.wait();
}

template <typename Request, typename Entries>
void AsyncPeriod::SendDlist(Request& request, const QString& rangeError, const DlistWindow& window,
                            const OffsetMap& offsets, Entries& entries)
{
    try {
        request.Initialize(*login);
        request.SetBounds(window.first, window.last);
        // The range check runs only when both bounds are set, and comes after SetBounds but before
        // anything is sent. A rejected window is reported through AddError like a failed request.
        if (window.first >= 0 && window.last >= 0 && window.first > window.last)
            throw varnel::WinHttp::Exception{varnel::WinHttp::kE_INVALIDARG, rangeError};
        request.SendRequest(login->user_id, login->pwd);
        // A cancel closes the request rather than waiting out the network's time-outs.
        WaitRequest(request);
    } catch (const varnel::WinHttp::Exception&) {
        AddError(request);
        return;
    }
    {
        // The period counts as bounded when either of its own bounds is set, not the window's.
        const bool bounded = first >= 0 || last >= 0;
        // Several SendDlist chores append to the same entries, so the lock serialises the appends.
        const std::lock_guard lock(m_entriesLock);
        for (const auto& entry : request.Values())
            if (KeepDlistEntry(entry->serial, window, offsets, bounded))
                entries.push_back(entry);
    }
    // Entries already read are kept even when the request reports a failure.
    if (request.Success() == 0)
        AddError(request);
}

std::vector<std::shared_ptr<AsyncDownload>> AsyncPeriod::MakeDownloads() const
{
    std::vector<std::shared_ptr<AsyncDownload>> downloads;
    // The kmp groups come before the kmx groups, and both come before the KS4hx and KS6 device
    // downloads.
    for (const LISTGroups* groups : {&kmpGroups, &kmxGroups})
        for (const auto& group : *groups)
            downloads.push_back(std::make_shared<AsyncDownloadLIST>(login, group));
    AddDeviceDownloads<AsyncDownloadKS4hx>(downloads, author, login, hx4Infos, hx4Entries);
    AddDeviceDownloads<AsyncDownloadKS6>(downloads, author, login, ks6Infos, ks6Entries);
    return downloads;
}

}  // namespace SkyLkr
