/*
 * Defines the axis composites. Each constructor stores its targets, and each Prepare (at the first
 * Do) builds the graph commands from them through the graph library's factory functions. Each
 * OnAfterChange names the pane-refresh steps its change needs. McrAxisOption pairs an axis command
 * with an undoable change of the application's stored default, chosen by a member pointer into the
 * default record. McrAxisDelete orders shape, axis, channel and range commands around the deletion
 * and overrides Undo to undo them last to first.
 */
#include "app/core/McrAxisCmds.h"

#include "app/core/AppCh.h"
#include "app/core/AppLayoutInfo.h"
#include "app/core/AppModel.h"
#include "app/core/CmdLambda.h"
#include "app/core/McrRefresh.h"
#include "core/base/SeriousError.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/GChStuff.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/ShapeBase.h"
#include "core/graph/ShapeBaseStuff.h"

#include <utility>

McrAxisChangeProperty::McrAxisChangeProperty(const std::shared_ptr<Cmd>& command, int skipOnce)
    : Mcr(QStringLiteral("McrAxisChangeProperty")), m_skipOnce(skipOnce)
{
    // A null command leaves the composite empty, so Finish leaves it not effective and it is not
    // recorded.
    if (command)
        Add(command);
}

McrAxisChangeProperty::McrAxisChangeProperty(const std::vector<std::shared_ptr<Cmd>>& commands)
    : Mcr(QStringLiteral("McrAxisChangeProperty")), m_skipOnce(0)
{
    for (const std::shared_ptr<Cmd>& command : commands)
        Add(command);
}

McrAxisChangeProperty::~McrAxisChangeProperty() = default;

void McrAxisChangeProperty::OnAfterChange()
{
    RunRefreshStepsSkipOnceProperty(RefreshHook::kGraph, m_skipOnce);
}

McrAxisCursorSetValue::McrAxisCursorSetValue(std::shared_ptr<vngGraph::AxisCursor> cursor, double valueA,
                                             double valueB)
    : Mcr(QStringLiteral("McrAxisCursorSetValue")), m_cursor(std::move(cursor)), m_valueA(valueA), m_valueB(valueB)
{
    // Checked at construction because Prepare hands the cursor to the factory without testing it.
    if (!m_cursor)
        throw SeriousError("Cmd\\McrAxisCursorSetValue", 19);
}

McrAxisCursorSetValue::~McrAxisCursorSetValue() = default;

void McrAxisCursorSetValue::Prepare()
{
    // The only sub-command; if it moves neither cursor, Finish drops it and the whole composite is
    // left not effective.
    Add(vngGraph::GraphStuff::CreateCmdSetAxisCursorValues(m_cursor, m_valueA, m_valueB));
}

void McrAxisCursorSetValue::OnAfterChange()
{
    using enum RefreshStep;
    // Graph repaints the window where the cursors are drawn, and Cursors rebuilds the axis-cursor
    // list, which shows their values.
    static constexpr RefreshStep kSteps[] = {Graph, Cursors};
    RunRefreshSteps(kSteps);
}

McrAxisDelete::McrAxisDelete(std::shared_ptr<vngGraph::Graph> graph, std::shared_ptr<vngGraph::Axis> axis)
    : Mcr(QStringLiteral("McrAxisDelete")), m_graph(std::move(graph)), m_axis(std::move(axis))
{
}

McrAxisDelete::~McrAxisDelete() = default;

void McrAxisDelete::Prepare()
{
    // With an empty unit the first Y axis other than the deleted one.
    const std::shared_ptr<vngGraph::Axis> target = vngGraph::GraphStuff::FindYAxisForUnit(*m_graph, QString(), {m_axis});
    // Every shape that moves to the target is tied to the graph's default X axis, whatever X axis
    // it had before.
    const std::shared_ptr<vngGraph::Axis> axisX = vngGraph::GraphStuff::GetDefaultXAxis(*m_graph);
    // Set when any shape or channel changes axis; only then does the target need a range command.
    bool moved = false;
    // A shape's command keeps a snapshot that names its axes by their place in the graph, so it
    // is made and done while the axis is still there, and undone after the axis is back.
    if (target) {
        for (const std::shared_ptr<vngGraph::ShapeBase>& shape : vngGraph::GraphStuff::GetShapeList(*m_graph)) {
            if (shape->GetAssociationAxisY() == m_axis) {
                Add(vngGraph::ShapeBaseStuff::CreateCmdSetAssociationAxis(shape, axisX, target));
                moved = true;
            }
        }
    }
    Add(vngGraph::GraphStuff::CreateCmdDeleteAxis(m_graph, m_axis));
    if (!target)
        return;  // the graph's only Y axis: the delete command refuses it
    // Channels are taken from the application model, so every application channel on the deleted
    // axis gets its own command to move to the target.
    for (const std::shared_ptr<AppCh>& channel : GetAppModel().channels) {
        if (channel->GetAxisY() == m_axis) {
            Add(vngGraph::GChStuff::CreateCmdSetAxisY(channel, target));
            moved = true;
        }
    }
    // Example: deleting an axis that carried no shapes or channels adds no range command, even
    // when the target has its automatic range on.
    if (moved && target->GetAutoRange() != 0)
        Add(vngGraph::GraphStuff::CreateCmdAutoAxisRange(m_graph, target));
}

void McrAxisDelete::Undo()
{
    // Ignores the FirstToLast order the constructor left in place, so the shapes' commands, added
    // first, are undone last.
    UndoCmdsReversed();
    OnAfterChange();
}

void McrAxisDelete::OnAfterChange()
{
    RunRefreshSteps(RefreshHook::kGraphPropertyAxisSelection);
}

McrAxisMoveLeft::McrAxisMoveLeft(std::shared_ptr<vngGraph::Graph> graph, std::shared_ptr<vngGraph::Axis> axis)
    : Mcr(QStringLiteral("McrAxisMoveLeft")), m_graph(std::move(graph)), m_axis(std::move(axis))
{
}

McrAxisMoveLeft::~McrAxisMoveLeft() = default;

void McrAxisMoveLeft::Prepare()
{
    Add(vngGraph::GraphStuff::CreateCmdMoveAxisLeft(m_graph, m_axis));
}

void McrAxisMoveLeft::OnAfterChange()
{
    RunRefreshSteps(RefreshHook::kGraphAxisSelection);
}

McrAxisMoveRight::McrAxisMoveRight(std::shared_ptr<vngGraph::Graph> graph, std::shared_ptr<vngGraph::Axis> axis)
    : Mcr(QStringLiteral("McrAxisMoveRight")), m_graph(std::move(graph)), m_axis(std::move(axis))
{
}

McrAxisMoveRight::~McrAxisMoveRight() = default;

void McrAxisMoveRight::Prepare()
{
    Add(vngGraph::GraphStuff::CreateCmdMoveAxisRight(m_graph, m_axis));
}

void McrAxisMoveRight::OnAfterChange()
{
    RunRefreshSteps(RefreshHook::kGraphAxisSelection);
}

McrAxisOption::McrAxisOption(const QString& name, std::shared_ptr<vngGraph::Axis> axis, int value,
                             int AppRegAxis::*field, Factory factory)
    : Mcr(name), m_axis(std::move(axis)), m_newValue(value), m_field(field), m_factory(factory)
{
}

McrAxisOption::~McrAxisOption() = default;

void McrAxisOption::Prepare()
{
    // The record is looked up at every step: the axis' direction decides which one.
    const auto setDefault = [this](int value) {
        GetAppModel().layoutInfo->GetAppRegAxis(*m_axis).*m_field = value;
    };
    // The old default is read once, at the first Do; every undo restores this value, whatever the
    // default became in between.
    m_oldValue = GetAppModel().layoutInfo->GetAppRegAxis(*m_axis).*m_field;
    // When the axis already has the value, this command changes nothing and Finish drops it, while
    // the default step below can still remain.
    Add(m_factory(m_newValue, m_axis));
    // Example: a default of 0 with a new value of 1 adds the default step. A default of 1 with a
    // new value of 1 adds none, so if the axis also shows 1 the composite ends up empty and is not
    // recorded.
    if (m_oldValue != m_newValue)
        Add(std::make_shared<CmdLambda>(GetName() + QStringLiteral("_UpdateAppRegAxis"),
                                        [this, setDefault] { setDefault(m_newValue); },
                                        [this, setDefault] { setDefault(m_oldValue); }));
}

void McrAxisOption::OnAfterChange()
{
    RunRefreshSteps(RefreshHook::kGraphProperty);
}

McrAxisSetAxisCursorVisible::McrAxisSetAxisCursorVisible(std::shared_ptr<vngGraph::Axis> axis, int value)
    : McrAxisOption(QStringLiteral("McrAxisSetAxisCursorVisible"), std::move(axis), value, &AppRegAxis::cursorVisible,
                    &vngGraph::AxisStuff::CreateAxisCmdSetAxisCursorVisible)
{
}

McrAxisSetScaleLineVisible::McrAxisSetScaleLineVisible(std::shared_ptr<vngGraph::Axis> axis, int value)
    : McrAxisOption(QStringLiteral("McrAxisSetScaleLineVisible"), std::move(axis), value, &AppRegAxis::scaleVisible,
                    &vngGraph::AxisStuff::CreateAxisCmdSetGraphScaleLineVisible)
{
}

McrAxisSetScrollbarViewMode::McrAxisSetScrollbarViewMode(std::shared_ptr<vngGraph::Axis> axis, int mode)
    : McrAxisOption(QStringLiteral("McrAxisSetScrollbarViewMode"), std::move(axis), mode,
                    &AppRegAxis::scrollbarViewMode, &vngGraph::AxisStuff::CreateScrollBarCmdSetViewMode)
{
}

McrAxisSetTitleVisible::McrAxisSetTitleVisible(std::shared_ptr<vngGraph::Axis> axis, int value)
    : McrAxisOption(QStringLiteral("McrAxisSetTitleVisible"), std::move(axis), value, &AppRegAxis::titleVisible,
                    &vngGraph::AxisStuff::CreateAxisCmdSetTitleVisible)
{
}

McrFitAxis::McrFitAxis(std::shared_ptr<vngGraph::Axis> axis) : Mcr(QStringLiteral("McrFitAxis")), m_axis(std::move(axis))
{
}

McrFitAxis::~McrFitAxis() = default;

void McrFitAxis::Prepare()
{
    Add(vngGraph::AxisStuff::CreateAxisCmdFit(m_axis));
}

void McrFitAxis::OnAfterChange()
{
    RunRefreshSteps(RefreshHook::kGraphProperty);
}

McrAxisSetDisplayRange::McrAxisSetDisplayRange(std::shared_ptr<vngGraph::Axis> axis, double minimum, double maximum)
    : Mcr(QStringLiteral("McrAxisSetDisplayRange")), m_axis(std::move(axis)), m_minimum(minimum), m_maximum(maximum)
{
    // Checked at construction because Prepare passes the axis to the factory without testing it.
    if (!m_axis)
        throw SeriousError("Cmd\\McrAxisSetDisplayRange", 21);
}

McrAxisSetDisplayRange::~McrAxisSetDisplayRange() = default;

void McrAxisSetDisplayRange::Prepare()
{
    Add(vngGraph::AxisStuff::CreateAxisCmdSetDisplayRange(m_axis, m_minimum, m_maximum));
}

void McrAxisSetDisplayRange::OnAfterChange()
{
    RunRefreshSteps(RefreshHook::kGraphProperty);
}
