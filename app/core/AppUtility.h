#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class AppCh;
class CCmdTarget;
class CMFCPropertyGridCtrl;
class PrmScaleExpr;
class QDateEdit;
class QMenu;
class QTimeEdit;

namespace VnGraphFileLib {
class ChDataIterator;
class ICh;
}

namespace vngGraph {
class Axis;
}

namespace vngMFC {
class PGPColor;
class PGPNumber;
class PGPString;
}

// Small helpers of the application over its channel list, the current graph's axes, the user's
// locale, recorded scale texts and times. User-interface thread, except ParseScaleExprText.

// The channel's place in the application's channel list; -1 when it is not listed (or there is
// no application state).
int GetChIndex(const AppCh& channel);
// The channel at the place; empty for a place outside the list.
std::shared_ptr<AppCh> GetChByIndex(int index);
// Clears `channels` and appends the channel at each place in order. A place without a channel is
// a broken invariant: SeriousError ("AppStuff.cpp", 412).
void GetChsByIndexes(const std::vector<int>& indexes, std::vector<std::shared_ptr<AppCh>>& channels);
// Whether a channel shown in the graph records faster than once a second (an interval of -1,
// samples with their own times, does not count; any other below 1000 ms does).
bool HasSubSecondInterval();

// The current graph's first Y axis (left ones first); empty without one or without a graph.
std::shared_ptr<vngGraph::Axis> GetFirstAxisY();
// The current graph's first time X axis; empty without one (or without a graph).
std::shared_ptr<vngGraph::Axis> FindFirstTimeAxis();
// The same for callers that cannot go on without it: std::out_of_range ("invalid vector<T>
// subscript") when there is none.
std::shared_ptr<vngGraph::Axis> GetFirstTimeAxis();
// The displayed range (seconds) of that axis; the same error when there is none.
void GetGraphXRange(double& start, double& end);
// The axis title, then " [unit]" when the axis has a unit text.
QString FormatAxisCaption(const std::shared_ptr<vngGraph::Axis>& axis);

// The user locale's measurement system: 0 metric, 1 U.S.; read once per process.
int GetLocaleMeasureSystem();

// The conversion a recorded channel carries as its scale text, four lines separated by LF: slope,
// intercept, significant figures (a decimal, 0 when it is none), unit. Empty for fewer than four
// lines or lines that do not compute; else a slope-and-intercept definition, computed and marked
// fromRecordedData.
std::shared_ptr<PrmScaleExpr> ParseScaleExprText(const QString& text);

// The recorded channel's time difference (local time minus UTC) in whole seconds: its own ms value
// / 1000, or, when it has none, the application's time zone (-60 × its bias in minutes; 0 without
// an application state).
std::int64_t GetTimeDiffSeconds(const VnGraphFileLib::ICh& channel);

// The number of positions from `begin` to `end` of one channel's range, one for each gap between
// blocks (a copy of `begin` steps until it equals `end`).
std::size_t DataIteratorDistance(const VnGraphFileLib::ChDataIterator& begin, const VnGraphFileLib::ChDataIterator& end);

// The offset (ms) that takes `time` to the nearest multiple of the interval (capped at 60000 ms),
// a tie to the later one; 0 for an interval of 0 or -1.
std::int64_t SnapOffsetToInterval(std::int64_t time, std::int64_t interval);

// Context menus, at the current mouse position; before each (sub-)menu opens, the owner's
// OnInitMenuPopup runs.
// Tracks the menu and answers the command the user chose, 0 when the menu was dismissed.
unsigned int TrackContextMenu(CCmdTarget* owner, QMenu& menu);
// Shows the menu and runs the chosen command on the owner (OnCommand) after it closed; 1 when
// there is no menu to show, else 0.
int ShowContextMenu(CCmdTarget* owner, QMenu* menu);
// Tracks the sub-menu of menu 553's top-level item whose text is `name` (exact comparison of at
// most 255 characters) and answers the chosen command, 0 when dismissed; 1 when menu 553 cannot
// be loaded, 2 when no top-level item has the name (nothing is shown then). The menu's parent is
// the owner's window: the owner when it is a widget, else the widget the owner (a QObject) lives in.
unsigned int TrackContextMenuByName(CCmdTarget* owner, const QString& name);

// The property pane shows its empty grid again: its object window closed, the grid shown, the
// pane refreshed and, when it is visible, laid out again.
void ResetPropertyPane();

// Rows of the property pane's grids: name and description are the texts of the two strings, the
// row's data word is the name's id.
vngMFC::PGPString* NewPGPString(unsigned int nameId, unsigned int descriptionId);
// Spin range the whole int range.
vngMFC::PGPNumber* NewPGPNumber(unsigned int nameId, unsigned int descriptionId);
// Changed colours black (a changed colour row is not drawn in red), automatic colour -1 with the
// placeholder label "m_name_transparent_button" (the grid replaces or empties it), and the
// other-colours button "その他の色..." (string 2267) with the colour dialog.
vngMFC::PGPColor* NewPGPColor(unsigned int nameId, unsigned int descriptionId);
// The changed colours of every row of the grid, sub-items of groups at any depth, become black,
// so that the pane does not highlight changed values. Rows of other kinds are passed over.
void ResetPropertyGridSubItems(CMFCPropertyGridCtrl& grid);

// The date of the first control joined with the time of day of the second, as seconds on the
// display time line (the times the controls show, read as UTC); 0 when either holds no valid
// value.
std::int64_t GetDateTimeFromCtrls(const QDateEdit& date, const QTimeEdit& time);
