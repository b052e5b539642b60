/*
 * Sets both values of an axis cursor as one undoable step; whoever creates the command fills in
 * the old and new pairs.
 */
#include "core/graph/edit/AxisCursorCmdSetValueBoth.h"

#include "core/graph/AxisCursor.h"
#include "core/graph/edit/SetterCmd.h"

#include <utility>

namespace vngGraph {

AxisCursorCmdSetValueBoth::AxisCursorCmdSetValueBoth(std::shared_ptr<AxisCursor> cursor)
    : Cmd(QStringLiteral("AxisCursorCmdSetValueBoth"), StateOpen),
      m_cursor(RequireTarget(std::move(cursor), "AxisCursorCmdSetValueBoth", 22))
{
}

AxisCursorCmdSetValueBoth::~AxisCursorCmdSetValueBoth() = default;

// Each value is compared on its own, so moving just one cursor is enough for the command to count.
bool AxisCursorCmdSetValueBoth::IsEffective() const
{
    return newA != oldA || newB != oldB;
}

void AxisCursorCmdSetValueBoth::Execute()
{
    m_cursor->SetCursor1(newA);
    m_cursor->SetCursor2(newB);
}

void AxisCursorCmdSetValueBoth::Undo()
{
    m_cursor->SetCursor1(oldA);
    m_cursor->SetCursor2(oldB);
}

} // namespace vngGraph
