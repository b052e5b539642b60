/*
 * Every menu here takes the same path in Show. TrackNamedPopup loads the named pop-up, runs an
 * optional prepare step on it and tracks it. The chosen id then goes to a property hook of the
 * window, an edit event, the main frame, or a command built by GraphMenuRules and run as one
 * history step. The prepare step captures per-menu state before tracking, such as the cursor
 * menu's click point or the channel menu's Y axes, and Show reads it again after the choice.
 */
#include "app/shell/WndVarnelGraph_OnShowPopupMenus.h"

#include "app/core/AppStuff.h"
#include "app/core/AppDateInfo.h"
#include "app/core/AppFormat.h"
#include "app/core/AppUtility.h"
#include "app/core/McrAxisCmds.h"
#include "app/panes/DisplayTimePickers.h"
#include "app/panes/DlgSpecifyAxisCursor.h"
#include "app/shell/ContextMenus.h"
#include "app/shell/GraphMenuRules.h"
#include "app/shell/WndVarnelGraph.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/GCh.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/edit/Cmd.h"
#include "core/graph/edit/EventEditText.h"

#include <QCursor>
#include <QMenu>

#include <functional>

using namespace GraphMenuRules;

namespace {

// The steps every menu shares: the named pop-up (nothing happens without it), `prepare` on it,
// then tracking for the window. The chosen id; 0 when the menu is missing or was dismissed.
unsigned int TrackNamedPopup(WndVarnelGraph* window, const QString& name,
                             const std::function<void(QMenu&)>& prepare = {})
{
    // Without the named pop-up, nothing is prepared or tracked, and callers receive 0.
    QMenu* menu = GetNamedPopupMenu(name);
    if (!menu)
        return 0;
    // Prepare runs before tracking, so whatever it stores is already in place for OnInitMenuPopup
    // during tracking and for the dispatch after it.
    if (prepare)
        prepare(*menu);
    return TrackContextMenu(window, *menu);
}

// One step of the command history; nothing for an empty command.
void Run(const std::shared_ptr<Cmd>& command)
{
    // A null command, such as a cancelled dialog, is skipped here, so callers can pass any command
    // builder's result straight in.
    if (command)
        ExecuteCmd(true, command);
}

// The z-order and delete items of the shape menus: whether the id was one of them.
bool RunShapeOrderItem(WndVarnelGraph& window, unsigned int id, const std::shared_ptr<vngGraph::ShapeBase>& shape)
{
    // Any id that is not an order or delete item, 0 included, falls through to false and leaves
    // the shape untouched.
    switch (id) {
    case IdShapeTop:
        window.MoveShapeToTop(shape);
        return true;
    case IdShapeForward:
        window.MoveShapeForward(shape);
        return true;
    case IdShapeBack:
        window.MoveShapeBack(shape);
        return true;
    case IdShapeBottom:
        window.MoveShapeToBottom(shape);
        return true;
    case IdShapeDelete:
        window.DeleteShape(shape);
        return true;
    default:
        return false;
    }
}

}  // namespace

WndVarnelGraph_OnShowPopupMenuAxis::WndVarnelGraph_OnShowPopupMenuAxis(WndVarnelGraph* owner,
                                                                       std::shared_ptr<vngGraph::Axis> target)
    : WndVarnelGraph_OnShowPopupMenu(owner), target(std::move(target))
{
}

void WndVarnelGraph_OnShowPopupMenuAxis::Show()
{
    // Only the property item is handled directly. Every other id, 0 included, goes to
    // CreateAxisCmd, and Run does nothing when that gives no command.
    const unsigned int id = TrackNamedPopup(owner, AxisPopupName(*target));
    if (id == IdAxisProperty)
        owner->OnShowPropertyAxis(target);
    else if (const auto graph = owner->GetGraph())
        Run(CreateAxisCmd(id, graph, target));
}

bool WndVarnelGraph_OnShowPopupMenuAxis::OnInitMenuPopup(QMenu* menu, unsigned int, bool)
{
    // Without a graph the item states are left as loaded, but the notification is still reported
    // as handled.
    if (const auto graph = owner->GetGraph())
        SetMenuItemStates(*menu, AxisItemStates(*graph, target));
    return true;
}

WndVarnelGraph_OnShowPopupMenuAxisCursor::WndVarnelGraph_OnShowPopupMenuAxisCursor(
    WndVarnelGraph* owner, std::shared_ptr<vngGraph::AxisCursor> target)
    : WndVarnelGraph_OnShowPopupMenu(owner), target(std::move(target))
{
}

void WndVarnelGraph_OnShowPopupMenuAxisCursor::Show()
{
    // The mouse position is read while the menu is prepared, before tracking, so it is the point
    // where the menu opened. It is converted from screen to window coordinates, then into the
    // strip's own coordinates, which ValueAtClick expects.
    const unsigned int id = TrackNamedPopup(owner, AxisCursorPopupName(*target), [this](QMenu& menu) {
        SetMenuItemStates(menu, AxisCursorItemStates());
        const QPoint screen = QCursor::pos();
        clickPoint = owner->ScreenToClient(POINT{screen.x(), screen.y()});
        target->ToLocal(clickPoint);
    });
    // The specify item asks for both values in a dialog. The other items use the axis value under
    // the click point.
    if (id == IdCursorSpecify)
        Run(SpecifyPositions());
    else
        Run(CreateAxisCursorCmd(id, target, ValueAtClick()));
}

std::shared_ptr<Cmd> WndVarnelGraph_OnShowPopupMenuAxisCursor::SpecifyPositions() const
{
    // The current positions of both cursors prefill either dialog.
    const double a = target->GetCursor1();
    const double b = target->GetCursor2();
    // Vertical strips get the plain value dialog. Other strips get the time dialog.
    if (target->IsVertical()) {
        DlgSpecifyAxisCursorValue dialog(owner->window());
        if (dialog.Show(a, b) != QDialog::Accepted)
            return nullptr;
        return std::make_shared<McrAxisCursorSetValue>(target, dialog.resultA, dialog.resultB);
    }
    const AppDateInfo& info = DateInfo();
    DlgSpecifyAxisCursorTime::Input input;
    input.a = a;
    input.b = b;
    // A bias of -540 gives a zone of 32400.0.
    input.zone = -60.0 * info.timeZoneBias;
    input.daylight = static_cast<double>(DisplayDaylightSec());
    input.dateFormat = info.pattern.style;
    DlgSpecifyAxisCursorTime dialog(owner->window());
    if (dialog.Show(input) != QDialog::Accepted)
        return nullptr;
    // The zone is added to both dialog results: with a zone of 32400, a result of 1000 becomes
    // 33400.
    return std::make_shared<McrAxisCursorSetValue>(target, static_cast<double>(dialog.resultA) + input.zone,
                                                   static_cast<double>(dialog.resultB) + input.zone);
}

double WndVarnelGraph_OnShowPopupMenuAxisCursor::ValueAtClick() const
{
    return AxisCursorValueAt(*target, clickPoint);
}

WndVarnelGraph_OnShowPopupMenuCh::WndVarnelGraph_OnShowPopupMenuCh(WndVarnelGraph* owner,
                                                                   std::shared_ptr<vngGraph::GCh> target)
    : WndVarnelGraph_OnShowPopupMenu(owner), target(std::move(target))
{
}

void WndVarnelGraph_OnShowPopupMenuCh::Show()
{
    // Without a graph no menu is shown, because both the axis list and the command need one.
    const auto graph = owner->GetGraph();
    if (!graph)
        return;
    // The Y axes are listed inside the prepare step, so the sub-pop-up, OnInitMenuPopup and
    // CreateChCmd all see the same list.
    const unsigned int id = TrackNamedPopup(owner, QStringLiteral("Ch"), [&](QMenu& menu) {
        axesY = vngGraph::GraphStuff::GetYAxes(*graph);
        FillAxisItems(menu, axesY);
    });
    if (id == IdChProperty)
        owner->OnShowPropertyCh(target);
    else if (id == IdChPopupValue)
        SendMainFrameCommand(id);
    else
        Run(CreateChCmd(id, graph, target, axesY));
    // Cleared so the list is empty again whenever no menu is open.
    axesY.clear();
}

bool WndVarnelGraph_OnShowPopupMenuCh::OnInitMenuPopup(QMenu* menu, unsigned int, bool)
{
    if (const auto graph = owner->GetGraph())
        SetMenuItemStates(*menu, ChItemStates(*graph, *target, axesY));
    return true;
}

WndVarnelGraph_OnShowPopupMenuGraph::WndVarnelGraph_OnShowPopupMenuGraph(WndVarnelGraph* owner)
    : WndVarnelGraph_OnShowPopupMenu(owner)
{
}

void WndVarnelGraph_OnShowPopupMenuGraph::Show()
{
    const unsigned int id = TrackNamedPopup(owner, QStringLiteral("Graph"));
    // The checks run in order: fit, then main-frame ids, which are posted, then the scroll mode,
    // and only then a graph command run by the window.
    if (id == IdGraphFit)
        owner->FitGraph();
    else if (IsMainFrameGraphCmd(id))
        PostMainFrameCommand(id);
    else if (id == IdGraphScrollMode)
        owner->SetMode(1);
    else if (const auto graph = owner->GetGraph())
        if (auto command = CreateGraphCmd(id, graph))
            owner->ExecuteCommand(std::move(command), true);
}

bool WndVarnelGraph_OnShowPopupMenuGraph::OnInitMenuPopup(QMenu* menu, unsigned int, bool)
{
    if (const auto graph = owner->GetGraph())
        SetMenuItemStates(*menu, GraphItemStates(*graph));
    return true;
}

template <class Shape>
WndVarnelGraph_OnShowPopupMenuShape<Shape>::WndVarnelGraph_OnShowPopupMenuShape(WndVarnelGraph* owner,
                                                                                std::shared_ptr<Shape> target)
    : WndVarnelGraph_OnShowPopupMenu(owner), target(std::move(target))
{
}

template <class Shape>
void WndVarnelGraph_OnShowPopupMenuShape<Shape>::Show()
{
    // The property item opens the pane; the order and delete items go to RunShapeOrderItem; any
    // other id is ignored.
    const unsigned int id = TrackNamedPopup(owner, QStringLiteral("Shape"));
    // The window's property hook shows a line's own property window.
    if (id == IdShapeProperty)
        owner->OnShowPropertyShape(target);
    else
        RunShapeOrderItem(*owner, id, target);
}

// The template's members are defined only in this file, so this explicit instantiation is the only
// one other files can use; any other shape type needs its own line here.
template class WndVarnelGraph_OnShowPopupMenuShape<vngGraph::ShapeLine>;

WndVarnelGraph_OnShowPopupMenuShapeTextBox::WndVarnelGraph_OnShowPopupMenuShapeTextBox(
    WndVarnelGraph* owner, std::shared_ptr<vngGraph::ShapeTextBox> target)
    : WndVarnelGraph_OnShowPopupMenu(owner), target(std::move(target))
{
}

void WndVarnelGraph_OnShowPopupMenuShapeTextBox::Show()
{
    const unsigned int id = TrackNamedPopup(owner, QStringLiteral("TextBox"));
    if (id == IdShapeProperty)
        owner->OnShowPropertyShape(target);
    else if (id == IdShapeEditText)
        owner->SetEvent(vngGraph::CreateEventEditTextTextBox(owner, target), true);
    else
        RunShapeOrderItem(*owner, id, target);
}

WndVarnelGraph_OnShowPopupMenuShapeBallon::WndVarnelGraph_OnShowPopupMenuShapeBallon(
    WndVarnelGraph* owner, std::shared_ptr<vngGraph::ShapeBallon> target)
    : WndVarnelGraph_OnShowPopupMenu(owner), target(std::move(target))
{
}

void WndVarnelGraph_OnShowPopupMenuShapeBallon::Show()
{
    // Balloons share the text box pop-up, but editing uses the balloon's own edit event.
    const unsigned int id = TrackNamedPopup(owner, QStringLiteral("TextBox"));
    if (id == IdShapeProperty)
        owner->OnShowPropertyShape(target);
    else if (id == IdShapeEditText)
        owner->SetEvent(vngGraph::CreateEventEditTextBallon(owner, target), true);
    else
        RunShapeOrderItem(*owner, id, target);
}

void LegendPopupMenu::Show()
{
    // The menu is tracked for `window` at once; no menu object is kept, and no OnInitMenuPopup
    // sets item states.
    const unsigned int id = TrackNamedPopup(window, QStringLiteral("Legend"));
    if (id == IdLegendProperty)
        window->OnShowPropertyLegend(legend);
    else if (auto command = CreateLegendCmd(id, legend))
        window->ExecuteCommand(std::move(command), true);
}

void GraphTitlePopupMenu::Show()
{
    // Editing the title reuses the text box edit event, with the title as its target.
    const unsigned int id = TrackNamedPopup(window, QStringLiteral("GraphTitle"));
    if (id == IdTitleProperty)
        window->OnShowPropertyTitle(title);
    else if (id == IdTitleEditText)
        window->SetEvent(vngGraph::CreateEventEditTextTextBox(window, title), true);
    else if (const auto graph = window->GetGraph())
        if (auto command = CreateTitleCmd(id, graph))
            window->ExecuteCommand(std::move(command), true);
}
