/*
 * Saves, loads and upgrades the memento of a text box drawer. Save writes the text glyph child and
 * then the frame drawer child, and Load reads each back by its element name. Upgrade lifts a
 * version 0 element to version 1 by gathering its loose text children into one "GlyphText"
 * element.
 */
#include "core/graph/edit/ShapeTextBoxDrawerMemento.h"

#include "core/base/XmlElement.h"
#include "core/graph/ThemeStuff.h"

namespace vngGraph {

ShapeTextBoxDrawerMemento::ShapeTextBoxDrawerMemento()
{
    // The same element name is listed for versions 0 and 1, because only the layout of the
    // children differs between them.
    AddVersionName(QStringLiteral("ShapeTextBoxDrawer"), 0);
    AddVersionName(QStringLiteral("ShapeTextBoxDrawer"), 1);
}

ShapeTextBoxDrawerMemento::~ShapeTextBoxDrawerMemento() = default;

void ShapeTextBoxDrawerMemento::Save(XmlElement& element) const
{
    SaveChild(text, element);
    SaveChild(rect, element);
}

void ShapeTextBoxDrawerMemento::Load(const XmlElement& element)
{
    LoadChild(text, element, QStringLiteral("GlyphText"));
    LoadChild(rect, element, QStringLiteral("GdiDrawRect"));
}

void ShapeTextBoxDrawerMemento::Upgrade(XmlElement& element, const QString&)
{
    // When there is no step from version 0 to 1, the children are left exactly as they are.
    if (!RenameForVersion(0, 1, element))
        return;
    auto glyphText = std::make_unique<XmlElement>(QStringLiteral("GlyphText"));
    for (const QString& name : {QStringLiteral("GdiDrawStr"), QStringLiteral("alignment"),
                                QStringLiteral("text"), QStringLiteral("text_origin_x"),
                                QStringLiteral("text_origin_y")}) {
        if (std::unique_ptr<XmlElement> child = ThemeStuff::TakeChildElement(element, name))
            glyphText->AddChild(std::move(child));
    }
    // An empty "GlyphText" is not added, so a version 0 element without text children gets no
    // glyph child for Load to read.
    if (!glyphText->children.empty())
        element.AddChild(std::move(glyphText));
}

} // namespace vngGraph
