#pragma once

#include <bit>
#include <cfloat>
#include <cstdint>

namespace VnGraphFileLib {

// The two reserved sample values. They travel as ordinary doubles and are tested by exact
// equality, never by a tolerance.

// There is no value here: a sample without data, "no result", an iterator past the end.
inline constexpr double NoValueMarker = DBL_MAX;

// Samples are missing here: the seam between two blocks, an interval that runs past the data.
// The largest double below DBL_MAX.
inline constexpr double GapMarker = std::bit_cast<double>(std::uint64_t{0x7FEFFFFFFFFFFFFE});

static_assert(std::bit_cast<std::uint64_t>(NoValueMarker) == 0x7FEFFFFFFFFFFFFF);
static_assert(GapMarker < NoValueMarker);

} // namespace VnGraphFileLib
