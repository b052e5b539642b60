/*
 * Supplies the read and write functions that let the generic setter command get and set a scroll
 * bar's view mode.
 */
#include "core/graph/edit/ScrollBarCmdSetViewMode.h"

#include "core/graph/ScrollBar.h"

namespace vngGraph {

// The command's name string is the class name.
ScrollBarCmdSetViewMode::ScrollBarCmdSetViewMode(std::shared_ptr<ScrollBar> scrollBar, int mode)
    : SetterCmd(QStringLiteral("ScrollBarCmdSetViewMode"), std::move(scrollBar), mode)
{
}

int ScrollBarCmdSetViewMode::Read(const ScrollBar& scrollBar)
{
    return scrollBar.GetViewMode();
}

void ScrollBarCmdSetViewMode::Write(ScrollBar& scrollBar, const int& mode)
{
    scrollBar.SetViewMode(mode);
}

} // namespace vngGraph
