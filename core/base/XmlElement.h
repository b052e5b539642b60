#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// One element of an in-memory XML tree. A plain structure: readers and writers use the fields
// directly. An element owns its children (deleted with it, or by Clear); every child's `parent`
// is the element whose `children` holds it. Not copyable: use CloneXmlElementTree.
struct XmlElement {
    XmlElement* parent = nullptr;         // non-owning; null at a root
    std::vector<XmlElement*> children;    // owning, document order
    QString name;                         // local name, no prefix
    QString namespaceUri;                 // only set by writers' callers; never filled by readers
    std::map<QString, QString> attributes;  // local name -> value, ordinal (UTF-16) key order
    QString text;                         // character content

    XmlElement() = default;
    // An element with a name and a text, no parent, no children, no attributes.
    explicit XmlElement(const QString& name, const QString& text = QString());
    ~XmlElement();

    XmlElement(const XmlElement&) = delete;
    XmlElement& operator=(const XmlElement&) = delete;

    // Deletes every child and empties all texts and attributes; `parent` becomes null.
    // A child that is still linked into a parent must be taken out first (TakeChild).
    void Clear();

    // Children whose name equals `name` exactly, in document order (non-owning).
    std::vector<XmlElement*> FindChildren(const QString& name) const;
    // The first direct child whose name equals `name` exactly; null when there is none.
    XmlElement* FindChild(const QString& name) const;

    // false (out untouched) for an empty text; else `out` = the text read as C wcstoul with
    // base 0 and a 32-bit result (ParseCUnsignedLong), and true.
    bool GetValueUInt(unsigned int& out) const;

    // Appends `child` as the last child: sets its parent link, takes ownership. Returns the child.
    XmlElement* AddChild(std::unique_ptr<XmlElement> child);
    // Inserts `child` before the child at `index` (index == children.size() appends); sets its
    // parent link, takes ownership. An index beyond the end throws std::out_of_range.
    XmlElement* InsertChild(std::size_t index, std::unique_ptr<XmlElement> child);

    // Takes `child` out of `children` (later children move up by one), clears its parent link and
    // hands it to the caller; null when it is not a child of this element.
    std::unique_ptr<XmlElement> TakeChild(XmlElement* child);
    // Takes the first child whose name equals `name` exactly out, as above; null when none.
    std::unique_ptr<XmlElement> TakeChild(const QString& name);

    // Sorts the direct children in place by `less` (a strict weak order); stable, so equal
    // children keep their document order. Grandchildren are not touched.
    void SortChildren(const std::function<bool(const XmlElement&, const XmlElement&)>& less);
};

// The error of the readers of graph objects' XML: 2 unknown element name, 3 element still not
// in the current format after upgrading, 5 malformed "version" attribute, 6 elements nested
// deeper than a graph document's objects can be. Thrown by value.
struct MementoResult {
    int code = 0;
    int detail = 0;
    QString path;  // XmlElementPath of the offending element

    MementoResult() = default;
    MementoResult(int code, int detail, const QString& path) : code(code), detail(detail), path(path) {}
};

// A deep copy of `source` and its subtree; the copy's parent is null. The caller owns it.
std::unique_ptr<XmlElement> CloneXmlElementTree(const XmlElement& source);

// Whether both trees hold the same elements: names, namespaces, attributes, texts and children in
// document order, all the way down; where the roots hang (their parents) is not compared.
bool SameXmlElementTree(const XmlElement& a, const XmlElement& b);

// The names from the root of the element's tree down to the element, joined by "/".
QString XmlElementPath(const XmlElement& element);

// 0 without a "version" attribute; else its value, which must be a non-empty run of ASCII
// digits without a leading zero (except "0") and not negative; otherwise throws
// MementoResult {5, 0, XmlElementPath(element)}.
int ReadVersionAttribute(const XmlElement& element);

// version > 0: sets "version" to its decimal text; otherwise removes the attribute.
void WriteVersionAttribute(XmlElement& element, int version);
