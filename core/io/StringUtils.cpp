#include "core/io/StringUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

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
    for (qsizetype i = path.size(); i > 0; --i) {
        if (IsSeparator(path[i - 1]))
            return i;
    }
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
    return name.lastIndexOf(u'.');
}

void ListFiles(QStringList& files, const QString& path, QSet<QString>& walking)
{
    const QFileInfo info(path);
    if (!info.isDir()) {
        files.append(path);
        return;
    }
    const QString canonical = info.canonicalFilePath();
    if (walking.contains(canonical))
        return;
    walking.insert(canonical);
    const QDir dir(path);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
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
    return i == n;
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
    return extension.isEmpty() ? title : title + u'.' + extension;
}

QString GetFolderOfPath(QStringView path)
{
    const qsizetype start = FileNameStart(path);
    if (start <= 1 || !IsSeparator(path[start - 1]))
        return {};
    return path.left(start - 1).toString();
}

QString GetModuleFilePath()
{
    std::error_code error;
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
