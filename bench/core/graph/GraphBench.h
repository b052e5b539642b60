#pragma once

// What the graph benchmarks share: the application they draw in, channels over samples held in
// memory, the looks of their lines, a graph window showing them, and the floor that reduces those
// samples to pixel columns and draws them.

#include "core/graph/ChSampleRange.h"
#include "core/graph/GCh.h"
#include "core/graph/GdiDrawSymbol.h"
#include "core/graph/WndGraph.h"
#include "core/graph/edit/Cmd.h"

#include <QImage>
#include <QPolygonF>
#include <QRect>
#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace vngGraph {
class Axis;
class Graph;
}

namespace graphbench {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr std::size_t kSamples = 1'000'000;
constexpr int kChannels = 4;
constexpr double kT0 = 1704067200.0; // 2024-01-01 00:00:00 UTC, one sample a second

// Text drawing and the graph window need an application; the benchmarks share one for the whole
// run, on the offscreen platform unless another is asked for.
void EnsureApplication();

// A channel over samples held in memory, as the application's channel serves them.
class BenchChannel : public vngGraph::GCh, public vngGraph::ChSampleSource {
public:
    explicit BenchChannel(std::vector<vngGraph::ChSample> samples) : m_samples(std::move(samples))
    {
    }

    double GetTimeMin() const override { return m_samples.front().time; }
    double GetTimeMax() const override { return m_samples.back().time; }
    double GetValueMin() const override { return -100.0; }
    double GetValueMax() const override { return 100.0; }
    double GetValueAverage() const override { return 0.0; }
    vngGraph::ChSampleRange GetDataRange(double from, double to, int before,
                                         int after) const override
    {
        return vngGraph::ChSampleRange::Find(*this, m_samples.size(), from, to, before, after);
    }
    QString GetNumberText() const override { return QStringLiteral("No.1"); }
    QString GetNameText() const override { return QStringLiteral("ch"); }
    QString FormatValue(double value) const override { return QString::number(value, 'f', 1); }
    QString GetUnitLabel() const override { return QStringLiteral("°C"); }
    vngGraph::ChSampleRange GetSamples(double from, double to, int before,
                                       int after) const override
    {
        return GetDataRange(from, to, before, after);
    }
    void ReadSamples(std::size_t first, std::span<vngGraph::ChSample> out) const override
    {
        std::copy_n(m_samples.begin() + std::ptrdiff_t(first), out.size(), out.begin());
    }
    const std::vector<vngGraph::ChSample>& Samples() const { return m_samples; }

private:
    std::vector<vngGraph::ChSample> m_samples;
};

// kSamples samples of a noisy daily wave from kT0: every pixel column holds many distinct values,
// as real recordings do.
std::vector<vngGraph::ChSample> MakeSamples(int seed);

// How one channel's line is drawn.
struct ChannelLook {
    COLORREF color;
    int width;
    int style;
    int symbol;
    int symbolDist;
};

using Looks = std::array<ChannelLook, kChannels>;

// Solid one-pixel lines without symbols.
constexpr Looks kPlainLook = {{{RGB(0, 0, 255), 1, 0, 0, 0},
                               {RGB(0, 160, 0), 1, 0, 0, 0},
                               {RGB(255, 128, 0), 1, 0, 0, 0},
                               {RGB(200, 0, 200), 1, 0, 0, 0}}};

// The installation defaults (VarnelGraph.gdv beside the program) take turns over the channels:
// a red 2-pixel line with a circle every 10 pixels, then a blue dotted 1-pixel line.
constexpr ChannelLook kInstalledRed{RGB(255, 0, 0), 2, 0, vngGraph::GdiDrawSymbol::SymbolCircle,
                                    10};
constexpr ChannelLook kInstalledBlue{RGB(0, 0, 255), 1, 2, vngGraph::GdiDrawSymbol::SymbolNone, 0};
constexpr Looks kDefaultLook = {kInstalledRed, kInstalledBlue, kInstalledRed, kInstalledBlue};

// The looks with every pen of the given width.
Looks WithWidth(Looks looks, int width);

// Each channel's line drawer takes the look of its place.
void SetLook(std::span<const std::shared_ptr<BenchChannel>> channels, const Looks& looks);

// The graph window as far as the benchmarks go: it keeps the command of the last edit, as the
// program's history does, so that the edit can be taken back.
class BenchWindow : public vngGraph::WndGraph {
public:
    void ExecuteCommand(std::shared_ptr<Cmd> command, bool execute) override;

    std::shared_ptr<Cmd> lastCommand;
};

// A graph window as the program shows one, at full-HD size: the time axis and left Y axis it
// makes, a right Y axis, grid lines, kChannels channels of MakeSamples alternately on the left and
// the right axis, legend and title; painted.
struct WindowScene {
    BenchWindow window;
    std::shared_ptr<vngGraph::Graph> graph;
    std::shared_ptr<vngGraph::Axis> time;
    std::vector<std::shared_ptr<BenchChannel>> channels;

    WindowScene();
};

// The one window scene of the run, made on first use.
WindowScene& TheWindowScene();

// The channels' clip on the picture: the inside of the plot's frame.
QRect PlotClip(const vngGraph::Graph& graph);

// The polylines on a black picture with the channel drawer's painter settings and the plot clip,
// one-pixel lines straight into the picture as the drawer paints them.
void DrawLines(QImage& image, const QRect& clip, const std::vector<QPolygonF>& lines);

// The reduce-and-draw floor of what the graph shows: every channel's samples in the displayed
// range of its X axis, held in a plain vector, reduced to the first, maximum, minimum and last
// value of each pixel column (one multiplication a sample for its column, values mapped to pixels
// once a column) on one thread, then drawn by DrawLines. lines: one per channel, reused.
void ReduceAndDraw(const vngGraph::Graph& graph,
                   std::span<const std::shared_ptr<BenchChannel>> channels,
                   std::vector<QPolygonF>& lines, QImage& image);

} // namespace graphbench
