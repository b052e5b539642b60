// The data pop-up of the resting states: which channel points it lists, snapping onto the point
// under the pointer with the point animation, letting go, the graph's pop-up switch, and the
// animation's own steps.

#include "StateScene.h"

#include "core/graph/GCh.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphShapes.h"
#include "core/graph/ShapeDataPopup.h"
#include "core/graph/edit/AnimationMovePoint.h"
#include "core/graph/edit/GChState.h"
#include "core/graph/edit/GraphLegendState.h"
#include "core/graph/edit/IdleStateEffectPopupValue.h"
#include "core/graph/edit/IdleStatePopupValue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace vngGraph;
using vngGraphTest::GraphScene;
using vngGraphTest::StateScene;
using vngGraphTest::TestChannel;

namespace {

constexpr double H = 3600.0;

// The scene with sparse data: a sample every two hours, temperature 10 and humidity 40 at the
// same times, so that both lines lie on the same pixels; the temperature has a spike to 30 at
// 12:00 where the humidity stays.
struct PopupScene : StateScene {
    PopupScene()
    {
        std::vector<double> t(13, 10.0);
        t[6] = 30.0;
        scene.temperature->SetSamples(TestChannel::Series(GraphScene::T0, 2 * H, t));
        scene.humidity->SetSamples(TestChannel::Series(GraphScene::T0, 2 * H, std::vector(13, 40.0)));
        for (const auto& ch : {scene.temperature, scene.humidity})
            ch->Invalidate(Glyph::FlagRedrawPlot);
        // No shapes in the way.
        for (const std::shared_ptr<ShapeBase>& shape :
             std::initializer_list<std::shared_ptr<ShapeBase>>{scene.line, scene.textBox, scene.balloon})
            graph.GetShapes()->Remove(shape);
        Paint();
        window.ClearRecords();
    }
    // The window point of sample i of the channel.
    static POINT Sample(const GCh& channel, std::size_t i)
    {
        const PlotPoint& p = channel.GetRuns().front()[i];
        return POINT{channel.GetOriginX() + p.x, channel.GetOriginY() + p.y};
    }
    IdleStatePopupValue& Idle() const { return *static_cast<IdleStatePopupValue*>(table.GetIdleState()); }
    // Whether the idle state's pop-up is drawn: in the graph's top layer and visible.
    bool IdlePopupDrawn() const
    {
        const std::shared_ptr<IdleStateEffectPopupValue>& popup = Idle().GetPopupEffect();
        return graph.GetTopEffect() == popup && popup->IsVisible();
    }
    IdleStatePopupValue& Resting() const { return *static_cast<IdleStatePopupValue*>(Current()); }
    const IdleStateEffectPopupValue& Effect() const { return *Resting().GetPopupEffect(); }
    std::vector<QString> Names() const
    {
        std::vector<QString> names;
        for (const ShapeDataPopup::Entry& e : Effect().GetPopup()->GetEntries())
            names.push_back(e.name);
        return names;
    }
};

TEST(PopupPoint, FindsThePointInThePointersColumnOrTheNearest)
{
    PopupScene s;
    const GCh& ch = *s.scene.temperature;
    const PlotRun& run = ch.GetRuns().front();
    ASSERT_EQ(run.size(), 13u);
    const PlotPoint a = run[3];
    const PlotPoint b = run[4];
    IdleStatePopupValue& idle = s.Idle();
    PlotPoint record;
    // tol: the pick tolerance; p: the point in the channel's coordinates.
    const struct {
        const char* name;
        int tol;
        POINT p;
        int result;
        PlotPoint expected;
    } cases[] = {
        {"in a point's column, far in y", 0, {a.x, a.y - 50}, 1, a},
        {"on the point (3 pixels)", 0, {a.x, a.y - 3}, 2, a},
        {"4 pixels above it", 0, {a.x, a.y - 4}, 1, a},
        {"between two points: the nearer", 0, {a.x + 2, a.y - 50}, 3, a},
        {"nearer the second", 0, {b.x - 2, a.y - 50}, 3, b},
        {"within the tolerance", 3, {a.x + 2, a.y - 50}, 1, a},
        {"left of the run", 0, {run.front().x - 1, a.y}, 0, {}},
        {"right of the run", 0, {run.back().x + 1, a.y}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        idle.SetPickTolerance(c.tol);
        record = PlotPoint{};
        EXPECT_EQ(idle.FindPopupPoint(ch, c.p, record), c.result);
        if (c.result != 0) {
            EXPECT_EQ(record.x, c.expected.x);
            EXPECT_EQ(record.y, c.expected.y);
            EXPECT_EQ(record.time, c.expected.time);
        }
    }
    idle.SetPickTolerance(0);
    s.scene.temperature->SetFlags(s.scene.temperature->GetFlags() & ~Glyph::FlagVisible);
    EXPECT_EQ(idle.FindPopupPoint(ch, POINT{a.x, a.y}, record), 0);
}

TEST(Popup, ListsEveryChannelCrossingThePointersColumn)
{
    PopupScene s;
    const POINT p{PopupScene::Sample(*s.scene.humidity, 4).x + 5, s.Plot().top + 10};
    s.window.Move(p);
    ASSERT_EQ(s.Current(), s.table.GetIdleState());
    const IdleStateEffectPopupValue& e = s.Effect();
    EXPECT_EQ(s.graph.GetTopEffect(), s.Idle().GetPopupEffect());
    EXPECT_TRUE(e.IsVisible());
    EXPECT_EQ(e.lineX, p.x);
    EXPECT_EQ(e.pointY, p.y);
    EXPECT_EQ(e.followPointY, 0);
    RECT plot = s.Plot();
    InflateRect(plot, 1, 1);
    EXPECT_EQ(e.area, plot);
    EXPECT_EQ(e.clientRect, s.window.client);
    EXPECT_EQ(e.labelFormat, s.scene.time->GetLabelFormat());
    // Last channel first; each entry is the channel's nearest point, in window coordinates.
    ASSERT_EQ(e.GetEntries().size(), 2u);
    EXPECT_EQ(e.GetEntries()[0].x, PopupScene::Sample(*s.scene.humidity, 4).x);
    EXPECT_EQ(e.GetEntries()[0].y, PopupScene::Sample(*s.scene.humidity, 4).y);
    EXPECT_EQ(e.GetEntries()[1].time, GraphScene::T0 + 8 * H);
    EXPECT_EQ(s.Names(), (std::vector<QString>{QStringLiteral("湿度"), QStringLiteral("温度")}));
}

TEST(Popup, SnapsToThePointUnderThePointerLastChannelFirst)
{
    PopupScene s;
    // Both lines share the point at 08:00: the last channel wins.
    const POINT both = PopupScene::Sample(*s.scene.humidity, 4);
    ASSERT_EQ(both.y, PopupScene::Sample(*s.scene.temperature, 4).y);
    s.window.Move(both);
    ASSERT_EQ(s.Current(), s.table.GetChState());
    EXPECT_EQ(s.graph.GetTopEffect(), s.Resting().GetPopupEffect());
    EXPECT_EQ(s.Effect().followPointY, 1);
    EXPECT_EQ(s.Names(), (std::vector<QString>{QStringLiteral("湿度")}));

    // Only the temperature's spike at 12:00: the humidity's entry, collected first, is dropped.
    PopupScene t;
    const POINT spike = PopupScene::Sample(*t.scene.temperature, 6);
    t.window.Move(spike);
    ASSERT_EQ(t.Current(), t.table.GetChState());
    EXPECT_EQ(t.Names(), (std::vector<QString>{QStringLiteral("温度")}));
    ASSERT_EQ(t.Effect().GetEntries().size(), 1u);
    EXPECT_EQ(t.Effect().GetEntries()[0].time, GraphScene::T0 + 12 * H);
}

TEST(Popup, TheSnapSlidesThePopupAndLetsGoFiveAndAHalfPixelsAway)
{
    PopupScene s;
    const POINT spike = PopupScene::Sample(*s.scene.temperature, 6);
    s.window.Move(spike);
    IdleStatePopupValue& state = s.Resting();
    AnimationMovePoint& animation = state.GetAnimation();
    ASSERT_EQ(AnimationMovePoint::GetRunning(), &animation);
    const RECT area = s.Effect().area;
    const int y0 = (area.bottom - area.top) / 2;
    EXPECT_EQ(animation.from, (POINT{spike.x, y0}));
    EXPECT_EQ(animation.target, spike);
    EXPECT_EQ(s.Effect().pointY, y0);
    ASSERT_TRUE(s.window.timers.at(AnimationMovePoint::TimerId).running);
    EXPECT_EQ(s.window.timers.at(AnimationMovePoint::TimerId).period, 30);

    // One period a tick: 30 pixels a step while the target is under ten steps away.
    int y = y0;
    while (animation.running != 0) {
        s.window.clock += 30;
        ASSERT_TRUE(s.window.FireTimer(AnimationMovePoint::TimerId));
        y = spike.y > y ? std::min(y + 30, spike.y) : std::max(y - 30, spike.y);
        EXPECT_EQ(s.Effect().pointY, y);
    }
    EXPECT_EQ(y, spike.y);
    // The tick after arriving stops the timer.
    s.window.FireTimer(AnimationMovePoint::TimerId);
    EXPECT_FALSE(s.window.timers.at(AnimationMovePoint::TimerId).running);
    EXPECT_EQ(AnimationMovePoint::GetRunning(), nullptr);

    // Within 5 pixels the snap holds and the line follows the pointer across only.
    s.window.Move(POINT{spike.x + 5, spike.y - 5});
    EXPECT_EQ(s.Effect().followPointY, 1);
    EXPECT_EQ(s.Effect().lineX, spike.x + 5);
    EXPECT_EQ(s.Effect().pointY, spike.y);
    // Six pixels away it lets go and lists every channel again; off the line, the channel state
    // then hands back to the idle state.
    const IdleStateEffectPopupValue& channelPopup = s.Effect();
    s.window.Move(POINT{spike.x + 6, spike.y});
    EXPECT_EQ(channelPopup.followPointY, 0);
    EXPECT_EQ(channelPopup.GetEntries().size(), 2u);
    EXPECT_EQ(s.Current(), s.table.GetIdleState());
}

TEST(Popup, OneAnimationRunsAtATime)
{
    PopupScene first;
    PopupScene second;
    first.window.Move(PopupScene::Sample(*first.scene.temperature, 6));
    ASSERT_NE(AnimationMovePoint::GetRunning(), nullptr);
    second.window.Move(PopupScene::Sample(*second.scene.temperature, 6));
    // Snapped, placed, but not animated.
    EXPECT_EQ(second.Effect().followPointY, 1);
    EXPECT_TRUE(second.window.timers.empty());
    EXPECT_EQ(AnimationMovePoint::GetRunning(), &first.Resting().GetAnimation());
}

TEST(Popup, TheSwitchHidesThePopupButNotTheDispatch)
{
    PopupScene s;
    s.graph.SetPopupValueSetting(0);
    const POINT p{PopupScene::Sample(*s.scene.humidity, 4).x + 5, s.Plot().top + 10};
    s.window.Move(p);
    EXPECT_FALSE(s.Effect().IsVisible());
    s.window.Move(StateScene::Centre(*s.graph.GetLegend()));
    EXPECT_EQ(s.Current(), s.table.GetLegendState());
}

TEST(Popup, WithoutATimeAxisNothingShowsButTheDispatchWorks)
{
    PopupScene s;
    s.graph.GetAxes()->RemoveAxis(s.scene.time);
    s.Paint();
    s.window.Move(POINT{s.PlotCentre().x, s.Plot().top + 10});
    EXPECT_FALSE(s.Effect().IsVisible());
    EXPECT_TRUE(s.Effect().GetEntries().empty());
    s.window.Move(StateScene::Centre(*s.graph.GetLegend()));
    EXPECT_EQ(s.Current(), s.table.GetLegendState());
}

TEST(Popup, LeavingTheWindowRemovesItAndComingBackShowsIt)
{
    PopupScene s;
    const POINT p{s.PlotCentre().x, s.Plot().top + 10};
    s.window.Move(p);
    const std::shared_ptr<Effect> popup = s.Idle().GetPopupEffect();
    EXPECT_EQ(s.graph.GetTopEffect(), popup);
    s.window.OnMouseLeave();
    EXPECT_NE(s.graph.GetTopEffect(), popup);
    s.window.Move(p);
    EXPECT_EQ(s.graph.GetTopEffect(), popup);
    // Outside the client area (a captured drag) it is not shown either.
    s.window.Move(POINT{s.window.client.right + 10, p.y});
    EXPECT_NE(s.graph.GetTopEffect(), popup);
}

// After a zoom by the rubber band the pop-up shows the new ranges where the pointer let go, not at
// the press.
TEST(Popup, ADropShowsItWhereThePointerIsNow)
{
    PopupScene s;
    const POINT p{PopupScene::Sample(*s.scene.humidity, 6).x + 3, s.Plot().top + 10};
    s.window.Move(p);
    ASSERT_EQ(s.Effect().GetEntries().size(), 2u);
    const double before = s.Effect().GetEntries()[0].time;
    // Zoom to the first quarter of the day by a drag that starts at p.
    const POINT end{s.Plot().left + 2, p.y + 40};
    s.window.Drag(p, end);
    ASSERT_EQ(s.Current(), s.table.GetIdleState());
    EXPECT_TRUE(s.IdlePopupDrawn());
    EXPECT_EQ(s.Effect().lineX, end.x);
    ASSERT_FALSE(s.Effect().GetEntries().empty());
    EXPECT_LT(s.Effect().GetEntries()[0].time, before);
}

// Back in the idle state from a tool, the pop-up shows what a move to the resting pointer shows:
// filled for its place and the view now, never the one filled before the tool; nothing once the
// pointer left the window, or while the pop-ups are off.
TEST(Popup, BackFromAToolItShowsThePointersPlaceNow)
{
    const struct {
        const char* name;
        std::function<void(PopupScene&)> goAndComeBack;
        bool pointerLeft;
    } ways[] = {
        {"the zoom tool, a zoom, the arrow tool",
         [](PopupScene& s) {
             s.graph.SetMode(2);
             s.window.Drag(s.PlotCentre(), POINT{s.Plot().right - 20, s.PlotCentre().y});
             // The pointer goes to the tool bar for the arrow.
             s.window.OnMouseLeave();
             s.graph.SetMode(0);
         },
         true},
        {"Esc in the zoom tool",
         [](PopupScene& s) {
             s.graph.SetMode(4);
             s.window.OnKeyDown(27, 1, 0);
         },
         false},
        {"the right button in the zoom tool",
         [](PopupScene& s) {
             s.graph.SetMode(3);
             s.window.RightClick(s.PlotCentre());
         },
         false},
        {"the right button in an insert tool",
         [](PopupScene& s) {
             s.graph.SetMode(6);
             s.window.RightClick(s.PlotCentre());
         },
         false},
        {"a rectangle placed",
         [](PopupScene& s) {
             s.graph.SetMode(5);
             s.window.Drag(POINT{s.Plot().left + 20, s.Plot().bottom - 60},
                           POINT{s.Plot().left + 80, s.Plot().bottom - 20});
         },
         false},
    };
    for (const int popupsOn : {1, 0}) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(way.name) + (popupsOn != 0 ? ", pop-ups on" : ", pop-ups off"));
            PopupScene s;
            const POINT before{PopupScene::Sample(*s.scene.humidity, 4).x + 5, s.Plot().top + 10};
            s.window.Move(before);
            ASSERT_TRUE(s.IdlePopupDrawn());
            s.graph.SetPopupValueSetting(popupsOn);
            way.goAndComeBack(s);
            ASSERT_EQ(s.Current(), s.table.GetIdleState());
            EXPECT_EQ(s.IdlePopupDrawn(), popupsOn != 0 && !way.pointerLeft);
            if (s.IdlePopupDrawn()) {
                EXPECT_EQ(s.Effect().lineX, s.window.cursor.x);
                EXPECT_EQ(s.Effect().GetEntries().size(), 2u);
            }

            const POINT now{PopupScene::Sample(*s.scene.humidity, 8).x + 5, s.Plot().top + 10};
            s.window.Move(now);
            ASSERT_EQ(s.Current(), s.table.GetIdleState());
            EXPECT_EQ(s.IdlePopupDrawn(), popupsOn != 0);
            if (popupsOn != 0) {
                EXPECT_EQ(s.Effect().lineX, now.x);
                EXPECT_EQ(s.Effect().GetEntries().size(), 2u);
            }
        }
    }
}

// A change of the document while the pointer rests (the window tells the current state): the
// pop-up shows what the pointer's place gives now, as a move there shows it, and a slide toward a
// point of the past stops; after the pointer left the window nothing comes back.
TEST(Popup, AChangeUnderTheRestingPointerFillsItAnewOrHidesIt)
{
    const auto change = [](PopupScene& s, const std::shared_ptr<TestChannel>& channel, std::vector<double> values) {
        channel->SetSamples(TestChannel::Series(GraphScene::T0, 2 * H, values));
        channel->Invalidate(Glyph::FlagRedrawPlot);
        s.window.OnGraphChanged();
    };
    std::vector<double> lowSpike(13, 10.0);
    lowSpike[6] = 20.0;

    // Across both lines: the humidity's entry takes its new value and its marker the new point.
    PopupScene across;
    const POINT p{PopupScene::Sample(*across.scene.humidity, 4).x + 5, across.Plot().top + 10};
    across.window.Move(p);
    change(across, across.scene.humidity, std::vector(13, 45.0));
    ASSERT_TRUE(across.IdlePopupDrawn());
    ASSERT_EQ(across.Effect().GetEntries().size(), 2u);
    EXPECT_EQ(across.Effect().GetEntries()[0].value, 45.0);
    EXPECT_EQ(across.Effect().GetEntries()[0].y, PopupScene::Sample(*across.scene.humidity, 4).y);

    // Snapped on the spike and sliding there: the spike lowered, the pointer is on no line; the
    // slide stops, and the idle state lists both lines in the pointer's column.
    PopupScene spike;
    const POINT top = PopupScene::Sample(*spike.scene.temperature, 6);
    spike.window.Move(top);
    ASSERT_NE(AnimationMovePoint::GetRunning(), nullptr);
    change(spike, spike.scene.temperature, lowSpike);
    EXPECT_EQ(AnimationMovePoint::GetRunning(), nullptr);
    EXPECT_EQ(spike.Current(), spike.table.GetIdleState());
    ASSERT_TRUE(spike.IdlePopupDrawn());
    EXPECT_EQ(spike.Effect().followPointY, 0);
    EXPECT_EQ(spike.Effect().lineX, top.x);
    ASSERT_EQ(spike.Effect().GetEntries().size(), 2u);
    EXPECT_EQ(spike.Effect().GetEntries()[1].value, 20.0);

    PopupScene left;
    left.window.Move(p);
    left.window.OnMouseLeave();
    change(left, left.scene.humidity, std::vector(13, 45.0));
    EXPECT_FALSE(left.IdlePopupDrawn());
}

TEST(Animation, StepsByWholeStepsTowardTheTarget)
{
    vngGraphTest::FakeWndGraph window;
    AnimationMovePoint a;
    EXPECT_FALSE(a.Start()); // no window
    a.window = &window;
    a.step = 30;
    a.from = POINT{10, 0};
    a.target = POINT{10, 300};
    ASSERT_TRUE(a.Start());
    EXPECT_FALSE(a.Start());
    EXPECT_EQ(a.xDirection, 0);
    EXPECT_EQ(a.yDirection, 1);
    // Far away (ten steps) the step grows with the distance; near, one step a period; two
    // periods elapsed move two steps.
    const struct {
        int elapsed;
        int y;
    } ticks[] = {{30, 60}, {30, 90}, {60, 150}, {30, 180}, {200, 300}};
    for (const auto& t : ticks) {
        window.clock += t.elapsed;
        a.OnTimer();
        EXPECT_EQ(a.position, (POINT{10, t.y}));
    }
    EXPECT_EQ(a.running, 0);

    AnimationMovePoint other;
    other.window = &window;
    EXPECT_FALSE(other.Start()); // a finished animation runs until its next tick
    a.OnTimer();
    EXPECT_EQ(AnimationMovePoint::GetRunning(), nullptr);
    EXPECT_TRUE(other.Start());
    EXPECT_EQ(AnimationMovePoint::GetRunning(), &other);
}

TEST(Animation, GoingAwayStopsTheTimer)
{
    vngGraphTest::FakeWndGraph window;
    {
        AnimationMovePoint a;
        a.window = &window;
        a.target = POINT{0, 100};
        ASSERT_TRUE(a.Start());
    }
    EXPECT_EQ(AnimationMovePoint::GetRunning(), nullptr);
    EXPECT_FALSE(window.timers.at(AnimationMovePoint::TimerId).running);
}

} // namespace
