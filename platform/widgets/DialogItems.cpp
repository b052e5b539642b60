/*
 * Finds the control whose object name is the id in decimal and reads its text. It tries the widget
 * types in turn and falls back to the window title.
 */
#include "platform/widgets/DialogItems.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

QString GetDlgItemString(const QWidget& dialog, int id)
{
    // findChild searches recursively, so a control inside a nested container is found too.
    const QWidget* item = dialog.findChild<const QWidget*>(QString::number(id));
    if (!item)
        return {};
    if (auto* edit = qobject_cast<const QLineEdit*>(item))
        return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(item))
        return combo->currentText();
    // A spin box's text includes any prefix and suffix, not only its value.
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(item))
        return spin->text();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(item))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<const QTextEdit*>(item))
        return rich->toPlainText();
    if (auto* button = qobject_cast<const QAbstractButton*>(item))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(item))
        return label->text();
    if (auto* group = qobject_cast<const QGroupBox*>(item))
        return group->title();
    // Any other widget falls back to its window title, which a child widget rarely sets.
    return item->windowTitle();
}
