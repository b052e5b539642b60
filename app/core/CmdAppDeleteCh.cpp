/*
 * Deletes channels by position from the application model and from the current graph, as two
 * sub-commands built in Prepare. The document step removes channels from the highest position down
 * and records them. Its undo reinserts them from the lowest position up, so each stored position
 * is valid again when it is used.
 */
#include "app/core/CmdAppDeleteCh.h"

#include "app/core/AppCh.h"
#include "app/core/AppModel.h"
#include "app/core/CmdLambda.h"
#include "core/base/SeriousError.h"
#include "core/graph/GraphStuff.h"

#include <algorithm>
#include <utility>

CmdAppDeleteCh::CmdAppDeleteCh(std::vector<int> indexes, bool axisRange)
    : Cmd(QStringLiteral("CmdAppDeleteCh")), m_indexes(std::move(indexes)), m_axisRange(axisRange)
{
    // Sorting lets Prepare check the range with front and back alone and find duplicates as
    // neighbours.
    std::sort(m_indexes.begin(), m_indexes.end());
}

CmdAppDeleteCh::~CmdAppDeleteCh() = default;

void CmdAppDeleteCh::Prepare()
{
    const std::size_t count = GetAppModel().channels.size();
    const bool outside = !m_indexes.empty()
        && (m_indexes.front() < 0 || static_cast<std::size_t>(m_indexes.back()) >= count);
    if (outside || std::adjacent_find(m_indexes.begin(), m_indexes.end()) != m_indexes.end())
        throw SeriousError("Cmd\\CmdAppDeleteCh", 35);

    // Both lambdas work on this command's own members.
    m_cmds.push_back(std::make_shared<CmdLambda>(
        QStringLiteral("CmdDeleteCh_Doc"), [this] { RemoveFromDocument(); }, [this] { PutBackIntoDocument(); }));
    m_cmds.push_back(vngGraph::GraphStuff::CreateCmdDeleteCh(RequireCurrentGraph(), m_indexes, m_axisRange));
}

void CmdAppDeleteCh::Execute()
{
    Cmd::DoAll(m_cmds);
}

void CmdAppDeleteCh::Undo()
{
    // Undo runs in the same order as Execute, document step first, not reversed.
    for (const std::shared_ptr<Cmd>& command : m_cmds)
        command->UndoOnce();
}

void CmdAppDeleteCh::RemoveFromDocument()
{
    std::vector<std::shared_ptr<AppCh>>& channels = GetAppModel().channels;
    // Removing from the back keeps lower positions from shifting. Example: positions 1 and 3 of
    // [a,b,c,d] remove d, then b, leaving [a,c]. The removed list [d,b] is then reversed to [b,d].
    for (auto index = m_indexes.rbegin(); index != m_indexes.rend(); ++index) {
        m_removed.push_back(channels[static_cast<std::size_t>(*index)]);
        channels.erase(channels.begin() + *index);
    }
    std::reverse(m_removed.begin(), m_removed.end());
}

void CmdAppDeleteCh::PutBackIntoDocument()
{
    std::vector<std::shared_ptr<AppCh>>& channels = GetAppModel().channels;
    // Inserting in ascending order restores each position. Example: b at 1 gives [a,b,c], then d
    // at 3 gives [a,b,c,d].
    for (std::size_t i = 0; i < m_removed.size(); ++i)
        channels.insert(channels.begin() + m_indexes[i], m_removed[i]);
    m_removed.clear();
}
