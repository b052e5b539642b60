#include "core/graph/PixelMath.h"

#include <cmath>

namespace vngGraph::PixelMath {
namespace {

// x already integral or about to be cut; clamps before the cast so that the cast is defined.
int Clamped(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= kPixelLimit)
        return kPixelLimit;
    if (x <= -kPixelLimit)
        return -kPixelLimit;
    return static_cast<int>(x);
}

} // namespace

int SaturatingTrunc(double x)
{
    return Clamped(x);
}

int SaturatingFloor(double x)
{
    return Clamped(std::floor(x));
}

int ValueToPixel(double value, double base, double unitsPerPixel, double epsilon)
{
    return SaturatingFloor((value - base) / unitsPerPixel + epsilon);
}

} // namespace vngGraph::PixelMath
