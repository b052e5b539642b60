/*
 * Four undoable commands that add, delete and reorder a graph's axes. Each checks its two pointers
 * at construction and holds both for its lifetime. Delete and the two moves check their
 * preconditions in Prepare, before the first Execute. Each Undo calls the opposite collection
 * operation: remove for add, add at the saved id for delete, and the reverse move for each move.
 */
#include "core/graph/edit/GraphAxesCmds.h"

#include "core/base/SeriousError.h"
#include "core/graph/Axis.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphAxesStuff.h"

#include <utility>

namespace vngGraph {

GraphAxesCmdAdd::GraphAxesCmdAdd(std::shared_ptr<GraphAxes> axes, std::shared_ptr<Axis> axis)
    : Cmd(QStringLiteral("GraphAxesCmdAdd")), m_axes(std::move(axes)), m_axis(std::move(axis))
{
    if (!m_axes)
        throw SeriousError("GraphAxesCmdAdd", 22);
    if (!m_axis)
        throw SeriousError("GraphAxesCmdAdd", 27);
}

GraphAxesCmdAdd::~GraphAxesCmdAdd() = default;

void GraphAxesCmdAdd::Execute()
{
    // The room is checked on every Execute, redo included, because other changes may have filled
    // the list since the last one.
    if (!m_axes->HasRoomFor(m_axis->GetType()))
        throw SeriousError("GraphAxesCmdAdd", 35);
    // Id 0 lets the collection place the axis at the end of its list.
    m_axes->AddAxis(0, m_axis);
}

void GraphAxesCmdAdd::Undo()
{
    m_axes->RemoveAxis(m_axis);
}

GraphAxesCmdDelete::GraphAxesCmdDelete(std::shared_ptr<GraphAxes> axes, std::shared_ptr<Axis> axis)
    : Cmd(QStringLiteral("GraphAxesCmdDelete")), m_axes(std::move(axes)), m_axis(std::move(axis))
{
    if (!m_axes)
        throw SeriousError("GraphAxesCmdDelete", 24);
    if (!m_axis)
        throw SeriousError("GraphAxesCmdDelete", 29);
}

GraphAxesCmdDelete::~GraphAxesCmdDelete() = default;

void GraphAxesCmdDelete::Prepare()
{
    // Time and value X axes count together, so deleting one value X axis is allowed while a time X
    // axis remains.
    if (Axis::IsXType(m_axis->GetType())) {
        if (m_axes->GetTimeXAxes().size() + m_axes->GetValueXAxes().size() < 2)
            throw SeriousError("GraphAxesCmdDelete", 42);
    } else if (m_axes->CountYAxes() < 2) {
        throw SeriousError("GraphAxesCmdDelete", 51);
    }
    // An id of 0 means the collection does not hold this axis. That id is also what AddAxis treats
    // as "append", so it cannot be kept for Undo.
    const int id = m_axes->GetAxisId(m_axis);
    if (id == 0)
        throw SeriousError("GraphAxesCmdDelete", 60);
    m_id = id;
}

void GraphAxesCmdDelete::Execute()
{
    m_axes->RemoveAxis(m_axis);
}

void GraphAxesCmdDelete::Undo()
{
    // The saved id puts the axis back at its former place rather than at the end.
    m_axes->AddAxis(m_id, m_axis);
}

GraphAxesCmdMoveLeft::GraphAxesCmdMoveLeft(std::shared_ptr<GraphAxes> axes,
                                           std::shared_ptr<Axis> axis)
    : Cmd(QStringLiteral("GraphAxesCmdMoveLeft")), m_axes(std::move(axes)), m_axis(std::move(axis))
{
    if (!m_axes)
        throw SeriousError("GraphAxesCmdMoveLeft", 23);
    if (!m_axis)
        throw SeriousError("GraphAxesCmdMoveLeft", 28);
}

GraphAxesCmdMoveLeft::~GraphAxesCmdMoveLeft() = default;

void GraphAxesCmdMoveLeft::Prepare()
{
    if (!GraphAxesStuff::CheckMoveLeft(*m_axes, m_axis))
        throw SeriousError("GraphAxesCmdMoveLeft", 38);
}

void GraphAxesCmdMoveLeft::Execute()
{
    // Prepare's check is done once; later redos assume the list is in the same state as at that
    // time.
    m_axes->MoveLeft(m_axis);
}

void GraphAxesCmdMoveLeft::Undo()
{
    // A move right exactly reverses a move left of the same axis, the plot crossing included.
    m_axes->MoveRight(m_axis);
}

GraphAxesCmdMoveRight::GraphAxesCmdMoveRight(std::shared_ptr<GraphAxes> axes,
                                             std::shared_ptr<Axis> axis)
    : Cmd(QStringLiteral("GraphAxesCmdMoveRight")), m_axes(std::move(axes)),
      m_axis(std::move(axis))
{
    if (!m_axes)
        throw SeriousError("GraphAxesCmdMoveRight", 23);
    if (!m_axis)
        throw SeriousError("GraphAxesCmdMoveRight", 28);
}

GraphAxesCmdMoveRight::~GraphAxesCmdMoveRight() = default;

void GraphAxesCmdMoveRight::Prepare()
{
    if (!GraphAxesStuff::CheckMoveRight(*m_axes, m_axis))
        throw SeriousError("GraphAxesCmdMoveRight", 39);
}

void GraphAxesCmdMoveRight::Execute()
{
    m_axes->MoveRight(m_axis);
}

void GraphAxesCmdMoveRight::Undo()
{
    m_axes->MoveLeft(m_axis);
}

} // namespace vngGraph
