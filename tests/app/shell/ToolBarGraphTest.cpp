/*
 * Tests the drawing tool bar of the shell and the two panes beside it, using real Qt widgets over
 * the application core that AppCoreFixture prepares. The first test checks that the bar stays
 * fixed in place, that a press on it resets the cursor, and that its double clicks never reach the
 * frame. The second checks that the split button runs the item it shows, and that any item run,
 * from the button's menu or from elsewhere, becomes the one shown. The last checks the channel and
 * axis-cursor panes' ids, captions and icons, and that a saved frame state finds them again. The
 * testsupport helpers send the presses, releases, clicks and double clicks to the widgets.
 */
#include "app/core/AppCoreFixture.h"

#include "app/shell/ToolBarGraph.h"
#include "app/shell/WndAxisCursor.h"
#include "app/shell/WndChannel.h"
#include "support/ModalDialogs.h"
#include "support/UserInput.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QToolButton>

namespace {

using namespace appcoretest;

// Empty fixture: these tests need only the application core that AppCoreFixture sets up, not a
// running main frame.
class ToolBarGraphTest : public AppCoreFixture {};

// Counts the double clicks that reach the watched widget.
class DoubleClickCount : public QObject {
public:
    int count = 0;

protected:
    // The filter only counts and always returns false, so every event still reaches its target and
    // installing it changes nothing the frame does.
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::MouseButtonDblClick ? 1 : 0;
        return false;
    }
};

TEST_F(ToolBarGraphTest, NoHandleNoDoubleClickArrowAfterAPress)
{
    QMainWindow frame;
    auto* bar = new ToolBarGraph(QStringLiteral("描画"), &frame);
    frame.addToolBar(bar);
    EXPECT_FALSE(bar->isMovable());
    // The second check proves setMovable(true) is refused after construction, not just left off by
    // default.
    bar->setMovable(true);  // a restored workspace cannot bring the handle back
    EXPECT_FALSE(bar->isMovable());

    int runs = 0;
    QAction* action = bar->addAction(QStringLiteral("開く"));
    QObject::connect(action, &QAction::triggered, [&runs] { ++runs; });
    frame.resize(400, 300);
    frame.show();
    bar->setCursor(Qt::CrossCursor);
    // A point two pixels in from the bar's top-right corner, inside the bar but away from its left
    // end.
    const QPoint inside(bar->width() - 2, 2);
    testsupport::PressAt(*bar, inside);
    // The press alone must turn the cross cursor set above back into the arrow, before any
    // release.
    EXPECT_EQ(bar->cursor().shape(), Qt::ArrowCursor);
    testsupport::ReleaseAt(*bar, inside);
    // The bar keeps the double click: it does not reach the frame.
    DoubleClickCount frameSees;
    // Installed only around the double click, after the press and release, so the count covers
    // nothing but the double click's events.
    frame.installEventFilter(&frameSees);
    testsupport::DoubleClickAt(*bar, inside);
    frame.removeEventFilter(&frameSees);
    EXPECT_EQ(frameSees.count, 0);
    // None of the press, release or double click at that point triggers the bar's action.
    EXPECT_EQ(runs, 0);
}

// The zoom button: it shows its first item; an item run from anywhere becomes the one it shows and
// runs on a click.
TEST_F(ToolBarGraphTest, TheSplitButtonRepeatsTheItemItShows)
{
    ToolBarGraph bar(QStringLiteral("描画"));
    std::vector<QAction*> items;
    QStringList runs;
    // The three items belong to the bar but are not added to it; each appends its own text to runs
    // when triggered, so runs shows which item every click ran.
    for (const char* text : {"グラフを拡大", "グラフをX軸だけ拡大", "グラフをY軸だけ拡大"}) {
        QAction* item = new QAction(QString::fromUtf8(text), &bar);
        QObject::connect(item, &QAction::triggered, [&runs, item] { runs << item->text(); });
        items.push_back(item);
    }
    QAction* last = bar.addAction(QStringLiteral("最後"));
    // The split button goes in before last, which moves last from index 0 to index 1 of the bar's
    // actions.
    QToolButton* button = bar.InsertSplitButton(last, {items[0], items[1], items[2]});
    ASSERT_TRUE(button);
    EXPECT_EQ(bar.actions().indexOf(last), 1);
    EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
    ASSERT_TRUE(button->menu());
    EXPECT_EQ(button->menu()->actions().size(), 3);
    EXPECT_EQ(button->text(), QStringLiteral("グラフを拡大"));

    bar.show();
    // A click on the button's main part runs the item it shows, at first the first one.
    ASSERT_TRUE(testsupport::ClickOn(*button));
    // The second item from the menu of the button's arrow, at its right edge.
    const QPoint arrow(button->width() - 3, button->height() / 2);
    // Pressing on the arrow opens the menu modally; RunWithModal clicks the second item while the
    // menu is open.
    ASSERT_TRUE(testsupport::RunWithModal<QMenu>(
        [&] { testsupport::PressAt(*button, arrow); },
        [](QMenu& menu) { testsupport::ClickAt(menu, menu.actionGeometry(menu.actions()[1]).center()); }));
    // The release pairs with the press that opened the menu.
    testsupport::ReleaseAt(*button, arrow);
    EXPECT_EQ(button->text(), QStringLiteral("グラフをX軸だけ拡大"));
    ASSERT_TRUE(testsupport::ClickOn(*button));
    // Triggered outside the button, the item still becomes the one the button shows, so the next
    // click runs it.
    items[2]->trigger();  // from the main menu
    ASSERT_TRUE(testsupport::ClickOn(*button));
    // Trace: first click, menu choice, click after it, direct trigger and last click give these
    // five entries in this order.
    EXPECT_EQ(runs, (QStringList{"グラフを拡大", "グラフをX軸だけ拡大", "グラフをX軸だけ拡大", "グラフをY軸だけ拡大",
                                 "グラフをY軸だけ拡大"}));
}

TEST_F(ToolBarGraphTest, ThePanesHaveTheirIdsCaptionsAndIcons)
{
    QMainWindow frame;
    auto* channels = new WndChannel(&frame);
    auto* cursors = new WndAxisCursor(&frame);
    frame.addDockWidget(Qt::BottomDockWidgetArea, channels);
    // Tabified at the bottom, so both panes share one dock area.
    frame.tabifyDockWidget(channels, cursors);
    EXPECT_EQ(channels->GetPaneId(), 489);
    EXPECT_EQ(cursors->GetPaneId(), 490);
    EXPECT_EQ(channels->windowTitle(), QStringLiteral("チャンネル一覧"));
    EXPECT_EQ(cursors->windowTitle(), QStringLiteral("軸カーソル情報"));
    EXPECT_FALSE(channels->windowIcon().isNull());
    EXPECT_FALSE(cursors->windowIcon().isNull());
    EXPECT_EQ(channels->allowedAreas(), Qt::AllDockWidgetAreas);

    // The workspace finds them again by name.
    const QByteArray state = frame.saveState();
    frame.removeDockWidget(cursors);
    EXPECT_TRUE(frame.restoreState(state));
    EXPECT_EQ(frame.dockWidgetArea(cursors), Qt::BottomDockWidgetArea);
}

}  // namespace
