#pragma once

#include "app/defval/GdvRead.h"

#include <QByteArray>

#include <memory>

struct XmlElement;

namespace vngGraph {

class GraphLegend;

// The legend's settings as a default-value tree: "GDV" > "Legend" > "Overall" ("Visible", "Pos",
// "AutoSizing", "AnchorH", "AnchorV", "MaxCh", "Row", "Column"), "View" ("Label", the seven keys
// of WriteGdvRectView, "Padding" as "%d,%d,%d,%d" of left, top, right, bottom) and "Font"
// (WriteGdvFont). The root has no attributes.
std::unique_ptr<XmlElement> WriteGdvLegend(const GraphLegend& legend);

// The 20 handlers of "GDV/Legend": the keys of the tree above, "AnchorH" and "AnchorV" through
// their "Overall" group; "Gradation" switches the gradation and, when 0 or more, sets the angle;
// a "Padding" that is not four comma-separated numbers sets all four to 0.
void RegisterGdvLegendKeys(GdvCmdBuilder<GraphLegend>& builder);

// The commands of the text's "Legend" keys for the legend, none run yet.
GdvCmdList MakeGdvLegendCmds(const QByteArray& text, const std::shared_ptr<GraphLegend>& legend);

} // namespace vngGraph
