#pragma once

// Input as a user's arrives: the window system hands it to a window, which gives keys to its focus
// widget (through shortcuts and every event filter on the way) and a click to the widget under the
// pointer. A handler installed where real input never passes then fails its test, which input sent
// straight to an inner child (a combo box's line edit, a view's viewport) would let pass.

#include <QApplication>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace testsupport {

// The window that holds the focus widget, where the window system delivers keys. Null when no
// widget has the focus.
inline QWindow* FocusWindow()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->window()->windowHandle() : nullptr;
}

// Gives the widget the keyboard focus as a user's click or Tab would leave it: its window shown
// and active, the widget focused. False when the window could not be made active.
inline bool FocusOn(QWidget& widget)
{
    QWidget* top = widget.window();
    if (!top->isVisible())
        top->show();
    top->activateWindow();
    if (!QTest::qWaitForWindowActive(top))
        return false;
    widget.setFocus(Qt::OtherFocusReason);
    return QApplication::focusWidget() == &widget || widget.isAncestorOf(QApplication::focusWidget());
}

// Presses and releases the key in the window that holds the focus. False when no widget has the
// focus, so no key was pressed.
inline bool PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWindow* window = FocusWindow();
    if (!window)
        return false;
    QTest::keyClick(window, key, modifiers);
    return true;
}

// Types the text, one character a key, in the window that holds the focus. False when no widget
// has the focus.
inline bool TypeText(const QString& text)
{
    QWindow* window = FocusWindow();
    if (!window)
        return false;
    for (const QChar character : text) {
        QTest::sendKeyEvent(QTest::Press, window, Qt::Key_unknown, QString(character), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, window, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
    return true;
}

// Clicks the button at `at` (in the widget's coordinates) on the widget's window: the window hands
// the click to whatever child lies there, as the pointer's click.
inline void ClickAt(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* top = widget.window();
    QTest::mouseClick(top->windowHandle(), button, modifiers, widget.mapTo(top, at));
}

// The same with a double click.
inline void DoubleClickAt(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* top = widget.window();
    QTest::mouseDClick(top->windowHandle(), button, modifiers, widget.mapTo(top, at));
}

} // namespace testsupport
