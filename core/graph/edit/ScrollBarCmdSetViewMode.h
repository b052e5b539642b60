#pragma once

#include "core/graph/edit/SetterCmd.h"

#include <memory>

namespace vngGraph {

class ScrollBar;

// The scroll bar's view mode (0 never shown, 1 always shown, 2 shown when needed), written through
// ScrollBar::SetViewMode, which sets the visibility bits and Invalidate (0x44) on a change, and
// raises SeriousError for a mode outside 0 .. 2 (the creator checks the mode first).
class ScrollBarCmdSetViewMode final : public SetterCmd<ScrollBarCmdSetViewMode, ScrollBar, int> {
public:
    ScrollBarCmdSetViewMode(std::shared_ptr<ScrollBar> scrollBar, int mode);
    static int Read(const ScrollBar& scrollBar);
    static void Write(ScrollBar& scrollBar, const int& mode);
};

} // namespace vngGraph
