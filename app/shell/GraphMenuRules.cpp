/*
 * Maps each right-clicked object of the graph window to a pop-up name, to item states and to
 * undoable commands. Each menu has a pair: a states function computed before the menu opens and a
 * factory called with the chosen id. The factory checks again any precondition the states showed
 * (room for an axis, a legal move), so a choice that is no longer possible yields an empty pointer
 * instead of a command. Toggle items read the current state and build a command that sets the
 * opposite. For the channel menu, FillAxisItems rebuilds the Y-axis sub-menu so that item i stands
 * for axesY[i].
 */
#include "app/shell/GraphMenuRules.h"

#include "app/core/AppCh.h"
#include "app/core/AppUtility.h"
#include "app/core/McrAxisCmds.h"
#include "app/core/McrChCmds.h"
#include "app/core/McrGraphCmds.h"
#include "core/base/SeriousError.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/AxisTitle.h"
#include "core/graph/GCh.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxesStuff.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/edit/Cmd.h"
#include "platform/widgets/Menus.h"

#include <QAction>
#include <QMenu>

namespace GraphMenuRules {

namespace {

using vngGraph::Axis;
using vngGraph::GraphAxes;

// A check item is either checked or merely enabled; it is never greyed.
unsigned int CheckedIf(bool checked)
{
    return checked ? MenuItemState::Checked : MenuItemState::Enabled;
}

unsigned int EnabledIf(bool enabled)
{
    return enabled ? MenuItemState::Enabled : MenuItemState::Disabled;
}

// An auto-hide scroll bar counts as not shown even while it is visible, so the visible item stays
// unchecked for it.
bool IsScrollbarShown(const Axis& axis)
{
    const std::uint32_t flags = axis.GetScrollBar()->GetFlags();
    return (flags & vngGraph::Glyph::FlagVisible) != 0 && (flags & vngGraph::ScrollBar::FlagAutoHide) == 0;
}

bool IsScrollbarAutoHide(const Axis& axis)
{
    return (axis.GetScrollBar()->GetFlags() & vngGraph::ScrollBar::FlagAutoHide) != 0;
}

// A new Y axis of the graph's factory on the side of `type`, as the channel commands take it.
McrChSetAxisY::AxisFunction NewAxisSupplier(const std::shared_ptr<vngGraph::Graph>& graph, vngGraph::AxisType type)
{
    // The axis is made only when the command calls the supplier, and the lambda's copy keeps the
    // graph alive until then; TypeLeftY gets a Y1 axis, any other type a Y2 axis.
    return [graph, type] {
        const auto& factory = graph->GetFactory();
        return McrChSetAxisY::GraphAxis{graph, type == Axis::TypeLeftY ? factory->CreateAxisY1()
                                                                       : factory->CreateAxisY2()};
    };
}

// The empty supplier, passed in the slot where the other channel command passes a real one.
McrChSetAxisY::GraphAxis NoAxis()
{
    return {};
}

}  // namespace

QString AxisPopupName(const Axis& axis)
{
    return Axis::IsXType(axis.GetType()) ? QStringLiteral("AxisX") : QStringLiteral("AxisY");
}

MenuItemStates AxisItemStates(const vngGraph::Graph& graph, const std::shared_ptr<Axis>& axis)
{
    MenuItemStates states = {
        {IdAxisTitleVisible, CheckedIf(axis->GetAxisTitle()->IsVisible())},
        {IdAxisCursorVisible, CheckedIf(axis->GetAxisCursor()->IsVisible())},
        {IdAxisScrollbarVisible, CheckedIf(IsScrollbarShown(*axis))},
        {IdAxisScrollbarAutoHide, CheckedIf(IsScrollbarAutoHide(*axis))},
        {IdAxisScaleLineVisible, CheckedIf(vngGraph::AxisStuff::IsScaleLineAxis(axis))},
    };
    // An X axis gets only the five check items; no state is given for delete or the moves.
    if (Axis::IsXType(axis->GetType()))
        return states;
    const GraphAxes& axes = *graph.GetAxes();
    // Example: one left and one right Y axis give 2, so delete is enabled; the last Y axis cannot
    // be deleted.
    states.push_back({IdAxisDelete, EnabledIf(axes.CountYAxes() > 1)});
    states.push_back({IdAxisMoveLeft, EnabledIf(vngGraph::GraphAxesStuff::CheckMoveLeft(axes, axis))});
    states.push_back({IdAxisMoveRight, EnabledIf(vngGraph::GraphAxesStuff::CheckMoveRight(axes, axis))});
    return states;
}

std::shared_ptr<Cmd> CreateAxisCmd(unsigned int id, const std::shared_ptr<vngGraph::Graph>& graph,
                                   const std::shared_ptr<Axis>& axis)
{
    switch (id) {
    case IdAxisFit:
        return std::make_shared<McrFitAxis>(axis);
    case IdAxisCursorVisible:
        // Each toggle passes 0 when the part is visible now and 1 when it is hidden, so the
        // command sets the opposite.
        return std::make_shared<McrAxisSetAxisCursorVisible>(axis, axis->GetAxisCursor()->IsVisible() ? 0 : 1);
    case IdAxisTitleVisible:
        return std::make_shared<McrAxisSetTitleVisible>(axis, axis->GetAxisTitle()->IsVisible() ? 0 : 1);
    case IdAxisScrollbarVisible:
        // An auto-hide scroll bar is not counted as shown, so choosing this item for it makes it
        // always visible.
        return std::make_shared<McrAxisSetScrollbarViewMode>(
            axis, IsScrollbarShown(*axis) ? vngGraph::ScrollBar::ViewNever : vngGraph::ScrollBar::ViewAlways);
    case IdAxisScrollbarAutoHide:
        // Not a toggle: choosing it sets auto-hide even when it is already set.
        return std::make_shared<McrAxisSetScrollbarViewMode>(axis, vngGraph::ScrollBar::ViewAuto);
    case IdAxisScrollbarHide:
        return std::make_shared<McrAxisSetScrollbarViewMode>(axis, vngGraph::ScrollBar::ViewNever);
    case IdAxisScaleLineVisible:
        return std::make_shared<McrAxisSetScaleLineVisible>(axis, vngGraph::AxisStuff::IsScaleLineAxis(axis) ? 0 : 1);
    case IdAxisDelete:
        if (Axis::IsXType(axis->GetType()))
            throw SeriousError("WndVarnelGraph_OnShowPopupMenuAxis", 247);
        return std::make_shared<McrAxisDelete>(graph, axis);
    case IdAxisMoveLeft:
        // Checked again at the choice, so a move the axes no longer allow yields no command.
        if (!vngGraph::GraphAxesStuff::CheckMoveLeft(*graph->GetAxes(), axis))
            return nullptr;
        return std::make_shared<McrAxisMoveLeft>(graph, axis);
    case IdAxisMoveRight:
        if (!vngGraph::GraphAxesStuff::CheckMoveRight(*graph->GetAxes(), axis))
            return nullptr;
        return std::make_shared<McrAxisMoveRight>(graph, axis);
    default:
        return nullptr;
    }
}

QString AxisCursorPopupName(const vngGraph::AxisCursor& cursor)
{
    return cursor.IsVertical() ? QStringLiteral("AxisCursorY") : QStringLiteral("AxisCursorX");
}

MenuItemStates AxisCursorItemStates()
{
    return {{IdCursorSpecify, MenuItemState::Enabled}};
}

double AxisCursorValueAt(const vngGraph::AxisCursor& cursor, const POINT& point)
{
    // Example: display 0 to 100 on an upright strip 200 high; y 50 is 150 from the bottom, giving
    // 0 + 100 × 150 / 200 = 75. A flat strip 400 wide at x 100 gives 25. span is a double, so
    // there is no integer division.
    const double minimum = cursor.GetDisplayMin();
    const double span = cursor.GetDisplayMax() - minimum;
    if (cursor.IsVertical()) {
        const int height = cursor.GetHeight();
        if (height == 0)
            return minimum;
        const int fromBottom = height - point.y;
        return minimum + span * fromBottom / height;
    }
    const int width = cursor.GetWidth();
    return width == 0 ? minimum : minimum + span * point.x / width;
}

std::shared_ptr<Cmd> CreateAxisCursorCmd(unsigned int id, const std::shared_ptr<vngGraph::AxisCursor>& cursor,
                                         double clickValue)
{
    // Both are read first so that each move keeps the other cursor where it is.
    const double a = cursor->GetCursor1();
    const double b = cursor->GetCursor2();
    switch (id) {
    case IdCursorMoveA:
        return std::make_shared<McrAxisCursorSetValue>(cursor, clickValue, b);
    case IdCursorMoveB:
        return std::make_shared<McrAxisCursorSetValue>(cursor, a, clickValue);
    case IdCursorSwap:
        return std::make_shared<McrAxisCursorSetValue>(cursor, b, a);
    default:
        return nullptr;
    }
}

void FillAxisItems(QMenu& menu, const GraphAxes::AxisList& axesY)
{
    const QList<QAction*> items = menu.actions();
    // The sub-pop-up must be the last item; a menu with no items, or whose last item has no
    // sub-menu, is left untouched.
    QMenu* sub = items.isEmpty() ? nullptr : items.last()->menu();
    if (!sub)
        return;
    // Leading items with a nonzero id are the axis items of an earlier fill; the first item with
    // id 0 and everything after it stay.
    while (!sub->actions().isEmpty() && CommandId(sub->actions().first()) != 0) {
        QAction* old = sub->actions().first();
        sub->removeAction(old);
        // removeAction only unlinks the action, so it is deleted here.
        delete old;
    }
    for (std::size_t i = 0; i < axesY.size(); ++i) {
        QAction* item = new QAction(FormatAxisCaption(axesY[i]), sub);
        SetCommandId(item, IdChFirstAxis + static_cast<unsigned int>(i));
        // value(i) is the action now at index i, or null past the end, which appends. After i
        // insertions the new items fill indexes 0 to i-1, so item i lands at index i.
        sub->insertAction(sub->actions().value(static_cast<int>(i)), item);
    }
}

MenuItemStates ChItemStates(const vngGraph::Graph& graph, const vngGraph::GCh& channel,
                            const GraphAxes::AxisList& axesY)
{
    MenuItemStates states;
    for (std::size_t i = 0; i < axesY.size(); ++i)
        states.push_back({IdChFirstAxis + static_cast<unsigned int>(i), CheckedIf(axesY[i] == channel.GetAxisY())});
    const GraphAxes& axes = *graph.GetAxes();
    states.push_back({IdChNewAxisRight, EnabledIf(axes.HasRoomFor(Axis::TypeRightY))});
    states.push_back({IdChNewAxisLeft, EnabledIf(axes.HasRoomFor(Axis::TypeLeftY))});
    return states;
}

std::shared_ptr<Cmd> CreateChCmd(unsigned int id, const std::shared_ptr<vngGraph::Graph>& graph,
                                 const std::shared_ptr<vngGraph::GCh>& channel, const GraphAxes::AxisList& axesY)
{
    const auto appCh = std::dynamic_pointer_cast<AppCh>(channel);
    // id >= IdChFirstAxis is tested first so the unsigned difference cannot wrap; example:
    // IdChFirstAxis + 2 with three axes picks axesY[2].
    if (id >= IdChFirstAxis && id - IdChFirstAxis < axesY.size()) {
        const std::shared_ptr<Axis>& axis = axesY[id - IdChFirstAxis];
        // Choosing the channel's current axis changes nothing, so it gets no command.
        if (!appCh || axis == channel->GetAxisY())
            return nullptr;
        // The existing axis goes in the second supplier and NoAxis in the first; the new-axis case
        // below is the other way round.
        return std::make_shared<McrChSetAxisY>(std::vector{appCh}, NoAxis,
                                               [graph, axis] { return McrChSetAxisY::GraphAxis{graph, axis}; });
    }
    switch (id) {
    case IdChNewAxisLeft:
    case IdChNewAxisRight: {
        const vngGraph::AxisType type = id == IdChNewAxisLeft ? Axis::TypeLeftY : Axis::TypeRightY;
        // Room is checked again at the choice; a full list gives no command.
        if (!appCh || !graph->GetAxes()->HasRoomFor(type))
            return nullptr;
        return std::make_shared<McrChSetAxisY>(std::vector{appCh}, NewAxisSupplier(graph, type), NoAxis);
    }
    case IdChFit:
        return std::make_shared<McrFitCh>(channel);
    case IdChDataTable:
        if (!appCh)
            throw SeriousError("WndVarnelGraph_OnShowPopupMenuCh", 212);
        // Toggles the data-table visibility of this one channel, by its index: 0 when it is
        // visible now, 1 otherwise.
        return std::make_shared<McrChSetVisibleDataTable>(std::vector{GetChIndex(*appCh)},
                                                          appCh->visibleDataTable ? 0 : 1);
    default:
        return nullptr;
    }
}

MenuItemStates GraphItemStates(const vngGraph::Graph& graph)
{
    const GraphAxes& axes = *graph.GetAxes();
    return {{IdGraphAddAxisRight, EnabledIf(axes.HasRoomFor(Axis::TypeRightY))},
            {IdGraphAddAxisLeft, EnabledIf(axes.HasRoomFor(Axis::TypeLeftY))}};
}

std::shared_ptr<Cmd> CreateGraphCmd(unsigned int id, const std::shared_ptr<vngGraph::Graph>& graph)
{
    // Only the two add-axis items have a graph command here; every other id gives an empty
    // pointer.
    if (id != IdGraphAddAxisLeft && id != IdGraphAddAxisRight)
        return nullptr;
    const vngGraph::AxisType type = id == IdGraphAddAxisLeft ? Axis::TypeLeftY : Axis::TypeRightY;
    // A side whose list is full gives no command even if the item was chosen.
    if (!graph->GetAxes()->HasRoomFor(type))
        return nullptr;
    const auto& factory = graph->GetFactory();
    return vngGraph::GraphStuff::CreateCmdAddAxis(graph, type == Axis::TypeLeftY ? factory->CreateAxisY1()
                                                                                 : factory->CreateAxisY2());
}

bool IsMainFrameGraphCmd(unsigned int id)
{
    // These four ids get no command from CreateGraphCmd and are left to the main frame.
    return id == IdGraphZoom || id == IdGraphZoomX || id == IdGraphZoomY || id == IdGraphTitleVisible;
}

std::shared_ptr<Cmd> CreateLegendCmd(unsigned int id, const std::shared_ptr<vngGraph::GraphLegend>& legend)
{
    switch (id) {
    case IdLegendLeft:
        // Side codes as passed: left 0, top 1, right 2, bottom 3.
        return std::make_shared<McrLegendMove>(legend, 0);
    case IdLegendTop:
        return std::make_shared<McrLegendMove>(legend, 1);
    case IdLegendRight:
        return std::make_shared<McrLegendMove>(legend, 2);
    case IdLegendBottom:
        return std::make_shared<McrLegendMove>(legend, 3);
    default:
        return nullptr;
    }
}

std::shared_ptr<Cmd> CreateTitleCmd(unsigned int id, const std::shared_ptr<vngGraph::Graph>& graph)
{
    // Positions 1 to 6 run top-left, top-center, top-right, then the bottom row in the same order;
    // 0 is never passed, since every other id returns first.
    int position = 0;
    switch (id) {
    case IdTitleTopLeft:
        position = 1;
        break;
    case IdTitleTopCenter:
        position = 2;
        break;
    case IdTitleTopRight:
        position = 3;
        break;
    case IdTitleBottomLeft:
        position = 4;
        break;
    case IdTitleBottomCenter:
        position = 5;
        break;
    case IdTitleBottomRight:
        position = 6;
        break;
    default:
        return nullptr;
    }
    return std::make_shared<McrGraphTitleMove>(graph, position);
}

}  // namespace GraphMenuRules
