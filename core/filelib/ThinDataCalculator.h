#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

namespace VnGraphFileLib {

// Accumulates the source samples of one thinning window and answers the window's result value
// and the time that value gets. One object serves every window of a run: Reset clears it.
//
// Values may be the markers of Markers.h: NoValueMarker (no value here) and GapMarker (samples
// missing). The calculators count markers in their flags instead of folding them into the
// result; GetResult decides by `skipMarkers` what the flags mean for the window:
//   0     a marker makes the window's result a marker (GapMarker outranks NoValueMarker);
//   not 0 markers are left out; a window without any other value gives NoValueMarker.
class ThinDataCalculator
{
public:
    virtual ~ThinDataCalculator() = default;

    virtual void Reset() = 0;
    virtual void Add(double value) = 0;
    // Add of each value in order, in one call: what a run of samples costs without a call per
    // sample. `doubles` holds the values' bytes one after another, as std::as_bytes of doubles
    // or a block's GChRawData::StoredDoubles gives them, so that stored values are read where
    // they lie. Here Add one by one; the calculators below fold the run in one loop.
    virtual void AddValues(std::span<const std::byte> doubles);
    virtual double GetResult(int skipMarkers) const = 0;
    // Time of the window's result sample, ms since 1970 UTC; `windowStart` and `interval` are
    // the window's, `sourceInterval` the thinned channel's.
    virtual std::int64_t GetTime(std::int64_t windowStart, std::int64_t interval,
                                 std::int64_t sourceInterval) const = 0;

protected:
    ThinDataCalculator() = default;
    ThinDataCalculator(const ThinDataCalculator&) = default;
    ThinDataCalculator& operator=(const ThinDataCalculator&) = default;

    // Sets the flag of a marker value; false (nothing set) for an ordinary value.
    bool NoteMarker(double value);
    // AddValues of the folding kinds: markers set their flags; every other value v becomes the
    // accumulator fold(accumulator, v) and is counted.
    template <typename Fold>
    void FoldValues(std::span<const std::byte> doubles, Fold fold);
    // Value `k` of the bytes of doubles that AddValues takes.
    static double ValueAt(std::span<const std::byte> doubles, std::size_t k)
    {
        double value;
        std::memcpy(&value, doubles.data() + k * sizeof(double), sizeof(double));
        return value;
    }
    // The result rule of the folding kinds: with skipMarkers 0 a set gap (no-value) flag gives
    // GapMarker (NoValueMarker); otherwise `value` when count is above 0, else NoValueMarker.
    double MarkedResult(int skipMarkers, double value) const;
    // The time of the window's last source sample slot: start + interval - source interval.
    static std::int64_t LastSlotTime(std::int64_t windowStart, std::int64_t interval,
                                     std::int64_t sourceInterval);

    std::uint32_t noValueFlag_ = 0;
    std::uint32_t gapFlag_ = 0;
    int count_ = 0;
    double accumulator_ = 0.0;
};

// Kind 0: the window's first entry, whatever it is (a marker included); skipMarkers is ignored.
// Its time is the window start.
class ThinDataCalcSmp : public ThinDataCalculator
{
public:
    ThinDataCalcSmp();
    // Count 0 and the accumulator GapMarker, so that an empty window gives GapMarker; the flags
    // are left as they are (this kind never reads them).
    void Reset() override;
    void Add(double value) override;
    void AddValues(std::span<const std::byte> doubles) override;
    double GetResult(int skipMarkers) const override;
    std::int64_t GetTime(std::int64_t windowStart, std::int64_t interval,
                         std::int64_t sourceInterval) const override;
};

// Kind 4: the sum of the window's values, timed at its last source sample slot.
class ThinDataCalcSum : public ThinDataCalculator
{
public:
    ThinDataCalcSum();
    void Reset() override;
    void Add(double value) override;
    void AddValues(std::span<const std::byte> doubles) override;
    double GetResult(int skipMarkers) const override;
    std::int64_t GetTime(std::int64_t windowStart, std::int64_t interval,
                         std::int64_t sourceInterval) const override;
};

// Kind 1: the mean of the window's values (sum / count), timed as Sum.
class ThinDataCalcAve : public ThinDataCalcSum
{
public:
    double GetResult(int skipMarkers) const override;
};

// Kind 2: the smallest of the window's values, timed at its last source sample slot.
class ThinDataCalcMin : public ThinDataCalculator
{
public:
    ThinDataCalcMin();
    void Reset() override;
    void Add(double value) override;
    void AddValues(std::span<const std::byte> doubles) override;
    double GetResult(int skipMarkers) const override;
    std::int64_t GetTime(std::int64_t windowStart, std::int64_t interval,
                         std::int64_t sourceInterval) const override;
};

// Kind 3: the largest of the window's values, timed at its last source sample slot.
class ThinDataCalcMax : public ThinDataCalculator
{
public:
    ThinDataCalcMax();
    void Reset() override;
    void Add(double value) override;
    void AddValues(std::span<const std::byte> doubles) override;
    double GetResult(int skipMarkers) const override;
    std::int64_t GetTime(std::int64_t windowStart, std::int64_t interval,
                         std::int64_t sourceInterval) const override;
};

// A new calculator for `kind` (0 first sample, 1 average, 2 minimum, 3 maximum, 4 sum) in its
// Reset state. Any other kind throws std::runtime_error "error".
std::shared_ptr<ThinDataCalculator> CreateThinDataCalculator(int kind);

} // namespace VnGraphFileLib
