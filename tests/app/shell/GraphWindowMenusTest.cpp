/*
 * Drives the real graph window's context menus end to end. RecordingFrame stands in for the main
 * frame and records every command id it receives. MenuUser replaces the context-menu tracker: each
 * popup is noted, its items' states are read after aboutToShow, and a chosen item is returned as
 * if clicked. The fixture builds a WndVarnelGraph with the program's menus and the recording frame
 * wired into panes, then loads three series into the window's graph. Tests check which named popup
 * each OnShowPopupMenu call shows, how its items look, and what the choice does: exactly one
 * history step, a command to the main frame, or a dialog.
 */
#include "CommandFixture.h"

#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "app/core/McrAxisCmds.h"
#include "app/core/ResourceDll.h"
#include "app/panes/DlgSpecifyAxisCursor.h"
#include "app/shell/ContextMenus.h"
#include "app/shell/GraphMenuRules.h"
#include "app/shell/WndVarnelGraph.h"
#include "app/shell/WndVarnelGraph_OnShowPopupMenus.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/GCh.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphChannels.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphShapes.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeTextBox.h"
#include "platform/widgets/CmdTarget.h"
#include "platform/widgets/Menus.h"
#include "support/ModalDialogs.h"
#include "support/Pictures.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTimeEdit>

#include <cmath>
#include <functional>
#include <map>

namespace {

using namespace GraphMenuRules;
using appcoretest::CommandFixture;
using vngGraph::Axis;

constexpr std::int64_t kStart = 1700000000000;  // ms UTC

class RecordingFrame : public CCmdTarget {
public:
    bool OnCommand(unsigned int id) override
    {
        commands.push_back(id);
        // Reports every id as handled, so the window's dispatch never looks further.
        return true;
    }

    std::vector<unsigned int> commands;
};

// Stands for the user: each menu shown is notified as on screen (with its sub-menus), its item
// states are noted, `whileOpen` runs, and the item `choose` is chosen (0 dismisses the menu), even
// when it is disabled.
class MenuUser {
public:
    // The tracker captures `this`, so a MenuUser must outlive every popup shown while it is
    // active. The destructor clears the tracker so later tests are not left with this one.
    explicit MenuUser(unsigned int choose, std::function<void()> whileOpen = {})
    {
        CContextMenuManager::SetTracker([this, choose, whileOpen](QMenu& menu, const QPoint&) -> QAction* {
            shown.push_back(&menu);
            Notify(menu);
            if (whileOpen)
                whileOpen();
            // FindCommand returns the action even when it is disabled, which lets tests prove that
            // the window ignores disabled choices.
            return choose ? FindCommand(menu, choose) : nullptr;
        });
    }
    ~MenuUser() { CContextMenuManager::SetTracker({}); }

    // "enabled" / "disabled", with " checked".
    QString State(unsigned int id) const
    {
        const auto found = states.find(id);
        return found == states.end() ? QStringLiteral("absent") : found->second;
    }

    std::vector<QMenu*> shown;
    std::map<unsigned int, QString> states;
    // Cleared at each sub-menu, so with several sub-menus only the last one's texts remain.
    std::vector<QString> subItems;  // texts of the last sub-menu's items

private:
    void Notify(QMenu& menu)
    {
        // Emitting aboutToShow runs the menu's own handlers, so enabled and checked reflect the
        // rules before they are read, as they would on screen.
        Q_EMIT menu.aboutToShow();
        for (QAction* action : menu.actions()) {
            // Sub-menus are notified first so their states are set before their texts are copied.
            if (QMenu* sub = action->menu()) {
                Notify(*sub);
                subItems.clear();
                for (QAction* item : sub->actions())
                    subItems.push_back(item->text());
            } else if (const unsigned int id = CommandId(action)) {
                states[id] = QString(action->isEnabled() ? "enabled" : "disabled") + (action->isChecked() ? " checked" : "");
            }
        }
    }
};

// A real graph window holding the application's graph: two channels of °C on the left Y axis, one
// of % on the right one; the program's menus; the main frame recorded.
class GraphWindowMenusTest : public CommandFixture {
protected:
    GraphWindowMenusTest()
    {
        // Menus and the frame go into panes before the window is created. The fixture's graph is
        // switched to the window's own graph before Load, so the series appear in the window.
        resources.Load({553, 586});
        panes.menus = resources.menus;
        panes.mainFrame = &frame;
        window.resize(800, 600);
        EXPECT_TRUE(window.Create(nullptr));
        graph = window.GetGraph();
        panes.graph = graph;
        Load({MakeMinutes("t1", 13, kStart, 10), MakeMinutes("t2", 13, kStart, 10),
              MakeMinutes("h", 208, kStart, 5)});
    }

    const vngGraph::GraphAxes& Axes() const { return *graph->GetAxes(); }
    std::shared_ptr<Axis> Left(std::size_t i = 0) const { return Axes().GetLeftYAxes().at(i); }
    std::shared_ptr<Axis> Right(std::size_t i = 0) const { return Axes().GetRightYAxes().at(i); }
    std::shared_ptr<vngGraph::GCh> Channel(std::size_t i) const { return graph->GetChannels()->GetList().at(i); }
    std::size_t Steps() const { return model->history.GetPosition(); }
    void FillLeft()
    {
        while (Axes().HasRoomFor(Axis::TypeLeftY))
            graph->GetAxes()->AddAxis(0, graph->GetFactory()->CreateAxisY1());
    }

    ResourceDll resources;
    RecordingFrame frame;
    WndVarnelGraph window;
};

TEST_F(GraphWindowMenusTest, AxisMenuShowsItsStatesAndRunsOneStep)
{
    const auto axis = Left();
    // Choosing move right for the only left axis makes it the innermost right axis in one step.
    // currentMenu is cleared once the menu has closed.
    MenuUser user(IdAxisMoveRight);
    window.OnShowPopupMenuAxis(axis);
    ASSERT_EQ(user.shown, std::vector<QMenu*>{GetNamedPopupMenu("AxisY")});
    EXPECT_EQ(user.State(IdAxisDelete), "enabled");
    EXPECT_EQ(user.State(IdAxisMoveLeft), "disabled");
    EXPECT_EQ(user.State(IdAxisMoveRight), "enabled");
    EXPECT_EQ(Steps(), 1u);
    EXPECT_EQ(Right(0), axis);
    EXPECT_FALSE(window.currentMenu);
    model->Undo();
    EXPECT_EQ(Left(0), axis);

    MenuUser xUser(0);
    window.OnShowPopupMenuAxis(XAxis());
    EXPECT_EQ(xUser.shown, std::vector<QMenu*>{GetNamedPopupMenu("AxisX")});

    // How the menu of the outer right axis looks once its states are set.
    QMenu* shown = nullptr;
    // Grabbed while the menu is open, so the picture shows the states set for the right axis.
    MenuUser look(0, [&] {
        shown = GetNamedPopupMenu("AxisY");
        shown->resize(shown->sizeHint());
        KeepPictureForReview(shown->grab().toImage(), QStringLiteral("axis-menu-right-axis.png"));
    });
    window.OnShowPopupMenuAxis(Right());
    EXPECT_TRUE(shown);
}

TEST_F(GraphWindowMenusTest, AFullLeftListOffersNoWayIntoIt)
{
    // With the left list full, every item that would add to it is disabled. Choosing one anyway
    // must add no step and move nothing.
    FillLeft();
    {
        // Chosen although disabled: no move, no step, no fatal error.
        MenuUser user(IdAxisMoveLeft);
        window.OnShowPopupMenuAxis(Right());
        EXPECT_EQ(user.State(IdAxisMoveLeft), "disabled");
        EXPECT_EQ(Steps(), 0u);
        EXPECT_EQ(Axes().GetRightYAxes().size(), 1u);
    }
    {
        MenuUser user(IdGraphAddAxisLeft);
        window.OnShowPopupMenuGraph();
        EXPECT_EQ(user.State(IdGraphAddAxisLeft), "disabled");
        EXPECT_EQ(user.State(IdGraphAddAxisRight), "enabled");
        EXPECT_EQ(Steps(), 0u);
    }
    {
        MenuUser user(IdChNewAxisLeft);
        window.OnShowPopupMenuCh(Channel(0));
        EXPECT_EQ(user.State(IdChNewAxisLeft), "disabled");
        EXPECT_EQ(user.State(IdChNewAxisRight), "enabled");
        EXPECT_EQ(Steps(), 0u);
    }
}

TEST_F(GraphWindowMenusTest, OneContextMenuAtATimeButTheLegendMenuAlways)
{
    std::vector<QMenu*> nested;
    // Its destructor puts back the default tracker that the custom one below replaces.
    MenuUser user(0);  // restores the tracker at the end
    // Only the outer menu opens its nested calls; of those only the legend menu shows.
    CContextMenuManager::SetTracker([&, outer = true](QMenu& menu, const QPoint&) mutable -> QAction* {
        nested.push_back(&menu);
        if (outer) {
            outer = false;
            window.OnShowPopupMenuGraph();
            window.OnShowPopupMenuAxis(Left());
            window.OnShowPopupMenuCh(Channel(0));
            window.OnShowPopupMenuAxisCursor(Left()->GetAxisCursor());
            window.OnShowPopupMenuShape(graph->GetTitle());
            window.OnShowPopupMenuLegend(graph->GetLegend());
        }
        return nullptr;
    });
    window.OnShowPopupMenuAxis(Left());
    EXPECT_EQ(nested, (std::vector<QMenu*>{GetNamedPopupMenu("AxisY"), GetNamedPopupMenu("Legend")}));
    EXPECT_FALSE(window.currentMenu);
    // Closed: the next right click opens its menu.
    nested.clear();
    window.OnShowPopupMenuGraph();
    EXPECT_EQ(nested, std::vector<QMenu*>{GetNamedPopupMenu("Graph")});
}

TEST_F(GraphWindowMenusTest, MainFrameItemsArePostedOrSent)
{
    {
        MenuUser user(IdGraphZoomX);
        window.OnShowPopupMenuGraph();
        // The zoom item is posted, so the frame receives it only once pending events run.
        EXPECT_TRUE(frame.commands.empty()) << "runs only after the menu closed";
        QCoreApplication::processEvents();
        EXPECT_EQ(frame.commands, std::vector<unsigned int>{IdGraphZoomX});
    }
    {
        MenuUser user(IdChPopupValue);
        window.OnShowPopupMenuCh(Channel(0));
        // The channel's popup-value item is sent while the menu is handled, without processing
        // events.
        EXPECT_EQ(frame.commands, (std::vector<unsigned int>{IdGraphZoomX, IdChPopupValue}));
    }
    // Neither main-frame item enters history.
    EXPECT_EQ(Steps(), 0u);
    // The graph menu's new axis is one step of the window's command sink.
    MenuUser user(IdGraphAddAxisRight);
    window.OnShowPopupMenuGraph();
    EXPECT_EQ(Steps(), 1u);
    EXPECT_EQ(Axes().GetRightYAxes().size(), 2u);
}

TEST_F(GraphWindowMenusTest, ChannelMenuListsTheAxesAndMovesTheChannel)
{
    const auto channel = Channel(0);
    {
        // Opening once and dismissing leaves no step, so the single step counted below belongs to
        // the second choice.
        MenuUser user(0);
        window.OnShowPopupMenuCh(channel);
    }
    MenuUser user(IdChFirstAxis + 1);
    window.OnShowPopupMenuCh(channel);
    // Each axis once, the channel's own checked.
    ASSERT_EQ(user.subItems.size(), 5u);
    EXPECT_EQ(user.State(IdChFirstAxis), "enabled checked");
    EXPECT_EQ(user.State(IdChFirstAxis + 1), "enabled");
    EXPECT_EQ(user.subItems[3], QStringLiteral("新しいY軸（グラフの右側）"));
    EXPECT_EQ(channel->GetAxisY(), Right());
    EXPECT_EQ(Steps(), 1u);
}

TEST_F(GraphWindowMenusTest, AxisCursorMenuMovesACursorToTheClick)
{
    const auto cursor = Left()->GetAxisCursor();
    cursor->SetRange(-100, 100);
    // Built directly so the test can ask the same menu object for its click value.
    auto menu = std::make_shared<WndVarnelGraph_OnShowPopupMenuAxisCursor>(&window, cursor);
    MenuUser user(IdCursorMoveA);
    window.ShowPopupMenu(menu);
    EXPECT_EQ(user.shown, std::vector<QMenu*>{GetNamedPopupMenu("AxisCursorY")});
    EXPECT_EQ(user.State(IdCursorSpecify), "enabled");
    // MoveA puts cursor 1 at the value under the click that the menu stored.
    EXPECT_DOUBLE_EQ(cursor->GetCursor1(), menu->ValueAtClick());
}

// The position item opens the value dialog for a Y axis's cursor and the time dialog for the
// time axis's: OK sets both cursors in one step, the distance kept; Cancel changes nothing.
TEST_F(GraphWindowMenusTest, AxisCursorPositionsAreTyped)
{
    const auto cursor = Left()->GetAxisCursor();
    cursor->SetRange(-100, 100);
    // Cursors at 10 and 25 are 15 apart. Typing -2.5 for the first gives -2.5 and -2.5 + 15 =
    // 12.5.
    ExecuteCmd(true, std::make_shared<McrAxisCursorSetValue>(cursor, 10, 25));
    const std::size_t steps = Steps();
    const auto typed = [&](const std::shared_ptr<vngGraph::AxisCursor>& target, const std::function<void(QDialog&)>& use) {
        MenuUser user(IdCursorSpecify);
        testsupport::RunWithModal<QDialog>(
            [&] { window.ShowPopupMenu(std::make_shared<WndVarnelGraph_OnShowPopupMenuAxisCursor>(&window, target)); }, use);
    };
    typed(cursor, [](QDialog& dialog) {
        auto& values = dynamic_cast<DlgSpecifyAxisCursorValue&>(dialog);
        values.GetEdit(0)->setText(QStringLiteral("-2.5"));
        values.accept();
    });
    EXPECT_DOUBLE_EQ(cursor->GetCursor1(), -2.5);
    EXPECT_DOUBLE_EQ(cursor->GetCursor2(), 12.5);
    EXPECT_EQ(Steps(), steps + 1);
    // Cancel adds no step.
    typed(cursor, [](QDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(Steps(), steps + 1);

    const auto timeCursor = Axes().GetTimeXAxes().at(0)->GetAxisCursor();
    // kStart / 1000 is integer division, whole seconds, and the .5 on `a` is a fraction the time
    // dialog cannot show. With a at S + 100.5 and b at S + 400, trunc(a) is S + 100 and the kept
    // distance is 300.
    const double a = kStart / 1000 + 100.5;
    const double b = kStart / 1000 + 400;
    timeCursor->SetRange(a - 10000, a + 10000);
    ExecuteCmd(true, std::make_shared<McrAxisCursorSetValue>(timeCursor, a, b));
    typed(timeCursor, [](QDialog& dialog) {
        auto& times = dynamic_cast<DlgSpecifyAxisCursorTime&>(dialog);
        times.GetTime(0)->setTime(times.GetTime(0)->time().addSecs(60));
        times.accept();
    });
    // Adding 60 seconds in the dialog gives trunc(a) + 60 for cursor 1. Cursor 2 keeps the
    // whole-second distance, so it lands at trunc(a) + 360.
    EXPECT_DOUBLE_EQ(timeCursor->GetCursor1(), std::trunc(a) + 60);
    EXPECT_DOUBLE_EQ(timeCursor->GetCursor2(), std::trunc(a) + 60 + (std::trunc(b) - std::trunc(a)));
    // Three steps: the typed value, the direct set of the time cursor and the typed time.
    EXPECT_EQ(Steps(), steps + 3);
}

TEST_F(GraphWindowMenusTest, TitleLegendAndShapeMenus)
{
    const auto title = graph->GetTitle();
    {
        // The title is a text box, but opens the title menu.
        MenuUser user(IdTitleBottomRight);
        // Although the title is a text box, its shape menu is the title menu, and the bottom-right
        // item sets position 6.
        window.OnShowPopupMenuShape(title);
        EXPECT_EQ(user.shown, std::vector<QMenu*>{GetNamedPopupMenu("GraphTitle")});
        EXPECT_EQ(title->GetPosition(), 6);
        EXPECT_EQ(Steps(), 1u);
    }
    {
        MenuUser user(IdLegendBottom);
        window.OnShowPopupMenuLegend(graph->GetLegend());
        EXPECT_EQ(user.shown, std::vector<QMenu*>{GetNamedPopupMenu("Legend")});
        // The legend's bottom item sets position 3, the second step of this test.
        EXPECT_EQ(graph->GetLegend()->GetPosition(), 3);
        EXPECT_EQ(Steps(), 2u);
    }

    const auto line = graph->GetFactory()->CreateShapeLine();
    const auto rect = graph->GetFactory()->CreateShapeRect();
    // Appended at the end of the shape list and bound to the time axis and the left axis before
    // their menus open.
    graph->GetShapes()->Insert(-1, line);
    graph->GetShapes()->Insert(-1, rect);
    line->BindAxes(XAxis(), Left());
    rect->BindAxes(XAxis(), Left());
    const std::size_t before = Steps();
    {
        MenuUser user(IdShapeTop);
        window.OnShowPopupMenuShape(line);
        EXPECT_EQ(user.shown, std::vector<QMenu*>{GetNamedPopupMenu("Shape")});
        // Top moves the line to the end of the shape list, one step.
        EXPECT_EQ(graph->GetShapes()->GetShapes().back(), line);
        EXPECT_EQ(Steps(), before + 1);
    }
    {
        // "テキストの編集" opens the rectangle's text for editing like a text box's.
        MenuUser user(IdShapeEditText);
        window.OnShowPopupMenuShape(rect);
        EXPECT_EQ(user.shown, std::vector<QMenu*>{GetNamedPopupMenu("TextBox")});
        // Editing text starts an edit event on the window and adds no history step.
        EXPECT_TRUE(window.GetEvent());
    }
    {
        MenuUser user(IdShapeDelete);
        window.OnShowPopupMenuShape(rect);
        // Delete takes the rectangle out of the list as one more step.
        EXPECT_EQ(graph->GetShapes()->IndexOf(rect), -1);
        EXPECT_EQ(Steps(), before + 2);
    }
}

}  // namespace
