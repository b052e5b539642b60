#pragma once

#include "core/graph/edit/DrawerSetterCmds.h"
#include "core/graph/edit/SetterCmd.h"

#include <QString>

#include <memory>

class Cmd;

namespace vngGraph {

class ShapeTextBox;

namespace DrawerOf {
// The frame-and-back drawer and the text glyph's text drawer of the box's ShapeTextBoxDrawer.
GdiDrawRect& TextBoxFrame(const ShapeTextBox& box);
GdiDrawStr& TextBoxFont(const ShapeTextBox& box);
} // namespace DrawerOf

// A box's text with its text-shown switch (enable_text).
struct ShownText {
    QString text;
    int shown = 0;
};

// The text (case-sensitive) through ShapeTextBox::SetText, which invalidates the text glyph with
// FlagLayout on a change (heard by the box only while it shows its text); then the switch, a
// change of it invalidating the box with FlagLayout. Do and redo show the text (enable_text 1)
// when it is not empty and hide it (0) when it is; undo gives the box back the switch it had, so
// that a text box whose first text is undone stays editable and a rectangle stays without text.
// Only the text decides whether the command is effective. Its statics are also the balloon's text
// rule.
class ShapeTextBoxCmdSetText final
    : public SetterCmd<ShapeTextBoxCmdSetText, ShapeTextBox, ShownText> {
public:
    ShapeTextBoxCmdSetText(std::shared_ptr<ShapeTextBox> box, const QString& text);
    static ShownText Read(const ShapeTextBox& box);
    static void Write(ShapeTextBox& box, const ShownText& value);
    static bool Same(const ShownText& a, const ShownText& b) { return a.text == b.text; }
    static ShownText Normalise(const ShownText& value);
};

// The size lock (nonzero: the edges stay in pixels while the box is tied to a Y axis). A write
// that differs reads the box's area, stores the switch, sets the same area again so that the box
// stores its edges under the new lock, and invalidates the box with FlagLayout.
class ShapeTextBoxCmdSetSizeLock final
    : public SetterCmd<ShapeTextBoxCmdSetSizeLock, ShapeTextBox, int> {
public:
    ShapeTextBoxCmdSetSizeLock(std::shared_ptr<ShapeTextBox> box, int lock);
    static int Read(const ShapeTextBox& box);
    static void Write(ShapeTextBox& box, const int& lock);
};

// The text alignment, the frame, the back and the font of a text box, rectangle or the graph
// title, by the drawer rules.
class ShapeTextBoxCmdSetAlignment final
    : public PartSetterCmd<ShapeTextBoxCmdSetAlignment, ShapeTextBox, TextAlignmentRule,
                           &DrawerOf::TextBoxFont> {
public:
    ShapeTextBoxCmdSetAlignment(std::shared_ptr<ShapeTextBox> box, BYTE alignment);
};

class ShapeTextBoxCmdSetFrameColor final
    : public PartSetterCmd<ShapeTextBoxCmdSetFrameColor, ShapeTextBox, GdiDrawRectCmdSetFrameColor,
                           &DrawerOf::TextBoxFrame> {
public:
    ShapeTextBoxCmdSetFrameColor(std::shared_ptr<ShapeTextBox> box, COLORREF color);
};

class ShapeTextBoxCmdSetFrameWidth final
    : public PartSetterCmd<ShapeTextBoxCmdSetFrameWidth, ShapeTextBox, GdiDrawRectCmdSetFrameWidth,
                           &DrawerOf::TextBoxFrame> {
public:
    ShapeTextBoxCmdSetFrameWidth(std::shared_ptr<ShapeTextBox> box, int width);
};

class ShapeTextBoxCmdSetFrameRound final
    : public PartSetterCmd<ShapeTextBoxCmdSetFrameRound, ShapeTextBox, GdiDrawRectCmdSetFrameRound,
                           &DrawerOf::TextBoxFrame> {
public:
    ShapeTextBoxCmdSetFrameRound(std::shared_ptr<ShapeTextBox> box, int roundWidth,
                                 int roundHeight);
};

class ShapeTextBoxCmdSetShadowDepth final
    : public PartSetterCmd<ShapeTextBoxCmdSetShadowDepth, ShapeTextBox,
                           GdiDrawRectCmdSetShadowDepth, &DrawerOf::TextBoxFrame> {
public:
    ShapeTextBoxCmdSetShadowDepth(std::shared_ptr<ShapeTextBox> box, int depth);
};

// The whole back: gradation, back colour 1, back colour 2 and angle (BackRule).
class ShapeTextBoxCmdSetBack final : public PartSetterCmd<ShapeTextBoxCmdSetBack, ShapeTextBox,
                                                          BackRule, &DrawerOf::TextBoxFrame> {
public:
    ShapeTextBoxCmdSetBack(std::shared_ptr<ShapeTextBox> box, int gradation, COLORREF color1,
                           COLORREF color2, int angle);
};

class ShapeTextBoxCmdSetFontName final
    : public PartSetterCmd<ShapeTextBoxCmdSetFontName, ShapeTextBox, GdiDrawStrCmdSetFontName,
                           &DrawerOf::TextBoxFont> {
public:
    ShapeTextBoxCmdSetFontName(std::shared_ptr<ShapeTextBox> box, const QString& name);
};

class ShapeTextBoxCmdSetFontSize final
    : public PartSetterCmd<ShapeTextBoxCmdSetFontSize, ShapeTextBox, GdiDrawStrCmdSetFontSize,
                           &DrawerOf::TextBoxFont> {
public:
    ShapeTextBoxCmdSetFontSize(std::shared_ptr<ShapeTextBox> box, int size);
};

class ShapeTextBoxCmdSetFontStyle final
    : public PartSetterCmd<ShapeTextBoxCmdSetFontStyle, ShapeTextBox, GdiDrawStrCmdSetFontStyle,
                           &DrawerOf::TextBoxFont> {
public:
    ShapeTextBoxCmdSetFontStyle(std::shared_ptr<ShapeTextBox> box, int style);
};

class ShapeTextBoxCmdSetFontColor final
    : public PartSetterCmd<ShapeTextBoxCmdSetFontColor, ShapeTextBox, GdiDrawStrCmdSetFontColor,
                           &DrawerOf::TextBoxFont> {
public:
    ShapeTextBoxCmdSetFontColor(std::shared_ptr<ShapeTextBox> box, COLORREF color);
};

// The creators of the default-value appliers and of the in-place text edit: each returns a new
// command, not yet done; value first, text box second.
std::shared_ptr<Cmd> MakeShapeTextBoxCmdSetFontName(const QString& name,
                                                    std::shared_ptr<ShapeTextBox> box);
std::shared_ptr<Cmd> MakeShapeTextBoxCmdSetFontStyle(int style, std::shared_ptr<ShapeTextBox> box);
std::shared_ptr<Cmd> MakeShapeTextBoxCmdSetFontSize(int size, std::shared_ptr<ShapeTextBox> box);
std::shared_ptr<Cmd> MakeShapeTextBoxCmdSetFontColor(COLORREF color,
                                                     std::shared_ptr<ShapeTextBox> box);
std::shared_ptr<Cmd> MakeShapeTextBoxCmdSetAlignment(BYTE alignment,
                                                     std::shared_ptr<ShapeTextBox> box);
std::shared_ptr<Cmd> MakeShapeTextBoxCmdSetText(const QString& text,
                                                std::shared_ptr<ShapeTextBox> box);
std::shared_ptr<Cmd> MakeShapeTextBoxCmdSetFrameColor(COLORREF color,
                                                      std::shared_ptr<ShapeTextBox> box);
std::shared_ptr<Cmd> MakeShapeTextBoxCmdSetFrameWidth(int width,
                                                      std::shared_ptr<ShapeTextBox> box);
std::shared_ptr<Cmd> MakeShapeTextBoxCmdSetFrameRound(const RoundSize& round,
                                                      std::shared_ptr<ShapeTextBox> box);
std::shared_ptr<Cmd> MakeShapeTextBoxCmdSetBack(const BackSetting& back,
                                                std::shared_ptr<ShapeTextBox> box);
std::shared_ptr<Cmd> MakeShapeTextBoxCmdSetShadowDepth(int depth,
                                                       std::shared_ptr<ShapeTextBox> box);
std::shared_ptr<Cmd> MakeShapeTextBoxCmdSetSizeLock(int lock, std::shared_ptr<ShapeTextBox> box);

} // namespace vngGraph
