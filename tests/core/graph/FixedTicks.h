#pragma once

// A label generator that answers the tick values it was given, whatever the range, so that axis
// part tests know every tick position.

#include "core/graph/LabelGenerate.h"

#include <memory>
#include <utility>
#include <vector>

namespace vngGraphTest {

class FixedTicks : public vngGraph::LabelGenerate {
public:
    FixedTicks(std::vector<double> main, std::vector<double> sub)
        : m_main(std::move(main)), m_sub(std::move(sub))
    {
    }

    std::shared_ptr<vngGraph::LabelGenerate> Clone() const override
    {
        return std::make_shared<FixedTicks>(m_main, m_sub);
    }
    void Generate(const vngGraph::LabelGenerateParam& param, std::vector<double>& mainTicks,
                  std::vector<double>& subTicks) const override
    {
        lastParam = param;
        mainTicks = m_main;
        subTicks = m_sub;
    }
    std::pair<double, double> AdjustRange(double minimum, double maximum) const override
    {
        return {minimum, maximum};
    }

    // The request of the last Generate.
    mutable vngGraph::LabelGenerateParam lastParam;

private:
    std::vector<double> m_main;
    std::vector<double> m_sub;
};

} // namespace vngGraphTest
