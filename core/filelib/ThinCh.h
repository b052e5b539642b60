#pragma once

#include "core/filelib/ICh.h"

#include <cstdint>
#include <memory>

namespace VnGraphFileLib {

// What to thin and how; filled by the caller, read only.
struct ThinCondition
{
    // The channel to thin; it must be a GCh, whose block list is walked.
    std::shared_ptr<ICh> source;
    // Length of one window and interval of the result, ms; a whole multiple of the source's.
    std::int64_t interval = 0;
    // Time from which the windows are counted, ms since 1970 UTC; samples before it are left out.
    std::int64_t baseTime = 0;
    // Calculator: 0 first sample, 1 average, 2 minimum, 3 maximum, 4 sum (ThinDataCalculator.h).
    int kind = 0;
    // Not 0: marker values in a window are left out of its result; 0: a marker in a window makes
    // the window's result a marker.
    int skipMarkers = 0;
};

// The most samples a thinned channel may hold, all its blocks together: 64 Mi (512 MiB of
// values, more than two years of one-second windows), as many as a file's run-length coded
// channels may expand to.
inline constexpr std::uint64_t MaxThinnedCount = std::uint64_t{1} << 26;

// A new generic channel with one sample per window of `condition.interval`, counted from the
// base time: windows [base + k x interval, base + (k + 1) x interval). A window that lacks
// samples at its start or end (a block seam, the data's start or end) holds a GapMarker; a window
// whose result is GapMarker ends the output block, so the result may hold several blocks of
// RawDataValidInterval values. The identity, limits, time-zone data and scale texts are the
// source's; type code the source's and interval the condition's (0 and -1 without any block).
// A source whose samples all lie before the base time gives a channel without blocks.
//
// The work follows the samples, not the time they span: from a window the walk passes at once to
// the window of the next sample, and the windows between, which hold no sample, all give what
// such a window gives (GapMarker, or NoValueMarker values with `skipMarkers` set). The walk never
// goes back: a sample whose time lies before the window the walk is in is added to that window.
//
// Throws Result {56, tag, ""} for a rejected condition, before any work, at the first failing
// test: 20000 no source, or a source that is not a GCh; 20001 a source without samples;
// 20002 source interval -1; 20003 interval below 1; 20004 interval not a whole multiple of the
// source interval (a source interval of 0 included); 20005 base time not above 0; 20006 source
// first time -1; 20008 kind outside 0..4. Throws {56, 20022, ""} when the result would hold more
// than MaxThinnedCount samples, before it takes their memory; with markers skipped and a kind
// other than 0, as soon as the windows up to the latest sample outnumber that bound, before any
// sample is read. Errors of the source's blocks pass through. The source is read, never written; the caller keeps it unchanged during the call.
std::shared_ptr<ICh> ThinCh(const ThinCondition& condition);

} // namespace VnGraphFileLib
