/*
 * Checks the folder index update against a fixed tree of data files, links and a hidden folder.
 * Each test runs the update, either directly through RunUpdate or through the update dialog, and
 * then reads the SQLite index file back with Rows, comparing whole row sets without regard to
 * order. The fixture's helpers turn the file, channel and link tables into texts of full paths and
 * file names, so expectations can be written as multisets. Later tests cancel the dialog in
 * several ways and check what stays written. The last tests cover the de-duplicating queue, link
 * resolution and the file stat helpers on their own.
 */
#include "IndexTree.h"

#include "libs/advancedopen/folderindex/Database.h"
#include "libs/advancedopen/folderindex/DlgUpdateDataBase.h"
#include "libs/advancedopen/folderindex/IndexUpdate.h"
#include "support/Deadline.h"
#include "support/ModalDialogs.h"
#include "support/UserInput.h"
#include "support/Waits.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>
#include <thread>
#include <utility>

#include <utime.h>

namespace {

using namespace vnadvopen;
namespace Extract = vnadvopen::Extract;
using aotest::IndexTree;

// The rows of a query on the index file, each row's columns joined by "|".
std::multiset<QString> Rows(const QString& databasePath, const char* sql)
{
    // A multiset ignores row order but keeps duplicates, so a file that is written twice shows as
    // two equal entries and fails the comparison.
    std::multiset<QString> rows;
    sqlite3* db = nullptr;
    // Each call opens its own connection and closes it before returning, so no connection stays
    // open between updates.
    EXPECT_EQ(sqlite3_open(databasePath.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), SQLITE_OK) << sql;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QStringList columns;
        // Every column is read as text, so numbers come back in SQLite's text form, e.g. a real 50
        // as "50.0".
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
        rows.insert(columns.join(QLatin1Char('|')));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// Runs one update to its end without the dialog.
void RunUpdate(const QString& databasePath, const std::deque<TargetFolder>& folders)
{
    // Open answers 1 on success. An ASSERT in a void helper only returns from the helper, so the
    // calling test still runs its own checks afterwards.
    Database database;
    ASSERT_EQ(database.Open(databasePath), 1);
    Extract::IndexUpdate update;
    update.database = &database;
    // Start answers 1 when it launches the update and 0 when one was already started, as the
    // second call checks.
    ASSERT_EQ(Extract::Start(update, folders), 1);
    EXPECT_EQ(Extract::Start(update, folders), 0) << "an update runs once";
    // The update is released after Start: pause is cleared and the phase is moved to PhaseFolders,
    // from which the worker is expected to reach PhaseFinished.
    update.pause = 0;
    update.phase = Extract::PhaseFolders;
    QElapsedTimer clock;
    clock.start();
    // Polls every 10 ms up to kDeadlineMs, so a hung update fails the check below instead of
    // blocking the test, and StopAndJoin is still reached.
    while (update.phase.load() != Extract::PhaseFinished && clock.elapsed() < kDeadlineMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(update.phase.load(), Extract::PhaseFinished);
    update.StopAndJoin();
}

class IndexUpdateTree : public ::testing::Test {
protected:
    // Full paths of the indexed files, built from the path and filename columns, e.g.
    // "<root>/sub/b.kmx".
    std::multiset<QString> Files() const
    {
        return Rows(databasePath, "select path || '/' || filename from file_info_table");
    }
    // "<file>|<channel rows of the file>" per file row.
    std::multiset<QString> ChannelsPerFile() const
    {
        // A file without any channel row counts 0, as broken.kmx does below.
        return Rows(databasePath, "select f.filename, (select count(*) from ch_info_table c where c.file_id = f.file_id) "
                                  "from file_info_table f");
    }
    std::multiset<QString> Links() const
    {
        // Each link row as "<link path>|<target file name>". A link that leads to several files
        // gives one row per file.
        return Rows(databasePath, "select l.path, f.filename from link_info_table l "
                                  "join file_info_table f on f.file_id = l.file_id");
    }
    QString R(const char* relative) const { return tree.root + QLatin1Char('/') + QLatin1String(relative); }

    IndexTree tree;
    // Member order matters here: tree is declared first, so tree.dir exists before this path is
    // built from it.
    const QString databasePath = tree.dir.filePath(QStringLiteral("AdvancedOpen.db3"));
};

TEST_F(IndexUpdateTree, TheWalkIndexesDataFilesAndTheLinksThatLeadToThem)
{
    RunUpdate(databasePath, {{tree.root, true}});
    // The hidden folder is walked, and files outside the root are indexed when a link inside the
    // root leads to them: o.kmx by a file link, d.kmx by the folder link.
    EXPECT_EQ(Files(), (std::multiset<QString>{R("a.kmx"), R("broken.kmx"), R("locked.kmx"), R("sub/b.kmx"),
                                               R(".hiddendir/c.kmx"), tree.outside + "/o.kmx", tree.outside2 + "/d.kmx"}));
    // locked.kmx keeps its file row either way, but it gets its channel row only when the test
    // runs as root, who can still read it.
    const QString locked = IndexTree::IsRoot() ? QStringLiteral("locked.kmx|1") : QStringLiteral("locked.kmx|0");
    EXPECT_EQ(ChannelsPerFile(), (std::multiset<QString>{"a.kmx|1", "broken.kmx|0", locked, "b.kmx|1", "c.kmx|1",
                                                         "o.kmx|1", "d.kmx|1"}));
    // sub/link-up gets one row for each indexed file below its target: the five files under the
    // root, not the two reached from outside.
    EXPECT_EQ(Links(), (std::multiset<QString>{R("link-in.kmx") + "|b.kmx", R("link-out.kmx") + "|o.kmx",
                                               R("link-dir") + "|d.kmx", R("sub/link-up") + "|a.kmx",
                                               R("sub/link-up") + "|broken.kmx", R("sub/link-up") + "|locked.kmx",
                                               R("sub/link-up") + "|b.kmx", R("sub/link-up") + "|c.kmx"}));
    const auto channel = Rows(databasePath, "select number, serial, ch_info_type, model_name, name, first_data_time, "
                                            "last_data_time, interval from ch_info_table where file_id = "
                                            "(select file_id from file_info_table where filename = 'c.kmx')");
    // The channel's first and last times lie 60 apart, one interval. The serial is compared as a
    // signed 32-bit number, and both times carry the same added offset.
    EXPECT_EQ(channel, std::multiset<QString>{QStringLiteral("0|%1|2|VR-10|Office Logger1 Temp|%2|%3|60000")
                                                  .arg(qint32(0x5A2C0001))
                                                  .arg(aotest::TreeTime + 3600 + 32400)
                                                  .arg(aotest::TreeTime + 3660 + 32400)});
}

TEST_F(IndexUpdateTree, UnchangedFilesWriteNothingAndAChangedFileGetsItsRowsAnew)
{
    RunUpdate(databasePath, {{tree.root, true}});
    // The snapshots use select *, so file_id takes part: a second, unchanged run must keep the
    // same ids, not only the same content.
    const auto files = Rows(databasePath, "select * from file_info_table");
    const auto channels = Rows(databasePath, "select * from ch_info_table");
    const auto links = Links();

    RunUpdate(databasePath, {{tree.root, true}});
    EXPECT_EQ(Rows(databasePath, "select * from file_info_table"), files);
    EXPECT_EQ(Rows(databasePath, "select * from ch_info_table"), channels);
    EXPECT_EQ(Links(), links);

    const QString a = R("a.kmx");
    // Rewrites a.kmx with three records 60 apart and moves its modification time forward by 100,
    // so the next run sees the file as changed.
    ASSERT_TRUE(aotest::WriteKmx(a, {aotest::CelsiusCh("5A2C0001", 1, aotest::TreeTime, 60, {1100, 1110, 1500})}));
    const utimbuf later{aotest::TreeTime + 100, aotest::TreeTime + 100};
    ASSERT_EQ(::utime(QFile::encodeName(a).constData(), &later), 0);
    RunUpdate(databasePath, {{tree.root, true}});
    // Still seven files: the changed file replaces its row rather than adding one.
    EXPECT_EQ(Rows(databasePath, "select count(*) from file_info_table"), std::multiset<QString>{"7"});
    const QString id = *Rows(databasePath, "select file_id from file_info_table where filename = 'a.kmx'").begin();
    // The new channel row belongs to the file's current id and spans 120, the three records' two
    // intervals of 60.
    EXPECT_EQ(Rows(databasePath, "select c.file_id, c.max_value, c.last_data_time - c.first_data_time from "
                                 "ch_info_table c join file_info_table f on f.file_id = c.file_id "
                                 "where f.filename = 'a.kmx'"),
              std::multiset<QString>{id + QStringLiteral("|50.0|120")});
    // The channel total is unchanged, so the old channel row of a.kmx went away when the new one
    // came.
    EXPECT_EQ(Rows(databasePath, "select count(*) from ch_info_table"), std::multiset<QString>{QString::number(channels.size())});
}

// What is gone since the last update leaves the index with all its rows: a deleted file, a
// removed folder with its file and its link, and a deleted link; the link whose file went
// dangles now and keeps nothing either.
TEST_F(IndexUpdateTree, FilesFoldersAndLinksThatAreGoneLeaveTheIndex)
{
    RunUpdate(databasePath, {{tree.root, true}});
    ASSERT_TRUE(QFile::remove(R("a.kmx")));
    ASSERT_TRUE(QDir(R("sub")).removeRecursively());
    ASSERT_TRUE(QFile::remove(R("link-out.kmx")));
    RunUpdate(databasePath, {{tree.root, true}});
    // a.kmx and sub/b.kmx leave the index. o.kmx keeps its row although link-out.kmx, the link
    // that led to it, is gone.
    EXPECT_EQ(Files(), (std::multiset<QString>{R("broken.kmx"), R("locked.kmx"), R(".hiddendir/c.kmx"),
                                               tree.outside + "/o.kmx", tree.outside2 + "/d.kmx"}));
    // Only link-dir is left: link-in.kmx now points at a removed file, sub/link-up went with sub,
    // and link-out.kmx was deleted.
    EXPECT_EQ(Rows(databasePath, "select path from link_info_table"), std::multiset<QString>{R("link-dir")});
    // None of the removed files leaves an orphaned channel row.
    EXPECT_EQ(Rows(databasePath, "select count(*) from ch_info_table where file_id not in "
                                 "(select file_id from file_info_table)"),
              std::multiset<QString>{"0"});
}

TEST_F(IndexUpdateTree, WithoutSubFoldersOnlyTheFolderAndItsLinkedFiles)
{
    // Without subfolders the hidden folder and the folder link are not walked, yet both file links
    // are followed: to sub/b.kmx and to the outside o.kmx.
    RunUpdate(databasePath, {{tree.root, false}});
    EXPECT_EQ(Files(), (std::multiset<QString>{R("a.kmx"), R("broken.kmx"), R("locked.kmx"), R("sub/b.kmx"),
                                               tree.outside + "/o.kmx"}));
    EXPECT_EQ(Links(), (std::multiset<QString>{R("link-in.kmx") + "|b.kmx", R("link-out.kmx") + "|o.kmx"}));

    // The folder link is recorded for what is indexed below its target by then.
    RunUpdate(databasePath, {{tree.outside2, false}});
    RunUpdate(databasePath, {{tree.root, false}});
    EXPECT_TRUE(Links().contains(R("link-dir") + "|d.kmx"));
}

TEST_F(IndexUpdateTree, TheDialogShowsTheCountsAndClosesByItselfWhenDone)
{
    DlgUpdateDataBase dialog;
    PrmFavorite settings;
    settings.folders = {{tree.root, true}};
    // Run returns IdOk on its own once the update ends, with no click.
    EXPECT_EQ(dialog.Run(databasePath, settings), DlgUpdateDataBase::IdOk);
    // For the first test's tree the totals equal the done counts: seven files and four links, the
    // four link paths listed there.
    EXPECT_EQ(dialog.ProgressText(), QStringLiteral("folders 4/4, files 7/7, links 4/4\n"));
    // Both workers have stopped by the time Run returns.
    EXPECT_FALSE(dialog.Update().workerA.IsRunning());
    EXPECT_FALSE(dialog.Update().workerB.IsRunning());
    EXPECT_EQ(Files().size(), 7u);

    DlgUpdateDataBase empty;
    // An empty folder list still ends as IdOk.
    EXPECT_EQ(empty.Run(databasePath, PrmFavorite{}), DlgUpdateDataBase::IdOk);

    DlgUpdateDataBase unopened;
    EXPECT_EQ(unopened.Run(tree.root, settings), DlgUpdateDataBase::IdCancel);  // a folder is no index
}

TEST(IndexUpdateCancel, CancellingKeepsTheRowsWrittenSoFar)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("many"));
    // Three hundred files keep the update busy long enough for the cancel to land in the middle of
    // the walk.
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(aotest::WriteSimpleKmx(root + QStringLiteral("/f%1.kmx").arg(i)));
    const QString databasePath = dir.filePath(QStringLiteral("AdvancedOpen.db3"));

    DlgUpdateDataBase dialog;
    QTimer cancel;
    // A zero-interval timer fires on every turn of the dialog's event loop. It clicks the dialog's
    // push button once the dialog shows and one file is done, and stops clicking once the dialog
    // is hidden.
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (dialog.isVisible() && dialog.Update().files.GetCounts().done >= 1) {
            QPushButton* button = dialog.findChild<QPushButton*>();
            EXPECT_TRUE(testsupport::ClickOn(*button));
        }
    });
    cancel.start(0);
    PrmFavorite settings;
    settings.folders = {{root, true}};
    EXPECT_EQ(dialog.Run(databasePath, settings), DlgUpdateDataBase::IdCancel);
    cancel.stop();
    // Each file done before the cancel stays, with its file row and its channel row.
    const std::size_t done = dialog.Update().files.GetCounts().done;
    EXPECT_GE(done, 1u);
    EXPECT_EQ(Rows(databasePath, "select count(*) from file_info_table"), std::multiset<QString>{QString::number(done)});
    EXPECT_EQ(Rows(databasePath, "select count(*) from ch_info_table"), std::multiset<QString>{QString::number(done)});
}

// A folder of one recording to update, and where its index goes.
struct OneRecording {
    // Writes one recording under logs and points the settings at that folder, subfolders included.
    OneRecording()
    {
        EXPECT_TRUE(aotest::WriteSimpleKmx(dir.filePath(QStringLiteral("logs/north.kmx"))));
        settings.folders = {{dir.filePath(QStringLiteral("logs")), true}};
    }
    QString DatabasePath() const { return dir.filePath(QStringLiteral("AdvancedOpen.db3")); }

    QTemporaryDir dir;
    PrmFavorite settings;
};

// 中止 pressed while an event loop runs above the dialog's own (a close of the window, which waits
// there for its search) ends the dialog as cancelled, once: the update's end, which the dialog
// meets while that loop runs, does not close it again as done.
TEST(IndexUpdateCancel, ACancelFromAnEventLoopAboveTheDialogStaysACancel)
{
    const OneRecording logs;
    DlgUpdateDataBase dialog;
    QSignalSpy finished(&dialog, &QDialog::finished);
    int result = -1;
    EXPECT_TRUE(testsupport::RunWithModal<DlgUpdateDataBase>(
        [&] { result = dialog.Run(logs.DatabasePath(), logs.settings); },
        [](DlgUpdateDataBase& shown) {
            auto* cancel = shown.findChild<QPushButton*>();
            ASSERT_TRUE(cancel);
            ASSERT_TRUE(testsupport::ClickOn(*cancel));
            // The click hides the dialog at once, while the update may still be running.
            EXPECT_FALSE(shown.isVisible());
            // Waits in this nested loop until the update finishes, then lets the progress timer
            // fire, so the dialog meets the end after the cancel is already made.
            EXPECT_TRUE(QTest::qWaitFor([&] { return shown.Update().phase.load() == Extract::PhaseFinished; },
                                        kDeadlineMs));
            EXPECT_TRUE(LetTimersTick(DlgUpdateDataBase::ProgressTimerMs));
        }));
    // IdCancel and a single finished signal: the end seen inside the nested loop did not turn the
    // result into a done.
    EXPECT_EQ(result, DlgUpdateDataBase::IdCancel);
    EXPECT_EQ(finished.count(), 1);
}

// Destroyed with its parent while it shows (a close of the window), the dialog ends its update
// without dispatching events, which would reach the parent half destroyed, and its run answers
// 中止.
TEST(IndexUpdateCancel, ADialogDestroyedWithItsParentDispatchesNoEvents)
{
    const OneRecording logs;
    auto* parent = new QWidget;
    auto* dialog = new DlgUpdateDataBase(parent);
    int result = -1;
    bool dispatched = false;
    EXPECT_TRUE(testsupport::RunWithModal<DlgUpdateDataBase>(
        [&] { result = dialog->Run(logs.DatabasePath(), logs.settings); },
        [&](DlgUpdateDataBase&) {
            // Posted before the delete. It must not run during the delete, and the final wait
            // shows that it is still delivered afterwards.
            QTimer::singleShot(0, [&dispatched] { dispatched = true; });
            delete parent;
            EXPECT_FALSE(dispatched);
        }));
    EXPECT_EQ(result, DlgUpdateDataBase::IdCancel);
    EXPECT_TRUE(QTest::qWaitFor([&dispatched] { return dispatched; }, kDeadlineMs));
}

TEST(UniqueQueue, TakesNoItemTwice)
{
    Extract::UniqueQueue<TargetFolder, Extract::FolderKey> queue;
    // Four of these five stay. Only the repeated {"/a", true} is dropped, so the other flag and
    // the trailing slash each make an item of their own.
    queue.AddUnique({{"/a", true}, {"/b", false}, {"/a", true}, {"/a", false}, {"/a/", true}});
    EXPECT_EQ(queue.PendingCount(), 4u);
    EXPECT_EQ(queue.Front(), (TargetFolder{"/a", true}));
    queue.PopFront();
    // {"/a", true} was taken already and is refused again; only "/c" joins, so 3 pending become 4.
    queue.AddUnique({{"/a", true}, {"/c", true}});
    const auto counts = queue.GetCounts();
    EXPECT_EQ(counts.pending, 4u);
    EXPECT_EQ(counts.done, 1u);
    // Five pops on four items: the pop on the empty queue counts nothing, so done is 1 + 4 = 5,
    // and Front then answers an empty TargetFolder.
    for (int i = 0; i < 5; ++i)
        queue.PopFront();
    EXPECT_EQ(queue.Front(), TargetFolder{});
    EXPECT_EQ(queue.GetCounts().done, 5u);
}

TEST(ResolveShellLink, ChainsAreFollowedLoopsAndBrokenLinksRefused)
{
    QTemporaryDir dir;
    const QString base = dir.path();
    ASSERT_TRUE(aotest::WriteBytes(base + "/data/file.kmx", "x"));
    // A relative target resolves from the folder of the link itself, as symlink does.
    const auto link = [&](const char* target, const char* name) {
        ASSERT_EQ(::symlink(target, QFile::encodeName(base + QLatin1Char('/') + QLatin1String(name)).constData()), 0);
    };
    link("data/file.kmx", "first");
    link("first", "second");
    ASSERT_TRUE(QDir().mkpath(base + "/deep/er"));
    // third leads to ../../second, which leads to first, which leads to data/file.kmx: a chain of
    // three links across two folders.
    link("../../second", "deep/er/third");
    link("self", "self");
    link("nowhere", "broken");
    QString target;
    // A resolved chain answers 1 together with the final target's full path.
    ASSERT_EQ(Extract::ResolveShellLink(target, base + "/deep/er/third"), 1);
    EXPECT_EQ(target, base + "/data/file.kmx");
    // A link to itself, a dangling link and a plain file each answer 0.
    EXPECT_EQ(Extract::ResolveShellLink(target, base + "/self"), 0);
    EXPECT_EQ(Extract::ResolveShellLink(target, base + "/broken"), 0);
    EXPECT_EQ(Extract::ResolveShellLink(target, base + "/data/file.kmx"), 0);  // no link

    Extract::FileInfo file;
    // Reads the file through the link. Path and name are the link's own, but the size is the
    // one-byte target's, not the length of the link text "first".
    ASSERT_EQ(Extract::ReadFileSizeTime(base + "/second", file), 1);
    EXPECT_EQ(file.path, base);
    EXPECT_EQ(file.find_data.cFileName, QStringLiteral("second"));
    EXPECT_EQ(file.find_data.nFileSizeLow, 1u);
    // A directory and a missing path both answer 0.
    EXPECT_EQ(Extract::ReadFileSizeTime(base + "/data", file), 0);
    EXPECT_EQ(Extract::ReadFileSizeTime(base + "/none", file), 0);
    // The file time for the Unix epoch, with its high and low halves joined into one 64-bit value.
    const auto time = Extract::FileTimeOfUnix(0, 0);
    EXPECT_EQ((std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime, 116444736000000000u);
}

}  // namespace
