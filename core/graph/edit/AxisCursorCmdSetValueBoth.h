#pragma once

#include "core/graph/edit/Cmd.h"

#include <cfloat>
#include <memory>

namespace vngGraph {

class AxisCursor;

// Moves both value cursors (A and B) of an axis cursor at once: Execute sets A and B to the new
// pair, Undo to the old pair (AxisCursor::SetCursor1 / SetCursor2 clamp into the cursor's range
// and notify on a change). The four values are public: the issuer fills them after construction,
// and until then they hold DBL_MAX. Effective when the pairs differ (exact comparison, a NaN
// always differs), an answer that depends on the four values alone. Built open (Cmd::StateOpen):
// the cursor states record it as already applied.
//
// Error: an empty cursor (SeriousError "AxisCursorCmdSetValueBoth" 22).
class AxisCursorCmdSetValueBoth final : public Cmd {
public:
    explicit AxisCursorCmdSetValueBoth(std::shared_ptr<AxisCursor> cursor);
    ~AxisCursorCmdSetValueBoth() override;

    bool IsEffective() const override;
    void Execute() override;
    void Undo() override;

    double oldA = DBL_MAX;
    double oldB = DBL_MAX;
    double newA = DBL_MAX;
    double newB = DBL_MAX;

private:
    std::shared_ptr<AxisCursor> m_cursor;
};

} // namespace vngGraph
