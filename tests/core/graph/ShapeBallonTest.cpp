/*
 * Balloon tests cover a shape made of a leader line from its origin and a text box at the line's
 * end. The fixture installs a fixed text measurer before building the balloon, so box sizes and
 * pixels are exact. The tests cover defaults, box placement by the line position byte, hit codes
 * when the box and line overlap, base errors for area operations, paint order, axis changes and a
 * memento round trip.
 */
#include "DrawerCanvas.h"
#include "ShapeTestSupport.h"

#include "core/base/SeriousError.h"
#include "core/graph/GdiDrawLine.h"
#include "core/graph/GdiDrawRect.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeLineDrawer.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/ShapeTextBoxDrawer.h"
#include "core/graph/edit/ICreateShape.h"
#include "platform/draw/TextMeasurer.h"

#include <gtest/gtest.h>

namespace {

using vngGraph::ShapeBallon;

// A balloon pointing at its origin, leader line to (60, -40), box of 48 x 20 ("abcde" at 8 x 12).
class Balloon : public testing::Test {
protected:
    // "abcde" at 8 x 12 per character measures 40 x 12. The fitted 48 x 20 box is 8 wider and 8
    // taller, and the yellow back gives the box pixels and hits.
    Balloon()
    {
        balloon.GetLine()->SetEndPoint(60, -40);
        balloon.GetTextBox()->SetText(QStringLiteral("abcde"));
        balloon.GetTextBox()->GetDrawer()->GetBox()->SetBackColor(RGB(255, 255, 0));
        balloon.GetTextBox()->SetEnableBack(1);
    }

    // Declared before the balloon, so the measurer is in place while the balloon is built and is
    // destroyed only after it.
    ScopedTextMeasurer metrics{std::make_shared<FixedTextMeasurer>(8, 12)};
    ShapeBallon balloon{nullptr};
};

TEST_F(Balloon, NewBalloonShowsAFittedTextBox)
{
    // Line position 0x11 is the default: the box's top-left corner sits at the leader's end.
    EXPECT_EQ(balloon.GetLinePosition(), 0x11);
    EXPECT_EQ(balloon.GetTextBox()->GetEnableText(), 1);
    EXPECT_EQ(balloon.GetTextBox()->GetAutoFitSize(), 1);
    EXPECT_EQ(balloon.GetLine()->GetParent(), &balloon);
    EXPECT_EQ(balloon.GetTextBox()->GetParent(), &balloon);
}

// From the cases, the high nibble places the box horizontally and the low nibble vertically, with
// 1 for the start, 2 for the centre and 4 for the end. For example, 0x22 gives (60 - 48/2, -40 -
// 20/2) = (36, -50).
TEST_F(Balloon, LinePositionPlacesTheBoxAtTheLineEnd)
{
    const struct {
        BYTE position;
        POINT boxOrigin;
    } cases[] = {
        {0x11, {60, -40}},       // top-left corner at the end
        {0x44, {60 - 48, -60}},  // bottom-right corner
        {0x22, {60 - 24, -50}},  // centred
        {0x41, {60 - 48, -40}},  // top-right
    };
    for (const auto& c : cases) {
        balloon.SetLinePosition(c.position);
        balloon.LayoutIfStale(1);
        // The area stays box-local at 48 x 20; only the box origin moves.
        EXPECT_EQ(balloon.GetTextBox()->GetArea(), (RECT{0, 0, 48, 20}));
        EXPECT_EQ(balloon.GetTextBox()->GetOrigin(), c.boxOrigin) << int(c.position);
    }
}

TEST_F(Balloon, HitCodes)
{
    // The right and bottom edges are exclusive, so (107, -21) is the last pixel inside the box.
    balloon.LayoutIfStale(1); // box (60, -40) .. (108, -20)
    const struct {
        POINT point;
        int code;
    } cases[] = {
        {{80, -30}, 0x20},   // inside the box
        {{60, -40}, 0x500},  // its top-left corner
        {{107, -21}, 0xA00}, // its bottom-right corner
        {{60, -30}, 0x100},  // its left edge
        {{84, -40}, 0x400},  // its top edge
        {{0, 0}, 0x40},      // the pointed-at place
        {{30, -20}, 0x10},   // on the leader line
        {{30, 0}, 0},
        {{200, 200}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(balloon.HitTestCode(c.point), c.code) << c.point.x << "," << c.point.y;
        // HitTest is true exactly when the code is nonzero.
        EXPECT_EQ(balloon.HitTest(c.point), c.code != 0);
    }

    // With the box's bottom-right corner at the line's end, the box answers first.
    balloon.SetLinePosition(0x44);
    balloon.LayoutIfStale(1); // box (12, -60) .. (60, -40)
    EXPECT_EQ(balloon.HitTestCode(POINT{59, -41}), 0xA00);
    EXPECT_EQ(balloon.HitTestCode(POINT{60, -40}), 0x80) << "the line's end, just outside the box";
    // Without a back the box stops claiming (59, -41), and the line end's 0x80 is reported there.
    balloon.GetTextBox()->SetEnableBack(0);
    EXPECT_EQ(balloon.HitTestCode(POINT{59, -41}), 0x80);
}

TEST_F(Balloon, AreaOperationsKeepTheBaseErrors)
{
    // Both operations must throw SeriousError. The test pins the line value each error carries, so
    // moving the throwing code changes these expectations.
    try {
        balloon.SetArea(RECT{0, 0, 1, 1});
        FAIL();
    } catch (const SeriousError& e) {
        EXPECT_EQ(e.line, 236);
    }
    try {
        balloon.GetWidth();
        FAIL();
    } catch (const SeriousError& e) {
        EXPECT_EQ(e.line, 313);
    }
}

TEST_F(Balloon, PaintsLineThenBox)
{
    // The origin is (10, 80), so the leader runs to (70, 40), and (40, 60) is its midpoint. The
    // box then spans (70, 40) to (118, 60), and the painted box's bottom of 81 covers the line
    // start's row. Green at (70, 40) shows the box painted over the line's end.
    DrawerCanvas canvas(160, 100);
    balloon.GetLine()->GetDrawer()->GetLine()->SetColor(RGB(255, 0, 0));
    balloon.GetTextBox()->SetEnableText(0); // frame and back only, exact pixels
    balloon.GetTextBox()->GetDrawer()->GetBox()->SetFrameColor(RGB(0, 128, 0));
    balloon.SetOrigin(10, 80);
    balloon.LayoutIfStale(1);
    balloon.Paint(canvas.dc());
    EXPECT_EQ(canvas.Pixel(10, 80), RGB(255, 0, 0)) << "line start";
    EXPECT_EQ(canvas.Pixel(40, 60), RGB(255, 0, 0)) << "line middle";
    EXPECT_EQ(canvas.Pixel(70, 40), RGB(0, 128, 0)) << "box frame at the line end";
    EXPECT_EQ(canvas.Pixel(90, 50), RGB(255, 255, 0)) << "box back";
    EXPECT_EQ(canvas.PaintedBox(), (RECT{10, 40, 118, 81}));
}

TEST_F(Balloon, ChangingTheAxesMovesOnlyTheOriginsStorage)
{
    // After the change the pixel origin stays (40, 200) and only its value form is recomputed,
    // giving 20.0 here. The leader's relative end is untouched and it gets no y axis.
    const auto x = shapetest::MakeAxis(vngGraph::Axis::TypeTimeX, 0, 300, 200, 0.0, 100.0);
    const auto y = shapetest::MakeAxis(vngGraph::Axis::TypeLeftY, 0, 300, 100, 0.0, 50.0);
    balloon.SetOrigin(40, 200);
    balloon.ChangeAssociationAxes(x, y);
    EXPECT_EQ(balloon.GetOrigin(), (POINT{40, 200}));
    EXPECT_DOUBLE_EQ(balloon.GetOriginValueX(), 20.0);
    EXPECT_EQ(balloon.GetLine()->GetEndPoint(), (POINT{60, -40}));
    EXPECT_EQ(balloon.GetLine()->GetAssociationAxisY(), nullptr);
}

TEST_F(Balloon, MementoRoundTripThroughXmlAndCreateShape)
{
    balloon.SetOrigin(40, 200);
    balloon.SetLinePosition(0x24);
    balloon.GetLine()->GetDrawer()->GetLine()->SetWidth(3);

    // The memento goes through XML, and must also be the ICreateShape that builds a default
    // balloon (position 0x11) until RestoreMemento applies the saved origin, position, pen width,
    // text and back.
    const auto memento = shapetest::ThroughXml(*balloon.CreateMemento());
    const auto* creator = dynamic_cast<const vngGraph::ICreateShape*>(memento.get());
    ASSERT_NE(creator, nullptr);
    auto copy = std::dynamic_pointer_cast<ShapeBallon>(creator->CreateShape());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetLinePosition(), 0x11);

    copy->RestoreMemento(*memento);
    EXPECT_EQ(copy->GetOrigin(), (POINT{40, 200}));
    EXPECT_EQ(copy->GetLinePosition(), 0x24);
    EXPECT_EQ(copy->GetLine()->GetEndPoint(), (POINT{60, -40}));
    EXPECT_EQ(copy->GetLine()->GetDrawer()->GetLine()->GetWidth(), 3);
    EXPECT_EQ(copy->GetTextBox()->GetText(), QStringLiteral("abcde"));
    EXPECT_EQ(copy->GetTextBox()->GetEnableBack(), 1);
}

} // namespace
