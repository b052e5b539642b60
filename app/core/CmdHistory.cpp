/*
 * Keeps the recorded commands in a list, with an iterator at the first undone one. Execute cuts
 * off the undone tail and appends, Undo steps the iterator back, and Redo steps it forward. The
 * clean mark is a count of commands rather than an iterator, so it has to be corrected whenever
 * entries are erased or trimmed from the front.
 */
#include "app/core/CmdHistory.h"

#include "core/graph/edit/Cmd.h"

CmdHistory::CmdHistory() : m_current(m_commands.end()) {}

CmdHistory::~CmdHistory() = default;

void CmdHistory::Execute(bool doIt, const std::shared_ptr<Cmd>& command)
{
    if (doIt)
        command->Do();
    if (!command->IsEffective())
        return;

    if (m_current != m_commands.end()) {
        m_commands.erase(m_current, m_commands.end());
        // A mark beyond the new end pointed into the erased redo part.
        if (m_cleanMark && *m_cleanMark > m_commands.size())
            m_cleanMark.reset();
    }
    m_commands.push_back(command);
    while (m_commands.size() > kCapacity) {
        m_commands.pop_front();
        if (m_cleanMark) {
            // Dropping the oldest command moves every position down by one, and a mark at 0 named
            // a state that can no longer be reached.
            if (*m_cleanMark == 0)
                m_cleanMark.reset();
            else
                --*m_cleanMark;
        }
    }
    m_current = m_commands.end();
    Changed();
}

std::shared_ptr<Cmd> CmdHistory::Undo()
{
    if (!CanUndo())
        return nullptr;
    // CanUndo has ruled out begin(), so stepping back is valid.
    const List::iterator previous = std::prev(m_current);
    (*previous)->UndoOnce();
    m_current = previous;
    Changed();
    return *previous;
}

std::shared_ptr<Cmd> CmdHistory::Redo()
{
    if (!CanRedo())
        return nullptr;
    std::shared_ptr<Cmd> command = *m_current;
    command->Do();
    ++m_current;
    Changed();
    return command;
}

void CmdHistory::Clear()
{
    m_cleanMark = 0;
    m_commands.clear();
    m_current = m_commands.end();
    Changed();
}

std::size_t CmdHistory::GetPosition() const
{
    return static_cast<std::size_t>(std::distance(m_commands.begin(), List::const_iterator(m_current)));
}

void CmdHistory::MarkClean()
{
    m_cleanMark = GetPosition();
}

bool CmdHistory::CanUndo() const
{
    return !m_commands.empty() && m_current != m_commands.begin();
}

bool CmdHistory::CanRedo() const
{
    return !m_commands.empty() && m_current != m_commands.end();
}

void CmdHistory::Changed() const
{
    if (onChange)
        onChange();
}
