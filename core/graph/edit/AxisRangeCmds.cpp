/*
 * Undoable commands that change an axis' whole or displayed range. Each Prepare records what Undo
 * needs and marks the command not effective when nothing would change. Execute writes through the
 * axis, and Undo writes the recorded values back.
 */
#include "core/graph/edit/AxisRangeCmds.h"

#include "core/graph/Axis.h"
#include "core/graph/ScrollBar.h"

namespace vngGraph {

AxisCmdSetAxisRange::AxisCmdSetAxisRange(std::shared_ptr<Axis> axis, double a, double b)
    : Cmd(QStringLiteral("AxisCmdSetAxisRange")), m_axis(std::move(axis)), m_a(a), m_b(b)
{
}

AxisCmdSetAxisRange::~AxisCmdSetAxisRange() = default;

void AxisCmdSetAxisRange::Prepare()
{
    // The record holds the old ranges and cursors. Undo dereferences it, so Prepare must have run
    // first.
    const AxisRangeRecord& old = m_old.emplace(m_axis);
    // Example: with range and display both [0, 10], the pair (0, 10) is not effective and (10, 0)
    // is.
    if (m_a == old.oldDisplayMin && m_a == old.oldRangeMin && m_b == old.oldDisplayMax
        && m_b == old.oldRangeMax)
        SetEffective(false);
}

void AxisCmdSetAxisRange::Execute()
{
    m_axis->SetRange(m_a, m_b);
}

void AxisCmdSetAxisRange::Undo()
{
    m_old->ApplyOld();
}

AxisCmdSetDisplayRange::AxisCmdSetDisplayRange(std::shared_ptr<Axis> axis, double minimum,
                                               double maximum)
    : Cmd(QStringLiteral("AxisCmdSetDisplayRange")),
      m_axis(std::move(axis)),
      m_newMin(minimum),
      m_newMax(maximum)
{
}

AxisCmdSetDisplayRange::~AxisCmdSetDisplayRange() = default;

void AxisCmdSetDisplayRange::Prepare()
{
    const std::shared_ptr<ScrollBar> bar = m_axis->GetScrollBar();
    m_oldMin = bar->GetDisplayMin();
    m_oldMax = bar->GetDisplayMax();
    // The requested ends are compared as given, before SetDisplayRange may adjust them, so a
    // request that ends up at the present range is still effective.
    if (m_oldMin == m_newMin && m_oldMax == m_newMax)
        SetEffective(false);
}

void AxisCmdSetDisplayRange::Execute()
{
    m_axis->SetDisplayRange(m_newMin, m_newMax);
}

void AxisCmdSetDisplayRange::Undo()
{
    m_axis->SetDisplayRange(m_oldMin, m_oldMax);
}

AxisCmdFit::AxisCmdFit(const std::shared_ptr<Axis>& axis)
    : Cmd(QStringLiteral("AxisCmdFit")), m_axis(axis)
{
}

AxisCmdFit::~AxisCmdFit() = default;

void AxisCmdFit::Prepare()
{
    const std::shared_ptr<ScrollBar> bar = m_axis->GetScrollBar();
    m_oldMin = bar->GetDisplayMin();
    m_oldMax = bar->GetDisplayMax();
    if (m_oldMin == bar->GetRangeMin() && m_oldMax == bar->GetRangeMax())
        SetEffective(false);
}

void AxisCmdFit::Execute()
{
    // The whole range is read again here rather than in Prepare, so a repeated run fits the range
    // the axis has at that moment.
    const std::shared_ptr<ScrollBar> bar = m_axis->GetScrollBar();
    m_axis->SetDisplayRange(bar->GetRangeMin(), bar->GetRangeMax());
}

void AxisCmdFit::Undo()
{
    m_axis->SetDisplayRange(m_oldMin, m_oldMax);
}

} // namespace vngGraph
