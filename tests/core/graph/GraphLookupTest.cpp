/*
 * Tests the graph lookup helpers one at a time: closeness of a point to a segment, carriage-return
 * stripping, converting to a glyph's local coordinates, finding channels and axes by position and
 * id, nearest sample times, showing whole ranges, and choosing default shape axes. The tests that
 * need a graph use GraphStuffFixture, and AddAxis and AddChannel build that graph up call by call.
 * Because of this, the order of those calls decides the indexes and ids each check expects. The
 * remaining tests build their own glyphs or inputs.
 */
#include "core/graph/GraphStuff.h"

#include "core/graph/Axis.h"
#include "core/graph/GlyphInt.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphChannels.h"
#include "core/graph/GraphFrame.h"
#include "core/graph/ScrollBar.h"
#include "tests/core/graph/GraphStuffFixture.h"
#include "tests/core/graph/TestChannel.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

namespace {

using vngGraph::Axis;
using vngGraphTest::TestChannel;
namespace GraphStuff = vngGraph::GraphStuff;

using GraphLookupTest = vngGraphTest::GraphStuffFixture;

// The cases show two conditions. The point must lie inside the segment's bounding box grown by 5
// on every side, and it must also lie close to the line itself. For example, (60, 40) is inside
// the box of (0,0)-(100,100) but too far from the diagonal.
TEST(GraphLookup, IsPointNearSegment)
{
    const struct {
        int x1, y1, x2, y2, px, py;
        bool near;
    } cases[] = {
        {0, 0, 100, 0, 50, 4, true},      // horizontal, inside the grown box
        {0, 0, 100, 0, 50, 6, false},     // horizontal, outside it
        {0, 0, 100, 0, -5, 0, true},      // box edge
        {0, 0, 100, 0, -6, 0, false},     // past the end
        {0, 0, 0, 100, 3, 50, true},      // vertical
        {0, 0, 100, 100, 50, 50, true},   // on a diagonal
        {0, 0, 100, 100, 52, 48, true},   // next to it
        {0, 0, 100, 100, 60, 40, false},  // inside the box, far from the line
        {100, 0, 0, 100, 50, 50, true},   // the other diagonal
        {100, 0, 0, 100, 20, 20, false},
        {0, 0, 100, 50, 50, 25, true},
        {0, 0, 100, 50, 50, 35, false},
        {0, 0, 100, 100, 106, 50, false}, // more than 5 pixels outside the box
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, true},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MIN, false},
        {0, 0, 10, 10, INT_MAX, INT_MAX, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << ","
                                        << c.y2 << ") at (" << c.px << "," << c.py << ")");
        // The INT_MIN and INT_MAX cases require the right answer where growing the box by 5, or
        // taking coordinate differences, would go past int's range.
        EXPECT_EQ(vngGraph::IsPointNearSegment(c.x1, c.y1, c.x2, c.y2, c.px, c.py), c.near);
    }
}

// Only a CR directly followed by LF is dropped. In "\r\r\n" the first CR is followed by another CR
// and stays, while the second goes, which leaves "\r\n". A trailing CR, or one that comes after an
// LF, is kept.
TEST(GraphLookup, RemoveCarriageReturns)
{
    const struct {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"a\r\nb\rc", u"a\nb\rc"},
        {u"\r\n\r\n", u"\n\n"},
        {u"\r\r\n", u"\r\n"},
        {u"end\r", u"end\r"},
        {u"\n\r", u"\n\r"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        // The UTF-16 literals become QStrings, so the comparison is between QString values, and
        // the trace shows the input.
        const QString in = QString::fromUtf16(c.in);
        SCOPED_TRACE(in.toStdString());
        EXPECT_EQ(vngGraph::RemoveCarriageReturns(in), QString::fromUtf16(c.out));
    }
}

// Every origin from the leaf up to the root is subtracted. For x: 300 - 5 (root) - 100 (middle) -
// (-10) (leaf) = 205. For y: 400 - 7 - 200 - 30 = 163.
TEST(GraphLookup, ToLocalSubtractsTheOriginsUpTheParentChain)
{
    vngGraph::GlyphInt root(nullptr);
    vngGraph::GlyphInt middle(&root);
    vngGraph::GlyphInt leaf(&middle);
    root.SetOrigin(5, 7);
    middle.SetOrigin(100, 200);
    leaf.SetOrigin(-10, 30);

    POINT point{300, 400};
    leaf.ToLocal(point);
    EXPECT_EQ(point.x, 300 - 5 - 100 + 10);
    EXPECT_EQ(point.y, 400 - 7 - 200 - 30);

    // A parent that is no glyph ends the walk.
    struct Plain : vngGraph::Observer {
    } notAGlyph;
    // The parent is an Observer but not a GlyphInt, so only the orphan's own origin (1, 2) is
    // taken off. (10, 10) becomes (9, 8).
    vngGraph::GlyphInt orphan(&notAGlyph);
    orphan.SetOrigin(1, 2);
    point = POINT{10, 10};
    orphan.ToLocal(point);
    EXPECT_EQ(point.x, 9);
    EXPECT_EQ(point.y, 8);
}

// Channels are found by their place in the order AddChannel added them. Index 2 is one past the
// last channel and -1 is before the first, and both answer null.
TEST_F(GraphLookupTest, ChannelsByPosition)
{
    const auto x = AddAxis(Axis::TypeTimeX);
    const auto y = AddAxis(Axis::TypeLeftY);
    const auto y2 = AddAxis(Axis::TypeRightY);
    const auto a = AddChannel(x, y);
    const auto b = AddChannel(x, y2);

    EXPECT_EQ(GraphStuff::FindChannelGlyph(*graph, 0), a);
    EXPECT_EQ(GraphStuff::FindChannelGlyph(*graph, 1), b);
    EXPECT_EQ(GraphStuff::FindChannelGlyph(*graph, 2), nullptr);
    EXPECT_EQ(GraphStuff::FindChannelGlyph(*graph, -1), nullptr);

    // The result is the X and Y axes the channel was added with. An index that names no channel
    // gives a default-constructed AxisPair.
    EXPECT_EQ(GraphStuff::GetChannelAxes(*graph, 1), GraphStuff::AxisPair(x, y2));
    EXPECT_EQ(GraphStuff::GetChannelAxes(*graph, 2), GraphStuff::AxisPair());
}

// As the table shows, ids follow the order axes of a type were added. The time X axis is 10, the
// two left Y axes are 20 and 21, the right Y axis is 30 and the value X axis is 40. Ids next to
// these, negative ids and the int limits name no axis.
TEST_F(GraphLookupTest, FindAxisByIdAnswersNoAxisForAnIdThatNamesNone)
{
    const auto t0 = AddAxis(Axis::TypeTimeX);
    const auto l0 = AddAxis(Axis::TypeLeftY);
    const auto l1 = AddAxis(Axis::TypeLeftY);
    const auto r0 = AddAxis(Axis::TypeRightY);
    const auto v0 = AddAxis(Axis::TypeValueX);
    const std::shared_ptr<Axis> none;

    const struct {
        int id;
        std::shared_ptr<Axis> expected;
    } cases[] = {
        {10, t0}, {20, l0}, {21, l1}, {30, r0}, {40, v0},   //
        {0, none}, {11, none}, {22, none}, {31, none}, {41, none},
        {9, none}, {50, none}, {-20, none}, {INT_MAX, none}, {INT_MIN, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(GraphStuff::FindAxisById(graph.get(), c.id), c.expected);
    }
    // A null graph also answers no axis.
    EXPECT_EQ(GraphStuff::FindAxisById(nullptr, 10), nullptr);
}

TEST_F(GraphLookupTest, NearestSampleTimes)
{
    const auto y = AddAxis(Axis::TypeLeftY);
    // Without a time X axis both searches find nothing.
    const auto valueX = AddAxis(Axis::TypeValueX);
    AddChannel(valueX, y, TestChannel::Series(0, 10, {1, 2, 3}));
    // -1.0 is the answer both searches give for "nothing found"; the cases below use it the same
    // way.
    EXPECT_EQ(GraphStuff::FindNearestTimeAfter(*graph, 5), -1.0);
    EXPECT_EQ(GraphStuff::FindNearestTimeBefore(*graph, 5), -1.0);

    const auto x = AddAxis(Axis::TypeTimeX);
    // The whole range 100..1000 bounds both searches; a sample outside it is never an answer.
    x->SetRange(100, 1000);
    const auto a = AddChannel(x, y, {{100, 1}, {200, 1}, {310, 1}, {600, 1}});
    AddChannel(x, y, {{150, 2}, {305, 2}, {500, 2}, {1200, 2}});
    const auto hidden = AddChannel(x, y, {{301, 3}, {302, 3}, {303, 3}, {304, 3}});
    // The hidden channel's samples 301..304 lie between 300 and 305, so the first case below
    // passes only if hidden channels are skipped.
    Hide(*hidden);

    const struct {
        double t, after, before;
    } cases[] = {
        {300, 305, 200},   // nearest over the visible channels; the hidden one is ignored
        {305, 310, 200},   // standing on a sample moves past it
        {200, 305, 150},
        {600, -1.0, 500},  // the next sample (1200) lies beyond the whole range's maximum
        {1200, -1.0, 600}, // nothing later within the range
        {50, 100, -1.0},   // nothing earlier
        {100, 150, -1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        // Both searches are strict. Standing on 305 gives 310 after and 200 before, never 305
        // itself.
        EXPECT_DOUBLE_EQ(GraphStuff::FindNearestTimeAfter(*graph, c.t), c.after);
        EXPECT_DOUBLE_EQ(GraphStuff::FindNearestTimeBefore(*graph, c.t), c.before);
    }

    // The whole range's minimum bounds the search back.
    x->SetRange(160, 1000);
    // With the minimum raised to 160, the samples 100 and 150 fall outside the range, so nothing
    // is left before 200. From 201, the sample 200 is still found.
    EXPECT_DOUBLE_EQ(GraphStuff::FindNearestTimeBefore(*graph, 200), -1.0);
    EXPECT_DOUBLE_EQ(GraphStuff::FindNearestTimeBefore(*graph, 201), 200);
    a->SetSamples({});
    // Once a's samples are emptied, only the second visible channel is left, and its one early
    // sample, 150, is below 160.
    EXPECT_DOUBLE_EQ(GraphStuff::FindNearestTimeBefore(*graph, 201), -1.0);
}

// Five axes, one of each type plus a second left Y axis, each showing 0..20 of the range -10..90.
TEST_F(GraphLookupTest, ShowWholeRangeOfAllAxes)
{
    std::vector<std::shared_ptr<Axis>> axes;
    for (const auto type : {Axis::TypeLeftY, Axis::TypeRightY, Axis::TypeTimeX,
                            Axis::TypeValueX, Axis::TypeLeftY}) {
        auto axis = AddAxis(type);
        axis->SetLength(100);
        axis->SetRange(-10, 90);
        axis->SetDisplayRange(0, 20);
        axes.push_back(axis);
    }
    // The iterator pair covers only axes[0], so only that axis is widened to -10; axes[1] keeps
    // its display minimum of 0.
    GraphStuff::ShowWholeRange(axes.begin(), axes.begin() + 1);
    EXPECT_EQ(axes[0]->GetScrollBar()->GetDisplayMin(), -10);
    EXPECT_EQ(axes[1]->GetScrollBar()->GetDisplayMin(), 0);

    // The graph-wide call must reach every axis added, including the value X axis and the second
    // left Y axis, and show -10..90 on each.
    GraphStuff::ShowWholeRangeOfAllAxes(*graph);
    for (const auto& axis : axes) {
        EXPECT_EQ(axis->GetScrollBar()->GetDisplayMin(), -10);
        EXPECT_EQ(axis->GetScrollBar()->GetDisplayMax(), 90);
    }
}

TEST_F(GraphLookupTest, GraphOriginAndDefaultShapeAxes)
{
    graph->GetFrame()->SetOrigin(60, 420);
    // The graph's origin is the one set on its frame.
    const POINT origin = GraphStuff::GetGraphOrigin(*graph);
    EXPECT_EQ(origin.x, 60);
    EXPECT_EQ(origin.y, 420);
    vngGraph::Graph uncreated;
    // A default-constructed graph answers x = 0.
    EXPECT_EQ(GraphStuff::GetGraphOrigin(uncreated).x, 0);

    std::shared_ptr<Axis> x;
    std::shared_ptr<Axis> y;
    // With no axes, both output parameters are set to null.
    GraphStuff::GetDefaultShapeAxes(*graph, x, y);
    EXPECT_EQ(x, nullptr);
    EXPECT_EQ(y, nullptr);

    AddAxis(Axis::TypeValueX);
    const auto r0 = AddAxis(Axis::TypeRightY);
    // A right Y axis is taken when it is the only Y axis.
    GraphStuff::GetDefaultShapeAxes(*graph, x, y);
    EXPECT_EQ(x, nullptr); // value X axes are not taken
    EXPECT_EQ(y, r0);

    const auto t0 = AddAxis(Axis::TypeTimeX);
    const auto l0 = AddAxis(Axis::TypeLeftY);
    // A left Y axis, once present, is chosen over the right one even though the right one was
    // added first. The time X axis fills x.
    GraphStuff::GetDefaultShapeAxes(*graph, x, y);
    EXPECT_EQ(x, t0);
    EXPECT_EQ(y, l0);
}

} // namespace
