/*
 * Deletes channels by position as an undoable command. The constructor sorts the positions, and
 * CheckPositions guards both Prepare and Execute. With refit, Prepare records the automatic-range
 * axes of the doomed channels. Execute removes the channels from the highest position down,
 * keeping each one with its axes, then applies the refitted ranges and rebuilds the legend. Undo
 * reinserts the channels in ascending order and restores the old ranges.
 */
#include "core/graph/edit/GraphCmdDeleteCh.h"

#include "core/base/SeriousError.h"
#include "core/graph/Axis.h"
#include "core/graph/GCh.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphChannels.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/edit/ChannelCmdSupport.h"

#include <algorithm>

namespace vngGraph {

using namespace ChannelCmdSupport;

GraphCmdDeleteCh::GraphCmdDeleteCh(const std::vector<int>& positions, bool refit,
                                   std::shared_ptr<Graph> graph)
    : Cmd(QStringLiteral("GraphCmdDeleteCh")),
      m_graph(std::move(graph)),
      m_positions(positions),
      m_refit(refit)
{
    if (!m_graph)
        throw SeriousError("GraphCmdDeleteCh", 46);
    if (m_positions.empty())
        throw SeriousError("GraphCmdDeleteCh", 51);
    // Sorting lets CheckPositions test only the two ends and lets Execute and Undo walk the
    // positions in a known order.
    std::sort(m_positions.begin(), m_positions.end());
}

GraphCmdDeleteCh::~GraphCmdDeleteCh() = default;

void GraphCmdDeleteCh::CheckPositions() const
{
    const int count = int(m_graph->GetChannels()->GetCount());
    // On the sorted list, adjacent_find finds any duplicate position.
    const bool repeated = std::adjacent_find(m_positions.begin(), m_positions.end())
        != m_positions.end();
    // Example: positions {1, 3} with 4 channels pass; {1, 1} or {4} fails.
    if (repeated || m_positions.front() < 0 || m_positions.back() >= count)
        throw SeriousError("GraphCmdDeleteCh", 95);
}

void GraphCmdDeleteCh::Prepare()
{
    CheckPositions();
    // Without refit no records exist, so ApplyNew and ApplyOld leave every axis alone.
    if (!m_refit)
        return;
    const auto& list = m_graph->GetChannels()->GetList();
    for (int position : m_positions) {
        const std::shared_ptr<GCh>& channel = list[std::size_t(position)];
        RecordAutoRangeAxis(m_xRecords, channel->GetAxisX());
        RecordAutoRangeAxis(m_yRecords, channel->GetAxisY());
    }
}

void GraphCmdDeleteCh::Execute()
{
    CheckPositions();
    GraphChannels& channels = *m_graph->GetChannels();
    // Removing from the highest position down keeps the lower positions valid; for {1, 3}, index 3
    // goes first and then index 1.
    for (auto it = m_positions.rbegin(); it != m_positions.rend(); ++it) {
        const std::shared_ptr<GCh> channel = channels.GetList()[std::size_t(*it)];
        m_removed.push_back({channel, channel->GetAxisX(), channel->GetAxisY()});
        channels.Remove(channel);
    }
    // Reversing puts m_removed back in ascending order, matching m_positions entry for entry.
    std::reverse(m_removed.begin(), m_removed.end());

    if (m_executedOnce == 0) {
        for (std::vector<AxisRangeRecord>* records : {&m_xRecords, &m_yRecords}) {
            for (AxisRangeRecord& record : *records) {
                // Computed after the removal, so only the remaining channels count.
                const auto [minimum, maximum] = GraphStuff::CalcAutoRange(record.axis);
                record.SetNewKeepingDisplay(minimum, maximum);
            }
        }
    }
    ApplyNew(m_xRecords);
    ApplyNew(m_yRecords);
    GraphStuff::UpdateLegend(*m_graph);
    m_executedOnce = 1;
}

void GraphCmdDeleteCh::Undo()
{
    GraphChannels& channels = *m_graph->GetChannels();
    std::vector<std::shared_ptr<GCh>> removed;
    for (const DeletedChRecord& record : m_removed)
        removed.push_back(record.channel);
    channels.CheckNotListed(removed);

    // Inserting in ascending order rebuilds the old list. For {1, 3}, the channel at 1 goes back
    // first, so the one inserted at 3 lands where it was.
    for (std::size_t i = 0; i < m_removed.size(); ++i) {
        const DeletedChRecord& record = m_removed[i];
        record.channel->SetAxisX(record.axisX);
        record.channel->SetAxisY(record.axisY);
        channels.Insert(m_positions[i], record.channel);
    }
    // Cleared so that a redo's Execute records the removed channels afresh.
    m_removed.clear();
    ApplyOld(m_xRecords);
    ApplyOld(m_yRecords);
    GraphStuff::UpdateLegend(*m_graph);
}

} // namespace vngGraph
