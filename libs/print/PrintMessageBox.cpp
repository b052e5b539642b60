/*
 * Shows a modal error box with the style's critical icon at the dialog's icon size, the loaded OK
 * text for the first button and an empty text for the second.
 */
#include "libs/print/PrintMessageBox.h"

#include "libs/print/PrintResources.h"
#include "platform/widgets/MessageDialog.h"

#include <QApplication>
#include <QStyle>

namespace vnPrint {

namespace {

constexpr unsigned int IDS_OK = 1040;

}  // namespace

void ShowPrintError(QWidget* owner, const QString& text)
{
    const QPixmap icon =
        QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(MessageDialog::IconSize);
    MessageDialog box(QGuiApplication::applicationDisplayName(), text, icon, LoadPrintString(IDS_OK), QString(),
                      owner);
    box.exec();
}

}  // namespace vnPrint
