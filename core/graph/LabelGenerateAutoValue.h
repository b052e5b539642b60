#pragma once

#include "core/graph/LabelGenerate.h"

namespace vngGraph {

// The label generator of value axes: main ticks at a round step of 1, 2 or 5 times a power of ten,
// five sub steps to a main step; a fixed scale band replaces the automatic main ticks by ticks
// counted from the scroll range's minimum (and likewise the subscale band the sub ticks).
class LabelGenerateAutoValue : public LabelGenerate {
public:
    // Levels above this one fall back to level 0 (the automatic step).
    static constexpr int kMaxLevel = 64;

    explicit LabelGenerateAutoValue(Observer* first = nullptr);
    ~LabelGenerateAutoValue() override;

    std::shared_ptr<LabelGenerate> Clone() const override;
    void Generate(const LabelGenerateParam& param, std::vector<double>& mainTicks,
                  std::vector<double>& subTicks) const override;
    // One step of level 0 beyond the outermost ticks of the limits; equal limits a give
    // (a - 3, a + 3); limits without a tick stay as they are.
    std::pair<double, double> AdjustRange(double minimum, double maximum) const override;

    // Tick values from `minimum` to `maximum` at the step of `level`, ascending; level 0 is the
    // automatic step. Equal limits give the two values maximum - 1 and minimum + 1. A level
    // outside 0 to kMaxLevel is taken as level 0.
    virtual std::vector<double> GenerateLevel(int level, double minimum, double maximum) const;
    // The automatic main and sub ticks of the displayed range (no ticks for a span that is not
    // above 0).
    virtual void GenerateAuto(const LabelGenerateParam& param, std::vector<double>& mainTicks,
                              std::vector<double>& subTicks) const;
    virtual int FirstLevel() const;
    virtual int NextLevel(int level) const;
};

} // namespace vngGraph
