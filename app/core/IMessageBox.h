#pragma once

// How the application core shows messages; the shell installs the program's message box.

#include <QString>

class QWidget;

class IMessageBox {
public:
    // Answers of the question with three buttons.
    enum Answer : int { Yes, No, Cancel };

    // Kinds of the program's message box.
    enum Kind : int {
        Error = 1,    // error icon, OK
        Message = 3,  // no icon, OK
        Confirm = 5,  // question icon, Yes and No
    };

    virtual ~IMessageBox() = default;

    // Shows the program's message box modally; true when it ended with OK (or Yes).
    virtual bool Show(int kind, const QString& caption, const QString& text, QWidget* parent) = 0;
    // The framework's standard box with an OK button and the information icon.
    virtual void ShowStandard(const QString& caption, const QString& text, QWidget* parent) = 0;
    // The same with the exclamation icon.
    virtual void ShowExclamation(const QString& caption, const QString& text, QWidget* parent) = 0;
    // The buttons, icon and answer of ShowButtons; the answers are the numbers macros get.
    enum Buttons : int { Ok, OkCancel, YesNo };
    enum Icon : int { NoIcon, IconExclamation, IconInformation, IconQuestion, IconError };
    enum Pressed : int { PressedStop = -1, PressedOther = 0, PressedOk = 1, PressedNo = 2, PressedYes = 3 };

    // A macro's box: the framework's box with the buttons and the icon and a button that stops
    // the macro (PressedStop), modal; which button ended it (a box closed otherwise, or one that
    // cannot ask: PressedOther).
    virtual Pressed ShowButtons(const QString& caption, const QString& text, Buttons buttons, Icon icon,
                                QWidget* parent)
    {
        (void)caption, (void)text, (void)buttons, (void)icon, (void)parent;
        return PressedOther;
    }
    // The framework's question box with Yes, No and Cancel. A box that cannot ask answers Cancel,
    // which leaves everything as it was.
    virtual Answer AskYesNoCancel(const QString& caption, const QString& text, QWidget* parent)
    {
        (void)caption, (void)text, (void)parent;
        return Cancel;
    }
};
