/*
 * Shows or hides channels by position as an undoable command. Execute validates every position,
 * saves each channel's former visible bit, sets the wanted visibility and collects the channels'
 * automatic-range axes. It then re-ranges those axes and rebuilds the legend. Undo validates the
 * saved positions, puts each saved bit back, re-ranges the same way and empties the saved list.
 */
#include "core/graph/edit/GraphCmdSetVisibleCh.h"

#include "core/base/SeriousError.h"
#include "core/graph/Axis.h"
#include "core/graph/GCh.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphChannels.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/edit/ChannelCmdSupport.h"

namespace vngGraph {

using namespace ChannelCmdSupport;

GraphCmdSetVisibleCh::GraphCmdSetVisibleCh(const std::vector<int>& positions, int visible,
                                           std::shared_ptr<Graph> graph)
    : Cmd(QStringLiteral("GraphCmdSetVisibleCh")),
      m_graph(std::move(graph)),
      m_positions(positions),
      m_visible(visible)
{
    if (!m_graph)
        throw SeriousError("GraphCmdSetVisibleCh", 29);
}

GraphCmdSetVisibleCh::~GraphCmdSetVisibleCh() = default;

bool GraphCmdSetVisibleCh::IsEffective() const
{
    // Reported effective even when no channel's visibility changes.
    return true;
}

void GraphCmdSetVisibleCh::CheckPosition(int position) const
{
    if (position < 0 || std::size_t(position) >= m_graph->GetChannels()->GetCount())
        throw SeriousError("GraphCmdSetVisibleCh", 47);
}

void GraphCmdSetVisibleCh::SetVisibility(GCh& channel, int visible)
{
    // Only 1 means show. When the wanted state already matches the channel's visible bit, the
    // flags stay as they are and no notification goes out.
    const bool wanted = visible == 1;
    if (wanted == channel.IsVisible())
        return;
    const std::uint32_t flags = channel.GetFlags();
    channel.SetFlags(visible != 0 ? flags | Glyph::FlagVisible : flags & ~Glyph::FlagVisible);
    // Visibility affects both layout and the plot, so both flags are sent.
    channel.Notify(Glyph::FlagLayout | Glyph::FlagRedrawPlot);
}

void GraphCmdSetVisibleCh::ReRange(const std::vector<std::shared_ptr<Axis>>& axes) const
{
    for (const std::shared_ptr<Axis>& axis : axes) {
        const auto [minimum, maximum] = GraphStuff::CalcAutoRange(axis);
        axis->SetRange(minimum, maximum);
    }
    GraphStuff::UpdateLegend(*m_graph);
}

void GraphCmdSetVisibleCh::Execute()
{
    // All positions are checked first, so a bad one raises before any channel changes.
    for (int position : m_positions)
        CheckPosition(position);
    const auto& list = m_graph->GetChannels()->GetList();
    std::vector<std::shared_ptr<Axis>> axes;
    for (int position : m_positions) {
        const std::shared_ptr<GCh> channel = list[std::size_t(position)];
        // Saved in the order of m_positions, so Undo restores the channels in the same order.
        m_saved.emplace_back(position, channel->IsVisible() ? 1 : 0);
        SetVisibility(*channel, m_visible);
        CollectAutoRangeAxis(axes, channel->GetAxisX());
        CollectAutoRangeAxis(axes, channel->GetAxisY());
    }
    // Re-ranging happens once, after every channel is set, so each automatic range counts all the
    // new visibilities.
    ReRange(axes);
}

void GraphCmdSetVisibleCh::Undo()
{
    // The saved positions are checked against the current list before anything changes.
    for (const auto& [position, bit] : m_saved)
        CheckPosition(position);
    const auto& list = m_graph->GetChannels()->GetList();
    std::vector<std::shared_ptr<Axis>> axes;
    for (const auto& [position, bit] : m_saved) {
        const std::shared_ptr<GCh> channel = list[std::size_t(position)];
        SetVisibility(*channel, bit);
        CollectAutoRangeAxis(axes, channel->GetAxisX());
        CollectAutoRangeAxis(axes, channel->GetAxisY());
    }
    ReRange(axes);
    // Emptied so that the next Execute saves fresh bits instead of appending to the old ones.
    m_saved.clear();
}

} // namespace vngGraph
