// The shipped sample macros on two loggers' temperature and humidity, 4 channels of 1M samples,
// each beside a plain loop: a macro that reads (and stores) the same samples with one step a
// sample in place of the sample's work. The moving average also beside the same work in C++.

#include "FakeCallbacks.h"
#include "libs/macro/MacroEngine.h"
#include "libs/macro/ScriptCh.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using macrotest::FakeBlock;
using macrotest::FakeCallbacks;
using macrotest::FakeCh;

constexpr int kSamples = 1'000'000;
constexpr int kWindow = 10;  // the moving average's

// Four selected channels of kSamples one-second samples (every 1000th without a value):
// temperature and humidity of two loggers. Boxes answer OK; SetCh copies the stored channel's
// samples as the program does.
class BenchCallbacks : public FakeCallbacks {
public:
    BenchCallbacks()
    {
        channels = {Channel("VR-71 Hall", 1, 21, 4), Channel("VR-71 Hall", 3, 55, 15), Channel("VR-72 Cellar", 1, 12, 2),
                    Channel("VR-72 Cellar", 3, 70, 10)};
        selected = {0, 1, 2, 3};
    }
    int SetCh(int, const VnGraphMacroCh* channel) override
    {
        for (int b = 0; b < channel->GetBlockCount(); ++b) {
            const VnGraphMacroDataBlock& block = *channel->GetBlock(b);
            for (int i = 0; i < block.GetCount(); ++i) {
                std::int64_t time = 0;
                double value = 0;
                block.GetData(i, time, value);
                stored.push_back(value);
            }
        }
        return 0;
    }
    void DeleteCh(int) override { ++deleted; }

    // Before each run.
    void Clear()
    {
        log.clear();
        stored.clear();
        deleted = 0;
    }

    std::vector<double> stored;
    int deleted = 0;

private:
    static FakeCh Channel(const char* name, int kind, double mean, double swing)
    {
        FakeCh channel;
        channel.name = QString::fromUtf8(name);
        channel.kind = kind;
        channel.timeDiff = 32400000;
        FakeBlock block;
        block.interval = 1000;
        for (int i = 0; i < kSamples; ++i) {
            block.times.push_back(1700000000000 + 1000LL * i);
            block.values.push_back(i % 1000 == 999 ? FakeBlock::kNoValue : mean + swing * std::sin(i / 600.0));
        }
        channel.blocks = {block};
        return channel;
    }
};

// A sample by its file title and what it must have done; its plain loop is plain_loops/<name>.js.
struct Sample {
    const char* name;   // the benchmarks'
    const char* title;  // the sample's file
    std::size_t stored;
    int deleted;
};

const Sample kSamplesToRun[] = {
    {"Statistics", "統計レポート", 0, 0},
    {"MovingAverage", "移動平均", 4 * kSamples, 0},
    {"DewPoint", "露点温度", kSamples, 0},
    // Reads no samples (four questions and four deletes): no plain loop.
    {"DeleteChannels", "チャンネルの削除", 0, 4},
};

void RunScript(benchmark::State& state, const Sample& sample, const QString& path)
{
    BenchCallbacks callbacks;
    for (auto _ : state) {
        callbacks.Clear();
        vnmacro::MacroEngine engine(callbacks);
        engine.Run(path, 0);
        if (engine.HasError() && engine.GetErrorKind() != VnGraphMacroEngine::ScriptError)
            state.SkipWithError("the macro was stopped (the time or memory limit)");
        else if (engine.HasError())
            state.SkipWithError(engine.GetErrorMessage().toUtf8().constData());
        else if (callbacks.stored.size() != sample.stored || callbacks.deleted != sample.deleted)
            state.SkipWithError("the macro did not do its work");
    }
}

// The C++ floor of the moving average: the same reads through the views, the same average, the
// same stores.
void BM_MovingAverageFloor(benchmark::State& state)
{
    BenchCallbacks callbacks;
    for (auto _ : state) {
        callbacks.Clear();
        for (int c = 3; c >= 0; --c) {
            const VnGraphMacroDataBlock& source = *callbacks.GetCh(c)->GetBlock(0);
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
            callbacks.SetCh(c + 1, &stored);
        }
        benchmark::DoNotOptimize(callbacks.stored.data());
    }
}

}  // namespace

// QJSEngine needs an application object.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    for (const Sample& sample : kSamplesToRun) {
        const QString path = QStringLiteral(VG_SAMPLE_MACRO_DIR "/") + QString::fromUtf8(sample.title) + QStringLiteral(".js");
        benchmark::RegisterBenchmark((std::string("BM_Sample/") + sample.name).c_str(),
                                     [&sample, path](benchmark::State& state) { RunScript(state, sample, path); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        const QString loop = QStringLiteral(VG_PLAIN_LOOP_DIR "/") + QString::fromUtf8(sample.name) + QStringLiteral(".js");
        if (QFile::exists(loop))
            benchmark::RegisterBenchmark((std::string("BM_PlainLoop/") + sample.name).c_str(),
                                         [&sample, loop](benchmark::State& state) { RunScript(state, sample, loop); })
                ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RegisterBenchmark("BM_MovingAverageFloor", BM_MovingAverageFloor)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
