#pragma once

#include "core/graph/edit/Cmd.h"
#include "platform/draw/GdiTypes.h"

#include <QString>

#include <memory>

namespace vngGraph {

class GraphLegend;
class GraphTitle;

// Where the title or the legend stands: its origin, its position code and the distances of its
// auto-sizing part.
struct GlyphPlacement {
    POINT origin{};
    int position = 0;
    RECT distances{};
    friend bool operator==(const GlyphPlacement&, const GlyphPlacement&) = default;
};

// Moves the title or the legend from "before" to "after". Both are public: the creators and the
// drag fill them after construction. The command is built open (Cmd::StateOpen), so a drag may
// record it as already applied and undo it at once.
//
// IsEffective compares after with before (not the effective flag). Prepare replaces before by the
// target's present placement, so the "before" a creator filled counts only when the command is
// recorded without a first Do; when it equals after, the effective flag is cleared too.
// Execute places the target at after, Undo at before, each part only on a change: the origin
// (FlagLayout), the position code (the target's SetPosition: FlagRedrawPlot), the distances
// (AutoSizing::SetLength: the owner hears FlagLayout).
template <class Target>
class GlyphMoveCmd : public Cmd {
public:
    ~GlyphMoveCmd() override = default;

    bool IsEffective() const override { return !(after == before); }
    void Prepare() override
    {
        before = Read(*m_target);
        if (before == after)
            SetEffective(false);
    }
    void Execute() override { Apply(*m_target, after); }
    void Undo() override { Apply(*m_target, before); }

    const std::shared_ptr<Target>& GetTarget() const { return m_target; }
    // The target's present placement.
    static GlyphPlacement Read(const Target& target);

    GlyphPlacement before;
    GlyphPlacement after;

protected:
    GlyphMoveCmd(const QString& name, std::shared_ptr<Target> target, int position);

private:
    static void Apply(Target& target, const GlyphPlacement& placement);

    std::shared_ptr<Target> m_target;
};

// Position codes of the title: 0 free, 1 to 3 above the plot, 4 to 6 below it.
class GraphTitleCmdMove final : public GlyphMoveCmd<GraphTitle> {
public:
    // Before and after all zero.
    explicit GraphTitleCmdMove(std::shared_ptr<GraphTitle> title);
};

// Position codes of the legend: 0 left, 1 top, 2 right, 3 bottom, 4 free.
class GraphLegendCmdMove final : public GlyphMoveCmd<GraphLegend> {
public:
    // Before and after zero, except both positions, which are 4 (free).
    explicit GraphLegendCmdMove(std::shared_ptr<GraphLegend> legend);
};

extern template class GlyphMoveCmd<GraphTitle>;
extern template class GlyphMoveCmd<GraphLegend>;

} // namespace vngGraph
