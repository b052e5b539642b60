/*
 * Builds the paths of downloaded copies and writes them. Each server-given name is reduced to one
 * path component under the user's folder. SkyLkrCopyNames numbers repeated paths within one
 * download, and WriteFileCopy stores the bytes through CheckedSaveFile.
 */
#include "libs/advancedopen/cloud/SkyLkrSaveCopy.h"

#include "core/io/SaveFile.h"

#include <QDir>

namespace vnadvopen {

bool CreateFolderTree(const QString& path)
{
    // The empty check comes first, so an empty path never reaches mkpath.
    return !path.isEmpty() && QDir().mkpath(path);
}

QString SafePathComponent(const QString& text)
{
    QString name;
    name.reserve(text.size());
    for (const QChar c : text)
        name += c == u'/' || c == u'\\' || c.category() == QChar::Other_Control ? QChar(u'_') : c;
    // Runs after the separators are replaced, so "a/../b" becomes "a_.._b" and then "a___b".
    name.replace(QStringLiteral(".."), QStringLiteral("_"));
    return name.isEmpty() || name == u"." ? QStringLiteral("_") : name;
}

QString SkyLkrCopyPath(const QString& saveFolder, const QString& userId, const QString& fileName)
{
    return saveFolder + u'/' + SafePathComponent(userId) + u'/' + SafePathComponent(fileName);
}

QString SkyLkrCopyNames::Take(const QString& saveFolder, const QString& userId, const QString& fileName)
{
    const QString path = SkyLkrCopyPath(saveFolder, userId, fileName);
    if (m_taken.insert(path).second)
        return path;
    // A leading dot starts a name, not an extension.
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    // The split point is the last dot only when it sits inside the file name and is not its first
    // character. So "data.kmx" gives "data (2).kmx", while ".profile" and "data" get the counter
    // at the end.
    const qsizetype split = dot > slash + 1 ? dot : path.size();
    // Counts up from 2 until the set accepts a path; every path returned is recorded in the set.
    for (int counter = 2;; ++counter) {
        QString numbered = path;
        numbered.insert(split, QStringLiteral(" (%1)").arg(counter));
        if (m_taken.insert(numbered).second)
            return numbered;
    }
}

int WriteFileCopy(const QString& path, const char* bytes, qint64 size)
{
    CheckedSaveFile file(path);
    // The steps short-circuit, so a failed open or write skips Commit and the error of that step
    // is returned.
    if (file.Open() && file.Write(bytes, size) && file.Commit())
        return 0;
    return int(file.Error());
}

}  // namespace vnadvopen
