#pragma once

#include <QObject>

class QApplication;
class QLineEdit;

// The door of every paste into a one-line field of the program: a paste without text changes
// nothing. Qt's one-line field replaces its selection with the clipboard's text even when the
// clipboard holds none (data without any format: an X clipboard that no program owns), which
// deletes a selected value; its own context menu disables paste then. Installed on the
// application, the guard keeps the paste keys from a one-line field, a spin box and a combo box
// (the boxes pass keys on to their field) while the clipboard they paste from holds no text; the
// program's own menus paste through Paste. The middle button needs no guard: the field drops its
// selection before it pastes the selection's text.
class LineFieldPasteGuard : public QObject {
public:
    // Installs a guard on the application, which owns it.
    static void Install(QApplication& application);
    // Pastes the clipboard's text into the field; nothing when it holds no text.
    static void Paste(QLineEdit& field);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
