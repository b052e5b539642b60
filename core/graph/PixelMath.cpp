#include "core/graph/PixelMath.h"

#include <bit>
#include <cstdint>
#include <limits>

namespace vngGraph::PixelMath {

namespace {

// The doubles other than NaN in their order as integers: -infinity < ... < 0 < ... < +infinity
// (-0 and +0 share 0).
std::int64_t OrderKey(double value)
{
    const auto bits = std::bit_cast<std::int64_t>(value);
    return bits < 0 ? -(bits & std::numeric_limits<std::int64_t>::max()) : bits;
}

double FromOrderKey(std::int64_t key)
{
    return key < 0 ? -std::bit_cast<double>(-key) : std::bit_cast<double>(key);
}

// b - a for a <= b; the difference may exceed the signed range.
std::uint64_t Distance(std::int64_t a, std::int64_t b)
{
    return std::uint64_t(b) - std::uint64_t(a);
}

} // namespace

double FirstValueAbove(int pixel, double base, double unitsPerPixel, double epsilon)
{
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    if (pixel >= kPixelLimit)
        return Infinity;
    if (pixel < -kPixelLimit)
        return -Infinity;
    const auto above = [&](std::int64_t key) {
        return ValueToPixel(FromOrderKey(key), base, unitsPerPixel, epsilon) > pixel;
    };
    // -infinity maps to -kPixelLimit and +infinity to kPixelLimit: they bound the search.
    const std::int64_t lowest = OrderKey(-Infinity);
    const std::int64_t highest = OrderKey(Infinity);

    // Widen a bracket lo (not above) .. hi (above) from the estimate, which rounding puts within
    // a few steps of the boundary, then halve it.
    const std::int64_t start =
        OrderKey(base + (double(pixel) + 1.0 - epsilon) * unitsPerPixel);
    std::int64_t lo = start;
    std::int64_t hi = start;
    std::uint64_t step = 1;
    if (above(start)) {
        do {
            hi = lo;
            lo = Distance(lowest, hi) <= step ? lowest : hi - std::int64_t(step);
            step *= 2;
        } while (above(lo));
    } else {
        do {
            lo = hi;
            hi = Distance(lo, highest) <= step ? highest : lo + std::int64_t(step);
            step *= 2;
        } while (!above(hi));
    }
    while (Distance(lo, hi) > 1) {
        const std::int64_t mid = lo + std::int64_t(Distance(lo, hi) / 2);
        (above(mid) ? hi : lo) = mid;
    }
    return FromOrderKey(hi);
}

} // namespace vngGraph::PixelMath
