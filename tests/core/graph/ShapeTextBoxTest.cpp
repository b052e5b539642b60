/*
 * Tests ShapeTextBox hit testing, auto fit layout, text placement, axis scaling, change
 * notifications, painting and memento round trips, as well as the balloon and the GraphFactory
 * shape slots. A parameterised table gives each case a frame look, an area and a point, then
 * checks the edge code that HitTestEdge returns. FixedTextMeasurer makes text sizes predictable;
 * the comment at the auto fit test gives 40 x 12 for five characters. The DefaultLook cases send a
 * new shape's memento through XML, rebuild and restore a copy from it, and require both to paint
 * the same pixels.
 */
#include "DrawerCanvas.h"
#include "ShapeTestSupport.h"

#include "core/graph/GdiDrawRect.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/GlyphText.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/GdiDrawLine.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeLineDrawer.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/ShapeTextBoxDrawer.h"
#include "core/graph/edit/ICreateShape.h"
#include "platform/draw/TextMeasurer.h"

#include <gtest/gtest.h>

namespace {

using vngGraph::ShapeTextBox;

// The switch in AnswersTheEdgeCode applies each look to the box's GdiDrawRect before the area is
// set.
enum class Look { Filled, FrameOnly, ThickFrame, Invisible, NoBack };

struct EdgeCase {
    const char* name;
    Look look;
    RECT area;
    POINT point;
    // The HitTestEdge result the case expects; HitTest must be true exactly when this is above
    // zero.
    int code;
};

class ShapeTextBoxEdge : public testing::TestWithParam<EdgeCase> {};

TEST_P(ShapeTextBoxEdge, AnswersTheEdgeCode)
{
    const EdgeCase& c = GetParam();
    ShapeTextBox box(nullptr);
    // NoBack still sets a blue back colour, so that case shows the enable-back switch alone
    // removes the hit on the fill.
    box.SetEnableBack(c.look == Look::NoBack ? 0 : 1);
    vngGraph::GdiDrawRect& frame = *box.GetDrawer()->GetBox();
    switch (c.look) {
    case Look::Filled:
    case Look::NoBack:
        frame.SetBackColor(RGB(0, 0, 255));
        break;
    case Look::FrameOnly:
        break; // black frame of width 1, no back
    case Look::ThickFrame:
        frame.SetFrameWidth(5);
        break;
    case Look::Invisible:
        frame.SetFrameColor(CLR_NONE);
        break;
    }
    box.SetArea(c.area);
    EXPECT_EQ(box.HitTestEdge(c.point), c.code);
    EXPECT_EQ(box.HitTest(c.point), c.code > 0);
}

// A 100 x 60 box whose right and bottom are exclusive, so (99, 59) is its last pixel and (100, 30)
// lies outside.
constexpr RECT kBox{0, 0, 100, 60};

// Corner codes are sums of edge codes: 1 + 4 = 5, 2 + 4 = 6, 1 + 8 = 9 and 2 + 8 = 10. With frame
// width 1, the edge band is three pixels deep, so x = 2 still counts as an edge and x = 3 lands
// inside; on the right side, 97 is an edge. With frame width 5, x = 4 is still an edge and x = 5
// is inside.
INSTANTIATE_TEST_SUITE_P(
    Table, ShapeTextBoxEdge,
    testing::Values(EdgeCase{"FilledMiddle", Look::Filled, kBox, {50, 30}, 0x1000},
                    EdgeCase{"TopLeftCorner", Look::Filled, kBox, {0, 0}, 5},
                    EdgeCase{"TopLeftBand", Look::Filled, kBox, {2, 1}, 5},
                    EdgeCase{"TopRightCorner", Look::Filled, kBox, {99, 0}, 6},
                    EdgeCase{"BottomLeftCorner", Look::Filled, kBox, {0, 59}, 9},
                    EdgeCase{"BottomRightCorner", Look::Filled, kBox, {99, 59}, 10},
                    EdgeCase{"Left", Look::Filled, kBox, {0, 30}, 1},
                    EdgeCase{"Right", Look::Filled, kBox, {97, 30}, 2},
                    EdgeCase{"Top", Look::Filled, kBox, {50, 2}, 4},
                    EdgeCase{"Bottom", Look::Filled, kBox, {50, 57}, 8},
                    EdgeCase{"PastLeftBand", Look::Filled, kBox, {3, 30}, 0x1000},
                    EdgeCase{"OutsideRight", Look::Filled, kBox, {100, 30}, 0},
                    EdgeCase{"OutsideLeft", Look::Filled, kBox, {-1, 30}, 0},
                    // Without fill only the band along the frame (frame width + 6) counts.
                    EdgeCase{"HollowDeepInside", Look::FrameOnly, kBox, {20, 20}, 0},
                    EdgeCase{"HollowThreeInside", Look::FrameOnly, kBox, {3, 30}, 0x1000},
                    EdgeCase{"HollowBandEnd", Look::FrameOnly, kBox, {6, 30}, 0x1000},
                    EdgeCase{"HollowPastBand", Look::FrameOnly, kBox, {7, 30}, 0},
                    EdgeCase{"HollowEdge", Look::FrameOnly, kBox, {0, 30}, 1},
                    EdgeCase{"ThickFrameBand", Look::ThickFrame, kBox, {4, 30}, 1},
                    EdgeCase{"ThickFramePastBand", Look::ThickFrame, kBox, {5, 30}, 0x1000},
                    EdgeCase{"NothingVisible", Look::Invisible, kBox, {0, 30}, 0},
                    EdgeCase{"BackSwitchedOff", Look::NoBack, kBox, {50, 30}, 0},
                    // A box 1 pixel wide is hit over 3 pixels.
                    EdgeCase{"NarrowBoxWidened", Look::Filled, RECT{0, 0, 1, 60}, {2, 30}, 3},
                    EdgeCase{"NarrowBoxOutside", Look::Filled, RECT{0, 0, 1, 60}, {3, 30}, 0}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

// Auto fit sizes the box around "abcde", and LayoutIfStale(1) runs that layout before the hit
// tests. The point (10, 10) falls on the text, while (1, 1) does not count because the back is
// off.
TEST(ShapeTextBox, TextIsHitEvenWithoutBack)
{
    const ScopedTextMeasurer metrics(std::make_shared<FixedTextMeasurer>(8, 12));
    ShapeTextBox box(nullptr);
    box.SetEnableText(1);
    box.SetAutoFitSize(1);
    box.SetText(QStringLiteral("abcde"));
    box.LayoutIfStale(1);
    EXPECT_EQ(box.HitTestEdge(POINT{10, 10}), 0x1000);
    EXPECT_EQ(box.HitTestEdge(POINT{1, 1}), 0) << "no back: only the text is hit";
}

// Five characters at 8 x 12 take 40 x 12. Frame width 1 plus 3 adds 4 pixels on each side, which
// gives 48 x 20 with the text at (4, 4). Frame width 3 adds 6 on each side, which gives 52 x 24
// with the text at (6, 6).
TEST(ShapeTextBox, AutoFitWrapsTheTextWithFrameWidthPlusThree)
{
    const ScopedTextMeasurer metrics(std::make_shared<FixedTextMeasurer>(8, 12));
    ShapeTextBox box(nullptr);
    box.SetEnableText(1);
    box.SetAutoFitSize(1);
    box.SetText(QStringLiteral("abcde")); // 40 x 12
    box.Layout(0);
    EXPECT_EQ(box.GetArea(), (RECT{0, 0, 48, 20}));
    EXPECT_EQ(box.GetDrawer()->GetText()->GetOrigin(), (POINT{4, 4}));

    box.GetDrawer()->GetBox()->SetFrameWidth(3);
    box.Layout(0);
    EXPECT_EQ(box.GetArea(), (RECT{0, 0, 52, 24}));
    EXPECT_EQ(box.GetDrawer()->GetText()->GetOrigin(), (POINT{6, 6}));
}

// In the 100 x 60 box, 0x11 anchors the text at (4, 4) and 0x22 at the centre (50, 30). 0x44
// anchors it at (96, 56), 4 in from the far corner, and 0x42 at (96, 30).
TEST(ShapeTextBox, TextAnchorFollowsTheAlignment)
{
    const ScopedTextMeasurer metrics(std::make_shared<FixedTextMeasurer>(8, 12));
    const struct {
        BYTE alignment;
        POINT anchor;
    } cases[] = {{0x11, {4, 4}}, {0x22, {50, 30}}, {0x44, {96, 56}}, {0x42, {96, 30}}};
    for (const auto& c : cases) {
        ShapeTextBox box(nullptr);
        box.SetEnableText(1);
        box.SetText(QStringLiteral("x"));
        box.SetArea(kBox);
        box.GetDrawer()->GetText()->GetDrawer()->SetAlignment(c.alignment);
        box.Layout(0);
        EXPECT_EQ(box.GetDrawer()->GetText()->GetOrigin(), c.anchor) << int(c.alignment);
        EXPECT_EQ(box.GetArea(), kBox) << "the area stays without auto fit";
    }
}

// The Y axis shows 0 to 50 over 100 pixels, so the 20-pixel height covers 10 units. Narrowing the
// display to 0 to 25 makes those 10 units 40 pixels, unless size lock keeps the height at 20. The
// X axis is untouched, so the width stays 40.
TEST(ShapeTextBox, SizeLockKeepsThePixelSizeWhenTheAxisZooms)
{
    const auto x = shapetest::MakeAxis(vngGraph::Axis::TypeTimeX, 0, 300, 200, 0.0, 100.0);
    for (const int lock : {0, 1}) {
        // The Y axis is made fresh for each lock value, so the zoom in the first pass cannot
        // affect the second.
        const auto y = shapetest::MakeAxis(vngGraph::Axis::TypeLeftY, 0, 300, 100, 0.0, 50.0);
        ShapeTextBox box(nullptr);
        box.StoreAssociationAxes(x, y);
        box.SetSizeLock(lock);
        box.SetArea(RECT{0, 0, 40, 20});
        y->SetDisplayRange(0.0, 25.0); // twice the pixels per unit
        EXPECT_EQ(box.GetHeight(), lock ? 20 : 40) << "lock " << lock;
        EXPECT_EQ(box.GetWidth(), 40);
    }
}

// Rebinding the axes must keep the pixel origin and area while storing the edges in axis units, so
// the left value is no longer -3.
TEST(ShapeTextBox, ChangingTheAxesKeepsOriginAndArea)
{
    const auto x = shapetest::MakeAxis(vngGraph::Axis::TypeTimeX, 30, 300, 200, 0.0, 100.0);
    const auto y = shapetest::MakeAxis(vngGraph::Axis::TypeLeftY, 30, 300, 100, 0.0, 30.0);
    ShapeTextBox box(nullptr);
    box.SetOrigin(77, 123);
    box.SetArea(RECT{-3, -5, 41, 17});
    box.ChangeAssociationAxes(x, y);
    EXPECT_EQ(box.GetOrigin(), (POINT{77, 123}));
    EXPECT_EQ(box.GetArea(), (RECT{-3, -5, 41, 17}));
    EXPECT_NE(box.GetLeftValue(), -3.0) << "stored in axis units now";
}

// With text disabled, SetText stores the text without notifying the parent, and the text part has
// exactly one observer. After SetEnableText(1), the flags are cleared so that only the next
// SetText, reported as 0x4, is checked.
TEST(ShapeTextBox, TextOfAHiddenTextDoesNotMarkTheBox)
{
    RecordingObserver parent;
    ShapeTextBox box(&parent);
    box.SetText(QStringLiteral("quiet"));
    EXPECT_TRUE(parent.flags.empty());
    EXPECT_EQ(box.GetText(), QStringLiteral("quiet"));
    ASSERT_EQ(box.GetDrawer()->GetText()->GetObservers().size(), 1u);

    box.SetEnableText(1);
    parent.flags.clear();
    box.SetText(QStringLiteral("heard"));
    EXPECT_EQ(parent.flags, std::vector<std::uint32_t>{0x4});
}

TEST(ShapeTextBox, LookChangesAskForLayout)
{
    RecordingObserver parent;
    ShapeTextBox box(&parent);
    box.GetDrawer()->GetBox()->SetFrameColor(RGB(9, 9, 9));
    box.GetDrawer()->GetText()->GetDrawer()->SetTextColor(RGB(8, 8, 8));
    // A frame colour change and a text colour change each report 0x6 to the parent.
    EXPECT_EQ(parent.flags, (std::vector<std::uint32_t>{0x6, 0x6}));

    parent.flags.clear();
    // A plain-constructed box has its back off, as in TextIsHitEvenWithoutBack. The first
    // SetEnableBack(1) therefore reports 0x4, and the repeated call with the same value reports
    // nothing.
    box.SetEnableBack(1);
    box.SetEnableBack(1);
    EXPECT_EQ(parent.flags, std::vector<std::uint32_t>{0x4});
}

// Origin (10, 10) plus area (0, 0, 40, 20) paints (10, 10) to (50, 30). The corner pixels (10, 10)
// and (49, 29) show the green frame, and (30, 20) shows the blue back.
TEST(ShapeTextBox, PaintsBackFrameAndClippedText)
{
    DrawerCanvas canvas(120, 60);
    ShapeTextBox box(nullptr);
    box.SetOrigin(10, 10);
    box.SetArea(RECT{0, 0, 40, 20});
    box.SetEnableBack(1);
    box.GetDrawer()->GetBox()->SetBackColor(RGB(0, 0, 255));
    box.GetDrawer()->GetBox()->SetFrameColor(RGB(0, 128, 0));
    box.Paint(canvas.dc());
    EXPECT_EQ(canvas.PaintedBox(), (RECT{10, 10, 50, 30}));
    EXPECT_EQ(canvas.Pixel(10, 10), RGB(0, 128, 0)) << "frame";
    EXPECT_EQ(canvas.Pixel(49, 29), RGB(0, 128, 0)) << "frame";
    EXPECT_EQ(canvas.Pixel(30, 20), RGB(0, 0, 255)) << "back";

    // Text only, far wider than the box: nothing shows outside the box.
    DrawerCanvas text(120, 60);
    box.SetEnableBack(0);
    box.SetEnableText(1);
    box.GetDrawer()->GetText()->GetDrawer()->SetTextColor(RGB(255, 0, 0));
    box.SetText(QStringLiteral("WWWWWWWWWWWWWWWWWWWW\nWWWWWWWWWWWWWWWWWWWW\nWWWWWWWWWWWWWWWWW"));
    box.LayoutIfStale(1);
    box.Paint(text.dc());
    const RECT painted = text.PaintedBox();
    EXPECT_FALSE(IsRectEmpty(painted));
    RECT inside{};
    // The painted region lies wholly inside the box only if its intersection with the box equals
    // the region itself.
    IntersectRect(inside, painted, RECT{10, 10, 50, 30});
    EXPECT_EQ(inside, painted);
    CRgn clip;
    // GetClipRgn returns 0 when the device context has no clipping region, so clipping the text
    // must not leave a region behind.
    EXPECT_EQ(text.dc()->GetClipRgn(clip), 0) << "the clip is removed again";
}

// CreateShape builds a box with default values. Only RestoreMemento copies the origin, area,
// switches, text and back colour from the memento into it.
TEST(ShapeTextBox, MementoRoundTripThroughXmlAndCreateShape)
{
    ShapeTextBox box(nullptr);
    box.SetOrigin(5, 6);
    box.SetArea(RECT{-1, -2, 30, 40});
    box.SetEnableText(1);
    box.SetEnableBack(1);
    box.SetAutoFitSize(1);
    box.SetSizeLock(1);
    box.SetText(QStringLiteral("メモ"));
    box.GetDrawer()->GetBox()->SetBackColor(RGB(1, 2, 3));

    const auto memento = shapetest::ThroughXml(*box.CreateMemento());
    const auto* creator = dynamic_cast<const vngGraph::ICreateShape*>(memento.get());
    ASSERT_NE(creator, nullptr);
    auto copy = std::dynamic_pointer_cast<ShapeTextBox>(creator->CreateShape());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetEnableText(), 0) << "created with defaults, not the memento's";
    EXPECT_EQ(copy->GetText(), QString());

    copy->RestoreMemento(*memento);
    EXPECT_EQ(copy->GetOrigin(), (POINT{5, 6}));
    EXPECT_EQ(copy->GetArea(), (RECT{-1, -2, 30, 40}));
    EXPECT_EQ(copy->GetEnableText(), 1);
    EXPECT_EQ(copy->GetEnableBack(), 1);
    EXPECT_EQ(copy->GetAutoFitSize(), 1);
    EXPECT_EQ(copy->GetSizeLock(), 1);
    EXPECT_EQ(copy->GetText(), QStringLiteral("メモ"));
    EXPECT_EQ(copy->GetDrawer()->GetBox()->GetBackColor1(), RGB(1, 2, 3));
}

// A text box and a balloon as the graph makes them, given the look of the installation's default
// values through the drawers' setters, and the frame pixels that look must show.
struct DefaultLookCase {
    const char* name;
    // Builds the shape under test; each pixel in framePixels must then paint black.
    std::shared_ptr<vngGraph::ShapeBase> (*make)();
    std::vector<POINT> framePixels;
};

// Gives the frame a black 1-pixel border, equal rounding radii, a back colour and a shadow depth,
// all through the drawer's setters.
void ApplyDefaultFrame(ShapeTextBox& box, int round, COLORREF back, int shadow)
{
    vngGraph::GdiDrawRect& frame = *box.GetDrawer()->GetBox();
    frame.SetFrameColor(RGB(0, 0, 0));
    frame.SetFrameWidth(1);
    frame.SetFrameRound(round, round);
    frame.SetBackColor(back);
    frame.SetShadowDepth(shadow);
}

// Area (0, 0, 60, 30) at origin (10, 10) covers (10, 10) to (70, 40), so (69, 39) is the
// bottom-right frame pixel.
std::shared_ptr<vngGraph::ShapeBase> DefaultTextBox()
{
    auto box = vngGraph::GraphFactory().CreateShapeTextBox();
    box->SetOrigin(10, 10);
    box->SetArea(RECT{0, 0, 60, 30});
    box->SetText(QStringLiteral("メモ"));
    ApplyDefaultFrame(*box, 0, RGB(255, 255, 255), 0);
    return box;
}

// Leader line from (10, 80) to (50, 40), where the box's top-left corner sits; the fitted box
// spans (50, 40) to (74, 60).
std::shared_ptr<vngGraph::ShapeBase> DefaultBalloon()
{
    auto balloon = vngGraph::GraphFactory().CreateShapeBallon();
    balloon->SetOrigin(10, 80);
    // The end point is relative to the origin: (10, 80) plus (40, -40) gives (50, 40).
    balloon->GetLine()->SetEndPoint(40, -40);
    vngGraph::GdiDrawLine& line = *balloon->GetLine()->GetDrawer()->GetLine();
    line.SetColor(RGB(0, 0, 0));
    line.SetWidth(1);
    line.SetStartPointStyle(vngGraph::GdiDrawLine::PointCircle);
    line.SetStartPointSize(3);
    ShapeTextBox& box = *balloon->GetTextBox();
    box.SetEnableBack(1);
    box.SetText(QStringLiteral("メモ"));
    // The frame points checked for the balloon are the middles of its four sides, away from the
    // corners rounded with radius 6.
    ApplyDefaultFrame(box, 6, RGB(255, 255, 192), 2);
    return balloon;
}

// Lets gtest print a failing case by its name instead of by the bytes of the struct.
void PrintTo(const DefaultLookCase& c, std::ostream* os)
{
    *os << c.name;
}

class DefaultLook : public testing::TestWithParam<DefaultLookCase> {};

TEST_P(DefaultLook, NewShapePaintsItsFrameAsItsReopenedCopy)
{
    const ScopedTextMeasurer metrics(std::make_shared<FixedTextMeasurer>(8, 12));
    // The shape below is rebuilt from its own memento after that memento goes through XML.
    const std::shared_ptr<vngGraph::ShapeBase> shape = GetParam().make();
    const auto memento = shapetest::ThroughXml(*shape->CreateMemento());
    const auto* creator = dynamic_cast<const vngGraph::ICreateShape*>(memento.get());
    ASSERT_NE(creator, nullptr);
    const std::shared_ptr<vngGraph::ShapeBase> reopened = creator->CreateShape();
    reopened->RestoreMemento(*memento);

    DrawerCanvas fresh(100, 100);
    DrawerCanvas restored(100, 100);
    // Both shapes are laid out with LayoutIfStale(1) and painted in the same way, so any pixel
    // difference comes from the restored state.
    for (auto [glyph, canvas] : {std::pair{shape.get(), &fresh}, {reopened.get(), &restored}}) {
        glyph->LayoutIfStale(1);
        glyph->Paint(canvas->dc());
    }
    EXPECT_EQ(fresh.DifferingPixels(restored), 0);
    for (const POINT& p : GetParam().framePixels)
        EXPECT_EQ(fresh.Pixel(p.x, p.y), RGB(0, 0, 0)) << p.x << ", " << p.y;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, DefaultLook,
    testing::Values(
        DefaultLookCase{"TextBox", DefaultTextBox, {{10, 10}, {40, 10}, {10, 25}, {69, 39}}},
        DefaultLookCase{"Balloon", DefaultBalloon, {{62, 40}, {50, 50}, {62, 59}, {73, 50}}}),
    [](const testing::TestParamInfo<DefaultLookCase>& info) {
        return std::string(info.param.name);
    });

// Each factory slot must return a shape with no parent. A rect starts with text off and back on,
// and a text box with both on. The line and arrow slots return separate objects, and the arrow's
// end point style is 0.
TEST(GraphFactory, ShapeSlotsMakeShapesWithoutParent)
{
    vngGraph::GraphFactory factory;
    const auto rect = factory.CreateShapeRect();
    EXPECT_EQ(rect->GetEnableText(), 0);
    EXPECT_EQ(rect->GetEnableBack(), 1);
    EXPECT_EQ(rect->GetParent(), nullptr);
    const auto textBox = factory.CreateShapeTextBox();
    EXPECT_EQ(textBox->GetEnableText(), 1);
    EXPECT_EQ(textBox->GetEnableBack(), 1);
    const auto line = factory.CreateShapeLine();
    const auto arrow = factory.CreateShapeArrow();
    ASSERT_TRUE(line && arrow);
    EXPECT_NE(line, arrow);
    EXPECT_EQ(arrow->GetDrawer()->GetLine()->GetEndPointStyle(), 0) << "a plain line here";
    const auto balloon = factory.CreateShapeBallon();
    ASSERT_TRUE(balloon);
    EXPECT_EQ(balloon->GetParent(), nullptr);
}

} // namespace
