/*
 * Saves and loads a channel glyph as an XML element: the glyph child, the two axis ids and the
 * line-drawer child, in that order both ways. The constructor registers both the older and the
 * current element name.
 */
#include "core/graph/edit/GChMemento.h"

#include "core/base/XmlElement.h"
#include "core/graph/edit/GraphScaleLineMemento.h"

namespace vngGraph {

GChMemento::GChMemento()
{
    AddVersionName(QStringLiteral("GlyCh"), 0);
    AddVersionName(QStringLiteral("GCh"), 0);
}

GChMemento::~GChMemento() = default;

void GChMemento::Save(XmlElement& element) const
{
    SaveChild(glyph, element);
    MementoVal<int>::Save(QStringLiteral("axis_x"), element, axisX, "%d");
    MementoVal<int>::Save(QStringLiteral("axis_y"), element, axisY, "%d");
    SaveChild(drawer, element);
}

void GChMemento::Load(const XmlElement& element)
{
    LoadChild(glyph, element, QStringLiteral("GlyphInt"));
    MementoVal<int>::Load(axisX, element, QStringLiteral("axis_x"));
    MementoVal<int>::Load(axisY, element, QStringLiteral("axis_y"));
    LoadChild(drawer, element, QStringLiteral("GdiDrawLineGraphGDIP"));
}

void GChMemento::Upgrade(XmlElement& element, const QString&)
{
    // The glyph child's renaming is left to the shared step in GraphScaleLineMemento.
    GraphScaleLineMemento::UpgradeGlyphIntStep(*this, element);
}

} // namespace vngGraph
