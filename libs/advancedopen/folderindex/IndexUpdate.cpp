/*
 * Runs an index update on two worker threads that share one IndexUpdate. WorkerA walks the folder
 * queue with POSIX directory calls and feeds accepted files into the file queue, while WorkerB
 * writes each queued file's rows. Once the file queue is empty, WorkerA removes the rows of
 * vanished files and links and then writes link rows. WorkerA moves the shared phase on from
 * folders to files to links to finished. WorkerB opens the write transaction in OnBegin and
 * commits it in OnEnd. Start is called once on a created update with database set; the threads
 * start paused, and stop ends both.
 */
#include "libs/advancedopen/folderindex/IndexUpdate.h"

#include "libs/advancedopen/folderindex/Database.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <exception>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vnadvopen::Extract {

namespace {

// Links followed one after another before the chain counts as a loop.
constexpr int MaxLinkHops = 40;

// The 64-bit size is split into halves; for example, 5368709120 bytes give high 1 and low
// 1073741824.
FindData FindDataOf(const QString& name, const struct stat& st)
{
    FindData data;
    data.cFileName = name;
    const auto size = static_cast<std::uint64_t>(st.st_size);
    data.nFileSizeLow = static_cast<std::uint32_t>(size);
    data.nFileSizeHigh = static_cast<std::uint32_t>(size >> 32);
    data.ftLastWriteTime = FileTimeOfUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    return data;
}

// Whether nothing is at the path any more (as `statCall` looks): an entry that cannot be looked
// at for another reason (a folder without access) is not taken for gone.
bool IsGone(const QString& path, int (*statCall)(const char*, struct stat*))
{
    struct stat st {};
    // errno is read only after a failed call; ENOTDIR covers a folder on the path that has become
    // a file.
    return statCall(QFile::encodeName(path).constData(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// Closes the directory stream when it goes.
struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

}  // namespace

int WorkerExtract::IsFinished()
{
    return owner.stop.load();
}

int WorkerExtract::IsWaiting()
{
    return owner.pause.load();
}

void WorkerA::Step()
{
    switch (owner.phase.load()) {
    case PhaseFolders:
        // The phase moves on only once no folder, including the sub-folders queued by earlier
        // walks, is left.
        if (owner.folders.PendingCount() == 0) {
            owner.phase = PhaseFiles;
            return;
        }
        // The folder leaves the queue also when it cannot be listed.
        WalkFolder(owner.folders.Front());
        owner.folders.PopFront();
        return;
    case PhaseFiles:
        // The file worker takes a file off the queue only after writing it.
        if (owner.files.PendingCount() != 0) {
            // WorkerB still holds files. Waiting here keeps RemoveVanished and the link rows from
            // running before the file rows exist.
            SleepIdle();
            return;
        }
        RemoveVanished();
        owner.phase = PhaseLinks;
        return;
    case PhaseLinks:
        if (owner.links.PendingCount() == 0) {
            owner.phase = PhaseFinished;
            return;
        }
        WriteLink(owner.links.Front());
        owner.links.PopFront();
        return;
    default:
        // In the created, started and finished phases the worker only sleeps.
        SleepIdle();
        return;
    }
}

void WorkerA::WalkFolder(const TargetFolder& folder)
{
    if (folder.path.isEmpty())
        return;
    // Names are appended directly, so the folder gets exactly one trailing slash.
    const QString directory = folder.path.endsWith(QLatin1Char('/')) ? folder.path : folder.path + QLatin1Char('/');
    // DirCloser closes the stream on every return from here.
    const std::unique_ptr<DIR, DirCloser> dir(opendir(QFile::encodeName(directory).constData()));
    if (!dir)
        return;
    std::vector<TargetFolder> subFolders;
    std::vector<LinkPair> linkPairs;
    while (const dirent* entry = readdir(dir.get())) {
        const QByteArray rawName(entry->d_name);
        if (rawName == "." || rawName == "..")
            continue;
        struct stat st {};
        // AT_SYMLINK_NOFOLLOW reports a link as a link, so it is resolved below instead of being
        // taken as its target. An entry that vanished or cannot be looked at is skipped.
        if (fstatat(dirfd(dir.get()), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const QString name = QFile::decodeName(rawName);
        const QString path = directory + name;
        // This test comes before the hidden-name check, so folders with dot names are still
        // walked.
        if (S_ISDIR(st.st_mode)) {
            if (folder.sub_folder)
                subFolders.push_back({path, true});
            continue;
        }
        if (name.startsWith(QLatin1Char('.')))
            continue;
        if (S_ISREG(st.st_mode)) {
            // The file row holds the folder as given to the walk, without the added slash, and
            // file_id stays 0 until the file worker writes the row.
            m_candidates.AcceptFile(FileInfo{0, folder.path, FindDataOf(name, st), 0, {}});
            continue;
        }
        if (!S_ISLNK(st.st_mode))
            continue;
        QString target;
        struct stat targetStat {};
        // A broken or looping link, or a target that cannot be looked at, is skipped and gets no
        // link row.
        if (ResolveShellLink(target, path) == 0 || stat(QFile::encodeName(target).constData(), &targetStat) != 0)
            continue;
        if (S_ISDIR(targetStat.st_mode)) {
            // A linked folder is queued under its target path, so the rows of its files carry the
            // target's folder.
            if (folder.sub_folder)
                subFolders.push_back({target, true});
        } else {
            // A link to a file whose extension is unknown gets no link row.
            if (m_candidates.AcceptLinkTarget(target) == 0)
                continue;
            FileInfo file;
            // ReadFileSizeTime gives the target's own folder and name, so the file row is that of
            // the target file.
            if (ReadFileSizeTime(target, file) != 0)
                m_candidates.AcceptFile(file);
        }
        // Reached for every linked folder, even when sub-folders are not walked, and for every
        // known linked file, even when ReadFileSizeTime failed.
        linkPairs.push_back({path, target});
    }
    // What this folder held is queued only after the listing ends.
    owner.links.AddUnique(linkPairs);
    owner.folders.AddUnique(subFolders);
    owner.files.AddUnique(std::vector<FileInfo>(m_candidates.files.begin(), m_candidates.files.end()));
    // Clearing the candidates lets the next folder start empty; the candidates' links queue is
    // only filled here and never read.
    m_candidates.files.clear();
    m_candidates.links.clear();
}

void WorkerA::RemoveVanished()
{
    sqlite3* db = owner.database->Handle();
    // Asks for the rows under the update's target folders with no keyword and no period bound.
    const SearchQuery query{owner.targets, QString(), -1.0, -1.0};
    std::deque<FileInfo> files;
    Database::QueryFileInfos(db, query, files);
    for (const FileInfo& file : files)
        if (IsGone(FullPathOf(file), stat))
            Database::DeleteFileInfo(db, file.file_id);
    std::deque<LinkInfo> links;
    Database::QueryLinkInfos(db, query, links);
    for (const LinkInfo& link : links)
        if (IsGone(link.path, lstat))
            Database::DeleteLinkInfo(db, link.path);
}

void WorkerA::WriteLink(const LinkPair& pair)
{
    sqlite3* db = owner.database->Handle();
    std::deque<FileInfo> rows;
    // The link's old rows are deleted first and one row is inserted per file row found for the
    // target. A link whose target changed therefore keeps no rows of the old target.
    Database::SelectFileInfosUnder(db, pair.target, rows);
    Database::DeleteLinkInfo(db, pair.link);
    std::deque<LinkInfo> linkRows;
    for (const FileInfo& row : rows)
        linkRows.push_back({row.file_id, pair.link});
    Database::InsertLinkInfos(db, linkRows);
}

void WorkerB::OnBegin()
{
    // Any other failure lets the update write its rows without a transaction: SQLite errors do
    // not stop an update.
    if (owner.database->BeginWrite() == 0 && owner.database->IsBusy()) {
        // Setting stop ends both workers, so no row is written.
        owner.indexInUse = 1;
        owner.stop = 1;
    }
}

void WorkerB::Step()
{
    // With an empty queue the worker sleeps and keeps running until stop.
    if (owner.files.PendingCount() == 0) {
        SleepIdle();
        return;
    }
    try {
        // WriteFile gets its own copy, and the file is popped only afterwards, so WorkerA sees it
        // as pending until its rows are done.
        WriteFile(owner.files.Front());
    } catch (const std::exception&) {
        // A file that fails beyond what the recorded-data library reports is passed over.
    }
    owner.files.PopFront();
}

void WorkerB::WriteFile(FileInfo file)
{
    sqlite3* db = owner.database->Handle();
    FileInfo row;
    // A file is looked up by folder and name; no row means a new file.
    if (Database::SelectFileInfo(db, file.path, file.find_data.cFileName, row) == 0) {
        std::int64_t rowId = 0;
        // A file row that could not be written gets no channel rows.
        if (Database::InsertFileInfo(db, file, &rowId) != 0) {
            file.file_id = static_cast<std::int32_t>(rowId);
            file.ExtractChannels(*owner.database);
        }
    } else if (row.find_data.nFileSizeLow != file.find_data.nFileSizeLow
               || row.find_data.ftLastWriteTime.dwLowDateTime != file.find_data.ftLastWriteTime.dwLowDateTime
               || row.find_data.ftLastWriteTime.dwHighDateTime != file.find_data.ftLastWriteTime.dwHighDateTime) {
        file.file_id = row.file_id;
        // A changed file's channel rows are replaced, in the update's transaction.
        if (file.file_id != 0 && Database::UpdateFileInfo(db, file) != 0 && Database::DeleteChInfos(db, file.file_id) != 0)
            file.ExtractChannels(*owner.database);
    }
}

void WorkerB::OnEnd()
{
    // The commit is skipped when OnBegin already found the index in use. A commit that fails while
    // another connection holds the lock marks it in use.
    if (owner.indexInUse.load() == 0 && owner.database->Commit() == 0 && owner.database->IsBusy())
        owner.indexInUse = 1;
}

IndexUpdate::IndexUpdate() : workerA(*this), workerB(*this) {}

IndexUpdate::~IndexUpdate()
{
    StopAndJoin();
}

void IndexUpdate::StopAndJoin()
{
    // Both threads see stop and end; each Join then waits for its thread.
    stop = 1;
    workerA.Join();
    workerB.Join();
}

int Start(IndexUpdate& update, const std::deque<TargetFolder>& folders)
{
    // Only a created update may start, so a second Start returns 0.
    if (update.phase.load() != PhaseCreated)
        return 0;
    // The threads are created paused and only sleep until pause is cleared.
    update.pause = 1;
    update.targets = folders;
    update.folders.AddUnique(std::vector<TargetFolder>(folders.begin(), folders.end()));
    // A thread that is already running is not started again. A failure leaves the phase at
    // PhaseCreated.
    if (!update.workerA.IsRunning() && !update.workerA.StartThread())
        return 0;
    if (!update.workerB.IsRunning() && !update.workerB.StartThread())
        return 0;
    update.phase = PhaseStarted;
    return 1;
}

int ReadFileSizeTime(const QString& path, FileInfo& out)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO or device. The descriptor is only used for
    // fstat and is closed at once.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return 0;
    struct stat st {};
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    if (!regular)
        return 0;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    out = FileInfo{};
    // For example, /data/a.dat gives /data and a.dat. A path without a slash gives an empty folder
    // and the whole path as the name.
    out.path = path.left(std::max<qsizetype>(slash, 0));
    out.find_data = FindDataOf(path.mid(slash + 1), st);
    return 1;
}

int ResolveShellLink(QString& target, const QString& link)
{
    QString current = link;
    // Up to MaxLinkHops links are followed; a chain still pointing at a link after that counts as
    // a loop.
    for (int hop = 0; hop <= MaxLinkHops; ++hop) {
        const QByteArray encoded = QFile::encodeName(current);
        struct stat st {};
        if (lstat(encoded.constData(), &st) != 0)
            return 0;
        if (!S_ISLNK(st.st_mode)) {
            // The starting path must itself be a link.
            if (hop == 0)
                return 0;
            target = current;
            return 1;
        }
        char buffer[PATH_MAX];
        const ssize_t length = readlink(encoded.constData(), buffer, sizeof buffer);
        // A length that fills the buffer may be cut short, so it is refused. readlink adds no
        // terminator, which is why the length is passed on.
        if (length < 0 || std::size_t(length) >= sizeof buffer)
            return 0;
        QString next = QFile::decodeName(QByteArray(buffer, length));
        if (!next.startsWith(QLatin1Char('/')))
            next.prepend(current.left(current.lastIndexOf(QLatin1Char('/')) + 1));
        current = QDir::cleanPath(next);
    }
    return 0;
}

}  // namespace vnadvopen::Extract
