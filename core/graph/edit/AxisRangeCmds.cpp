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
    const std::shared_ptr<ScrollBar> bar = m_axis->GetScrollBar();
    m_oldDisplayMin = bar->GetDisplayMin();
    m_oldDisplayMax = bar->GetDisplayMax();
    m_oldRangeMin = bar->GetRangeMin();
    m_oldRangeMax = bar->GetRangeMax();
    if (m_a == m_oldDisplayMin && m_a == m_oldRangeMin && m_b == m_oldDisplayMax
        && m_b == m_oldRangeMax)
        SetEffective(false);
}

void AxisCmdSetAxisRange::Execute()
{
    m_axis->SetRange(m_a, m_b);
}

void AxisCmdSetAxisRange::Undo()
{
    m_axis->SetRange(m_oldRangeMin, m_oldRangeMax);
    m_axis->SetDisplayRange(m_oldDisplayMin, m_oldDisplayMax);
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
    const std::shared_ptr<ScrollBar> bar = m_axis->GetScrollBar();
    m_axis->SetDisplayRange(bar->GetRangeMin(), bar->GetRangeMax());
}

void AxisCmdFit::Undo()
{
    m_axis->SetDisplayRange(m_oldMin, m_oldMax);
}

} // namespace vngGraph
