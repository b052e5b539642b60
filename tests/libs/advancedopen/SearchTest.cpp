/*
 * Drives WorkerSearchFiles over an IndexTree test folder. Each search starts the worker thread,
 * and the test pumps events on the main thread until the worker stops. The worker's handOver hands
 * the result code and rows back to the main thread, where the fixture stores them. The tests cover
 * an index built by the search's own update and narrowing by flags, keywords and start time. They
 * also cover an empty, unopenable or busy index, a cancelled update, and index rows whose files
 * lie outside the searched folders. FilePathsInTargets is also tested on its own, over a small
 * tree with a symbolic link.
 */
#include "IndexTree.h"

#include "core/filelib/OpenFile.h"
#include "core/io/CallOnThreadOf.h"
#include "core/io/WaitWithMessagePump.h"
#include "libs/advancedopen/folderindex/ChExtraction.h"
#include "libs/advancedopen/folderindex/Database.h"
#include "libs/advancedopen/folderindex/DlgUpdateDataBase.h"
#include "libs/advancedopen/folderindex/IndexUpdate.h"
#include "libs/advancedopen/folderindex/WorkerSearchFiles.h"
#include "support/Deadline.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using namespace vnadvopen;
namespace Extract = vnadvopen::Extract;
using aotest::IndexTree;

// Added to aotest::TreeTime in the expected data times; 540 * 60 is 32400 seconds.
constexpr std::int32_t D = 540 * 60;

class FolderSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.databasePath = tree.dir.filePath(QStringLiteral("AdvancedOpen.db3"));
        worker.host = &host;
        worker.runUpdate = [](const QString& path, const PrmFavorite& condition) {
            return RunUpdateOnThreadOf(nullptr, path, condition);
        };
        worker.handOver = [this](int result, std::deque<Extract::SearchResult>& results) {
            // The page takes the rows on its own thread while the search thread waits.
            CallOnThreadOf(qApp, [this, result, results] {
                EXPECT_EQ(QThread::currentThread(), qApp->thread());
                handedResult = result;
                rows = results;
                ++handOvers;
            });
        };
    }

    // Starts the search with `condition` and dispatches events until it has ended.
    void Search(const PrmFavorite& condition)
    {
        worker.condition = condition;
        // Only handOvers is reset, so the check below counts this search's handovers alone; rows
        // and handedResult keep the previous search's values until a new handover replaces them.
        handOvers = 0;
        ASSERT_TRUE(worker.StartThread());
        QElapsedTimer clock;
        clock.start();
        // Pumping in 10 ms steps lets the queued CallOnThreadOf calls run on this thread; without
        // it the handover could never reach the fixture. After kDeadlineMs the loop gives up and
        // the ASSERT below fails.
        while (worker.IsRunning() && clock.elapsed() < kDeadlineMs)
            WaitWithMessagePump(10);
        ASSERT_FALSE(worker.IsRunning());
        EXPECT_EQ(handOvers, 1);
        EXPECT_EQ(handedResult, worker.result);
    }

    PrmFavorite InRoot() const
    {
        PrmFavorite condition;
        // A single target, the tree root, with the flag true; the FilePathsInTargets test shows
        // that false limits a target to the files directly inside it.
        condition.folders = {{tree.root, true}};
        return condition;
    }

    // "<name>|<channel count>" per result row, in order.
    std::vector<QString> Summary() const
    {
        std::vector<QString> summary;
        // Rows are told apart only by name and channel count, so the tests sort the summary
        // wherever the row order is not fixed.
        for (const auto& row : rows)
            summary.push_back(row.name + QLatin1Char('|') + QString::number(row.channels.size()));
        return summary;
    }

    IndexTree tree;
    aotest::FakeHost host;
    Extract::WorkerSearchFiles worker;
    std::deque<Extract::SearchResult> rows;
    int handedResult = -1;
    int handOvers = 0;
};

TEST_F(FolderSearch, AnUpdatedIndexGivesOneRowPerLoggerWithOpenablePaths)
{
    PrmFavorite condition = InRoot();
    // Without this flag the index stays empty and the same search finds nothing, as
    // AnEmptyIndexFindsNothingAndAFailedOneSaysWhy shows.
    condition.update_database = 1;
    Search(condition);
    ASSERT_EQ(worker.result, Extract::SearchDone);
    // Logger A's two files form one row spanning both; the two loggers without serial are two.
    std::vector<QString> summary = Summary();
    std::sort(summary.begin(), summary.end());
    std::vector<QString> expected{"Office Logger1 Temp|2", "Office Logger1 Temp|1", "Office Zero1 Temp|1",
                                  "Office Zero2 Temp|1"};
    // The locked file's logger adds a fifth row only when IsRoot is true.
    if (IndexTree::IsRoot())
        expected.push_back("Office Logger1 Temp|1");  // the locked file's logger
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(summary, expected);

    // Maps each channel file's base name to the path its row would open it by; if a name appears
    // in several rows, the last one wins.
    std::map<QString, QString> pathOf;
    for (const auto& row : rows) {
        for (const auto& channel : row.channels)
            pathOf[QFileInfo(channel->path).fileName()] = channel->path;
        if (row.serial == 0x5A2C0001u) {
            EXPECT_EQ(row.first_data_time, D + aotest::TreeTime);
            EXPECT_EQ(row.last_data_time, D + aotest::TreeTime + 3660);
            EXPECT_EQ(row.model_name, QStringLiteral("VR-10"));
        }
    }
    EXPECT_EQ(pathOf["a.kmx"], tree.root + "/a.kmx");
    EXPECT_EQ(pathOf["c.kmx"], tree.root + "/.hiddendir/c.kmx");
    // Files outside the folder are opened through the links that lead to them.
    EXPECT_EQ(pathOf["link-out.kmx"], tree.root + "/link-out.kmx");
    EXPECT_EQ(pathOf["d.kmx"], tree.root + "/link-dir/d.kmx");

    // Each row's channels open again through those paths.
    for (const auto& row : rows) {
        // The row's shared channel pointers are copied into a ChInfoList, and OpenFileForHost must
        // return 1 for every row.
        const Extract::ChInfoList channels(row.channels.begin(), row.channels.end());
        EXPECT_EQ(OpenFileForHost(host, condition, channels), 1) << row.name.toStdString();
    }
}

TEST_F(FolderSearch, FlagsKeywordsAndThePeriodNarrowTheRows)
{
    PrmFavorite condition = InRoot();
    condition.update_database = 1;
    // Together with update_database, the two flags cut the four or five rows of the first test
    // down to one.
    condition.upper_limit = 1;
    condition.invalid_data = 1;
    Search(condition);
    ASSERT_EQ(worker.result, Extract::SearchDone);
    EXPECT_EQ(Summary(), std::vector<QString>{"Office Zero2 Temp|1"});

    condition = InRoot();
    // U+3000 is the ideographic space. It splits the text into two keywords, and a row matching
    // either one is kept. No update runs here, so the search uses the index that the first search
    // in this test left in the database file.
    condition.keywords = QStringLiteral("Zero1\u3000Zero2");
    Search(condition);
    std::vector<QString> summary = Summary();
    std::sort(summary.begin(), summary.end());
    EXPECT_EQ(summary, (std::vector<QString>{"Office Zero1 Temp|1", "Office Zero2 Temp|1"}));

    condition = InRoot();
    // With the start set one hour after the tree's first data, only one row remains, keeping the
    // single channel whose data begins exactly at that time.
    condition.start_time = D + aotest::TreeTime + 3600;
    Search(condition);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].channels.size(), 1u);
    EXPECT_EQ(rows[0].first_data_time, D + aotest::TreeTime + 3600);
}

TEST_F(FolderSearch, AnEmptyIndexFindsNothingAndAFailedOneSaysWhy)
{
    // No update runs and the database path is new, so the index holds nothing; the search still
    // ends as SearchDone.
    Search(InRoot());
    EXPECT_EQ(worker.result, Extract::SearchDone);
    EXPECT_TRUE(rows.empty());

    // No folder finds nothing, and is no failure.
    Search(PrmFavorite());
    EXPECT_EQ(worker.result, Extract::SearchDone);
    EXPECT_TRUE(rows.empty());

    // An index path that names a folder cannot be opened. The worker ends as SearchCancelled, and
    // error holds the page's message followed by that path.
    host.databasePath = tree.root;  // a folder is no index
    Search(InRoot());
    EXPECT_EQ(worker.result, Extract::SearchCancelled);
    EXPECT_EQ(worker.error, QStringLiteral("データベースをオープンできませんでした。\n") + tree.root);
}

TEST_F(FolderSearch, ACancelledUpdateEndsTheSearchWithoutRows)
{
    QTimer cancel;
    // The timer fires on every pass of the event loop that Search pumps, so the modal dialog shown
    // during the update is rejected as soon as it appears.
    QObject::connect(&cancel, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    cancel.start(0);
    PrmFavorite condition = InRoot();
    condition.update_database = 1;
    Search(condition);
    EXPECT_EQ(worker.result, Extract::SearchCancelled);
    EXPECT_TRUE(rows.empty());
}

// Two updates of one index at once: while another update writes the index, the search's own
// update waits for it up to the busy timeout and ends, and the page is told that the index is in
// use. The other update goes on and indexes every file once.
TEST_F(FolderSearch, AnIndexThatAnotherUpdateWritesIsReportedInUse)
{
    // This test opens its own Database handle and IndexUpdate on the same file that the search
    // will update.
    Database database;
    ASSERT_EQ(database.Open(host.databasePath), 1);
    Extract::IndexUpdate other;
    other.database = &database;
    ASSERT_EQ(Extract::Start(other, InRoot().folders), 1);
    // Clearing pause and setting the phase let the other update proceed. Waiting until it has
    // finished a file ensures it is writing the index before the search's own update starts.
    other.pause = 0;
    other.phase = Extract::PhaseFolders;
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.files.GetCounts().done != 0; }, kDeadlineMs));

    PrmFavorite condition = InRoot();
    condition.update_database = 1;
    Search(condition);
    EXPECT_EQ(worker.result, Extract::SearchCancelled);
    EXPECT_EQ(worker.error, QStringLiteral("データベースは他の更新で使用中です。\nしばらくしてから再試行してください。"));
    EXPECT_TRUE(rows.empty());

    // After the search gives up, the other update still reaches PhaseFinished with indexInUse at 0
    // and leaves 7 file rows, so each file is indexed once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return other.phase.load() == Extract::PhaseFinished; }, kDeadlineMs));
    other.StopAndJoin();
    EXPECT_EQ(other.indexInUse.load(), 0);
    std::deque<Extract::FileInfo> files;
    ASSERT_EQ(Database::QueryFileInfos(database.Handle(), {InRoot().folders, QString(), -1.0, -1.0}, files), 1);
    EXPECT_EQ(files.size(), 7u);
}

TEST_F(FolderSearch, RowsOutsideTheTargetsAreNeverOpened)
{
    // An index doctored by someone else: a file row whose folder climbs out of the target, and a
    // link row in the target for a file elsewhere whose link does not exist.
    const QString secret = tree.dir.filePath(QStringLiteral("secret"));
    // tree.root + "/../secret" names this same folder, so secret sits beside the root and outside
    // the searched target.
    ASSERT_TRUE(aotest::WriteSimpleKmx(secret + "/s.kmx", "5A2C0007"));
    {
        Database database;
        ASSERT_EQ(database.Open(host.databasePath), 1);
        std::vector<std::shared_ptr<VnGraphFileLib::ICh>> channels;
        ASSERT_EQ(VnGraphFileLib::OpenFile(secret + "/s.kmx", channels).code, 0);
        // Both rows describe the same real file. The first uses a folder string that climbs out of
        // the root with "..". The second uses the real folder, plus a link row naming
        // tree.root/fake.kmx, which does not exist on disk.
        for (const QString& folder : {tree.root + "/../secret", secret}) {
            Extract::FileInfo file;
            file.path = folder;
            file.find_data.cFileName = QStringLiteral("s.kmx");
            std::int64_t id = 0;
            ASSERT_EQ(Database::InsertFileInfo(database.Handle(), file, &id), 1);
            // Each file row gets the file's first channel under its new id, and the search groups
            // the two rows into one result with two channels.
            ASSERT_EQ(Database::InsertChInfo(database.Handle(), *BuildChInfo(std::int32_t(id), 0, *channels[0])), 1);
            if (folder == secret) {
                ASSERT_EQ(Database::InsertLinkInfo(database.Handle(), {std::int32_t(id), tree.root + "/fake.kmx"}), 1);
            }
        }
    }
    Search(InRoot());
    ASSERT_EQ(worker.result, Extract::SearchDone);
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].channels.size(), 2u);
    // Neither channel gets a path, so OpenFileForHost returns 0 and the host receives no channels.
    for (const auto& channel : rows[0].channels)
        EXPECT_TRUE(channel->path.isEmpty());
    const Extract::ChInfoList channels(rows[0].channels.begin(), rows[0].channels.end());
    EXPECT_EQ(OpenFileForHost(host, {}, channels), 0);
    EXPECT_TRUE(host.channels.empty());
}

TEST(FilePathsInTargets, OwnPathsInsideOrThroughALinkThere)
{
    QTemporaryDir dir;
    const QString base = dir.path();
    ASSERT_TRUE(QDir().mkpath(base + "/t/sub"));
    ASSERT_TRUE(QDir().mkpath(base + "/far/deep"));
    // to-far inside t points at far, so c.kmx in far/deep can be reached as t/to-far/deep/c.kmx.
    ASSERT_EQ(::symlink(QFile::encodeName(base + "/far").constData(), QFile::encodeName(base + "/t/to-far").constData()), 0);
    const auto file = [](std::int32_t id, const QString& folder, const char* name) {
        Extract::FileInfo info;
        info.file_id = id;
        info.path = folder;
        info.find_data.cFileName = QString::fromLatin1(name);
        return info;
    };
    const std::deque<Extract::FileInfo> files{file(1, base + "/t", "a.kmx"), file(2, base + "/t/sub", "b.kmx"),
                                              file(3, base + "/far/deep", "c.kmx"), file(4, base + "/t/../x", "d.kmx"),
                                              file(5, base + "/elsewhere", "e.kmx")};
    // Link rows give a file id another path: file 3 and file 5 through the real link in t,
    // although file 5 lies in elsewhere, which the link does not lead to, and file 4 through a
    // link outside t.
    const std::deque<Extract::LinkInfo> links{{3, base + "/t/to-far"}, {5, base + "/t/to-far"}, {4, base + "/x/link"}};

    // The result is keyed by file id. With subfolders on and a trailing slash on the target, files
    // 1 and 2 inside t come back, and file 3 comes back through its link. File 4, whose folder
    // climbs out with "..", and file 5, which the link does not reach, are left out.
    auto paths = Extract::FilePathsInTargets(files, links, {{base + "/t/", true}});
    EXPECT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[1], base + "/t/a.kmx");
    EXPECT_EQ(paths[2], base + "/t/sub/b.kmx");
    EXPECT_EQ(paths[3], base + "/t/to-far/deep/c.kmx");

    // Without subfolders and with no trailing slash, only the file directly in t remains; the
    // deeper sub folder and the path through the link are dropped.
    paths = Extract::FilePathsInTargets(files, links, {{base + "/t", false}});
    EXPECT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[1], base + "/t/a.kmx");
}

}  // namespace
