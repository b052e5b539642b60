#pragma once

#include "core/graph/edit/Cmd.h"

#include <functional>

// A command made of two stored functions: Execute calls the first, Undo the second. The composites
// use it for their option and setting steps; its name is the creator's, the composite's name, an
// underscore and the step ("McrLoadFiles_GraphState"). Always effective. An empty function throws
// std::bad_function_call when it is called.
class CmdLambda : public Cmd {
public:
    CmdLambda(const QString& name, std::function<void()> execute, std::function<void()> undo);
    ~CmdLambda() override;

    void Execute() override;
    void Undo() override;

private:
    std::function<void()> m_execute;
    std::function<void()> m_undo;
};
