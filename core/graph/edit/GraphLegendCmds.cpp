/*
 * Defines the legend's undoable setters. The layout commands (position, maximum channel count,
 * row, column and label type) derive from SetterCmd; each supplies a Read that returns the
 * legend's current value and a Write that stores one. The drawing commands hand one value to
 * DrawerTargetCmd, which reaches the legend's frame-rect and string drawers through the DrawerOf
 * accessors. Only label type and frame width add work of their own: a legend rebuild and a layout
 * notification.
 */
#include "core/graph/edit/GraphLegendCmds.h"

#include "core/graph/GdiDrawRect.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphStuff.h"

#include <utility>

namespace vngGraph {

// Unlike the other setters, this one also passes GraphLegend::PositionFree to SetterCmd.
GraphLegendCmdSetPosition::GraphLegendCmdSetPosition(std::shared_ptr<GraphLegend> legend,
                                                     int position)
    : SetterCmd(QStringLiteral("GraphLegendCmdSetPosition"), std::move(legend), position,
                StateOpen, GraphLegend::PositionFree)
{
}
// Read and Write are the pair that each setter in this file supplies: Read gives the value held
// now, and Write stores a given one.
int GraphLegendCmdSetPosition::Read(const GraphLegend& legend)
{
    return legend.GetPosition();
}
void GraphLegendCmdSetPosition::Write(GraphLegend& legend, const int& position)
{
    legend.SetPosition(position);
}

GraphLegendCmdSetMaxCh::GraphLegendCmdSetMaxCh(std::shared_ptr<GraphLegend> legend, int maxCh)
    : SetterCmd(QStringLiteral("GraphLegendCmdSetMaxCh"), std::move(legend), maxCh, StateOpen)
{
}
int GraphLegendCmdSetMaxCh::Read(const GraphLegend& legend)
{
    return legend.GetMaxCh();
}
// The value is stored as given; this code checks no range.
void GraphLegendCmdSetMaxCh::Write(GraphLegend& legend, const int& maxCh)
{
    legend.SetMaxCh(maxCh);
}

GraphLegendCmdSetRow::GraphLegendCmdSetRow(std::shared_ptr<GraphLegend> legend, int row)
    : SetterCmd(QStringLiteral("GraphLegendCmdSetRow"), std::move(legend), row, StateOpen)
{
}
int GraphLegendCmdSetRow::Read(const GraphLegend& legend)
{
    return legend.GetRow();
}
void GraphLegendCmdSetRow::Write(GraphLegend& legend, const int& row)
{
    legend.SetRow(row);
}

GraphLegendCmdSetColumn::GraphLegendCmdSetColumn(std::shared_ptr<GraphLegend> legend, int column)
    : SetterCmd(QStringLiteral("GraphLegendCmdSetColumn"), std::move(legend), column, StateOpen)
{
}
int GraphLegendCmdSetColumn::Read(const GraphLegend& legend)
{
    return legend.GetColumn();
}
void GraphLegendCmdSetColumn::Write(GraphLegend& legend, const int& column)
{
    legend.SetColumn(column);
}

GraphLegendCmdSetLabelType::GraphLegendCmdSetLabelType(std::shared_ptr<GraphLegend> legend,
                                                       int labelType)
    : SetterCmd(QStringLiteral("GraphLegendCmdSetLabelType"), std::move(legend), labelType,
                StateOpen)
{
}
int GraphLegendCmdSetLabelType::Read(const GraphLegend& legend)
{
    return legend.GetLabelType();
}
// The same Write serves both applying a value and restoring one, so the legend rebuild below
// follows either.
void GraphLegendCmdSetLabelType::Write(GraphLegend& legend, const int& labelType)
{
    legend.SetLabelType(labelType);
    // The legend is rebuilt only when its parent is a Graph; a null parent or a parent of another
    // type skips the rebuild.
    if (const auto* graph = dynamic_cast<const Graph*>(legend.GetParent()))
        GraphStuff::UpdateLegend(*graph);
}

// The legend's frame-rect drawer is dereferenced without a check, so the legend must have one.
GdiDrawRect& DrawerOf::LegendFrame(const GraphLegend& legend)
{
    return *legend.GetDrawRect();
}

// The legend's string drawer is dereferenced without a check, so the legend must have one.
GdiDrawStr& DrawerOf::LegendFont(const GraphLegend& legend)
{
    return *legend.GetDrawStr();
}

GraphLegendCmdSetFrameColor::GraphLegendCmdSetFrameColor(std::shared_ptr<GraphLegend> legend,
                                                         COLORREF color)
    : DrawerTargetCmd(QStringLiteral("GraphLegendCmdSetFrameColor"), std::move(legend), color)
{
}

GraphLegendCmdSetFrameWidth::GraphLegendCmdSetFrameWidth(std::shared_ptr<GraphLegend> legend,
                                                         int width)
    : DrawerTargetCmd(QStringLiteral("GraphLegendCmdSetFrameWidth"), std::move(legend), width)
{
}
// The frame width changes the legend's layout, so the owner gets FlagLayout after the new value is
// set.
void GraphLegendCmdSetFrameWidth::Execute()
{
    DrawerTargetCmd::Execute();
    GetOwner()->Notify(Glyph::FlagLayout);
}
// The width is restored first, then the layout notification goes out just as in Execute.
void GraphLegendCmdSetFrameWidth::Undo()
{
    DrawerTargetCmd::Undo();
    GetOwner()->Notify(Glyph::FlagLayout);
}

// Width and height travel as one RoundSize value, so a single command sets both and its undo
// restores both together.
GraphLegendCmdSetFrameRound::GraphLegendCmdSetFrameRound(std::shared_ptr<GraphLegend> legend,
                                                         int roundWidth, int roundHeight)
    : DrawerTargetCmd(QStringLiteral("GraphLegendCmdSetFrameRound"), std::move(legend),
                      RoundSize{roundWidth, roundHeight})
{
}

// Like the other back, shadow and font commands below, this one overrides neither Execute nor
// Undo, so it sends no layout notification of its own.
GraphLegendCmdSetBackGradation::GraphLegendCmdSetBackGradation(std::shared_ptr<GraphLegend> legend,
                                                               int gradation)
    : DrawerTargetCmd(QStringLiteral("GraphLegendCmdSetBackGradation"), std::move(legend),
                      gradation)
{
}

GraphLegendCmdSetBackAngle::GraphLegendCmdSetBackAngle(std::shared_ptr<GraphLegend> legend,
                                                       int angle)
    : DrawerTargetCmd(QStringLiteral("GraphLegendCmdSetBackAngle"), std::move(legend), angle)
{
}

GraphLegendCmdSetBackColor1::GraphLegendCmdSetBackColor1(std::shared_ptr<GraphLegend> legend,
                                                         COLORREF color)
    : DrawerTargetCmd(QStringLiteral("GraphLegendCmdSetBackColor1"), std::move(legend), color)
{
}

GraphLegendCmdSetBackColor2::GraphLegendCmdSetBackColor2(std::shared_ptr<GraphLegend> legend,
                                                         COLORREF color)
    : DrawerTargetCmd(QStringLiteral("GraphLegendCmdSetBackColor2"), std::move(legend), color)
{
}

GraphLegendCmdSetShadowDepth::GraphLegendCmdSetShadowDepth(std::shared_ptr<GraphLegend> legend,
                                                           int depth)
    : DrawerTargetCmd(QStringLiteral("GraphLegendCmdSetShadowDepth"), std::move(legend), depth)
{
}

// The font name is handed on as a QString value, the only non-numeric, non-colour value among
// these commands.
GraphLegendCmdSetFontName::GraphLegendCmdSetFontName(std::shared_ptr<GraphLegend> legend,
                                                     const QString& name)
    : DrawerTargetCmd(QStringLiteral("GraphLegendCmdSetFontName"), std::move(legend), name)
{
}

// Unlike frame width, a font size change adds no layout notification here.
GraphLegendCmdSetFontSize::GraphLegendCmdSetFontSize(std::shared_ptr<GraphLegend> legend, int size)
    : DrawerTargetCmd(QStringLiteral("GraphLegendCmdSetFontSize"), std::move(legend), size)
{
}

GraphLegendCmdSetFontStyle::GraphLegendCmdSetFontStyle(std::shared_ptr<GraphLegend> legend,
                                                       int style)
    : DrawerTargetCmd(QStringLiteral("GraphLegendCmdSetFontStyle"), std::move(legend), style)
{
}

GraphLegendCmdSetFontColor::GraphLegendCmdSetFontColor(std::shared_ptr<GraphLegend> legend,
                                                       COLORREF color)
    : DrawerTargetCmd(QStringLiteral("GraphLegendCmdSetFontColor"), std::move(legend), color)
{
}

} // namespace vngGraph
