/*
 * Holds a graph's channels in one vector in drawing order, with the owner as parent and observer
 * of every listed channel. Insert checks with CheckInsertable before it touches the vector; Remove
 * unties a channel from its axes and observers; both end with Notify. Mementos map child i to
 * channel i, so a restore needs the same channels in the same order. Layout runs per channel on
 * TBB tasks, while drawing runs on the calling thread in list order.
 */
#include "core/graph/GraphChannels.h"

#include "core/base/SeriousError.h"
#include "core/graph/GCh.h"
#include "core/graph/Glyph.h"
#include "core/graph/edit/GraphChannelsMemento.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>

namespace vngGraph {

// The owner is handed to Subject as its first observer and is also kept in m_owner for the parent
// and observer links.
GraphChannels::GraphChannels(Observer* owner) : Subject(owner), m_owner(owner) {}

GraphChannels::~GraphChannels()
{
    // The parent is cleared only while it is still the owner, so a channel adopted elsewhere keeps
    // its new parent.
    for (const std::shared_ptr<GCh>& channel : m_channels) {
        channel->Detach(m_owner);
        if (channel->GetParent() == m_owner)
            channel->SetParent(nullptr);
    }
}

int GraphChannels::IndexOf(const std::shared_ptr<GCh>& channel) const
{
    const auto it = std::find(m_channels.begin(), m_channels.end(), channel);
    return it == m_channels.end() ? -1 : int(it - m_channels.begin());
}

void GraphChannels::CheckNotListed(std::span<const std::shared_ptr<GCh>> channels) const
{
    // Each channel is searched in the list and among the entries before it. Example: {a, b, a}
    // fails at the third entry even when none is listed.
    for (auto it = channels.begin(); it != channels.end(); ++it)
        if (IndexOf(*it) >= 0 || std::find(channels.begin(), it, *it) != it)
            throw SeriousError("GraphChannels", 99);
}

void GraphChannels::CheckInsertable(std::span<const std::shared_ptr<GCh>> channels) const
{
    for (const std::shared_ptr<GCh>& channel : channels) {
        if (!channel)
            throw SeriousError("GraphChannels", 85);
        if (!channel->GetAxisX() || !channel->GetAxisY())
            throw SeriousError("GraphChannels", 91);
    }
    CheckNotListed(channels);
}

void GraphChannels::Insert(int position, const std::shared_ptr<GCh>& channel)
{
    CheckInsertable(std::span<const std::shared_ptr<GCh>>(&channel, 1));
    // Example: with 3 channels, position 3 inserts at the end, and 4 or -1 append as well.
    if (position >= 0 && std::size_t(position) <= m_channels.size())
        m_channels.insert(m_channels.begin() + position, channel);
    else
        m_channels.push_back(channel);
    // A channel whose parent already is the owner keeps its links untouched.
    if (channel->GetParent() != m_owner) {
        channel->Detach(channel->GetParent());
        channel->Attach(m_owner);
        channel->SetParent(m_owner);
    }
    Notify(Glyph::FlagRedrawPlot);
}

void GraphChannels::Remove(const std::shared_ptr<GCh>& channel)
{
    const int index = IndexOf(channel);
    if (index < 0)
        return;
    // The axes are cleared first, so a removed channel holds no axis of this graph.
    channel->SetAxisX(nullptr);
    channel->SetAxisY(nullptr);
    channel->Detach(channel->GetParent());
    channel->SetParent(nullptr);
    // Every observer of the collection, the owner among them, stops observing the channel.
    for (Observer* observer : GetObservers())
        channel->Detach(observer);
    m_channels.erase(m_channels.begin() + index);
    Notify(Glyph::FlagRedrawPlot);
}

void GraphChannels::RestoreMemento(const Memento& memento)
{
    const auto* m = dynamic_cast<const GraphChannelsMemento*>(&memento);
    if (m == nullptr)
        return;
    // The count is checked before any channel changes, so a mismatched memento leaves every
    // channel as it was.
    if (m->list.size() != m_channels.size())
        throw SeriousError("GraphChannels", 43);
    for (std::size_t i = 0; i < m_channels.size(); ++i)
        if (m->list[i])
            m_channels[i]->RestoreMemento(*m->list[i]);
}

std::shared_ptr<Memento> GraphChannels::CreateMemento() const
{
    auto m = std::make_shared<GraphChannelsMemento>();
    m->list.reserve(m_channels.size());
    for (const std::shared_ptr<GCh>& channel : m_channels)
        m->list.push_back(channel->CreateMemento());
    return m;
}

void GraphChannels::SetOrigins(const POINT& origin)
{
    for (const std::shared_ptr<GCh>& channel : m_channels)
        channel->SetOrigin(origin);
}

void GraphChannels::LayoutParallel(int mode)
{
    // A single channel is laid out on the calling thread. An empty list reaches parallel_for with
    // an empty range, which does nothing.
    if (m_channels.size() == 1) {
        m_channels.front()->LayoutIfStale(mode);
        return;
    }
    // One task per channel: a channel's layout touches only that channel, and the calling thread
    // takes part until every task is done. An exception cancels the tasks not yet started and is
    // rethrown here.
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, m_channels.size(), 1),
                      [this, mode](const tbb::blocked_range<std::size_t>& r) {
                          for (std::size_t i = r.begin(); i != r.end(); ++i)
                              m_channels[i]->LayoutIfStale(mode);
                      });
}

void GraphChannels::Draw(CDC* dc)
{
    for (const std::shared_ptr<GCh>& channel : m_channels)
        channel->Paint(dc);
}

} // namespace vngGraph
