// The moving-average sample macro on a channel of 1M samples, beside the same work in C++.

#include "FakeCallbacks.h"
#include "libs/macro/MacroEngine.h"
#include "libs/macro/ScriptCh.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using macrotest::FakeBlock;
using macrotest::FakeCallbacks;
using macrotest::FakeCh;

constexpr int kSamples = 1'000'000;
constexpr int kWindow = 10;  // the sample's

// Callbacks over one channel of kSamples one-second samples, whose SetCh copies the stored
// channel's samples as the program's does.
class BenchCallbacks : public FakeCallbacks {
public:
    BenchCallbacks()
    {
        FakeCh channel;
        channel.name = QStringLiteral("VR-71 Hall");
        channel.kind = 3;
        FakeBlock block;
        block.interval = 1000;
        for (int i = 0; i < kSamples; ++i) {
            block.times.push_back(1700000000000 + 1000LL * i);
            block.values.push_back(50 + 10 * std::sin(i / 600.0));
        }
        channel.blocks = {block};
        channels = {channel};
    }
    int SetCh(int, const VnGraphMacroCh* channel) override
    {
        stored.clear();
        const VnGraphMacroDataBlock& block = *channel->GetBlock(0);
        for (int i = 0; i < block.GetCount(); ++i) {
            std::int64_t time = 0;
            double value = 0;
            block.GetData(i, time, value);
            stored.push_back(value);
        }
        return 0;
    }

    std::vector<double> stored;
};

void BM_MovingAverageScript(benchmark::State& state)
{
    BenchCallbacks callbacks;
    for (auto _ : state) {
        vnmacro::MacroEngine engine(callbacks);
        engine.Run(QStringLiteral(VG_MOVING_AVERAGE_SAMPLE), 0);
        if (engine.HasError() || callbacks.stored.size() != kSamples)
            state.SkipWithError("the sample failed");
    }
}
BENCHMARK(BM_MovingAverageScript)->Unit(benchmark::kMillisecond);

// The floor: the same reads through the views, the same average, the same store.
void BM_MovingAverageFloor(benchmark::State& state)
{
    BenchCallbacks callbacks;
    for (auto _ : state) {
        const VnGraphMacroDataBlock& source = *callbacks.GetCh(0)->GetBlock(0);
        std::vector<double> times(static_cast<std::size_t>(source.GetCount()));
        std::vector<double> values(times.size());
        for (int i = 0; i < source.GetCount(); ++i) {
            std::int64_t time = 0;
            double value = 0;
            if (!source.GetData(i, time, value))
                value = NAN;
            times[static_cast<std::size_t>(i)] = static_cast<double>(time);
            values[static_cast<std::size_t>(i)] = value;
        }
        vnmacro::ScriptCh stored;
        vnmacro::ScriptBlock block;
        block.interval = source.GetInterval();
        block.start = static_cast<std::int64_t>(times[0]);
        std::vector<double> average(values.size());
        double sum = 0;
        int count = 0;
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (!std::isnan(values[i])) {
                sum += values[i];
                ++count;
            }
            if (i >= kWindow && !std::isnan(values[i - kWindow])) {
                sum -= values[i - kWindow];
                --count;
            }
            average[i] = std::isnan(values[i]) || count == 0 ? NAN : sum / count;
        }
        block.values = QByteArray(reinterpret_cast<const char*>(average.data()),
                                  static_cast<qsizetype>(average.size() * sizeof(double)));
        stored.blocks.push_back(std::move(block));
        callbacks.SetCh(1, &stored);
        benchmark::DoNotOptimize(callbacks.stored.data());
    }
}
BENCHMARK(BM_MovingAverageFloor)->Unit(benchmark::kMillisecond);

}  // namespace

// QJSEngine needs an application object.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
