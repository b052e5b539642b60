/*
 * Runs a macro's composite: the first execute after Prepare only refreshes the panes, later
 * executes redo the sub-commands, and undo reverses them and then refreshes.
 */
#include "app/core/McrMacro.h"

#include "app/core/McrRefresh.h"

McrMacro::McrMacro() : Mcr(QStringLiteral("McrMacro")) {}

McrMacro::~McrMacro() = default;

void McrMacro::Prepare()
{
    m_firstRun = 1;
}

void McrMacro::Execute()
{
    if (m_firstRun != 0) {
        m_firstRun = 0;
        OnAfterChange();
        return;
    }
    Mcr::Execute();
}

void McrMacro::Undo()
{
    UndoCmdsReversed();
    OnAfterChange();
}

void McrMacro::OnAfterChange()
{
    using enum RefreshStep;
    // RunRefreshSteps adds DataTableChannels, which Channels implies, after Memo.
    static constexpr RefreshStep kSteps[] = {Layout, Graph, Channels, DataTable, Thinning, Property, Cursors, Memo};
    RunRefreshSteps(kSteps);
}
