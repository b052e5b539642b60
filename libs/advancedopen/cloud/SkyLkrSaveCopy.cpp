#include "libs/advancedopen/cloud/SkyLkrSaveCopy.h"

#include <QDir>
#include <QSaveFile>

namespace vnadvopen {

bool CreateFolderTree(const QString& path)
{
    return !path.isEmpty() && QDir().mkpath(path);
}

QString SafePathComponent(const QString& text)
{
    QString name;
    name.reserve(text.size());
    for (const QChar c : text)
        name += c == u'/' || c == u'\\' || c.category() == QChar::Other_Control ? QChar(u'_') : c;
    name.replace(QStringLiteral(".."), QStringLiteral("_"));
    return name.isEmpty() ? QStringLiteral("_") : name;
}

QString SkyLkrCopyPath(const QString& saveFolder, const QString& userId, const QString& fileName)
{
    return saveFolder + u'/' + SafePathComponent(userId) + u'/' + SafePathComponent(fileName);
}

int WriteFileCopy(const QString& path, const char* bytes, qint64 size)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes, size) != size || !file.commit())
        return int(file.error() != QFileDevice::NoError ? file.error() : QFileDevice::WriteError);
    return 0;
}

}  // namespace vnadvopen
