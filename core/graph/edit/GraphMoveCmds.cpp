/*
 * Implements the move command shared by the title and the legend. The template is instantiated
 * only here, for GraphTitle and GraphLegend, which matches the extern declarations in the header.
 */
#include "core/graph/edit/GraphMoveCmds.h"

#include "core/graph/GraphLegend.h"
#include "core/graph/GraphTitle.h"

#include <utility>

namespace vngGraph {

template <class Target>
GlyphMoveCmd<Target>::GlyphMoveCmd(const QString& name, std::shared_ptr<Target> target,
                                   int position)
    : Cmd(name, StateOpen), m_target(std::move(target))
{
    // Both placements start out equal, so a new command compares as not effective until its
    // creator fills them.
    before.position = position;
    after.position = position;
}

template <class Target>
GlyphPlacement GlyphMoveCmd<Target>::Read(const Target& target)
{
    // The distances are read through the target's AutoSizing base, and Apply writes them back the
    // same way.
    const AutoSizing& sizing = target;
    return GlyphPlacement{target.GetOrigin(), target.GetPosition(), sizing.GetLength()};
}

template <class Target>
void GlyphMoveCmd<Target>::Apply(Target& target, const GlyphPlacement& placement)
{
    target.SetOrigin(placement.origin);
    target.SetPosition(placement.position);
    AutoSizing& sizing = target;
    sizing.SetLength(placement.distances);
}

// These two explicit instantiations are the only ones; another target type would have no
// definitions to link against.
template class GlyphMoveCmd<GraphTitle>;
template class GlyphMoveCmd<GraphLegend>;

GraphTitleCmdMove::GraphTitleCmdMove(std::shared_ptr<GraphTitle> title)
    : GlyphMoveCmd(QStringLiteral("GraphTitleCmdMove"), std::move(title), 0)
{
}

GraphLegendCmdMove::GraphLegendCmdMove(std::shared_ptr<GraphLegend> legend)
    : GlyphMoveCmd(QStringLiteral("GraphLegendCmdMove"), std::move(legend),
                   GraphLegend::PositionFree)
{
}

} // namespace vngGraph
