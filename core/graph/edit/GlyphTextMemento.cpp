/*
 * Saves and loads a text glyph: three sub-mementos (glyph part, padding, text drawer) as children,
 * then the alignment and text as named values. Upgrade lifts version 0 elements to version 1 by
 * renaming three children and turning the loose origin coordinates into a GlyphInt child.
 */
#include "core/graph/edit/GlyphTextMemento.h"

#include "core/base/XmlElement.h"
#include "core/graph/ThemeStuff.h"

namespace vngGraph {

GlyphTextMemento::GlyphTextMemento()
{
    // The element keeps the same name in both versions; only the version number tells the two
    // formats apart.
    AddVersionName(QStringLiteral("GlyphText"), 0);
    AddVersionName(QStringLiteral("GlyphText"), 1);
}

GlyphTextMemento::~GlyphTextMemento() = default;

void GlyphTextMemento::Save(XmlElement& element) const
{
    SaveChild(glyph, element);
    SaveChild(padding, element);
    SaveChild(drawer, element);
    MementoVal<Alignment>::Save(QStringLiteral("Alignment"), element, alignment);
    MementoVal<QString>::Save(QStringLiteral("Text"), element, text);
}

void GlyphTextMemento::Load(const XmlElement& element)
{
    // These names are the version 1 ones, so Load expects Upgrade to have run on older elements.
    LoadChild(glyph, element, QStringLiteral("GlyphInt"));
    LoadChild(padding, element, QStringLiteral("Padding"));
    LoadChild(drawer, element, QStringLiteral("GdiDrawStr"));
    MementoVal<Alignment>::Load(alignment, element, QStringLiteral("Alignment"));
    MementoVal<QString>::Load(text, element, QStringLiteral("Text"));
}

void GlyphTextMemento::Upgrade(XmlElement& element, const QString&)
{
    // Nothing is moved unless the element really was at version 0. An element already at version 1
    // keeps its children as they are.
    if (!RenameForVersion(0, 1, element))
        return;
    UpgradeChild(element, QStringLiteral("GlyGlyphInt"), QStringLiteral("GlyphInt"));
    UpgradeChild(element, QStringLiteral("alignment"), QStringLiteral("Alignment"));
    UpgradeChild(element, QStringLiteral("text"), QStringLiteral("Text"));

    // Both coordinates are taken out whether or not the other one exists, so a lone one does not
    // remain as an unknown child.
    const std::unique_ptr<XmlElement> x =
        ThemeStuff::TakeChildElement(element, QStringLiteral("text_origin_x"));
    const std::unique_ptr<XmlElement> y =
        ThemeStuff::TakeChildElement(element, QStringLiteral("text_origin_y"));
    // For example, texts "12" and "-3" give a new "GlyphInt" holding "origin" "12,-3". This child
    // is added in addition to any GlyphInt renamed above.
    if (x && y) {
        auto glyph = std::make_unique<XmlElement>(QStringLiteral("GlyphInt"));
        glyph->AddChild(std::make_unique<XmlElement>(QStringLiteral("origin"),
                                                     x->text + QLatin1Char(',') + y->text));
        element.AddChild(std::move(glyph));
    }
}

} // namespace vngGraph
