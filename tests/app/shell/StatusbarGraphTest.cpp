/*
 * Tests the status bar's text pane and its update link. The fixture's `Answer` writes an update
 * answer into the shared model, and `Make` then builds a bar with a clock read from `now` and a
 * URL opener that only records addresses in `opened`. Each test calls `Answer` before `Make`, then
 * drives the bar with `SetStatusText` and status messages while moving `now`.
 */
#include "app/core/AppCoreFixture.h"

#include "app/core/AppRecvUpdateInfo.h"
#include "app/shell/StatusbarGraph.h"
#include "support/Pictures.h"

#include <QLabel>
#include <QUrl>

#include <cstdint>
#include <vector>

namespace {

using namespace appcoretest;

// The label the link is expected to carry once it takes its text.
const QString kNewVersion = QStringLiteral("新しいバージョンのアプリケーションが見つかりました。");

class StatusbarGraphTest : public AppCoreFixture {
protected:
    // An update answer: `succeeded`, whether a newer version exists, its address.
    void Answer(bool succeeded, bool newer, const QString& url = QStringLiteral("https://example.invalid/dl"))
    {
        // Replaces the listener on each call, so every loop case starts from a fresh answer rather
        // than the previous one.
        auto& info = *model->updateInfo;
        info.listener = std::make_shared<AppRecvUpdateInfo::OnReceivedListener>(info);
        info.listener->succeeded = succeeded ? 1 : 0;
        // The listener stores the inverse: a newer version means `upToDate` is 0.
        info.listener->upToDate = newer ? 0 : 1;
        info.listener->downloadInformationUrl = url;
    }

    // A status bar whose clock reads `now`, started at 1000.
    std::unique_ptr<StatusbarGraph> Make()
    {
        now = 1000;
        // The clock lambda reads `now` on every call, so a test moves time by assigning `now`;
        // `GetCreatedAt` records 1000 here.
        auto bar = std::make_unique<StatusbarGraph>(nullptr, [this] { return now; });
        bar->InitElements();
        bar->resize(600, 24);
        // Records the address and reports success, so `OpenLink` results can be checked without
        // opening a browser.
        bar->urlOpener = [this](const QUrl& url) {
            opened.push_back(url.toString());
            return true;
        };
        return bar;
    }

    std::int64_t now = 0;
    std::vector<QString> opened;
};

TEST_F(StatusbarGraphTest, TheTextPaneShowsOnlyATextThatIsNotBlank)
{
    auto bar = Make();
    EXPECT_EQ(bar->GetCreatedAt(), 1000);
    ASSERT_TRUE(bar->GetPane());
    EXPECT_TRUE(bar->GetLink()->isHidden());

    // Surrounding spaces and the tab are trimmed, so the pane shows "レディ", and the call returns 1.
    EXPECT_EQ(bar->SetStatusText(0, QStringLiteral("  レディ \t"), true), 1);
    EXPECT_FALSE(bar->GetPane()->isHidden());
    EXPECT_EQ(bar->GetPane()->text(), QStringLiteral("レディ"));
    bar->SetStatusText(0, QStringLiteral(" \t "), false);
    EXPECT_TRUE(bar->GetPane()->isHidden());
    EXPECT_TRUE(bar->GetPane()->text().isEmpty());

    // Status tips reach the pane through the status bar's message.
    bar->showMessage(QStringLiteral("ファイルを開きます"));
    EXPECT_EQ(bar->GetPane()->text(), QStringLiteral("ファイルを開きます"));
    EXPECT_FALSE(bar->GetPane()->isHidden());
    bar->clearMessage();
    EXPECT_TRUE(bar->GetPane()->isHidden());
    EXPECT_TRUE(bar->GetLink()->isHidden());  // no update answer
}

// The link shows for an answer with a newer version within the first minute and hides at the first
// change after it; other answers never show it.
TEST_F(StatusbarGraphTest, TheLinkShowsForAMinuteAfterStartUp)
{
    Answer(true, true);
    auto bar = Make();
    // 1030 is 30 units after the creation time of 1000, inside the first minute.
    now = 1030;
    bar->SetStatusText(0, QString(), true);
    EXPECT_FALSE(bar->GetLink()->isHidden());
    EXPECT_EQ(bar->linkText, kNewVersion);
    EXPECT_TRUE(bar->GetLink()->text().contains(kNewVersion));
    EXPECT_EQ(bar->GetLinkAddress(), QStringLiteral("https://example.invalid/dl"));

    bar->SetStatusText(0, QStringLiteral("レディ"), true);
    KeepPictureForReview(bar->grab().toImage(), QStringLiteral("statusbar-link.png"));

    // At 1060 only flag 1 changes, and the link stays shown. At 1061, 61 units after start, a flag
    // 0 change hides it.
    now = 1060;
    bar->SetStatusText(1, QString(), true);  // another flag leaves the link alone
    EXPECT_FALSE(bar->GetLink()->isHidden());
    now = 1061;
    bar->SetStatusText(0, QStringLiteral("レディ"), true);
    EXPECT_TRUE(bar->GetLink()->isHidden());

    struct Case {
        const char* name;
        bool succeeded;
        bool newer;
        std::int64_t at;
        bool shown;
    };
    // Each case gets a fresh answer and bar. At 1010, a failed answer or one with no newer version
    // shows no link. A clock set back to 900, before creation, still shows it.
    const Case cases[] = {
        {"up to date", true, false, 1010, false},
        {"failed", false, true, 1010, false},
        {"the clock went back", true, true, 900, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer(c.succeeded, c.newer);
        auto other = Make();
        now = c.at;
        other->SetStatusText(0, QString(), true);
        EXPECT_EQ(!other->GetLink()->isHidden(), c.shown);
    }
}

// A text already shown keeps the link's label empty until a blank text comes.
TEST_F(StatusbarGraphTest, TheLabelIsTakenAtTheFirstBlankText)
{
    Answer(true, true);
    auto bar = Make();
    bar->SetStatusText(0, QStringLiteral("レディ"), true);
    EXPECT_FALSE(bar->GetLink()->isHidden());
    // The link is visible, but its label stays empty because the pane already held a text.
    EXPECT_TRUE(bar->linkText.isEmpty());
    bar->SetStatusText(0, QString(), true);
    EXPECT_EQ(bar->linkText, kNewVersion);
}

TEST_F(StatusbarGraphTest, TheLinkOpensOnlyWebAddresses)
{
    struct Case {
        const char* url;
        bool opened;
    };
    // Only http and https addresses with a host are opened, and the scheme is matched regardless
    // of case. The empty, file, javascript, ftp and host-less addresses are refused.
    const Case cases[] = {
        {"https://example.invalid/download?v=2", true},
        {"http://example.invalid/", true},
        {"HTTPS://example.invalid/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.invalid/x", false},
        {"https:///no-host", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Answer(true, true, QString::fromUtf8(c.url));
        auto bar = Make();
        bar->SetStatusText(0, QString(), true);
        // Cleared after `SetStatusText`, so the count reflects only what `OpenLink` passed to the
        // opener.
        opened.clear();
        EXPECT_EQ(bar->OpenLink(), c.opened);
        EXPECT_EQ(opened.size(), c.opened ? 1u : 0u);
    }

    // A click on the link is command 700 for the frame.
    Answer(true, true);
    auto bar = Make();
    bar->SetStatusText(0, QString(), true);
    int clicks = 0;
    QObject::connect(bar.get(), &StatusbarGraph::LinkClicked, [&clicks] { ++clicks; });
    // Emitting the label's own signal stands in for a user click and must raise `LinkClicked`
    // exactly once.
    Q_EMIT bar->GetLink()->linkActivated(QStringLiteral("link"));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
