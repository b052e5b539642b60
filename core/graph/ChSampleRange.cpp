/*
 * Finds time windows in a channel's samples by binary search, reading one sample per probe, and
 * reads single samples of a view.
 */
#include "core/graph/ChSampleRange.h"

#include <algorithm>
#include <cstdint>

namespace vngGraph {

ChSampleSource::~ChSampleSource() = default;

// std::max turns a reversed pair into an empty view: (5, 3) becomes [5, 5).
ChSampleRange::ChSampleRange(const ChSampleSource* source, std::size_t begin, std::size_t end)
    : m_source(source), m_begin(begin), m_end(std::max(begin, end))
{
}

namespace {

double TimeAt(const ChSampleSource& source, std::size_t pos)
{
    ChSample sample;
    source.ReadSamples(pos, std::span<ChSample>(&sample, 1));
    return sample.time;
}

// The first position in [0, count) for which below (time) is false; count when there is none.
template <class Below>
std::size_t PartitionPoint(const ChSampleSource& source, std::size_t count, Below below)
{
    std::size_t lo = 0;
    std::size_t hi = count;
    while (lo < hi) {
        // lo + (hi - lo) / 2 cannot overflow the way lo + hi could.
        const std::size_t mid = lo + (hi - lo) / 2;
        if (below(TimeAt(source, mid)))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

std::size_t Shift(std::size_t pos, int by, std::size_t count)
{
    // The sum is taken in int64 so that moves below 0 clamp instead of wrapping: pos 2 with by -5
    // gives -3, which clamps to 0.
    const std::int64_t moved = std::int64_t(pos) + by;
    return std::size_t(std::clamp<std::int64_t>(moved, 0, std::int64_t(count)));
}

} // namespace

ChSampleRange ChSampleRange::Find(const ChSampleSource& source, std::size_t count, double from,
                                  double to, int before, int after)
{
    // The strict < and the <= keep both ends inclusive: times 1, 2, 2, 3 with from = to = 2 give
    // first 1 and last 3.
    const std::size_t first = PartitionPoint(source, count, [from](double t) { return t < from; });
    const std::size_t last = PartitionPoint(source, count, [to](double t) { return t <= to; });
    return ChSampleRange(&source, Shift(first, before, count), Shift(last, after, count));
}

ChSample ChSampleRange::At(std::size_t i) const
{
    ChSample sample;
    // i is not checked against size().
    m_source->ReadSamples(m_begin + i, std::span<ChSample>(&sample, 1));
    return sample;
}

} // namespace vngGraph
