/*
 * Shows the program's message boxes. DlgMessage builds a MessageDialog whose icon and button texts
 * depend on the kind: Yes and No for Confirm, OK alone otherwise. DlgMessageBox implements
 * IMessageBox with DlgMessage for Show and with QMessageBox for the standard, three-way and
 * button-set boxes, turning each clicked button into the interface's answer values. Yes and No
 * texts come from the program's strings wherever those buttons appear.
 */
#include "app/core/DlgMessage.h"

#include "app/core/ResourceDll.h"

#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>

namespace {

constexpr unsigned int IconError = 546;
constexpr unsigned int IconQuestion = 545;
constexpr unsigned int StringOk = 2120;
constexpr unsigned int StringYes = 2335;
constexpr unsigned int StringNo = 2119;
constexpr unsigned int StringStopMacro = 2625;  // "マクロを停止"

QPixmap IconOf(int kind)
{
    // Only Error and Confirm have icons; any other kind, such as Message, gets an empty pixmap and
    // so no image.
    const unsigned int id = kind == IMessageBox::Error     ? IconError
                            : kind == IMessageBox::Confirm ? IconQuestion
                                                           : 0;
    return id ? QPixmap::fromImage(ResourceDll::ProgramModule().LoadIconImage(id)) : QPixmap();
}

}  // namespace

DlgMessage::DlgMessage(const QString& caption, const QString& text, int kind, QWidget* parent)
    : MessageDialog(caption, text, IconOf(kind), LoadResString(kind == IMessageBox::Confirm ? StringYes : StringOk),
                    kind == IMessageBox::Confirm ? LoadResString(StringNo) : QString(), parent)
{
    // Numeric object names let the controls be found by their dialog control ids.
    IconControl()->setObjectName(QString::number(IDC_ICON));
    TextControl()->setObjectName(QString::number(IDC_TEXT));
    Button1()->setObjectName(QString::number(IDC_BUTTON1));
    Button2()->setObjectName(QString::number(IDC_BUTTON2));
    // Show counts only Accepted as true, so for Confirm the second button answers false; for other
    // kinds no handler is attached here.
    if (kind == IMessageBox::Confirm)
        connect(Button2(), &QPushButton::clicked, this, &QDialog::reject);
}

bool DlgMessageBox::Show(int kind, const QString& caption, const QString& text, QWidget* parent)
{
    DlgMessage dialog(caption, text, kind, parent);
    return dialog.exec() == QDialog::Accepted;
}

void DlgMessageBox::ShowStandard(const QString& caption, const QString& text, QWidget* parent)
{
    QMessageBox::information(parent, caption, text, QMessageBox::Ok);
}

void DlgMessageBox::ShowExclamation(const QString& caption, const QString& text, QWidget* parent)
{
    QMessageBox::warning(parent, caption, text, QMessageBox::Ok);
}

IMessageBox::Answer DlgMessageBox::AskYesNoCancel(const QString& caption, const QString& text, QWidget* parent)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    parent);
    box.setDefaultButton(QMessageBox::Yes);
    // Yes and No in the program's own texts, as in its two-button questions; Cancel is Qt's.
    box.button(QMessageBox::Yes)->setText(LoadResString(StringYes));
    box.button(QMessageBox::No)->setText(LoadResString(StringNo));
    // Esc and the close box end a box that holds Cancel as Cancel, and any result other than Yes
    // or No falls to Cancel.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Yes;
    case QMessageBox::No:
        return No;
    default:
        return Cancel;
    }
}

IMessageBox::Pressed DlgMessageBox::ShowButtons(const QString& caption, const QString& text, Buttons buttons,
                                                Icon icon, QWidget* parent)
{
    static constexpr QMessageBox::Icon kIcons[] = {QMessageBox::NoIcon, QMessageBox::Warning,
                                                   QMessageBox::Information, QMessageBox::Question,
                                                   QMessageBox::Critical};
    const QMessageBox::StandardButtons shown = buttons == OkCancel ? QMessageBox::Ok | QMessageBox::Cancel
                                               : buttons == YesNo  ? QMessageBox::Yes | QMessageBox::No
                                                                   : QMessageBox::StandardButtons(QMessageBox::Ok);
    // kIcons follows the order of Icon from NoIcon to IconError, and a value outside that range
    // shows no icon instead of reading past the table. Any button set other than OkCancel and
    // YesNo shows OK alone.
    QMessageBox box(icon >= NoIcon && icon <= IconError ? kIcons[icon] : QMessageBox::NoIcon, caption, text, shown,
                    parent);
    if (buttons == YesNo) {
        box.button(QMessageBox::Yes)->setText(LoadResString(StringYes));
        box.button(QMessageBox::No)->setText(LoadResString(StringNo));
    }
    const QAbstractButton* stop = box.addButton(LoadResString(StringStopMacro), QMessageBox::ActionRole);
    // The escape button is set explicitly because the added stop button is not a standard one; for
    // example with YesNo, Esc clicks No and the answer is PressedNo.
    box.setEscapeButton(box.button(buttons == OkCancel ? QMessageBox::Cancel
                                   : buttons == YesNo  ? QMessageBox::No
                                                       : QMessageBox::Ok));
    box.exec();
    // The stop button is checked first because standardButton gives NoButton for it, which the
    // switch would turn into PressedOther.
    if (box.clickedButton() == stop)
        return PressedStop;
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return PressedOk;
    case QMessageBox::Yes:
        return PressedYes;
    case QMessageBox::No:
        return PressedNo;
    default:
        return PressedOther;
    }
}
