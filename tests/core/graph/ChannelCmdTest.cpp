// The channel commands: do, undo and redo of adding, deleting, showing and hiding channels and of
// keeping the displayed ranges, and the refusals that leave the graph unchanged.

#include "ChannelGraphFixture.h"
#include "DrawerCanvas.h"
#include "MementoFixture.h"
#include "TestChannel.h"

#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/GCh.h"
#include "core/graph/GraphChannels.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/edit/Cmd.h"
#include "core/graph/edit/GraphCmdAddCh.h"
#include "core/graph/edit/GraphCmdDeleteCh.h"
#include "core/graph/edit/GraphCmdKeepDisplayRange.h"
#include "core/graph/edit/GraphCmdSetVisibleCh.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

using mementoFixture::SeriousErrorMessage;
using vngGraph::Axis;
using vngGraph::GCh;
using vngGraph::Glyph;
using vngGraph::GraphCmdAddCh;
using vngGraph::GraphCmdDeleteCh;
using vngGraph::GraphCmdKeepDisplayRange;
using vngGraph::GraphCmdSetVisibleCh;
using vngGraphTest::AxisRanges;
using vngGraphTest::RangesOf;
using vngGraphTest::TestChannel;

namespace {

using ChannelList = std::vector<std::shared_ptr<GCh>>;

// The sender a glyph's notifications carry.
vngGraph::Sender* SenderOf(Glyph& glyph)
{
    // Going through Subject fixes which base address is taken, so the pointer compares equal to
    // the senders that the watcher records.
    return static_cast<vngGraph::Subject*>(&glyph);
}

// The fixture provides a graph with the axes timeX, left1, left2 and right1. Tied makes a channel
// bound to given axes without adding it to the graph, and AddChannel adds one at once.
class ChannelCmdTest : public vngGraphTest::ChannelGraphFixture {
protected:
    // Samples at times 10 .. 40 with values low .. high.
    static std::vector<vngGraph::ChSample> Data(double low, double high)
    {
        // Four samples 10 apart from time 10; Data(200, 400) gives 200, 300, 400, 200, so the
        // channel's minimum is low and its maximum high.
        return TestChannel::Series(10, 10, {low, (low + high) / 2, high, low});
    }
    AxisRanges AutoRanges(const std::shared_ptr<Axis>& axis) const
    {
        // The whole range and the displayed range are both CalcAutoRange's result, so the whole
        // automatic range is shown.
        const auto [minimum, maximum] = vngGraph::GraphStuff::CalcAutoRange(axis);
        return {minimum, maximum, minimum, maximum};
    }
    std::size_t LegendItems() const { return graph->GetLegend()->GetItems().size(); }
    ChannelList List() const { return Channels(); }
};

TEST_F(ChannelCmdTest, AddIntoAnEmptyGraphShowsTheAutomaticRange)
{
    const auto a = Tied(Data(200, 400), timeX, left1);
    const auto b = Tied(Data(-30, 10), timeX, right1);
    // left2 carries no channel, so the add must leave its ranges alone.
    const AxisRanges leftBefore = RangesOf(*left2);
    GraphCmdAddCh add({a, b}, graph);
    add.Do();

    EXPECT_EQ(List(), (ChannelList{a, b}));
    EXPECT_EQ(a->GetParent(), graph.get());
    EXPECT_EQ(LegendItems(), 2u);
    EXPECT_EQ(RangesOf(*timeX), AutoRanges(timeX));
    EXPECT_EQ(RangesOf(*left1), AutoRanges(left1));
    EXPECT_EQ(RangesOf(*right1), AutoRanges(right1));
    // The automatic range covers at least the channel's maximum of 400.
    EXPECT_GE(RangesOf(*left1).rangeMax, 400.0);
    EXPECT_EQ(RangesOf(*left2), leftBefore);
}

TEST_F(ChannelCmdTest, AddBesideOtherChannelsKeepsTheDisplayRange)
{
    AddChannel(Data(0, 50), timeX, left1);
    // A zoom on an axis that already has a channel: the add refits the whole range but keeps
    // 20..60 shown.
    left1->SetRange(0, 100);
    left1->SetDisplayRange(20, 60);
    const auto added = Tied(Data(50, 90), timeX, left1);
    GraphCmdAddCh add({added}, graph);
    add.Do();
    const AxisRanges now = RangesOf(*left1);
    const AxisRanges automatic = AutoRanges(left1);
    EXPECT_EQ(now.rangeMin, automatic.rangeMin);
    EXPECT_EQ(now.rangeMax, automatic.rangeMax);
    EXPECT_EQ(now.displayMin, 20.0);
    EXPECT_EQ(now.displayMax, 60.0);
}

TEST_F(ChannelCmdTest, AddUndoRedoRestoresRangesAndTiesTheChannelsAgain)
{
    const AxisRanges before = RangesOf(*left1);
    const auto a = Tied(Data(200, 400), timeX, left1);
    GraphCmdAddCh add({a}, graph);
    add.Do();
    const AxisRanges after = RangesOf(*left1);

    // Undo removes the channel, unties both its axes and gives back the range from before.
    add.UndoOnce();
    EXPECT_TRUE(List().empty());
    EXPECT_EQ(LegendItems(), 0u);
    EXPECT_FALSE(a->GetAxisX());
    EXPECT_FALSE(a->GetAxisY());
    EXPECT_EQ(RangesOf(*left1), before);

    // The redo applies the ranges of the first run, whatever the data are now.
    a->SetSamples(Data(0, 1));
    // The new samples 0..1 would fit a much smaller range, so matching after shows that the
    // recorded range is used.
    add.Do();
    EXPECT_EQ(List(), (ChannelList{a}));
    EXPECT_EQ(a->GetAxisX(), timeX);
    EXPECT_EQ(a->GetAxisY(), left1);
    EXPECT_EQ(RangesOf(*left1), after);
    EXPECT_EQ(LegendItems(), 1u);
}

TEST_F(ChannelCmdTest, AddOnAxesWithoutAutomaticRangeChangesNoRange)
{
    // Automatic range is off on both axes the channel is tied to, so neither do nor undo may move
    // them.
    left1->SetAutoRange(0);
    timeX->SetAutoRange(0);
    const AxisRanges leftBefore = RangesOf(*left1);
    const AxisRanges timeBefore = RangesOf(*timeX);
    const auto a = Tied(Data(200, 400), timeX, left1);
    GraphCmdAddCh add({a}, graph);
    add.Do();
    EXPECT_EQ(RangesOf(*left1), leftBefore);
    EXPECT_EQ(RangesOf(*timeX), timeBefore);
    add.UndoOnce();
    EXPECT_TRUE(List().empty());
    EXPECT_EQ(RangesOf(*left1), leftBefore);
}

TEST_F(ChannelCmdTest, AddRefusalsLeaveTheGraphUnchanged)
{
    const auto listed = AddChannel(Data(0, 1), timeX, left1);
    const auto fresh = Tied(Data(0, 1), timeX, left1);
    const auto untied = TestChannel::Make(Data(0, 1));
    // Tied to an X axis only, so adding it must be refused.
    untied->SetAxisX(timeX);
    const AxisRanges before = RangesOf(*left1);

    // The constructor refuses a null graph and an empty channel list at once.
    EXPECT_EQ(SeriousErrorMessage([&] { GraphCmdAddCh({fresh}, nullptr); }),
              "serious error:GraphCmdAddCh(50)");
    EXPECT_EQ(SeriousErrorMessage([&] { GraphCmdAddCh({}, graph); }),
              "serious error:GraphCmdAddCh(55)");

    // Each Do below is refused partway through: a channel without a Y axis, a null entry, a
    // channel already in the graph, and one listed twice. fresh comes first each time, yet it ends
    // up neither listed nor parented.
    GraphCmdAddCh withoutAxis({fresh, untied}, graph);
    EXPECT_EQ(SeriousErrorMessage([&] { withoutAxis.Do(); }), "serious error:GraphCmdAddCh(187)");
    GraphCmdAddCh withNull({fresh, nullptr}, graph);
    EXPECT_EQ(SeriousErrorMessage([&] { withNull.Do(); }), "serious error:GraphCmdAddCh(187)");
    GraphCmdAddCh alreadyIn({fresh, listed}, graph);
    EXPECT_EQ(SeriousErrorMessage([&] { alreadyIn.Do(); }), "serious error:GraphChannels(99)");
    GraphCmdAddCh twice({fresh, fresh}, graph);
    EXPECT_EQ(SeriousErrorMessage([&] { twice.Do(); }), "serious error:GraphChannels(99)");

    EXPECT_EQ(List(), (ChannelList{listed}));
    EXPECT_EQ(RangesOf(*left1), before);
    EXPECT_EQ(fresh->GetParent(), nullptr);
    // A refused Do leaves the command in the undone state.
    EXPECT_EQ(alreadyIn.GetState(), Cmd::StateUndone);
}

TEST_F(ChannelCmdTest, DoTwiceAndUndoOfAnUndoneCommandAreRefused)
{
    const auto a = Tied(Data(0, 1), timeX, left1);
    GraphCmdAddCh add({a}, graph);
    // Undo before any Do is refused, and so is a second Do; the graph keeps its one channel.
    EXPECT_EQ(SeriousErrorMessage([&] { add.UndoOnce(); }), "serious error:Cmd(117)");
    add.Do();
    EXPECT_EQ(SeriousErrorMessage([&] { add.Do(); }), "serious error:Cmd(84)");
    EXPECT_EQ(List(), (ChannelList{a}));
}

TEST_F(ChannelCmdTest, DeleteRemovesFromTheTopAndUndoPutsEveryChannelBack)
{
    std::vector<std::shared_ptr<TestChannel>> ch;
    // Even i go on right1 and odd i on left2, so ch[1] and ch[3] share left2.
    for (int i = 0; i < 5; ++i)
        ch.push_back(AddChannel(Data(i, i + 10), timeX, i % 2 ? left2 : right1));
    const ChannelList original = List();

    // Positions 3 and 1 are given out of order; both are removed, leaving ch[0], ch[2] and ch[4].
    GraphCmdDeleteCh del({3, 1}, false, graph);
    del.Do();
    EXPECT_EQ(List(), (ChannelList{ch[0], ch[2], ch[4]}));
    EXPECT_FALSE(ch[1]->GetAxisY());
    EXPECT_EQ(LegendItems(), 3u);

    // Undo puts each channel back at its old position and ties it to its axes and to the graph
    // again.
    del.UndoOnce();
    EXPECT_EQ(List(), original);
    EXPECT_EQ(ch[1]->GetAxisY(), left2);
    EXPECT_EQ(ch[3]->GetAxisY(), left2);
    EXPECT_EQ(ch[3]->GetAxisX(), timeX);
    EXPECT_EQ(ch[1]->GetParent(), graph.get());
    EXPECT_EQ(LegendItems(), 5u);

    del.Do();
    EXPECT_EQ(List(), (ChannelList{ch[0], ch[2], ch[4]}));
}

TEST_F(ChannelCmdTest, DeleteWithRefitFitsTheRangeAndKeepsTheDisplayWhereItFits)
{
    AddChannel(Data(0, 100), timeX, left1);
    AddChannel(Data(0, 1000), timeX, left1);
    // The whole range -100..1100 and the displayed range 10..900 are set by hand and are wider
    // than the data need.
    left1->SetRange(-100, 1100);
    left1->SetDisplayRange(10, 900);
    const AxisRanges before = RangesOf(*left1);

    // Without refit the ranges stay exactly as they were.
    GraphCmdDeleteCh keep({1}, false, graph);
    keep.Do();
    EXPECT_EQ(RangesOf(*left1), before);
    keep.UndoOnce();

    // With refit, deleting the 0..1000 channel fits the range to the 0..100 channel that remains.
    GraphCmdDeleteCh refit({1}, true, graph);
    refit.Do();
    const AxisRanges now = RangesOf(*left1);
    const AxisRanges automatic = AutoRanges(left1);
    EXPECT_EQ(now.rangeMin, automatic.rangeMin);
    EXPECT_EQ(now.rangeMax, automatic.rangeMax);
    EXPECT_EQ(now.displayMin, 10.0);               // still inside
    EXPECT_EQ(now.displayMax, automatic.rangeMax); // was beyond the new range
    // Confirms that 900 really lay beyond the new range, so the clip above was exercised.
    ASSERT_LT(automatic.rangeMax, 900.0);

    refit.UndoOnce();
    EXPECT_EQ(RangesOf(*left1), before);
}

TEST_F(ChannelCmdTest, DeleteRefusesBadPositionsBeforeChangingAnything)
{
    AddChannel(Data(0, 1), timeX, left1);
    AddChannel(Data(0, 1), timeX, left1);
    const ChannelList original = List();
    EXPECT_EQ(SeriousErrorMessage([&] { GraphCmdDeleteCh({0}, false, nullptr); }),
              "serious error:GraphCmdDeleteCh(46)");
    EXPECT_EQ(SeriousErrorMessage([&] { GraphCmdDeleteCh({}, false, graph); }),
              "serious error:GraphCmdDeleteCh(51)");
    // With two channels, 2 is out of range, -1 is negative and 1 is repeated; each list is refused
    // on Do and changes no channel, even the valid position beside the bad one.
    for (const std::vector<int>& bad : {std::vector<int>{0, 2}, {-1, 1}, {1, 1}}) {
        GraphCmdDeleteCh del(bad, true, graph);
        EXPECT_EQ(SeriousErrorMessage([&] { del.Do(); }), "serious error:GraphCmdDeleteCh(95)");
        EXPECT_EQ(List(), original);
    }
}

TEST_F(ChannelCmdTest, SetVisibleHidesShowsAndReRangesTheAutomaticAxes)
{
    AddChannel(Data(0, 10), timeX, left1);
    const auto b = AddChannel(Data(500, 900), timeX, left1);

    // Hides channel 1, which spans 500..900; IsEffective already holds before Do.
    GraphCmdSetVisibleCh hide({1}, 0, graph);
    EXPECT_TRUE(hide.IsEffective());
    hide.Do();
    EXPECT_FALSE(b->IsVisible());
    EXPECT_EQ(LegendItems(), 1u);
    // The automatic range now follows the visible channel only.
    EXPECT_EQ(RangesOf(*left1), AutoRanges(left1));
    // The remaining channel spans 0..10, so the range maximum drops below 500.
    EXPECT_LT(RangesOf(*left1).rangeMax, 500.0);

    hide.UndoOnce();
    EXPECT_TRUE(b->IsVisible());
    EXPECT_EQ(LegendItems(), 2u);
    EXPECT_EQ(RangesOf(*left1), AutoRanges(left1));
    EXPECT_GE(RangesOf(*left1).rangeMax, 900.0);

    // Showing a visible channel still re-ranges its axes.
    left1->SetRange(0, 5);
    // The range is forced to 0..5 first, so the re-range shows although the channel's bit does not
    // change.
    GraphCmdSetVisibleCh show({1}, 1, graph);
    show.Do();
    EXPECT_EQ(RangesOf(*left1), AutoRanges(left1));
}

TEST_F(ChannelCmdTest, SetVisibleTellsTheObserversOfAChannelWhoseBitChanges)
{
    // Automatic range is off, so the only notifications come from the visibility change.
    timeX->SetAutoRange(0);
    left1->SetAutoRange(0);
    const auto a = AddChannel(Data(0, 10), timeX, left1);
    const auto b = AddChannel(Data(0, 10), timeX, left1);
    RecordingObserver watcher;
    a->Attach(&watcher);
    b->Attach(&watcher);
    // a starts visible and b hidden, so showing both changes only b.
    a->SetFlags(Glyph::FlagVisible);
    b->SetFlags(0);

    GraphCmdSetVisibleCh show({0, 1}, 1, graph);
    show.Do();
    EXPECT_TRUE(b->IsVisible());
    // Exactly one notification, from b, with this flag word.
    EXPECT_EQ(watcher.flags, (std::vector<std::uint32_t>{0x44}));
    EXPECT_EQ(watcher.senders, (std::vector<vngGraph::Sender*>{SenderOf(*b)}));
    // Only the observers hear of it; the channel's own word keeps its bits.
    EXPECT_EQ(b->GetFlags(), Glyph::FlagVisible);

    watcher.Clear();
    // Undo hides b again and again only b is heard from; a stays visible.
    show.UndoOnce();
    EXPECT_TRUE(a->IsVisible());
    EXPECT_FALSE(b->IsVisible());
    EXPECT_EQ(watcher.senders, (std::vector<vngGraph::Sender*>{SenderOf(*b)}));
    // Detached before the watcher goes out of scope, because the graph keeps the channels alive.
    a->Detach(&watcher);
    b->Detach(&watcher);
}

TEST_F(ChannelCmdTest, SetVisibleWithABadPositionChangesNoChannel)
{
    const auto a = AddChannel(Data(0, 10), timeX, left1);
    const auto b = AddChannel(Data(0, 10), timeX, left1);
    // A null graph is refused at construction.
    EXPECT_EQ(SeriousErrorMessage([&] { GraphCmdSetVisibleCh({0}, 0, nullptr); }),
              "serious error:GraphCmdSetVisibleCh(29)");
    // Position 2 lies past the two channels, and the refusal comes before 0 and 1 are hidden.
    GraphCmdSetVisibleCh bad({0, 1, 2}, 0, graph);
    EXPECT_EQ(SeriousErrorMessage([&] { bad.Do(); }), "serious error:GraphCmdSetVisibleCh(47)");
    EXPECT_TRUE(a->IsVisible());
    EXPECT_TRUE(b->IsVisible());

    // An empty list changes nothing but rebuilds the legend.
    graph->GetLegend()->SetItems({});
    GraphCmdSetVisibleCh none({}, 0, graph);
    none.Do();
    EXPECT_EQ(LegendItems(), 2u);
}

TEST_F(ChannelCmdTest, KeepDisplayRangeKeepsWhatTheAxesShowed)
{
    AddChannel(Data(0, 10), timeX, left1);
    AddChannel(Data(500, 900), timeX, left1);
    // The whole range is wide, and the zoom 2..8 lies inside the first channel's 0..10.
    left1->SetRange(-100, 1000);
    left1->SetDisplayRange(2, 8);
    const AxisRanges before = RangesOf(*left1);
    const AxisRanges rightBefore = RangesOf(*right1);

    // The factory wraps the visibility command in a GraphCmdKeepDisplayRange.
    const auto hide = vngGraph::GraphStuff::CreateCmdSetVisibleCh(graph, {1}, 0);
    ASSERT_TRUE(std::dynamic_pointer_cast<GraphCmdKeepDisplayRange>(hide));
    hide->Do();
    const AxisRanges hidden = RangesOf(*left1);
    // Hiding the 500..900 channel refits the whole range, but 2..8 stays shown; right1, which
    // neither channel uses, keeps its ranges.
    EXPECT_EQ(hidden.rangeMax, AutoRanges(left1).rangeMax);
    EXPECT_EQ(hidden.displayMin, 2.0);
    EXPECT_EQ(hidden.displayMax, 8.0);
    EXPECT_EQ(RangesOf(*right1), rightBefore);

    // Undo brings back the ranges from before, and redo gives exactly the hidden ones again.
    hide->UndoOnce();
    EXPECT_EQ(RangesOf(*left1), before);
    hide->Do();
    EXPECT_EQ(RangesOf(*left1), hidden);
}

// What an axis holds of a user's view: its whole and displayed range and its cursors A and B.
struct AxisView {
    AxisRanges ranges;
    double cursor1, cursor2;
    // Defaulted equality lets EXPECT_EQ compare whole views and vectors of them.
    friend bool operator==(const AxisView&, const AxisView&) = default;
};

// gtest uses this printer for an AxisView in failure messages; it reuses the printer for
// AxisRanges.
void PrintTo(const AxisView& v, std::ostream* os)
{
    vngGraphTest::PrintTo(v.ranges, os);
    *os << " cursors " << v.cursor1 << ", " << v.cursor2;
}

AxisView ViewOf(const Axis& axis)
{
    const vngGraph::AxisCursor& cursor = *axis.GetAxisCursor();
    return {RangesOf(axis), cursor.GetCursor1(), cursor.GetCursor2()};
}

// The commands that give axes their automatic range, on a zoomed Y axis and a time axis shown
// whole, each with its cursors inside: an axis whose range stays keeps its zoom and its cursors;
// one whose range changes keeps what it showed as far as the new range allows and has its
// cursors at the new range's ends. Undo gives back every axis as it was, redo as the command
// left it.
TEST_F(ChannelCmdTest, ARangeLeftAsItWasKeepsItsZoomAndItsCursors)
{
    struct Row {
        const char* name;
        // Each row builds its command fresh, after the previous row has been undone.
        std::function<std::shared_ptr<Cmd>()> make;
        bool rangeChanges;  // of left1; the others' ranges stay
    };
    const std::vector<Row> rows{
        {"hiding a channel inside the other's range",
         [&] { return vngGraph::GraphStuff::CreateCmdSetVisibleCh(graph, {1}, 0); }, false},
        {"showing a channel that is shown",
         [&] { return vngGraph::GraphStuff::CreateCmdSetVisibleCh(graph, {1}, 1); }, false},
        {"hiding the channel that spans the range",
         [&] { return vngGraph::GraphStuff::CreateCmdSetVisibleCh(graph, {0}, 0); }, true},
        {"adding a channel inside the range",
         [&] {
             return std::make_shared<GraphCmdAddCh>(ChannelList{Tied(Data(300, 500), timeX, left1)},
                                                    graph);
         },
         false},
        {"adding a channel beyond the range",
         [&] {
             return std::make_shared<GraphCmdAddCh>(
                 ChannelList{Tied(Data(-500, 2000), timeX, left1)}, graph);
         },
         true},
        {"deleting a channel inside the range",
         [&] { return std::make_shared<GraphCmdDeleteCh>(std::vector{1}, true, graph); }, false},
        {"deleting the channel that spans the range",
         [&] { return std::make_shared<GraphCmdDeleteCh>(std::vector{0}, true, graph); }, true},
        {"the automatic range the axis has",
         [&] { return vngGraph::GraphStuff::CreateCmdAutoAxisRange(graph, left1); }, false},
    };
    // Every axis of the fixture is compared, so each row also shows that the axes it does not
    // touch stay as they were.
    const std::vector<std::shared_ptr<Axis>> axes{timeX, left1, left2, right1};
    const auto views = [&] {
        std::vector<AxisView> all;
        for (const std::shared_ptr<Axis>& axis : axes)
            all.push_back(ViewOf(*axis));
        return all;
    };
    // Channel 0 spans 0..1000, and channel 1, at 400..600, lies inside it.
    AddChannel(Data(0, 1000), timeX, left1);
    AddChannel(Data(400, 600), timeX, left1);
    for (const std::shared_ptr<Axis>& axis : {timeX, left1}) {
        const auto [minimum, maximum] = vngGraph::GraphStuff::CalcAutoRange(axis);
        axis->SetRange(minimum, maximum);
        // Cursors sit at one third and two thirds of the range: for 0..1200 they would be at 400
        // and 800.
        axis->GetAxisCursor()->SetCursor1(minimum + (maximum - minimum) / 3);
        axis->GetAxisCursor()->SetCursor2(maximum - (maximum - minimum) / 3);
    }
    // left1 is zoomed to 250..750, while timeX stays shown whole.
    left1->SetDisplayRange(250, 750);
    const std::vector<AxisView> before = views();

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::shared_ptr<Cmd> command = row.make();
        command->Do();
        std::vector<AxisView> expected = before;
        if (row.rangeChanges) {
            const auto [minimum, maximum] = vngGraph::GraphStuff::CalcAutoRange(left1);
            // If the automatic range equalled the old one, the expectation built below would test
            // nothing.
            ASSERT_NE(std::make_pair(minimum, maximum),
                      std::make_pair(before[1].ranges.rangeMin, before[1].ranges.rangeMax));
            // A changed range clips the old 250..750 display to the new range and puts the cursors
            // at its two ends.
            expected[1] = {{minimum, maximum, std::max(250.0, minimum), std::min(750.0, maximum)},
                           minimum,
                           maximum};
        }
        const std::vector<AxisView> after = views();
        EXPECT_EQ(after, expected);
        // Undo, redo, then undo again; the last step is an ASSERT because a wrong state would
        // spoil every later row.
        command->UndoOnce();
        EXPECT_EQ(views(), before) << "undone";
        command->Do();
        EXPECT_EQ(views(), after) << "redone";
        command->UndoOnce();
        ASSERT_EQ(views(), before) << "undone again, for the next row";
    }
}

TEST_F(ChannelCmdTest, KeepDisplayRangeAroundACommandThatChangesNoAxis)
{
    // A command that is done but changes nothing.
    struct Nothing : Cmd {
        // A command with only a name, whose Do and Undo touch no axis.
        Nothing() : Cmd(QStringLiteral("Nothing")) {}
    };
    const auto inner = std::make_shared<Nothing>();
    // Any range change seen after Do or Undo must come from the wrapper, since the inner command
    // makes none.
    GraphCmdKeepDisplayRange keep(graph, inner);
    left1->SetRange(0, 10);
    keep.Do();
    EXPECT_TRUE(keep.IsEffective());
    left1->SetRange(5, 6); // redo and undo must leave this alone
    keep.UndoOnce();
    keep.Do();
    // SetRange(5, 6) set the display to 5..6 as well, and neither undo nor redo moved either.
    EXPECT_EQ(RangesOf(*left1), (AxisRanges{5, 6, 5, 6}));

    // A null graph and a null inner command are each refused at construction.
    EXPECT_EQ(SeriousErrorMessage([&] { GraphCmdKeepDisplayRange(nullptr, inner); }),
              "serious error:GraphCmdKeepDisplayRange(42)");
    EXPECT_EQ(SeriousErrorMessage([&] { GraphCmdKeepDisplayRange(graph, nullptr); }),
              "serious error:GraphCmdKeepDisplayRange(46)");
}

} // namespace
