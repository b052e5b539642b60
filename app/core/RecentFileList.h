#pragma once

#include <QString>
#include <QStringList>

// The recent-file list of the File menu, kept in the profile (section "Recent File List", values
// "File1" for the top entry to "File<size>"). Adding puts a path on top; a path already listed
// moves there instead of appearing twice; the bottom entry falls off a full list; removing a path
// moves the entries below it up. Every call reads or writes the profile, so two lists over the
// same profile agree. User-interface thread.
class RecentFileList {
public:
    static constexpr int kDefaultSize = 8;

    explicit RecentFileList(int size = kDefaultSize);

    int GetSize() const { return m_size; }
    // The listed paths, top first; empty entries are skipped.
    QStringList GetPaths() const;
    // Puts the path on top; an empty path changes nothing.
    void Add(const QString& path);
    // Takes the path off the list; the entries below move up.
    void Remove(const QString& path);

private:
    // Writes the paths as the list, top first, the rest of the entries emptied.
    void Write(const QStringList& paths);

    int m_size;
};
