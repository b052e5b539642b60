/*
 * Builds the balloon's setter commands. Each constructor names its command and hands the balloon
 * and the new value to PartSetterCmd, whose rule reads and writes the property on the part that a
 * DrawerOf function finds: the text box, its frame or text drawer, or the leader line's drawer.
 * Only the pointer alignment setter works on the balloon itself, through its own Read and Write.
 * The GetGdv readers reach the same parts for export and change nothing.
 */
#include "core/graph/edit/ShapeBallonCmds.h"

#include "core/graph/GdiDrawStr.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/edit/ShapeLineCmds.h"

#include <utility>

namespace vngGraph {
namespace {

// The old value of both alignment setters until Prepare: left and top.
constexpr BYTE InitialAlignment = 0x11;

} // namespace

// Dereferences the balloon's text box directly, so every setter routed through here needs a
// balloon that has a box. PartSetterCmd calls it again at each read and write.
ShapeTextBox& DrawerOf::BallonTextBox(const ShapeBallon& balloon)
{
    return *balloon.GetTextBox();
}

// The frame drawer is the text box's own, found through TextBoxFrame. So the frame, back and
// shadow setters of a balloon change the same drawer that the text box's setters would change on
// that box.
GdiDrawRect& DrawerOf::BallonFrame(const ShapeBallon& balloon)
{
    return TextBoxFrame(*balloon.GetTextBox());
}

GdiDrawStr& DrawerOf::BallonFont(const ShapeBallon& balloon)
{
    return TextBoxFont(*balloon.GetTextBox());
}

// The leader line's pen is found through ShapeLinePen on the balloon's line. The line colour,
// width and start-point setters all go through it.
GdiDrawLine& DrawerOf::BallonLinePen(const ShapeBallon& balloon)
{
    return ShapeLinePen(*balloon.GetLine());
}

// The text goes in as a ShownText, the value type that ShapeTextBoxCmdSetText's rule reads and
// writes on the box.
ShapeBallonCmdSetText::ShapeBallonCmdSetText(std::shared_ptr<ShapeBallon> balloon,
                                             const QString& text)
    : PartSetterCmd(QStringLiteral("ShapeBallonCmdSetText"), std::move(balloon), ShownText{text})
{
}

// InitialAlignment is passed as the old value, so GetOldValue reports it until Prepare reads the
// font drawer's alignment.
ShapeBallonCmdSetTextAlignment::ShapeBallonCmdSetTextAlignment(
    std::shared_ptr<ShapeBallon> balloon, BYTE alignment)
    : PartSetterCmd(QStringLiteral("ShapeBallonCmdSetTextAlignment"), std::move(balloon),
                    alignment, InitialAlignment)
{
}

// Normalise stays the default, so any byte is stored as given. The command is not effective only
// when the byte is exactly equal to the present line position.
ShapeBallonCmdSetAlignment::ShapeBallonCmdSetAlignment(std::shared_ptr<ShapeBallon> balloon,
                                                       BYTE alignment)
    : SetterCmd(QStringLiteral("ShapeBallonCmdSetAlignment"), std::move(balloon), alignment,
                StateUndone, InitialAlignment)
{
}
// Read and Write go straight to the balloon's line position, with no drawer in between.
BYTE ShapeBallonCmdSetAlignment::Read(const ShapeBallon& balloon)
{
    return balloon.GetLinePosition();
}
void ShapeBallonCmdSetAlignment::Write(ShapeBallon& balloon, const BYTE& alignment)
{
    balloon.SetLinePosition(alignment);
}

ShapeBallonCmdSetLineColor::ShapeBallonCmdSetLineColor(std::shared_ptr<ShapeBallon> balloon,
                                                       COLORREF color)
    : PartSetterCmd(QStringLiteral("ShapeBallonCmdSetLineColor"), std::move(balloon), color)
{
}

ShapeBallonCmdSetLineWidth::ShapeBallonCmdSetLineWidth(std::shared_ptr<ShapeBallon> balloon,
                                                       int width)
    : PartSetterCmd(QStringLiteral("ShapeBallonCmdSetLineWidth"), std::move(balloon), width)
{
}

ShapeBallonCmdSetStartPointStyle::ShapeBallonCmdSetStartPointStyle(
    std::shared_ptr<ShapeBallon> balloon, int style)
    : PartSetterCmd(QStringLiteral("ShapeBallonCmdSetStartPointStyle"), std::move(balloon), style)
{
}

ShapeBallonCmdSetStartPointSize::ShapeBallonCmdSetStartPointSize(
    std::shared_ptr<ShapeBallon> balloon, int size)
    : PartSetterCmd(QStringLiteral("ShapeBallonCmdSetStartPointSize"), std::move(balloon), size)
{
}

ShapeBallonCmdSetFrameColor::ShapeBallonCmdSetFrameColor(std::shared_ptr<ShapeBallon> balloon,
                                                         COLORREF color)
    : PartSetterCmd(QStringLiteral("ShapeBallonCmdSetFrameColor"), std::move(balloon), color)
{
}

ShapeBallonCmdSetFrameWidth::ShapeBallonCmdSetFrameWidth(std::shared_ptr<ShapeBallon> balloon,
                                                         int width)
    : PartSetterCmd(QStringLiteral("ShapeBallonCmdSetFrameWidth"), std::move(balloon), width)
{
}

// Both round sizes travel as one RoundSize value, so one command and one undo step change width
// and height together. The rule compares them as one value.
ShapeBallonCmdSetFrameRound::ShapeBallonCmdSetFrameRound(std::shared_ptr<ShapeBallon> balloon,
                                                         int roundWidth, int roundHeight)
    : PartSetterCmd(QStringLiteral("ShapeBallonCmdSetFrameRound"), std::move(balloon),
                    RoundSize{roundWidth, roundHeight})
{
}

ShapeBallonCmdSetShadowDepth::ShapeBallonCmdSetShadowDepth(std::shared_ptr<ShapeBallon> balloon,
                                                           int depth)
    : PartSetterCmd(QStringLiteral("ShapeBallonCmdSetShadowDepth"), std::move(balloon), depth)
{
}

// The four back settings form one BackSetting, so an undo restores gradation, both colours and
// angle together.
ShapeBallonCmdSetBack::ShapeBallonCmdSetBack(std::shared_ptr<ShapeBallon> balloon, int gradation,
                                             COLORREF color1, COLORREF color2, int angle)
    : PartSetterCmd(QStringLiteral("ShapeBallonCmdSetBack"), std::move(balloon),
                    BackSetting{gradation, color1, color2, angle})
{
}

ShapeBallonCmdSetFontName::ShapeBallonCmdSetFontName(std::shared_ptr<ShapeBallon> balloon,
                                                     const QString& name)
    : PartSetterCmd(QStringLiteral("ShapeBallonCmdSetFontName"), std::move(balloon), name)
{
}

ShapeBallonCmdSetFontSize::ShapeBallonCmdSetFontSize(std::shared_ptr<ShapeBallon> balloon,
                                                     int size)
    : PartSetterCmd(QStringLiteral("ShapeBallonCmdSetFontSize"), std::move(balloon), size)
{
}

ShapeBallonCmdSetFontStyle::ShapeBallonCmdSetFontStyle(std::shared_ptr<ShapeBallon> balloon,
                                                       int style)
    : PartSetterCmd(QStringLiteral("ShapeBallonCmdSetFontStyle"), std::move(balloon), style)
{
}

ShapeBallonCmdSetFontColor::ShapeBallonCmdSetFontColor(std::shared_ptr<ShapeBallon> balloon,
                                                       COLORREF color)
    : PartSetterCmd(QStringLiteral("ShapeBallonCmdSetFontColor"), std::move(balloon), color)
{
}

// Reaches the text drawer through the same DrawerOf::BallonFont path that the font and text
// alignment setters use.
BYTE GetGdvTextAlignment(const ShapeBallon& balloon)
{
    return DrawerOf::BallonFont(balloon).GetAlignment();
}

QString GetGdvFontName(const ShapeBallon& balloon)
{
    return DrawerOf::BallonFont(balloon).GetFontName();
}

int GetGdvFontStyle(const ShapeBallon& balloon)
{
    return DrawerOf::BallonFont(balloon).GetFontStyle();
}

// Reads the text from the box itself rather than from a drawer. Like BallonTextBox, it needs the
// balloon to have a box.
QString GetGdvText(const ShapeBallon& balloon)
{
    return balloon.GetTextBox()->GetText();
}

} // namespace vngGraph
