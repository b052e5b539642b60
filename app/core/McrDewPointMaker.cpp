/*
 * Records adding one computed channel as an undo step. Prepare adds it with CmdAppAddCh and, when
 * asked, marks it for the data table using the same one-element list. OnAfterChange refreshes the
 * graph, channels, cursors, thinning and data table.
 */
#include "app/core/McrDewPointMaker.h"

#include "app/core/AppCh.h"
#include "app/core/CmdAppAddCh.h"
#include "app/core/CmdAppSetVisibleDataTable.h"
#include "app/core/McrRefresh.h"
#include "core/base/SeriousError.h"

#include <utility>

McrDewPointMaker::McrDewPointMaker(std::shared_ptr<AppCh> channel, int showInDataTable)
    : Mcr(QStringLiteral("McrDewPointMaker")), m_channel(std::move(channel)), m_showInDataTable(showInDataTable)
{
    // Rejected here, before Prepare would place a null into the added list.
    if (!m_channel)
        throw SeriousError("Cmd\\McrDewPointMaker", 20);
}

McrDewPointMaker::~McrDewPointMaker() = default;

void McrDewPointMaker::Prepare()
{
    const std::vector<std::shared_ptr<AppCh>> channels{m_channel};
    Add(std::make_shared<CmdAppAddCh>(channels));
    if (m_showInDataTable != 0)
        Add(std::make_shared<CmdAppSetVisibleDataTable>(channels));
}

void McrDewPointMaker::OnAfterChange()
{
    using enum RefreshStep;
    static constexpr RefreshStep kSteps[] = {Graph, Channels, Cursors, Thinning, DataTable};
    RunRefreshSteps(kSteps);
}
