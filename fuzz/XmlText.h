#pragma once

#include <QByteArray>

struct XmlElement;

namespace vgFuzz {

// The tree as a UTF-8 XML document (declaration, attributes, texts, children), for seeds.
QByteArray XmlText(const XmlElement& root);

} // namespace vgFuzz
