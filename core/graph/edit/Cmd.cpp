/*
 * Implements the command protocol: Do prepares and finishes only on the first run and executes
 * while effective, and UndoOnce runs Undo, each after checking the state.
 */
#include "core/graph/edit/Cmd.h"

#include "core/base/SeriousError.h"

Cmd::Cmd(const QString& name, int state) : m_name(name), m_state(state) {}

Cmd::~Cmd() = default;

bool Cmd::IsEffective() const
{
    return m_effective != 0;
}

void Cmd::Prepare() {}

void Cmd::Execute() {}

void Cmd::Finish() {}

void Cmd::Undo() {}

void Cmd::Do()
{
    if (m_state == StateDone)
        throw SeriousError("Cmd", 84);
    // m_prepared is set only after a whole run, so if Prepare throws, the next Do prepares again.
    const bool first = m_prepared == 0;
    if (first)
        Prepare();
    if (IsEffective())
        Execute();
    if (first)
        Finish();
    m_state = StateDone;
    m_prepared = 1;
}

void Cmd::UndoOnce()
{
    if (m_state == StateUndone)
        throw SeriousError("Cmd", 117);
    Undo();
    m_state = StateUndone;
}

void Cmd::DoAll(std::span<const std::shared_ptr<Cmd>> commands)
{
    for (std::shared_ptr<Cmd> command : commands)
        command->Do();
}
