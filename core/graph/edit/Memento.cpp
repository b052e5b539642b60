/*
 * Base of all mementos: the version-name table, conversion to and from XmlElement trees, and the
 * child helpers. ToXmlElement names the element from the last table entry and lets the kind's Save
 * fill it. FromXmlElement checks the name, runs the kind's Upgrade on a copy when the element is
 * older, then calls Load. Children load through MementoFactory, which re-enters FromXmlElement, so
 * a thread-local depth guard bounds that recursion.
 */
#include "core/graph/edit/Memento.h"

#include "core/base/XmlElement.h"
#include "core/base/SeriousError.h"
#include "core/graph/edit/MementoFactory.h"

#include <algorithm>

namespace {

// Counts the FromXmlElement reads in progress on this thread while it lives; refuses one more
// than Memento::MaxNesting.
class NestingGuard {
public:
    explicit NestingGuard(const XmlElement& element)
    {
        // The check comes before the increment: 64 nested reads pass and the 65th throws code 6. A
        // throw skips the destructor, so the count stays balanced.
        if (s_depth >= Memento::MaxNesting)
            throw MementoResult(6, 0, XmlElementPath(element));
        ++s_depth;
    }
    ~NestingGuard() { --s_depth; }

    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    // thread_local, so each thread counts only its own reads.
    static thread_local int s_depth;
};

thread_local int NestingGuard::s_depth = 0;

} // namespace

Memento::~Memento() = default;

void Memento::Upgrade(XmlElement&, const QString&) {}

void Memento::AddVersionName(const QString& name, int version, int registered)
{
    m_versionNames.push_back(VersionName{name, version, registered});
}

bool Memento::HasName(const QString& name) const
{
    for (const VersionName& entry : m_versionNames) {
        if (entry.name == name)
            return true;
    }
    return false;
}

bool Memento::RenameForVersion(int from, int to, XmlElement& element) const
{
    const int count = int(m_versionNames.size());
    // Both indexes must lie in the table; with two entries, only 0 and 1 are accepted.
    if (std::min(from, to) < 0 || std::max(from, to) >= count)
        return false;
    const VersionName& older = m_versionNames[std::size_t(from)];
    if (element.name != older.name)
        return false;
    // The version is compared as well, so an old name carrying some other version is not renamed.
    if (ReadVersionAttribute(element) != older.version)
        return false;
    const VersionName& newer = m_versionNames[std::size_t(to)];
    element.name = newer.name;
    WriteVersionAttribute(element, newer.version);
    return true;
}

std::unique_ptr<XmlElement> Memento::ToXmlElement() const
{
    // A kind that added no names has nothing to name its element after.
    if (m_versionNames.empty())
        throw SeriousError("Memento", __LINE__);
    auto element = std::make_unique<XmlElement>();
    const VersionName& current = GetCurrentVersionName();
    element->name = current.name;
    WriteVersionAttribute(*element, current.version);
    Save(*element);
    return element;
}

void Memento::FromXmlElement(const XmlElement& element)
{
    // The guard comes first, so the depth is checked before any other work.
    const NestingGuard nesting(element);
    // Read before the name check, so a malformed version is reported even for an unknown name.
    const int version = ReadVersionAttribute(element);
    if (!HasName(element.name))
        throw MementoResult(2, 0, XmlElementPath(element));

    const VersionName& current = GetCurrentVersionName();
    if (element.name == current.name && version == current.version) {
        Load(element);
        return;
    }

    // Upgrade edits in place, hence the clone.
    std::unique_ptr<XmlElement> copy = CloneXmlElementTree(element);
    // An empty target runs every step up to the current format.
    Upgrade(*copy, QString());
    // The error carries the path of the caller's element, not of the copy.
    if (copy->name != current.name || ReadVersionAttribute(*copy) != current.version)
        throw MementoResult(3, 0, XmlElementPath(element));
    Load(*copy);
}

void Memento::SaveChild(const std::shared_ptr<Memento>& child, XmlElement& parent)
{
    if (child)
        parent.AddChild(child->ToXmlElement());
}

bool Memento::LoadChild(std::shared_ptr<Memento>& result, const XmlElement& parent,
                        const QString& name)
{
    const XmlElement* child = parent.FindChild(name);
    if (!child)
        return false;
    result = vngGraph::MementoFactory::Create(*child);
    return result != nullptr;
}

void Memento::UpgradeChild(XmlElement& parent, const QString& oldName, const QString& newName)
{
    XmlElement* child = parent.FindChild(oldName);
    if (!child || child->name == newName)
        return;

    const std::shared_ptr<Memento> kind = vngGraph::MementoFactory::CreateEmpty(child->name);
    // An unregistered kind is just renamed; writing version 0 removes the attribute.
    if (!kind) {
        child->name = newName;
        WriteVersionAttribute(*child, 0);
        return;
    }

    const std::vector<VersionName>& names = kind->m_versionNames;
    auto isOld = [&](const VersionName& entry) { return entry.name == child->name; };
    auto oldEntry = std::find_if(names.begin(), names.end(), isOld);
    auto isNew = [&](const VersionName& entry) { return entry.name == newName; };
    // newName must come at or after the old name's entry, so an upgrade only moves forward. E.g.
    // Margin's entries are GlyMargin, then Margin: taking Margin back to GlyMargin throws 2.
    if (oldEntry == names.end() || std::find_if(oldEntry, names.end(), isNew) == names.end())
        throw MementoResult(2, 0, XmlElementPath(*child));
    kind->Upgrade(*child, newName);
}
