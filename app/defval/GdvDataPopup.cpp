/*
 * Turns the "DataPopup" keys of a default-value text into commands for one data pop-up: a builder
 * maps each key path under the kind's prefix to a command type, and reading the text with that
 * builder yields the commands for the keys present, which the caller then runs.
 */
#include "app/defval/GdvDataPopup.h"

#include "app/defval/GdvKeys.h"
#include "core/graph/ShapeDataPopup.h"
#include "core/graph/edit/ShapeDataPopupCmds.h"

namespace vngGraph {
namespace {

// Prefix of every key path registered here; the frame, back and font helpers are given only this
// prefix.
const QString kKind = QStringLiteral("GDV/DataPopup");

} // namespace

void RegisterGdvDataPopupKeys(GdvCmdBuilder<ShapeDataPopup>& builder)
{
    RegisterGdvVisibleKey(builder, kKind + QStringLiteral("/Overall/VisiblePopup"),
                          Glyph::FlagRedraw);
    RegisterGdvNumberKey<ShapeDataPopupCmdSetVisibleDate>(
        builder, kKind + QStringLiteral("/Overall/VisibleDate"));
    RegisterGdvNumberKey<ShapeDataPopupCmdSetVisibleTime>(
        builder, kKind + QStringLiteral("/Overall/VisibleTime"));
    RegisterGdvFrameKeys<ShapeDataPopupCmdSetFrameColor, ShapeDataPopupCmdSetFrameWidth,
                         ShapeDataPopupCmdSetFrameRound, ShapeDataPopupCmdSetShadowDepth>(builder,
                                                                                         kKind);
    RegisterGdvBackKeys<ShapeDataPopupCmdSetBackGradation, ShapeDataPopupCmdSetBackAngle,
                        ShapeDataPopupCmdSetBackColor1, ShapeDataPopupCmdSetBackColor2>(builder,
                                                                                       kKind);
    RegisterGdvFontKeys<ShapeDataPopupCmdSetFontName, ShapeDataPopupCmdSetFontSize,
                        ShapeDataPopupCmdSetFontStyle, ShapeDataPopupCmdSetFontColor>(builder, kKind);
}

// A fresh builder per call, so each text is read against exactly these registrations.
GdvCmdList MakeGdvDataPopupCmds(const QByteArray& text, const std::shared_ptr<ShapeDataPopup>& popup)
{
    GdvCmdBuilder<ShapeDataPopup> builder;
    RegisterGdvDataPopupKeys(builder);
    return ReadGdvCmds(builder, text, popup);
}

} // namespace vngGraph
