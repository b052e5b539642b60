// The folder page as the user meets it: the longest stall of the user-interface thread (the
// largest gap between the ticks of a 10 ms timer) while the page indexes a tree of 10,000 files
// and searches it, and showing 10,000 result rows (set and painted).

#include "AdvOpenBench.h"

#include "libs/advancedopen/folderindex/FolderMain.h"
#include "libs/advancedopen/folderindex/FolderMainLcResult.h"
#include "libs/advancedopen/AdvOpenTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <deque>

void advopenbench::EnsureApplication()
{
    static int argc = 1;
    static char name[] = "bench_advancedopen";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Left to the exit: destroyed there, it would outlive the input devices' registry its clicks
    // filled, and crash in their destructors.
    static const QApplication* const app = new QApplication(argc, argv);
    Q_UNUSED(app);
}

namespace {

using namespace vnadvopen;
using advopenbench::EnsureApplication;

void BM_PageStallWhileIndexingAndSearching(benchmark::State& state)
{
    EnsureApplication();
    const advopenbench::Tree& tree = advopenbench::TheTree(10000);
    aotest::FakeHost host;
    FolderMain page(nullptr, &host);
    page.SetTargetFolder(tree.root);
    PrmSearch prm;
    prm.update_database = 1;
    prm.sub_folder = 1;
    page.SetPrm(prm);
    page.resize(900, 600);
    page.show();
    qint64 longest = 0;
    int run = 0;
    for (auto _ : state) {
        host.databasePath = tree.dir.filePath(QStringLiteral("stall%1.db3").arg(run++));
        QElapsedTimer clock;
        qint64 last = 0;
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        clock.start();
        ticks.start(10);
        page.SearchButton()->click();
        while (page.IsSearching())
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        ticks.stop();
        QFile::remove(host.databasePath);
    }
    state.counters["longest stall ms"] = double(longest);
    state.counters["rows"] = double(page.Result()->GetItemCount());
}
BENCHMARK(BM_PageStallWhileIndexingAndSearching)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ShowTenThousandRows(benchmark::State& state)
{
    EnsureApplication();
    aotest::FakeHost host;
    FolderMainLcResult list(nullptr, &host);
    list.Init();
    list.resize(900, 600);
    std::deque<Extract::SearchResult> rows(10000);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].serial = std::uint32_t(0x5A2C0000 + i);
        rows[i].model_name = QStringLiteral("VR-10");
        rows[i].name = QStringLiteral("Logger %1").arg(i);
        rows[i].first_data_time = std::int32_t(1700000000 + i);
        rows[i].last_data_time = std::int32_t(1700086400 + i);
    }
    for (auto _ : state) {
        list.SetResults({}, rows);
        benchmark::DoNotOptimize(list.grab());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(rows.size()));
}
BENCHMARK(BM_ShowTenThousandRows)->Unit(benchmark::kMillisecond);

}  // namespace
