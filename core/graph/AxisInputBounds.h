#pragma once

#include <memory>

namespace vngGraph {

class Axis;

// What a value axis can label, for the values a user enters as its range and as its fixed steps;
// taken from the label code, so that an accepted value never gives labels the axis cannot show.
namespace AxisInputBounds {

// The largest magnitude of a range end, 2^53: up to it the number labels (LabelFormatValue, fixed
// digits of the binary value) write every whole number exactly, in at most 16 digits; beyond it
// the digits they write are those of the spacing of doubles, and a label grows a character for
// every power of ten.
inline constexpr double kMaxValue = 9007199254740992.0;

// Whether the value is a range end the labels can show (a number within kMaxValue either way).
bool IsRangeEnd(double value);

// The smallest fixed step of the axis: one that keeps the ticks of the displayed span within the
// label generator's bound (LabelGenerate::kMaxTicks; a finer step is ignored), and for the
// labelled main step also one that the labels tell apart at the axis's decimal places (a finer
// one writes neighbouring labels alike). Never below 1e-6.
double MinimumStep(const std::shared_ptr<Axis>& axis, bool labelled);

// The largest fixed step: kMaxValue.
inline constexpr double kMaxStep = kMaxValue;

} // namespace AxisInputBounds

} // namespace vngGraph
