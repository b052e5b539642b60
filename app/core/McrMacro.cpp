#include "app/core/McrMacro.h"

#include "app/core/IPaneRefresh.h"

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
    IPaneRefresh& refresh = PaneRefresh();
    refresh.RefreshLayout();
    refresh.RefreshGraph();
    refresh.RefreshChannels();
    refresh.RefreshDataTable();
    refresh.RefreshThinning();
    refresh.RefreshProperty();
    refresh.RefreshCursors();
    refresh.RefreshMemo();
}
