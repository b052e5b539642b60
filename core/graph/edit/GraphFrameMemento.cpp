/*
 * Gives the frame memento the graph back's content and upgrade chain under the frame's own four
 * names, which it registers oldest first.
 */
#include "core/graph/edit/GraphFrameMemento.h"

namespace vngGraph {

GraphFrameMemento::GraphFrameMemento() : GraphBackMemento(OwnVersionNames{})
{
    AddVersionName(QStringLiteral("graph_frame"), 0);
    AddVersionName(QStringLiteral("GlyGraphFrame"), 0);
    AddVersionName(QStringLiteral("GraphFrame"), 0);
    AddVersionName(QStringLiteral("GraphFrame"), 1);
}

GraphFrameMemento::~GraphFrameMemento() = default;

} // namespace vngGraph
