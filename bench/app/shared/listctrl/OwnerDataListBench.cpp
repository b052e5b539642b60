// Filling and scrolling a million-row owner-data list (the data-table pages), each page step
// painted offscreen, beside a floor: a bare QTreeView over a minimal table model with the same
// columns, texts and row height.

#include "kits/listctrl/PUListCtrl.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTreeView>

#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 1'000'000;
constexpr int Columns = 8;
constexpr int PageSteps = 100;

void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "bench_listctrl";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
}

// The text of a cell: a time column and values, as a data table shows them.
QString CellText(int row, int column)
{
    if (column == 0)
        return QStringLiteral("2024-01-01 %1:%2:%3")
            .arg(row / 3600 % 24, 2, 10, QLatin1Char('0'))
            .arg(row / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(row % 60, 2, 10, QLatin1Char('0'));
    return QString::number((row * 7 + column * 13) % 1000 / 10.0, 'f', 1);
}

class DataList : public PUListCtrl {
public:
    DataList() : PUListCtrl(nullptr, true)
    {
        for (int c = 0; c < Columns; ++c)
            InsertColumn(c, c == 0 ? QStringLiteral("Time") : QStringLiteral("Ch.%1").arg(c), LVCFMT_RIGHT, 100);
        SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_HEADERDRAGDROP);
    }

protected:
    QString OnGetItemText(int item, int subItem) const override { return CellText(item, subItem); }
};

class FloorModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : Rows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : Columns; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return CellText(index.row(), index.column());
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
};

// Steps through the list a page at a time, painting each step into an image.
void ScrollPages(QTreeView& view, benchmark::State& state)
{
    QImage image(view.size(), QImage::Format_RGB32);
    QScrollBar* bar = view.verticalScrollBar();
    for (int step = 0; step < PageSteps; ++step) {
        bar->setValue(step * bar->pageStep());
        view.render(&image);
    }
    benchmark::DoNotOptimize(image.constBits());
    state.counters["rows"] = double(Rows);
}

void BM_OwnerDataList(benchmark::State& state)
{
    EnsureApplication();
    for (auto _ : state) {
        DataList list;
        list.resize(900, 600);
        list.SetItemCount(Rows);
        ScrollPages(list, state);
    }
}

void BM_Floor_BareTreeView(benchmark::State& state)
{
    EnsureApplication();
    for (auto _ : state) {
        FloorModel model;
        QTreeView view;
        view.setRootIsDecorated(false);
        view.setUniformRowHeights(true);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.setModel(&model);
        for (int c = 0; c < Columns; ++c)
            view.header()->resizeSection(c, 100);
        view.resize(900, 600);
        ScrollPages(view, state);
    }
}

BENCHMARK(BM_OwnerDataList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_BareTreeView)->Unit(benchmark::kMillisecond);

}  // namespace
