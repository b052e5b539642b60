#pragma once

// Conversions of axis values (doubles that documents and channel data can make NaN, infinite or
// huge) into pixel offsets. Every value-to-pixel conversion of the graph engine goes through these
// functions, so none of them casts an out-of-range double to int.

namespace vngGraph::PixelMath {

// Bound of every converted pixel offset. Far beyond any screen or page, and small enough that
// adding an origin, a length or a strip thickness to it cannot overflow an int.
inline constexpr int kPixelLimit = 1 << 28;

// The epsilon of the axis, label, shape and channel positions, and that of the scroll-bar and
// cursor strips.
inline constexpr double kAxisEpsilon = 0.000001;
inline constexpr double kStripEpsilon = 0.000000001;

// x cut toward zero, clamped into [-kPixelLimit, kPixelLimit]; NaN gives 0.
int SaturatingTrunc(double x);
// floor (x), clamped into [-kPixelLimit, kPixelLimit]; NaN gives 0.
int SaturatingFloor(double x);
// floor ((value - base) / unitsPerPixel + epsilon), saturated as SaturatingFloor: the offset of
// value from base along an axis that shows unitsPerPixel per pixel. A zero, infinite or NaN scale
// gives a saturated or 0 offset, never an undefined one.
int ValueToPixel(double value, double base, double unitsPerPixel, double epsilon = kAxisEpsilon);

} // namespace vngGraph::PixelMath
