#include "platform/widgets/LineFieldPasteGuard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

bool HoldsText(QClipboard::Mode mode)
{
    return !QGuiApplication::clipboard()->text(mode).isEmpty();
}

// The clipboard that Qt's one-line field pastes the paste key from: the selection for exactly
// Ctrl+Shift+Insert, the clipboard for every other key. The field takes the selection with that
// key under the keyboard schemes of X11 desktops, whatever the window system (Wayland too), and
// only those schemes make it a paste key.
QClipboard::Mode PasteSource(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Insert && key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
               ? QClipboard::Selection
               : QClipboard::Clipboard;
}

}  // namespace

void LineFieldPasteGuard::Install(QApplication& application)
{
    application.installEventFilter(new LineFieldPasteGuard(&application));
}

void LineFieldPasteGuard::Paste(QLineEdit& field)
{
    if (HoldsText(QClipboard::Clipboard))
        field.paste();
}

bool LineFieldPasteGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress
        || !(qobject_cast<QLineEdit*>(watched) || qobject_cast<QAbstractSpinBox*>(watched)
             || qobject_cast<QComboBox*>(watched)))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->matches(QKeySequence::Paste) || HoldsText(PasteSource(*key)))
        return false;
    // Taken here: the window around the field does not get it either.
    key->accept();
    return true;
}
