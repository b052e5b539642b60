/*
 * Checks the login side of the cloud pages: which endpoint set a user id selects, and how a debug
 * XML file can replace endpoints for the ids it lists. It also checks how the state file keeps
 * logins while their passwords go to a SecretStore, and how older state files are read, with their
 * plain passwords moved to the store on the next save. Finally it checks the form body built from
 * the user id and the SHA-1 hex digest of the password's ANSI bytes. RecordingStore gives a store
 * that can accept or refuse, TestTable a fixed host table, and Payload reads back what a save
 * wrote.
 */
#include "libs/advancedopen/cloud/SkyLkrLogin.h"
#include "libs/advancedopen/cloud/SkyLkrRequest.h"
#include "libs/advancedopen/cloud/SkyLkrState.h"
#include "libs/advancedopen/window/StateFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// Keeps passwords in memory and records what it was asked; a refusing store keeps nothing.
class RecordingStore final : public SkyLkr::SecretStore {
public:
    // A store made with false refuses: Store and Remove report failure, and nothing is ever kept,
    // so Lookup then finds nothing.
    explicit RecordingStore(bool available = true) : m_available(available) {}

    bool Store(const QString& userId, const QString& password) override
    {
        if (m_available)
            items[userId] = password;
        return m_available;
    }
    std::optional<QString> Lookup(const QString& userId) override
    {
        const auto it = items.find(userId);
        return it == items.end() ? std::nullopt : std::optional<QString>(it->second);
    }
    bool Remove(const QString& userId) override
    {
        items.erase(userId);
        return m_available;
    }

    // Public so tests can compare the whole map with what Save put there.
    std::map<QString, QString> items;

private:
    bool m_available;
};

// Set A's API host carries port 8443, which Select keeps on its API endpoints; the web hosts carry
// no port and end up on 443.
SkyLkrApiTable TestTable()
{
    return SkyLkrApiTable(QStringLiteral("web-a.test.invalid"), QStringLiteral("api-a.test.invalid:8443"),
                          QStringLiteral("web-b.test.invalid"), QStringLiteral("api-b.test.invalid"));
}

// ASSERT_TRUE here returns from this helper only; the calling test goes on with whatever file
// exists.
void WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Uses EXPECT rather than ASSERT, so a failed read is recorded and an empty array is returned.
QByteArray Payload(const QString& path)
{
    std::vector<char> payload;
    EXPECT_EQ(vnadvopen::ReadStateFile(payload, path), 0);
    return QByteArray(payload.data(), qsizetype(payload.size()));
}

SkyLkr::PrmLoginPtr Login(const QString& userId, const QString& password)
{
    auto login = std::make_shared<SkyLkr::PrmLogin>();
    login->user_id = userId;
    login->pwd = password;
    return login;
}

// Names two user ids and two commands, each api element with name, server, path and port; only the
// listed ids get these endpoints.
const char kOverrides[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<AdvancedOpen><SLS>
  <users><id>vn-tester</id><id>riverside</id></users>
  <api><cmd_name>list</cmd_name><server_name>127.0.0.1</server_name><path>/test/list</path><port>9443</port></api>
  <api><cmd_name>stats</cmd_name><server_name>127.0.0.2</server_name><path>/test/stats</path><port>9444</port></api>
</SLS></AdvancedOpen>)";

TEST(SkyLkrEndpoints, TheUserIdChoosesTheSet)
{
    QTemporaryDir dir;
    const QString overrides = dir.filePath(QStringLiteral("debug.xml"));
    WriteText(overrides, kOverrides);
    SkyLkrApiTable table = TestTable();
    table.LoadDebugOverrides(overrides);

    struct Case {
        const char* userId;
        const char* kinds;
        const char* listHost;
        int listPort;
        bool hasStats;
    };
    // A lowercase 'vn' prefix or a 'qx-' prefix chooses set B, with kmx only and the web-b host.
    // Any other id, 'Vn0042' included, chooses set A with both kinds. Ids listed in the overrides
    // get set A with the file's list and stats endpoints, whatever their prefix.
    const Case cases[] = {
        {"vn0042", "kmx", "web-b.test.invalid", 443, false},
        {"qx-lakeside", "kmx", "web-b.test.invalid", 443, false},
        {"Vn0042", "kmx,kmp", "web-a.test.invalid", 443, false},
        {"hillside", "kmx,kmp", "web-a.test.invalid", 443, false},
        // Listed in the file: set A's table with the file's endpoints, also for a "vn" id.
        {"vn-tester", "kmx,kmp", "127.0.0.1", 9443, true},
        {"riverside", "kmx,kmp", "127.0.0.1", 9443, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userId);
        PrmSLSUser set;
        EXPECT_EQ(table.Select(QString::fromLatin1(c.userId), set), 1);
        EXPECT_EQ(set.kinds, QLatin1String(c.kinds));
        ASSERT_TRUE(set.FindApi(QStringLiteral("list")));
        EXPECT_EQ(set.FindApi(QStringLiteral("list"))->server_name, QLatin1String(c.listHost));
        EXPECT_EQ(set.FindApi(QStringLiteral("list"))->port, c.listPort);
        EXPECT_EQ(bool(set.FindApi(QStringLiteral("stats"))), c.hasStats);
        // Set A's API host carries its port; the commands of one host share one endpoint.
        const auto hx4 = set.FindApi(QStringLiteral("hx4dldata"));
        ASSERT_TRUE(hx4);
        EXPECT_EQ(hx4->path, QStringLiteral("/ks4/app/v1/"));
        EXPECT_EQ(hx4, set.FindApi(QStringLiteral("hx4rinfo")));
        EXPECT_EQ(set.FindApi(QStringLiteral("ks6dlist"))->path, QStringLiteral("/ks6/app/v1/"));
        EXPECT_EQ(set.FindApi(QStringLiteral("fget")), set.FindApi(QStringLiteral("fget")));
    }
    // Outside the overrides, set A's ks6 commands use the API host with its 8443 port.
    PrmSLSUser a;
    table.Select(QStringLiteral("hillside"), a);
    EXPECT_EQ(a.FindApi(QStringLiteral("ks6rinfo"))->server_name, QStringLiteral("api-a.test.invalid"));
    EXPECT_EQ(a.FindApi(QStringLiteral("ks6rinfo"))->port, 8443);
}

TEST(SkyLkrEndpoints, AnIncompleteApiElementChangesNothing)
{
    QTemporaryDir dir;
    const QString overrides = dir.filePath(QStringLiteral("debug.xml"));
    QByteArray text = kOverrides;
    // Dropping only the stats port discards the whole file: even the complete list entry and the
    // user list are lost, so vn-tester falls back to set B.
    text.replace("<port>9444</port>", "");
    WriteText(overrides, text);
    SkyLkrApiTable table = TestTable();
    table.LoadDebugOverrides(overrides);
    PrmSLSUser set;
    table.Select(QStringLiteral("vn-tester"), set);
    EXPECT_EQ(set.kinds, QStringLiteral("kmx"));
    EXPECT_EQ(set.FindApi(QStringLiteral("list"))->server_name, QStringLiteral("web-b.test.invalid"));
}

TEST(SkyLkrState, PasswordsGoToTheStoreAndNeverIntoTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AdvancedOpen.sls"));
    RecordingStore store;
    SkyLkrState state;
    // Keeping the password, keeping the user id alone; a login removed is simply not listed.
    state.logins = {Login(QStringLiteral("hillside"), QStringLiteral("Brook-7781")),
                    Login(QStringLiteral("riverside"), QString())};
    state.save_folder = QStringLiteral("/data/vr/downloads");
    // Starts true, so the check below shows Save writing false when every password reached the
    // store.
    bool dropped = true;
    ASSERT_EQ(SerializeState::Save(path, state, store, &dropped), 0);
    EXPECT_FALSE(dropped);
    // Only the login with a password reaches the store; the empty password of 'riverside' adds
    // nothing.
    EXPECT_EQ(store.items, (std::map<QString, QString>{{QStringLiteral("hillside"), QStringLiteral("Brook-7781")}}));
    const QByteArray payload = Payload(path);
    EXPECT_FALSE(payload.contains("Brook"));
    // The file keeps a marker in place of the password, and Load turns it into the stored flag
    // with an empty pwd.
    EXPECT_TRUE(payload.contains("<pwd store=\"1\">"));

    SkyLkrState read;
    ASSERT_EQ(SerializeState::Load(path, read), 0);
    ASSERT_EQ(read.logins.size(), 2u);
    EXPECT_EQ(read.save_folder, state.save_folder);
    EXPECT_EQ(read.logins[0]->user_id, QStringLiteral("hillside"));
    EXPECT_TRUE(read.logins[0]->stored);
    EXPECT_TRUE(read.logins[0]->pwd.isEmpty());
    // FetchPassword takes the password from the store for a stored login and gives an empty string
    // otherwise.
    EXPECT_EQ(SkyLkr::FetchPassword(*read.logins[0], store), QStringLiteral("Brook-7781"));
    EXPECT_FALSE(read.logins[1]->stored);
    EXPECT_EQ(SkyLkr::FetchPassword(*read.logins[1], store), QString());

    // Saved again without having been fetched, the stored password stays marked.
    read.logins[0]->pwd.clear();
    ASSERT_EQ(SerializeState::Save(path, read, store), 0);
    EXPECT_TRUE(Payload(path).contains("<pwd store=\"1\">"));
}

TEST(SkyLkrState, EarlierFilesAreReadAndTheirPlainPasswordMoved)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AdvancedOpen.sls"));
    // Old format with one plain pwd and one marked protected="1". The protected one is not read,
    // so that login comes back with no password and no stored flag.
    const QByteArray old = R"(<?xml version="1.0" encoding="UTF-8"?>
<state><logins>
  <login><user_id>hillside</user_id><pwd>Old-Pass-12</pwd></login>
  <login><user_id>riverside</user_id><pwd protected="1">AQAAANCMnd8BFdERjHoAwE</pwd></login>
</logins><save_folder>/data/vr</save_folder></state>)";
    ASSERT_EQ(vnadvopen::WriteStateFile(std::vector<char>(old.begin(), old.end()), path), 0);
    SkyLkrState state;
    ASSERT_EQ(SerializeState::Load(path, state), 0);
    ASSERT_EQ(state.logins.size(), 2u);
    EXPECT_EQ(state.logins[0]->pwd, QStringLiteral("Old-Pass-12"));
    EXPECT_TRUE(state.logins[1]->pwd.isEmpty());
    EXPECT_FALSE(state.logins[1]->stored);

    RecordingStore store;
    // Saving moves the plain password into the store; neither it nor the protected attribute is
    // written again.
    ASSERT_EQ(SerializeState::Save(path, state, store), 0);
    EXPECT_EQ(store.items[QStringLiteral("hillside")], QStringLiteral("Old-Pass-12"));
    EXPECT_FALSE(Payload(path).contains("Old-Pass"));
    EXPECT_FALSE(Payload(path).contains("protected"));
}

TEST(SkyLkrState, WithoutAStoreOnlyTheUserIdIsKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AdvancedOpen.sls"));
    RecordingStore none(false);
    SkyLkrState state;
    state.logins = {Login(QStringLiteral("hillside"), QStringLiteral("Brook-7781"))};
    bool dropped = false;
    ASSERT_EQ(SerializeState::Save(path, state, none, &dropped), 0);
    // dropped reports that a password could not be kept; the file then holds only the user id.
    EXPECT_TRUE(dropped);
    EXPECT_FALSE(Payload(path).contains("Brook"));
    SkyLkrState read;
    ASSERT_EQ(SerializeState::Load(path, read), 0);
    ASSERT_EQ(read.logins.size(), 1u);
    EXPECT_EQ(read.logins[0]->user_id, QStringLiteral("hillside"));
    EXPECT_FALSE(read.logins[0]->stored);
}

TEST(SkyLkrState, AWrongStructureKeepsTheLoginsReadBefore)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AdvancedOpen.sls"));
    struct Case {
        const char* xml;
        int code;
        std::size_t logins;
    };
    // Each case lacks something Load requires: save_folder, a second login's pwd, or the state
    // root element; the last case is cut off and gives -3. Logins read before the bad element stay
    // in state, and a missing file gives -1.
    const Case cases[] = {
        {"<state><logins><login><user_id>a</user_id><pwd/></login></logins></state>", SerializeState::ReadError, 1},
        {"<state><logins><login><user_id>a</user_id><pwd/></login><login><user_id>b</user_id></login></logins>"
         "<save_folder/></state>",
         SerializeState::ReadError, 1},
        {"<cloud><logins/><save_folder/></cloud>", SerializeState::ReadError, 0},
        {"<state><logins>", -3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        const QByteArray xml = c.xml;
        ASSERT_EQ(vnadvopen::WriteStateFile(std::vector<char>(xml.begin(), xml.end()), path), 0);
        SkyLkrState state;
        state.save_folder = QStringLiteral("/old");
        EXPECT_EQ(SerializeState::Load(path, state), c.code);
        EXPECT_EQ(state.logins.size(), c.logins);
    }
    SkyLkrState state;
    EXPECT_EQ(SerializeState::Load(dir.filePath(QStringLiteral("missing.sls")), state), -1);
}

TEST(SkyLkrRequestBody, TheFormCarriesTheUserIdAndTheDigestOfTheAnsiPassword)
{
    struct Case {
        QString userId;
        QString password;
        QByteArray ansiPassword;
        QByteArray userField;
    };
    const Case cases[] = {
        {QStringLiteral("a&b"), QStringLiteral("Brook-7781"), "Brook-7781", "a%26b"},
        // Only what would change the form, and bytes outside printable ASCII, are escaped.
        {QStringLiteral("demo@01.x-y_z"), QStringLiteral("Brook-7781"), "Brook-7781", "demo@01.x-y_z"},
        {QStringLiteral("a=b+c%d e/f"), QStringLiteral("Brook-7781"), "Brook-7781", "a%3Db%2Bc%25d e/f"},
        {QStringLiteral("\u5009\t"), QStringLiteral("Brook-7781"), "Brook-7781", "%91q%09"},
        {QStringLiteral("vr01"), QStringLiteral("\u30d1\u30b9"), "\x83\x70\x83\x58", "vr01"},
        // A character the code page lacks is hashed as the conversion's replacement.
        {QStringLiteral("vr02"), QStringLiteral("x\u00e9"), "x?", "vr02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userId.toStdString());
        SkyLkr::SkyLkrRequest request("list", "varnel/1.0");
        // SendRequest throws because the request was never initialised, yet by then it has taken
        // the user id and password, since BuildBody below puts both into the body.
        EXPECT_THROW(request.SendRequest(c.userId, c.password), varnel::WinHttp::Exception); // not initialised
        std::vector<char> body;
        request.BuildBody(body);
        // The body is cmd=<command>&auth=<escaped user id>/<hex SHA-1 of the password's ANSI
        // bytes>; '&', '=', '+' and '%' are escaped, while space and '/' are not.
        const QByteArray digest = QCryptographicHash::hash(c.ansiPassword, QCryptographicHash::Sha1).toHex();
        EXPECT_EQ(QByteArray(body.data(), qsizetype(body.size())), "cmd=list&auth=" + c.userField + '/' + digest);
    }
}

} // namespace
