/*
 * Fits a saved window placement into the available area of a present screen.
 * RestoreWindowPlacement adds frame margins to the saved client rectangle, picks a screen, fits
 * the framed rectangle there with FitFrameInto, then removes the margins again before applying it.
 * WindowFrameMargins supplies those margins, and the saved margins are used when it finds none.
 */
#include "platform/widgets/WindowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

QRect FitFrameInto(const QRect& frame, const QRect& area)
{
    QRect fitted = frame;
    // The rectangle shrinks before it moves, so a single move per direction puts it wholly inside
    // the area: a 2000-wide frame in a 1920-wide area becomes 1920 wide.
    fitted.setWidth(std::min(frame.width(), area.width()));
    fitted.setHeight(std::min(frame.height(), area.height()));
    // Only one edge can stick out after shrinking: with the area at x 0..1919, a frame at left -50
    // moves to left 0.
    if (fitted.left() < area.left())
        fitted.moveLeft(area.left());
    else if (fitted.right() > area.right())
        fitted.moveRight(area.right());
    if (fitted.top() < area.top())
        fitted.moveTop(area.top());
    else if (fitted.bottom() > area.bottom())
        fitted.moveBottom(area.bottom());
    return fitted;
}

bool LiesOnAScreen(const QRect& rect)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [&](const QScreen* screen) { return screen->availableGeometry().intersects(rect); });
}

QMargins WindowFrameMargins(const QWidget& window)
{
    const auto framed = [](const QWidget* widget) {
        const QWindow* handle = widget ? widget->windowHandle() : nullptr;
        return handle ? handle->frameMargins() : QMargins();
    };
    // A window's own margins are null until the window system has framed it.
    if (const QMargins own = framed(&window); !own.isNull())
        return own;
    const QWidget* parent = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    // The cast gives the braced list one element type.
    for (const QWidget* other : {parent, static_cast<const QWidget*>(QApplication::activeWindow())}) {
        if (other && other != &window && other->isVisible())
            if (const QMargins margins = framed(other); !margins.isNull())
                return margins;
    }
    return {};
}

void RestoreWindowPlacement(QWidget& window, const QRect& normal, bool withPosition, bool maximized,
                            const QMargins& savedMargins)
{
    QMargins margins = WindowFrameMargins(window);
    if (margins.isNull())
        margins = savedMargins;
    const QRect frame = normal.marginsAdded(margins);
    // When no screen holds the frame's centre, the window's current screen is used.
    const QScreen* screen = withPosition ? QGuiApplication::screenAt(frame.center()) : nullptr;
    if (!screen)
        screen = window.screen();
    const QRect fitted =
        screen ? FitFrameInto(frame, screen->availableGeometry()).marginsRemoved(margins) : normal;
    // The normal placement is set while the window is normal; maximizing keeps it as such.
    window.setWindowState(window.windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    if (withPosition)
        window.setGeometry(fitted);
    else
        window.resize(fitted.size());
    if (maximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}
