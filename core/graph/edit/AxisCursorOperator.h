#pragma once

#include <memory>

class Cmd;

namespace vngGraph {

class AxisCursor;
class Graph;

// The key steps of an axis cursor: moves the selected part (cursor 1, cursor 2 or both) to the
// next or previous data time of the graph's visible channels. Each step that moves something is
// done at once and answered as a command for the history to record; an empty answer means nothing
// was done.
class AxisCursorOperator {
public:
    void SetGraph(Graph* graph) { m_graph = graph; }
    Graph* GetGraph() const { return m_graph; }
    void SetAxisCursor(const std::shared_ptr<AxisCursor>& cursor) { m_cursor = cursor; }
    const std::shared_ptr<AxisCursor>& GetAxisCursor() const { return m_cursor; }

    // The step of the cursor's selected part (1 cursor 1, 2 cursor 2, 3 both); empty for a hidden
    // cursor, no selection, or without a graph or cursor.
    std::shared_ptr<Cmd> StepForward();
    std::shared_ptr<Cmd> StepBackward();

    // Cursor 1 (2) to the first data time after (last before) its value.
    std::shared_ptr<Cmd> StepCursor1Forward();
    std::shared_ptr<Cmd> StepCursor1Backward();
    std::shared_ptr<Cmd> StepCursor2Forward();
    std::shared_ptr<Cmd> StepCursor2Backward();
    // Both cursors shifted so that the later (earlier) one lands on the next (previous) data time.
    std::shared_ptr<Cmd> StepBothForward();
    std::shared_ptr<Cmd> StepBothBackward();

private:
    // part: 1, 2 or 3; reference: the value searched from.
    std::shared_ptr<Cmd> Step(int part, double reference, bool forward);

    Graph* m_graph = nullptr;
    std::shared_ptr<AxisCursor> m_cursor;
};

} // namespace vngGraph
