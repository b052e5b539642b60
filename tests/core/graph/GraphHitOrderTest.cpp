// What the pointer is over on a laid-out graph, asked in the idle state's order: title, legend,
// axis, shape, channel; the first answer wins.

#include "GraphScene.h"

#include "core/graph/PlotPoint.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace vngGraph;
using vngGraphTest::GraphScene;

namespace {

// Asks the hit tests in the fixed order and returns a label for the first one that answers, so a
// point over both the title and the legend reads as "title". Shapes and channels are named by
// comparing them with the scene's own members.
std::string FirstHit(const GraphScene& scene, const POINT& p)
{
    const Graph& graph = *scene.graph;
    if (GraphStuff::HitTestTitle(graph, p))
        return "title";
    if (GraphStuff::HitTestLegend(graph, p))
        return "legend";
    // An axis is reported by its numeric id, which is why the cases expect "axis 10", "axis 20"
    // and "axis 30".
    if (const auto axis = GraphStuff::HitTestAxis(graph, p))
        return "axis " + std::to_string(graph.GetAxes()->GetAxisId(axis));
    if (const auto shape = GraphStuff::HitTestShape(graph, p)) {
        if (shape == scene.line)
            return "line";
        if (shape == scene.textBox)
            return "text box";
        // A shape that is neither the scene's line, its text box nor its balloon is reported as
        // "another shape".
        return shape == scene.balloon ? "balloon" : "another shape";
    }
    // Any channel other than the scene's temperature channel is reported as "humidity".
    if (const auto channel = GraphStuff::HitTestChannel(graph, p))
        return channel == scene.temperature ? "temperature" : "humidity";
    return "nothing";
}

// The middle of a glyph's area, in graph coordinates.
POINT CentreOf(const Glyph& glyph)
{
    const POINT o = glyph.GetOrigin();
    const RECT a = glyph.GetArea();
    // The area is relative to the origin, so its midpoint is added to the origin. For example,
    // origin (100, 50) with area 0,0,40,20 gives (120, 60).
    return POINT{o.x + (a.left + a.right) / 2, o.y + (a.top + a.bottom) / 2};
}

// A plotted point of the channel, in graph coordinates, taken well inside the plot's width.
POINT PlottedPoint(const GCh& channel, double fraction)
{
    const PlotRun& run = channel.GetRuns().front();
    // The index is the fraction of the last index, truncated: with 11 points and a fraction of 0.1
    // it is 1. The channel needs at least one run holding at least one point.
    const PlotPoint& p = run[std::size_t(double(run.size() - 1) * fraction)];
    return POINT{channel.GetOriginX() + p.x, channel.GetOriginY() + p.y};
}

TEST(GraphHitOrder, FirstAnswerWinsInTheIdleStatesOrder)
{
    const struct {
        const char* name;
        // Rearranges the scene (may be empty) and names the point to ask for.
        std::function<POINT(GraphScene&)> place;
        // The label FirstHit must return for the point.
        const char* want;
    } cases[] = {
        {"the title", [](GraphScene& s) { return CentreOf(*s.graph->GetTitle()); }, "title"},
        {"the legend", [](GraphScene& s) { return CentreOf(*s.graph->GetLegend()); }, "legend"},
        {"the left axis' labels",
         [](GraphScene& s) { return POINT{s.left->GetOriginX() + 10, s.left->GetOriginY() - 100}; },
         "axis 20"},
        {"the time axis' labels",
         [](GraphScene& s) { return POINT{s.time->GetOriginX() + 200, s.time->GetOriginY() + 40}; },
         "axis 10"},
        {"the right axis' labels",
         [](GraphScene& s) { return POINT{s.right->GetOriginX() + 30, s.right->GetOriginY() - 100}; },
         "axis 30"},
        {"the text box", [](GraphScene& s) { return CentreOf(*s.textBox); }, "text box"},
        {"a channel line",
         [](GraphScene& s) { return PlottedPoint(*s.humidity, 0.1); }, "humidity"},
        {"an empty spot of the plot",
         [](GraphScene& s) {
             // The case expects no answer here, so this corner of the plot box must stay clear of
             // lines, shapes and labels in the scene.
             const RECT box = s.PlotBox();
             return POINT{box.left + 5, box.top + 5};
         },
         "nothing"},
        {"a shape over a channel line",
         [](GraphScene& s) {
             const POINT p = PlottedPoint(*s.temperature, 0.2);
             // The box is placed 20 pixels left of and 10 pixels above the point, so the point
             // lies inside the box while still on the temperature line; the shape must win.
             s.textBox->SetOrigin(POINT{p.x - 20, p.y - 10});
             // Laid out again after the move, just as each fresh scene is laid out before its
             // point is chosen.
             s.graph->Layout(0);
             return p;
         },
         "text box"},
        {"the title over the legend",
         [](GraphScene& s) {
             const POINT p = CentreOf(*s.graph->GetLegend());
             s.graph->GetTitle()->SetPosition(GraphTitle::PositionFree);
             // Placed 10 pixels up and to the left of the legend's centre, so the point lies
             // inside both the title and the legend; the title is asked first and must win.
             s.graph->GetTitle()->SetOrigin(POINT{p.x - 10, p.y - 10});
             s.graph->Layout(0);
             return p;
         },
         "title"},
        {"the legend over an axis",
         [](GraphScene& s) {
             // The same point the right-axis case uses, so a legend placed over it must win over
             // the axis.
             const POINT p{s.right->GetOriginX() + 30, s.right->GetOriginY() - 100};
             s.graph->GetLegend()->SetPosition(GraphLegend::PositionFree);
             s.graph->GetLegend()->SetOrigin(POINT{p.x - 10, p.y - 10});
             s.graph->Layout(0);
             return p;
         },
         "legend"},
        {"a hidden title is passed over",
         [](GraphScene& s) {
             const POINT p = CentreOf(*s.graph->GetTitle());
             // Clearing every flag is expected to hide the title; its old centre must then hit
             // nothing.
             s.graph->GetTitle()->SetFlags(0);
             return p;
         },
         "nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case, so a case that moves or hides a glyph leaves the next case
        // untouched.
        GraphScene scene;
        scene.graph->Layout(0);
        const POINT p = c.place(scene);
        // The point's coordinates are streamed into the failure message next to the case name from
        // SCOPED_TRACE.
        EXPECT_EQ(FirstHit(scene, p), c.want) << p.x << "," << p.y;
    }
}

} // namespace
