/*
 * Gives the tests one shape of interface over four graph objects: every struct has the same member
 * names, so code templated on the struct can work with any family. Target and Make give a
 * parentless object, and Frame and Font return mutable drawers even from a const target because
 * they dereference pointers the object hands out. The setter aliases name the family's command
 * classes, and BackAngle and BackColor2 return the common Cmd type however the family builds them.
 * The balloon reuses the text box accessors on the box it holds, so its drawers are those of that
 * inner box.
 */
#pragma once

// The four families of setters that change a frame-and-back drawer and a text drawer: the
// legend's, the data pop-up's, the text box's and the balloon's. Each traits struct makes a fresh
// target, reaches its two drawers the way the graph objects hold them, names its setter classes
// and makes the two setters whose form differs between the families (the legend and the pop-up
// set the back angle and back colour 2 alone, text boxes and balloons set the whole back).

#include "core/graph/GdiDrawRect.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/GlyphText.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeDataPopup.h"
#include "core/graph/ShapeDataPopupDrawer.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/ShapeTextBoxDrawer.h"
#include "core/graph/edit/GraphLegendCmds.h"
#include "core/graph/edit/ShapeBallonCmds.h"
#include "core/graph/edit/ShapeDataPopupCmds.h"
#include "core/graph/edit/ShapeTextBoxCmds.h"

#include <memory>

namespace drawerFamilies {

// The back of a box made by the whole-back setter of Command with one value changed.
template <class Command, class Target>
std::shared_ptr<Cmd> WholeBack(const std::shared_ptr<Target>& target,
                               const vngGraph::GdiDrawRect& frame, int angle, COLORREF color2)
{
    // The frame's current gradation and back colour 1 pass through unchanged with the given colour
    // 2 and angle, so the caller decides which one differs; the argument order follows the Command
    // constructor as called here: gradation, colour 1, colour 2, angle.
    return std::make_shared<Command>(target, frame.GetBackGradation(), frame.GetBackColor1(),
                                     color2, angle);
}

struct Legend {
    using Target = vngGraph::GraphLegend;
    // The class-name stem the family's setters share, as in GraphLegendCmdSetFrameColor.
    static constexpr const char* Prefix = "GraphLegend";
    static std::shared_ptr<Target> Make() { return std::make_shared<Target>(nullptr); }
    // Frame and Font dereference the drawer pointers the legend hands out, so the references stay
    // valid only while the legend holds those drawers.
    static vngGraph::GdiDrawRect& Frame(const Target& t) { return *t.GetDrawRect(); }
    static vngGraph::GdiDrawStr& Font(const Target& t) { return *t.GetDrawStr(); }
    using FrameColor = vngGraph::GraphLegendCmdSetFrameColor;
    using FrameWidth = vngGraph::GraphLegendCmdSetFrameWidth;
    using FrameRound = vngGraph::GraphLegendCmdSetFrameRound;
    using ShadowDepth = vngGraph::GraphLegendCmdSetShadowDepth;
    using FontName = vngGraph::GraphLegendCmdSetFontName;
    using FontSize = vngGraph::GraphLegendCmdSetFontSize;
    using FontStyle = vngGraph::GraphLegendCmdSetFontStyle;
    using FontColor = vngGraph::GraphLegendCmdSetFontColor;
    // The legend has single-value setters for the angle and colour 2, so each factory passes just
    // the one value.
    static std::shared_ptr<Cmd> BackAngle(const std::shared_ptr<Target>& t, int angle)
    {
        return std::make_shared<vngGraph::GraphLegendCmdSetBackAngle>(t, angle);
    }
    static std::shared_ptr<Cmd> BackColor2(const std::shared_ptr<Target>& t, COLORREF color)
    {
        return std::make_shared<vngGraph::GraphLegendCmdSetBackColor2>(t, color);
    }
};

struct DataPopup {
    using Target = vngGraph::ShapeDataPopup;
    static constexpr const char* Prefix = "ShapeDataPopup";
    static std::shared_ptr<Target> Make() { return std::make_shared<Target>(nullptr); }
    // The pop-up keeps its box and text drawers one level down inside its own drawer object, so
    // both accessors go through GetDrawer.
    static vngGraph::GdiDrawRect& Frame(const Target& t) { return *t.GetDrawer()->GetBoxDrawer(); }
    static vngGraph::GdiDrawStr& Font(const Target& t) { return *t.GetDrawer()->GetTextDrawer(); }
    using FrameColor = vngGraph::ShapeDataPopupCmdSetFrameColor;
    using FrameWidth = vngGraph::ShapeDataPopupCmdSetFrameWidth;
    using FrameRound = vngGraph::ShapeDataPopupCmdSetFrameRound;
    using ShadowDepth = vngGraph::ShapeDataPopupCmdSetShadowDepth;
    using FontName = vngGraph::ShapeDataPopupCmdSetFontName;
    using FontSize = vngGraph::ShapeDataPopupCmdSetFontSize;
    using FontStyle = vngGraph::ShapeDataPopupCmdSetFontStyle;
    using FontColor = vngGraph::ShapeDataPopupCmdSetFontColor;
    // As with the legend, the pop-up has its own single-value setters for the back angle and
    // colour 2.
    static std::shared_ptr<Cmd> BackAngle(const std::shared_ptr<Target>& t, int angle)
    {
        return std::make_shared<vngGraph::ShapeDataPopupCmdSetBackAngle>(t, angle);
    }
    static std::shared_ptr<Cmd> BackColor2(const std::shared_ptr<Target>& t, COLORREF color)
    {
        return std::make_shared<vngGraph::ShapeDataPopupCmdSetBackColor2>(t, color);
    }
};

struct TextBox {
    using Target = vngGraph::ShapeTextBox;
    static constexpr const char* Prefix = "ShapeTextBox";
    static std::shared_ptr<Target> Make() { return std::make_shared<Target>(nullptr); }
    // The frame is the drawer's box, while the font drawer sits one level deeper, inside the
    // drawer's text object.
    static vngGraph::GdiDrawRect& Frame(const Target& t) { return *t.GetDrawer()->GetBox(); }
    static vngGraph::GdiDrawStr& Font(const Target& t)
    {
        return *t.GetDrawer()->GetText()->GetDrawer();
    }
    using FrameColor = vngGraph::ShapeTextBoxCmdSetFrameColor;
    using FrameWidth = vngGraph::ShapeTextBoxCmdSetFrameWidth;
    using FrameRound = vngGraph::ShapeTextBoxCmdSetFrameRound;
    using ShadowDepth = vngGraph::ShapeTextBoxCmdSetShadowDepth;
    using FontName = vngGraph::ShapeTextBoxCmdSetFontName;
    using FontSize = vngGraph::ShapeTextBoxCmdSetFontSize;
    using FontStyle = vngGraph::ShapeTextBoxCmdSetFontStyle;
    using FontColor = vngGraph::ShapeTextBoxCmdSetFontColor;
    using Back = vngGraph::ShapeTextBoxCmdSetBack;
    // Text boxes have only a whole-back setter, so changing the angle rereads colour 2 from the
    // frame to keep it; these values are read when the command is made, not when it runs.
    static std::shared_ptr<Cmd> BackAngle(const std::shared_ptr<Target>& t, int angle)
    {
        return WholeBack<Back>(t, Frame(*t), angle, Frame(*t).GetBackColor2());
    }
    // The reverse of BackAngle: the frame's current angle is kept and colour 2 replaced.
    static std::shared_ptr<Cmd> BackColor2(const std::shared_ptr<Target>& t, COLORREF color)
    {
        return WholeBack<Back>(t, Frame(*t), Frame(*t).GetBackAngle(), color);
    }
};

struct Ballon {
    using Target = vngGraph::ShapeBallon;
    static constexpr const char* Prefix = "ShapeBallon";
    static std::shared_ptr<Target> Make() { return std::make_shared<Target>(nullptr); }
    static vngGraph::GdiDrawRect& Frame(const Target& t)
    {
        // A balloon's frame and font belong to the text box it holds, reached through TextBox's
        // accessors so the path to them is the same.
        return TextBox::Frame(*t.GetTextBox());
    }
    static vngGraph::GdiDrawStr& Font(const Target& t) { return TextBox::Font(*t.GetTextBox()); }
    using FrameColor = vngGraph::ShapeBallonCmdSetFrameColor;
    using FrameWidth = vngGraph::ShapeBallonCmdSetFrameWidth;
    using FrameRound = vngGraph::ShapeBallonCmdSetFrameRound;
    using ShadowDepth = vngGraph::ShapeBallonCmdSetShadowDepth;
    using FontName = vngGraph::ShapeBallonCmdSetFontName;
    using FontSize = vngGraph::ShapeBallonCmdSetFontSize;
    using FontStyle = vngGraph::ShapeBallonCmdSetFontStyle;
    using FontColor = vngGraph::ShapeBallonCmdSetFontColor;
    using Back = vngGraph::ShapeBallonCmdSetBack;
    static std::shared_ptr<Cmd> BackAngle(const std::shared_ptr<Target>& t, int angle)
    {
        // The same whole-back scheme as the text box, using the balloon's own Back setter with
        // values read from the inner box's frame.
        return WholeBack<Back>(t, Frame(*t), angle, Frame(*t).GetBackColor2());
    }
    static std::shared_ptr<Cmd> BackColor2(const std::shared_ptr<Target>& t, COLORREF color)
    {
        return WholeBack<Back>(t, Frame(*t), Frame(*t).GetBackAngle(), color);
    }
};

} // namespace drawerFamilies
