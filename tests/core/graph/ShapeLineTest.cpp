/*
 * Checks a line shape: hit codes at its ends and along its body, its end point stored relative to
 * the origin in either pixels or axis units, its bounds, its painting, and its memento round trip.
 * A line ignores the area setters and throws on the area getters. The hit cases run as a table
 * over end point, pen width and probe point.
 */
#include "DrawerCanvas.h"
#include "ShapeTestSupport.h"

#include "core/base/SeriousError.h"
#include "core/graph/GdiDrawLine.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeLineDrawer.h"
#include "core/graph/edit/ICreateShape.h"
#include "core/graph/edit/ShapeLineMemento.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using vngGraph::ShapeLine;

// The end point is relative to the origin at (0, 0). As the case names show, the code is the
// expected HitTestCode: 1 near the start, 2 near the end, 0x10 on the body and 0 for a miss.
struct LineHitCase {
    const char* name;
    POINT end;
    int penWidth;
    POINT point;
    int code;
};

class ShapeLineHit : public testing::TestWithParam<LineHitCase> {};

TEST_P(ShapeLineHit, AnswersTheCode)
{
    const LineHitCase& c = GetParam();
    ShapeLine line(nullptr);
    line.SetEndPoint(c.end.x, c.end.y);
    // Pen width widens the hit tolerance: the cases show width 10 gives 5, where widths 1 and 2
    // give 3.
    line.GetDrawer()->GetLine()->SetWidth(c.penWidth);
    EXPECT_EQ(line.HitTestCode(c.point), c.code);
    // HitTest is true exactly when the code is non-zero.
    EXPECT_EQ(line.HitTest(c.point), c.code != 0);
}

// Like a RECT, the grown box includes its left and top edges but not its right and bottom. So x -3
// hits near the start, x 103 misses past the end, and y 3 misses below a horizontal line. On the
// diagonal, (50, 56) is 6 pixels off in y and still hits, while 7 misses. A line within tolerance
// of vertical, end x 2, is tested by its box, whose right edge is 2 + 3 = 5.
INSTANTIATE_TEST_SUITE_P(
    Table, ShapeLineHit,
    testing::Values(
        // Horizontal line, tolerance 3: the grown bounds decide, their bottom edge is outside.
        LineHitCase{"HorizontalBelow", {100, 0}, 1, {50, 2}, 0x10},
        LineHitCase{"HorizontalAbove", {100, 0}, 1, {50, -3}, 0x10},
        LineHitCase{"HorizontalBottomEdge", {100, 0}, 1, {50, 3}, 0},
        LineHitCase{"Pen2StillThree", {100, 0}, 2, {50, 3}, 0},
        LineHitCase{"Pen10Five", {100, 0}, 10, {50, 4}, 0x10},
        LineHitCase{"Pen10FiveAbove", {100, 0}, 10, {50, -5}, 0x10},
        LineHitCase{"Pen10BottomEdge", {100, 0}, 10, {50, 5}, 0},
        LineHitCase{"Start", {100, 0}, 1, {0, 0}, 1},
        LineHitCase{"NearStart", {100, 0}, 1, {-3, 2}, 1},
        LineHitCase{"End", {100, 0}, 1, {100, 0}, 2},
        LineHitCase{"NearEnd", {100, 0}, 1, {102, -1}, 2},
        LineHitCase{"PastEnd", {100, 0}, 1, {103, 0}, 0},
        // Diagonal: the two points 3 pixels either side along the normal must straddle the line.
        LineHitCase{"DiagonalOn", {100, 100}, 1, {50, 50}, 0x10},
        LineHitCase{"StartBeforeLine", {100, 100}, 1, {1, 1}, 1},
        LineHitCase{"DiagonalNear", {100, 100}, 1, {52, 48}, 0x10},
        LineHitCase{"DiagonalTouching", {100, 100}, 1, {50, 56}, 0x10},
        LineHitCase{"DiagonalOff", {100, 100}, 1, {50, 57}, 0},
        LineHitCase{"UpLeftOn", {-100, -50}, 1, {-50, -25}, 0x10},
        LineHitCase{"UpLeftOff", {-100, -50}, 1, {-50, -10}, 0},
        // Within the tolerance of vertical: anywhere in the grown bounds.
        LineHitCase{"NearlyVertical", {2, 100}, 1, {4, 50}, 0x10},
        LineHitCase{"NearlyVerticalOutside", {2, 100}, 1, {5, 50}, 0}),
    [](const testing::TestParamInfo<LineHitCase>& info) { return std::string(info.param.name); });

// Records the flags of every Update.
TEST(ShapeLine, EndPointAndBoundsInPixelMode)
{
    RecordingObserver parent;
    ShapeLine line(&parent);
    // The end point is relative, so (30, -20) from the origin at (0, 0) gives bounds normalised so
    // that left <= right and top <= bottom.
    line.SetEndPoint(30, -20);
    EXPECT_EQ(line.GetEndPoint(), (POINT{30, -20}));
    EXPECT_EQ(line.GetBounds(), (RECT{0, -20, 30, 0}));
    EXPECT_EQ(line.GetBoundsLeft(), 0);
    EXPECT_EQ(line.GetBoundsTop(), -20);
    EXPECT_EQ(line.GetBoundsRight(), 30);
    EXPECT_EQ(line.GetBoundsBottom(), 0);
    EXPECT_EQ(line.GetBoundsWidth(), 30);
    EXPECT_EQ(line.GetBoundsHeight(), 20);
    // One update with flag 0x4 for the one change.
    EXPECT_EQ(parent.flags, std::vector<std::uint32_t>{0x4});

    line.SetEndPoint(30, -20);
    EXPECT_EQ(parent.flags.size(), 1u) << "an unchanged end point notifies nobody";

    // A negative x and a positive y swap which corner of the bounds the origin sits on.
    line.SetEndPoint(-5, 7);
    EXPECT_EQ(line.GetBounds(), (RECT{-5, 0, 0, 7}));
}

TEST(ShapeLine, AxisModeStoresAxisUnitsAndFollowsTheZoom)
{
    const auto x = shapetest::MakeAxis(vngGraph::Axis::TypeTimeX, 50, 300, 200, 100.0, 200.0);
    const auto y = shapetest::MakeAxis(vngGraph::Axis::TypeLeftY, 50, 300, 100, 0.0, 50.0);
    ShapeLine line(nullptr);
    // With both axes stored, the line holds its end point in axis units.
    line.StoreAssociationAxes(x, y);

    // 20 pixels × 0.5 = 10 units in x; -10 pixels becomes +5 units in y, since the value rises as
    // the pixel y falls.
    line.SetEndPoint(20, -10);
    EXPECT_DOUBLE_EQ(line.GetEndPointValueX(), 10.0);
    EXPECT_DOUBLE_EQ(line.GetEndPointValueY(), 5.0);
    EXPECT_EQ(line.GetEndPoint(), (POINT{20, -10}));

    // 50 units over the same 200 pixels is 0.25 units per pixel, so the stored 10 units now span
    // 40 pixels.
    x->SetDisplayRange(100.0, 150.0); // twice the pixels per unit
    EXPECT_EQ(line.GetEndPoint(), (POINT{40, -10}));

    // Without a Y axis the line is in pixel mode, even with an X axis.
    ShapeLine pixels(nullptr);
    // A missing Y axis alone keeps the line in pixel mode, so the values echo the pixels.
    pixels.StoreAssociationAxes(x, nullptr);
    pixels.SetEndPoint(20, -10);
    EXPECT_DOUBLE_EQ(pixels.GetEndPointValueX(), 20.0);
    EXPECT_DOUBLE_EQ(pixels.GetEndPointValueY(), -10.0);
}

TEST(ShapeLine, ChangingTheAxesKeepsThePixels)
{
    const auto x = shapetest::MakeAxis(vngGraph::Axis::TypeTimeX, 50, 300, 200, 100.0, 200.0);
    const auto y = shapetest::MakeAxis(vngGraph::Axis::TypeLeftY, 50, 300, 100, 0.0, 50.0);
    ShapeLine line(nullptr);
    line.SetOrigin(70, 250);
    line.SetEndPoint(21, -13);

    // The stored values are recomputed from the current pixels: origin x 70 gives 100 + 20 × 0.5 =
    // 110, and y 250 gives (300 - 250) × 0.5 = 25, so every pixel stays put.
    line.ChangeAssociationAxes(x, y);
    EXPECT_EQ(line.GetAssociationAxisX(), x);
    EXPECT_EQ(line.GetAssociationAxisY(), y);
    EXPECT_DOUBLE_EQ(line.GetOriginValueX(), 110.0);
    EXPECT_DOUBLE_EQ(line.GetOriginValueY(), 25.0);
    EXPECT_EQ(line.GetOrigin(), (POINT{70, 250}));
    EXPECT_EQ(line.GetEndPoint(), (POINT{21, -13}));

    // Dropping the axes converts back, so the values are plain pixels again.
    line.ChangeAssociationAxes(nullptr, nullptr);
    EXPECT_EQ(line.GetOrigin(), (POINT{70, 250}));
    EXPECT_EQ(line.GetEndPoint(), (POINT{21, -13}));
    EXPECT_DOUBLE_EQ(line.GetOriginValueX(), 70.0);
}

TEST(ShapeLine, AreaSettersDoNothingAndGettersThrow)
{
    RecordingObserver parent;
    ShapeLine line(&parent);
    line.SetArea(1, 2, 3, 4);
    line.SetArea(RECT{1, 2, 3, 4});
    line.SetLeft(1);
    line.SetRight(1);
    line.SetTop(1);
    line.SetBottom(1);
    // The setters neither change the line nor notify the parent.
    EXPECT_TRUE(parent.flags.empty());

    const std::vector<std::pair<int, std::function<void()>>> getters = {
        {278, [&] { line.GetArea(); }},   {285, [&] { line.GetLeft(); }},
        {292, [&] { line.GetRight(); }},  {299, [&] { line.GetTop(); }},
        {306, [&] { line.GetBottom(); }}, {313, [&] { line.GetWidth(); }},
        {320, [&] { line.GetHeight(); }},
    };
    // Each getter must throw a SeriousError from ShapeBase with the listed line; these are the
    // same lines the balloon's getters report.
    for (const auto& [lineNo, call] : getters) {
        try {
            call();
            ADD_FAILURE() << "no error for line " << lineNo;
        } catch (const SeriousError& e) {
            EXPECT_EQ(e.file, "ShapeBase");
            EXPECT_EQ(e.line, lineNo);
        }
    }
}

TEST(ShapeLine, PaintsFromItsOriginToItsEndPoint)
{
    DrawerCanvas canvas(60, 40);
    ShapeLine line(nullptr);
    line.GetDrawer()->GetLine()->SetColor(RGB(255, 0, 0));
    line.SetOrigin(10, 20);
    // The end point (30, 0) is relative, so the line runs from (10, 20) to (40, 20).
    line.SetEndPoint(30, 0);
    line.Paint(canvas.dc());
    // The box's right and bottom are exclusive, so the painted pixels are x 10 to 39 on row 20
    // only, one pixel high.
    EXPECT_EQ(canvas.PaintedBox(), (RECT{10, 20, 40, 21}));
    EXPECT_TRUE(canvas.Filled(RECT{10, 20, 40, 21}, RGB(255, 0, 0)));
    // Paint must leave the device context's window origin back at (0, 0).
    EXPECT_EQ(canvas.dc()->GetWindowOrg(), (POINT{0, 0}));
}

TEST(ShapeLine, MementoRoundTripThroughXmlAndCreateShape)
{
    ShapeLine line(nullptr);
    line.SetOrigin(70, 250);
    line.SetEndPoint(21, -13);
    line.GetDrawer()->GetLine()->SetColor(RGB(1, 2, 3));
    line.GetDrawer()->GetLine()->SetEndPointStyle(vngGraph::GdiDrawLine::PointArrow);
    line.SetFlags(line.GetFlags() | ShapeLine::FlagLocked);

    // ThroughXml writes the memento out and reads it back, so the round trip also covers the XML
    // form.
    const auto memento = shapetest::ThroughXml(*line.CreateMemento());
    const auto* creator = dynamic_cast<const vngGraph::ICreateShape*>(memento.get());
    ASSERT_NE(creator, nullptr);
    // The memento builds a shape of its own kind, but CreateShape applies none of its state;
    // RestoreMemento below does that.
    const auto created = creator->CreateShape();
    auto copy = std::dynamic_pointer_cast<ShapeLine>(created);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_EQ(copy->GetEndPoint(), (POINT{0, 0})) << "created with defaults, not the memento's";

    // The virtual restore takes the line memento and sets the origin, end point, drawer style and
    // flags.
    copy->RestoreMemento(*memento);
    EXPECT_EQ(copy->GetOrigin(), (POINT{70, 250}));
    EXPECT_EQ(copy->GetEndPoint(), (POINT{21, -13}));
    EXPECT_EQ(copy->GetDrawer()->GetLine()->GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(copy->GetDrawer()->GetLine()->GetEndPointStyle(), vngGraph::GdiDrawLine::PointArrow);
    EXPECT_TRUE(copy->IsLocked());

    // A memento of another kind changes nothing.
    ShapeLine other(nullptr);
    // A drawer memento is not a line memento, so it is ignored.
    copy->RestoreMemento(*other.GetDrawer()->CreateMemento());
    EXPECT_EQ(copy->GetEndPoint(), (POINT{21, -13}));
}

} // namespace
