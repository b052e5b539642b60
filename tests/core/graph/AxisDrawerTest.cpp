/*
 * Checks AxisDrawer: its defaults, the tick segments it computes for each axis type, draw type,
 * pen width and visible strip, the pixels it paints, the observer flags its setters send, and its
 * memento both in memory and through XML. Most tests build a real Axis through MakeAxis, which
 * fixes the tick values with FixedTicks and the text metrics with a FixedTextMeasurer. Segments()
 * is compared as text through Describe, so a failure prints every coordinate and also catches a
 * change in segment order. Drawing tests read a DrawerCanvas in device coordinates after moving
 * the window origin to place the axis.
 */
#include "core/graph/AxisDrawer.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/AxisLabels.h"
#include "core/graph/PixelMath.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/edit/AxisDrawerMemento.h"
#include "core/graph/edit/MementoFactory.h"
#include "platform/draw/TextMeasurer.h"
#include "tests/core/graph/DrawerCanvas.h"
#include "tests/core/graph/FixedTicks.h"
#include "tests/core/graph/MementoFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using vngGraph::Axis;
using vngGraph::AxisDrawer;
using vngGraph::AxisType;
using vngGraph::Glyph;
using Segment = AxisDrawer::Segment;

// Scroll bar flag that, as the tick cases show, lets an inside tick skip the cursor strip: with
// both strips visible, an inside tick of 5 reaches 5 + 16 = 21 instead of 34, since only the bar's
// thickness is added.
constexpr std::uint32_t kBarOverStrip = 0x10;

// An axis 100 pixels long over the range 0 .. 100 (one unit per pixel) with main ticks at the
// given values and sub ticks at the others, its labels laid out; scroll bar 16 and cursor strip
// 12 pixels thick, both hidden.
std::shared_ptr<Axis> MakeAxis(AxisType type, std::vector<double> main, std::vector<double> sub)
{
    // Held for the whole function so that the label layout below measures text at 7 by 12 pixels
    // rather than with a real font.
    const ScopedTextMeasurer measurer(std::make_shared<FixedTextMeasurer>(7, 12));
    auto axis = std::make_shared<Axis>(type);
    axis->SetLabelGenerate(std::make_shared<vngGraphTest::FixedTicks>(std::move(main), std::move(sub)));
    axis->SetRange(0.0, 100.0);
    axis->SetLength(100);
    axis->GetAxisLabels()->Layout();
    const bool vertical = Axis::IsVerticalType(type);
    // Both strip areas are set even though the strips start hidden, so a test that turns one
    // visible gets a thickness of 16 for the bar and 12 for the cursor strip.
    axis->GetScrollBar()->SetArea(vertical ? RECT{0, 0, 16, 100} : RECT{0, 0, 100, 16});
    axis->GetAxisCursor()->SetArea(vertical ? RECT{0, 0, 12, 100} : RECT{0, 0, 100, 12});
    axis->GetScrollBar()->SetFlags(0);
    axis->GetAxisCursor()->SetFlags(0);
    return axis;
}

// Prints each segment as "(x,y)-(x,y)" in order, so the comparison checks the order of the line
// and the ticks as well as their ends.
std::string Describe(const std::vector<Segment>& segments)
{
    std::ostringstream out;
    for (const Segment& s : segments)
        out << '(' << s.from.x << ',' << s.from.y << ")-(" << s.to.x << ',' << s.to.y << ") ";
    return out.str();
}

// A drawer with no observer: outside main ticks of 5, no sub ticks (length 3 kept for when they
// are turned on), a 1 pixel opaque black pen with bevel joins.
TEST(AxisDrawer, Defaults)
{
    const AxisDrawer drawer(nullptr);
    EXPECT_EQ(drawer.GetScaleDrawType(), AxisDrawer::DrawOutside);
    EXPECT_EQ(drawer.GetScaleLength(), 5);
    EXPECT_EQ(drawer.GetSubscaleDrawType(), AxisDrawer::DrawNone);
    EXPECT_EQ(drawer.GetSubscaleLength(), 3);
    EXPECT_EQ(drawer.GetPen().GetColor(), 0xFF000000u);
    EXPECT_EQ(drawer.GetWidth(), 1);
    EXPECT_EQ(drawer.GetPen().GetLineJoin(), GdiPlus::LineJoinBevel);
    EXPECT_EQ(drawer.GetLastStatus(), 0);
}

struct TickCase {
    const char* name;
    AxisType type;
    int width;
    int drawType;
    int length;
    // Together with the next two fields, decides how far an inside tick reaches across the strips.
    bool bar;          // scroll bar visible
    bool barOverStrip; // scroll bar flag 0x10
    bool cursor;       // cursor strip visible
    int from;          // across the axis: x on Y axes, y on X axes
    int to;
};

class AxisDrawerTicks : public testing::TestWithParam<TickCase> {};

TEST_P(AxisDrawerTicks, MainTickAcrossTheAxis)
{
    const TickCase& c = GetParam();
    const auto axis = MakeAxis(c.type, {25.0}, {});
    AxisDrawer& drawer = *axis->GetAxisDrawer();
    drawer.SetWidth(c.width);
    drawer.SetScaleDrawType(c.drawType);
    drawer.SetScaleLength(c.length);
    axis->GetScrollBar()->SetFlags((c.bar ? Glyph::FlagVisible : 0u)
                                   | (c.barOverStrip ? kBarOverStrip : 0u));
    axis->GetAxisCursor()->SetFlags(c.cursor ? Glyph::FlagVisible : 0u);

    // Y axes grow upwards, so the value 25 lies at y = -25; X axes put it at x = 25.
    const Segment tick = Axis::IsVerticalType(c.type) ? Segment{{c.from, -25}, {c.to, -25}}
                                                      : Segment{{25, c.from}, {25, c.to}};
    // The axis line covers 100 pixels, so its far end is pixel 99, not 100.
    const Segment line = Axis::IsVerticalType(c.type) ? Segment{{0, 0}, {0, -99}}
                                                      : Segment{{0, 0}, {99, 0}};
    const std::vector<Segment> expected{line, tick};
    EXPECT_EQ(Describe(drawer.Segments(*axis)), Describe(expected));
}

// The case names pair the type numbers with the axis: 1 left Y, 2 right Y, 8 time X, 4 value X;
// draw types 1 inside, 2 outside and 3 cross, as in the memento test below.
INSTANTIATE_TEST_SUITE_P(
    Cases, AxisDrawerTicks,
    testing::Values(
        TickCase{"LeftCrossWidth2", 1, 2, 3, 5, false, false, false, -11, 11},
        TickCase{"LeftInsideCrossesBothStrips", 1, 1, 1, 5, true, false, true, 0, 34},
        TickCase{"LeftOutsideNeverCrossesStrips", 1, 1, 2, 5, true, false, true, -5, 0},
        TickCase{"LeftInsideBarOverCursorStrip", 1, 1, 1, 5, true, true, true, 0, 21},
        TickCase{"LeftInsideCursorOnly", 1, 1, 1, 5, false, true, true, 0, 17},
        TickCase{"RightCrossWidth3Bar", 2, 3, 3, 2, true, false, false, -24, 8},
        TickCase{"RightInsideNoStrips", 2, 1, 1, 5, false, false, false, -5, 0},
        TickCase{"RightOutside", 2, 1, 2, 5, true, false, true, 0, 5},
        TickCase{"TimeInsideWidth4", 8, 4, 1, 1, true, false, true, -35, 2},
        TickCase{"TimeOutside", 8, 1, 2, 5, true, false, true, 0, 5},
        TickCase{"TimeCross", 8, 1, 3, 5, false, false, false, -5, 5},
        TickCase{"ValueInsideAddsOnlyTheLength", 4, 1, 1, 5, true, false, true, 0, 5},
        TickCase{"ValueOutside", 4, 1, 2, 5, true, false, true, -5, 0},
        TickCase{"ValueCrossWidth5HasNoCentring", 4, 5, 3, 2, false, false, false, -10, 10}),
    [](const testing::TestParamInfo<TickCase>& info) { return std::string(info.param.name); });

// Sub ticks use the inside type and their default length 3, main ticks the default outside type of
// length 5; the segments list the line, then every sub tick, then the main ticks.
TEST(AxisDrawer, SubTicksComeBeforeMainTicksAndTypeNoneSkipsAPass)
{
    const auto axis = MakeAxis(Axis::TypeLeftY, {25.0}, {10.0, 40.0});
    AxisDrawer& drawer = *axis->GetAxisDrawer();
    drawer.SetSubscaleDrawType(AxisDrawer::DrawInside);
    const std::vector<Segment> both{{{0, 0}, {0, -99}},
                                    {{0, -10}, {3, -10}},
                                    {{0, -40}, {3, -40}},
                                    {{-5, -25}, {0, -25}}};
    EXPECT_EQ(Describe(drawer.Segments(*axis)), Describe(both));

    // DrawNone skips a whole pass, leaving only the axis line.
    drawer.SetScaleDrawType(AxisDrawer::DrawNone);
    drawer.SetSubscaleDrawType(AxisDrawer::DrawNone);
    const std::vector<Segment> lineOnly{{{0, 0}, {0, -99}}};
    EXPECT_EQ(Describe(drawer.Segments(*axis)), Describe(lineOnly));
}

TEST(AxisDrawer, OtherAxisTypesDrawNothing)
{
    // 0x10 is none of the four axis types above, so no line, no ticks and no painted pixel result.
    const auto axis = MakeAxis(0x10, {25.0}, {});
    EXPECT_TRUE(axis->GetAxisDrawer()->Segments(*axis).empty());
    DrawerCanvas canvas(40, 40);
    axis->GetAxisDrawer()->Draw(canvas.dc(), *axis);
    EXPECT_EQ(canvas.PaintedBox(), RECT{});
}

// A tick length of INT_MAX with a pen of 3 ends at the pixel limit shifted by the pen's own
// offsets (-1 and +2) instead of overflowing.
TEST(AxisDrawer, HugeLengthsFromDocumentsSaturate)
{
    const auto axis = MakeAxis(Axis::TypeLeftY, {25.0}, {});
    AxisDrawer& drawer = *axis->GetAxisDrawer();
    drawer.SetWidth(3);
    drawer.SetScaleDrawType(AxisDrawer::DrawCross);
    drawer.SetScaleLength(INT_MAX);
    const std::vector<Segment> segments = drawer.Segments(*axis);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[1].from.x, -1 - vngGraph::PixelMath::kPixelLimit);
    EXPECT_EQ(segments[1].to.x, 2 + vngGraph::PixelMath::kPixelLimit);
}

TEST(AxisDrawer, DrawsTheLineAndTicksInAxisCoordinates)
{
    const auto axis = MakeAxis(Axis::TypeLeftY, {25.0}, {});
    DrawerCanvas canvas(80, 140);
    // Moving the window origin to (-50, -120) puts the axis origin at device pixel (50, 120); the
    // tick at 25 then lies on device row 95, and the axis' 100 pixels end at row 21.
    canvas.dc()->SetWindowOrg(-50, -120); // the axis origin at (50, 120)
    axis->GetAxisDrawer()->Draw(canvas.dc(), *axis);
    canvas.dc()->SetWindowOrg(0, 0); // pixels are read in device coordinates
    EXPECT_TRUE(canvas.Painted(50, 70));   // axis line
    EXPECT_TRUE(canvas.Painted(47, 95));   // outside tick at 25
    EXPECT_FALSE(canvas.Painted(40, 95));  // beyond the tick length
    EXPECT_FALSE(canvas.Painted(53, 95));  // no inside part
    EXPECT_FALSE(canvas.Painted(50, 10));  // above the axis end
}

// For each type the line must cover pixels 0 to 99 and nothing at -1 or 100, and a tick must fill
// the 5 pixels outwards from both ends and stop at the sixth.
TEST(AxisDrawer, LineAndEndTicksMeetAtTheCorners)
{
    // Outside main ticks, 5 long, at both ends of the range: the one at the end is drawn on the
    // axis' last pixel. along: one pixel along the axis; out: one pixel of a tick away from it.
    const struct {
        const char* name;
        AxisType type;
        POINT origin;
        POINT along;
        POINT out;
    } cases[] = {
        {"left Y", Axis::TypeLeftY, {60, 120}, {0, -1}, {-1, 0}},
        {"right Y", Axis::TypeRightY, {60, 120}, {0, -1}, {1, 0}},
        {"time X", Axis::TypeTimeX, {20, 60}, {1, 0}, {0, 1}},
        {"value X", Axis::TypeValueX, {20, 60}, {1, 0}, {0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto axis = MakeAxis(c.type, {0.0, 100.0}, {});
        DrawerCanvas canvas(140, 140);
        canvas.dc()->SetWindowOrg(-c.origin.x, -c.origin.y);
        axis->GetAxisDrawer()->Draw(canvas.dc(), *axis);
        canvas.dc()->SetWindowOrg(0, 0);
        const auto painted = [&](int a, int o) {
            return canvas.Painted(c.origin.x + a * c.along.x + o * c.out.x,
                                  c.origin.y + a * c.along.y + o * c.out.y);
        };
        for (int a = 0; a < 100; ++a)
            EXPECT_TRUE(painted(a, 0)) << "line pixel " << a;
        for (const int end : {0, 99}) {
            for (int o = 1; o <= 5; ++o)
                EXPECT_TRUE(painted(end, o)) << "tick at " << end << ", pixel " << o;
            EXPECT_FALSE(painted(end, 6)) << "beyond the tick at " << end;
        }
        EXPECT_FALSE(painted(100, 0));
        EXPECT_FALSE(painted(-1, 0));
    }
}

// SetColor takes a 0x00BBGGRR colour while the pen holds ARGB: 0x00123456 becomes 0xFF563412 with
// full alpha and the red and blue bytes swapped. Repeating a value sends nothing, so four setter
// calls give only two 0x2 flags; a width of -4 is stored as 1.
TEST(AxisDrawer, ColourAndWidthNotifyOnlyOnAChange)
{
    RecordingObserver observer;
    AxisDrawer drawer(&observer);
    drawer.SetColor(0x00123456);
    EXPECT_EQ(drawer.GetPen().GetColor(), 0xFF563412u);
    EXPECT_EQ(drawer.GetColor(), 0x00123456u);
    drawer.SetColor(0x00123456);
    drawer.SetWidth(3);
    drawer.SetWidth(3);
    EXPECT_EQ(observer.flags, (std::vector<std::uint32_t>{0x2, 0x2}));
    EXPECT_EQ(drawer.GetWidth(), 3);
    drawer.SetWidth(-4);
    EXPECT_EQ(drawer.GetWidth(), 1);
}

// Writes the memento to an XML element and rebuilds it through MementoFactory, so the restore sees
// what a loaded document would give.
std::shared_ptr<Memento> ThroughXml(const Memento& memento)
{
    return vngGraph::MementoFactory::Create(*memento.ToXmlElement());
}

TEST(AxisDrawer, MementoRoundTrip)
{
    AxisDrawer drawer(nullptr);
    drawer.SetScaleDrawType(AxisDrawer::DrawInside);
    drawer.SetScaleLength(7);
    drawer.SetSubscaleDrawType(AxisDrawer::DrawCross);
    drawer.SetSubscaleLength(4);
    drawer.SetColor(0x00A0B0C0);
    drawer.SetWidth(3);
    const std::shared_ptr<Memento> saved = drawer.CreateMemento();
    EXPECT_EQ(mementoFixture::Written(*saved),
              mementoFixture::Tree("<AxisDrawer><scale_draw_type>1</scale_draw_type>"
                                   "<scale_length>7</scale_length>"
                                   "<subscale_draw_type>3</subscale_draw_type>"
                                   "<subscale_length>4</subscale_length>"
                                   "<color>0x00A0B0C0</color><witdh>3</witdh></AxisDrawer>"));

    RecordingObserver observer;
    AxisDrawer restored(&observer);
    restored.RestoreMemento(*ThroughXml(*saved));
    EXPECT_EQ(restored.GetScaleDrawType(), AxisDrawer::DrawInside);
    EXPECT_EQ(restored.GetScaleLength(), 7);
    EXPECT_EQ(restored.GetSubscaleDrawType(), AxisDrawer::DrawCross);
    EXPECT_EQ(restored.GetSubscaleLength(), 4);
    EXPECT_EQ(restored.GetColor(), 0x00A0B0C0u);
    EXPECT_EQ(restored.GetWidth(), 3);
    // Colour and width each changed, giving one 0x2 apiece, and the restore ends with a single
    // 0x4.
    EXPECT_EQ(observer.flags, (std::vector<std::uint32_t>{0x2, 0x2, 0x4}));
}

// Draw types outside the known values (7, -1) become DrawNone, a width of 0 becomes 1, and fields
// left unset keep the drawer's own values, such as the scale length 5.
TEST(AxisDrawer, RestoreTakesWhatIsPresentAndRejectsUnknownDrawTypes)
{
    AxisDrawer drawer(nullptr);
    vngGraph::AxisDrawerMemento memento;
    memento.scaleDrawType = 7;
    memento.subscaleDrawType = -1;
    memento.subscaleLength = 9;
    memento.width = 0;
    drawer.RestoreMemento(memento);
    EXPECT_EQ(drawer.GetScaleDrawType(), AxisDrawer::DrawNone);
    EXPECT_EQ(drawer.GetSubscaleDrawType(), AxisDrawer::DrawNone);
    EXPECT_EQ(drawer.GetSubscaleLength(), 9);
    EXPECT_EQ(drawer.GetScaleLength(), 5);
    EXPECT_EQ(drawer.GetColor(), 0u);
    EXPECT_EQ(drawer.GetWidth(), 1);

    RecordingObserver observer;
    AxisDrawer other(&observer);
    // An empty memento of the right kind still sends 0x4, while one of another kind is ignored
    // without any notification.
    other.RestoreMemento(vngGraph::AxisDrawerMemento{});
    EXPECT_EQ(observer.flags, std::vector<std::uint32_t>{0x4});
    observer.Clear();
    other.RestoreMemento(*mementoFixture::Load<Memento>("<AxisType>0x01</AxisType>"));
    EXPECT_TRUE(observer.flags.empty());
}

} // namespace
