#pragma once

#include "core/filelib/Result.h"

#include <cstdint>

namespace VnGraphFileLib {

class GChRawData;

// The block operations behind GCh::Join: fusing a following block into the current one and
// moving a later block onto an earlier block's sample grid. Results carry an empty where text.

// How overlapping samples are resolved when a following block is fused into the current one:
inline constexpr int MergeModeStrict = 0;     // an overlap is refused
inline constexpr int MergeModeKeepCurrent = 1;  // the current block's samples stay
inline constexpr int MergeModeTakeFollowing = 2; // the following block's samples win

// The result of a pair merge that keeps the two blocks apart (a gap lies between them).
inline constexpr int MergeKeptApart = 119;

// Fuses `following` into `current` (the block whose first time comes first): by
// MergeIrregularRawData when the current block's interval is -1, else by MergeRegularRawData.
// {0, 0} merged, {119, 0} kept apart, any other code a refusal with `current` unchanged.
// `following` is only read.
Result MergeRawDataPair(int mode, GChRawData& current, const GChRawData& following,
                        std::int64_t tolerance);

// Fixed-interval blocks (interval I, element size s). The following block is first moved by
// ComputeJoinShift (current, following, tolerance). Starting later than one interval after the
// current's last sample it stays apart (119); otherwise its samples are laid onto the current
// block from the index where it starts: overlapping samples by `mode`, the rest appended, after
// which the current block takes the following's counter flag and counter. The merged block keeps
// its own first time; count and last time (first + (count - 1) x I) follow from the bytes.
// Refusals: {108, 7000} class names differ; {115, 7001} current starts after the following
// (also after the move); {117, 7002/7003} current/following empty; {103, 7004} intervals
// differ; {103, 7005} interval -1 or 0; {116, 7006/7007} current/following last time is not
// first + (count - 1) x I; {199, 7008} element sizes differ (or are 0); {199, 7009/7010}
// current/following byte count not a whole number of elements; {199, 7011/7012}
// current/following byte count not element size x count; {118, 7014} an overlap in mode 0;
// ComputeJoinShift's refusals.
Result MergeRegularRawData(int mode, GChRawData& current, const GChRawData& following,
                           std::int64_t tolerance);

// Blocks whose samples carry their own times: the samples are merged by time; on an equal time
// mode 0 refuses, mode 1 keeps the current block's sample, mode 2 the following's. Such blocks
// are never kept apart. When the following's last sample is the later one, the current block
// takes its last time, counter flag and counter.
// Refusals: {108, 7020} class names differ; {117, 7021/7022} current/following empty; {112, 7023}
// type codes differ; {107, 7024} element sizes differ; {199, 7025/7026} current/following byte
// count not element size x count (or element size 0); {118, 7027} an equal time in mode 0.
Result MergeIrregularRawData(int mode, GChRawData& current, const GChRawData& following);

// The offset in ms to add to the times of `later` (b) so that it continues `earlier` (a) on a's
// sample grid. Counter flag 0: b's first sample moves onto the nearest grid point (back by the
// remainder r, forward by I - r from half an interval on). Counter flag not 0 (the counters
// count the samples and belong to each block's last sample): b moves to where the counter puts
// it when that is at most max(I, tolerance) away, else onto the grid as above.
// Throws Result {199, tag, ""} when a precondition fails: 7030/7031 a/b hold no sample bytes;
// 7032/7033 a/b hold no samples; 7034/7035 a/b first time -1; 7036/7037 a/b last time -1;
// 7038 a's interval not above 0; 7039 intervals differ; 7040 counter flags differ; 7042 a
// wrapped counter with a flag other than 2 (16-bit) or 4 (32-bit); 7043 a counter that does not
// fit its width; 7044 (flag 0) b starts before a.
std::int64_t ComputeJoinShift(const GChRawData& earlier, const GChRawData& later,
                              std::int64_t tolerance);

} // namespace VnGraphFileLib
