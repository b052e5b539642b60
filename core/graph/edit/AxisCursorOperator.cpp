/*
 * Turns a key step into a cursor move. The public methods pick which value to search from and in
 * which direction. Step then finds the neighbouring data time in the graph and builds an
 * AxisCursorCmdSetValueBoth holding the old and new pairs. It does the command at once and returns
 * it for the history.
 */
#include "core/graph/edit/AxisCursorOperator.h"

#include "core/graph/AxisCursor.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/edit/AxisCursorCmdSetValueBoth.h"

#include <algorithm>

namespace vngGraph {

std::shared_ptr<Cmd> AxisCursorOperator::StepForward()
{
    if (!m_cursor || !m_cursor->IsVisible())
        return {};
    switch (m_cursor->GetSelection()) {
    case AxisCursor::SelectA:
        return StepCursor1Forward();
    case AxisCursor::SelectB:
        return StepCursor2Forward();
    case AxisCursor::SelectBoth:
        return StepBothForward();
    default:
        return {};
    }
}

std::shared_ptr<Cmd> AxisCursorOperator::StepBackward()
{
    if (!m_cursor || !m_cursor->IsVisible())
        return {};
    switch (m_cursor->GetSelection()) {
    case AxisCursor::SelectA:
        return StepCursor1Backward();
    case AxisCursor::SelectB:
        return StepCursor2Backward();
    case AxisCursor::SelectBoth:
        return StepBothBackward();
    default:
        return {};
    }
}

std::shared_ptr<Cmd> AxisCursorOperator::StepCursor1Forward()
{
    return m_cursor ? Step(1, m_cursor->GetCursor1(), true) : nullptr;
}

std::shared_ptr<Cmd> AxisCursorOperator::StepCursor1Backward()
{
    return m_cursor ? Step(1, m_cursor->GetCursor1(), false) : nullptr;
}

std::shared_ptr<Cmd> AxisCursorOperator::StepCursor2Forward()
{
    return m_cursor ? Step(2, m_cursor->GetCursor2(), true) : nullptr;
}

std::shared_ptr<Cmd> AxisCursorOperator::StepCursor2Backward()
{
    return m_cursor ? Step(2, m_cursor->GetCursor2(), false) : nullptr;
}

std::shared_ptr<Cmd> AxisCursorOperator::StepBothForward()
{
    // Searching forward from the larger value makes the leading cursor land on the next time, and
    // the other follows by the same shift.
    return m_cursor ? Step(3, std::max(m_cursor->GetCursor1(), m_cursor->GetCursor2()), true)
                    : nullptr;
}

std::shared_ptr<Cmd> AxisCursorOperator::StepBothBackward()
{
    return m_cursor ? Step(3, std::min(m_cursor->GetCursor1(), m_cursor->GetCursor2()), false)
                    : nullptr;
}

std::shared_ptr<Cmd> AxisCursorOperator::Step(int part, double reference, bool forward)
{
    if (m_graph == nullptr)
        return {};
    const double next = forward ? GraphStuff::FindNearestTimeAfter(*m_graph, reference)
                                : GraphStuff::FindNearestTimeBefore(*m_graph, reference);
    // The searches answer a negative time when there is none.
    if (next < 0.0)
        return {};
    AxisCursor& cursor = *m_cursor;
    auto command = std::make_shared<AxisCursorCmdSetValueBoth>(m_cursor);
    command->oldA = cursor.GetCursor1();
    command->oldB = cursor.GetCursor2();
    // Both new values start as the old ones, so a single-cursor step leaves the other cursor where
    // it is.
    command->newA = command->oldA;
    command->newB = command->oldB;
    if (part == 1) {
        command->newA = next;
    } else if (part == 2) {
        command->newB = next;
    } else {
        // The same shift keeps the distance: cursors at 2.0 and 5.0, stepping forward from 5.0 to
        // a next time of 6.5, move to 3.5 and 6.5.
        command->newA += next - reference;
        command->newB += next - reference;
    }
    command->Do();
    // The layout is refreshed right after the change, so the positions the labels use follow the
    // new values.
    cursor.LayoutIfStale(0);
    return command;
}

} // namespace vngGraph
