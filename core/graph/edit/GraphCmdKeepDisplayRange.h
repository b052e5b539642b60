#pragma once

#include "core/graph/edit/AxisRangeRecord.h"
#include "core/graph/edit/Cmd.h"

#include <memory>
#include <vector>

namespace vngGraph {

class Graph;

// Runs an inner command that may change the ranges of the graph's axes and keeps what each axis
// shows as far as its new range allows: on the first run every axis whose range, display range
// or cursors the inner command changed gets the range the inner command left and its old display
// range, with an end outside the new range moved to that end; an axis whose range stayed keeps
// its cursors too (AxisRangeRecord). Redo applies the same values again; undo undoes the inner
// command and restores the old ranges and cursors. Effective when the inner command is.
//
// The inner command must neither add nor remove axes.
//
// Errors (SeriousError "GraphCmdKeepDisplayRange"): null graph (42) and null inner command (46)
// at construction; an axis of the graph that was not there before the inner command ran (87).
class GraphCmdKeepDisplayRange final : public Cmd {
public:
    GraphCmdKeepDisplayRange(std::shared_ptr<Graph> graph, std::shared_ptr<Cmd> inner);
    ~GraphCmdKeepDisplayRange() override;

    bool IsEffective() const override;
    void Execute() override;
    void Undo() override;

    const std::shared_ptr<Cmd>& GetInner() const { return m_inner; }

private:
    std::shared_ptr<Graph> m_graph;
    std::shared_ptr<Cmd> m_inner;
    std::vector<AxisRangeRecord> m_records;
    int m_executedOnce = 0;
};

} // namespace vngGraph
