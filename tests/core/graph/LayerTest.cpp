/*
 * Checks Layer, an offscreen memory DC with a bitmap that Prepare creates or grows to the asked
 * size. Prepare makes the DC on its first call and keeps the same one afterwards. The bitmap grows
 * side by side and is never shrunk, so its contents survive a smaller request. A size past
 * CBitmap's limits drops the bitmap and resets the size to 0, so the next sensible call starts
 * over. ScopedSelectObject selects a bitmap into the DC for drawing and puts the previous one back
 * when it leaves scope, also when an exception passes through.
 */
#include "core/graph/Layer.h"
#include "platform/draw/CDC.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(LayerTest, HasNothingBeforeTheFirstPrepare)
{
    vngGraph::Layer layer;
    EXPECT_EQ(layer.GetDC(), nullptr);
    EXPECT_EQ(layer.GetBitmap(), nullptr);
    EXPECT_EQ(layer.GetWidth(), 0);
    EXPECT_EQ(layer.GetHeight(), 0);

    // A size of nothing makes the DC but no bitmap.
    CDC screen;
    // A 0 by 0 size still makes the memory DC, but no bitmap.
    layer.Prepare(&screen, 0, 0);
    ASSERT_NE(layer.GetDC(), nullptr);
    EXPECT_TRUE(layer.GetDC()->IsMemoryDC());
    EXPECT_EQ(layer.GetBitmap(), nullptr);
}

TEST(LayerTest, BitmapOnlyGrows)
{
    CDC screen;
    vngGraph::Layer layer;
    layer.Prepare(&screen, 1000, 400);
    CDC* dc = layer.GetDC();
    ASSERT_NE(layer.GetBitmap(), nullptr);
    EXPECT_EQ(layer.GetBitmap()->GetSize(), (SIZE{1000, 400}));

    // Each size grows on its own.
    layer.Prepare(&screen, 800, 600);
    EXPECT_EQ(layer.GetDC(), dc);
    // The width keeps the earlier 1000 and the height takes the new 600: each side is the larger
    // of the old and the asked value.
    EXPECT_EQ(layer.GetWidth(), 1000);
    EXPECT_EQ(layer.GetHeight(), 600);
    ASSERT_NE(layer.GetBitmap(), nullptr);
    EXPECT_EQ(layer.GetBitmap()->GetSize(), (SIZE{1000, 600}));

    // A smaller size keeps the bitmap and what it holds.
    {
        ScopedSelectObject<CBitmap*> select(*dc, layer.GetBitmap());
        // Marks the far corner so the later check shows the contents survive a smaller Prepare.
        dc->SetPixel(999, 599, RGB(1, 2, 3));
    }
    CBitmap* kept = layer.GetBitmap();
    layer.Prepare(&screen, 900, 500);
    EXPECT_EQ(layer.GetBitmap(), kept);
    EXPECT_EQ(layer.GetBitmap()->GetSize(), (SIZE{1000, 600}));
    {
        ScopedSelectObject<CBitmap*> select(*dc, layer.GetBitmap());
        EXPECT_EQ(dc->GetPixel(999, 599), RGB(1, 2, 3));
    }
}

// A size from a damaged document (tens of gigabytes of pixels) makes no bitmap, and does not stick:
// the next sensible size gets its bitmap again.
TEST(LayerTest, SizeBeyondTheBitmapLimitsMakesNoBitmapAndIsForgotten)
{
    CDC screen;
    vngGraph::Layer layer;
    layer.Prepare(&screen, 640, 480);
    // Each huge size is tried alone, right after a working bitmap, so each one shows on its own
    // that it drops the bitmap and zeroes the size.
    for (const SIZE huge : {SIZE{CBitmap::MaxSide + 1, 10}, SIZE{10, CBitmap::MaxSide + 1},
                            SIZE{20000, 20000}, SIZE{1 << 28, 1 << 28}}) {
        layer.Prepare(&screen, huge.cx, huge.cy);
        EXPECT_EQ(layer.GetBitmap(), nullptr) << huge.cx << "x" << huge.cy;
        EXPECT_EQ(layer.GetWidth(), 0);
        EXPECT_EQ(layer.GetHeight(), 0);

        // Growth starts again from 0, so the bitmap is exactly 800 x 600 rather than the larger of
        // that and the earlier 640 x 480.
        layer.Prepare(&screen, 800, 600);
        ASSERT_NE(layer.GetBitmap(), nullptr);
        EXPECT_EQ(layer.GetBitmap()->GetSize(), (SIZE{800, 600}));
    }
}

TEST(LayerTest, SelectionGuardPutsThePreviousBitmapBackWhenDrawingThrows)
{
    CDC screen;
    vngGraph::Layer layer;
    layer.Prepare(&screen, 10, 10);
    CDC& dc = *layer.GetDC();
    EXPECT_THROW(
        {
            ScopedSelectObject<CBitmap*> select(dc, layer.GetBitmap());
            EXPECT_EQ(dc.GetSelectedBitmap(), layer.GetBitmap());
            throw std::runtime_error("drawing failed");
        },
        std::runtime_error);
    // After the throw the DC selects nullptr again, which is what it held before the guard.
    EXPECT_EQ(dc.GetSelectedBitmap(), nullptr);
}

TEST(LayerTest, GrowingWhileSelectedLeavesTheDcSafe)
{
    CDC screen;
    vngGraph::Layer layer;
    layer.Prepare(&screen, 10, 10);
    layer.GetDC()->SelectObject(layer.GetBitmap());
    layer.Prepare(&screen, 20, 10);
    // Growing replaces the bitmap, and the DC is left selecting nothing instead of the replaced
    // one.
    EXPECT_EQ(layer.GetDC()->GetSelectedBitmap(), nullptr);
    EXPECT_EQ(layer.GetBitmap()->GetSize(), (SIZE{20, 10}));
}

} // namespace
