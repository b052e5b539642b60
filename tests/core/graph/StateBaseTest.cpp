// The frame of the interaction states: the state table, switching states, handing commands to the
// window's sink, the drag protocol and the window's cursor hook.

#include "FakeWndGraph.h"

#include "core/graph/Graph.h"
#include "core/graph/WndGraph.h"
#include "core/graph/edit/Cmd.h"
#include "core/graph/edit/Effect.h"
#include "core/graph/edit/StateBase.h"
#include "core/graph/edit/StateOperationDrag.h"
#include "core/graph/edit/GraphShapesStateInsert.h"
#include "core/graph/edit/StateTable.h"
#include "core/graph/edit/ZoomState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

using namespace vngGraph;

namespace {

// Returns true when the observer pointer is in the subject's observer list; the effect test uses
// it to see whether the graph still listens to an effect after a state change.
bool Observes(const Subject& subject, const Observer* observer)
{
    const auto& list = subject.GetObservers();
    return std::find(list.begin(), list.end(), observer) != list.end();
}

// A state that only records each point its OnEnter receives, so tests can count entries and
// compare the entry point.
class RecordingState : public StateBase {
public:
    void OnEnter(const CPoint& point) override { entered.push_back(point); }
    std::vector<POINT> entered;
};

// A drag state whose hooks log 0 on begin, 1 on each drag step and 2 on drop; the DragProtocol
// test expects the window to show cursor kind 105 at every step, the value passed to the base
// here.
class RecordingDrag : public StateOperationDrag {
public:
    RecordingDrag() : StateOperationDrag(105) {}
    void OnDragBegin() override { log.push_back(0); }
    void OnDrag(const CPoint& point) override
    {
        log.push_back(1);
        // Keeps the latest drag point so the test can check that OnMouseMove while dragging passes
        // the point on unchanged.
        last = point;
    }
    void OnDrop() override { log.push_back(2); }
    std::vector<int> log;
    POINT last{};
};

// A minimal concrete command, so the posting test can compare the exact pointers the window sink
// received.
class NamedCmd : public Cmd {
public:
    NamedCmd() : Cmd(QStringLiteral("NamedCmd")) {}
};

class States : public ::testing::Test {
protected:
    // Builds a graph with no window, then installs the recording idle state before SetMode(0); the
    // tests below rely on this order, since they expect that recording state to be current after
    // SetMode(0).
    void SetUp() override
    {
        graph = std::make_shared<Graph>();
        ASSERT_EQ(graph->Create(nullptr), 0);
        graph->GetStateTable()->SetIdleState(idle);
        graph->SetMode(0);
    }

    StateTable& Table() { return *graph->GetStateTable(); }

    // Held here as well as in the table, so one test can drop this pointer and check that the
    // current state outlives it.
    std::shared_ptr<RecordingState> idle = std::make_shared<RecordingState>();
    std::shared_ptr<Graph> graph;
};

// A fresh table fills every one of its EntryCount slots with a non-null state, 12 distinct objects
// in all, and the named getters return the objects in the matching slots.
TEST_F(States, TableHoldsTwelveDistinctStates)
{
    StateTable table;
    std::set<StateBase*> distinct;
    for (std::size_t i = 0; i < StateTable::EntryCount; ++i) {
        ASSERT_TRUE(table.Get(StateTable::Entry(i)));
        distinct.insert(table.Get(StateTable::Entry(i)).get());
    }
    EXPECT_EQ(distinct.size(), 12u);
    EXPECT_EQ(table.GetIdleState(), table.Get(StateTable::EntryIdle).get());
    EXPECT_EQ(table.GetZoomState(), table.Get(StateTable::EntryZoom).get());
    EXPECT_EQ(table.GetInsertBallonState(), table.Get(StateTable::EntryInsertBallon).get());
}

TEST_F(States, SetIdleStateReplacesEntryTwoOnly)
{
    StateBase* before = Table().GetIdleState();
    // A null replacement is ignored, and the old idle state stays in the table.
    Table().SetIdleState(nullptr);
    EXPECT_EQ(Table().GetIdleState(), before);

    auto next = std::make_shared<RecordingState>();
    // Installing a state hands it the graph at once but neither makes it current nor enters it.
    Table().SetIdleState(next);
    EXPECT_EQ(Table().GetIdleState(), next.get());
    EXPECT_EQ(next->GetGraph(), graph.get());
    // The graph stays on the old state until it is switched.
    EXPECT_EQ(graph->GetCurrentState(), idle.get());
    EXPECT_TRUE(next->entered.empty());

    // The replaced state is still usable while it is current, whoever held it before.
    idle.reset();
    // The fixture's pointer is gone, so this call only works if the graph keeps the current state
    // alive.
    graph->GetCurrentState()->OnMouseMove(POINT{1, 1});
    // A null target goes to the table's idle state, which is now the replacement, and enters it
    // exactly once.
    graph->GetCurrentState()->ChangeState(nullptr);
    EXPECT_EQ(graph->GetCurrentState(), next.get());
    EXPECT_EQ(next->entered.size(), 1u);
}

TEST_F(States, ChangeStateSwitchesAndEntersAtTheCursor)
{
    // Origin (5, 7) with no window: the entry point is the corner (0, 0) less the origin, that is
    // (-5, -7).
    graph->SetOrigin(5, 7);
    auto other = std::make_shared<RecordingState>();
    idle->ChangeState(other.get());
    EXPECT_EQ(graph->GetCurrentState(), other.get());
    EXPECT_EQ(other->GetGraph(), graph.get());
    // Without a window the cursor is taken at the client area's corner.
    ASSERT_EQ(other->entered.size(), 1u);
    EXPECT_EQ(other->entered.back(), (POINT{-5, -7}));

    // Null: the idle state of the mode, entered anew even when it is current.
    other->ChangeState(nullptr);
    EXPECT_EQ(graph->GetCurrentState(), idle.get());
    const std::size_t entries = idle->entered.size();
    // Unlike ChangeState with the current state itself (a no-op, see the next test), a null target
    // re-enters the idle state even when it is already current.
    idle->ChangeState(nullptr);
    EXPECT_EQ(idle->entered.size(), entries + 1);

    // In mode 3 the zoom state is made current and also becomes the target of a null change, so
    // the mode decides where null leads.
    graph->SetMode(3);
    EXPECT_EQ(graph->GetCurrentState(), Table().GetZoomState());
    idle->ChangeState(other.get());
    other->ChangeState(nullptr);
    EXPECT_EQ(graph->GetCurrentState(), Table().GetZoomState());
}

// Leaving for another state drops the plain and top effects and detaches the graph from them; only
// the back effect stays installed and observed.
TEST_F(States, ChangeStateRemovesTheOverlaysButNotTheBackEffect)
{
    const auto effect = std::make_shared<Effect>();
    const auto top = std::make_shared<Effect>();
    const auto back = std::make_shared<Effect>();
    graph->SetEffect(effect);
    graph->SetTopEffect(top);
    graph->SetBackEffect(back);

    // To the current state: nothing at all.
    const std::size_t entries = idle->entered.size();
    idle->ChangeState(idle.get());
    EXPECT_EQ(idle->entered.size(), entries);
    EXPECT_EQ(graph->GetEffect(), effect);
    EXPECT_EQ(graph->GetTopEffect(), top);

    auto other = std::make_shared<RecordingState>();
    idle->ChangeState(other.get());
    EXPECT_NE(graph->GetEffect(), effect);
    EXPECT_NE(graph->GetTopEffect(), top);
    EXPECT_FALSE(Observes(*effect, graph.get()));
    EXPECT_FALSE(Observes(*top, graph.get()));
    EXPECT_EQ(graph->GetBackEffect(), back);
    EXPECT_TRUE(Observes(*back, graph.get()));
}

TEST_F(States, LeftButtonDownGivesUpTheKeyFocus)
{
    StateBase focus;
    graph->SetKeyboardState(&focus);
    StateBase plain;
    plain.SetGraph(graph.get());
    // The base state's left-button handler clears the graph's keyboard state even when that state
    // belongs to another object.
    plain.OnLButtonDown(POINT{0, 0});
    EXPECT_EQ(graph->GetKeyboardState(), nullptr);
}

TEST_F(States, PostCommandHandsTheCommandToTheWindowSink)
{
    vngGraphTest::FakeWndGraph window;
    Graph windowed;
    ASSERT_EQ(windowed.Create(&window), 0);
    StateBase* state = windowed.GetCurrentState();
    ASSERT_NE(state, nullptr);

    const auto applied = std::make_shared<NamedCmd>();
    const auto toRun = std::make_shared<NamedCmd>();
    // The first argument selects the flag the sink records: 0 gives execute false and 1 gives
    // execute true.
    state->PostCommand(0, applied);
    state->PostCommand(1, toRun);
    ASSERT_EQ(window.posted.size(), 2u);
    EXPECT_EQ(window.posted[0].command, applied);
    EXPECT_FALSE(window.posted[0].execute);
    EXPECT_EQ(window.posted[1].command, toRun);
    EXPECT_TRUE(window.posted[1].execute);

    // Entering with a window takes the window's last cursor point, less the graph's origin.
    auto other = std::make_shared<RecordingState>();
    // Cursor (50, 60) less origin (3, 4) gives the entry point (47, 56).
    windowed.SetOrigin(3, 4);
    window.cursor = POINT{50, 60};
    state->ChangeState(other.get());
    ASSERT_EQ(other->entered.size(), 1u);
    EXPECT_EQ(other->entered.back(), (POINT{47, 56}));

    // Without a window a posted command goes nowhere.
    idle->PostCommand(1, std::make_shared<NamedCmd>());
}

TEST_F(States, DragProtocol)
{
    vngGraphTest::FakeWndGraph window;
    Graph windowed;
    ASSERT_EQ(windowed.Create(&window), 0);
    RecordingDrag drag;
    drag.SetGraph(&windowed);
    // Clears whatever the window recorded before this point, so the count below covers only the
    // five mouse events.
    window.cursors.clear();

    // A move and a button-up before any button-down must not call any drag hook.
    drag.OnMouseMove(POINT{1, 1}); // not dragging
    drag.OnLButtonUp(POINT{1, 1}); // no drag to end
    EXPECT_TRUE(drag.log.empty());

    drag.OnLButtonDown(POINT{10, 20});
    // The button-down starts the drag, keeps its point as the drag start and captures the mouse
    // once.
    EXPECT_EQ(drag.IsDragging(), 1);
    EXPECT_EQ(drag.GetDragStart(), (POINT{10, 20}));
    EXPECT_EQ(window.captures, 1);
    drag.OnMouseMove(POINT{30, 40});
    EXPECT_EQ(drag.last, (POINT{30, 40}));
    drag.OnLButtonUp(POINT{30, 40});
    EXPECT_EQ(drag.IsDragging(), 0);
    EXPECT_EQ(drag.log, (std::vector<int>{0, 1, 2}));
    // Two capture releases are counted over the sequence above.
    EXPECT_EQ(window.releases, 2);
    // Every step shows the state's cursor.
    EXPECT_EQ(window.cursors, (std::vector<int>(5, 105)));
}

// Each cursor kind maps to one Qt shape; kinds the table does not name, such as 12 and 110, fall
// back to the arrow.
TEST(WndGraphCursor, KindsMapToSystemCursors)
{
    WndGraph window;
    const struct {
        int kind;
        Qt::CursorShape shape;
    } cases[] = {
        {0, Qt::ArrowCursor},        {1, Qt::ArrowCursor},      {2, Qt::WaitCursor},
        {3, Qt::CrossCursor},        {4, Qt::UpArrowCursor},    {5, Qt::SizeAllCursor},
        {7, Qt::SizeFDiagCursor},    {8, Qt::SizeBDiagCursor},  {9, Qt::SizeHorCursor},
        {10, Qt::SizeVerCursor},     {11, Qt::SizeAllCursor},   {12, Qt::ArrowCursor},
        {110, Qt::ArrowCursor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Resetting to a blank cursor first makes each check see a shape set by SetCursorKind and
        // not one left over from the previous case.
        window.setCursor(Qt::BlankCursor);
        window.SetCursorKind(c.kind);
        EXPECT_EQ(window.cursor().shape(), c.shape);
    }
}

} // namespace
