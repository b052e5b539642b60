/*
 * Checks GraphLegend, the box that lists one GraphLegendItemLineGraph per entry, with text
 * measured at a fixed size so every dimension can be worked out by hand. CalcGrid turns the entry
 * count and the most-channels, row and column settings into a shown count and a grid. Layout sizes
 * the entries, gives every cell the widest entry's width, places shown entries row by row inside
 * padding and frame, hides the rest and sets the legend's area. SetItems shares the legend's text
 * drawer with each label and makes the legend observe the entries, so changes reach the graph.
 * Setters notify only on a change, and a restore always requests a layout.
 */
#include "core/graph/GdiDrawRect.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/GdiDrawSymbol.h"
#include "core/graph/GlyphText.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphLegendItemLineGraph.h"
#include "core/graph/edit/GraphLegendMemento.h"
#include "platform/draw/TextMeasurer.h"
#include "tests/core/graph/DrawerCanvas.h"
#include "tests/core/graph/MementoTextFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using vngGraph::Glyph;
using vngGraph::GraphLegend;
using vngGraph::GraphLegendItemLineGraph;
using Items = std::vector<std::shared_ptr<GraphLegendItemLineGraph>>;

// Metrics for the fixed measurer; every entry size below is derived from them.
constexpr int CharWidth = 6;
constexpr int LineHeight = 12;

// Text measured as CharWidth per character and LineHeight per line.
class LegendTest : public testing::Test {
protected:
    // Held as a member so the fixed measurer is in place for the whole of each test.
    ScopedTextMeasurer m_metrics{std::make_shared<FixedTextMeasurer>(CharWidth, LineHeight)};
};

// Entries labelled "No.1", "No.2", ...: each label is (4 characters + a blank) * 6 + 8 padding =
// 38 wide and 12 + 8 = 20 high, so each entry is 88 x 20.
Items MakeItems(int count)
{
    Items items;
    for (int i = 0; i < count; ++i) {
        auto item = std::make_shared<GraphLegendItemLineGraph>();
        item->GetLabel()->SetText(QStringLiteral("No.%1").arg(i + 1));
        items.push_back(item);
    }
    return items;
}

// 50 for the line sample, plus the 38-wide label (see EntryLaysOutBesideItsLabel).
constexpr int EntryWidth = 88;
constexpr int EntryHeight = 20;

TEST(LegendGrid, RowsAndColumnsFollowTheSettings)
{
    // Each case gives the entry count, most channels, rows and columns, then the expected shown
    // count, rows and columns. Worked: 7 entries with 3 rows need ceil(7/3) = 3 columns. With 4
    // rows, 2 columns hold them and only ceil(7/2) = 4 rows are needed. With 2 rows and 2 columns,
    // only 4 cells show. A negative setting counts as 0, which leaves that side free.
    const struct {
        const char* what;
        int count, maxCh, row, column;
        int shown, rows, columns;
    } cases[] = {
        {"free rows and columns: one column", 7, 10, 0, 0, 7, 7, 1},
        {"rows given: columns fill up", 7, 10, 3, 0, 7, 3, 3},
        {"rows given, entries fit one column", 3, 10, 3, 0, 3, 3, 1},
        {"rows given: rows shrink to what is needed", 7, 10, 4, 0, 7, 4, 2},
        {"columns given", 7, 10, 0, 2, 7, 4, 2},
        {"columns given, fewer entries", 1, 10, 0, 2, 1, 1, 1},
        {"rows and columns given: the cells limit", 7, 10, 2, 2, 4, 2, 2},
        {"rows and columns given, fewer entries", 1, 10, 2, 3, 1, 2, 3},
        {"the most channels limit", 12, 10, 0, 1, 10, 10, 1},
        {"no entries", 0, 10, 0, 1, 0, 0, 0},
        {"no entries, free", 0, 10, 0, 0, 0, 0, 1},
        {"negative most channels counts as 0", 7, -3, 0, 1, 0, 0, 0},
        {"negative rows count as 0", 7, 10, -2, 2, 7, 4, 2},
        {"negative columns count as 0", 7, 10, 0, -1, 7, 7, 1},
        {"both negative", 5, 10, -1, -1, 5, 5, 1},
        {"cells beyond an int do not overflow", 7, 10, 100000, 100000, 7, 100000, 100000},
        {"huge rows", 7, 10, 2147483647, 0, 7, 7, 1},
        {"huge columns", 7, 10, 0, 2147483647, 7, 1, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // 100000 x 100000 is 10^10 cells, which does not fit in an int, yet shown stays at the 7
        // entries and the grid keeps the given sides.
        const GraphLegend::Grid grid = GraphLegend::CalcGrid(c.count, c.maxCh, c.row, c.column);
        EXPECT_EQ(grid.shown, c.shown);
        EXPECT_EQ(grid.rows, c.rows);
        EXPECT_EQ(grid.columns, c.columns);
    }
}

TEST_F(LegendTest, NewLegendHasItsDefaults)
{
    RecordingObserver parent;
    GraphLegend legend(&parent);
    // Constructing the legend notifies nothing.
    EXPECT_TRUE(parent.flags.empty());
    EXPECT_EQ(legend.GetPosition(), GraphLegend::PositionRight);
    EXPECT_EQ(legend.GetMaxCh(), 10);
    EXPECT_EQ(legend.GetRow(), 0);
    EXPECT_EQ(legend.GetColumn(), 1);
    EXPECT_EQ(legend.GetLabelType(), 0);
    EXPECT_EQ(legend.GetDrawStr()->GetAlignment(), 0x12);
    const vngGraph::GdiDrawRect& frame = *legend.GetDrawRect();
    EXPECT_EQ(frame.GetFrameWidth(), 1);
    EXPECT_EQ(frame.GetFrameColor(), 0xDBDBDBu);
    EXPECT_EQ(frame.GetBackColor1(), 0xFFFFFFu);
    EXPECT_EQ(frame.GetBackColor2(), 0xDBDBDBu);
    EXPECT_EQ(frame.GetBackGradation(), 1);
    EXPECT_EQ(frame.GetBackAngle(), 270);
    EXPECT_EQ(frame.GetShadowDepth(), 5);
    EXPECT_EQ(legend.GetPadding().left + legend.GetPadding().bottom, 0);
    EXPECT_EQ(legend.GetMode(), 0);

    // The legend hears of its drawers.
    legend.GetDrawRect()->SetFrameColor(0x123456);
    // A change to the frame drawer reaches the parent as one redraw, with no layout request.
    EXPECT_EQ(parent.flags, (std::vector<std::uint32_t>{Glyph::FlagRedraw}));
}

TEST_F(LegendTest, LayoutPlacesEntriesRowByRow)
{
    GraphLegend legend(nullptr);
    legend.SetRow(3);
    legend.SetColumn(0);
    legend.SetPadding(2, 3, 4, 5);
    const Items items = MakeItems(7);
    legend.SetItems(items);
    legend.Layout(0);

    // The default frame is 1 wide: entries start inside it, and the area adds it on both sides.
    const int f = 1;
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i]->GetWidth(), EntryWidth);
        EXPECT_EQ(items[i]->GetHeight(), EntryHeight);
        EXPECT_EQ(items[i]->GetOriginX(), 2 + (i % 3) * EntryWidth + f);
        EXPECT_EQ(items[i]->GetOriginY(), 3 + (i / 3) * EntryHeight + f);
        EXPECT_TRUE(items[i]->IsVisible());
    }
    // Width 3 * 88 + 2 + 4 + 2 = 272; height 3 * 20 + 3 + 5 + 2 = 70.
    EXPECT_TRUE(EqualRect(legend.GetArea(),
                          RECT{0, 0, 3 * EntryWidth + 2 + 4 + 2 * f, 3 * EntryHeight + 3 + 5 + 2 * f}));
}

TEST_F(LegendTest, EntriesBeyondTheGridAreHiddenButSizeTheCells)
{
    GraphLegend legend(nullptr);
    legend.GetDrawRect()->SetFrameWidth(0);
    legend.SetArea(5, 7, 5, 7);
    Items items = MakeItems(12);
    items[11]->GetLabel()->SetText(QStringLiteral("No.12345")); // 9 * 6 + 8 = 62 wide
    legend.SetItems(items);
    legend.Layout(0);

    // The hidden 12th entry's 62-wide label still sets every cell's width: 50 + 62 = 112.
    const int cellWidth = 50 + 62;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i]->IsVisible(), i < 10);
        if (i < 10) {
            // With no frame and no padding, origins start at 0, not at the area's 5, 7.
            EXPECT_EQ(items[i]->GetOrigin(), (POINT{0, i * EntryHeight}));
        }
    }
    // The area keeps its left and top.
    EXPECT_TRUE(EqualRect(legend.GetArea(), RECT{5, 7, 5 + cellWidth, 7 + 10 * EntryHeight}));

    // A legend that shows more entries again makes them visible.
    legend.SetMaxCh(12);
    // With 12 allowed, the 12th entry shows at row 11.
    legend.Layout(0);
    EXPECT_TRUE(items[11]->IsVisible());
    EXPECT_EQ(items[11]->GetOrigin(), (POINT{0, 11 * EntryHeight}));
}

TEST_F(LegendTest, NegativeCountsFromADocumentCountAsZero)
{
    GraphLegend legend(nullptr);
    const Items items = MakeItems(3);
    legend.SetItems(items);

    // The memento bypasses the setters, so the negative row is stored as it is.
    vngGraph::GraphLegendMemento m;
    m.row = -4;
    m.column = -1;
    legend.RestoreMemento(m);
    legend.Layout(0);
    EXPECT_EQ(legend.GetRow(), -4);
    // Row -4 and column -1 both count as 0, which gives one free column: entry 2 sits at row 2, 1
    // in from the frame.
    EXPECT_EQ(items[2]->GetOrigin(), (POINT{1, 2 * EntryHeight + 1}));
    // One 88-wide column plus the frame's 1 on each side.
    EXPECT_EQ(legend.GetWidth(), EntryWidth + 2);

    // A negative most-channels count counts as 0, so no entry shows.
    m.maxCh = -7;
    legend.RestoreMemento(m);
    legend.Layout(0);
    for (const auto& item : items)
        EXPECT_FALSE(item->IsVisible());
    // One column of no rows.
    EXPECT_TRUE(EqualRect(legend.GetArea(), RECT{0, 0, EntryWidth + 2, 2}));
}

TEST_F(LegendTest, SetItemsReplacesAndSharesTheFont)
{
    RecordingObserver parent;
    GraphLegend legend(&parent);
    const Items first = MakeItems(2);
    legend.SetItems(first);
    // Each entry's label takes the legend's font (a layout change), then the legend asks for one.
    EXPECT_EQ(parent.flags, (std::vector<std::uint32_t>(3, Glyph::FlagLayout)));
    for (const auto& item : first) {
        EXPECT_EQ(item->GetLabel()->GetDrawer(), legend.GetDrawStr());
        EXPECT_EQ(item->GetObservers(), (std::vector<vngGraph::Observer*>{&legend}));
    }

    // The same entries in the same order change nothing.
    parent.Clear();
    // Items(first) is a new vector holding the same pointers; equal content counts as no change.
    legend.SetItems(Items(first));
    EXPECT_TRUE(parent.flags.empty());

    // Another order is another list; an entry that leaves no longer reports to the legend.
    legend.SetItems(Items{first[1]});
    EXPECT_EQ(parent.flags, (std::vector<std::uint32_t>{Glyph::FlagLayout}));
    EXPECT_TRUE(first[0]->GetObservers().empty());
    // The entry that stays keeps a single observer; SetItems does not attach it twice.
    EXPECT_EQ(first[1]->GetObservers().size(), 1u);

    // A change of an entry, or of the shared font, reaches the graph.
    parent.Clear();
    first[1]->GetLabel()->SetText(QStringLiteral("Temp"));
    EXPECT_EQ(parent.flags, (std::vector<std::uint32_t>{Glyph::FlagLayout}));
    parent.Clear();
    legend.GetDrawStr()->SetTextColor(0x0000FF);
    // The text color change only needs to reach the parent; the test does not pin which flag it
    // carries.
    EXPECT_FALSE(parent.flags.empty());
}

// The cases run in order on one legend, so each "same" case repeats the value already there, from
// the defaults or the case before. A position change asks for a plot redraw; the other settings
// ask for a layout.
TEST_F(LegendTest, SettersInvalidateOnlyOnChange)
{
    RecordingObserver parent;
    GraphLegend legend(&parent);
    const struct {
        const char* what;
        void (GraphLegend::*set)(int);
        int value;
        std::uint32_t flags; // 0: no notification
    } cases[] = {
        {"same position", &GraphLegend::SetPosition, 2, 0},
        {"position", &GraphLegend::SetPosition, 0, Glyph::FlagRedrawPlot},
        {"same MaxCh", &GraphLegend::SetMaxCh, 10, 0},
        {"MaxCh", &GraphLegend::SetMaxCh, 3, Glyph::FlagLayout},
        {"Row", &GraphLegend::SetRow, 2, Glyph::FlagLayout},
        {"Column", &GraphLegend::SetColumn, 0, Glyph::FlagLayout},
        {"LabelType", &GraphLegend::SetLabelType, 1, Glyph::FlagLayout},
        {"same LabelType", &GraphLegend::SetLabelType, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        parent.Clear();
        (legend.*c.set)(c.value);
        if (c.flags)
            EXPECT_EQ(parent.flags, std::vector<std::uint32_t>{c.flags});
        else
            EXPECT_TRUE(parent.flags.empty());
    }
}

TEST_F(LegendTest, MementoRoundTripsThroughXml)
{
    GraphLegend legend(nullptr);
    legend.SetOrigin(30, 40);
    legend.SetArea(0, 0, 90, 60);
    legend.SetPadding(1, 2, 3, 4);
    legend.SetMode(GraphLegend::ModeRight | GraphLegend::ModeTop);
    legend.SetLength(RECT{0, 6, 7, 0});
    legend.SetPosition(GraphLegend::PositionFree);
    legend.GetDrawRect()->SetFrameColor(0x0000FF);
    legend.GetDrawStr()->SetTextColor(0x00FF00);
    legend.SetMaxCh(4);
    legend.SetRow(2);
    legend.SetColumn(3);
    legend.SetLabelType(1);

    const auto written = legend.CreateMemento()->ToXmlElement();
    EXPECT_EQ(written->name, QStringLiteral("GraphLegend"));
    EXPECT_FALSE(written->FindChild(QStringLiteral("direction")));

    vngGraph::GraphLegendMemento read;
    read.FromXmlElement(*written);
    RecordingObserver parent;
    GraphLegend other(&parent);
    other.RestoreMemento(read);
    EXPECT_EQ(other.GetOrigin(), (POINT{30, 40}));
    EXPECT_TRUE(EqualRect(other.GetPadding(), RECT{1, 2, 3, 4}));
    EXPECT_EQ(other.GetMode(), GraphLegend::ModeRight | GraphLegend::ModeTop);
    EXPECT_EQ(other.GetPosition(), GraphLegend::PositionFree);
    EXPECT_EQ(other.GetDrawRect()->GetFrameColor(), 0x0000FFu);
    EXPECT_EQ(other.GetDrawStr()->GetTextColor(), 0x00FF00u);
    EXPECT_EQ(other.GetMaxCh(), 4);
    EXPECT_EQ(other.GetRow(), 2);
    EXPECT_EQ(other.GetColumn(), 3);
    EXPECT_EQ(other.GetLabelType(), 1);
    // The restore ends with a layout request to the parent.
    EXPECT_EQ(parent.flags.back(), Glyph::FlagLayout);
    // Writing the restored legend gives the same XML text again, so every field written survived
    // the round trip.
    EXPECT_EQ(mementoText::Dump(*other.CreateMemento()->ToXmlElement()),
              mementoText::Dump(*written));
}

TEST_F(LegendTest, RestoreTakesOnlyKnownPositionsAndIgnoresOtherKinds)
{
    RecordingObserver parent;
    GraphLegend legend(&parent);
    // 7, -1 and 5 are not taken as positions, so the position stays at its default PositionRight.
    for (const int position : {7, -1, 5}) {
        SCOPED_TRACE(position);
        vngGraph::GraphLegendMemento m;
        m.position = position;
        parent.Clear();
        legend.RestoreMemento(m);
        EXPECT_EQ(legend.GetPosition(), GraphLegend::PositionRight);
        // Every restore ends with a layout request.
        EXPECT_EQ(parent.flags, (std::vector<std::uint32_t>{Glyph::FlagLayout}));
    }

    parent.Clear();
    // A memento of another kind, the frame drawer's, is ignored and sends nothing.
    legend.RestoreMemento(*legend.GetDrawRect()->CreateMemento());
    EXPECT_TRUE(parent.flags.empty());
}

TEST_F(LegendTest, EmptyLegendDrawsNothing)
{
    GraphLegend legend(nullptr);
    // Even after a layout, a legend with no entries paints nothing, frame included.
    legend.Layout(1);
    DrawerCanvas canvas(200, 100);
    legend.Paint(canvas.dc());
    EXPECT_TRUE(IsRectEmpty(canvas.PaintedBox()));
}

TEST_F(LegendTest, DrawsFrameAndShownEntries)
{
    GraphLegend legend(nullptr);
    legend.GetDrawRect()->SetShadowDepth(0);
    legend.GetDrawRect()->SetBackColor(CLR_NONE);
    // One channel shown: the second entry is laid out but hidden, so its red must not appear
    // anywhere.
    legend.SetMaxCh(1);
    Items items = MakeItems(2);
    for (const auto& item : items)
        item->GetLabel()->SetText(QStringLiteral("A")); // entries 50 + 2 * 6 + 8 = 70 wide
    items[1]->SetPenColor(0x0000FF);
    items[1]->GetSymbol()->SetColor(0x0000FF);
    legend.SetItems(items);
    legend.SetOrigin(10, 20);
    legend.Layout(1);
    // 70 + 2 for the frame by 20 + 2.
    ASSERT_TRUE(EqualRect(legend.GetArea(), RECT{0, 0, 72, EntryHeight + 2}));

    DrawerCanvas canvas(200, 100);
    legend.Paint(canvas.dc());
    // The frame round the one row, at the legend's origin.
    EXPECT_EQ(canvas.Pixel(10, 20), 0xDBDBDBu);
    EXPECT_EQ(canvas.Pixel(10 + 71, 20 + EntryHeight + 1), 0xDBDBDBu);
    // Nothing right of the frame's outer edge is painted.
    EXPECT_TRUE(canvas.Filled(RECT{10 + 72, 0, 200, 100}, DrawerCanvas::Background));
    // The line sample of the first entry in its blue, from x 10 to 40 of the entry, on its middle.
    const int entryX = 10 + 1;
    const int middle = 20 + 1 + EntryHeight / 2;
    int blue = 0;
    int red = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            blue += canvas.Pixel(x, y) == 0xFF0000u;
            red += canvas.Pixel(x, y) == 0x0000FFu;
        }
    }
    EXPECT_GT(blue, 30);
    EXPECT_EQ(red, 0); // the hidden entry
    // x 12 and 38 of the entry fall inside the line sample; x 5 falls before it.
    EXPECT_EQ(canvas.Pixel(entryX + 12, middle), 0xFF0000u);
    EXPECT_EQ(canvas.Pixel(entryX + 38, middle), 0xFF0000u);
    EXPECT_EQ(canvas.Pixel(entryX + 5, middle), DrawerCanvas::Background);
}

TEST_F(LegendTest, EntryLaysOutBesideItsLabel)
{
    GraphLegendItemLineGraph item;
    // The pen holds ARGB, opaque blue. The symbol and text colors are COLORREF values, where
    // 0xFF0000 is blue too.
    EXPECT_EQ(item.GetPen().GetColor(), 0xFF0000FFu);
    EXPECT_EQ(item.GetPen().GetWidth(), 2.0f);
    EXPECT_EQ(item.GetSymbol()->GetColor(), 0xFF0000u);
    EXPECT_EQ(item.GetSymbol()->GetSymbol(), vngGraph::GdiDrawSymbol::SymbolCircle);
    EXPECT_EQ(item.GetLabel()->GetDrawer()->GetTextColor(), 0xFF0000u);
    EXPECT_EQ(item.GetLabel()->GetDrawer()->GetAlignment(), 0x12);
    EXPECT_TRUE(EqualRect(item.GetLabel()->GetPadding(), RECT{4, 4, 4, 4}));

    item.GetLabel()->SetText(QStringLiteral("Humidity")); // (8 + 1) * 6 + 8 = 62 by 20
    item.Layout(0);
    // The line sample takes 50, then the label follows. The label's origin sits at the vertical
    // middle, 10, and its area runs from -10 to 10 around it.
    EXPECT_TRUE(EqualRect(item.GetArea(), RECT{0, 0, 50 + 62, 20}));
    EXPECT_EQ(item.GetLabel()->GetOrigin(), (POINT{50, 10}));
    EXPECT_TRUE(EqualRect(item.GetLabel()->GetArea(), RECT{0, -10, 62, 10}));

    // A stale label is laid out again; a fresh one only when forced.
    item.GetLabel()->SetText(QStringLiteral("T"));
    item.Layout(0);
    // The label went stale with SetText, so Layout(0) lays it out again: 50 + (1 + 1) * 6 + 8 =
    // 70.
    EXPECT_EQ(item.GetWidth(), 50 + 2 * 6 + 8);
}

TEST_F(LegendTest, EntryDashStyle)
{
    GraphLegendItemLineGraph item;
    RecordingObserver observer;
    item.Attach(&observer);
    const struct {
        int style;
        int stored;
        bool notified;
    } cases[] = {
        {0, 0, false}, {3, 3, true}, {3, 3, false}, {5, 5, true},
        {6, 0, true},  {-1, 0, false}, {1, 1, true}, {99, 0, true},
    };
    // Run in order on one item: styles 0 to 5 are stored as given, and repeating one is silent. 6,
    // 99 and -1 all store 0, so they notify only when the stored value actually changes: 6 and 99
    // follow a nonzero style, while -1 follows the 0 left by 6.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        observer.Clear();
        item.SetDashStyle(c.style);
        EXPECT_EQ(item.GetPen().GetDashStyle(), c.stored);
        EXPECT_EQ(observer.flags, c.notified ? std::vector<std::uint32_t>{Glyph::FlagRedraw}
                                             : std::vector<std::uint32_t>{});
    }
    // The item's status stays Ok after every setting, out-of-range ones included.
    EXPECT_EQ(item.GetStatus(), GdiPlus::Ok);

    item.SetPenColor(0x123456);
    // SetPenColor takes a COLORREF and stores opaque ARGB, swapping the red and blue bytes:
    // 0x123456 becomes 0xFF563412.
    EXPECT_EQ(item.GetPen().GetColor(), 0xFF563412u);
}

} // namespace
