#pragma once

#include "core/graph/edit/DrawerSetterCmds.h"
#include "core/graph/edit/SetterCmd.h"

#include <memory>

namespace vngGraph {

class ShapeLine;

namespace DrawerOf {
// The line drawer of the shape's ShapeLineDrawer.
GdiDrawLine& ShapeLinePen(const ShapeLine& shape);
} // namespace DrawerOf

// The setters of a line or arrow shape's pen and end decorations, by the drawer rules. The end
// decorations are given as ints and kept as their low byte.
class ShapeLineCmdSetLineColor final
    : public PartSetterCmd<ShapeLineCmdSetLineColor, ShapeLine, LineColorRule,
                           &DrawerOf::ShapeLinePen> {
public:
    ShapeLineCmdSetLineColor(std::shared_ptr<ShapeLine> shape, COLORREF color);
};

class ShapeLineCmdSetLineWidth final
    : public PartSetterCmd<ShapeLineCmdSetLineWidth, ShapeLine, LineWidthRule,
                           &DrawerOf::ShapeLinePen> {
public:
    ShapeLineCmdSetLineWidth(std::shared_ptr<ShapeLine> shape, int width);
};

class ShapeLineCmdSetStartPointStyle final
    : public PartSetterCmd<ShapeLineCmdSetStartPointStyle, ShapeLine, StartPointStyleRule,
                           &DrawerOf::ShapeLinePen> {
public:
    ShapeLineCmdSetStartPointStyle(std::shared_ptr<ShapeLine> shape, int style);
};

class ShapeLineCmdSetStartPointSize final
    : public PartSetterCmd<ShapeLineCmdSetStartPointSize, ShapeLine, StartPointSizeRule,
                           &DrawerOf::ShapeLinePen> {
public:
    ShapeLineCmdSetStartPointSize(std::shared_ptr<ShapeLine> shape, int size);
};

class ShapeLineCmdSetEndPointStyle final
    : public PartSetterCmd<ShapeLineCmdSetEndPointStyle, ShapeLine, EndPointStyleRule,
                           &DrawerOf::ShapeLinePen> {
public:
    ShapeLineCmdSetEndPointStyle(std::shared_ptr<ShapeLine> shape, int style);
};

class ShapeLineCmdSetEndPointSize final
    : public PartSetterCmd<ShapeLineCmdSetEndPointSize, ShapeLine, EndPointSizeRule,
                           &DrawerOf::ShapeLinePen> {
public:
    ShapeLineCmdSetEndPointSize(std::shared_ptr<ShapeLine> shape, int size);
};

} // namespace vngGraph
