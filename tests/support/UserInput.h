#pragma once

// Input as a user's arrives: the window system hands it to a window, which gives keys to its focus
// widget (through shortcuts and every event filter on the way) and a click to the widget under the
// pointer. A handler installed where real input never passes then fails its test, which input sent
// straight to an inner child (a combo box's line edit, a view's viewport) would let pass.

#include "support/Deadline.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPoint>
#include <QRadioButton>
#include <QRect>
#include <QString>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <vector>

namespace testsupport {

// The window where the window system delivers keys: the open pop-up, which holds the keyboard,
// else the window of the focus widget, else the active window (which then takes the keys itself).
// Null when no window is active.
inline QWindow* FocusWindow()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->windowHandle();
    if (QWidget* focus = QApplication::focusWidget())
        return focus->window()->windowHandle();
    return QGuiApplication::focusWindow();
}

// Makes the widget's window the active one, shown, as the window system makes a window that opens
// or that the user clicks; its focus widget then takes the keys. False when it did not become
// active.
inline bool ActivateWindowOf(QWidget& widget)
{
    QWidget* top = widget.window();
    if (!top->isVisible())
        top->show();
    top->activateWindow();
    // The window itself: a dialog's window counts as active while its parent's is.
    return QTest::qWaitFor([top] { return top->isActiveWindow(); }, kDeadlineMs);
}

// Whether the modal window shown last shuts the shown widget's window off from the user's input,
// as the window system does: one modal to the whole program does so to every window outside it;
// one modal to its window, to its own parents and every window that shares a parent with it.
inline bool BlockedByModal(const QWidget& widget)
{
    const QWindow* window = widget.window()->windowHandle();
    const QWindow* modal = QGuiApplication::modalWindow();
    if (!modal || modal == window || modal->isAncestorOf(window, QWindow::IncludeTransients))
        return false;
    if (modal->modality() == Qt::ApplicationModal)
        return true;
    const auto parentOf = [](const QWindow* child) {
        return child->parent() ? child->parent() : child->transientParent();
    };
    for (const QWindow* w = window; w; w = parentOf(w))
        for (const QWindow* m = modal; m; m = parentOf(m))
            if (m == w)
                return true;
    return false;
}

// Gives the widget the keyboard focus as a user's click or Tab would leave it: its window made
// the active one, the widget focused (or the widget it hands the focus to, as a spin box's field
// hands it to the spin box). False when the widget is out of the user's reach: its window not
// shown (a test shows it first, as the program would) or under a modal window, the widget hidden,
// laid outside its window (as a docked pane behind another's tab is) or taking no focus; or when
// the window could not be made active or the focus went elsewhere.
inline bool FocusOn(QWidget& widget)
{
    QWidget* target = &widget;
    while (target->focusProxy())
        target = target->focusProxy();
    if (!widget.isVisible() || BlockedByModal(widget) || target->focusPolicy() == Qt::NoFocus
        || !QRect(widget.mapTo(widget.window(), QPoint()), widget.size()).intersects(widget.window()->rect())
        || !ActivateWindowOf(widget))
        return false;
    widget.setFocus(Qt::OtherFocusReason);
    QWidget* focus = QApplication::focusWidget();
    return focus == target || target->isAncestorOf(focus);
}

// Hands `send` the window that holds the focus. False when no window is active, so nothing was
// sent.
template <class Send>
bool ToFocusWindow(Send send)
{
    QWindow* window = FocusWindow();
    if (!window)
        return false;
    send(window);
    return true;
}

// Presses and releases the key in the window that holds the focus. False when no window is
// active, so no key was pressed.
inline bool PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return ToFocusWindow([&](QWindow* window) { QTest::keyClick(window, key, modifiers); });
}

// Presses the key and holds it, in the window that holds the focus. False when no window is
// active.
inline bool HoldKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return ToFocusWindow([&](QWindow* window) { QTest::keyPress(window, key, modifiers); });
}

// Releases the held key in the window that holds the focus. False when no window is active.
inline bool ReleaseKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return ToFocusWindow([&](QWindow* window) { QTest::keyRelease(window, key, modifiers); });
}

// Types the text, one character a key, in the window that holds the focus. False when no window
// is active.
inline bool TypeText(const QString& text)
{
    return ToFocusWindow([&](QWindow* window) {
        for (const QChar character : text) {
            QTest::sendKeyEvent(QTest::Press, window, Qt::Key_unknown, QString(character), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, window, Qt::Key_unknown, QString(character), Qt::NoModifier);
        }
    });
}

// Clicks the button at `at` (in the widget's coordinates) on the widget's window: the window hands
// the click to whatever child lies there, as the pointer's click.
inline void ClickAt(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* top = widget.window();
    QTest::mouseClick(top->windowHandle(), button, modifiers, widget.mapTo(top, at));
}

// Where a user clicks the widget to press it: the middle of a check box's or a radio button's
// box (such a button may stretch far beyond its box and label, and a click there presses
// nothing), else the middle of the widget.
inline QPoint PressPoint(const QWidget& widget)
{
    QStyleOption option;
    option.initFrom(&widget);
    if (qobject_cast<const QCheckBox*>(&widget))
        return widget.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &widget).center();
    if (qobject_cast<const QRadioButton*>(&widget))
        return widget.style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, &widget).center();
    return widget.rect().center();
}

// Clicks the button (or another widget) on its window where a user clicks it (PressPoint).
// False, with nothing clicked, when a user could not click it there: its window not shown or
// under a modal window, the widget hidden or disabled, or something else lying at that point,
// which the click would reach instead.
[[nodiscard]] inline bool ClickOn(QWidget& widget, Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint at = PressPoint(widget);
    QWidget* top = widget.window();
    const QPoint onTop = widget.mapTo(top, at);
    QWidget* there = top->childAt(onTop);
    const bool reached =
        top->rect().contains(onTop) && ((there ? there : top) == &widget || widget.isAncestorOf(there));
    if (!widget.isVisible() || BlockedByModal(widget) || !widget.isEnabled() || !reached)
        return false;
    ClickAt(widget, at, button);
    return true;
}

// Brings the docked pane in front of the panes it shares a place with, as a user does: a click on
// its tab where a user sees it, on the tab bar uppermost there. The panes behind it stay shown,
// laid outside the window. False, with nothing clicked, when no tab of its main window that a user
// could click shows the pane's title; false too when the pane did not come into the window.
[[nodiscard]] inline bool ClickPaneTab(QDockWidget& pane)
{
    QWidget* window = pane.parentWidget();
    if (!window)
        return false;
    for (QTabBar* tabs : window->findChildren<QTabBar*>(Qt::FindDirectChildrenOnly))
        for (int i = 0; i < tabs->count(); ++i) {
            const QPoint middle = tabs->tabRect(i).center();
            if (tabs->isVisible() && tabs->tabText(i) == pane.windowTitle()
                && window->childAt(tabs->mapTo(window, middle)) == tabs) {
                ClickAt(*tabs, middle);
                return QTest::qWaitFor([&pane] { return !pane.visibleRegion().isEmpty(); }, kDeadlineMs);
            }
        }
    return false;
}

// Chooses the item as a user does: the menu bar's menu and each submenu on the way opened by a
// click, then the item clicked. False when the item is in none of the bar's menus or a menu on the
// way did not show; the menus are then left as they are.
[[nodiscard]] inline bool ChooseFromMenuBar(QMenuBar& bar, const QAction& item)
{
    std::vector<QAction*> path;  // the menu bar's action first
    const std::function<bool(const QList<QAction*>&)> find = [&](const QList<QAction*>& actions) {
        for (QAction* action : actions)
            if (action == &item || (action->menu() && find(action->menu()->actions()))) {
                path.insert(path.begin(), action);
                return true;
            }
        return false;
    };
    if (!find(bar.actions()))
        return false;
    QWidget* holder = &bar;
    for (QAction* action : path) {
        const QRect place = holder == &bar ? bar.actionGeometry(action)
                                           : static_cast<QMenu*>(holder)->actionGeometry(action);
        ClickAt(*holder, place.center());
        if (!action->menu())
            break;
        holder = action->menu();
        if (!QTest::qWaitForWindowExposed(holder, kDeadlineMs))
            return false;
    }
    return true;
}

// The same with a double click.
inline void DoubleClickAt(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* top = widget.window();
    QTest::mouseDClick(top->windowHandle(), button, modifiers, widget.mapTo(top, at));
}

// Presses the button at `at` on the widget's window and holds it: the child there takes the press,
// and the moves and the release after it, as the pointer's grab gives them.
inline void PressAt(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* top = widget.window();
    QTest::mousePress(top->windowHandle(), button, modifiers, widget.mapTo(top, at));
}

// Moves the pointer to `at` on the widget's window, with the buttons held as they are.
inline void MoveTo(QWidget& widget, QPoint at)
{
    QWidget* top = widget.window();
    QTest::mouseMove(top->windowHandle(), widget.mapTo(top, at));
}

// Releases the held button at `at` on the widget's window.
inline void ReleaseAt(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* top = widget.window();
    QTest::mouseRelease(top->windowHandle(), button, modifiers, widget.mapTo(top, at));
}

// Turns the wheel at `at` on the widget's window by `angle` (eighths of a degree; 120 a notch, up
// and left positive): the window hands it to the child under the pointer.
inline void WheelAt(QWidget& widget, QPoint at, QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* top = widget.window();
    const QPointF local(widget.mapTo(top, at));
    QWheelEvent wheel(local, top->mapToGlobal(local), QPoint(), angle, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(top->windowHandle(), &wheel);
}

// Asks for the context menu from the keyboard (the menu key), as the window system does: the
// request goes to the window holding the focus, which hands it to its focus widget. False when no
// window is active.
inline bool RequestContextMenu()
{
    return ToFocusWindow([](QWindow* window) {
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), window->mapToGlobal(QPoint()));
        QCoreApplication::sendEvent(window, &request);
    });
}

// Drags the data from outside the program onto `at` of the widget's window and drops it there,
// offering `actions`: the window hands the drag to the child under the pointer. The action the
// drop took, Qt::IgnoreAction when it was refused.
inline Qt::DropAction DropAt(QWidget& widget, QPoint at, const QMimeData& data,
                             Qt::DropActions actions = Qt::CopyAction)
{
    QWindow* window = widget.window()->windowHandle();
    const QPoint local = widget.mapTo(widget.window(), at);
    QDragEnterEvent enter(local, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    // The move stands accepted with the action the enter took; the target may still refuse it.
    QDragMoveEvent move(local, actions, &data, Qt::LeftButton, Qt::NoModifier);
    if (enter.isAccepted() && (actions & enter.dropAction())) {
        move.setDropAction(enter.dropAction());
        move.accept();
    }
    QCoreApplication::sendEvent(window, &move);
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(window, &leave);
        return Qt::IgnoreAction;
    }
    QDropEvent drop(QPointF(local), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

} // namespace testsupport
