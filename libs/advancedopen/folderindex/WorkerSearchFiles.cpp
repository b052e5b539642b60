/*
 * Runs a folder page's search as a single Step. It runs an optional index update through
 * runUpdate, opens the index, queries channels, files and links, and gives each channel the path
 * through which its file is reachable in the target folders. It then groups channels into one row
 * per logger and drops rows that fail the limit filters. OnEnd passes the result code and rows to
 * handOver whatever the outcome.
 */
#include "libs/advancedopen/folderindex/WorkerSearchFiles.h"

#include "VnGraphAdvancedOpen.h"
#include "libs/advancedopen/folderindex/ChExtraction.h"
#include "libs/advancedopen/folderindex/Database.h"
#include "libs/advancedopen/folderindex/IndexUpdate.h"
#include "libs/advancedopen/window/ResModule.h"
#include "platform/res/FormatText.h"

#include <QDir>

#include <sqlite3.h>

#include <map>
#include <utility>

namespace vnadvopen::Extract {

namespace {

constexpr int IdOk = 1;
constexpr int IdCancel = 2;
constexpr int IdIndexInUse = 3;

// "データベースは他の更新で使用中です。..."
constexpr unsigned int IdsIndexInUse = 171;

// Whether the normalised path lies in one of the folders: directly, or below it when the folder
// takes its sub-folders.
bool IsInTargets(const QString& path, const std::deque<TargetFolder>& folders)
{
    for (const TargetFolder& folder : folders) {
        const QString clean = QDir::cleanPath(folder.path);
        // cleanPath keeps a trailing slash only for a root such as "/". The added slash stops
        // folder "C:/data" from matching "C:/database/a.csv".
        const QString below = clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
        if (!path.startsWith(below))
            continue;
        // For folder "C:/data" without sub-folders, "C:/data/a.csv" leaves "a.csv" and matches.
        // "C:/data/x/a.csv" leaves "x/a.csv" and matches only when sub_folder is set.
        if (folder.sub_folder || !QStringView(path).mid(below.size()).contains(QLatin1Char('/')))
            return true;
    }
    return false;
}

// The path of `file` through the link, or empty when the link does not lead to it.
QString PathThroughLink(const QString& file, const QString& link)
{
    QString target;
    // A zero from ResolveShellLink leaves no path.
    if (ResolveShellLink(target, link) == 0)
        return QString();
    if (target == file)
        return link;
    const QString below = target.endsWith(QLatin1Char('/')) ? target : target + QLatin1Char('/');
    // For link "D:/L" with target "E:/t" and file "E:/t/sub/a.csv", the result is
    // "D:/L/sub/a.csv".
    if (file.startsWith(below))
        return link + QLatin1Char('/') + file.mid(below.size());
    return QString();
}

}  // namespace

WorkerSearchFiles::~WorkerSearchFiles()
{
    WaitForEnd();
}

void WorkerSearchFiles::OnBegin()
{
    results.clear();
    error.clear();
    finished = 0;
    waiting = 0;
    result = SearchQueryFailed;
}

void WorkerSearchFiles::Step()
{
    // Set first, so every return below still ends the worker loop after this single step.
    finished = 1;
    const QString databasePath = host != nullptr ? host->GetDatabasePath() : QString();
    if (condition.update_database != 0) {
        // Without runUpdate the update counts as cancelled, and only answer 1 goes on to the
        // search.
        const int answer = runUpdate ? runUpdate(databasePath, condition) : IdCancel;
        if (answer != IdOk) {
            if (answer == IdIndexInUse)
                error = LoadResString(IdsIndexInUse);
            result = SearchCancelled;
            return;
        }
    }

    Database database;
    if (database.Open(databasePath) == 0) {
        error = database.IsBusy() ? LoadResString(IdsIndexInUse)
                                  : FormatText(u"データベースをオープンできませんでした。\n%s", databasePath);
        result = SearchCancelled;
        return;
    }
    const SearchQuery query{condition.folders, condition.keywords, double(condition.start_time),
                            double(condition.end_time)};
    ChInfoList channels;
    std::deque<FileInfo> files;
    // On a failed query, result keeps SearchQueryFailed from OnBegin and error takes SQLite's
    // message.
    if (Database::QueryChInfos(database.Handle(), query, channels) == 0
        || Database::QueryFileInfos(database.Handle(), query, files) == 0) {
        error = QString::fromUtf8(sqlite3_errmsg(database.Handle()));
        return;
    }
    std::deque<LinkInfo> links;
    Database::QueryLinkInfos(database.Handle(), query, links);

    const auto paths = FilePathsInTargets(files, links, condition.folders);
    for (const auto& channel : channels) {
        const auto it = paths.find(channel->file_id);
        // A channel whose file is reachable neither directly nor through a link gets an empty
        // path.
        channel->path = it == paths.end() ? QString() : it->second;
    }
    RefineChInfosToPeriod(condition, channels);

    // One row per logger: by serial, and by name among the channels without a serial.
    std::map<std::pair<std::uint32_t, QString>, std::size_t> rowOfLogger;
    for (const auto& channel : channels) {
        // Serial 5 gives key (5, ""), so all its channels share a row. Serial 0 named "A" gives
        // (0, "A"). Rows keep the order in which their loggers first appear.
        const auto key = std::make_pair(channel->serial, channel->serial == 0 ? channel->name : QString());
        const auto [it, added] = rowOfLogger.emplace(key, results.size());
        if (added)
            results.emplace_back();
        results[it->second].AddChannel(channel);
    }
    if (condition.upper_limit != 0 || condition.lower_limit != 0 || condition.invalid_data != 0) {
        // A row stays when any of its channels has a flag that the condition asks for. For
        // example, with only upper_limit requested, a row stays only if some channel has
        // upper_limit set.
        std::erase_if(results, [this](const SearchResult& row) {
            for (const auto& channel : row.channels)
                if ((condition.upper_limit != 0 && channel->upper_limit != 0)
                    || (condition.lower_limit != 0 && channel->lower_limit != 0)
                    || (condition.invalid_data != 0 && channel->invalid_data != 0))
                    return false;
            return true;
        });
    }
    result = SearchDone;
}

void WorkerSearchFiles::OnEnd()
{
    if (handOver)
        handOver(result, results);
}

std::unordered_map<std::int32_t, QString> FilePathsInTargets(const std::deque<FileInfo>& files,
                                                             const std::deque<LinkInfo>& links,
                                                             const std::deque<TargetFolder>& folders)
{
    std::multimap<std::int32_t, QString> linksOfFile;
    // Only links that lie in the targets are kept, and std::multimap keeps equal file ids in
    // insertion order.
    for (const LinkInfo& link : links) {
        const QString path = QDir::cleanPath(link.path);
        if (IsInTargets(path, folders))
            linksOfFile.emplace(link.file_id, path);
    }
    std::unordered_map<std::int32_t, QString> paths;
    for (const FileInfo& file : files) {
        const QString path = QDir::cleanPath(FullPathOf(file));
        // A file's own path wins over any link to it.
        if (IsInTargets(path, folders)) {
            paths.emplace(file.file_id, path);
            continue;
        }
        const auto [first, last] = linksOfFile.equal_range(file.file_id);
        for (auto it = first; it != last; ++it) {
            const QString through = PathThroughLink(path, it->second);
            if (!through.isEmpty() && IsInTargets(through, folders)) {
                // The first link, in query order, that gives a path inside the targets is used.
                paths.emplace(file.file_id, through);
                break;
            }
        }
    }
    return paths;
}

}  // namespace vnadvopen::Extract
