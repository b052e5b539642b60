#include "app/core/McrChCmds.h"

#include "app/core/AppCh.h"
#include "app/core/AppModel.h"
#include "app/core/AppUtility.h"
#include "app/core/CmdLambda.h"
#include "app/core/McrRefresh.h"

#include <utility>

McrChSetVisibleDataTable::McrChSetVisibleDataTable(std::vector<int> positions, int visible)
    : Mcr(QStringLiteral("McrChSetVisibleDataTable")), m_positions(std::move(positions)), m_visible(visible)
{
}

McrChSetVisibleDataTable::~McrChSetVisibleDataTable() = default;

void McrChSetVisibleDataTable::Prepare()
{
    m_savedFlags.clear();
    for (const std::shared_ptr<AppCh>& channel : GetAppModel().channels)
        m_savedFlags.push_back(channel->visibleDataTable);
    Add(std::make_shared<CmdLambda>(
        QStringLiteral("McrChSetVisibleDataTable_Visible"),
        [this] {
            for (const int position : m_positions)
                if (const std::shared_ptr<AppCh> channel = GetChByIndex(position))
                    channel->visibleDataTable = m_visible != 0 ? 1 : 0;
        },
        [this] {
            for (const int position : m_positions)
                if (const std::shared_ptr<AppCh> channel = GetChByIndex(position))
                    channel->visibleDataTable = m_savedFlags[static_cast<std::size_t>(position)];
        }));
}

void McrChSetVisibleDataTable::OnAfterChange()
{
    using enum RefreshStep;
    static constexpr RefreshStep kSteps[] = {Channels, DataTable, ShowDataTable};
    RunRefreshSteps(kSteps);
}
