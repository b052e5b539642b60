/*
 * Builds the caption; for example the path "/d/a.txt", modified, separator " - " and title "App"
 * give "a.txt* - App".
 */
#include "app/core/AppTitle.h"

#include "core/io/StringUtils.h"

QString MakeDocumentTitle(const vngApp::AppTitle& title, bool modified)
{
    if (title.docPath.isEmpty())
        return title.appTitle;
    return GetFileNameFromPath(title.docPath) + (modified ? QStringLiteral("*") : QString()) + title.separator
        + title.appTitle;
}
