#pragma once

#include "core/graph/edit/AxisRangeRecord.h"
#include "core/graph/edit/Cmd.h"

#include <memory>
#include <optional>

namespace vngGraph {

class Axis;

// The commands that change the whole range and the displayed range of an axis. Both ranges are
// read from the axis' scroll bar, which holds them; every write goes through Axis::SetRange or
// Axis::SetDisplayRange, which notify by themselves.

// Sets the whole range from the pair (a, b) in either order: Axis::SetRange orders it, puts the
// displayed range on the whole range and cursor A at a, cursor B at b. Not effective when a equals
// both the display and range minimum and b both maxima (compared as given, so a reversed pair
// equal to the present range is still effective). Undo restores the whole range, the displayed
// range and the cursors (AxisRangeRecord::ApplyOld).
class AxisCmdSetAxisRange final : public Cmd {
public:
    AxisCmdSetAxisRange(std::shared_ptr<Axis> axis, double a, double b);
    ~AxisCmdSetAxisRange() override;

    void Prepare() override;
    void Execute() override;
    void Undo() override;

private:
    std::shared_ptr<Axis> m_axis;
    std::optional<AxisRangeRecord> m_old;  // read by Prepare
    double m_a;
    double m_b;
};

// Shows [minimum, maximum] through Axis::SetDisplayRange (which keeps the minimum span and stays
// inside the whole range). Not effective when both ends equal the present displayed range.
class AxisCmdSetDisplayRange final : public Cmd {
public:
    AxisCmdSetDisplayRange(std::shared_ptr<Axis> axis, double minimum, double maximum);
    ~AxisCmdSetDisplayRange() override;

    void Prepare() override;
    void Execute() override;
    void Undo() override;

private:
    std::shared_ptr<Axis> m_axis;
    double m_oldMin = 0.0;
    double m_oldMax = 0.0;
    double m_newMin;
    double m_newMax;
};

// Shows the whole range, as it is when Execute runs. Not effective when the displayed range
// already equals the whole range at both ends. Undo shows the old displayed range again.
class AxisCmdFit final : public Cmd {
public:
    explicit AxisCmdFit(const std::shared_ptr<Axis>& axis);
    ~AxisCmdFit() override;

    void Prepare() override;
    void Execute() override;
    void Undo() override;

private:
    std::shared_ptr<Axis> m_axis;
    double m_oldMin = 0.0;
    double m_oldMax = 0.0;
};

} // namespace vngGraph
