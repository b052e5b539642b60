/*
 * Registers the single element name "GraphChannels" for the channels list memento.
 */
#include "core/graph/edit/GraphChannelsMemento.h"

namespace vngGraph {

GraphChannelsMemento::GraphChannelsMemento()
{
    AddVersionName(QStringLiteral("GraphChannels"), 0);
}

GraphChannelsMemento::~GraphChannelsMemento() = default;

} // namespace vngGraph
