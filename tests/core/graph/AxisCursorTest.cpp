#include "core/graph/AxisCursor.h"
#include "core/graph/AxisCursorDrawer.h"
#include "core/graph/edit/AxisCursorMemento.h"
#include "core/graph/edit/MementoFactory.h"
#include "tests/core/graph/DrawerCanvas.h"
#include "tests/core/graph/MementoFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

using vngGraph::AxisCursor;
using vngGraph::Glyph;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A strip of the given length along its axis, showing and allowing the same range.
void LayOut(AxisCursor& cursor, bool vertical, int length, double rangeMin, double rangeMax,
            double displayMin, double displayMax, double a, double b)
{
    cursor.SetOrientation(vertical ? 1 : 0);
    cursor.SetArea(vertical ? RECT{0, 0, 16, length} : RECT{0, 0, length, 16});
    cursor.SetRange(rangeMin, rangeMax);
    cursor.SetDisplayRange(displayMin, displayMax);
    cursor.SetCursor1(a);
    cursor.SetCursor2(b);
    cursor.Layout(0);
}

struct Span {
    LONG from;
    LONG to;
    bool operator==(const Span&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Span& s)
{
    return os << '[' << s.from << ", " << s.to << ')';
}

Span Along(const AxisCursor& cursor, const RECT& r)
{
    return cursor.IsVertical() ? Span{r.top, r.bottom} : Span{r.left, r.right};
}

struct LayoutCase {
    const char* name;
    bool vertical;
    int length;
    double rangeMin, rangeMax, displayMin, displayMax, a, b;
    int position1, position2;
    Span marker1, marker2, band;
};

const LayoutCase kLayout[] = {
    // One value per pixel: markers of 17 centred on their cursors.
    {"Flat", false, 100, 0, 100, 0, 100, 20, 70, 20, 70, {12, 29}, {62, 79}, {29, 62}},
    // Markers stay inside the pixels of the cursor range; a cursor at the range maximum gets a
    // marker whose right edge is the maximum's pixel.
    {"FlatAtTheEnds", false, 100, 0, 100, 0, 100, 0, 100, 0, 100, {0, 17}, {83, 100}, {17, 83}},
    {"FlatInsideASmallerRange", false, 100, 10, 90, 0, 100, 10, 90, 10, 90, {10, 27}, {73, 90},
     {27, 73}},
    // Two cursors at the same value: the markers coincide and the band is inverted.
    {"FlatSameValue", false, 100, 0, 100, 0, 100, 50, 50, 50, 50, {42, 59}, {42, 59}, {59, 42}},
    // Cursors shown zoomed: 2 pixels per value.
    {"FlatZoomed", false, 100, 0, 100, 25, 75, 30, 60, 10, 70, {2, 19}, {62, 79}, {19, 62}},
    // Upright: values grow upwards, so cursor A above cursor B has the smaller y.
    {"Upright", true, 100, 0, 100, 0, 100, 80, 30, 20, 70, {12, 29}, {62, 79}, {29, 62}},
    {"UprightAtTheEnds", true, 100, 0, 100, 0, 100, 100, 0, 0, 100, {0, 17}, {83, 100},
     {17, 83}},
    // A strip of no length shows the plain span per pixel; a NaN display puts every value at
    // offset 0. The markers then end at the range maximum's pixel.
    {"NoLength", false, 0, 0, 100, 0, 100, 50, 100, 0, 1, {-16, 1}, {-16, 1}, {1, -16}},
    {"NaNDisplay", false, 100, 0, 100, kNaN, kNaN, 20, 70, 0, 0, {-17, 0}, {-17, 0}, {0, -17}},
};

class AxisCursorLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(AxisCursorLayout, PositionsMarkersAndBand)
{
    const LayoutCase& c = GetParam();
    AxisCursor cursor(nullptr);
    LayOut(cursor, c.vertical, c.length, c.rangeMin, c.rangeMax, c.displayMin, c.displayMax, c.a,
           c.b);
    EXPECT_EQ(cursor.GetPosition1(), c.position1);
    EXPECT_EQ(cursor.GetPosition2(), c.position2);
    EXPECT_EQ(Along(cursor, cursor.GetMarker1()), c.marker1);
    EXPECT_EQ(Along(cursor, cursor.GetMarker2()), c.marker2);
    EXPECT_EQ(Along(cursor, cursor.GetBand()), c.band);
    // All three span the whole thickness.
    for (const RECT* r : {&cursor.GetMarker1(), &cursor.GetMarker2(), &cursor.GetBand()})
        EXPECT_EQ(c.vertical ? (Span{r->left, r->right}) : (Span{r->top, r->bottom}),
                  (Span{0, 16}));
}

INSTANTIATE_TEST_SUITE_P(Cases, AxisCursorLayout, testing::ValuesIn(kLayout),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(AxisCursor, NewStrip)
{
    AxisCursor cursor(nullptr);
    EXPECT_EQ(cursor.GetFlags(), Glyph::FlagVisible);
    EXPECT_EQ(cursor.GetOrientation(), 0);
    EXPECT_EQ(cursor.GetHighlight(), 0);
    EXPECT_EQ(cursor.GetSelection(), 0);
    EXPECT_EQ(cursor.GetMarkerLength(), 17);
    EXPECT_EQ(cursor.GetCursor1(), 0.0);
    EXPECT_EQ(cursor.GetCursor2(), 0.0);
    ASSERT_TRUE(cursor.GetDrawer());
    const LOGFONTW font = cursor.GetDrawer()->GetFont().GetLogFont();
    EXPECT_EQ(font.lfHeight, -11);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(font.lfCharSet, 128);
    EXPECT_EQ(font.lfOutPrecision, 3);
    EXPECT_EQ(font.lfClipPrecision, 2);
    EXPECT_EQ(font.lfQuality, 1);
    EXPECT_EQ(font.lfPitchAndFamily, 0x31);
    EXPECT_EQ(font.lfFaceName, QStringLiteral("Meiryo UI"));
    EXPECT_EQ(cursor.GetDrawer()->GetFrameColor(), 0xA8A8A8u);
}

TEST(AxisCursor, CursorsAreClampedIntoTheRange)
{
    RecordingObserver parent;
    AxisCursor cursor(&parent);
    cursor.SetRange(-10, 10);
    // value, what cursor A holds afterwards, whether 0x4 was sent.
    const struct {
        double value;
        double stored;
        bool notified;
    } cases[] = {
        {5, 5, true},     {5, 5, false},    {-11, -10, true}, {-1e300, -10, false},
        {10, 10, true},   {11, 10, false},  {-10, -10, true}, {0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        parent.Clear();
        cursor.SetCursor1(c.value);
        cursor.SetCursor2(c.value);
        EXPECT_EQ(cursor.GetCursor1(), c.stored);
        EXPECT_EQ(cursor.GetCursor2(), c.stored);
        if (c.notified)
            EXPECT_EQ(parent.flags, (std::vector<std::uint32_t>{0x4, 0x4}));
        else
            EXPECT_TRUE(parent.flags.empty());
    }
}

TEST(AxisCursor, DisplayRangeIsOrderedAndNotifiesOnAChange)
{
    RecordingObserver parent;
    AxisCursor cursor(&parent);
    cursor.SetDisplayRange(8, -2);
    EXPECT_EQ(cursor.GetDisplayMin(), -2.0);
    EXPECT_EQ(cursor.GetDisplayMax(), 8.0);
    EXPECT_EQ(parent.flags, (std::vector<std::uint32_t>{0x44}));
    parent.Clear();
    cursor.SetDisplayRange(-2, 8);
    EXPECT_TRUE(parent.flags.empty());
    cursor.SetDisplayRange(-2, 9);
    EXPECT_EQ(parent.flags, (std::vector<std::uint32_t>{0x44}));
}

TEST(AxisCursor, MementoRoundTripThroughXml)
{
    AxisCursor source(nullptr);
    source.SetOrientation(1);
    source.SetOrigin(17, -99);
    source.SetArea(RECT{0, 0, 16, 100});
    source.SetRange(-5, 5);
    source.SetDisplayRange(-1, 2);
    source.SetCursor1(-4.5);
    source.SetCursor2(0.125);
    source.SetFlags(0);
    const auto element = source.CreateMemento()->ToXmlElement();
    const std::shared_ptr<Memento> loaded = vngGraph::MementoFactory::Create(*element);
    ASSERT_TRUE(std::dynamic_pointer_cast<vngGraph::AxisCursorMemento>(loaded));

    RecordingObserver parent;
    AxisCursor target(&parent);
    target.RestoreMemento(*loaded);
    EXPECT_EQ(target.GetOrientation(), 1);
    EXPECT_EQ(target.GetOrigin(), (POINT{17, -99}));
    EXPECT_EQ(target.GetArea(), (RECT{0, 0, 16, 100}));
    EXPECT_EQ(target.GetRangeMin(), -5.0);
    EXPECT_EQ(target.GetRangeMax(), 5.0);
    EXPECT_EQ(target.GetDisplayMin(), -1.0);
    EXPECT_EQ(target.GetDisplayMax(), 2.0);
    EXPECT_EQ(target.GetCursor1(), -4.5);
    EXPECT_EQ(target.GetCursor2(), 0.125);
    // The restored flag word (hidden), then the layout request.
    EXPECT_EQ(target.GetFlags(), 0x4u);
    EXPECT_EQ(parent.flags, (std::vector<std::uint32_t>{0x4}));
    target.SetFlags(0);
    EXPECT_EQ(mementoFixture::Written(*target.CreateMemento()), mementoFixture::Dump(*element));
}

TEST(AxisCursor, RestoreTakesCursorsUnclampedAndOnlyAKnownOrientation)
{
    AxisCursor cursor(nullptr);
    cursor.SetRange(0, 1);
    vngGraph::AxisCursorMemento m;
    m.type = 2;
    m.cursor1 = 50.0;
    cursor.RestoreMemento(m);
    EXPECT_EQ(cursor.GetOrientation(), 0);
    EXPECT_EQ(cursor.GetCursor1(), 50.0);
    EXPECT_EQ(cursor.GetCursor2(), 0.0);
    EXPECT_EQ(cursor.GetRangeMax(), 1.0);
}

// The strip's colour where nothing is drawn over it, and whether a marker's letter is there.
class AxisCursorPicture : public testing::Test {
protected:
    AxisCursorPicture() { LayOut(cursor, false, 100, 0, 100, 0, 100, 20, 70); }

    // Dark pixels (the letter) inside the rectangle's middle, away from its frame.
    static bool HasLetter(const DrawerCanvas& canvas, const RECT& r)
    {
        for (int y = r.top + 1; y < r.bottom - 1; ++y)
            for (int x = r.left + 2; x < r.right - 2; ++x)
                if ((canvas.Pixel(x, y) & 0xFF) < 0x60)
                    return true;
        return false;
    }

    AxisCursor cursor{nullptr};
};

TEST_F(AxisCursorPicture, DrawsTheStripTheBandAndTheLetteredMarkers)
{
    DrawerCanvas normal(120, 20);
    cursor.Draw(normal.dc());
    EXPECT_EQ(normal.PaintedBox(), (RECT{0, 0, 100, 16}));
    EXPECT_EQ(normal.Pixel(12, 0), 0xA8A8A8u); // marker A's frame
    EXPECT_EQ(normal.Pixel(29, 8), 0xA8A8A8u); // the band's left frame
    EXPECT_EQ(normal.Pixel(78, 15), 0xA8A8A8u); // marker B's frame
    EXPECT_TRUE(HasLetter(normal, cursor.GetMarker1()));
    EXPECT_TRUE(HasLetter(normal, cursor.GetMarker2()));
    EXPECT_FALSE(HasLetter(normal, cursor.GetBand()));
    EXPECT_NE(normal.Pixel(90, 8), normal.Pixel(45, 8)); // strip background, band

    // Selecting both lights the band and the two markers; the background stays.
    cursor.SetSelection(AxisCursor::SelectBoth);
    DrawerCanvas selected(120, 20);
    cursor.Draw(selected.dc());
    EXPECT_NE(selected.Pixel(45, 8), normal.Pixel(45, 8));
    EXPECT_NE(selected.Pixel(14, 3), normal.Pixel(14, 3));
    EXPECT_NE(selected.Pixel(64, 3), normal.Pixel(64, 3));
    EXPECT_EQ(selected.Pixel(90, 8), normal.Pixel(90, 8));

    // The hot marker B differs from the selected one; A stays selected.
    cursor.SetHighlight(AxisCursor::HighlightMarkerBHot);
    DrawerCanvas hot(120, 20);
    cursor.Draw(hot.dc());
    EXPECT_NE(hot.Pixel(64, 3), selected.Pixel(64, 3));
    EXPECT_EQ(hot.Pixel(14, 3), selected.Pixel(14, 3));
}

TEST_F(AxisCursorPicture, MarkersOutsideTheStripAreNotDrawn)
{
    // The cursor range lies beyond the displayed part: both markers are right of the strip.
    cursor.SetRange(0, 400);
    cursor.SetCursor1(300);
    cursor.SetCursor2(350);
    cursor.Layout(0);
    DrawerCanvas canvas(120, 20);
    cursor.Draw(canvas.dc());
    const COLORREF background = canvas.Pixel(50, 8);
    for (int x = 0; x < 100; ++x)
        EXPECT_EQ(canvas.Pixel(x, 8), background) << x;
}

} // namespace
