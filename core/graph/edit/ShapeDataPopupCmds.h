/*
 * Declares the undoable commands that change a data pop-up. Twelve look setters are
 * DrawerTargetCmd instances; each pairs a drawer command class with the DrawerOf accessor that
 * reaches that drawer from the pop-up. Eight of them work on the frame-and-back drawer and four on
 * the text drawer. The two visibility setters are SetterCmd instances that name themselves as the
 * first template argument, so the base can call their static Read and Write.
 */
#pragma once

#include "core/graph/edit/DrawerSetterCmds.h"
#include "core/graph/edit/SetterCmd.h"

#include <QString>

#include <memory>

namespace vngGraph {

// A forward declaration is enough here because only references and shared pointers to the pop-up
// appear.
class ShapeDataPopup;

namespace DrawerOf {
// The frame-and-back drawer and the text drawer of the pop-up's ShapeDataPopupDrawer.
GdiDrawRect& DataPopupFrame(const ShapeDataPopup& popup);
// Returns references, so a drawer command changes the pop-up's own drawer rather than a copy.
GdiDrawStr& DataPopupFont(const ShapeDataPopup& popup);
} // namespace DrawerOf

// The setters of the data pop-up's look, by the drawer rules, and of what its rows show.

class ShapeDataPopupCmdSetFrameColor final
    : public DrawerTargetCmd<GdiDrawRectCmdSetFrameColor, ShapeDataPopup,
                             &DrawerOf::DataPopupFrame> {
public:
    // The frame colour goes to the frame-and-back drawer, as do the seven setters that follow.
    ShapeDataPopupCmdSetFrameColor(std::shared_ptr<ShapeDataPopup> popup, COLORREF color);
};

class ShapeDataPopupCmdSetFrameWidth final
    : public DrawerTargetCmd<GdiDrawRectCmdSetFrameWidth, ShapeDataPopup,
                             &DrawerOf::DataPopupFrame> {
public:
    ShapeDataPopupCmdSetFrameWidth(std::shared_ptr<ShapeDataPopup> popup, int width);
};

class ShapeDataPopupCmdSetFrameRound final
    : public DrawerTargetCmd<GdiDrawRectCmdSetFrameRound, ShapeDataPopup,
                             &DrawerOf::DataPopupFrame> {
public:
    // Two ints on the outside, joined into one RoundSize value inside the command.
    ShapeDataPopupCmdSetFrameRound(std::shared_ptr<ShapeDataPopup> popup, int roundWidth,
                                   int roundHeight);
};

// Gradation, angle and the two back colours describe the box's fill on the same drawer as the
// frame.
class ShapeDataPopupCmdSetBackGradation final
    : public DrawerTargetCmd<GdiDrawRectCmdSetBackGradation, ShapeDataPopup,
                             &DrawerOf::DataPopupFrame> {
public:
    ShapeDataPopupCmdSetBackGradation(std::shared_ptr<ShapeDataPopup> popup, int gradation);
};

class ShapeDataPopupCmdSetBackAngle final
    : public DrawerTargetCmd<GdiDrawRectCmdSetBackAngle, ShapeDataPopup,
                             &DrawerOf::DataPopupFrame> {
public:
    ShapeDataPopupCmdSetBackAngle(std::shared_ptr<ShapeDataPopup> popup, int angle);
};

class ShapeDataPopupCmdSetBackColor1 final
    : public DrawerTargetCmd<GdiDrawRectCmdSetBackColor1, ShapeDataPopup,
                             &DrawerOf::DataPopupFrame> {
public:
    ShapeDataPopupCmdSetBackColor1(std::shared_ptr<ShapeDataPopup> popup, COLORREF color);
};

class ShapeDataPopupCmdSetBackColor2 final
    : public DrawerTargetCmd<GdiDrawRectCmdSetBackColor2, ShapeDataPopup,
                             &DrawerOf::DataPopupFrame> {
public:
    ShapeDataPopupCmdSetBackColor2(std::shared_ptr<ShapeDataPopup> popup, COLORREF color);
};

// The shadow depth is also a setting of the frame-and-back drawer.
class ShapeDataPopupCmdSetShadowDepth final
    : public DrawerTargetCmd<GdiDrawRectCmdSetShadowDepth, ShapeDataPopup,
                             &DrawerOf::DataPopupFrame> {
public:
    ShapeDataPopupCmdSetShadowDepth(std::shared_ptr<ShapeDataPopup> popup, int depth);
};

// The four font setters reach the text drawer through DataPopupFont instead of DataPopupFrame.
class ShapeDataPopupCmdSetFontName final
    : public DrawerTargetCmd<GdiDrawStrCmdSetFontName, ShapeDataPopup, &DrawerOf::DataPopupFont> {
public:
    ShapeDataPopupCmdSetFontName(std::shared_ptr<ShapeDataPopup> popup, const QString& name);
};

class ShapeDataPopupCmdSetFontSize final
    : public DrawerTargetCmd<GdiDrawStrCmdSetFontSize, ShapeDataPopup, &DrawerOf::DataPopupFont> {
public:
    ShapeDataPopupCmdSetFontSize(std::shared_ptr<ShapeDataPopup> popup, int size);
};

class ShapeDataPopupCmdSetFontStyle final
    : public DrawerTargetCmd<GdiDrawStrCmdSetFontStyle, ShapeDataPopup, &DrawerOf::DataPopupFont> {
public:
    ShapeDataPopupCmdSetFontStyle(std::shared_ptr<ShapeDataPopup> popup, int style);
};

class ShapeDataPopupCmdSetFontColor final
    : public DrawerTargetCmd<GdiDrawStrCmdSetFontColor, ShapeDataPopup, &DrawerOf::DataPopupFont> {
public:
    ShapeDataPopupCmdSetFontColor(std::shared_ptr<ShapeDataPopup> popup, COLORREF color);
};

// Whether the rows show the date (resp. the time): ShapeDataPopup::SetVisibleDate (SetVisibleTime)
// stores a change and invalidates the pop-up with FlagLayout.
class ShapeDataPopupCmdSetVisibleDate final
    : public SetterCmd<ShapeDataPopupCmdSetVisibleDate, ShapeDataPopup, int> {
public:
    // The int value acts as a flag for the date column.
    ShapeDataPopupCmdSetVisibleDate(std::shared_ptr<ShapeDataPopup> popup, int visible);
    // The static hooks SetterCmd calls through its first template argument to read the current
    // value.
    static int Read(const ShapeDataPopup& popup);
    // Writes through the pop-up's setter, which also marks the pop-up for layout.
    static void Write(ShapeDataPopup& popup, const int& visible);
};

class ShapeDataPopupCmdSetVisibleTime final
    : public SetterCmd<ShapeDataPopupCmdSetVisibleTime, ShapeDataPopup, int> {
public:
    // Same shape as the date command, on the time column.
    ShapeDataPopupCmdSetVisibleTime(std::shared_ptr<ShapeDataPopup> popup, int visible);
    static int Read(const ShapeDataPopup& popup);
    static void Write(ShapeDataPopup& popup, const int& visible);
};

} // namespace vngGraph
