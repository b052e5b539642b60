/*
 * Tests how AutoSizing keeps an anchoring mode and margins and moves a glyph's origin inside an
 * enclosing rectangle. Changes are reported to the owner given at construction, which
 * RecordingObserver records as flags and senders. The parameterised cases place a glyph in a 400
 * by 300 rectangle and compare the origin, the mode bits reading 0x1 left, 0x2 top, 0x4 right and
 * 0x8 bottom.
 */
#include "DrawerCanvas.h"

#include "core/graph/AutoSizing.h"
#include "core/graph/GlyphInt.h"

#include <gtest/gtest.h>

namespace {

using vngGraph::AutoSizing;
using vngGraph::GlyphInt;

TEST(AutoSizing, ModeKeepsTheLowFourBitsAndTellsTheOwnerOfChanges)
{
    RecordingObserver owner;
    AutoSizing sizing(&owner);
    EXPECT_EQ(sizing.GetMode(), 0);
    EXPECT_EQ(sizing.GetLength(), RECT{});
    sizing.SetMode(0x13);
    EXPECT_EQ(sizing.GetMode(), 0x3);
    sizing.SetMode(0x3);
    sizing.SetMode(0x23);
    sizing.SetLength(RECT{1, 2, 3, 4});
    sizing.SetLength(RECT{1, 2, 3, 4});
    EXPECT_EQ(sizing.GetLength(), (RECT{1, 2, 3, 4}));
    // Only the first SetMode and the first SetLength changed anything, so repeats and
    // high-bit-only modes send no further 0x4.
    ASSERT_EQ(owner.flags, (std::vector<std::uint32_t>{0x4, 0x4}));
    EXPECT_EQ(owner.senders[0], &sizing);

    // Without an owner the setters still store the mode.
    AutoSizing ownerless;
    ownerless.SetMode(0x8);
    EXPECT_EQ(ownerless.GetMode(), 0x8);
}

struct PlaceCase {
    const char* name;
    int mode;
    RECT length;
    RECT area; // of the glyph, around its own origin
    POINT expected;
};

class AutoSizingPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(AutoSizingPlace, MovesTheOriginByTheAnchoredEdges)
{
    const PlaceCase& c = GetParam();
    RecordingObserver owner;
    AutoSizing sizing(&owner);
    sizing.SetMode(c.mode);
    sizing.SetLength(c.length);
    GlyphInt glyph(nullptr);
    glyph.SetArea(c.area);
    glyph.SetOrigin(-7, -9);
    // Cleared so only PlaceGlyph's report counts; it sends one 0x4 even in the Neither case, where
    // the origin stays put.
    owner.Clear();
    sizing.PlaceGlyph(RECT{0, 0, 400, 300}, glyph);
    EXPECT_EQ(glyph.GetOrigin(), c.expected);
    EXPECT_EQ(owner.flags, std::vector<std::uint32_t>{0x4});
}

// Example RightBottom: x = 400 - 30 (length right) - 50 (area right) = 320, y = 300 - 40 - 20 =
// 240. TooWideFromRight: 400 - 10 - 500 = -110 is raised to the left edge, 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoSizingPlace,
    testing::Values(
        PlaceCase{"Neither", 0x0, {10, 20, 30, 40}, {0, 0, 50, 20}, {-7, -9}},
        PlaceCase{"LeftTop", 0x3, {10, 20, 30, 40}, {0, 0, 50, 20}, {10, 20}},
        PlaceCase{"RightBottom", 0xC, {10, 20, 30, 40}, {0, 0, 50, 20}, {320, 240}},
        PlaceCase{"LeftAndRightLeaveX", 0x5 | 0x8, {10, 20, 30, 40}, {0, 0, 50, 20}, {-7, 240}},
        PlaceCase{"TopAndBottomLeaveY", 0x1 | 0xA, {10, 20, 30, 40}, {0, 0, 50, 20}, {10, -9}},
        // The area's left and top are added, its right and bottom subtracted.
        PlaceCase{"AreaOffsetsLeftTop", 0x3, {10, 20, 30, 40}, {-5, -6, 45, 14}, {5, 14}},
        PlaceCase{"AreaOffsetsRightBottom", 0xC, {10, 20, 30, 40}, {-5, -6, 45, 14}, {325, 246}},
        // A glyph wider than the enclosing rectangle: left anchoring is limited by the right edge
        // (which may put it left of the rectangle), right anchoring by the left edge.
        PlaceCase{"TooWideFromLeft", 0x1, {10, 0, 0, 0}, {0, 0, 500, 20}, {-100, -9}},
        PlaceCase{"TooWideFromRight", 0x4, {0, 0, 10, 0}, {0, 0, 500, 20}, {0, -9}},
        PlaceCase{"TooHighFromTop", 0x2, {0, 20, 0, 0}, {0, 0, 50, 400}, {-7, -100}},
        PlaceCase{"TooHighFromBottom", 0x8, {0, 0, 0, 40}, {0, 0, 50, 400}, {-7, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
