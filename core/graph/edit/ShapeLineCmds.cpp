/*
 * Defines the pen accessor for line shapes and the six setter commands for a line's colour, width
 * and end decorations. Each constructor only passes its own class name, the shape and the value on
 * to PartSetterCmd. The rule named in the header then applies the value to the pen that
 * DrawerOf::ShapeLinePen returns.
 */
#include "core/graph/edit/ShapeLineCmds.h"

#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeLineDrawer.h"

#include <utility>

namespace vngGraph {

GdiDrawLine& DrawerOf::ShapeLinePen(const ShapeLine& shape)
{
    // The path runs from the shape to its ShapeLineDrawer and then to that drawer's GdiDrawLine.
    // Every command in this file edits this one pen object.
    return *shape.GetDrawer()->GetLine();
}

// The string literal is the command's own class name, a different one for each command kind.
ShapeLineCmdSetLineColor::ShapeLineCmdSetLineColor(std::shared_ptr<ShapeLine> shape,
                                                   COLORREF color)
    : PartSetterCmd(QStringLiteral("ShapeLineCmdSetLineColor"), std::move(shape), color)
{
}

ShapeLineCmdSetLineWidth::ShapeLineCmdSetLineWidth(std::shared_ptr<ShapeLine> shape, int width)
    : PartSetterCmd(QStringLiteral("ShapeLineCmdSetLineWidth"), std::move(shape), width)
{
}

ShapeLineCmdSetStartPointStyle::ShapeLineCmdSetStartPointStyle(std::shared_ptr<ShapeLine> shape,
                                                               int style)
    : PartSetterCmd(QStringLiteral("ShapeLineCmdSetStartPointStyle"), std::move(shape), style)
{
}

ShapeLineCmdSetStartPointSize::ShapeLineCmdSetStartPointSize(std::shared_ptr<ShapeLine> shape,
                                                             int size)
    : PartSetterCmd(QStringLiteral("ShapeLineCmdSetStartPointSize"), std::move(shape), size)
{
}

ShapeLineCmdSetEndPointStyle::ShapeLineCmdSetEndPointStyle(std::shared_ptr<ShapeLine> shape,
                                                           int style)
    : PartSetterCmd(QStringLiteral("ShapeLineCmdSetEndPointStyle"), std::move(shape), style)
{
}

ShapeLineCmdSetEndPointSize::ShapeLineCmdSetEndPointSize(std::shared_ptr<ShapeLine> shape,
                                                         int size)
    : PartSetterCmd(QStringLiteral("ShapeLineCmdSetEndPointSize"), std::move(shape), size)
{
}

} // namespace vngGraph
