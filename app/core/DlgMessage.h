#pragma once

// The program's message box (dialog 518): an icon (control 414), the message (control 467) and
// one or two buttons (286, 287) by kind; the dialog sizes itself to the whole message.

#include "app/core/IMessageBox.h"
#include "platform/widgets/MessageDialog.h"

class DlgMessage : public MessageDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 518;
    static constexpr int IDC_ICON = 414;
    static constexpr int IDC_TEXT = 467;
    static constexpr int IDC_BUTTON1 = 286;
    static constexpr int IDC_BUTTON2 = 287;

    // kind: IMessageBox::Error, Message or Confirm. The second button ends the box with Rejected
    // only for Confirm.
    DlgMessage(const QString& caption, const QString& text, int kind, QWidget* parent = nullptr);
};

// The program's IMessageBox: DlgMessage for the kinds, QMessageBox for the standard boxes.
class DlgMessageBox : public IMessageBox {
public:
    bool Show(int kind, const QString& caption, const QString& text, QWidget* parent) override;
    void ShowStandard(const QString& caption, const QString& text, QWidget* parent) override;
    void ShowExclamation(const QString& caption, const QString& text, QWidget* parent) override;
    // A QMessageBox with the question icon, Yes (the default) and No in the texts of strings 2335
    // and 2119, and Cancel.
    Answer AskYesNoCancel(const QString& caption, const QString& text, QWidget* parent) override;
    // A QMessageBox; Yes and No in the program's texts, as in AskYesNoCancel, and a button of
    // string 2625 that stops the macro. Esc and closing the box answer as the box's own buttons
    // would without it (OK, Cancel, No).
    Pressed ShowButtons(const QString& caption, const QString& text, Buttons buttons, Icon icon,
                        QWidget* parent) override;
};
