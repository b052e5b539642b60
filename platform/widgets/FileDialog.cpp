/*
 * Wraps a QFileDialog so that the icon provider is set before any path reaches it. ChooseFolder
 * runs one modally, in folder mode.
 */
#include "platform/widgets/FileDialog.h"

#include <QDir>
#include <QFileInfo>

FileDialog::FileDialog(QWidget* owner, const QString& title, const QString& start) : m_dialog(owner, title)
{
    // A native dialog would ignore the icon provider, so Qt's widget dialog is forced.
    m_dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Set before setDirectory or selectFile below, so the first listing already uses the program's
    // provider.
    m_dialog.setIconProvider(&m_icons);
    if (start.isEmpty())
        return;
    const QFileInfo info(start);
    if (info.isDir())
        m_dialog.setDirectory(info.absoluteFilePath());
    else
        m_dialog.selectFile(info.dir().exists() ? info.absoluteFilePath() : info.fileName());
}

QString ChooseFolder(QWidget* owner, const QString& title, const QString& start)
{
    FileDialog dialog(owner, title, start);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    // value(0) gives an empty string when the selection is empty.
    return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
}
