/*
 * Forwards Execute and Undo to the two functions moved in at construction.
 */
#include "app/core/CmdLambda.h"

#include <utility>

CmdLambda::CmdLambda(const QString& name, std::function<void()> execute, std::function<void()> undo)
    : Cmd(name), m_execute(std::move(execute)), m_undo(std::move(undo))
{
}

CmdLambda::~CmdLambda() = default;

void CmdLambda::Execute()
{
    m_execute();
}

void CmdLambda::Undo()
{
    m_undo();
}
