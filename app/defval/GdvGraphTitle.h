#pragma once

#include "app/defval/GdvRead.h"

#include <QByteArray>

#include <memory>

struct XmlElement;

namespace vngGraph {

class GraphTitle;
class ShapeTextBox;

// The graph title's settings as a default-value tree: "GDV" > "GraphTitle" > "Overall" ("Visible",
// "Text", "TextAlignment" (one vertical and one horizontal flag), "Lock", "Pos", "AutoSizing",
// "AnchorH", "AnchorV"), "View" (WriteGdvTextBoxView) and "Font" (WriteGdvFont). The anchors
// are the title's own: "AnchorH" the left distance when the mode has 0x1, else the right one when
// it has 0x4, else 0; "AnchorV" likewise with top (0x2) and bottom (0x8). The root has no
// attributes.
std::unique_ptr<XmlElement> WriteGdvGraphTitle(const GraphTitle& title);

// The "View" group of a text box's (or the title's) frame-and-back drawer (WriteGdvRectView).
std::unique_ptr<XmlElement> WriteGdvTextBoxView(const ShapeTextBox& box);

// The 16 handlers of "GDV/GraphTitle": the keys of the tree above, "AnchorH" and "AnchorV" through
// their "Overall" group, "Gradation", "BackColor1" and "BackColor2" through their "View" group.
void RegisterGdvGraphTitleKeys(GdvCmdBuilder<GraphTitle>& builder);

// The commands of the text's "GraphTitle" keys for the title, none run yet.
GdvCmdList MakeGdvGraphTitleCmds(const QByteArray& text, const std::shared_ptr<GraphTitle>& title);

} // namespace vngGraph
