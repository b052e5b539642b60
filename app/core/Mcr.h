#pragma once

#include "core/graph/edit/Cmd.h"

#include <memory>
#include <utility>
#include <vector>

namespace vngGraph {
class Axis;
class Graph;
}

// A macro-recordable command: the composite that gathers the graph and application commands of
// one user action (or one macro step) into one undo step and refreshes the panes after every
// execute and undo. A derived class builds its sub-commands in Prepare, at the first Do, and
// names its pane refreshes in OnAfterChange.
//
// Execute does the sub-commands first to last (at the first run, then what FollowDataExtent asks
// for); Finish (first Do only) drops those that changed nothing and leaves the composite effective
// only when one is left; Undo undoes them first to last as well (the order of doing them), unless
// a derived class says otherwise (UndoOrder).
class Mcr : public Cmd {
public:
    ~Mcr() override;

    // Appends a sub-command at the end.
    void Add(std::shared_ptr<Cmd> command);
    const std::vector<std::shared_ptr<Cmd>>& GetCmds() const { return m_cmds; }

    void Execute() override;
    void Finish() override;
    void Undo() override;
    // Called at the end of Execute and Undo; refreshes nothing here.
    virtual void OnAfterChange();

protected:
    // The order in which Undo undoes the sub-commands.
    enum class UndoOrder {
        FirstToLast,  // the order of doing them
        // Where several sub-commands set the range of one axis, each undo giving back what it
        // found: the first one's must come last.
        LastToFirst,
    };

    explicit Mcr(const QString& name, int state = StateUndone, UndoOrder undoOrder = UndoOrder::FirstToLast);

    // Do of each sub-command, first to last. A failing one leaves those before it done.
    void DoCmds();
    // UndoOnce of each sub-command, first to last, or last to first.
    void UndoCmds();
    void UndoCmdsReversed();

    // For a composite whose sub-commands change the times or samples of channels; call it in
    // Prepare (nothing without a graph). It takes the extent of the channels of each axis of the
    // graph that has the automatic range switched on (GraphStuff::CalcAutoRange); the first
    // Execute, after the sub-commands, gives each of those axes whose extent they changed a
    // GraphCmdAutoAxisRange, done there and appended: its undo and redo are the composite's, as
    // those of any sub-command. Axes whose extent stays keep what they show and their cursors.
    void FollowDataExtent(std::shared_ptr<vngGraph::Graph> graph);
    // The first Execute's part of FollowDataExtent, after the sub-commands; nothing afterwards.
    // Mcr::Execute runs it.
    void AppendAutoRanges();

private:
    struct AxisExtent {
        std::shared_ptr<vngGraph::Axis> axis;
        std::pair<double, double> extent;  // GraphStuff::AxisRange
    };

    std::vector<std::shared_ptr<Cmd>> m_cmds;
    UndoOrder m_undoOrder;
    std::shared_ptr<vngGraph::Graph> m_followedGraph;
    std::vector<AxisExtent> m_extents;  // taken by FollowDataExtent, until the first Execute
};
