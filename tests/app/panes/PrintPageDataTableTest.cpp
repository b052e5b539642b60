#include "app/core/AppFormat.h"
#include "app/panes/LCDataTable.h"
#include "app/panes/PrintPageDataTable.h"
#include "app/core/CommandFixture.h"
#include "core/graph/ChSampleRange.h"
#include "libs/print/DlgPrint.h"
#include "libs/print/DlgPrintAbort.h"
#include "libs/print/DlgPrintStart.h"
#include "libs/print/PrintPageInfo.h"
#include "libs/print/ToolBarPrint.h"
#include "libs/print/WndPreview.h"
#include "support/ModalDialogs.h"
#include "support/Pictures.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <iostream>

#include <algorithm>

namespace {

TEST(DataTablePrintSetting, PresetsAndDefaults)
{
    const DataTablePrintSetting initial;
    EXPECT_EQ(initial.preset, DataTablePrintSetting::kSmall);
    EXPECT_EQ(initial.chColumns, 8);
    EXPECT_EQ(initial.printChInfo, 1);
    EXPECT_EQ(initial.colorPrint, 0);
    EXPECT_EQ(initial.emulatePrint, 0);

    struct Case {
        int stored;
        int preset;
        std::array<int, 4> sizes;
        int timeColumn;
        int row;
    };
    const Case cases[] = {
        {0, 0, {105, 105, 105, 105}, 3000, 400},
        {1, 1, {160, 160, 160, 160}, 4500, 500},
        {2, 2, {200, 240, 200, 240}, 5500, 800},
        {7, 1, {160, 160, 160, 160}, 4500, 500},
        {-1, 1, {160, 160, 160, 160}, 4500, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        DataTablePrintSetting s;
        s.SetPreset(c.stored);
        EXPECT_EQ(s.preset, c.preset);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(s.fonts[i].size, c.sizes[i]);
            EXPECT_EQ(s.fonts[i].face, QStringLiteral("Meiryo UI"));
        }
        EXPECT_EQ(s.timeColumnWidth, c.timeColumn);
        EXPECT_EQ(s.rowHeight, c.row);
    }
}

// A stored column count of 0 reached the division of the table's width.
TEST(PrintPageDataTable, ColumnCountKeptInRange)
{
    PrintPageDataTable page;
    for (const auto& [stored, kept] : {std::pair{0, 1}, {-5, 1}, {1, 1}, {20, 20}, {21, 20}, {8, 8}}) {
        page.SetChColumnMax(stored);
        EXPECT_EQ(page.GetChColumnMax(), kept) << stored;
    }
    DataTablePrintSetting setting;
    setting.chColumns = 0;
    page.SetSetting(setting);
    EXPECT_EQ(page.GetChColumnMax(), 1);
}

// The page on a device described in code, drawing into an image of the physical page; the texts
// it draws are recorded with their cells and fonts.
class RecordingTablePage : public PrintPageDataTable {
public:
    struct Text {
        QString text;
        RECT box;
        LOGFONTW font;
    };
    void DrawText(CDC* dc, const QString& text, RECT* r, UINT format, int preview) override
    {
        texts.push_back({text, *r, dc->GetCurrentFont().GetLogFont()});
        PrintPageDataTable::DrawText(dc, text, r, format, preview);
    }
    void Draw(CDC* dc, VnPrintPageInfo* info, int preview) override
    {
        if (preview == 0) {
            ++jobPages;
            if (onJobPage)
                onJobPage(info->GetCurrentPage());
        }
        PrintPageDataTable::Draw(dc, info, preview);
    }
    std::vector<Text> texts;
    int jobPages = 0;
    std::function<void(int)> onJobPage;
};

class PrintPageDataTableTest : public appcoretest::CommandFixture {
protected:
    static constexpr int kDpi = 254;  // 10 pixels a millimetre
    // 210 mm wide; 152 mm high: 10 mm margins, a title and a footer row of 4 mm leave 30 rows of
    // 4 mm under the column header.
    static constexpr int kWidth = 2100;
    static constexpr int kHeight = 1520;

    PrintPageDataTableTest() { info.SetUnit(0); SetDevice(kWidth, kHeight, 1000); }

    void SetDevice(int width, int height, int margin)
    {
        vnPrint::DeviceCaps caps{};
        caps[vnPrint::PHYSICALWIDTH] = width;
        caps[vnPrint::PHYSICALHEIGHT] = height;
        caps[vnPrint::LOGPIXELSX] = kDpi;
        caps[vnPrint::LOGPIXELSY] = kDpi;
        info.SetDevice(caps, margin, margin, margin, margin);
    }
    // Channels of temperatures, shown in the data table.
    void LoadShown(const std::vector<std::shared_ptr<AppCh>>& channels)
    {
        Load(channels);
        for (const auto& channel : model->channels)
            channel->visibleDataTable = 1;
    }
    void Show(const DataTablePrintView& view = {})
    {
        page.SetViewSource([view] { return view; });
        page.OnShow();
    }
    // Prepares and draws the page into a white image of the physical page.
    QImage Render(int index, int preview = 0)
    {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        CDC dc(&painter);
        page.Prepare(&dc, &info, preview);
        info.SetCurrentPage(index);
        page.texts.clear();
        page.Draw(&dc, &info, preview);
        page.EndDraw(preview);
        return image;
    }
    // The texts drawn in the table's column whose left edge is x, top to bottom, below y.
    QStringList Column(int x, int below) const
    {
        std::vector<RecordingTablePage::Text> cells;
        for (const auto& t : page.texts)
            if (t.box.left == x && t.box.top >= below && t.box.top < kHeight - 140)
                cells.push_back(t);
        std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.box.top < b.box.top; });
        QStringList out;
        for (const auto& t : cells)
            out << t.text;
        return out;
    }
    bool Drew(const QString& text) const
    {
        return std::any_of(page.texts.begin(), page.texts.end(), [&](const auto& t) { return t.text == text; });
    }

    vnPrint::PrintPageInfo info;
    RecordingTablePage page;
};

constexpr std::int64_t kStart = 1'704'067'200'000;  // 2024-01-01 00:00 UTC
// Geometry of the test device: the first data row's top, the first channel column's left.
constexpr int kDataTop = 100 + 40 + 40;
constexpr int kChannelLeft = 100 + 300;

QString Number(const AppCh& channel, double value)
{
    return FormatDataTableValue(channel, DataTableViewSetting{}, value, nullptr);
}

TEST_F(PrintPageDataTableTest, PagesOfThirtyRows)
{
    struct Case {
        const char* name;
        std::int64_t first;
        bool reverse;
        int rows;
    };
    // Newest first, a last page of the one row at time 0 is found by its position: the page
    // before it does not print that row too.
    for (const Case& c : {Case{"oldest first", kStart, false, 250}, Case{"newest first", kStart, true, 250},
                          Case{"newest first down to time 0", 0, true, 241}}) {
        SCOPED_TRACE(c.name);
        model->channels.clear();
        LoadShown({MakeMinutes(QStringLiteral("VR-71 a"), 13, c.first, c.rows)});
        const AppCh& channel = *model->channels[0];
        DataTablePrintView view;
        view.reverseOrder = c.reverse;
        Show(view);

        QStringList all;
        for (int p = 0; p < 9; ++p) {
            Render(p);
            EXPECT_EQ(info.GetPageCount(), 9);
            const QStringList values = Column(kChannelLeft, kDataTop);
            EXPECT_EQ(values.size(), p < 8 ? 30 : c.rows - 240) << p;
            EXPECT_TRUE(Drew(QStringLiteral("%1 / 9").arg(p + 1)));
            all += values;
        }
        ASSERT_EQ(all.size(), c.rows);
        for (int i = 0; i < c.rows; ++i)
            ASSERT_EQ(all[i], Number(channel, c.reverse ? c.rows - 1 - i : i)) << i;
        page.OnClose();
    }
}

TEST_F(PrintPageDataTableTest, RowWithoutShownValueHasNoTime)
{
    // The first channel every two minutes; the second, beyond the one column, between them.
    model->dataTable.fillValue = vngGraph::GapMark;  // as the pane sets it
    LoadShown({MakeChannel(QStringLiteral("VR-71 a"), 13, {{kStart, 120000, {1.0, 3.0}}}),
               MakeMinutes(QStringLiteral("VR-71 b"), 13, kStart + 30000, 3)});
    page.SetChColumnMax(1);
    Show();
    Render(0);
    // Rows: 0:00 a, 0:30 b, 1:30 b, 2:00 a, 2:30 b.
    std::vector<int> rows;
    for (const auto& t : page.texts)
        if (t.box.left == 100 && t.box.top >= kDataTop && t.box.top < kHeight - 140)
            rows.push_back((t.box.top - kDataTop) / 40);
    EXPECT_EQ(rows, (std::vector<int>{0, 3}));
    EXPECT_EQ(Column(kChannelLeft, kDataTop), (QStringList{Number(*model->channels[0], 1.0), Number(*model->channels[0], 3.0)}));
}

TEST_F(PrintPageDataTableTest, ValueAboveTheLimitIsMarkedAndFilled)
{
    LoadShown({MakeMinutes(QStringLiteral("VR-71 a"), 13, kStart, 10)});
    AppCh& channel = *model->channels[0];
    ASSERT_EQ(channel.SetLimits(5.0, -100.0), 0);
    DataTablePrintView view;
    view.viewSetting.alarmMarking = 1;
    view.viewSetting.upper.position = AlarmMarkSetting::kAfter;
    view.viewSetting.upper.textAfter = QStringLiteral("H");
    view.viewSetting.upper.backColorOn = 1;
    view.viewSetting.upper.backColor = 0x00FFFF;  // yellow
    Show(view);
    // A corner of the cells of minute 2 (within the limit) and minute 6 (above it).
    const auto corner = [](int row) { return QPoint(kChannelLeft + 6, kDataTop + 40 * row + 4); };
    for (const int colour : {0, 1}) {
        SCOPED_TRACE(colour);
        page.SetColorPrint(colour);
        const QImage image = Render(0);
        const QStringList values = Column(kChannelLeft, kDataTop);
        ASSERT_EQ(values.size(), 10);
        EXPECT_EQ(values[2], Number(channel, 2));
        EXPECT_EQ(values[6], Number(channel, 6) + "H");
        EXPECT_EQ(image.pixelColor(corner(2)), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(corner(6)), colour ? QColor(Qt::yellow) : QColor(Qt::white));
    }
}

// A marked channel without samples has no column: the columns after it keep their own channels.
TEST_F(PrintPageDataTableTest, MarkedChannelWithoutSamples)
{
    appcoretest::Block high{kStart, 60000, {100, 101, 102}};
    LoadShown({MakeMinutes(QStringLiteral("VR-71 a"), 13, kStart, 3), MakeChannel(QStringLiteral("VR-71 b"), 13, {}),
               MakeChannel(QStringLiteral("VR-71 c"), 13, {high})});
    DataTablePrintView view;
    view.items = WndDataTable::DefaultItems();
    for (auto& item : view.items)
        item.visible = false;
    view.items[2].visible = true;  // the channel name
    Show(view);
    Render(0);
    const int second = kChannelLeft + (2100 - 200 - 300) / 8;
    const AppCh& c = *model->channels[2];
    EXPECT_EQ(Column(second, 140), (QStringList{QStringLiteral("No.3"), FormatChName(c), Number(c, 100), Number(c, 101), Number(c, 102)}));
    EXPECT_EQ(Column(kChannelLeft, 140).mid(0, 2), (QStringList{QStringLiteral("No.1"), FormatChName(*model->channels[0])}));
}

// A failed layout prints one page, not as many as the layout before it had.
TEST_F(PrintPageDataTableTest, FailedLayoutCountsOnePage)
{
    LoadShown({MakeMinutes(QStringLiteral("VR-71 a"), 13, kStart, 250)});
    Show();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    CDC dc(&painter);
    page.Prepare(&dc, &info, 0);
    EXPECT_EQ(info.GetPageCount(), 9);
    info.SetCurrentPage(8);
    SetDevice(kWidth, kHeight, 7000);  // no row fits between the margins
    page.Prepare(&dc, &info, 0);
    EXPECT_EQ(info.GetPageCount(), 1);
    EXPECT_EQ(info.GetCurrentPage(), 0);
    page.Draw(&dc, &info, 0);
    EXPECT_TRUE(page.texts.empty());

    // No channel with samples.
    SetDevice(kWidth, kHeight, 1000);
    page.Prepare(&dc, &info, 0);
    EXPECT_EQ(info.GetPageCount(), 9);
    page.OnClose();
    model->channels[0]->visibleDataTable = 0;
    Show();
    page.Prepare(&dc, &info, 0);
    EXPECT_EQ(info.GetPageCount(), 1);
    page.Draw(&dc, &info, 0);
    EXPECT_TRUE(page.texts.empty());
}

// The preview repainting during a job (its progress window pumps events) has a layout and fonts
// of its own: the job's survive.
TEST_F(PrintPageDataTableTest, PreviewLeavesTheJobsLayoutAlone)
{
    LoadShown({MakeMinutes(QStringLiteral("VR-71 a"), 13, kStart, 250)});
    Show();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    CDC dc(&painter);
    page.Prepare(&dc, &info, 0);
    vnPrint::PrintPageInfo preview;
    vnPrint::DeviceCaps caps = info.GetDeviceCaps();
    preview.SetDevice(caps, 3000, 3000, 3000, 3000);
    page.Prepare(&dc, &preview, 1);
    page.EndDraw(1);
    EXPECT_NE(preview.GetPageCount(), 9);

    info.SetCurrentPage(1);
    page.texts.clear();
    page.Draw(&dc, &info, 0);
    EXPECT_TRUE(Drew(QStringLiteral("2 / 9")));
    EXPECT_EQ(Column(kChannelLeft, kDataTop).value(0), Number(*model->channels[0], 30));
    for (const auto& t : page.texts)
        EXPECT_GT(t.font.lfHeight, 0) << t.text.toStdString();
    page.EndDraw(0);
}

// Texts that do not fit shrink a point at a time from the shrink font's size, down to 1 point.
TEST_F(PrintPageDataTableTest, TextsShrinkToFit)
{
    LoadShown({MakeMinutes(QStringLiteral("VR-71 a"), 13, kStart, 3)});
    DataTablePrintSetting setting = page.GetSetting();
    setting.fonts[1].size = 125;
    page.SetSetting(setting);
    page.SetChColumnMax(20);
    Show();
    struct Case {
        int width;     // of the paper: the channel columns are (width - 320) / 20 pixels wide
        int largest;   // tenths of a point the name may be drawn in
        int smallest;
    };
    for (const Case& c : {Case{4000, 105, 105}, Case{1000, 95, 25}, Case{330, 15, 15}}) {
        SCOPED_TRACE(c.width);
        SetDevice(c.width, kHeight, 100);
        Render(0);
        const auto name = std::find_if(page.texts.begin(), page.texts.end(), [](const auto& t) { return t.text == "No.1"; });
        ASSERT_NE(name, page.texts.end());
        std::vector<int> sizes{105};  // font 3, then the shrink font's steps
        for (int size = 125; size > 9; size -= 10)
            sizes.push_back(size);
        const auto size = std::find_if(sizes.begin(), sizes.end(),
                                       [&](int s) { return name->font.lfHeight == -info.PointsToHeight(s); });
        ASSERT_NE(size, sizes.end()) << name->font.lfHeight;
        EXPECT_GE(*size, c.smallest);
        EXPECT_LE(*size, c.largest);
    }
}

TEST_F(PrintPageDataTableTest, LargePresetRows)
{
    LoadShown({MakeMinutes(QStringLiteral("VR-71 a"), 13, kStart, 3)});
    page.SetFontPreset(DataTablePrintSetting::kLarge);
    Show();
    Render(0);
    const int left = 100 + 550;
    std::vector<RecordingTablePage::Text> cells;
    for (const auto& t : page.texts)
        if (t.box.left == left)
            cells.push_back(t);
    ASSERT_EQ(cells.size(), 4u);  // the name and three values
    EXPECT_EQ(cells[3].box.bottom - cells[2].box.bottom, 80);
    EXPECT_EQ(cells[3].font.lfHeight, -info.PointsToHeight(240));
}

// The pane's state reaches the page in one record: its switches, its items and the header's
// order, which the page's columns follow.
TEST_F(PrintPageDataTableTest, PaneStateAndColumnOrder)
{
    LoadShown({MakeMinutes(QStringLiteral("VR-71 a"), 13, kStart, 5), MakeMinutes(QStringLiteral("VR-71 b"), 13, kStart + 120000, 5)});
    WndDataTable pane(nullptr);
    pane.resize(900, 600);
    pane.OnVisibilityChanged(true);
    pane.RefreshAll();
    pane.elapsedTime = true;
    pane.reverseOrder = true;
    pane.viewSetting.alarmMarking = 1;
    ASSERT_TRUE(pane.GetList()->GetPUHeader().SetOrderArray({0, 2, 1}));
    const DataTablePrintView view = DataTablePrintView::FromPane(pane);
    EXPECT_TRUE(view.elapsedTime);
    EXPECT_TRUE(view.reverseOrder);
    EXPECT_EQ(view.viewSetting.alarmMarking, 1);
    EXPECT_EQ(view.items.size(), std::size_t(WndDataTable::kInfoItemCount));
    EXPECT_EQ(view.columnOrder, (std::vector<int>{0, 2, 1}));

    DataTablePrintView plain = view;
    plain.items.clear();
    Show(plain);
    Render(0);
    const AppCh& b = *model->channels[1];
    const QStringList first = Column(kChannelLeft, 140);
    ASSERT_EQ(first.size(), 6);
    EXPECT_EQ(first[0], QStringLiteral("No.2"));
    EXPECT_EQ(first[1], Number(b, 4));  // newest first
    // Elapsed from the earliest first sample, that of the first channel: 2 + 4 minutes.
    EXPECT_EQ(Column(100, kDataTop).value(0), FormatElapsedTimeMs(6 * 60000, false));
}

// The page in a print window of its own, on A4 with 10 mm margins, printing to a PDF file.
class PrintWindowTest : public PrintPageDataTableTest {
protected:
    PrintWindowTest()
    {
        window.resize(900, 1000);
        window.GetPreview()->SetPage(&page);
        window.GetPreview()->GetInfo().SetUnit(0);
        for (int i = 0; i < 4; ++i)
            window.GetSettings().SetMargin(i, 1000);
        DEVMODE& mode = window.GetSettings().GetDevMode();
        mode.dmPaperSize = QPageSize::A4;
        mode.dmOrientation = DMORIENT_PORTRAIT;
        window.GetSettings().GetDevNames() = DEVNAMES{QString(), QString(), pdf};
        window.RefreshGeometry();
    }
    QString PageBox() const { return window.GetToolBar()->GetPageBox()->GetEdit()->text(); }
    // Prints every page, accepting the print dialog.
    void PrintAll()
    {
        testsupport::RunWithModal<vnPrint::DlgPrintStart>([this] { window.OnCommand(vnPrint::DlgPrint::ID_PRINT); },
                                                          [](vnPrint::DlgPrintStart& start) { start.accept(); });
    }
    static int PdfPages(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        return int(QString::fromLatin1(file.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
    }

    QTemporaryDir folder;
    QString pdf = folder.filePath(QStringLiteral("table.pdf"));
    vnPrint::DlgPrint window{nullptr};
};

TEST_F(PrintWindowTest, PreviewAndPdf)
{
    std::vector<std::shared_ptr<AppCh>> channels;
    for (int c = 0; c < 3; ++c)
        channels.push_back(MakeMinutes(QStringLiteral("VR-71 倉庫%1").arg(c + 1), 13, kStart, 70));
    LoadShown(channels);
    model->channels[0]->SetLimits(60.0, 5.0);
    DataTablePrintView view;
    view.items = WndDataTable::DefaultItems();
    view.viewSetting.alarmMarking = 1;
    view.viewSetting.upper = {AlarmMarkSetting::kAfter, QString(), QStringLiteral("H"), 1, 0x0000FF, 1, 0x00FFFF};
    view.viewSetting.lower = {AlarmMarkSetting::kBefore, QStringLiteral("L"), QString(), 1, 0xFF0000, 1, 0xFFFF00};
    page.SetViewSource([view] { return view; });
    page.SetColorPrint(1);
    page.SetTitle(QStringLiteral("VR-71 北倉庫の記録"));
    page.SetFontPreset(DataTablePrintSetting::kMedium);

    window.ShowOverOwner();
    KeepPictureForReview(window.grab().toImage(), QStringLiteral("print-datatable-page.png"));
    const int pages = window.GetPreview()->GetInfo().GetPageCount();
    EXPECT_GE(pages, 2);
    EXPECT_EQ(PageBox(), QStringLiteral("1 / %1").arg(pages));
    window.OnCommand(vnPrint::DlgPrint::ID_PAGE_WIDTH);
    KeepPictureForReview(window.grab().toImage(), QStringLiteral("print-datatable-width.png"));

    PrintAll();
    EXPECT_EQ(page.jobPages, pages);
    EXPECT_EQ(PdfPages(pdf), pages);
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) {
        std::cout << "[ SKIPPED ] the PDF's pages as pictures: pdftoppm is not installed (scripts/setup installs poppler-utils)\n";
        return;
    }
    ASSERT_EQ(QProcess::execute(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                                           folder.filePath(QStringLiteral("table"))}), 0);
    for (int p = 1; p <= pages; ++p) {
        const QImage image(folder.filePath(QStringLiteral("table-%1.png").arg(p)));
        ASSERT_FALSE(image.isNull()) << p;
        KeepPictureForReview(image, QStringLiteral("print-datatable-pdf-%1.png").arg(p));
    }
}

// Cancel in the progress window after page 4 is drawn: the job ends at that page, its PDF is
// removed and the window goes on working.
TEST_F(PrintWindowTest, CancelEndsTheJob)
{
    LoadShown({MakeMinutes(QStringLiteral("VR-71 a"), 13, kStart, 100000)});
    page.onJobPage = [](int index) {
        if (index != 3)
            return;
        QTimer::singleShot(0, [] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* abort = qobject_cast<vnPrint::DlgPrintAbort*>(widget); abort && abort->isVisible())
                    static_cast<QDialog*>(abort)->reject();
        });
    };
    window.ShowOverOwner();
    window.grab();
    const int pages = window.GetPreview()->GetInfo().GetPageCount();
    ASSERT_GT(pages, 1000);
    PrintAll();
    EXPECT_GE(page.jobPages, 4);
    EXPECT_LE(page.jobPages, 5);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(window.isVisible());
    window.OnCommand(vnPrint::DlgPrint::ID_NEXT_PAGE);
    EXPECT_EQ(PageBox(), QStringLiteral("2 / %1").arg(pages));
    page.texts.clear();
    window.GetPreview()->viewport()->grab();
    EXPECT_TRUE(Drew(QStringLiteral("2 / %1").arg(pages)));
}

}  // namespace
