#include "AdvOpenTestSupport.h"

#include "core/filelib/OpenFile.h"
#include "core/filelib/ReaderImages.h"
#include "libs/advancedopen/favorites/FavoriteTab.h"
#include "libs/advancedopen/folderindex/FolderMain.h"
#include "libs/advancedopen/folderindex/FolderMainLcResult.h"
#include "libs/advancedopen/window/AdvOpenHelpers.h"
#include "libs/advancedopen/window/DlgAdvOpen.h"
#include "libs/advancedopen/window/VnGraphAdvancedOpenWndImpl.h"
#include "support/Deadline.h"
#include "support/ModalDialogs.h"
#include "support/UserInput.h"
#include "support/Waits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace vnadvopen;
using testsupport::ClickAt;
using testsupport::DoubleClickAt;
using testsupport::PressKey;

constexpr std::int64_t T = 1714999007;  // 2024-05-06 12:36:47 UTC, 21:36:47 in the files' zone
constexpr std::int32_t D = 540 * 60;    // the files' time difference, seconds

// A host that asks its questions in a message box, as the program does, and gives the focus back
// afterwards.
class AskingHost : public aotest::FakeHost {
public:
    int AskYesNo(const QString& caption, const QString& text, QWidget* owner) override
    {
        FakeHost::AskYesNo(caption, text, owner);
        const QPointer<QWidget> focused = QApplication::focusWidget();
        const auto answer = QMessageBox::question(owner, caption, text, QMessageBox::Ok | QMessageBox::Cancel);
        if (focused)
            focused->setFocus();
        return answer == QMessageBox::Ok ? 1 : 0;
    }
};

// The advanced-open window over a favorites file and folders of recordings in a test folder.
class FavoriteSearch : public ::testing::Test {
protected:
    FavoriteSearch()
    {
        host.profilePath = dir.filePath(QStringLiteral("AdvancedOpen.profile"));
        host.favoritePath = dir.filePath(QStringLiteral("AdvancedOpen.favorite"));
        host.databasePath = dir.filePath(QStringLiteral("AdvancedOpen.db3"));
        host.keywordsPath = dir.filePath(QStringLiteral("AdvancedOpen.keywords"));
        north = dir.filePath(QStringLiteral("north"));
        south = dir.filePath(QStringLiteral("south"));
        EXPECT_TRUE(aotest::WriteKmx(north + "/n.kmx", {aotest::CelsiusCh("5A2C0001", 1, T, 60, {1100, 1110})}));
        auto s = aotest::CelsiusCh("5A2D0002", 1, T, 60, {1200});
        s.Set("name", "Cellar");
        EXPECT_TRUE(aotest::WriteKmx(south + "/s.kmx", {s}));
    }
    ~FavoriteSearch() override { VnGraphAdvancedOpenWndImpl::DeleteWnd(wnd); }

    // A favorite of the folders (each searched with its sub-folders) that updates the index.
    static QString Favorite(const QString& name, const QStringList& folders, int update = 1)
    {
        QString paths;
        for (const QString& folder : folders)
            paths += QStringLiteral("<path sub_folder=\"true\">%1</path>").arg(folder);
        return QStringLiteral("<settings name=\"%1\"><paths>%2</paths><merge_ch>1</merge_ch>"
                              "<update_database>%3</update_database></settings>")
            .arg(name, paths)
            .arg(update);
    }
    // The window on the favorites page of a file of these favorites and folders.
    void Open(const QString& favorites)
    {
        ASSERT_TRUE(aotest::WriteBytes(
            host.favoritePath, ("<?xml version=\"1.0\"?><favorite_tree>" + favorites + "</favorite_tree>").toUtf8()));
        wnd = VnGraphAdvancedOpenWndImpl::CreateWnd(nullptr, &host);
        ASSERT_NE(wnd, nullptr);
        dialog = static_cast<VnGraphAdvancedOpenWndImpl*>(wnd)->GetDialog();
        wnd->Show(1);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        tree = dialog->GetFavoriteTab();
        page = dialog->GetFavoriteMain();
    }
    void ClickItem(const QString& name)
    {
        const auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        ClickAt(*tree->viewport(), tree->visualItemRect(found.front()).center());
        ASSERT_EQ(tree->currentItem(), found.front());
    }
    // The window active again after a modal window closed, as the window manager makes it (the
    // offscreen platform leaves no window active).
    void Reactivate()
    {
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    }
    // Clicks "検索"; a search that starts is waited for, with its index update.
    void ClickSearch()
    {
        ASSERT_TRUE(testsupport::ClickOn(*page->SearchButton()));
        ASSERT_NO_FATAL_FAILURE(WaitForTheSearch());
    }
    void WaitForTheSearch()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->IsSearching(); }, kDeadlineMs));
        ASSERT_NO_FATAL_FAILURE(Reactivate());
    }
    std::vector<QString> Column(int column) const
    {
        std::vector<QString> texts;
        for (int item = 0; item < page->Result()->GetItemCount(); ++item)
            texts.push_back(page->Result()->GetItemText(item, column));
        return texts;
    }

    QTemporaryDir dir;
    QString north;
    QString south;
    AskingHost host;
    VnGraphAdvancedOpenWnd* wnd = nullptr;
    DlgAdvOpen* dialog = nullptr;
    FavoriteTab* tree = nullptr;
    FavoriteMain* page = nullptr;
};

// A deleted favorite is searched no more: with no item left to show, the page names no folder,
// so "検索" is disabled and neither searches nor indexes; an item the deletion leaves current is
// shown instead.
TEST_F(FavoriteSearch, ADeletedFavoriteIsNotSearched)
{
    struct Case {
        const char* what;
        QString favorites;
        const char* deleted;
        const char* left;     // the tree's current item after the deletion; none when null
        int rows;             // after a click on "検索"
    };
    const std::vector<Case> cases{
        {"the only favorite", Favorite("North", {north}), "North", nullptr, 0},
        {"the only favorite of a folder", "<folder name=\"Sites\">" + Favorite("North", {north}) + "</folder>",
         "North", "Sites", 0},
        {"the first of two favorites", Favorite("North", {north}) + Favorite("South", {south}), "North", "South", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(host.databasePath);
        ASSERT_NO_FATAL_FAILURE(Open(c.favorites));
        ASSERT_NO_FATAL_FAILURE(ClickItem(QString::fromLatin1(c.deleted)));
        EXPECT_TRUE(page->SearchButton()->isEnabled());

        ASSERT_TRUE(testsupport::RunWithModal<QMessageBox>(
            [] { ASSERT_TRUE(PressKey(Qt::Key_Delete)); },
            [](QMessageBox& box) { ASSERT_TRUE(testsupport::ClickOn(*box.button(QMessageBox::Ok))); }));
        ASSERT_EQ(host.questions.size(), 1u);
        host.questions.clear();
        ASSERT_NO_FATAL_FAILURE(Reactivate());
        if (c.left) {
            ASSERT_TRUE(tree->currentItem());
            EXPECT_EQ(tree->currentItem()->text(0), QString::fromLatin1(c.left));
        } else {
            EXPECT_FALSE(tree->currentItem());
        }
        EXPECT_EQ(page->SearchButton()->isEnabled(), c.rows != 0);

        // Disabled, the button takes no click.
        EXPECT_EQ(testsupport::ClickOn(*page->SearchButton()), c.rows != 0);
        ASSERT_NO_FATAL_FAILURE(WaitForTheSearch());
        EXPECT_TRUE(LetTimersTick(10));
        EXPECT_FALSE(page->IsSearching());
        EXPECT_EQ(page->Result()->GetItemCount(), c.rows);
        EXPECT_EQ(QFile::exists(host.databasePath), c.rows != 0);  // nothing opened the index
        if (c.rows != 0) {
            EXPECT_EQ(Column(3), std::vector<QString>{QStringLiteral("Office Cellar Temp")});
        } else {
            EXPECT_TRUE(host.infos.empty()) << host.infos.front().toStdString();
        }
        host.infos.clear();
        VnGraphAdvancedOpenWndImpl::DeleteWnd(wnd);
        wnd = nullptr;
    }
}

// A favorite whose folders are an empty path (which the window cannot make, but an older or
// edited favorites file can hold) and a real folder searches only that folder, although the
// index holds loggers of other folders too.
TEST_F(FavoriteSearch, AnEmptyPathOfAFavoriteNamesNoFolder)
{
    ASSERT_NO_FATAL_FAILURE(Open(Favorite("Both", {north, south}) + Favorite("North and none", {QString(), north}, 0)
                                 + Favorite("None", {QString()})));
    // Both folders indexed.
    ASSERT_NO_FATAL_FAILURE(ClickItem(QStringLiteral("Both")));
    ASSERT_NO_FATAL_FAILURE(ClickSearch());
    ASSERT_EQ(page->Result()->GetItemCount(), 2);

    ASSERT_NO_FATAL_FAILURE(ClickItem(QStringLiteral("North and none")));
    ASSERT_EQ(page->BaseSettings().folders.size(), 1u);
    EXPECT_EQ(page->BaseSettings().folders.front().path, north);
    ASSERT_NO_FATAL_FAILURE(ClickSearch());
    EXPECT_EQ(Column(2), std::vector<QString>{QStringLiteral("5A2C0001")});
    EXPECT_TRUE(host.errors.empty()) << host.errors.front().toStdString();

    // Only an empty path: no folder at all.
    ASSERT_NO_FATAL_FAILURE(ClickItem(QStringLiteral("None")));
    EXPECT_TRUE(page->BaseSettings().folders.empty());
    EXPECT_FALSE(page->SearchButton()->isEnabled());
}

// A file's channel without samples gives its row no time: the row shows the times of the
// channels that have samples, or none; opening the row hands over the channels with samples and
// marks it sent, a row with none to hand over failed.
TEST_F(FavoriteSearch, ChannelsWithoutSamplesGiveNoTimesAndNoFailure)
{
    const QString mixed = dir.filePath(QStringLiteral("mixed"));
    // Logger A: one sample beside an empty channel; a second recording of channel 1 with no
    // samples, earlier than the first (joined with it when merging, were it handed over).
    ASSERT_TRUE(aotest::WriteKmx(mixed + "/a.kmx", {aotest::CelsiusCh("5A2C0001", 1, T, 60, {1100}),
                                                   aotest::CelsiusCh("5A2C0001", 2, T, 60, {})}));
    ASSERT_TRUE(aotest::WriteKmx(mixed + "/a-earlier.kmx", {aotest::CelsiusCh("5A2C0001", 1, T - 86400, 60, {})}));
    // Logger B: only empty channels, its file's time in 1999.
    ASSERT_TRUE(aotest::WriteKmx(mixed + "/b.kmx", {aotest::CelsiusCh("5A2D0002", 1, 930000000, 60, {}),
                                                   aotest::CelsiusCh("5A2D0002", 2, 930000000, 60, {})}));
    ASSERT_NO_FATAL_FAILURE(Open(Favorite("Mixed", {mixed})));
    ASSERT_NO_FATAL_FAILURE(ClickItem(QStringLiteral("Mixed")));
    ASSERT_NO_FATAL_FAILURE(ClickSearch());
    const std::vector<QString> serials = Column(2);
    ASSERT_EQ(serials.size(), 2u);
    const int a = serials[0] == QStringLiteral("5A2C0001") ? 0 : 1;
    const int b = 1 - a;
    ASSERT_EQ(serials[std::size_t(b)], QStringLiteral("5A2D0002"));
    const QString time = QStringLiteral("t=%1").arg(T + D);
    EXPECT_EQ(Column(4)[std::size_t(a)], time);
    EXPECT_EQ(Column(5)[std::size_t(a)], time);
    EXPECT_EQ(Column(4)[std::size_t(b)], QString());
    EXPECT_EQ(Column(5)[std::size_t(b)], QString());

    const auto doubleClickRow = [&](int item) {
        const QRect cell = page->Result()->visualRect(page->Result()->model()->index(item, 3));
        DoubleClickAt(*page->Result()->viewport(), cell.center());
    };
    QCheckBox* merge = page->CheckBox(FolderMain::IdMergeCh);
    for (const bool merged : {true, false}) {
        SCOPED_TRACE(merged ? "merged" : "each channel alone");
        if (merge->isChecked() != merged) {
            ASSERT_TRUE(testsupport::ClickOn(*merge));
        }
        ASSERT_EQ(merge->isChecked(), merged);
        host.channels.clear();
        doubleClickRow(a);  // the focus coming into the list takes the merge choice along
        EXPECT_EQ(host.openArguments.front(), merged ? 1 : 0);
        ASSERT_EQ(host.channels.size(), 1u);
        EXPECT_EQ(host.channels[0]->GetCount(), 1u);
        EXPECT_EQ(host.channels[0]->GetFirstTime(), T * 1000);
        EXPECT_EQ(page->Result()->StateOf(a), FolderMainLcResult::Sent);
    }
    host.channels.clear();
    doubleClickRow(b);
    EXPECT_TRUE(host.channels.empty());
    EXPECT_EQ(page->Result()->StateOf(b), FolderMainLcResult::Failed);
    EXPECT_TRUE(host.errors.empty()) << host.errors.front().toStdString();
}

// A logger file whose last time is not known (a voltage-logger file whose interval unit is
// neither seconds nor milliseconds) lists with its first time and no last time.
TEST_F(FavoriteSearch, AnUnknownLastTimeShowsNoTime)
{
    // The file has no time difference: its rows take the zone's offset, read once per process.
    const aotest::PinnedTimeZone zone("America/New_York");
    const QString path = dir.filePath(QStringLiteral("volts/unknown-interval.sh4"));
    std::string bytes = ReaderImages::Sh4Image();
    bytes[128 + 53] = 2;  // the channel header's interval unit, after the 128-byte file header
    ASSERT_TRUE(aotest::WriteBytes(path, QByteArray::fromStdString(bytes)));
    std::vector<std::shared_ptr<VnGraphFileLib::ICh>> channels;
    ASSERT_EQ(VnGraphFileLib::OpenFile(path, channels).code, 0);
    ASSERT_EQ(channels.size(), 1u);
    ASSERT_EQ(channels[0]->GetLastTime(), -1);
    const std::int64_t first = GetChTimeDiffSeconds(*channels[0]) + channels[0]->GetFirstTime() / 1000;

    ASSERT_NO_FATAL_FAILURE(Open(Favorite("Volts", {QFileInfo(path).path()})));
    ASSERT_NO_FATAL_FAILURE(ClickItem(QStringLiteral("Volts")));
    ASSERT_NO_FATAL_FAILURE(ClickSearch());
    EXPECT_EQ(Column(4), std::vector<QString>{QStringLiteral("t=%1").arg(first)});
    EXPECT_EQ(Column(5), std::vector<QString>{QString()});
}

}  // namespace
