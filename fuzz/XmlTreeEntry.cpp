// Target "xml_tree": the XML tree reader over the input as a whole document, then the tree
// helpers over what it read: a deep copy, element paths and version attributes.
//
// Allowed answers: XmlLiteReadTree's 0, 4800 (not well-formed; the tree keeps what was read) and
// 4810 (a document type declaration); ReadVersionAttribute's MementoResult 5. Whatever the answer,
// the tree must be whole (each child's parent link points at the element holding it) and its copy
// equal to it.

#include "fuzz/FuzzSupport.h"

#include "core/base/XmlElement.h"
#include "core/base/XmlLiteReader.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vgFuzz {
namespace {

bool SameFields(const XmlElement& a, const XmlElement& b)
{
    return a.name == b.name && a.namespaceUri == b.namespaceUri && a.attributes == b.attributes
        && a.text == b.text && a.children.size() == b.children.size();
}

// Walks both trees side by side without recursion, as documents may nest without end.
void CheckTree(const XmlElement& root, const XmlElement& copy)
{
    std::vector<std::pair<const XmlElement*, const XmlElement*>> pending{{&root, &copy}};
    const XmlElement* leaf = &root;
    while (!pending.empty()) {
        const auto [element, copied] = pending.back();
        pending.pop_back();
        if (!SameFields(*element, *copied))
            Fault("the copy of a tree differs from it");
        try {
            ReadVersionAttribute(*element);
        } catch (const MementoResult& r) {
            if (r.code != 5)
                throw;
        }
        for (std::size_t i = 0; i < element->children.size(); ++i) {
            const XmlElement* child = element->children[i];
            if (child->parent != element || copied->children[i]->parent != copied)
                Fault("a child's parent link does not point at its parent");
            pending.emplace_back(child, copied->children[i]);
            if (child->children.empty())
                leaf = child;
        }
    }
    // The path of one leaf only: a path costs the element's depth.
    const QString path = XmlElementPath(*leaf);
    if (!path.endsWith(leaf->name))
        Fault("an element's path does not end with its name");
}

} // namespace

void XmlTree(Input input)
{
    XmlElement root;
    const int result = XmlLiteReadTree(NonNullData(input), input.size(), root);
    if (result != 0 && result != kXmlNotWellFormed && result != kXmlDocumentTypeDeclared)
        Fault("XmlLiteReadTree answered " + std::to_string(result));
    const std::unique_ptr<XmlElement> copy = CloneXmlElementTree(root);
    if (copy->parent != nullptr)
        Fault("the copy of a tree has a parent");
    CheckTree(root, *copy);
}

} // namespace vgFuzz
