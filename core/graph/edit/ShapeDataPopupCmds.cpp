/*
 * Defines the constructors and hooks of the data pop-up's property commands. Each drawer command
 * passes its own class name, the pop-up and the new value to DrawerTargetCmd. That base reaches
 * the drawer to change through the DrawerOf accessor given in the header's template argument. The
 * two visibility commands go through SetterCmd instead, using static Read and Write on the pop-up
 * itself.
 */
#include "core/graph/edit/ShapeDataPopupCmds.h"

#include "core/graph/ShapeDataPopup.h"
#include "core/graph/ShapeDataPopupDrawer.h"

#include <utility>

namespace vngGraph {

GdiDrawRect& DrawerOf::DataPopupFrame(const ShapeDataPopup& popup)
{
    // Both pointers are dereferenced, so the pop-up must already have a drawer with a box drawer.
    return *popup.GetDrawer()->GetBoxDrawer();
}

GdiDrawStr& DrawerOf::DataPopupFont(const ShapeDataPopup& popup)
{
    // As above, a text drawer must exist on the pop-up's drawer.
    return *popup.GetDrawer()->GetTextDrawer();
}

// Each command passes its own class name as its name string.
ShapeDataPopupCmdSetFrameColor::ShapeDataPopupCmdSetFrameColor(
    std::shared_ptr<ShapeDataPopup> popup, COLORREF color)
    : DrawerTargetCmd(QStringLiteral("ShapeDataPopupCmdSetFrameColor"), std::move(popup), color)
{
}

ShapeDataPopupCmdSetFrameWidth::ShapeDataPopupCmdSetFrameWidth(
    std::shared_ptr<ShapeDataPopup> popup, int width)
    : DrawerTargetCmd(QStringLiteral("ShapeDataPopupCmdSetFrameWidth"), std::move(popup), width)
{
}

// The two round sizes travel as one RoundSize value, so width and height are set together.
ShapeDataPopupCmdSetFrameRound::ShapeDataPopupCmdSetFrameRound(
    std::shared_ptr<ShapeDataPopup> popup, int roundWidth, int roundHeight)
    : DrawerTargetCmd(QStringLiteral("ShapeDataPopupCmdSetFrameRound"), std::move(popup),
                      RoundSize{roundWidth, roundHeight})
{
}

ShapeDataPopupCmdSetBackGradation::ShapeDataPopupCmdSetBackGradation(
    std::shared_ptr<ShapeDataPopup> popup, int gradation)
    : DrawerTargetCmd(QStringLiteral("ShapeDataPopupCmdSetBackGradation"), std::move(popup),
                      gradation)
{
}

ShapeDataPopupCmdSetBackAngle::ShapeDataPopupCmdSetBackAngle(std::shared_ptr<ShapeDataPopup> popup,
                                                             int angle)
    : DrawerTargetCmd(QStringLiteral("ShapeDataPopupCmdSetBackAngle"), std::move(popup), angle)
{
}

// The two back colours each have their own command, each holding a single colour.
ShapeDataPopupCmdSetBackColor1::ShapeDataPopupCmdSetBackColor1(
    std::shared_ptr<ShapeDataPopup> popup, COLORREF color)
    : DrawerTargetCmd(QStringLiteral("ShapeDataPopupCmdSetBackColor1"), std::move(popup), color)
{
}

ShapeDataPopupCmdSetBackColor2::ShapeDataPopupCmdSetBackColor2(
    std::shared_ptr<ShapeDataPopup> popup, COLORREF color)
    : DrawerTargetCmd(QStringLiteral("ShapeDataPopupCmdSetBackColor2"), std::move(popup), color)
{
}

ShapeDataPopupCmdSetShadowDepth::ShapeDataPopupCmdSetShadowDepth(
    std::shared_ptr<ShapeDataPopup> popup, int depth)
    : DrawerTargetCmd(QStringLiteral("ShapeDataPopupCmdSetShadowDepth"), std::move(popup), depth)
{
}

ShapeDataPopupCmdSetFontName::ShapeDataPopupCmdSetFontName(std::shared_ptr<ShapeDataPopup> popup,
                                                           const QString& name)
    : DrawerTargetCmd(QStringLiteral("ShapeDataPopupCmdSetFontName"), std::move(popup), name)
{
}

ShapeDataPopupCmdSetFontSize::ShapeDataPopupCmdSetFontSize(std::shared_ptr<ShapeDataPopup> popup,
                                                           int size)
    : DrawerTargetCmd(QStringLiteral("ShapeDataPopupCmdSetFontSize"), std::move(popup), size)
{
}

ShapeDataPopupCmdSetFontStyle::ShapeDataPopupCmdSetFontStyle(std::shared_ptr<ShapeDataPopup> popup,
                                                             int style)
    : DrawerTargetCmd(QStringLiteral("ShapeDataPopupCmdSetFontStyle"), std::move(popup), style)
{
}

ShapeDataPopupCmdSetFontColor::ShapeDataPopupCmdSetFontColor(std::shared_ptr<ShapeDataPopup> popup,
                                                             COLORREF color)
    : DrawerTargetCmd(QStringLiteral("ShapeDataPopupCmdSetFontColor"), std::move(popup), color)
{
}

// An int used as a flag; any value is handed to the pop-up as it stands.
ShapeDataPopupCmdSetVisibleDate::ShapeDataPopupCmdSetVisibleDate(
    std::shared_ptr<ShapeDataPopup> popup, int visible)
    : SetterCmd(QStringLiteral("ShapeDataPopupCmdSetVisibleDate"), std::move(popup), visible)
{
}
int ShapeDataPopupCmdSetVisibleDate::Read(const ShapeDataPopup& popup)
{
    // Read and Write are the only access SetterCmd has to the value, and both go straight to the
    // pop-up's accessors.
    return popup.GetVisibleDate();
}
void ShapeDataPopupCmdSetVisibleDate::Write(ShapeDataPopup& popup, const int& visible)
{
    popup.SetVisibleDate(visible);
}

ShapeDataPopupCmdSetVisibleTime::ShapeDataPopupCmdSetVisibleTime(
    std::shared_ptr<ShapeDataPopup> popup, int visible)
    : SetterCmd(QStringLiteral("ShapeDataPopupCmdSetVisibleTime"), std::move(popup), visible)
{
}
// Same pattern as the date command, on the time column.
int ShapeDataPopupCmdSetVisibleTime::Read(const ShapeDataPopup& popup)
{
    return popup.GetVisibleTime();
}
void ShapeDataPopupCmdSetVisibleTime::Write(ShapeDataPopup& popup, const int& visible)
{
    popup.SetVisibleTime(visible);
}

} // namespace vngGraph
