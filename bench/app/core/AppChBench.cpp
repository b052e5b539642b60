#include "BenchChannels.h"

#include "app/core/AppCh.h"
#include "app/core/PrmScaleExpr.h"
#include "core/filelib/ChDataIterator.h"
#include "core/filelib/GCh.h"
#include "core/filelib/VnChType.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

// Updating an application channel after its data, unit or conversion changed (its sample
// positions and the statistics of its converted values), beside the bare walk of the recorded
// samples and a floor: minimum, maximum and mean over a plain vector of the same doubles. Every benchmark reports samples per second over
// the same 10 million samples in 10 blocks.

namespace {

using VnGraphFileLib::ChDataIterator;
using VnGraphFileLib::GCh;

constexpr std::uint32_t BlockCount = 10;
constexpr std::uint32_t SamplesPerBlock = 1'000'000;
constexpr std::int64_t Total = std::int64_t{BlockCount} * SamplesPerBlock;
constexpr std::uint32_t CelsiusType = 13;
constexpr std::int64_t Interval = 60'000;

// Celsius codes (value = (code - 1000) / 10 degrees) sweeping -20.0 to 29.9 degrees.
std::uint16_t RawCode(std::uint32_t i)
{
    return static_cast<std::uint16_t>(800 + i % 500);
}

// Blocks of raw device codes, one day apart, decoded through the channel type on every read.
std::shared_ptr<GCh> RecordedChannel()
{
    static const std::shared_ptr<GCh> channel =
        CelsiusChannel(QStringLiteral("Ch1"), BlockCount, SamplesPerBlock, Interval, RawCode);
    return channel;
}

void AppChUpdate(benchmark::State& state)
{
    const std::shared_ptr<AppCh> ch = AppCh::Create(RecordedChannel());
    for (auto _ : state) {
        ch->Update();
        benchmark::DoNotOptimize(ch->GetValueAverage());
    }
    state.SetItemsProcessed(state.iterations() * Total);
}
BENCHMARK(AppChUpdate)->Unit(benchmark::kMillisecond);

// With a scale conversion in use: one multiply and add more per sample.
void AppChUpdateScaled(benchmark::State& state)
{
    const std::shared_ptr<AppCh> ch = AppCh::Create(RecordedChannel());
    auto expression = std::make_shared<PrmScaleExpr>();
    expression->inputSlope = QStringLiteral("1.8");
    expression->inputIntercept = QStringLiteral("32");
    expression->Compute();
    expression->fromRecordedData = 1;
    ch->SetScaleExpr(expression);
    for (auto _ : state) {
        ch->Update();
        benchmark::DoNotOptimize(ch->GetValueAverage());
    }
    state.SetItemsProcessed(state.iterations() * Total);
}
BENCHMARK(AppChUpdateScaled)->Unit(benchmark::kMillisecond);

// The recorded data alone: every position from the first to the end, loaded.
void ChDataIteratorWalk(benchmark::State& state)
{
    const std::shared_ptr<GCh> channel = RecordedChannel();
    const auto& blocks = channel->GetBlocks();
    const ChDataIterator end(*channel, static_cast<std::uint32_t>(blocks.size() - 1),
                             static_cast<int>(blocks.back()->GetCount()));
    for (auto _ : state) {
        ChDataIterator it(*channel);
        it.Load();
        double sum = 0;
        std::int64_t last = 0;
        while (!(it == end)) {
            sum += it.GetValue();
            last = it.GetTime();
            it.Next();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(last);
    }
    state.SetItemsProcessed(state.iterations() * Total);
}
BENCHMARK(ChDataIteratorWalk)->Unit(benchmark::kMillisecond);

// The floor: the statistics over the same values already decoded into one vector.
void VectorMinMaxMean(benchmark::State& state)
{
    const auto& type = varnel::detail::GetChType(CelsiusType);
    std::vector<double> values(static_cast<std::size_t>(Total));
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = type.RawToRoundedDouble(RawCode(static_cast<std::uint32_t>(i % SamplesPerBlock)));
    for (auto _ : state) {
        double minimum = values.front();
        double maximum = values.front();
        double sum = 0;
        for (const double v : values) {
            minimum = std::min(minimum, v);
            maximum = std::max(maximum, v);
            sum += v;
        }
        benchmark::DoNotOptimize(minimum);
        benchmark::DoNotOptimize(maximum);
        benchmark::DoNotOptimize(sum / static_cast<double>(values.size()));
    }
    state.SetItemsProcessed(state.iterations() * Total);
}
BENCHMARK(VectorMinMaxMean)->Unit(benchmark::kMillisecond);

}  // namespace
