#pragma once

// The windows that come up while a button is held and take the rest of the press (its moves and
// its release), as the window system gives it to them: a menu and a modal dialog, each opened by a
// shortcut of the window the press is in, and a message box that a timer shows.

#include "support/Deadline.h"
#include "support/UserInput.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace testsupport {

class PressTakers {
public:
    enum class Kind { MenuByShortcut, DialogByShortcut, MessageBoxFromTimer };
    struct Row {
        const char* name;
        Kind kind;
    };
    static constexpr Row kRows[] = {
        {"a menu opened by its shortcut", Kind::MenuByShortcut},
        {"a modal dialog opened by its shortcut", Kind::DialogByShortcut},
        {"a message box shown from a timer", Kind::MessageBoxFromTimer},
    };

    // window: the top-level window whose shortcuts (Alt+E the menu, Ctrl+O the dialog) open them.
    explicit PressTakers(QWidget& window)
        : m_menu(&window),
          m_dialog(&window),
          m_box(QMessageBox::Information, QStringLiteral("Cold room"), QStringLiteral("The door is open."),
                QMessageBox::Ok, &window),
          m_menuKey(QKeySequence(Qt::ALT | Qt::Key_E), &window),
          m_dialogKey(QKeySequence(Qt::CTRL | Qt::Key_O), &window)
    {
        QObject::connect(m_item, &QAction::triggered, [this] { ++m_chosen; });
        QObject::connect(m_ok, &QPushButton::clicked, [this] {
            ++m_chosen;
            m_dialog.accept();
        });
        QObject::connect(&m_box, &QMessageBox::buttonClicked, [this] { ++m_chosen; });
        m_dialog.resize(200, 80);
        m_box.setWindowModality(Qt::ApplicationModal);
        QObject::connect(&m_menuKey, &QShortcut::activated, [this, &window] {
            m_menu.popup(window.mapToGlobal(QPoint(20, 20)));
        });
        QObject::connect(&m_dialogKey, &QShortcut::activated, &m_dialog, &QDialog::open);
    }

    // Brings the window of the kind up while the button is held: its shortcut's keys to the window
    // holding the focus, or the timer. Whether it came up.
    [[nodiscard]] bool Open(Kind kind)
    {
        bool sent = true;
        switch (kind) {
        case Kind::MenuByShortcut:
            sent = PressKey(Qt::Key_E, Qt::AltModifier);
            break;
        case Kind::DialogByShortcut:
            sent = PressKey(Qt::Key_O, Qt::ControlModifier);
            break;
        case Kind::MessageBoxFromTimer:
            QTimer::singleShot(1, &m_box, [this] { m_box.show(); });
            break;
        }
        QWidget& up = Window(kind);
        return sent && QTest::qWaitFor([&up] { return up.isVisible(); }, kDeadlineMs);
    }

    // Closes the window of the kind as a user does, by a click: the menu's item, the dialog's or
    // the box's button. Whether the click reached the item or button, which ran once, and the
    // window closed.
    [[nodiscard]] bool CloseByClick(Kind kind)
    {
        const int chosen = m_chosen;
        if (kind == Kind::MenuByShortcut)
            ClickAt(m_menu, m_menu.actionGeometry(m_item).center());
        else if (!ClickOn(kind == Kind::DialogByShortcut ? *m_ok : *m_box.button(QMessageBox::Ok)))
            return false;
        return m_chosen == chosen + 1 && !Window(kind).isVisible();
    }

private:
    QWidget& Window(Kind kind)
    {
        switch (kind) {
        case Kind::MenuByShortcut: return m_menu;
        case Kind::DialogByShortcut: return m_dialog;
        default: return m_box;
        }
    }

    QMenu m_menu;
    QAction* m_item = m_menu.addAction(QStringLiteral("Show the cellar"));
    QDialog m_dialog;
    QPushButton* m_ok = new QPushButton(QStringLiteral("OK"), &m_dialog);
    QMessageBox m_box;
    QShortcut m_menuKey;
    QShortcut m_dialogKey;
    int m_chosen = 0;
};

} // namespace testsupport
