// The same four channels of a million samples each drawn at 1920x1080 with one-pixel pens, in the
// full view and zoomed to a tenth (two tenths in turn, so that every repaint plots anew): ours as
// the program draws them, in its graph window, and QCustomPlot's as that library draws by default
// (adaptive sampling on), its replot through to the repainted widget.

#include "GraphBench.h"

#include "core/graph/Axis.h"
#include "core/graph/Glyph.h"
#include "platform/draw/CDC.h"

#include <benchmark/benchmark.h>

// The peer's header is written with the Qt keywords that the project turns off.
#define signals Q_SIGNALS
#define foreach Q_FOREACH
#include <qcustomplot.h>
#undef foreach
#undef signals

#include <QPen>
#include <QVector>

#include <memory>

namespace {

using namespace graphbench;

// Ours with solid one-pixel lines.
WindowScene& OurScene()
{
    WindowScene& scene = TheWindowScene();
    SetLook(scene.channels, kPlainLook);
    return scene;
}

// Their plot of the same samples on the same axis ranges, shown at the same size.
struct TheirScene {
    QCustomPlot plot;

    TheirScene()
    {
        plot.resize(kWidth, kHeight);
        for (int c = 0; c < kChannels; ++c) {
            QVector<double> keys;
            QVector<double> values;
            for (const vngGraph::ChSample& s : TheWindowScene().channels[c]->Samples()) {
                keys << s.time;
                values << s.value;
            }
            QCPGraph* graph = plot.addGraph();
            graph->setData(keys, values, true);
            graph->setPen(QPen(ToQColor(kPlainLook[c].color), 1.0));
        }
        plot.yAxis->setRange(-30.0, 60.0);
        plot.show();
        QCoreApplication::processEvents();
    }
};

TheirScene& Their()
{
    EnsureApplication();
    static TheirScene scene;
    return scene;
}

// Repaints of the first and the second tenth of the samples' time span in turn, each shown by
// show (from, to).
template <class Show>
void TenthViews(benchmark::State& state, Show show)
{
    const double tenth = double(kSamples - 1) / 10.0;
    bool second = false;
    for (auto _ : state) {
        const double from = kT0 + (second ? 2.0 * tenth : tenth);
        second = !second;
        show(from, from + tenth);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kChannels * kSamples / 10));
}

void BM_FullView_Ours(benchmark::State& state)
{
    WindowScene& scene = OurScene();
    scene.time->SetDisplayRange(kT0, kT0 + double(kSamples - 1));
    for (auto _ : state) {
        for (const auto& channel : scene.channels)
            channel->Invalidate(vngGraph::Glyph::FlagRedrawPlot);
        scene.window.repaint();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(kChannels * kSamples));
}
BENCHMARK(BM_FullView_Ours)->Unit(benchmark::kMillisecond);

void BM_FullView_QCustomPlot(benchmark::State& state)
{
    TheirScene& scene = Their();
    scene.plot.xAxis->setRange(kT0, kT0 + double(kSamples - 1));
    for (auto _ : state)
        scene.plot.replot(QCustomPlot::rpImmediateRefresh);
    state.SetItemsProcessed(state.iterations() * std::int64_t(kChannels * kSamples));
}
BENCHMARK(BM_FullView_QCustomPlot)->Unit(benchmark::kMillisecond);

void BM_TenthView_Ours(benchmark::State& state)
{
    WindowScene& scene = OurScene();
    TenthViews(state, [&](double from, double to) {
        scene.time->SetDisplayRange(from, to);
        scene.window.repaint();
    });
}
BENCHMARK(BM_TenthView_Ours)->Unit(benchmark::kMillisecond);

void BM_TenthView_QCustomPlot(benchmark::State& state)
{
    TheirScene& scene = Their();
    TenthViews(state, [&](double from, double to) {
        scene.plot.xAxis->setRange(from, to);
        scene.plot.replot(QCustomPlot::rpImmediateRefresh);
    });
}
BENCHMARK(BM_TenthView_QCustomPlot)->Unit(benchmark::kMillisecond);

} // namespace
