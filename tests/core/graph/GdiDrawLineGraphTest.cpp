/*
 * Tests two line drawers that share the same setters. The GDI drawer keeps a LOGPEN and a symbol
 * drawer, tells its owner 0x2 on each change, draws runs as polylines and draws a lone point as
 * one pixel. The GDI+ drawer keeps a GDI+ pen, maps styles, draws runs of one or two points
 * directly, spaces symbols by distance across runs and tells its owner 0x42 on each change.
 */
#include "DrawerCanvas.h"

#include "core/graph/GdiDrawLineGraph.h"
#include "core/graph/GdiDrawLineGraphGDIP.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using vngGraph::GdiDrawLineGraph;
using vngGraph::GdiDrawLineGraphGDIP;
using vngGraph::PlotRun;
using vngGraph::PlotRuns;

constexpr COLORREF Red = RGB(255, 0, 0);

// Builds a run of pixel points whose two value fields are left at zero, since drawing reads only
// the pixels.
PlotRun MakeRun(std::initializer_list<POINT> points)
{
    PlotRun run;
    for (const POINT& p : points)
        run.push_back({p.x, p.y, 0.0, 0.0});
    return run;
}

TEST(GdiDrawLineGraph, GdiPenSlots)
{
    RecordingObserver owner;
    GdiDrawLineGraph graph(&owner);
    // The default pen is solid, 1 wide and black.
    EXPECT_EQ(graph.GetLogPen(), (LOGPEN{PS_SOLID, {1, 0}, 0}));
    graph.SetColor(Red);
    graph.SetWidth(3);
    graph.SetStyle(PS_DASH);
    EXPECT_EQ(graph.GetColor(), Red);
    EXPECT_EQ(graph.GetWidth(), 3);
    EXPECT_EQ(graph.GetStyle(), int(PS_DASH));
    EXPECT_EQ(owner.flags, (std::vector<std::uint32_t>{0x2, 0x2, 0x2}));

    owner.Clear();
    // SetLogPen compares only colour, width x and style, so lopnWidth.y from this call is neither
    // stored nor reported.
    graph.SetLogPen(LOGPEN{PS_DASH, {3, 9}, Red}); // colour, width x and style equal: nothing
    EXPECT_EQ(graph.GetLogPen().lopnWidth.y, 0);
    // Here the style and colour differ, so the whole LOGPEN, y width 9 included, is stored and
    // reported once.
    graph.SetLogPen(LOGPEN{PS_DOT, {2, 9}, 0});
    EXPECT_EQ(graph.GetLogPen(), (LOGPEN{PS_DOT, {2, 9}, 0}));
    EXPECT_EQ(owner.flags, std::vector<std::uint32_t>{0x2});

    // The GDI drawer has no symbol distance: both the setter and the getter throw.
    EXPECT_THROW(graph.SetSymbolDist(4), std::runtime_error);
    EXPECT_THROW((void)graph.GetSymbolDist(), std::runtime_error);
}

TEST(GdiDrawLineGraph, SetSymbolTellsTheSymbolThenTheOwnerOnChangeOnly)
{
    RecordingObserver owner;
    RecordingObserver symbolObserver;
    GdiDrawLineGraph graph(&owner);
    graph.GetSymbolDrawer().Attach(&symbolObserver);
    // Symbol 0 is the current one, so nothing is reported.
    graph.SetSymbol(0);
    EXPECT_TRUE(owner.flags.empty());
    graph.SetSymbol(5);
    EXPECT_EQ(graph.GetSymbol(), 5);
    EXPECT_EQ(symbolObserver.flags, std::vector<std::uint32_t>{0x2});
    EXPECT_EQ(owner.flags, std::vector<std::uint32_t>{0x2});
}

TEST(GdiDrawLineGraph, DrawsRunsAsLinesAndSinglePointsAsPixels)
{
    DrawerCanvas canvas(40, 40);
    GdiDrawLineGraph graph(nullptr);
    graph.SetColor(Red);
    // A polyline, a single point and an empty run. The empty run must draw nothing and must not
    // throw.
    const PlotRuns runs{MakeRun({{2, 5}, {20, 5}, {20, 15}}), MakeRun({{30, 30}}), MakeRun({})};
    graph.Draw(canvas.dc(), runs);
    // Row 5 is red from x 2 through 19, and column 20 is red from row 5 through 14.
    EXPECT_TRUE(canvas.Filled(RECT{2, 5, 20, 6}, Red));
    EXPECT_TRUE(canvas.Filled(RECT{20, 5, 21, 15}, Red));
    EXPECT_FALSE(canvas.Painted(20, 15)); // LineTo leaves out the last point
    EXPECT_EQ(canvas.Pixel(30, 30), Red);
    EXPECT_FALSE(canvas.Painted(30, 31));
}

TEST(GdiDrawLineGraph, SymbolAtEveryPoint)
{
    DrawerCanvas canvas(60, 30);
    GdiDrawLineGraph graph(nullptr);
    graph.SetColor(Red);
    graph.GetSymbolDrawer().SetColor(Red);
    graph.SetSymbol(2);
    graph.Draw(canvas.dc(), PlotRuns{MakeRun({{10, 10}, {11, 10}}), MakeRun({{40, 20}})});
    // Symbol 2 reaches 4 pixels around each point. The points at x 10 and 11 give x 6 to 15, and
    // the point at (40, 20) gives the right and bottom ends, 44 and 24, which are exclusive at 45
    // and 25.
    EXPECT_EQ(canvas.PaintedBox(), (RECT{6, 6, 45, 25}));
    EXPECT_TRUE(canvas.Filled(RECT{6, 6, 16, 15}, Red));
}

TEST(GdiDrawLineGraphGDIP, StartsWithABluePenOfWidthOne)
{
    GdiDrawLineGraphGDIP graph(nullptr);
    // The same blue appears in two encodings: ARGB with full alpha for the GDI+ pen and a COLORREF
    // for GetColor.
    EXPECT_EQ(graph.GetGdipPen().GetColor(), 0xFF0000FFu);
    EXPECT_EQ(graph.GetColor(), RGB(0, 0, 255));
    EXPECT_EQ(graph.GetWidth(), 1);
    EXPECT_EQ(graph.GetStyle(), 0);
    EXPECT_EQ(graph.GetGdipPen().GetLineJoin(), GdiPlus::LineJoinBevel);
    EXPECT_EQ(graph.GetSymbol(), 0);
    EXPECT_EQ(graph.GetSymbolDist(), 0);
    // The GDI+ drawer keeps no LOGPEN, so it answers an all-zero one.
    EXPECT_EQ(graph.GetLogPen(), (LOGPEN{0, {0, 0}, 0}));
}

TEST(GdiDrawLineGraphGDIP, SettersReachPenAndSymbolAndAskForANewPlot)
{
    RecordingObserver owner;
    GdiDrawLineGraphGDIP graph(&owner);
    graph.SetColor(RGB(255, 0, 0));
    EXPECT_EQ(graph.GetGdipPen().GetColor(), 0xFFFF0000u);
    EXPECT_EQ(graph.GetColor(), RGB(255, 0, 0));
    // A colour change also colours the symbol drawer.
    EXPECT_EQ(graph.GetSymbolDrawer().GetColor(), RGB(255, 0, 0));

    graph.SetColor(RGB(1, 2, 3));
    EXPECT_EQ(graph.GetGdipPen().GetColor(), 0xFF010203u);

    graph.SetWidth(4);
    EXPECT_EQ(graph.GetWidth(), 4);
    graph.SetSymbolDist(10);
    graph.SetSymbolDist(10); // unchanged: not told
    graph.SetSymbol(1);
    graph.SetSymbol(1);
    // Five reports: two colours, one width, and one each for the symbol distance and the symbol,
    // because their repeated calls change nothing.
    EXPECT_EQ(owner.flags, (std::vector<std::uint32_t>{0x42, 0x42, 0x42, 0x42, 0x42}));

    owner.Clear();
    // SetLogPen has no effect on the GDI+ drawer: the colour stays and nothing is reported.
    graph.SetLogPen(LOGPEN{PS_DASH, {5, 0}, 0x123456});
    EXPECT_EQ(graph.GetColor(), RGB(1, 2, 3));
    EXPECT_TRUE(owner.flags.empty());
}

TEST(GdiDrawLineGraphGDIP, StylesOneToFiveAreDashStylesOthersSolid)
{
    const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5},
                                         {0, 0}, {6, 0}, {-1, 0}, {100, 0}};
    for (const auto& [in, out] : cases) {
        GdiDrawLineGraphGDIP graph(nullptr);
        // The style is set to 3 first, so an expected 0 can only come from the mapping and not
        // from the default.
        graph.SetStyle(3);
        graph.SetStyle(in);
        EXPECT_EQ(graph.GetStyle(), out) << in;
    }
}

TEST(GdiDrawLineGraphGDIP, OneColumnRunDrawsItsWholeVerticalExtent)
{
    DrawerCanvas canvas(40, 60);
    GdiDrawLineGraphGDIP graph(nullptr);
    graph.SetColor(Red);
    // All four points share x 20, and the line must cover rows 10 to 50 whatever order the points
    // come in, not just the span from the first point to the last.
    graph.Draw(canvas.dc(), PlotRuns{MakeRun({{20, 30}, {20, 10}, {20, 50}, {20, 35}})});
    EXPECT_TRUE(canvas.Painted(20, 12));
    EXPECT_TRUE(canvas.Painted(20, 48));
    const RECT box = canvas.PaintedBox();
    EXPECT_GE(box.left, 19);
    EXPECT_LE(box.right, 22);
    EXPECT_LE(box.top, 11);
    // The bounds allow for the pen's caps and the antialiasing around the column.
    EXPECT_GE(box.bottom, 50);
}

TEST(GdiDrawLineGraphGDIP, ShortRunsBypassTheReducer)
{
    DrawerCanvas canvas(60, 40);
    GdiDrawLineGraphGDIP graph(nullptr);
    graph.SetColor(Red);
    // The empty third run must draw nothing.
    graph.Draw(canvas.dc(), PlotRuns{MakeRun({{5, 5}}), MakeRun({{10, 20}, {50, 20}}), MakeRun({})});
    // One point: a stroke from (5, 5) to (5, 6).
    EXPECT_TRUE(canvas.Painted(5, 5));
    EXPECT_FALSE(canvas.Painted(5, 8));
    EXPECT_FALSE(canvas.Painted(8, 5));
    // Two points: one straight line.
    EXPECT_TRUE(canvas.Painted(30, 20));
    EXPECT_FALSE(canvas.Painted(30, 23));
}

TEST(GdiDrawLineGraphGDIP, SymbolsAreSpacedAcrossRuns)
{
    // Points at x = 10, 13, 22, 25, 32, one run each so that no line joins them: with distance
    // 10 the symbols go to 10, 22 and 32; the spacing carries over from run to run.
    const int xs[] = {10, 13, 22, 25, 32};
    // Each call builds a new drawer with symbol 2, so no spacing state is carried over from the
    // previous canvas.
    auto draw = [&](int distance, DrawerCanvas& canvas) {
        GdiDrawLineGraphGDIP graph(nullptr);
        graph.SetSymbol(2);
        graph.SetSymbolDist(distance);
        PlotRuns runs;
        for (int x : xs)
            runs.push_back(MakeRun({{x, 20}}));
        graph.Draw(canvas.dc(), runs);
    };
    // With distance 10: the symbol goes at 10, 13 is skipped (3 away), 22 is drawn (12 away), 25
    // is skipped (3 away) and 32 is drawn (10 away).
    DrawerCanvas spaced(50, 40);
    draw(10, spaced);
    EXPECT_TRUE(spaced.Painted(6, 20));   // box of 10
    EXPECT_FALSE(spaced.Painted(16, 20)); // only a box of 13 would reach it
    EXPECT_TRUE(spaced.Painted(18, 20));  // box of 22
    EXPECT_FALSE(spaced.Painted(27, 20)); // only a box of 25 would reach it
    EXPECT_TRUE(spaced.Painted(36, 20));  // box of 32

    // Distance 0 puts a symbol at every point, so the boxes of 13 and 25 appear as well.
    DrawerCanvas every(50, 40);
    draw(0, every);
    EXPECT_TRUE(every.Painted(16, 20));
    EXPECT_TRUE(every.Painted(27, 20));
}

} // namespace
