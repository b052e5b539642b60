#include "app/core/Mcr.h"

#include <algorithm>
#include <utility>

Mcr::Mcr(const QString& name, int state) : Cmd(name, state) {}

Mcr::~Mcr() = default;

void Mcr::Add(std::shared_ptr<Cmd> command)
{
    m_cmds.push_back(std::move(command));
}

void Mcr::Execute()
{
    DoCmds();
    OnAfterChange();
}

void Mcr::Finish()
{
    std::erase_if(m_cmds, [](const std::shared_ptr<Cmd>& command) { return !command->IsEffective(); });
    SetEffective(!m_cmds.empty());
}

void Mcr::Undo()
{
    UndoCmds();
    OnAfterChange();
}

void Mcr::OnAfterChange() {}

void Mcr::DoCmds()
{
    DoAll(m_cmds);
}

void Mcr::UndoCmds()
{
    for (const std::shared_ptr<Cmd>& command : m_cmds)
        command->UndoOnce();
}

void Mcr::UndoCmdsReversed()
{
    std::for_each(m_cmds.rbegin(), m_cmds.rend(), [](const std::shared_ptr<Cmd>& command) { command->UndoOnce(); });
}
