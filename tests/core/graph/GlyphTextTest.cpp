/*
 * Tests how GlyphText places its box around its origin from the drawer's alignment and rotation,
 * its padding, and multi-line or empty text. It also tests how the glyph shares and leaves a
 * GdiDrawStr drawer, and what Paint hands that drawer. A fixed measurer makes every size simple
 * arithmetic on character counts, and a recording observer stands in for the parent to catch the
 * 0x4 notifications.
 */
#include "DrawerCanvas.h"

#include "core/graph/GdiDrawStr.h"
#include "core/graph/GlyphText.h"
#include "platform/draw/TextMeasurer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using vngGraph::GdiDrawStr;
using vngGraph::GlyphText;

// Every character 10 pixels wide, every line 20 high: a blank adds 10 to the measured width.
class GlyphTextLayout : public testing::Test {
protected:
    ScopedTextMeasurer metrics{std::make_shared<FixedTextMeasurer>(10, 20)};
    RecordingObserver parent;
};

TEST_F(GlyphTextLayout, NewGlyphHasItsOwnDrawerAndObservesIt)
{
    GlyphText text(&parent);
    ASSERT_TRUE(text.GetDrawer());
    const auto& observers = text.GetDrawer()->GetObservers();
    // The glyph must be among the drawer's observers; that is how drawer changes reach it.
    EXPECT_NE(std::find(observers.begin(), observers.end(), static_cast<vngGraph::Observer*>(&text)),
              observers.end());
    EXPECT_TRUE(text.GetText().isEmpty());
    EXPECT_EQ(text.GetPadding(), RECT{});
    EXPECT_EQ(text.GetArea(), RECT{});
    EXPECT_EQ(text.GetDrawPoint(), (POINT{0, 0}));
    EXPECT_EQ(text.GetDrawer()->GetAlignment(), 0x11);

    // A font or alignment change of the drawer reaches the glyph and its parent as a layout change.
    parent.Clear();
    text.GetDrawer()->SetAlignment(0x22);
    EXPECT_TRUE(text.GetFlags() & 0x4);
    EXPECT_EQ(parent.flags, std::vector<std::uint32_t>{0x4});
}

struct LayoutCase {
    const char* name;
    QString text;
    BYTE alignment;
    BYTE rotation;
    RECT padding;
    RECT area;
    POINT drawPoint;
};

class GlyphTextLayoutCases : public GlyphTextLayout,
                             public testing::WithParamInterface<LayoutCase> {};

TEST_P(GlyphTextLayoutCases, PlacesTheAreaAroundTheOrigin)
{
    const LayoutCase& c = GetParam();
    GlyphText text(&parent);
    text.SetText(c.text);
    text.GetDrawer()->SetAlignment(c.alignment);
    text.GetDrawer()->SetRotation(c.rotation);
    text.SetPadding(c.padding.left, c.padding.top, c.padding.right, c.padding.bottom);
    // For "abcd", 50 x 20, right-bottom ends one past the origin at {-49, -19, 1, 1}. Padding {5,
    // 6, 7, 8} widens this by 5 + 7 and 6 + 8 to {-61, -33, 1, 1} and pulls the draw point back to
    // (-7, -8). Under rotation 1 the padding turns with the text: top and bottom widen it from 20
    // to 34, left and right lengthen it from -99 to -111, and the draw point becomes (6, -5).
    text.Layout(0);
    EXPECT_EQ(text.GetArea(), c.area);
    EXPECT_EQ(text.GetDrawPoint(), c.drawPoint);
}

// Widths include the blank: "123456789" measures 100 x 20, "abcd" 50 x 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlyphTextLayoutCases,
    testing::Values(
        LayoutCase{"LeftTop", "123456789", 0x11, 0, {}, {0, 0, 100, 20}, {0, 0}},
        LayoutCase{"LeftTopPadded", "123456789", 0x11, 0, {5, 6, 7, 8}, {0, 0, 112, 34}, {5, 6}},
        // Right and bottom: the last pixel lies on the origin, the padding keeps it off the text.
        LayoutCase{"RightBottom", "abcd", 0x44, 0, {}, {-49, -19, 1, 1}, {0, 0}},
        LayoutCase{"RightBottomPadded", "abcd", 0x44, 0, {5, 6, 7, 8}, {-61, -33, 1, 1}, {-7, -8}},
        LayoutCase{"CentreMiddle", "abcd", 0x22, 0, {}, {-25, -10, 25, 10}, {0, 0}},
        // Centre and middle shift nothing: the padding only grows the area.
        LayoutCase{"CentreMiddlePadded", "abcd", 0x22, 0, {5, 6, 7, 8}, {-30, -16, 32, 18}, {0, 0}},
        LayoutCase{"TwoLines", "ab\nabcdef", 0x11, 0, {}, {0, 0, 70, 40}, {0, 0}},
        LayoutCase{"Rotation1", "123456789", 0x11, 1, {}, {0, -99, 20, 1}, {0, 0}},
        LayoutCase{"Rotation1Padded", "123456789", 0x11, 1, {5, 6, 7, 8}, {0, -111, 34, 1}, {6, -5}},
        LayoutCase{"Rotation2", "123456789", 0x11, 2, {}, {-99, -19, 1, 1}, {0, 0}},
        LayoutCase{"Rotation3Padded", "123456789", 0x11, 3, {5, 6, 7, 8}, {-33, 0, 1, 112}, {-6, 5}},
        // An empty text is one blank wide and no line high.
        LayoutCase{"EmptyText", "", 0x11, 0, {}, {0, 0, 10, 0}, {0, 0}},
        LayoutCase{"EmptyTextPadded", "", 0x11, 0, {5, 6, 7, 8}, {0, 0, 22, 14}, {5, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlyphTextLayout, CentreOfAnOddWidth)
{
    // 40 characters of width 1 plus a blank of 1: 41 wide.
    ScopedTextMeasurer narrow(std::make_shared<FixedTextMeasurer>(1, 20));
    GlyphText text(&parent);
    text.SetText(QString(40, QLatin1Char('x')));
    text.GetDrawer()->SetAlignment(0x21);
    text.Layout(0);
    // 41 has no even half: the area starts at -20 and runs 41 to 21, so the odd pixel falls right
    // of the origin.
    EXPECT_EQ(text.GetArea(), (RECT{-20, 0, 21, 20}));
    EXPECT_EQ(text.GetDrawPoint(), (POINT{0, 0}));
}

TEST_F(GlyphTextLayout, TrailingLineBreaksAreNotMeasuredButKept)
{
    const QString texts[] = {"abcd\r\n", "abcd\r\n\r\n\n", "abcd\n\r"};
    for (const QString& value : texts) {
        GlyphText text(&parent);
        text.SetText(value);
        text.Layout(0);
        // Only "abcd" is measured, 40 plus the blank for 50, on one line; trailing breaks in any
        // mix add no line.
        EXPECT_EQ(text.GetArea(), (RECT{0, 0, 50, 20})) << value.size();
        EXPECT_EQ(text.GetText(), value);
    }
}

TEST_F(GlyphTextLayout, HiddenGlyphGetsAnEmptyAreaAndKeepsItsDrawPoint)
{
    GlyphText text(&parent);
    text.SetText("abcd");
    text.GetDrawer()->SetAlignment(0x11);
    text.SetPadding(3, 4, 0, 0);
    text.Layout(0);
    ASSERT_EQ(text.GetDrawPoint(), (POINT{3, 4}));
    // Clearing FlagVisible makes Layout empty the area but keep the draw point where padding (3,
    // 4) put it.
    text.SetFlags(text.GetFlags() & ~GlyphText::FlagVisible);
    text.Layout(0);
    EXPECT_EQ(text.GetArea(), RECT{});
    EXPECT_EQ(text.GetDrawPoint(), (POINT{3, 4}));
}

TEST_F(GlyphTextLayout, AreaChangeInvalidatesOnlyWhenItDiffers)
{
    GlyphText text(&parent);
    text.SetText("abcd");
    text.Layout(0);
    parent.Clear();
    // Laying out again, or setting the same text, sends nothing; "ABCD" sends one 0x4 although it
    // measures the same 50 x 20 here.
    text.Layout(0);
    EXPECT_TRUE(parent.flags.empty());
    text.SetText("abcd");
    EXPECT_TRUE(parent.flags.empty());
    text.SetText("ABCD");
    EXPECT_EQ(parent.flags, std::vector<std::uint32_t>{0x4});
}

TEST_F(GlyphTextLayout, SharingADrawer)
{
    GlyphText text(&parent);
    auto own = text.GetDrawer();
    parent.Clear();
    // Setting the drawer it already holds is no change: there is no notification and no second
    // observer entry.
    text.SetDrawer(own);
    EXPECT_TRUE(parent.flags.empty());
    EXPECT_EQ(own->GetObservers().size(), 1u);

    auto shared = std::make_shared<GdiDrawStr>(nullptr);
    // Switching drawers detaches the glyph from the old one, attaches it to the new one and tells
    // the parent with 0x4.
    text.SetDrawer(shared);
    EXPECT_EQ(parent.flags, std::vector<std::uint32_t>{0x4});
    EXPECT_TRUE(own->GetObservers().empty());
    EXPECT_EQ(shared->GetObservers(), std::vector<vngGraph::Observer*>{&text});

    // The shared drawer's changes reach every glyph that draws with it.
    GlyphText second(&parent);
    second.SetDrawer(shared);
    parent.Clear();
    shared->SetAlignment(0x44);
    // One alignment change on the shared drawer reaches both glyphs, and each forwards its own
    // 0x4.
    EXPECT_EQ(parent.flags, (std::vector<std::uint32_t>{0x4, 0x4}));
}

TEST_F(GlyphTextLayout, DestructorLeavesTheSharedDrawer)
{
    auto shared = std::make_shared<GdiDrawStr>(nullptr);
    {
        GlyphText text(&parent);
        text.SetDrawer(shared);
        ASSERT_EQ(shared->GetObservers().size(), 1u);
    }
    EXPECT_TRUE(shared->GetObservers().empty());
    shared->SetAlignment(0x22); // would reach a destroyed glyph otherwise
}

// Records where the glyph asks for its text.
class RecordingDrawStr : public GdiDrawStr {
public:
    RecordingDrawStr() : GdiDrawStr(nullptr) {}
    // Records instead of drawing, along with the window origin at the call, to show which
    // coordinates Paint set up.
    void DrawAt(CDC* dc, const QString& text, int x, int y) override
    {
        calls.push_back({text, x, y, dc->GetWindowOrg()});
    }
    struct Call {
        QString text;
        int x;
        int y;
        POINT windowOrigin;
    };
    std::vector<Call> calls;
};

TEST_F(GlyphTextLayout, PaintDrawsTheStoredTextAtTheDrawPointInOwnCoordinates)
{
    auto drawer = std::make_shared<RecordingDrawStr>();
    GlyphText text(&parent);
    text.SetDrawer(drawer);
    text.SetText("ab\r\n");
    text.SetPadding(5, 6, 0, 0);
    text.SetOrigin(30, 40);
    text.Layout(0);
    DrawerCanvas canvas(10, 10);
    text.Paint(canvas.dc());
    // Paint calls the drawer once, with the text as stored (trailing break included), at the draw
    // point (5, 6) from the padding. The window origin at that moment is (-30, -40), the negative
    // of the glyph's origin.
    ASSERT_EQ(drawer->calls.size(), 1u);
    EXPECT_EQ(drawer->calls[0].text, QStringLiteral("ab\r\n"));
    EXPECT_EQ(drawer->calls[0].x, 5);
    EXPECT_EQ(drawer->calls[0].y, 6);
    EXPECT_EQ(drawer->calls[0].windowOrigin, (POINT{-30, -40}));
}

} // namespace
