/*
 * Turns a balloon's settings into a default-value element tree, and builds the reader that turns
 * such text back into balloon edit commands. The writer and the registration use the same group
 * and key names. A key written under "GDV" > "ShapeBallon" > "View" > "LineWidth" is therefore
 * found by the reader at the path "GDV/ShapeBallon/View/LineWidth". Reading makes a fresh builder,
 * registers every balloon path on it, and hands the text and the target balloon to ReadGdvCmds,
 * which yields commands without applying them.
 */
#include "app/defval/GdvShapeBallon.h"

#include "app/defval/GdvElements.h"
#include "app/defval/GdvKeys.h"
#include "app/defval/GdvShapeLine.h"
#include "core/base/XmlElement.h"
#include "core/graph/GdiDrawLine.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/edit/ShapeBallonCmds.h"

namespace vngGraph {
namespace {

// The path prefix of every balloon key; each registration appends the group and key names that the
// writer uses.
const QString kKind = QStringLiteral("GDV/ShapeBallon");

} // namespace

std::unique_ptr<XmlElement> WriteGdvShapeBallon(const ShapeBallon& balloon)
{
    auto root = std::make_unique<XmlElement>(QStringLiteral("GDV"));
    XmlElement& kind = AddGdvGroup(*root, QStringLiteral("ShapeBallon"));

    XmlElement& overall = AddGdvGroup(kind, QStringLiteral("Overall"));
    overall.AddChild(WriteGdvLock(balloon));
    // The axis element is added only when WriteGdvAssAxisY returns one, so the trees of some
    // balloons have no AssAxisY key.
    if (std::unique_ptr<XmlElement> assAxisY = WriteGdvAssAxisY(balloon))
        overall.AddChild(std::move(assAxisY));
    AddGdvKey(overall, QStringLiteral("Text"), GetGdvText(balloon));
    // Alignments pass through WriteGdvAlignment before being written as numbers. They are
    // registered below as alignment keys, not as plain number keys.
    AddGdvKey(overall, QStringLiteral("TextAlignment"),
              GdvNumberText(WriteGdvAlignment(GetGdvTextAlignment(balloon))));
    AddGdvKey(overall, QStringLiteral("LinePos"),
              GdvNumberText(WriteGdvAlignment(balloon.GetLinePosition())));

    XmlElement& view = AddGdvGroup(kind, QStringLiteral("View"));
    // The leader line's keys come from the balloon's line drawer, while the frame and back keys
    // below come from its box drawer, so two drawers feed one View group.
    const GdiDrawLine& line = DrawerOf::BallonLinePen(balloon);
    AddGdvKey(view, QStringLiteral("LineColor"), GdvColorText(line.GetColor()));
    AddGdvKey(view, QStringLiteral("LineWidth"), GdvNumberText(line.GetWidth()));
    AddGdvKey(view, QStringLiteral("StartPointStyle"), GdvNumberText(line.GetStartPointStyle()));
    AddGdvKey(view, QStringLiteral("StartPointSize"), GdvNumberText(line.GetStartPointSize()));
    AddGdvRectViewKeys(view, DrawerOf::BallonFrame(balloon));

    // The Font group follows View as a sibling under ShapeBallon, not inside Overall.
    kind.AddChild(WriteGdvFont(DrawerOf::BallonFont(balloon)));
    return root;
}

void RegisterGdvShapeBallonKeys(GdvCmdBuilder<ShapeBallon>& builder)
{
    // The shared shape keys come first, then the balloon's own keys. Every path is built from
    // kKind, so the whole set shares one prefix.
    RegisterGdvShapeKeys(builder, kKind);
    RegisterGdvTextKey<ShapeBallonCmdSetText>(builder, kKind + QStringLiteral("/Overall/Text"));
    RegisterGdvAlignmentKey<ShapeBallonCmdSetTextAlignment>(
        builder, kKind + QStringLiteral("/Overall/TextAlignment"));
    RegisterGdvAlignmentKey<ShapeBallonCmdSetAlignment>(builder,
                                                        kKind + QStringLiteral("/Overall/LinePos"));
    RegisterGdvNumberKey<ShapeBallonCmdSetLineColor>(builder,
                                                     kKind + QStringLiteral("/View/LineColor"));
    RegisterGdvNumberKey<ShapeBallonCmdSetLineWidth>(builder,
                                                     kKind + QStringLiteral("/View/LineWidth"));
    RegisterGdvNumberKey<ShapeBallonCmdSetStartPointStyle>(
        builder, kKind + QStringLiteral("/View/StartPointStyle"));
    RegisterGdvNumberKey<ShapeBallonCmdSetStartPointSize>(
        builder, kKind + QStringLiteral("/View/StartPointSize"));
    RegisterGdvFrameKeys<ShapeBallonCmdSetFrameColor, ShapeBallonCmdSetFrameWidth,
                         ShapeBallonCmdSetFrameRound, ShapeBallonCmdSetShadowDepth>(builder, kKind);
    RegisterGdvBackGroup<ShapeBallonCmdSetBack>(builder, kKind);
    RegisterGdvFontKeys<ShapeBallonCmdSetFontName, ShapeBallonCmdSetFontSize,
                        ShapeBallonCmdSetFontStyle, ShapeBallonCmdSetFontColor>(builder, kKind);
}

GdvCmdList MakeGdvShapeBallonCmds(const QByteArray& text, const std::shared_ptr<ShapeBallon>& balloon)
{
    // A new builder is made on each call, so registrations are not kept between reads.
    GdvCmdBuilder<ShapeBallon> builder;
    RegisterGdvShapeBallonKeys(builder);
    return ReadGdvCmds(builder, text, balloon);
}

} // namespace vngGraph
