/*
 * Sets the data-table flag to 1 on a fixed list of channels. Prepare snapshots every flag in list
 * order, and Undo writes each one back by the same index, so both lists must have the same length.
 */
#include "app/core/CmdAppSetVisibleDataTable.h"

#include "app/core/AppCh.h"
#include "core/base/SeriousError.h"

#include <utility>

CmdAppSetVisibleDataTable::CmdAppSetVisibleDataTable(std::vector<std::shared_ptr<AppCh>> channels)
    : Cmd(QStringLiteral("CmdAppSetVisibleDataTable")), m_channels(std::move(channels))
{
    if (m_channels.empty())
        throw SeriousError("Cmd\\CmdAppSetVisibleDataTable", 17);
}

CmdAppSetVisibleDataTable::~CmdAppSetVisibleDataTable() = default;

void CmdAppSetVisibleDataTable::Prepare()
{
    // Cleared first so that a repeated Prepare does not append a second snapshot after the first.
    m_savedFlags.clear();
    for (const std::shared_ptr<AppCh>& channel : m_channels)
        m_savedFlags.push_back(channel->visibleDataTable);
}

void CmdAppSetVisibleDataTable::Execute()
{
    for (const std::shared_ptr<AppCh>& channel : m_channels)
        channel->visibleDataTable = 1;
}

void CmdAppSetVisibleDataTable::Undo()
{
    for (std::size_t i = 0; i < m_channels.size(); ++i)
        m_channels[i]->visibleDataTable = m_savedFlags[i];
}
