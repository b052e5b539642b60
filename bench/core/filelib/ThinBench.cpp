/*
 * Builds one 10-million-sample Celsius channel at a one-second interval twice, as computed doubles
 * and as raw two-byte codes, and thins each with the same ThinCh condition to 60-second windows
 * anchored at the first sample. Each channel sits in a function-local static, so building it runs
 * once, on the first call, which the benchmark makes before its timed loop. A plain-vector
 * averaging loop over the same decoded values gives the floor that the two thinning runs are set
 * against.
 */
#include "core/filelib/GCh.h"
#include "core/filelib/GChRawData.h"
#include "core/filelib/RawDataValidInterval.h"
#include "core/filelib/ThinCh.h"
#include "core/filelib/VnChType.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

// Thinning a long channel to one-minute averages, as the thinning window does for a logger that
// recorded every second for four months. Every benchmark reports source samples per second
// (items_per_second) over the same 10 million samples.

namespace {

using VnGraphFileLib::GCh;
using VnGraphFileLib::GChRawData;
using VnGraphFileLib::RawDataValidInterval;

constexpr std::uint32_t Total = 10'000'000;
constexpr std::uint32_t CelsiusType = 13;
constexpr std::int64_t SourceInterval = 1000;
constexpr std::int64_t ThinInterval = 60'000;
// Sixty source samples fall in each one-minute window.
constexpr std::int64_t PerWindow = ThinInterval / SourceInterval;
// 2024-05-01 00:00:00 UTC: the windows start on whole minutes.
constexpr std::int64_t FirstTime = 1'714'521'600'000;

// Celsius codes (value = (code - 1000) / 10 degrees) sweeping -20.0 to 29.9 degrees.
std::uint16_t RawCode(std::uint32_t i)
{
    // The modulo repeats a 500-code cycle, so codes run from 800 to 1299.
    return static_cast<std::uint16_t>(800 + i % 500);
}

// Uses the same conversion that reads of the raw-code channel go through, so both channels hold
// equal values.
double Value(std::uint32_t i)
{
    return varnel::detail::GetChType(CelsiusType).RawToRoundedDouble(RawCode(i));
}

std::shared_ptr<GCh> Channel(std::shared_ptr<GChRawData> block)
{
    auto channel = std::make_shared<GCh>();
    channel->SetType(CelsiusType);
    channel->SetInterval(SourceInterval);
    channel->SetCount(Total);
    channel->SetFirstTime(FirstTime);
    // Total - 1 is unsigned 32-bit but is promoted to 64 bits by SourceInterval, so 9,999,999 *
    // 1000 ms does not overflow.
    channel->SetLastTime(FirstTime + (Total - 1) * SourceInterval);
    // The channel's type, interval, count and times are set to match its single block.
    channel->SetRawData({std::move(block)});
    return channel;
}

// The samples as computed doubles (RawDataValidInterval).
const std::shared_ptr<GCh>& DoubleChannel()
{
    static const std::shared_ptr<GCh> channel = [] {
        auto block = std::make_shared<RawDataValidInterval>();
        block->SetType(CelsiusType);
        block->SetInterval(SourceInterval);
        block->SetFirstTime(FirstTime);
        for (std::uint32_t i = 0; i < Total; ++i)
            block->Append(Value(i));
        return Channel(block);
    }();
    return channel;
}

// The samples as raw device codes, decoded through the channel type on every read.
const std::shared_ptr<GCh>& RawCodeChannel()
{
    static const std::shared_ptr<GCh> channel = [] {
        std::vector<std::uint8_t> bytes(std::size_t{Total} * 2);
        for (std::uint32_t i = 0; i < Total; ++i) {
            // Low byte first, two bytes per sample: 20,000,000 bytes in all.
            bytes[2 * i] = static_cast<std::uint8_t>(RawCode(i) & 0xFF);
            bytes[2 * i + 1] = static_cast<std::uint8_t>(RawCode(i) >> 8);
        }
        auto block = std::make_shared<GChRawData>();
        block->SetType(CelsiusType);
        block->SetInterval(SourceInterval);
        block->SetFirstTime(FirstTime);
        block->SetLastTime(FirstTime + (Total - 1) * SourceInterval);
        block->SetCount(Total);
        block->AppendBytes(bytes);
        return Channel(block);
    }();
    return channel;
}

void ThinToMinuteAverages(benchmark::State& state, const std::shared_ptr<GCh>& source)
{
    VnGraphFileLib::ThinCondition condition;
    condition.source = source;
    condition.interval = ThinInterval;
    condition.baseTime = FirstTime;
    condition.kind = 1;
    condition.skipMarkers = 0;
    for (auto _ : state) {
        const auto result = VnGraphFileLib::ThinCh(condition);
        // Using the result's count keeps the thinning from being optimized away.
        benchmark::DoNotOptimize(result->GetCount());
    }
    state.SetItemsProcessed(state.iterations() * Total);
}

void BM_ThinComputedDoublesToMinuteAverages(benchmark::State& state)
{
    ThinToMinuteAverages(state, DoubleChannel());
}
BENCHMARK(BM_ThinComputedDoublesToMinuteAverages)->Unit(benchmark::kMillisecond);

void BM_ThinRawCodesToMinuteAverages(benchmark::State& state)
{
    ThinToMinuteAverages(state, RawCodeChannel());
}
BENCHMARK(BM_ThinRawCodesToMinuteAverages)->Unit(benchmark::kMillisecond);

// Floor: the same doubles averaged per minute from a plain vector into a plain vector.
void BM_FloorMinuteAveragesFromVector(benchmark::State& state)
{
    std::vector<double> values(Total);
    for (std::uint32_t i = 0; i < Total; ++i)
        values[i] = Value(i);
    // Rounds up: 10,000,000 / 60 gives 166,667 windows, the last holding only 40 samples.
    std::vector<double> averages((Total + PerWindow - 1) / PerWindow);
    for (auto _ : state) {
        for (std::size_t w = 0; w < averages.size(); ++w) {
            const std::size_t begin = w * PerWindow;
            // Clamps the last window to the end of the data instead of reading past it.
            const std::size_t end = std::min<std::size_t>(begin + PerWindow, Total);
            double sum = 0;
            for (std::size_t i = begin; i < end; ++i)
                sum += values[i];
            // Divides by the window's real size, so the short last window averages its 40 samples,
            // not 60.
            averages[w] = sum / static_cast<double>(end - begin);
        }
        benchmark::DoNotOptimize(averages.data());
        // Makes the stores to averages count as observed, so the loop is not dropped.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Total);
}
BENCHMARK(BM_FloorMinuteAveragesFromVector)->Unit(benchmark::kMillisecond);

} // namespace
