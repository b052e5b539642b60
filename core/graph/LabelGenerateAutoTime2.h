#pragma once

#include "core/graph/LabelGenerate.h"

namespace vngGraph {

// The label generator of time axes. Values are seconds since 1970-01-01 00:00:00 UTC (fractions
// allowed); ticks lie on UTC calendar boundaries. One of 44 time-step levels, from 10 years (1)
// down to 1 millisecond (44), is chosen from the displayed span by a fixed threshold table, or
// fixed through the scale band and subscale band (the level as a double). Level 0 stands for
// 5-year steps from the display minimum, not aligned.
class LabelGenerateAutoTime2 : public LabelGenerate {
public:
    // One row of the threshold table: `level` is chosen for displayed spans of at least
    // `threshold` seconds (the first such row, thresholds falling).
    struct Step {
        double threshold;
        int level;
    };

    explicit LabelGenerateAutoTime2(Observer* first = nullptr);
    ~LabelGenerateAutoTime2() override;

    std::shared_ptr<LabelGenerate> Clone() const override;
    void Generate(const LabelGenerateParam& param, std::vector<double>& mainTicks,
                  std::vector<double>& subTicks) const override;
    // Widened to whole minutes; an end already on a minute moves by a full minute.
    std::pair<double, double> AdjustRange(double minimum, double maximum) const override;
    // The main level above the one whose ticks the request gives (its fixed level, else, or when
    // those would be cut short, the automatic one) as the fixed level; the sub ticks keep
    // following the automatic level. None above 10 years (level 1), nor above level 0.
    bool TakeLargerStep(LabelGenerateParam& param) const override;

private:
    // 0 for a span of 0 or less, else the level of the first row whose threshold is at most the
    // span, else 44.
    int GetAutoLevel(double span) const;
    // The fixed level of the scale band, else the automatic level of the displayed span.
    int GetMainLevel(const LabelGenerateParam& param) const;

    std::vector<Step> m_steps;  // the 44 rows, thresholds falling
};

// The fixed time-step level a stored interval code stands for: the code itself when it is 1 to 44,
// else 0.
int ToTimeStepLevel(int code);

} // namespace vngGraph
