#include "core/graph/PixelMath.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/ScrollBarDrawer.h"
#include "core/graph/edit/GlyphIntMemento.h"
#include "core/graph/edit/MementoFactory.h"
#include "core/graph/edit/ScrollBarMemento.h"
#include "tests/core/graph/DrawerCanvas.h"
#include "tests/core/graph/MementoFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>

namespace {

using vngGraph::Glyph;
using vngGraph::ScrollBar;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// How far a thumb whose end saturated at PixelMath::kPixelLimit is pushed back on a bar of 100.
constexpr int kBack = vngGraph::PixelMath::kPixelLimit + 16 - 84;

// A bar of the given length along its axis, laid out from the ranges.
void LayOut(ScrollBar& bar, bool vertical, int length, double rangeMin, double rangeMax,
            double displayMin, double displayMax)
{
    bar.SetOrientation(vertical ? 1 : 0);
    bar.SetArea(vertical ? RECT{0, 0, 16, length} : RECT{0, 0, length, 16});
    bar.SetRange(rangeMin, rangeMax);
    bar.SetDisplayRange(displayMin, displayMax);
    bar.Layout(0);
}

// Where a part lies along the bar: [from, to) in x for a flat bar, in y for an upright one.
struct Span {
    LONG from;
    LONG to;
    bool operator==(const Span&) const = default;
};

Span Along(const ScrollBar& bar, int part)
{
    const RECT& r = bar.GetPart(part);
    return bar.IsVertical() ? Span{r.top, r.bottom} : Span{r.left, r.right};
}

std::ostream& operator<<(std::ostream& os, const Span& s)
{
    return os << '[' << s.from << ", " << s.to << ')';
}

struct GeometryCase {
    const char* name;
    bool vertical;
    int length;
    double rangeMin, rangeMax, displayMin, displayMax;
    int thumbStart, thumbEnd;
    // Increase button, increase pan, increase edge, centre, decrease edge, decrease pan,
    // decrease button.
    std::array<Span, ScrollBar::PartCount> parts;
};

const GeometryCase kGeometry[] = {
    // Track 68 pixels: the whole range fills it.
    {"FlatWhole", false, 100, 0, 100, 0, 100, 16, 83,
     {{{84, 100}, {84, 84}, {80, 84}, {20, 80}, {16, 20}, {16, 16}, {0, 16}}}},
    // Half of the range from its middle: 34 pixels of thumb.
    {"FlatUpperHalf", false, 100, 0, 100, 50, 100, 50, 83,
     {{{84, 100}, {84, 84}, {80, 84}, {54, 80}, {50, 54}, {16, 50}, {0, 16}}}},
    // Narrower than the minimum thumb: 12 pixels from the display minimum's pixel.
    {"FlatMinimumThumb", false, 100, 0, 100, 10, 11, 22, 33,
     {{{84, 100}, {34, 84}, {30, 34}, {26, 30}, {22, 26}, {16, 22}, {0, 16}}}},
    // A minimum thumb at the upper end is pushed back to end before the increase button.
    {"FlatMinimumThumbAtTheTop", false, 100, 0, 100, 99, 100, 72, 83,
     {{{84, 100}, {84, 84}, {80, 84}, {76, 80}, {72, 76}, {16, 72}, {0, 16}}}},
    // Shorter than 44 pixels: the thumb is fixed, the parts are laid out for 44 pixels.
    {"FlatTooShort", false, 30, 0, 100, 40, 60, 16, 27,
     {{{28, 44}, {28, 28}, {24, 28}, {20, 24}, {16, 20}, {16, 16}, {0, 16}}}},
    {"UprightWhole", true, 100, 0, 100, 0, 100, 83, 16,
     {{{0, 16}, {16, 16}, {16, 20}, {20, 80}, {80, 84}, {84, 84}, {84, 100}}}},
    // The thumb's top stops at the increase button's lower edge.
    {"UprightMinimumThumbAtTheTop", true, 100, 0, 100, 99, 100, 27, 16,
     {{{0, 16}, {16, 16}, {16, 20}, {20, 24}, {24, 28}, {28, 84}, {84, 100}}}},
    {"UprightMinimumThumbAtTheBottom", true, 100, 0, 100, 0, 1, 83, 72,
     {{{0, 16}, {16, 72}, {72, 76}, {76, 80}, {80, 84}, {84, 84}, {84, 100}}}},
    {"UprightTooShort", true, 43, 0, 100, 0, 100, 27, 16,
     {{{0, 16}, {16, 16}, {16, 20}, {20, 24}, {24, 28}, {28, 28}, {28, 44}}}},
    // Ranges from a document: an empty range or a NaN display gives a minimum thumb at the
    // start of the track; an infinite end saturates, and the thumb is pushed back from there.
    {"EmptyRange", false, 100, 5, 5, 5, 5, 16, 27,
     {{{84, 100}, {28, 84}, {24, 28}, {20, 24}, {16, 20}, {16, 16}, {0, 16}}}},
    {"NaNDisplay", false, 100, 0, 100, kNaN, kNaN, 16, 27,
     {{{84, 100}, {28, 84}, {24, 28}, {20, 24}, {16, 20}, {16, 16}, {0, 16}}}},
    {"InfiniteDisplayMaximum", false, 100, 0, 100, 0, kInf, 16 - kBack, 83,
     {{{84, 100}, {84, 84}, {80, 84}, {20 - kBack, 80}, {16 - kBack, 20 - kBack},
       {16, 16 - kBack}, {0, 16}}}},
};

class ScrollBarGeometry : public testing::TestWithParam<GeometryCase> {};

TEST_P(ScrollBarGeometry, ThumbAndParts)
{
    const GeometryCase& c = GetParam();
    ScrollBar bar(nullptr);
    LayOut(bar, c.vertical, c.length, c.rangeMin, c.rangeMax, c.displayMin, c.displayMax);
    EXPECT_EQ(bar.GetThumbStart(), c.thumbStart);
    EXPECT_EQ(bar.GetThumbEnd(), c.thumbEnd);
    for (int part = 0; part < ScrollBar::PartCount; ++part) {
        SCOPED_TRACE(part);
        EXPECT_EQ(Along(bar, part), c.parts[part]);
        // Every part spans the whole thickness.
        const RECT& r = bar.GetPart(part);
        EXPECT_EQ(c.vertical ? (Span{r.left, r.right}) : (Span{r.top, r.bottom}), (Span{0, 16}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollBarGeometry, testing::ValuesIn(kGeometry),
                         [](const testing::TestParamInfo<GeometryCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ScrollBar, HitTestFindsTheFirstPartInPartOrder)
{
    ScrollBar bar(nullptr);
    LayOut(bar, false, 100, 0, 100, 50, 100);
    const struct {
        POINT point;
        int part;
    } cases[] = {
        {{0, 0}, ScrollBar::PartDecreaseButton},  {{15, 15}, ScrollBar::PartDecreaseButton},
        {{16, 8}, ScrollBar::PartDecreasePan},    {{49, 8}, ScrollBar::PartDecreasePan},
        {{50, 8}, ScrollBar::PartDecreaseEdge},   {{54, 8}, ScrollBar::PartCenterButton},
        {{79, 8}, ScrollBar::PartCenterButton},   {{80, 8}, ScrollBar::PartIncreaseEdge},
        {{84, 8}, ScrollBar::PartIncreaseButton}, {{99, 8}, ScrollBar::PartIncreaseButton},
        {{100, 8}, -1}, {{50, 16}, -1}, {{-1, 8}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ',' << c.point.y);
        EXPECT_EQ(bar.HitTestPart(c.point), c.part);
    }

    // Upright: the increase button is on top.
    LayOut(bar, true, 100, 0, 100, 0, 100);
    EXPECT_EQ(bar.HitTestPart(POINT{8, 0}), ScrollBar::PartIncreaseButton);
    EXPECT_EQ(bar.HitTestPart(POINT{8, 16}), ScrollBar::PartIncreaseEdge);
    EXPECT_EQ(bar.HitTestPart(POINT{8, 50}), ScrollBar::PartCenterButton);
    EXPECT_EQ(bar.HitTestPart(POINT{8, 83}), ScrollBar::PartDecreaseEdge);
    EXPECT_EQ(bar.HitTestPart(POINT{8, 99}), ScrollBar::PartDecreaseButton);
}

TEST(ScrollBar, NewBar)
{
    ScrollBar bar(nullptr);
    EXPECT_EQ(bar.GetFlags(), Glyph::FlagVisible);
    EXPECT_EQ(bar.GetOrientation(), 0);
    EXPECT_EQ(bar.GetHighlight(), 0);
    EXPECT_EQ(bar.GetViewMode(), 0);
    EXPECT_EQ(bar.GetButtonLength(), 16);
    EXPECT_EQ(bar.GetEdgeLength(), 4);
    EXPECT_EQ(bar.GetMinimumBody(), 4);
    EXPECT_EQ(bar.GetMinimumLength(), 44);
    ASSERT_TRUE(bar.GetDrawer());
    EXPECT_EQ(bar.GetDrawer()->GetFrameColor(), 0xA8A8A8u);
    EXPECT_EQ(bar.GetDrawer()->GetLightColor(), 0xFFFFFFu);
    EXPECT_EQ(bar.GetDrawer()->GetDarkColor(), 0xC0C0C0u);
}

TEST(ScrollBar, ViewModeSetsTheVisibilityBits)
{
    // From mode `from`, then mode `to`: the flag bits 0x1 and 0x11 and whether 0x44 was sent.
    const struct {
        int from;
        int to;
        std::uint32_t bits;
        bool notified;
    } cases[] = {
        {0, 1, 0x01, true},  {0, 2, 0x10, true},  {1, 0, 0x00, true},  {1, 2, 0x10, true},
        {2, 0, 0x00, true},  {2, 1, 0x01, true},  {1, 1, 0x01, false}, {2, 2, 0x10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        RecordingObserver parent;
        ScrollBar bar(&parent);
        bar.SetViewMode(c.from);
        bar.SetFlags(bar.GetFlags() & 0x11);
        parent.Clear();
        bar.SetViewMode(c.to);
        EXPECT_EQ(bar.GetViewMode(), c.to);
        EXPECT_EQ(bar.GetFlags() & 0x11u, c.bits);
        if (c.notified) {
            ASSERT_EQ(parent.flags.size(), 1u);
            EXPECT_EQ(parent.flags[0], 0x44u);
            EXPECT_EQ(bar.GetFlags() & 0x44u, 0x44u);
        } else {
            EXPECT_TRUE(parent.flags.empty());
        }
    }
}

TEST(ScrollBar, UnknownViewModeIsABrokenInvariant)
{
    RecordingObserver parent;
    ScrollBar bar(&parent);
    bar.SetViewMode(1);
    parent.Clear();
    for (int mode : {-1, 3}) {
        EXPECT_EQ(mementoFixture::SeriousErrorMessage([&] { bar.SetViewMode(mode); }),
                  "serious error:ScrollBar(217)");
        EXPECT_EQ(bar.GetViewMode(), 1);
        EXPECT_EQ(bar.GetFlags() & 0x11u, 0x01u);
    }
    EXPECT_TRUE(parent.flags.empty());
}

TEST(ScrollBar, MementoRoundTripThroughXml)
{
    ScrollBar source(nullptr);
    source.SetViewMode(2);
    source.SetOrientation(1);
    source.SetOrigin(3, -40);
    source.SetArea(RECT{0, 0, 16, 120});
    source.SetRange(-1.5, 1e300);
    source.SetDisplayRange(0.25, 7.0);
    const auto element = source.CreateMemento()->ToXmlElement();
    const std::shared_ptr<Memento> loaded = vngGraph::MementoFactory::Create(*element);
    ASSERT_TRUE(std::dynamic_pointer_cast<vngGraph::ScrollBarMemento>(loaded));

    RecordingObserver parent;
    ScrollBar target(&parent);
    target.RestoreMemento(*loaded);
    EXPECT_EQ(target.GetFlags(), source.GetFlags());
    EXPECT_EQ(target.GetOrientation(), 1);
    EXPECT_EQ(target.GetOrigin(), (POINT{3, -40}));
    EXPECT_EQ(target.GetArea(), (RECT{0, 0, 16, 120}));
    EXPECT_EQ(target.GetRangeMin(), -1.5);
    EXPECT_EQ(target.GetRangeMax(), 1e300);
    EXPECT_EQ(target.GetDisplayMin(), 0.25);
    EXPECT_EQ(target.GetDisplayMax(), 7.0);
    // The view mode does not travel; restoring notifies nobody.
    EXPECT_EQ(target.GetViewMode(), 0);
    EXPECT_TRUE(parent.flags.empty());
    EXPECT_EQ(mementoFixture::Written(*target.CreateMemento()), mementoFixture::Dump(*element));
}

TEST(ScrollBar, RestoreTakesOnlyWhatIsPresentAndAKnownOrientation)
{
    ScrollBar bar(nullptr);
    bar.SetOrientation(1);
    bar.SetRange(1, 2);
    bar.SetDisplayRange(1, 2);
    bar.SetFlags(0x11);

    vngGraph::ScrollBarMemento m;
    m.type = 7;
    m.displayMax = 1.5;
    bar.RestoreMemento(m);
    EXPECT_EQ(bar.GetOrientation(), 1);
    EXPECT_EQ(bar.GetFlags(), 0x11u);
    EXPECT_EQ(bar.GetRangeMin(), 1.0);
    EXPECT_EQ(bar.GetRangeMax(), 2.0);
    EXPECT_EQ(bar.GetDisplayMin(), 1.0);
    EXPECT_EQ(bar.GetDisplayMax(), 1.5);
    m.type = 0;
    bar.RestoreMemento(m);
    EXPECT_EQ(bar.GetOrientation(), 0);

    // Another kind of memento changes nothing.
    vngGraph::GlyphIntMemento other;
    other.area = RECT{1, 2, 3, 4};
    bar.RestoreMemento(other);
    EXPECT_EQ(bar.GetArea(), (RECT{}));
}

TEST(ScrollBar, DrawsItsPartsAtItsOrigin)
{
    ScrollBar bar(nullptr);
    LayOut(bar, false, 100, 0, 100, 50, 100);
    DrawerCanvas normal(120, 20);
    bar.Draw(normal.dc());
    EXPECT_EQ(normal.PaintedBox(), (RECT{0, 0, 100, 16}));
    // Frames of the raised parts, a black arrow in each button.
    EXPECT_EQ(normal.Pixel(0, 0), 0xA8A8A8u);
    EXPECT_EQ(normal.Pixel(50, 8), 0xA8A8A8u); // left edge of the decrease edge
    EXPECT_EQ(normal.Pixel(99, 15), 0xA8A8A8u);
    EXPECT_EQ(normal.Pixel(7, 8), 0u);
    EXPECT_EQ(normal.Pixel(92, 8), 0u);

    // The hot centre button and the pressed decrease pan look different; the rest does not.
    bar.SetHighlight(2 * ScrollBar::PartCenterButton + 1);
    DrawerCanvas hot(120, 20);
    bar.Draw(hot.dc());
    EXPECT_NE(hot.Pixel(65, 8), normal.Pixel(65, 8));
    EXPECT_EQ(hot.Pixel(30, 8), normal.Pixel(30, 8));
    bar.SetHighlight(2 * ScrollBar::PartDecreasePan + 2);
    DrawerCanvas pressed(120, 20);
    bar.Draw(pressed.dc());
    EXPECT_NE(pressed.Pixel(30, 8), normal.Pixel(30, 8));
    EXPECT_EQ(pressed.Pixel(65, 8), normal.Pixel(65, 8));

    // The upright bar shows its arrows in its top and bottom buttons.
    LayOut(bar, true, 100, 0, 100, 0, 100);
    bar.SetHighlight(0);
    DrawerCanvas upright(20, 120);
    bar.Draw(upright.dc());
    EXPECT_EQ(upright.PaintedBox(), (RECT{0, 0, 16, 100}));
    EXPECT_EQ(upright.Pixel(8, 7), 0u);
    EXPECT_EQ(upright.Pixel(8, 92), 0u);
}

TEST(ScrollBar, DrawsNothingWithoutAnArea)
{
    ScrollBar bar(nullptr);
    bar.Layout(0);
    DrawerCanvas canvas(50, 20);
    bar.Draw(canvas.dc());
    EXPECT_EQ(canvas.PaintedBox(), (RECT{}));
}

} // namespace
