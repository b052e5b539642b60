/*
 * Checks how GdiDrawLine builds its pen and brush, notifies its observers, and draws a line with
 * optional end decorations on a DrawerCanvas bitmap. The arrow-corner geometry is tested as a pure
 * function through a parameterised suite. The end decorations are checked through DecoratedLine,
 * which records each circle or arrow request and then lets the base class paint it, so one Draw
 * call yields both the request list and the pixels. DrawCircle and DrawArrowFilled are also called
 * directly, after the test has selected the line's pen and brush into the DC.
 */
#include "DrawerCanvas.h"

#include "core/graph/GdiDrawLine.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using vngGraph::GdiDrawLine;

constexpr COLORREF Red = 0x0000FF;

// One arrow head: the tip and direction passed in, and the two corners the head must reach, in the
// order ArrowCorners returns them; name becomes the test's suffix.
struct ArrowCase {
    const char* name;
    POINT tip;
    double angle;
    int size;
    POINT corner1;
    POINT corner2;
};

class ArrowCorners : public testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowCorners, ReachBackAndSpread)
{
    const ArrowCase& c = GetParam();
    // Each expected pair equals the offsets (a, size) and (a, -size) rotated by angle about the
    // tip, the +size corner first; for EndOfLineDownward, a = -17, and rotating (-17, 10) and
    // (-17, -10) by pi / 2 about (40, 80) gives (30, 63) and (50, 63).
    const auto corners = GdiDrawLine::ArrowCorners(c.tip.x, c.tip.y, c.angle, c.size);
    EXPECT_EQ(corners[0], c.corner1);
    EXPECT_EQ(corners[1], c.corner2);
}

// a = -trunc(sqrt(3) * size): -10 for 6, -5 for 3, -17 for 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArrowCorners,
    testing::Values(
        // Start of a line running right: the head points left, away from the line.
        ArrowCase{"StartOfLineToTheRight", {50, 50}, -std::numbers::pi, 6, {60, 44}, {60, 56}},
        ArrowCase{"EndOfLineToTheRight", {100, 50}, 0.0, 6, {90, 56}, {90, 44}},
        ArrowCase{"EndOfLineToTheLeft", {20, 30}, std::numbers::pi, 3, {25, 27}, {25, 33}},
        // Screen y grows downward: pi / 2 is a line running down the screen.
        ArrowCase{"EndOfLineDownward", {40, 80}, std::numbers::pi / 2, 10, {30, 63}, {50, 63}},
        ArrowCase{"SizeZeroCollapsesOntoTheTip", {7, 9}, 0.7, 0, {7, 9}, {7, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GdiDrawLine, ConstructorMakesASolidBlackZeroWidthPen)
{
    RecordingObserver owner;
    GdiDrawLine line(&owner);
    // A zero-width pen, which GDI draws one pixel wide.
    EXPECT_EQ(line.GetLogPen(), (LOGPEN{PS_SOLID, {0, 0}, 0}));
    EXPECT_EQ(line.GetPen().GetLogPen(), line.GetLogPen());
    EXPECT_EQ(line.GetBrush(), CBrush(0));
    EXPECT_EQ(line.GetStartPointStyle(), 0);
    EXPECT_EQ(line.GetEndPointSize(), 0);
    // The pointer given to the constructor is the only observer.
    EXPECT_EQ(line.GetObservers(), std::vector<vngGraph::Observer*>{&owner});
}

TEST(GdiDrawLine, ColourRebuildsPenAndBrushWidthOnlyThePen)
{
    RecordingObserver owner;
    GdiDrawLine line(&owner);
    // Both values equal what the constructor set, so neither setter counts as a change.
    line.SetColor(0);
    line.SetWidth(0);
    EXPECT_TRUE(owner.flags.empty());

    line.SetColor(Red);
    EXPECT_EQ(line.GetPen().GetLogPen().lopnColor, Red);
    EXPECT_EQ(line.GetBrush(), CBrush(Red));
    line.SetWidth(3);
    EXPECT_EQ(line.GetPen().GetLogPen().lopnWidth.x, 3);
    // Only x carries the width; y stays 0 in the stored LOGPEN.
    EXPECT_EQ(line.GetLogPen().lopnWidth.y, 0);
    // One notification per real change, each with flag 0x2.
    EXPECT_EQ(owner.flags, (std::vector<std::uint32_t>{0x2, 0x2}));
}

TEST(GdiDrawLine, PlainLineLeavesOutItsEndPoint)
{
    DrawerCanvas canvas(40, 20);
    GdiDrawLine line(nullptr);
    line.SetColor(Red);
    line.Draw(canvas.dc(), 5, 10, 30, 10);
    // The box stops at x = 30 exclusive: the end point (30, 10) itself is not painted, and the
    // zero-width pen gives a single row.
    EXPECT_EQ(canvas.PaintedBox(), (RECT{5, 10, 30, 11}));
    EXPECT_TRUE(canvas.Filled(RECT{5, 10, 30, 11}, Red));
}

// Records the decorations that Draw asks for, then draws them.
class DecoratedLine : public GdiDrawLine {
public:
    DecoratedLine() : GdiDrawLine(nullptr) {}

    // One decoration request; for a circle the radius goes in size and angle stays 0.
    struct Call {
        int kind; // 1 circle, 2 arrow, 3 filled arrow
        POINT at;
        double angle;
        int size;
    };
    std::vector<Call> calls;

    void DrawCircle(CDC* dc, int x, int y, int radius) override
    {
        calls.push_back({1, {x, y}, 0.0, radius});
        // Delegating keeps the real drawing, so a test can check both the recorded request and the
        // pixels.
        GdiDrawLine::DrawCircle(dc, x, y, radius);
    }
    void DrawArrow(CDC* dc, int x, int y, double angle, int size) override
    {
        calls.push_back({2, {x, y}, angle, size});
        GdiDrawLine::DrawArrow(dc, x, y, angle, size);
    }
    void DrawArrowFilled(CDC* dc, int x, int y, double angle, int size) override
    {
        calls.push_back({3, {x, y}, angle, size});
        GdiDrawLine::DrawArrowFilled(dc, x, y, angle, size);
    }
};

TEST(GdiDrawLine, DecorationsScaleWithThePenWidthAndPointAwayFromTheLine)
{
    DrawerCanvas canvas(120, 100);
    DecoratedLine line;
    line.SetWidth(2);
    line.SetStartPointStyle(GdiDrawLine::PointArrow);
    line.SetStartPointSize(3);
    line.SetEndPointStyle(GdiDrawLine::PointCircle);
    line.SetEndPointSize(2);
    line.Draw(canvas.dc(), 20, 50, 100, 50);
    // The start decoration is requested before the end one, and each size is the point size times
    // the pen width: 3 x 2 = 6 for the arrow, 2 x 2 = 4 for the circle.
    ASSERT_EQ(line.calls.size(), 2u);
    EXPECT_EQ(line.calls[0].kind, 2);
    EXPECT_EQ(line.calls[0].at, (POINT{20, 50}));
    // A line running right from (20, 50) gets its start arrow at -pi, pointing left, away from the
    // line.
    EXPECT_DOUBLE_EQ(line.calls[0].angle, -std::numbers::pi);
    EXPECT_EQ(line.calls[0].size, 6);
    EXPECT_EQ(line.calls[1].kind, 1);
    EXPECT_EQ(line.calls[1].at, (POINT{100, 50}));
    EXPECT_EQ(line.calls[1].size, 4);
    // The open head: strokes from the tip back to (30, 44) and (30, 56), nothing left of the tip.
    EXPECT_TRUE(canvas.Painted(25, 47));
    EXPECT_TRUE(canvas.Painted(25, 53));
    EXPECT_FALSE(canvas.Painted(16, 50));
    EXPECT_FALSE(canvas.Painted(28, 40));
}

TEST(GdiDrawLine, DecorationNeedsStyleAndSize)
{
    struct Case {
        BYTE style;
        BYTE size;
        int width;
        std::size_t calls;
    };
    // Unknown styles draw nothing; a zero pen width still draws (a collapsed decoration).
    const Case cases[] = {{0, 3, 1, 0}, {2, 0, 1, 0}, {4, 3, 1, 0}, {3, 2, 0, 2}, {1, 1, 1, 2}};
    // Both ends get the same style and size, so a decorating style gives two calls; every
    // requested size is the point size times the width, 2 x 0 = 0 for the zero-width case and 1 x
    // 1 = 1 for the last.
    for (const Case& c : cases) {
        DrawerCanvas canvas(60, 60);
        DecoratedLine line;
        line.SetWidth(c.width);
        line.SetStartPointStyle(c.style);
        line.SetStartPointSize(c.size);
        line.SetEndPointStyle(c.style);
        line.SetEndPointSize(c.size);
        line.Draw(canvas.dc(), 10, 10, 40, 40);
        EXPECT_EQ(line.calls.size(), c.calls) << int(c.style) << " " << int(c.size);
        for (const auto& call : line.calls)
            EXPECT_EQ(call.size, c.size * c.width);
    }
}

TEST(GdiDrawLine, CircleOfRadiusZeroIsOnePixel)
{
    DrawerCanvas canvas(20, 20);
    GdiDrawLine line(nullptr);
    line.SetColor(Red);
    CDC* dc = canvas.dc();
    // DrawCircle is called outside Draw, so the line's pen and brush are selected here for the
    // rest of the test.
    ScopedSelectObject<CPen> pen(*dc, line.GetPen());
    ScopedSelectObject<CBrush> brush(*dc, line.GetBrush());
    line.DrawCircle(dc, 8, 9, 0);
    // Radius 0 covers only the pixel (8, 9).
    EXPECT_EQ(canvas.PaintedBox(), (RECT{8, 9, 9, 10}));
}

TEST(GdiDrawLine, CircleCoversTheDiscAroundThePoint)
{
    DrawerCanvas canvas(30, 30);
    GdiDrawLine line(nullptr);
    line.SetColor(Red);
    CDC* dc = canvas.dc();
    ScopedSelectObject<CPen> pen(*dc, line.GetPen());
    ScopedSelectObject<CBrush> brush(*dc, line.GetBrush());
    line.DrawCircle(dc, 15, 15, 4);
    // Radius 4 spans 15 - 4 = 11 through 15 + 4 = 19 on both axes, nine pixels, hence the
    // exclusive edge at 20.
    EXPECT_EQ(canvas.PaintedBox(), (RECT{11, 11, 20, 20}));
    EXPECT_EQ(canvas.Pixel(15, 15), Red);
}

TEST(GdiDrawLine, FilledArrowHeadIsFilledInTheLineColour)
{
    DrawerCanvas canvas(40, 40);
    GdiDrawLine line(nullptr);
    line.SetColor(Red);
    CDC* dc = canvas.dc();
    ScopedSelectObject<CPen> pen(*dc, line.GetPen());
    ScopedSelectObject<CBrush> brush(*dc, line.GetBrush());
    line.DrawArrowFilled(dc, 30, 20, 0.0, 6); // corners (20, 26) and (20, 14)
    EXPECT_EQ(canvas.Pixel(30, 20), Red);
    // (22, 20) and (22, 17) lie inside the triangle between the tip and the base at x = 20, so the
    // head is filled and not just outlined.
    EXPECT_EQ(canvas.Pixel(22, 20), Red);
    EXPECT_EQ(canvas.Pixel(22, 17), Red);
    // Nothing is painted past the tip or behind the base.
    EXPECT_FALSE(canvas.Painted(33, 20));
    EXPECT_FALSE(canvas.Painted(19, 20));
}

} // namespace
