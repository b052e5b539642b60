#include "core/filelib/ChDataIterator.h"
#include "core/filelib/GCh.h"
#include "core/filelib/GChRawData.h"
#include "core/filelib/Markers.h"
#include "core/filelib/RawDataValidInterval.h"
#include "core/filelib/VnChType.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// Walking and decoding a long channel, as the graph does for every repaint of a full view.
// Every benchmark reports samples per second (items_per_second) over the same 10 million samples.

namespace {

using VnGraphFileLib::ChDataIterator;
using VnGraphFileLib::GapMarker;
using VnGraphFileLib::GCh;
using VnGraphFileLib::GChRawData;
using VnGraphFileLib::RawDataValidInterval;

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
const GCh& RawCodeChannel()
{
    static const GCh channel = [] {
        std::vector<std::shared_ptr<GChRawData>> blocks;
        std::vector<std::uint8_t> bytes(std::size_t{SamplesPerBlock} * 2);
        for (std::uint32_t b = 0; b < BlockCount; ++b) {
            for (std::uint32_t i = 0; i < SamplesPerBlock; ++i) {
                const std::uint16_t code = RawCode(i);
                bytes[2 * i] = static_cast<std::uint8_t>(code & 0xFF);
                bytes[2 * i + 1] = static_cast<std::uint8_t>(code >> 8);
            }
            auto block = std::make_shared<GChRawData>();
            const std::int64_t first = std::int64_t{b} * (SamplesPerBlock + 1440) * Interval;
            block->SetType(CelsiusType);
            block->SetInterval(Interval);
            block->SetFirstTime(first);
            block->SetLastTime(first + (SamplesPerBlock - 1) * Interval);
            block->SetCount(SamplesPerBlock);
            block->AppendBytes(bytes);
            blocks.push_back(std::move(block));
        }
        GCh ch;
        ch.SetRawData(std::move(blocks));
        return ch;
    }();
    return channel;
}

// The same samples as computed doubles: the walk without the channel type.
const GCh& DoubleChannel()
{
    static const GCh channel = [] {
        const auto& type = varnel::detail::GetChType(CelsiusType);
        std::vector<std::shared_ptr<GChRawData>> blocks;
        for (std::uint32_t b = 0; b < BlockCount; ++b) {
            auto block = std::make_shared<RawDataValidInterval>();
            block->SetType(CelsiusType);
            block->SetInterval(Interval);
            block->SetFirstTime(std::int64_t{b} * (SamplesPerBlock + 1440) * Interval);
            for (std::uint32_t i = 0; i < SamplesPerBlock; ++i)
                block->Append(type.RawToRoundedDouble(RawCode(i)));
            blocks.push_back(std::move(block));
        }
        GCh ch;
        ch.SetRawData(std::move(blocks));
        return ch;
    }();
    return channel;
}

// Every sample of the channel from the first to the end position; gap samples are skipped.
void Walk(benchmark::State& state, const GCh& channel)
{
    const auto& blocks = channel.GetBlocks();
    const ChDataIterator end(channel, static_cast<std::uint32_t>(blocks.size() - 1),
                             static_cast<int>(blocks.back()->GetCount()));
    for (auto _ : state) {
        double sum = 0;
        ChDataIterator it(channel);
        it.Load();
        while (!(it == end)) {
            if (it.GetValue() != GapMarker)
                sum += it.GetValue();
            it.Next();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Total);
}

void BM_IterateRawCodesThroughChType(benchmark::State& state)
{
    Walk(state, RawCodeChannel());
}
BENCHMARK(BM_IterateRawCodesThroughChType)->Unit(benchmark::kMillisecond);

void BM_IterateComputedDoubles(benchmark::State& state)
{
    Walk(state, DoubleChannel());
}
BENCHMARK(BM_IterateComputedDoubles)->Unit(benchmark::kMillisecond);

// The channel type's conversion alone, over the same codes held in a plain vector.
void BM_DecodeThroughChType(benchmark::State& state)
{
    std::vector<std::uint16_t> codes(Total);
    for (std::int64_t i = 0; i < Total; ++i)
        codes[i] = RawCode(static_cast<std::uint32_t>(i % SamplesPerBlock));
    const auto& type = varnel::detail::GetChType(CelsiusType);
    for (auto _ : state) {
        double sum = 0;
        for (const std::uint16_t code : codes)
            sum += type.RawToRoundedDouble(code);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Total);
}
BENCHMARK(BM_DecodeThroughChType)->Unit(benchmark::kMillisecond);

// The channel type's batch conversion alone, over the same codes held in a plain vector, a run
// of the iterator's length at a time.
void BM_DecodeRunsThroughChType(benchmark::State& state)
{
    std::vector<std::uint8_t> codes(2 * std::size_t{Total});
    for (std::int64_t i = 0; i < Total; ++i) {
        const std::uint16_t code = RawCode(static_cast<std::uint32_t>(i % SamplesPerBlock));
        codes[2 * i] = static_cast<std::uint8_t>(code & 0xFF);
        codes[2 * i + 1] = static_cast<std::uint8_t>(code >> 8);
    }
    const auto& type = varnel::detail::GetChType(CelsiusType);
    std::array<double, ChDataIterator::RunLength> run{};
    for (auto _ : state) {
        double sum = 0;
        for (std::int64_t i = 0; i < Total; i += std::ssize(run)) {
            type.SamplesToRoundedDoubles(codes.data() + 2 * i, 2, run);
            // A sum per run stays in a register across the calls.
            double runSum = 0;
            for (const double value : run)
                runSum += value;
            sum += runSum;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Total);
}
BENCHMARK(BM_DecodeRunsThroughChType)->Unit(benchmark::kMillisecond);

// Floor: the same decoded doubles read from a plain vector.
void BM_FloorPlainVector(benchmark::State& state)
{
    const auto& type = varnel::detail::GetChType(CelsiusType);
    std::vector<double> values(Total);
    for (std::int64_t i = 0; i < Total; ++i)
        values[i] = type.RawToRoundedDouble(RawCode(static_cast<std::uint32_t>(i % SamplesPerBlock)));
    for (auto _ : state) {
        double sum = 0;
        for (const double value : values)
            sum += value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Total);
}
BENCHMARK(BM_FloorPlainVector)->Unit(benchmark::kMillisecond);

} // namespace
