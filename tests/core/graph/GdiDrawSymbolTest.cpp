/*
 * Checks that GdiDrawSymbol paints each symbol kind as a nine-by-nine shape centred on the given
 * point, paints nothing for kinds outside that set, hands the DC back with the pen, brush and fill
 * mode it was given, and redraws in a new colour after SetColor. The last test compares DrawEach
 * over a list of points, pixel for pixel, with one Draw per point, on two kinds of surface.
 */
#include "DrawerCanvas.h"

#include "core/graph/GdiDrawSymbol.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

using vngGraph::GdiDrawSymbol;

constexpr COLORREF Red = 0x0000FF;

// Each kind in its box x - 4 to x + 4, y - 4 to y + 4, with the pixels that tell the shapes apart.
TEST(GdiDrawSymbol, EveryKindDrawsItsShapeInTheNineByNineBox)
{
    struct Case {
        int kind;
        std::vector<POINT> painted;
        std::vector<POINT> blank;
    };
    // Centre (20, 18) puts the box at x 16 to 24 and y 14 to 22. Circle and + share their probes,
    // the corners tell them from square and x, and each triangle's blank corners lie on the side
    // its apex points to.
    const Case cases[] = {
        {1, {{16, 18}, {24, 18}, {20, 14}, {20, 22}}, {{16, 14}, {24, 22}}},           // circle
        {2, {{16, 14}, {24, 14}, {16, 22}, {24, 22}}, {}},                             // square
        {3, {{20, 15}, {18, 21}, {22, 21}}, {{16, 14}, {24, 14}}},                     // apex up
        {4, {{20, 21}, {18, 15}, {22, 15}}, {{16, 22}, {24, 22}}},                     // apex down
        {5, {{20, 15}, {17, 18}, {23, 18}, {20, 21}}, {{16, 14}, {24, 22}}},           // diamond
        {6, {{16, 14}, {24, 22}, {16, 22}, {24, 14}}, {{20, 14}, {16, 18}}},           // x
        {7, {{16, 18}, {24, 18}, {20, 14}, {20, 22}}, {{16, 14}, {24, 22}}},           // +
    };
    for (const Case& c : cases) {
        DrawerCanvas canvas(41, 41);
        GdiDrawSymbol symbol;
        symbol.SetColor(Red);
        symbol.SetSymbolKind(c.kind);
        symbol.Draw(canvas.dc(), 20, 18);
        EXPECT_EQ(canvas.Pixel(20, 18), Red) << c.kind;
        // PaintedBox is right- and bottom-exclusive: the inclusive box 16..24 by 14..22 reads as
        // {16, 14, 25, 23}, so a stray pixel one step outside fails it.
        EXPECT_EQ(canvas.PaintedBox(), (RECT{16, 14, 25, 23})) << c.kind;
        for (const POINT& p : c.painted)
            EXPECT_TRUE(canvas.Painted(p.x, p.y)) << c.kind << " at " << p.x << "," << p.y;
        for (const POINT& p : c.blank)
            EXPECT_FALSE(canvas.Painted(p.x, p.y)) << c.kind << " at " << p.x << "," << p.y;
    }
}

TEST(GdiDrawSymbol, KindZeroAndUnknownKindsDrawNothing)
{
    // 0, 8 and -1 sit on either side of the kinds 1 to 7 drawn above, and each must leave
    // PaintedBox empty.
    for (int kind : {0, 8, -1}) {
        DrawerCanvas canvas(20, 20);
        GdiDrawSymbol symbol;
        symbol.SetSymbolKind(kind);
        symbol.Draw(canvas.dc(), 10, 10);
        EXPECT_EQ(canvas.PaintedBox(), RECT{}) << kind;
    }
}

TEST(GdiDrawSymbol, DrawRestoresPenBrushAndFillMode)
{
    DrawerCanvas canvas(20, 20);
    CDC* dc = canvas.dc();
    const CPen pen(PS_DOT, 2, 0x123456);
    const CBrush brush(0x654321);
    // A dotted two-pixel pen, a brush of its own colour and WINDING fill give Draw state to put
    // back after filling a triangle (kind 3).
    dc->SelectObject(pen);
    dc->SelectObject(brush);
    dc->SetPolyFillMode(WINDING);
    GdiDrawSymbol symbol;
    symbol.SetSymbolKind(3);
    symbol.Draw(dc, 10, 10);
    EXPECT_EQ(dc->GetCurrentPen(), pen);
    EXPECT_EQ(dc->GetCurrentBrush(), brush);
    EXPECT_EQ(dc->GetPolyFillMode(), WINDING);
}

TEST(GdiDrawSymbol, SetColorRebuildsPenAndBrush)
{
    GdiDrawSymbol symbol;
    // SetColor(0) on a new symbol counts as no change and sends nothing; the real change to red
    // notifies once, with 0x2.
    EXPECT_TRUE(symbol.GetObservers().empty());
    RecordingObserver observer;
    symbol.Attach(&observer);
    symbol.SetColor(0);
    EXPECT_TRUE(observer.flags.empty());
    symbol.SetColor(Red);
    EXPECT_EQ(symbol.GetColor(), Red);
    EXPECT_EQ(observer.flags, std::vector<std::uint32_t>{0x2});
    DrawerCanvas canvas(20, 20);
    symbol.SetSymbolKind(2);
    symbol.Draw(canvas.dc(), 10, 10);
    EXPECT_TRUE(canvas.Filled(RECT{6, 6, 15, 15}, Red));
}

// DrawEach copies one drawn symbol to every point: the pictures must be those of Draw at each
// point, on a memory DC with a window origin and a clip region and on a painter's image, for
// points that the picture's and the clip's edges cut, and with the kind and colour changing
// between calls.
TEST(GdiDrawSymbol, DrawEachPaintsWhatDrawPaintsAtEachPoint)
{
    constexpr int Side = 37;
    // The grid starts outside the top-left corner and ends past the bottom-right, so many symbols
    // are cut by the canvas edge. x % 3 staggers the rows, and because C++ keeps the dividend's
    // sign, x = -7 moves its point up by 1 while x = 5 moves it down by 2.
    std::vector<POINT> points;
    for (int y = -6; y <= Side + 6; y += 5)
        for (int x = -7; x <= Side + 6; x += 4)
            points.push_back({x, y + x % 3});
    points.push_back({18, 18});
    points.push_back({20, 19}); // overlapping its neighbour

    CRgn clip;
    clip.CreateRectRgn(3, 2, 30, 33);
    const auto onMemoryDC = [&](GdiDrawSymbol& symbol, bool each) {
        DrawerCanvas canvas(Side, Side);
        // Window origin (-2, 1) maps logical (x, y) to device (x + 2, y - 1), so the copies that
        // DrawEach places must follow that mapping, and the clip cuts symbols where the canvas
        // edge does not.
        canvas.dc()->SetWindowOrg(-2, 1);
        canvas.dc()->SelectClipRgn(&clip);
        if (each)
            symbol.DrawEach(canvas.dc(), points);
        else
            for (const POINT& p : points)
                symbol.Draw(canvas.dc(), p.x, p.y);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side; ++x)
                pixels.push_back(canvas.Pixel(x, y));
        return pixels;
    };
    const auto onPainter = [&](GdiDrawSymbol& symbol, bool each) {
        QImage image(Side, Side, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setClipRect(QRect(1, 4, 33, 25));
        CDC dc(&painter);
        if (each)
            symbol.DrawEach(&dc, points);
        else
            for (const POINT& p : points)
                symbol.Draw(&dc, p.x, p.y);
        return image;
    };

    GdiDrawSymbol symbol;
    const COLORREF colors[] = {Red, 0x00A000, 0xFF0000, 0x123456};
    // One symbol is reused for every kind and colour, so a picture that DrawEach kept from an
    // earlier call would show up as a mismatch.
    for (int kind = GdiDrawSymbol::SymbolCircle; kind <= GdiDrawSymbol::SymbolUprightCross; ++kind)
        for (const COLORREF color : colors) {
            symbol.SetSymbolKind(kind);
            symbol.SetColor(color);
            EXPECT_EQ(onMemoryDC(symbol, true), onMemoryDC(symbol, false)) << kind << " " << color;
            EXPECT_EQ(onPainter(symbol, true), onPainter(symbol, false)) << kind << " " << color;
        }
}

} // namespace
