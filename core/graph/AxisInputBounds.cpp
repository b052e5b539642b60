#include "core/graph/AxisInputBounds.h"

#include "core/graph/Axis.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/LabelGenerate.h"
#include "core/graph/ScrollBar.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>

namespace vngGraph::AxisInputBounds {

namespace {

// The fixed step the step edits have always refused below.
constexpr double kSmallestStep = 1e-6;

} // namespace

bool IsRangeEnd(double value)
{
    return std::abs(value) <= kMaxValue;
}

double MinimumStep(const std::shared_ptr<Axis>& axis, bool labelled)
{
    const ScrollBar& bar = *axis->GetScrollBar();
    const double span = bar.GetDisplayMax() - bar.GetDisplayMin();
    double minimum = kSmallestStep;
    if (std::isfinite(span) && span > 0)
        minimum = std::max(minimum, span / double(LabelGenerate::kMaxTicks - 1));
    // Read from its decimal text, so that a typed step of the same text compares equal.
    if (labelled)
        minimum = std::max(minimum, (QByteArray("1e-") + QByteArray::number(AxisStuff::GetDecimalPlaces(axis))).toDouble());
    return minimum;
}

} // namespace vngGraph::AxisInputBounds
