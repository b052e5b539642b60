#pragma once

#include "app/defval/GdvRead.h"

#include <QByteArray>

#include <memory>

namespace vngGraph {

class ShapeDataPopup;

// The 14 handlers of "GDV/DataPopup": "Overall" "VisiblePopup" (shows or hides the whole pop-up,
// notifying 0x2), "VisibleDate", "VisibleTime"; "View" "FrameColor", "FrameWidth", "FrameRound",
// "Gradation" (switches the gradation and, when 0 or more, sets the angle), "BackColor1",
// "BackColor2", "ShadowDepth"; "Font" "Name", "Size", "Style", "Color". The application writes no
// pop-up texts.
void RegisterGdvDataPopupKeys(GdvCmdBuilder<ShapeDataPopup>& builder);

// The commands of the text's "DataPopup" keys for the pop-up, none run yet.
GdvCmdList MakeGdvDataPopupCmds(const QByteArray& text, const std::shared_ptr<ShapeDataPopup>& popup);

} // namespace vngGraph
