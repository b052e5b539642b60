#pragma once

// Copies of downloaded files in the user's save folder: one folder per user id, one file per
// downloaded image. The names come from the server, so each becomes one harmless path component.

#include <QByteArray>
#include <QString>

namespace vnadvopen {

// Makes the folder and the folders above it; true when it exists as a folder afterwards. An
// empty path fails.
bool CreateFolderTree(const QString& path);

// One path component made of the text: separators, control characters and ".." become "_", an
// empty text becomes "_", so the component can never leave its folder.
QString SafePathComponent(const QString& text);

// save folder / user id / file name, each name made safe.
QString SkyLkrCopyPath(const QString& saveFolder, const QString& userId, const QString& fileName);

// Writes the bytes through a temporary file renamed over `path`, so a failed write leaves any
// earlier copy whole. 0 on success, else the file error's code.
int WriteFileCopy(const QString& path, const char* bytes, qint64 size);

}  // namespace vnadvopen
