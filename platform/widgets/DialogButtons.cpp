/*
 * Builds the OK/Cancel row as a child of the dialog, which owns it, and wires the box's accepted
 * and rejected signals to the dialog.
 */
#include "platform/widgets/DialogButtons.h"

#include "platform/res/ResourceModule.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog, const DialogResource* texts)
{
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(texts ? texts->ControlText(1) : QString(), QDialogButtonBox::AcceptRole);
    // The object names "1" and "2" let lookups by control id, such as GetDlgItemString, reach the
    // buttons like any other control.
    ok->setObjectName(QStringLiteral("1"));
    // As the default button, OK is pressed by Enter, which accepts the dialog.
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(texts ? texts->ControlText(2) : QString(), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("2"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}
