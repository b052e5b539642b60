#pragma once

// The program's message box (dialog 518): an icon (control 414), the message (control 467) and
// one or two buttons (286, 287) by kind; the dialog sizes itself to the message.

#include "app/core/IMessageBox.h"

#include <QDialog>

class QLabel;
class QPushButton;

class DlgMessage : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 518;
    static constexpr int IDC_ICON = 414;
    static constexpr int IDC_TEXT = 467;
    static constexpr int IDC_BUTTON1 = 286;
    static constexpr int IDC_BUTTON2 = 287;

    // kind: IMessageBox::Error, Message or Confirm.
    DlgMessage(const QString& caption, const QString& text, int kind, QWidget* parent = nullptr);

    // The designed layout, in pixels: the text box is one line high; the client is at least
    // DesignedWidth wide (the button row's width).
    static constexpr int DesignedWidth = 300;
    static constexpr int Margin = 11;
    static constexpr int IconSize = 32;
    static constexpr int TextLeft = Margin + IconSize + 12;
    static constexpr int TextTop = 18;
    static constexpr int ButtonWidth = 75;
    static constexpr int ButtonHeight = 23;
    static constexpr int ButtonGap = 6;

    QLabel* IconControl() const { return m_icon; }
    QLabel* TextControl() const { return m_text; }
    QPushButton* Button1() const { return m_button1; }
    QPushButton* Button2() const { return m_button2; }

private:
    void Layout();

    int m_kind;
    QLabel* m_icon;
    QLabel* m_text;
    QPushButton* m_button1;
    QPushButton* m_button2;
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
