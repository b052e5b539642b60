/*
 * Saves and loads the graph back's two optional children, glyph before drawer, and upgrades older
 * element names through a chain of renames. The public constructor registers the back's four
 * names, oldest first; the protected one registers none, so a derived memento can put its own
 * names on the same chain. Upgrade runs every step in order, so any older file can reach the
 * current format.
 */
#include "core/graph/edit/GraphBackMemento.h"

#include "core/base/XmlElement.h"

namespace vngGraph {

GraphBackMemento::GraphBackMemento()
{
    AddVersionName(QStringLiteral("graph_back"), 0);
    AddVersionName(QStringLiteral("GlyGraphBack"), 0);
    AddVersionName(QStringLiteral("GraphBack"), 1);
    AddVersionName(QStringLiteral("GraphBack"), 2);
}

GraphBackMemento::GraphBackMemento(OwnVersionNames) {}

GraphBackMemento::~GraphBackMemento() = default;

void GraphBackMemento::Save(XmlElement& element) const
{
    SaveChild(glyph, element);
    SaveChild(drawer, element);
}

void GraphBackMemento::Load(const XmlElement& element)
{
    LoadChild(glyph, element, QStringLiteral("GlyphInt"));
    LoadChild(drawer, element, QStringLiteral("GdiDrawRect"));
}

void GraphBackMemento::Upgrade(XmlElement& element, const QString&)
{
    RenameForVersion(0, 1, element);
    RenameForVersion(1, 2, element);
    // Only the step into the last generation renames the old glyph child, so files that already
    // passed it keep "GlyphInt" untouched.
    if (RenameForVersion(2, 3, element))
        UpgradeChild(element, QStringLiteral("GlyGlyphInt"), QStringLiteral("GlyphInt"));
}

} // namespace vngGraph
