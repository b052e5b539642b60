// Laying out and painting a full-HD graph of four channels of a million samples each (with thin
// lines, with 3-pixel lines, and with the installation defaults' look beside the same with thin
// lines), beside two floors: one that only draws what the plot ends up as (a precomputed
// polyline of four points per pixel column per channel), and one that also makes those
// polylines, reducing the samples held in plain vectors to each column's first, minimum, maximum
// and last value on one thread. Both draw with the painter settings of the channel line drawer.

#include "core/graph/Axis.h"
#include "core/graph/GdiDrawLineGraphGDIP.h"
#include "core/graph/GdiDrawRect.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphBack.h"
#include "core/graph/GraphChannels.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/GraphFrame.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/PlotGenerateLineGraph3.h"
#include "core/graph/ScrollBar.h"
#include "platform/draw/CDC.h"

#include "GraphBench.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace graphbench;

struct BenchGraph {
    std::shared_ptr<vngGraph::GraphFactory> factory = std::make_shared<vngGraph::GraphFactory>();
    std::shared_ptr<vngGraph::Graph> graph = std::make_shared<vngGraph::Graph>();
    std::shared_ptr<vngGraph::Axis> time;
    std::vector<std::shared_ptr<BenchChannel>> channels;
    QImage image{kWidth, kHeight, QImage::Format_RGB32};

    BenchGraph()
    {
        using namespace vngGraph;
        graph->SetFactory(factory);
        graph->Create(nullptr);
        graph->SetArea(0, 0, kWidth, kHeight);
        graph->GetBack()->GetDrawer()->SetBackColor(RGB(0, 0, 0));
        graph->GetFrame()->GetFrameDrawer()->SetFrameColor(RGB(128, 128, 128));
        time = factory->CreateAxisTime();
        const auto left = factory->CreateAxisY1();
        const auto right = factory->CreateAxisY2();
        for (const auto& axis : {time, left, right})
            graph->GetAxes()->AddAxis(0, axis);
        time->SetRange(kT0, kT0 + double(kSamples - 1));
        left->SetRange(-30.0, 60.0);
        right->SetRange(-30.0, 60.0);
        for (int i = 0; i < kChannels; ++i) {
            auto channel = std::make_shared<BenchChannel>(MakeSamples(i));
            channel->SetAxisX(time);
            channel->SetAxisY(i % 2 == 0 ? left : right);
            graph->GetChannels()->Insert(-1, channel);
            channels.push_back(channel);
        }
        SetLook(kPlainLook);
        GraphStuff::UpdateLegend(*graph);
        graph->GetTitle()->SetText(QStringLiteral("bench"));
        graph->GetTitle()->SetPosition(GraphTitle::PositionTopCenter);
        Paint();
    }

    void SetLook(const Looks& looks) { graphbench::SetLook(channels, looks); }

    void Paint()
    {
        QPainter painter(&image);
        CDC dc(&painter);
        graph->Paint(&dc);
    }
};

BenchGraph& Scene()
{
    EnsureApplication();
    static BenchGraph scene;
    return scene;
}

// Everything stale: layout, every channel's plot, all three layers.
void FullRepaint(benchmark::State& state, const Looks& looks)
{
    BenchGraph& scene = Scene();
    scene.SetLook(looks);
    scene.time->SetDisplayRange(kT0, kT0 + double(kSamples - 1));
    for (auto _ : state) {
        for (const auto& channel : scene.channels)
            channel->Invalidate(vngGraph::Glyph::FlagRedrawPlot);
        scene.Paint();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kChannels * kSamples));
}

// Solid 1-pixel pens; solid 3-pixel pens; the installation defaults' look, and the same with
// every pen one pixel wide.
const bool kFullRepaints = [] {
    const struct {
        const char* name;
        Looks looks;
    } repaints[] = {{"BM_GraphFullRepaint", kPlainLook},
                    {"BM_GraphFullRepaintPen3", WithWidth(kPlainLook, 3)},
                    {"BM_GraphFullRepaintDefaultLook", kDefaultLook},
                    {"BM_GraphFullRepaintDefaultLookPen1", WithWidth(kDefaultLook, 1)}};
    for (const auto& repaint : repaints)
        benchmark::RegisterBenchmark(repaint.name, FullRepaint, repaint.looks)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

// A zoom to another half of the data: the axes notify the channels, which plot anew.
void BM_GraphRepaintAfterZoom(benchmark::State& state)
{
    BenchGraph& scene = Scene();
    scene.SetLook(kPlainLook);
    const double span = double(kSamples - 1);
    bool flip = false;
    for (auto _ : state) {
        const double start = flip ? kT0 + span / 4.0 : kT0 + span / 2.0;
        scene.time->SetDisplayRange(start, start + span / 2.0);
        flip = !flip;
        scene.Paint();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kChannels * kSamples / 2));
}
BENCHMARK(BM_GraphRepaintAfterZoom)->Unit(benchmark::kMillisecond);

// The plot of one channel alone: what each layout task does.
void BM_PlotGenerate(benchmark::State& state)
{
    BenchGraph& scene = Scene();
    scene.time->SetDisplayRange(kT0, kT0 + double(kSamples - 1));
    scene.Paint();
    scene.SetLook(kPlainLook);
    vngGraph::PlotGenerateLineGraph3 generator;
    vngGraph::PlotRuns runs;
    for (auto _ : state) {
        generator.Generate(*scene.channels[0], runs);
        benchmark::DoNotOptimize(runs.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kSamples));
}
BENCHMARK(BM_PlotGenerate)->Unit(benchmark::kMillisecond);

// Floor (a): the four finished polylines (first, maximum, minimum, last of every pixel column)
// drawn into a picture of the same size.
void BM_PolylineFloor(benchmark::State& state)
{
    BenchGraph& scene = Scene();
    const POINT origin = scene.graph->GetFrame()->GetOrigin();
    const RECT area = scene.graph->GetFrame()->GetArea();
    const int columns = area.right - area.left;
    const int height = area.bottom - area.top;
    std::vector<QPolygonF> lines;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> jitter(-6, 6);
    for (int c = 0; c < kChannels; ++c) {
        QPolygonF line;
        line.reserve(columns * 4);
        for (int x = 0; x < columns; ++x) {
            const double mid = -height / 2.0 + (height / 3.0) * std::sin(x / 150.0 + c);
            for (const int dy : {0, -8, 8, 0})
                line << QPointF(origin.x + x, origin.y + mid + dy + jitter(random));
        }
        lines.push_back(std::move(line));
    }
    const QRect clip = PlotClip(*scene.graph);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state)
        DrawLines(image, clip, lines);
    state.SetItemsProcessed(state.iterations() * std::int64_t(kChannels * columns * 4));
}
BENCHMARK(BM_PolylineFloor)->Unit(benchmark::kMillisecond);

// Floor (b): every channel's samples of the full view reduced and drawn (ReduceAndDraw).
void BM_ReducedPolylineFloor(benchmark::State& state)
{
    BenchGraph& scene = Scene();
    scene.SetLook(kPlainLook);
    scene.time->SetDisplayRange(kT0, kT0 + double(kSamples - 1));
    scene.Paint();
    std::vector<QPolygonF> lines;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state)
        ReduceAndDraw(*scene.graph, scene.channels, lines, image);
    state.SetItemsProcessed(state.iterations() * std::int64_t(kChannels * kSamples));
}
BENCHMARK(BM_ReducedPolylineFloor)->Unit(benchmark::kMillisecond);

} // namespace
