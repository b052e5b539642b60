// A zoom by the mouse as the program makes it: in the graph window's X zoom mode a drag across the
// middle half of the plot, the zoom command it issues and the window's repaint, on a full-HD graph
// of four channels of a million samples each; with one-pixel pens and with the installation
// defaults' look. Beside it the reduce-and-draw floor of the part the zoom shows.

#include "GraphBench.h"

#include "core/graph/Axis.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/GdiDrawLineGraphGDIP.h"
#include "core/graph/GdiDrawSymbol.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphChannels.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/GraphFrame.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/WndGraph.h"
#include "core/graph/edit/Cmd.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include <memory>
#include <vector>

namespace {

using namespace graphbench;

// The graph window of the program as far as a zoom goes: it keeps the command of the last edit,
// as the program's history does, so that the zoom can be taken back.
class ZoomWindow : public vngGraph::WndGraph {
public:
    void ExecuteCommand(std::shared_ptr<Cmd> command, bool execute) override
    {
        if (execute)
            command->Do();
        lastCommand = std::move(command);
    }

    std::shared_ptr<Cmd> lastCommand;
};

// The installation defaults' channel lines take turns over the channels: a red 2-pixel line with a
// circle every 10 pixels, then a blue dotted 1-pixel line. onePixel: every pen 1 pixel wide,
// solid, without symbols.
void SetInstalledLook(vngGraph::GdiDrawLineGraphGDIP& line, int channel, bool onePixel)
{
    const bool first = channel % 2 == 0;
    line.SetColor(first ? RGB(255, 0, 0) : RGB(0, 0, 255));
    line.SetWidth(first && !onePixel ? 2 : 1);
    line.SetStyle(first || onePixel ? 0 : 2);
    line.SetSymbol(first && !onePixel ? vngGraph::GdiDrawSymbol::SymbolCircle
                                      : vngGraph::GdiDrawSymbol::SymbolNone);
    line.SetSymbolDist(first && !onePixel ? 10 : 0);
}

// The window at full-HD size with the time axis and left Y axis it makes, a right Y axis, grid
// lines, the channels (alternately on the left and the right axis), legend and title; painted.
struct ZoomScene {
    ZoomWindow window;
    std::shared_ptr<vngGraph::Graph> graph;
    std::vector<std::shared_ptr<BenchChannel>> channels;

    ZoomScene()
    {
        using namespace vngGraph;
        window.resize(kWidth, kHeight);
        window.Create(nullptr);
        graph = window.GetGraph();
        const GraphAxes& axes = *graph->GetAxes();
        const std::shared_ptr<Axis> time = axes.GetTimeXAxes().front();
        const std::shared_ptr<Axis> left = axes.GetLeftYAxes().front();
        const std::shared_ptr<Axis> right = graph->GetFactory()->CreateAxisY2();
        graph->GetAxes()->AddAxis(0, right);
        time->SetRange(kT0, kT0 + double(kSamples - 1));
        for (const auto& axis : {left, right})
            axis->SetRange(-30.0, 60.0);
        for (const auto& axis : {time, left})
            AxisStuff::CreateAxisCmdSetGraphScaleLineVisible(1, axis)->Do();
        for (int i = 0; i < kChannels; ++i) {
            channels.push_back(std::make_shared<BenchChannel>(MakeSamples(i)));
            channels.back()->SetAxisX(time);
            channels.back()->SetAxisY(i % 2 == 0 ? left : right);
            graph->GetChannels()->Insert(-1, channels.back());
        }
        GraphStuff::UpdateLegend(*graph);
        graph->GetTitle()->SetText(QStringLiteral("bench"));
        window.SetMode(2);
        QCoreApplication::processEvents();
        window.repaint();
    }

    void SetLook(bool onePixel)
    {
        for (std::size_t i = 0; i < channels.size(); ++i)
            SetInstalledLook(*channels[i]->GetLineGraph(), int(i), onePixel);
        window.repaint();
    }

    // The left button pressed at a quarter of the plot's width, moved and let go at three
    // quarters, then the window painted.
    void Zoom()
    {
        const POINT origin = graph->GetFrame()->GetOrigin();
        const RECT area = graph->GetFrame()->GetArea();
        const int y = origin.y + (area.top + area.bottom) / 2;
        const QPointF from(origin.x + area.right / 4, y);
        const QPointF to(origin.x + area.right * 3 / 4, y);
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        Send(QEvent::MouseMove, to, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, to, Qt::NoButton);
        window.repaint();
    }

    // The zoom taken back and painted.
    void Undo()
    {
        window.lastCommand->UndoOnce();
        window.repaint();
    }

private:
    void Send(QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, window.mapToGlobal(at), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
    }
};

ZoomScene& Scene()
{
    EnsureApplication();
    static ZoomScene scene;
    return scene;
}

void Zoom(benchmark::State& state, bool onePixel)
{
    ZoomScene& scene = Scene();
    scene.SetLook(onePixel);
    for (auto _ : state) {
        scene.Zoom();
        state.PauseTiming();
        scene.Undo();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kChannels * kSamples / 2));
}

void BM_GraphZoom(benchmark::State& state)
{
    Zoom(state, true);
}
BENCHMARK(BM_GraphZoom)->Unit(benchmark::kMillisecond);

void BM_GraphZoomDefaultLook(benchmark::State& state)
{
    Zoom(state, false);
}
BENCHMARK(BM_GraphZoomDefaultLook)->Unit(benchmark::kMillisecond);

// The floor of what the zoom shows: the samples of the middle half reduced and drawn.
void BM_ReducedPolylineFloorZoomed(benchmark::State& state)
{
    ZoomScene& scene = Scene();
    scene.Zoom();
    std::vector<QPolygonF> lines;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state)
        ReduceAndDraw(*scene.graph, scene.channels, lines, image);
    scene.Undo();
    state.SetItemsProcessed(state.iterations() * std::int64_t(kChannels * kSamples / 2));
}
BENCHMARK(BM_ReducedPolylineFloorZoomed)->Unit(benchmark::kMillisecond);

} // namespace
