#pragma once

#include "core/graph/edit/Cmd.h"

#include <memory>

namespace vngGraph {

class ScrollBar;

// What the scroll-bar states post when a drag or a button press changed the displayed part of an
// axis: Execute shows the new range, Undo the old one, each given as two ends in any order. The
// ends are ordered (unless one is NaN, then they stay as stored) and, when either differs from the
// bar's display range, stored as it and the bar invalidated with FlagLayout | FlagRedrawPlot. The
// two ranges are public (0.0 until the issuer fills them). Effective when the ranges differ in
// either end (a NaN always differs). Built open (Cmd::StateOpen): the state has already shown the
// new range and records the command without doing it.
//
// Error: an empty scroll bar (SeriousError "ScrollBarCmdSetDisplay" 22).
class ScrollBarCmdSetDisplayBoth final : public Cmd {
public:
    explicit ScrollBarCmdSetDisplayBoth(std::shared_ptr<ScrollBar> scrollBar);
    ~ScrollBarCmdSetDisplayBoth() override;

    bool IsEffective() const override;
    void Execute() override;
    void Undo() override;

    double oldFirst = 0.0;
    double oldSecond = 0.0;
    double newFirst = 0.0;
    double newSecond = 0.0;

private:
    std::shared_ptr<ScrollBar> m_scrollBar;
};

} // namespace vngGraph
