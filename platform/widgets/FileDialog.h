#pragma once

#include "platform/widgets/FileIconProvider.h"

#include <QFileDialog>
#include <QString>

class QWidget;

// Every file and folder dialog of the program is one of these: Qt's own widget dialog (a platform's
// native dialog takes no provider) that has the program's icons before it is given any path or
// file name. A dialog made with a path asks Qt's own provider about it inside its constructor,
// which reads a file's contents: a start at /proc/kmsg would block for good.
class FileDialog {
public:
    // Starts as QFileDialog's own start does: at a folder, listed; at another path, its folder
    // listed (when it is there) and its name chosen; at none, at the folder listed last.
    explicit FileDialog(QWidget* owner, const QString& title = QString(), const QString& start = QString());

    QFileDialog& operator*() { return m_dialog; }
    QFileDialog* operator->() { return &m_dialog; }

private:
    FileIconProvider m_icons;  // outlives the dialog's views
    QFileDialog m_dialog;
};

// The program's folder chooser: the chosen folder, empty when none.
QString ChooseFolder(QWidget* owner, const QString& title, const QString& start);
