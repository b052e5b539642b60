#include "DrawerCanvas.h"

#include "core/graph/GdiDrawSymbol.h"

#include <gtest/gtest.h>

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
        EXPECT_EQ(canvas.PaintedBox(), (RECT{16, 14, 25, 23})) << c.kind;
        for (const POINT& p : c.painted)
            EXPECT_TRUE(canvas.Painted(p.x, p.y)) << c.kind << " at " << p.x << "," << p.y;
        for (const POINT& p : c.blank)
            EXPECT_FALSE(canvas.Painted(p.x, p.y)) << c.kind << " at " << p.x << "," << p.y;
    }
}

TEST(GdiDrawSymbol, KindZeroAndUnknownKindsDrawNothing)
{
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

} // namespace
