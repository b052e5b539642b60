#pragma once

#include "core/graph/GraphAxes.h"
#include "platform/draw/GdiTypes.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

class Cmd;

namespace vngGraph {

class Axis;
class AxisCursor;
class GCh;
class Graph;
class GraphLegend;
class GraphTitle;
class ShapeBase;

// True when (px, py) lies within 5 pixels of the segment (x1, y1) - (x2, y2): inside the
// segment's bounding box grown by 5 pixels and, unless the segment is nearly horizontal or
// vertical (under 5 pixels in x or y), with the two ends of a 10-pixel stroke through the point,
// perpendicular to the segment, not on the same side of it. Exact for every int input.
bool IsPointNearSegment(int x1, int y1, int x2, int y2, int px, int py);

// A copy of s without the CR of every CR LF pair; a lone CR stays.
QString RemoveCarriageReturns(const QString& s);

// What the edit commands, the interaction states, the application's commands, menus and property
// panes read of a graph, and the creators of the graph commands. Keeps no state. Queries answer
// "nothing" with an empty pointer or vector and never throw for a missing axis, channel or shape.
//
// Points are in graph pixels (the window's client coordinates). Ranges are (minimum, maximum).
// A channel reports "no value" for a minimum or maximum with DBL_MAX or the gap marker just below
// it; such values are skipped.
//
// Creators build one command, not yet done, and check nothing themselves: a command that refuses
// its operands throws SeriousError through the creator.
namespace GraphStuff {

using AxisRange = std::pair<double, double>;
using AxisPair = std::pair<std::shared_ptr<Axis>, std::shared_ptr<Axis>>;

// The first time X axis; without one the first value X axis; else empty.
std::shared_ptr<Axis> GetDefaultXAxis(const Graph& graph);
// The same choice, for the application's layout settings.
std::shared_ptr<Axis> GetDefaultXAxisOfDoc(const Graph& graph);

// The Y axis for a channel of unit text `unit`, walking the left Y list and then the right Y list
// front to back and skipping the axes in `exclude`: the first axis whose unit text (without its
// runs of '[' and ']') is empty while it carries at most one channel, or, failing that test, any
// axis when `unit` is empty, or one whose unit text equals `unit` exactly (case-sensitive; `unit`
// itself is not trimmed). Hidden channels count. Empty when no axis qualifies.
std::shared_ptr<Axis> FindYAxisForUnit(const Graph& graph, const QString& unit,
                                       std::vector<std::shared_ptr<Axis>> exclude);

// Left plus right Y axes.
int CountYAxes(const Graph& graph);
// The time X axes, then the value X axes.
GraphAxes::AxisList GetXAxes(const Graph& graph);
// The left Y axes, then the right Y axes.
GraphAxes::AxisList GetYAxes(const Graph& graph);
// False only when `axis` is the last (outermost) left Y axis; true for any other axis.
bool IsNotLastY1(const Graph& graph, const std::shared_ptr<Axis>& axis);
// False only when `axis` is the last (outermost) right Y axis; true for any other axis.
bool IsNotLastY2(const Graph& graph, const std::shared_ptr<Axis>& axis);
// A copy of the shape list in drawing order (bottom first).
std::vector<std::shared_ptr<ShapeBase>> GetShapeList(const Graph& graph);

// Gives the legend one new entry per visible channel, in channel order and at most the legend's
// MaxCh: the label is the channel's number text (label type 0) or its name, colour, symbol kind and
// dash style are those of the channel's line drawer. Nothing for a graph without a legend.
void UpdateLegend(const Graph& graph);

// The earliest and latest data time of the channels, in seconds since 1970-01-01 00:00:00 UTC.
// When no channel gives both, the present UTC day (00:00:00 to the next 00:00:00, from UtcClock).
AxisRange GetTimeRange(const std::vector<std::shared_ptr<GCh>>& channels);
// The smallest and largest data value of the channels. A flat range (span under 1e-9) is widened
// by 10 % of each end's magnitude (a flat 0 stays (0, 0)); no value at all gives (0, 100).
AxisRange GetValueRange(const std::vector<std::shared_ptr<GCh>>& channels);
// The automatic range of the axis: the time range (X axis) or value range (Y axis) of the visible
// channels with data that are tied to it, widened by the axis' label generator.
// SeriousError "GraphStuff" 389 for an empty axis, 396 for an axis whose parent is not a graph.
AxisRange CalcAutoRange(const std::shared_ptr<Axis>& axis);
// Whether the axis' whole range is `range` now (exact comparison). A command that would give the
// axis the range it has leaves it alone: what it shows and its cursors stay.
bool IsWholeRange(const Axis& axis, const AxisRange& range);

// Hit tests of the idle state, which asks them in this order and takes the first answer. Each
// glyph is asked with the point less its origin.
// The title when it is visible and under the point.
std::shared_ptr<GraphTitle> HitTestTitle(const Graph& graph, const POINT& point);
// The legend when it is visible and under the point.
std::shared_ptr<GraphLegend> HitTestLegend(const Graph& graph, const POINT& point);
// The first axis under the point, walking left Y, time X, right Y and value X; visible or not.
std::shared_ptr<Axis> HitTestAxis(const Graph& graph, const POINT& point);
// The topmost shape under the point.
std::shared_ptr<ShapeBase> HitTestShape(const Graph& graph, const POINT& point);
// The channel under the point, the last drawn tried first; visible or not.
std::shared_ptr<GCh> HitTestChannel(const Graph& graph, const POINT& point);

// The channel at the 0-based position; empty outside the list.
std::shared_ptr<GCh> FindChannelGlyph(const Graph& graph, int position);
// X and Y axis of the channel at the position; both empty when there is no such channel.
AxisPair GetChannelAxes(const Graph& graph, int position);
// The axis the id names in the graph (GraphAxes ids: 10 + index time X, 20 + index left Y,
// 30 + index right Y, 40 + index value X). Empty without a graph, for 0 (no axis) and for any id
// that names no axis.
std::shared_ptr<Axis> FindAxisById(const Graph* graph, int id);

// The time of the earliest sample of the visible channels after t (t itself excluded: searching
// from t + 0.001). -1.0 when there is none, when it lies beyond the whole range of the first time
// X axis, or when the graph has no time X axis.
double FindNearestTimeAfter(const Graph& graph, double t);
// The mirror image: the latest sample before t (searching up to t - 0.000001); -1.0 when there is
// none, when it lies below the first time X axis' whole range, or without a time X axis.
double FindNearestTimeBefore(const Graph& graph, double t);

// Every axis of the run shows its whole range.
void ShowWholeRange(GraphAxes::AxisList::const_iterator begin,
                    GraphAxes::AxisList::const_iterator end);
// Every axis of the graph shows its whole range: left Y, right Y, value X, then time X axes.
void ShowWholeRangeOfAllAxes(const Graph& graph);

// The origin of the plot-area frame: the plot's bottom-left pixel, from which channel and grid
// pixels are measured. (0, 0) before the graph has made its frame.
POINT GetGraphOrigin(const Graph& graph);
// The axes a new shape is tied to: the first time X axis, and the first left Y axis or, without
// one, the first right Y axis. An empty list gives an empty axis.
void GetDefaultShapeAxes(const Graph& graph, std::shared_ptr<Axis>& axisX,
                         std::shared_ptr<Axis>& axisY);
// The legend when it is visible and the point lies in it; point in graph coordinates.
std::shared_ptr<GraphLegend> GetLegendAt(const Graph& graph, const POINT& point);

// Adds the channels to the graph and fits its automatic-range axes (GraphCmdAddCh).
std::shared_ptr<Cmd> CreateCmdAddCh(const std::shared_ptr<Graph>& graph,
                                    const std::vector<std::shared_ptr<GCh>>& channels);
// Removes the channels at the positions; refit: refit the automatic-range axes of the removed
// channels (GraphCmdDeleteCh).
std::shared_ptr<Cmd> CreateCmdDeleteCh(const std::shared_ptr<Graph>& graph,
                                       const std::vector<int>& positions, bool refit);
// Shows (visible 1) or hides (0) the channels at the positions without changing what the axes
// display, nor the cursors of an axis whose range stays (a GraphCmdSetVisibleCh inside a
// GraphCmdKeepDisplayRange).
std::shared_ptr<Cmd> CreateCmdSetVisibleCh(const std::shared_ptr<Graph>& graph,
                                           const std::vector<int>& positions, int visible);
// Shows the whole range of every axis (GraphCmdFitGraph).
std::shared_ptr<Cmd> CreateCmdFitGraph(const std::shared_ptr<Graph>& graph);
// Adds the axis to the graph's axes, deletes it, moves it one place left or right
// (GraphAxesCmdAdd, GraphAxesCmdDelete, GraphAxesCmdMoveLeft, GraphAxesCmdMoveRight).
std::shared_ptr<Cmd> CreateCmdAddAxis(const std::shared_ptr<Graph>& graph,
                                      const std::shared_ptr<Axis>& axis);
std::shared_ptr<Cmd> CreateCmdDeleteAxis(const std::shared_ptr<Graph>& graph,
                                         const std::shared_ptr<Axis>& axis);
std::shared_ptr<Cmd> CreateCmdMoveAxisLeft(const std::shared_ptr<Graph>& graph,
                                           const std::shared_ptr<Axis>& axis);
std::shared_ptr<Cmd> CreateCmdMoveAxisRight(const std::shared_ptr<Graph>& graph,
                                            const std::shared_ptr<Axis>& axis);
// Sets the axis' range to its automatic range (GraphCmdAutoAxisRange).
std::shared_ptr<Cmd> CreateCmdAutoAxisRange(const std::shared_ptr<Graph>& graph,
                                            const std::shared_ptr<Axis>& axis);
// Brings the shape to the top, sends it to the bottom, one step up or down, deletes it
// (GraphShapesCmdTop, GraphShapesCmdBottom, GraphShapesCmdForward, GraphShapesCmdBack,
// GraphShapesCmdDelete on the graph's shapes).
std::shared_ptr<Cmd> CreateCmdShapeTop(const std::shared_ptr<Graph>& graph,
                                       const std::shared_ptr<ShapeBase>& shape);
std::shared_ptr<Cmd> CreateCmdShapeBottom(const std::shared_ptr<Graph>& graph,
                                          const std::shared_ptr<ShapeBase>& shape);
std::shared_ptr<Cmd> CreateCmdShapeForward(const std::shared_ptr<Graph>& graph,
                                           const std::shared_ptr<ShapeBase>& shape);
std::shared_ptr<Cmd> CreateCmdShapeBack(const std::shared_ptr<Graph>& graph,
                                        const std::shared_ptr<ShapeBase>& shape);
std::shared_ptr<Cmd> CreateCmdShapeDelete(const std::shared_ptr<Graph>& graph,
                                          const std::shared_ptr<ShapeBase>& shape);
// Moves the title to the position code, keeping its origin and distances (GraphTitleCmdMove, with
// "before" its present placement).
std::shared_ptr<Cmd> CreateCmdMoveTitle(int position, const std::shared_ptr<GraphTitle>& title);
// Shows or hides the title, invalidating it with FlagRedrawPlot (GlyphCmdSetVisible).
std::shared_ptr<Cmd> CreateCmdSetTitleVisible(int visible,
                                              const std::shared_ptr<GraphTitle>& title);
// Shows or hides the channel glyph without notification (GlyphCmdSetVisible, with its present
// visible bit as old value).
std::shared_ptr<Cmd> CreateCmdSetChannelVisible(int visible, const std::shared_ptr<GCh>& channel);
// Moves the legend to the position code, keeping its origin and distances (GraphLegendCmdMove,
// with "before" its present placement).
std::shared_ptr<Cmd> CreateCmdMoveLegend(int position, const std::shared_ptr<GraphLegend>& legend);
// Moves cursors A and B of the axis cursor to first and second (AxisCursorCmdSetValueBoth, with
// their present positions as old values).
std::shared_ptr<Cmd> CreateCmdSetAxisCursorValues(const std::shared_ptr<AxisCursor>& cursor,
                                                  double first, double second);

} // namespace GraphStuff
} // namespace vngGraph
