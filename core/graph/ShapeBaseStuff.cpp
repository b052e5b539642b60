/*
 * Builds new, not yet done shape commands; the creators only choose the command's arguments.
 */
#include "core/graph/ShapeBaseStuff.h"

#include "core/graph/Axis.h"
#include "core/graph/ShapeBase.h"
#include "core/graph/edit/ShapeBaseCmds.h"

namespace vngGraph::ShapeBaseStuff {

std::shared_ptr<Cmd> CreateCmdSetLock(int lock, const std::shared_ptr<ShapeBase>& shape)
{
    return std::make_shared<ShapeBaseCmdSetLock>(shape, lock);
}

std::shared_ptr<Cmd> CreateCmdSetAssociationAxis(const std::shared_ptr<ShapeBase>& shape,
                                                 const std::shared_ptr<Axis>& axisX,
                                                 const std::shared_ptr<Axis>& axisY)
{
    // Only a full pair or no pair reaches the command, which matches the restore rule that rejects
    // exactly one axis.
    if (!axisX || !axisY)
        return std::make_shared<ShapeBaseCmdSetAssociationAxis>(shape, nullptr, nullptr);
    return std::make_shared<ShapeBaseCmdSetAssociationAxis>(shape, axisX, axisY);
}

} // namespace vngGraph::ShapeBaseStuff
