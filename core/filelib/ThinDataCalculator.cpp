/*
 * Implements the window calculators that the thinning walk drives: for each window it calls Add or
 * AddValues once per position, then GetResult and GetTime, then Reset. Sum, Min and Max fold
 * ordinary values into accumulator_ and count_, while markers only set noValueFlag_ or gapFlag_.
 * Single values go through NoteMarker and runs through FoldValues, and all three build their
 * result with MarkedResult. Ave inherits Sum's accumulation and divides only when its result is
 * asked for. Smp keeps the window's first entry and ignores everything after it.
 */
#include "core/filelib/ThinDataCalculator.h"

#include "core/filelib/Markers.h"

#include <cfloat>
#include <stdexcept>

namespace VnGraphFileLib {

void ThinDataCalculator::AddValues(std::span<const std::byte> doubles)
{
    // The byte count is divided down, so trailing bytes short of one double are ignored: 20 bytes
    // give two values.
    for (std::size_t k = 0; k < doubles.size() / sizeof(double); ++k)
        Add(ValueAt(doubles, k));
}

template <typename Fold>
void ThinDataCalculator::FoldValues(std::span<const std::byte> doubles, Fold fold)
{
    // Locals, so that the loop keeps them in registers (the values could alias the members).
    double accumulator = accumulator_;
    int count = count_;
    bool noValue = false;
    bool gap = false;
    for (std::size_t k = 0; k < doubles.size() / sizeof(double); ++k) {
        const double value = ValueAt(doubles, k);
        // The markers are the two largest finite doubles: one comparison lets every other value
        // through but +infinity, which the tests below let through as well.
        if (value >= GapMarker) [[unlikely]] {
            if (value == NoValueMarker) {
                noValue = true;
                continue;
            }
            if (value == GapMarker) {
                gap = true;
                continue;
            }
        }
        // Every value that is not a marker reaches the fold and is counted, NaN and +infinity
        // included.
        accumulator = fold(accumulator, value);
        ++count;
    }
    // Written back once after the loop. The flags are only set here, never cleared, so a marker
    // from an earlier call in the same window still counts.
    accumulator_ = accumulator;
    count_ = count;
    if (noValue)
        noValueFlag_ = 1;
    if (gap)
        gapFlag_ = 1;
}

// Compared exactly, so only the two marker values set a flag. The Add of Sum, Min and Max then
// returns at once, leaving the accumulator and count alone.
bool ThinDataCalculator::NoteMarker(double value)
{
    if (value == NoValueMarker) {
        noValueFlag_ = 1;
        return true;
    }
    if (value == GapMarker) {
        gapFlag_ = 1;
        return true;
    }
    return false;
}

double ThinDataCalculator::MarkedResult(int skipMarkers, double value) const
{
    // Example, Sum with values 2, NoValueMarker, 3: skipMarkers 0 gives NoValueMarker, and
    // skipMarkers 1 gives 5 from a count of 2.
    if (skipMarkers == 0) {
        if (gapFlag_ != 0)
            return GapMarker;
        if (noValueFlag_ != 0)
            return NoValueMarker;
    }
    // count_ 0 means the window got only markers or nothing, so the accumulator's start value is
    // never returned.
    return count_ > 0 ? value : NoValueMarker;
}

// Example: windowStart 60000, interval 60000 and sourceInterval 1000 give 119000.
std::int64_t ThinDataCalculator::LastSlotTime(std::int64_t windowStart, std::int64_t interval,
                                              std::int64_t sourceInterval)
{
    // Wrapping: the intervals come from the channel and the caller and are not bounded here.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(windowStart)
                                     + static_cast<std::uint64_t>(interval)
                                     - static_cast<std::uint64_t>(sourceInterval));
}

ThinDataCalcSmp::ThinDataCalcSmp()
{
    Reset();
}

void ThinDataCalcSmp::Reset()
{
    count_ = 0;
    accumulator_ = GapMarker;
}

void ThinDataCalcSmp::Add(double value)
{
    // Only the first entry since Reset is kept, a marker included; later ones change nothing until
    // the next Reset.
    if (count_ == 0) {
        count_ = 1;
        accumulator_ = value;
    }
}

void ThinDataCalcSmp::AddValues(std::span<const std::byte> doubles)
{
    // Only the run's first value can matter; a span shorter than one double adds nothing.
    if (doubles.size() >= sizeof(double))
        Add(ValueAt(doubles, 0));
}

double ThinDataCalcSmp::GetResult(int) const
{
    return accumulator_;
}

std::int64_t ThinDataCalcSmp::GetTime(std::int64_t windowStart, std::int64_t, std::int64_t) const
{
    return windowStart;
}

ThinDataCalcSum::ThinDataCalcSum()
{
    Reset();
}

void ThinDataCalcSum::Reset()
{
    noValueFlag_ = 0;
    gapFlag_ = 0;
    count_ = 0;
    // This is also the Reset of the average kind, which adds no state of its own.
    accumulator_ = 0.0;
}

void ThinDataCalcSum::Add(double value)
{
    if (NoteMarker(value))
        return;
    accumulator_ += value;
    ++count_;
}

void ThinDataCalcSum::AddValues(std::span<const std::byte> doubles)
{
    FoldValues(doubles, [](double sum, double value) { return sum + value; });
}

double ThinDataCalcSum::GetResult(int skipMarkers) const
{
    return MarkedResult(skipMarkers, accumulator_);
}

std::int64_t ThinDataCalcSum::GetTime(std::int64_t windowStart, std::int64_t interval,
                                      std::int64_t sourceInterval) const
{
    return LastSlotTime(windowStart, interval, sourceInterval);
}

// Example: values 1, 2 and 6 give 9 / 3 = 3.
double ThinDataCalcAve::GetResult(int skipMarkers) const
{
    // count_ is 0 only where MarkedResult does not use the value.
    return MarkedResult(skipMarkers, count_ > 0 ? accumulator_ / count_ : 0.0);
}

ThinDataCalcMin::ThinDataCalcMin()
{
    Reset();
}

void ThinDataCalcMin::Reset()
{
    noValueFlag_ = 0;
    gapFlag_ = 0;
    count_ = 0;
    // Any value below it replaces it; while count_ is 0, MarkedResult does not return it.
    accumulator_ = DBL_MAX;
}

void ThinDataCalcMin::Add(double value)
{
    if (NoteMarker(value))
        return;
    if (value < accumulator_)
        accumulator_ = value;
    ++count_;
}

void ThinDataCalcMin::AddValues(std::span<const std::byte> doubles)
{
    FoldValues(doubles, [](double least, double value) { return value < least ? value : least; });
}

double ThinDataCalcMin::GetResult(int skipMarkers) const
{
    return MarkedResult(skipMarkers, accumulator_);
}

std::int64_t ThinDataCalcMin::GetTime(std::int64_t windowStart, std::int64_t interval,
                                      std::int64_t sourceInterval) const
{
    return LastSlotTime(windowStart, interval, sourceInterval);
}

ThinDataCalcMax::ThinDataCalcMax()
{
    Reset();
}

void ThinDataCalcMax::Reset()
{
    noValueFlag_ = 0;
    gapFlag_ = 0;
    count_ = 0;
    // Mirrors Min's start value: any value above it replaces it.
    accumulator_ = -DBL_MAX;
}

void ThinDataCalcMax::Add(double value)
{
    if (NoteMarker(value))
        return;
    if (value > accumulator_)
        accumulator_ = value;
    ++count_;
}

void ThinDataCalcMax::AddValues(std::span<const std::byte> doubles)
{
    FoldValues(doubles, [](double most, double value) { return value > most ? value : most; });
}

double ThinDataCalcMax::GetResult(int skipMarkers) const
{
    return MarkedResult(skipMarkers, accumulator_);
}

std::int64_t ThinDataCalcMax::GetTime(std::int64_t windowStart, std::int64_t interval,
                                      std::int64_t sourceInterval) const
{
    return LastSlotTime(windowStart, interval, sourceInterval);
}

std::shared_ptr<ThinDataCalculator> CreateThinDataCalculator(int kind)
{
    switch (kind) {
    case 0:
        return std::make_shared<ThinDataCalcSmp>();
    case 1:
        return std::make_shared<ThinDataCalcAve>();
    case 2:
        return std::make_shared<ThinDataCalcMin>();
    case 3:
        return std::make_shared<ThinDataCalcMax>();
    case 4:
        return std::make_shared<ThinDataCalcSum>();
    default:
        // ThinCh refuses kinds outside 0..4 in its condition check, so its calls never reach this.
        throw std::runtime_error("error");
    }
}

} // namespace VnGraphFileLib
