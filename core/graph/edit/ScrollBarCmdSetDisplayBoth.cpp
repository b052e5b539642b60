/*
 * Undoable command that sets a scroll bar's displayed range, recorded after the state has already
 * shown it. Execute shows the new ends and Undo the old ones, both through Show.
 */
#include "core/graph/edit/ScrollBarCmdSetDisplayBoth.h"

#include "core/graph/Glyph.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/edit/SetterCmd.h"

#include <utility>

namespace vngGraph {
namespace {

void Show(ScrollBar& bar, double first, double second)
{
    // The ends are put in order first, so (8, 2) is shown as 2 to 8; a NaN makes the comparison
    // false, and nothing is swapped.
    if (second < first)
        std::swap(first, second);
    // If the range is already shown, nothing is set or invalidated.
    if (first == bar.GetDisplayMin() && second == bar.GetDisplayMax())
        return;
    bar.SetDisplayRange(first, second);
    bar.Invalidate(Glyph::FlagLayout | Glyph::FlagRedrawPlot);
}

} // namespace

ScrollBarCmdSetDisplayBoth::ScrollBarCmdSetDisplayBoth(std::shared_ptr<ScrollBar> scrollBar)
    : Cmd(QStringLiteral("ScrollBarCmdSetDisplayBoth"), StateOpen),
      m_scrollBar(RequireTarget(std::move(scrollBar), "ScrollBarCmdSetDisplay", 22))
{
}

ScrollBarCmdSetDisplayBoth::~ScrollBarCmdSetDisplayBoth() = default;

bool ScrollBarCmdSetDisplayBoth::IsEffective() const
{
    // The stored pairs are compared as given, so old (2, 8) against new (8, 2) counts as effective
    // even though Show displays both the same way.
    return newFirst != oldFirst || newSecond != oldSecond;
}

void ScrollBarCmdSetDisplayBoth::Execute()
{
    Show(*m_scrollBar, newFirst, newSecond);
}

void ScrollBarCmdSetDisplayBoth::Undo()
{
    Show(*m_scrollBar, oldFirst, oldSecond);
}

} // namespace vngGraph
