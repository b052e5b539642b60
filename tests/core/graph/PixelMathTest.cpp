/*
 * Tests the PixelMath conversions between axis values and integer pixels. It covers saturating
 * truncation and floor, value-to-pixel mapping with an epsilon, the exact value at which a pixel
 * ends, and which base and scale pairs count as a rising mapping. Each test walks a table of
 * inputs that includes infinities, NaN and values near the pixel limit.
 */
#include "core/graph/PixelMath.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

using namespace vngGraph::PixelMath;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Truncation goes toward zero and floor goes down, so -0.5 gives 0 and -1. Anything past
// ±kPixelLimit, including ±DBL_MAX and ±infinity, clamps to the limit, and NaN gives 0.
TEST(PixelMath, SaturatingCastsTruncateAndFloor)
{
    const struct {
        double x;
        int trunc;
        int floor;
    } cases[] = {
        {0.0, 0, 0},
        {2.7, 2, 2},
        {-2.7, -2, -3},
        {-0.5, 0, -1},
        {1e9, kPixelLimit, kPixelLimit},
        {-1e9, -kPixelLimit, -kPixelLimit},
        {DBL_MAX, kPixelLimit, kPixelLimit},
        {-DBL_MAX, -kPixelLimit, -kPixelLimit},
        {kInf, kPixelLimit, kPixelLimit},
        {-kInf, -kPixelLimit, -kPixelLimit},
        {kNaN, 0, 0},
    };
    for (const auto& c : cases) {
        // Tracing the input value makes a failing row show which x it came from.
        SCOPED_TRACE(c.x);
        EXPECT_EQ(SaturatingTrunc(c.x), c.trunc);
        EXPECT_EQ(SaturatingFloor(c.x), c.floor);
    }
}

// The pixel is (value - base) / upp, as in the plain row, 50 / 0.5 = 100, and the time row, 3600 /
// 60 = 60. A zero scale sends the pixel to the limit with the sign of value - base, or to 0 at the
// base. A NaN anywhere, or an infinite scale, gives 0.
TEST(PixelMath, ValueToPixel)
{
    const struct {
        const char* name;
        double value, base, upp, epsilon;
        int pixel;
    } cases[] = {
        {"plain", 50.0, 0.0, 0.5, kAxisEpsilon, 100},
        {"below the base", -1.0, 0.0, 0.5, kAxisEpsilon, -2},
        // 0.3 / 0.1 is 2.9999999999999996: the epsilon puts it on pixel 3.
        {"epsilon rounds up a near pixel", 0.3, 0.0, 0.1, kAxisEpsilon, 3},
        {"strip epsilon", 0.3, 0.0, 0.1, kStripEpsilon, 3},
        {"zero scale above the base", 1.0, 0.0, 0.0, kAxisEpsilon, kPixelLimit},
        {"zero scale below the base", -1.0, 0.0, 0.0, kAxisEpsilon, -kPixelLimit},
        {"zero scale at the base", 0.0, 0.0, 0.0, kAxisEpsilon, 0},
        {"infinite scale", 1e300, 0.0, kInf, kAxisEpsilon, 0},
        {"NaN scale", 1.0, 0.0, kNaN, kAxisEpsilon, 0},
        {"NaN value", kNaN, 0.0, 1.0, kAxisEpsilon, 0},
        {"NaN base", 1.0, kNaN, 1.0, kAxisEpsilon, 0},
        {"huge value", DBL_MAX, -DBL_MAX, 1.0, kAxisEpsilon, kPixelLimit},
        {"huge negative value", -DBL_MAX, DBL_MAX, 1e-300, kAxisEpsilon, -kPixelLimit},
        {"infinite value", kInf, 0.0, 1.0, kAxisEpsilon, kPixelLimit},
        {"time seconds after 1970", 1700000000.0 + 3600.0, 1700000000.0, 60.0, kAxisEpsilon, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ValueToPixel(c.value, c.base, c.upp, c.epsilon), c.pixel);
    }
}

// FirstValueAbove(p, base, upp) must be the smallest double whose pixel exceeds p, even where the
// scale is no exact double, is huge or tiny, or sits next to the limit.
TEST(PixelMath, FirstValueAboveIsThePixelsExactUpperBound)
{
    const struct {
        const char* name;
        double base, upp;
        std::vector<int> pixels;
    } cases[] = {
        {"one unit a pixel", 0.0, 1.0, {-3, -1, 0, 1, 99, 100}},
        // 0.1 is no exact double: the bounds lie off k * 0.1.
        {"a tenth a pixel", 0.0, 0.1, {0, 2, 3, 6, 29, 99}},
        {"negative base", -30.0, 0.37, {-500, -1, 0, 1, 300}},
        {"seconds after 1970 in tiny steps", 1.7e9, 2e-6, {-10, 0, 1, 17, 1000, 1999}},
        {"huge units", -1e300, 2e298, {0, 49, 50, 99}},
        {"tiny units", 0.0, 1e-310, {-1000, 0, 1000}},
        {"far from the base", 0.0, 1.0, {kPixelLimit - 1, -kPixelLimit, -kPixelLimit + 1}},
    };
    for (const auto& c : cases) {
        // The bound check holds only for rising mappings, so each case first proves its base and
        // scale qualify.
        ASSERT_TRUE(IsRisingMapping(c.base, c.upp)) << c.name;
        for (const int p : c.pixels) {
            SCOPED_TRACE(::testing::Message() << c.name << ", pixel " << p);
            const double bound = FirstValueAbove(p, c.base, c.upp);
            EXPECT_GT(ValueToPixel(bound, c.base, c.upp), p);
            // nextafter toward -infinity gives the largest double below the bound, and that value
            // must still map to p or lower.
            EXPECT_LE(ValueToPixel(std::nextafter(bound, -kInf), c.base, c.upp), p);
        }
    }
    // Past the clamp no finite value can lie above the top pixel, so the bound is +infinity. Below
    // -kPixelLimit every value already lies above, so it is -infinity.
    EXPECT_EQ(FirstValueAbove(kPixelLimit, 0.0, 1.0), kInf);
    EXPECT_EQ(FirstValueAbove(-kPixelLimit - 1, 0.0, 1.0), -kInf);
    // Every value at or beyond kPixelLimit - 1 + 1 units maps to the limit.
    EXPECT_EQ(ValueToPixel(FirstValueAbove(kPixelLimit - 1, 0.0, 1.0), 0.0, 1.0), kPixelLimit);

    // A NaN or infinite base and a zero, negative, infinite or NaN scale are all rejected.
    for (const auto& [base, upp] : {std::pair{kNaN, 1.0}, std::pair{kInf, 1.0},
                                    std::pair{0.0, 0.0}, std::pair{0.0, -1.0},
                                    std::pair{0.0, kInf}, std::pair{0.0, kNaN}})
        EXPECT_FALSE(IsRisingMapping(base, upp)) << base << " " << upp;
}

} // namespace
