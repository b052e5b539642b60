#include "app/core/McrAxisCmds.h"

#include "app/core/McrRefresh.h"
#include "core/base/SeriousError.h"
#include "core/graph/AxisStuff.h"

#include <utility>

McrAxisSetDisplayRange::McrAxisSetDisplayRange(std::shared_ptr<vngGraph::Axis> axis, double minimum, double maximum)
    : Mcr(QStringLiteral("McrAxisSetDisplayRange")), m_axis(std::move(axis)), m_minimum(minimum), m_maximum(maximum)
{
    if (!m_axis)
        throw SeriousError("Cmd\\McrAxisSetDisplayRange", 21);
}

McrAxisSetDisplayRange::~McrAxisSetDisplayRange() = default;

void McrAxisSetDisplayRange::Prepare()
{
    Add(vngGraph::AxisStuff::CreateAxisCmdSetDisplayRange(m_axis, m_minimum, m_maximum));
}

void McrAxisSetDisplayRange::OnAfterChange()
{
    RunRefreshSteps(RefreshHook::kGraph);
}
