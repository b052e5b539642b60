#pragma once

#include <span>

// The pane refreshes that the composites' after-change hooks run: a hook is an ordered list of
// these steps, each one operation of the installed IPaneRefresh. A step whose pane shows part of
// what another step's pane shows implies that step (RunRefreshSteps), so that a hook names the
// panes its command changes and every pane built from them follows.
enum class RefreshStep {
    Layout,          // title strip and graph window shown while something is loaded
    Graph,           // the whole graph window repainted; implies Cursors and Property
    Channels,        // the channel table refilled; implies Cursors, Property, Thinning and DataTableChannels
    Cursors,         // the axis-cursor list rebuilt (the channels' samples between the time cursors)
    Property,        // the property pane re-reads its object
    Thinning,        // the thinning window re-reads the channels (names and intervals)
    DataTable,       // the data table rebuilt
    DataTableChannels,  // the data table rebuilt when the channels with a column in it changed
    Memo,            // the memo editor read-only while nothing is loaded
    Legend,          // the legend rebuilt (before a graph step)
    DateLabels,      // the time axis rebuilds its date labels (before a graph step)
    AxisSelection,   // the axis-selection dialog refilled, when it is open
    ShapeSelection,  // the shape-selection dialog refilled, when it is open
    ShowDataTable,   // the data-table pane shown and activated
};

using RefreshSteps = std::span<const RefreshStep>;

// Runs the steps in order, then the steps they imply that are not among them, each step once.
void RunRefreshSteps(RefreshSteps steps);
// Runs the steps and the property step as RunRefreshSteps does, unless `skipOnce` is set, in
// which case `skipOnce` is cleared and the property step is left out, implied or not: the pane
// that issued the change shows the new value already at the first execute, and every later undo
// and redo refreshes it.
void RunRefreshStepsSkipOnceProperty(RefreshSteps steps, int& skipOnce);

// The hooks that several composites share.
namespace RefreshHook {

using enum RefreshStep;

// The graph alone; the hooks that skip the property step once add it themselves.
inline constexpr RefreshStep kGraph[] = {Graph};
// Axis options, title visibility, channel-to-axis moves, themes, fitting and display ranges (the
// property pane's range rows show the new range).
inline constexpr RefreshStep kGraphProperty[] = {Graph, Property};
// Axis deletion, title and legend moves.
inline constexpr RefreshStep kGraphPropertyAxisSelection[] = {Graph, Property, AxisSelection};
// Axis moves.
inline constexpr RefreshStep kGraphAxisSelection[] = {Graph, AxisSelection};
// Legend properties and the line styles and symbols of channels.
inline constexpr RefreshStep kLegendGraphProperty[] = {Legend, Graph, Property};
// The legend's property window, whose property step is skipped once.
inline constexpr RefreshStep kLegendGraph[] = {Legend, Graph};
// Channels deleted or reordered.
inline constexpr RefreshStep kChannelList[] = {Graph, Channels, DataTable, Thinning, Property};
// Channel limits.
inline constexpr RefreshStep kChannelData[] = {Graph, Channels, Property, DataTable};
// Channel data cut or moved in time: the axes follow the data, and the cursors with them.
inline constexpr RefreshStep kChannelDataAndCursors[] = {Graph, Channels, Property, DataTable, Cursors};

}  // namespace RefreshHook
