#pragma once

#include "core/graph/edit/DrawerSetterCmds.h"
#include "core/graph/edit/SetterCmd.h"
#include "core/graph/edit/ShapeTextBoxCmds.h"

#include <QString>

#include <memory>

namespace vngGraph {

class ShapeBallon;
class ShapeTextBox;

namespace DrawerOf {
// The balloon's box, its box's frame-and-back and text drawers, and its leader line's drawer.
ShapeTextBox& BallonTextBox(const ShapeBallon& balloon);
GdiDrawRect& BallonFrame(const ShapeBallon& balloon);
GdiDrawStr& BallonFont(const ShapeBallon& balloon);
GdiDrawLine& BallonLinePen(const ShapeBallon& balloon);
} // namespace DrawerOf

// The setters of a balloon: its text and text alignment, its pointer alignment, its leader line
// and the frame, back, shadow and font of its box, each by the rule of the text box or the drawer
// rules.

// The text of the balloon's box, by the text box's rule (ShapeTextBoxCmdSetText): an empty text
// hides the box's text, another shows it; undo gives the box back the switch it had.
class ShapeBallonCmdSetText final
    : public PartSetterCmd<ShapeBallonCmdSetText, ShapeBallon, ShapeTextBoxCmdSetText,
                           &DrawerOf::BallonTextBox> {
public:
    ShapeBallonCmdSetText(std::shared_ptr<ShapeBallon> balloon, const QString& text);
};

// The old value is 0x11 until Prepare.
class ShapeBallonCmdSetTextAlignment final
    : public PartSetterCmd<ShapeBallonCmdSetTextAlignment, ShapeBallon, TextAlignmentRule,
                           &DrawerOf::BallonFont> {
public:
    ShapeBallonCmdSetTextAlignment(std::shared_ptr<ShapeBallon> balloon, BYTE alignment);
};

// Where the leader line leaves the box (the balloon's alignment byte), through
// ShapeBallon::SetLinePosition: Invalidate (FlagLayout) on the balloon. The old value is 0x11
// until Prepare.
class ShapeBallonCmdSetAlignment final
    : public SetterCmd<ShapeBallonCmdSetAlignment, ShapeBallon, BYTE> {
public:
    ShapeBallonCmdSetAlignment(std::shared_ptr<ShapeBallon> balloon, BYTE alignment);
    static BYTE Read(const ShapeBallon& balloon);
    static void Write(ShapeBallon& balloon, const BYTE& alignment);
};

class ShapeBallonCmdSetLineColor final
    : public PartSetterCmd<ShapeBallonCmdSetLineColor, ShapeBallon, LineColorRule,
                           &DrawerOf::BallonLinePen> {
public:
    ShapeBallonCmdSetLineColor(std::shared_ptr<ShapeBallon> balloon, COLORREF color);
};

class ShapeBallonCmdSetLineWidth final
    : public PartSetterCmd<ShapeBallonCmdSetLineWidth, ShapeBallon, LineWidthRule,
                           &DrawerOf::BallonLinePen> {
public:
    ShapeBallonCmdSetLineWidth(std::shared_ptr<ShapeBallon> balloon, int width);
};

class ShapeBallonCmdSetStartPointStyle final
    : public PartSetterCmd<ShapeBallonCmdSetStartPointStyle, ShapeBallon, StartPointStyleRule,
                           &DrawerOf::BallonLinePen> {
public:
    ShapeBallonCmdSetStartPointStyle(std::shared_ptr<ShapeBallon> balloon, int style);
};

class ShapeBallonCmdSetStartPointSize final
    : public PartSetterCmd<ShapeBallonCmdSetStartPointSize, ShapeBallon, StartPointSizeRule,
                           &DrawerOf::BallonLinePen> {
public:
    ShapeBallonCmdSetStartPointSize(std::shared_ptr<ShapeBallon> balloon, int size);
};

class ShapeBallonCmdSetFrameColor final
    : public PartSetterCmd<ShapeBallonCmdSetFrameColor, ShapeBallon, GdiDrawRectCmdSetFrameColor,
                           &DrawerOf::BallonFrame> {
public:
    ShapeBallonCmdSetFrameColor(std::shared_ptr<ShapeBallon> balloon, COLORREF color);
};

class ShapeBallonCmdSetFrameWidth final
    : public PartSetterCmd<ShapeBallonCmdSetFrameWidth, ShapeBallon, GdiDrawRectCmdSetFrameWidth,
                           &DrawerOf::BallonFrame> {
public:
    ShapeBallonCmdSetFrameWidth(std::shared_ptr<ShapeBallon> balloon, int width);
};

class ShapeBallonCmdSetFrameRound final
    : public PartSetterCmd<ShapeBallonCmdSetFrameRound, ShapeBallon, GdiDrawRectCmdSetFrameRound,
                           &DrawerOf::BallonFrame> {
public:
    ShapeBallonCmdSetFrameRound(std::shared_ptr<ShapeBallon> balloon, int roundWidth,
                                int roundHeight);
};

class ShapeBallonCmdSetShadowDepth final
    : public PartSetterCmd<ShapeBallonCmdSetShadowDepth, ShapeBallon, GdiDrawRectCmdSetShadowDepth,
                           &DrawerOf::BallonFrame> {
public:
    ShapeBallonCmdSetShadowDepth(std::shared_ptr<ShapeBallon> balloon, int depth);
};

// The whole back: gradation, back colour 1, back colour 2 and angle (BackRule).
class ShapeBallonCmdSetBack final
    : public PartSetterCmd<ShapeBallonCmdSetBack, ShapeBallon, BackRule, &DrawerOf::BallonFrame> {
public:
    ShapeBallonCmdSetBack(std::shared_ptr<ShapeBallon> balloon, int gradation, COLORREF color1,
                          COLORREF color2, int angle);
};

class ShapeBallonCmdSetFontName final
    : public PartSetterCmd<ShapeBallonCmdSetFontName, ShapeBallon, GdiDrawStrCmdSetFontName,
                           &DrawerOf::BallonFont> {
public:
    ShapeBallonCmdSetFontName(std::shared_ptr<ShapeBallon> balloon, const QString& name);
};

class ShapeBallonCmdSetFontSize final
    : public PartSetterCmd<ShapeBallonCmdSetFontSize, ShapeBallon, GdiDrawStrCmdSetFontSize,
                           &DrawerOf::BallonFont> {
public:
    ShapeBallonCmdSetFontSize(std::shared_ptr<ShapeBallon> balloon, int size);
};

class ShapeBallonCmdSetFontStyle final
    : public PartSetterCmd<ShapeBallonCmdSetFontStyle, ShapeBallon, GdiDrawStrCmdSetFontStyle,
                           &DrawerOf::BallonFont> {
public:
    ShapeBallonCmdSetFontStyle(std::shared_ptr<ShapeBallon> balloon, int style);
};

class ShapeBallonCmdSetFontColor final
    : public PartSetterCmd<ShapeBallonCmdSetFontColor, ShapeBallon, GdiDrawStrCmdSetFontColor,
                           &DrawerOf::BallonFont> {
public:
    ShapeBallonCmdSetFontColor(std::shared_ptr<ShapeBallon> balloon, COLORREF color);
};

// The readers of a balloon's text settings for the default-value export; they change nothing.
// The alignment byte of the box's text drawer.
BYTE GetGdvTextAlignment(const ShapeBallon& balloon);
// The face name of that drawer's font.
QString GetGdvFontName(const ShapeBallon& balloon);
// 2 when the font's weight is exactly 700, plus 1 when it is italic.
int GetGdvFontStyle(const ShapeBallon& balloon);
// A copy of the box's text.
QString GetGdvText(const ShapeBallon& balloon);

} // namespace vngGraph
