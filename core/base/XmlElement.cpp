/*
 * Implements the in-memory XML tree. Elements own their children through raw pointers in
 * `children`, and InsertChild and TakeChild make and break each link together with the child's
 * `parent`. Clear, CloneXmlElementTree and SameXmlElementTree walk the tree with explicit stacks
 * of pending elements instead of recursion. The free functions build slash-joined element paths
 * for error reports and read or write the "version" attribute, throwing MementoResult code 5 for a
 * malformed value.
 */
#include "core/base/XmlElement.h"

#include "core/base/TextConv.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>
#include <utility>

XmlElement::XmlElement(const QString& name, const QString& text) : name(name), text(text) {}

XmlElement::~XmlElement()
{
    Clear();
}

void XmlElement::Clear()
{
    // Iterative so that a tree of any depth (documents from outside) is freed without deep
    // recursion: every descendant is unlinked before it is deleted.
    std::vector<XmlElement*> pending;
    // Swapping first leaves this element childless before any delete runs, so nothing can reach a
    // child through `children` while it is being freed.
    pending.swap(children);
    while (!pending.empty()) {
        XmlElement* element = pending.back();
        pending.pop_back();
        // The grandchildren are queued and unlinked before the delete, so the destructor's own
        // Clear finds no children and this loop, not recursion, reaches every descendant.
        pending.insert(pending.end(), element->children.begin(), element->children.end());
        element->children.clear();
        delete element;
    }
    name.clear();
    namespaceUri.clear();
    attributes.clear();
    text.clear();
    parent = nullptr;
}

std::vector<XmlElement*> XmlElement::FindChildren(const QString& childName) const
{
    std::vector<XmlElement*> found;
    for (XmlElement* child : children) {
        if (child->name == childName)
            found.push_back(child);
    }
    return found;
}

XmlElement* XmlElement::FindChild(const QString& childName) const
{
    const auto it = std::find_if(children.begin(), children.end(),
                                 [&](const XmlElement* child) { return child->name == childName; });
    return it == children.end() ? nullptr : *it;
}

bool XmlElement::GetValueUInt(unsigned int& out) const
{
    if (text.isEmpty())
        return false;
    // Any non-empty text counts as a value, and the result is whatever ParseCUnsignedLong makes of
    // it; with base 0, "0x10" gives 16.
    out = ParseCUnsignedLong(text, 0);
    return true;
}

XmlElement* XmlElement::AddChild(std::unique_ptr<XmlElement> child)
{
    return InsertChild(children.size(), std::move(child));
}

XmlElement* XmlElement::InsertChild(std::size_t index, std::unique_ptr<XmlElement> child)
{
    if (!child)
        throw std::invalid_argument("XmlElement::InsertChild: null child");
    if (index > children.size())
        throw std::out_of_range("XmlElement::InsertChild: index beyond the end");
    child->parent = this;
    // The pointer is stored before release, so if the insert throws, the unique_ptr still owns the
    // child and deletes it.
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(index), child.get());
    return child.release();
}

std::unique_ptr<XmlElement> XmlElement::TakeChild(XmlElement* child)
{
    const auto it = std::find(children.begin(), children.end(), child);
    if (it == children.end() || child == nullptr)
        return nullptr;
    children.erase(it);
    child->parent = nullptr;
    return std::unique_ptr<XmlElement>(child);
}

std::unique_ptr<XmlElement> XmlElement::TakeChild(const QString& childName)
{
    return TakeChild(FindChild(childName));
}

void XmlElement::SortChildren(const std::function<bool(const XmlElement&, const XmlElement&)>& less)
{
    // Only the pointers move, so each child's parent link stays correct.
    std::stable_sort(children.begin(), children.end(),
                     [&](const XmlElement* a, const XmlElement* b) { return less(*a, *b); });
}

std::unique_ptr<XmlElement> CloneXmlElementTree(const XmlElement& source)
{
    auto copyFields = [](const XmlElement& from) {
        auto to = std::make_unique<XmlElement>(from.name, from.text);
        to->namespaceUri = from.namespaceUri;
        to->attributes = from.attributes;
        return to;
    };
    // Iterative for the same reason as XmlElement::Clear.
    std::unique_ptr<XmlElement> root = copyFields(source);
    std::vector<std::pair<const XmlElement*, XmlElement*>> pending{{&source, root.get()}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        to->children.reserve(from->children.size());
        for (const XmlElement* child : from->children)
            pending.emplace_back(child, to->AddChild(copyFields(*child)));
    }
    return root;
}

bool SameXmlElementTree(const XmlElement& a, const XmlElement& b)
{
    // Iterative for the same reason as XmlElement::Clear.
    std::vector<std::pair<const XmlElement*, const XmlElement*>> pending{{&a, &b}};
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        if (x->name != y->name || x->namespaceUri != y->namespaceUri || x->attributes != y->attributes
            || x->text != y->text || x->children.size() != y->children.size())
            return false;
        for (std::size_t i = 0; i < x->children.size(); ++i)
            pending.emplace_back(x->children[i], y->children[i]);
    }
    return true;
}

QString XmlElementPath(const XmlElement& element)
{
    QStringList names;
    // The loop climbs the parent links to the root, and the reverse puts the root first. For c
    // under b under root a, the path is "a/b/c".
    for (const XmlElement* e = &element; e != nullptr; e = e->parent)
        names.append(e->name);
    std::reverse(names.begin(), names.end());
    return names.join(QLatin1Char('/'));
}

int ReadVersionAttribute(const XmlElement& element)
{
    const auto it = element.attributes.find(QStringLiteral("version"));
    if (it == element.attributes.end())
        return 0;
    const QString& value = it->second;
    const bool digitsOnly = !value.isEmpty() && std::all_of(value.begin(), value.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    // For example, "007" is rejected while "0" and "7" pass.
    const bool leadingZero = value.size() > 1 && value.front() == QLatin1Char('0');
    if (!digitsOnly || leadingZero)
        throw MementoResult(5, 0, XmlElementPath(element));
    const int version = ParseCInt(value);
    if (version < 0)
        throw MementoResult(5, 0, XmlElementPath(element));
    return version;
}

void WriteVersionAttribute(XmlElement& element, int version)
{
    // A version of 0 or less is stored as no attribute, which ReadVersionAttribute reads back as
    // 0.
    if (version > 0)
        element.attributes.insert_or_assign(QStringLiteral("version"), QString::number(version));
    else
        element.attributes.erase(QStringLiteral("version"));
}
