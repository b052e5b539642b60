#pragma once

#include "app/defval/GdvKeys.h"
#include "app/defval/GdvRead.h"
#include "core/graph/edit/ShapeTextBoxCmds.h"

#include <QByteArray>
#include <QString>

#include <memory>

struct XmlElement;

namespace vngGraph {

class ShapeTextBox;

// A text box's or a rectangle's settings as a default-value tree, always of the kind
// "ShapeTextBox": "GDV" > "ShapeTextBox" > "Overall" ("Lock", "AssAxisY" when the shape belongs
// to a graph, "Text", "TextAlignment" (one vertical and one horizontal flag)), "View"
// (WriteGdvTextBoxView) and "Font" (WriteGdvFont). The root has no attributes.
std::unique_ptr<XmlElement> WriteGdvShapeTextBox(const ShapeTextBox& box);

// The reader of text boxes: the 13 handlers "Lock", "AssAxisY", "Text", "TextAlignment",
// "FrameColor", "FrameWidth", "FrameRound", "ShadowDepth", the "View" group (the back: "Gradation",
// "BackColor1", "BackColor2"), "Name", "Size", "Style" and "Color" under "GDV/ShapeTextBox",
// registered by the constructor.
class GDVShapeTextBoxCmd : public GdvCmdBuilder<ShapeTextBox> {
public:
    GDVShapeTextBoxCmd();
    virtual ~GDVShapeTextBoxCmd();

    void RegisterKeys();

protected:
    // The 13 handlers under kind ("GDV/ShapeTextBox", "GDV/ShapeRect").
    void RegisterKeysOf(const QString& kind);
};

// The reader of rectangles: the text box's 13 handlers under "GDV/ShapeRect" only. The base part
// registers the "ShapeTextBox" keys first; this part's registration empties the path table again,
// so a "ShapeTextBox" element makes no command here.
class GDVShapeRectCmd : public GDVShapeTextBoxCmd {
public:
    GDVShapeRectCmd();

    void RegisterKeys();
};

// The keys that the readers of text boxes, rectangles and the graph title share, under kind:
// "Overall/Text", "Overall/TextAlignment", the frame keys, the back through the "View" group and
// the font keys.
template <class Box>
void RegisterGdvTextBoxBodyKeys(GdvCmdBuilder<Box>& builder, const QString& kind)
{
    RegisterGdvTextKey<ShapeTextBoxCmdSetText>(builder, kind + QStringLiteral("/Overall/Text"));
    RegisterGdvAlignmentKey<ShapeTextBoxCmdSetAlignment>(
        builder, kind + QStringLiteral("/Overall/TextAlignment"));
    RegisterGdvFrameKeys<ShapeTextBoxCmdSetFrameColor, ShapeTextBoxCmdSetFrameWidth,
                         ShapeTextBoxCmdSetFrameRound, ShapeTextBoxCmdSetShadowDepth>(builder,
                                                                                     kind);
    RegisterGdvBackGroup<ShapeTextBoxCmdSetBack>(builder, kind);
    RegisterGdvFontKeys<ShapeTextBoxCmdSetFontName, ShapeTextBoxCmdSetFontSize,
                        ShapeTextBoxCmdSetFontStyle, ShapeTextBoxCmdSetFontColor>(builder, kind);
}

// The commands of the text's "ShapeTextBox" (resp. "ShapeRect") keys for the box, none run yet.
GdvCmdList MakeGdvShapeTextBoxCmds(const QByteArray& text, const std::shared_ptr<ShapeTextBox>& box);
GdvCmdList MakeGdvShapeRectCmds(const QByteArray& text, const std::shared_ptr<ShapeTextBox>& box);

} // namespace vngGraph
