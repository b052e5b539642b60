/*
 * Builds a property pane over a list of graph axes and turns its edits into commands. AddRows,
 * called from Create, makes four groups of rows; Refresh dereferences those rows, so Create must
 * have run first, then copies the axes' values into them and shows only the rows that fit the
 * first axis's kind. OnPropertyChanged picks a command by the edited row's data id, leaving plain
 * settings to SettingCmd, and runs it through ExecuteCmd against the first axis. Refresh and the
 * edit handler both do nothing while the axes list is empty.
 */
#include "app/shell/PGCAxis.h"

#include "app/core/AppStuff.h"
#include "app/core/McrAxisCmds.h"
#include "app/core/ResourceDll.h"
#include "kits/propgrid/PGPColor.h"
#include "kits/propgrid/PGPDropDownList.h"
#include "kits/propgrid/PGPFontName.h"
#include "kits/propgrid/PGPNumber.h"
#include "kits/propgrid/PGPString.h"
#include "app/shell/PGPAppItems.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/AxisDrawer.h"
#include "core/graph/AxisInputBounds.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/AxisTitle.h"
#include "core/graph/AxisUnit.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/LabelFormatValue.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/edit/Cmd.h"

#include <algorithm>

namespace {

using vngGraph::Axis;
using AxisPtr = std::shared_ptr<Axis>;
namespace AxisStuff = vngGraph::AxisStuff;

// Row names by string id; each row's data word is its name's id.
enum : unsigned int {
    kGroupDisplay = 2182,
    kScaleLineVisible = 2211,
    kScrollbar = 2213,
    kCursorVisible = 2207,
    kDecimalPlaces = 2158,
    kRange = 2138,
    kRangeMax = 2134,
    kRangeMin = 2136,
    kRangeStart = 2133,
    kRangeEnd = 2132,
    kScaleType = 2464,
    kScaleValue = 2468,
    kScaleDate = 2481,
    kSubscaleType = 2466,
    kSubscaleValue = 2470,
    kSubscaleDate = 2483,
    kGroupTitle = 2181,
    kTitleVisible = 2209,
    kTitleText = 2140,
    kTitleFontName = 2144,
    kTitleFontStyle = 2148,
    kTitleFontSize = 2146,
    kTitleFontColor = 2142,
    kGroupLabel = 2179,
    kLabelFontName = 2126,
    kLabelFontStyle = 2130,
    kLabelFontSize = 2128,
    kLabelFontColor = 2124,
    kGroupUnit = 2576,
    kUnitVisible = 2577,
    kUnitText = 2576,
    kUnitFontName = 2578,
    kUnitFontStyle = 2579,
    kUnitFontSize = 2580,
    kUnitFontColor = 2581,
    kShown = 2582,
    kNotShown = 2583,
    kOtherColors = 2267,
    kTitle = 2358,
};

template <class Item, class... Args>
Item* Row(unsigned int id, Args... args)
{
    // Every row is built the same way: its loaded name, the extra arguments, an empty QString and
    // the id as data, so Row<PGPNumber>(kDecimalPlaces, 0) becomes PGPNumber(name, 0, QString(),
    // kDecimalPlaces).
    return new Item(LoadResString(id), args..., QString(), id);
}

vngMFC::PGPBool* Switch(unsigned int id)
{
    auto* row = Row<vngMFC::PGPBool>(id, false);
    // Two choices replace plain true and false: the shown text stands for 1 and the not-shown text
    // for 0, matching what Flag reports in Refresh.
    row->SetOptions({{LoadResString(kShown), 1}, {LoadResString(kNotShown), 0}});
    return row;
}

template <class Item>
Item* WithValue(Item* row, int value)
{
    // Gives a new row its starting value, which stays until the first Refresh reads the axis;
    // AddRows uses it for the scale types, with 2 and 0.
    row->SetValue(value);
    row->AcceptValue(false);
    return row;
}

// A colour row with the other-colours button.
vngMFC::PGPColor* Color(unsigned int id)
{
    auto* row = Row<vngMFC::PGPColor>(id, COLORREF(0));
    row->EnableOtherButton(LoadResString(kOtherColors));
    return row;
}

int Flag(bool set)
{
    return set ? 1 : 0;
}

}  // namespace

PGCAxis::PGCAxis(QWidget* parent) : PGCProperty(parent)
{
}

bool PGCAxis::Create(QWidget* parent)
{
    // Rows are added only when MakeWindow succeeds.
    if (MakeWindow(parent))
        AddRows();
    return true;
}

void PGCAxis::AddRows()
{
    auto* display = new CMFCPropertyGridProperty(LoadResString(kGroupDisplay));
    display->AddSubItem(m_scaleLineVisible = Switch(kScaleLineVisible));
    display->AddSubItem(m_scrollbar = Row<PGPAxisScrollbar>(kScrollbar));
    display->AddSubItem(m_cursorVisible = Switch(kCursorVisible));
    display->AddSubItem(m_decimalPlaces = Row<vngMFC::PGPNumber>(kDecimalPlaces, 0));
    // Decimal places are edited with a spin control limited to 0 through 6.
    m_decimalPlaces->EnableSpinControl(true, 0, 6);
    display->AddSubItem(m_range = Row<PGPAxisRange>(kRange, 0));
    display->AddSubItem(m_rangeMax = Row<PGPAxisRange>(kRangeMax, 1));
    display->AddSubItem(m_rangeMin = Row<PGPAxisRange>(kRangeMin, 2));
    display->AddSubItem(m_scaleType = WithValue(Row<PGPAxisScaleType>(kScaleType), 2));
    display->AddSubItem(m_scaleValue = Row<PGPAxisScaleValue>(kScaleValue));
    display->AddSubItem(m_scaleDate = Row<PGPAxisScaleDate>(kScaleDate));
    display->AddSubItem(m_subscaleType = WithValue(Row<PGPAxisScaleType>(kSubscaleType), 0));
    display->AddSubItem(m_subscaleValue = Row<PGPAxisScaleValue>(kSubscaleValue));
    display->AddSubItem(m_subscaleDate = Row<PGPAxisScaleDate>(kSubscaleDate));
    AddProperty(display);

    auto* title = new CMFCPropertyGridProperty(LoadResString(kGroupTitle));
    title->AddSubItem(m_titleVisible = Switch(kTitleVisible));
    title->AddSubItem(m_titleText = Row<PGPInputText>(kTitleText, QString()));
    m_titleText->allowEmpty = 0;
    title->AddSubItem(m_titleFontName = Row<vngMFC::PGPFontName>(kTitleFontName));
    title->AddSubItem(m_titleFontStyle = Row<vngMFC::PGPFontStyle>(kTitleFontStyle));
    title->AddSubItem(m_titleFontSize = Row<vngMFC::PGPFontSize>(kTitleFontSize));
    title->AddSubItem(m_titleFontColor = WithoutAutomaticColor(Color(kTitleFontColor)));
    AddProperty(title);

    auto* label = new CMFCPropertyGridProperty(LoadResString(kGroupLabel));
    label->AddSubItem(m_labelFontName = Row<vngMFC::PGPFontName>(kLabelFontName));
    label->AddSubItem(m_labelFontStyle = Row<vngMFC::PGPFontStyle>(kLabelFontStyle));
    label->AddSubItem(m_labelFontSize = Row<vngMFC::PGPFontSize>(kLabelFontSize));
    label->AddSubItem(m_labelFontColor = WithoutAutomaticColor(Color(kLabelFontColor)));
    AddProperty(label);

    // The unit group is kept as a member, unlike the other groups, because LayoutForKind hides it
    // on non-value axes.
    m_unitGroup = new CMFCPropertyGridProperty(LoadResString(kGroupUnit));
    m_unitGroup->AddSubItem(m_unitVisible = Switch(kUnitVisible));
    m_unitGroup->AddSubItem(m_unitText = Row<vngMFC::PGPString>(kUnitText, QString()));
    m_unitText->trimChars = QStringLiteral(" ");
    m_unitGroup->AddSubItem(m_unitFontName = Row<vngMFC::PGPFontName>(kUnitFontName));
    m_unitGroup->AddSubItem(m_unitFontStyle = Row<vngMFC::PGPFontStyle>(kUnitFontStyle));
    m_unitGroup->AddSubItem(m_unitFontSize = Row<vngMFC::PGPFontSize>(kUnitFontSize));
    m_unitGroup->AddSubItem(m_unitFontColor = WithoutAutomaticColor(Color(kUnitFontColor)));
    AddProperty(m_unitGroup);
}

QString PGCAxis::GetTitle() const
{
    return LoadResString(kTitle);
}

bool PGCAxis::IsValid() const
{
    // Only the first axis is checked: it must have a Graph as parent and still be in that graph's
    // X or Y axis list, chosen by its type, so an axis taken out of its graph makes the pane
    // invalid.
    if (axes.empty())
        return false;
    const AxisPtr& axis = axes.front();
    const auto* graph = dynamic_cast<const vngGraph::Graph*>(axis->GetParent());
    if (!graph)
        return false;
    const auto list = Axis::IsXType(axis->GetType()) ? vngGraph::GraphStuff::GetXAxes(*graph)
                                                     : vngGraph::GraphStuff::GetYAxes(*graph);
    return std::find(list.begin(), list.end(), axis) != list.end();
}

bool PGCAxis::ContainsTarget(const std::shared_ptr<vngGraph::Glyph>& target) const
{
    // Matches by pointer identity against every axis in the list, not only the first.
    return std::any_of(axes.begin(), axes.end(), [&target](const AxisPtr& axis) { return axis == target; });
}

void PGCAxis::Refresh()
{
    if (axes.empty())
        return;
    // The range rows are bound to the first axis alone, even when several axes are listed.
    for (PGPAxisRange* row : {m_range, m_rangeMax, m_rangeMin})
        row->SetAxis(axes.front());

    using IntOf = int (*)(const AxisPtr&);
    // Each pair joins a row to a reader that turns one axis's state into an int; FillRow gets the
    // whole axes list with that reader, and booleans pass through Flag as 1 or 0.
    const std::pair<vngMFC::PGPBase*, IntOf> numbers[] = {
        {m_scaleLineVisible, [](const AxisPtr& a) { return Flag(AxisStuff::IsScaleLineAxis(a)); }},
        {m_scrollbar, [](const AxisPtr& a) { return a->GetScrollBar()->GetViewMode(); }},
        {m_cursorVisible, [](const AxisPtr& a) { return Flag(a->GetAxisCursor()->IsVisible()); }},
        {m_decimalPlaces, AxisStuff::GetDecimalPlaces},
        {m_scaleType, [](const AxisPtr& a) { return a->GetAxisDrawer()->GetScaleDrawType(); }},
        {m_scaleDate, [](const AxisPtr& a) { return static_cast<int>(a->GetScaleBand()); }},
        {m_subscaleType, [](const AxisPtr& a) { return a->GetAxisDrawer()->GetSubscaleDrawType(); }},
        {m_subscaleDate, [](const AxisPtr& a) { return static_cast<int>(a->GetSubscaleBand()); }},
        {m_titleVisible, [](const AxisPtr& a) { return Flag(a->GetAxisTitle()->IsVisible()); }},
        {m_titleFontStyle, AxisStuff::GetTitleFontStyle},
        {m_titleFontSize, AxisStuff::GetTitleFontSize},
        {m_labelFontStyle, AxisStuff::GetLabelFontStyle},
        {m_labelFontSize, [](const AxisPtr& a) { return a->GetLabelDrawStr()->GetFontSize(); }},
        {m_unitVisible, [](const AxisPtr& a) { return Flag(a->GetUnit()->IsVisible()); }},
        {m_unitFontStyle, AxisStuff::GetUnitFontStyle},
        {m_unitFontSize, AxisStuff::GetUnitFontSize},
    };
    for (const auto& [row, read] : numbers)
        FillRow(*row, axes, read);
    // The interval rows read the band as GetScaleBand returns it, without the int cast the date
    // rows get, and so are filled outside the int table.
    FillRow(*m_scaleValue, axes, [](const AxisPtr& a) { return a->GetScaleBand(); });
    FillRow(*m_subscaleValue, axes, [](const AxisPtr& a) { return a->GetSubscaleBand(); });

    using TextOf = QString (*)(const AxisPtr&);
    const std::pair<vngMFC::PGPBase*, TextOf> texts[] = {
        {m_titleText, AxisStuff::GetTitleText},       {m_titleFontName, AxisStuff::GetTitleFontName},
        {m_labelFontName, AxisStuff::GetLabelFontName}, {m_unitText, AxisStuff::GetUnitText},
        {m_unitFontName, AxisStuff::GetUnitFontName},
    };
    for (const auto& [row, read] : texts)
        FillRow(*row, axes, read);

    using ColorOf = COLORREF (*)(const AxisPtr&);
    const std::pair<vngMFC::PGPColor*, ColorOf> colors[] = {
        {m_titleFontColor, AxisStuff::GetTitleFontColor},
        {m_labelFontColor, [](const AxisPtr& a) { return a->GetLabelDrawStr()->GetTextColor(); }},
        {m_unitFontColor, AxisStuff::GetUnitFontColor},
    };
    for (const auto& [row, read] : colors)
        FillColorRow(*row, axes, read);

    // A vertical axis type counts as a value axis; any other type gets the time layout.
    const bool valueAxis = Axis::IsVerticalType(axes.front()->GetType());
    // The fixed steps the first axis, which an edit changes, can label.
    for (PGPAxisScaleValue* row : {m_scaleValue, m_subscaleValue}) {
        // The smallest step differs between the main scale and the subscale and is taken from the
        // first axis; the largest is the same fixed bound for both.
        row->minimumStep = vngGraph::AxisInputBounds::MinimumStep(axes.front(), row == m_scaleValue);
        row->maximumStep = vngGraph::AxisInputBounds::kMaxStep;
    }
    LayoutForKind(valueAxis);
    // These calls come after the fills because RefreshScale reads the values just put into the
    // scale-type and decimal-places rows.
    RefreshScale(*m_scaleType, *m_scaleValue, *m_scaleDate, valueAxis);
    RefreshScale(*m_subscaleType, *m_subscaleValue, *m_subscaleDate, valueAxis);
    // Only the range and interval rows are redrawn here, the rows whose axis, bounds or label
    // format were just changed.
    for (CMFCPropertyGridProperty* row : std::initializer_list<CMFCPropertyGridProperty*>{
             m_range, m_rangeMax, m_rangeMin, m_scaleValue, m_subscaleValue})
        row->Redraw();
}

void PGCAxis::LayoutForKind(bool valueAxis)
{
    // A time axis runs from its start (the minimum) to its end (the maximum).
    m_rangeMax->SetName(LoadResString(valueAxis ? kRangeMax : kRangeStart), false);
    // displayKind swaps between 1 and 2 with the axis kind, so the max and min rows trade display
    // kinds on a time axis.
    m_rangeMax->displayKind = valueAxis ? 1 : 2;
    m_rangeMin->SetName(LoadResString(valueAxis ? kRangeMin : kRangeEnd), false);
    m_rangeMin->displayKind = valueAxis ? 2 : 1;
    // Decimal places and the unit group exist only for value axes and are hidden on the others.
    m_decimalPlaces->Show(valueAxis);
    m_unitGroup->Show(valueAxis);
}

void PGCAxis::RefreshScale(PGPAxisScaleType& type, PGPAxisScaleValue& number, PGPAxisScaleDate& date, bool valueAxis)
{
    // A scale type of 0 counts as not drawn, so both interval rows are hidden whatever the axis
    // kind.
    const bool drawn = type.GetValue().toInt() != 0;
    if (!number.labelFormat)
        number.labelFormat = std::make_shared<vngGraph::LabelFormatValue>();
    // It gets one more than the decimal-places row: a row value of 2 sets 3.
    number.labelFormat->SetDecimalPlaces(m_decimalPlaces->GetValue().toInt() + 1);
    // At most one of the two interval rows shows: the number row on value axes, the date row on
    // the others.
    number.Show(valueAxis && drawn);
    date.Show(!valueAxis && drawn);
}

void PGCAxis::OnPropertyChanged(CMFCPropertyGridProperty* prop)
{
    // With no axes an edit is dropped and no command runs.
    if (axes.empty())
        return;
    GuardEntry([this, prop] {
        // Every command targets the first axis only, even when the pane lists several.
        const AxisPtr& axis = axes.front();
        // The value is read as an int for all rows; rows that need text, a colour or a step read
        // their own in SettingCmd.
        const int value = prop->GetValue().toInt();
        std::shared_ptr<Cmd> command;
        switch (prop->GetData()) {
        // The switches also become the defaults of new axes: commands of their own.
        case kScaleLineVisible:
            command = std::make_shared<McrAxisSetScaleLineVisible>(axis, Flag(value != 0));
            break;
        case kScrollbar:
            command = std::make_shared<McrAxisSetScrollbarViewMode>(axis, value);
            break;
        case kCursorVisible:
            command = std::make_shared<McrAxisSetAxisCursorVisible>(axis, Flag(value != 0));
            break;
        case kTitleVisible:
            command = std::make_shared<McrAxisSetTitleVisible>(axis, Flag(value != 0));
            break;
        // The pane is refreshed at once: it shows or hides the interval rows, or brings the other
        // range rows up to date.
        case kScaleType:
            command = std::make_shared<McrAxisChangeProperty>(AxisStuff::CreateAxisCmdSetScaleDrawType(value, axis), 0);
            break;
        case kSubscaleType:
            command =
                std::make_shared<McrAxisChangeProperty>(AxisStuff::CreateAxisCmdSetSubscaleDrawType(value, axis), 0);
            break;
        case kRange:
        case kRangeMax:
        case kRangeMin: {
            // The cast holds because only range rows carry these three ids; the auto-range and
            // explicit range settings both go into one McrAxisChangeProperty, the range given as
            // the row's minimum and maximum.
            const auto* range = static_cast<const PGPAxisRange*>(prop);
            command = std::make_shared<McrAxisChangeProperty>(std::vector<std::shared_ptr<Cmd>>{
                AxisStuff::CreateAxisCmdSetAutoRange(range->whole, axis),
                AxisStuff::CreateAxisCmdSetAxisRange(axis, range->minimum, range->maximum)});
            break;
        }
        default:
            if (std::shared_ptr<Cmd> setting = SettingCmd(*prop, axis))
                command = std::make_shared<McrAxisChangeProperty>(setting, 1);
            break;
        }
        // No command, as for an emptied unit text or an unknown row, means nothing runs.
        if (command)
            ExecuteCmd(true, command);
    });
}

std::shared_ptr<Cmd> PGCAxis::SettingCmd(CMFCPropertyGridProperty& prop, const std::shared_ptr<vngGraph::Axis>& axis)
{
    const QString text = prop.GetValue().toString();
    const int value = prop.GetValue().toInt();
    // The colour is read only when called, since the cast to PGPColor holds just for the colour
    // rows.
    const auto color = [&prop] { return static_cast<vngMFC::PGPColor&>(prop).GetColor(); };
    // A fixed number step above 0; anything else is automatic.
    const auto interval = [&prop] {
        const double step = prop.GetValue().toDouble();
        // A step of 0.5 stays 0.5, while 0 or -2 become -1.
        return step > 0 ? step : -1.0;
    };
    switch (prop.GetData()) {
    case kDecimalPlaces:
        return AxisStuff::CreateAxisCmdSetDecimalPlaces(value, axis);
    case kScaleValue:
        return AxisStuff::CreateAxisCmdSetScaleInterval(axis, interval());
    case kScaleDate:
        // Date intervals pass the row's int value directly, with no automatic case made from it
        // here.
        return AxisStuff::CreateAxisCmdSetScaleInterval(axis, value);
    case kSubscaleValue:
        return AxisStuff::CreateAxisCmdSetSubscaleInterval(axis, interval());
    case kSubscaleDate:
        return AxisStuff::CreateAxisCmdSetSubscaleInterval(axis, value);
    case kTitleText:
        return AxisStuff::CreateAxisCmdSetTitleText(text, axis);
    case kTitleFontName:
        return AxisStuff::CreateAxisCmdSetTitleFontName(text, axis);
    case kTitleFontStyle:
        return AxisStuff::CreateAxisCmdSetTitleFontStyle(value, axis);
    case kTitleFontSize:
        return AxisStuff::CreateAxisCmdSetTitleFontSize(value, axis);
    case kTitleFontColor:
        return AxisStuff::CreateAxisCmdSetTitleFontColor(color(), axis);
    case kLabelFontName:
        return AxisStuff::CreateAxisCmdSetLabelFontName(text, axis);
    case kLabelFontStyle:
        return AxisStuff::CreateAxisCmdSetLabelFontStyle(value, axis);
    case kLabelFontSize:
        return AxisStuff::CreateAxisCmdSetLabelFontSize(value, axis);
    case kLabelFontColor:
        return AxisStuff::CreateAxisCmdSetLabelFontColor(color(), axis);
    case kUnitVisible:
        return AxisStuff::CreateAxisCmdSetUnitVisible(Flag(value != 0), axis);
    case kUnitText:
        // An axis keeps a unit: an emptied row shows the unit again.
        if (text.isEmpty()) {
            // Returning null makes OnPropertyChanged run nothing.
            prop.ResetOriginalValue();
            return nullptr;
        }
        return AxisStuff::CreateAxisCmdSetUnitText(text, axis);
    case kUnitFontName:
        return AxisStuff::CreateAxisCmdSetUnitFontName(text, axis);
    case kUnitFontStyle:
        return AxisStuff::CreateAxisCmdSetUnitFontStyle(value, axis);
    case kUnitFontSize:
        return AxisStuff::CreateAxisCmdSetUnitFontSize(value, axis);
    case kUnitFontColor:
        return AxisStuff::CreateAxisCmdSetUnitFontColor(color(), axis);
    default:
        // Any other id yields no command.
        return nullptr;
    }
}
