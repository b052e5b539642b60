#include "core/graph/AxisInputBounds.h"

#include "core/graph/Axis.h"
#include "core/graph/LabelFormatValue.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

namespace Bounds = vngGraph::AxisInputBounds;
using vngGraph::Axis;

TEST(AxisInputBounds, RangeEndsTheNumberLabelsWriteExactly)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        bool accepted;
    } rows[] = {{0, true},
                {4294967295.0, true},  // the largest 32-bit count
                {9007199254740992.0, true},
                {-9007199254740992.0, true},
                {9007199254740994.0, false},
                {-1e16, false},
                {1e300, false},
                {inf, false},
                {std::numeric_limits<double>::quiet_NaN(), false}};
    for (const auto& row : rows)
        EXPECT_EQ(Bounds::IsRangeEnd(row.value), row.accepted) << row.value;
}

// The smallest step: what the labels tell apart at the axis's decimal places (main step only),
// what keeps the ticks of the displayed span within the generator's bound, and never below 1e-6.
TEST(AxisInputBounds, SmallestStepOfTheDisplayedSpanAndTheDecimalPlaces)
{
    const struct {
        const char* name;
        double displayMin;
        double displayMax;
        int decimalPlaces;
        double labelled;
        double unlabelled;
    } rows[] = {
        {"OneDecimal", 0, 100, 1, 0.1, 100.0 / 9999},
        {"NoDecimal", -50, 50, 0, 1, 100.0 / 9999},
        {"ManyTicksOutweighTheDecimals", 0, 100, 3, 100.0 / 9999, 100.0 / 9999},
        {"SixDecimals", 0, 0.001, 6, 1e-6, 1e-6},
        {"AboveTheFloor", 0, 0.001, 4, 1e-4, 1e-6},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto axis = std::make_shared<Axis>(Axis::TypeLeftY);
        axis->SetRange(row.displayMin, row.displayMax);
        axis->GetLabelFormatValue()->SetDecimalPlaces(row.decimalPlaces);
        EXPECT_DOUBLE_EQ(Bounds::MinimumStep(axis, true), row.labelled);
        EXPECT_DOUBLE_EQ(Bounds::MinimumStep(axis, false), row.unlabelled);
    }
    // A typed step of the decimal places' text is the bound itself.
    auto axis = std::make_shared<Axis>(Axis::TypeLeftY);
    axis->SetRange(0, 1);
    axis->GetLabelFormatValue()->SetDecimalPlaces(3);
    EXPECT_EQ(Bounds::MinimumStep(axis, true), 0.001);
}

} // namespace
