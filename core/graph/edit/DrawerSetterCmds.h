#pragma once

#include "core/graph/GdiDrawLine.h"
#include "core/graph/Glyph.h"
#include "core/graph/edit/SetterCmd.h"
#include "platform/draw/GdiTypes.h"

#include <QString>

#include <memory>
#include <utility>

namespace vngGraph {

class GdiDrawRect;
class GdiDrawStr;

// The drawer rules: how one property of a frame-and-back drawer (GdiDrawRect), a text drawer
// (GdiDrawStr) or a line drawer (GdiDrawLine) is read, normalised and written. They are written
// once here and shared by every family of setters whose targets hold such a drawer (the legend,
// the data pop-up, text boxes, lines and balloons), and by the axis' font setters.
//
// Every rule writes only a value that differs from the drawer's and then notifies the drawer's
// observers: FlagRedraw (0x2) for colours, frame, back and line, FlagLayout (0x4) for the font and
// the text alignment. A value is normalised to what the drawer would store before it is compared,
// so that a setter that would change nothing is not effective:
//   frame width   0 or less is 0 (the null pen)
//   shadow depth  a negative depth is 0
//   back angle    GdiDrawRect::NormalizeBackAngle (-1 is 359, 361 is 1, 720 is 0, 360 stays)
//   face name     cut to 31 characters
//   font style    bit 0x1 italic, bit 0x2 bold (weight 700, else 400); a weight other than 700
//                 reads as not bold
//   line end      the low byte of the value (300 is 44)
// A font change re-creates the font from the stored description and reads the description back
// (GdiDrawStr::RecreateFont), which notifies FlagLayout.

// The corner ellipse of a rounded frame.
struct RoundSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const RoundSize&, const RoundSize&) = default;
};

// The whole back of a frame-and-back drawer.
struct BackSetting {
    int gradation = 0; // nonzero: a gradation from colour 1 to colour 2
    COLORREF color1 = 0;
    COLORREF color2 = 0;
    int angle = 0; // degrees of the gradation
    friend bool operator==(const BackSetting&, const BackSetting&) = default;
};

// Base of the generic drawer setters: the drawer is the one GetTarget names, so that a family
// class only says which drawer of its target it works on.
template <class Command, class Drawer, class Value>
class DrawerSetterCmd : public SetterCmdBase<Command, Drawer, Value> {
public:
    // The drawer to change: a plain pointer that stays valid while the command's target lives.
    virtual Drawer* GetTarget() const = 0;
    Drawer& Reach() const { return *GetTarget(); }

protected:
    // The family class builds the base with its own name, state 2, old value 0 (empty).
    DrawerSetterCmd(const QString& name, const Value& newValue)
        : SetterCmdBase<Command, Drawer, Value>(name, newValue)
    {
    }
};

class GdiDrawRectCmdSetFrameColor
    : public DrawerSetterCmd<GdiDrawRectCmdSetFrameColor, GdiDrawRect, COLORREF> {
public:
    static COLORREF Read(const GdiDrawRect& drawer);
    // Store, rebuild the pen, notify FlagRedraw.
    static void Write(GdiDrawRect& drawer, const COLORREF& color);

protected:
    using DrawerSetterCmd::DrawerSetterCmd;
};

class GdiDrawRectCmdSetFrameWidth
    : public DrawerSetterCmd<GdiDrawRectCmdSetFrameWidth, GdiDrawRect, int> {
public:
    static int Read(const GdiDrawRect& drawer);
    // Store, rebuild the pen (the null pen for width 0), notify FlagRedraw.
    static void Write(GdiDrawRect& drawer, const int& width);
    static int Normalise(const int& width);

protected:
    using DrawerSetterCmd::DrawerSetterCmd;
};

class GdiDrawRectCmdSetFrameRound
    : public DrawerSetterCmd<GdiDrawRectCmdSetFrameRound, GdiDrawRect, RoundSize> {
public:
    static RoundSize Read(const GdiDrawRect& drawer);
    // When either differs: store both, notify FlagRedraw (pen and brush unchanged).
    static void Write(GdiDrawRect& drawer, const RoundSize& round);

protected:
    using DrawerSetterCmd::DrawerSetterCmd;
};

class GdiDrawRectCmdSetBackGradation
    : public DrawerSetterCmd<GdiDrawRectCmdSetBackGradation, GdiDrawRect, int> {
public:
    static int Read(const GdiDrawRect& drawer);
    // Store, rebuild the brush (none while a gradation is set), notify FlagRedraw.
    static void Write(GdiDrawRect& drawer, const int& gradation);

protected:
    using DrawerSetterCmd::DrawerSetterCmd;
};

class GdiDrawRectCmdSetBackAngle
    : public DrawerSetterCmd<GdiDrawRectCmdSetBackAngle, GdiDrawRect, int> {
public:
    static int Read(const GdiDrawRect& drawer);
    // Store; notify FlagRedraw only while a gradation is set.
    static void Write(GdiDrawRect& drawer, const int& angle);
    static int Normalise(const int& angle);

protected:
    using DrawerSetterCmd::DrawerSetterCmd;
};

class GdiDrawRectCmdSetBackColor1
    : public DrawerSetterCmd<GdiDrawRectCmdSetBackColor1, GdiDrawRect, COLORREF> {
public:
    static COLORREF Read(const GdiDrawRect& drawer);
    // Store; without a gradation rebuild the brush; notify FlagRedraw.
    static void Write(GdiDrawRect& drawer, const COLORREF& color);

protected:
    using DrawerSetterCmd::DrawerSetterCmd;
};

class GdiDrawRectCmdSetBackColor2
    : public DrawerSetterCmd<GdiDrawRectCmdSetBackColor2, GdiDrawRect, COLORREF> {
public:
    static COLORREF Read(const GdiDrawRect& drawer);
    // Store; notify FlagRedraw only while a gradation is set (a later gradation shows it).
    static void Write(GdiDrawRect& drawer, const COLORREF& color);

protected:
    using DrawerSetterCmd::DrawerSetterCmd;
};

class GdiDrawRectCmdSetShadowDepth
    : public DrawerSetterCmd<GdiDrawRectCmdSetShadowDepth, GdiDrawRect, int> {
public:
    static int Read(const GdiDrawRect& drawer);
    // Store, notify FlagRedraw.
    static void Write(GdiDrawRect& drawer, const int& depth);
    static int Normalise(const int& depth);

protected:
    using DrawerSetterCmd::DrawerSetterCmd;
};

class GdiDrawStrCmdSetFontName
    : public DrawerSetterCmd<GdiDrawStrCmdSetFontName, GdiDrawStr, QString> {
public:
    static QString Read(const GdiDrawStr& drawer);
    // GdiDrawStr::SetFontName; a changed face re-creates the font (FlagLayout).
    static void Write(GdiDrawStr& drawer, const QString& name);
    static QString Normalise(const QString& name);

protected:
    using DrawerSetterCmd::DrawerSetterCmd;
};

class GdiDrawStrCmdSetFontSize
    : public DrawerSetterCmd<GdiDrawStrCmdSetFontSize, GdiDrawStr, int> {
public:
    // Minus the font height.
    static int Read(const GdiDrawStr& drawer);
    // Height := minus the size; re-create the font (FlagLayout).
    static void Write(GdiDrawStr& drawer, const int& size);

protected:
    using DrawerSetterCmd::DrawerSetterCmd;
};

class GdiDrawStrCmdSetFontStyle
    : public DrawerSetterCmd<GdiDrawStrCmdSetFontStyle, GdiDrawStr, int> {
public:
    // 2 when the weight is exactly 700, plus 1 when italic.
    static int Read(const GdiDrawStr& drawer);
    // Weight 700 for bit 0x2, else 400; italic from bit 0x1; re-create the font (FlagLayout).
    static void Write(GdiDrawStr& drawer, const int& style);
    static int Normalise(const int& style);

protected:
    using DrawerSetterCmd::DrawerSetterCmd;
};

class GdiDrawStrCmdSetFontColor
    : public DrawerSetterCmd<GdiDrawStrCmdSetFontColor, GdiDrawStr, COLORREF> {
public:
    static COLORREF Read(const GdiDrawStr& drawer);
    // Store, notify FlagRedraw.
    static void Write(GdiDrawStr& drawer, const COLORREF& color);

protected:
    using DrawerSetterCmd::DrawerSetterCmd;
};

// A generic drawer setter of one family: Base names the property, Owner is the family's target
// (kept alive by the command) and Find finds the target's drawer at every call.
template <class Base, class Owner, typename Base::TargetType& (*Find)(const Owner&)>
class DrawerTargetCmd : public Base {
public:
    typename Base::TargetType* GetTarget() const override { return &Find(*m_owner); }
    const std::shared_ptr<Owner>& GetOwner() const { return m_owner; }

protected:
    DrawerTargetCmd(const QString& name, std::shared_ptr<Owner> owner,
                    const typename Base::ValueType& value)
        : Base(name, value), m_owner(std::move(owner))
    {
    }

private:
    std::shared_ptr<Owner> m_owner;
};

// A rule of a property that no generic setter class carries (PartSetterCmd's Rule).
template <class Part, class Value>
struct PropertyRule {
    using TargetType = Part;
    using ValueType = Value;
    static bool Same(const Value& a, const Value& b) { return a == b; }
    static Value Normalise(const Value& value) { return value; }
};

// The whole back: the gradation, angle, back colour 1 and back colour 2 rules in this order, each
// with its own comparison and notification.
struct BackRule : PropertyRule<GdiDrawRect, BackSetting> {
    static BackSetting Read(const GdiDrawRect& drawer);
    static void Write(GdiDrawRect& drawer, const BackSetting& back);
    // The angle normalised.
    static BackSetting Normalise(const BackSetting& back);
};

// The text drawer's alignment byte: store, notify FlagLayout.
struct TextAlignmentRule : PropertyRule<GdiDrawStr, BYTE> {
    static BYTE Read(const GdiDrawStr& drawer);
    static void Write(GdiDrawStr& drawer, const BYTE& alignment);
};

// The pen colour of a line drawer: store, rebuild pen and brush, notify FlagRedraw.
struct LineColorRule : PropertyRule<GdiDrawLine, COLORREF> {
    static COLORREF Read(const GdiDrawLine& drawer);
    static void Write(GdiDrawLine& drawer, const COLORREF& color);
};

// The pen width (width x; width y untouched) of a line drawer: store, rebuild the pen only,
// notify FlagRedraw.
struct LineWidthRule : PropertyRule<GdiDrawLine, int> {
    static int Read(const GdiDrawLine& drawer);
    static void Write(GdiDrawLine& drawer, const int& width);
};

// One end-decoration byte of a line drawer, given as an int: the stored byte widened is the
// value; a write stores the low byte and notifies FlagRedraw.
template <BYTE (GdiDrawLine::*Get)() const, void (GdiDrawLine::*Set)(BYTE)>
struct LinePointRule : PropertyRule<GdiDrawLine, int> {
    static int Read(const GdiDrawLine& drawer) { return (drawer.*Get)(); }
    static void Write(GdiDrawLine& drawer, const int& value)
    {
        if ((drawer.*Get)() == BYTE(value))
            return;
        (drawer.*Set)(BYTE(value));
        drawer.Notify(Glyph::FlagRedraw);
    }
    static int Normalise(const int& value) { return value & 0xFF; }
};

using StartPointStyleRule =
    LinePointRule<&GdiDrawLine::GetStartPointStyle, &GdiDrawLine::SetStartPointStyle>;
using StartPointSizeRule =
    LinePointRule<&GdiDrawLine::GetStartPointSize, &GdiDrawLine::SetStartPointSize>;
using EndPointStyleRule =
    LinePointRule<&GdiDrawLine::GetEndPointStyle, &GdiDrawLine::SetEndPointStyle>;
using EndPointSizeRule =
    LinePointRule<&GdiDrawLine::GetEndPointSize, &GdiDrawLine::SetEndPointSize>;

} // namespace vngGraph
