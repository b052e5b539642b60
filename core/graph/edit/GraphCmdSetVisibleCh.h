#pragma once

#include "core/graph/edit/Cmd.h"

#include <memory>
#include <utility>
#include <vector>

namespace vngGraph {

class Axis;
class GCh;
class Graph;

// Shows (visible 1) or hides (0) the channels at positions of the graph's channel list, gives
// every automatic-range axis of those channels its automatic range as range and display range,
// and rebuilds the legend. Undo gives each channel its former visibility back and re-ranges the
// same way. Wrapped in a GraphCmdKeepDisplayRange by its creator, so that the axes keep showing
// what they showed, and their cursors where their range stays. Always effective.
//
// A channel's visibility changes only when "visible is 1" differs from its visible bit; then the
// bit is set for a nonzero value, cleared for 0, and the channel's observers get
// Update (channel, 0x44).
//
// Errors (SeriousError "GraphCmdSetVisibleCh"): null graph (29) at construction; a position below
// 0 or not below the channel count (47), in Execute and in Undo, raised before anything changes.
class GraphCmdSetVisibleCh final : public Cmd {
public:
    GraphCmdSetVisibleCh(const std::vector<int>& positions, int visible,
                         std::shared_ptr<Graph> graph);
    ~GraphCmdSetVisibleCh() override;

    bool IsEffective() const override;
    void Execute() override;
    void Undo() override;

private:
    static void SetVisibility(GCh& channel, int visible);
    // Re-ranges the axes with their automatic range, then rebuilds the legend.
    void ReRange(const std::vector<std::shared_ptr<Axis>>& axes) const;
    void CheckPosition(int position) const;

    std::shared_ptr<Graph> m_graph;
    std::vector<int> m_positions;
    int m_visible;
    // (position, former visible bit), filled by Execute, emptied by Undo.
    std::vector<std::pair<int, int>> m_saved;
};

} // namespace vngGraph
