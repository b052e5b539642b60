/*
 * Adds channels to the application model and places them on the current graph through undoable
 * graph commands. Prepare records the model's empty flag for Undo to put back. Execute appends the
 * channels, then builds the graph commands on its first run or re-does the recorded ones on a
 * redo. Undo trims the same number of channels off the end of the list and undoes the recorded
 * commands in reverse.
 */
#include "app/core/CmdAppAddCh.h"

#include "app/core/AppCh.h"
#include "app/core/AppModel.h"
#include "core/base/SeriousError.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/AxisUnit.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/GraphStuff.h"

#include <algorithm>
#include <utility>

namespace {

// Cumulative illuminance and cumulative UV: their axes start hidden.
bool HasCumulativeKind(const AppCh& channel)
{
    // Whether deviceType or userKind is tested depends on isDeviceType.
    if (channel.kind.isDeviceType)
        return channel.kind.deviceType == 329 || channel.kind.deviceType == 341;
    return channel.kind.userKind == 7 || channel.kind.userKind == 9;
}

const vngGraph::GraphAxes::AxisList& ListOfSide(const vngGraph::GraphAxes& axes, vngGraph::AxisType side)
{
    return side == vngGraph::Axis::TypeLeftY ? axes.GetLeftYAxes() : axes.GetRightYAxes();
}

// A new Y axis for `side`, or for the other side when `side` is full; null when both are full.
std::shared_ptr<vngGraph::Axis> NewAxisOfSide(const vngGraph::GraphAxes& axes, vngGraph::AxisType side,
                                              vngGraph::GraphFactory& factory)
{
    using vngGraph::Axis;
    const vngGraph::AxisType other = side == Axis::TypeLeftY ? Axis::TypeRightY : Axis::TypeLeftY;
    // The requested side is tried first, then the other. TypeLeftY maps to CreateAxisY1, and any
    // other type maps to CreateAxisY2.
    for (const vngGraph::AxisType type : {side, other})
        if (axes.HasRoomFor(type))
            return type == Axis::TypeLeftY ? factory.CreateAxisY1() : factory.CreateAxisY2();
    return nullptr;
}

}  // namespace

CmdAppAddCh::CmdAppAddCh(std::vector<std::shared_ptr<AppCh>> channels)
    : Cmd(QStringLiteral("CmdAppAddCh")), m_channels(std::move(channels))
{
    if (m_channels.empty())
        throw SeriousError("Cmd\\CmdAppAddCh", 24);
}

CmdAppAddCh::~CmdAppAddCh() = default;

void CmdAppAddCh::Prepare()
{
    m_savedIsEmpty = GetAppModel().isEmpty;
}

void CmdAppAddCh::Execute()
{
    AppModel& model = GetAppModel();
    model.channels.insert(model.channels.end(), m_channels.begin(), m_channels.end());
    // Building only once keeps the same axis objects across redo, because DoAll re-does the stored
    // commands instead of making new axes.
    if (m_graphCmds.empty())
        BuildGraphCmds();
    else
        Cmd::DoAll(m_graphCmds);
    model.isEmpty = 0;
}

void CmdAppAddCh::BuildGraphCmds()
{
    const std::shared_ptr<vngGraph::Graph> graph = RequireCurrentGraph();
    // Each command is done at once, so the graph already holds a new axis and its unit text when
    // the next channel is looked up. It is also kept for redo and undo.
    const auto run = [this](std::shared_ptr<Cmd> command) {
        command->Do();
        m_graphCmds.push_back(std::move(command));
    };

    // Only the first new axis of a graph with no Y axes aims left; every later new axis aims
    // right.
    bool firstAxis = vngGraph::GraphStuff::CountYAxes(*graph) == 0;
    const std::shared_ptr<vngGraph::Axis> axisX = vngGraph::GraphStuff::GetDefaultXAxis(*graph);
    vngGraph::GraphFactory fallback;  // a graph that was never given a factory gets the library's axes
    vngGraph::GraphFactory& factory = graph->GetFactory() ? *graph->GetFactory() : fallback;
    for (const std::shared_ptr<AppCh>& channel : m_channels) {
        const QString unit = channel->GetUnitText();
        std::shared_ptr<vngGraph::Axis> axis = vngGraph::GraphStuff::FindYAxisForUnit(*graph, unit, {});
        if (!axis) {
            const vngGraph::AxisType side = firstAxis ? vngGraph::Axis::TypeLeftY : vngGraph::Axis::TypeRightY;
            firstAxis = false;
            axis = NewAxisOfSide(*graph->GetAxes(), side, factory);
            if (axis) {
                const std::shared_ptr<vngGraph::AxisUnit> unitGlyph = axis->GetUnit();
                // The unit caption is always made visible. For cumulative kinds it is the axis
                // itself that is hidden.
                unitGlyph->SetFlags(unitGlyph->GetFlags() | vngGraph::Glyph::FlagVisible);
                if (HasCumulativeKind(*channel))
                    axis->SetFlags(axis->GetFlags() & ~vngGraph::Glyph::FlagVisible);
                run(vngGraph::GraphStuff::CreateCmdAddAxis(graph, axis));
            } else {
                axis = ListOfSide(*graph->GetAxes(), side).back();
            }
        }
        // A found or newly made axis may lack a unit text. The channel's unit is then written
        // through a command, so undo takes it away again.
        if (vngGraph::AxisStuff::GetUnitText(axis).isEmpty())
            run(vngGraph::AxisStuff::CreateAxisCmdSetUnitText(unit, axis));
        channel->SetAxisX(axisX);
        channel->SetAxisY(axis);
    }
    // All channels enter the graph in one command, after each has its axes.
    run(vngGraph::GraphStuff::CreateCmdAddCh(graph, {m_channels.begin(), m_channels.end()}));
}

void CmdAppAddCh::Undo()
{
    AppModel& model = GetAppModel();
    // The erase takes the last count entries, bounded by the list's current size.
    const std::size_t count = std::min(m_channels.size(), model.channels.size());
    model.channels.erase(model.channels.end() - static_cast<std::ptrdiff_t>(count), model.channels.end());
    // The commands are undone last to first, so each one sees the graph as it left it.
    std::for_each(m_graphCmds.rbegin(), m_graphCmds.rend(), [](const std::shared_ptr<Cmd>& command) {
        command->UndoOnce();
    });
    model.isEmpty = m_savedIsEmpty;
}
