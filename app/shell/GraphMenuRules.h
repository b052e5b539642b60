#pragma once

// What the graph window's context menus show and do, as functions of the graph and the object
// that was right-clicked: the name of the pop-up, the check and enable state of its items
// (computed before the menu opens) and the command each item runs. The menu classes track the
// menus and carry the commands out; these functions never show anything.
//
// A command is made for an item only when running it changes or may change the graph: an id
// without a command here (a property item, a main-frame item, a cancelled menu, 0) gives an empty
// pointer, and so does an item whose action is impossible in the current state.

#include "app/shell/ContextMenus.h"
#include "core/graph/GraphAxes.h"
#include "platform/draw/GdiTypes.h"

#include <QString>

#include <memory>

class Cmd;
class QMenu;

namespace vngGraph {
class Axis;
class AxisCursor;
class GCh;
class Graph;
class GraphLegend;
}

namespace GraphMenuRules {

// Command ids of the axis menus ("AxisY", "AxisX").
enum AxisMenuId : unsigned int {
    IdAxisScrollbarAutoHide = 32782,
    IdAxisFit = 32783,
    IdAxisScrollbarHide = 32784,  // carried by no item of the program's menus
    IdAxisMoveLeft = 32785,
    IdAxisMoveRight = 32786,
    IdAxisProperty = 32787,
    IdAxisCursorVisible = 32789,
    IdAxisScaleLineVisible = 32790,
    IdAxisScrollbarVisible = 32791,
    IdAxisTitleVisible = 32792,
    IdAxisDelete = 32806,
};

// Command ids of the axis-cursor menus ("AxisCursorX", "AxisCursorY").
enum AxisCursorMenuId : unsigned int {
    IdCursorMoveA = 32933,
    IdCursorMoveB = 32934,
    IdCursorSwap = 32935,
    IdCursorSpecify = 32938,
};

// Command ids of the channel menu ("Ch"). The sub-pop-up "Y軸を指定" lists every Y axis, the i-th
// (left axes first) with the id IdChFirstAxis + i.
enum ChMenuId : unsigned int {
    IdChFirstAxis = 32768,
    IdChNewAxisLeft = 32793,
    IdChNewAxisRight = 32794,
    IdChProperty = 32795,
    IdChFit = 32811,
    IdChPopupValue = 32845,
    IdChDataTable = 32874,
};
// The axis items of two full Y lists end below the menu's other ids.
static_assert(IdChFirstAxis + 2 * vngGraph::GraphAxes::MaxAxesPerList - 1 == 32787);
static_assert(IdChFirstAxis + 2 * vngGraph::GraphAxes::MaxAxesPerList <= IdChNewAxisLeft);

// Command ids of the graph-background menu ("Graph").
enum GraphMenuId : unsigned int {
    IdGraphAddAxisLeft = 32780,
    IdGraphAddAxisRight = 32781,
    IdGraphFit = 32815,
    IdGraphScrollMode = 32817,  // carried by no item of the program's menus
    IdGraphZoom = 32819,
    IdGraphZoomX = 32820,
    IdGraphZoomY = 32821,
    IdGraphTitleVisible = 32964,
};

// Command ids of the legend menu ("Legend").
enum LegendMenuId : unsigned int {
    IdLegendBottom = 32832,
    IdLegendLeft = 32833,
    IdLegendRight = 32834,
    IdLegendTop = 32835,
    IdLegendProperty = 32836,
};

// Command ids of the graph-title menu ("GraphTitle").
enum TitleMenuId : unsigned int {
    IdTitleProperty = 32953,
    IdTitleEditText = 32954,
    IdTitleTopLeft = 32956,
    IdTitleTopRight = 32958,
    IdTitleBottomLeft = 32959,
    IdTitleBottomCenter = 32960,
    IdTitleBottomRight = 32961,
    IdTitleTopCenter = 32962,
};

// Command ids of the shape menus ("Shape" for lines and arrows, "TextBox" for text boxes,
// rectangles and balloons).
enum ShapeMenuId : unsigned int {
    IdShapeBack = 32860,
    IdShapeBottom = 32861,
    IdShapeForward = 32862,
    IdShapeTop = 32863,
    IdShapeProperty = 32864,
    IdShapeDelete = 32859,
    IdShapeEditText = 32948,
};

// Axis menu: "AxisX" for a time or value X axis, else "AxisY".
QString AxisPopupName(const vngGraph::Axis& axis);
// Title, cursor, scroll-bar and grid-line items checked as the axis has them; for a Y axis also
// delete (enabled while the graph has another Y axis) and the two moves (enabled while
// GraphAxesStuff allows them: not outwards from the outermost place, not across the plot into a
// full list).
MenuItemStates AxisItemStates(const vngGraph::Graph& graph, const std::shared_ptr<vngGraph::Axis>& axis);
// The axis command of the item. Deleting an axis that is not a Y axis is a SeriousError
// ("WndVarnelGraph_OnShowPopupMenuAxis", 247).
std::shared_ptr<Cmd> CreateAxisCmd(unsigned int id, const std::shared_ptr<vngGraph::Graph>& graph,
                                   const std::shared_ptr<vngGraph::Axis>& axis);

// Axis-cursor menu: "AxisCursorY" for the upright cursor of a Y axis, else "AxisCursorX".
QString AxisCursorPopupName(const vngGraph::AxisCursor& cursor);
// The item of the cursor-position dialogs is enabled.
MenuItemStates AxisCursorItemStates();
// The value of the cursor strip at the point (the strip's own coordinates): along an upright
// strip from the display maximum at the top (y 0) to the display minimum at the bottom (y = the
// height); along a flat one from the minimum at x 0 to the maximum at x = the width. A strip of
// no length gives the display minimum.
double AxisCursorValueAt(const vngGraph::AxisCursor& cursor, const POINT& point);
// The cursor command of the item: A or B to `clickValue`, or A and B swapped.
std::shared_ptr<Cmd> CreateAxisCursorCmd(unsigned int id, const std::shared_ptr<vngGraph::AxisCursor>& cursor,
                                         double clickValue);

// Channel menu: empties the axis items a previous showing left at the front of the sub-pop-up
// "Y軸を指定" (the last item of `menu`), then lists the axes there in order, each with its caption.
void FillAxisItems(QMenu& menu, const vngGraph::GraphAxes::AxisList& axesY);
// The channel's Y axis checked among `axesY`; a new axis on a side enabled while its list has
// room.
MenuItemStates ChItemStates(const vngGraph::Graph& graph, const vngGraph::GCh& channel,
                            const vngGraph::GraphAxes::AxisList& axesY);
// The channel command of the item. The axis items and the new-axis items need an application
// channel (none otherwise); the data-table item without one is a SeriousError
// ("WndVarnelGraph_OnShowPopupMenuCh", 212).
std::shared_ptr<Cmd> CreateChCmd(unsigned int id, const std::shared_ptr<vngGraph::Graph>& graph,
                                 const std::shared_ptr<vngGraph::GCh>& channel,
                                 const vngGraph::GraphAxes::AxisList& axesY);

// Graph menu: a new axis on a side enabled while its list has room.
MenuItemStates GraphItemStates(const vngGraph::Graph& graph);
// The new-axis items: the graph's command that adds a new Y axis of the graph's factory.
std::shared_ptr<Cmd> CreateGraphCmd(unsigned int id, const std::shared_ptr<vngGraph::Graph>& graph);
// Whether the main frame runs the item (posted after the menu closed).
bool IsMainFrameGraphCmd(unsigned int id);

// Legend menu: the move to a side of the plot.
std::shared_ptr<Cmd> CreateLegendCmd(unsigned int id, const std::shared_ptr<vngGraph::GraphLegend>& legend);
// Title menu: the move to one of the six placements.
std::shared_ptr<Cmd> CreateTitleCmd(unsigned int id, const std::shared_ptr<vngGraph::Graph>& graph);

}  // namespace GraphMenuRules
