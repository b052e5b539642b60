#include "core/graph/ThemeStuff.h"

#include "core/base/XmlElement.h"

namespace vngGraph::ThemeStuff {

std::unique_ptr<XmlElement> TakeChildElement(XmlElement& parent, const QString& name)
{
    return parent.TakeChild(name);
}

} // namespace vngGraph::ThemeStuff
