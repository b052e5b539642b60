#pragma once

#include <QString>

#include <memory>

struct XmlElement;

namespace vngGraph::ThemeStuff {

// The first child of `parent` named exactly `name`, taken out of the child list (later children
// move up by one, its parent link cleared) and handed to the caller; null when there is none.
std::unique_ptr<XmlElement> TakeChildElement(XmlElement& parent, const QString& name);

} // namespace vngGraph::ThemeStuff
