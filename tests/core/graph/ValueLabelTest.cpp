#include "core/graph/LabelGenerateAutoValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

namespace {

using vngGraph::LabelGenerate;
using vngGraph::LabelGenerateAutoValue;
using vngGraph::LabelGenerateParam;

using Ticks = std::vector<double>;

LabelGenerateParam Display(double lo, double hi, double scaleBand = 0, double subscaleBand = 0,
                           double rangeMin = -1e300)
{
    LabelGenerateParam p;
    p.scaleBand = scaleBand;
    p.subscaleBand = subscaleBand;
    p.rangeMin = rangeMin;
    p.rangeMax = 1e300;
    p.displayMin = lo;
    p.displayMax = hi;
    return p;
}

Ticks Range(double first, double step, int count)
{
    Ticks t;
    for (int i = 0; i < count; ++i)
        t.push_back(first + i * step);
    return t;
}

void ExpectNear(const Ticks& actual, const Ticks& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9 * (1 + std::fabs(expected[i]))) << "tick " << i;
}

bool StrictlyAscending(const Ticks& t)
{
    for (std::size_t i = 1; i < t.size(); ++i) {
        if (!(t[i] > t[i - 1]))
            return false;
    }
    return true;
}

struct ValueCase {
    const char* name;
    LabelGenerateParam param;
    Ticks main;
    Ticks sub;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class ValueTicks : public testing::TestWithParam<ValueCase> {};

TEST_P(ValueTicks, GivesTheTable)
{
    const ValueCase& c = GetParam();
    Ticks mainTicks{42.0}, subTicks{42.0};
    LabelGenerateAutoValue().Generate(c.param, mainTicks, subTicks);
    ExpectNear(mainTicks, c.main);
    ExpectNear(subTicks, c.sub);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueTicks,
    testing::Values(
        // span 100, p 100, r 1: step 20; sub ticks every 4 counted from -20, kept from 0.
        ValueCase{"ZeroToHundred", Display(0, 100), Range(0, 20, 6), Range(0, 4, 26)},
        // span 15.9, p 10, r 1.59: step 2.
        ValueCase{"NegativeStart", Display(-3.7, 12.2), Range(-2, 2, 8), Range(-3.6, 0.4, 40)},
        // r above 8, above 4, above 2.
        ValueCase{"StepTwoP", Display(-0.1, 9.1), Range(0, 2, 5), Range(0, 0.4, 23)},
        ValueCase{"StepP", Display(-0.1, 5.1), Range(0, 1, 6), Range(0, 0.2, 26)},
        ValueCase{"StepHalfP", Display(-0.05, 3.05), Range(0, 0.5, 7), Range(0, 0.1, 31)},
        // No span: no automatic ticks, fixed ticks inside the display still given.
        ValueCase{"ZeroSpan", Display(5, 5), Ticks{}, Ticks{}},
        ValueCase{"ZeroSpanFixed", Display(5, 5, 1, 0, 0), Ticks{5}, Ticks{}},
        ValueCase{"NegativeSpan", Display(10, 0), Ticks{}, Ticks{}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FixedCase {
    const char* name;
    LabelGenerateParam param;
    Ticks main;  // empty: the automatic main ticks
    Ticks sub;   // empty: the automatic sub ticks
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FixedCase& c, std::ostream* os)
{
    *os << c.name;
}

class FixedValueTicks : public testing::TestWithParam<FixedCase> {};

TEST_P(FixedValueTicks, AreCountedFromTheRangeMinimum)
{
    const FixedCase& c = GetParam();
    const LabelGenerateAutoValue g;
    Ticks autoMain, autoSub, mainTicks, subTicks;
    g.GenerateAuto(c.param, autoMain, autoSub);
    g.Generate(c.param, mainTicks, subTicks);
    ExpectNear(mainTicks, c.main.empty() ? autoMain : c.main);
    ExpectNear(subTicks, c.sub.empty() ? autoSub : c.sub);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedValueTicks,
    testing::Values(
        FixedCase{"ScaleBand", Display(20, 40, 7, 0, 1), Ticks{22, 29, 36}, Ticks{}},
        FixedCase{"SubscaleBand", Display(1, 9, 0, 2.5, 0), Ticks{}, Ticks{2.5, 5, 7.5}},
        FixedCase{"Both", Display(1, 9, 3, 2.5, 0), Ticks{3, 6, 9}, Ticks{2.5, 5, 7.5}},
        // A range minimum above the display minimum starts the fixed ticks there.
        FixedCase{"AnchorInsideDisplay", Display(0, 10, 3, 0, 4), Ticks{4, 7, 10}, Ticks{}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ValueAdjustRange, ReachesOneStepBeyondTheOutermostTicks)
{
    const LabelGenerateAutoValue g;
    // p 1, r 9.3: step 2, ticks 2 to 8.
    EXPECT_EQ(g.AdjustRange(0.3, 9.6), std::make_pair(0.0, 10.0));
    // Equal limits give the ticks a - 1 and a + 1.
    EXPECT_EQ(g.AdjustRange(5, 5), std::make_pair(2.0, 8.0));
    // No tick: the limits as they are.
    EXPECT_EQ(g.AdjustRange(10, 0), std::make_pair(10.0, 0.0));
}

TEST(ValueGenerateLevel, LevelZeroIsTheAutomaticStep)
{
    const LabelGenerateAutoValue g;
    EXPECT_EQ(g.FirstLevel(), 0);
    EXPECT_EQ(g.NextLevel(3), 4);
    ExpectNear(g.GenerateLevel(0, 0.3, 9.6), Ticks{2, 4, 6, 8});
    EXPECT_EQ(g.GenerateLevel(0, 7, 7), (Ticks{6, 8}));
    // Levels within the first pass of candidates keep the automatic step; levels out of range
    // are taken as level 0.
    ExpectNear(g.GenerateLevel(3, 0, 9), Ticks{0, 2, 4, 6, 8});
    ExpectNear(g.GenerateLevel(-1, 0, 9), Ticks{0, 2, 4, 6, 8});
    ExpectNear(g.GenerateLevel(1 << 30, 0, 9), Ticks{0, 2, 4, 6, 8});
}

TEST(ValueBounds, NoProgressAtTheSpacingOfDoubles)
{
    // The display range of 1e17 to the next double: steps of 2 are below the spacing of 16.
    const double lo = 1e17;
    const double hi = std::nextafter(lo, 2e17);
    Ticks mainTicks, subTicks;
    LabelGenerateAutoValue().Generate(Display(lo, hi), mainTicks, subTicks);
    EXPECT_LE(mainTicks.size(), 2u);
    EXPECT_TRUE(StrictlyAscending(mainTicks));
    EXPECT_TRUE(StrictlyAscending(subTicks));

    // A fixed step that makes no progress there gives way to the automatic ticks.
    Ticks fixedMain, fixedSub;
    LabelGenerateAutoValue().Generate(Display(lo, hi, 1, 1, 0), fixedMain, fixedSub);
    EXPECT_EQ(fixedMain, mainTicks);
    EXPECT_EQ(fixedSub, subTicks);

    // The single tick found is the whole automatic range.
    const auto range = LabelGenerateAutoValue().AdjustRange(lo, hi);
    EXPECT_EQ(range.first, range.second);
}

TEST(ValueBounds, TooManyFixedTicksFallBackToAutomatic)
{
    Ticks autoMain, autoSub;
    LabelGenerateAutoValue().Generate(Display(0, 1e6), autoMain, autoSub);
    Ticks mainTicks, subTicks;
    LabelGenerateAutoValue().Generate(Display(0, 1e6, 1e-3, 1e-300, 0), mainTicks, subTicks);
    EXPECT_EQ(mainTicks, autoMain);
    EXPECT_EQ(subTicks, autoSub);

    // Exactly the maximum count is still given.
    LabelGenerateAutoValue().Generate(
        Display(1, double(LabelGenerate::kMaxTicks), 1, 0, 1), mainTicks, subTicks);
    EXPECT_EQ(mainTicks.size(), LabelGenerate::kMaxTicks);
}

TEST(ValueBounds, FixedTicksFarFromTheRangeMinimumAreFoundDirectly)
{
    // 1e15 steps from the range minimum to the display: the first tick is computed, not walked to.
    Ticks mainTicks, subTicks;
    LabelGenerateAutoValue().Generate(Display(1e15 + 0.5, 1e15 + 3.5, 1, 0, 0), mainTicks,
                                      subTicks);
    EXPECT_EQ(mainTicks, (Ticks{1e15 + 1, 1e15 + 2, 1e15 + 3}));
}

TEST(ValueBounds, HugeAndNonFiniteRangesEndQuickly)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double max = std::numeric_limits<double>::max();
    const LabelGenerateParam cases[] = {
        Display(-max, max),          Display(0, max),      Display(-inf, inf),
        Display(0, inf),             Display(nan, 1),      Display(0, nan),
        Display(0, 10, nan, nan, 0), Display(0, 10, inf, inf, 0), Display(0, 10, 1, 1, nan),
        Display(0, 10, 1e-320, 0, -max), Display(1e-320, 2e-320),
    };
    for (const LabelGenerateParam& p : cases) {
        Ticks mainTicks, subTicks;
        LabelGenerateAutoValue().Generate(p, mainTicks, subTicks);
        EXPECT_LE(mainTicks.size(), LabelGenerate::kMaxTicks);
        EXPECT_LE(subTicks.size(), LabelGenerate::kMaxTicks);
        EXPECT_TRUE(StrictlyAscending(mainTicks)) << p.displayMin << " " << p.displayMax;
        EXPECT_TRUE(StrictlyAscending(subTicks)) << p.displayMin << " " << p.displayMax;
        LabelGenerateAutoValue().AdjustRange(p.displayMin, p.displayMax);
    }
    // 0 to DBL_MAX: p 1e308, r 1.8, step 2e307.
    Ticks mainTicks, subTicks;
    LabelGenerateAutoValue().Generate(Display(0, max), mainTicks, subTicks);
    EXPECT_EQ(mainTicks.size(), 9u);
}

TEST(ValueGenerator, CloneHasNoObservers)
{
    struct Spy : vngGraph::Observer {} spy;
    const LabelGenerateAutoValue g(&spy);
    EXPECT_EQ(g.GetObservers().size(), 1u);
    const auto clone = g.Clone();
    ASSERT_TRUE(std::dynamic_pointer_cast<LabelGenerateAutoValue>(clone));
    EXPECT_TRUE(clone->GetObservers().empty());
}

} // namespace
