#pragma once

#include "app/core/Mcr.h"

#include <memory>

namespace vngGraph {
class Axis;
}

// The composites of axes.

// Shows the range [minimum, maximum] on the axis (the data table's choice of rows).
class McrAxisSetDisplayRange : public Mcr {
public:
    // SeriousError ("Cmd\McrAxisSetDisplayRange", 21) for a null axis.
    McrAxisSetDisplayRange(std::shared_ptr<vngGraph::Axis> axis, double minimum, double maximum);
    ~McrAxisSetDisplayRange() override;

    void Prepare() override;
    void OnAfterChange() override;

private:
    std::shared_ptr<vngGraph::Axis> m_axis;
    double m_minimum;
    double m_maximum;
};
