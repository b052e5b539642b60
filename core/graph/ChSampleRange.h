#pragma once

#include <bit>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <span>

namespace vngGraph {

// The two sample values that carry no data. They travel as ordinary values and are tested by
// exact equality. NoValue: a sample without data (and the "no data" answer of a channel's minimum
// and maximum). GapMark: the seam between two blocks of recorded data; a line plot breaks there.
inline constexpr double NoValue = DBL_MAX;
inline constexpr double GapMark = std::bit_cast<double>(std::uint64_t{0x7FEFFFFFFFFFFFFE});

// False for NoValue and GapMark.
constexpr bool IsDataValue(double value)
{
    return value != NoValue && value != GapMark;
}

// One sample of a channel as the graph sees it: time in seconds since 1970-01-01 00:00 UTC,
// value in the channel's display unit (or NoValue / GapMark).
struct ChSample {
    double time = 0.0;
    double value = 0.0;
};

// Random access to a channel's samples in time order, implemented by the channel over its own
// storage. The graph lays its channels out on several threads at once: ReadSamples must change
// nothing and be safe to call concurrently while the samples are not being changed (they change
// only on the user-interface thread, which waits for the layout).
class ChSampleSource {
public:
    virtual ~ChSampleSource();

    // Copies the samples at positions first .. first + out.size() - 1 into out. The caller stays
    // inside the range it was handed.
    virtual void ReadSamples(std::size_t first, std::span<ChSample> out) const = 0;

protected:
    ChSampleSource() = default;
    ChSampleSource(const ChSampleSource&) = default;
    ChSampleSource& operator=(const ChSampleSource&) = default;
};

// A view of the samples at positions [begin, end) of a source: making, copying and reading it
// copies no sample storage. It stays valid while the channel that made it lives and its samples
// do not change. The default view is empty.
class ChSampleRange {
public:
    // Samples read per call of ChSampleSource::ReadSamples by ForEach.
    static constexpr std::size_t BatchSize = 512;

    ChSampleRange() = default;
    // end < begin counts as begin. source may be null only for an empty range.
    ChSampleRange(const ChSampleSource* source, std::size_t begin, std::size_t end);

    // The positions from the first sample whose time is not before `from` up to (excluding) the
    // first sample whose time is after `to`, the start moved by `before` and the end by `after`
    // samples (negative = towards the front), both clamped to [0, count]. Binary searches over
    // the source's first `count` samples, which must be in time order.
    static ChSampleRange Find(const ChSampleSource& source, std::size_t count, double from,
                              double to, int before, int after);

    bool empty() const { return m_end == m_begin; }
    std::size_t size() const { return m_end - m_begin; }
    // Positions in the source.
    std::size_t GetBegin() const { return m_begin; }
    std::size_t GetEnd() const { return m_end; }
    const ChSampleSource* GetSource() const { return m_source; }

    // The sample at index i (0 <= i < size()) of the view.
    ChSample At(std::size_t i) const;

    // Calls f (std::span<const ChSample>) on runs of up to BatchSize samples, in order, each
    // read with one call of ChSampleSource::ReadSamples.
    template <class F>
    void ForEachBatch(F&& f) const
    {
        ChSample batch[BatchSize];
        for (std::size_t pos = m_begin; pos < m_end;) {
            const std::size_t n = (m_end - pos < BatchSize) ? m_end - pos : BatchSize;
            m_source->ReadSamples(pos, std::span<ChSample>(batch, n));
            f(std::span<const ChSample>(batch, n));
            pos += n;
        }
    }

    // Calls f (const ChSample&) on every sample in order, reading the source in batches.
    template <class F>
    void ForEach(F&& f) const
    {
        ForEachBatch([&f](std::span<const ChSample> batch) {
            for (const ChSample& sample : batch)
                f(sample);
        });
    }

private:
    const ChSampleSource* m_source = nullptr;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
};

} // namespace vngGraph
