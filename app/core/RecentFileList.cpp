/*
 * Keeps the recent-file list only in the profile. GetPaths reads the entries; Add and Remove
 * change that read list and Write stores it back, so no list is held between calls.
 */
#include "app/core/RecentFileList.h"

#include "app/core/AppProfile.h"

namespace {

const QString kSection = QStringLiteral("Recent File List");

// Maps a zero-based index to a one-based value name: 0 gives "File1".
QString EntryName(int index)
{
    return QStringLiteral("File%1").arg(index + 1);
}

}  // namespace

RecentFileList::RecentFileList(int size) : m_size(size) {}

QStringList RecentFileList::GetPaths() const
{
    QStringList paths;
    for (int i = 0; i < m_size; ++i) {
        const QString path = vngApp::GetProfileString(kSection, EntryName(i), QString());
        if (!path.isEmpty())
            paths.append(path);
    }
    return paths;
}

void RecentFileList::Add(const QString& path)
{
    if (path.isEmpty())
        return;
    QStringList paths = GetPaths();
    // Removing the path before prepending it moves an existing entry to the top. Write keeps only
    // m_size entries, so on a full list of 8 the ninth path falls off.
    paths.removeAll(path);
    paths.prepend(path);
    Write(paths);
}

void RecentFileList::Remove(const QString& path)
{
    QStringList paths = GetPaths();
    // Nothing is written when the path was not listed.
    if (paths.removeAll(path) > 0)
        Write(paths);
}

void RecentFileList::Write(const QStringList& paths)
{
    // All m_size entries are written and those past the list are emptied, so a shorter list leaves
    // no stale entries behind.
    for (int i = 0; i < m_size; ++i)
        vngApp::WriteProfileString(kSection, EntryName(i), i < paths.size() ? paths[i] : QString());
}
