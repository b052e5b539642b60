#pragma once

// Copies of downloaded files in the user's save folder: one folder per user id, one file per
// downloaded image. The names come from the server, so each becomes one harmless path component.

#include <QByteArray>
#include <QString>

#include <set>

namespace vnadvopen {

// Makes the folder and the folders above it; true when it exists as a folder afterwards. An
// empty path fails.
bool CreateFolderTree(const QString& path);

// One path component made of the text: separators, control characters and ".." become "_", an
// empty text and "." become "_", so the component can never leave its folder.
QString SafePathComponent(const QString& text);

// save folder / user id / file name, each name made safe.
QString SkyLkrCopyPath(const QString& saveFolder, const QString& userId, const QString& fileName);

// The copy paths of one download. The host receives every file, so every file keeps its copy: a
// path already given in this download gets a counter before the extension ("data (2).kmx"). A
// copy of an earlier download is not counted: it is replaced.
class SkyLkrCopyNames {
public:
    // SkyLkrCopyPath, made unique within this download.
    QString Take(const QString& saveFolder, const QString& userId, const QString& fileName);

private:
    std::set<QString> m_taken;
};

// Writes the bytes through a temporary file renamed over `path` only when every write and the
// final flush succeeded, so a failed write leaves any earlier copy whole. 0 on success, else the
// file error's code (QFileDevice::FileError).
int WriteFileCopy(const QString& path, const char* bytes, qint64 size);

}  // namespace vnadvopen
