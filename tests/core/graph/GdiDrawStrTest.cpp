#include "core/graph/GdiDrawStr.h"

#include "DrawerCanvas.h"

#include "core/base/XmlElement.h"
#include "core/graph/edit/GdiDrawStrMemento.h"
#include "core/graph/edit/GlyphMemento.h"
#include "platform/draw/TextMeasurer.h"

#include <gtest/gtest.h>

#include <memory>

using vngGraph::GdiDrawStr;

namespace {

// Remembers every notification it receives.
struct DrawerLog : vngGraph::Observer {
    // Each pair is the sender and flags of one Update call, in arrival order.
    std::vector<std::pair<vngGraph::Sender*, std::uint32_t>> calls;
    void Update(vngGraph::Sender* sender, std::uint32_t flags) override
    {
        calls.emplace_back(sender, flags);
    }
};

// Every character 20 pixels wide, every line 20 high.
class GdiDrawStrTest : public ::testing::Test {
protected:
    GdiDrawStrTest() : m_fixed(std::make_shared<FixedTextMeasurer>(20, 20)) {}

    std::uint32_t Flags() const
    {
        // ORs the flags of every recorded call and checks that each came from the fixture's
        // drawer, so repeated notifications merge into one value.
        std::uint32_t f = 0;
        for (const auto& call : owner.calls) {
            EXPECT_EQ(call.first, &drawer);
            f |= call.second;
        }
        return f;
    }

    // Declared before drawer, so the fixed measurer is in place before the drawer is built and
    // outlives it: members are built in declaration order and destroyed in reverse.
    ScopedTextMeasurer m_fixed;
    DrawerLog owner;
    GdiDrawStr drawer{&owner};
};

TEST_F(GdiDrawStrTest, StartsWithTheDefaults)
{
    EXPECT_EQ(drawer.GetObservers(), std::vector<vngGraph::Observer*>{&owner});
    EXPECT_EQ(drawer.GetFontName(), u"ＭＳ ゴシック");
    EXPECT_EQ(drawer.GetFontSize(), 16);
    EXPECT_EQ(drawer.GetFontStyle(), 0);
    EXPECT_EQ(drawer.GetAlignment(), 0x11);
    EXPECT_EQ(drawer.GetRotation(), 0);
    EXPECT_EQ(drawer.GetTextColor(), 0xC0C0C0u);
    const LOGFONTW& lf = drawer.GetLogFont();
    // A negative height asks GDI for a character height, here the font size 16.
    EXPECT_EQ(lf.lfHeight, -16);
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_EQ(lf.lfCharSet, 0x80);
    EXPECT_EQ(lf.lfOutPrecision, 3);
    EXPECT_EQ(lf.lfClipPrecision, 2);
    EXPECT_EQ(lf.lfQuality, 1);
    EXPECT_EQ(lf.lfPitchAndFamily, 0x31);
    // The created font matches the stored LOGFONTW, and building it during construction sends
    // nothing.
    EXPECT_EQ(drawer.GetFont().GetLogFont(), lf);
    EXPECT_TRUE(owner.calls.empty());
}

TEST_F(GdiDrawStrTest, NameStyleAndSizeSettersNeitherRecreateNorNotify)
{
    // The setter returns whether anything changed; style 3 sets both bold (weight 700) and italic.
    EXPECT_TRUE(drawer.SetFontStyle(3));
    EXPECT_EQ(drawer.GetLogFont().lfWeight, 700);
    EXPECT_EQ(drawer.GetLogFont().lfItalic, 1);
    EXPECT_FALSE(drawer.SetFontStyle(3));
    EXPECT_TRUE(drawer.SetFontStyle(0));
    EXPECT_EQ(drawer.GetLogFont().lfWeight, 400);
    EXPECT_EQ(drawer.GetLogFont().lfItalic, 0);

    EXPECT_FALSE(drawer.SetFontName(QStringLiteral("ＭＳ ゴシック")));
    // Face names keep only their first 31 characters, the room a LOGFONTW face name has beside its
    // terminator.
    const QString longName = QString(31, u'a') + QString(9, u'b');
    EXPECT_TRUE(drawer.SetFontName(longName));
    EXPECT_EQ(drawer.GetFontName(), QString(31, u'a'));
    EXPECT_FALSE(drawer.SetFontName(QString(31, u'a') + QStringLiteral("zzz"))); // same first 31

    EXPECT_TRUE(drawer.SetFontSize(12));
    EXPECT_EQ(drawer.GetLogFont().lfHeight, -12);
    EXPECT_FALSE(drawer.SetFontSize(12));

    EXPECT_TRUE(owner.calls.empty());
    // The font is still the one made before.
    EXPECT_EQ(drawer.GetFont().GetLogFont().lfFaceName, u"ＭＳ ゴシック");
    // RecreateFont builds the font from the edited LOGFONTW and notifies with 0x4.
    drawer.RecreateFont();
    EXPECT_EQ(drawer.GetFont().GetLogFont(), drawer.GetLogFont());
    EXPECT_EQ(Flags(), 0x4u);
}

TEST_F(GdiDrawStrTest, ChangesNotifyOnlyWhenSomethingChanged)
{
    // All four calls pass the current values, so none notifies.
    drawer.SetAlignment(0x11);
    drawer.SetTextColor(0xC0C0C0);
    drawer.SetRotation(0);
    drawer.SetLogFont(drawer.GetLogFont());
    EXPECT_TRUE(owner.calls.empty());

    // Text colour notifies with 0x2; alignment and font changes notify with 0x4.
    drawer.SetTextColor(0x123456);
    EXPECT_EQ(Flags(), 0x2u);
    owner.calls.clear();
    drawer.SetAlignment(0x22);
    EXPECT_EQ(Flags(), 0x4u);
    owner.calls.clear();

    LOGFONTW lf = drawer.GetLogFont();
    lf.lfUnderline = 1;
    // Unlike the name, style and size setters, SetLogFont rebuilds the font at once.
    drawer.SetLogFont(lf);
    EXPECT_EQ(Flags(), 0x4u);
    EXPECT_EQ(drawer.GetFont().GetLogFont().lfUnderline, 1);
}

TEST_F(GdiDrawStrTest, RotationTurnsTheFontAndNotifies)
{
    drawer.SetRotation(2);
    EXPECT_EQ(drawer.GetRotation(), 2);
    // Code 2 is a half turn: escapement is in tenths of a degree, so 1800, while the orientation
    // stays 0.
    EXPECT_EQ(drawer.GetLogFont().lfEscapement, 1800);
    EXPECT_EQ(drawer.GetLogFont().lfOrientation, 0);
    EXPECT_FALSE(owner.calls.empty());
    EXPECT_EQ(Flags(), 0x4u);
    owner.calls.clear();
    drawer.SetRotation(2);
    EXPECT_TRUE(owner.calls.empty());

    const struct {
        BYTE code;
        LONG escapement;
    } cases[] = {{1, 900}, {3, 2700}, {0, 0}, {7, 0}};
    // Each code n from 0 to 3 gives n x 900; code 7, outside that range, gives 0.
    for (const auto& c : cases) {
        drawer.SetRotation(c.code);
        EXPECT_EQ(drawer.GetLogFont().lfEscapement, c.escapement);
    }
}

TEST_F(GdiDrawStrTest, MeasureCutsAtLineFeeds)
{
    CDC screen;
    std::vector<GdiDrawStr::Line> lines;
    // Two lines, because the trailing line feed adds none: the width is the widest line, 2 x 20 =
    // 40, and the height is 2 x 20 = 40.
    EXPECT_TRUE(EqualRect(drawer.Measure(&screen, QStringLiteral("a\nbc\n"), &lines), (RECT{0, 0, 40, 40})));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, u"a");
    EXPECT_EQ(lines[0].width, 20);
    EXPECT_EQ(lines[0].height, 20);
    EXPECT_EQ(lines[1].text, u"bc");
    EXPECT_EQ(lines[1].width, 40);

    lines.clear();
    // Empty text gives no lines and an empty rectangle.
    EXPECT_TRUE(EqualRect(drawer.Measure(&screen, QString(), &lines), (RECT{0, 0, 0, 0})));
    EXPECT_TRUE(lines.empty());

    // A carriage return stays in its line; an empty line is one line high.
    lines.clear();
    // The lines are "a\r" (40 wide), an empty one and "b", so the block is 40 wide and 3 x 20 = 60
    // high.
    EXPECT_TRUE(EqualRect(drawer.Measure(&screen, QStringLiteral("a\r\n\nb"), &lines), (RECT{0, 0, 40, 60})));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, u"a\r");
    EXPECT_EQ(lines[1].width, 0);
    EXPECT_EQ(lines[1].height, 20);

    // An italic font gets a blank at the end of every line.
    drawer.SetFontStyle(1);
    drawer.RecreateFont();
    lines.clear();
    // With the added blank the widths become 40 and 60.
    EXPECT_TRUE(EqualRect(drawer.Measure(&screen, QStringLiteral("a\nbc"), &lines), (RECT{0, 0, 60, 40})));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, u"a ");
    EXPECT_EQ(lines[1].text, u"bc ");

    // Without a list only the rectangle; the DC's font comes back.
    const CFont before = screen.GetCurrentFont();
    // Italic is still on, so "abc" gains a blank and measures 4 x 20 = 80.
    EXPECT_TRUE(EqualRect(drawer.Measure(&screen, QStringLiteral("abc"), nullptr), (RECT{0, 0, 80, 20})));
    EXPECT_EQ(screen.GetCurrentFont(), before);
}

// The leftmost ink column in a band of rows; -1 when the band has no ink.
int InkLeft(const DrawerCanvas& canvas, int top, int bottom, int width)
{
    // Scans column by column from the left, so the first hit is the leftmost painted column within
    // rows top to bottom - 1.
    for (int x = 0; x < width; ++x)
        for (int y = top; y < bottom; ++y)
            if (canvas.Painted(x, y))
                return x;
    return -1;
}

TEST_F(GdiDrawStrTest, DrawAtCentresEveryLineOnTheAnchor)
{
    DrawerCanvas canvas(200, 120);
    drawer.SetTextColor(RGB(0, 0, 0));
    drawer.SetAlignment(0x22);
    // "W" is 20 wide, "WWW" 60; the block is 40 high, its top 20 above the anchor.
    drawer.DrawAt(canvas.dc(), QStringLiteral("W\nWWW"), 100, 60);
    // The first line spans rows 40 to 60 and starts at 100 - 20 / 2 = 90; the second spans rows 60
    // to 80 and starts at 100 - 60 / 2 = 70.
    const int first = InkLeft(canvas, 40, 60, 200);
    const int second = InkLeft(canvas, 60, 80, 200);
    // Glyphs may reach a pixel beyond their box (bearing, anti-aliasing).
    EXPECT_GE(first, 89);
    EXPECT_LE(first, 93);
    EXPECT_GE(second, 69);
    EXPECT_LE(second, 73);
    EXPECT_EQ(InkLeft(canvas, 0, 40, 200), -1);
    EXPECT_EQ(InkLeft(canvas, 80, 120, 200), -1);
}

TEST_F(GdiDrawStrTest, DrawAtRightBottomEndsAtTheAnchor)
{
    DrawerCanvas canvas(200, 120);
    drawer.SetTextColor(RGB(0, 0, 0));
    drawer.SetAlignment(0x44);
    drawer.DrawAt(canvas.dc(), QStringLiteral("WW"), 100, 60);
    // The line box is (61, 41) to (101, 61): its last pixel is at the anchor.
    const RECT ink = canvas.PaintedBox();
    ASSERT_FALSE(IsRectEmpty(ink));
    // Ink may start a pixel before 61 or a few after it, but it stays within the box's rows.
    EXPECT_GE(ink.left, 60);
    EXPECT_LE(ink.left, 64);
    EXPECT_GE(ink.top, 41);
    EXPECT_LE(ink.bottom, 61);
}

TEST_F(GdiDrawStrTest, DrawAtTurnsLinesWithTheRotation)
{
    DrawerCanvas canvas(200, 120);
    drawer.SetTextColor(RGB(0, 0, 0));
    drawer.SetRotation(1);
    drawer.DrawAt(canvas.dc(), QStringLiteral("WW"), 50, 80);
    // The 40 x 20 line box turned a quarter counter-clockwise about the anchor.
    const RECT ink = canvas.PaintedBox();
    ASSERT_FALSE(IsRectEmpty(ink));
    // A quarter turn makes the box 20 wide and 40 high, about columns 50 to 70 and rows 40 to 80.
    EXPECT_GE(ink.left, 49);
    EXPECT_LE(ink.right, 71);
    EXPECT_GE(ink.top, 39);
    EXPECT_LE(ink.bottom, 81);
}

TEST_F(GdiDrawStrTest, DrawLeftBottomPlacesTheTextAtTheBottomAndRemovesTheClip)
{
    DrawerCanvas canvas(200, 160);
    CDC* dc = canvas.dc();
    // Logical (0, 0) maps to device (5, 5), so the device pixels read below are shifted by 5.
    dc->SetWindowOrg(-5, -5);
    dc->SetBkMode(OPAQUE);
    dc->SetTextColor(RGB(1, 2, 3));
    const CFont font = dc->GetCurrentFont();
    drawer.SetTextColor(RGB(0, 0, 0));
    drawer.SetAlignment(0x14);
    // The arguments are the rectangle's left, top, right and bottom; the line ends at row 120
    // because the bottom is 120.
    drawer.Draw(dc, QStringLiteral("WW"), 10, 20, 150, 120);
    CRgn clip;
    // After Draw the DC has no clip region at all, and the background mode, text colour and font
    // set above are as they were.
    EXPECT_EQ(dc->GetClipRgn(clip), 0);
    EXPECT_EQ(dc->GetBkMode(), OPAQUE);
    EXPECT_EQ(dc->GetTextColor(), RGB(1, 2, 3));
    EXPECT_EQ(dc->GetCurrentFont(), font);
    // The one 20-pixel line lies in logical rows 100 to 120, device rows 105 to 125.
    dc->SetWindowOrg(0, 0);
    const RECT ink = canvas.PaintedBox();
    ASSERT_FALSE(IsRectEmpty(ink));
    EXPECT_GE(ink.top, 105);
    EXPECT_LE(ink.bottom, 125);
    // The left edge 10 becomes 10 + 5 = 15 in device pixels, with slack for the glyph.
    EXPECT_GE(ink.left, 14);
    EXPECT_LE(ink.left, 18);
}

TEST_F(GdiDrawStrTest, DrawMiddleCentresTheWrappedBlock)
{
    DrawerCanvas canvas(200, 160);
    drawer.SetTextColor(RGB(0, 0, 0));
    drawer.SetAlignment(0x22);
    // Wraps to "WW" and "WW" in 50 pixels: 40 high, shifted (100 - 40) / 2 = 30 down.
    drawer.Draw(canvas.dc(), QStringLiteral("WW WW"), 0, 0, 50, 100);
    const RECT ink = canvas.PaintedBox();
    ASSERT_FALSE(IsRectEmpty(ink));
    EXPECT_GE(ink.top, 30);
    EXPECT_LE(ink.bottom, 70);
    // Centred across the width: (50 - 40) / 2 = 5 from the left.
    EXPECT_GE(ink.left, 4);
    EXPECT_LE(ink.right, 50);
}

TEST_F(GdiDrawStrTest, DrawTopClipsToTheRectangle)
{
    DrawerCanvas canvas(200, 160);
    drawer.SetTextColor(RGB(0, 0, 0));
    // A first line taller than the rectangle is drawn, cut at the rectangle's bottom.
    drawer.SetFontSize(40);
    drawer.RecreateFont();
    drawer.Draw(canvas.dc(), QStringLiteral("WW"), 10, 10, 100, 22);
    const RECT ink = canvas.PaintedBox();
    ASSERT_FALSE(IsRectEmpty(ink));
    EXPECT_GE(ink.left, 10);
    EXPECT_GE(ink.top, 10);
    EXPECT_EQ(ink.bottom, 22);
}

TEST_F(GdiDrawStrTest, MementoRoundTrip)
{
    LOGFONTW lf = drawer.GetLogFont();
    lf.lfFaceName = QStringLiteral("Meiryo UI");
    lf.lfHeight = -11;
    // Weight 700 alone maps to style 2, and height -11 maps to size 11, as the memento shows
    // below.
    lf.lfWeight = 700;
    drawer.SetLogFont(lf);
    drawer.SetTextColor(0x123456);
    drawer.SetAlignment(0x42);
    drawer.SetRotation(3);

    const std::shared_ptr<Memento> memento = drawer.CreateMemento();
    const auto* m = dynamic_cast<const vngGraph::GdiDrawStrMemento*>(memento.get());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(*m->textColor, 0x123456u);
    EXPECT_EQ(*m->alignment, 0x42);
    EXPECT_EQ(*m->rotation, 3);
    EXPECT_EQ(*m->fontName, u"Meiryo UI");
    EXPECT_EQ(*m->fontStyle, 2);
    EXPECT_EQ(*m->fontSize, 11);

    // Through the file form and back into a new drawer.
    const std::unique_ptr<XmlElement> element = memento->ToXmlElement();
    vngGraph::GdiDrawStrMemento loaded;
    // Going through the XML form means the restore gets only what the file form keeps.
    loaded.FromXmlElement(*element);
    DrawerLog other;
    GdiDrawStr copy(&other);
    // Restoring into a drawer with its own observer rebuilds the font, rotation 3 included, and
    // ends with a 0x4 notification.
    copy.RestoreFromMemento(loaded);
    EXPECT_EQ(copy.GetTextColor(), 0x123456u);
    EXPECT_EQ(copy.GetAlignment(), 0x42);
    EXPECT_EQ(copy.GetRotation(), 3);
    EXPECT_EQ(copy.GetFontName(), u"Meiryo UI");
    EXPECT_EQ(copy.GetFontStyle(), 2);
    EXPECT_EQ(copy.GetFontSize(), 11);
    EXPECT_EQ(copy.GetLogFont().lfEscapement, 2700);
    EXPECT_EQ(copy.GetFont().GetLogFont(), copy.GetLogFont());
    ASSERT_FALSE(other.calls.empty());
    EXPECT_EQ(other.calls.back().second, 0x4u);
}

TEST_F(GdiDrawStrTest, RestoreAppliesOnlyWhatTheMementoHolds)
{
    vngGraph::GdiDrawStrMemento partial;
    partial.fontSize = 20;
    // Only the font size is set: every other setting keeps its value, yet the font is rebuilt and
    // notifies.
    drawer.RestoreFromMemento(partial);
    EXPECT_EQ(drawer.GetFontSize(), 20);
    EXPECT_EQ(drawer.GetFont().GetLogFont().lfHeight, -20);
    EXPECT_EQ(drawer.GetFontName(), u"ＭＳ ゴシック");
    EXPECT_EQ(drawer.GetTextColor(), 0xC0C0C0u);
    EXPECT_EQ(Flags(), 0x4u);

    // An empty memento still recreates and notifies.
    owner.calls.clear();
    drawer.RestoreFromMemento(vngGraph::GdiDrawStrMemento());
    EXPECT_EQ(owner.calls.size(), 1u);

    // Another kind is ignored.
    owner.calls.clear();
    vngGraph::GlyphMemento other;
    other.flags = 0u;
    // A memento of another kind is ignored entirely: nothing changes and nothing notifies.
    drawer.RestoreFromMemento(other);
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_EQ(drawer.GetFontSize(), 20);
}

} // namespace
