/*
 * Defines the channel-list composites. Most build their sub-commands in Prepare from the
 * application model and the current graph. The reordering and data-table visibility composites use
 * CmdLambda steps whose do and undo lambdas capture the composite and read its fields at each run.
 * The data-deleting and time-offset composites call FollowDataExtent after queuing their commands,
 * so the base Execute can append automatic-range commands. The time-offset composite also fixes
 * the first Y axis's range in Finish.
 */
#include "app/core/McrChCmds.h"

#include "app/core/AppCh.h"
#include "app/core/AppModel.h"
#include "app/core/AppUtility.h"
#include "app/core/CmdAppDeleteCh.h"
#include "app/core/CmdAppDeleteChData.h"
#include "app/core/CmdAppSetOffsetTime.h"
#include "app/core/CmdLambda.h"
#include "app/core/McrRefresh.h"
#include "core/base/SeriousError.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/GChStuff.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphChannels.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/edit/GlyphCmdSetVisible.h"

#include <algorithm>
#include <tuple>
#include <utility>

McrChSetVisibleDataTable::McrChSetVisibleDataTable(std::vector<int> positions, int visible)
    : Mcr(QStringLiteral("McrChSetVisibleDataTable")), m_positions(std::move(positions)), m_visible(visible)
{
}

McrChSetVisibleDataTable::~McrChSetVisibleDataTable() = default;

void McrChSetVisibleDataTable::Prepare()
{
    // The flags of the whole list are saved, indexed by position, so that undo can put back the
    // flag of any listed position.
    m_savedFlags.clear();
    for (const std::shared_ptr<AppCh>& channel : GetAppModel().channels)
        m_savedFlags.push_back(channel->visibleDataTable);
    Add(std::make_shared<CmdLambda>(
        QStringLiteral("McrChSetVisibleDataTable_Visible"),
        [this] {
            for (const int position : m_positions)
                if (const std::shared_ptr<AppCh> channel = GetChByIndex(position))
                    channel->visibleDataTable = m_visible != 0 ? 1 : 0;
        },
        [this] {
            for (const int position : m_positions)
                if (const std::shared_ptr<AppCh> channel = GetChByIndex(position))
                    channel->visibleDataTable = m_savedFlags[static_cast<std::size_t>(position)];
        }));
}

void McrChSetVisibleDataTable::OnAfterChange()
{
    using enum RefreshStep;
    // ShowDataTable comes last, after the table and its list have been rebuilt.
    static constexpr RefreshStep kSteps[] = {Channels, DataTable, ShowDataTable};
    RunRefreshSteps(kSteps);
}

McrChDelete::McrChDelete(std::vector<int> positions)
    : Mcr(QStringLiteral("McrChDelete")), m_positions(std::move(positions))
{
    // Sorted once here, so the delete command receives ascending positions; duplicates are kept.
    std::sort(m_positions.begin(), m_positions.end());
}

McrChDelete::~McrChDelete() = default;

void McrChDelete::Prepare()
{
    Add(std::make_shared<CmdAppDeleteCh>(m_positions, true));
}

void McrChDelete::OnAfterChange()
{
    RunRefreshSteps(RefreshHook::kChannelList);
}

McrChReplace::McrChReplace(int from, int to) : Mcr(QStringLiteral("McrChReplace")), m_from(from), m_to(to) {}

McrChReplace::~McrChReplace() = default;

bool McrChReplace::IsEffective() const
{
    // The positions are tested before Mcr::IsEffective is consulted. For example, from 2 and to 3
    // gives false, because the channel would land in its own place.
    return m_to != m_from && m_to != m_from + 1 && m_from >= 0 && m_to >= 0 && Mcr::IsEffective();
}

int McrChReplace::Destination(int length) const
{
    // Example with length 5: to 7 gives 4, the end. From 1 and to 4 gives 3, because removing
    // entry 1 shifts the later entries down one. From 3 and to 1 gives 1.
    if (m_to >= length)
        return length - 1;
    return m_from < m_to ? m_to - 1 : m_to;
}

void McrChReplace::Prepare()
{
    // The list is looked at once, before the move: a macro run keeps the move as one of its steps
    // while later steps shorten the list, and its undo and redo must still replay it.
    if (static_cast<std::size_t>(m_from) >= GetAppModel().channels.size()) {
        // Nothing is added, so Finish also leaves the composite not effective.
        SetEffective(false);
        return;
    }
    // Takes the entry at `at` out and puts it in at `place`; the undo moves it back.
    const auto moveInDocument = [](int at, int place) {
        std::vector<std::shared_ptr<AppCh>>& channels = GetAppModel().channels;
        // Copied before the erase, so the channel stays alive until it is inserted again.
        std::shared_ptr<AppCh> channel = channels[static_cast<std::size_t>(at)];
        channels.erase(channels.begin() + at);
        channels.insert(channels.begin() + place, std::move(channel));
    };
    const auto moveInGraph = [](int at, int place) {
        const std::shared_ptr<vngGraph::Graph> graph = RequireCurrentGraph();
        vngGraph::GraphChannels& list = *graph->GetChannels();
        // Indexes the graph's list with the application-list positions, so both lists are expected
        // to hold the channels in the same order.
        const std::shared_ptr<vngGraph::GCh> channel = list.GetList()[static_cast<std::size_t>(at)];
        // Taking a channel out of the graph unties it; it goes back in with its axes.
        const std::shared_ptr<vngGraph::Axis> axisX = channel->GetAxisX();
        const std::shared_ptr<vngGraph::Axis> axisY = channel->GetAxisY();
        list.Remove(channel);
        channel->SetAxisX(axisX);
        channel->SetAxisY(axisY);
        list.Insert(place, channel);
        vngGraph::GraphStuff::UpdateLegend(*graph);
    };
    // Read at every run rather than captured. A move keeps the length, so the undo computes the
    // same destination the do used, as long as the length is the same at both.
    const auto length = [] { return static_cast<int>(GetAppModel().channels.size()); };
    Add(std::make_shared<CmdLambda>(
        QStringLiteral("McrChReplace_Doc"), [=, this] { moveInDocument(m_from, Destination(length())); },
        [=, this] { moveInDocument(Destination(length()), m_from); }));
    // The document list moves first and then the graph list, both with the same source and
    // destination.
    Add(std::make_shared<CmdLambda>(
        QStringLiteral("McrChReplace_Graph"), [=, this] { moveInGraph(m_from, Destination(length())); },
        [=, this] { moveInGraph(Destination(length()), m_from); }));
}

void McrChReplace::OnAfterChange()
{
    RunRefreshSteps(RefreshHook::kChannelList);
}

McrChSetAxisY::McrChSetAxisY(std::vector<std::shared_ptr<AppCh>> channels, AxisFunction newAxis,
                             AxisFunction existingAxis)
    : Mcr(QStringLiteral("McrChSetAxisY")), m_newAxis(std::move(newAxis)), m_existingAxis(std::move(existingAxis)),
      m_channels(std::move(channels))
{
}

McrChSetAxisY::~McrChSetAxisY() = default;

void McrChSetAxisY::Prepare()
{
    // newAxis is always called; existingAxis is called only when newAxis yields no axis.
    auto [graph, axis] = m_newAxis();
    if (axis) {
        Add(vngGraph::GraphStuff::CreateCmdAddAxis(graph, axis));
        if (!m_channels.empty()) {
            // The unit comes from the first channel, with brackets stripped from both ends only:
            // "[[mV]" becomes "mV".
            QString unit = m_channels.front()->GetUnitText();
            const auto isBracket = [](QChar c) { return c == u'[' || c == u']'; };
            while (!unit.isEmpty() && isBracket(unit.front()))
                unit.remove(0, 1);
            while (!unit.isEmpty() && isBracket(unit.back()))
                unit.chop(1);
            Add(vngGraph::AxisStuff::CreateAxisCmdSetUnitText(unit, axis));
        }
    } else {
        std::tie(graph, axis) = m_existingAxis();
        if (!axis)
            throw SeriousError("Cmd\\McrChSetAxisY", 40);
    }

    // Holds each distinct non-null axis that loses or gains a channel, in first-seen order, so
    // each one gets at most one range command.
    std::vector<std::shared_ptr<vngGraph::Axis>> touched;
    const auto touch = [&touched](const std::shared_ptr<vngGraph::Axis>& axis) {
        if (axis && std::find(touched.begin(), touched.end(), axis) == touched.end())
            touched.push_back(axis);
    };
    for (const std::shared_ptr<AppCh>& channel : m_channels) {
        const std::shared_ptr<vngGraph::Axis> current = channel->GetAxisY();
        // A channel already on the target adds no command, and its axis is not counted as touched
        // because of it.
        if (current == axis)
            continue;
        touch(current);
        Add(vngGraph::GChStuff::CreateCmdSetAxisY(channel, axis));
    }
    // The target is touched even when no channel moves, so an automatic-range target always gets a
    // range command; Finish drops that command if it changes nothing.
    touch(axis);
    for (const std::shared_ptr<vngGraph::Axis>& each : touched)
        if (each->GetAutoRange() != 0)
            Add(vngGraph::GraphStuff::CreateCmdAutoAxisRange(graph, each));
}

void McrChSetAxisY::OnAfterChange()
{
    RunRefreshSteps(RefreshHook::kGraphProperty);
}

McrChSetVisibleGraph::McrChSetVisibleGraph(std::vector<int> positions, int visible)
    : Mcr(QStringLiteral("McrChSetVisibleGraph")), m_positions(std::move(positions)), m_visible(visible)
{
}

McrChSetVisibleGraph::~McrChSetVisibleGraph() = default;

void McrChSetVisibleGraph::Prepare()
{
    const std::shared_ptr<vngGraph::Graph> graph = RequireCurrentGraph();
    for (const int position : m_positions) {
        // A position without a channel glyph adds no axis step but is still passed to the
        // visibility command.
        const std::shared_ptr<vngGraph::GCh> channel = vngGraph::GraphStuff::FindChannelGlyph(*graph, position);
        const std::shared_ptr<vngGraph::Axis> axis = channel ? channel->GetAxisY() : nullptr;
        // The axis takes space again: the graph lays itself out anew.
        if (axis && !axis->IsVisible())
            Add(std::make_shared<vngGraph::GlyphCmdSetVisible>(1, vngGraph::Glyph::FlagLayout, axis));
    }
    Add(vngGraph::GraphStuff::CreateCmdSetVisibleCh(graph, m_positions, m_visible));
}

void McrChSetVisibleGraph::OnAfterChange()
{
    using enum RefreshStep;
    // The axis-cursor list shows statistics of the channels shown only, and a time axis whose
    // channels' extent changed has its cursors at the ends of its new range.
    static constexpr RefreshStep kSteps[] = {Graph, Channels, Cursors};
    RunRefreshSteps(kSteps);
}

McrChDeleteData::McrChDeleteData(std::vector<int> positions, std::int64_t cutTime, int daylight, int before)
    : Mcr(QStringLiteral("McrChDeleteData")), m_positions(std::move(positions)), m_cutTime(cutTime),
      m_daylight(daylight), m_before(before)
{
    // Checked at construction, so Prepare always adds at least one delete command.
    if (m_positions.empty())
        throw SeriousError("Cmd\\McrChDeleteData", 29);
}

McrChDeleteData::~McrChDeleteData() = default;

void McrChDeleteData::Prepare()
{
    for (const int position : m_positions)
        Add(std::make_shared<CmdAppDeleteChData>(position, m_cutTime, m_daylight, m_before));
    // Prepare comes before the sub-commands are done, so the extents recorded here are the ones
    // before the deletion.
    FollowDataExtent(GetCurrentGraph());
}

void McrChDeleteData::OnAfterChange()
{
    RunRefreshSteps(RefreshHook::kChannelDataAndCursors);
}

McrChSetOffsetTime::McrChSetOffsetTime(std::vector<Offset> offsets)
    : Mcr(QStringLiteral("McrChSetOffsetTime")), m_offsets(std::move(offsets))
{
}

McrChSetOffsetTime::~McrChSetOffsetTime() = default;

void McrChSetOffsetTime::Prepare()
{
    for (const Offset& each : m_offsets)
        Add(std::make_shared<CmdAppSetOffsetTime>(each.index, each.offset));
    FollowDataExtent(GetCurrentGraph());
}

void McrChSetOffsetTime::Finish()
{
    // Finish follows the first Execute, so the extent computed here already includes the new
    // offsets.
    const std::shared_ptr<vngGraph::Axis> axis = GetFirstAxisY();
    if (axis && axis->GetAutoRange() != 0) {
        const auto [minimum, maximum] = vngGraph::GraphStuff::CalcAutoRange(axis);
        // Example: an automatic range of (0, 100) on an axis already showing (0, 100) adds
        // nothing, so the axis keeps its cursors.
        if (!vngGraph::GraphStuff::IsWholeRange(*axis, {minimum, maximum})) {
            std::shared_ptr<Cmd> range = vngGraph::AxisStuff::CreateAxisCmdSetAxisRange(axis, minimum, maximum);
            // Done here because Execute is over. It is added before Mcr::Finish, so it is filtered
            // with the rest and then undone and redone with them.
            range->Do();
            Add(std::move(range));
        }
    }
    Mcr::Finish();
}

void McrChSetOffsetTime::OnAfterChange()
{
    RunRefreshSteps(RefreshHook::kChannelDataAndCursors);
}

McrFitCh::McrFitCh(std::shared_ptr<vngGraph::GCh> channel) : Mcr(QStringLiteral("McrFitCh")), m_channel(std::move(channel))
{
}

McrFitCh::~McrFitCh() = default;

void McrFitCh::Prepare()
{
    Add(vngGraph::GChStuff::CreateCmdFit(m_channel));
}

void McrFitCh::OnAfterChange()
{
    RunRefreshSteps(RefreshHook::kGraphProperty);
}
