#pragma once

#include "core/graph/edit/Cmd.h"
#include "core/graph/edit/SetterCmd.h"

#include <memory>

class Memento;

namespace vngGraph {

class Axis;
class ShapeBase;

// Locks a shape against mouse moves: bit ShapeBase::FlagLocked of its flag word, set or cleared
// directly (a BOOL: any nonzero value locks). Notifies nobody.
class ShapeBaseCmdSetLock final : public SetterCmd<ShapeBaseCmdSetLock, ShapeBase, int> {
public:
    ShapeBaseCmdSetLock(std::shared_ptr<ShapeBase> shape, int lock);
    static int Read(const ShapeBase& shape);
    static void Write(ShapeBase& shape, const int& lock);
    static int Normalise(const int& lock) { return lock != 0 ? 1 : 0; }
};

// Ties a shape to another pair of axes (either may be empty) through ShapeBase::BindAxes, which
// keeps the shape's pixels. Not effective when the shape already has both axes (the same objects,
// empty included). Undo ties it back and restores the shape's memento taken by Prepare, which
// brings back the exact stored position that the conversions may have rounded; a pending layout
// request (FlagLayout) of the shape survives the restore.
class ShapeBaseCmdSetAssociationAxis final : public Cmd {
public:
    ShapeBaseCmdSetAssociationAxis(std::shared_ptr<ShapeBase> shape, std::shared_ptr<Axis> axisX,
                                   std::shared_ptr<Axis> axisY);
    ~ShapeBaseCmdSetAssociationAxis() override;

    void Prepare() override;
    void Execute() override;
    void Undo() override;

    // Ties the shape to the axes and, when there is a memento, restores it keeping a pending
    // FlagLayout: the way back of a shape to the axes and position it had when the memento was
    // taken.
    static void TieBack(ShapeBase& shape, const std::shared_ptr<Axis>& axisX,
                        const std::shared_ptr<Axis>& axisY, const Memento* memento);

private:
    std::shared_ptr<ShapeBase> m_shape;
    std::shared_ptr<Memento> m_before;
    std::shared_ptr<Axis> m_oldAxisX;
    std::shared_ptr<Axis> m_oldAxisY;
    std::shared_ptr<Axis> m_newAxisX;
    std::shared_ptr<Axis> m_newAxisY;
};

} // namespace vngGraph
