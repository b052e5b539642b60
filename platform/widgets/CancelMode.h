#pragma once

#include <QEvent>

class QWidget;

// Ends a press that a pop-up menu or a modal window takes away from the widget that took it.
//
// The window system gives the rest of a press (its moves and its release) to a menu or a modal
// window that comes up while the button is held, by a shortcut, a context menu, a timer's message
// or a close request; the widget that took the press then waits for a release that never comes. A
// widget that may begin something with a press says that it holds the press (HoldPress). When a
// pop-up or modal window shows before the release of the last button, that widget receives one
// event of EventType, at once, before the window takes any input or runs a command: it ends what
// the press began as a cancelled press does. User-interface thread only.
namespace CancelMode {

// The type of the event that the widget holding the press receives.
QEvent::Type EventType();

// The widget holds the press under way, up to the release of the last button wherever it goes,
// the next first press anywhere, or its cancel. Nothing while no button is held, or while a menu or
// a modal window is up: such a window already takes the rest of the press.
void HoldPress(QWidget& widget);

// The widget that holds the press under way; null when none does.
QWidget* PressHolder();

} // namespace CancelMode
