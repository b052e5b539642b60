#pragma once

// One index update: a folder worker walks the target folders breadth-first and feeds the data
// files it finds; a file worker writes the row of each new or changed file and its channel rows;
// then the folder worker writes the link rows. Both share the update's connection, inside one
// write transaction that the file worker opens when its thread starts and commits when it ends.
// When another connection keeps the index locked beyond the busy timeout, at the start or at the
// commit, the update ends with `indexInUse` set and without a row of its own written.
//
// Once the files are written, the rows of the files that the target folders hold (directly or
// through a link there) and that no longer exist are removed, with the rows of links there that
// are gone: a file deleted, or a folder removed, leaves nothing in the index.
//
// Symbolic links stand for shell links: a link is resolved against its folder, through a chain of
// links; one that leads nowhere or round in a loop is skipped. A link to a data file indexes the
// file under its own folder; a link to a folder is walked as that folder (with sub-folders) when
// the walk takes sub-folders. Either way the link gets rows for the files it leads to. Entries
// whose names begin with a dot (hidden files) are skipped; folders are walked whatever their name.

#include "libs/advancedopen/folderindex/IndexCandidates.h"
#include "libs/advancedopen/folderindex/IndexRecords.h"
#include "libs/advancedopen/folderindex/UniqueQueue.h"
#include "libs/advancedopen/folderindex/Worker.h"
#include "libs/advancedopen/window/SearchRecords.h"

#include <QString>

#include <atomic>
#include <deque>
#include <utility>

namespace vnadvopen {

class Database;

namespace Extract {

class IndexUpdate;

// A link met by the walk and the path it leads to.
struct LinkPair {
    QString link;
    QString target;
};

struct FolderKey {
    using KeyType = std::pair<QString, bool>;
    static KeyType Key(const TargetFolder& folder) { return {folder.path, folder.sub_folder}; }
};
struct FileKey {
    using KeyType = std::pair<QString, QString>;
    static KeyType Key(const FileInfo& file) { return {file.path, file.find_data.cFileName}; }
};
struct LinkKey {
    using KeyType = std::pair<QString, QString>;
    static KeyType Key(const LinkPair& pair) { return {pair.link, pair.target}; }
};

// The base of the two update workers: they finish when the update stops and wait while it
// pauses.
class WorkerExtract : public Worker {
public:
    explicit WorkerExtract(IndexUpdate& owner) : owner(owner) {}
    int IsFinished() override;
    int IsWaiting() override;

    IndexUpdate& owner;
};

// The folder walk (phase 2), the wait for the file worker and the removal of the rows of what is
// gone (3) and the link rows (4).
class WorkerA : public WorkerExtract {
public:
    using WorkerExtract::WorkerExtract;
    void Step() override;

private:
    // One folder of the walk.
    void WalkFolder(const TargetFolder& folder);
    // Removes the rows of the files and links in the target folders that no longer exist.
    void RemoveVanished();
    // One link row batch.
    void WriteLink(const LinkPair& pair);

    IndexCandidates m_candidates;
};

// The file and channel rows, one file per step.
class WorkerB : public WorkerExtract {
public:
    using WorkerExtract::WorkerExtract;
    // Begins the update's transaction; an index that stays locked stops the update.
    void OnBegin() override;
    void Step() override;
    // Commits the transaction; an index that stays locked rolls it back.
    void OnEnd() override;

private:
    // Writes the file's row when it is new, or updates it when the file changed, and then its
    // channel rows; an unchanged file writes nothing.
    void WriteFile(FileInfo file);
};

// Progress of the folder worker.
enum Phase : int {
    PhaseCreated = 0,
    PhaseStarted = 1,   // threads exist, paused
    PhaseFolders = 2,   // walking folders
    PhaseFiles = 3,     // waiting until the file queue is empty; then removing what is gone
    PhaseLinks = 4,     // writing link rows
    PhaseFinished = 5,
};

class IndexUpdate {
public:
    IndexUpdate();
    // Stops both workers and waits for them.
    ~IndexUpdate();
    IndexUpdate(const IndexUpdate&) = delete;
    IndexUpdate& operator=(const IndexUpdate&) = delete;

    Database* database = nullptr;  // the open connection of this update; set before Start
    std::deque<TargetFolder> targets;  // as given to Start
    std::atomic<int> phase{PhaseCreated};
    std::atomic<int> pause{0};  // 1: both workers only sleep
    std::atomic<int> stop{0};   // 1: both workers end
    std::atomic<int> indexInUse{0};  // 1: another connection kept the index locked; nothing written
    WorkerA workerA;
    WorkerB workerB;
    UniqueQueue<TargetFolder, FolderKey> folders;
    UniqueQueue<FileInfo, FileKey> files;
    UniqueQueue<LinkPair, LinkKey> links;

    // Sets `stop` and waits for both threads.
    void StopAndJoin();
};

// Queues the folders and starts both threads, paused; 1, or 0 when the update ran before or a
// thread cannot be started.
int Start(IndexUpdate& update, const std::deque<TargetFolder>& folders);

// The size and modification time of the regular file at `path`, with its folder and name; 1, or
// 0 when it is no regular file or cannot be opened for reading.
int ReadFileSizeTime(const QString& path, FileInfo& out);

// The path a symbolic link finally leads to (lexically normalised, absolute when the link's
// folder is); 1, or 0 for a link that is broken, loops, or is no link.
int ResolveShellLink(QString& target, const QString& link);

}  // namespace Extract

}  // namespace vnadvopen
