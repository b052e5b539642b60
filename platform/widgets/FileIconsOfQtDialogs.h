#pragma once

#include "platform/widgets/FileIconProvider.h"

#include <QObject>

// While it lives, the file views in the windows that Qt's own dialogs open (the print dialog's
// output-file completer and its file browser) take the program's icons: each window gives its
// file system models the provider as it is polished, before it lists a folder.
class FileIconsOfQtDialogs : public QObject {
public:
    FileIconsOfQtDialogs();
    ~FileIconsOfQtDialogs() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FileIconProvider m_icons;
};
