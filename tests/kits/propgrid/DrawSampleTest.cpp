/*
 * Checks the pixels that property-grid drawing leaves on small white RGB32 images: DrawSymbol's
 * shapes by kind, PGPLineGraphSymbol's sample of a line with a symbol on it, and
 * PGPLineGraphStyle's sample of a line style. Each helper paints through a CDC built on a QPainter
 * and then reads exact pixels. A symbol reaches 4 pixels on each side of its centre, and a
 * sample's line runs along the middle row of the rectangle shrunk by 1.
 */
#include "kits/propgrid/DrawSymbol.h"
#include "kits/propgrid/PGPLineGraphStyle.h"
#include "kits/propgrid/PGPLineGraphSymbol.h"
#include "platform/draw/CDC.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

using namespace vngMFC;

namespace {

// The 11 x 11 pixels around the centre (5, 5) of a symbol, '#' black, '.' white.
std::string SymbolPixels(int kind)
{
    // The 11-pixel square centred on (5, 5) holds a symbol reaching 4 pixels each way and leaves a
    // white border of 1.
    QImage image(11, 11, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CDC dc(&painter);
        DrawSymbol symbol;
        symbol.Draw(dc, 5, 5, kind);
    }
    std::string rows;
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 11; ++x)
            rows += image.pixel(x, y) == qRgb(0, 0, 0) ? '#' : '.';
        rows += '\n';
    }
    return rows;
}

TEST(DrawSymbol, Pixels)
{
    EXPECT_EQ(SymbolPixels(2),
              "...........\n"
              ".#########.\n"
              ".#########.\n"
              ".#########.\n"
              ".#########.\n"
              ".#########.\n"
              ".#########.\n"
              ".#########.\n"
              ".#########.\n"
              ".#########.\n"
              "...........\n");
    EXPECT_EQ(SymbolPixels(7),
              "...........\n"
              ".....#.....\n"
              ".....#.....\n"
              ".....#.....\n"
              ".....#.....\n"
              ".#########.\n"
              ".....#.....\n"
              ".....#.....\n"
              ".....#.....\n"
              ".....#.....\n"
              "...........\n");
    EXPECT_EQ(SymbolPixels(6),
              "...........\n"
              ".#.......#.\n"
              "..#.....#..\n"
              "...#...#...\n"
              "....#.#....\n"
              ".....#.....\n"
              "....#.#....\n"
              "...#...#...\n"
              "..#.....#..\n"
              ".#.......#.\n"
              "...........\n");
    // Filled figures: the centre is filled, the box's corners are not (circle, triangles,
    // diamond), and the apexes lie where the figures say.
    for (int kind : {1, 3, 4, 5}) {
        // Each row is 11 characters plus a newline, so pixel (x, y) sits at index y * 12 + x; the
        // centre (5, 5) is index 65.
        const std::string pixels = SymbolPixels(kind);
        EXPECT_EQ(pixels[5 * 12 + 5], '#') << kind;
        // Kind 4's apex points down and its base lies along the top, so its empty corner is
        // checked at (1, 9) instead of (1, 1).
        EXPECT_EQ(pixels[(kind == 4 ? 9 : 1) * 12 + 1], '.') << kind;
    }
    EXPECT_EQ(SymbolPixels(3)[1 * 12 + 5], '#');  // apex (x, y - 4)
    EXPECT_EQ(SymbolPixels(4)[9 * 12 + 5], '#');  // apex (x, y + 4)
    EXPECT_EQ(SymbolPixels(5)[5 * 12 + 1], '#');  // left point (x - 4, y)
    const std::string blank = SymbolPixels(0);
    // Kind 8 draws nothing, just like kind 0.
    EXPECT_EQ(SymbolPixels(8), blank);
    EXPECT_EQ(blank.find('#'), std::string::npos);
}

QImage Sample(PGPSampleList& item, int n)
{
    QImage image(120, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CDC dc(&painter);
    item.DrawSample(&dc, CRect{0, 0, 120, 20}, n);
    return image;
}

TEST(DrawSample, SymbolOnItsLine)
{
    PGPLineGraphSymbol symbol(QStringLiteral("s"));
    // Rectangle (1, 1, 119, 19): y = 10, x1 = 10, x2 = max(70, 86) = 86; symbol at 48.
    for (int n : {0, 2, 9}) {
        const QImage image = Sample(symbol, n);
        // Pixel 9 lies just before x1 = 10 and pixel 86 is x2 itself, so the line covers x = 10 to
        // 85.
        EXPECT_EQ(image.pixel(9, 10), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(85, 10), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(86, 10), qRgb(255, 255, 255));
        // Only the square of kind 2 reaches rows 6 and 14, 4 pixels above and below y = 10; for n
        // = 0 and 9 these pixels stay white.
        EXPECT_EQ(image.pixel(48, 6) == qRgb(0, 0, 0), n == 2) << n;  // the square's top row
        EXPECT_EQ(image.pixel(48, 14) == qRgb(0, 0, 0), n == 2) << n;
    }
    // A narrow rectangle keeps the line 60 pixels long.
    QImage narrow(120, 20, QImage::Format_RGB32);
    narrow.fill(Qt::white);
    {
        QPainter painter(&narrow);
        CDC dc(&painter);
        // The rectangle ends at x = 40, yet x2 = x1 + 60 = 70, so pixel 69 is dark and pixel 71 is
        // white.
        symbol.DrawSample(&dc, CRect{0, 0, 40, 20}, 0);
    }
    EXPECT_EQ(narrow.pixel(69, 10), qRgb(0, 0, 0));
    EXPECT_EQ(narrow.pixel(71, 10), qRgb(255, 255, 255));
}

TEST(DrawSample, LineStyles)
{
    PGPLineGraphStyle style(QStringLiteral("l"));
    // Counts pixels darker than mid-grey on row 10, from x1 = 10 up to 85, which is the span a
    // solid line covers.
    const auto darkRun = [](const QImage& image) {
        int dark = 0;
        for (int x = 10; x < 86; ++x)
            if (qGray(image.pixel(x, 10)) < 128)
                ++dark;
        return dark;
    };
    const int solid = darkRun(Sample(style, 0));
    // A solid line darkens at least 74 of those 76 pixels, and x = 5, before the line starts,
    // stays white.
    EXPECT_GE(solid, 74);
    EXPECT_EQ(qGray(Sample(style, 0).pixel(5, 10)), 255);
    EXPECT_LT(darkRun(Sample(style, 1)), solid);  // dashes leave gaps
    EXPECT_LT(darkRun(Sample(style, 2)), darkRun(Sample(style, 1)));  // dots leave more
    EXPECT_EQ(darkRun(Sample(style, 7)), solid);  // not a style: solid
    // SampleOfOption maps option 4 to sample 4; after AddOption, option 5 maps to sample 0.
    EXPECT_EQ(style.SampleOfOption(4), 4);
    style.AddOption(QStringLiteral("9"));
    EXPECT_EQ(style.SampleOfOption(5), 0);
}

}  // namespace
