#pragma once

#include <QString>

#include <memory>
#include <vector>

struct XmlElement;

// A snapshot of one graph object (glyph, drawer, part, whole graph, theme) as optional values and
// child mementos, convertible to and from an XmlElement tree. The XML form is a file format (graph
// documents, the saved layout, themes): one element named after the kind's current element name,
// a "version" attribute when the current version is above 0, then the children in the order the
// kind's Save writes them.
//
// Each kind lists in its constructor, oldest first, the element name and version of every format
// it was ever written in (AddVersionName); the last entry is the format it writes. A kind with
// more than one entry overrides Upgrade with one step per neighbouring pair of entries.
//
// Mementos are shared through std::shared_ptr; a memento holds no reference to its object.
class Memento {
public:
    struct VersionName {
        QString name;        // element name of that format
        int version = 0;     // its "version" attribute; 0 = attribute absent
        int registered = 0;  // nonzero: the factory maps the name to the kind
    };

    virtual ~Memento();

    Memento(const Memento&) = delete;
    Memento& operator=(const Memento&) = delete;

    // Appends the kind's present values and children to `element`, whose name and version the
    // caller has set already. Absent values and children write nothing.
    virtual void Save(XmlElement& element) const = 0;
    // Reads the kind's values and children by name from an element in the current format. A
    // missing value or child stays absent; unknown children are ignored.
    virtual void Load(const XmlElement& element) = 0;
    // Converts `element` in place, step by step, from the format it was written in towards the
    // current one; every step acts only when the element is exactly in that step's older format.
    // `targetName` non-empty: the few kinds that check it stop as soon as the element carries
    // that name. Does nothing here (kinds with a single format).
    virtual void Upgrade(XmlElement& element, const QString& targetName);

    // The new element of this memento and its whole subtree; no parent. A throwing Save frees it.
    std::unique_ptr<XmlElement> ToXmlElement() const;
    // Checks the element's name and version, upgrades a copy when it is an older format, then
    // loads this memento. `element` itself is never changed. Throws MementoResult: 5 malformed
    // "version", 2 a name that is not one of the kind's, 3 still not current after the upgrade
    // (a newer format than this program knows), 6 the read is nested MaxNesting deep already;
    // the memento is untouched when thrown before Load.
    void FromXmlElement(const XmlElement& element);

    // The deepest nesting of FromXmlElement reads on one thread (a memento whose Load reads its
    // children's mementos nests them one level deeper). Real documents nest about ten levels; a
    // damaged or hostile one can nest thousands, whose reads would exhaust the stack.
    static constexpr int MaxNesting = 64;

    // True when any entry has exactly this name (whatever its version and flag).
    bool HasName(const QString& name) const;
    // One rename step: when both indexes are entries and `element` is exactly in entry `from`'s
    // format, gives it entry `to`'s name and version (attribute removed for 0) and answers true;
    // otherwise answers false and leaves it unchanged. Throws MementoResult 5 for a malformed
    // "version" of an element with entry `from`'s name.
    bool RenameForVersion(int from, int to, XmlElement& element) const;

    // The formats of the kind, oldest first; never empty for a finished kind.
    const std::vector<VersionName>& GetVersionNames() const { return m_versionNames; }
    // The name and version the kind writes (the last entry). Only for kinds with entries.
    const VersionName& GetCurrentVersionName() const { return m_versionNames.back(); }

    // Appends `child`'s element (ToXmlElement) as the last child of `parent`; nothing for null.
    static void SaveChild(const std::shared_ptr<Memento>& child, XmlElement& parent);
    // The first child of `parent` named `name`: none answers false and leaves `result` as it was;
    // else `result` = the memento of the kind registered under the child's name, loaded from it
    // (vngGraph::MementoFactory::Create: an unregistered name is a SeriousError, a malformed
    // element a MementoResult), and answers whether it holds one.
    static bool LoadChild(std::shared_ptr<Memento>& result, const XmlElement& parent,
                          const QString& name);
    // Takes the first child of `parent` named `oldName` towards `newName`: nothing when there is
    // none or it is named `newName` already; when a kind is registered under `oldName`, that
    // kind's Upgrade runs on it with `newName` as target, after checking that `newName` is one of
    // the kind's names at or after `oldName`'s entry (else MementoResult {2, 0, child's path});
    // otherwise the child is just renamed and loses its "version" attribute.
    static void UpgradeChild(XmlElement& parent, const QString& oldName, const QString& newName);

protected:
    Memento() = default;

    // Constructors only, oldest format first. `registered` is 1 for every entry of every kind.
    void AddVersionName(const QString& name, int version, int registered = 1);

private:
    std::vector<VersionName> m_versionNames;
};
