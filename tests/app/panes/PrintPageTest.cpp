/*
 * Tests the PrintPage base class through a minimal subclass. The tests cover its defaults, the
 * printable rectangle derived from device caps, margins and offsets, scaled font creation, frame
 * lines, buffered preview text, date placement and print-date conversion. Surface paints onto a
 * small white bitmap that is read back as a picture of '.' and '#'. PreviewSurface scales printer
 * units onto an image so colours can be counted. RecordingPage captures the last DrawText call so
 * placement is checked without pixels. PinnedZone sets TZ before each date test and restores it
 * afterwards, so results cannot depend on the machine's zone.
 */
#include "app/panes/PrintPage.h"
#include "libs/print/PrintPageInfo.h"
#include "platform/draw/TextMeasurer.h"
#include "support/QtPrinters.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// The smallest page: nothing of its own, the base's services open to the tests.
class TestPage : public PrintPage {
public:
    void OnShow() override {}
    // Prepare reports one page; the other overrides do nothing, and PageSetup returns -1.
    void Prepare(CDC*, VnPrintPageInfo* info, int) override { info->SetPageCount(1); }
    void Draw(CDC*, VnPrintPageInfo*, int) override {}
    void EndDraw(int) override {}
    int PageSetup(DEVMODE*, DEVNAMES*, int*, int*, int*, int*) override { return -1; }

    using PrintPage::DrawDateText;
    // Gives tests a switch for the buffered preview text path; BaseDefaults shows it starts at 1.
    void SetEmulateText(int on) { m_emulateText = on; }
};

// A page that records what DrawText got instead of drawing.
class RecordingPage : public TestPage {
public:
    // Each call overwrites the previous record, so only the last DrawText call is kept;
    // DrawDateText and DrawPrintDate are observed through this override.
    void DrawText(CDC*, const QString& text, RECT* r, UINT format, int preview) override
    {
        drawn = text;
        box = *r;
        drawnFormat = format;
        drawnPreview = preview;
    }
    QString drawn;
    RECT box{};
    UINT drawnFormat = 0;
    // Starts at -1 so a preview value of 0 or 1 proves DrawText was reached.
    int drawnPreview = -1;
};

// Uses the same dpi on both axes; every other cap stays zero from the value-initialised array.
vnPrint::DeviceCaps Caps(int physicalWidth, int physicalHeight, int dpi)
{
    vnPrint::DeviceCaps caps{};
    caps[vnPrint::PHYSICALWIDTH] = physicalWidth;
    caps[vnPrint::PHYSICALHEIGHT] = physicalHeight;
    caps[vnPrint::LOGPIXELSX] = dpi;
    caps[vnPrint::LOGPIXELSY] = dpi;
    return caps;
}

TEST(PrintPage, BaseDefaults)
{
    TestPage page;
    EXPECT_EQ(page.GetEmulateText(), 1);
    EXPECT_EQ(page.GetTextBufferSize(), (SIZE{0, 0}));
    // Print and PrinterSetup both return -1 here, even with null arguments.
    EXPECT_EQ(page.Print(nullptr, nullptr), -1);
    EXPECT_EQ(page.PrinterSetup(nullptr, nullptr), -1);
}

TEST(PrintPage, PrintableRectangle)
{
    struct Case {
        const char* name;
        int margins[4];  // pixels: left, top, right, bottom
        int offsetX;
        int offsetY;
        RECT expected;
    };
    // Paper is 4960 by 7016 at 100 dpi. For preview, right is 4960 - 300 = 4660 and bottom is 7016
    // - 400 = 6616. The printer case subtracts the offsets from every edge, so left is 100 - 50 =
    // 50 and top is 200 - 60 = 140. With oversized margins, right is 4960 - 3000 = 1960, left of
    // left: the rectangle comes back inverted, not clamped.
    const Case cases[] = {
        {"preview", {100, 200, 300, 400}, 0, 0, {100, 200, 4660, 6616}},
        {"printer", {100, 200, 300, 400}, 50, 60, {50, 140, 4610, 6556}},
        {"margins wider than the paper", {3000, 4000, 3000, 4000}, 0, 0, {3000, 4000, 1960, 3016}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vnPrint::PrintPageInfo info;
        // Inches at 100 dots: hundredths of an inch are pixels.
        info.SetUnit(1);
        info.SetDevice(Caps(4960, 7016, 100), c.margins[0], c.margins[1], c.margins[2], c.margins[3]);
        info.SetOffsets(c.offsetX, c.offsetY);
        TestPage page;
        RECT out{};
        // GetPrintableRect fills out and returns a reference to that same object.
        EXPECT_EQ(&page.GetPrintableRect(out, &info), &out);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(PrintPage, ScaledFontDescription)
{
    vnPrint::PrintPageInfo info;
    info.SetDevice(Caps(0, 0, 600), 0, 0, 0, 0);
    TestPage page;
    CFont font;
    // A 40-character face name checks truncation to the 31 characters the 32-element LOGFONT face
    // array can hold with its terminator.
    const QString face40 = QString(40, QChar(u'字'));
    ASSERT_TRUE(page.CreateScaledFont(&font, 100, face40, &info));
    const LOGFONTW lf = font.GetLogFont();
    // The size is in tenths of a point: 10 pt at 600 dpi gives 600 * 100 / 720 = 83.3, rounded to
    // 83.
    EXPECT_EQ(lf.lfHeight, 83);  // MulDiv(600, 100, 720): a cell height
    EXPECT_EQ(lf.lfFaceName, QString(31, QChar(u'字')));
    EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(lf.lfQuality, 6);
    EXPECT_EQ(lf.lfWeight, 0);
    EXPECT_EQ(lf.lfItalic, 0);
    EXPECT_EQ(lf.lfWidth, 0);

    ASSERT_TRUE(page.CreateScaledFont(&font, 90, QStringLiteral("Meiryo UI"), &info));
    EXPECT_EQ(font.GetLogFont().lfFaceName, QStringLiteral("Meiryo UI"));
    // 600 * 90 / 720 = 75.
    EXPECT_EQ(font.GetLogFont().lfHeight, 75);
    // A null font is refused with false.
    EXPECT_FALSE(page.CreateScaledFont(nullptr, 90, QStringLiteral("Meiryo UI"), &info));
}

// A memory DC over a white bitmap, for pixel pictures.
class Surface {
public:
    // Each pixel starts white, and lines are drawn with a one-pixel pen of colour 0, so any inked
    // pixel reads as '#'.
    Surface(int width, int height)
    {
        bitmap.CreateCompatibleBitmap(nullptr, width, height);
        bitmap.GetImage().fill(Qt::white);
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
        dc.SelectObject(CPen(PS_SOLID, 1, 0));
    }
    // Detaches the bitmap from the DC before the members are destroyed.
    ~Surface() { dc.SelectObject(static_cast<CBitmap*>(nullptr)); }

    // Any non-white pixel counts as ink, whatever its colour.
    std::string Ink() const
    {
        std::string s;
        const QImage& image = bitmap.GetImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                s += image.pixel(x, y) == qRgb(255, 255, 255) ? '.' : '#';
            s += '\n';
        }
        return s;
    }

    CBitmap bitmap;
    CDC dc;
};

TEST(PrintPage, FrameLinesPaintTheCornerWithShortRetraces)
{
    struct Case {
        const char* name;
        RECT r;
        int sides[4];
        const char* ink;
    };
    // Each case paints a 12 by 8 surface. With r = {1, 1, 10, 6}, columns 1 to 10 and rows 1 to 6
    // are inked.
    const Case cases[] = {
        // The sides lie on the rectangle's edges, right and bottom included: the right-bottom corner
        // is painted by the retraces; nothing reaches outside.
        {"all sides", {1, 1, 10, 6}, {1, 1, 1, 1},
         "............\n"
         ".##########.\n"
         ".#........#.\n"
         ".#........#.\n"
         ".#........#.\n"
         ".#........#.\n"
         ".##########.\n"
         "............\n"},
        // Sides under 8: the retraces stop at the opposite corner, not beyond.
        {"short sides", {4, 2, 7, 4}, {1, 1, 1, 1},
         "............\n"
         "............\n"
         "....####....\n"
         "....#..#....\n"
         "....####....\n"
         "............\n"
         "............\n"
         "............\n"},
        {"right and bottom", {1, 1, 10, 6}, {0, 0, 1, 1},
         "............\n"
         "..........#.\n"
         "..........#.\n"
         "..........#.\n"
         "..........#.\n"
         "..........#.\n"
         ".##########.\n"
         "............\n"},
        {"top only", {1, 1, 10, 6}, {0, 1, 0, 0},
         "............\n"
         ".#########..\n"
         "............\n"
         "............\n"
         "............\n"
         "............\n"
         "............\n"
         "............\n"},
        {"no sides", {1, 1, 10, 6}, {0, 0, 0, 0},
         "............\n"
         "............\n"
         "............\n"
         "............\n"
         "............\n"
         "............\n"
         "............\n"
         "............\n"},
    };
    // A fresh surface and page per case keep ink from one case out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface surface(12, 8);
        TestPage page;
        page.DrawFrameLines(&surface.dc, c.r, c.sides);
        EXPECT_EQ(surface.Ink(), c.ink);
    }

    // A zero-size rectangle draws its point at most.
    Surface point(12, 8);
    TestPage page;
    const int all[4] = {1, 1, 1, 1};
    // Left equals right and top equals bottom.
    page.DrawFrameLines(&point.dc, RECT{5, 5, 5, 5}, all);
    const std::string ink = point.Ink();
    EXPECT_LE(std::count(ink.begin(), ink.end(), '#'), 1);
}

// A preview-like DC: a painter mapping printer units at a quarter onto an image.
class PreviewSurface {
public:
    // A 0.25 scale maps a 400 by 160 box in printer units onto 100 by 40 image pixels, leaving
    // rows 40 to 59 of the 100 by 60 image outside it.
    explicit PreviewSurface(COLORREF background)
    {
        image.fill(ToQColor(background));
        painter.begin(&image);
        painter.setWorldTransform(QTransform::fromScale(0.25, 0.25));
        dc = std::make_unique<CDC>(&painter);
    }
    // The CDC is released before the painter ends, since the CDC was built on that painter.
    QImage Finish()
    {
        dc.reset();
        painter.end();
        return image;
    }

    QImage image{100, 60, QImage::Format_RGB32};
    QPainter painter;
    std::unique_ptr<CDC> dc;
};

// QRect's right() and bottom() are inclusive, so the loops cover the area's full width and height.
int CountColour(const QImage& image, const QRect& area, const std::function<bool(QColor)>& match)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += match(image.pixelColor(x, y));
    return n;
}

TEST(PrintPage, BufferedTextGrowsEachSideOnItsOwn)
{
    PreviewSurface surface(0xFFFFFF);
    TestPage page;
    // The buffer grows per axis to the largest extent seen: 300 by 40, then 30 by 200 makes 300 by
    // 200, and 10 by 10 changes nothing.
    RECT wide{0, 0, 300, 40};
    page.DrawText(surface.dc.get(), QStringLiteral("wide"), &wide, DT_NOPREFIX, 1);
    EXPECT_EQ(page.GetTextBufferSize(), (SIZE{300, 40}));
    RECT tall{0, 0, 30, 200};
    page.DrawText(surface.dc.get(), QStringLiteral("tall"), &tall, DT_NOPREFIX, 1);
    EXPECT_EQ(page.GetTextBufferSize(), (SIZE{300, 200}));
    RECT small{10, 10, 20, 20};
    page.DrawText(surface.dc.get(), QStringLiteral("s"), &small, DT_NOPREFIX, 1);
    EXPECT_EQ(page.GetTextBufferSize(), (SIZE{300, 200}));

    // Printing (preview 0) draws directly, and so does a page without the flag.
    TestPage direct;
    RECT r{0, 0, 500, 500};
    direct.DrawText(surface.dc.get(), QStringLiteral("x"), &r, DT_NOPREFIX, 0);
    direct.SetEmulateText(0);
    direct.DrawText(surface.dc.get(), QStringLiteral("x"), &r, DT_NOPREFIX, 1);
    EXPECT_EQ(direct.GetTextBufferSize(), (SIZE{0, 0}));

    // A buffer the machine cannot hold draws nothing and is forgotten; the next text works.
    TestPage huge;
    // 40000 by 40000 cannot be allocated. The size drops to zero, so the later 10 by 10 text sets
    // it to exactly 10 by 10, not a maximum including the failed request.
    RECT tooBig{0, 0, 40000, 40000};
    huge.DrawText(surface.dc.get(), QStringLiteral("x"), &tooBig, DT_NOPREFIX, 1);
    EXPECT_EQ(huge.GetTextBufferSize(), (SIZE{0, 0}));
    huge.DrawText(surface.dc.get(), QStringLiteral("x"), &small, DT_NOPREFIX, 1);
    EXPECT_EQ(huge.GetTextBufferSize(), (SIZE{10, 10}));
}

TEST(PrintPage, BufferedTextKeepsWhatLiesBelowAndItsColour)
{
    const LOGFONTW font = [] {
        LOGFONTW lf;
        // -120 units at the 0.25 scale is 30 preview pixels.
        lf.lfHeight = -120;  // printer units: 30 preview pixels
        lf.lfWeight = FW_BOLD;
        return lf;
    }();
    const auto red = [](QColor c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; };
    const auto grey = [](QColor c) { return c == QColor(0xC0, 0xC0, 0xC0); };

    // Transparent: the grey page under the text stays, and the red text shows on it.
    PreviewSurface transparent(RGB(0xC0, 0xC0, 0xC0));
    transparent.dc->SelectObject(CFont(font));
    transparent.dc->SetBkMode(TRANSPARENT);
    transparent.dc->SetTextColor(RGB(255, 0, 0));
    TestPage page;
    RECT r{0, 0, 400, 160};
    page.DrawText(transparent.dc.get(), QStringLiteral("MMM"), &r, DT_NOPREFIX | DT_SINGLELINE, 1);
    const QImage image = transparent.Finish();
    // The 400 by 160 text box lands on this 100 by 40 pixel area.
    const QRect area(0, 0, 100, 40);
    EXPECT_GT(CountColour(image, area, red), 30);
    EXPECT_GT(CountColour(image, area, grey), 1000);
    // No white at all shows that the buffer's own fill never reaches the page.
    EXPECT_EQ(CountColour(image, area, [](QColor c) { return c == QColor(Qt::white); }), 0);

    // Opaque: the box takes the DC's background colour.
    PreviewSurface opaque(RGB(0xC0, 0xC0, 0xC0));
    opaque.dc->SelectObject(CFont(font));
    opaque.dc->SetBkColor(RGB(0, 0, 255));
    page.DrawText(opaque.dc.get(), QStringLiteral("MMM"), &r, DT_NOPREFIX | DT_SINGLELINE, 1);
    const QImage blue = opaque.Finish();
    EXPECT_GT(CountColour(blue, area, [](QColor c) { return c == QColor(0, 0, 255); }), 1000);
    // Rows 42 to 59 lie below the box, and none of them takes the background colour.
    EXPECT_EQ(CountColour(blue, QRect(0, 42, 100, 18), [](QColor c) { return c == QColor(0, 0, 255); }), 0);
}

TEST(PrintPage, DateTextSitsRightAndCentred)
{
    ScopedTextMeasurer fixed(std::make_shared<FixedTextMeasurer>(10, 20));
    CDC dc;
    struct Case {
        RECT r;
        RECT box;
    };
    // The box is 190 wide, 19 characters at 10 each, ending at r.right, so left = 600 - 190 = 410.
    // It is 20 high, centred by integer division of the height difference added to r.top.
    const Case cases[] = {
        {{100, 50, 600, 151}, {410, 90, 600, 110}},  // (101 - 20) / 2 = 40
        {{100, 50, 600, 55}, {410, 43, 600, 63}},    // (5 - 20) / 2 = -7, toward zero
    };
    for (const Case& c : cases) {
        RecordingPage page;
        page.DrawDateText(&dc, c.r, QStringLiteral("2024-01-02 03:04:05"), 1);
        EXPECT_EQ(page.drawn, QStringLiteral("2024-01-02 03:04:05"));
        EXPECT_EQ(page.box, c.box);
        EXPECT_EQ(page.drawnFormat, DT_RIGHT | DT_NOPREFIX);
        EXPECT_EQ(page.drawnPreview, 1);
    }
}

// The machine's own zone never enters: the biases are the application's.
class PinnedZone : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An unset TZ leaves previous empty, and TearDown then unsets TZ again.
        if (const char* tz = std::getenv("TZ"))
            previous = tz;
        // Pins a zone with daylight saving, so any leak of the process zone would shift the
        // results.
        setenv("TZ", "America/New_York", 1);
        tzset();
    }
    void TearDown() override
    {
        if (previous.empty())
            unsetenv("TZ");
        else
            setenv("TZ", previous.c_str(), 1);
        tzset();
    }
    std::string previous;
};

TEST_F(PinnedZone, PrintDateMilliseconds)
{
    struct Case {
        const char* name;
        std::int64_t seconds;
        int bias;
        int daylightBias;
        bool daylight;
        std::int64_t ms;
    };
    // The expected value is (seconds - minutes * 60) * 1000, where minutes is bias plus
    // daylightBias only when daylight is set. Tokyo at -540 adds 32400 s. Berlin adds 3600 s in
    // winter and 7200 s in summer. New York at 300 - 60 = 240 minutes subtracts 14400 s. The UTC
    // case ignores its daylightBias.
    const Case cases[] = {
        {"Tokyo", 1700000000, -540, 0, false, (1700000000LL + 32400) * 1000},
        {"Berlin in winter", 1700000000, -60, -60, false, (1700000000LL + 3600) * 1000},
        {"Berlin in summer", 1700000000, -60, -60, true, (1700000000LL + 7200) * 1000},
        {"New York in summer", 0, 300, -60, true, -4 * 3600 * 1000LL},
        {"UTC", -1, 0, -60, false, -1000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintPage::PrintDateMs(c.seconds, c.bias, c.daylightBias, c.daylight), c.ms) << c.name;
}

TEST_F(PinnedZone, PrintDateInTheDateSettingsOfTheApplication)
{
    // Without an application its default settings hold: pattern 0, no zone, no daylight display.
    ScopedTextMeasurer fixed(std::make_shared<FixedTextMeasurer>(10, 20));
    CDC dc;
    RecordingPage page;
    const std::int64_t seconds = 1700000000;
    // Preview 0 is passed, and RecordingPage still records the text.
    page.DrawPrintDate(&dc, RECT{0, 0, 200, 50}, &seconds, 0);
    // 1700000000 is 22:13:20 UTC on that day, shown unshifted although TZ is New York.
    EXPECT_EQ(page.drawn, QStringLiteral("2023-11-14 22:13:20"));
}

}  // namespace
