// The data-table pane on 10 channels of 1 million samples each, the even channels a minute apart
// on the minute and the odd ones on the half minute (2 million rows), division off (one page), the
// list 900 x 600 as the pane lays it out: page-down steps and jumps to the last row, each painted
// offscreen, beside their floors: the same steps of a bare QTreeView over a model that formats the
// same texts from ready doubles, and the table's fetch of the rows a step shows. Also the refresh
// (the table rebuilt and its page shown) beside the table's build alone, and the allocations of
// showing the page of 2 million rows.

#include "../core/BenchChannels.h"
#include "BenchServices.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/AppModel.h"
#include "app/core/DataTable.h"
#include "app/core/IAppServices.h"
#include "app/panes/LCDataTable.h"
#include "app/panes/WndDataTable.h"
#include "support/PrivateHome.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cfloat>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

std::atomic<long long> g_allocations{0};

}  // namespace

// Counts every allocation of the program, so a run can say how many showing the page makes.
void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kChannels = 10;
constexpr std::uint32_t kSamples = 1'000'000;
constexpr std::int64_t kInterval = 60'000;
constexpr int kPageSteps = 100;

// The application with its channels and the pane, shown and filled once.
struct Setup {
    Setup()
    {
        InstallAppServices(&services);
        services.model = std::make_unique<AppModel>();
        for (int c = 0; c < kChannels; ++c) {
            const auto codeOf = [c](std::uint32_t i) { return 800 + (i * 7 + std::uint32_t(c) * 13) % 500; };
            auto channel = AppCh::Create(CelsiusChannel(QStringLiteral("VR-%1").arg(c + 1), 1, kSamples, kInterval,
                                                        codeOf, 1'600'000'000'000 + (c % 2) * kInterval / 2));
            channel->visibleDataTable = 1;
            services.model->channels.push_back(std::move(channel));
        }
        pane = std::make_unique<WndDataTable>(nullptr);
        pane->pageSetting.specifyNumber = false;
        pane->resize(900, 600);
        pane->OnVisibilityChanged(true);
        pane->RefreshAll();
        list = pane->GetList();
        list->resize(900, 600);
    }

    BenchServices services;
    std::unique_ptr<WndDataTable> pane;
    LCDataTable* list = nullptr;
};

Setup& Pane()
{
    static PrivateHome home("bench_panes");
    static int argc = 1;
    static char name[] = "bench_panes";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    static Setup setup;
    return setup;
}

// The floor's model: the table's rows as ready doubles (time, then one value per channel; the
// empty-cell value where a channel has no sample), formatted as the pane formats them.
class FloorModel : public QAbstractTableModel {
public:
    explicit FloorModel(const DataTable& table)
        : m_values(std::size_t(table.GetPageCellCount(0))), m_fill(table.fillValue)
    {
        m_rows = table.GetRow(0, m_values.data(), int(m_values.size()));
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kChannels + 1; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        const double value = m_values[std::size_t(index.row()) * (kChannels + 1) + std::size_t(index.column())];
        if (index.column() == 0)
            return FormatDateTimeMs(SecondsToMs(value), false, 0);
        return value == m_fill ? QString() : QString::number(value, 'f', 1);
    }

private:
    std::vector<double> m_values;
    double m_fill;
    int m_rows = 0;
};

struct Floor {
    Floor() : model(GetAppModel().dataTable)
    {
        view.setRootIsDecorated(false);
        view.setUniformRowHeights(true);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.setModel(&model);
        for (int c = 0; c <= kChannels; ++c)
            view.header()->resizeSection(c, c == 0 ? 160 : 60);
        view.resize(Pane().list->size());
    }
    FloorModel model;
    QTreeView view;
};

Floor& TheFloor()
{
    Pane();
    static Floor floor;
    return floor;
}

// Pages down from the top, painting each step: the time of a step is a hundredth of the run's.
void PageDown(QAbstractItemView& view, benchmark::State& state)
{
    QImage image(view.size(), QImage::Format_RGB32);
    QScrollBar* bar = view.verticalScrollBar();
    for (auto _ : state) {
        for (int step = 0; step < kPageSteps; ++step) {
            bar->setValue(step * bar->pageStep());
            view.render(&image);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

// From the top to the last row and back, painting each jump.
void JumpToLast(QAbstractItemView& view, benchmark::State& state)
{
    QImage image(view.size(), QImage::Format_RGB32);
    QScrollBar* bar = view.verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->maximum());
        view.render(&image);
        bar->setValue(0);
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_DataTablePanePageDown(benchmark::State& state)
{
    PageDown(*Pane().list, state);
    state.counters["rows"] = double(Pane().list->GetItemCount());
}
BENCHMARK(BM_DataTablePanePageDown)->Unit(benchmark::kMillisecond);

void BM_Floor_BareTreeViewPageDown(benchmark::State& state)
{
    PageDown(TheFloor().view, state);
}
BENCHMARK(BM_Floor_BareTreeViewPageDown)->Unit(benchmark::kMillisecond);

void BM_DataTablePaneJumpToLast(benchmark::State& state)
{
    JumpToLast(*Pane().list, state);
}
BENCHMARK(BM_DataTablePaneJumpToLast)->Unit(benchmark::kMillisecond);

void BM_Floor_BareTreeViewJumpToLast(benchmark::State& state)
{
    JumpToLast(TheFloor().view, state);
}
BENCHMARK(BM_Floor_BareTreeViewJumpToLast)->Unit(benchmark::kMillisecond);

// The table's part of a step: the rows one view shows, fetched at each page-down position.
void BM_GetRowsShown(benchmark::State& state)
{
    QScrollBar* bar = Pane().list->verticalScrollBar();
    const DataTable& table = GetAppModel().dataTable;
    const int shown = bar->pageStep();
    std::vector<double> out(std::size_t(shown) * (kChannels + 1));
    for (auto _ : state) {
        for (int step = 0; step < kPageSteps; ++step)
            benchmark::DoNotOptimize(table.GetRows(0, step * shown, shown, out.data(), int(out.size())));
    }
    state.counters["rows_shown"] = shown;
}
BENCHMARK(BM_GetRowsShown)->Unit(benchmark::kMillisecond);

// The table rebuilt from the channels' samples and its page shown, beside the build alone.
void BM_DataTablePaneRefresh(benchmark::State& state)
{
    Setup& setup = Pane();
    for (auto _ : state) {
        GetAppModel().dataTable.dirty = true;
        setup.pane->RefreshAll();
    }
}
BENCHMARK(BM_DataTablePaneRefresh)->Unit(benchmark::kMillisecond);

void BM_DataTableBuildSameChannels(benchmark::State& state)
{
    Pane();
    DataTable table;
    table.pageMode = DataTable::kAllRows;
    for (auto _ : state) {
        table.Clear();
        for (const std::shared_ptr<AppCh>& channel : GetAppModel().channels)
            table.AddCh(FormatChNumber(*channel), channel->GetSamples(0.0, DBL_MAX, 0, 0));
        table.Build();
        benchmark::DoNotOptimize(table.GetPageCount());
    }
}
BENCHMARK(BM_DataTableBuildSameChannels)->Unit(benchmark::kMillisecond);

// Showing the page of 2 million rows: its allocations, which must not grow with the rows.
void BM_DataTablePaneShowPage(benchmark::State& state)
{
    LCDataTable& list = *Pane().list;
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        list.ShowPage(0);
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocations"] = double(allocations) / double(state.iterations());
    state.counters["rows"] = double(list.GetItemCount());
}
BENCHMARK(BM_DataTablePaneShowPage)->Unit(benchmark::kMillisecond);

}  // namespace
