/*
 * Reads the time range shown by the graph's first X axis and queues deletions. A channel lying
 * wholly outside that range is removed, and a channel reaching past an end is cut at that end.
 * Prepare builds the command list. Execute runs the commands, then the optional auto-range
 * command, then AppendAutoRanges. Undo reverses the sub-commands first and the auto-range second.
 * Both refresh channel data and cursors.
 */
#include "app/core/McrChDeleteOutsideData.h"

#include "app/core/AppCh.h"
#include "app/core/AppModel.h"
#include "app/core/CmdAppDeleteCh.h"
#include "app/core/CmdAppDeleteChData.h"
#include "app/core/DateTimePattern.h"
#include "app/core/McrRefresh.h"
#include "core/graph/Axis.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/ScrollBar.h"

#include <utility>

namespace {

// Seconds (from a document: possibly NaN, infinite or huge) as milliseconds, held in the int64
// range.
std::int64_t ToMilliseconds(double seconds)
{
    // The multiplication happens in double before saturating, so 12.5 s becomes 12500 ms and a
    // huge value is clamped instead of overflowing a conversion.
    return SaturateToInt64(seconds * 1000.0);
}

}  // namespace

McrChDeleteOutsideData::McrChDeleteOutsideData(std::shared_ptr<vngGraph::Graph> graph)
    : Mcr(QStringLiteral("McrChDeleteOutsideData")), m_graph(std::move(graph))
{
}

McrChDeleteOutsideData::~McrChDeleteOutsideData() = default;

void McrChDeleteOutsideData::Prepare()
{
    const vngGraph::GraphAxes::AxisList axesX = vngGraph::GraphStuff::GetXAxes(*m_graph);
    // With no X axis, Prepare returns with no commands and without calling SetEffective(false).
    if (axesX.empty())
        return;
    const std::shared_ptr<vngGraph::Axis>& axisX = axesX.front();
    m_rangeMin = axisX->GetScrollBar()->GetDisplayMin();
    m_rangeMax = axisX->GetScrollBar()->GetDisplayMax();

    std::vector<int> outside;
    const std::vector<std::shared_ptr<AppCh>>& channels = GetAppModel().channels;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const AppCh& channel = *channels[i];
        const int index = static_cast<int>(i);
        // The comparisons are strict. With a display range of 10..20 s, a channel spanning 2..8 is
        // deleted whole. A channel spanning 15..25 only gets a cut after 20. A channel ending
        // exactly at 10 is not treated as outside.
        if (channel.GetTimeMax() < m_rangeMin || channel.GetTimeMin() > m_rangeMax) {
            outside.push_back(index);
            continue;
        }
        if (channel.GetTimeMin() < m_rangeMin)
            Add(std::make_shared<CmdAppDeleteChData>(index, ToMilliseconds(m_rangeMin), 0, 1));
        if (channel.GetTimeMax() > m_rangeMax)
            Add(std::make_shared<CmdAppDeleteChData>(index, ToMilliseconds(m_rangeMax), 0, 0));
    }
    // All wholly-outside channels go into one deletion, added after every cut that uses the
    // indexes of the list as it is now.
    if (!outside.empty())
        Add(std::make_shared<CmdAppDeleteCh>(std::move(outside), false));
    // Nothing to cut: the zoom and the cursors stay, and nothing is recorded.
    if (GetCmds().empty()) {
        SetEffective(false);
        return;
    }
    // Only an X axis in automatic-range mode gets this command. It is built here and run by
    // Execute after the cuts.
    if (axisX->GetAutoRange() != 0)
        m_autoRange = vngGraph::GraphStuff::CreateCmdAutoAxisRange(m_graph, axisX);
    FollowDataExtent(m_graph);
}

void McrChDeleteOutsideData::Execute()
{
    DoCmds();
    if (m_autoRange)
        m_autoRange->Do();
    AppendAutoRanges();
    OnAfterChange();
}

void McrChDeleteOutsideData::Undo()
{
    UndoCmdsReversed();
    if (m_autoRange)
        m_autoRange->UndoOnce();
    OnAfterChange();
}

void McrChDeleteOutsideData::OnAfterChange()
{
    RunRefreshSteps(RefreshHook::kChannelDataAndCursors);
}
