// The shipped sample macros on two loggers' temperature and humidity, 4 channels of 1M samples,
// each beside a plain loop: a macro that reads (and stores) the same samples with one step a
// sample in place of the sample's work. The moving average also beside the same work in C++.
// And the stop of a macro that holds a large heap: the time from the stop to the run's end,
// beside the time the engine's memory then takes to be released.

#include "FakeCallbacks.h"
#include "libs/macro/MacroEngine.h"
#include "libs/macro/ProcessMemory.h"
#include "libs/macro/ScriptCh.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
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

// Keeps `count` small records in the engine's heap (about 100 bytes each), says so in a box and
// loops until it is stopped.
QByteArray LargeHeapScript(std::int64_t count)
{
    return "const kept = [];\n"
           "for (let i = 0; i < " + QByteArray::number(count) + "; ++i)\n"
           "    kept.push({time: 1700000000000 + 1000 * i, value: i * 0.5, label: 'VR-71 Hall ' + i});\n"
           "alert('built');\n"
           "for (;;) {}\n";
}

// The box of the large-heap script: notes the heap's size and stops the run as the run window's
// button does, through the host's events once the script loops again.
class StopAtBox : public FakeCallbacks {
public:
    int Alert(const QString&) override
    {
        heapBytes = vnmacro::ReadProcessMemory().resident - residentBefore;
        QTimer::singleShot(0, [this] {
            stoppedAt = std::chrono::steady_clock::now();
            engine->Stop();
        });
        return 1;
    }

    vnmacro::MacroEngine* engine = nullptr;
    std::uint64_t residentBefore = 0;
    std::uint64_t heapBytes = 0;
    std::chrono::steady_clock::time_point stoppedAt;
};

// The time from the stop to the run's end (the iteration's time), and after it (release_ms) the
// time until the engine's memory has been released, which deleting the engine waits for;
// heap_MB: the process's growth while the script built its records. Argument: the records.
void BM_StopWithLargeHeap(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large_heap.js"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(LargeHeapScript(state.range(0))) < 0 || !file.flush()) {
        state.SkipWithError("the script could not be written");
        return;
    }
    file.close();
    StopAtBox callbacks;
    double releaseSeconds = 0;
    double heapBytes = 0;
    for (auto _ : state) {
        callbacks.residentBefore = vnmacro::ReadProcessMemory().resident;
        auto engine = std::make_unique<vnmacro::MacroEngine>(callbacks);
        callbacks.engine = engine.get();
        engine->Run(path, 0);
        const auto ended = std::chrono::steady_clock::now();
        const bool stopped = engine->HasError() && engine->GetErrorKind() == VnGraphMacroEngine::Stopped;
        engine.reset();
        const auto released = std::chrono::steady_clock::now();
        if (!stopped) {
            state.SkipWithError("the run did not end by the stop");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(ended - callbacks.stoppedAt).count());
        releaseSeconds += std::chrono::duration<double>(released - ended).count();
        heapBytes += static_cast<double>(callbacks.heapBytes);
    }
    state.counters["release_ms"] = benchmark::Counter(releaseSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["heap_MB"] = benchmark::Counter(heapBytes / (1 << 20), benchmark::Counter::kAvgIterations);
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
    benchmark::RegisterBenchmark("BM_StopWithLargeHeap", BM_StopWithLargeHeap)
        ->Arg(2'000'000)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
