#include "platform/widgets/WindowPlacement.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace {

TEST(WindowPlacement, AFrameShrinksToTheAreaThenMovesInside)
{
    const QRect area(0, 30, 1600, 1012);
    const struct {
        const char* what;
        QRect frame;
        QRect fitted;
    } cases[] = {
        {"inside stays", QRect(100, 100, 800, 600), QRect(100, 100, 800, 600)},
        {"the maximized size of the client with a title bar above",
         QRect(0, 35, 1600, 1012 + 35), QRect(0, 30, 1600, 1012)},
        {"off the right and bottom edges", QRect(1200, 900, 800, 600), QRect(800, 442, 800, 600)},
        {"off the left and top edges", QRect(-300, -20, 800, 600), QRect(0, 30, 800, 600)},
        {"larger than the area on every side", QRect(-100, -100, 4000, 3000), QRect(0, 30, 1600, 1012)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitFrameInto(c.frame, area), c.fitted) << c.what;
}

// A window given a placement saved on a larger screen fits this one, frame included; one saved
// maximized is maximized with the fitted rectangle as its normal placement.
TEST(WindowPlacement, ARestoredWindowFitsTheAvailableArea)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget shown;
    shown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    const QMargins margins = WindowFrameMargins(shown);

    for (const bool maximized : {false, true}) {
        SCOPED_TRACE(maximized);
        QWidget window(&shown, Qt::Window);
        // Not framed yet: the frame of the program's window shown stands for its own.
        EXPECT_EQ(WindowFrameMargins(window), margins);
        RestoreWindowPlacement(window, QRect(available.topLeft() + QPoint(0, 35), available.size()), true, maximized);
        EXPECT_EQ(window.isMaximized(), maximized);
        const QRect normal = maximized ? window.normalGeometry() : window.geometry();
        EXPECT_TRUE(available.contains(normal.marginsAdded(margins)));
        EXPECT_EQ(normal.marginsAdded(margins).size(), available.size());
    }

    // Only the size: the window stays where it is.
    QWidget window(&shown, Qt::Window);
    window.move(available.topLeft() + QPoint(5, 5));
    RestoreWindowPlacement(window, QRect(QPoint(), available.size() * 2), false, false);
    EXPECT_EQ(window.pos(), available.topLeft() + QPoint(5, 5));
    EXPECT_EQ(window.size(), available.size().shrunkBy(margins));
}

}  // namespace
