#pragma once

// The Sky Locker endpoints (host, port, path of each command), the table that picks a user's set,
// and the login record that carries credentials and endpoints into every request.

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace SkyLkr {

// One endpoint; commands of one host share the record.
struct PrmSLSApi {
    QString server_name;
    int port = 443;
    QString path;
};

using SLSApis = std::map<QString, std::shared_ptr<PrmSLSApi>>;

// A user's credentials and endpoints; shared by the list that keeps it and copied into tasks.
struct PrmLogin {
    QString user_id;
    QString pwd;      // the password itself; empty until fetched from the secret store
    bool stored = false; // the password is kept in the secret store (fetched on use)
    QString proxy;
    SLSApis apis;
    QString kinds;    // comma-separated data kinds: "kmx,kmp" or "kmx"

    // The endpoint of that command; null when the table has none.
    std::shared_ptr<PrmSLSApi> FindApi(const QString& command) const;
};

using PrmLoginPtr = std::shared_ptr<PrmLogin>;

} // namespace SkyLkr

// One endpoint set.
struct PrmSLSUser {
    QString proxy;
    SkyLkr::SLSApis apis;
    QString kinds;

    void SetApi(const QString& command, std::shared_ptr<SkyLkr::PrmSLSApi> api);
    std::shared_ptr<SkyLkr::PrmSLSApi> FindApi(const QString& command) const;
};

// The endpoint sets of the process. The four hosts are build settings that the program's
// settings override (AdvancedOpen/SkyLockerWebHostA, ApiHostA, WebHostB, ApiHostB: "host[:port]",
// always HTTPS); the override file gives listed user ids endpoints of their own.
class SkyLkrApiTable {
public:
    // Builds the table once per process; later calls return at once. `debugPath` names the
    // optional override file (read only when it exists).
    static void Init(const QString& debugPath);
    // Builds the table anew, for tests that point the hosts elsewhere.
    static void Rebuild(const QString& debugPath);
    // Copies the set that applies to the user id; always 1.
    static int SelectForUser(const QString& userId, PrmSLSUser& out);

    // The address of the password reminder page (AdvancedOpen/SkyLockerPasswordUrl or the build's).
    static QString PasswordUrl();

    // A table of these hosts (and the override file); the process's table is one of these.
    SkyLkrApiTable(const QString& webA, const QString& apiA, const QString& webB, const QString& apiB);
    void LoadDebugOverrides(const QString& path);
    int Select(const QString& userId, PrmSLSUser& out) const;

private:
    PrmSLSUser m_setA;
    PrmSLSUser m_setB;
    PrmSLSUser m_override;
    QStringList m_overrideUsers;
};

// Fills a login record for the user id from the process's table: endpoints and kinds of the
// chosen set, with that password and proxy.
SkyLkr::PrmLoginPtr MakeLogin(const QString& userId, const QString& password, const QString& proxy);
