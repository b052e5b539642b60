#pragma once

#include <QWidget>

#include <memory>

class Cmd;

namespace vngGraph {

// The window that shows a graph. This is its part that the graph and its interaction states call:
// the command sink and the cursor hook, which the application's window class overrides.
class WndGraph : public QWidget {
public:
    explicit WndGraph(QWidget* parent = nullptr);
    ~WndGraph() override;

    // The command sink of the interaction states. execute false: the change is already applied to
    // the graph and only has to be recorded; true: the sink must execute the command first. The
    // library's sink drops the command.
    virtual void ExecuteCommand(std::shared_ptr<Cmd> command, bool execute);

    // Shows a system cursor over the window: 1 arrow, 2 wait, 3 cross, 4 up arrow, 5 size, 6 icon,
    // 7 size NW-SE, 8 size NE-SW, 9 size W-E, 10 size N-S, 11 size all; any other kind the arrow.
    // The application adds its own kinds from 100 up.
    virtual void SetCursorKind(int kind);
};

} // namespace vngGraph
