/*
 * Writes an XmlElement tree as a UTF-8 XML document, depth-first with an explicit stack of
 * (element, next child index) pairs. Each element's attributes and text are written before any of
 * its children.
 */
#include "fuzz/XmlText.h"

#include "core/base/XmlElement.h"

#include <QXmlStreamWriter>

#include <utility>
#include <vector>

namespace vgFuzz {

QByteArray XmlText(const XmlElement& root)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.writeStartDocument();
    // Without recursion: an element is started when first met and ended after its last child.
    std::vector<std::pair<const XmlElement*, std::size_t>> open;
    const auto start = [&](const XmlElement& element) {
        writer.writeStartElement(element.name);
        for (const auto& [name, value] : element.attributes)
            writer.writeAttribute(name, value);
        writer.writeCharacters(element.text);
        open.emplace_back(&element, 0);
    };
    start(root);
    while (!open.empty()) {
        const auto [element, next] = open.back();
        if (next == element->children.size()) {
            writer.writeEndElement();
            open.pop_back();
            continue;
        }
        // The index must advance before start(), which pushes the child and may reallocate, so
        // open.back() would no longer be this element.
        ++open.back().second;
        start(*element->children[next]);
    }
    writer.writeEndDocument();
    return bytes;
}

} // namespace vgFuzz
