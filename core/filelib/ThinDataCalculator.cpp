#include "core/filelib/ThinDataCalculator.h"

#include "core/filelib/Markers.h"

#include <cfloat>
#include <stdexcept>

namespace VnGraphFileLib {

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
    if (skipMarkers == 0) {
        if (gapFlag_ != 0)
            return GapMarker;
        if (noValueFlag_ != 0)
            return NoValueMarker;
    }
    return count_ > 0 ? value : NoValueMarker;
}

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
    if (count_ == 0) {
        count_ = 1;
        accumulator_ = value;
    }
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
    accumulator_ = 0.0;
}

void ThinDataCalcSum::Add(double value)
{
    if (NoteMarker(value))
        return;
    accumulator_ += value;
    ++count_;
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
        throw std::runtime_error("error");
    }
}

} // namespace VnGraphFileLib
