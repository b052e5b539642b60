/*
 * Stores padding as a four-value CRect and loads the older "GlyPadding" element by renaming it to
 * "Padding".
 */
#include "core/graph/edit/PaddingMemento.h"

#include "core/base/XmlElement.h"

namespace vngGraph {

PaddingMemento::PaddingMemento()
{
    AddVersionName(QStringLiteral("GlyPadding"), 0);
    // The last entry is the one that gets written, so saves use "Padding".
    AddVersionName(QStringLiteral("Padding"), 0);
}

PaddingMemento::~PaddingMemento() = default;

void PaddingMemento::Save(XmlElement& element) const
{
    MementoVal<CRect>::Save(padding, element);
}

void PaddingMemento::Load(const XmlElement& element)
{
    MementoVal<CRect>::Load(padding, element);
}

void PaddingMemento::Upgrade(XmlElement& element, const QString&)
{
    // Only a "GlyPadding" element without a version is renamed; anything else stays as it is, and
    // FromXmlElement then refuses it.
    RenameForVersion(0, 1, element);
}

} // namespace vngGraph
