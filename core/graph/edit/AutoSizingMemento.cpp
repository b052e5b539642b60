/*
 * Saves and loads an auto-sized part's anchored edges and four distances as the XML children
 * "mode" and "length", and upgrades the old element name by a rename alone, since its children
 * kept their names.
 */
#include "core/graph/edit/AutoSizingMemento.h"

#include "core/base/XmlElement.h"

namespace vngGraph {

AutoSizingMemento::AutoSizingMemento()
{
    AddVersionName(QStringLiteral("GlyAutoSizing"), 0);
    AddVersionName(QStringLiteral("AutoSizing"), 0);
}

AutoSizingMemento::~AutoSizingMemento() = default;

void AutoSizingMemento::Save(XmlElement& element) const
{
    // Save and Load use the same child names, so a saved element reloads into the same two fields.
    MementoVal<int>::Save(QStringLiteral("mode"), element, mode, "%d");
    MementoVal<CRect>::Save(QStringLiteral("length"), element, length);
}

void AutoSizingMemento::Load(const XmlElement& element)
{
    MementoVal<int>::Load(mode, element, QStringLiteral("mode"));
    MementoVal<CRect>::Load(length, element, QStringLiteral("length"));
}

void AutoSizingMemento::Upgrade(XmlElement& element, const QString&)
{
    RenameForVersion(0, 1, element);
}

} // namespace vngGraph
