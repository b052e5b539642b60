/*
 * Stores a margin as a four-value CRect and loads the older "GlyMargin" element by renaming it to
 * "Margin".
 */
#include "core/graph/edit/MarginMemento.h"

#include "core/base/XmlElement.h"

namespace vngGraph {

MarginMemento::MarginMemento()
{
    AddVersionName(QStringLiteral("GlyMargin"), 0);
    // The last entry is the one that gets written, so saves use "Margin".
    AddVersionName(QStringLiteral("Margin"), 0);
}

MarginMemento::~MarginMemento() = default;

void MarginMemento::Save(XmlElement& element) const
{
    MementoVal<CRect>::Save(margin, element);
}

void MarginMemento::Load(const XmlElement& element)
{
    MementoVal<CRect>::Load(margin, element);
}

void MarginMemento::Upgrade(XmlElement& element, const QString&)
{
    // Only a "GlyMargin" element without a version is renamed; anything else stays as it is, and
    // FromXmlElement then refuses it.
    RenameForVersion(0, 1, element);
}

} // namespace vngGraph
