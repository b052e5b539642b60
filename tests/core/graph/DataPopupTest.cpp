/*
 * Checks the data pop-up shape and its drawer. The tests cover the default look of its box and
 * text, the sorting of added entries by their order key, and the way BuildText turns each entry
 * into a name run and a value run. With a fixed text measurer the run widths and the box size can
 * be worked out by hand. The tests also show that the pop-up is never hit, ignores axes and
 * refuses a direct area, that painting builds the rows, and that GlobalData holds one pop-up for
 * the whole process.
 */
#include "DrawerCanvas.h"
#include "ShapeTestSupport.h"

#include "core/base/SeriousError.h"
#include "core/graph/GdiDrawRect.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/GlobalData.h"
#include "core/graph/ShapeDataPopup.h"
#include "core/graph/ShapeDataPopupDrawer.h"
#include "platform/draw/TextMeasurer.h"

#include <gtest/gtest.h>

namespace {

using vngGraph::ShapeDataPopup;
using Item = vngGraph::ShapeDataPopupDrawer::Item;

// Fills every field of an entry, so each test varies only the order key, the name and the colour.
ShapeDataPopup::Entry MakeEntry(int order, const QString& name, COLORREF color)
{
    ShapeDataPopup::Entry e;
    e.order = order;
    e.name = name;
    e.date = QStringLiteral("2024/01/02");
    e.time = QStringLiteral("03:04:05");
    e.value = QStringLiteral("12.5");
    e.unit = QStringLiteral("℃");
    e.color = color;
    return e;
}

TEST(ShapeDataPopupDrawer, Defaults)
{
    ShapeDataPopup popup(nullptr);
    const vngGraph::GdiDrawStr& text = *popup.GetDrawer()->GetTextDrawer();
    EXPECT_EQ(text.GetAlignment(), 0x11);
    EXPECT_EQ(text.GetFontName(), QStringLiteral("Meiryo UI"));
    EXPECT_EQ(text.GetLogFont().lfHeight, -12);
    EXPECT_EQ(text.GetTextColor(), 0xFFFFFFu);
    const vngGraph::GdiDrawRect& box = *popup.GetDrawer()->GetBoxDrawer();
    EXPECT_EQ(box.GetFrameColor(), 0xF0E0D0u);
    EXPECT_EQ(box.GetFrameWidth(), 1);
    EXPECT_EQ(box.GetRoundWidth(), 5);
    EXPECT_EQ(box.GetRoundHeight(), 5);
    EXPECT_EQ(box.GetBackColor1(), 0x808080u);
    EXPECT_EQ(box.GetBackColor2(), 0u);
    EXPECT_EQ(box.GetBackGradation(), 1);
    EXPECT_EQ(box.GetBackAngle(), 270);
    EXPECT_EQ(box.GetShadowDepth(), 3);
    EXPECT_EQ(popup.GetParent(), nullptr);
    // Date and time start hidden, which keeps the value run short in RowsAndBox.
    EXPECT_EQ(popup.GetVisibleDate(), 0);
    EXPECT_EQ(popup.GetVisibleTime(), 0);
}

TEST(ShapeDataPopup, LayoutOrdersTheEntriesByKey)
{
    ShapeDataPopup popup(nullptr);
    popup.AddEntry(MakeEntry(3, QStringLiteral("c"), 0));
    popup.AddEntry(MakeEntry(1, QStringLiteral("a"), 0));
    popup.AddEntry(MakeEntry(2, QStringLiteral("b"), 0));
    // LayoutIfStale sorts the entries by order but leaves the rows unbuilt, so a layout is still
    // pending.
    popup.LayoutIfStale(0);
    ASSERT_EQ(popup.GetEntries().size(), 3u);
    EXPECT_EQ(popup.GetEntries()[0].name, QStringLiteral("a"));
    EXPECT_EQ(popup.GetEntries()[1].name, QStringLiteral("b"));
    EXPECT_EQ(popup.GetEntries()[2].name, QStringLiteral("c"));
    EXPECT_TRUE(popup.GetDrawer()->IsLayoutNeeded());
}

TEST(ShapeDataPopup, RowsAndBox)
{
    // For the scope of the test every character measures 8 by 12 pixels.
    const ScopedTextMeasurer metrics(std::make_shared<FixedTextMeasurer>(8, 12));
    CDC screen;
    ShapeDataPopup popup(nullptr);
    popup.AddEntry(MakeEntry(1, QStringLiteral("CH1"), RGB(255, 0, 0)));
    popup.BuildText(&screen);
    ASSERT_EQ(popup.GetDrawer()->GetItems().size(), 2u);
    const Item& name = popup.GetDrawer()->GetItems()[0];
    const Item& values = popup.GetDrawer()->GetItems()[1];
    // The trailing space makes the name run 4 characters, 32 pixels, which is where the value run
    // starts.
    EXPECT_EQ(name.text, QStringLiteral("CH1 "));
    EXPECT_EQ((POINT{name.x, name.y}), (POINT{0, 0}));
    EXPECT_EQ(name.color, RGB(255, 0, 0));
    // The value run has 6 characters, 48 pixels wide.
    EXPECT_EQ(values.text, QStringLiteral("12.5 ℃")) << "name, value and unit only";
    EXPECT_EQ((POINT{values.x, values.y}), (POINT{32, 0}));
    EXPECT_EQ(values.color, 0xFFFFFFu);
    // The two runs side by side (32 + 48 by 12), grown by frame width + 4.
    EXPECT_EQ(popup.GetArea(), (RECT{-5, -5, 85, 17}));
    // 80 + 2 × 5 = 90 wide and 12 + 2 × 5 = 22 high.
    EXPECT_EQ(popup.GetWidth(), 90);
    EXPECT_EQ(popup.GetHeight(), 22);
    EXPECT_FALSE(popup.GetDrawer()->IsLayoutNeeded());

    // Showing date and time puts them ahead of the value in each value run.
    popup.SetVisibleDate(1);
    popup.SetVisibleTime(1);
    popup.AddEntry(MakeEntry(2, QStringLiteral("Temperature"), RGB(0, 0, 255)));
    popup.BuildText(&screen);
    const auto& items = popup.GetDrawer()->GetItems();
    ASSERT_EQ(items.size(), 4u);
    // Now 26 characters long: 10 for the date, 8 for the time, 4 for the value, 1 for the unit and
    // 3 spaces, so 208 pixels.
    EXPECT_EQ(items[1].text, QStringLiteral("2024/01/02 03:04:05 12.5 ℃"));
    EXPECT_EQ((POINT{items[2].x, items[2].y}), (POINT{0, 12}));
    // The second row sits 12 pixels down, and its value run starts after the widest name,
    // "Temperature " at 12 × 8 = 96.
    EXPECT_EQ((POINT{items[3].x, items[3].y}), (POINT{96, 12}));
    // The right edge is 96 + 208 + 5 = 309 and the bottom is two rows, 24, plus 5.
    EXPECT_EQ(popup.GetArea(), (RECT{-5, -5, 96 + 26 * 8 + 5, 24 + 5}));
}

TEST(ShapeDataPopup, IsNeverHitAndKeepsItsPlaceOnAxisChanges)
{
    const auto x = shapetest::MakeAxis(vngGraph::Axis::TypeTimeX, 0, 300, 200, 0.0, 100.0);
    const auto y = shapetest::MakeAxis(vngGraph::Axis::TypeLeftY, 0, 300, 100, 0.0, 50.0);
    ShapeDataPopup popup(nullptr);
    popup.SetOrigin(33, 44);
    EXPECT_FALSE(popup.HitTest(POINT{0, 0}));
    popup.BindAxes(x, y);
    EXPECT_EQ(popup.GetAssociationAxisX(), nullptr);
    EXPECT_EQ(popup.GetOrigin(), (POINT{33, 44}));
    try {
        // The pop-up's area comes only from BuildText, and a direct SetArea raises a SeriousError.
        popup.SetArea(0, 0, 1, 1);
        FAIL();
    } catch (const SeriousError& e) {
        EXPECT_EQ(e.line, 243);
    }
}

TEST(ShapeDataPopup, DrawsRowsInTheirColoursAndPutsTheTextColourBack)
{
    DrawerCanvas canvas(200, 60);
    ShapeDataPopup popup(nullptr);
    // The name is made of solid block glyphs, so enough pixels turn red to count.
    popup.AddEntry(MakeEntry(1, QStringLiteral("■■■"), RGB(255, 0, 0)));
    popup.SetOrigin(20, 20);
    popup.LayoutIfStale(0);
    popup.Paint(canvas.dc());
    EXPECT_FALSE(popup.GetDrawer()->IsLayoutNeeded()) << "Draw built the rows";
    // Rows are drawn in their own colours, but the text drawer ends on its white default again.
    EXPECT_EQ(popup.GetDrawer()->GetTextDrawer()->GetTextColor(), 0xFFFFFFu);

    const Item& name = popup.GetDrawer()->GetItems()[0];
    const RECT& box = popup.GetDrawer()->GetBox();
    // Counts red pixels in the name column, from the top of the name row down to the box bottom
    // and left of where the value run starts.
    int red = 0;
    for (int py = 20 + name.y; py < 20 + box.bottom; ++py)
        for (int px = 20; px < 20 + popup.GetDrawer()->GetItems()[1].x; ++px)
            red += canvas.Pixel(px, py) == RGB(255, 0, 0);
    EXPECT_GT(red, 0) << "the name in the channel's colour";
    // Ten pixels below the top on the box's left edge lies the frame colour.
    EXPECT_EQ(canvas.Pixel(20 + box.left, 20 + box.top + 10), 0xF0E0D0u) << "frame";
}

TEST(GlobalData, OnePopupForTheProcess)
{
    const auto popup = vngGraph::GlobalData::Instance();
    ASSERT_TRUE(popup);
    EXPECT_EQ(vngGraph::GlobalData::Instance(), popup);
    EXPECT_EQ(popup->GetParent(), nullptr);
    try {
        // Initializing a second time raises, and the instance in place stays the same.
        vngGraph::GlobalData::Initialize();
        FAIL();
    } catch (const SeriousError& e) {
        EXPECT_EQ(e.file, "GlobalData");
        EXPECT_EQ(e.line, 28);
    }
    EXPECT_EQ(vngGraph::GlobalData::Instance(), popup);
}

} // namespace
