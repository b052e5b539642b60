/*
 * Implements two undoable shape commands. The lock setter reads and writes one bit of the shape's
 * flag word through the Read/Write hooks that SetterCmd calls. The axis command rebinds a shape to
 * a new X/Y axis pair: Prepare records the shape's memento and its current axes, Execute binds the
 * new pair, and Undo passes the saved values to TieBack, so Prepare must run before Undo.
 */
#include "core/graph/edit/ShapeBaseCmds.h"

#include "core/graph/Axis.h"
#include "core/graph/ShapeBase.h"
#include "core/graph/edit/Memento.h"

#include <utility>

namespace vngGraph {

ShapeBaseCmdSetLock::ShapeBaseCmdSetLock(std::shared_ptr<ShapeBase> shape, int lock)
    : SetterCmd(QStringLiteral("ShapeBaseCmdSetLock"), std::move(shape), lock)
{
}

int ShapeBaseCmdSetLock::Read(const ShapeBase& shape)
{
    // Collapses the bit to 0 or 1, the same range Normalise gives a requested value.
    return shape.IsLocked() ? 1 : 0;
}

void ShapeBaseCmdSetLock::Write(ShapeBase& shape, const int& lock)
{
    const std::uint32_t flags = shape.GetFlags();
    // Only FlagLocked changes and every other bit of the word is kept; a lock of 5 sets the bit
    // just as 1 does.
    shape.SetFlags(lock != 0 ? flags | ShapeBase::FlagLocked : flags & ~ShapeBase::FlagLocked);
}

ShapeBaseCmdSetAssociationAxis::ShapeBaseCmdSetAssociationAxis(std::shared_ptr<ShapeBase> shape,
                                                               std::shared_ptr<Axis> axisX,
                                                               std::shared_ptr<Axis> axisY)
    : Cmd(QStringLiteral("ShapeBaseCmdSetAssociationAxis")), m_shape(std::move(shape)),
      m_newAxisX(std::move(axisX)), m_newAxisY(std::move(axisY))
{
}

ShapeBaseCmdSetAssociationAxis::~ShapeBaseCmdSetAssociationAxis() = default;

void ShapeBaseCmdSetAssociationAxis::Prepare()
{
    // Taken before any rebinding, so the memento holds the origin in the old axes' values.
    m_before = m_shape->CreateMemento();
    m_oldAxisX = m_shape->GetAssociationAxisX();
    m_oldAxisY = m_shape->GetAssociationAxisY();
    // Compares the pointers, not the axes' contents, and two empty axes count as equal.
    if (m_oldAxisX == m_newAxisX && m_oldAxisY == m_newAxisY)
        SetEffective(false);
}

void ShapeBaseCmdSetAssociationAxis::Execute()
{
    m_shape->BindAxes(m_newAxisX, m_newAxisY);
}

void ShapeBaseCmdSetAssociationAxis::Undo()
{
    // When Prepare took no memento, the null pointer makes TieBack only rebind.
    TieBack(*m_shape, m_oldAxisX, m_oldAxisY, m_before.get());
}

void ShapeBaseCmdSetAssociationAxis::TieBack(ShapeBase& shape, const std::shared_ptr<Axis>& axisX,
                                             const std::shared_ptr<Axis>& axisY,
                                             const Memento* memento)
{
    shape.BindAxes(axisX, axisY);
    if (memento == nullptr)
        return;
    // Read before the restore because the memento carries the glyph flags and would overwrite a
    // layout request raised since it was taken.
    const bool layoutPending = (shape.GetFlags() & Glyph::FlagLayout) != 0;
    shape.RestoreMemento(*memento);
    // Only adds the bit; a FlagLayout already stored in the memento stays as restored.
    if (layoutPending)
        shape.SetFlags(shape.GetFlags() | Glyph::FlagLayout);
}

} // namespace vngGraph
