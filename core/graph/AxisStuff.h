#pragma once

#include "platform/draw/GdiTypes.h"

#include <QString>

#include <memory>

class Cmd;

namespace vngGraph {

class Axis;

// Reads one setting of an axis and builds the undoable command that changes one setting, for the
// axis property grid, the axis context menu, the macro commands and the channel-to-axis matching.
// Keeps no state; every getter reads the axis at the moment of the call (the axis must not be
// null). Creators return a new command, not yet done. Most creators take the value first and the
// axis second; those with doubles take the axis first.
//
// Font style: 0 regular, 1 italic, 2 bold (weight exactly 700), 3 bold italic. Font size: minus
// the font height (a cell height reads as a negative size).
namespace AxisStuff {

// Decimal places of the axis' number format; 0 when its format is no LabelFormatValue.
int GetDecimalPlaces(const std::shared_ptr<Axis>& axis);

QString GetTitleText(const std::shared_ptr<Axis>& axis);
QString GetTitleFontName(const std::shared_ptr<Axis>& axis);
int GetTitleFontStyle(const std::shared_ptr<Axis>& axis);
int GetTitleFontSize(const std::shared_ptr<Axis>& axis);
COLORREF GetTitleFontColor(const std::shared_ptr<Axis>& axis);

QString GetLabelFontName(const std::shared_ptr<Axis>& axis);
int GetLabelFontStyle(const std::shared_ptr<Axis>& axis);

// True when the axis is the X axis or the Y axis whose labels the graph's grid lines follow;
// false for an axis whose parent is not a graph.
bool IsScaleLineAxis(const std::shared_ptr<Axis>& axis);

// The unit caption's text without the runs of '[' and ']' at its two ends.
QString GetUnitText(const std::shared_ptr<Axis>& axis);
QString GetUnitFontName(const std::shared_ptr<Axis>& axis);
int GetUnitFontStyle(const std::shared_ptr<Axis>& axis);
int GetUnitFontSize(const std::shared_ptr<Axis>& axis);
COLORREF GetUnitFontColor(const std::shared_ptr<Axis>& axis);

std::shared_ptr<Cmd> CreateAxisCmdSetAxisRange(const std::shared_ptr<Axis>& axis, double minimum,
                                               double maximum);
std::shared_ptr<Cmd> CreateAxisCmdSetAutoRange(int autoRange, const std::shared_ptr<Axis>& axis);
std::shared_ptr<Cmd> CreateAxisCmdSetDecimalPlaces(int decimalPlaces,
                                                   const std::shared_ptr<Axis>& axis);
std::shared_ptr<Cmd> CreateAxisCmdSetAxisCursorVisible(int visible,
                                                       const std::shared_ptr<Axis>& axis);
// mode: 0, 1 or 2, else SeriousError "AxisStuff" 433. The command targets the axis' scroll bar.
std::shared_ptr<Cmd> CreateScrollBarCmdSetViewMode(int mode, const std::shared_ptr<Axis>& axis);
// type: 0 to 3, else SeriousError "AxisStuff" 467.
std::shared_ptr<Cmd> CreateAxisCmdSetScaleDrawType(int type, const std::shared_ptr<Axis>& axis);
std::shared_ptr<Cmd> CreateAxisCmdSetScaleInterval(const std::shared_ptr<Axis>& axis,
                                                   double interval);
// type: 0 to 3, else SeriousError "AxisStuff" 512.
std::shared_ptr<Cmd> CreateAxisCmdSetSubscaleDrawType(int type,
                                                      const std::shared_ptr<Axis>& axis);
std::shared_ptr<Cmd> CreateAxisCmdSetSubscaleInterval(const std::shared_ptr<Axis>& axis,
                                                      double interval);
std::shared_ptr<Cmd> CreateAxisCmdSetTitleVisible(int visible, const std::shared_ptr<Axis>& axis);
std::shared_ptr<Cmd> CreateAxisCmdSetTitleText(const QString& text,
                                               const std::shared_ptr<Axis>& axis);
std::shared_ptr<Cmd> CreateAxisCmdSetTitleFontName(const QString& name,
                                                   const std::shared_ptr<Axis>& axis);
std::shared_ptr<Cmd> CreateAxisCmdSetTitleFontStyle(int style, const std::shared_ptr<Axis>& axis);
std::shared_ptr<Cmd> CreateAxisCmdSetTitleFontSize(int size, const std::shared_ptr<Axis>& axis);
std::shared_ptr<Cmd> CreateAxisCmdSetTitleFontColor(COLORREF color,
                                                    const std::shared_ptr<Axis>& axis);
std::shared_ptr<Cmd> CreateAxisCmdSetLabelFontName(const QString& name,
                                                   const std::shared_ptr<Axis>& axis);
std::shared_ptr<Cmd> CreateAxisCmdSetLabelFontStyle(int style, const std::shared_ptr<Axis>& axis);
std::shared_ptr<Cmd> CreateAxisCmdSetLabelFontSize(int size, const std::shared_ptr<Axis>& axis);
std::shared_ptr<Cmd> CreateAxisCmdSetLabelFontColor(COLORREF color,
                                                    const std::shared_ptr<Axis>& axis);
std::shared_ptr<Cmd> CreateAxisCmdSetDisplayRange(const std::shared_ptr<Axis>& axis,
                                                  double minimum, double maximum);
std::shared_ptr<Cmd> CreateAxisCmdFit(const std::shared_ptr<Axis>& axis);
// visible: nonzero makes the graph's grid lines follow the axis on its side, 0 removes the grid
// lines of that side.
std::shared_ptr<Cmd> CreateAxisCmdSetGraphScaleLineVisible(int visible,
                                                           const std::shared_ptr<Axis>& axis);
std::shared_ptr<Cmd> CreateAxisCmdSetUnitVisible(int visible, const std::shared_ptr<Axis>& axis);
std::shared_ptr<Cmd> CreateAxisCmdSetUnitText(const QString& text,
                                              const std::shared_ptr<Axis>& axis);
std::shared_ptr<Cmd> CreateAxisCmdSetUnitFontName(const QString& name,
                                                  const std::shared_ptr<Axis>& axis);
std::shared_ptr<Cmd> CreateAxisCmdSetUnitFontStyle(int style, const std::shared_ptr<Axis>& axis);
std::shared_ptr<Cmd> CreateAxisCmdSetUnitFontSize(int size, const std::shared_ptr<Axis>& axis);
std::shared_ptr<Cmd> CreateAxisCmdSetUnitFontColor(COLORREF color,
                                                   const std::shared_ptr<Axis>& axis);

} // namespace AxisStuff
} // namespace vngGraph
