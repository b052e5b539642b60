#pragma once

// Parts of '/' paths as the window's lists show them. Empty or null paths give empty texts.

#include <QString>
#include <QStringView>

namespace vnadvopen {

// The text before the last path component, without the separator; empty when that component
// starts at the first or second character ("/a/b.kmx" gives "/a", "/b.kmx" and "b.kmx" give "").
QString PathFolder(QStringView path);
inline QString PathFolderCStr(const QString& path)
{
    return PathFolder(path);
}
// The last component without its extension.
QString PathTitle(QStringView path);
// The text after the last dot of the last component; empty when it has none.
QString PathExtension(QStringView path);
// Title, then "." and the extension when the extension is not empty (a name ending in a dot
// loses the dot).
QString PathFileName(QStringView path);
inline QString PathFileNameCStr(const QString& path)
{
    return PathFileName(path);
}

}  // namespace vnadvopen
