#pragma once

#include "app/defval/GdvRead.h"

#include <QByteArray>

#include <memory>

struct XmlElement;

namespace vngGraph {

class ShapeBallon;

// A balloon's settings as a default-value tree: "GDV" > "ShapeBallon" > "Overall" ("Lock",
// "AssAxisY" when the balloon belongs to a graph, "Text", "TextAlignment" and "LinePos" (each one
// vertical and one horizontal flag)), "View" (the leader line's "LineColor", "LineWidth",
// "StartPointStyle", "StartPointSize", then the seven keys of the box's frame-and-back drawer) and
// "Font" (the box's text drawer). The root has no attributes.
std::unique_ptr<XmlElement> WriteGdvShapeBallon(const ShapeBallon& balloon);

// The 18 handlers of "GDV/ShapeBallon": the keys of the tree above, "Gradation", "BackColor1" and
// "BackColor2" through their "View" group.
void RegisterGdvShapeBallonKeys(GdvCmdBuilder<ShapeBallon>& builder);

// The commands of the text's "ShapeBallon" keys for the balloon, none run yet.
GdvCmdList MakeGdvShapeBallonCmds(const QByteArray& text, const std::shared_ptr<ShapeBallon>& balloon);

} // namespace vngGraph
