#pragma once

#include "libs/advancedopen/folderindex/IndexRecords.h"
#include "libs/advancedopen/folderindex/Worker.h"
#include "libs/advancedopen/window/SearchRecords.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>

class VnGraphAdvancedOpenCallbacks;

namespace vnadvopen::Extract {

// Results of a search.
inline constexpr int SearchQueryFailed = 0;  // a query failed: no rows
inline constexpr int SearchDone = 1;
inline constexpr int SearchCancelled = 2;    // the index update was cancelled or the index did not open or was in use

// The search of a folder page, one at a time on a thread of its own: after an index update when
// the settings ask for one, it queries the index, narrows the channels to the period, groups them
// into one result row per logger and hands the rows to the page. The page fills the members
// before StartThread and reads `error` and `result` after the hand-over.
class WorkerSearchFiles : public Worker {
public:
    // Waits for a running search, dispatching the calling thread's events meanwhile (the
    // hand-over runs there); an update dialog it waits for there is given up (WaitForEnd).
    ~WorkerSearchFiles() override;

    int IsFinished() override { return finished; }
    int IsWaiting() override { return waiting; }
    void OnBegin() override;
    // The whole search; runs once.
    void Step() override;
    // Hands the results over.
    void OnEnd() override;

    int finished = 0;
    int waiting = 0;  // always 0
    VnGraphAdvancedOpenCallbacks* host = nullptr;  // asked for the index's path on the search thread
    PrmFavorite condition;
    std::deque<SearchResult> results;
    QString error;  // why the search failed: the open's text, or SQLite's for a failed query
    int result = SearchQueryFailed;

    // Runs the index update dialog on the page's thread and returns its result (1 OK, 2 cancel,
    // also when that thread gave the dialog up, 3 the index was in use by another update).
    std::function<int(const QString& databasePath, const PrmFavorite& condition)> runUpdate;
    // Hands the result and the rows to the page on its thread and returns once they are taken.
    std::function<void(int result, std::deque<SearchResult>& results)> handOver;
};

// The paths through which the files of a search may be opened, by file id: a file that lies in
// the search's target folders by its own path, or else through a link there that leads to it
// (the link's own path, followed by the file's place below the link's target for a link to a
// folder), when that path lies in the folders too. Every path is lexically normalised; a file
// reachable neither way has no entry.
std::unordered_map<std::int32_t, QString> FilePathsInTargets(const std::deque<FileInfo>& files,
                                                             const std::deque<LinkInfo>& links,
                                                             const std::deque<TargetFolder>& folders);

}  // namespace vnadvopen::Extract
