/*
 * Keeps the user's file associations in freedesktop files, each read or written whole. INI-like
 * files are read as lines split on LF; FindValue reads from them, SetValue edits them in memory,
 * and Joined with WriteWhole writes them back through a temporary file. QueryAssocHandler walks
 * the mimeapps.list files in reading order and resolves the first chosen desktop entry that
 * exists. The registration functions write desktop entries, MIME packages and the user's
 * mimeapps.list. NotifyAssociationsChanged then rebuilds the caches from those files.
 */
#include "app/core/FileAssociation.h"

#include "app/core/AppFileManager.h"
#include "core/io/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace {

// WriteWhole reports only these two kinds of failure: 5 when the permissions forbid the write, 29
// for any other failure. 2 is returned only when a removal finds no choice, and 13 for rejected
// arguments.
constexpr int kErrorFileNotFound = 2;
constexpr int kErrorAccessDenied = 5;
constexpr int kErrorInvalidData = 13;
constexpr int kErrorWriteFault = 29;

// Compared with whole trimmed lines, so a header with other spacing or case inside the brackets is
// a different group.
const QString kDefaultGroup = QStringLiteral("[Default Applications]");

QString UserDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString UserApplicationsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
}

QString UserMimeAppsList()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/mimeapps.list");
}

// Only one leading dot is removed: ".KMX" and "kmx" both give "kmx".
QString BareExtension(const QString& extension)
{
    return (extension.startsWith(u'.') ? extension.mid(1) : extension).toLower();
}

// Lower-casing makes ".Kmx" and ".kmx" name the same package "varnelgraph-kmx.xml", so
// SetRegDefaultValue and DeleteClassKey agree on the path.
QString MimePackagePath(const QString& extension)
{
    return UserDataFolder() + QStringLiteral("/mime/packages/varnelgraph-") + BareExtension(extension) +
           QStringLiteral(".xml");
}

// Writes the file through a temporary file in its folder, making the folder.
int WriteWhole(const QString& path, const QByteArray& content)
{
    // The result of mkpath is ignored; a folder that cannot be made shows up as a failed Open and
    // is reported through Error().
    QDir().mkpath(QFileInfo(path).absolutePath());
    CheckedSaveFile file(path);
    if (file.Open() && file.Write(content) && file.Commit())
        return 0;
    return file.Error() == QFileDevice::PermissionsError ? kErrorAccessDenied : kErrorWriteFault;
}

// A missing or unreadable file gives an empty list, which SetValue treats like an empty file. Any
// CR stays at the line's end; the callers compare trimmed lines, so it does not affect matching.
QStringList ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n');
}

// A desktop-entry string value with the escapes \s \n \t \r \\ resolved.
QString UnescapeValue(QStringView value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash that ends the value has nothing to escape and is kept as it is.
        if (value[i] != u'\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const QChar next = value[++i];
        // An unknown escape keeps only the escaped character: "a\sb" gives "a b", "\\" gives "\",
        // and "\q" gives "q".
        out += next == u's' ? QChar(u' ') : next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t')
             : next == u'r' ? QChar(u'\r') : next;
    }
    return out;
}

// The value of `key` in the group of the INI-like file (first occurrence); null when missing.
QString FindValue(const QStringList& lines, const QString& group, const QString& key)
{
    bool inGroup = false;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            // The flag is reset at every header, so a later header with the same name is searched
            // too.
            inGroup = line == group;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // A line whose '=' is its first character has no key and never matches.
        if (inGroup && equals > 0 && line.left(equals).trimmed() == key)
            return line.mid(equals + 1).trimmed();
    }
    return QString();
}

// The lines with `key` of `group` set to `value` (removed when `value` is null); whether the key
// was there before.
bool SetValue(QStringList& lines, const QString& group, const QString& key, const QString& value)
{
    // Trailing blank lines are dropped first, so a new group is appended directly after the last
    // real line.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    qsizetype groupLine = -1;
    // insertAt stays lines.size() while the scan is inside the group. It becomes the index of the
    // first header after the group, so only that section's keys are matched at 153.
    qsizetype insertAt = lines.size();
    bool found = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.startsWith(u'[')) {
            if (groupLine >= 0 && insertAt == lines.size())
                insertAt = i;
            if (line == group)
                groupLine = i;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (groupLine >= 0 && insertAt == lines.size() && equals > 0 && line.left(equals).trimmed() == key) {
            found = true;
            // i-- keeps the index on the line that moved into the removed one's place.
            if (value.isNull())
                lines.removeAt(i--);
            else
                lines[i] = key + u'=' + value;
        }
    }
    // A null value that was not found changes nothing. The function then returns false, and
    // DeleteAutoFileKey writes nothing.
    if (!found && !value.isNull()) {
        if (groupLine < 0) {
            lines << group;
            insertAt = lines.size();
        }
        // Steps back over blank lines so the key follows the group's last entry. For example,
        // ["[Default Applications]", "a=b", "", "[Added Associations]"] gives insertAt 3, which
        // steps back to 2 and places the key before the blank line.
        while (insertAt > groupLine + 1 && lines[insertAt - 1].trimmed().isEmpty())
            --insertAt;
        lines.insert(insertAt, key + u'=' + value);
    }
    return found;
}

QByteArray Joined(const QStringList& lines)
{
    // The text always ends with one LF; an empty list gives just "\n".
    return (lines.join(u'\n') + u'\n').toUtf8();
}

// The desktop entry of the id, searched in the user's and then the system's applications folders.
QStringList DesktopEntryLines(const QString& id)
{
    // locate returns the first existing path in the user's folder and then the system folders, or
    // an empty string when there is none.
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    return path.isEmpty() ? QStringList() : ReadLines(path);
}

// The mimeapps.list files in the order the freedesktop rules read them: the user's first.
QStringList MimeAppsLists()
{
    QStringList lists;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << folder + QStringLiteral("/mimeapps.list");
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        lists << folder + QStringLiteral("/mimeapps.list");
    return lists;
}

}  // namespace

QString MimeTypeOfExtension(const QString& extension)
{
    return QStringLiteral("application/x-varnelgraph-") + BareExtension(extension);
}

QString DesktopExecOf(const QString& programPath)
{
    // Inside double quotes the characters " ` $ \ take a backslash; the value's own escaping then
    // doubles every backslash.
    QString quoted;
    for (const QChar c : programPath) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    // For the path /opt/a"b: the first pass gives /opt/a\"b, this line gives /opt/a\\"b, and the
    // result is "/opt/a\\"b" %f.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    return u'"' + quoted + QStringLiteral("\" %f");
}

QString ProgramOfDesktopExec(const QString& exec)
{
    // Removes the value-level escaping first. The quoted form then uses single backslashes, so the
    // example above becomes "/opt/a\"b" %f and yields the program /opt/a"b.
    const QString value = UnescapeValue(exec);
    if (!value.startsWith(u'"'))
        return value.section(u' ', 0, 0);
    QString program;
    for (qsizetype i = 1; i < value.size(); ++i) {
        if (value[i] == u'"')
            return program;
        if (value[i] == u'\\' && i + 1 < value.size())
            ++i;
        program += value[i];
    }
    return QString();  // no closing quote
}

QString QueryAssocHandler(const QString& extension, AssocAnswer answer)
{
    if (extension.isEmpty())
        return QString();
    const QString type = MimeTypeOfExtension(extension);
    // The first list that names the type decides, even when none of the ids it names has an entry.
    for (const QString& list : MimeAppsLists()) {
        const QString ids = FindValue(ReadLines(list), kDefaultGroup, type);
        // Ids are tried in the listed order, and the first one with a readable entry answers. A
        // missing Exec or Name key gives an empty answer.
        for (const QString& id : ids.split(u';', Qt::SkipEmptyParts)) {
            const QStringList entry = DesktopEntryLines(id);
            if (entry.isEmpty())
                continue;
            const QString group = QStringLiteral("[Desktop Entry]");
            return answer == AssocAnswer::kExecutable
                       ? ProgramOfDesktopExec(FindValue(entry, group, QStringLiteral("Exec")))
                       : UnescapeValue(FindValue(entry, group, QStringLiteral("Name")));
        }
        if (!ids.isEmpty())
            return QString();  // the choice names no entry that exists
    }
    return QString();
}

int RegisterFileClass(const QString& className, const QString& typeText, const QString& programPath)
{
    if (className.isEmpty() || typeText.isEmpty() || programPath.isEmpty())
        return kErrorInvalidData;
    QStringList types;
    for (const QString& filter : AppFileManager::GetAssociableFilterTexts())
        types << MimeTypeOfExtension(AppFileManager::ParseFilterExtension(filter));
    QString name = typeText;
    // Backslashes are doubled before newlines become "\n"; done the other way round, the newline's
    // own backslash would be doubled too.
    name.replace(u'\\', QStringLiteral("\\\\")).replace(u'\n', QStringLiteral("\\n"));
    const QStringList lines{
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Name=") + name,
        QStringLiteral("Exec=") + DesktopExecOf(programPath),
        QStringLiteral("MimeType=") + types.join(u';') + u';',
        QStringLiteral("NoDisplay=true"),
    };
    // The entry's file name is the desktop id that SetRegDefaultValue writes as text + ".desktop"
    // and that DeleteClassKey removes.
    return WriteWhole(UserApplicationsFolder() + u'/' + className + QStringLiteral(".desktop"), Joined(lines));
}

int SetRegDefaultValue(const QString& key, const QString& text)
{
    // A key needs a dot and at least one character after it: "." alone is rejected.
    if (!key.startsWith(u'.') || key.size() < 2 || text.isEmpty())
        return kErrorInvalidData;
    const QString type = MimeTypeOfExtension(key);
    QString package;
    package += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    package += QStringLiteral("<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n");
    package += QStringLiteral("  <mime-type type=\"%1\">\n").arg(type);
    package += QStringLiteral("    <comment>%1</comment>\n").arg(text.toHtmlEscaped());
    package += QStringLiteral("    <glob pattern=\"*%1\"/>\n").arg(key.toLower().toHtmlEscaped());
    package += QStringLiteral("  </mime-type>\n</mime-info>\n");
    // The package is written first. If that fails, the function returns before mimeapps.list is
    // touched.
    if (const int error = WriteWhole(MimePackagePath(key), package.toUtf8()))
        return error;
    QStringList lines = ReadLines(UserMimeAppsList());
    // Replaces any earlier user choice for the type rather than adding to it. The trailing
    // semicolon is the list form of the value.
    SetValue(lines, kDefaultGroup, type, text + QStringLiteral(".desktop;"));
    return WriteWhole(UserMimeAppsList(), Joined(lines));
}

int DeleteClassKey(const QString& key)
{
    // A key that starts with a dot names a package and any other key names a desktop entry. The
    // results of the removals are ignored, and an empty key removes nothing.
    if (key.startsWith(u'.'))
        QFile::remove(MimePackagePath(key));
    else if (!key.isEmpty())
        QFile::remove(UserApplicationsFolder() + u'/' + key + QStringLiteral(".desktop"));
    return 0;
}

int DeleteAutoFileKey(const QString& extension)
{
    QStringList lines = ReadLines(UserMimeAppsList());
    // A missing list file gives no lines, so the key is not found, 2 is returned and nothing is
    // written.
    if (!SetValue(lines, kDefaultGroup, MimeTypeOfExtension(extension), QString()))
        return kErrorFileNotFound;
    return WriteWhole(UserMimeAppsList(), Joined(lines));
}

void NotifyAssociationsChanged()
{
    const QString data = UserDataFolder();
    // execute waits for each tool to finish, and the exit codes are not checked. The MIME database
    // is rebuilt before the desktop database.
    QProcess::execute(QStringLiteral("update-mime-database"), {data + QStringLiteral("/mime")});
    QProcess::execute(QStringLiteral("update-desktop-database"), {UserApplicationsFolder()});
}
