/*
 * Accepts pasted or dropped data only when it has text, so data without text changes nothing.
 */
#include "platform/widgets/PlainTextField.h"

#include <QMimeData>

PlainTextField::PlainTextField(QWidget* parent) : QPlainTextEdit(parent) {}

void PlainTextField::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText())
        QPlainTextEdit::insertFromMimeData(source);
}
