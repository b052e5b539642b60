#pragma once

#include "core/graph/Subject.h"
#include "platform/draw/GdiTypes.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

class CDC;
class Memento;

namespace vngGraph {

class GCh;

// The graph's channels in drawing order (first drawn first); the order of the children of its
// memento. Every channel in the list is tied to an X and a Y axis when it enters, has the owner
// (the graph) as parent and observer, and is never in the list twice.
//
// The owner is the collection's first observer and is told of every change of the list with
// Update (this, FlagRedrawPlot).
//
// Broken preconditions raise SeriousError with source "GraphChannels", before anything changes.
class GraphChannels : public Subject {
public:
    using ChannelList = std::vector<std::shared_ptr<GCh>>;

    // owner: the graph (not owned; may be null); it must outlive the collection.
    explicit GraphChannels(Observer* owner);
    // Unties the owner from the channels still in the list (they may outlive the graph).
    ~GraphChannels() override;

    Observer* GetOwner() const { return m_owner; }
    const ChannelList& GetList() const { return m_channels; }
    std::size_t GetCount() const { return m_channels.size(); }
    // -1 when the channel is not in the list.
    int IndexOf(const std::shared_ptr<GCh>& channel) const;

    // A channel of the list, or one that stands twice among the channels, raises line 99.
    void CheckNotListed(std::span<const std::shared_ptr<GCh>> channels) const;
    // The checks of Insert for channels that are to be inserted together, in order: a null
    // channel (85), a channel without X or Y axis (91), a channel in the list or twice among the
    // channels (99).
    void CheckInsertable(std::span<const std::shared_ptr<GCh>> channels) const;
    // Inserts at position when 0 <= position <= count, else appends. The channel must pass
    // CheckInsertable. A channel whose parent is not the owner loses its old parent as observer
    // and gets the owner as parent and observer. Then the observers are told.
    void Insert(int position, const std::shared_ptr<GCh>& channel);
    // Nothing for a channel not in the list. Otherwise unties it from its axes, detaches its
    // parent and clears it, stops observing the collection's own observers through it, erases it
    // (the others keep their order) and tells the observers.
    void Remove(const std::shared_ptr<GCh>& channel);

    // From a GraphChannelsMemento (anything else changes nothing): child i to channel i; empty
    // children are skipped. A child count that differs from the channel count raises line 43.
    void RestoreMemento(const Memento& memento);
    // A GraphChannelsMemento with every channel's memento in list order.
    std::shared_ptr<Memento> CreateMemento() const;

    // SetOrigin (origin) on every channel: the plot's bottom-left corner.
    void SetOrigins(const POINT& origin);
    // The stale-layout step (Glyph::LayoutIfStale (mode)) on every channel; two or more channels
    // are laid out in parallel, and the call returns when all are done. An exception from one
    // channel reaches the caller after the others stopped.
    void LayoutParallel(int mode);
    // Paints the channels in list order (Glyph::Paint; hidden channels paint nothing).
    void Draw(CDC* dc);

private:
    Observer* m_owner;
    ChannelList m_channels;
};

} // namespace vngGraph
