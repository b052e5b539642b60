/*
 * Defines the text box's drawer accessors, its setter commands and the Make functions that build
 * them. Text and size lock read and write the box directly. The other commands go through
 * PartSetterCmd, which reaches either the frame drawer or the text drawer through DrawerOf. The
 * Make functions take the value first and the box second, and return a new command that has not
 * been done.
 */
#include "core/graph/edit/ShapeTextBoxCmds.h"

#include "core/graph/GlyphText.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/ShapeTextBoxDrawer.h"

#include <utility>

namespace vngGraph {

GdiDrawRect& DrawerOf::TextBoxFrame(const ShapeTextBox& box)
{
    // The frame colour, frame width, round corners, shadow depth and back all edit this rectangle
    // drawer.
    return *box.GetDrawer()->GetBox();
}

GdiDrawStr& DrawerOf::TextBoxFont(const ShapeTextBox& box)
{
    // Font name, size, style, colour and alignment edit the string drawer of the text glyph, two
    // levels below the box's drawer.
    return *box.GetDrawer()->GetText()->GetDrawer();
}

ShapeTextBoxCmdSetText::ShapeTextBoxCmdSetText(std::shared_ptr<ShapeTextBox> box,
                                               const QString& text)
    : SetterCmd(QStringLiteral("ShapeTextBoxCmdSetText"), std::move(box), ShownText{text})
{
}
ShownText ShapeTextBoxCmdSetText::Read(const ShapeTextBox& box)
{
    // Both the text and the switch are read, so undo can restore the switch the box had before,
    // not one derived from the old text.
    return {box.GetText(), box.GetEnableText()};
}
void ShapeTextBoxCmdSetText::Write(ShapeTextBox& box, const ShownText& value)
{
    box.SetText(value.text);
    box.SetEnableText(value.shown);
}
ShownText ShapeTextBoxCmdSetText::Normalise(const ShownText& value)
{
    // Example: "" gives shown 0 and "abc" gives shown 1. The text itself is kept exactly as given.
    return {value.text, value.text.isEmpty() ? 0 : 1};
}

ShapeTextBoxCmdSetSizeLock::ShapeTextBoxCmdSetSizeLock(std::shared_ptr<ShapeTextBox> box, int lock)
    : SetterCmd(QStringLiteral("ShapeTextBoxCmdSetSizeLock"), std::move(box), lock)
{
}
int ShapeTextBoxCmdSetSizeLock::Read(const ShapeTextBox& box)
{
    return box.GetSizeLock();
}
void ShapeTextBoxCmdSetSizeLock::Write(ShapeTextBox& box, const int& lock)
{
    // An unchanged lock writes nothing, so the layout is not invalidated for nothing.
    if (box.GetSizeLock() == lock)
        return;
    // The area is read under the old lock and then set again under the new one. The box therefore
    // stores its edges for the new lock while the area stays the same.
    const RECT area = box.GetArea();
    box.SetSizeLock(lock);
    box.SetArea(area);
    // Changing how the edges are stored can change the layout, so the box is marked for relayout.
    box.Invalidate(Glyph::FlagLayout);
}

ShapeTextBoxCmdSetAlignment::ShapeTextBoxCmdSetAlignment(std::shared_ptr<ShapeTextBox> box,
                                                         BYTE alignment)
    : PartSetterCmd(QStringLiteral("ShapeTextBoxCmdSetAlignment"), std::move(box), alignment)
{
}

ShapeTextBoxCmdSetFrameColor::ShapeTextBoxCmdSetFrameColor(std::shared_ptr<ShapeTextBox> box,
                                                           COLORREF color)
    : PartSetterCmd(QStringLiteral("ShapeTextBoxCmdSetFrameColor"), std::move(box), color)
{
}

ShapeTextBoxCmdSetFrameWidth::ShapeTextBoxCmdSetFrameWidth(std::shared_ptr<ShapeTextBox> box,
                                                           int width)
    : PartSetterCmd(QStringLiteral("ShapeTextBoxCmdSetFrameWidth"), std::move(box), width)
{
}

ShapeTextBoxCmdSetFrameRound::ShapeTextBoxCmdSetFrameRound(std::shared_ptr<ShapeTextBox> box,
                                                           int roundWidth, int roundHeight)
    : PartSetterCmd(QStringLiteral("ShapeTextBoxCmdSetFrameRound"), std::move(box),
                    RoundSize{roundWidth, roundHeight})
{
}

ShapeTextBoxCmdSetShadowDepth::ShapeTextBoxCmdSetShadowDepth(std::shared_ptr<ShapeTextBox> box,
                                                             int depth)
    : PartSetterCmd(QStringLiteral("ShapeTextBoxCmdSetShadowDepth"), std::move(box), depth)
{
}

ShapeTextBoxCmdSetBack::ShapeTextBoxCmdSetBack(std::shared_ptr<ShapeTextBox> box, int gradation,
                                               COLORREF color1, COLORREF color2, int angle)
    : PartSetterCmd(QStringLiteral("ShapeTextBoxCmdSetBack"), std::move(box),
                    BackSetting{gradation, color1, color2, angle})
{
}

ShapeTextBoxCmdSetFontName::ShapeTextBoxCmdSetFontName(std::shared_ptr<ShapeTextBox> box,
                                                       const QString& name)
    : PartSetterCmd(QStringLiteral("ShapeTextBoxCmdSetFontName"), std::move(box), name)
{
}

ShapeTextBoxCmdSetFontSize::ShapeTextBoxCmdSetFontSize(std::shared_ptr<ShapeTextBox> box, int size)
    : PartSetterCmd(QStringLiteral("ShapeTextBoxCmdSetFontSize"), std::move(box), size)
{
}

ShapeTextBoxCmdSetFontStyle::ShapeTextBoxCmdSetFontStyle(std::shared_ptr<ShapeTextBox> box,
                                                         int style)
    : PartSetterCmd(QStringLiteral("ShapeTextBoxCmdSetFontStyle"), std::move(box), style)
{
}

ShapeTextBoxCmdSetFontColor::ShapeTextBoxCmdSetFontColor(std::shared_ptr<ShapeTextBox> box,
                                                         COLORREF color)
    : PartSetterCmd(QStringLiteral("ShapeTextBoxCmdSetFontColor"), std::move(box), color)
{
}

// The factories take value first and box second, the reverse of the constructors, and swap the
// arguments back in the call.
std::shared_ptr<Cmd> MakeShapeTextBoxCmdSetFontName(const QString& name,
                                                    std::shared_ptr<ShapeTextBox> box)
{
    return std::make_shared<ShapeTextBoxCmdSetFontName>(std::move(box), name);
}

std::shared_ptr<Cmd> MakeShapeTextBoxCmdSetFontStyle(int style, std::shared_ptr<ShapeTextBox> box)
{
    return std::make_shared<ShapeTextBoxCmdSetFontStyle>(std::move(box), style);
}

std::shared_ptr<Cmd> MakeShapeTextBoxCmdSetFontSize(int size, std::shared_ptr<ShapeTextBox> box)
{
    return std::make_shared<ShapeTextBoxCmdSetFontSize>(std::move(box), size);
}

std::shared_ptr<Cmd> MakeShapeTextBoxCmdSetFontColor(COLORREF color,
                                                     std::shared_ptr<ShapeTextBox> box)
{
    return std::make_shared<ShapeTextBoxCmdSetFontColor>(std::move(box), color);
}

std::shared_ptr<Cmd> MakeShapeTextBoxCmdSetAlignment(BYTE alignment,
                                                     std::shared_ptr<ShapeTextBox> box)
{
    return std::make_shared<ShapeTextBoxCmdSetAlignment>(std::move(box), alignment);
}

std::shared_ptr<Cmd> MakeShapeTextBoxCmdSetText(const QString& text,
                                                std::shared_ptr<ShapeTextBox> box)
{
    return std::make_shared<ShapeTextBoxCmdSetText>(std::move(box), text);
}

std::shared_ptr<Cmd> MakeShapeTextBoxCmdSetFrameColor(COLORREF color,
                                                      std::shared_ptr<ShapeTextBox> box)
{
    return std::make_shared<ShapeTextBoxCmdSetFrameColor>(std::move(box), color);
}

std::shared_ptr<Cmd> MakeShapeTextBoxCmdSetFrameWidth(int width, std::shared_ptr<ShapeTextBox> box)
{
    return std::make_shared<ShapeTextBoxCmdSetFrameWidth>(std::move(box), width);
}

std::shared_ptr<Cmd> MakeShapeTextBoxCmdSetFrameRound(const RoundSize& round,
                                                      std::shared_ptr<ShapeTextBox> box)
{
    // The RoundSize is split into the constructor's separate arguments, which the constructor
    // packs again.
    return std::make_shared<ShapeTextBoxCmdSetFrameRound>(std::move(box), round.width,
                                                          round.height);
}

std::shared_ptr<Cmd> MakeShapeTextBoxCmdSetBack(const BackSetting& back,
                                                std::shared_ptr<ShapeTextBox> box)
{
    // The BackSetting is unpacked field by field in the constructor's order: gradation, colour 1,
    // colour 2, angle.
    return std::make_shared<ShapeTextBoxCmdSetBack>(std::move(box), back.gradation, back.color1,
                                                    back.color2, back.angle);
}

std::shared_ptr<Cmd> MakeShapeTextBoxCmdSetShadowDepth(int depth,
                                                       std::shared_ptr<ShapeTextBox> box)
{
    return std::make_shared<ShapeTextBoxCmdSetShadowDepth>(std::move(box), depth);
}

std::shared_ptr<Cmd> MakeShapeTextBoxCmdSetSizeLock(int lock, std::shared_ptr<ShapeTextBox> box)
{
    return std::make_shared<ShapeTextBoxCmdSetSizeLock>(std::move(box), lock);
}

} // namespace vngGraph
