/*
 * Helpers that write a graph object's settings as default-value key elements and relate a shape's
 * Y axis to a number. Keys are named elements whose text is a decimal number or a colour in hex,
 * and groups such as "View" and "Font" collect them. The Y axes of the shape's parent graph are
 * numbered from 1 in GraphStuff's order; the writer of "AssAxisY" and the lookup that reads it
 * back both use that numbering, so the two stay in step. A shape whose parent is not a Graph gets
 * no axis element and no axis.
 */
#include "app/defval/GdvElements.h"

#include "app/defval/GdvRead.h"

#include "core/base/XmlElement.h"
#include "core/graph/AutoSizing.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/GdiDrawLine.h"
#include "core/graph/GdiDrawRect.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/ShapeBase.h"
#include "core/graph/edit/ShapeBaseCmds.h"
#include "core/io/StringUtils.h"

#include <utility>

namespace vngGraph {
namespace {

std::unique_ptr<XmlElement> MakeKey(const QString& name, const QString& text)
{
    return std::make_unique<XmlElement>(name, text);
}

// Null when the shape has no parent or its parent is not a Graph.
const Graph* GraphOf(const ShapeBase& shape)
{
    return dynamic_cast<const Graph*>(shape.GetParent());
}

} // namespace

QString GdvNumberText(int value)
{
    return IntToWString(value);
}

QString GdvColorText(COLORREF color)
{
    // Eight upper-case hex digits, zero padded: 255 becomes "0x000000FF".
    return QString::asprintf("0x%08X", color);
}

// Returns the new group so the caller can add keys to it.
XmlElement& AddGdvGroup(XmlElement& parent, const QString& name)
{
    return *parent.AddChild(std::make_unique<XmlElement>(name));
}

void AddGdvKey(XmlElement& group, const QString& name, const QString& text)
{
    group.AddChild(MakeKey(name, text));
}

std::unique_ptr<XmlElement> WriteGdvAutoSizing(const AutoSizing& sizing)
{
    return MakeKey(QStringLiteral("AutoSizing"), GdvNumberText(sizing.GetMode()));
}

std::unique_ptr<XmlElement> WriteGdvAnchorH(const AutoSizing& sizing)
{
    const RECT& length = sizing.GetLength();
    // The anchor follows the side the mode binds: with ModeRight the right length is written,
    // otherwise the left one, so left 10 and right 40 with ModeRight give "40".
    const bool right = (sizing.GetMode() & AutoSizing::ModeRight) != 0;
    return MakeKey(QStringLiteral("AnchorH"), GdvNumberText(right ? length.right : length.left));
}

std::unique_ptr<XmlElement> WriteGdvAnchorV(const AutoSizing& sizing)
{
    const RECT& length = sizing.GetLength();
    // The same choice vertically: ModeBottom writes the bottom length, otherwise the top.
    const bool bottom = (sizing.GetMode() & AutoSizing::ModeBottom) != 0;
    return MakeKey(QStringLiteral("AnchorV"), GdvNumberText(bottom ? length.bottom : length.top));
}

void AddGdvRectViewKeys(XmlElement& group, const GdiDrawRect& drawer)
{
    AddGdvKey(group, QStringLiteral("FrameColor"), GdvColorText(drawer.GetFrameColor()));
    AddGdvKey(group, QStringLiteral("FrameWidth"), GdvNumberText(drawer.GetFrameWidth()));
    AddGdvKey(group, QStringLiteral("FrameRound"), GdvNumberText(drawer.GetRoundWidth()));
    // -1 stands for gradation off; otherwise the angle is written, so gradation on at angle 90
    // writes "90".
    AddGdvKey(group, QStringLiteral("Gradation"),
              GdvNumberText(drawer.GetBackGradation() != 0 ? drawer.GetBackAngle() : -1));
    AddGdvKey(group, QStringLiteral("BackColor1"), GdvColorText(drawer.GetBackColor1()));
    AddGdvKey(group, QStringLiteral("BackColor2"), GdvColorText(drawer.GetBackColor2()));
    AddGdvKey(group, QStringLiteral("ShadowDepth"), GdvNumberText(drawer.GetShadowDepth()));
}

std::unique_ptr<XmlElement> WriteGdvRectView(const GdiDrawRect& drawer)
{
    auto view = std::make_unique<XmlElement>(QStringLiteral("View"));
    AddGdvRectViewKeys(*view, drawer);
    return view;
}

std::unique_ptr<XmlElement> WriteGdvLineView(const GdiDrawLine& drawer)
{
    auto view = std::make_unique<XmlElement>(QStringLiteral("View"));
    AddGdvKey(*view, QStringLiteral("LineColor"), GdvColorText(drawer.GetColor()));
    AddGdvKey(*view, QStringLiteral("LineWidth"), GdvNumberText(drawer.GetWidth()));
    AddGdvKey(*view, QStringLiteral("StartPointStyle"), GdvNumberText(drawer.GetStartPointStyle()));
    AddGdvKey(*view, QStringLiteral("StartPointSize"), GdvNumberText(drawer.GetStartPointSize()));
    AddGdvKey(*view, QStringLiteral("EndPointStyle"), GdvNumberText(drawer.GetEndPointStyle()));
    AddGdvKey(*view, QStringLiteral("EndPointSize"), GdvNumberText(drawer.GetEndPointSize()));
    return view;
}

std::unique_ptr<XmlElement> WriteGdvFont(const GdiDrawStr& drawer)
{
    auto font = std::make_unique<XmlElement>(QStringLiteral("Font"));
    AddGdvKey(*font, QStringLiteral("Name"), drawer.GetFontName());
    AddGdvKey(*font, QStringLiteral("Size"), GdvNumberText(drawer.GetFontSize()));
    AddGdvKey(*font, QStringLiteral("Style"), GdvNumberText(drawer.GetFontStyle()));
    AddGdvKey(*font, QStringLiteral("Color"), GdvColorText(drawer.GetTextColor()));
    return font;
}

std::vector<GdvYAxisEntry> GetGdvYAxisList(const Graph& graph)
{
    std::vector<GdvYAxisEntry> list;
    // Numbers start at 1, which leaves 0 free for no axis.
    int number = 1;
    for (const std::shared_ptr<Axis>& axis : GraphStuff::GetYAxes(graph))
        list.push_back(GdvYAxisEntry{number++, axis});
    return list;
}

std::unique_ptr<XmlElement> WriteGdvAssAxisY(const ShapeBase& shape)
{
    const Graph* graph = GraphOf(shape);
    if (graph == nullptr)
        return nullptr;
    auto assAxisY = std::make_unique<XmlElement>(QStringLiteral("AssAxisY"));
    const std::shared_ptr<Axis> shapeAxis = shape.GetAssociationAxisY();
    int current = 0;
    // count runs in step with the entries' numbers, so each item's id is the number FindGdvYAxis
    // looks up.
    int count = 1;
    for (const GdvYAxisEntry& entry : GetGdvYAxisList(*graph)) {
        QString text = AxisStuff::GetTitleText(entry.axis);
        const QString unit = AxisStuff::GetUnitText(entry.axis);
        if (!unit.isEmpty())
            text += QStringLiteral(" [") + unit + u']';
        auto item = std::make_unique<XmlElement>(QStringLiteral("item"), text);
        item->attributes[QStringLiteral("id")] = GdvNumberText(count);
        assAxisY->AddChild(std::move(item));
        // current stays 0 when the shape's axis is none of the graph's Y axes. Example: with axes
        // "Temp" (unit "K") and "Flow" (no unit) and the shape on Flow, the items are "Temp [K]"
        // with id 1 and "Flow" with id 2, and current is 2.
        if (entry.axis == shapeAxis)
            current = count;
        ++count;
    }
    AddGdvKey(*assAxisY, QStringLiteral("current"), GdvNumberText(current));
    return assAxisY;
}

std::shared_ptr<Axis> FindGdvYAxis(const ShapeBase& shape, int number)
{
    const Graph* graph = GraphOf(shape);
    // 0 means no axis; a number above the axis count also finds none.
    if (number == 0 || graph == nullptr)
        return nullptr;
    for (const GdvYAxisEntry& entry : GetGdvYAxisList(*graph)) {
        if (entry.number == number)
            return entry.axis;
    }
    return nullptr;
}

std::shared_ptr<Axis> GetGdvAxisX(const ShapeBase& shape)
{
    // The shape's own X axis wins; the graph's default X axis is taken only when the shape has
    // none.
    if (std::shared_ptr<Axis> own = shape.GetAssociationAxisX())
        return own;
    const Graph* graph = GraphOf(shape);
    if (graph == nullptr)
        return nullptr;
    std::shared_ptr<Axis> axisX;
    std::shared_ptr<Axis> axisY;
    GraphStuff::GetDefaultShapeAxes(*graph, axisX, axisY);
    return axisX;
}

std::shared_ptr<Cmd> MakeGdvAssAxisYCmd(const XmlElement& assAxisY,
                                        const std::shared_ptr<ShapeBase>& shape)
{
    int number = 0;
    // The result is not checked: a missing or empty "current" leaves 0, which finds no axis.
    GetGdvChildUInt(assAxisY, QStringLiteral("current"), number);
    std::shared_ptr<Axis> axisY = FindGdvYAxis(*shape, number);
    // The X axis is looked up only when there is a Y axis, so the command gets both axes or
    // neither; shape must not be null.
    std::shared_ptr<Axis> axisX = axisY ? GetGdvAxisX(*shape) : nullptr;
    return std::make_shared<ShapeBaseCmdSetAssociationAxis>(shape, std::move(axisX),
                                                            std::move(axisY));
}

} // namespace vngGraph
