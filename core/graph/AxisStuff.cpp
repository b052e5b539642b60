/*
 * Reads the settings of an axis through its title, its unit caption, its label drawer and its
 * number format, and turns each setting change into a new command object that the caller runs
 * later. The getters cache nothing, so each call sees the axis as it is at that moment. Font name,
 * style, size and color of a caption come from that caption's GdiDrawStr drawer. The creators only
 * construct the command. Three of them check an integer range first and throw SeriousError before
 * any command exists. The view-mode command is built on the axis' scroll bar, not on the axis
 * itself.
 */
#include "core/graph/AxisStuff.h"

#include "core/base/SeriousError.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisTitle.h"
#include "core/graph/AxisUnit.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphScaleLine.h"
#include "core/graph/LabelFormatValue.h"
#include "core/graph/edit/AxisCmdSetGraphScaleLineVisible.h"
#include "core/graph/edit/AxisRangeCmds.h"
#include "core/graph/edit/AxisSetterCmds.h"
#include "core/graph/edit/ScrollBarCmdSetViewMode.h"

namespace vngGraph::AxisStuff {
namespace {

// Dereferences the title's drawer without a check, so the axis must have a title and the title
// must have a drawer.
GdiDrawStr& TitleDrawer(const std::shared_ptr<Axis>& axis)
{
    return *axis->GetAxisTitle()->GetDrawer();
}

// Same rule as TitleDrawer: the unit caption and its drawer must both exist.
GdiDrawStr& UnitDrawer(const std::shared_ptr<Axis>& axis)
{
    return *axis->GetUnit()->GetDrawer();
}

// Only the two square brackets count, so spaces or parentheses at the ends of a unit text are kept
// by GetUnitText.
bool IsBracket(QChar c)
{
    return c == u'[' || c == u']';
}

} // namespace

// A null format from GetLabelFormatValue gives 0 places.
int GetDecimalPlaces(const std::shared_ptr<Axis>& axis)
{
    const std::shared_ptr<LabelFormatValue> format = axis->GetLabelFormatValue();
    return format ? format->GetDecimalPlaces() : 0;
}

// The dynamic_cast answers null for any parent that is not a Graph. A graph without a scale line
// also gives false. The axes are compared by shared_ptr identity, so another axis with equal
// settings does not match.
bool IsScaleLineAxis(const std::shared_ptr<Axis>& axis)
{
    const auto* graph = dynamic_cast<const Graph*>(axis->GetParent());
    if (graph == nullptr || !graph->GetScaleLine())
        return false;
    const GraphScaleLine& scaleLine = *graph->GetScaleLine();
    return scaleLine.GetAxisX() == axis || scaleLine.GetAxisY() == axis;
}

QString GetTitleText(const std::shared_ptr<Axis>& axis)
{
    return axis->GetAxisTitle()->GetText();
}

QString GetTitleFontName(const std::shared_ptr<Axis>& axis)
{
    return TitleDrawer(axis).GetFontName();
}

int GetTitleFontStyle(const std::shared_ptr<Axis>& axis)
{
    return TitleDrawer(axis).GetFontStyle();
}

int GetTitleFontSize(const std::shared_ptr<Axis>& axis)
{
    return TitleDrawer(axis).GetFontSize();
}

COLORREF GetTitleFontColor(const std::shared_ptr<Axis>& axis)
{
    return TitleDrawer(axis).GetTextColor();
}

// The label drawer is taken as always present; unlike the title and unit getters there is no size
// or color getter here.
QString GetLabelFontName(const std::shared_ptr<Axis>& axis)
{
    return axis->GetLabelDrawStr()->GetFontName();
}

int GetLabelFontStyle(const std::shared_ptr<Axis>& axis)
{
    return axis->GetLabelDrawStr()->GetFontStyle();
}

// Only whole runs of brackets at the two ends go, and inner ones stay: "[[mV]]" gives "mV" and
// "[a]b]" gives "a]b".
QString GetUnitText(const std::shared_ptr<Axis>& axis)
{
    const QString& text = axis->GetUnit()->GetText();
    qsizetype begin = 0;
    qsizetype end = text.size();
    // The first loop can reach end, as with "[[]]". Then begin == end, the second loop does
    // nothing and the result is empty.
    while (begin < end && IsBracket(text[begin]))
        ++begin;
    while (end > begin && IsBracket(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QString GetUnitFontName(const std::shared_ptr<Axis>& axis)
{
    return UnitDrawer(axis).GetFontName();
}

int GetUnitFontStyle(const std::shared_ptr<Axis>& axis)
{
    return UnitDrawer(axis).GetFontStyle();
}

int GetUnitFontSize(const std::shared_ptr<Axis>& axis)
{
    return UnitDrawer(axis).GetFontSize();
}

COLORREF GetUnitFontColor(const std::shared_ptr<Axis>& axis)
{
    return UnitDrawer(axis).GetTextColor();
}

// Minimum and maximum are handed on as given, with no ordering check at this point.
std::shared_ptr<Cmd> CreateAxisCmdSetAxisRange(const std::shared_ptr<Axis>& axis, double minimum,
                                               double maximum)
{
    return std::make_shared<AxisCmdSetAxisRange>(axis, minimum, maximum);
}

// The parameters are in the opposite order to the command's constructor, which takes the axis
// first.
std::shared_ptr<Cmd> CreateAxisCmdSetAutoRange(int autoRange, const std::shared_ptr<Axis>& axis)
{
    return std::make_shared<AxisCmdSetAutoRange>(axis, autoRange);
}

std::shared_ptr<Cmd> CreateAxisCmdSetDecimalPlaces(int decimalPlaces,
                                                   const std::shared_ptr<Axis>& axis)
{
    return std::make_shared<AxisCmdSetDecimalPlaces>(axis, decimalPlaces);
}

std::shared_ptr<Cmd> CreateAxisCmdSetAxisCursorVisible(int visible,
                                                       const std::shared_ptr<Axis>& axis)
{
    return std::make_shared<AxisCmdSetAxisCursorVisible>(axis, visible);
}

std::shared_ptr<Cmd> CreateScrollBarCmdSetViewMode(int mode, const std::shared_ptr<Axis>& axis)
{
    // The mode is checked before the scroll bar is fetched. Out of range, for example 3 or -1, it
    // throws and builds no command.
    if (mode < 0 || mode > 2)
        throw SeriousError("AxisStuff", 433);
    // The command holds the scroll bar that GetScrollBar returns now, so a later change of the
    // axis' scroll bar does not affect it.
    return std::make_shared<ScrollBarCmdSetViewMode>(axis->GetScrollBar(), mode);
}

std::shared_ptr<Cmd> CreateAxisCmdSetScaleDrawType(int type, const std::shared_ptr<Axis>& axis)
{
    // Accepts 0, 1, 2 and 3; 4 throws code 467.
    if (type < 0 || type > 3)
        throw SeriousError("AxisStuff", 467);
    return std::make_shared<AxisCmdSetScaleDrawType>(axis, type);
}

std::shared_ptr<Cmd> CreateAxisCmdSetScaleInterval(const std::shared_ptr<Axis>& axis,
                                                   double interval)
{
    // The interval is passed on unchecked; any limits on zero or negative values would lie in the
    // command.
    return std::make_shared<AxisCmdSetScaleInterval>(axis, interval);
}

std::shared_ptr<Cmd> CreateAxisCmdSetSubscaleDrawType(int type,
                                                      const std::shared_ptr<Axis>& axis)
{
    // Same range as the main scale draw type but with its own error code, so the thrown code shows
    // which setter failed.
    if (type < 0 || type > 3)
        throw SeriousError("AxisStuff", 512);
    return std::make_shared<AxisCmdSetSubscaleDrawType>(axis, type);
}

std::shared_ptr<Cmd> CreateAxisCmdSetSubscaleInterval(const std::shared_ptr<Axis>& axis,
                                                      double interval)
{
    // Like the scale interval, handed to the command unchecked.
    return std::make_shared<AxisCmdSetSubscaleInterval>(axis, interval);
}

// visible is an int, handed on unchanged; any nonzero value reaches the command as given.
std::shared_ptr<Cmd> CreateAxisCmdSetTitleVisible(int visible, const std::shared_ptr<Axis>& axis)
{
    return std::make_shared<AxisCmdSetTitleVisible>(axis, visible);
}

std::shared_ptr<Cmd> CreateAxisCmdSetTitleText(const QString& text,
                                               const std::shared_ptr<Axis>& axis)
{
    return std::make_shared<AxisCmdSetTitleText>(axis, text);
}

std::shared_ptr<Cmd> CreateAxisCmdSetTitleFontName(const QString& name,
                                                   const std::shared_ptr<Axis>& axis)
{
    return std::make_shared<AxisCmdSetTitleFontName>(axis, name);
}

std::shared_ptr<Cmd> CreateAxisCmdSetTitleFontStyle(int style, const std::shared_ptr<Axis>& axis)
{
    return std::make_shared<AxisCmdSetTitleFontStyle>(axis, style);
}

std::shared_ptr<Cmd> CreateAxisCmdSetTitleFontSize(int size, const std::shared_ptr<Axis>& axis)
{
    return std::make_shared<AxisCmdSetTitleFontSize>(axis, size);
}

std::shared_ptr<Cmd> CreateAxisCmdSetTitleFontColor(COLORREF color,
                                                    const std::shared_ptr<Axis>& axis)
{
    return std::make_shared<AxisCmdSetTitleFontColor>(axis, color);
}

std::shared_ptr<Cmd> CreateAxisCmdSetLabelFontName(const QString& name,
                                                   const std::shared_ptr<Axis>& axis)
{
    return std::make_shared<AxisCmdSetLabelFontName>(axis, name);
}

std::shared_ptr<Cmd> CreateAxisCmdSetLabelFontStyle(int style, const std::shared_ptr<Axis>& axis)
{
    return std::make_shared<AxisCmdSetLabelFontStyle>(axis, style);
}

std::shared_ptr<Cmd> CreateAxisCmdSetLabelFontSize(int size, const std::shared_ptr<Axis>& axis)
{
    return std::make_shared<AxisCmdSetLabelFontSize>(axis, size);
}

std::shared_ptr<Cmd> CreateAxisCmdSetLabelFontColor(COLORREF color,
                                                    const std::shared_ptr<Axis>& axis)
{
    return std::make_shared<AxisCmdSetLabelFontColor>(axis, color);
}

// Unlike the axis range, this goes to AxisCmdSetDisplayRange; both take minimum and maximum in
// this order.
std::shared_ptr<Cmd> CreateAxisCmdSetDisplayRange(const std::shared_ptr<Axis>& axis,
                                                  double minimum, double maximum)
{
    return std::make_shared<AxisCmdSetDisplayRange>(axis, minimum, maximum);
}

// Takes no value: the command gets only the axis.
std::shared_ptr<Cmd> CreateAxisCmdFit(const std::shared_ptr<Axis>& axis)
{
    return std::make_shared<AxisCmdFit>(axis);
}

// The command is built on the axis alone; which side's grid lines change is left to the command.
std::shared_ptr<Cmd> CreateAxisCmdSetGraphScaleLineVisible(int visible,
                                                           const std::shared_ptr<Axis>& axis)
{
    return std::make_shared<AxisCmdSetGraphScaleLineVisible>(axis, visible);
}

std::shared_ptr<Cmd> CreateAxisCmdSetUnitVisible(int visible, const std::shared_ptr<Axis>& axis)
{
    return std::make_shared<AxisCmdSetUnitVisible>(axis, visible);
}

// The text is passed as typed. Any brackets stay, even though GetUnitText strips them when
// reading.
std::shared_ptr<Cmd> CreateAxisCmdSetUnitText(const QString& text,
                                              const std::shared_ptr<Axis>& axis)
{
    return std::make_shared<AxisCmdSetUnitText>(axis, text);
}

std::shared_ptr<Cmd> CreateAxisCmdSetUnitFontName(const QString& name,
                                                  const std::shared_ptr<Axis>& axis)
{
    return std::make_shared<AxisCmdSetUnitFontName>(axis, name);
}

std::shared_ptr<Cmd> CreateAxisCmdSetUnitFontStyle(int style, const std::shared_ptr<Axis>& axis)
{
    return std::make_shared<AxisCmdSetUnitFontStyle>(axis, style);
}

std::shared_ptr<Cmd> CreateAxisCmdSetUnitFontSize(int size, const std::shared_ptr<Axis>& axis)
{
    return std::make_shared<AxisCmdSetUnitFontSize>(axis, size);
}

std::shared_ptr<Cmd> CreateAxisCmdSetUnitFontColor(COLORREF color,
                                                   const std::shared_ptr<Axis>& axis)
{
    return std::make_shared<AxisCmdSetUnitFontColor>(axis, color);
}

} // namespace vngGraph::AxisStuff
