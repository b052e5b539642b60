/*
 * Tests of the server-list state file and of the window's server and search pages. HubSerialize
 * round trips go through WriteStateFile and ReadStateFile, and load cases show how far a faulty
 * file is read. The LogHubPages fixture builds the window with Create and records the host's
 * calls, errors, questions and info messages, which the tests compare after each user action.
 * Every list change is expected to save the state file at host.hubStatePath, except moves that
 * change nothing and failed saves, which keep the previous file.
 */
#include "LogHubWindow.h"
#include "support/FileSizeLimit.h"
#include "support/ModalDialogs.h"
#include "support/Pictures.h"
#include "support/UserInput.h"

#include "libs/advancedopen/loghub/HubDlgAddServer.h"
#include "libs/advancedopen/loghub/HubMainWnd.h"
#include "libs/advancedopen/loghub/HubSerialize.h"
#include "libs/advancedopen/loghub/HubTab.h"
#include "libs/advancedopen/loghub/HubTabLc.h"
#include "libs/advancedopen/window/DlgAdvOpen.h"
#include "libs/advancedopen/window/KeywordHistory.h"
#include "libs/advancedopen/window/StateFile.h"
#include "libs/advancedopen/window/VnGraphAdvancedOpenWndImpl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace vnadvopen;
using namespace aotest;
using testsupport::RunWithModal;

// A state file of the XML text as the program's container holds it.
bool WriteHubXml(const QString& path, const QString& xml)
{
    // Wraps the XML as UTF-8 in the state-file container; true only when WriteStateFile returns 0.
    const QByteArray bytes = xml.toUtf8();
    return WriteStateFile(std::vector<char>(bytes.begin(), bytes.end()), path) == 0;
}

// One info element with a fixed name, port 8080, minor 7 and revision 1; major and any extra child
// elements are passed in.
QString InfoXml(const QString& addr, const QString& major = QStringLiteral("2"), const QString& extra = QString())
{
    return QStringLiteral("<info><is_unkown_version>false</is_unkown_version><name>VR-Hub Osaka</name>"
                          "<addr>%1</addr><port>8080</port><majorVersion>%2</majorVersion><minorVersion>7</minorVersion>"
                          "<revisionVersion>1</revisionVersion>%3</info>")
        .arg(addr, major, extra);
}

TEST(HubSerializeTest, SavedServersLoadBackInOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hub.state"));
    // The second server tests escaping of "<" and "&" in a non-ASCII name, the highest port 65535
    // and a major version of 255.
    const std::vector<LogHubInfo> servers = {Server(QStringLiteral("192.168.0.10"), 80),
                                             Server(QStringLiteral("hub-nagoya.local"), 65535,
                                                    QStringLiteral("名古屋 <倉庫> & 事務所"), false, 255, 7, 3)};
    ASSERT_EQ(HubSerialize::Save(path, Shared(servers)), 0);
    LogHubInfos loaded;
    EXPECT_EQ(HubSerialize::Load(path, loaded), 0);
    // Load must give the same servers in the same order as saved.
    EXPECT_EQ(Plain(loaded), servers);
    // The file is the window's container, not plain XML.
    std::vector<char> payload;
    // The container's payload is readable UTF-8 XML, so its elements can be searched as text.
    ASSERT_EQ(ReadStateFile(payload, path), 0);
    const QString xml = QString::fromUtf8(payload.data(), qsizetype(payload.size()));
    EXPECT_TRUE(xml.contains(QStringLiteral("<is_unkown_version>false</is_unkown_version>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<majorVersion>255</majorVersion>")));
}

TEST(HubSerializeTest, LoadCases)
{
    struct Case {
        const char* what;
        // A null QString writes no file; the "no file" case loads from a missing path.
        QString xml;  // null: no file at all; "!" a file that is no state file
        int result;
        std::vector<QString> addrs;  // of the servers in the output
        int firstMajor = -1;         // of the first server, -1 not looked at
    };
    const QString two = InfoXml(QStringLiteral("10.0.0.1")) + InfoXml(QStringLiteral("10.0.0.2"));
    // A missing file gives -1 and unparsable XML -3; a wrong root or no infos element gives
    // ReadError with nothing loaded.
    const std::vector<Case> cases = {
        {"no file", QString(), -1, {}},
        {"not XML", QStringLiteral("<hub><infos>"), -3, {}},
        {"wrong root", QStringLiteral("<hib><infos>%1</infos></hib>").arg(two), HubSerialize::ReadError, {}},
        {"no infos", QStringLiteral("<hub><servers>%1</servers></hub>").arg(two), HubSerialize::ReadError, {}},
        {"third lacks revisionVersion",
         QStringLiteral("<hub><infos>%1<info><is_unkown_version>true</is_unkown_version><name/><addr>10.0.0.3</addr>"
                        "<port>80</port><majorVersion>0</majorVersion><minorVersion>0</minorVersion></info>%2</infos></hub>")
             .arg(two, InfoXml(QStringLiteral("10.0.0.4"))),
         HubSerialize::ReadError,
         {QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2")}},
        {"extra child and other elements",
         QStringLiteral("<hub><infos><note>x</note>%1</infos></hub>").arg(InfoXml(QStringLiteral("10.0.0.5"), QStringLiteral("2"), QStringLiteral("<colour>red</colour>"))),
         0, {QStringLiteral("10.0.0.5")}, 2},
        {"major 300 is 44", QStringLiteral("<hub><infos>%1</infos></hub>").arg(InfoXml(QStringLiteral("h"), QStringLiteral("300"))), 0, {QStringLiteral("h")}, 44},
        {"major abc is 0", QStringLiteral("<hub><infos>%1</infos></hub>").arg(InfoXml(QStringLiteral("h"), QStringLiteral("abc"))), 0, {QStringLiteral("h")}, 0},
        {"major with blanks and sign", QStringLiteral("<hub><infos>%1</infos></hub>").arg(InfoXml(QStringLiteral("h"), QStringLiteral(" +3x"))), 0, {QStringLiteral("h")}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("hub.state"));
        if (!c.xml.isNull()) {
            ASSERT_TRUE(WriteHubXml(path, c.xml));
        }
        LogHubInfos loaded;
        EXPECT_EQ(HubSerialize::Load(path, loaded), c.result);
        std::vector<QString> addrs;
        for (const LogHubInfoPtr& server : loaded)
            addrs.push_back(server->addr);
        EXPECT_EQ(addrs, c.addrs);
        // firstMajor of -1 skips the version check.
        if (c.firstMajor >= 0 && !loaded.empty()) {
            EXPECT_EQ(loaded[0]->majorVersion, c.firstMajor);
        }
    }
}

TEST_F(LogHubPages, WindowOpensItsSessionAndShowsTheSavedServersOnPageThree)
{
    const std::vector<LogHubInfo> servers = {Server(QStringLiteral("192.168.0.10"), 80, QStringLiteral("VR-Hub Kobe"), false, 2, 7, 0),
                                             Server(QStringLiteral("hub-sendai.local"), 8080)};
    ASSERT_EQ(HubSerialize::Save(host.hubStatePath, Shared(servers)), 0);
    host.proxy = QStringLiteral("127.0.0.1:3128");
    host.hubUserAgent = QStringLiteral("VarnelGraph-Test");
    ASSERT_NO_FATAL_FAILURE(Create());
    // The proxy is asked before the agent, and the session is open.
    EXPECT_EQ(host.hubCalls, (std::vector<QString>{QStringLiteral("GetProxy"), QStringLiteral("GetHubUserAgent")}));
    EXPECT_TRUE(static_cast<VnGraphAdvancedOpenWndImpl*>(wnd)->GetSession()->IsOpen());

    ASSERT_EQ(dialog->Bar()->count(), 4);
    EXPECT_EQ(dialog->Bar()->itemText(3), QStringLiteral("Varnel Log Hub"));
    // Column 1 holds the name, empty when none was saved, and column 2 shows address:port; column
    // 0 has width 0.
    EXPECT_EQ(Texts(1), (std::vector<QString>{QStringLiteral("VR-Hub Kobe"), QString()}));
    EXPECT_EQ(Texts(2), (std::vector<QString>{QStringLiteral("192.168.0.10:80"), QStringLiteral("hub-sendai.local:8080")}));
    EXPECT_EQ(list->GetColumnWidth(0), 0);
    // The first server is chosen, and the search page has it.
    EXPECT_EQ(list->SelectedRow(), 0);
    ASSERT_TRUE(main->Server());
    EXPECT_EQ(main->Server()->addr, QStringLiteral("192.168.0.10"));
    EXPECT_TRUE(tab->Button(HubTab::IdRemove)->isEnabled());

    wnd->Show(3);
    EXPECT_EQ(dialog->ActivePage(), 3);
    EXPECT_TRUE(main->isVisible());
    // On page 3 the type combo is hidden and merge is checked.
    EXPECT_FALSE(main->TypeCombo()->isVisible());
    EXPECT_TRUE(main->MergeCheck()->isChecked());
    // The short wait lets the page paint before the picture is grabbed.
    QTest::qWait(50);
    KeepPictureForReview(dialog->grab().toImage(), QStringLiteral("loghub-server-page.png"));
}

TEST_F(LogHubPages, FileThatDoesNotLoadIsCopiedAsideAndTold)
{
    const QString two = InfoXml(QStringLiteral("10.0.0.1")) + InfoXml(QStringLiteral("10.0.0.2"));
    // The third info has only an address, so loading fails on it after the first two servers.
    ASSERT_TRUE(WriteHubXml(host.hubStatePath, QStringLiteral("<hub><infos>%1<info><addr>10.0.0.3</addr></info></infos></hub>").arg(two)));
    QFile original(host.hubStatePath);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    original.close();
    ASSERT_NO_FATAL_FAILURE(Create());
    ASSERT_EQ(host.errors.size(), 1u);
    // One error: the read-failure message with code -10, then the path on a second line.
    EXPECT_EQ(host.errors[0], QStringLiteral("ファイルの読み込みに失敗しました。(-10)\n%1").arg(host.hubStatePath));
    // The servers read before the faulty one are listed; the file as it was lies beside itself.
    EXPECT_EQ(Texts(2), (std::vector<QString>{QStringLiteral("10.0.0.1:8080"), QStringLiteral("10.0.0.2:8080")}));
    // The copy is found by its "AdvancedOpen.hub.*" name in the test directory and must hold the
    // original bytes unchanged.
    const QStringList copies = QDir(dir.path()).entryList({QStringLiteral("AdvancedOpen.hub.*")}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    QFile copy(dir.filePath(copies[0]));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes);
}

TEST_F(LogHubPages, AddOrUpdateServerKeepsEachAddressAndPortOnce)
{
    ASSERT_NO_FATAL_FAILURE(Create());
    struct Step {
        LogHubInfo server;
        std::vector<QString> addresses;  // the list afterwards
    };
    // Address and port together identify a server: the same pair again changes nothing, another
    // port adds a row, and the address comparison keeps case, so "HOST" and "host" are both kept.
    const std::vector<Step> steps = {
        {Server(QStringLiteral("192.168.0.10"), 80), {QStringLiteral("192.168.0.10:80")}},
        {Server(QStringLiteral("192.168.0.10"), 80), {QStringLiteral("192.168.0.10:80")}},
        {Server(QStringLiteral("192.168.0.10"), 8080), {QStringLiteral("192.168.0.10:80"), QStringLiteral("192.168.0.10:8080")}},
        {Server(QStringLiteral("HOST"), 80), {QStringLiteral("192.168.0.10:80"), QStringLiteral("192.168.0.10:8080"), QStringLiteral("HOST:80")}},
        {Server(QStringLiteral("host"), 80),
         {QStringLiteral("192.168.0.10:80"), QStringLiteral("192.168.0.10:8080"), QStringLiteral("HOST:80"), QStringLiteral("host:80")}},
    };
    for (const Step& step : steps) {
        list->AddOrUpdateServer(step.server);
        EXPECT_EQ(Texts(2), step.addresses);
        EXPECT_EQ(list->Servers().size(), step.addresses.size());
    }
    // A LAN find of a known server that had learned its name: the name goes until the next
    // search brings it back, the version is the found one.
    list->Servers()[0]->name = QStringLiteral("VR-Hub Kobe");
    list->RefreshTexts();
    EXPECT_EQ(list->GetItemText(0, 1), QStringLiteral("VR-Hub Kobe"));
    // Updating a known pair replaces the whole record: the name learned earlier goes empty and the
    // version becomes 2.8.1, while the count stays 4.
    list->AddOrUpdateServer(Server(QStringLiteral("192.168.0.10"), 80, QString(), false, 2, 8, 1));
    EXPECT_EQ(list->Servers().size(), 4u);
    EXPECT_EQ(*list->Servers()[0], Server(QStringLiteral("192.168.0.10"), 80, QString(), false, 2, 8, 1));
    list->RefreshTexts();
    EXPECT_EQ(list->GetItemText(0, 1), QString());
}

TEST_F(LogHubPages, AddDialogAddsTheServerAndSaves)
{
    ASSERT_NO_FATAL_FAILURE(Create());
    wnd->Show(3);
    const auto add = [&] { ASSERT_TRUE(testsupport::ClickOn(*tab->Button(HubTab::IdAdd))); };
    RunWithModal<HubDlgAddServer>(add, [](HubDlgAddServer& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Varnel Log Hub"));
        // The port field starts at 80 within 1..65535, and OK is enabled only while the address is
        // not empty.
        EXPECT_EQ(dialog.PortEdit()->value(), 80);
        EXPECT_EQ(dialog.PortEdit()->minimum(), 1);
        EXPECT_EQ(dialog.PortEdit()->maximum(), 65535);
        EXPECT_FALSE(dialog.OkButton()->isEnabled());
        ASSERT_TRUE(testsupport::FocusOn(*dialog.AddressEdit()));
        ASSERT_TRUE(testsupport::TypeText(QStringLiteral("hub-sapporo")));
        EXPECT_TRUE(dialog.OkButton()->isEnabled());
        dialog.AddressEdit()->clear();
        EXPECT_FALSE(dialog.OkButton()->isEnabled());
        ASSERT_TRUE(testsupport::TypeText(QStringLiteral("hub-sapporo")));
        dialog.PortEdit()->setValue(8081);
        KeepPictureForReview(dialog.grab().toImage(), QStringLiteral("loghub-add-server.png"));
        EXPECT_TRUE(testsupport::ClickOn(*dialog.OkButton()));
    });
    // The server added on OK is listed and saved.
    EXPECT_EQ(Texts(2), (std::vector<QString>{QStringLiteral("hub-sapporo:8081")}));
    EXPECT_EQ(Saved(), (std::vector<LogHubInfo>{Server(QStringLiteral("hub-sapporo"), 8081)}));
    // Enter in the dialog is its Cancel: nothing is added.
    RunWithModal<HubDlgAddServer>(add, [](HubDlgAddServer& dialog) {
        ASSERT_TRUE(testsupport::FocusOn(*dialog.AddressEdit()));
        ASSERT_TRUE(testsupport::TypeText(QStringLiteral("hub-otaru")));
        ASSERT_TRUE(testsupport::PressKey(Qt::Key_Return));
    });
    EXPECT_EQ(list->GetItemCount(), 1);
}

TEST_F(LogHubPages, DeleteUpAndDownChangeTheListAndSave)
{
    const std::vector<LogHubInfo> servers = {Server(QStringLiteral("10.0.0.1"), 80), Server(QStringLiteral("10.0.0.2"), 80),
                                             Server(QStringLiteral("10.0.0.3"), 80)};
    ASSERT_EQ(HubSerialize::Save(host.hubStatePath, Shared(servers)), 0);
    ASSERT_NO_FATAL_FAILURE(Create());
    wnd->Show(3);
    const auto addrs = [&] {
        std::vector<QString> texts;
        for (const LogHubInfo& server : Saved())
            texts.push_back(server.addr);
        return texts;
    };
    // Up on the first and down on the last do nothing and save nothing.
    QFile::remove(host.hubStatePath);
    Select(0);
    list->OnCommand(HubTabLc::IdUp);
    Select(2);
    list->OnCommand(HubTabLc::IdDown);
    EXPECT_FALSE(QFile::exists(host.hubStatePath));

    Select(0);
    // Down on row 0 swaps the first two rows, the selection follows to row 1, the new order is
    // saved, and the search page keeps the selected 10.0.0.1.
    ASSERT_TRUE(testsupport::ClickOn(*tab->Button(HubTab::IdDown)));
    EXPECT_EQ(Texts(2), (std::vector<QString>{QStringLiteral("10.0.0.2:80"), QStringLiteral("10.0.0.1:80"), QStringLiteral("10.0.0.3:80")}));
    EXPECT_EQ(list->SelectedRow(), 1);
    EXPECT_EQ(addrs(), (std::vector<QString>{QStringLiteral("10.0.0.2"), QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.3")}));
    EXPECT_EQ(main->Server()->addr, QStringLiteral("10.0.0.1"));
    // The keys go to the server list of the page the user sees.
    ASSERT_TRUE(testsupport::FocusOn(*list));
    // Ctrl+Up with focus on the list moves the row back and saves the original order.
    ASSERT_TRUE(testsupport::PressKey(Qt::Key_Up, Qt::ControlModifier));
    EXPECT_EQ(list->SelectedRow(), 0);
    EXPECT_EQ(addrs(), (std::vector<QString>{QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2"), QStringLiteral("10.0.0.3")}));

    // Delete asks with the address; a no keeps everything.
    Select(1);
    // A yesNoAnswer of 0 answers no: the question names address:port and all three rows stay.
    host.yesNoAnswer = 0;
    ASSERT_TRUE(testsupport::PressKey(Qt::Key_Delete));
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0], QStringLiteral("'10.0.0.2:80'を削除しますか？"));
    EXPECT_EQ(list->GetItemCount(), 3);
    // A middle row gone: the row that moved into its place is selected.
    host.yesNoAnswer = 1;
    // Removing the middle row of three leaves row 1 selected, now 10.0.0.3.
    ASSERT_TRUE(testsupport::ClickOn(*tab->Button(HubTab::IdRemove)));
    EXPECT_EQ(Texts(2), (std::vector<QString>{QStringLiteral("10.0.0.1:80"), QStringLiteral("10.0.0.3:80")}));
    EXPECT_EQ(list->SelectedRow(), 1);
    EXPECT_EQ(addrs(), (std::vector<QString>{QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.3")}));
    // The last row gone: nothing is selected, the buttons follow.
    ASSERT_TRUE(testsupport::ClickOn(*tab->Button(HubTab::IdRemove)));
    EXPECT_EQ(list->SelectedRow(), -1);
    EXPECT_EQ(main->Server(), nullptr);
    EXPECT_FALSE(tab->Button(HubTab::IdRemove)->isEnabled());
    EXPECT_FALSE(tab->Button(HubTab::IdUp)->isEnabled());
    EXPECT_FALSE(tab->Button(HubTab::IdDown)->isEnabled());
    EXPECT_TRUE(tab->Button(HubTab::IdAdd)->isEnabled());
    EXPECT_TRUE(tab->Button(HubTab::IdLanSearch)->isEnabled());
    EXPECT_EQ(addrs(), (std::vector<QString>{QStringLiteral("10.0.0.1")}));
}

TEST_F(LogHubPages, FailedSaveIsToldAndLeavesThePreviousFile)
{
    ASSERT_EQ(HubSerialize::Save(host.hubStatePath, Shared({Server(QStringLiteral("10.0.0.1"), 80)})), 0);
    ASSERT_NO_FATAL_FAILURE(Create());
    QFile before(host.hubStatePath);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    {
        // While the limit object lives, the save fails; SaveHubState still returns 0 and the
        // failure shows only as a host error.
        const FileSizeLimit limit(8);
        list->AddOrUpdateServer(Server(QStringLiteral("10.0.0.2"), 80));
        EXPECT_EQ(SaveHubState(), 0);
    }
    ASSERT_EQ(host.errors.size(), 1u);
    // The write-failure message with code -1 and the path, with the earlier file left byte for
    // byte and the list keeping both rows.
    EXPECT_EQ(host.errors[0], QStringLiteral("ファイルの書き込みに失敗しました。(-1)\n%1").arg(host.hubStatePath));
    QFile after(host.hubStatePath);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
    EXPECT_EQ(list->GetItemCount(), 2);
}

// Chart helper for the search page: times one hour apart and a timeDiff of 9*3600, which the time
// columns add to each time.
std::shared_ptr<HubLoggerInfo> Chart(std::uint32_t serial, const QString& model, const QString& name)
{
    auto chart = std::make_shared<HubLoggerInfo>();
    chart->serial = serial;
    chart->model = model;
    chart->name = name;
    chart->first = 1700000000;
    chart->last = 1700003600;
    chart->timeDiff = 9 * 3600;
    return chart;
}

TEST_F(LogHubPages, FilterKeepsChartsWithAWordInModelSerialOrName)
{
    ASSERT_NO_FATAL_FAILURE(Create());
    wnd->Show(3);
    ASSERT_TRUE(testsupport::FocusOn(*main->Keywords()));
    const HubLoggerInfos charts = {Chart(0x001A2B3C, QStringLiteral("VR-71"), QStringLiteral("Cold room")),
                                   Chart(0x00C0FFEE, QStringLiteral("ABC"), QStringLiteral("Office")),
                                   Chart(0, QStringLiteral("VR-72"), QStringLiteral("Warehouse 0"))};
    main->ShowCharts(charts);
    ASSERT_EQ(main->Result()->GetItemCount(), 3);
    // The serial is shown as eight uppercase hex digits; serial 0 shows an empty cell.
    EXPECT_EQ(main->Result()->GetItemText(0, 2), QStringLiteral("001A2B3C"));
    EXPECT_EQ(main->Result()->GetItemText(2, 2), QString());
    // The first time column shows first + timeDiff, 1700000000 + 32400.
    EXPECT_EQ(main->Result()->GetItemText(0, 4), QStringLiteral("t=%1").arg(1700000000 + 9 * 3600));
    struct Case {
        QString keywords;
        std::vector<QString> names;  // of the rows shown
    };
    // Words match serial, model or name with case kept ("abc" finds nothing, "ABC" finds the
    // model); "0 " matches all three, two serials holding a 0 and one name; the ideographic space
    // splits "room" and "house" into two words, and a row matching either is kept.
    const std::vector<Case> cases = {
        {QStringLiteral("1A2B"), {QStringLiteral("Cold room")}},
        {QStringLiteral("abc"), {}},
        {QStringLiteral("ABC"), {QStringLiteral("Office")}},
        {QStringLiteral("0 "), {QStringLiteral("Cold room"), QStringLiteral("Office"), QStringLiteral("Warehouse 0")}},
        {QStringLiteral("room\u3000house"), {QStringLiteral("Cold room"), QStringLiteral("Warehouse 0")}},
        {QStringLiteral("VR-72"), {QStringLiteral("Warehouse 0")}},
        {QString(), {QStringLiteral("Cold room"), QStringLiteral("Office"), QStringLiteral("Warehouse 0")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keywords.toStdString());
        host.infos.clear();
        main->Keywords()->setEditText(QString());
        ASSERT_TRUE(testsupport::TypeText(c.keywords));
        ASSERT_TRUE(testsupport::PressKey(Qt::Key_Return));
        std::vector<QString> names;
        for (int row = 0; row < main->Result()->GetItemCount(); ++row)
            names.push_back(main->Result()->GetItemText(row, 3));
        EXPECT_EQ(names, c.names);
        // Only a filter with no matches sends the info message, once.
        EXPECT_EQ(host.infos, c.names.empty() ? std::vector<QString>{QStringLiteral("条件に合うデータはありません")}
                                              : std::vector<QString>{});
    }
    // The same words again: nothing happens, not even the message.
    main->Keywords()->setEditText(QStringLiteral("abc"));
    ASSERT_TRUE(testsupport::PressKey(Qt::Key_Enter, Qt::KeypadModifier));
    host.infos.clear();
    ASSERT_TRUE(testsupport::PressKey(Qt::Key_Return));
    EXPECT_TRUE(host.infos.empty());
    // Tab goes on to "検索".
    ASSERT_TRUE(testsupport::PressKey(Qt::Key_Tab));
    EXPECT_EQ(QApplication::focusWidget(), main->SearchButton());
    // A forced filter without matches says nothing; another server empties the list.
    main->ShowCharts(charts);
    EXPECT_TRUE(host.infos.empty());
    EXPECT_EQ(main->Result()->GetItemCount(), 0);
    main->ShowCharts(charts);
    main->Keywords()->setEditText(QString());
    // ApplyFilter(false) with empty words shows all three rows, and a new server clears the list
    // without a message.
    main->ApplyFilter(false);
    EXPECT_EQ(main->Result()->GetItemCount(), 3);
    main->SetServer(std::make_shared<LogHubInfo>(Server(QStringLiteral("10.0.0.9"), 80)));
    EXPECT_EQ(main->Result()->GetItemCount(), 0);
    EXPECT_TRUE(host.infos.empty());
}

// A chart without records (0 for its times from the server) lists with no times.
TEST_F(LogHubPages, AChartWithoutRecordsShowsNoTimes)
{
    ASSERT_NO_FATAL_FAILURE(Create());
    wnd->Show(3);
    const auto empty = Chart(0x00C0FFEE, QStringLiteral("VR-71"), QStringLiteral("Spare"));
    // Zero first and last times show as empty cells in columns 4 and 5, while the other row shows
    // each time plus timeDiff.
    empty->first = empty->last = 0;
    main->ShowCharts({Chart(0x001A2B3C, QStringLiteral("VR-71"), QStringLiteral("Cold room")), empty});
    ASSERT_EQ(main->Result()->GetItemCount(), 2);
    const QString shown[2][2] = {{QStringLiteral("t=%1").arg(1700000000 + 9 * 3600),
                                  QStringLiteral("t=%1").arg(1700003600 + 9 * 3600)},
                                 {QString(), QString()}};
    for (int row : {0, 1}) {
        EXPECT_EQ(main->Result()->GetItemText(row, 4), shown[row][0]) << row;
        EXPECT_EQ(main->Result()->GetItemText(row, 5), shown[row][1]) << row;
    }
}

}  // namespace
