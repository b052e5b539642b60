/*
 * Saves and loads an axis title as a single child memento for its caption text. Upgrade turns an
 * old element into the new layout by gathering the caption's loose parts into a new "GlyphText"
 * child.
 */
#include "core/graph/edit/AxisTitleMemento.h"

#include "core/base/XmlElement.h"
#include "core/graph/ThemeStuff.h"

namespace vngGraph {

AxisTitleMemento::AxisTitleMemento()
{
    // Both versions share the element name, so only the version number tells the two formats
    // apart.
    AddVersionName(QStringLiteral("AxisTitle"), 0);
    AddVersionName(QStringLiteral("AxisTitle"), 1);
}

AxisTitleMemento::~AxisTitleMemento() = default;

void AxisTitleMemento::Save(XmlElement& element) const
{
    SaveChild(text, element);
}

void AxisTitleMemento::Load(const XmlElement& element)
{
    LoadChild(text, element, QStringLiteral("GlyphText"));
}

void AxisTitleMemento::Upgrade(XmlElement& element, const QString&)
{
    // Nothing else is changed unless the element is moved from version 0 to version 1.
    if (!RenameForVersion(0, 1, element))
        return;
    auto glyphText = std::make_unique<XmlElement>(QStringLiteral("GlyphText"));

    // Each level is optional: a missing "ShpRect", "GlyShape" or "GlyGlyph" just leaves out the
    // "GlyGlyphInt".
    if (const XmlElement* shape = element.FindChild(QStringLiteral("ShpRect"))) {
        if (XmlElement* glyShape = shape->FindChild(QStringLiteral("GlyShape"))) {
            if (auto glyph = ThemeStuff::TakeChildElement(*glyShape, QStringLiteral("GlyGlyph"))) {
                auto glyphInt = std::make_unique<XmlElement>(QStringLiteral("GlyGlyphInt"));
                glyphInt->AddChild(std::move(glyph));
                glyphText->AddChild(std::move(glyphInt));
            }
        }
    }
    if (auto drawer = ThemeStuff::TakeChildElement(element, QStringLiteral("GdiDrawStr")))
        glyphText->AddChild(std::move(drawer));
    if (auto alignment = ThemeStuff::TakeChildElement(element, QStringLiteral("alignment"))) {
        // The lower-case names are renamed to the capitalised ones used inside "GlyphText".
        alignment->name = QStringLiteral("Alignment");
        glyphText->AddChild(std::move(alignment));
    }
    if (auto text = ThemeStuff::TakeChildElement(element, QStringLiteral("text"))) {
        text->name = QStringLiteral("Text");
        glyphText->AddChild(std::move(text));
    }
    element.AddChild(std::move(glyphText));
}

} // namespace vngGraph
