// The data table behind the data-table pane: building the page index of 10 channels of 1 million
// samples each, and fetching pages of 100 rows, beside a floor that copies the same doubles from a
// prepared buffer.

#include "app/core/DataTable.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kChannels = 10;
constexpr int kSamples = 1'000'000;
constexpr int kRowsPerPage = 100;

// Even channels share the times 0, 10, 20 ...; odd ones share 5, 15, 25 ...: 2 million rows.
const std::vector<std::vector<double>>& Channels()
{
    static const std::vector<std::vector<double>> channels = [] {
        std::vector<std::vector<double>> all(kChannels);
        for (int c = 0; c < kChannels; ++c) {
            all[c].reserve(2 * kSamples);
            for (int i = 0; i < kSamples; ++i) {
                all[c].push_back(1.7e9 + i * 10.0 + (c % 2) * 5.0);
                all[c].push_back(c * 100.0 + i % 1000);
            }
        }
        return all;
    }();
    return channels;
}

void Fill(DataTable& table)
{
    table.Clear();
    table.pageMode = DataTable::kRowsPerPage;
    table.pageSize = kRowsPerPage;
    for (const std::vector<double>& pairs : Channels())
        table.AddCh(QStringLiteral("ch"), pairs.data(), static_cast<int>(pairs.size()));
    table.Build();
    table.dirty = false;
}

const DataTable& Table()
{
    static const DataTable table = [] {
        DataTable t;
        Fill(t);
        return t;
    }();
    return table;
}

void BM_Build(benchmark::State& state)
{
    Channels();
    DataTable table;
    for (auto _ : state) {
        Fill(table);
        benchmark::DoNotOptimize(table.GetPageCount());
    }
    state.SetItemsProcessed(state.iterations() * kChannels * kSamples);
    state.counters["pages"] = table.GetPageCount();
}
BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond);

void BM_GetRowEveryPage(benchmark::State& state)
{
    const DataTable& table = Table();
    std::vector<double> out(static_cast<std::size_t>((kChannels + 1) * kRowsPerPage));
    std::int64_t rows = 0;
    for (auto _ : state) {
        for (int page = 0; page < table.GetPageCount(); ++page)
            rows += table.GetRow(page, out.data(), static_cast<int>(out.size()));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(rows);
}
BENCHMARK(BM_GetRowEveryPage)->Unit(benchmark::kMillisecond);

// One page: 0 first, 1 middle, 2 last.
void BM_GetRowPage(benchmark::State& state)
{
    const DataTable& table = Table();
    const int pages = table.GetPageCount();
    const int page = state.range(0) == 0 ? 0 : state.range(0) == 1 ? pages / 2 : pages - 1;
    std::vector<double> out(static_cast<std::size_t>((kChannels + 1) * kRowsPerPage));
    std::int64_t rows = 0;
    for (auto _ : state) {
        rows += table.GetRow(page, out.data(), static_cast<int>(out.size()));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(rows);
}
BENCHMARK(BM_GetRowPage)->Arg(0)->Arg(1)->Arg(2);

// The floor: a page's doubles copied from a buffer that already holds them.
void BM_FloorCopyPage(benchmark::State& state)
{
    const std::vector<double> prepared(static_cast<std::size_t>((kChannels + 1) * kRowsPerPage), 1.5);
    std::vector<double> out(prepared.size());
    std::int64_t rows = 0;
    for (auto _ : state) {
        std::memcpy(out.data(), prepared.data(), prepared.size() * sizeof(double));
        benchmark::ClobberMemory();
        rows += kRowsPerPage;
    }
    state.SetItemsProcessed(rows);
}
BENCHMARK(BM_FloorCopyPage);

}  // namespace
