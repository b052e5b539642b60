#include "app/core/AppProfile.h"

#include "app/core/AppStuff.h"
#include "app/core/IAppServices.h"
#include "app/core/ResourceDll.h"
#include "core/io/SaveFile.h"
#include "platform/res/FormatText.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

namespace vngApp {
namespace {

// "設定を保存できませんでした。\n%s\n%s" (the path, the reason)
constexpr unsigned int kStringProfileWriteFailed = 2640;
// "設定ファイルが壊れていたため、読み込めなかった設定は既定値になります。\n%s\n壊れたファイルは次の名前で
// 残しました。\n%s" (the path, the copy)
constexpr unsigned int kStringProfileDamaged = 2641;
// The same when no copy could be made: "…\n%s\n壊れたファイルを残すことはできませんでした。"
constexpr unsigned int kStringProfileDamagedNoCopy = 2642;
// "設定ファイルを読み込めなかったため、既定の設定を使います。\n%s\n%s" (the path, the reason)
constexpr unsigned int kStringProfileUnreadable = 2643;
// Reasons of our own: "書き出した設定を読み戻して確かめることができませんでした。",
// "設定ファイルは他のプログラムが書き込み中です。", "設定ファイルのロックファイルを作成できませんでした。"
constexpr unsigned int kStringProfileNotVerified = 2644;
constexpr unsigned int kStringProfileLocked = 2645;
constexpr unsigned int kStringProfileLockNotMade = 2646;

// Another program holds the file's lock only while it writes it.
constexpr int kProfileLockWaitMs = 10000;
// More than a lock file holds (the process, the program's name and the host, one a line).
constexpr qsizetype kLockProbeBytes = 256;

std::atomic<AppProfile*> g_installedProfile{nullptr};

using ProfileValues = std::map<QString, QVariant>;
using ProfileChanges = std::map<QString, std::optional<QVariant>>;

// The key as QSettings keeps it: no empty groups, no slash at either end.
QString NormalizedProfileKey(const QString& key)
{
    return key.split(u'/', Qt::SkipEmptyParts).join(u'/');
}

bool IsAtOrBelow(const QString& key, const QString& top)
{
    return key == top || (key.startsWith(top) && key.size() > top.size() && key[top.size()] == u'/');
}

void RemoveAtOrBelow(ProfileValues& values, const QString& top)
{
    for (auto it = values.lower_bound(top); it != values.end() && it->first.startsWith(top);)
        it = IsAtOrBelow(it->first, top) ? values.erase(it) : std::next(it);
}

// A scratch file of QSettings' own: the bytes QSettings reads or writes in the profile's form
// pass through it. Each file has a name of its own, so that QSettings' cache of what it read never
// answers for another.
class ProfileScratch {
public:
    bool IsValid() const { return m_dir.isValid(); }
    QString ErrorString() const { return m_dir.errorString(); }
    QString NewFile(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("%1.conf").arg(m_next++));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
            return QString();
        return path;
    }

private:
    QTemporaryDir m_dir;
    int m_next = 0;
};

struct ProfileRead {
    ProfileValues values;
    bool formatError = false;
};

// What QSettings reads from the bytes; none when they cannot be handed to it.
std::optional<ProfileRead> ReadProfileBytes(ProfileScratch& scratch, const QByteArray& bytes)
{
    const QString path = scratch.NewFile(bytes);
    if (path.isEmpty())
        return std::nullopt;
    ProfileRead read;
    const QSettings settings(path, QSettings::IniFormat);
    for (const QString& key : settings.allKeys())
        read.values[key] = settings.value(key);
    // A fault of form shows once the groups were parsed, which reading the keys does.
    read.formatError = settings.status() == QSettings::FormatError;
    return read;
}

// Whether the text can be a name or a text the program wrote: no control characters (a text's
// line breaks and tabs aside) and nothing that stood for bytes that are no UTF-8.
bool IsCleanText(const QString& text, bool isName)
{
    return std::none_of(text.cbegin(), text.cend(), [isName](QChar c) {
        if (c == QChar::ReplacementCharacter)
            return true;
        if (!isName && (c == u'\t' || c == u'\n' || c == u'\r'))
            return false;
        return c.category() == QChar::Other_Control;
    });
}

// Drops what QSettings read of a file whose form is broken that no program wrote: a name whose
// value QSettings does not give back (an empty one, or one of stray slashes), or a name or a text
// that is not clean text, is the damage read as lines (random bytes give thousands of such
// values). Bytes are kept as they are.
void DropDamagedValues(ProfileValues& values)
{
    std::erase_if(values, [](const auto& entry) {
        const auto& [key, value] = entry;
        if (!value.isValid() || !IsCleanText(key, true))
            return true;
        if (value.typeId() == QMetaType::QByteArray)
            return false;
        const QStringList texts = value.toStringList();
        return !std::all_of(texts.cbegin(), texts.cend(), [](const QString& text) { return IsCleanText(text, false); });
    });
}

QByteArray BytesDigest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// Empty when the file cannot be read.
QByteArray FileDigest(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result() : QByteArray();
}

// QSettings' writing of the bytes with the changes applied; none when it failed.
std::optional<QByteArray> WriteProfileBytes(ProfileScratch& scratch, const QByteArray& bytes,
                                            const ProfileChanges& changes)
{
    const QString path = scratch.NewFile(bytes);
    if (path.isEmpty())
        return std::nullopt;
    {
        QSettings settings(path, QSettings::IniFormat);
        for (const auto& [key, value] : changes) {
            if (value)
                settings.setValue(key, *value);
            else
                settings.remove(key);
        }
        settings.sync();
        // A fault of form in the bytes read is no failure of the writing.
        if (settings.status() == QSettings::AccessError)
            return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// The file's bytes; empty for no file. False when it exists and cannot be read.
bool ReadProfileFile(const QString& path, QByteArray& bytes, QString* reason)
{
    bytes.clear();
    QFile file(path);
    if (!file.exists())
        return true;
    if (file.open(QIODevice::ReadOnly)) {
        bytes = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return true;
    }
    if (reason)
        *reason = file.errorString();
    return false;
}

// An upper bound of the bytes the changes add to the file: QSettings escapes a byte as four at most.
qint64 ProfileChangeBytes(const ProfileChanges& changes)
{
    qint64 bytes = 0;
    for (const auto& [key, value] : changes) {
        if (!value)
            continue;
        const qint64 valueBytes = value->typeId() == QMetaType::QByteArray ? value->toByteArray().size()
                                                                           : value->toString().toUtf8().size();
        bytes += 4 * (key.toUtf8().size() + valueBytes) + 32;
    }
    return bytes;
}

// The bytes QSettings writes for the file's bytes `current` with the changes applied, read back
// and checked: none (with the reason) when QSettings wrote them short or they do not read back as
// the values meant. The scratch files are gone when it returns.
std::optional<QByteArray> CheckedProfileBytes(const QByteArray& current, const ProfileChanges& changes, QString& why)
{
    ProfileScratch scratch;
    if (!scratch.IsValid()) {
        why = scratch.ErrorString();
        return std::nullopt;
    }
    std::optional<ProfileRead> expected = ReadProfileBytes(scratch, current);
    const std::optional<QByteArray> written = expected ? WriteProfileBytes(scratch, current, changes) : std::nullopt;
    const std::optional<ProfileRead> check = written ? ReadProfileBytes(scratch, *written) : std::nullopt;
    if (check) {
        for (const auto& [key, value] : changes) {
            if (value)
                expected->values[key] = *value;
            else
                RemoveAtOrBelow(expected->values, key);
        }
        if (!check->formatError && check->values == expected->values)
            return written;
    }
    // QSettings does not say why it wrote short: a file of the size it meant, written where it
    // wrote, gives the system's reason.
    const QString room = scratch.NewFile(QByteArray());
    if (room.isEmpty() || SaveFileBytes(room, QByteArray(current.size() + ProfileChangeBytes(changes), ' '), &why))
        why = LoadResString(kStringProfileNotVerified);
    return std::nullopt;
}

// Why the lock file could not be made. QLockFile tells a full disk from a refusal only as an
// unknown error: a file of a lock's size written beside it gives the system's reason.
QString LockFailureReason(const QLockFile& lock, const QString& lockPath)
{
    if (lock.error() == QLockFile::LockFailedError)
        return LoadResString(kStringProfileLocked);
    const QString probe = lockPath + QStringLiteral(".probe");
    QString why;
    if (!SaveFileBytes(probe, QByteArray(kLockProbeBytes, '\n'), &why))
        return why;
    QFile::remove(probe);
    // What stopped the lock has passed: its kind is all that is known, and QLockFile names no kind
    // but a refusal.
    if (lock.error() == QLockFile::PermissionError)
        return QString::fromLocal8Bit(std::strerror(EACCES));
    return LoadResString(kStringProfileLockNotMade);
}

// The program's whole values, which replace a damaged file set aside while the file holds the bytes
// of the copy (`digest`).
struct ProfileReplacement {
    QByteArray digest;
    ProfileChanges values;
};

// Writes the changes over the file as it is now, in the form QSettings writes, or the replacement
// in its place; false with the reason, the file then as it was.
bool WriteProfileChanges(const QString& path, const ProfileChanges& changes, const ProfileReplacement* replacement,
                         QString& why)
{
    // The folder of a first start; the lock is the one QSettings takes around its own writing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString lockPath = path + QStringLiteral(".lock");
    QLockFile lock(lockPath);
    if (!lock.tryLock(kProfileLockWaitMs)) {
        why = LockFailureReason(lock, lockPath);
        return false;
    }
    QByteArray current;
    if (!ReadProfileFile(path, current, &why))
        return false;
    // A file that another program has replaced meanwhile is merged over as any other.
    const bool replace = replacement && BytesDigest(current) == replacement->digest;
    const std::optional<QByteArray> written =
        replace ? CheckedProfileBytes(QByteArray(), replacement->values, why) : CheckedProfileBytes(current, changes, why);
    return written && (*written == current || SaveFileBytes(path, *written, &why));
}

QWidget* ProfileMessageOwner()
{
    IAppServices* services = GetAppServices();
    return services ? services->GetDialogOwner() : nullptr;
}

QString ProfileGroup(const QString& section)
{
    QString group = section;
    group.replace(u'\\', u'/');
    return group;
}

QVariant ReadProfileValue(const QString& key)
{
    if (AppProfile* profile = GetAppProfile())
        return profile->Value(key);
    AppProfile file;
    file.Load();
    return file.Value(key);
}

bool WriteProfileValue(const QString& key, const std::optional<QVariant>& value)
{
    if (AppProfile* profile = GetAppProfile()) {
        value ? profile->SetValue(key, *value) : profile->Remove(key);
        return true;
    }
    AppProfile file;
    if (file.Load() == AppProfile::LoadResult::Unreadable)
        return false;
    value ? file.SetValue(key, *value) : file.Remove(key);
    return file.Save();
}

}  // namespace

QString AppProfile::DefaultPath()
{
    return QSettings(QString::fromLatin1(kProfileOrganization), QString::fromLatin1(kProfileApplication)).fileName();
}

AppProfile::AppProfile(QString path) : m_path(std::move(path))
{
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(kSaveDelayMs);
    QObject::connect(&m_saveTimer, &QTimer::timeout, &m_context, [this] { SaveAndReport(); });
}

AppProfile::~AppProfile()
{
    AppProfile* self = this;
    g_installedProfile.compare_exchange_strong(self, nullptr);
}

AppProfile::LoadResult AppProfile::Load(QString* reason)
{
    QByteArray bytes;
    std::optional<ProfileRead> read;
    LoadResult result = LoadResult::Read;
    if (!ReadProfileFile(m_path, bytes, reason)) {
        result = LoadResult::Unreadable;
    } else if (bytes.isEmpty()) {
        read.emplace();
    } else {
        ProfileScratch scratch;
        read = ReadProfileBytes(scratch, bytes);
        if (!read) {
            result = LoadResult::Unreadable;
            if (reason)
                *reason = scratch.IsValid() ? LoadResString(kStringProfileNotVerified) : scratch.ErrorString();
        } else if (read->formatError || !bytes.endsWith('\n')) {
            // QSettings ends every line it writes: a last line without its end was cut off.
            result = LoadResult::Damaged;
            if (read->formatError)
                DropDamagedValues(read->values);
        }
    }
    const std::lock_guard lock(m_mutex);
    m_values = read ? std::move(read->values) : ProfileValues();
    m_changes.clear();
    return result;
}

QVariant AppProfile::Value(const QString& key) const
{
    const std::lock_guard lock(m_mutex);
    const auto it = m_values.find(NormalizedProfileKey(key));
    return it == m_values.end() ? QVariant() : it->second;
}

QStringList AppProfile::ChildGroups(const QString& group) const
{
    const QString top = NormalizedProfileKey(group);
    const QString prefix = top.isEmpty() ? QString() : top + u'/';
    QStringList groups;
    const std::lock_guard lock(m_mutex);
    for (auto it = m_values.lower_bound(prefix); it != m_values.end() && it->first.startsWith(prefix); ++it) {
        const qsizetype end = it->first.indexOf(u'/', prefix.size());
        if (end < 0)
            continue;
        const QString name = it->first.mid(prefix.size(), end - prefix.size());
        if (groups.isEmpty() || groups.last() != name)
            groups.append(name);
    }
    return groups;
}

void AppProfile::SetValue(const QString& key, const QVariant& given)
{
    const QString normalized = NormalizedProfileKey(key);
    // What QSettings reads back of a number is its text.
    const QVariant value = given.typeId() == QMetaType::QByteArray ? given : QVariant(given.toString());
    {
        const std::lock_guard lock(m_mutex);
        QVariant& held = m_values[normalized];
        if (held.isValid() && held == value)
            return;
        held = value;
        Record(m_changes, normalized, value);
    }
    ChangeRecorded();
}

void AppProfile::Remove(const QString& key)
{
    const QString normalized = NormalizedProfileKey(key);
    {
        const std::lock_guard lock(m_mutex);
        const auto first = m_values.lower_bound(normalized);
        if (first == m_values.end() || !IsAtOrBelow(first->first, normalized))
            return;
        RemoveAtOrBelow(m_values, normalized);
        Record(m_changes, normalized, std::nullopt);
    }
    ChangeRecorded();
}

bool AppProfile::HasChanges() const
{
    const std::lock_guard lock(m_mutex);
    return !m_changes.empty() || !m_setAsideDigest.isEmpty();
}

void AppProfile::Record(Changes& changes, const QString& key, const std::optional<QVariant>& value)
{
    if (!value) {
        for (auto it = changes.lower_bound(key); it != changes.end() && it->first.startsWith(key);)
            it = IsAtOrBelow(it->first, key) ? changes.erase(it) : std::next(it);
    }
    changes[key] = value;
}

bool AppProfile::Save(QString* reason)
{
    Changes changes;
    std::optional<ProfileReplacement> replacement;
    {
        const std::lock_guard lock(m_mutex);
        changes.swap(m_changes);
        if (!m_setAsideDigest.isEmpty())
            replacement.emplace(ProfileReplacement{m_setAsideDigest, ProfileChanges(m_values.cbegin(), m_values.cend())});
    }
    if (changes.empty() && !replacement)
        return true;

    QString why;
    if (WriteProfileChanges(m_path, changes, replacement ? &*replacement : nullptr, why)) {
        const std::lock_guard lock(m_mutex);
        m_setAsideDigest.clear();
        return true;
    }

    // Kept for the next save; a change made meanwhile is the newer one.
    {
        const std::lock_guard lock(m_mutex);
        for (auto& [key, value] : changes) {
            bool superseded = false;
            for (auto it = m_changes.begin(); it != m_changes.end() && !superseded; ++it)
                superseded = IsAtOrBelow(key, it->first) && (it->first == key || !it->second);
            if (!superseded)
                m_changes.emplace(key, std::move(value));
        }
    }
    if (reason)
        *reason = why;
    return false;
}

void AppProfile::LoadAndReport()
{
    QString reason;
    switch (Load(&reason)) {
    case LoadResult::Read:
        return;
    case LoadResult::Damaged: {
        const QString copy = SetAsideDamagedFile(m_path);
        if (!copy.isEmpty()) {
            const std::lock_guard lock(m_mutex);
            m_setAsideDigest = FileDigest(copy);
        }
        ShowError(QString(),
                  copy.isEmpty() ? FormatText(LoadResString(kStringProfileDamagedNoCopy), m_path)
                                 : FormatText(LoadResString(kStringProfileDamaged), m_path, copy),
                  ProfileMessageOwner());
        return;
    }
    case LoadResult::Unreadable:
        ShowError(QString(), FormatText(LoadResString(kStringProfileUnreadable), m_path, reason), ProfileMessageOwner());
        return;
    }
}

bool AppProfile::SaveAndReport()
{
    if (m_reportingFailure) {
        m_saveSkipped = true;
        return false;
    }
    QString reason;
    if (Save(&reason)) {
        m_failureReported = false;
        return true;
    }
    if (!m_failureReported) {
        m_failureReported = true;
        // The message box runs the event loop, in which the save timer may fire.
        m_reportingFailure = true;
        ShowError(QString(), FormatText(LoadResString(kStringProfileWriteFailed), m_path, reason), ProfileMessageOwner());
        m_reportingFailure = false;
        // The timer that fired meanwhile does not fire again until the next change, and a crash
        // before it would lose what changed while the user read the message.
        if (std::exchange(m_saveSkipped, false) && HasChanges())
            return SaveAndReport();
    }
    return false;
}

void AppProfile::SaveAfterChanges(bool enabled)
{
    m_saveAfterChanges = enabled;
    if (!enabled)
        m_saveTimer.stop();
    else if (HasChanges())
        m_saveTimer.start();
}

void AppProfile::ChangeRecorded()
{
    if (QThread::currentThread() == m_context.thread()) {
        if (m_saveAfterChanges && !m_saveTimer.isActive())
            m_saveTimer.start();
        return;
    }
    QMetaObject::invokeMethod(
        &m_context,
        [this] {
            if (m_saveAfterChanges && !m_saveTimer.isActive())
                m_saveTimer.start();
        },
        Qt::QueuedConnection);
}

void InstallAppProfile(AppProfile* profile)
{
    g_installedProfile.store(profile);
}

AppProfile* GetAppProfile()
{
    return g_installedProfile.load();
}

QString ProfileKey(const QString& section, const QString& name)
{
    return ProfileGroup(section) + u'/' + name;
}

int GetProfileInt(const QString& section, const QString& name, int defaultValue)
{
    const QVariant value = ReadProfileValue(ProfileKey(section, name));
    if (!value.isValid())
        return defaultValue;
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : defaultValue;
}

QString GetProfileString(const QString& section, const QString& name, const QString& defaultValue)
{
    const QVariant value = ReadProfileValue(ProfileKey(section, name));
    return value.isValid() ? value.toString() : defaultValue;
}

// A number is kept as its text, which is what QSettings writes of it and reads back.
bool WriteProfileInt(const QString& section, const QString& name, int value)
{
    return WriteProfileValue(ProfileKey(section, name), QString::number(value));
}

bool WriteProfileString(const QString& section, const QString& name, const QString& value)
{
    return WriteProfileValue(ProfileKey(section, name), value);
}

bool HasProfileSection(const QString& section, const QString& subsection)
{
    if (AppProfile* profile = GetAppProfile())
        return profile->ChildGroups(ProfileGroup(section)).contains(subsection);
    AppProfile file;
    file.Load();
    return file.ChildGroups(ProfileGroup(section)).contains(subsection);
}

bool RemoveProfileSection(const QString& section, const QString& subsection)
{
    return WriteProfileValue(ProfileKey(section, subsection), std::nullopt);
}

QByteArray GetProfileBinary(const QString& section, const QString& name)
{
    const QVariant value = ReadProfileValue(ProfileKey(section, name));
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

bool WriteProfileBinary(const QString& section, const QString& name, const QByteArray& value)
{
    return WriteProfileValue(ProfileKey(section, name), value);
}

}  // namespace vngApp
