/*
 * Implements the undoable commands that reorder, insert and delete shapes in a GraphShapes
 * collection. Each command checks its precondition in Prepare, where it may mark itself not
 * effective or record the shape's index. Execute and Undo then act only on what Prepare left. The
 * reorder commands look the shape up again by identity at each Execute. Delete also records the
 * shape's axes and a memento, so that Undo can restore how the shape was tied.
 */
#include "core/graph/edit/GraphShapesCmds.h"

#include "core/base/SeriousError.h"
#include "core/graph/Axis.h"
#include "core/graph/GraphShapes.h"
#include "core/graph/ShapeBase.h"
#include "core/graph/edit/Memento.h"
#include "core/graph/edit/ShapeBaseCmds.h"

#include <utility>

namespace vngGraph {
namespace {

// The shape's index; SeriousError (source, line) when it is not in the collection.
std::size_t Find(const GraphShapes& shapes, const std::shared_ptr<ShapeBase>& shape,
                 const char* source, int line)
{
    const int index = shapes.IndexOf(shape);
    // IndexOf answers negative for an absent shape, so a missing shape throws before any index is
    // cast to unsigned.
    if (index < 0)
        throw SeriousError(source, line);
    return std::size_t(index);
}

std::size_t LastIndex(const GraphShapes& shapes)
{
    // The top of the drawing order: with 4 shapes it is 3.
    return shapes.GetShapes().size() - 1;
}

// One step towards the top (+1) or the bottom (-1); the shape's neighbour takes its place. The
// forward and back commands find the shape anew each time.
void Step(GraphShapes& shapes, const std::shared_ptr<ShapeBase>& shape, int direction)
{
    // Forward from index 2 moves the shape to 3 and its neighbour down to 2. A direction of -1
    // converts to a huge size_t, and the unsigned addition wraps around to index - 1.
    const std::size_t index = std::size_t(shapes.IndexOf(shape));
    shapes.Move(index, index + std::size_t(direction));
}

} // namespace

GraphShapesCmdTop::GraphShapesCmdTop(std::shared_ptr<GraphShapes> shapes,
                                     std::shared_ptr<ShapeBase> shape)
    : Cmd(QStringLiteral("GraphShapesCmdTop")), m_shapes(std::move(shapes)),
      m_shape(std::move(shape))
{
}

GraphShapesCmdTop::~GraphShapesCmdTop() = default;

void GraphShapesCmdTop::Prepare()
{
    const std::size_t index = Find(*m_shapes, m_shape, "GraphShapesCmdTop", 36);
    // Only the original index is kept: a shape at 1 of 5 goes to 4, and Undo moves index 4 back to
    // 1.
    if (index == LastIndex(*m_shapes))
        SetEffective(false);
    else
        m_position = int(index);
}

void GraphShapesCmdTop::Execute()
{
    if (IsEffective())
        m_shapes->Move(std::size_t(m_shapes->IndexOf(m_shape)), LastIndex(*m_shapes));
}

void GraphShapesCmdTop::Undo()
{
    if (IsEffective())
        m_shapes->Move(LastIndex(*m_shapes), std::size_t(m_position));
}

GraphShapesCmdBottom::GraphShapesCmdBottom(std::shared_ptr<GraphShapes> shapes,
                                           std::shared_ptr<ShapeBase> shape)
    : Cmd(QStringLiteral("GraphShapesCmdBottom")), m_shapes(std::move(shapes)),
      m_shape(std::move(shape))
{
}

GraphShapesCmdBottom::~GraphShapesCmdBottom() = default;

void GraphShapesCmdBottom::Prepare()
{
    const std::size_t index = Find(*m_shapes, m_shape, "GraphShapesCmdBottom", 36);
    // Index 0 is already the bottom. A shape at 3 is recorded, and Undo moves whatever sits at 0
    // back to 3.
    if (index == 0)
        SetEffective(false);
    else
        m_position = int(index);
}

void GraphShapesCmdBottom::Execute()
{
    if (IsEffective())
        m_shapes->Move(std::size_t(m_shapes->IndexOf(m_shape)), 0);
}

void GraphShapesCmdBottom::Undo()
{
    if (IsEffective())
        m_shapes->Move(0, std::size_t(m_position));
}

GraphShapesCmdForward::GraphShapesCmdForward(std::shared_ptr<GraphShapes> shapes,
                                             std::shared_ptr<ShapeBase> shape)
    : Cmd(QStringLiteral("GraphShapesCmdForward")), m_shapes(std::move(shapes)),
      m_shape(std::move(shape))
{
}

GraphShapesCmdForward::~GraphShapesCmdForward() = default;

void GraphShapesCmdForward::Prepare()
{
    // Forward keeps no index; all that matters is whether a next shape exists.
    if (Find(*m_shapes, m_shape, "GraphShapesCmdForward", 35) == LastIndex(*m_shapes))
        SetEffective(false);
}

void GraphShapesCmdForward::Execute()
{
    if (IsEffective())
        Step(*m_shapes, m_shape, +1);
}

void GraphShapesCmdForward::Undo()
{
    if (IsEffective())
        Step(*m_shapes, m_shape, -1);
}

GraphShapesCmdBack::GraphShapesCmdBack(std::shared_ptr<GraphShapes> shapes,
                                       std::shared_ptr<ShapeBase> shape)
    : Cmd(QStringLiteral("GraphShapesCmdBack")), m_shapes(std::move(shapes)),
      m_shape(std::move(shape))
{
}

GraphShapesCmdBack::~GraphShapesCmdBack() = default;

void GraphShapesCmdBack::Prepare()
{
    if (Find(*m_shapes, m_shape, "GraphShapesCmdBack", 35) == 0)
        SetEffective(false);
}

void GraphShapesCmdBack::Execute()
{
    if (IsEffective())
        Step(*m_shapes, m_shape, -1);
}

void GraphShapesCmdBack::Undo()
{
    if (IsEffective())
        Step(*m_shapes, m_shape, +1);
}

GraphShapesCmdInsert::GraphShapesCmdInsert(std::shared_ptr<GraphShapes> shapes, int position,
                                           std::shared_ptr<ShapeBase> shape)
    : Cmd(QStringLiteral("GraphShapesCmdInsert")), m_shapes(std::move(shapes)),
      m_position(position), m_shape(std::move(shape))
{
}

GraphShapesCmdInsert::~GraphShapesCmdInsert() = default;

void GraphShapesCmdInsert::Prepare()
{
    // A shape already present is refused before Execute, so the collection never holds it twice.
    if (m_shapes->IndexOf(m_shape) >= 0)
        throw SeriousError("GraphShapesCmdInsert", 36);
}

void GraphShapesCmdInsert::Execute()
{
    m_shapes->Insert(m_position, m_shape);
}

void GraphShapesCmdInsert::Undo()
{
    // Removal is by identity, so Undo does not need the index that Insert chose.
    m_shapes->Remove(m_shape);
}

GraphShapesCmdDelete::GraphShapesCmdDelete(std::shared_ptr<GraphShapes> shapes,
                                           std::shared_ptr<ShapeBase> shape)
    : Cmd(QStringLiteral("GraphShapesCmdDelete")), m_shapes(std::move(shapes)),
      m_shape(std::move(shape))
{
}

GraphShapesCmdDelete::~GraphShapesCmdDelete() = default;

void GraphShapesCmdDelete::Prepare()
{
    // The index, both axes and a memento are captured before Execute removes the shape, because
    // Undo needs all of them to put it back.
    m_position = int(Find(*m_shapes, m_shape, "GraphShapesCmdDelete", 36));
    m_axisX = m_shape->GetAssociationAxisX();
    m_axisY = m_shape->GetAssociationAxisY();
    m_before = m_shape->CreateMemento();
}

void GraphShapesCmdDelete::Execute()
{
    m_shapes->Remove(m_shape);
}

void GraphShapesCmdDelete::Undo()
{
    // Insert comes first and ties the shape to the default axes. TieBack then rebinds it to the
    // recorded axes and applies the recorded memento.
    m_shapes->Insert(m_position, m_shape);
    ShapeBaseCmdSetAssociationAxis::TieBack(*m_shape, m_axisX, m_axisY, m_before.get());
}

} // namespace vngGraph
