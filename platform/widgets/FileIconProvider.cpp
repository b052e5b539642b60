/*
 * Makes the five icons once, so icon() only inspects the QFileInfo and returns a stored icon.
 */
#include "platform/widgets/FileIconProvider.h"

#include <QApplication>
#include <QMimeDatabase>
#include <QStyle>

// The style's link icons are fetched here, so the application's style must exist when the provider
// is made.
FileIconProvider::FileIconProvider()
    : m_drive(QFileIconProvider::icon(Drive)),
      m_folder(QFileIconProvider::icon(Folder)),
      m_file(QFileIconProvider::icon(File)),
      m_folderLink(QApplication::style()->standardIcon(QStyle::SP_DirLinkIcon)),
      m_fileLink(QApplication::style()->standardIcon(QStyle::SP_FileLinkIcon))
{
}

QIcon FileIconProvider::icon(const QFileInfo& info) const
{
    // Roots are checked before folders, because a root is also a directory.
    if (info.isRoot())
        return m_drive;
    if (info.isDir())
        return info.isSymLink() ? m_folderLink : m_folder;
    return info.isSymLink() ? m_fileLink : m_file;
}

QString FileIconProvider::type(const QFileInfo& info) const
{
    // Qt's names of the other kinds come from the kind alone.
    if (!info.isFile())
        return QFileIconProvider::type(info);
    // MatchExtension picks the type from the file name only, without opening the file.
    return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
}
