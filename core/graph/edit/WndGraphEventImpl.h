#pragma once

namespace vngGraph {

// A piece of work that the graph window starts or an editor runs at its end: the opening and end
// events of the in-place text editing. The window keeps the event it was given
// (IWndGraph::SetEvent) and runs it when asked to start it.
class WndGraphEventImpl {
public:
    virtual ~WndGraphEventImpl();
    virtual void Run() = 0;
};

} // namespace vngGraph
