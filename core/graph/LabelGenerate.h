#pragma once

#include "core/graph/Subject.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace vngGraph {

// What an axis asks its label generator for: where the ticks of the displayed part of its scroll
// range lie.
struct LabelGenerateParam {
    // Fixed main step; 0 or less = automatic. On time axes a time-step level (1 to 44) as a double.
    double scaleBand = 0.0;
    // Fixed sub step, same conventions.
    double subscaleBand = 0.0;
    // The scroll bar's whole range; fixed value steps are counted from its minimum.
    double rangeMin = 0.0;
    double rangeMax = 0.0;
    // The scroll bar's displayed range.
    double displayMin = 0.0;
    double displayMax = 0.0;
};

// Decides where the main ticks (labelled) and the sub ticks of an axis lie. Generators hold no
// settable state and never notify; the axis observes its generator only to hear of a replacement.
//
// Every tick loop is bounded: a list never grows beyond kMaxTicks, and a loop also ends where the
// next step would not move past the last value (a step below the spacing of doubles there). A
// fixed step or level that runs into either bound gives way to the automatic ticks, so ranges
// read from documents or channel data can neither hang a layout nor exhaust memory.
class LabelGenerate : public Subject {
public:
    // Upper bound of the ticks of one list.
    static constexpr std::size_t kMaxTicks = 10000;

    ~LabelGenerate() override;

    // A new generator of the same kind without observers.
    virtual std::shared_ptr<LabelGenerate> Clone() const = 0;
    // Empties both lists and fills them with the main and sub tick values of the request, each in
    // ascending order.
    virtual void Generate(const LabelGenerateParam& param, std::vector<double>& mainTicks,
                          std::vector<double>& subTicks) const = 0;
    // The automatic axis range (minimum, maximum) for data from `minimum` to `maximum`.
    virtual std::pair<double, double> AdjustRange(double minimum, double maximum) const = 0;
    // Turns the request into the one of the next larger main step, for labels that would overlap
    // at the step the request gives; false, with the request unchanged, when there is none. The
    // base offers none.
    virtual bool TakeLargerStep(LabelGenerateParam& param) const;

protected:
    explicit LabelGenerate(Observer* first = nullptr);
};

} // namespace vngGraph
