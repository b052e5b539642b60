/*
 * Takes paths apart by finding where the file name begins, which the title, extension and folder
 * functions all share, so they agree. Numbers pass a hand-written scanner before the C-locale
 * parse. Folders are listed depth first, with the canonical paths on the current walk guarding
 * against cycles, and are created parents first only when needed. ParseCSV2 reads one record per
 * call, trying a quoted field and then an unquoted one at each position.
 */
#include "core/io/StringUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

bool IsSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

// Where the file name of the path starts: after the last separator, or after a leading drive.
qsizetype FileNameStart(QStringView path)
{
    // Scans back from the end. For "a/b\c.txt" the last separator is at 3, so the name starts at
    // 4.
    for (qsizetype i = path.size(); i > 0; --i) {
        if (IsSeparator(path[i - 1]))
            return i;
    }
    // Reached only without a separator, so "C:x.txt" starts its name at 2. A non-ASCII letter
    // before the colon is not a drive.
    if (path.size() >= 2 && path[1] == u':' && path[0].isLetter() && path[0].unicode() < 0x80)
        return 2;
    return 0;
}

QStringView FileName(QStringView path)
{
    return path.mid(FileNameStart(path));
}

// The position of the extension's dot in the file name; -1 when there is none.
qsizetype ExtensionDot(QStringView name)
{
    // The last dot: "a.tar.gz" gives 5, so the title is "a.tar" and the extension "gz". ".bashrc"
    // gives 0, an empty title.
    return name.lastIndexOf(u'.');
}

void ListFiles(QStringList& files, const QString& path, QSet<QString>& walking)
{
    const QFileInfo info(path);
    if (!info.isDir()) {
        files.append(path);
        return;
    }
    // The canonical path recognises a link back to an ancestor. It leaves the set after its walk,
    // so a folder reached along two separate branches is listed both times.
    const QString canonical = info.canonicalFilePath();
    if (walking.contains(canonical))
        return;
    walking.insert(canonical);
    const QDir dir(path);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    // A folder path is never empty here, so back() exists. The check avoids a doubled separator.
    const QString prefix = IsSeparator(path.back()) ? path : path + u'/';
    for (const QString& entry : entries)
        ListFiles(files, prefix + entry, walking);
    walking.remove(canonical);
}

}  // namespace

QStringList SplitString(const QString& text, QStringView delimiter)
{
    if (text.isEmpty())
        return {};
    if (delimiter.isEmpty())
        return {text};
    // Only the first character splits: ", " splits "a, b" into "a" and " b".
    return text.split(delimiter.front(), Qt::KeepEmptyParts);
}

bool IsNumericText(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto isDigit = [&](qsizetype at) { return at < n && text[at] >= u'0' && text[at] <= u'9'; };
    const auto skipDigits = [&]() {
        const qsizetype from = i;
        while (isDigit(i))
            ++i;
        return i - from;
    };

    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    const qsizetype integerStart = i;
    const qsizetype integerDigits = skipDigits();
    if (integerDigits == 0)
        return false;
    if (i < n && text[i] == u'.') {
        // Counts digits after the sign, so "-01.5" is refused and "-0.5" accepted.
        if (integerDigits >= 2 && text[integerStart] == u'0')
            return false;
        ++i;
        if (skipDigits() == 0)
            return false;
    }
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        if (skipDigits() == 0)
            return false;
    }
    // Any leftover character refuses: "1.5x" stops at x.
    return i == n;
}

std::optional<double> ReadFiniteNumber(QStringView text)
{
    if (!IsNumericText(text))
        return std::nullopt;
    const double value = ParseCDouble(text);
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

QString IntToWString(int value)
{
    return QString::number(value);
}

QString GetFileTitle(QStringView path)
{
    const QStringView name = FileName(path);
    const qsizetype dot = ExtensionDot(name);
    return (dot < 0 ? name : name.left(dot)).toString();
}

QString GetFileExtension(QStringView path)
{
    const QStringView name = FileName(path);
    const qsizetype dot = ExtensionDot(name);
    return dot < 0 ? QString() : name.mid(dot + 1).toString();
}

QString GetFileNameFromPath(QStringView path)
{
    const QString title = GetFileTitle(path);
    const QString extension = GetFileExtension(path);
    // For "dir/name." the extension is empty, giving "name".
    return extension.isEmpty() ? title : title + u'.' + extension;
}

QString GetFolderOfPath(QStringView path)
{
    const qsizetype start = FileNameStart(path);
    // Start 0 ("x") or 1 ("/x") gives empty. So does "C:x", whose name follows a colon. "a/b/c"
    // gives "a/b".
    if (start <= 1 || !IsSeparator(path[start - 1]))
        return {};
    return path.left(start - 1).toString();
}

QString GetModuleFilePath()
{
    std::error_code error;
    // On Linux, /proc/self/exe is a link to the running program.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? QString() : QFile::decodeName(program.c_str());
}

QString GetModuleFolder()
{
    return GetFolderOfPath(GetModuleFilePath());
}

bool CreateFolderRecursive(const QString& path)
{
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).isDir())
        return true;
    QDir dir;
    // Tries this level alone first, making parents only when that fails. For "a/b/c" with only "a"
    // present, "a/b" is made, then "a/b/c". A relative path whose top cannot be made recurses to
    // an empty path and fails.
    if (dir.mkdir(path))
        return true;
    if (!CreateFolderRecursive(GetFolderOfPath(path)))
        return false;
    return dir.mkdir(path);
}

void ListFilesRecursive(QStringList& files, const QString& path)
{
    QSet<QString> walking;
    ListFiles(files, path, walking);
}

namespace my::str {

namespace {

// A quoted field at `pos`: true with `pos` after the closing quote, false (pos untouched) when
// there is none or it does not close on this line.
bool ReadQuotedField(const QString& text, qsizetype& pos, QString& field)
{
    qsizetype i = pos;
    // Leading blanks are skipped only when a quote follows. Otherwise pos stays, and the unquoted
    // field keeps them.
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    if (i >= text.size() || text[i] != u'"')
        return false;
    QString value;
    for (++i; i < text.size(); ++i) {
        const QChar c = text[i];
        // A line feed inside quotes fails here, so the caller rereads the same position as an
        // unquoted field.
        if (c == u'\n')
            return false;
        if (c == u'"') {
            // "a""b" gives a"b.
            if (i + 1 < text.size() && text[i + 1] == u'"') {
                value += u'"';
                ++i;
                continue;
            }
            field = value;
            pos = i + 1;
            return true;
        }
        value += c;
    }
    return false;
}

// An unquoted field at `pos`, up to the separator, a line break or the end; false for a backslash
// before a line feed.
bool ReadPlainField(const QString& text, qsizetype& pos, QString& field, QChar separator)
{
    QString value;
    qsizetype i = pos;
    while (i < text.size()) {
        const QChar c = text[i];
        // A lone CR stays in the field; only CR LF or LF ends it.
        if (c == separator || c == u'\n' || (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n'))
            break;
        // A backslash as the last character is kept as an ordinary one.
        if (c == u'\\' && i + 1 < text.size()) {
            if (text[i + 1] == u'\n')
                return false;
            value += c;
            value += text[i + 1];
            i += 2;
            continue;
        }
        value += c;
        ++i;
    }
    field = value;
    pos = i;
    return true;
}

}  // namespace

bool ParseCSV2(const QString& text, qsizetype& pos, QStringList& fields, QChar separator)
{
    fields.clear();
    const qsizetype start = pos;
    if (pos >= text.size()) {
        pos = text.size();
        return true;
    }
    for (;;) {
        QString field;
        // The unquoted read fails only on a backslash before a line feed. Trace: "x,\"y\"\nz"
        // gives x and y, with pos 6 at z.
        if (!ReadQuotedField(text, pos, field) && !ReadPlainField(text, pos, field, separator)) {
            pos = start;
            return false;
        }
        fields.append(field);
        if (pos >= text.size())
            return true;
        if (text[pos] == u'\n') {
            ++pos;
            return true;
        }
        if (text[pos] == u'\r' && pos + 1 < text.size() && text[pos + 1] == u'\n') {
            pos += 2;
            return true;
        }
        // For "\"a\"x" the quoted field is followed by x, so the record fails and pos returns to
        // its start.
        if (text[pos] != separator) {
            pos = start;
            return false;
        }
        // "a," stops here with the one field "a".
        if (++pos >= text.size())
            return true;
    }
}

}  // namespace my::str
