#pragma once

#include <QFileIconProvider>

// Icons and type names of the program's file views, chosen from an entry's kind (drive, folder,
// file, link to a folder or a file) and a file's name alone. Qt's own provider sniffs a file's
// contents for its type, which blocks for good on a file such as /proc/kmsg, and a file system
// model asks its provider on the user-interface thread.
// Made on the user-interface thread; safe to ask from any thread. It must outlive the models and
// dialogs it is set on.
class FileIconProvider : public QFileIconProvider {
public:
    FileIconProvider();

    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

private:
    QIcon m_drive;
    QIcon m_folder;
    QIcon m_file;
    QIcon m_folderLink;
    QIcon m_fileLink;
};
