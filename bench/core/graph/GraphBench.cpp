/*
 * Shared helpers for the graph benchmarks: one process-wide application, fixed sample sets, line
 * looks, a graph window scene built once, and a hand-written path that reduces samples to pixel
 * columns and draws them. TheWindowScene makes sure the application exists before the static scene
 * is built, because the window cannot be made without one. ReduceAndDraw takes each channel's
 * visible samples, works out their pixel column from the X axis' display minimum and scale, and
 * keeps four points per column. DrawLines then paints those points inside PlotClip, using the line
 * drawer's painter settings.
 */
#include "GraphBench.h"

#include "core/graph/Axis.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/GdiDrawLineGraphGDIP.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphChannels.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/GraphFrame.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/ScrollBar.h"
#include "platform/draw/ThinPolyline.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPainter>

#include <cmath>
#include <limits>
#include <random>

namespace graphbench {

void EnsureApplication()
{
    // These are static because QApplication keeps its argc and argv references for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "bench_graph";
    static char* argv[] = {name, nullptr};
    // The platform has to be chosen before QApplication is constructed; a platform the caller has
    // already set is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
}

std::vector<vngGraph::ChSample> MakeSamples(int seed)
{
    // A fixed seed makes every run produce the same samples. The seed also shifts the wave: seed 2
    // is centred near 20 and its phase is moved by 2 radians.
    std::mt19937 random{std::uint32_t(seed)};
    std::normal_distribution<double> noise(0.0, 2.0);
    std::vector<vngGraph::ChSample> samples(kSamples);
    for (std::size_t i = 0; i < kSamples; ++i) {
        const double t = double(i);
        // The period is 2π·13751, about 86,400 samples, which is one day at one sample a second.
        samples[i] = {kT0 + t, 10.0 * seed + 20.0 * std::sin(t / 13751.0 + seed) + noise(random)};
    }
    return samples;
}

Looks WithWidth(Looks looks, int width)
{
    for (ChannelLook& look : looks)
        look.width = width;
    return looks;
}

void SetLook(std::span<const std::shared_ptr<BenchChannel>> channels, const Looks& looks)
{
    for (std::size_t i = 0; i < channels.size(); ++i) {
        vngGraph::GdiDrawLineGraphGDIP& line = *channels[i]->GetLineGraph();
        // The index wraps, so channels beyond the size of looks reuse looks from the start.
        const ChannelLook& look = looks[i % looks.size()];
        line.SetColor(look.color);
        line.SetWidth(look.width);
        line.SetStyle(look.style);
        line.SetSymbol(look.symbol);
        line.SetSymbolDist(look.symbolDist);
    }
}

void BenchWindow::ExecuteCommand(std::shared_ptr<Cmd> command, bool execute)
{
    // When execute is false, the command has already been applied elsewhere. It is stored anyway
    // so that it can be undone through lastCommand.
    if (execute)
        command->Do();
    lastCommand = std::move(command);
}

WindowScene::WindowScene()
{
    using namespace vngGraph;
    window.resize(kWidth, kHeight);
    window.Create(nullptr);
    graph = window.GetGraph();
    const GraphAxes& axes = *graph->GetAxes();
    time = axes.GetTimeXAxes().front();
    const std::shared_ptr<Axis> left = axes.GetLeftYAxes().front();
    const std::shared_ptr<Axis> right = graph->GetFactory()->CreateAxisY2();
    graph->GetAxes()->AddAxis(0, right);
    // The time range covers exactly the sample times, kT0 through kT0 + 999,999.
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
    // The window is shown once it has handled its first events.
    QCoreApplication::processEvents();
    // repaint paints straight away, so the scene is already drawn when the constructor returns.
    window.repaint();
}

WindowScene& TheWindowScene()
{
    EnsureApplication();
    // The scene is built on the first call only, after the application exists.
    static WindowScene scene;
    return scene;
}

QRect PlotClip(const vngGraph::Graph& graph)
{
    const POINT origin = graph.GetFrame()->GetOrigin();
    const RECT area = graph.GetFrame()->GetArea();
    // One pixel is left out on every side of the frame area. For example, left 0 and right 100
    // give x 1 to 98.
    return QRect(origin.x + area.left + 1, origin.y + area.top + 1, area.right - area.left - 2,
                 area.bottom - area.top - 2);
}

void DrawLines(QImage& image, const QRect& clip, const std::vector<QPolygonF>& lines)
{
    static const QColor colors[kChannels] = {Qt::blue, Qt::darkGreen, QColor(255, 128, 0),
                                             Qt::magenta};
    // The picture is cleared on every call so lines from an earlier call do not remain.
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setClipRect(clip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Shifting by half a pixel puts whole-number coordinates at pixel centres, so a one-pixel
    // antialiased line covers single pixels.
    painter.translate(0.5, 0.5);
    for (std::size_t c = 0; c < lines.size(); ++c) {
        QPen pen(colors[c % kChannels]);
        pen.setWidthF(1.0);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::BevelJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The quickest way to the same pixels, as the channels' drawer takes it.
        if (!DrawThinPolyline(painter, pen, lines[c].constData(), int(lines[c].size())))
            painter.drawPolyline(lines[c]);
    }
}

namespace {

// The channel's samples from the first whose time is not before the X axis' display minimum to
// the last not after its maximum.
std::span<const vngGraph::ChSample> VisibleSamples(const BenchChannel& channel)
{
    const vngGraph::ScrollBar& bar = *channel.GetAxisX()->GetScrollBar();
    const std::vector<vngGraph::ChSample>& samples = channel.Samples();
    // Both searches need the samples sorted by time, which MakeSamples provides. If nothing falls
    // inside the display range, the span is empty.
    const auto first = std::lower_bound(
        samples.begin(), samples.end(), bar.GetDisplayMin(),
        [](const vngGraph::ChSample& s, double time) { return s.time < time; });
    const auto end = std::upper_bound(
        first, samples.end(), bar.GetDisplayMax(),
        [](double time, const vngGraph::ChSample& s) { return time < s.time; });
    return {first, end};
}

} // namespace

void ReduceAndDraw(const vngGraph::Graph& graph,
                   std::span<const std::shared_ptr<BenchChannel>> channels,
                   std::vector<QPolygonF>& lines, QImage& image)
{
    const POINT origin = graph.GetFrame()->GetOrigin();
    lines.resize(channels.size());
    for (std::size_t c = 0; c < channels.size(); ++c) {
        const BenchChannel& channel = *channels[c];
        const vngGraph::Axis& axisX = *channel.GetAxisX();
        const vngGraph::Axis& axisY = *channel.GetAxisY();
        const double xMin = axisX.GetScrollBar()->GetDisplayMin();
        // Taking the inverse once means each sample needs a multiplication rather than a division.
        const double xPerUnit = 1.0 / axisX.GetScale();
        const double yMin = axisY.GetScrollBar()->GetDisplayMin();
        const double yPerUnit = 1.0 / axisY.GetScale();
        QPolygonF& line = lines[c];
        line.clear();
        // The points go first, highest, lowest, last, so each column's vertical extent is covered
        // and the last point joins the next column. Screen y grows downwards: with yMin -30 and 10
        // pixels per unit, a value of 0 lands at origin.y − 300.
        const auto addColumn = [&](int x, double first, double lo, double hi, double last) {
            const double px = origin.x + x;
            for (const double v : {first, hi, lo, last})
                line << QPointF(px, origin.y - std::floor((v - yMin) * yPerUnit));
        };
        // The lowest int means no column has been started yet; visible samples always give x ≥ 0.
        int column = std::numeric_limits<int>::min();
        double first = 0.0, lo = 0.0, hi = 0.0, last = 0.0;
        for (const vngGraph::ChSample& s : VisibleSamples(channel)) {
            // Cut toward zero: no sample lies left of the view.
            const int x = int((s.time - xMin) * xPerUnit);
            // Because samples are sorted, each column's samples arrive together. With 0.5 pixels
            // per unit, time offsets 0 and 1 fall in column 0 and 2 and 3 in column 1, so the
            // change of x closes column 0.
            if (x != column) {
                if (column != std::numeric_limits<int>::min())
                    addColumn(column, first, lo, hi, last);
                column = x;
                first = lo = hi = last = s.value;
            } else {
                lo = std::min(lo, s.value);
                hi = std::max(hi, s.value);
                last = s.value;
            }
        }
        // This writes out the last open column. When no sample is visible, the line stays empty.
        if (column != std::numeric_limits<int>::min())
            addColumn(column, first, lo, hi, last);
    }
    DrawLines(image, PlotClip(graph), lines);
}

} // namespace graphbench
