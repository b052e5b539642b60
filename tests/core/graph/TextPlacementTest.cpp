/*
 * Checks the text placement helpers against fixed tables. GetAlignedTextRect moves a text
 * rectangle so the anchor at the origin sits where an alignment byte puts it. RotatePointQuarter
 * and RotateRectQuarter turn coordinates by quarter turns, and IsSameLogFont compares two fonts.
 * Each row or expectation is one result, so a change in rounding or edge handling shows as a named
 * failing case.
 */
#include "core/graph/TextPlacement.h"

#include <gtest/gtest.h>

namespace {

using vngGraph::GetAlignedTextRect;
using vngGraph::RotatePointQuarter;
using vngGraph::RotateRectQuarter;

// One row of the alignment table. As the case names show, the high nibble picks left 1, centre 2
// or right 4, and the low nibble picks top 1, middle 2 or bottom 4. The name becomes the test's
// name.
struct AlignCase {
    const char* name;
    BYTE alignment;
    RECT text;
    RECT expected;
};

class AlignedTextRect : public testing::TestWithParam<AlignCase> {};

TEST_P(AlignedTextRect, PlacesAboutTheAnchor)
{
    const AlignCase& c = GetParam();
    EXPECT_EQ(GetAlignedTextRect(c.alignment, c.text), c.expected);
}

// Right and bottom edges are exclusive, so for RightBottom a 100-wide rectangle ends at 1 and its
// last column is 0. Centring floors half the size: a width of 41 gives left -20 and right 21.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlignedTextRect,
    testing::Values(
        AlignCase{"LeftTop", 0x11, {0, 0, 100, 20}, {0, 0, 100, 20}},
        AlignCase{"CentreOddWidth", 0x21, {0, 0, 41, 20}, {-20, 0, 21, 20}},
        AlignCase{"RightBottom", 0x44, {0, 0, 100, 20}, {-99, -19, 1, 1}},
        AlignCase{"MiddleOddHeight", 0x12, {0, 0, 10, 15}, {0, -7, 10, 8}},
        // No bit of a direction keeps the rectangle's own edges there.
        AlignCase{"NoBitsKeepsOwnEdges", 0x00, {3, 4, 13, 24}, {3, 4, 13, 24}},
        AlignCase{"NoVerticalBit", 0x40, {3, 4, 13, 24}, {-9, 4, 1, 24}},
        // The first bit in the order left, centre, right (top, middle, bottom) wins.
        AlignCase{"LeftBeatsRight", 0x57, {0, 0, 10, 10}, {0, 0, 10, 10}},
        AlignCase{"CentreBeatsRight", 0x66, {0, 0, 10, 10}, {-5, -5, 5, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RotateQuarter, PointTurnsCounterClockwiseOnScreen)
{
    const POINT p{5, 7};
    EXPECT_EQ(RotatePointQuarter(0, p), (POINT{5, 7}));
    // A quarter turn maps (x, y) to (y, -x), and codes outside 0 to 3 give the origin.
    EXPECT_EQ(RotatePointQuarter(1, p), (POINT{7, -5}));
    EXPECT_EQ(RotatePointQuarter(2, p), (POINT{-5, -7}));
    EXPECT_EQ(RotatePointQuarter(3, p), (POINT{-7, 5}));
    EXPECT_EQ(RotatePointQuarter(4, p), (POINT{0, 0}));
    EXPECT_EQ(RotatePointQuarter(-1, p), (POINT{0, 0}));
}

TEST(RotateQuarter, RectTurnsExclusiveEdgesAndNormalises)
{
    const RECT r{0, 0, 100, 20};
    EXPECT_EQ(RotateRectQuarter(0, r), r);
    // The pixels x 0..99, y 0..19 go to x 0..19, y -99..0, so the exclusive rectangle is {0, -99,
    // 20, 1}. Code 7 gives an empty rectangle.
    EXPECT_EQ(RotateRectQuarter(1, r), (RECT{0, -99, 20, 1}));
    EXPECT_EQ(RotateRectQuarter(2, r), (RECT{-99, -19, 1, 1}));
    EXPECT_EQ(RotateRectQuarter(3, r), (RECT{-19, 0, 1, 100}));
    EXPECT_EQ(RotateRectQuarter(7, r), (RECT{0, 0, 0, 0}));
}

TEST(RotateQuarter, RectCoversTheRotatedPixels)
{
    // Every pixel of the rectangle, turned as a point, lies in the turned rectangle and the pixel
    // counts agree, for every code.
    const RECT r{-3, 2, 4, 6};
    for (int code = 0; code < 4; ++code) {
        const RECT t = RotateRectQuarter(code, r);
        EXPECT_EQ(RectWidth(t) * RectHeight(t), RectWidth(r) * RectHeight(r)) << code;
        for (LONG x = r.left; x < r.right; ++x)
            for (LONG y = r.top; y < r.bottom; ++y)
                EXPECT_TRUE(PtInRect(t, RotatePointQuarter(code, POINT{x, y}))) << code;
    }
}

TEST(IsSameLogFont, ComparesEveryFieldAndTheExactFaceName)
{
    LOGFONTW a;
    a.lfHeight = -16;
    a.lfWeight = 400;
    a.lfCharSet = 0x80;
    a.lfFaceName = QStringLiteral("Meiryo UI");
    LOGFONTW b = a;
    EXPECT_TRUE(vngGraph::IsSameLogFont(a, b));
    // The face name comparison is case-sensitive.
    b.lfFaceName = QStringLiteral("meiryo ui");
    EXPECT_FALSE(vngGraph::IsSameLogFont(a, b));
    b = a;
    // Fields the setup never sets, such as pitch and orientation, still take part in the
    // comparison.
    b.lfPitchAndFamily = 0x31;
    EXPECT_FALSE(vngGraph::IsSameLogFont(a, b));
    b = a;
    b.lfOrientation = 900;
    EXPECT_FALSE(vngGraph::IsSameLogFont(a, b));
}

} // namespace
