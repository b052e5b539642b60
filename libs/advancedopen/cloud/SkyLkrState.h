#pragma once

// The cloud state file: the saved logins and the save folder, as an XML document ("state",
// "logins", one "login" per saved login with "user_id" and "pwd", "save_folder") in the window's
// state-file container. Passwords never enter the file: they live in the secret store, one item
// per user id, and "pwd" carries store="1" for a login whose password is kept there.

#include "libs/advancedopen/cloud/SkyLkrLogin.h"

#include <QString>

#include <optional>
#include <vector>

namespace SkyLkr {

// Where saved passwords are kept. Calls may block on the desktop's service: call them off the
// user-interface thread where the answer is waited for.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    // False when the password could not be kept (no service, locked, refused).
    virtual bool Store(const QString& userId, const QString& password) = 0;
    // The user's password; nullopt when there is none or it cannot be read.
    virtual std::optional<QString> Lookup(const QString& userId) = 0;
    // False when the service could not be asked; a missing item counts as removed.
    virtual bool Remove(const QString& userId) = 0;
};

// The desktop's Secret Service (process-wide).
SecretStore& DesktopSecretStore();

// The password of a login whose password is in the store and not yet fetched; a locked or
// missing item leaves it empty. Returns the login's password.
QString FetchPassword(PrmLogin& login, SecretStore& store);

} // namespace SkyLkr

// The cloud state in memory.
struct SkyLkrState {
    std::vector<SkyLkr::PrmLoginPtr> logins; // in list order
    QString save_folder;
};

namespace SerializeState {

// Load's answer for a document of the wrong structure.
inline constexpr int ReadError = -10;

// 0 loaded; -1 the container cannot be read; -3 it is no XML; ReadError for a wrong root or a
// missing element. Logins read before a faulty one stay. A plain "pwd" of an earlier file is
// taken as the password (the next save moves it to the store); a protected one reads as empty.
int Load(const QString& path, SkyLkrState& state);

// Puts every login's password that is known into the store and writes the file: 0, the XML
// writer's code, or -1 when the container cannot be written. `passwordsDropped` (when given) is
// set when a password could not be kept: that login is saved with its user id alone.
int Save(const QString& path, const SkyLkrState& state, SkyLkr::SecretStore& store,
         bool* passwordsDropped = nullptr);

} // namespace SerializeState
