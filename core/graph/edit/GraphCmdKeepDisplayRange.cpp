/*
 * Wraps an inner command and keeps the axes' display ranges across it. The first Execute snapshots
 * every axis before the inner command runs. It then keeps records only for the axes the inner
 * command changed, giving each one the range the inner command left with its old display range.
 * Every run applies the kept records, and Undo undoes the inner command and then applies the old
 * values.
 */
#include "core/graph/edit/GraphCmdKeepDisplayRange.h"

#include "core/base/SeriousError.h"
#include "core/graph/Axis.h"
#include "core/graph/Graph.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/edit/ChannelCmdSupport.h"

#include <algorithm>

namespace vngGraph {

using namespace ChannelCmdSupport;

GraphCmdKeepDisplayRange::GraphCmdKeepDisplayRange(std::shared_ptr<Graph> graph,
                                                   std::shared_ptr<Cmd> inner)
    : Cmd(QStringLiteral("GraphCmdKeepDisplayRange")),
      m_graph(std::move(graph)),
      m_inner(std::move(inner))
{
    if (!m_graph)
        throw SeriousError("GraphCmdKeepDisplayRange", 42);
    if (!m_inner)
        throw SeriousError("GraphCmdKeepDisplayRange", 46);
}

GraphCmdKeepDisplayRange::~GraphCmdKeepDisplayRange() = default;

bool GraphCmdKeepDisplayRange::IsEffective() const
{
    return m_inner->IsEffective();
}

void GraphCmdKeepDisplayRange::Execute()
{
    // The snapshot must come before the inner command runs, so each record holds the old range,
    // display range and cursors.
    if (m_executedOnce == 0) {
        m_records.clear();
        for (const std::shared_ptr<Axis>& axis : AllAxesOf(*m_graph))
            m_records.emplace_back(axis);
    }

    m_inner->Do();

    if (m_executedOnce == 0) {
        // Only the records of axes that the inner command changed stay, those whose cursors
        // alone it moved among them; an axis that left the graph keeps whatever the inner
        // command left it.
        std::vector<bool> changed(m_records.size(), false);
        for (const std::shared_ptr<Axis>& axis : AllAxesOf(*m_graph)) {
            const auto it =
                std::find_if(m_records.begin(), m_records.end(),
                             [&axis](const AxisRangeRecord& r) { return r.axis == axis; });
            // Every axis present after the inner command must have a snapshot; an axis added by
            // the inner command raises here.
            if (it == m_records.end())
                throw SeriousError("GraphCmdKeepDisplayRange", 87);
            if (!it->AxisIsAsBefore()) {
                const ScrollBar& bar = *axis->GetScrollBar();
                // The new range is read back from the scroll bar as the inner command left it, and
                // the old display range is kept within it.
                it->SetNewKeepingDisplay(bar.GetRangeMin(), bar.GetRangeMax());
                changed[std::size_t(it - m_records.begin())] = true;
            }
        }
        // Compacts in place, keeping only the changed records in their original order.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_records.size(); ++i)
            if (changed[i])
                m_records[kept++] = m_records[i];
        m_records.erase(m_records.begin() + std::ptrdiff_t(kept), m_records.end());
    }

    ApplyNew(m_records);
    m_executedOnce = 1;
}

void GraphCmdKeepDisplayRange::Undo()
{
    // The inner command is undone first, so the restored old ranges and cursors are applied over
    // whatever its undo left.
    m_inner->UndoOnce();
    ApplyOld(m_records);
}

} // namespace vngGraph
