#pragma once

#include "platform/draw/GdiTypes.h"

#include <QString>

#include <memory>
#include <vector>

class Cmd;
struct XmlElement;

// The element builders that the default-value writers of several kinds share, and the numbering
// of a graph's Y axes that the "AssAxisY" element uses. Builders only read graph objects; each
// returns a new element that the caller appends to its own tree. Numbers are written "%d" and
// colours "0x%08X" (the COLORREF 0x00BBGGRR as stored: pure red is 0x000000FF), in the C locale.
namespace vngGraph {

class AutoSizing;
class Axis;
class GdiDrawLine;
class GdiDrawRect;
class GdiDrawStr;
class Graph;
class ShapeBase;

// One Y axis of a graph with its number (from 1) in the graph's present state.
struct GdvYAxisEntry {
    int number = 0;
    std::shared_ptr<Axis> axis;
};

// The texts of values.
QString GdvNumberText(int value);
QString GdvColorText(COLORREF color);

// A group element (empty text) appended to `parent`.
XmlElement& AddGdvGroup(XmlElement& parent, const QString& name);
// A key element (name, value text, no attributes, no children) appended to `group`.
void AddGdvKey(XmlElement& group, const QString& name, const QString& text);

// "AutoSizing": the mode. "AnchorH": the length's right value when the mode has 0x4, else its left
// value. "AnchorV": its bottom value when the mode has 0x8, else its top value.
std::unique_ptr<XmlElement> WriteGdvAutoSizing(const AutoSizing& sizing);
std::unique_ptr<XmlElement> WriteGdvAnchorH(const AutoSizing& sizing);
std::unique_ptr<XmlElement> WriteGdvAnchorV(const AutoSizing& sizing);

// "View" of a frame-and-back drawer: "FrameColor", "FrameWidth", "FrameRound" (the first rounding
// value; the second is not written), "Gradation" (the back angle with the gradation on, else -1),
// "BackColor1", "BackColor2", "ShadowDepth".
std::unique_ptr<XmlElement> WriteGdvRectView(const GdiDrawRect& drawer);
// The seven keys of WriteGdvRectView appended to a group of the caller.
void AddGdvRectViewKeys(XmlElement& group, const GdiDrawRect& drawer);
// "View" of a line drawer: "LineColor", "LineWidth", "StartPointStyle", "StartPointSize",
// "EndPointStyle", "EndPointSize".
std::unique_ptr<XmlElement> WriteGdvLineView(const GdiDrawLine& drawer);
// "Font" of a text drawer: "Name", "Size" (the font height negated), "Style" (1 italic plus 2
// for a weight of exactly 700), "Color".
std::unique_ptr<XmlElement> WriteGdvFont(const GdiDrawStr& drawer);

// The Y axes of the graph numbered from 1: the left ones, then the right ones, each in its order.
std::vector<GdvYAxisEntry> GetGdvYAxisList(const Graph& graph);
// "AssAxisY": one "item" per Y axis of the shape's graph (the axis title, plus " [unit]" when the
// unit text without its brackets is not empty; attribute "id" its number), then "current" with the
// number of the shape's Y axis (0 when it is none of them). None when the shape's parent is not a
// graph.
std::unique_ptr<XmlElement> WriteGdvAssAxisY(const ShapeBase& shape);
// The Y axis of the number in the shape's graph; empty for 0, an unknown number or a shape without
// graph.
std::shared_ptr<Axis> FindGdvYAxis(const ShapeBase& shape, int number);
// The shape's own X axis; without one, the X axis a new shape of its graph is tied to (the first
// time X axis); empty for a shape without graph.
std::shared_ptr<Axis> GetGdvAxisX(const ShapeBase& shape);
// The command that ties the shape to the axes an "AssAxisY" element names through its "current"
// child (none or an empty text: 0): the Y axis of that number and the X axis of GetGdvAxisX, or no
// axes at all when the number names no Y axis. Made in every case.
std::shared_ptr<Cmd> MakeGdvAssAxisYCmd(const XmlElement& assAxisY,
                                        const std::shared_ptr<ShapeBase>& shape);

} // namespace vngGraph
