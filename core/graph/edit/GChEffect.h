#pragma once

#include "core/graph/edit/Effect.h"

#include <memory>

namespace vngGraph {

class GCh;
class GdiDrawLine;

// Marks the channel under the mouse: a 3-pixel stroke in the channel's colour along the whole
// length of the channel's Y axis. The channel state installs it while the graph has two or more Y
// axes, so that the user sees which axis the line belongs to.
class GChEffect : public Effect {
public:
    GChEffect();
    ~GChEffect() override;

    // Keeps the channel; the effect moves to the origin of the channel's Y axis and the stroke takes
    // the channel's line colour. A channel without a Y axis keeps the origin.
    void SetChannel(const std::shared_ptr<GCh>& channel);
    const std::shared_ptr<GCh>& GetChannel() const { return m_channel; }

    // The stroke from (0, 0) up to (0, -length of the Y axis); nothing without a channel or axis.
    void Draw(CDC* dc) override;

    const std::shared_ptr<GdiDrawLine>& GetStroke() const { return m_stroke; }

private:
    std::shared_ptr<GCh> m_channel;
    std::shared_ptr<GdiDrawLine> m_stroke;
};

} // namespace vngGraph
