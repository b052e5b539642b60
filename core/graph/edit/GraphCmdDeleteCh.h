#pragma once

#include "core/graph/edit/AxisRangeRecord.h"
#include "core/graph/edit/Cmd.h"

#include <memory>
#include <vector>

namespace vngGraph {

class Axis;
class GCh;
class Graph;

// Removes the channels at positions of the graph's channel list (which unties them from their
// axes) and rebuilds the legend; with refit, the automatic-range axes of the removed channels get
// the automatic range of the channels that remain, their display range kept where it still fits
// (an axis whose range stays keeps its cursors too). Undo ties every channel again to the axes it
// had and inserts it back at its position, restores the ranges and cursors and rebuilds the
// legend. A redo applies the ranges computed by the first run.
//
// Errors (SeriousError "GraphCmdDeleteCh"): null graph (46) and no positions (51) at
// construction; a position outside the channel list, or given twice, (95) in Prepare and Execute,
// raised before anything changes. An undo whose channels are back in the list already raises
// "GraphChannels" 99 before anything changes.
class GraphCmdDeleteCh final : public Cmd {
public:
    // positions: 0-based, in any order (kept sorted).
    GraphCmdDeleteCh(const std::vector<int>& positions, bool refit, std::shared_ptr<Graph> graph);
    ~GraphCmdDeleteCh() override;

    void Prepare() override;
    void Execute() override;
    void Undo() override;

private:
    // A removed channel with the axes it was tied to.
    struct DeletedChRecord {
        std::shared_ptr<GCh> channel;
        std::shared_ptr<Axis> axisX;
        std::shared_ptr<Axis> axisY;
    };

    void CheckPositions() const;

    std::shared_ptr<Graph> m_graph;
    std::vector<AxisRangeRecord> m_xRecords;
    std::vector<AxisRangeRecord> m_yRecords;
    int m_executedOnce = 0;
    std::vector<int> m_positions; // ascending
    std::vector<DeletedChRecord> m_removed; // in the order of m_positions
    bool m_refit;
};

} // namespace vngGraph
