#pragma once

#include "core/graph/edit/Cmd.h"

#include <memory>
#include <vector>

// A macro-recordable command: the composite that gathers the graph and application commands of
// one user action (or one macro step) into one undo step and refreshes the panes after every
// execute and undo. A derived class builds its sub-commands in Prepare, at the first Do, and
// names its pane refreshes in OnAfterChange.
//
// Execute does the sub-commands first to last; Finish (first Do only) drops those that changed
// nothing and leaves the composite effective only when one is left; Undo undoes them first to
// last as well (the order of doing them), unless a derived class says otherwise.
class Mcr : public Cmd {
public:
    ~Mcr() override;

    // Appends a sub-command at the end.
    void Add(std::shared_ptr<Cmd> command);
    const std::vector<std::shared_ptr<Cmd>>& GetCmds() const { return m_cmds; }

    void Execute() override;
    void Finish() override;
    void Undo() override;
    // Called at the end of Execute and Undo; refreshes nothing here.
    virtual void OnAfterChange();

protected:
    explicit Mcr(const QString& name, int state = StateUndone);

    // Do of each sub-command, first to last. A failing one leaves those before it done.
    void DoCmds();
    // UndoOnce of each sub-command, first to last, or last to first.
    void UndoCmds();
    void UndoCmdsReversed();

private:
    std::vector<std::shared_ptr<Cmd>> m_cmds;
};
