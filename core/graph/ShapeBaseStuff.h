#pragma once

#include <memory>

class Cmd;

namespace vngGraph {

class Axis;
class ShapeBase;

// The creators of the shape commands of the application's shape menu and property pane; each
// returns a new command, not yet done.
namespace ShapeBaseStuff {

// Locks (nonzero) or unlocks the shape against mouse moves (ShapeBaseCmdSetLock).
std::shared_ptr<Cmd> CreateCmdSetLock(int lock, const std::shared_ptr<ShapeBase>& shape);
// Ties the shape to the axes (ShapeBaseCmdSetAssociationAxis); when either is empty, to none.
std::shared_ptr<Cmd> CreateCmdSetAssociationAxis(const std::shared_ptr<ShapeBase>& shape,
                                                 const std::shared_ptr<Axis>& axisX,
                                                 const std::shared_ptr<Axis>& axisY);

} // namespace ShapeBaseStuff
} // namespace vngGraph
