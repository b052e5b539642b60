/*
 * Tests the graph print page. ComputeLayout splits the printable area into title, graph, table,
 * memo and range-line boxes; the channel-info detail reads its column settings and steps fonts
 * down; and a page draws texts, statistics and the host's picture on devices with different raster
 * capabilities. RecordingHost answers page setup as told and keeps error messages instead of
 * running them. RecordingPage logs every drawn text with its font height and box at matching
 * indices. Sheet gives an A4 landscape image at 100 dpi as the device, and each render calls
 * Prepare, Draw and EndDraw in that order. Page setup, page count, memo splitting and keeping a
 * job's fonts apart from a preview's are checked too.
 */
#include "ListFixture.h"

#include "app/core/AppModel.h"
#include "app/panes/IAppPrintHost.h"
#include "app/panes/PrintPageGraph.h"
#include "app/panes/PrintPageGraphChInfoDetail.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "libs/print/PrintPageInfo.h"
#include "platform/draw/TextMeasurer.h"
#include "support/Pictures.h"
#include "support/QtPrinters.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using Layout = PrintPageGraph::Layout;

// The frame as the page sees it: answers the page setup as told, hands out a picture, keeps the
// messages it was asked to show.
class RecordingHost : public IAppPrintHost {
public:
    // Counts each call. With answer 1 it writes its title and newMargins into what the page
    // passed; PageSetupThroughTheHost shows how the page's return value follows the answer.
    int OnPrintSetupGraph(GraphPrintSetting& setting, int margins[4]) override
    {
        ++setups;
        if (answer == 1) {
            setting.title = QStringLiteral("set up");
            for (int i = 0; i < 4; ++i)
                margins[i] = newMargins[i];
        }
        return answer;
    }
    int OnPrintSetupDataTable(DataTablePrintSetting&, int*) override { return 2; }
    GraphPicture GetGraphPicture() override { return picture; }
    void OnRunOnUiThread(IFunctor& functor) override
    {
        // An error functor has its message kept and is never run, so no message box opens; any
        // other functor is dropped.
        if (auto* error = dynamic_cast<PrintPageGraph_ShowError*>(&functor))
            errors << error->message;
    }
    DataTablePrintView GetDataTableView() override { return {}; }

    int answer = 1;
    // Values distinct from any caller's, so a test can tell whether the host's margins were taken.
    int newMargins[4] = {1, 2, 3, 4};
    int setups = 0;
    GraphPicture picture;
    QStringList errors;
};

// Every text the page draws, with the height of the font it is drawn with.
class RecordingPage : public PrintPageGraph {
public:
    // Texts, heights and boxes are pushed together, so one index finds a text's font height and
    // box.
    void DrawText(CDC* dc, const QString& text, RECT* r, UINT format, int preview) override
    {
        texts << text;
        heights.push_back(dc->GetCurrentFont().GetLogFont().lfHeight);
        boxes.push_back(*r);
        PrintPageGraph::DrawText(dc, text, r, format, preview);
    }
    void Clear()
    {
        texts.clear();
        heights.clear();
        boxes.clear();
    }
    QStringList texts;
    std::vector<LONG> heights;
    std::vector<RECT> boxes;
};

vnPrint::DeviceCaps Caps(int physicalWidth, int physicalHeight, int dpi, int rasterCaps)
{
    // Every capability not set below stays 0.
    vnPrint::DeviceCaps caps{};
    caps[vnPrint::PHYSICALWIDTH] = physicalWidth;
    caps[vnPrint::PHYSICALHEIGHT] = physicalHeight;
    caps[vnPrint::LOGPIXELSX] = dpi;
    caps[vnPrint::LOGPIXELSY] = dpi;
    caps[vnPrint::RASTERCAPS] = rasterCaps;
    return caps;
}

// A white page of A4 landscape at 100 dpi (1169 x 827 pixels, margins 0.40 inch = 40 pixels).
class Sheet {
public:
    // 1169 x 827 is 11.69 x 8.27 inches at 100 dpi; the default raster caps allow both kinds of
    // copy.
    explicit Sheet(int rasterCaps = PrintPageGraph::RC_STRETCHBLT | PrintPageGraph::RC_STRETCHDIB,
                   int width = 1169, int height = 827)
        : image(width, height, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        painter.begin(&image);
        dc = std::make_unique<CDC>(&painter);
        info.SetUnit(1);
        info.SetDevice(Caps(width, height, 100, rasterCaps), 40, 40, 40, 40);
    }
    ~Sheet()
    {
        // The device context wraps the painter, so it is released before the painter ends.
        dc.reset();
        painter.end();
    }
    // Prepare, Draw and EndDraw of the current page.
    void Render(PrintPageGraph& page, int preview = 1)
    {
        // preview defaults to 1; pass 0 to draw as a print job.
        page.Prepare(dc.get(), &info, preview);
        page.Draw(dc.get(), &info, preview);
        page.EndDraw(preview);
    }

    QImage image;
    QPainter painter;
    std::unique_ptr<CDC> dc;
    vnPrint::PrintPageInfo info;
};

// The ids of the enabled columns, in the order the detail holds them.
QStringList Ids(const std::vector<PrintPageGraphChInfoDetail::Column>& columns)
{
    QStringList ids;
    for (const auto& column : columns)
        if (column.enabled)
            ids << QString::number(column.id);
    return ids;
}

class PrintPageGraphTest : public panestest::ListFixture {
protected:
    // c0 .. c2 of ten minutes each; c1 hidden in the graph; the cursors at minutes 1 and 4.
    void LoadThree()
    {
        Load({MakeMinutes(QStringLiteral("c0"), 13, panestest::kStart, 10),
              MakeMinutes(QStringLiteral("c1"), 13, panestest::kStart, 10),
              MakeMinutes(QStringLiteral("c2"), 13, panestest::kStart, 10)});
        HideInGraph(*model->channels[1]);
        const double first = model->channels[0]->GetTimeMin();
        const auto cursor = XAxis()->GetAxisCursor();
        cursor->SetRange(first - 3600, first + 3600);
        cursor->SetCursor1(first + 60);
        cursor->SetCursor2(first + 240);
    }
};

// A settings text is 24 comma-separated "id flag" items. A list that is short, repeats an id,
// names id 24 or begins with a blank falls back to the defaults; otherwise the columns follow the
// text's order and any non-zero flag prints.
TEST(PrintChInfoDetail, SettingTexts)
{
    QStringList all;
    QStringList reversed;
    for (int id = 0; id < 24; ++id) {
        all << QStringLiteral("%1 0").arg(id);
        reversed.prepend(QStringLiteral("%1 1").arg(id));
    }
    // 23 items: the last id is dropped.
    QStringList missing = all;
    missing.removeLast();
    QStringList duplicate = all;
    // Id 0 twice and no id 23.
    duplicate[23] = QStringLiteral("0 1");
    QStringList beyond = all;
    beyond[23] = QStringLiteral("24 1");
    QStringList chosen = all;
    // Ids 0 and 5 swap places and id 9 gets flag 7, so 5, 0 and 9 print, in that order.
    chosen[0] = QStringLiteral("5 1");
    chosen[5] = QStringLiteral("0 1");
    chosen[9] = QStringLiteral("9 7");
    const QString defaults = QStringLiteral("0 2 3 4 5 14 15 16");
    QStringList allIds;
    for (int id = 23; id >= 0; --id)
        allIds << QString::number(id);

    struct Case {
        const char* name;
        QString text;
        QString printed;  // the ids of the printed columns in order
    };
    const Case cases[] = {
        {"empty: defaults in id order", QString(), defaults},
        {"23 items", missing.join(u','), defaults},
        {"a duplicated id", duplicate.join(u','), defaults},
        {"id 24", beyond.join(u','), defaults},
        {"a blank before an item", QStringLiteral(" ") + all.join(u','), defaults},
        {"reversed, all printed", reversed.join(u','), allIds.join(u' ')},
        {"moved, and any non-zero flag prints", chosen.join(u','), QStringLiteral("5 0 9")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintPageGraphChInfoDetail detail;
        detail.ApplySettings(c.text);
        EXPECT_EQ(Ids(detail.GetColumns()).join(u' '), c.printed);
        // The detail always holds all 24 columns; only the printed list changes.
        EXPECT_EQ(static_cast<int>(detail.GetColumns().size()), 24);
        EXPECT_EQ(static_cast<int>(detail.GetPrintColumns().size()), c.printed.split(u' ').size());
    }
}

TEST(PrintChInfoDetail, DefaultColumnsTitlesAndWidths)
{
    PrintPageGraphChInfoDetail detail;
    detail.ApplySettings(QString());
    QStringList titles;
    // Summed over the printed columns: 86 units, which at 1.5 mm a unit is the 129 mm below.
    int units = 0;
    for (const auto& column : detail.GetPrintColumns()) {
        titles << column.GetTitle();
        units += column.widthUnits;
    }
    EXPECT_EQ(titles, QStringList({"No.", "チャンネル名", "記録間隔", "データ数", "単位", "最大値", "最小値", "平均値"}));
    EXPECT_EQ(units, 86);  // 129 mm
    EXPECT_EQ(detail.GetColumns()[4].group, QStringLiteral("計算範囲の値"));
    EXPECT_EQ(detail.GetColumns()[3].group, QString());
}

TEST(PrintChInfoDetail, FontsShrinkInPointSteps)
{
    vnPrint::PrintPageInfo info;
    info.SetDevice(Caps(0, 0, 720, 0), 0, 0, 0, 0);  // a tenth of a point is a pixel
    PrintPageGraph page;
    PrintChTableFonts fonts(page);
    ASSERT_TRUE(fonts.Reset(&info, QStringLiteral("Meiryo UI")));
    std::vector<LONG> heights;
    // GetFont gives null past the last size, which ends the loop: ten fonts from 10.5 pt down in 1
    // pt steps to 1.5 pt.
    for (int i = 0; CFont* f = fonts.GetFont(i, &info); ++i)
        heights.push_back(f->GetLogFont().lfHeight);
    EXPECT_EQ(heights, (std::vector<LONG>{105, 95, 85, 75, 65, 55, 45, 35, 25, 15}));
    // Index 12 lies past the ten sizes.
    EXPECT_EQ(fonts.GetFont(12, &info), nullptr);
    fonts.Clear();
    EXPECT_EQ(fonts.GetCount(), 0);
}

TEST(PrintPageGraphLayout, Cases)
{
    const RECT r{0, 0, 1000, 600};  // landscape
    const RECT portrait{0, 0, 600, 1000};
    // u is the row height and d the gap passed to ComputeLayout. Boxes are (left, top, right,
    // bottom); expected empty boxes are zero-size rectangles, and their positions are compared
    // exactly as well.
    const int u = 10;
    const int d = 7;
    GraphPrintSetting one;
    GraphPrintSetting memo;
    memo.printMemo = 1;
    GraphPrintSetting bare;
    bare.printTitle = 0;
    bare.printDate = 0;
    bare.printChTable = 0;
    GraphPrintSetting two = memo;
    two.print1Page = 0;
    GraphPrintSetting twoNoTable = two;
    twoNoTable.printChTable = 0;
    GraphPrintSetting twoNoMemo = two;
    twoNoMemo.printMemo = 0;

    struct Case {
        const char* name;
        GraphPrintSetting setting;
        RECT r;
        int n;
        int page;
        Layout expected;
    };
    // First case: the title takes one u, and the table runs from 490 to 600, 110 pixels or 11 rows
    // of u, although n + 1 = 16 rows are wanted; the range box is the 40 pixels above it. Second
    // case: 3 channels need 4 rows, so the table runs from 960 to 1000. Second page without a
    // table: the range lines start at the title's bottom plus d (10 + 7 = 17), are 2u high, and
    // the memo starts under them at 37.
    const Case cases[] = {
        {"landscape, 15 channels: 11 rows", one, r, 15, 0,
         {{0, 0, 1000, 10}, {0, 10, 1000, 490}, {0, 490, 1000, 600}, {0, 600, 0, 600}, {0, 450, 1000, 490}}},
        {"portrait, few channels: n + 1 rows", one, portrait, 3, 0,
         {{0, 0, 600, 10}, {0, 10, 600, 960}, {0, 960, 600, 1000}, {0, 1000, 0, 1000}, {0, 920, 600, 960}}},
        {"portrait, many channels, memo: half below the title less the memo", memo, portrait, 200, 0,
         {{0, 0, 600, 10}, {0, 10, 600, 505}, {0, 505, 600, 850}, {0, 850, 600, 1000}, {0, 465, 600, 505}}},
        {"no title, no date, no table", bare, r, 5, 0,
         {{0, 0, 0, 0}, {0, 0, 1000, 600}, {0, 600, 0, 600}, {0, 600, 0, 600}, {0, 560, 1000, 600}}},
        {"two pages, the first", two, r, 5, 0,
         {{0, 0, 1000, 10}, {0, 10, 1000, 600}, {0, 600, 0, 600}, {0, 600, 0, 600}, {0, 580, 1000, 600}}},
        {"two pages, the second: table above the memo", two, r, 5, 1,
         {{0, 0, 1000, 10}, {0, 10, 0, 10}, {0, 10, 1000, 100}, {0, 100, 1000, 600}, {0, 80, 1000, 100}}},
        {"two pages, the second: range lines right under the rows of a tall table", twoNoMemo, r, 20, 1,
         {{0, 0, 1000, 10}, {0, 10, 0, 10}, {0, 10, 1000, 600}, {0, 600, 0, 600}, {0, 230, 1000, 250}}},
        {"two pages, the second without table: range lines at the top, the memo under them", twoNoTable, r, 5, 1,
         {{0, 0, 1000, 10}, {0, 10, 0, 10}, {0, 10, 0, 10}, {0, 37, 1000, 537}, {0, 17, 1000, 37}}},
        {"two pages, the second: rows that fill the table, range lines under its frame", two, portrait, 200, 1,
         {{0, 0, 600, 10}, {0, 10, 0, 10}, {0, 10, 600, 823}, {0, 850, 600, 1000}, {0, 830, 600, 850}}},
        // Short pages: the table and the memo stay clear of the graph frame and its range lines.
        {"landscape, short: the memo gives way", memo, RECT{0, 0, 1000, 200}, 15, 0,
         {{0, 0, 1000, 10}, {0, 10, 1000, 50}, {0, 50, 1000, 160}, {0, 160, 1000, 200}, {0, 10, 1000, 50}}},
        {"landscape, shorter: then the table", memo, RECT{0, 0, 1000, 150}, 15, 0,
         {{0, 0, 1000, 10}, {0, 10, 1000, 50}, {0, 50, 1000, 150}, {0, 150, 1000, 150}, {0, 10, 1000, 50}}},
        {"portrait, short, memo: no table row left", memo, RECT{0, 0, 100, 300}, 3, 0,
         {{0, 0, 100, 10}, {0, 10, 100, 150}, {0, 150, 100, 150}, {0, 150, 100, 300}, {0, 110, 100, 150}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ComputeLayout is static and works only from its arguments, so no model or device is
        // needed.
        const Layout l = PrintPageGraph::ComputeLayout(c.setting, c.r, u, d, c.n, c.page);
        EXPECT_EQ(l.title, c.expected.title);
        EXPECT_EQ(l.graph, c.expected.graph);
        EXPECT_EQ(l.table, c.expected.table);
        EXPECT_EQ(l.memo, c.expected.memo);
        EXPECT_EQ(l.range, c.expected.range);
    }
}

bool Disjoint(const RECT& a, const RECT& b)
{
    // Edges that touch count as disjoint.
    return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
}

bool Inside(const RECT& inner, const RECT& outer)
{
    // Edges may coincide.
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

QString Text(const RECT& r)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
}

// Every paper, orientation, margin, setting and channel count: the two range lines have their 2u
// on the page, cover no part of the picture, title, memo or table rows, and cross neither the graph
// frame nor the table frame.
TEST(PrintPageGraphLayout, RangeLinesOverlapNothing)
{
    vnPrint::PrintPageInfo info;
    info.SetDevice(Caps(0, 0, 600, 0), 0, 0, 0, 0);
    // At 600 dpi, u is 4 mm and d is 3 mm for every sheet below.
    const int u = info.MmToPixels(4.0, 0);
    const int d = info.MmToPixels(3.0, 1);
    const auto mm = [&](double millimetres) { return info.MmToPixels(millimetres, 1); };
    struct Paper {
        const char* name;
        int width;
        int height;
    };
    // Letter is 8.5 x 11 inches: 5100 x 6600 pixels at 600 dpi.
    const Paper papers[] = {{"A4", mm(210), mm(297)}, {"A3", mm(297), mm(420)}, {"Letter", 5100, 6600},
                            {"A5", mm(148), mm(210)}};
    struct Choice {
        const char* name;
        int memo;
        int titleAndDate;
        int table;
        int onePage;
    };
    const Choice choices[] = {
        {"table", 0, 1, 1, 1},
        {"table and memo", 1, 1, 1, 1},
        {"no title", 0, 0, 1, 1},
        {"memo, no table", 1, 1, 0, 1},
        {"two pages, table", 0, 1, 1, 0},
        {"two pages, table and memo", 1, 1, 1, 0},
        {"two pages, no title", 0, 0, 1, 0},
        {"two pages, memo, no table", 1, 1, 0, 0},
    };
    // The graph window of a 1300 x 880 main window, a wide strip, a square and a tall window.
    const QSize clients[] = {{993, 556}, {1600, 300}, {600, 600}, {400, 900}};
    // 4 papers, 2 orientations and 2 margins give 16 printable rectangles. With 8 channel counts
    // and 12 page layouts per count (4 one-page choices, plus 4 two-page choices of 2 pages each),
    // 1536 layouts are checked.
    std::vector<std::pair<QString, RECT>> sheets;
    for (const Paper& paper : papers)
        for (const bool landscape : {false, true})
            for (const int margin : {mm(10), mm(25)}) {
                const int width = landscape ? paper.height : paper.width;
                const int height = landscape ? paper.width : paper.height;
                const QLatin1String orientation(landscape ? "landscape" : "portrait");
                sheets.emplace_back(
                    QStringLiteral("%1 %2, margin %3").arg(QLatin1String(paper.name), orientation).arg(margin),
                    RECT{margin, margin, width - margin, height - margin});
            }

    for (const auto& [sheet, r] : sheets)
        for (const Choice& choice : choices)
            for (const int n : {0, 1, 2, 4, 10, 15, 40, 200})
                for (int page = 0; page < (choice.onePage ? 1 : 2); ++page) {
                    GraphPrintSetting setting;
                    setting.printMemo = choice.memo;
                    setting.printTitle = choice.titleAndDate;
                    setting.printDate = choice.titleAndDate;
                    setting.printChTable = choice.table;
                    setting.print1Page = choice.onePage;
                    const Layout l = PrintPageGraph::ComputeLayout(setting, r, u, d, n, page);
                    // rangeText is the box the two range lines are drawn in.
                    const RECT& text = l.rangeText;
                    const std::string where = QStringLiteral("%1, %2, %3 channels, page %4: lines %5")
                                                  .arg(sheet, QLatin1String(choice.name))
                                                  .arg(n)
                                                  .arg(page)
                                                  .arg(Text(text))
                                                  .toStdString();
                    EXPECT_EQ(RectHeight(text), 2 * u) << where;
                    EXPECT_TRUE(Inside(text, r)) << where;
                    EXPECT_TRUE(Disjoint(text, l.title)) << where;
                    EXPECT_TRUE(Disjoint(text, l.memo)) << where;
                    // When the graph has height, the lines lie inside it and clear of the picture
                    // fitted there, whatever shape the client has.
                    if (RectHeight(l.graph) > 0) {
                        EXPECT_TRUE(Inside(text, l.graph)) << where;
                        for (const QSize& client : clients) {
                            const RECT picture = PrintPageGraph::FitPicture(l.picture, client.width(), client.height());
                            EXPECT_GT(RectWidth(picture), 0) << where;
                            EXPECT_TRUE(Disjoint(text, picture))
                                << where << ", picture " << Text(picture).toStdString();
                        }
                    }
                    if (RectHeight(l.table) > 0) {
                        // The rows drawn are a title row plus one per channel, as many as fit the
                        // table's height. Their band must be clear of the lines, and the lines
                        // must lie wholly inside or wholly outside the table frame.
                        const int rows = std::min(n + 1, RectHeight(l.table) / u);
                        const RECT rowBox{l.table.left, l.table.top, l.table.right, l.table.top + rows * u};
                        EXPECT_TRUE(Disjoint(text, rowBox)) << where;
                        EXPECT_TRUE(Inside(text, l.table) || Disjoint(text, l.table))
                            << where << ", table " << Text(l.table).toStdString();
                    }
                }
}

TEST_F(PrintPageGraphTest, TextsOfAPage)
{
    LoadThree();
    panes.memo = QStringLiteral("メモの本文");
    RecordingPage page;
    page.GetSetting().printMemo = 1;
    // OnShow takes the memo from the panes.
    page.OnShow();
    EXPECT_EQ(page.GetMemoText(), QStringLiteral("メモの本文"));
    Sheet sheet;
    sheet.Render(page);
    // Title, date, ranges, the table's title row and the rows of the two shown channels, the memo.
    ASSERT_GE(page.texts.size(), 4);
    EXPECT_EQ(page.texts[0], QStringLiteral("Varnel Graph"));
    EXPECT_TRUE(page.texts[2].startsWith(QStringLiteral("表示範囲 ")));
    // The calculation range is the cursors', 1 and 4 minutes after the first sample.
    EXPECT_TRUE(page.texts[2].contains(QStringLiteral("\n計算範囲 2024-01-01 09:01:00 - 2024-01-01 09:04:00")));
    EXPECT_TRUE(page.texts.contains(QStringLiteral("チャンネル名")));
    EXPECT_TRUE(page.texts.contains(QStringLiteral("L c0")));
    EXPECT_TRUE(page.texts.contains(QStringLiteral("L c2")));
    EXPECT_FALSE(page.texts.contains(QStringLiteral("L c1")));  // hidden in the graph
    // The samples at minutes 1, 2, 3 and 4 lie between the cursors, both ends counted.
    EXPECT_TRUE(page.texts.contains(QStringLiteral("4")));      // the data count between the cursors
    EXPECT_EQ(page.texts.last(), QStringLiteral("メモの本文"));
    EXPECT_EQ(sheet.info.GetPageCount(), 1);
}

TEST_F(PrintPageGraphTest, WithoutTimeAxisNoRangesAndEmptyStatistics)
{
    LoadThree();
    // Without the graph pane there is no time axis, so there is no range text and no range for the
    // statistics.
    panes.graph = nullptr;
    RecordingPage page;
    Sheet sheet;
    EXPECT_NO_THROW(sheet.Render(page));
    for (const QString& text : page.texts)
        EXPECT_FALSE(text.contains(QStringLiteral("表示範囲"))) << text.toStdString();
    EXPECT_TRUE(page.texts.contains(QStringLiteral("L c0")));
    EXPECT_TRUE(page.texts.contains(QStringLiteral("----")));  // the maximum over no range
}

TEST_F(PrintPageGraphTest, DefaultTableIs129MillimetresWide)
{
    LoadThree();
    // At 254 dpi a millimetre is 10 pixels: the eight default columns need 1290 pixels.
    for (const int width : {1290, 1289}) {
        SCOPED_TRACE(width);
        RecordingPage page;
        QImage image(1400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        CDC dc(&painter);
        vnPrint::PrintPageInfo info;
        info.SetDevice(Caps(1400, 300, 254, 0), 0, 0, 0, 0);
        page.Prepare(&dc, &info, 0);
        const int sides[4] = {1, 1, 1, 1};
        // Draws only the channel table, into a box 1290 or 1289 pixels wide.
        page.DrawChTable(&dc, &info, RECT{0, 0, width, 200}, sides);
        page.EndDraw(0);
        // The average column (the last) is drawn only when it fits whole.
        EXPECT_EQ(page.texts.contains(QStringLiteral("平均値")), width == 1290);
        EXPECT_EQ(page.texts.contains(QStringLiteral("最小値")), true);
        if (width == 1290)
            KeepPictureForReview(image, QStringLiteral("print-graph-table.png"));
    }
}

TEST_F(PrintPageGraphTest, CellTextsShrinkToOnePointFive)
{
    // A 300-character name cannot fit its cell at any size, so it reaches the smallest step.
    Load({MakeMinutes(QString(300, u'W'), 13, panestest::kStart, 10), MakeMinutes(QStringLiteral("c2"), 13, panestest::kStart, 10)});
    RecordingPage page;
    Sheet sheet;
    sheet.Render(page, 0);
    const qsizetype at = page.texts.indexOf(QStringLiteral("L ") + QString(300, u'W'));
    ASSERT_GE(at, 0);
    // 1.5 pt at 100 dpi: MulDiv(100, 15, 720) = 2 pixels.
    EXPECT_EQ(page.heights[std::size_t(at)], 2);
    // At 100 dpi, 10.5 pt is 100 x 105 / 720 = 14.6, rounded to 15 pixels; the short name needs no
    // shrinking.
    const qsizetype short_ = page.texts.indexOf(QStringLiteral("L c2"));
    ASSERT_GE(short_, 0);
    EXPECT_EQ(page.heights[std::size_t(short_)], 15);  // 10.5 pt
}

TEST_F(PrintPageGraphTest, PageSetupThroughTheHost)
{
    RecordingHost host;
    PrintPageGraph page;
    page.SetHost(&host);
    int m[4] = {10, 20, 30, 40};
    // Answer 1: PageSetup returns 0, the margins become the host's {1, 2, 3, 4} and the title is
    // set.
    EXPECT_EQ(page.PageSetup(nullptr, nullptr, &m[0], &m[1], &m[2], &m[3]), 0);
    EXPECT_EQ((std::vector<int>(m, m + 4)), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(page.GetSetting().title, QStringLiteral("set up"));
    host.answer = 2;
    // Answer 2: PageSetup returns 1 and the margins stay as the first call left them.
    EXPECT_EQ(page.PageSetup(nullptr, nullptr, &m[0], &m[1], &m[2], &m[3]), 1);
    EXPECT_EQ(m[0], 1);
    page.SetHost(nullptr);
    // Without a host, PageSetup returns 1 and asks no one, so the host saw only the two calls.
    EXPECT_EQ(page.PageSetup(nullptr, nullptr, &m[0], &m[1], &m[2], &m[3]), 1);
    EXPECT_EQ(host.setups, 2);
}

TEST_F(PrintPageGraphTest, PageCountFollowsTheOnePageSetting)
{
    PrintPageGraph page;
    Sheet sheet;
    page.GetSetting().print1Page = 0;
    // With two pages the current page 1 survives Prepare; with one page it goes back to 0.
    sheet.info.SetCurrentPage(1);
    sheet.Render(page);
    EXPECT_EQ(sheet.info.GetPageCount(), 2);
    EXPECT_EQ(sheet.info.GetCurrentPage(), 1);
    page.GetSetting().print1Page = 1;
    sheet.Render(page);
    EXPECT_EQ(sheet.info.GetPageCount(), 1);
    EXPECT_EQ(sheet.info.GetCurrentPage(), 0);
}

TEST_F(PrintPageGraphTest, DrawModesAndRasterCaps)
{
    LoadThree();
    QImage red(400, 200, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    // Mode 0 picks a copy by the caps, 1 asks for the stretched copy and 2 for the bits, as the
    // case names say. A case fails with the given message when the device lacks the chosen kind or
    // the copy itself fails.
    constexpr int kBlt = PrintPageGraph::RC_STRETCHBLT;
    constexpr int kDib = PrintPageGraph::RC_STRETCHDIB;
    struct Case {
        const char* name;
        int caps;
        int mode;
        QSize client;
        bool drawn;
        QString error;
    };
    const Case cases[] = {
        {"automatic, both", kBlt | kDib, 0, {400, 200}, true, {}},
        {"automatic, bits only", kDib, 0, {400, 200}, true, {}},
        {"stretched copy only", kBlt | kDib, 1, {400, 200}, true, {}},
        {"bits only", kBlt | kDib, 2, {400, 200}, true, {}},
        {"neither", 0, 0, {400, 200}, false, QStringLiteral("失敗しました。(0 - 0)")},
        {"stretched copy on a device without it", kDib, 1, {400, 200}, false, QStringLiteral("失敗しました。(0 - 8192)")},
        {"bits on a device without them", kBlt, 2, {400, 200}, false, QStringLiteral("失敗しました。(0 - 2048)")},
        {"a copy that fails: a client beyond the picture", kBlt | kDib, 0, {800, 200}, false,
         QStringLiteral("失敗しました。(3 - 10240)")},
        {"a graph window without area: the frame only", kBlt | kDib, 0, {400, 0}, false, {}},
    };
    QImage pictures[2];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host;
        // The client size is the part of the picture to copy; 800 is wider than the 400-pixel
        // picture.
        host.picture = {red, c.client};
        PrintPageGraph page;
        page.SetHost(&host);
        page.GetSetting().drawMode = c.mode;
        page.GetSetting().printChTable = 0;
        page.GetSetting().printDate = 0;  // the clock may turn a second between two pages
        Sheet sheet(c.caps);
        sheet.Render(page, 0);
        const QPoint middle(sheet.image.width() / 2, sheet.image.height() / 2);
        // The picture fills the middle of the graph frame, so the sheet's centre is red only when
        // it was drawn.
        EXPECT_EQ(sheet.image.pixel(middle) == qRgb(255, 0, 0), c.drawn);
        EXPECT_EQ(host.errors, c.error.isEmpty() ? QStringList() : QStringList{c.error});
        if (c.mode == 1 || c.mode == 2)
            pictures[c.mode - 1] = sheet.image;
    }
    // Both copies give the same picture.
    EXPECT_EQ(pictures[0], pictures[1]);
}

// Margins that leave the graph frame no inside: the frame stays empty, and no render tells of a
// picture that failed.
TEST_F(PrintPageGraphTest, AFrameWithoutInsideStaysEmptyWithoutMessage)
{
    LoadThree();
    QImage red(400, 200, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    RecordingHost host;
    host.picture = {red, {400, 200}};
    PrintPageGraph page;
    page.SetHost(&host);
    Sheet sheet;
    // Left and right margins of 600 on a 1169-pixel width leave the frame no width.
    sheet.info.SetDevice(Caps(1169, 827, 100, PrintPageGraph::RC_STRETCHBLT | PrintPageGraph::RC_STRETCHDIB), 600,
                         40, 600, 40);
    // None of the three renders may report a failed copy.
    for (int render = 0; render < 3; ++render)
        sheet.Render(page);
    EXPECT_EQ(host.errors, QStringList());
}

// A4 landscape with the graph window of a 1300 x 880 main window: whatever the channel count, no
// part of the picture lies under the range lines.
TEST_F(PrintPageGraphTest, RangeLinesStandClearOfThePicture)
{
    // The size of the graph window in a 1300 x 880 main window.
    QImage blue(993, 556, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    RecordingHost host;
    host.picture = {blue, blue.size()};
    int loaded = 0;
    for (const int n : {1, 2, 4, 10}) {
        SCOPED_TRACE(n);
        std::vector<std::shared_ptr<AppCh>> channels;
        // loaded carries over between rounds, so each round adds channels with new numbers up to
        // n.
        for (; loaded < n; ++loaded)
            channels.push_back(MakeMinutes(QStringLiteral("VR-%1").arg(loaded), 13, panestest::kStart, 10));
        Load(channels);
        RecordingPage page;
        page.SetHost(&host);
        page.GetSetting().printDate = 0;
        Sheet sheet;
        sheet.Render(page, 0);
        const auto ranges = std::find_if(page.texts.begin(), page.texts.end(),
                                         [](const QString& t) { return t.startsWith(QStringLiteral("表示範囲")); });
        ASSERT_NE(ranges, page.texts.end());
        // The box stored at the same index as the range text.
        const RECT box = page.boxes[ranges - page.texts.begin()];
        int pictureInBox = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                pictureInBox += sheet.image.pixel(x, y) == qRgb(0, 0, 255);
        EXPECT_EQ(pictureInBox, 0);
        // The centre still shows the picture, so it was drawn.
        EXPECT_EQ(sheet.image.pixel(sheet.image.width() / 2, sheet.image.height() / 2), qRgb(0, 0, 255));
    }
}

TEST_F(PrintPageGraphTest, MemoColumnsNeverSplitASurrogatePair)
{
    // Every character measures 10 by 10, so a 40 x 20 column holds four characters a line and two
    // lines.
    ScopedTextMeasurer measurer(std::make_shared<FixedTextMeasurer>(10, 10));
    CDC dc;
    // Four characters a line, two lines a column.
    struct Case {
        const char* name;
        QString text;
        QString left;
        QString right;
    };
    const Case cases[] = {
        {"fits one column", QStringLiteral("ab cd"), QStringLiteral("ab cd"), QString()},
        {"a line break at the split stays left", QStringLiteral("aaaa bbbb\r\ncccc"), QStringLiteral("aaaa bbbb\r\n"),
         QStringLiteral("cccc")},
        {"a pair at the split goes right", QStringLiteral("aaaa\nbb \U0001F600"), QStringLiteral("aaaa\nbb "),
         QStringLiteral("\U0001F600")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SplitMemo returns what fits the first column and the rest of the text.
        const auto [left, right] = PrintPageGraph::SplitMemo(&dc, c.text, 40, 20);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
    }
}

TEST_F(PrintPageGraphTest, FontsPerPreviewFlag)
{
    LoadThree();
    RecordingPage page;
    Sheet printer;
    Sheet preview;
    // A job prepares its page; a preview repaint runs and ends while the job waits in its pump.
    page.Prepare(printer.dc.get(), &printer.info, 0);
    preview.Render(page, 1);
    page.Clear();
    page.Draw(printer.dc.get(), &printer.info, 0);
    page.EndDraw(0);
    ASSERT_FALSE(page.heights.empty());
    EXPECT_EQ(page.heights[0], 15);  // the job's title still in its 10.5 pt font
}

TEST_F(PrintPageGraphTest, PagePictures)
{
    LoadThree();
    QImage graph(600, 300, QImage::Format_RGB32);
    graph.fill(QColor(230, 240, 255));
    QPainter p(&graph);
    p.setPen(QPen(Qt::darkBlue, 3));
    p.drawLine(0, 250, 600, 50);
    p.end();
    RecordingHost host;
    host.picture = {graph, {600, 300}};
    // 40 lines, more than one column holds, so the memo continues in the right column.
    QString memo;
    for (int i = 0; i < 40; ++i)
        memo += QStringLiteral("VR-71 の記録 %1 行目。倉庫の温度を見ます。\r\n").arg(i + 1);
    panes.memo = memo;
    RecordingPage page;
    page.SetHost(&host);
    page.GetSetting().printMemo = 1;
    page.GetSetting().memoParagraph = 2;
    page.OnShow();
    Sheet sheet;
    sheet.Render(page);
    KeepPictureForReview(sheet.image, QStringLiteral("print-graph-page.png"));
    // The memo goes on in the right column.
    const auto it = std::find_if(page.texts.begin(), page.texts.end(),
                                 [](const QString& t) { return t.startsWith(QStringLiteral("VR-71 の記録 1 行目")); });
    ASSERT_NE(it, page.texts.end());
    // The text drawn after the first memo chunk is the right column's.
    ASSERT_NE(it + 1, page.texts.end());
    EXPECT_FALSE((it + 1)->isEmpty());
    // The picture was copied without a reported failure.
    EXPECT_TRUE(host.errors.isEmpty());
}

}  // namespace
