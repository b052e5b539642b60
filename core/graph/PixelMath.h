#pragma once

// Conversions of axis values (doubles that documents and channel data can make NaN, infinite or
// huge) into pixel offsets. Every value-to-pixel conversion of the graph engine goes through these
// functions, so none of them casts an out-of-range double to int.

#include <cmath>

namespace vngGraph::PixelMath {

// Bound of every converted pixel offset. Far beyond any screen or page, and small enough that
// adding an origin, a length or a strip thickness to it cannot overflow an int.
inline constexpr int kPixelLimit = 1 << 28;

// The epsilon of the axis, label, shape and channel positions, and that of the scroll-bar and
// cursor strips.
inline constexpr double kAxisEpsilon = 0.000001;
inline constexpr double kStripEpsilon = 0.000000001;

// x cut toward zero, clamped into [-kPixelLimit, kPixelLimit]; NaN gives 0. The clamp comes
// before the cast, so that the cast is defined.
inline int SaturatingTrunc(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= kPixelLimit)
        return kPixelLimit;
    if (x <= -kPixelLimit)
        return -kPixelLimit;
    return static_cast<int>(x);
}

// floor (x), clamped into [-kPixelLimit, kPixelLimit]; NaN gives 0.
inline int SaturatingFloor(double x)
{
    return SaturatingTrunc(std::floor(x));
}

// floor ((value - base) / unitsPerPixel + epsilon), saturated as SaturatingFloor: the offset of
// value from base along an axis that shows unitsPerPixel per pixel. A zero, infinite or NaN scale
// gives a saturated or 0 offset, never an undefined one. Inline: the plot converts every sample.
inline int ValueToPixel(double value, double base, double unitsPerPixel,
                        double epsilon = kAxisEpsilon)
{
    return SaturatingFloor((value - base) / unitsPerPixel + epsilon);
}

// True when ValueToPixel (value, base, unitsPerPixel) never falls as value grows (NaN values
// aside): a finite base and a finite unitsPerPixel above 0.
inline bool IsRisingMapping(double base, double unitsPerPixel)
{
    return std::isfinite(base) && std::isfinite(unitsPerPixel) && unitsPerPixel > 0.0;
}

// The smallest value that ValueToPixel (value, base, unitsPerPixel, epsilon) maps beyond pixel,
// for a rising mapping (IsRisingMapping): exactly the values in
// [FirstValueAbove (p - 1), FirstValueAbove (p)) map to p. +infinity when pixel >= kPixelLimit,
// -infinity when pixel < -kPixelLimit. Lets a caller map a run of values to a pixel by
// comparisons alone, exactly as ValueToPixel would.
double FirstValueAbove(int pixel, double base, double unitsPerPixel,
                       double epsilon = kAxisEpsilon);

} // namespace vngGraph::PixelMath
