#pragma once

#include "core/graph/edit/SetterCmd.h"
#include "platform/draw/GdiTypes.h"

#include <QString>

#include <memory>

namespace vngGraph {

class Axis;

// The one-property setters of an axis (SetterCmd). The target is always the axis, also when the
// property lives on one of its parts (title, unit, drawer, cursor, label format, text drawers);
// the part is looked up from the axis at every read and write. Each class names the property it
// writes and what a stored change notifies. Flags are BOOL ints: any nonzero value sets.

// The automatic-range flag. Axis::SetAutoRange: Invalidate (0x4) on the axis.
class AxisCmdSetAutoRange final : public SetterCmd<AxisCmdSetAutoRange, Axis, int> {
public:
    AxisCmdSetAutoRange(std::shared_ptr<Axis> axis, int autoRange);
    static int Read(const Axis& axis);
    static void Write(Axis& axis, const int& autoRange);
};

// Decimal places of the tick labels, through LabelFormatValue::SetDecimalPlaces (which notifies
// with 0x4). Applies only while the label format is a LabelFormatValue: on a time axis the command
// is not effective, and Execute and Undo change nothing.
class AxisCmdSetDecimalPlaces final : public SetterCmd<AxisCmdSetDecimalPlaces, Axis, int> {
public:
    AxisCmdSetDecimalPlaces(std::shared_ptr<Axis> axis, int decimalPlaces);
    static bool Applies(const Axis& axis);
    static int Read(const Axis& axis);
    static void Write(Axis& axis, const int& decimalPlaces);
};

// The visible bit of the axis cursor, set or cleared directly. Every write, changed or not,
// notifies the cursor's observers with 0x40 (the cursor as sender); the cursor's own flag word
// gets no 0x40.
class AxisCmdSetAxisCursorVisible final
    : public SetterCmd<AxisCmdSetAxisCursorVisible, Axis, int> {
public:
    AxisCmdSetAxisCursorVisible(std::shared_ptr<Axis> axis, int visible);
    static int Read(const Axis& axis);
    static void Write(Axis& axis, const int& visible);
};

// Tick mark draw types of the axis drawer (0 none, 1 inside, 2 outside, 3 cross). A stored change
// notifies the drawer's observers with 0x2.
class AxisCmdSetScaleDrawType final : public SetterCmd<AxisCmdSetScaleDrawType, Axis, int> {
public:
    AxisCmdSetScaleDrawType(std::shared_ptr<Axis> axis, int type);
    static int Read(const Axis& axis);
    static void Write(Axis& axis, const int& type);
};

class AxisCmdSetSubscaleDrawType final : public SetterCmd<AxisCmdSetSubscaleDrawType, Axis, int> {
public:
    AxisCmdSetSubscaleDrawType(std::shared_ptr<Axis> axis, int type);
    static int Read(const Axis& axis);
    static void Write(Axis& axis, const int& type);
};

// Fixed main tick step (0 = automatic). Axis::SetScaleBand: Invalidate (0x44) on the axis.
class AxisCmdSetScaleInterval final : public SetterCmd<AxisCmdSetScaleInterval, Axis, double> {
public:
    AxisCmdSetScaleInterval(std::shared_ptr<Axis> axis, double interval);
    static double Read(const Axis& axis);
    static void Write(Axis& axis, const double& interval);
};

// Fixed sub tick step (0 = automatic). Axis::SetSubscaleBand: Invalidate (0x4) on the axis.
class AxisCmdSetSubscaleInterval final
    : public SetterCmd<AxisCmdSetSubscaleInterval, Axis, double> {
public:
    AxisCmdSetSubscaleInterval(std::shared_ptr<Axis> axis, double interval);
    static double Read(const Axis& axis);
    static void Write(Axis& axis, const double& interval);
};

// The visible bit of the title (resp. unit) caption, set or cleared directly. Every write,
// changed or not, gives the caption Update (no sender, 0x40), that is Invalidate (0x40).
class AxisCmdSetTitleVisible final : public SetterCmd<AxisCmdSetTitleVisible, Axis, int> {
public:
    AxisCmdSetTitleVisible(std::shared_ptr<Axis> axis, int visible);
    static int Read(const Axis& axis);
    static void Write(Axis& axis, const int& visible);
};

class AxisCmdSetUnitVisible final : public SetterCmd<AxisCmdSetUnitVisible, Axis, int> {
public:
    AxisCmdSetUnitVisible(std::shared_ptr<Axis> axis, int visible);
    static int Read(const Axis& axis);
    static void Write(Axis& axis, const int& visible);
};

// The title caption's text (case-sensitive). GlyphText::SetText: Invalidate (0x4) on the title.
class AxisCmdSetTitleText final : public SetterCmd<AxisCmdSetTitleText, Axis, QString> {
public:
    AxisCmdSetTitleText(std::shared_ptr<Axis> axis, const QString& text);
    static QString Read(const Axis& axis);
    static void Write(Axis& axis, const QString& text);
};

// The unit caption shows its text in square brackets. The value is the text without them: Read
// strips every leading and trailing '[' and ']'; Write stores "[" + text + "]" when that differs
// from the caption's text and then Invalidate (0x4) on the unit. So an undo writes the old text in
// brackets, also when it had none before.
class AxisCmdSetUnitText final : public SetterCmd<AxisCmdSetUnitText, Axis, QString> {
public:
    AxisCmdSetUnitText(std::shared_ptr<Axis> axis, const QString& text);
    static QString Read(const Axis& axis);
    static void Write(Axis& axis, const QString& text);
};

// Font settings of the three text drawers of an axis: the title caption's, the tick labels'
// (Axis::GetLabelDrawStr) and the unit caption's.
//   Name:  GdiDrawStr::SetFontName (at most 31 characters kept); a changed face rebuilds the font.
//          A name longer than 31 characters never equals the stored face, so setting it again is
//          effective but changes nothing.
//   Style: 0 regular, 1 italic, 2 bold, 3 bold italic (bold = weight exactly 700); a different
//          style sets weight 700 or 400 and italic, then rebuilds the font.
//   Size:  minus the font height; a different size sets the height and rebuilds the font.
//   Color: the text colour; a change notifies the drawer's observers with 0x2.
// The font rebuild (GdiDrawStr::RecreateFont) makes the font again from the description, reads
// it back and notifies the drawer's observers with 0x4.
class AxisCmdSetTitleFontName final : public SetterCmd<AxisCmdSetTitleFontName, Axis, QString> {
public:
    AxisCmdSetTitleFontName(std::shared_ptr<Axis> axis, const QString& name);
    static QString Read(const Axis& axis);
    static void Write(Axis& axis, const QString& name);
};

class AxisCmdSetTitleFontStyle final : public SetterCmd<AxisCmdSetTitleFontStyle, Axis, int> {
public:
    AxisCmdSetTitleFontStyle(std::shared_ptr<Axis> axis, int style);
    static int Read(const Axis& axis);
    static void Write(Axis& axis, const int& style);
};

class AxisCmdSetTitleFontSize final : public SetterCmd<AxisCmdSetTitleFontSize, Axis, int> {
public:
    AxisCmdSetTitleFontSize(std::shared_ptr<Axis> axis, int size);
    static int Read(const Axis& axis);
    static void Write(Axis& axis, const int& size);
};

class AxisCmdSetTitleFontColor final
    : public SetterCmd<AxisCmdSetTitleFontColor, Axis, COLORREF> {
public:
    AxisCmdSetTitleFontColor(std::shared_ptr<Axis> axis, COLORREF color);
    static COLORREF Read(const Axis& axis);
    static void Write(Axis& axis, const COLORREF& color);
};

class AxisCmdSetLabelFontName final : public SetterCmd<AxisCmdSetLabelFontName, Axis, QString> {
public:
    AxisCmdSetLabelFontName(std::shared_ptr<Axis> axis, const QString& name);
    static QString Read(const Axis& axis);
    static void Write(Axis& axis, const QString& name);
};

class AxisCmdSetLabelFontStyle final : public SetterCmd<AxisCmdSetLabelFontStyle, Axis, int> {
public:
    AxisCmdSetLabelFontStyle(std::shared_ptr<Axis> axis, int style);
    static int Read(const Axis& axis);
    static void Write(Axis& axis, const int& style);
};

class AxisCmdSetLabelFontSize final : public SetterCmd<AxisCmdSetLabelFontSize, Axis, int> {
public:
    AxisCmdSetLabelFontSize(std::shared_ptr<Axis> axis, int size);
    static int Read(const Axis& axis);
    static void Write(Axis& axis, const int& size);
};

class AxisCmdSetLabelFontColor final
    : public SetterCmd<AxisCmdSetLabelFontColor, Axis, COLORREF> {
public:
    AxisCmdSetLabelFontColor(std::shared_ptr<Axis> axis, COLORREF color);
    static COLORREF Read(const Axis& axis);
    static void Write(Axis& axis, const COLORREF& color);
};

class AxisCmdSetUnitFontName final : public SetterCmd<AxisCmdSetUnitFontName, Axis, QString> {
public:
    AxisCmdSetUnitFontName(std::shared_ptr<Axis> axis, const QString& name);
    static QString Read(const Axis& axis);
    static void Write(Axis& axis, const QString& name);
};

class AxisCmdSetUnitFontStyle final : public SetterCmd<AxisCmdSetUnitFontStyle, Axis, int> {
public:
    AxisCmdSetUnitFontStyle(std::shared_ptr<Axis> axis, int style);
    static int Read(const Axis& axis);
    static void Write(Axis& axis, const int& style);
};

class AxisCmdSetUnitFontSize final : public SetterCmd<AxisCmdSetUnitFontSize, Axis, int> {
public:
    AxisCmdSetUnitFontSize(std::shared_ptr<Axis> axis, int size);
    static int Read(const Axis& axis);
    static void Write(Axis& axis, const int& size);
};

class AxisCmdSetUnitFontColor final : public SetterCmd<AxisCmdSetUnitFontColor, Axis, COLORREF> {
public:
    AxisCmdSetUnitFontColor(std::shared_ptr<Axis> axis, COLORREF color);
    static COLORREF Read(const Axis& axis);
    static void Write(Axis& axis, const COLORREF& color);
};

} // namespace vngGraph
