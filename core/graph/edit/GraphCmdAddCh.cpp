/*
 * Adds channels to a graph as an undoable command. Prepare validates the channels and records
 * whether the graph had no channel, each channel's axes and the automatic-range axes involved.
 * Execute reties each channel to its recorded axes, appends it, rebuilds the legend and applies
 * new axis ranges, which it computes only on the first run. Undo removes the channels and applies
 * the recorded old ranges.
 */
#include "core/graph/edit/GraphCmdAddCh.h"

#include "core/base/SeriousError.h"
#include "core/graph/Axis.h"
#include "core/graph/GCh.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphChannels.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/edit/ChannelCmdSupport.h"

namespace vngGraph {

using namespace ChannelCmdSupport;

GraphCmdAddCh::GraphCmdAddCh(const std::vector<std::shared_ptr<GCh>>& channels,
                             std::shared_ptr<Graph> graph)
    : Cmd(QStringLiteral("GraphCmdAddCh")), m_graph(std::move(graph)), m_channels(channels)
{
    if (!m_graph)
        throw SeriousError("GraphCmdAddCh", 50);
    if (m_channels.empty())
        throw SeriousError("GraphCmdAddCh", 55);
}

GraphCmdAddCh::~GraphCmdAddCh() = default;

void GraphCmdAddCh::Prepare()
{
    // Every channel is checked before anything is recorded, so a bad channel leaves the command's
    // state untouched.
    for (const std::shared_ptr<GCh>& channel : m_channels)
        if (!channel || !channel->GetAxisX() || !channel->GetAxisY())
            throw SeriousError("GraphCmdAddCh", 187);

    m_graphWasEmpty = m_graph->GetChannels()->GetCount() == 0 ? 1 : 0;
    m_axes.clear();
    for (const std::shared_ptr<GCh>& channel : m_channels) {
        // The axes are kept per channel because Undo's Remove unties a channel from its axes, and
        // redo needs them to tie it back.
        ChannelAxes axes{channel->GetAxisX(), channel->GetAxisY()};
        RecordAutoRangeAxis(m_xRecords, axes.x);
        RecordAutoRangeAxis(m_yRecords, axes.y);
        m_axes.push_back(std::move(axes));
    }
}

void GraphCmdAddCh::Execute()
{
    GraphChannels& list = *m_graph->GetChannels();
    // Raises before any axis is set or channel inserted when a channel is already listed or given
    // twice.
    list.CheckNotListed(m_channels);
    for (std::size_t i = 0; i < m_channels.size(); ++i) {
        m_channels[i]->SetAxisX(m_axes[i].x);
        m_channels[i]->SetAxisY(m_axes[i].y);
    }
    for (const std::shared_ptr<GCh>& channel : m_channels)
        list.Insert(-1, channel);
    GraphStuff::UpdateLegend(*m_graph);

    // Ranges are computed after the insertion so the new channels count; a redo skips this and
    // applies the same values as the first run.
    if (m_executedOnce == 0) {
        for (std::vector<AxisRangeRecord>* records : {&m_xRecords, &m_yRecords}) {
            for (AxisRangeRecord& record : *records) {
                const auto [minimum, maximum] = GraphStuff::CalcAutoRange(record.axis);
                record.newRangeMin = minimum;
                record.newRangeMax = maximum;
                // Example: a graph that had no channel, with data spanning 0..10 on this axis,
                // gets range and display 0..10; otherwise the display keeps its old ends.
                record.newDisplayMin = m_graphWasEmpty != 0 ? minimum : record.oldDisplayMin;
                record.newDisplayMax = m_graphWasEmpty != 0 ? maximum : record.oldDisplayMax;
            }
        }
    }
    ApplyNew(m_xRecords);
    ApplyNew(m_yRecords);
    m_executedOnce = 1;
}

void GraphCmdAddCh::Undo()
{
    GraphChannels& list = *m_graph->GetChannels();
    for (const std::shared_ptr<GCh>& channel : m_channels)
        list.Remove(channel);
    GraphStuff::UpdateLegend(*m_graph);
    ApplyOld(m_xRecords);
    ApplyOld(m_yRecords);
}

} // namespace vngGraph
