// The graph window on a real, offscreen widget: creation, input routed to the states through Qt's
// events (drag zoom, pan, wheel, hover, legend drag, an axis-cursor knob drag, a held scroll
// button, a shape move, insert and in-place editing with its keys),
// and what the window shows after a zoom out and a shrink, checked in grabs of the window.

#include "FakeWndGraph.h"
#include "GraphDump.h"
#include "GraphScene.h"

#include "core/base/XmlElement.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/GraphFrame.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/WndGraph.h"
#include "core/graph/edit/AxisCursorCmdSetValueBoth.h"
#include "core/graph/edit/AxisCursorState.h"
#include "core/graph/edit/AxisCursorStateOperationDrag.h"
#include "core/graph/edit/AnimationMovePoint.h"
#include "core/graph/edit/AxisState.h"
#include "core/graph/edit/Effect.h"
#include "core/graph/edit/EventEditText.h"
#include "core/graph/edit/GChState.h"
#include "core/graph/edit/GlyphCmdChange.h"
#include "core/graph/edit/EventEditTextTextBoxCmtSetText.h"
#include "core/graph/edit/GraphAxesCmdChangeDisplayRange.h"
#include "core/graph/edit/GraphLegendState.h"
#include "core/graph/edit/GraphMoveCmds.h"
#include "core/graph/edit/GraphShapesCmds.h"
#include "core/graph/edit/IdleStateEffectPopupValue.h"
#include "core/graph/edit/IdleStateTypes.h"
#include "core/graph/edit/ScrollBarCmdSetDisplayBoth.h"
#include "core/graph/edit/ScrollBarState.h"
#include "core/graph/edit/ScrollBarStateOperationClick.h"
#include "core/graph/edit/ShapeBaseState.h"
#include "core/graph/edit/ShapeTextBoxState.h"
#include "core/graph/edit/ShapeTextBoxCmds.h"
#include "core/graph/edit/StateTable.h"
#include "core/graph/edit/WndEditText.h"
#include "core/graph/edit/StateScene.h"
#include "platform/widgets/PlainTextField.h"
#include "support/Pictures.h"
#include "support/PressTakers.h"
#include "support/UserInput.h"
#include "support/Waits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTest>

#include <sstream>
#include <typeinfo>

using namespace vngGraph;
using vngGraphTest::GraphScene;

namespace {

using testsupport::PressKey;
using testsupport::TypeText;

// The application's window as far as the tests need it: the test graph, and a sink that runs
// commands posted to be executed, records them all and tells the window of the change.
class SceneWindow : public WndGraph {
public:
    struct Posted {
        std::shared_ptr<Cmd> command;
        bool execute = false;
    };
    std::unique_ptr<GraphScene> scene;
    std::vector<Posted> posted;
    // Applied to the scene before its first layout.
    std::function<void(GraphScene&)> arrange;

    void ExecuteCommand(std::shared_ptr<Cmd> command, bool execute) override
    {
        if (execute)
            command->Do();
        posted.push_back({std::move(command), execute});
        OnGraphChanged();
    }
    std::shared_ptr<Graph> CreateGraph() override
    {
        scene = std::make_unique<GraphScene>(this);
        if (arrange)
            arrange(*scene);
        return scene->graph;
    }
    template <class Kind>
    int CountPosted() const
    {
        return int(std::count_if(posted.begin(), posted.end(), [](const Posted& p) {
            return dynamic_cast<Kind*>(p.command.get()) != nullptr;
        }));
    }
};

// A visible, active top-level window holding the graph window at the given size.
struct Shown {
    explicit Shown(int width = GraphScene::Width, int height = GraphScene::Height,
                   std::function<void(GraphScene&)> arrange = {})
    {
        top.resize(width, height);
        window = new SceneWindow;
        window->arrange = std::move(arrange);
        EXPECT_TRUE(window->Create(&top));
        // The scene brings its own axes: the two a new window adds go again.
        GraphAxes& axes = *window->GetGraph()->GetAxes();
        const std::shared_ptr<Axis> addedY = axes.GetLeftYAxes().back();
        const std::shared_ptr<Axis> addedTime = axes.GetTimeXAxes().back();
        axes.RemoveAxis(addedY);
        axes.RemoveAxis(addedTime);
        window->setGeometry(0, 0, width, height);
        top.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&top, kDeadlineMs));
        top.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&top, kDeadlineMs));
        window->setFocus();
        Grab();
    }
    GraphScene& Scene() const { return *window->scene; }
    Graph& G() const { return *window->GetGraph(); }
    StateTable& Table() const { return *G().GetStateTable(); }
    QImage Grab() const { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QPoint At(POINT p) const { return QPoint(p.x, p.y); }
    QPoint Centre(const Glyph& glyph) const
    {
        const RECT a = glyph.GetArea();
        const POINT o = glyph.GetOrigin();
        return QPoint(o.x + (a.left + a.right) / 2, o.y + (a.top + a.bottom) / 2);
    }
    // The centre of a rectangle in a glyph's own coordinates, in the window.
    QPoint On(const Glyph& glyph, const RECT& local) const
    {
        POINT o{0, 0};
        glyph.ToLocal(o);
        return QPoint((local.left + local.right) / 2 - o.x, (local.top + local.bottom) / 2 - o.y);
    }
    // Comes to rest on the point by a move of a pixel onto it.
    void Hover(QPoint at) const
    {
        testsupport::MoveTo(*window, at + QPoint(1, 0));
        testsupport::MoveTo(*window, at);
    }
    QPoint PlotCentre() const
    {
        const RECT b = Scene().PlotBox();
        return QPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    }
    void Drag(QPoint from, QPoint to) const
    {
        testsupport::PressAt(*window, from);
        testsupport::MoveTo(*window, (from + to) / 2);
        testsupport::MoveTo(*window, to);
        testsupport::ReleaseAt(*window, to);
    }
    void Wheel(QPoint at, int delta) const { testsupport::WheelAt(*window, at, QPoint(0, delta)); }
    // Undoes the posted commands, last first, repaints, and answers the graph's state.
    std::string UndoAll() const
    {
        for (auto it = window->posted.rbegin(); it != window->posted.rend(); ++it)
            it->command->UndoOnce();
        Grab();
        return vngGraphTest::Dumped(G());
    }

    QWidget top;
    SceneWindow* window = nullptr;
};

TEST(WndGraphWindow, CreateMakesAGraphWithAValueAndATimeAxis)
{
    QWidget top;
    top.resize(400, 300);
    auto* window = new WndGraph;
    ASSERT_TRUE(window->Create(&top));
    const std::shared_ptr<Graph> graph = window->GetGraph();
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->GetWindow(), window);
    EXPECT_EQ(graph->GetAxes()->GetLeftYAxes().size(), 1u);
    EXPECT_EQ(graph->GetAxes()->GetTimeXAxes().size(), 1u);
    EXPECT_EQ(graph->GetCurrentState(), graph->GetStateTable()->GetIdleState());
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top, kDeadlineMs));
    window->setGeometry(0, 0, 320, 240);
    EXPECT_EQ(graph->GetArea(), (RECT{0, 0, 320, 240}));
    window->SetMode(3);
    EXPECT_EQ(window->GetMode(), 3);
    window->DestroyGraph();
    EXPECT_FALSE(window->GetGraph());
    EXPECT_EQ(graph->GetWindow(), nullptr);
    // Input without a graph does nothing.
    testsupport::ClickAt(*window, QPoint(10, 10));
}

TEST(WndGraphWindow, ADragZoomPostsOneCommand)
{
    Shown s;
    const std::string before = vngGraphTest::Dumped(s.G());
    const QPoint c = s.PlotCentre();
    s.Drag(c, c + QPoint(120, 60));
    EXPECT_EQ(s.window->posted.size(), 1u);
    EXPECT_EQ(s.window->CountPosted<GraphAxesCmdChangeDisplayRange>(), 1);
    EXPECT_LT(s.Scene().time->GetScrollBar()->GetDisplayMax()
                  - s.Scene().time->GetScrollBar()->GetDisplayMin(),
              GraphScene::Day / 2);
    EXPECT_TRUE(vngGraphTest::SameXml(s.UndoAll(), before));
}

TEST(WndGraphWindow, APanAndTheWheelOfTheSecondSchemePostOneCommandEach)
{
    Shown s;
    s.Scene().time->SetDisplayRange(GraphScene::T0 + 6 * 3600.0, GraphScene::T0 + 12 * 3600.0);
    s.Table().SetIdleState(std::make_shared<IdleStateTypeB>());
    s.window->SetMode(0);
    s.Grab();
    const std::string before = vngGraphTest::Dumped(s.G());
    const QPoint c = s.PlotCentre();
    s.Drag(c, c + QPoint(50, 0));
    ASSERT_EQ(s.window->posted.size(), 1u);
    EXPECT_LT(s.Scene().time->GetScrollBar()->GetDisplayMin(), GraphScene::T0 + 6 * 3600.0);

    s.Wheel(c, 120);
    ASSERT_EQ(s.window->posted.size(), 2u);
    EXPECT_NEAR(s.Scene().time->GetScrollBar()->GetDisplayMax()
                    - s.Scene().time->GetScrollBar()->GetDisplayMin(),
                6 * 3600.0 * 0.8, 1e-6);
    EXPECT_EQ(s.window->CountPosted<GraphAxesCmdChangeDisplayRange>(), 2);
    EXPECT_TRUE(vngGraphTest::SameXml(s.UndoAll(), before));
}

TEST(WndGraphWindow, HoverSwitchesStatesAndALegendDragPostsOneMove)
{
    Shown s;
    const QPoint legend = s.Centre(*s.G().GetLegend());
    testsupport::MoveTo(*s.window, legend);
    EXPECT_EQ(s.G().GetCurrentState(), s.Table().GetLegendState());
    EXPECT_EQ(s.window->cursor().shape(), Qt::ArrowCursor); // kind 100 is the application's

    const std::string before = vngGraphTest::Dumped(s.G());
    s.Drag(legend, QPoint(12, 250));
    EXPECT_EQ(s.G().GetLegend()->GetPosition(), GraphLegend::PositionLeft);
    ASSERT_EQ(s.window->posted.size(), 1u);
    EXPECT_EQ(s.window->CountPosted<GraphLegendCmdMove>(), 1);
    EXPECT_FALSE(s.window->posted[0].execute);
    EXPECT_TRUE(vngGraphTest::SameXml(s.UndoAll(), before));

    testsupport::MoveTo(*s.window, s.PlotCentre() + QPoint(0, -150));
    testsupport::MoveTo(*s.window, s.PlotCentre() + QPoint(-40, -151));
    EXPECT_EQ(s.G().GetCurrentState(), s.Table().GetIdleState());
    // The data pop-up over the plot, for a person to look at.
    KeepPictureForReview(s.Grab(), QStringLiteral("graph-window-popup.png"));
}

TEST(WndGraphWindow, AnAxisCursorKnobDragPostsOneCommand)
{
    Shown s;
    AxisCursor& cursor = *s.Scene().time->GetAxisCursor();
    const double a = cursor.GetCursor1();
    const std::string before = vngGraphTest::Dumped(s.G());
    const QPoint knob = s.On(cursor, cursor.GetMarker1());
    s.Hover(knob);
    ASSERT_EQ(s.G().GetCurrentState(),
              static_cast<StateBase*>(
                  s.Table().GetAxisState()->GetAxisCursorState()->GetCursor1State().get()));
    s.Drag(knob, knob + QPoint(60, 0));
    EXPECT_GT(cursor.GetCursor1(), a);
    ASSERT_EQ(s.window->posted.size(), 1u);
    EXPECT_EQ(s.window->CountPosted<AxisCursorCmdSetValueBoth>(), 1);
    EXPECT_FALSE(s.window->posted[0].execute);
    EXPECT_TRUE(vngGraphTest::SameXml(s.UndoAll(), before));
}

TEST(WndGraphWindow, AHeldScrollButtonRepeatsOnTheWindowsTimerAndPostsOneCommand)
{
    Shown s;
    ScrollBar& bar = *s.Scene().time->GetScrollBar();
    bar.SetViewMode(ScrollBar::ViewAlways);
    const double start = GraphScene::T0 + 6 * 3600.0;
    s.Scene().time->SetDisplayRange(start, start + 6 * 3600.0);
    s.Grab();
    const std::string before = vngGraphTest::Dumped(s.G());
    const QPoint button = s.On(bar, bar.GetPart(ScrollBar::PartIncreaseButton));
    s.Hover(button);
    ASSERT_EQ(s.G().GetCurrentState(),
              s.Table().GetAxisState()->GetScrollBarState()->GetPartState(0));

    testsupport::PressAt(*s.window, button);
    const double step = bar.GetDisplayMin() - start;
    ASSERT_GT(step, 0.0);
    // The press, the step after 500 ms and two more 50 ms apart.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return bar.GetDisplayMin() >= start + 4 * step - 1e-6; }, kDeadlineMs));
    EXPECT_TRUE(s.window->posted.empty());
    testsupport::ReleaseAt(*s.window, button);
    const double released = bar.GetDisplayMin();
    ASSERT_TRUE(LetTimersTick(ScrollBarStateOperationClick::RepeatDelayMs));
    EXPECT_EQ(bar.GetDisplayMin(), released);
    ASSERT_EQ(s.window->posted.size(), 1u);
    EXPECT_EQ(s.window->CountPosted<ScrollBarCmdSetDisplayBoth>(), 1);
    EXPECT_TRUE(vngGraphTest::SameXml(s.UndoAll(), before));
}

TEST(WndGraphWindow, AShapeMovePostsOneChange)
{
    Shown s;
    ShapeTextBox& box = *s.Scene().textBox;
    const POINT origin = box.GetOrigin();
    const std::string before = vngGraphTest::Dumped(s.G());
    const QPoint centre = s.Centre(box);
    s.Hover(centre);
    s.Drag(centre, centre + QPoint(40, -30));
    EXPECT_EQ(box.GetOrigin(), (POINT{origin.x + 40, origin.y - 30}));
    ASSERT_EQ(s.window->posted.size(), 1u);
    EXPECT_EQ(s.window->CountPosted<GlyphCmdChange>(), 1);
    EXPECT_TRUE(vngGraphTest::SameXml(s.UndoAll(), before));
}

// The editor the window's event opened; null when none is open.
WndEditText* OpenEditor(const SceneWindow& window)
{
    const auto* event = dynamic_cast<const EventEditText*>(window.GetEvent().get());
    return event != nullptr ? event->GetEditor() : nullptr;
}

// Inserts a text box by a drag from the plot's centre, which opens its editor; the editor.
WndEditText* InsertTextBox(const Shown& s)
{
    s.window->SetMode(8);
    const QPoint c = s.PlotCentre();
    s.Drag(c, c + QPoint(140, 50));
    return OpenEditor(*s.window);
}

TEST(WndGraphWindow, AnInsertedTextBoxIsTypedIntoAndCommittedByAClickOutside)
{
    Shown s;
    s.window->SetMode(8);
    const QPoint c = s.PlotCentre();
    s.Drag(c, c + QPoint(140, 50));
    ASSERT_EQ(s.window->CountPosted<GraphShapesCmdInsert>(), 1);
    EXPECT_TRUE(s.window->posted[0].execute);
    EXPECT_EQ(s.window->GetMode(), 0);
    WndEditText* editor = OpenEditor(*s.window);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->GetEdit()->hasFocus());

    TypeText(QStringLiteral("abc"));
    PressKey(Qt::Key_Return);
    TypeText(QStringLiteral("de"));
    KeepPictureForReview(s.Grab(), QStringLiteral("graph-window-editor.png"));
    testsupport::ClickAt(*editor, QPoint(20, 20));
    ASSERT_EQ(s.window->posted.size(), 2u);
    EXPECT_EQ(s.window->CountPosted<EventEditTextTextBoxCmtSetText>(), 1);
    // The whole click reached the graph: its release ended the zoom band that its press began.
    auto* idle = dynamic_cast<IdleState*>(s.G().GetCurrentState());
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->IsDragging(), 0);
    const auto box = std::dynamic_pointer_cast<ShapeTextBox>(s.G().GetShapes()->GetShapes().back());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->GetText(), QStringLiteral("abc\nde"));
    QCoreApplication::processEvents(); // the closed editor goes
    EXPECT_EQ(OpenEditor(*s.window), nullptr);

    // Escape cancels: nothing more is posted.
    s.window->SetMode(8);
    s.Drag(c + QPoint(-200, -100), c + QPoint(-100, -50));
    ASSERT_EQ(s.window->posted.size(), 3u);
    const QPointer<WndEditText> cancelled = OpenEditor(*s.window);
    ASSERT_NE(cancelled, nullptr);
    TypeText(QStringLiteral("xyz"));
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(s.window->posted.size(), 3u);
    // Closed, and gone once the event loop ran.
    EXPECT_TRUE(cancelled.isNull() || cancelled->isHidden());
}

// The right button opens the field's context menu: its press and release, in the field or on the
// dimmed graph around it, stay with the editor, and the edit goes on; the graph window neither
// takes the focus nor acts on the press.
TEST(WndGraphWindow, TheRightButtonLeavesTheEditOpenAndTheGraphAlone)
{
    Shown s;
    WndEditText* editor = InsertTextBox(s);
    ASSERT_NE(editor, nullptr);
    TypeText(QStringLiteral("abc"));
    for (QWidget* target : {editor->GetEdit()->viewport(), static_cast<QWidget*>(editor)}) {
        testsupport::ClickAt(*target, QPoint(5, 5), Qt::RightButton);
        EXPECT_FALSE(editor->HasEnded());
        EXPECT_TRUE(editor->GetEdit()->hasFocus());
    }
    EXPECT_EQ(s.window->posted.size(), 1u);
}

// The press on the dimmed graph that ends an edit is the graph window's up to its release, however
// far the pointer goes: the zoom band that it begins follows a drag out of the window over the pane
// beside it and ends at the release there. Then no window holds the pointer.
TEST(WndGraphWindow, ThePressThatEndsAnEditIsTheWindowsUpToItsReleaseOutsideIt)
{
    Shown s;
    auto* pane = new QListWidget(&s.top);
    pane->addItems({QStringLiteral("Cellar"), QStringLiteral("Attic")});
    s.top.resize(GraphScene::Width + 200, GraphScene::Height);
    pane->setGeometry(GraphScene::Width, 0, 200, GraphScene::Height);
    pane->show();
    const QPointer<WndEditText> editor = InsertTextBox(s);
    ASSERT_NE(editor, nullptr);
    TypeText(QStringLiteral("Door opened"));
    const ScrollBar& time = *s.Scene().time->GetScrollBar();
    const double end = time.GetDisplayMax();

    // On the empty plot beside the new box, whose corner lies at the plot's centre.
    const QPoint from = s.PlotCentre() - QPoint(20, 20);
    testsupport::PressAt(*editor, from);
    // The event loop runs while the button is held: the editor that the press closed goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(editor.isNull());
    testsupport::MoveTo(*s.window, from + QPoint(40, 20));
    testsupport::MoveTo(*pane, QPoint(60, 100));
    testsupport::MoveTo(*pane, QPoint(100, 120));
    auto* idle = dynamic_cast<IdleState*>(s.G().GetCurrentState());
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->IsDragging(), 1);
    testsupport::ReleaseAt(*pane, QPoint(100, 120));
    EXPECT_EQ(idle->IsDragging(), 0);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    // The text, then the zoom from the press's point to the plot's right end.
    ASSERT_EQ(s.window->posted.size(), 3u);
    EXPECT_EQ(s.window->CountPosted<EventEditTextTextBoxCmtSetText>(), 1);
    EXPECT_EQ(s.window->CountPosted<GraphAxesCmdChangeDisplayRange>(), 1);
    EXPECT_EQ(time.GetDisplayMax(), end);
    EXPECT_GT(time.GetDisplayMin(), GraphScene::T0);
}

// A state that opens a window of the test's without waiting for it, at the press or at the right
// button's release.
class OpeningState : public StateBase {
public:
    void OnLButtonDown(const CPoint&) override
    {
        if (onPress)
            onPress();
    }
    void OnRButtonUp(const CPoint&) override
    {
        if (onRightRelease)
            onRightRelease();
    }
    std::function<void()> onPress;
    std::function<void()> onRightRelease;
};

// A menu or a modal window that comes up at the press ending an edit, or while its button is held,
// takes the pointer from the graph window: no window holds it while that is up or after it, and
// its item or button works by a click, which a window holding the pointer would take instead.
TEST(WndGraphWindow, AMenuOrAModalWindowTakesThePointerFromThePressThatEndsAnEdit)
{
    enum class Up { MenuAtThePress, ModalWindowAtThePress, MenuWhileTheButtonIsHeld };
    const struct {
        const char* name;
        Up up;
    } cases[] = {
        {"a menu at the press", Up::MenuAtThePress},
        {"a modal window at the press", Up::ModalWindowAtThePress},
        {"a menu while the button is held", Up::MenuWhileTheButtonIsHeld},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Shown s;
        const auto state = std::make_shared<OpeningState>();
        s.Table().SetIdleState(state);
        s.window->SetMode(0);
        const QPoint at = s.PlotCentre();
        int chosen = 0;
        QMenu menu(&s.top);
        QAction* item = menu.addAction(QStringLiteral("Fit the graph"));
        QObject::connect(item, &QAction::triggered, [&chosen] { ++chosen; });
        QDialog dialog(&s.top);
        auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
        QObject::connect(ok, &QPushButton::clicked, [&] {
            ++chosen;
            dialog.accept();
        });
        const auto showMenu = [&] { menu.popup(s.window->mapToGlobal(at + QPoint(20, 20))); };
        if (c.up == Up::MenuAtThePress)
            state->onPress = showMenu;
        else if (c.up == Up::ModalWindowAtThePress)
            state->onPress = [&dialog] { dialog.open(); };
        else
            state->onRightRelease = showMenu;

        s.window->SetEvent(CreateEventEditTextTextBox(s.window, s.Scene().textBox), true);
        WndEditText* editor = OpenEditor(*s.window);
        ASSERT_NE(editor, nullptr);
        TypeText(QStringLiteral("Door opened"));
        testsupport::PressAt(*editor, at);
        if (c.up == Up::MenuWhileTheButtonIsHeld) {
            EXPECT_EQ(QWidget::mouseGrabber(), s.window);
            testsupport::ClickAt(*s.window, at, Qt::RightButton);
        }
        ASSERT_TRUE(menu.isVisible() || dialog.isVisible());
        EXPECT_TRUE(s.Scene().textBox->GetText().endsWith(QStringLiteral("Door opened")));
        if (c.up != Up::MenuWhileTheButtonIsHeld) {
            EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        }
        testsupport::ReleaseAt(*s.window, at);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

        if (menu.isVisible())
            testsupport::ClickAt(menu, menu.actionGeometry(item).center());
        else
            EXPECT_TRUE(testsupport::ClickOn(*ok));
        EXPECT_EQ(chosen, 1);
        EXPECT_FALSE(menu.isVisible() || dialog.isVisible());
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    }
}

// Whether the graph's middle layer, where rubber bands show, is empty: the bare effect that
// draws nothing stands for none.
bool ShowsNoOverlay(const Graph& graph)
{
    const Effect& effect = *graph.GetEffect();
    return typeid(effect) == typeid(Effect);
}

// A press whose rest a menu or a modal window takes, which come up while its button is held, ends
// as a cancelled press does, before the window takes any input: a rubber band goes without
// zooming, the zoom and insert tools are left, a moved box stays where it was moved (one change),
// the hold of a press that ended an edit lets go. The window's item or button then works by a
// click, no window holds the pointer, and a move changes nothing in the graph.
TEST(WndGraphWindow, APressThatAMenuOrAModalWindowTakesEndsAsACancelledOne)
{
    using Press = std::pair<QWidget*, QPoint>;
    const struct {
        const char* name;
        BYTE mode;
        // Makes ready and answers the widget and the point of the press (none: the window, at the
        // plot's centre); a drag of 40, 20 pixels follows.
        std::function<Press(Shown&)> prepare;
        std::size_t posted; // what the press left posted: the edit's text, the box's move
    } presses[] = {
        {"the press that ends an edit", 0,
         [](Shown& s) -> Press {
             s.window->SetEvent(CreateEventEditTextTextBox(s.window, s.Scene().textBox), true);
             TypeText(QStringLiteral("Door opened"));
             return {OpenEditor(*s.window), s.PlotCentre()};
         },
         1},
        {"a rubber band", 0, {}, 0},
        {"a rubber band of the zoom tool", 2, {}, 0},
        {"a text box being drawn", 8, {}, 0},
        {"a moved text box", 0,
         [](Shown& s) -> Press {
             const QPoint centre = s.Centre(*s.Scene().textBox);
             s.Hover(centre);
             return {s.window, centre};
         },
         1},
    };
    for (const auto& p : presses) {
        for (const auto& taker : testsupport::PressTakers::kRows) {
            SCOPED_TRACE(std::string(p.name) + ", " + taker.name);
            Shown s;
            testsupport::PressTakers takers(s.top);
            s.window->SetMode(p.mode);
            const auto [pressed, from] = p.prepare ? p.prepare(s) : Press{s.window, s.PlotCentre()};
            ASSERT_NE(pressed, nullptr);
            const QPoint to = from + QPoint(40, 20);
            testsupport::PressAt(*pressed, from);
            testsupport::MoveTo(*s.window, to);

            ASSERT_TRUE(takers.Open(taker.kind));
            EXPECT_TRUE(ShowsNoOverlay(s.G()));
            EXPECT_EQ(s.window->posted.size(), p.posted);
            testsupport::ReleaseAt(*s.window, to);
            EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
            EXPECT_TRUE(takers.CloseByClick(taker.kind));
            EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

            const std::string settled = vngGraphTest::Dumped(s.G());
            testsupport::MoveTo(*s.window, to + QPoint(30, 25));
            EXPECT_TRUE(ShowsNoOverlay(s.G()));
            EXPECT_TRUE(vngGraphTest::SameXml(vngGraphTest::Dumped(s.G()), settled));
            EXPECT_EQ(s.window->posted.size(), p.posted);
            EXPECT_EQ(s.window->GetMode(), 0);
        }
    }
}

// What the pointer's place shows: the state that takes the next press (with the object it holds),
// the cursor, the data pop-up drawn (its line, its snap, its rows and markers), the other overlays
// and the time cursor's highlight. A slide of the pop-up is waited for, so that its place is the
// one it comes to rest at.
std::string PointerView(const Shown& s)
{
    EXPECT_TRUE(
        QTest::qWaitFor([] { return AnimationMovePoint::GetRunning() == nullptr; }, kDeadlineMs));
    const Graph& graph = s.G();
    const StateBase& state = *graph.GetCurrentState();
    const AxisState& axis = *s.Table().GetAxisState();
    const AxisCursorState& strip = *axis.GetAxisCursorState();
    const ScrollBarState& bar = *axis.GetScrollBarState();
    std::vector<const StateBase*> axisStates{&axis, &strip, strip.GetCursor1State().get(),
                                             strip.GetCursor2State().get(),
                                             strip.GetCenterBtnState().get(), &bar};
    for (int part = 0; part < 7; ++part)
        axisStates.push_back(bar.GetPartState(part));
    std::ostringstream out;
    out << typeid(state).name();
    if (const auto* drag = dynamic_cast<const ShapeBaseStateOperationDrag*>(&state))
        out << " shape " << drag->GetTarget().get();
    if (const auto* channel = dynamic_cast<const GChState*>(&state))
        out << " channel " << channel->GetChannel().get();
    if (std::find(axisStates.begin(), axisStates.end(), &state) != axisStates.end())
        out << " axis " << axis.GetAxis().get();
    out << "; cursor " << s.window->cursor().shape();
    const Effect& top = *graph.GetTopEffect();
    out << "; top " << typeid(top).name();
    if (const auto* popup = dynamic_cast<const IdleStateEffectPopupValue*>(&top)) {
        out << (popup->IsVisible() ? " shown" : " hidden") << " line " << popup->lineX;
        if (popup->followPointY != 0)
            out << " snapped at " << popup->pointY;
        for (const PlotPoint& p : popup->GetEntries())
            out << " [" << p.x << "," << p.y << " " << p.time << " " << p.value << "]";
    }
    const Effect& middle = *graph.GetEffect();
    out << "; middle " << typeid(middle).name();
    out << "; time cursor " << s.Scene().time->GetAxisCursor()->GetHighlight();
    return out.str();
}

// Whatever way the pointer came to rest where it is (from the plot, the scroll bar or the axis
// labels in one move, by the click that ended an edit, at the drop of a rubber band, after a
// double click), the state of what lies under it takes the next press and the data pop-up shows
// what a move there shows: a knob drags its cursor, a sample shows its value, a shape is moved,
// the empty plot shows the values of the pointer's column. The time axis shows its scroll bar
// always, below the cursor's strip.
TEST(WndGraphWindow, WhereThePointerRestsItsPlaceHoldsTheNextPressAndThePopup)
{
    const auto showTimeBar = [](Shown& s) {
        s.Scene().time->GetScrollBar()->SetViewMode(ScrollBar::ViewAlways);
        s.Grab();
    };
    using Place = std::function<QPoint(const Shown&)>;
    const struct {
        const char* name;
        Place at;
        // The state that a move there lands in.
        std::function<const StateBase*(const Shown&)> state;
    } places[] = {
        {"the time cursor's knob B",
         [](const Shown& s) {
             const AxisCursor& cursor = *s.Scene().time->GetAxisCursor();
             return s.On(cursor, cursor.GetMarker2());
         },
         [](const Shown& s) -> const StateBase* {
             return s.Table().GetAxisState()->GetAxisCursorState()->GetCursor2State().get();
         }},
        {"a sample",
         [](const Shown& s) {
             // The humidity at about 06:00, far from both lines in the view of noon that the
             // double click starts from.
             const GCh& humidity = *s.Scene().humidity;
             const PlotRun& run = humidity.GetRuns().front();
             const PlotPoint& p = run[run.size() / 4];
             return QPoint(humidity.GetOriginX() + p.x, humidity.GetOriginY() + p.y);
         },
         [](const Shown& s) -> const StateBase* { return s.Table().GetChState(); }},
        {"a shape",
         [](const Shown& s) { return s.Centre(*s.Scene().textBox); },
         [](const Shown& s) -> const StateBase* {
             return s.Table().GetShapeState()->GetTextBoxState()->GetMoveState().get();
         }},
        {"the empty plot",
         [](const Shown& s) {
             const RECT b = s.Scene().PlotBox();
             return QPoint(b.left + (b.right - b.left) / 8, b.top + 10);
         },
         [](const Shown& s) -> const StateBase* { return s.Table().GetIdleState(); }},
    };
    // The resting place on the plot, on nothing.
    const auto emptyPlot = [](const Shown& s) {
        const RECT b = s.Scene().PlotBox();
        return QPoint(b.left + (b.right - b.left) / 8 + 40, b.top + 10);
    };
    // A point of the column at x where the idle state keeps the pointer.
    const auto emptyInColumn = [](const Shown& s, int x) {
        const RECT b = s.Scene().PlotBox();
        for (int y = b.top + 5; y < b.bottom - 5; y += 5) {
            s.Hover(QPoint(x, y));
            if (s.G().GetCurrentState() == s.Table().GetIdleState())
                return QPoint(x, y);
        }
        ADD_FAILURE() << "no empty point in column " << x;
        return QPoint();
    };
    using Way = std::function<void(Shown&, QPoint)>;
    const struct {
        const char* name;
        Way arrive;
        bool onKnob;
    } ways[] = {
        {"one move from the plot",
         [&](Shown& s, QPoint at) {
             s.Hover(emptyPlot(s));
             ASSERT_EQ(s.G().GetCurrentState(), s.Table().GetIdleState());
             testsupport::MoveTo(*s.window, at);
         },
         true},
        {"one move from the time axis' scroll bar",
         [](Shown& s, QPoint at) {
             const ScrollBar& bar = *s.Scene().time->GetScrollBar();
             const int thumb = ScrollBar::PartCenterButton;
             s.Hover(s.On(bar, bar.GetPart(thumb)));
             ASSERT_EQ(s.G().GetCurrentState(),
                       s.Table().GetAxisState()->GetScrollBarState()->GetPartState(thumb));
             testsupport::MoveTo(*s.window, at);
         },
         true},
        {"one move from the time axis' labels",
         [](Shown& s, QPoint at) {
             s.Hover(s.At(vngGraphTest::StateScene::AxisBody(*s.Scene().time)));
             ASSERT_EQ(s.G().GetCurrentState(), s.Table().GetAxisState());
             testsupport::MoveTo(*s.window, at);
         },
         true},
        {"the click that ends the title's edit",
         [](Shown& s, QPoint at) {
             const QPoint title = s.Centre(*s.G().GetTitle());
             s.Hover(title);
             testsupport::DoubleClickAt(*s.window, title);
             WndEditText* editor = OpenEditor(*s.window);
             ASSERT_NE(editor, nullptr);
             TypeText(QStringLiteral("!"));
             testsupport::PressAt(*editor, at);
             ASSERT_EQ(s.window->CountPosted<EventEditTextTextBoxCmtSetText>(), 1);
             // The press went to the state of what lies under the pointer.
             const StateBase* pressed = s.G().GetCurrentState();
             testsupport::ReleaseAt(*s.window, at);
             EXPECT_EQ(pressed, s.G().GetCurrentState());
         },
         true},
        {"the drop of a rubber band drawn down its column",
         [&](Shown& s, QPoint at) {
             const QPoint from = emptyInColumn(s, at.x());
             s.Drag(from, at);
         },
         true},
        {"a double click that shows the whole time range",
         [](Shown& s, QPoint at) {
             s.Scene().time->SetDisplayRange(GraphScene::T0 + 11 * 3600.0,
                                             GraphScene::T0 + 13 * 3600.0);
             s.Grab();
             s.Hover(at);
             testsupport::DoubleClickAt(*s.window, at);
             const ScrollBar& bar = *s.Scene().time->GetScrollBar();
             ASSERT_EQ(bar.GetDisplayMax() - bar.GetDisplayMin(), GraphScene::Day);
         },
         // On the cursor's strip a double click shows no whole range.
         false},
    };
    for (const auto& way : ways) {
        for (const auto& place : places) {
            if (!way.onKnob && &place == &places[0])
                continue;
            SCOPED_TRACE(std::string(way.name) + " to " + place.name);
            Shown s;
            showTimeBar(s);
            const QPoint at = place.at(s);
            ASSERT_NO_FATAL_FAILURE(way.arrive(s, at));
            const std::string arrived = PointerView(s);
            s.Hover(at);
            EXPECT_EQ(s.G().GetCurrentState(), place.state(s));
            EXPECT_EQ(arrived, PointerView(s));
        }
    }

    // A zoom by a band dropped 150 pixels to the right of its press: the pop-up shows the column
    // where the pointer let go, in the new range.
    Shown s;
    showTimeBar(s);
    const QPoint to = emptyPlot(s) + QPoint(150, 0);
    s.Drag(emptyInColumn(s, to.x() - 150), to);
    const ScrollBar& time = *s.Scene().time->GetScrollBar();
    ASSERT_LT(time.GetDisplayMax() - time.GetDisplayMin(), GraphScene::Day);
    const std::string arrived = PointerView(s);
    const auto* popup = dynamic_cast<const IdleStateEffectPopupValue*>(s.G().GetTopEffect().get());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->lineX, to.x());
    s.Hover(to);
    EXPECT_EQ(arrived, PointerView(s));
}

// The text-shown switch as a save of the box writes it.
QString SavedTextSwitch(const ShapeTextBox& box)
{
    const std::unique_ptr<XmlElement> element = box.CreateMemento()->ToXmlElement();
    const XmlElement* value = element->FindChild(QStringLiteral("enable_text"));
    return value != nullptr ? value->text : QStringLiteral("(none)");
}

// Undoing a box's first text gives the box back the switch it had: a new text box stays a text
// box that a double click edits and a save keeps so; redo shows the text again. A rectangle given
// a text by a command (as default values do) stays a rectangle when that is undone.
TEST(WndGraphWindow, UndoingABoxsFirstTextLeavesItAsItWas)
{
    const struct {
        const char* name;
        int insertMode;
        int shown; // the new box's switch
    } kinds[] = {{"text box", 8, 1}, {"rectangle", 5, 0}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        Shown s;
        s.window->SetMode(k.insertMode);
        const QPoint c = s.PlotCentre();
        s.Drag(c, c + QPoint(140, 50));
        const auto box =
            std::dynamic_pointer_cast<ShapeTextBox>(s.G().GetShapes()->GetShapes().back());
        ASSERT_TRUE(box);
        ASSERT_EQ(box->GetEnableText(), k.shown);

        // The text box's text is typed and committed by a click outside; the rectangle's is set.
        std::shared_ptr<Cmd> text;
        if (WndEditText* editor = OpenEditor(*s.window)) {
            TypeText(QStringLiteral("Door opened"));
            testsupport::ClickAt(*editor, QPoint(5, 5));
            QCoreApplication::processEvents();
            ASSERT_EQ(s.window->posted.size(), 2u);
            text = s.window->posted.back().command;
        } else {
            text = MakeShapeTextBoxCmdSetText(QStringLiteral("Door opened"), box);
            text->Do();
        }
        ASSERT_EQ(box->GetText(), QStringLiteral("Door opened"));
        EXPECT_EQ(box->GetEnableText(), 1);

        text->UndoOnce();
        EXPECT_EQ(box->GetText(), QString());
        EXPECT_EQ(box->GetEnableText(), k.shown);
        EXPECT_EQ(SavedTextSwitch(*box), QString::number(k.shown));
        // On the box near its left edge: a box without fill is hit along its frame only.
        s.Grab();
        const QPoint onBox = s.Centre(*box) - QPoint(box->GetWidth() / 2 - 5, 0);
        s.Hover(onBox);
        testsupport::DoubleClickAt(*s.window, onBox);
        WndEditText* reopened = OpenEditor(*s.window);
        EXPECT_EQ(reopened != nullptr, k.shown == 1);
        if (reopened != nullptr)
            PressKey(Qt::Key_Escape);

        text->Do();
        EXPECT_EQ(box->GetText(), QStringLiteral("Door opened"));
        EXPECT_EQ(box->GetEnableText(), 1);
        EXPECT_EQ(SavedTextSwitch(*box), QStringLiteral("1"));
    }
}

TEST(WndGraphWindow, TheEditorKeepsItsShortcutKeysFromTheWindowsAround)
{
    Shown s;
    int copies = 0;
    QShortcut shortcut(QKeySequence(Qt::CTRL | Qt::Key_C), &s.top);
    QObject::connect(&shortcut, &QShortcut::activated, [&copies] { ++copies; });
    // The shortcut works in this window...
    PressKey(Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(copies, 1);

    // ...but not while the editor has the keys.
    WndEditText* editor = InsertTextBox(s);
    ASSERT_NE(editor, nullptr);
    TypeText(QStringLiteral("copy me"));
    PressKey(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor->GetEdit()->textCursor().selectedText(), QStringLiteral("copy me"));
    PressKey(Qt::Key_C, Qt::ControlModifier);
    PressKey(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(editor->GetEdit()->toPlainText(), QString());
    PressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(copies, 1);
}

// The extent of the run of the colour in a row of the picture: (first, last) columns, or (-1, -1).
std::pair<int, int> RunOf(const QImage& image, int y, QRgb color)
{
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == color) {
            if (first < 0)
                first = x;
            last = x;
        }
    return {first, last};
}

TEST(WndGraphWindow, TextBoxesKeepTheirTextWholeAfterAZoomOut)
{
    // A week of data on a time axis that shows its first day.
    Shown s(GraphScene::Width, GraphScene::Height, [](GraphScene& scene) {
        scene.time->SetRange(GraphScene::T0, GraphScene::T0 + 7 * GraphScene::Day);
        scene.time->SetDisplayRange(GraphScene::T0, GraphScene::T0 + GraphScene::Day);
    });
    // A text box inserted on the first day: typed and committed.
    s.window->SetMode(8);
    const QPoint c = s.PlotCentre() + QPoint(-60, -120);
    s.Drag(c, c + QPoint(60, 30));
    WndEditText* editor = OpenEditor(*s.window);
    ASSERT_NE(editor, nullptr);
    TypeText(QStringLiteral("WWWWWWWWWW"));
    testsupport::ClickAt(*editor, QPoint(5, 5));
    QCoreApplication::processEvents();
    const auto inserted =
        std::dynamic_pointer_cast<ShapeTextBox>(s.G().GetShapes()->GetShapes().back());
    ASSERT_TRUE(inserted);
    inserted->GetDrawer()->GetBox()->SetBackColor(RGB(40, 80, 40));
    inserted->SetAutoFitSize(1);
    const QImage day = s.Grab();
    KeepPictureForReview(day, QStringLiteral("graph-window-zoom-day.png"));
    const int widthOnDay = inserted->GetWidth();
    const int sceneBoxOnDay = s.Scene().textBox->GetWidth();
    ASSERT_GT(widthOnDay, 60);

    // The whole week: a double click.
    testsupport::DoubleClickAt(*s.window, s.PlotCentre() + QPoint(0, 100));
    EXPECT_EQ(s.Scene().time->GetScrollBar()->GetDisplayMax(), GraphScene::T0 + 7 * GraphScene::Day);
    const QImage week = s.Grab();
    KeepPictureForReview(week, QStringLiteral("graph-window-zoom-week.png"));
    EXPECT_EQ(inserted->GetWidth(), widthOnDay);
    EXPECT_EQ(s.Scene().textBox->GetWidth(), sceneBoxOnDay);

    // In the picture: each box's back spans its whole width, around all of its text.
    for (const auto& box : {inserted, s.Scene().textBox}) {
        const RECT back = box->GetDrawer()->GetBox()->GetInnerRect(box->GetArea());
        const POINT o = box->GetOrigin();
        const int y = o.y + back.top + 2;
        const QRgb color = ToQColor(box->GetDrawer()->GetBox()->GetBackColor1()).rgb();
        const auto [first, last] = RunOf(week, y, color);
        EXPECT_LE(first, o.x + back.left + 1);
        EXPECT_GE(last, o.x + back.right - 2);
        EXPECT_GE(last - first + 1, box->GetWidth() - 4);
    }
}

TEST(WndGraphWindow, AShrunkWindowShowsNoPixelOfItsLargerPicture)
{
    // Without a back colour the graph paints nothing under its plot: the window's white must show.
    const auto noBack = [](GraphScene& scene) {
        scene.graph->GetBack()->GetDrawer()->SetBackColor(CLR_NONE);
    };
    Shown large(GraphScene::Width, GraphScene::Height, noBack);
    KeepPictureForReview(large.Grab(), QStringLiteral("graph-window-shrink-before.png"));
    large.top.resize(640, 380);
    large.window->setGeometry(0, 0, 640, 380);
    const QImage shrunk = large.Grab();
    KeepPictureForReview(shrunk, QStringLiteral("graph-window-shrink-after.png"));

    Shown fresh(640, 380, noBack);
    const QImage reference = fresh.Grab();
    KeepPictureForReview(reference, QStringLiteral("graph-window-shrink-fresh.png"));
    ASSERT_EQ(shrunk.size(), reference.size());
    int differing = 0;
    for (int y = 0; y < shrunk.height(); ++y)
        for (int x = 0; x < shrunk.width(); ++x)
            differing += shrunk.pixel(x, y) != reference.pixel(x, y);
    EXPECT_EQ(differing, 0);
    // The last column and row in particular: nothing of the larger picture.
    for (int y = 0; y < shrunk.height(); ++y)
        EXPECT_EQ(shrunk.pixel(shrunk.width() - 1, y), reference.pixel(shrunk.width() - 1, y)) << y;
}

} // namespace

namespace {

// A state that records what reaches it and can be made to throw.
class RecordingState : public StateBase {
public:
    void OnKeyDown(UINT key, UINT, UINT) override { log.push_back("down " + std::to_string(key)); }
    void OnKeyUp(UINT key, UINT, UINT) override { log.push_back("up " + std::to_string(key)); }
    void OnLButtonDown(const CPoint&) override { log.push_back("press"); }
    void OnRButtonDown(const CPoint&) override { log.push_back("right press"); }
    void OnRButtonDblClk(const CPoint&) override { log.push_back("focus told"); }
    void OnMouseMove(const CPoint& p) override
    {
        if (fail)
            throw std::runtime_error("state failed");
        last = p;
    }
    std::vector<std::string> log;
    POINT last{};
    bool fail = false;
};

class LoggingWindow : public WndGraph {
public:
    void OnHandlerError(const QString& what) override { errors.push_back(what); }
    std::vector<QString> errors;
};

TEST(WndGraphWindow, KeysGoToTheKeyFocusStateAndPressesTellItFirst)
{
    QWidget top;
    top.resize(300, 200);
    auto* window = new LoggingWindow;
    ASSERT_TRUE(window->Create(&top));
    window->setGeometry(0, 0, 300, 200);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top, kDeadlineMs));
    top.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&top, kDeadlineMs));
    Graph& graph = *window->GetGraph();
    const auto current = std::make_shared<RecordingState>();
    graph.GetStateTable()->SetIdleState(current);
    graph.SetMode(0);
    window->setFocus();

    PressKey(Qt::Key_Left);
    PressKey(Qt::Key_Right);
    PressKey(Qt::Key_Escape);
    testsupport::HoldKey(Qt::Key_Shift);
    EXPECT_TRUE(window->IsShiftDown());
    testsupport::ReleaseKey(Qt::Key_Shift);
    EXPECT_FALSE(window->IsShiftDown());
    EXPECT_EQ(current->log, (std::vector<std::string>{"down 37", "up 37", "down 39", "up 39",
                                                       "down 27", "up 27", "down 16", "up 16"}));

    // A key-focus state takes the keys and hears of every press before the current state.
    RecordingState focus;
    graph.SetKeyboardState(&focus);
    current->log.clear();
    PressKey(Qt::Key_Right);
    testsupport::ClickAt(*window, QPoint(50, 50));
    testsupport::ClickAt(*window, QPoint(50, 50), Qt::RightButton);
    EXPECT_EQ(focus.log, (std::vector<std::string>{"down 39", "up 39", "focus told", "focus told"}));
    EXPECT_EQ(current->log, (std::vector<std::string>{"press", "right press"}));
    graph.SetKeyboardState(nullptr);

    // The cursor position is the last point of a mouse event; an exception in a handler is
    // reported and goes no further.
    testsupport::MoveTo(*window, QPoint(120, 80));
    EXPECT_EQ(current->last, (POINT{120, 80}));
    EXPECT_EQ(window->GetCursorPos(), (POINT{120, 80}));
    current->fail = true;
    testsupport::MoveTo(*window, QPoint(121, 80));
    ASSERT_EQ(window->errors.size(), 1u);
    EXPECT_EQ(window->errors[0], QStringLiteral("state failed"));
}

TEST(WndGraphWindow, TimersRunUntilKilledAndMayBeSetAnewFromTheirWork)
{
    WndGraph window;
    int ticks = 0;
    window.SetTimer(5, 5, [&] {
        if (++ticks == 3)
            window.KillTimer(5);
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks == 3; }, kDeadlineMs));
    ASSERT_TRUE(LetTimersTick(5));
    EXPECT_EQ(ticks, 3);

    // A one-shot chain: each run sets the next with another period.
    int chain = 0;
    std::function<void()> step = [&] {
        window.KillTimer(6);
        if (++chain < 3)
            window.SetTimer(6, 1, step);
    };
    window.SetTimer(6, 1, step);
    EXPECT_TRUE(QTest::qWaitFor([&] { return chain == 3; }, kDeadlineMs));
    const std::int64_t clock = window.GetClock();
    QTest::qWait(20);
    EXPECT_GE(window.GetClock(), clock + 20);
}

} // namespace
