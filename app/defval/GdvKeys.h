#pragma once

#include "app/defval/GdvElements.h"
#include "app/defval/GdvRead.h"
#include "core/base/XmlElement.h"
#include "core/graph/edit/DrawerSetterCmds.h"
#include "core/graph/edit/GlyphCmdSetVisible.h"
#include "core/graph/edit/ShapeBaseCmds.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

// The handlers that the readers of several kinds register, each under the kind's own paths
// ("GDV/ShapeTextBox", "GDV/ShapeRect", ...). A key handler makes its command from the element's
// own text; a missing key makes no command, a key given twice two. Command classes are those of the
// graph engine's edit commands, built as Command (target, value...).
namespace vngGraph {

class AutoSizing;

// Registers at `path` a handler that lets `make` (element, target, list) append commands.
template <class Target, class Make>
void RegisterGdvHandler(GdvCmdBuilder<Target>& builder, const QString& path, Make make)
{
    builder.reader.Register(path, [&builder, make](XmlElement& element) {
        make(element, builder.target, builder.commands);
    });
}

// A number key: Command (target, number).
template <class Command, class Target>
void RegisterGdvNumberKey(GdvCmdBuilder<Target>& builder, const QString& path)
{
    RegisterGdvHandler(builder, path,
                       [](const XmlElement& element, const auto& target, GdvCmdList& list) {
                           list.push_back(std::make_shared<Command>(target, ReadGdvNumber(element)));
                       });
}

// A text key ("Text", "Name"): Command (target, the element's text as it stands).
template <class Command, class Target>
void RegisterGdvTextKey(GdvCmdBuilder<Target>& builder, const QString& path)
{
    RegisterGdvHandler(builder, path,
                       [](const XmlElement& element, const auto& target, GdvCmdList& list) {
                           list.push_back(std::make_shared<Command>(target, element.text));
                       });
}

// An alignment key ("TextAlignment", "LinePos"): Command (target, ReadGdvAlignment (number)).
template <class Command, class Target>
void RegisterGdvAlignmentKey(GdvCmdBuilder<Target>& builder, const QString& path)
{
    RegisterGdvHandler(builder, path,
                       [](const XmlElement& element, const auto& target, GdvCmdList& list) {
                           list.push_back(std::make_shared<Command>(
                               target, ReadGdvAlignment(ReadGdvNumber(element))));
                       });
}

// "Visible": GlyphCmdSetVisible (number, notification flags, target); non-zero shows.
template <class Target>
void RegisterGdvVisibleKey(GdvCmdBuilder<Target>& builder, const QString& path,
                           std::uint32_t flags)
{
    RegisterGdvHandler(builder, path,
                       [flags](const XmlElement& element, const auto& target, GdvCmdList& list) {
                           list.push_back(std::make_shared<GlyphCmdSetVisible>(
                               ReadGdvNumber(element), flags, target));
                       });
}

// kind + "/View/FrameColor", "FrameWidth", "FrameRound" (the number as both rounding values) and
// "ShadowDepth".
template <class ColorCmd, class WidthCmd, class RoundCmd, class ShadowCmd, class Target>
void RegisterGdvFrameKeys(GdvCmdBuilder<Target>& builder, const QString& kind)
{
    RegisterGdvNumberKey<ColorCmd>(builder, kind + QStringLiteral("/View/FrameColor"));
    RegisterGdvNumberKey<WidthCmd>(builder, kind + QStringLiteral("/View/FrameWidth"));
    RegisterGdvHandler(builder, kind + QStringLiteral("/View/FrameRound"),
                       [](const XmlElement& element, const auto& target, GdvCmdList& list) {
                           const int round = ReadGdvNumber(element);
                           list.push_back(std::make_shared<RoundCmd>(target, round, round));
                       });
    RegisterGdvNumberKey<ShadowCmd>(builder, kind + QStringLiteral("/View/ShadowDepth"));
}

// kind + "/Font/Name", "Size", "Style" and "Color".
template <class NameCmd, class SizeCmd, class StyleCmd, class ColorCmd, class Target>
void RegisterGdvFontKeys(GdvCmdBuilder<Target>& builder, const QString& kind)
{
    RegisterGdvTextKey<NameCmd>(builder, kind + QStringLiteral("/Font/Name"));
    RegisterGdvNumberKey<SizeCmd>(builder, kind + QStringLiteral("/Font/Size"));
    RegisterGdvNumberKey<StyleCmd>(builder, kind + QStringLiteral("/Font/Style"));
    RegisterGdvNumberKey<ColorCmd>(builder, kind + QStringLiteral("/Font/Color"));
}

// The back of a box, set as a whole from its "View" group: none of "Gradation", "BackColor1" and
// "BackColor2" there (or their texts all empty) gives no value; otherwise the present back with
// the gradation on for a "Gradation" of 0 or more, which also becomes the angle (a negative one
// switches it off and keeps the angle), and the colours that are there.
std::optional<BackSetting> ReadGdvBackGroup(const XmlElement& view, BackSetting present);

// kind + "/View": BackCmd (target, gradation, colour 1, colour 2, angle) by ReadGdvBackGroup from
// BackCmd::Read (target), or nothing.
template <class BackCmd, class Target>
void RegisterGdvBackGroup(GdvCmdBuilder<Target>& builder, const QString& kind)
{
    RegisterGdvHandler(builder, kind + QStringLiteral("/View"),
                       [](const XmlElement& view, const auto& target, GdvCmdList& list) {
                           if (const std::optional<BackSetting> back =
                                   ReadGdvBackGroup(view, BackCmd::Read(*target))) {
                               list.push_back(std::make_shared<BackCmd>(
                                   target, back->gradation, back->color1, back->color2,
                                   back->angle));
                           }
                       });
}

// The back of a drawer set key by key: kind + "/View/Gradation" gives GradationCmd (target, 1)
// and AngleCmd (target, g) for g of 0 or more, GradationCmd (target, 0) alone for a negative g;
// "BackColor1" and "BackColor2" give their colour commands.
template <class GradationCmd, class AngleCmd, class Color1Cmd, class Color2Cmd, class Target>
void RegisterGdvBackKeys(GdvCmdBuilder<Target>& builder, const QString& kind)
{
    RegisterGdvHandler(builder, kind + QStringLiteral("/View/Gradation"),
                       [](const XmlElement& element, const auto& target, GdvCmdList& list) {
                           const int gradation = ReadGdvNumber(element);
                           list.push_back(
                               std::make_shared<GradationCmd>(target, gradation >= 0 ? 1 : 0));
                           if (gradation >= 0)
                               list.push_back(std::make_shared<AngleCmd>(target, gradation));
                       });
    RegisterGdvNumberKey<Color1Cmd>(builder, kind + QStringLiteral("/View/BackColor1"));
    RegisterGdvNumberKey<Color2Cmd>(builder, kind + QStringLiteral("/View/BackColor2"));
}

// The anchors of an auto-sizing part from its "Overall" group: none of "AnchorH" and "AnchorV"
// there (or both texts empty) makes no command; otherwise AutoSizingCmdSetLength from the present
// length, "AnchorH" giving left and right, "AnchorV" top and bottom.
std::shared_ptr<Cmd> MakeGdvAnchorCmd(const XmlElement& overall,
                                      const std::shared_ptr<AutoSizing>& sizing);

// kind + "/Overall": MakeGdvAnchorCmd for the target's auto-sizing part.
template <class Target>
void RegisterGdvAnchorGroup(GdvCmdBuilder<Target>& builder, const QString& kind)
{
    RegisterGdvHandler(builder, kind + QStringLiteral("/Overall"),
                       [](const XmlElement& overall, const auto& target, GdvCmdList& list) {
                           if (std::shared_ptr<Cmd> command =
                                   MakeGdvAnchorCmd(overall, std::shared_ptr<AutoSizing>(target)))
                               list.push_back(std::move(command));
                       });
}

// kind + "/Overall/Lock" (ShapeBaseCmdSetLock; non-zero locks) and kind + "/Overall/AssAxisY"
// (MakeGdvAssAxisYCmd): the keys of every shape kind.
template <class Target>
void RegisterGdvShapeKeys(GdvCmdBuilder<Target>& builder, const QString& kind)
{
    RegisterGdvNumberKey<ShapeBaseCmdSetLock>(builder, kind + QStringLiteral("/Overall/Lock"));
    RegisterGdvHandler(builder, kind + QStringLiteral("/Overall/AssAxisY"),
                       [](const XmlElement& assAxisY, const auto& target, GdvCmdList& list) {
                           list.push_back(MakeGdvAssAxisYCmd(assAxisY, target));
                       });
}

} // namespace vngGraph
