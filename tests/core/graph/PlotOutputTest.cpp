// What a channel's plot is made of, pinned point by point and pixel by pixel: the runs that the plot
// generator gives for data that test its corners (gaps, no-value samples, single samples, columns
// and heights beyond the plot, samples on pixel boundaries, huge, infinite and NaN values and
// ranges, thinning on and off), compared with a sample-by-sample model of the plot, and the
// picture of a graph's channels.

#include "ChannelGraphFixture.h"
#include "TestChannel.h"

#include "core/graph/Axis.h"
#include "core/graph/ChSampleRange.h"
#include "core/graph/GCh.h"
#include "core/graph/GdiDrawLineGraphGDIP.h"
#include "core/graph/GdiDrawRect.h"
#include "core/graph/GdiDrawSymbol.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphBack.h"
#include "core/graph/GraphChannels.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/GraphFrame.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/PixelMath.h"
#include "core/graph/PlotGenerateLineGraph3.h"
#include "core/graph/ScrollBar.h"
#include "platform/draw/CDC.h"
#include "platform/draw/TextMeasurer.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using vngGraph::Axis;
using vngGraph::ChSample;
using vngGraph::GapMark;
using vngGraph::NoValue;
using vngGraph::PlotPoint;
using vngGraph::PlotRun;
using vngGraph::PlotRuns;
using vngGraphTest::TestChannel;

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A repeatable noise in [-1, 1) that does not depend on the standard library's distributions.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double operator()()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return double(m_state >> 11) / double(1ull << 52) - 1.0;
    }

private:
    std::uint64_t m_state;
};

// The plot as a sample-by-sample walk: every data sample mapped to its pixel, runs broken at
// NoValue and GapMark, and, while thinning, a column keeps a sample only for a height it has not
// emitted yet, and ends with the height at which the data left it.
PlotRuns ModelRuns(const vngGraph::ChSampleRange& range, const Axis& x, const Axis& y,
                   bool thinning)
{
    const double xMin = x.GetScrollBar()->GetDisplayMin();
    const double yMin = y.GetScrollBar()->GetDisplayMin();
    PlotRuns runs(1);
    std::set<int> heights;
    PlotPoint pending;
    const auto flush = [&] {
        if (heights.size() >= 2 && runs.back().back().y != pending.y)
            runs.back().push_back(pending);
        heights.clear();
    };
    for (std::size_t i = 0; i < range.size(); ++i) {
        const ChSample s = range.At(i);
        if (!vngGraph::IsDataValue(s.value)) {
            if (!heights.empty())
                flush();
            if (!runs.back().empty())
                runs.emplace_back();
            continue;
        }
        const PlotPoint p{vngGraph::PixelMath::ValueToPixel(s.time, xMin, x.GetScale()),
                          -vngGraph::PixelMath::ValueToPixel(s.value, yMin, y.GetScale()), s.time,
                          s.value};
        if (!heights.empty() && p.x != pending.x)
            flush();
        pending = p;
        if (thinning && !heights.insert(p.y).second)
            continue;
        runs.back().push_back(p);
    }
    if (!heights.empty())
        flush();
    if (runs.back().empty())
        runs.pop_back();
    return runs;
}

// Points equal field by field, times and values to the bit (NaN included).
bool SamePoint(const PlotPoint& a, const PlotPoint& b)
{
    return a.x == b.x && a.y == b.y
        && std::bit_cast<std::uint64_t>(a.time) == std::bit_cast<std::uint64_t>(b.time)
        && std::bit_cast<std::uint64_t>(a.value) == std::bit_cast<std::uint64_t>(b.value);
}

// The first difference between two plots, or an empty text.
std::string FirstDifference(const PlotRuns& got, const PlotRuns& want)
{
    std::ostringstream out;
    if (got.size() != want.size()) {
        out << got.size() << " runs instead of " << want.size();
        return out.str();
    }
    for (std::size_t r = 0; r < got.size(); ++r) {
        for (std::size_t i = 0; i < std::min(got[r].size(), want[r].size()); ++i) {
            const PlotPoint& g = got[r][i];
            const PlotPoint& w = want[r][i];
            if (!SamePoint(g, w)) {
                out.precision(17);
                out << "run " << r << " point " << i << ": (" << g.x << ", " << g.y << ", "
                    << g.time << ", " << g.value << ") instead of (" << w.x << ", " << w.y
                    << ", " << w.time << ", " << w.value << ")";
                return out.str();
            }
        }
        if (got[r].size() != want[r].size()) {
            out << "run " << r << " has " << got[r].size() << " points instead of "
                << want[r].size();
            return out.str();
        }
    }
    return {};
}

struct AxisSpan {
    double min, max;
    int length;
};

struct ModelCase {
    const char* name;
    AxisSpan x, y;
    std::function<std::vector<ChSample>()> samples;
    // The X display range when it differs from the axis range (both NaN: the whole range).
    double displayMin = NaN, displayMax = NaN;
    // The Y axis shows its range upside down (as a damaged document can leave it).
    bool reversedY = false;
};

// The axes belong to a graph, so that its value pop-up setting switches the thinning.
struct ModelRig {
    std::shared_ptr<vngGraph::Graph> graph = std::make_shared<vngGraph::Graph>();
    std::shared_ptr<Axis> x = std::make_shared<Axis>(Axis::TypeTimeX);
    std::shared_ptr<Axis> y = std::make_shared<Axis>(Axis::TypeLeftY);
    std::shared_ptr<TestChannel> channel = TestChannel::Make();

    explicit ModelRig(const ModelCase& c)
    {
        graph->Create(nullptr);
        for (const auto& [axis, span] : {std::pair{x, c.x}, std::pair{y, c.y}}) {
            axis->SetLength(span.length);
            axis->SetRange(span.min, span.max);
            graph->GetAxes()->AddAxis(0, axis);
        }
        if (!std::isnan(c.displayMin))
            x->SetDisplayRange(c.displayMin, c.displayMax);
        if (c.reversedY) {
            y->GetScrollBar()->SetDisplayRange(c.y.max, c.y.min);
            y->UpdateScale();
        }
        channel->SetSamples(c.samples());
        channel->SetAxisX(x);
        channel->SetAxisY(y);
    }
};

class PlotModelTest : public ::testing::TestWithParam<ModelCase> {};

TEST_P(PlotModelTest, GivesTheRunsOfTheSampleBySampleModel)
{
    ModelRig rig(GetParam());
    // One generator and one set of runs for both, so that the second plot writes into the storage
    // the first one left.
    vngGraph::PlotGenerateLineGraph3 generator;
    PlotRuns runs;
    for (const int thinning : {1, 0}) {
        rig.graph->SetPopupValueSetting(thinning);
        generator.Generate(*rig.channel, runs);
        const PlotRuns model =
            ModelRuns(rig.channel->GetDataRange(generator.GetRangeStart(),
                                                generator.GetRangeEnd(), -1, 1),
                      *rig.x, *rig.y, thinning != 0);
        EXPECT_EQ(FirstDifference(runs, model), "") << "thinning " << thinning;
    }
}

std::vector<ChSample> NoisyWave(std::size_t n, double t0, double step, double level,
                                double swing, double noise, std::uint64_t seed)
{
    Noise random(seed);
    std::vector<ChSample> samples(n);
    for (std::size_t i = 0; i < n; ++i)
        samples[i] = {t0 + step * double(i),
                      level + swing * std::sin(double(i) / double(n) * 12.0) + noise * random()};
    return samples;
}

// Samples on, just below and just above the pixel boundaries of an axis of 0.1 units a pixel,
// where (k * 0.1) / 0.1 is not always k in doubles.
std::vector<ChSample> BoundarySamples()
{
    std::vector<ChSample> samples;
    for (int k = 0; k < 100; ++k) {
        const double t = k * 0.1;
        for (const double v : {k * 0.1, (k % 17) * 0.1, (k % 5) * 0.3})
            for (const double d : {std::nextafter(v, -Inf), v, std::nextafter(v, Inf)})
                samples.push_back({t, d});
        for (const double d : {std::nextafter(t, -Inf), std::nextafter(t, Inf)})
            samples.push_back({d, 0.7});
    }
    std::stable_sort(samples.begin(), samples.end(),
                     [](const ChSample& a, const ChSample& b) { return a.time < b.time; });
    return samples;
}

// Noise with gaps and no-value samples in the middle of columns, single samples between gaps, and
// runs of gap marks.
std::vector<ChSample> GappySamples()
{
    Noise random(3);
    std::vector<ChSample> samples;
    for (int i = 0; i < 4000; ++i) {
        const double t = i * 0.025;
        double v = 50.0 + 30.0 * random();
        if (i % 97 == 13 || (i >= 2000 && i < 2040) || i % 211 == 0)
            v = GapMark;
        else if (i % 89 == 7 || (i >= 3000 && i < 3003))
            v = NoValue;
        else if (i % 300 == 150)
            samples.push_back({t, GapMark}); // the next sample stands alone
        samples.push_back({t, v});
        if (i % 300 == 150)
            samples.push_back({t + 0.01, GapMark});
    }
    return samples;
}

// Values far above and below the plot and beyond the height table: spikes of every size.
std::vector<ChSample> SpikySamples()
{
    Noise random(5);
    std::vector<ChSample> samples;
    for (int i = 0; i < 5000; ++i) {
        double v = 50.0 + 10.0 * random();
        if (i % 7 == 0)
            v = 50.0 + 400.0 * random();
        if (i % 50 == 0)
            v = (i % 100 == 0 ? 1.0 : -1.0) * 1e6 * (1.0 + random());
        samples.push_back({i * 0.02, v});
    }
    return samples;
}

// Huge, infinite and NaN values among ordinary ones.
std::vector<ChSample> ExtremeSamples()
{
    const double values[] = {1.0,   1e308,  -1e308, Inf,  -Inf, NaN,  2.0,
                             NaN,   3.0,    1e-300, -0.0, 0.0,  5e307, -5e307,
                             DBL_MIN, -DBL_MIN, 99.0, 100.0, 101.0, NaN};
    std::vector<ChSample> samples;
    for (int i = 0; i < 400; ++i)
        samples.push_back({i * 0.25, values[i % std::size(values)]});
    return samples;
}

// Several samples at one time, and times that step back (data out of order stay as they come).
std::vector<ChSample> UnorderedSamples()
{
    Noise random(11);
    std::vector<ChSample> samples;
    for (int i = 0; i < 3000; ++i) {
        const double t = (i / 5) * 0.1 + ((i % 13 == 0) ? -1.5 : 0.0);
        samples.push_back({t, 50.0 + 20.0 * random()});
    }
    return samples;
}

// Long enough to be plotted in parts (on an X axis of 0.17 units a pixel): noise with gap marks
// and no-value samples all along and first in many columns, times that step back now and then,
// and a stretch longer than a part in one column.
std::vector<ChSample> PartedSamples()
{
    constexpr std::size_t Part = vngGraph::PlotGenerateLineGraph3::PartSamples;
    Noise random(17);
    std::vector<ChSample> samples;
    double t = 0.0;
    int column = 0;
    for (std::size_t i = 0; i < 6 * Part; ++i) {
        const bool oneColumn = i > 2 * Part && i < 3 * Part + 5000;
        if (!oneColumn)
            t += i % 4099 == 0 ? -0.5 : 0.001;
        const int previous = std::exchange(column, vngGraph::PixelMath::ValueToPixel(t, 0.0, 0.17));
        double v = 50.0 + 30.0 * random();
        if (i % 1009 == 3 || (column != previous && column % 3 == 0))
            v = GapMark;
        else if (i % 733 < 3 || (column != previous && column % 3 == 1))
            v = NoValue;
        samples.push_back({t, v});
    }
    return samples;
}

std::vector<ChSample> SingleSample()
{
    return {{42.4, 17.9}};
}

INSTANTIATE_TEST_SUITE_P(
    Generate, PlotModelTest,
    ::testing::Values(
        // Hundreds of samples in every column, heights jumping back and forth.
        ModelCase{"DenseNoise", {0, 100, 100}, {0, 100, 100},
                  [] { return NoisyWave(40000, 0.0, 0.0025, 50.0, 30.0, 15.0, 1); }},
        // A slow wave: every column's heights join the previous ones.
        ModelCase{"SmoothWave", {0, 1000, 300}, {-1, 1, 200},
                  [] { return NoisyWave(20000, 0.0, 0.05, 0.0, 0.9, 0.0, 1); }},
        ModelCase{"FewerSamplesThanColumns", {0, 1000, 500}, {0, 100, 100},
                  [] { return NoisyWave(100, 3.0, 9.7, 50.0, 40.0, 5.0, 2); }},
        ModelCase{"PixelBoundaries", {0, 10, 100}, {0, 10, 100}, BoundarySamples},
        ModelCase{"GapsAndNoValues", {0, 100, 100}, {0, 100, 100}, GappySamples},
        ModelCase{"HeightsBeyondThePlot", {0, 100, 100}, {0, 100, 100}, SpikySamples},
        // Display range inside the data: columns left and right of the plot.
        ModelCase{"ColumnsBeyondTheEdges", {0, 100, 100}, {0, 100, 100},
                  [] { return NoisyWave(40000, -50.0, 0.005, 50.0, 30.0, 15.0, 4); },
                  30.0, 60.0},
        ModelCase{"ExtremeValues", {0, 100, 100}, {0, 100, 100}, ExtremeSamples},
        ModelCase{"UnorderedTimes", {0, 300, 150}, {0, 100, 100}, UnorderedSamples},
        ModelCase{"SingleSample", {0, 100, 100}, {0, 100, 100}, SingleSample},
        // A huge value span: every height saturates or collapses.
        ModelCase{"HugeValueRange", {0, 100, 100}, {-1e308, 1e308, 100}, ExtremeSamples},
        ModelCase{"HugeTimeRange", {-1e308, 1e308, 100}, {0, 100, 100}, SpikySamples},
        // An empty value span: zero units a pixel.
        ModelCase{"EmptyValueRange", {0, 100, 100}, {50, 50, 100}, SpikySamples},
        ModelCase{"NaNValueRange", {0, 100, 100}, {NaN, NaN, 100}, SpikySamples},
        ModelCase{"NaNTimeRange", {NaN, NaN, 100}, {0, 100, 100}, SpikySamples},
        ModelCase{"InfiniteValueRange", {0, 100, 100}, {-Inf, Inf, 100}, ExtremeSamples},
        ModelCase{"HugeFiniteRanges", {-1e300, 1e300, 100}, {-1e300, 1e300, 100},
                  ExtremeSamples},
        ModelCase{"ReversedValueRange", {0, 100, 100}, {0, 100, 100}, SpikySamples, NaN, NaN,
                  true},
        // Times of today in seconds with steps far below a second: the time offsets round.
        ModelCase{"FineStepsFarFromZero", {1.7e9, 1.7e9 + 2.0, 1000}, {0, 100, 100},
                  [] { return NoisyWave(30000, 1.7e9 - 0.1, 0.0001, 50.0, 30.0, 8.0, 6); }},
        // Plotted in parts on several threads and joined.
        ModelCase{"InParts", {0, 340, 2000}, {0, 100, 100}, PartedSamples}),
    [](const ::testing::TestParamInfo<ModelCase>& info) { return info.param.name; });

// One generator plots the long range in many parts, a narrower range in fewer and the long one
// again: parts left over from a longer plot carry nothing into a later one.
TEST(PlotOutput, FewerPartsThenMoreAgainGiveTheModelsRuns)
{
    ModelRig rig(ModelCase{"", {0, 340, 2000}, {0, 100, 100}, PartedSamples});
    vngGraph::PlotGenerateLineGraph3 generator;
    PlotRuns runs;
    for (const auto& [from, to] : {std::pair{0.0, 340.0}, std::pair{100.0, 250.0}, std::pair{0.0, 340.0}}) {
        rig.x->SetDisplayRange(from, to);
        generator.Generate(*rig.channel, runs);
        const PlotRuns model = ModelRuns(rig.channel->GetDataRange(from, to, -1, 1), *rig.x, *rig.y, true);
        EXPECT_EQ(FirstDifference(runs, model), "") << from << " to " << to;
    }
}

// A few runs written out, for the corners the model test walks only through the model.
TEST(PlotOutput, SingleSamplesNaNAndHugeValuesAsPoints)
{
    const auto x = vngGraphTest::MakeAxis(Axis::TypeTimeX, 0.0, 100.0, 100);
    const auto y = vngGraphTest::MakeAxis(Axis::TypeLeftY, 0.0, 100.0, 100);
    const auto channel = TestChannel::Make(
        {{10, 5}, {20, GapMark}, {30.5, NaN}, {30.6, 7}, {30.7, 1e308}, {30.8, -Inf}, {30.9, 7},
         {40, NoValue}, {50, 60}, {150, 70}});
    channel->SetAxisX(x);
    channel->SetAxisY(y);
    vngGraph::PlotGenerateLineGraph3 generator;
    PlotRuns runs;
    generator.Generate(*channel, runs);
    const PlotRuns expected{
        {{10, -5, 10, 5}},
        {{30, 0, 30.5, NaN},
         {30, -7, 30.6, 7},
         {30, -vngGraph::PixelMath::kPixelLimit, 30.7, 1e308},
         {30, vngGraph::PixelMath::kPixelLimit, 30.8, -Inf},
         {30, -7, 30.9, 7}},
        {{50, -60, 50, 60}, {150, -70, 150, 70}}};
    EXPECT_EQ(FirstDifference(runs, expected), "");
}

// Layout threads share the axes, the graph and each channel's samples: channels plotted on
// threads of their own, while more threads read one channel's samples, give the runs they give
// one after another.
TEST(PlotOutput, ChannelsPlottedOnManyThreadsAtOnceGiveTheirOwnRuns)
{
    ModelRig rig(ModelCase{"", {0, 100, 100}, {0, 100, 100},
                           [] { return NoisyWave(20000, 0.0, 0.005, 50.0, 30.0, 15.0, 31); }});
    std::vector<std::shared_ptr<TestChannel>> channels{rig.channel};
    for (std::uint64_t seed = 32; seed < 36; ++seed) {
        auto channel = TestChannel::Make(NoisyWave(20000, 0.0, 0.005, 50.0, 30.0, 15.0, seed));
        channel->SetAxisX(rig.x);
        channel->SetAxisY(rig.y);
        channels.push_back(channel);
    }
    std::vector<PlotRuns> serial(channels.size());
    for (std::size_t i = 0; i < channels.size(); ++i)
        vngGraph::PlotGenerateLineGraph3().Generate(*channels[i], serial[i]);

    std::vector<PlotRuns> parallel(channels.size());
    std::vector<double> sums(4, 0.0);
    {
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < channels.size(); ++i)
            threads.emplace_back([&, i] {
                vngGraph::PlotGenerateLineGraph3().Generate(*channels[i], parallel[i]);
            });
        for (double& sum : sums)
            threads.emplace_back([&] {
                rig.channel->GetDataRange(10.0, 90.0, -1, 1).ForEach(
                    [&](const ChSample& sample) { sum += sample.value; });
            });
    }
    for (std::size_t i = 0; i < channels.size(); ++i)
        EXPECT_EQ(FirstDifference(parallel[i], serial[i]), "") << "channel " << i;
    for (const double sum : sums)
        EXPECT_EQ(sum, sums.front());
}

// A graph of four channels whose plot area holds only their lines: dense noise with spikes beyond
// the plot, gaps with single samples (one-pixel strokes), a sparse dashed line with symbols that
// starts left of the plot and ends right of it, and steps on pixel boundaries.
struct PictureScene {
    static constexpr int Width = 640;
    static constexpr int Height = 400;

    ScopedTextMeasurer metrics{std::make_shared<FixedTextMeasurer>(7, 14)};
    std::shared_ptr<vngGraph::GraphFactory> factory = std::make_shared<vngGraph::GraphFactory>();
    std::shared_ptr<vngGraph::Graph> graph = std::make_shared<vngGraph::Graph>();
    std::vector<std::shared_ptr<TestChannel>> channels;

    PictureScene()
    {
        using namespace vngGraph;
        graph->SetFactory(factory);
        graph->Create(nullptr);
        graph->SetArea(0, 0, Width, Height);
        graph->GetBack()->GetDrawer()->SetBackColor(RGB(0, 0, 0));
        graph->GetFrame()->GetFrameDrawer()->SetFrameColor(RGB(128, 128, 128));
        const auto time = factory->CreateAxisTime();
        const auto left = factory->CreateAxisY1();
        const auto right = factory->CreateAxisY2();
        for (const auto& axis : {time, left, right})
            graph->GetAxes()->AddAxis(0, axis);
        time->SetRange(0.0, 1000.0);
        left->SetRange(0.0, 100.0);
        right->SetRange(-1.0, 1.0);

        std::vector<ChSample> noisy = NoisyWave(200000, 0.0, 0.005, 50.0, 35.0, 12.0, 21);
        for (std::size_t i = 0; i < noisy.size(); i += 4999)
            noisy[i].value = (i % 2 == 0) ? 180.0 : -60.0;

        // Every 150 samples a gap of 30 (a gap mark, then no-value samples) with one lone sample
        // in its middle.
        std::vector<ChSample> gappy;
        Noise random(22);
        for (int i = 0; i < 3000; ++i) {
            const int phase = i % 150;
            double v = 30.0 + 10.0 * std::sin(i / 200.0) + 1.5 * random();
            if (phase >= 120 && phase != 135)
                v = phase == 120 ? GapMark : NoValue;
            gappy.push_back({i / 3.0, v});
        }

        std::vector<ChSample> sparse = NoisyWave(120, -80.0, 10.0, 0.2, 0.7, 0.2, 23);

        std::vector<ChSample> steps;
        for (int i = 0; i < 20000; ++i)
            steps.push_back({i * 0.05, (i / 400 % 9) * 0.1 + 0.1 * ((i / 37) % 2)});

        const struct {
            std::vector<ChSample>* samples;
            std::shared_ptr<Axis> y;
            COLORREF color;
            int width, style, symbol;
        } lines[] = {{&noisy, left, RGB(0, 0, 255), 1, 0, GdiDrawSymbol::SymbolNone},
                     {&gappy, left, RGB(0, 200, 0), 2, 0, GdiDrawSymbol::SymbolNone},
                     {&sparse, right, RGB(255, 128, 0), 1, 1, GdiDrawSymbol::SymbolCircle},
                     {&steps, right, RGB(220, 0, 220), 1, 0, GdiDrawSymbol::SymbolNone}};
        for (const auto& line : lines) {
            auto channel = TestChannel::Make(*line.samples);
            channel->SetAxisX(time);
            channel->SetAxisY(line.y);
            channel->GetLineGraph()->SetColor(line.color);
            channel->GetLineGraph()->SetWidth(line.width);
            channel->GetLineGraph()->SetStyle(line.style);
            channel->GetLineGraph()->SetSymbol(line.symbol);
            channel->GetLineGraph()->SetSymbolDist(12);
            graph->GetChannels()->Insert(-1, channel);
            channels.push_back(channel);
        }
        graph->GetLegend()->SetFlags(graph->GetLegend()->GetFlags() & ~Glyph::FlagVisible);
        graph->GetTitle()->SetFlags(graph->GetTitle()->GetFlags() & ~Glyph::FlagVisible);
    }

    // The inside of the plot's frame (the channels' clip) of a fresh picture of the graph.
    QImage PlotPicture() const
    {
        QImage image(Width, Height, QImage::Format_RGB32);
        image.fill(Qt::gray);
        {
            QPainter painter(&image);
            CDC dc(&painter);
            graph->Paint(&dc);
        }
        const POINT o = graph->GetFrame()->GetOrigin();
        const RECT a = graph->GetFrame()->GetArea();
        return image.copy(QRect(QPoint(o.x + 1, o.y + a.top + 1), QPoint(o.x + a.right - 2, o.y - 1)));
    }
};

QByteArray PixelDigest(const QImage& image)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = line[x] & 0xFFFFFFu;
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(&rgb), 3));
        }
    }
    return hash.result().toHex();
}

int CountColour(const QImage& image, QRgb rgb)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFFu) == (rgb & 0xFFFFFFu) ? 1 : 0;
    return n;
}

TEST(PlotOutput, PictureOfTheChannelsStaysPixelForPixel)
{
    PictureScene scene;
    const QImage plot = scene.PlotPicture();
    ASSERT_EQ(plot.size(), QSize(504, 328));
    EXPECT_GT(CountColour(plot, qRgb(0, 0, 255)), 1000);
    EXPECT_GT(CountColour(plot, qRgb(0, 200, 0)), 1000);
    EXPECT_EQ(PixelDigest(plot).toStdString(), "447c058acdccc9e965d49ebb8bee9b6e4c619715");

    // A repaint from cached runs and one from runs made anew give the same picture.
    for (const auto& channel : scene.channels)
        channel->Invalidate(vngGraph::Glyph::FlagRedrawPlot);
    EXPECT_EQ(PixelDigest(scene.PlotPicture()).toStdString(), PixelDigest(plot).toStdString());
}

} // namespace
