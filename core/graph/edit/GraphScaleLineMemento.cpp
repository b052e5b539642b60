/*
 * Saves and loads the grid-line memento's glyph, line drawer and two axis ids as XML children and
 * values, and upgrades older elements. Load finds each child by its element name. Upgrade runs the
 * one rename step, from generation 0 to 1, which other kinds share through the static
 * UpgradeGlyphIntStep.
 */
#include "core/graph/edit/GraphScaleLineMemento.h"

#include "core/base/XmlElement.h"

namespace vngGraph {

GraphScaleLineMemento::GraphScaleLineMemento()
{
    // The older element name is registered next to the current one, both at generation 0.
    AddVersionName(QStringLiteral("GlyGraphScaleLine"), 0);
    AddVersionName(QStringLiteral("GraphScaleLine"), 0);
}

GraphScaleLineMemento::~GraphScaleLineMemento() = default;

void GraphScaleLineMemento::Save(XmlElement& element) const
{
    SaveChild(glyph, element);
    SaveChild(line, element);
    MementoVal<int>::Save(QStringLiteral("AxisX"), element, axisX, "%d");
    MementoVal<int>::Save(QStringLiteral("AxisY"), element, axisY, "%d");
}

void GraphScaleLineMemento::Load(const XmlElement& element)
{
    LoadChild(glyph, element, QStringLiteral("GlyphInt"));
    LoadChild(line, element, QStringLiteral("GdiDrawLine"));
    MementoVal<int>::Load(axisX, element, QStringLiteral("AxisX"));
    MementoVal<int>::Load(axisY, element, QStringLiteral("AxisY"));
}

void GraphScaleLineMemento::Upgrade(XmlElement& element, const QString&)
{
    UpgradeGlyphIntStep(*this, element);
}

void GraphScaleLineMemento::UpgradeGlyphIntStep(const Memento& kind, XmlElement& element)
{
    // The old child name is changed only when RenameForVersion reports a rename from 0 to 1, so an
    // element already at the newer generation keeps its children as they are.
    if (kind.RenameForVersion(0, 1, element))
        UpgradeChild(element, QStringLiteral("GlyGlyphInt"), QStringLiteral("GlyphInt"));
}

} // namespace vngGraph
