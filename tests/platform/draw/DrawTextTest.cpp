/*
 * Checks the DrawText and TextOut paths of CDC, along with the font mapping and text measurer they
 * rely on. The DrawTextTest fixture swaps in a fixed measurer for its whole lifetime, so every
 * layout can be worked out by hand. It then draws into a white 200 × 100 bitmap selected into a
 * memory DC. Results are read either as the rectangle that DT_CALCRECT returns or as the bounding
 * box of the inked pixels. The FontMapping and TextMeasurerTest cases use the real fonts and
 * measurer instead.
 */
#include "platform/draw/CDC.h"
#include "platform/draw/FontMapping.h"
#include "platform/draw/TextMeasurer.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>

#include <memory>

namespace {

// Compared against FromQColor results, which come back as COLORREF values in 0x00BBGGRR order.
constexpr COLORREF kWhite = 0xFFFFFF;

// Every character 10 pixels wide, every line 20 high, tab stops every 80 pixels.
class DrawTextTest : public ::testing::Test {
protected:
    // m_fixed is declared first, so the fixed measurer is in place before the DC exists and is
    // restored only after the DC and bitmap are destroyed.
    DrawTextTest() : m_fixed(std::make_shared<FixedTextMeasurer>(10, 20))
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(nullptr, 200, 100);
        // Starting from all white lets InkBox treat any other pixel as drawn.
        bitmap.GetImage().fill(Qt::white);
        dc.SelectObject(&bitmap);
        // With a transparent background only glyphs leave ink; tests that want the line box switch
        // to OPAQUE with a black background.
        dc.SetBkMode(TRANSPARENT);
    }
    // Deselects the bitmap so the DC no longer refers to it when the members are destroyed in
    // reverse order (dc before bitmap).
    ~DrawTextTest() override { dc.SelectObject(static_cast<CBitmap*>(nullptr)); }

    RECT Calc(const char16_t* text, RECT r, UINT format, int* answer = nullptr)
    {
        // DT_CALCRECT is always added, so r is resized rather than drawn into, and the answer is
        // the height of the laid-out text.
        const int a = dc.DrawText(QString::fromUtf16(text), &r, format | DT_CALCRECT);
        if (answer)
            *answer = a;
        return r;
    }

    // The bounding box of the non-white pixels; empty when there are none.
    RECT InkBox() const
    {
        // Stays all zero when no pixel differs from white, which IsRectEmpty then reports as
        // empty.
        RECT box{};
        bool any = false;
        const QImage& image = bitmap.GetImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (FromQColor(image.pixelColor(x, y)) == kWhite)
                    continue;
                // The first inked pixel seeds the box; later pixels only widen it, and right and
                // bottom are exclusive.
                if (!any)
                    box = RECT{x, y, x + 1, y + 1};
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
                any = true;
            }
        }
        return box;
    }

    ScopedTextMeasurer m_fixed;
    CBitmap bitmap;
    CDC dc;
};

TEST_F(DrawTextTest, CalcRectLaysOutLines)
{
    // Each case starts from RECT{5, 7, 5 + width, 7}. For example, "lines at LF, CR LF and CR"
    // gives four lines (a, bb, ccc, d): 3 × 10 = 30 wide and 4 × 20 = 80 high, hence {5, 7, 35,
    // 87}. "two tabs" puts a at 0–10, tabs to 80 and 160, then b at 160–170, so right is 175.
    struct {
        const char* name;
        const char16_t* text;
        LONG width; // of the given rectangle
        UINT format;
        RECT expected;
    } const cases[] = {
        {"single line", u"abc", 0, DT_SINGLELINE, {5, 7, 35, 27}},
        {"single line keeps breaks", u"ab\ncd", 0, DT_SINGLELINE, {5, 7, 55, 27}},
        {"lines at LF, CR LF and CR", u"a\nbb\r\nccc\rd", 0, 0, {5, 7, 35, 87}},
        {"final break starts no line", u"abc\n", 0, 0, {5, 7, 35, 27}},
        {"blank line counts", u"a\n\nb", 0, 0, {5, 7, 15, 67}},
        {"word break at blanks", u"aa bb cc", 50, DT_WORDBREAK, {5, 7, 55, 47}},
        {"blanks at the wrap are dropped", u"aaaa    bb", 50, DT_WORDBREAK, {5, 7, 45, 47}},
        {"long word stays whole", u"abcdefgh ij", 50, DT_WORDBREAK, {5, 7, 85, 47}},
        {"edit control breaks long words", u"abcdefgh ij", 50, DT_WORDBREAK | DT_EDITCONTROL, {5, 7, 55, 67}},
        {"no word break keeps lines", u"aa bb cc", 50, 0, {5, 7, 85, 27}},
        {"tabs expand to stops", u"a\tb", 0, DT_SINGLELINE | DT_EXPANDTABS, {5, 7, 95, 27}},
        {"two tabs", u"a\t\tb", 0, DT_SINGLELINE | DT_EXPANDTABS, {5, 7, 175, 27}},
        {"tabs as characters", u"a\tb", 0, DT_SINGLELINE, {5, 7, 35, 27}},
        {"prefix marks vanish", u"&File", 0, DT_SINGLELINE, {5, 7, 45, 27}},
        {"doubled prefix is one ampersand", u"a&&b", 0, DT_SINGLELINE, {5, 7, 35, 27}},
        {"no prefix keeps them", u"a&&b", 0, DT_SINGLELINE | DT_NOPREFIX, {5, 7, 45, 27}},
        {"nothing fits", u" ab", 0, DT_WORDBREAK, {5, 7, 25, 47}},
        {"empty single line", u"", 0, DT_SINGLELINE, {5, 7, 5, 27}},
        {"empty text", u"", 0, 0, {5, 7, 5, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A zero width leaves only forced breaks; a width of 50 fits five characters, so "abcdefgh
        // ij" with DT_EDITCONTROL splits into abcde, fgh and ij: three lines, bottom 67.
        const RECT r = Calc(c.text, RECT{5, 7, 5 + c.width, 7}, c.format);
        EXPECT_TRUE(EqualRect(r, c.expected))
            << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST_F(DrawTextTest, AnswersTheHeightOrTheBottomOffset)
{
    int answer = 0;
    // Three lines at 20 each: the answer is the height, 60.
    Calc(u"a\nb\nc", RECT{0, 0, 100, 100}, 0, &answer);
    EXPECT_EQ(answer, 60);
    RECT r{0, 10, 100, 60};
    // In a rectangle 50 high from top 10, the centred 20-pixel line starts at 10 + 15 = 25 and
    // ends at 45; the answer is the offset of that bottom from the rectangle's top, 45 − 10.
    EXPECT_EQ(dc.DrawText(QStringLiteral("a"), &r, DT_SINGLELINE | DT_VCENTER), 35); // top 25
    EXPECT_EQ(dc.DrawText(QStringLiteral("a"), &r, DT_SINGLELINE | DT_BOTTOM), 50);  // top 40
    // Empty single-line text still counts as one line of height 20.
    EXPECT_EQ(dc.DrawText(QString(), &r, DT_SINGLELINE), 20);
}

TEST_F(DrawTextTest, AlignsLinesHorizontally)
{
    // "ab" is 20 wide in a 100-wide rectangle starting at 20, so centring gives 20 + 40 = 60 and
    // right alignment gives 120 − 20 = 100.
    struct {
        UINT format;
        LONG left; // of the line's box
    } const cases[] = {{DT_LEFT, 20}, {DT_CENTER, 60}, {DT_RIGHT, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        bitmap.GetImage().fill(Qt::white);
        dc.SetBkMode(OPAQUE);
        dc.SetBkColor(RGB(0, 0, 0));
        RECT r{20, 10, 120, 60};
        dc.DrawText(QStringLiteral("ab"), &r, c.format | DT_SINGLELINE);
        // The opaque background shows the line's box: 20 wide, 20 high.
        EXPECT_TRUE(EqualRect(InkBox(), (RECT{c.left, 10, c.left + 20, 30})));
    }
}

TEST_F(DrawTextTest, ClipsToTheRectangleUnlessAskedNotTo)
{
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(RGB(0, 0, 0));
    // "abcdef" is 60 wide, more than the rectangle's 25. The ink stops at the right edge 35 unless
    // DT_NOCLIP lets it run to 10 + 60 = 70.
    RECT r{10, 10, 35, 50};
    dc.DrawText(QStringLiteral("abcdef"), &r, DT_SINGLELINE);
    EXPECT_TRUE(EqualRect(InkBox(), (RECT{10, 10, 35, 30})));
    bitmap.GetImage().fill(Qt::white);
    dc.DrawText(QStringLiteral("abcdef"), &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_TRUE(EqualRect(InkBox(), (RECT{10, 10, 70, 30})));
}

TEST_F(DrawTextTest, EditControlLeavesOutAPartlyVisibleLastLine)
{
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(RGB(0, 0, 0));
    RECT r{0, 0, 100, 35}; // the second line would end at 40
    // The second line would cover rows 20–40 but the rectangle ends at 35. DT_EDITCONTROL drops
    // that line, while format 0 draws it clipped at 35.
    dc.DrawText(QStringLiteral("a\nb"), &r, DT_EDITCONTROL);
    EXPECT_TRUE(EqualRect(InkBox(), (RECT{0, 0, 10, 20})));
    bitmap.GetImage().fill(Qt::white);
    dc.DrawText(QStringLiteral("a\nb"), &r, 0);
    EXPECT_TRUE(EqualRect(InkBox(), (RECT{0, 0, 10, 35})));
}

TEST_F(DrawTextTest, TextAppearsWithTheTextColourInsideItsLine)
{
    LOGFONTW lf;
    lf.lfHeight = -16;
    lf.lfWeight = FW_BOLD;
    // A Japanese face name exercises the face mapping when a real font draws the glyphs.
    lf.lfFaceName = QStringLiteral("ＭＳ ゴシック");
    ScopedSelectObject<CFont> font(dc, CFont(lf));
    dc.SetTextColor(RGB(255, 0, 0));
    RECT r{30, 20, 200, 100};
    dc.DrawText(QStringLiteral("WWW"), &r, DT_SINGLELINE | DT_NOPREFIX);
    const RECT ink = InkBox();
    ASSERT_FALSE(IsRectEmpty(ink));
    EXPECT_GE(ink.left, 30);
    EXPECT_GE(ink.top, 20);
    EXPECT_LE(ink.bottom, 40);
    // RGB keeps red in the low byte, so masking with 0xFF checks that the stroke pixel one column
    // inside the ink is full red.
    EXPECT_EQ(FromQColor(bitmap.GetImage().pixelColor(ink.left + 1, (ink.top + ink.bottom) / 2)) & 0xFF, 0xFFu);
}

TEST_F(DrawTextTest, TextOutTurnsByTheEscapement)
{
    LOGFONTW lf;
    lf.lfHeight = -16;
    // The escapement is in tenths of a degree: 900 is a quarter turn.
    lf.lfEscapement = 900;
    ScopedSelectObject<CFont> font(dc, CFont(lf));
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(RGB(0, 0, 0));
    dc.TextOut(50, 80, QStringLiteral("abc"));
    // Turned a quarter counter-clockwise about (50, 80): the 30 x 20 line box runs upwards, its
    // top edge on the left.
    EXPECT_TRUE(EqualRect(InkBox(), (RECT{50, 50, 70, 80})));
}

TEST(FontMapping, JapaneseFacesDrawWithTheInstalledCjkFaces)
{
    // Known Japanese faces map to installed Noto faces; an unknown name comes back unchanged.
    EXPECT_EQ(SubstituteFaceName(QStringLiteral("ＭＳ ゴシック")), u"Noto Sans Mono CJK JP");
    EXPECT_EQ(SubstituteFaceName(QStringLiteral("Meiryo UI")), u"Noto Sans CJK JP");
    EXPECT_EQ(SubstituteFaceName(QStringLiteral("ＭＳ 明朝")), u"Noto Serif CJK JP");
    EXPECT_EQ(SubstituteFaceName(QStringLiteral("DejaVu Sans")), u"DejaVu Sans");

    LOGFONTW lf;
    lf.lfHeight = -16;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = 1;
    lf.lfFaceName = QStringLiteral("ＭＳ ゴシック");
    // A negative lfHeight becomes the pixel size, 16. The family check needs the Noto face
    // installed.
    const QFont font = ToQFont(lf);
    EXPECT_EQ(font.pixelSize(), 16);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.italic());
    EXPECT_EQ(QFontInfo(font).family(), u"Noto Sans Mono CJK JP");

    // A positive height is the cell: ascent plus descent.
    lf.lfHeight = 20;
    // Allows one pixel, since the font's metrics round the cell height.
    EXPECT_NEAR(QFontMetrics(ToQFont(lf)).height(), 20, 1);
}

// Fonts and widths are remembered per thread and per description: each answer must stay the one
// of its own font, also once more fonts or texts were used than are kept.
TEST(FontMapping, RememberedFontsAndWidthsBelongToTheirDescription)
{
    LOGFONTW small;
    small.lfHeight = -10;
    LOGFONTW large = small;
    large.lfHeight = -30;
    const QString text = QStringLiteral("12.50");
    const int smallWidth = QFontMetrics(ToQFont(small)).horizontalAdvance(text);
    const int largeWidth = QFontMetrics(ToQFont(large)).horizontalAdvance(text);
    ASSERT_LT(smallWidth, largeWidth);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(FontTextWidth(small, text), smallWidth);
        EXPECT_EQ(FontTextWidth(large, text), largeWidth);
        EXPECT_EQ(ToQFont(large).pixelSize(), 30);
    }
    // More descriptions than are kept push the first out; it comes back the same.
    for (int h = 1; h <= 40; ++h) {
        LOGFONTW other = small;
        // Forty further descriptions, with heights 41 to 80, each of which must still yield its
        // own pixel size.
        other.lfHeight = -h - 40;
        EXPECT_EQ(ToQFont(other).pixelSize(), h + 40);
    }
    EXPECT_EQ(FontTextWidth(small, text), smallWidth);
    // More texts than are kept, and a text longer than those kept.
    for (int i = 0; i < 5000; ++i)
        FontTextWidth(small, QString::number(i));
    EXPECT_EQ(FontTextWidth(small, text), smallWidth);
    // One hundred digits, longer than any text remembered above, still measured exactly.
    const QString longText(100, u'8');
    EXPECT_EQ(FontTextWidth(small, longText), QFontMetrics(ToQFont(small)).horizontalAdvance(longText));
}

TEST(FontMapping, TheStoredDescriptionNeverChanges)
{
    LOGFONTW lf;
    lf.lfHeight = -11;
    lf.lfFaceName = QStringLiteral("Meiryo UI");
    LOGFONTW back;
    ASSERT_TRUE(CFont(lf).GetLogFont(&back));
    EXPECT_EQ(back, lf);

    // A face name longer than the description holds is cut to 31 characters, the room a LOGFONTW
    // face name has besides its terminator.
    lf.lfFaceName = QString(40, u'x');
    ASSERT_TRUE(CFont(lf).GetLogFont(&back));
    EXPECT_EQ(back.lfFaceName, QString(31, u'x'));
}

TEST(TextMeasurerTest, ScopedReplacementComesBack)
{
    const auto original = GetTextMeasurer();
    {
        auto fixed = std::make_shared<FixedTextMeasurer>(3, 4);
        ScopedTextMeasurer scoped(fixed);
        EXPECT_EQ(GetTextMeasurer(), fixed);
        // The fixed measurer answers characters × width: 4 × 3 = 12.
        EXPECT_EQ(GetTextMeasurer()->TextWidth(LOGFONTW{}, u"abcd"), 12);
    }
    // Leaving the scope restores exactly the measurer that was installed before.
    EXPECT_EQ(GetTextMeasurer(), original);
    LOGFONTW lf;
    lf.lfHeight = -16;
    EXPECT_GT(original->TextWidth(lf, u"WWW"), original->TextWidth(lf, u"W"));
    EXPECT_GE(original->LineHeight(lf), 16);
}

} // namespace
