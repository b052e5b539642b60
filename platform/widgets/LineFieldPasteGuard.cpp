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

// The clipboard a paste key pastes from: Ctrl+Shift+Insert, a paste key on X11, pastes the
// selection, as Qt's field does.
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
