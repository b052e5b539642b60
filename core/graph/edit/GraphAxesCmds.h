#pragma once

#include "core/graph/edit/Cmd.h"

#include <memory>

namespace vngGraph {

class Axis;
class GraphAxes;

// The commands that change a graph's set of axes. Each holds the graph's axis collection and the
// axis, keeping the axis alive while it is in the history (also once it is deleted). Always
// effective; a broken precondition raises SeriousError with the class name as source, before
// anything changes. The errors of the collection pass through.

// Appends the axis to the list of its type (GraphAxes::AddAxis with id 0); Undo removes it.
// Errors: empty axes (22), empty axis (27); a list that already holds GraphAxes::MaxAxesPerList
// axes (35, at every Execute), which callers acting on user input test first with
// GraphAxes::HasRoomFor.
class GraphAxesCmdAdd final : public Cmd {
public:
    GraphAxesCmdAdd(std::shared_ptr<GraphAxes> axes, std::shared_ptr<Axis> axis);
    ~GraphAxesCmdAdd() override;

    void Execute() override;
    void Undo() override;

private:
    std::shared_ptr<GraphAxes> m_axes;
    std::shared_ptr<Axis> m_axis;
};

// Removes the axis; Undo adds it back under the id it had, that is at the same index of its list.
// The channels and shapes tied to it are not touched (the application's command ties them
// elsewhere). Errors: empty axes (24), empty axis (29); in Prepare the graph's last X axis (42),
// its last Y axis (51), an axis not in the collection (60).
class GraphAxesCmdDelete final : public Cmd {
public:
    GraphAxesCmdDelete(std::shared_ptr<GraphAxes> axes, std::shared_ptr<Axis> axis);
    ~GraphAxesCmdDelete() override;

    void Prepare() override;
    void Execute() override;
    void Undo() override;

    // The axis' id found by Prepare; 0 before.
    int GetId() const { return m_id; }

private:
    std::shared_ptr<GraphAxes> m_axes;
    std::shared_ptr<Axis> m_axis;
    int m_id = 0;
};

// Moves a Y axis one place towards the left (GraphAxes::MoveLeft; the innermost right Y axis
// crosses the plot); Undo moves it right. Errors: empty axes (23), empty axis (28); in Prepare a
// move that GraphAxesStuff::CheckMoveLeft refuses (38).
class GraphAxesCmdMoveLeft final : public Cmd {
public:
    GraphAxesCmdMoveLeft(std::shared_ptr<GraphAxes> axes, std::shared_ptr<Axis> axis);
    ~GraphAxesCmdMoveLeft() override;

    void Prepare() override;
    void Execute() override;
    void Undo() override;

private:
    std::shared_ptr<GraphAxes> m_axes;
    std::shared_ptr<Axis> m_axis;
};

// The mirror image of GraphAxesCmdMoveLeft. Errors: empty axes (23), empty axis (28); in Prepare a
// move that GraphAxesStuff::CheckMoveRight refuses (39).
class GraphAxesCmdMoveRight final : public Cmd {
public:
    GraphAxesCmdMoveRight(std::shared_ptr<GraphAxes> axes, std::shared_ptr<Axis> axis);
    ~GraphAxesCmdMoveRight() override;

    void Prepare() override;
    void Execute() override;
    void Undo() override;

private:
    std::shared_ptr<GraphAxes> m_axes;
    std::shared_ptr<Axis> m_axis;
};

} // namespace vngGraph
