#include "AdvOpenTestSupport.h"

#include "libs/advancedopen/folderindex/DlgUpdateDataBase.h"
#include "libs/advancedopen/folderindex/FolderMain.h"
#include "libs/advancedopen/folderindex/FolderMainLcResult.h"
#include "libs/advancedopen/folderindex/LcTargetFolders.h"
#include "libs/advancedopen/window/KeywordHistory.h"
#include "platform/widgets/CmdTarget.h"
#include "support/Deadline.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

namespace {

using namespace vnadvopen;

constexpr std::int64_t U = 1700000000;

// A folder page over a folder of recordings of three loggers: a.kmx holds logger A, both.kmx
// loggers B and C.
class FolderPage : public ::testing::Test {
protected:
    FolderPage()
    {
        logs = dir.filePath(QStringLiteral("logs"));
        host.databasePath = dir.filePath(QStringLiteral("AdvancedOpen.db3"));
        host.keywordsPath = dir.filePath(QStringLiteral("AdvancedOpen.keywords"));
        EXPECT_TRUE(aotest::WriteKmx(logs + "/a.kmx", {aotest::CelsiusCh("5A2C0001", 1, U, 60, {1100, 1110, 1120})}));
        auto b = aotest::CelsiusCh("5A2D0002", 1, U + 60, 60, {1200, 1210});
        auto c = aotest::CelsiusCh("5A2E0003", 1, U + 120, 60, {1300});
        b.Set("name", "Cold room");
        c.Set("name", "Attic");
        EXPECT_TRUE(aotest::WriteKmx(logs + "/both.kmx", {b, c}));
        page.SetTargetFolder(logs);
        PrmSearch prm;
        prm.update_database = 1;
        prm.sub_folder = 1;
        prm.merge_ch = 1;
        page.SetPrm(prm);
        page.resize(800, 500);
        page.show();
    }

    // Presses "検索" and waits until the search has ended.
    void Search()
    {
        ASSERT_TRUE(testsupport::ClickOn(*page.SearchButton()));
        WaitForTheSearch();
    }
    // Moves the focus from the keywords to the result list, which searches unless the settings
    // are those of the last search, and waits until any search has ended.
    void FocusTheResults()
    {
        ASSERT_TRUE(testsupport::FocusOn(*page.Keywords()));
        ASSERT_TRUE(testsupport::FocusOn(*page.Result()));
        WaitForTheSearch();
    }
    void WaitForTheSearch() { ASSERT_TRUE(QTest::qWaitFor([&] { return !page.IsSearching(); }, kDeadlineMs)); }
    std::vector<QString> Column(int column) const
    {
        std::vector<QString> texts;
        for (int item = 0; item < page.Result()->GetItemCount(); ++item)
            texts.push_back(page.Result()->GetItemText(item, column));
        return texts;
    }
    void SelectAll()
    {
        for (int item = 0; item < page.Result()->GetItemCount(); ++item)
            page.Result()->SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
    }

    QTemporaryDir dir;
    QString logs;
    aotest::FakeHost host;
    FolderMain page{nullptr, &host};
};

TEST_F(FolderPage, ForcedChangedAndUnchangedSearches)
{
    page.Keywords()->setEditText(QStringLiteral("Greenhouse"));
    ASSERT_NO_FATAL_FAILURE(Search());
    ASSERT_EQ(host.infos, std::vector<QString>{QStringLiteral("条件に合うデータはありません")});
    EXPECT_EQ(CbKeywords::History().value(0), QStringLiteral("Greenhouse"));
    // Pressed again with the same settings: searched again.
    ASSERT_NO_FATAL_FAILURE(Search());
    EXPECT_EQ(host.infos.size(), 2u);

    // The result list taking the focus with the same settings: no search, but a changed merge
    // or round-time choice reaches the results' settings for the next open.
    page.CheckBox(FolderMain::IdMergeCh)->setChecked(false);
    page.CheckBox(FolderMain::IdAdjustTime)->setChecked(true);
    ASSERT_NO_FATAL_FAILURE(FocusTheResults());
    EXPECT_EQ(host.infos.size(), 2u);
    EXPECT_EQ(page.Result()->settings.merge_ch, 0);
    EXPECT_EQ(page.Result()->settings.adjust_time, 1);

    // Changed keywords search without the button: one row per logger.
    page.Keywords()->setEditText(QString());
    ASSERT_NO_FATAL_FAILURE(FocusTheResults());
    EXPECT_EQ(host.infos.size(), 2u);
    EXPECT_EQ(Column(2), (std::vector<QString>{"5A2C0001", "5A2D0002", "5A2E0003"}));
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(FolderPage, SortingAndRedraw)
{
    std::deque<Extract::SearchResult> rows(4);
    const std::uint32_t serials[] = {0x80000001, 0x00000002, 0x7FFFFFFF, 0x00000002};
    const char* names[] = {"Delta", "Bravo", "Alpha", "Charlie"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].serial = serials[i];
        rows[i].name = QString::fromLatin1(names[i]);
        rows[i].model_name = QStringLiteral("VR-10");
        rows[i].first_data_time = std::int32_t(1000 + i);
        rows[i].last_data_time = std::int32_t(2000 + i);
    }
    page.OnSearchDone(Extract::SearchDone, rows);
    ASSERT_EQ(page.Result()->GetItemCount(), 4);

    // Serials as unsigned numbers; equal serials in the order the search gave them.
    page.Result()->Sort(2, true);
    EXPECT_EQ(Column(3), (std::vector<QString>{"Bravo", "Charlie", "Alpha", "Delta"}));
    page.Result()->Sort(2, false);
    EXPECT_EQ(Column(3).front(), QStringLiteral("Delta"));

    // After sorting by name and a new time offset, each row shows its own times again.
    page.Result()->Sort(3, true);
    host.timeOffset = 5;
    page.Redraw();
    EXPECT_EQ(Column(3), (std::vector<QString>{"Alpha", "Bravo", "Charlie", "Delta"}));
    EXPECT_EQ(Column(4), (std::vector<QString>{"t=1007", "t=1006", "t=1008", "t=1005"}));
    EXPECT_EQ(Column(5), (std::vector<QString>{"t=2007", "t=2006", "t=2008", "t=2005"}));
}

TEST_F(FolderPage, ThreeRowsOpenAsOneBatchAndRowsSharingAFileListItOnce)
{
    ASSERT_NO_FATAL_FAILURE(Search());
    ASSERT_EQ(page.Result()->GetItemCount(), 3);
    SelectAll();
    EXPECT_EQ(page.Result()->SelectedFiles(), (std::vector<QString>{logs + "/a.kmx", logs + "/both.kmx"}));

    QFile::remove(logs + "/a.kmx");  // its row fails; the batch goes on
    ASSERT_TRUE(page.Result()->OnCommand(FolderMainLcResult::IdOpen));
    EXPECT_EQ(host.calls,
              (std::vector<QString>{"BeginOpen", "BeginFile", "EndFile", "BeginFile", "AddChannel", "EndFile",
                                    "BeginFile", "AddChannel", "EndFile", "EndOpen"}));
    EXPECT_EQ(host.openArguments, (std::vector<std::int64_t>{1, 0, -1, -1}));
    EXPECT_EQ(page.Result()->StateOf(0), FolderMainLcResult::Failed);
    EXPECT_EQ(page.Result()->StateOf(1), FolderMainLcResult::Sent);
    EXPECT_EQ(page.Result()->StateOf(2), FolderMainLcResult::Sent);

    // Open and the file list need a selection.
    page.Result()->SetItemState(0, 0, LVIS_SELECTED);
    page.Result()->SetItemState(1, 0, LVIS_SELECTED);
    page.Result()->SetItemState(2, 0, LVIS_SELECTED);
    for (unsigned int id : {FolderMainLcResult::IdOpen, FolderMainLcResult::IdFileList}) {
        QAction action;
        action.setEnabled(true);
        CCmdUI ui(nullptr, &action, id);
        EXPECT_TRUE(page.Result()->OnUpdateCmdUI(ui));
        EXPECT_FALSE(action.isEnabled()) << id;
    }
}

// A file the search listed that is gone when its row opens: the row's other file still reaches
// the host, but the row fails and the file is named.
TEST_F(FolderPage, AFileGoneSinceTheSearchIsNamedAndFailsItsRow)
{
    const QString later = logs + "/a-later.kmx";
    ASSERT_TRUE(aotest::WriteKmx(later, {aotest::CelsiusCh("5A2C0001", 1, U + 600, 60, {1140, 1150})}));
    ASSERT_NO_FATAL_FAILURE(Search());
    const std::vector<QString> serials = Column(2);
    const auto a = std::find(serials.begin(), serials.end(), QStringLiteral("5A2C0001"));
    ASSERT_NE(a, serials.end());
    const int item = int(a - serials.begin());
    page.Result()->SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_TRUE(QFile::remove(later));

    ASSERT_TRUE(page.Result()->OnCommand(FolderMainLcResult::IdOpen));
    EXPECT_EQ(host.calls, (std::vector<QString>{"BeginOpen", "BeginFile", "AddChannel", "EndFile", "EndOpen"}));
    ASSERT_EQ(host.channels.size(), 1u);
    EXPECT_EQ(host.channels[0]->GetCount(), 3u);
    EXPECT_EQ(page.Result()->StateOf(item), FolderMainLcResult::Failed);
    EXPECT_EQ(host.errors, std::vector<QString>{QStringLiteral("次のファイルを開けませんでした。\n") + later});
}

// The page is idle once the rows of its search show: a search pressed at that moment runs.
TEST_F(FolderPage, ASearchPressedAsTheRowsShowRuns)
{
    bool pressed = false;
    QObject::connect(page.Result()->model(), &QAbstractItemModel::modelReset, &page, [&] {
        if (pressed)
            return;
        pressed = true;
        page.Keywords()->setEditText(QStringLiteral("Greenhouse"));
        EXPECT_TRUE(testsupport::ClickOn(*page.SearchButton()));
    });
    ASSERT_NO_FATAL_FAILURE(Search());
    EXPECT_TRUE(pressed);
    EXPECT_EQ(page.Result()->GetItemCount(), 0);
    EXPECT_EQ(host.infos, std::vector<QString>{QStringLiteral("条件に合うデータはありません")});
}

TEST_F(FolderPage, ResetIsAskedCanFailAndWaitsForASearch)
{
    ASSERT_TRUE(aotest::WriteBytes(host.databasePath, "index"));
    ASSERT_TRUE(aotest::WriteBytes(host.databasePath + "-journal", "journal"));
    host.yesNoAnswer = 0;
    ASSERT_TRUE(testsupport::ClickOn(*page.ResetButton()));
    EXPECT_EQ(host.questions, std::vector<QString>{QStringLiteral("データベースを初期化します。\nよろしいですか？")});
    EXPECT_TRUE(QFile::exists(host.databasePath));

    host.yesNoAnswer = 1;
    ASSERT_TRUE(testsupport::ClickOn(*page.ResetButton()));
    EXPECT_FALSE(QFile::exists(host.databasePath));
    EXPECT_FALSE(QFile::exists(host.databasePath + "-journal"));
    EXPECT_EQ(host.infos, std::vector<QString>{QStringLiteral("データベースを初期化しました。")});

    // A file that cannot go (here a folder that holds something).
    ASSERT_TRUE(QDir().mkpath(host.databasePath + "/inside"));
    ASSERT_TRUE(testsupport::ClickOn(*page.ResetButton()));
    EXPECT_EQ(host.errors, std::vector<QString>{QStringLiteral("データベースを初期化できませんでした。")});
    ASSERT_TRUE(QDir(host.databasePath).removeRecursively());

    // While the search's update runs the button is disabled; 中止 ends it and keeps the rows
    // silently.
    std::deque<Extract::SearchResult> shown(1);
    page.OnSearchDone(Extract::SearchDone, shown);
    bool disabledWhileUpdating = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* update = qobject_cast<DlgUpdateDataBase*>(QApplication::activeModalWidget())) {
            disabledWhileUpdating = !page.ResetButton()->isEnabled();
            update->reject();
        }
    });
    watch.start(1);
    ASSERT_NO_FATAL_FAILURE(Search());
    EXPECT_TRUE(disabledWhileUpdating);
    EXPECT_TRUE(page.ResetButton()->isEnabled());
    EXPECT_EQ(page.Result()->GetItemCount(), 1);
    EXPECT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.infos.size(), 1u);
}

// While it lives, SQLite refuses every statement that matches a pattern (`like`) on the
// connections opened: a keyword search fails however SQLite was built.
class PatternsRefused {
public:
    PatternsRefused() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Install)); }
    ~PatternsRefused() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Install)); }
    PatternsRefused(const PatternsRefused&) = delete;
    PatternsRefused& operator=(const PatternsRefused&) = delete;

private:
    static int Install(sqlite3* db, char**, const sqlite3_api_routines*)
    {
        return sqlite3_set_authorizer(db, &Refuse, nullptr);
    }
    static int Refuse(void*, int action, const char*, const char* function, const char*, const char*)
    {
        return action == SQLITE_FUNCTION && function != nullptr && sqlite3_stricmp(function, "like") == 0
                   ? SQLITE_DENY
                   : SQLITE_OK;
    }
};

// A search that fails says so with the reason, not that nothing matched: an index that does not
// open (a folder is none and cannot become one), and a query that SQLite refuses, its message
// after the page's text.
TEST_F(FolderPage, AFailedSearchIsReportedAsAFailure)
{
    page.CheckBox(FolderMain::IdUpdateDatabase)->setChecked(false);
    ASSERT_TRUE(QDir().mkpath(host.databasePath));
    ASSERT_NO_FATAL_FAILURE(Search());
    EXPECT_EQ(host.errors, std::vector<QString>{QStringLiteral("データベースをオープンできませんでした。\n") + host.databasePath});
    ASSERT_TRUE(QDir(host.databasePath).removeRecursively());

    const PatternsRefused refused;
    page.Keywords()->setEditText(QStringLiteral("Attic"));
    ASSERT_NO_FATAL_FAILURE(Search());
    EXPECT_TRUE(host.infos.empty());
    ASSERT_EQ(host.errors.size(), 2u);
    const QString failed = QStringLiteral("データベースを検索できませんでした。\n");
    EXPECT_TRUE(host.errors[1].startsWith(failed) && host.errors[1].size() > failed.size()) << host.errors[1].toStdString();
}

TEST(LcTargetFolders, EditsAndEnableStates)
{
    QTemporaryDir dir;
    LcTargetFolders list;
    list.Init();
    list.resize(500, 300);
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list, kDeadlineMs));
    EXPECT_EQ(list.GetItemCount(), 1);  // the empty row
    const auto type = [&](int row, const QString& text, Qt::Key key) {
        list.OpenEditor(row);
        ASSERT_TRUE(list.Editor());
        list.Editor()->setText(text);
        ASSERT_EQ(QApplication::focusWidget(), list.Editor());
        if (key == Qt::Key_Escape || key == Qt::Key_Return) {
            ASSERT_TRUE(testsupport::PressKey(key));
        }
        list.CloseEditor();
    };
    type(0, QStringLiteral("/data//north/"), Qt::Key_Return);
    type(1, QStringLiteral("/data/south"), Qt::Key_Return);
    type(2, QStringLiteral("/data/ignored"), Qt::Key_Escape);
    type(2, QStringLiteral("relative/path"), Qt::Key_Return);
    type(0, QString(), Qt::Key_Return);  // clearing an existing folder keeps it
    ASSERT_EQ(list.folders.size(), 2u);
    EXPECT_EQ(list.folders[0].path, QStringLiteral("/data/north"));
    EXPECT_EQ(list.folders[1].path, QStringLiteral("/data/south"));
    EXPECT_EQ(list.GetItemCount(), 3);
    list.SetCheck(1, true);
    EXPECT_TRUE(list.folders[1].sub_folder);

    const auto selectOnly = [&](int row) {
        for (int item = 0; item < list.GetItemCount(); ++item)
            list.SetItemState(item, item == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
    };
    struct Case {
        int selected;
        bool remove, up, down;
    };
    for (const Case& c : std::vector<Case>{{0, true, false, true}, {1, true, true, false}, {2, false, false, false}}) {
        selectOnly(c.selected);
        for (const auto& [id, expected] : {std::pair{LcTargetFolders::IdDelete, c.remove}, std::pair{LcTargetFolders::IdUp, c.up},
                                           std::pair{LcTargetFolders::IdDown, c.down}}) {
            QAction action;
            CCmdUI ui(nullptr, &action, id);
            EXPECT_TRUE(list.OnUpdateCmdUI(ui));
            EXPECT_EQ(action.isEnabled(), expected) << "row " << c.selected << " command " << id;
        }
    }
    selectOnly(1);
    list.OnCommand(LcTargetFolders::IdUp);
    EXPECT_EQ(list.folders[0].path, QStringLiteral("/data/south"));
    EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("/data/south"));
    EXPECT_TRUE(list.GetCheck(0));
    list.OnCommand(LcTargetFolders::IdDelete);
    ASSERT_EQ(list.folders.size(), 1u);
    EXPECT_EQ(list.folders[0].path, QStringLiteral("/data/north"));
    EXPECT_EQ(list.GetItemCount(), 2);
}

}  // namespace
