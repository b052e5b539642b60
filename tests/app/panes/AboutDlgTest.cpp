/*
 * Checks the about dialog's update check against a FakeService that supplies the request callback,
 * the stored answer and a millisecond clock. Each test builds a CAboutDlg from service.Make(),
 * drives its timer by hand through OnTimer while setting service.now, and reads back the picture
 * state and the result area through Shown. Opening must show the stored answer without sending a
 * request. A press requests once and keeps the checking animation for at least a second. Only http
 * and https addresses become rich-text links.
 */
#include "AppCoreFixture.h"

#include "app/panes/CAboutDlg.h"
#include "platform/widgets/DialogItems.h"
#include "support/Pictures.h"
#include "support/Deadline.h"
#include "support/UserInput.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using appcoretest::AppCoreFixture;
using Answer = AppRecvUpdateInfo::Answer;

const QString kChecking = QStringLiteral("アップデート情報を確認しています。");
const QString kUpToDate = QStringLiteral("最新のアプリケーションです。");
const QString kNewer = QStringLiteral("新しいバージョンのアプリケーションが見つかりました。");
const QString kFailed = QStringLiteral("アップデート情報の取得に失敗しました。");
const QString kUrl = QStringLiteral("https://download.example/vg?a=1&b=2");

// The service's answer and the clock, set by the test.
class FakeService {
public:
    CAboutDlg::Service Make()
    {
        // The lambdas capture this, so the service must outlive every dialog made from it. The
        // fixture member does, and assigning a fresh FakeService to it keeps the same object.
        return {[this] { ++requests; }, [this] { return answer; }, [this] { return now; }};
    }

    Answer answer;
    // Starts 256 below the 32-bit limit, so now + 1000 wraps to 744; the dialog must take elapsed
    // time by unsigned subtraction to still see 1000.
    std::uint32_t now = 0xFFFFFF00u;  // wraps during the check
    int requests = 0;
};

class AboutDlgTest : public AppCoreFixture {
protected:
    // What the result area shows: the result text, the link's text, or nothing.
    static QString Shown(const CAboutDlg& dialog)
    {
        // The result label wins over the link when both are visible.
        if (!dialog.GetResult().isHidden())
            return dialog.GetResult().text();
        return dialog.GetLink().isHidden() ? QString() : dialog.GetLink().text();
    }

    FakeService service;
};

TEST_F(AboutDlgTest, OpeningShowsTheLastAnswerAtOnce)
{
    const struct {
        Answer answer;
        // Picture states as these tests pair them with text: 0 nothing, 1 up to date, 2 newer, 3
        // checking, 4 failed.
        int state;
        QString shown;
    } cases[] = {
        {{true, false, true, kUrl}, 1, kUpToDate},
        {{true, false, false, QStringLiteral("https://download.example/vg")}, 2,
         QStringLiteral("<a href=\"https://download.example/vg\">") + kNewer + QStringLiteral("</a>")},
        {{false, false, false, QString()}, 0, QString()},
        {{false, true, false, QString()}, 0, QString()},  // the start-up check still runs
        {{true, true, true, QString()}, 0, QString()},
    };
    for (const auto& c : cases) {
        service.answer = c.answer;
        CAboutDlg dialog(nullptr, service.Make());
        EXPECT_EQ(dialog.GetPicture().GetState(), c.state);
        EXPECT_EQ(Shown(dialog), c.shown);
        EXPECT_FALSE(dialog.IsTimerActive());
        EXPECT_TRUE(dialog.GetCheckButton().isEnabled());
    }
    // Opening never requests; only the check button does.
    EXPECT_EQ(service.requests, 0);

    CAboutDlg dialog(nullptr, service.Make());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("バージョン情報"));
    EXPECT_EQ(GetDlgItemString(dialog, CAboutDlg::IdTitle), QStringLiteral("Varnel Graph ") + GetVersionText());
    EXPECT_EQ(GetDlgItemString(dialog, CAboutDlg::IdCheck), QStringLiteral("バージョンの確認"));
}

// A check started here animates for a second at least, then shows its answer; a check that runs
// already (the start-up's) is waited for.
TEST_F(AboutDlgTest, CheckAnimatesForASecondThenShowsTheAnswer)
{
    const struct {
        Answer answer;   // from the press on
        bool busyFirst;  // the start-up's check runs past the second
        int state;
        QString shown;
    } cases[] = {
        {{true, false, true, QString()}, false, 1, kUpToDate},
        {{true, false, false, kUrl}, false, 2, QString()},
        {{false, false, false, QString()}, false, 4, kFailed},
        {{true, false, true, QString()}, true, 1, kUpToDate},
    };
    for (const auto& c : cases) {
        service = FakeService();
        // Only busy is set, so the press finds a check still running.
        service.answer.busy = c.busyFirst;
        CAboutDlg dialog(nullptr, service.Make());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, kDeadlineMs));
        ASSERT_TRUE(testsupport::ClickOn(dialog.GetCheckButton()));
        // The press requests even when a check is already running.
        EXPECT_EQ(service.requests, 1);
        EXPECT_FALSE(dialog.GetCheckButton().isEnabled());
        EXPECT_TRUE(dialog.IsTimerActive());
        // The answer changes right after the press, yet the ticks below must still show checking
        // until a full second has passed.
        if (!c.busyFirst)
            service.answer = c.answer;

        // Ticks within the second draw the next frames only.
        int frames = dialog.GetPicture().GetFrameCounter();
        for (std::uint32_t elapsed : {50u, 500u, 999u}) {
            service.now = 0xFFFFFF00u + elapsed;
            dialog.OnTimer();
            EXPECT_EQ(dialog.GetPicture().GetState(), 3);
            EXPECT_EQ(Shown(dialog), kChecking);
            // Frames advance asynchronously, so the test waits for the counter to rise instead of
            // reading it straight after the tick.
            ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.GetPicture().GetFrameCounter() > frames; }, kDeadlineMs));
            frames = dialog.GetPicture().GetFrameCounter();
        }
        if (c.state == 2)
            KeepPictureForReview(dialog.grab().toImage(), QStringLiteral("CAboutDlg-checking.png"));
        // The sum wraps to 744, while the elapsed time is exactly 1000, the first tick allowed to
        // show the answer.
        service.now = 0xFFFFFF00u + 1000;
        // While busy, the dialog keeps animating past the second, here up to 5000 ms. It shows the
        // answer only on the tick after busy clears.
        if (c.busyFirst) {
            dialog.OnTimer();
            EXPECT_EQ(dialog.GetPicture().GetState(), 3);
            service.now += 4000;
            dialog.OnTimer();
            EXPECT_EQ(dialog.GetPicture().GetState(), 3);
            service.answer = c.answer;
        }
        dialog.OnTimer();
        EXPECT_EQ(dialog.GetPicture().GetState(), c.state);
        if (c.state == 2)
            EXPECT_EQ(dialog.GetLink().toolTip(), kUrl);
        else
            EXPECT_EQ(Shown(dialog), c.shown);
        EXPECT_FALSE(dialog.IsTimerActive());
        EXPECT_TRUE(dialog.GetCheckButton().isEnabled());
        EXPECT_EQ(service.requests, 1);
        if (c.state == 2) {
            // Lets pending paint events run so the grab shows the final link.
            QTest::qWait(0);
            KeepPictureForReview(dialog.grab().toImage(), QStringLiteral("CAboutDlg-newer.png"));
        }
    }
}

TEST_F(AboutDlgTest, OnlyWebAddressesBecomeLinks)
{
    const struct {
        QString url;
        bool link;
    } cases[] = {
        {kUrl, true},
        {QStringLiteral("http://download.example/vg"), true},
        {QStringLiteral("HTTPS://download.example/"), true},
        {QStringLiteral("javascript:alert(1)"), false},
        {QStringLiteral("file:///etc/passwd"), false},
        {QStringLiteral("/relative/page.html"), false},
        {QStringLiteral("ftp://download.example/vg"), false},
        {QString(), false},
    };
    for (const auto& c : cases) {
        service.answer = {true, false, false, c.url};
        CAboutDlg dialog(nullptr, service.Make());
        const QLabel& link = dialog.GetLink();
        // The label is shown for every address; only its format changes.
        EXPECT_FALSE(link.isHidden());
        EXPECT_EQ(link.textFormat() == Qt::RichText, c.link) << c.url.toStdString();
        if (c.link)
            EXPECT_EQ(link.text(),
                      QStringLiteral("<a href=\"%1\">%2</a>").arg(c.url.toHtmlEscaped(), kNewer));
        else
            EXPECT_EQ(link.text(), kNewer);
    }
}

}  // namespace
