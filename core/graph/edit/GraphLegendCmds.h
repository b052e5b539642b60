#pragma once

#include "core/graph/edit/DrawerSetterCmds.h"
#include "core/graph/edit/SetterCmd.h"

#include <QString>

#include <memory>

namespace vngGraph {

class GraphLegend;

// The one-property setters of the legend. The legend's own counts and position are built open
// (Cmd::StateOpen, so they may be recorded without a first Do); the drawer setters not done.

// The position code (0 left, 1 top, 2 right, 3 bottom, 4 free); the old value is 4 until Prepare.
// GraphLegend::SetPosition: Invalidate (FlagRedrawPlot) on a change.
class GraphLegendCmdSetPosition final
    : public SetterCmd<GraphLegendCmdSetPosition, GraphLegend, int> {
public:
    GraphLegendCmdSetPosition(std::shared_ptr<GraphLegend> legend, int position);
    static int Read(const GraphLegend& legend);
    static void Write(GraphLegend& legend, const int& position);
};

// "MaxCh", "Row" and "Column": each Invalidate (FlagLayout) on a change.
class GraphLegendCmdSetMaxCh final : public SetterCmd<GraphLegendCmdSetMaxCh, GraphLegend, int> {
public:
    GraphLegendCmdSetMaxCh(std::shared_ptr<GraphLegend> legend, int maxCh);
    static int Read(const GraphLegend& legend);
    static void Write(GraphLegend& legend, const int& maxCh);
};

class GraphLegendCmdSetRow final : public SetterCmd<GraphLegendCmdSetRow, GraphLegend, int> {
public:
    GraphLegendCmdSetRow(std::shared_ptr<GraphLegend> legend, int row);
    static int Read(const GraphLegend& legend);
    static void Write(GraphLegend& legend, const int& row);
};

class GraphLegendCmdSetColumn final : public SetterCmd<GraphLegendCmdSetColumn, GraphLegend, int> {
public:
    GraphLegendCmdSetColumn(std::shared_ptr<GraphLegend> legend, int column);
    static int Read(const GraphLegend& legend);
    static void Write(GraphLegend& legend, const int& column);
};

// "LabelType" (0 the channel number, else its name): Invalidate (FlagLayout) on a change; then, on
// every Execute and Undo, changed or not, the legend's entries are rebuilt from the channels
// (GraphStuff::UpdateLegend) when the legend's parent is a graph.
class GraphLegendCmdSetLabelType final
    : public SetterCmd<GraphLegendCmdSetLabelType, GraphLegend, int> {
public:
    GraphLegendCmdSetLabelType(std::shared_ptr<GraphLegend> legend, int labelType);
    static int Read(const GraphLegend& legend);
    static void Write(GraphLegend& legend, const int& labelType);
};

namespace DrawerOf {
GdiDrawRect& LegendFrame(const GraphLegend& legend);
GdiDrawStr& LegendFont(const GraphLegend& legend);
} // namespace DrawerOf

// The legend's frame-and-back and text drawers, by the drawer rules.
class GraphLegendCmdSetFrameColor final
    : public DrawerTargetCmd<GdiDrawRectCmdSetFrameColor, GraphLegend, &DrawerOf::LegendFrame> {
public:
    GraphLegendCmdSetFrameColor(std::shared_ptr<GraphLegend> legend, COLORREF color);
};

// After every Execute and Undo, changed or not, the legend's observers hear
// Update (legend, FlagLayout), so that the graph lays the legend out again; the legend's own flag
// word is not marked.
class GraphLegendCmdSetFrameWidth final
    : public DrawerTargetCmd<GdiDrawRectCmdSetFrameWidth, GraphLegend, &DrawerOf::LegendFrame> {
public:
    GraphLegendCmdSetFrameWidth(std::shared_ptr<GraphLegend> legend, int width);
    void Execute() override;
    void Undo() override;
};

class GraphLegendCmdSetFrameRound final
    : public DrawerTargetCmd<GdiDrawRectCmdSetFrameRound, GraphLegend, &DrawerOf::LegendFrame> {
public:
    GraphLegendCmdSetFrameRound(std::shared_ptr<GraphLegend> legend, int roundWidth,
                                int roundHeight);
};

class GraphLegendCmdSetBackGradation final
    : public DrawerTargetCmd<GdiDrawRectCmdSetBackGradation, GraphLegend, &DrawerOf::LegendFrame> {
public:
    GraphLegendCmdSetBackGradation(std::shared_ptr<GraphLegend> legend, int gradation);
};

class GraphLegendCmdSetBackAngle final
    : public DrawerTargetCmd<GdiDrawRectCmdSetBackAngle, GraphLegend, &DrawerOf::LegendFrame> {
public:
    GraphLegendCmdSetBackAngle(std::shared_ptr<GraphLegend> legend, int angle);
};

class GraphLegendCmdSetBackColor1 final
    : public DrawerTargetCmd<GdiDrawRectCmdSetBackColor1, GraphLegend, &DrawerOf::LegendFrame> {
public:
    GraphLegendCmdSetBackColor1(std::shared_ptr<GraphLegend> legend, COLORREF color);
};

class GraphLegendCmdSetBackColor2 final
    : public DrawerTargetCmd<GdiDrawRectCmdSetBackColor2, GraphLegend, &DrawerOf::LegendFrame> {
public:
    GraphLegendCmdSetBackColor2(std::shared_ptr<GraphLegend> legend, COLORREF color);
};

class GraphLegendCmdSetShadowDepth final
    : public DrawerTargetCmd<GdiDrawRectCmdSetShadowDepth, GraphLegend, &DrawerOf::LegendFrame> {
public:
    GraphLegendCmdSetShadowDepth(std::shared_ptr<GraphLegend> legend, int depth);
};

class GraphLegendCmdSetFontName final
    : public DrawerTargetCmd<GdiDrawStrCmdSetFontName, GraphLegend, &DrawerOf::LegendFont> {
public:
    GraphLegendCmdSetFontName(std::shared_ptr<GraphLegend> legend, const QString& name);
};

class GraphLegendCmdSetFontSize final
    : public DrawerTargetCmd<GdiDrawStrCmdSetFontSize, GraphLegend, &DrawerOf::LegendFont> {
public:
    GraphLegendCmdSetFontSize(std::shared_ptr<GraphLegend> legend, int size);
};

class GraphLegendCmdSetFontStyle final
    : public DrawerTargetCmd<GdiDrawStrCmdSetFontStyle, GraphLegend, &DrawerOf::LegendFont> {
public:
    GraphLegendCmdSetFontStyle(std::shared_ptr<GraphLegend> legend, int style);
};

class GraphLegendCmdSetFontColor final
    : public DrawerTargetCmd<GdiDrawStrCmdSetFontColor, GraphLegend, &DrawerOf::LegendFont> {
public:
    GraphLegendCmdSetFontColor(std::shared_ptr<GraphLegend> legend, COLORREF color);
};

} // namespace vngGraph
