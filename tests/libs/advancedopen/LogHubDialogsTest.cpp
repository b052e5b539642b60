// The Log Hub dialogs and the pages that run them, against the loopback Log Hub server, with a
// host that records the transfer's callbacks.

#include "LogHubWindow.h"
#include "support/ClosedPort.h"
#include "support/ModalDialogs.h"
#include "support/Pictures.h"
#include "support/TestLogHubServer.h"
#include "support/UserInput.h"

#include "libs/advancedopen/loghub/HubDlgChartList.h"
#include "libs/advancedopen/loghub/HubDlgChartValue.h"
#include "libs/advancedopen/loghub/HubDlgSearchServer.h"
#include "libs/advancedopen/window/KeywordHistory.h"
#include "libs/advancedopen/window/PeriodCtrl.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTest>

namespace {

using namespace vnadvopen;
using namespace aotest;
using testsupport::RunWithModal;

// Records of 16-bit codes every second from `from`, `count` of them, in two channels.
TestHubChart Chart(std::uint32_t serial, QByteArray key, const QString& name, std::uint32_t from, int count)
{
    // Each channel's codes are 1000 × the channel number + the record index, e.g. channel 2's
    // fourth record is 2003.
    TestHubChart chart;
    chart.serial = serial;
    chart.key = std::move(key);
    chart.model = QStringLiteral("VR-71");
    chart.name = name;
    for (int number : {1, 2}) {
        TestHubChannel ch;
        ch.number = number;
        ch.name = number == 1 ? QStringLiteral("温度") : QStringLiteral("湿度");
        for (int i = 0; i < count; ++i)
            ch.records.push_back({from + std::uint32_t(i), std::uint16_t(1000 * number + i)});
        chart.channels.push_back(ch);
    }
    return chart;
}

class LogHubServerPages : public LogHubPages {
protected:
    void SetUp() override
    {
        // Create comes from LogHubPages. The loopback server is then added as the only list entry
        // and selected, so the pages talk to it.
        ASSERT_NO_FATAL_FAILURE(Create());
        list->AddOrUpdateServer(Server(QStringLiteral("127.0.0.1"), hub.Port()));
        Select(0);
    }
    // A chart-list request aimed at the loopback server. unknown marks the server's version as not
    // known; otherwise major and minor give it.
    std::shared_ptr<HubApiChartList> ListCall(int merge, bool unknown = true, std::uint8_t major = 0, std::uint8_t minor = 0)
    {
        auto call = std::make_shared<HubApiChartList>();
        call->unknownVersion = unknown ? 1 : 0;
        call->addr = QStringLiteral("127.0.0.1");
        call->port = hub.Port();
        call->majorVersion = major;
        call->minorVersion = minor;
        call->merge = merge;
        return call;
    }
    // Counts the requests the server received on its chart-list path, so a test can see whether a
    // fetch took place.
    int ListRequests() { return int(hub.RequestsTo("/api/chart-list/").size()); }
    std::vector<QString> Names() const
    {
        std::vector<QString> names;
        // Column 3 of the result list holds the chart names compared below.
        for (int row = 0; row < main->Result()->GetItemCount(); ++row)
            names.push_back(main->Result()->GetItemText(row, 3));
        return names;
    }
    void Download(const std::vector<int>& rows)
    {
        HubMainLc& result = *main->Result();
        // Row -1 clears the selection of every row before the given rows are selected, so earlier
        // selections don't join the download.
        result.SetItemState(-1, 0, LVIS_SELECTED);
        for (const int row : rows)
            result.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        result.OnCommand(HubMainLc::IdDownload);
    }
    std::vector<LcRowIcon::RowIcon> Marks() const
    {
        std::vector<LcRowIcon::RowIcon> marks;
        for (int row = 0; row < main->Result()->GetItemCount(); ++row)
            marks.push_back(main->Result()->GetRowIcon(row));
        return marks;
    }

    TestLogHubServer hub;
};

TEST_F(LogHubServerPages, ChartListIsAskedOfServersFromVersionTwoSeven)
{
    struct Case {
        const char* what;
        bool unknown;
        std::uint8_t major, minor;
        bool asked;
    };
    // Below 2.7 the list is not asked and the run cancels with the unsupported-version notice.
    // From 2.7 on, and for an unknown version, the list is asked and its empty result is told.
    const std::vector<Case> cases = {
        {"2.6.9", false, 2, 6, false}, {"2.7.0", false, 2, 7, true}, {"3.0.0", false, 3, 0, true}, {"unknown", true, 0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.infos.clear();
        const int before = ListRequests();
        HubDlgChartList chartList(dialog, &host);
        const int result = chartList.Run(ListCall(1, c.unknown, c.major, c.minor));
        EXPECT_EQ(ListRequests() - before, c.asked ? 1 : 0);
        // The server has no charts: the list is fetched and empty.
        EXPECT_EQ(result, c.asked ? HubDlgChartList::ResultOk : HubDlgChartList::ResultCancel);
        EXPECT_EQ(host.infos, std::vector<QString>{c.asked ? QStringLiteral("条件に合うデータはありません")
                                                           : QStringLiteral("Varnel Log Hubが未対応のバージョンです。\n"
                                                                            "Varnel Log Hubをバージョンアップして下さい。")});
    }
}

TEST_F(LogHubServerPages, ChartListAnswerErrorsAreToldWithTheirCodes)
{
    for (const int merge : {1, 0}) {
        SCOPED_TRACE(merge);
        host.errors.clear();
        // The environment answer comes first, then a chart-list answer with status 500.
        hub.Http().Enqueue(MakeReply(200, R"({"hostName":"vr-hub-02"})"));
        hub.Http().Enqueue(MakeReply(200, R"({"status":500,"result":[]})"));
        HubDlgChartList chartList(dialog, &host);
        EXPECT_EQ(chartList.Run(ListCall(merge)), HubDlgChartList::ResultOk);
        // Merged, the failure is told with a code of its own; unmerged, it is told with the
        // server's status 500.
        EXPECT_EQ(host.errors, std::vector<QString>{merge ? QStringLiteral("Varnel Log Hubとの通信が失敗しました。\r\n"
                                                                           "error code = 0xFFFFFF2D(-211)")
                                                          : QStringLiteral("Varnel Log Hubとの通信が失敗しました。\r\n"
                                                                           "error code = 0x000001F4(500)")});
    }
    // An environment without "hostName" leaves the name empty; the chart list is asked all the same.
    hub.SetHostName(std::nullopt);
    hub.AddChart(Chart(0x00C0FFEE, "k-1", QStringLiteral("Office"), 1000, 10));
    const int before = ListRequests();
    HubDlgChartList chartList(dialog, &host);
    auto call = ListCall(0);
    // The dialog shows while the request runs; its title, its text and a picture are taken then.
    RunWithModal<HubDlgChartList>([&] { EXPECT_EQ(chartList.Run(call), HubDlgChartList::ResultOk); },
                                  [](HubDlgChartList& shown) {
                                      EXPECT_EQ(shown.windowTitle(), QStringLiteral("Varnel Log Hub"));
                                      EXPECT_EQ(shown.Text()->text(), QStringLiteral("Varnel Log Hubと通信中です。"));
                                      KeepPictureForReview(shown.grab().toImage(), QStringLiteral("loghub-chart-list.png"));
                                  });
    EXPECT_EQ(ListRequests() - before, 1);
    // The request object receives the fetched charts, while the host name stays empty.
    EXPECT_EQ(chartList.Env()->hostName, QString());
    ASSERT_EQ(call->charts.size(), 1u);
    EXPECT_EQ(call->charts[0]->key, "k-1");
}

TEST_F(LogHubServerPages, SearchShowsTheChartsAndRefetchesOnlyAfterChangedSettings)
{
    hub.AddChart(Chart(0x001A2B3C, "k-1", QStringLiteral("Cold room"), 1000, 10));
    hub.AddChart(Chart(0x00C0FFEE, "k-2", QStringLiteral("Office"), 2000, 10));
    wnd->Show(3);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog, kDeadlineMs));
    // Turns merging off, so the first search is an unmerged fetch.
    ASSERT_TRUE(testsupport::ClickOn(*main->MergeCheck()));
    ASSERT_FALSE(main->MergeCheck()->isChecked());
    ASSERT_TRUE(testsupport::ClickOn(*main->SearchButton()));
    EXPECT_EQ(Names(), (std::vector<QString>{QStringLiteral("Cold room"), QStringLiteral("Office")}));
    EXPECT_EQ(ListRequests(), 1);
    // The server's host name became its name, in the list and in the file.
    EXPECT_EQ(list->GetItemText(0, 1), QStringLiteral("vr-hub-01"));
    EXPECT_EQ(Saved().front().name, QStringLiteral("vr-hub-01"));

    // A click into the list from the keyword box; the window takes the focus back, as from the
    // window manager, when a fetch's progress window has closed.
    const auto clickResult = [&] {
        ASSERT_TRUE(testsupport::FocusOn(*main->Keywords()));
        testsupport::ClickAt(*main->Result()->viewport(), QPoint(5, 5));
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog, kDeadlineMs));
        ASSERT_TRUE(main->Result()->hasFocus());
    };
    // The same settings: no fetch; other keywords alone neither.
    ASSERT_NO_FATAL_FAILURE(clickResult());
    ASSERT_TRUE(testsupport::FocusOn(*main->Keywords()));
    ASSERT_TRUE(testsupport::TypeText(QStringLiteral("Office")));
    ASSERT_NO_FATAL_FAILURE(clickResult());
    // Still one request after both clicks.
    EXPECT_EQ(ListRequests(), 1);
    // Merged now: a fetch, which filters by the keywords too.
    ASSERT_TRUE(testsupport::ClickOn(*main->MergeCheck()));
    ASSERT_NO_FATAL_FAILURE(clickResult());
    EXPECT_EQ(ListRequests(), 2);
    EXPECT_EQ(main->LastRequest()->merge, true);

    // A server that cannot be reached is asked once per change of the settings, never in a
    // loop; the charts shown stay.
    const ClosedPort closed;
    ASSERT_TRUE(closed.IsReady());
    main->Server()->port = closed.Port();
    // Toggling merge is a change, so the next click tries once and fails; the second click repeats
    // nothing.
    ASSERT_TRUE(testsupport::ClickOn(*main->MergeCheck()));
    ASSERT_NO_FATAL_FAILURE(clickResult());
    ASSERT_NO_FATAL_FAILURE(clickResult());
    // No request is kept after the failed fetch.
    EXPECT_FALSE(main->LastRequest());
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_TRUE(host.errors[0].startsWith(QStringLiteral("Varnel Log Hubとの通信が失敗しました。\r\n"))) << host.errors[0].toStdString();
    // The list keeps "Office", the result of the merged fetch filtered by the keyword typed
    // earlier.
    EXPECT_EQ(Names(), std::vector<QString>{QStringLiteral("Office")});
}

TEST_F(LogHubServerPages, DownloadHandsEveryPageToTheHostAndMarksTheRows)
{
    // 201 records a second apart, 100 a page: two pages walk a chart back to just after its
    // first time, where the paging ends it.
    hub.AddChart(Chart(0x001A2B3C, "k-1", QStringLiteral("Cold room"), 1000, 201));
    hub.AddChart(Chart(0x00C0FFEE, "k-2", QStringLiteral("Office"), 1000, 201));
    wnd->Show(3);
    main->MergeCheck()->setChecked(false);
    ASSERT_TRUE(testsupport::ClickOn(*main->SearchButton()));
    ASSERT_EQ(Names(), (std::vector<QString>{QStringLiteral("Cold room"), QStringLiteral("Office")}));
    // Pages hold at most 100 records, so each chart takes two pages.
    host.hubValueLimit = 100;
    // The host call codes for one chart's pages. A download opens with "20" and closes with a
    // single "24" around the pages of all its charts.
    const std::vector<QString> pages = {QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("22"), QStringLiteral("23")};
    const auto slots = [&](std::vector<std::vector<QString>> parts) {
        std::vector<QString> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // The text while the second page of each chart runs.
    std::vector<QString> texts;
    // Records the progress dialog's text at each page handed to the host, since the fetch runs
    // under that modal dialog.
    host.onHubValue = [&] {
        if (auto* shown = qobject_cast<HubDlgChartValue*>(QApplication::activeModalWidget())) {
            texts.push_back(shown->Text()->text());
            if (texts.back().contains(QStringLiteral("(1/2)")))
                KeepPictureForReview(shown->grab().toImage(), QStringLiteral("loghub-chart-value.png"));
        }
    };
    host.hubCalls.clear();
    Download({0, 1});
    EXPECT_EQ(host.hubCalls, slots({{QStringLiteral("20")}, pages, pages, {QStringLiteral("24")}}));
    ASSERT_EQ(texts.size(), 4u);
    // The second page of each chart starts halfway through the range, matching HubChartProgress's
    // 50 for 1100 within 1000 to 1200.
    EXPECT_EQ(texts[1], QStringLiteral("Varnel Log Hubと通信中です。(1/2) 50.0%"));
    EXPECT_EQ(texts[3], QStringLiteral("Varnel Log Hubと通信中です。(2/2) 50.0%"));
    EXPECT_EQ(Marks(), (std::vector<LcRowIcon::RowIcon>{LcRowIcon::IconCheck, LcRowIcon::IconCheck}));

    // The host asks for a page again, then aborts: the row is crossed, one transfer end.
    host.hubCalls.clear();
    texts.clear();
    // The host answers -1 to the first page, so that page is fetched again with the same body; it
    // then answers 0, and -3 ends this chart.
    host.hubAnswers = {-1, 0, -3};
    Download({1});
    EXPECT_EQ(host.hubCalls, (std::vector<QString>{QStringLiteral("20"), QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("22"),
                                                   QStringLiteral("22"), QStringLiteral("24")}));
    EXPECT_EQ(host.hubBodies[host.hubBodies.size() - 3], host.hubBodies[host.hubBodies.size() - 2]);
    ASSERT_FALSE(texts.empty());
    // With a single chart, the text carries no chart counter and starts at 0.0%.
    EXPECT_EQ(texts[0], QStringLiteral("Varnel Log Hubと通信中です。 0.0%"));
    EXPECT_EQ(Marks(), (std::vector<LcRowIcon::RowIcon>{LcRowIcon::IconCheck, LcRowIcon::IconFailed}));

    // Cancelled during the first chart: no mark for either, one transfer end.
    host.hubCalls.clear();
    // Cancels from the first page handed over.
    host.onHubValue = [&] {
        if (auto* shown = qobject_cast<HubDlgChartValue*>(QApplication::activeModalWidget())) {
            ASSERT_TRUE(testsupport::ClickOn(*shown->CancelButton()));
        }
    };
    Download({0, 1});
    EXPECT_EQ(host.hubCalls, (std::vector<QString>{QStringLiteral("20"), QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("24")}));
    // Both rows lose their marks, the earlier check and cross included.
    EXPECT_EQ(Marks(), (std::vector<LcRowIcon::RowIcon>{LcRowIcon::IconBlank, LcRowIcon::IconBlank}));

    // A page that fails: told, the row crossed, no page handed over.
    host.onHubValue = nullptr;
    host.hubCalls.clear();
    host.errors.clear();
    // The next server answer is a 404 whose error message becomes the text told to the host.
    hub.Http().Enqueue(MakeReply(200, R"({"status":404,"errors":[{"msg":"no such chart"}]})"));
    Download({0});
    // No page is handed over, only the start and the end.
    EXPECT_EQ(host.hubCalls, (std::vector<QString>{QStringLiteral("20"), QStringLiteral("21"), QStringLiteral("24")}));
    EXPECT_EQ(host.errors, std::vector<QString>{QStringLiteral("Varnel Log Hubとの通信が失敗しました。\nno such chart")});
    EXPECT_EQ(Marks(), (std::vector<LcRowIcon::RowIcon>{LcRowIcon::IconFailed, LcRowIcon::IconBlank}));
    // Lets the page repaint before its picture is kept.
    QTest::qWait(50);
    KeepPictureForReview(dialog->grab().toImage(), QStringLiteral("loghub-search-page.png"));
}

TEST(HubChartProgressTest, ShareOfTheRangeFetched)
{
    // Progress counts from the end of the range back toward its start: 0% at the end, 50% halfway.
    EXPECT_EQ(HubChartProgress(1000, 1200, 1200), 0.0);
    EXPECT_EQ(HubChartProgress(1000, 1200, 1100), 50.0);
    EXPECT_EQ(HubChartProgress(1000, 1200, 999), 100.0);  // past the start: capped
    EXPECT_EQ(HubChartProgress(1000, 1000, 999), 100.0);  // an empty range
}

TEST_F(LogHubServerPages, LanSearchAddsTheServersThatAnswered)
{
    TestLanAnswerer second;
    // The search targets come from the application's settings and are removed again after the
    // search, so they don't reach other tests.
    QSettings settings(QStringLiteral("VARNEL CORPORATION"), QStringLiteral("Varnel Graph"));
    settings.setValue(QStringLiteral("AdvancedOpen/LogHubSearchTargets"),
                      QStringLiteral("%1,%2").arg(hub.Lan().Target(), second.Target()));
    // The hub answers with its own port and a version, and also sends a reply cut to 63 bytes; the
    // second answerer sends the same answer twice.
    hub.Lan().SetAnswers({TestLanAnswerer::Answer(hub.Port(), 2, 8, 1), TestLanAnswerer::Answer(8080, 2, 7, 0).left(63)});
    second.SetAnswers({TestLanAnswerer::Answer(8080, 3, 0, 2), TestLanAnswerer::Answer(8080, 3, 0, 2)});
    list->Servers()[0]->name = QStringLiteral("VR-Hub Kobe");
    wnd->Show(3);
    // Cancelled once both answered: what came is kept.
    const auto search = [&] { ASSERT_TRUE(testsupport::ClickOn(*tab->Button(HubTab::IdLanSearch))); };
    // The search runs in a modal dialog that is cancelled once two answers are counted.
    RunWithModal<HubDlgSearchServer>(search, [](HubDlgSearchServer& shown) {
        EXPECT_EQ(shown.Text()->text(), QStringLiteral("Varnel Log Hubを探しています。"));
        KeepPictureForReview(shown.grab().toImage(), QStringLiteral("loghub-lan-search.png"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown.AnswerCount() == 2; }, kDeadlineMs)) << shown.AnswerCount();
        ASSERT_TRUE(testsupport::ClickOn(*shown.CancelButton()));
    });
    settings.remove(QStringLiteral("AdvancedOpen/LogHubSearchTargets"));
    // Two servers in total: the cut reply adds none, and the repeated answer adds one.
    ASSERT_EQ(list->Servers().size(), 2u);
    // The known server is found again: its name goes, the found version comes.
    EXPECT_EQ(*list->Servers()[0], Server(QStringLiteral("127.0.0.1"), hub.Port(), QString(), false, 2, 8, 1));
    EXPECT_EQ(*list->Servers()[1], Server(QStringLiteral("127.0.0.1"), 8080, QString(), false, 3, 0, 2));
    EXPECT_EQ(Saved().size(), 2u);
}

}  // namespace
