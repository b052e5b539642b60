#pragma once

#include "core/graph/edit/AxisRangeRecord.h"
#include "core/graph/edit/Cmd.h"

#include <memory>
#include <vector>

namespace vngGraph {

class Axis;
class GCh;
class Graph;

// Appends channel glyphs, each tied to an X and a Y axis, to the graph's channels, rebuilds the
// legend and fits the automatic-range axes of the channels: their range becomes the automatic
// range with the new channels counted; their display range too when the graph had no channel,
// else it stays (clamped by the axis). An axis whose range stays keeps its cursors. Undo removes
// the channels (which unties them from their axes), rebuilds the legend and gives the axes their
// old ranges and cursors back. A redo ties every channel again to the axes it had at the first
// run and applies the ranges computed then.
//
// Errors (SeriousError "GraphCmdAddCh"): null graph (50) and no channels (55) at construction; a
// null channel or one without both axes (187) in Prepare. A channel that is in the graph already,
// or given twice, raises "GraphChannels" 99 before anything changes.
class GraphCmdAddCh final : public Cmd {
public:
    GraphCmdAddCh(const std::vector<std::shared_ptr<GCh>>& channels, std::shared_ptr<Graph> graph);
    ~GraphCmdAddCh() override;

    void Prepare() override;
    void Execute() override;
    void Undo() override;

private:
    struct ChannelAxes {
        std::shared_ptr<Axis> x;
        std::shared_ptr<Axis> y;
    };

    std::shared_ptr<Graph> m_graph;
    std::vector<std::shared_ptr<GCh>> m_channels;
    std::vector<AxisRangeRecord> m_xRecords;
    std::vector<AxisRangeRecord> m_yRecords;
    int m_executedOnce = 0;
    int m_graphWasEmpty = 0;
    // The axes of every channel at Prepare, by channel index.
    std::vector<ChannelAxes> m_axes;
};

} // namespace vngGraph
