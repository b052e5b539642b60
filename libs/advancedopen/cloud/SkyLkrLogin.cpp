/*
 * Builds the process's Sky Locker endpoint table and the login records made from it. The table
 * holds two endpoint sets built from four "host[:port]" settings, plus an optional override set
 * for user ids listed in an XML file. It lives in a function-local static that is built lazily: by
 * Init, or on the first SelectForUser. Every read and write of it goes through one mutex.
 * MakeLogin copies the chosen set's endpoints and kinds into a new PrmLogin, so each login starts
 * from the table as it stood at that moment.
 */
#include "libs/advancedopen/cloud/SkyLkrLogin.h"

#include "core/base/XmlElement.h"
#include "core/io/XmlLiteHelper.h"

#include <QFileInfo>
#include <QSettings>

#include <mutex>
#include <optional>

namespace SkyLkr {

// Returns null rather than throwing when the command has no endpoint.
std::shared_ptr<PrmSLSApi> PrmLogin::FindApi(const QString& command) const
{
    const auto it = apis.find(command);
    return it == apis.end() ? nullptr : it->second;
}

} // namespace SkyLkr

using SkyLkr::PrmSLSApi;

namespace {

constexpr int kHttpsPort = 443;
const QString kWebPath = QStringLiteral("/api/https-api.php");
const QString kHx4Path = QStringLiteral("/ks4/app/v1/");
const QString kKs6Path = QStringLiteral("/ks6/app/v1/");

// A "host[:port]" setting as an endpoint of that path; the build's host when the setting is absent.
std::shared_ptr<PrmSLSApi> Endpoint(const QString& hostAndPort, const QString& path)
{
    auto api = std::make_shared<PrmSLSApi>();
    api->server_name = hostAndPort;
    api->port = kHttpsPort;
    api->path = path;
    // Only a colon after at least one character counts, and the suffix must be a port from 1 to
    // 65535. "host:8443" becomes server "host", port 8443. "host:abc", "host:0" and ":443" keep
    // the whole text as the server name, with port 443.
    const qsizetype colon = hostAndPort.lastIndexOf(u':');
    bool ok = false;
    const int port = colon > 0 ? hostAndPort.sliced(colon + 1).toInt(&ok) : 0;
    if (ok && port > 0 && port <= 65535) {
        api->server_name = hostAndPort.first(colon);
        api->port = port;
    }
    return api;
}

PrmSLSUser MakeSet(const QString& webHost, const QString& apiHost, const QString& kinds)
{
    PrmSLSUser set;
    set.kinds = kinds;
    const auto web = Endpoint(webHost, kWebPath);
    const auto hx4 = Endpoint(apiHost, kHx4Path);
    const auto ks6 = Endpoint(apiHost, kKs6Path);
    // All commands of one host get the same PrmSLSApi object, so a change to one endpoint shows
    // for every command of that host.
    for (const char* command : {"fget", "list"})
        set.SetApi(QString::fromLatin1(command), web);
    for (const char* command : {"hx4rinfo", "hx4dlist", "hx4dldata"})
        set.SetApi(QString::fromLatin1(command), hx4);
    for (const char* command : {"ks6rinfo", "ks6dlist", "ks6dldata"})
        set.SetApi(QString::fromLatin1(command), ks6);
    return set;
}

// Reads the program's setting under "AdvancedOpen/<key>" and falls back to the build's value only
// when the key is absent. A stored empty string is returned as empty.
QString Setting(const char* key, const char* builtIn)
{
    return QSettings(QStringLiteral("VARNEL CORPORATION"), QStringLiteral("Varnel Graph"))
        .value(QStringLiteral("AdvancedOpen/") + QLatin1String(key), QString::fromUtf8(builtIn))
        .toString();
}

std::mutex& TableLock()
{
    // A function-local static is created on first use; TableLock() must be held around every
    // access to ProcessTable().
    static std::mutex lock;
    return lock;
}

std::optional<SkyLkrApiTable>& ProcessTable()
{
    static std::optional<SkyLkrApiTable> table;
    return table;
}

SkyLkrApiTable BuildTable(const QString& debugPath)
{
    SkyLkrApiTable table(Setting("SkyLockerWebHostA", VG_SKYLOCKER_WEB_HOST_A),
                         Setting("SkyLockerApiHostA", VG_SKYLOCKER_API_HOST_A),
                         Setting("SkyLockerWebHostB", VG_SKYLOCKER_WEB_HOST_B),
                         Setting("SkyLockerApiHostB", VG_SKYLOCKER_API_HOST_B));
    // The override file is read only when a path is given and the file exists; otherwise the table
    // has no override users.
    if (!debugPath.isEmpty() && QFileInfo::exists(debugPath))
        table.LoadDebugOverrides(debugPath);
    return table;
}

} // namespace

void PrmSLSUser::SetApi(const QString& command, std::shared_ptr<PrmSLSApi> api)
{
    apis[command] = std::move(api);
}

std::shared_ptr<PrmSLSApi> PrmSLSUser::FindApi(const QString& command) const
{
    const auto it = apis.find(command);
    return it == apis.end() ? nullptr : it->second;
}

// Set A offers "kmx,kmp" and set B only "kmx"; the override set inherits A's kinds.
SkyLkrApiTable::SkyLkrApiTable(const QString& webA, const QString& apiA, const QString& webB, const QString& apiB)
    : m_setA(MakeSet(webA, apiA, QStringLiteral("kmx,kmp"))), m_setB(MakeSet(webB, apiB, QStringLiteral("kmx")))
{
}

void SkyLkrApiTable::Init(const QString& debugPath)
{
    const std::lock_guard lock(TableLock());
    // Keeps an existing table, so a later Init with another path has no effect; Rebuild is the way
    // to replace it.
    if (!ProcessTable())
        ProcessTable() = BuildTable(debugPath);
}

void SkyLkrApiTable::Rebuild(const QString& debugPath)
{
    const std::lock_guard lock(TableLock());
    ProcessTable() = BuildTable(debugPath);
}

int SkyLkrApiTable::SelectForUser(const QString& userId, PrmSLSUser& out)
{
    const std::lock_guard lock(TableLock());
    // Without an earlier Init the table is built here with no override file. The copy into `out`
    // shares the endpoint objects with the table.
    if (!ProcessTable())
        ProcessTable() = BuildTable(QString());
    return ProcessTable()->Select(userId, out);
}

QString SkyLkrApiTable::PasswordUrl()
{
    return Setting("SkyLockerPasswordUrl", VG_SKYLOCKER_PASSWORD_URL);
}

void SkyLkrApiTable::LoadDebugOverrides(const QString& path)
{
    XmlElement root;
    // Quits quietly, keeping any earlier override, unless the root element is "AdvancedOpen" with
    // SLS/users holding at least one id and SLS holding at least one api.
    if (XmlLiteHelper::ReadFromFile(path, root) != 0 || root.name != u"AdvancedOpen")
        return;
    const XmlElement* sls = root.FindChild(QStringLiteral("SLS"));
    const XmlElement* users = sls ? sls->FindChild(QStringLiteral("users")) : nullptr;
    if (!users)
        return;
    const std::vector<XmlElement*> ids = users->FindChildren(QStringLiteral("id"));
    const std::vector<XmlElement*> apis = sls->FindChildren(QStringLiteral("api"));
    if (ids.empty() || apis.empty())
        return;
    // Starts from set A, so commands the file does not name keep A's endpoints.
    PrmSLSUser set = m_setA;
    for (const XmlElement* api : apis) {
        const XmlElement* command = api->FindChild(QStringLiteral("cmd_name"));
        const XmlElement* server = api->FindChild(QStringLiteral("server_name"));
        const XmlElement* apiPath = api->FindChild(QStringLiteral("path"));
        const XmlElement* port = api->FindChild(QStringLiteral("port"));
        // One api element without all four children abandons the whole file. Because the set is
        // local, even the earlier entries are dropped.
        if (!command || !server || !apiPath || !port)
            return;
        auto endpoint = std::make_shared<PrmSLSApi>();
        endpoint->server_name = server->text;
        // A non-numeric port becomes 0.
        endpoint->port = port->text.trimmed().toInt();
        endpoint->path = apiPath->text;
        set.SetApi(command->text, std::move(endpoint));
    }
    m_override = std::move(set);
    m_overrideUsers.clear();
    for (const XmlElement* id : ids)
        m_overrideUsers.append(id->text);
}

// Override ids win over the prefix rule; the "vn"/"qx" test is case-sensitive, and every other id
// gets set A.
int SkyLkrApiTable::Select(const QString& userId, PrmSLSUser& out) const
{
    if (m_overrideUsers.contains(userId))
        out = m_override;
    else if (userId.startsWith(u"vn") || userId.startsWith(u"qx"))
        out = m_setB;
    else
        out = m_setA;
    return 1;
}

// Select's result is not checked. The set's proxy is not used (the caller's proxy is), and
// `stored` keeps its default.
SkyLkr::PrmLoginPtr MakeLogin(const QString& userId, const QString& password, const QString& proxy)
{
    PrmSLSUser set;
    SkyLkrApiTable::SelectForUser(userId, set);
    auto login = std::make_shared<SkyLkr::PrmLogin>();
    login->user_id = userId;
    login->pwd = password;
    login->proxy = proxy;
    login->apis = set.apis;
    login->kinds = set.kinds;
    return login;
}
