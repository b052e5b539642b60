// The cloud-storage pages offscreen with a recording host: the saved logins, the login failures,
// the download dialog's hand-over and copies, and the period search under its progress dialog.

#include "AdvOpenTestSupport.h"
#include "support/Deadline.h"
#include "support/FileSizeLimit.h"
#include "support/ModalDialogs.h"
#include "support/Pictures.h"
#include "support/TestSkyLockerServer.h"
#include "support/UserInput.h"
#include "support/Waits.h"

#include "libs/advancedopen/cloud/SkyLkrDlgDownload.h"
#include "libs/advancedopen/cloud/SkyLkrDlgLogin.h"
#include "libs/advancedopen/cloud/SkyLkrDlgPeriod.h"
#include "libs/advancedopen/cloud/SkyLkrDownload.h"
#include "libs/advancedopen/cloud/SkyLkrMain.h"
#include "libs/advancedopen/cloud/SkyLkrMainLcResult.h"
#include "libs/advancedopen/cloud/SkyLkrSearch.h"
#include "libs/advancedopen/cloud/SkyLkrState.h"
#include "libs/advancedopen/cloud/SkyLkrTab.h"
#include "libs/advancedopen/window/DlgAdvOpen.h"
#include "libs/advancedopen/window/KeywordHistory.h"
#include "libs/advancedopen/window/PeriodCtrl.h"
#include "libs/advancedopen/window/VnGraphAdvancedOpenWndImpl.h"
#include "platform/http/WinHttp.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

namespace {

using namespace vnadvopen;
using testsupport::RunWithModal;

// The account the fixture registers on the test server, used by the tests that log in.
constexpr char kUser[] = "hillside";
constexpr char kPassword[] = "Brook-7781";

// Always available: Store and Remove succeed, and SavedUsers reads items to tag the user ids that
// have a password.
class MemoryStore final : public SkyLkr::SecretStore {
public:
    bool Store(const QString& userId, const QString& password) override
    {
        items[userId] = password;
        return true;
    }
    std::optional<QString> Lookup(const QString& userId) override
    {
        const auto it = items.find(userId);
        return it == items.end() ? std::nullopt : std::optional<QString>(it->second);
    }
    bool Remove(const QString& userId) override
    {
        items.erase(userId);
        return true;
    }
    std::map<QString, QString> items;
};

// The fake host with a cloud state file and the hand-over of downloaded files recorded.
class CloudHost : public aotest::FakeHost {
public:
    QString statePath;
    // Points the tab at a file in the fixture's fresh temporary folder, so each test starts
    // without a state file.
    QString GetSkyLkrStatePath() override { return statePath; }
    // With a result list: the names of its rows when each error is shown.
    void ShowError(const QString& caption, const QString& text, QWidget* owner) override
    {
        // The snapshot shows which rows were listed when the error appeared, so tests can check
        // that rows come before the error.
        if (results)
            rowsAtError.push_back(RowNames(*results));
        FakeHost::ShowError(caption, text, owner);
    }
    static QStringList RowNames(const SkyLkrMainLcResult& list)
    {
        QStringList names;
        // Column 5 holds the text the tests compare with device names.
        for (int row = 0; row < list.GetItemCount(); ++row)
            names << list.GetItemText(row, 5);
        return names;
    }
    // Set by a test to its result list; while it is null, ShowError takes no snapshots.
    const SkyLkrMainLcResult* results = nullptr;
    std::vector<QStringList> rowsAtError;
    void AddFileImageKmp(const void* bytes, int size) override
    {
        // Records the bytes as Latin-1 text after the kind, so host.calls shows the order and
        // content of each hand-over.
        calls.push_back(QStringLiteral("Kmp:") + QString::fromLatin1(static_cast<const char*>(bytes), size));
    }
    void AddFileImageKmx(const void* bytes, int size) override
    {
        calls.push_back(QStringLiteral("Kmx:") + QString::fromLatin1(static_cast<const char*>(bytes), size));
    }
};

// A download of the test's own: its files are ready at once, or it waits for a cancel. Its file
// is named "../<bytes>.kmx" unless named otherwise.
class FakeDownload final : public SkyLkr::AsyncDownload {
public:
    // m_name can use m_bytes because members are initialised in declaration order, and m_bytes is
    // declared first.
    FakeDownload(QString user, int kind, QByteArray bytes, bool waits = false, QString name = {})
        : m_user(std::move(user)), m_kind(kind), m_bytes(std::move(bytes)), m_waits(waits),
          m_name(name.isEmpty() ? QStringLiteral("../") + QString::fromLatin1(m_bytes) + QStringLiteral(".kmx") : name)
    {
    }
    // With waits set, Run polls every 5 ms until a cancel is requested. It then still ends with
    // progress equal to the total of 1 and returns 0.
    int Run() override
    {
        while (m_waits && GetState() != kCancelRequested)
            QThread::msleep(5);
        m_progress = 1;
        return 0;
    }
    QString GetGroupName() const override { return {}; }
    QString GetBaseName() const override { return {}; }
    std::uint32_t GetSerial() const override { return 0; }
    QString GetModelName() const override { return QStringLiteral("VR-71"); }
    QString GetDeviceName() const override { return QString::fromLatin1(m_bytes); }
    double GetFirstTime() const override { return 0; }
    double GetLastTime() const override { return 0; }
    QString GetUserId() const override { return m_user; }
    void ResetProgress() override { m_progress = 0; }
    int GetProgress() const override { return m_progress; }
    int GetProgressTotal() const override { return 1; }
    int GetKind() const override { return m_kind; }
    // Returns nothing until the state is finished. The result points into m_bytes, so it is valid
    // only while this download lives.
    std::vector<std::shared_ptr<Result>> GetResults() const override
    {
        if (GetState() != kFinished)
            return {};
        auto result = std::make_shared<Result>();
        result->data = reinterpret_cast<const unsigned char*>(m_bytes.constData());
        result->size = int(m_bytes.size());
        result->name = m_name;
        return {result};
    }

private:
    QString m_user;
    int m_kind;
    QByteArray m_bytes;
    bool m_waits;
    QString m_name;
    // Atomic so that the progress can be read while Run is working.
    std::atomic<int> m_progress{0};
};

class SkyLkrPages : public ::testing::Test {
protected:
    // Order matters here. The state paths and server trust come first, and the four host settings
    // then point at the test server. Rebuild must follow them, since the API table keeps the hosts
    // it was built with; only then is the window made and the MemoryStore handed to its tab.
    SkyLkrPages()
    {
        host.profilePath = dir.filePath(QStringLiteral("AdvancedOpen.profile"));
        host.keywordsPath = dir.filePath(QStringLiteral("AdvancedOpen.keywords"));
        host.statePath = dir.filePath(QStringLiteral("SkyLocker.state"));
        varnel::http::SetTrustedCaFile(TestHttpServer::CaFile());
        server.AddUser(QString::fromLatin1(kUser), kPassword);
        // The four host keys sit under AdvancedOpen, the group the destructor removes.
        QSettings settings(QStringLiteral("VARNEL CORPORATION"), QStringLiteral("Varnel Graph"));
        for (const char* key : {"SkyLockerWebHostA", "SkyLockerApiHostA", "SkyLockerWebHostB", "SkyLockerApiHostB"})
            settings.setValue(QStringLiteral("AdvancedOpen/") + QLatin1String(key), server.Host());
        SkyLkrApiTable::Rebuild(QString());
        wnd = VnGraphAdvancedOpenWndImpl::CreateWnd(nullptr, &host);
        // CreateWnd gets the fake host, through which the pages' errors, infos and hand-overs are
        // recorded.
        dialog = static_cast<VnGraphAdvancedOpenWndImpl*>(wnd)->GetDialog();
        // Set before any test touches the tab, so no platform secret store is used.
        dialog->GetSkyLkrTab()->secretStore = &store;
    }
    // Undoes the constructor in reverse: the window first, then the host settings, then a table
    // rebuilt without them, and finally the CA file.
    ~SkyLkrPages() override
    {
        VnGraphAdvancedOpenWndImpl::DeleteWnd(wnd);
        QSettings(QStringLiteral("VARNEL CORPORATION"), QStringLiteral("Varnel Graph")).remove(QStringLiteral("AdvancedOpen"));
        SkyLkrApiTable::Rebuild(QString());
        varnel::http::SetTrustedCaFile({});
    }

    // Reads the saved state back and lists its user ids in file order, each tagged '+pwd' when the
    // store holds a password for it.
    std::vector<QString> SavedUsers() const
    {
        SkyLkrState state;
        EXPECT_EQ(SerializeState::Load(host.statePath, state), 0);
        std::vector<QString> users;
        for (const auto& login : state.logins)
            users.push_back(login->user_id + (store.items.count(login->user_id) ? QStringLiteral("+pwd") : QString()));
        return users;
    }

    QTemporaryDir dir;
    CloudHost host;
    MemoryStore store;
    TestSkyLockerServer server;
    VnGraphAdvancedOpenWnd* wnd = nullptr;
    DlgAdvOpen* dialog = nullptr;
};

TEST_F(SkyLkrPages, ALoginIsKeptByTheSaveOption)
{
    SkyLkrTab& tab = *dialog->GetSkyLkrTab();
    struct Step {
        const char* what;
        const char* user;
        const char* password;
        int option;
        bool saved;
        std::vector<QString> users;
    };
    // Each step deletes the state file first, so its existence afterwards tells whether KeepLogin
    // wrote. Option 0 keeps the id and password, option 1 keeps the id and takes the password out
    // of the store, and option 2 removes the user. Ids differ by case, and a step that changes
    // nothing writes nothing.
    const Step steps[] = {
        {"option 0 keeps the password", "ABC", "p1", 0, true, {QStringLiteral("ABC+pwd")}},
        {"the same again saves nothing", "ABC", "p1", 0, false, {}},
        {"another case is another user", "abc", "p2", 1, true, {QStringLiteral("ABC+pwd"), QStringLiteral("abc")}},
        {"option 1 forgets the password", "ABC", "p1", 1, true, {QStringLiteral("ABC"), QStringLiteral("abc")}},
        {"option 2 removes the user", "abc", "p2", 2, true, {QStringLiteral("ABC")}},
        {"option 2 for an unknown user", "xyz", "p3", 2, false, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        QFile::remove(host.statePath);
        tab.KeepLogin(QString::fromLatin1(step.user), QString::fromLatin1(step.password), step.option);
        EXPECT_EQ(QFile::exists(host.statePath), step.saved);
        if (step.saved) {
            EXPECT_EQ(SavedUsers(), step.users);
        }
    }
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(SkyLkrPages, AFailedLoginTellsWhy)
{
    SkyLkrTab& tab = *dialog->GetSkyLkrTab();
    tab.SetLogins(dialog->GetSkyLkrMain(), {});
    tab.UserIdEdit()->setText(QString::fromLatin1(kUser));
    // The server knows this user, so a wrong password gives the refusal text rather than a
    // communication failure.
    tab.PasswordEdit()->setText(QStringLiteral("wrong"));
    tab.OnLogin();
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_TRUE(host.errors[0].startsWith(QStringLiteral("くもろぐ Sky Locker Serverにログインできませんでした。\n")));

    // A closed port: the communication text alone.
    QSettings settings(QStringLiteral("VARNEL CORPORATION"), QStringLiteral("Varnel Graph"));
    for (const char* key : {"SkyLockerWebHostA", "SkyLockerApiHostA", "SkyLockerWebHostB", "SkyLockerApiHostB"})
        settings.setValue(QStringLiteral("AdvancedOpen/") + QLatin1String(key), QStringLiteral("127.0.0.1:1"));
    SkyLkrApiTable::Rebuild(QString());
    tab.OnLogin();
    ASSERT_EQ(host.errors.size(), 2u);
    EXPECT_TRUE(host.errors[1].startsWith(QStringLiteral("サーバーとの通信に失敗しました。")));
    EXPECT_TRUE(host.errors[1].endsWith(QStringLiteral("(コード: 80004005)")));
    EXPECT_FALSE(QFile::exists(host.statePath)) << "a failed login keeps nothing";
}

TEST_F(SkyLkrPages, ALoginFillsTheSearchPage)
{
    SkyLkrTab& tab = *dialog->GetSkyLkrTab();
    tab.UserIdEdit()->setText(QString::fromLatin1(kUser));
    tab.PasswordEdit()->setText(QString::fromLatin1(kPassword));
    tab.OnLogin();
    EXPECT_TRUE(host.errors.empty());
    // A login starts the period task at once; with nothing on the server, its end gives one info
    // message.
    ASSERT_TRUE(dialog->GetSkyLkrMain()->PeriodTask());
    // Nothing stored: the user is told so after the rows.
    ASSERT_EQ(host.infos.size(), 1u);
    EXPECT_TRUE(host.infos[0].startsWith(QStringLiteral("条件に合うデータがありません。")));
    // The login was saved, with its password held in the store.
    EXPECT_EQ(SavedUsers(), std::vector<QString>{QStringLiteral("hillside+pwd")});
    dialog->resize(900, 600);
    wnd->Show(2);
    KeepPictureForReview(dialog->grab().toImage(), QStringLiteral("cloud-pages.png"));
}

// Enter pressed in the keyword box, Return or the keypad's, shows the rows of the typed words, as
// "検索" does; Tab goes on to "検索".
TEST_F(SkyLkrPages, EnterInTheKeywordBoxSearchesAndTabGoesOn)
{
    constexpr std::int64_t kDay = 1700006400;
    // Two kmx records that differ in id, serial and name, so a keyword selects one of them.
    for (const auto& [id, name] : {std::pair{31, "North hall"}, std::pair{32, "South hall"}})
        server.AddListRecord("kmx", TestSkyLockerServer::KmxRecord(QString::fromLatin1(kUser), id, (5u << 17) | std::uint32_t(id),
                                                                   QString::fromLatin1(name), 0, kDay, 60, 10));
    SkyLkrTab& tab = *dialog->GetSkyLkrTab();
    SkyLkrMain& main = *dialog->GetSkyLkrMain();
    tab.UserIdEdit()->setText(QString::fromLatin1(kUser));
    tab.PasswordEdit()->setText(QString::fromLatin1(kPassword));
    tab.OnLogin();
    ASSERT_EQ(CloudHost::RowNames(*main.Result()), (QStringList{QStringLiteral("North hall"), QStringLiteral("South hall")}));
    wnd->Show(2);
    const struct {
        QString words;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList rows;
    } cases[] = {
        {QStringLiteral("North"), Qt::Key_Return, Qt::NoModifier, {QStringLiteral("North hall")}},
        {QStringLiteral("South"), Qt::Key_Enter, Qt::KeypadModifier, {QStringLiteral("South hall")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.toStdString());
        // The box is emptied each time so that only this case's words are in it.
        main.Keywords()->setEditText(QString());
        ASSERT_TRUE(testsupport::FocusOn(*main.Keywords()));
        ASSERT_TRUE(testsupport::TypeText(c.words));
        ASSERT_TRUE(testsupport::PressKey(c.key, c.modifiers));
        // Lets the search that the key press started run before the rows are read.
        ASSERT_TRUE(LetTimersTick(1));
        EXPECT_EQ(CloudHost::RowNames(*main.Result()), c.rows);
        // The typed words go to the top of the keyword history.
        EXPECT_EQ(CbKeywords::History().value(0), c.words);
    }
    EXPECT_TRUE(host.errors.empty());
    // Tab goes on to "検索".
    ASSERT_TRUE(testsupport::PressKey(Qt::Key_Tab));
    EXPECT_EQ(QApplication::focusWidget(), main.SearchButton());
}

// Runs the download dialog with the items; each item's mark is recorded.
std::vector<int> Download(CloudHost& host, const SkyLkrDlgDownload::Prm& prm,
                          const std::vector<std::shared_ptr<SkyLkr::AsyncDownload>>& tasks,
                          const std::function<void(SkyLkrDlgDownload&)>& during = {})
{
    // An item whose result never came keeps -1, as when nothing is opened.
    std::vector<int> marks(tasks.size(), -1);
    std::vector<SkyLkrDlgDownload::Item> items;
    for (std::size_t i = 0; i < tasks.size(); ++i)
        items.push_back({tasks[i], [&marks, i](SkyLkrDlgDownload::Prm::DL_RESULT result) { marks[i] = result; }});
    SkyLkrDlgDownload dialog(nullptr, &host);
    // With during, the dialog runs modally, and during acts on it while it is shown.
    if (during)
        RunWithModal<SkyLkrDlgDownload>([&] { dialog.Run(prm, std::move(items)); }, during);
    else
        dialog.Run(prm, std::move(items));
    return marks;
}

TEST_F(SkyLkrPages, DownloadsReachTheHostInOrderAndCancelSkipsTheRest)
{
    SkyLkrDlgDownload::Prm prm;
    prm.merge = 1;
    prm.start = -1;
    prm.end = 1700000000;
    const auto kmp = std::make_shared<FakeDownload>(QStringLiteral("u"), 2, "one");
    const auto kmx = std::make_shared<FakeDownload>(QStringLiteral("u"), 4, "two");
    EXPECT_EQ(Download(host, prm, {kmp, kmx}), (std::vector<int>{1, 1}));
    EXPECT_EQ(host.calls, (std::vector<QString>{QStringLiteral("BeginOpen"), QStringLiteral("BeginFile"), QStringLiteral("Kmp:one"),
                                                QStringLiteral("EndFile"), QStringLiteral("BeginFile"), QStringLiteral("Kmx:two"),
                                                QStringLiteral("EndFile"), QStringLiteral("EndOpen")}));
    // The host is opened once with the dialog's arguments, among them merge 1 and the period
    // -1..1700000000; each file is wrapped in BeginFile and EndFile.
    EXPECT_EQ(host.openArguments, (std::vector<std::int64_t>{1, 0, -1, 1700000000}));

    host.calls.clear();
    // 'waits' stays running until cancelled; 'last' comes after it in the list.
    const auto waits = std::make_shared<FakeDownload>(QStringLiteral("u"), 1, "wait", true);
    const auto last = std::make_shared<FakeDownload>(QStringLiteral("u"), 1, "last");
    // The Cancel click is what requests the waiting item's cancel.
    const auto marks = Download(host, prm, {kmx, waits, last}, [&](SkyLkrDlgDownload& dialog) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return waits->IsRunning(); }, kDeadlineMs));
        KeepPictureForReview(dialog.grab().toImage(), QStringLiteral("cloud-dialog-573.png"));
        ASSERT_TRUE(testsupport::ClickOn(*dialog.CancelButton()));
    });
    // The finished file marks 1; the cancelled one and the one never started both mark 0.
    EXPECT_EQ(marks, (std::vector<int>{1, 0, 0}));
    // The cancelled file gets a BeginFile but no data or EndFile, and EndOpen still closes the
    // open.
    EXPECT_EQ(host.calls, (std::vector<QString>{QStringLiteral("BeginOpen"), QStringLiteral("BeginFile"), QStringLiteral("Kmx:two"),
                                                QStringLiteral("EndFile"), QStringLiteral("BeginFile"), QStringLiteral("EndOpen")}));
    // The last item was never run.
    EXPECT_EQ(last->GetState(), SkyLkr::SkyLkrAsync::kIdle);
}

TEST_F(SkyLkrPages, CopiesStayInsideTheSaveFolder)
{
    SkyLkrDlgDownload::Prm prm;
    prm.save = 1;
    prm.saveFolder = dir.filePath(QStringLiteral("saved"));
    // User id '../x' and the default name '../data.kmx' put the copy at __x/__data.kmx inside the
    // save folder, and nothing is written at the temporary folder's x.
    const auto task = std::make_shared<FakeDownload>(QStringLiteral("../x"), 1, "data");
    // The same task twice gives two files of one name.
    EXPECT_EQ(Download(host, prm, {task, task}), (std::vector<int>{1, 1}));
    QFile copy(prm.saveFolder + QStringLiteral("/__x/__data.kmx"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "data");
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x"))));
    // Both files of one name keep their copy; a later download replaces them.
    const QStringList copies{QStringLiteral("__data (2).kmx"), QStringLiteral("__data.kmx")};
    EXPECT_EQ(QDir(prm.saveFolder + QStringLiteral("/__x")).entryList(QDir::Files, QDir::Name), copies);
    EXPECT_EQ(Download(host, prm, {task, task}), (std::vector<int>{1, 1}));
    EXPECT_EQ(QDir(prm.saveFolder + QStringLiteral("/__x")).entryList(QDir::Files, QDir::Name), copies);

    // A save folder below a file cannot be made: nothing is opened.
    host.calls.clear();
    // A path below an existing file cannot be a folder, so the save folder cannot be made.
    prm.saveFolder = copy.fileName() + QStringLiteral("/below");
    // The item keeps -1 and the host sees no call at all: the folder is made before anything is
    // opened.
    EXPECT_EQ(Download(host, prm, {task}), (std::vector<int>{-1}));
    EXPECT_TRUE(host.calls.empty());
    ASSERT_EQ(host.errors.size(), 1u);
    // The error names the user's folder under the save folder, the first one that could not be
    // made.
    EXPECT_EQ(host.errors[0], QStringLiteral("フォルダの作成が失敗しました。\n") + prm.saveFolder + QStringLiteral("/__x"));
}

// A copy that cannot be written whole leaves the earlier copy as it was and is reported; the host
// still receives the file.
TEST_F(SkyLkrPages, ACopyThatCannotBeWrittenKeepsTheEarlierOneAndIsReported)
{
    SkyLkrDlgDownload::Prm prm;
    prm.save = 1;
    prm.saveFolder = dir.filePath(QStringLiteral("saved"));
    const QString path = prm.saveFolder + QStringLiteral("/hillside/run.kmx");
    ASSERT_TRUE(aotest::WriteBytes(path, "earlier copy"));
    // The 6000 bytes exceed the 4096-byte limit set below, so writing the copy fails.
    const QByteArray bytes(6000, 'k');
    const auto task = std::make_shared<FakeDownload>(QStringLiteral("hillside"), 4, bytes, false, QStringLiteral("run.kmx"));
    {
        // The limit lasts for this block only.
        const FileSizeLimit limit(4096);
        EXPECT_EQ(Download(host, prm, {task}), (std::vector<int>{1}));
    }
    // The host receives the file exactly once despite the failed copy.
    EXPECT_TRUE(std::count(host.calls.begin(), host.calls.end(), QStringLiteral("Kmx:") + QString::fromLatin1(bytes)) == 1);
    QFile copy(path);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "earlier copy");
    // Only run.kmx remains: the failed write leaves no other file behind.
    EXPECT_EQ(QDir(prm.saveFolder + QStringLiteral("/hillside")).entryList(QDir::Files), QStringList{QStringLiteral("run.kmx")});
    ASSERT_EQ(host.errors.size(), 1u);
    // The error shows the QFileDevice::WriteError code and the copy's path.
    EXPECT_EQ(host.errors[0], QStringLiteral("ファイルの書き込みに失敗しました。(%1)\n%2").arg(int(QFileDevice::WriteError)).arg(path));
}

TEST_F(SkyLkrPages, ThePeriodSearchCanBeCancelled)
{
    // One hx4 device whose first entry request gets no reply, so the period search waits until
    // cancelled.
    server.AddDevice("hx4", TestSkyLockerServer::Hx4Device((9u << 17) | 1, QString(), 0, 1800000000, 0));
    server.ScriptFault("hx4dlist", 0, SilentReply());
    auto login = std::make_shared<SkyLkr::AsyncLogin>();
    login->login = *MakeLogin(QString::fromLatin1(kUser), QString::fromLatin1(kPassword), QString());
    login->Start();
    // The login must have ended before its result is handed to the period task.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !login->IsRunning(); }, kDeadlineMs));
    auto period = std::make_shared<SkyLkr::AsyncPeriod>();
    period->SetLogin(*login);
    period->first = 1700000000;
    period->last = 1700086399;
    SkyLkrDlgPeriod progress(nullptr, period);
    RunWithModal<SkyLkrDlgPeriod>([&] { progress.exec(); }, [&](SkyLkrDlgPeriod& shown) {
        // Cancel comes only after the entry request has arrived, so it interrupts a waiting
        // request.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.RequestsOf("hx4dlist").size() == 1; }, kDeadlineMs));
        ASSERT_TRUE(testsupport::ClickOn(*shown.CancelButton()));
    });
    // The dialog's Cancel leaves the task cancelled, not finished.
    EXPECT_EQ(period->GetState(), SkyLkr::SkyLkrAsync::kCancelled);
}

// A period run that ends with errors shows the rows it found, then string 174 with its first
// error, or the communication text alone when no answer came; a cancelled run leaves the rows and
// says nothing. Either way its bounds are forgotten: the same period runs again.
TEST_F(SkyLkrPages, APeriodRunWithErrorsSaysWhyAfterItsRowsAndForgetsItsBounds)
{
    constexpr std::int64_t kDay = 1700006400;  // a midnight
    // A server of the test's own, so that it can go away.
    std::optional<TestSkyLockerServer> cloud(std::in_place);
    cloud->AddUser(QString::fromLatin1(kUser), kPassword);
    cloud->AddListRecord("kmx", TestSkyLockerServer::KmxRecord(QString::fromLatin1(kUser), 31, (5u << 17) | 1,
                                                               QStringLiteral("North hall"), 0, kDay, 60, 10));
    cloud->AddListRecord("kmx", TestSkyLockerServer::KmxRecord(QString::fromLatin1(kUser), 32, (5u << 17) | 2,
                                                               QStringLiteral("South hall"), 0, kDay - 432000, 60, 10));
    // Data on ten days around it: every period below asks for its entries.
    cloud->AddDevice("hx4", TestSkyLockerServer::Hx4Device((9u << 17) | 1, QStringLiteral("Greenhouse"),
                                                           kDay - 864000, kDay + 864000, 0));
    // Its host settings replace the fixture's, and the table rebuilt below takes them up.
    cloud->PointHostSettings();
    SkyLkrApiTable::Rebuild(QString());
    SkyLkrTab& tab = *dialog->GetSkyLkrTab();
    SkyLkrMain& main = *dialog->GetSkyLkrMain();
    host.results = main.Result();
    tab.UserIdEdit()->setText(QString::fromLatin1(kUser));
    tab.PasswordEdit()->setText(QString::fromLatin1(kPassword));
    tab.OnLogin();
    const QStringList north{QStringLiteral("North hall")};
    ASSERT_EQ(CloudHost::RowNames(*main.Result()), (QStringList{QStringLiteral("North hall"), QStringLiteral("South hall")}));
    // Counts hx4dlist requests; the login's own period search has already made the first.
    const auto entryRequests = [&] { return cloud->RequestsOf("hx4dlist").size(); };
    ASSERT_EQ(entryRequests(), 1);
    // Sets the period first..first+86399 on the period control and starts a search.
    const auto search = [&](std::int64_t first) {
        main.Period()->SetPeriod(1, 1, first, first + 86399);
        main.OnSearch();
    };

    // The entries' answer is a 404: the row of the day's file, then the status line under string 174.
    cloud->ScriptFault("hx4dlist", 1, MakeReply(404));
    // The scripted fault hits index 1, the second entry request, which is this search's.
    search(kDay);
    // The error text is string 174's line followed by the reply's status line.
    EXPECT_EQ(host.errors, std::vector<QString>{QStringLiteral("データの取得に失敗しました。\nHTTP/1.1 404 Status")});
    // North hall was already listed when the error was shown.
    EXPECT_EQ(host.rowsAtError, std::vector<QStringList>{north});
    search(kDay);
    EXPECT_EQ(entryRequests(), 3) << "the failed run's bounds are forgotten";
    search(kDay);
    EXPECT_EQ(entryRequests(), 3) << "a run that ended well keeps its bounds";
    EXPECT_EQ(host.errors.size(), 1u);
    EXPECT_TRUE(host.infos.empty());

    // Cancelled on the next day, where the file has no data: its row stays, nothing is said.
    cloud->ScriptFault("hx4dlist", 3, SilentReply());
    // The fault at index 3 leaves the fourth request, this search's, unanswered.
    RunWithModal<SkyLkrDlgPeriod>([&] { search(kDay + 86400); }, [&](SkyLkrDlgPeriod& progress) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return entryRequests() == 4; }, kDeadlineMs));
        ASSERT_TRUE(testsupport::ClickOn(*progress.CancelButton()));
    });
    EXPECT_EQ(main.PeriodTask()->GetState(), SkyLkr::SkyLkrAsync::kCancelled);
    // The row from the earlier search stays, though this day has no data for it.
    EXPECT_EQ(CloudHost::RowNames(*main.Result()), north);
    EXPECT_TRUE(host.infos.empty());
    EXPECT_EQ(host.errors.size(), 1u);
    search(kDay + 86400);
    EXPECT_EQ(entryRequests(), 5) << "the cancelled run's bounds are forgotten";
    // Run to its end, the search finds no rows for this day and says so once.
    EXPECT_TRUE(CloudHost::RowNames(*main.Result()).isEmpty());
    ASSERT_EQ(host.infos.size(), 1u);
    EXPECT_TRUE(host.infos[0].startsWith(QStringLiteral("条件に合うデータがありません。")));

    // The server is gone: the communication text alone, after the file's row.
    cloud.reset();
    // After reset, nothing answers at the server's address.
    search(kDay);
    ASSERT_EQ(host.errors.size(), 2u);
    EXPECT_TRUE(host.errors[1].startsWith(QStringLiteral("サーバーとの通信に失敗しました。\n")));
    EXPECT_TRUE(host.errors[1].endsWith(QStringLiteral("(コード: 80004005)")));
    // Even with the server gone, the file's row was listed before the error.
    EXPECT_EQ(host.rowsAtError.back(), north);
}

TEST_F(SkyLkrPages, LoginDialogPicture)
{
    server.ScriptFault("list", 0, SilentReply());
    SkyLkrDlgLogin login(nullptr, &host);
    RunWithModal<SkyLkrDlgLogin>(
        [&] { login.Run(*MakeLogin(QString::fromLatin1(kUser), QString::fromLatin1(kPassword), QString())); },
        [&](SkyLkrDlgLogin& shown) {
            // Both kinds' lists are asked at once; the first stays unanswered, so the task waits.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !server.RequestsOf("list").isEmpty(); }, kDeadlineMs));
            KeepPictureForReview(shown.grab().toImage(), QStringLiteral("cloud-dialog-572.png"));
            ASSERT_TRUE(testsupport::ClickOn(*shown.CancelButton()));
        });
    // cancelRequested counts the Cancel click, and the task never reached its finished state.
    EXPECT_EQ(login.cancelRequested, 1);
    EXPECT_NE(login.LoginTask()->GetState(), SkyLkr::SkyLkrAsync::kFinished);
}

}  // namespace
