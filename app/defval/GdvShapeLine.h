#pragma once

#include "app/defval/GdvRead.h"

#include <QByteArray>
#include <QString>

#include <memory>

struct XmlElement;

namespace vngGraph {

class ShapeBase;
class ShapeLine;

// A line's or an arrow's settings as a default-value tree, always of the kind "ShapeLine":
// "GDV" > "ShapeLine" > "Overall" ("Lock", "AssAxisY" when the shape belongs to a graph) and
// "View" (WriteGdvLineView of its line drawer). No "Font" group; the root has no attributes.
std::unique_ptr<XmlElement> WriteGdvShapeLine(const ShapeLine& shape);

// "Lock": 1 when the shape's lock bit is set, else 0.
std::unique_ptr<XmlElement> WriteGdvLock(const ShapeBase& shape);

// The reader of lines: the eight keys "Lock", "AssAxisY", "LineColor", "LineWidth",
// "StartPointStyle", "StartPointSize", "EndPointStyle" and "EndPointSize" (the last four kept as
// their low byte by the shape) under "GDV/ShapeLine", registered by the constructor.
class GDVShapeLineCmd : public GdvCmdBuilder<ShapeLine> {
public:
    GDVShapeLineCmd();
    virtual ~GDVShapeLineCmd();

    void RegisterKeys();

protected:
    // The eight keys under kind ("GDV/ShapeLine", "GDV/ShapeArrow").
    void RegisterKeysOf(const QString& kind);
};

// The reader of arrows: the same eight keys under "GDV/ShapeArrow" only. The base part registers
// the "ShapeLine" keys first; this part's registration empties the path table again, so a
// "ShapeLine" element makes no command here.
class GDVShapeArrowCmd : public GDVShapeLineCmd {
public:
    GDVShapeArrowCmd();

    void RegisterKeys();
};

// The commands of the text's "ShapeLine" (resp. "ShapeArrow") keys for the shape, none run yet.
GdvCmdList MakeGdvShapeLineCmds(const QByteArray& text, const std::shared_ptr<ShapeLine>& shape);
GdvCmdList MakeGdvShapeArrowCmds(const QByteArray& text, const std::shared_ptr<ShapeLine>& shape);

} // namespace vngGraph
