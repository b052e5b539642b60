// The data-table print page printing 1 million rows of 8 channels on A4 in the medium fonts to
// PDF (about 20,000 pages), beside a floor: a bare QPainter writing the same texts into the same
// cells, with the same lines, on the same printer. Each reports pages per second, the PDF's size,
// the process's peak memory and the milliseconds of the first and of the last 100 pages. Run each
// alone (--benchmark_filter) for a peak memory of its own: the process's peak is all there is.

#include "../core/BenchChannels.h"
#include "BenchServices.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/AppModel.h"
#include "app/core/IAppServices.h"
#include "app/panes/PrintPageDataTable.h"
#include "libs/print/PrintPageInfo.h"
#include "libs/print/PrinterDC.h"
#include "support/PrivateHome.h"

#include <QApplication>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kChannels = 8;
constexpr std::uint32_t kRows = 1'000'000;
constexpr int kMargin = 1000;  // 10 mm
constexpr int kTimedPages = 100;

// The application with 8 channels of the same million minutes, all in the data table.
struct Bench {
    Bench()
    {
        InstallAppServices(&services);
        services.model = std::make_unique<AppModel>();
        for (int c = 0; c < kChannels; ++c) {
            auto channel = AppCh::Create(CelsiusChannel(QStringLiteral("VR-71 %1").arg(c + 1), 1, kRows, 60'000,
                                                        [c](std::uint32_t i) { return 800 + (i * 7 + std::uint32_t(c) * 31) % 500; }));
            channel->visibleDataTable = 1;
            services.model->channels.push_back(channel);
        }
    }
    ~Bench() { InstallAppServices(nullptr); }

    BenchServices services;
};

// The printer and the fonts need a GUI application (the pane's benchmarks in this program may
// have made it already).
Bench& Channels()
{
    static PrivateHome home("bench_panes_print");
    static int argc = 1;
    static char name[] = "bench_panes";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static std::unique_ptr<QApplication> app(QCoreApplication::instance() ? nullptr : new QApplication(argc, argv));
    static Bench bench;
    return bench;
}

long PeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// An A4 PDF printer DC and its page information with 10 mm margins.
struct Device {
    Device()
    {
        DEVMODE devMode;
        devMode.dmPaperSize = QPageSize::A4;
        devMode.dmOrientation = DMORIENT_PORTRAIT;
        dc = vnPrint::PrinterDC::Create(devMode, DEVNAMES{QString(), QString(), folder.filePath("out.pdf")});
        const vnPrint::DeviceCaps caps = dc->GetDeviceCaps();
        info.SetUnit(0);
        info.SetDevice(caps, kMargin, kMargin, kMargin, kMargin);
        info.SetOffsets(caps[vnPrint::PHYSICALOFFSETX], caps[vnPrint::PHYSICALOFFSETY]);
    }
    qint64 FileSize() const { return QFileInfo(folder.filePath("out.pdf")).size(); }

    QTemporaryDir folder;
    std::unique_ptr<vnPrint::PrinterDC> dc;
    vnPrint::PrintPageInfo info;
};

// Runs the pages through `draw` (page index) and reports the figures.
template <class Draw>
void PrintPages(benchmark::State& state, Device& device, int pages, Draw draw)
{
    using Clock = std::chrono::steady_clock;
    double first = 0;
    double last = 0;
    device.dc->StartDoc(QStringLiteral("bench"), nullptr);
    const auto start = Clock::now();
    auto mark = start;
    for (int p = 0; p < pages; ++p) {
        device.dc->StartPage();
        draw(p);
        device.dc->EndPage();
        if (p + 1 == kTimedPages) {
            first = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        } else if (p + 1 == pages - kTimedPages) {
            mark = Clock::now();
        }
    }
    last = std::chrono::duration<double, std::milli>(Clock::now() - mark).count();
    device.dc->EndDoc();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = pages / seconds;
    state.counters["pdf_MiB"] = double(device.FileSize()) / (1 << 20);
    state.counters["peak_MiB"] = double(PeakKiB()) / 1024;
    state.counters["first100_ms"] = first;
    state.counters["last100_ms"] = last;
}

void DataTablePage(benchmark::State& state)
{
    Channels();
    for (auto _ : state) {
        PrintPageDataTable page;
        page.SetFontPreset(DataTablePrintSetting::kMedium);
        page.OnShow();
        Device device;
        CDC* dc = device.dc->GetDC();
        page.Prepare(dc, &device.info, 0);
        const int pages = device.info.GetPageCount();
        PrintPages(state, device, pages, [&](int p) {
            CDC* pageDc = device.dc->GetDC();
            device.info.SetCurrentPage(p);
            page.Draw(pageDc, &device.info, 0);
        });
        page.EndDraw(0);
        page.OnClose();
    }
}
BENCHMARK(DataTablePage)->Unit(benchmark::kSecond)->Iterations(1);

// The floor: the same cells, texts and lines, drawn straight with QPainter from the channels'
// samples (all at the same times), without the table, the paging, measuring or shrinking.
void BareQPainter(benchmark::State& state)
{
    Bench& bench = Channels();
    const auto& channels = bench.services.model->channels;
    DataTablePrintSetting setting;
    setting.SetMediumFonts();
    for (auto _ : state) {
        Device device;
        vnPrint::PrintPageInfo& info = device.info;
        const int row = info.MmToPixels(setting.rowHeight / 100.0, 0);
        const int timeWidth = info.MmToPixels(setting.timeColumnWidth / 100.0, 0);
        const int left = info.GetMarginLeft() - info.GetOffsetX();
        const int top = info.GetMarginTop() - info.GetOffsetY();
        const int right = info.GetPhysicalWidth() - info.GetOffsetX() - info.GetMarginRight();
        const int bottom = info.GetPhysicalHeight() - info.GetOffsetY() - info.GetMarginBottom();
        const int tableTop = top + row;
        const int tableBottom = bottom - row;
        const int rowsPerPage = (tableBottom - tableTop) / row - 1;
        const int pages = int((kRows + rowsPerPage - 1) / rowsPerPage);
        const int width = (right - left - timeWidth) / kChannels;
        QFont font(setting.fonts[3].face);
        font.setPixelSize(-info.PointsToHeight(setting.fonts[3].size));
        std::vector<vngGraph::ChSampleRange> samples;
        for (const auto& channel : channels)
            samples.push_back(channel->GetSamples(0.0, DBL_MAX, 0, 0));
        const DataTableViewSetting view;
        PrintPages(state, device, pages, [&](int p) {
            QPainter& painter = *device.dc->GetDC()->GetPainter();
            painter.setFont(font);
            painter.drawText(QRect(left, top, right - left, row), Qt::AlignLeft | Qt::AlignVCenter, setting.title);
            painter.drawText(QRect(left, tableTop, timeWidth, row), Qt::AlignCenter, QStringLiteral("Time"));
            for (int c = 0; c < kChannels; ++c)
                painter.drawText(QRect(left + timeWidth + c * width, tableTop, width, row), Qt::AlignCenter,
                                 QStringLiteral("No.%1").arg(c + 1));
            const std::size_t first = std::size_t(p) * std::size_t(rowsPerPage);
            const std::size_t end = std::min<std::size_t>(first + std::size_t(rowsPerPage), kRows);
            int y = tableTop + row;
            for (std::size_t r = first; r < end; ++r, y += row) {
                painter.drawText(QRect(left, y, timeWidth, row), Qt::AlignCenter,
                                 FormatDateTimeMs(SecondsToMs(samples[0].At(r).time), false, PrintPage::DaylightShiftMs));
                for (int c = 0; c < kChannels; ++c)
                    painter.drawText(QRect(left + timeWidth + c * width, y, width, row), Qt::AlignCenter,
                                     FormatDataTableValue(*channels[std::size_t(c)], view, samples[std::size_t(c)].At(r).value, nullptr));
            }
            painter.drawText(QRect(left, tableBottom, right - left, row), Qt::AlignCenter,
                             QStringLiteral("%1 / %2").arg(p + 1).arg(pages));
            painter.drawRect(QRect(left, tableTop, right - left, tableBottom - tableTop));
            painter.drawLine(left, tableTop + row, right, tableTop + row);
            for (int c = 0; c <= kChannels; ++c)
                painter.drawLine(left + timeWidth + c * width, tableTop, left + timeWidth + c * width, tableBottom);
        });
    }
}
BENCHMARK(BareQPainter)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
