/*
 * Keeps saved-login passwords in the desktop's Secret Service through libsecret, and reads and
 * writes the cloud state file. DesktopStore answers the SecretStore calls synchronously, with one
 * item per user id. FetchPassword fills a login's empty password from a store when asked. Load
 * builds PrmLogin records from the XML and never takes a password flagged as stored or protected.
 * Save first pushes each known password into the store and marks the pwd element only when the
 * store kept it, so the written XML never carries password text.
 */
#include "libs/advancedopen/cloud/SkyLkrState.h"

#include "core/base/XmlElement.h"
#include "core/io/XmlLiteHelper.h"
#include "libs/advancedopen/window/StateFile.h"

#include <libsecret/secret.h>

#include <memory>

namespace SkyLkr {

namespace {

// One item per user id in the desktop's Secret Service.
class DesktopStore final : public SecretStore {
public:
    bool Store(const QString& userId, const QString& password) override
    {
        GError* error = nullptr;
        const QByteArray id = userId.toUtf8();
        const QByteArray label = QStringLiteral("Sky Locker: %1").arg(userId).toUtf8();
        // The arguments after the error pointer are name/value attribute pairs ended by nullptr.
        // Lookup and Remove match on the same user_id pair, so storing again for a user updates
        // that user's item instead of adding one.
        const gboolean stored = secret_password_store_sync(&Schema(), SECRET_COLLECTION_DEFAULT, label.constData(),
                                                           password.toUtf8().constData(), nullptr, &error,
                                                           kAttribute, id.constData(), nullptr);
        // Both must hold, since the call can return false without setting an error. Ended is
        // evaluated first in every case, so a set error is always freed.
        return Ended(error) && stored;
    }

    std::optional<QString> Lookup(const QString& userId) override
    {
        GError* error = nullptr;
        const QByteArray id = userId.toUtf8();
        gchar* password = secret_password_lookup_sync(&Schema(), nullptr, &error, kAttribute, id.constData(), nullptr);
        // A null password with no error means the user has no item; both this and a failure give
        // nullopt.
        if (!Ended(error) || !password)
            return std::nullopt;
        QString text = QString::fromUtf8(password);
        // The library's string is released with its own free call once the text has been copied
        // into the QString.
        secret_password_free(password);
        return text;
    }

    bool Remove(const QString& userId) override
    {
        GError* error = nullptr;
        const QByteArray id = userId.toUtf8();
        // The returned flag (whether an item was removed) is ignored, so only a set error counts
        // as a failure.
        secret_password_clear_sync(&Schema(), nullptr, &error, kAttribute, id.constData(), nullptr);
        return Ended(error);
    }

private:
    static constexpr const char* kAttribute = "user_id";

    static const SecretSchema& Schema()
    {
        // Built once, on first use. The attribute table ends with a null-named entry, and the
        // trailing nulls fill the schema's reserved fields.
        static const SecretSchema schema = {
            "org.varnel.VarnelGraph.SkyLocker",
            SECRET_SCHEMA_NONE,
            {{kAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
            0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
        return schema;
    }

    // True when the call went through; a failure's error is freed.
    static bool Ended(GError* error)
    {
        if (!error)
            return true;
        g_error_free(error);
        return false;
    }
};

} // namespace

SecretStore& DesktopSecretStore()
{
    // A single instance for the process, created on the first call.
    static DesktopStore store;
    return store;
}

QString FetchPassword(PrmLogin& login, SecretStore& store)
{
    // Only a stored login that has no password yet is looked up. The answer is written into the
    // login, so a found password is not asked for again. A locked or missing item leaves pwd
    // empty, and the next call asks the store again.
    if (login.stored && login.pwd.isEmpty())
        login.pwd = store.Lookup(login.user_id).value_or(QString());
    return login.pwd;
}

} // namespace SkyLkr

namespace SerializeState {

namespace {

const QString kRootName = QStringLiteral("state");
const QString kLoginsName = QStringLiteral("logins");
const QString kLoginName = QStringLiteral("login");
const QString kUserIdName = QStringLiteral("user_id");
const QString kPwdName = QStringLiteral("pwd");
const QString kSaveFolderName = QStringLiteral("save_folder");
const QString kStoreAttribute = QStringLiteral("store");
const QString kProtectedAttribute = QStringLiteral("protected");
const QString kOne = QStringLiteral("1");

} // namespace

int Load(const QString& path, SkyLkrState& state)
{
    // Cleared first, so a file that cannot be read leaves no logins or folder from before.
    state.logins.clear();
    state.save_folder.clear();
    std::vector<char> payload;
    if (vnadvopen::ReadStateFile(payload, path) != 0)
        return -1;
    XmlElement root;
    if (XmlLiteHelper::ReadFromMemory(payload.data(), payload.size(), root) != 0)
        return -3;
    // A root of another name is treated the same as a missing logins element.
    const XmlElement* logins = root.name == kRootName ? root.FindChild(kLoginsName) : nullptr;
    if (!logins)
        return ReadError;
    for (const XmlElement* login : logins->FindChildren(kLoginName)) {
        const XmlElement* userId = login->FindChild(kUserIdName);
        const XmlElement* pwd = login->FindChild(kPwdName);
        if (!userId || !pwd)
            return ReadError;
        auto record = std::make_shared<SkyLkr::PrmLogin>();
        record->user_id = userId->text;
        // A flag is set only by the exact text kOne; any other value, or no attribute, reads as
        // false.
        const auto attribute = [pwd](const QString& name) {
            const auto it = pwd->attributes.find(name);
            return it != pwd->attributes.end() && it->second == kOne;
        };
        record->stored = attribute(kStoreAttribute);
        // A password protected for another system's user cannot be opened here.
        if (!record->stored && !attribute(kProtectedAttribute))
            record->pwd = pwd->text;
        state.logins.push_back(std::move(record));
    }
    // save_folder is checked only after every login was read, so a file without it returns
    // ReadError with the logins already in state.
    const XmlElement* saveFolder = root.FindChild(kSaveFolderName);
    if (!saveFolder)
        return ReadError;
    state.save_folder = saveFolder->text;
    return 0;
}

int Save(const QString& path, const SkyLkrState& state, SkyLkr::SecretStore& store, bool* passwordsDropped)
{
    bool dropped = false;
    XmlElement root(kRootName);
    XmlElement* logins = root.AddChild(std::make_unique<XmlElement>(kLoginsName));
    for (const SkyLkr::PrmLoginPtr& login : state.logins) {
        XmlElement* element = logins->AddChild(std::make_unique<XmlElement>(kLoginName));
        element->AddChild(std::make_unique<XmlElement>(kUserIdName, login->user_id));
        XmlElement* pwd = element->AddChild(std::make_unique<XmlElement>(kPwdName));
        // A login whose password is in the store but was never fetched keeps its store flag
        // without the store being asked.
        bool stored = login->stored && login->pwd.isEmpty();
        if (!login->pwd.isEmpty()) {
            // A known password is written to the store on every save, and the login's flag follows
            // the result. After a failure the password stays in memory, the next save tries again,
            // and the file records the user id alone.
            stored = store.Store(login->user_id, login->pwd);
            dropped = dropped || !stored;
            login->stored = stored;
        }
        if (stored)
            pwd->attributes[kStoreAttribute] = kOne;
    }
    root.AddChild(std::make_unique<XmlElement>(kSaveFolderName, state.save_folder));
    // Set before the XML is written, so the caller learns of dropped passwords even when the write
    // fails.
    if (passwordsDropped)
        *passwordsDropped = dropped;
    QByteArray xml;
    if (const int code = XmlLiteHelper::WriteToMemory(root, xml); code != 0)
        return code;
    return vnadvopen::WriteStateFile(std::vector<char>(xml.begin(), xml.end()), path) == 0 ? 0 : -1;
}

} // namespace SerializeState
