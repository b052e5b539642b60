/*
 * Writes a text box's settings as a default-value tree, and builds readers for text boxes and
 * rectangles. Both readers share one box type and one key set but use different path prefixes. The
 * rectangle reader inherits from the text box reader, so its base part first registers the
 * ShapeTextBox paths, and its own constructor then replaces them with the ShapeRect ones.
 */
#include "app/defval/GdvShapeTextBox.h"

#include "app/defval/GdvElements.h"
#include "app/defval/GdvGraphTitle.h"
#include "app/defval/GdvShapeLine.h"
#include "core/base/XmlElement.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/ShapeTextBox.h"

namespace vngGraph {

std::unique_ptr<XmlElement> WriteGdvShapeTextBox(const ShapeTextBox& box)
{
    auto root = std::make_unique<XmlElement>(QStringLiteral("GDV"));
    XmlElement& kind = AddGdvGroup(*root, QStringLiteral("ShapeTextBox"));
    XmlElement& overall = AddGdvGroup(kind, QStringLiteral("Overall"));
    overall.AddChild(WriteGdvLock(box));
    if (std::unique_ptr<XmlElement> assAxisY = WriteGdvAssAxisY(box))
        overall.AddChild(std::move(assAxisY));
    // Text alignment comes from the font drawer, not from the box itself, and the same drawer then
    // supplies the Font group.
    const GdiDrawStr& font = DrawerOf::TextBoxFont(box);
    AddGdvKey(overall, QStringLiteral("Text"), box.GetText());
    AddGdvKey(overall, QStringLiteral("TextAlignment"),
              GdvNumberText(WriteGdvAlignment(font.GetAlignment())));
    kind.AddChild(WriteGdvTextBoxView(box));
    kind.AddChild(WriteGdvFont(font));
    return root;
}

GDVShapeTextBoxCmd::GDVShapeTextBoxCmd()
{
    RegisterKeys();
}

GDVShapeTextBoxCmd::~GDVShapeTextBoxCmd() = default;

void GDVShapeTextBoxCmd::RegisterKeys()
{
    RegisterKeysOf(QStringLiteral("GDV/ShapeTextBox"));
}

void GDVShapeTextBoxCmd::RegisterKeysOf(const QString& kind)
{
    RegisterGdvShapeKeys(*this, kind);
    RegisterGdvTextBoxBodyKeys(*this, kind);
}

GDVShapeRectCmd::GDVShapeRectCmd()
{
    RegisterKeys();
}

void GDVShapeRectCmd::RegisterKeys()
{
    // Without this clear, the ShapeTextBox paths registered by the base constructor would stay
    // alongside the ShapeRect ones.
    reader.Clear();
    RegisterKeysOf(QStringLiteral("GDV/ShapeRect"));
}

GdvCmdList MakeGdvShapeTextBoxCmds(const QByteArray& text, const std::shared_ptr<ShapeTextBox>& box)
{
    GDVShapeTextBoxCmd builder;
    return ReadGdvCmds(builder, text, box);
}

GdvCmdList MakeGdvShapeRectCmds(const QByteArray& text, const std::shared_ptr<ShapeTextBox>& box)
{
    GDVShapeRectCmd builder;
    return ReadGdvCmds(builder, text, box);
}

} // namespace vngGraph
