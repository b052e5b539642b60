/*
 * Splits paths on '/' only; any other character, a backslash included, belongs to a name.
 */
#include "libs/advancedopen/window/PathHelpers.h"

namespace vnadvopen {

namespace {

// Where the last component starts.
qsizetype LastComponent(QStringView path)
{
    // With no '/', -1 + 1 gives 0, so the whole path is the last component.
    return path.lastIndexOf(u'/') + 1;
}

// The last component's extension dot; -1 when it has none.
qsizetype ExtensionDot(QStringView path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot in a folder does not count. Example: "a.b/c" has its dot at 1, before the name at 4,
    // so the result is -1.
    return dot >= LastComponent(path) ? dot : -1;
}

}  // namespace

QString PathFolder(QStringView path)
{
    const qsizetype name = LastComponent(path);
    if (name <= 1)
        return QString();
    return path.left(name - 1).toString();
}

QString PathTitle(QStringView path)
{
    const qsizetype name = LastComponent(path);
    const qsizetype dot = ExtensionDot(path);
    // Example: "x/c.tar.gz" gives title "c.tar", because only the last dot starts the extension.
    return path.mid(name, (dot < 0 ? path.size() : dot) - name).toString();
}

QString PathExtension(QStringView path)
{
    const qsizetype dot = ExtensionDot(path);
    return dot < 0 ? QString() : path.mid(dot + 1).toString();
}

QString PathFileName(QStringView path)
{
    const QString extension = PathExtension(path);
    return extension.isEmpty() ? PathTitle(path) : PathTitle(path) + QLatin1Char('.') + extension;
}

}  // namespace vnadvopen
