#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include <map>
#include <mutex>
#include <optional>

// The application's profile: the user's settings store of the organization "VARNEL CORPORATION"
// and the application "Varnel Graph". A section such as "Settings\LayoutInfo\Legend" is the group
// "Settings/LayoutInfo/Legend".
namespace vngApp {

inline constexpr char kProfileOrganization[] = "VARNEL CORPORATION";
inline constexpr char kProfileApplication[] = "Varnel Graph";

// The settings key of a value: the section's backslashes become group separators.
QString ProfileKey(const QString& section, const QString& name);

// The functions below use the installed AppProfile; without one (tools, tests of a part) they read
// the settings file as it is and write each value to it at once.

// The integer value; `defaultValue` when it is missing or no whole number within 32 bits.
int GetProfileInt(const QString& section, const QString& name, int defaultValue);
// The text value; `defaultValue` when it is missing.
QString GetProfileString(const QString& section, const QString& name, const QString& defaultValue);
// Store the value; false when the store cannot be written.
bool WriteProfileInt(const QString& section, const QString& name, int value);
bool WriteProfileString(const QString& section, const QString& name, const QString& value);

// Whether the section holds a subsection of that name.
bool HasProfileSection(const QString& section, const QString& subsection);
// Removes the subsection with its values and subsections below it; false when the store cannot be
// written.
bool RemoveProfileSection(const QString& section, const QString& subsection);

// The binary value; empty when it is missing or not binary.
QByteArray GetProfileBinary(const QString& section, const QString& name);
// Stores the binary value; false when the store cannot be written.
bool WriteProfileBinary(const QString& section, const QString& name, const QByteArray& value);

// The settings of one running program: the settings file as it was read, with this program's own
// changes over it. A save writes only those changes, merged over the file as it is at that moment,
// so that two programs on one profile that change different values both keep their change, and a
// value written back as it was read takes back no other program's change. The file keeps the form
// QSettings reads and writes (INI), and is replaced whole or not at all.
// Values and changes may be used from any thread; Load and the saves run on the thread that made
// the object.
class AppProfile {
public:
    // The settings file of the organization and the application, where QSettings keeps it.
    static QString DefaultPath();

    explicit AppProfile(QString path = DefaultPath());
    ~AppProfile();

    AppProfile(const AppProfile&) = delete;
    AppProfile& operator=(const AppProfile&) = delete;

    const QString& Path() const { return m_path; }

    enum class LoadResult {
        Read,        // read whole, or there is no file yet
        Damaged,     // its form is broken or it was cut: what could be read is used (of a file whose
                     // form is broken, only the values whose name and text are clean text)
        Unreadable,  // it exists but cannot be read (the reason says why): nothing is used
    };
    // Reads the file; the changes not saved yet are dropped.
    LoadResult Load(QString* reason = nullptr);

    // The value of the key ("Group/Name"); invalid when missing.
    QVariant Value(const QString& key) const;
    // The names of the groups right below `group` that hold a value.
    QStringList ChildGroups(const QString& group) const;
    // A text or bytes (a number is kept as its text); a value equal to the one held is no change.
    void SetValue(const QString& key, const QVariant& value);
    // Removes the key with everything below it.
    void Remove(const QString& key);
    // Whether the next save writes: a change, or a damaged file set aside that is not replaced yet.
    bool HasChanges() const;

    // Writes the changes not saved yet over the file as it is now: the result of QSettings'
    // writing is read back and checked before it replaces the file, and the old file stays whole
    // on any failure (with the reason), the changes then kept for the next save. A damaged file
    // that LoadAndReport set aside is not merged over: while it holds the bytes of its copy, the
    // program's values replace it whole. Nothing is written when nothing changed.
    bool Save(QString* reason = nullptr);

    // The program's forms, with the user told through the program's message box:
    // Load, and a damaged file copied beside itself (its name, "." and the time in seconds) before
    // a save can replace it, then the user told; an unreadable file reported.
    void LoadAndReport();
    // Save; a failure is reported with the path and the reason, once until a save succeeds again.
    // No save runs while that report is up (its event loop may fire the save timer): one asked for
    // meanwhile runs once the report has closed, if changes are still not saved.
    bool SaveAndReport();
    // From now on a change is saved (SaveAndReport) kSaveDelayMs after it, once the thread that made
    // the object runs its event loop, so that changes made together are written together and a
    // program that ends at once still writes its changes in one pass at its exit.
    static constexpr int kSaveDelayMs = 1000;
    void SaveAfterChanges(bool enabled);

private:
    // key -> new value, or none: removed with everything below it. Applied in key order, a removal
    // comes before the values set below it.
    using Changes = std::map<QString, std::optional<QVariant>>;

    static void Record(Changes& changes, const QString& key, const std::optional<QVariant>& value);
    void ChangeRecorded();

    const QString m_path;
    mutable std::mutex m_mutex;
    std::map<QString, QVariant> m_values;
    Changes m_changes;
    // The digest of the copy of the damaged file that LoadAndReport set aside, until a save
    // replaced the file; empty: none.
    QByteArray m_setAsideDigest;
    bool m_failureReported = false;
    bool m_reportingFailure = false;
    // A save was asked for while the failure was reported.
    bool m_saveSkipped = false;
    bool m_saveAfterChanges = false;
    QObject m_context;
    QTimer m_saveTimer;
};

// The profile the functions above use while it is installed (null: none). The program installs its
// own for its whole run.
void InstallAppProfile(AppProfile* profile);
AppProfile* GetAppProfile();

}  // namespace vngApp
