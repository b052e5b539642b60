// The whole graph painted into an image: plot box, cursor lines, clipping of channels and shapes,
// and the layers that a repaint redraws.

#include "GraphScene.h"

#include "core/graph/PixelMath.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/edit/Effect.h"
#include "core/graph/edit/GraphAxesCmdChangeDisplayRange.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <functional>
#include <vector>

using namespace vngGraph;
using vngGraphTest::GraphScene;

namespace {

bool IsRed(const QImage& image, int x, int y)
{
    return image.pixel(x, y) == qRgb(255, 0, 0);
}

// Pixels near a colour: anti-aliased edges blend with what lies under them.
bool Near(QRgb pixel, COLORREF color, int tolerance = 60)
{
    const QColor c = ToQColor(color);
    return std::abs(qRed(pixel) - c.red()) <= tolerance
        && std::abs(qGreen(pixel) - c.green()) <= tolerance
        && std::abs(qBlue(pixel) - c.blue()) <= tolerance;
}

int CountIn(const QImage& image, const RECT& r, const std::function<bool(QRgb)>& match)
{
    int n = 0;
    for (int y = std::max(0, int(r.top)); y < std::min(image.height(), int(r.bottom)); ++y)
        for (int x = std::max(0, int(r.left)); x < std::min(image.width(), int(r.right)); ++x)
            n += match(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// The pixel column (row) of an axis value on the composed picture, as the cursor lines use it.
int CursorPixel(const Axis& axis, double value)
{
    return PixelMath::ValueToPixel(value, axis.GetScrollBar()->GetDisplayMin(), axis.GetScale());
}

TEST(GraphPaint, WholeGraphPicture)
{
    GraphScene scene;
    const QImage image = scene.Paint();
    KeepPictureForReview(image, QStringLiteral("graph.png"));

    // The plot box lies between the axes that were stacked around it.
    const RECT box = scene.PlotBox();
    EXPECT_EQ(box.left, scene.left->GetOriginX() + scene.left->GetRight());
    EXPECT_EQ(box.right, scene.right->GetOriginX() + scene.right->GetLeft());
    EXPECT_EQ(box.bottom, scene.time->GetOriginY() + scene.time->GetTop());
    EXPECT_GT(box.top, scene.graph->GetTitle()->GetOriginY());
    EXPECT_LT(box.right, scene.graph->GetLegend()->GetOriginX());
    EXPECT_GT(box.right - box.left, GraphScene::Width / 2);
    EXPECT_GT(box.bottom - box.top, GraphScene::Height / 2);

    // Cursor A of the time axis: one red column across the frame, top to bottom.
    const POINT f = scene.graph->GetFrame()->GetOrigin();
    const RECT frame = scene.graph->GetFrame()->GetArea();
    const int x = f.x + CursorPixel(*scene.time, GraphScene::T0 + GraphScene::Day / 4.0);
    ASSERT_GT(x, box.left);
    ASSERT_LT(x, box.right);
    for (int y = f.y + frame.top; y < f.y + frame.bottom; ++y)
        ASSERT_TRUE(IsRed(image, x, y)) << y;
    EXPECT_FALSE(IsRed(image, x, f.y + frame.bottom));
    int redBeside = 0;
    for (int y = box.top; y < box.bottom; ++y)
        redBeside += IsRed(image, x - 1, y) + IsRed(image, x + 1, y);
    EXPECT_LT(redBeside, 10); // only where the row of the Y cursors crosses
    // Cursor A of the left axis: one red row across the frame.
    const int y = f.y - CursorPixel(*scene.left, 30.0);
    for (int column = f.x + frame.left; column < f.x + frame.right; ++column)
        ASSERT_TRUE(IsRed(image, column, y)) << column;

    // Both channels are drawn inside the plot.
    const auto temperature = [](QRgb p) { return Near(p, GraphScene::TemperatureColor); };
    const auto humidity = [](QRgb p) { return Near(p, GraphScene::HumidityColor); };
    const auto shapeLine = [](QRgb p) { return Near(p, GraphScene::LineColor); };
    EXPECT_GT(CountIn(image, box, temperature), 500);
    EXPECT_GT(CountIn(image, box, humidity), 500);
    EXPECT_GT(CountIn(image, box, shapeLine), 100);
    // The temperature spike leaves the plot at its top, and the line leaves it on the right and
    // at the top: nothing of either shows outside the plot box (grown by the frame line).
    const RECT above{box.left, 0, box.right, box.top - 1};
    EXPECT_EQ(CountIn(image, above, temperature), 0);
    EXPECT_EQ(CountIn(image, above, shapeLine), 0);
    const RECT rightOfPlot{box.right + 1, 0, scene.right->GetOriginX() + scene.right->GetRight(),
                           box.bottom};
    EXPECT_EQ(CountIn(image, rightOfPlot, shapeLine), 0);
    EXPECT_EQ(CountIn(image, rightOfPlot, temperature), 0);
}

TEST(GraphPaint, CursorAtTheDisplayMaximumIsDrawnOnTheFramesLastPixelAndBeyondItNot)
{
    GraphScene scene;
    const double max = GraphScene::T0 + GraphScene::Day / 2.0;
    scene.time->SetDisplayRange(GraphScene::T0, max);
    scene.time->GetAxisCursor()->SetCursor1(max);
    scene.time->GetAxisCursor()->SetCursor2(max + 3600.0);
    scene.left->GetAxisCursor()->SetCursor1(40.0); // the left axis' maximum
    scene.left->GetAxisCursor()->SetCursor2(-10.0); // and its minimum
    const QImage image = scene.Paint();

    // As the axes draw their end ticks: on the frame's last column and its top row; the left
    // axis' minimum on the frame's bottom row.
    const POINT f = scene.graph->GetFrame()->GetOrigin();
    const RECT frame = scene.graph->GetFrame()->GetArea();
    const int lastColumn = f.x + frame.right - 1;
    const int topRow = f.y + frame.top;
    const int bottomRow = f.y + frame.bottom - 1;
    const int mid = f.y + (frame.top + frame.bottom) / 2;
    int red = 0;
    for (int column = 0; column < image.width(); ++column)
        red += IsRed(image, column, mid);
    EXPECT_TRUE(IsRed(image, lastColumn, mid));
    EXPECT_EQ(red, 1); // cursor B lies beyond the displayed range
    const int centre = f.x + (frame.left + frame.right) / 2;
    red = 0;
    for (int row = 0; row < image.height(); ++row)
        red += IsRed(image, centre, row);
    EXPECT_TRUE(IsRed(image, centre, topRow));
    EXPECT_TRUE(IsRed(image, centre, bottomRow));
    EXPECT_EQ(red, 2);
}

// The time axis ranged as the automatic range does it, a minute before the first sample and after
// the last: at this scale a minute is less than a pixel, so the first sample lies on the frame's
// first column and the last on its last column, and the cursors, left at the range's ends, on
// them too. Cursors at the times of samples lie on the samples' columns.
TEST(GraphPaint, CursorsLieOnTheColumnsOfTheSamplesAtTheirTimes)
{
    GraphScene scene;
    scene.time->SetRange(GraphScene::T0 - 60.0, GraphScene::T0 + GraphScene::Day + 60.0);
    scene.left->GetAxisCursor()->SetFlags(0);
    // Relative to the frame's origin, which the painting lays out.
    const auto redColumns = [&](const QImage& image) {
        const POINT f = scene.graph->GetFrame()->GetOrigin();
        const RECT frame = scene.graph->GetFrame()->GetArea();
        const int mid = f.y + (frame.top + frame.bottom) / 2;
        std::vector<int> columns;
        for (int column = 0; column < image.width(); ++column)
            if (IsRed(image, column, mid))
                columns.push_back(column - f.x);
        return columns;
    };

    const std::vector<int> atEnds = redColumns(scene.Paint());
    const PlotRun& samples = scene.humidity->GetRuns().front();
    const PlotPoint& first = samples.front();
    const PlotPoint& middle = samples[samples.size() / 2];
    const PlotPoint& last = samples.back();
    EXPECT_EQ(first.x, 0);
    EXPECT_EQ(last.x, scene.graph->GetFrame()->GetArea().right - 1);
    EXPECT_EQ(atEnds, (std::vector<int>{first.x, last.x}));

    for (const PlotPoint* sample : {&first, &middle, &last}) {
        SCOPED_TRACE(sample->x);
        scene.time->GetAxisCursor()->SetCursor1(sample->time);
        scene.time->GetAxisCursor()->SetCursor2(sample->time);
        EXPECT_EQ(redColumns(scene.Paint()), std::vector<int>{sample->x});
    }
}

TEST(GraphPaint, RepaintsRedrawOnlyStaleLayers)
{
    GraphScene scene;
    scene.Paint();
    EXPECT_EQ(scene.graph->GetFlags() & (Glyph::FlagRedraw | Glyph::FlagRedrawPlot
                                         | Glyph::FlagLayout),
              0u);
    const int calls = scene.temperature->dataRangeCalls;

    // An effect change only composes: no layout, no new plot.
    const auto effect = std::make_shared<Effect>();
    scene.graph->SetEffect(effect);
    effect->Invalidate(Glyph::FlagRedraw);
    scene.Paint();
    EXPECT_EQ(scene.temperature->dataRangeCalls, calls);

    // A zoom makes the channels generate their plots again.
    scene.time->SetDisplayRange(GraphScene::T0, GraphScene::T0 + GraphScene::Day / 8.0);
    EXPECT_NE(scene.graph->GetFlags() & Glyph::FlagRedrawPlot, 0u);
    scene.Paint();
    EXPECT_EQ(scene.temperature->dataRangeCalls, calls + 1);

    // A hidden graph paints nothing and keeps its flags.
    scene.graph->SetFlags(Glyph::FlagRedraw);
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::gray);
    {
        QPainter painter(&image);
        CDC dc(&painter);
        scene.graph->Paint(&dc);
    }
    EXPECT_EQ(image.pixel(0, 0), QColor(Qt::gray).rgba());
    EXPECT_EQ(scene.graph->GetFlags(), Glyph::FlagRedraw);
}

// What a repaint after each kind of change shows equals what a graph made afresh in the same
// state shows, pixel for pixel, and only the channels the change reached plot anew: a zoom and its
// undo (both channels), new samples of one channel, and a new look of the other.
TEST(GraphPaint, RepaintAfterAChangeEqualsAFreshGraph)
{
    using Change = std::function<void(GraphScene&)>;
    const Change zoom = [](GraphScene& s) {
        s.time->SetDisplayRange(GraphScene::T0 + GraphScene::Day / 4.0,
                                GraphScene::T0 + GraphScene::Day / 2.0);
    };
    const Change newSamples = [](GraphScene& s) {
        std::vector<ChSample> samples = s.temperature->GetSampleVector();
        for (std::size_t i = 0; i < samples.size(); i += 7)
            samples[i].value += 6.0;
        s.temperature->SetSamples(std::move(samples));
        s.temperature->Invalidate(Glyph::FlagLayout | Glyph::FlagRedrawPlot);
    };
    const Change newLook = [](GraphScene& s) {
        s.humidity->GetLineGraph()->SetColor(RGB(255, 160, 0));
        s.humidity->GetLineGraph()->SetWidth(3);
    };

    GraphScene scene;
    scene.Paint();
    std::shared_ptr<GraphAxesCmdChangeDisplayRange> zoomCommand;
    const struct {
        const char* name;
        std::function<void()> apply;
        std::vector<Change> freshState;
        int temperaturePlots, humidityPlots;
    } steps[] = {
        {"zoom",
         [&] {
             // As the zoom states issue it: applied, then recorded.
             zoomCommand = std::make_shared<GraphAxesCmdChangeDisplayRange>(scene.graph.get());
             zoomCommand->oldRange = GraphAxesDisplayRange::Capture(*scene.graph);
             zoom(scene);
             zoomCommand->newRange = GraphAxesDisplayRange::Capture(*scene.graph);
         },
         {zoom}, 1, 1},
        {"undo of the zoom", [&] { zoomCommand->UndoOnce(); }, {}, 1, 1},
        {"new samples of one channel", [&] { newSamples(scene); }, {newSamples}, 1, 0},
        {"new look of the other", [&] { newLook(scene); }, {newSamples, newLook}, 0, 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        const int temperature = scene.temperature->dataRangeCalls;
        const int humidity = scene.humidity->dataRangeCalls;
        step.apply();
        const QImage repainted = scene.Paint();
        GraphScene fresh;
        for (const Change& change : step.freshState)
            change(fresh);
        const QImage painted = fresh.Paint();
        EXPECT_TRUE(repainted == painted);
        EXPECT_EQ(scene.temperature->dataRangeCalls - temperature, step.temperaturePlots);
        EXPECT_EQ(scene.humidity->dataRangeCalls - humidity, step.humidityPlots);
        if (repainted != painted) {
            KeepPictureForReview(repainted, QStringLiteral("repainted.png"));
            KeepPictureForReview(painted, QStringLiteral("painted-afresh.png"));
        }
    }
}

} // namespace

namespace {

// Shapes keep their places in axis values; after a zoom or a resize they lay out again at the new
// scale, so that auto-fit boxes fit their text and balloons keep their box at the leader's end.
TEST(GraphPaint, ShapesLayOutAgainAfterAZoomOrAResize)
{
    GraphScene scene;
    scene.time->SetRange(GraphScene::T0, GraphScene::T0 + 7 * GraphScene::Day);
    scene.time->SetDisplayRange(GraphScene::T0, GraphScene::T0 + GraphScene::Day);
    scene.Paint();
    ShapeTextBox& box = *scene.textBox;
    ASSERT_EQ(box.GetAutoFitSize(), 1);
    const int width = box.GetWidth();
    const RECT ballonBox = scene.balloon->GetTextBox()->GetArea();
    const POINT ballonBoxOrigin = scene.balloon->GetTextBox()->GetOrigin();
    ASSERT_GT(width, 100);

    // The whole week: the box's edges, kept in time, would be a seventh as wide without a layout.
    scene.time->SetDisplayRange(GraphScene::T0, GraphScene::T0 + 7 * GraphScene::Day);
    scene.Paint();
    EXPECT_EQ(box.GetWidth(), width);
    EXPECT_EQ(scene.balloon->GetTextBox()->GetArea(), ballonBox);
    EXPECT_EQ(scene.balloon->GetTextBox()->GetOrigin(), ballonBoxOrigin);

    // A smaller graph: the plot shrinks, the box keeps its text's width.
    scene.graph->SetArea(0, 0, 500, 300);
    scene.Paint();
    EXPECT_EQ(box.GetWidth(), width);
}

} // namespace
