// A zoom by the mouse as the program makes it: in the graph window's X zoom mode a drag across the
// middle half of the plot, the zoom command it issues and the window's repaint, on a full-HD graph
// of four channels of a million samples each; with solid one-pixel lines and with the
// installation defaults' look. Beside it the reduce-and-draw floor of the part the zoom shows.

#include "GraphBench.h"

#include "core/graph/Graph.h"
#include "core/graph/GraphFrame.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include <vector>

namespace {

using namespace graphbench;

// The window in the X zoom mode with the look; painted.
WindowScene& ZoomScene(const Looks& looks)
{
    WindowScene& scene = TheWindowScene();
    SetLook(scene.channels, looks);
    scene.window.SetMode(2);
    scene.window.repaint();
    return scene;
}

void SendMouse(BenchWindow& window, QEvent::Type type, const QPointF& at,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, window.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
}

// The left button pressed at a quarter of the plot's width, moved and let go at three quarters,
// then the window painted.
void Zoom(WindowScene& scene)
{
    const POINT origin = scene.graph->GetFrame()->GetOrigin();
    const RECT area = scene.graph->GetFrame()->GetArea();
    const int y = origin.y + (area.top + area.bottom) / 2;
    const QPointF from(origin.x + area.right / 4, y);
    const QPointF to(origin.x + area.right * 3 / 4, y);
    SendMouse(scene.window, QEvent::MouseButtonPress, from, Qt::LeftButton);
    SendMouse(scene.window, QEvent::MouseMove, to, Qt::LeftButton);
    SendMouse(scene.window, QEvent::MouseButtonRelease, to, Qt::NoButton);
    scene.window.repaint();
}

// The zoom taken back and painted.
void Undo(WindowScene& scene)
{
    scene.window.lastCommand->UndoOnce();
    scene.window.repaint();
}

void ZoomWithLook(benchmark::State& state, const Looks& looks)
{
    WindowScene& scene = ZoomScene(looks);
    for (auto _ : state) {
        Zoom(scene);
        state.PauseTiming();
        Undo(scene);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kChannels * kSamples / 2));
}

void BM_GraphZoom(benchmark::State& state)
{
    ZoomWithLook(state, kPlainLook);
}
BENCHMARK(BM_GraphZoom)->Unit(benchmark::kMillisecond);

void BM_GraphZoomDefaultLook(benchmark::State& state)
{
    ZoomWithLook(state, kDefaultLook);
}
BENCHMARK(BM_GraphZoomDefaultLook)->Unit(benchmark::kMillisecond);

// The floor of what the zoom shows: the samples of the middle half reduced and drawn.
void BM_ReducedPolylineFloorZoomed(benchmark::State& state)
{
    WindowScene& scene = ZoomScene(kPlainLook);
    Zoom(scene);
    std::vector<QPolygonF> lines;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state)
        ReduceAndDraw(*scene.graph, scene.channels, lines, image);
    Undo(scene);
    state.SetItemsProcessed(state.iterations() * std::int64_t(kChannels * kSamples / 2));
}
BENCHMARK(BM_ReducedPolylineFloorZoomed)->Unit(benchmark::kMillisecond);

} // namespace
