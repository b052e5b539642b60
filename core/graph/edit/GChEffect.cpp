/*
 * Draws a 3-pixel vertical stroke that marks the Y axis of one channel. SetChannel places the
 * effect at that axis' origin and copies the line colour, and Draw strokes the axis' length upward
 * from there.
 */
#include "core/graph/edit/GChEffect.h"

#include "core/graph/Axis.h"
#include "core/graph/GCh.h"
#include "core/graph/GdiDrawLine.h"
#include "core/graph/GdiDrawLineGraphGDIP.h"

namespace vngGraph {

GChEffect::GChEffect()
    : m_stroke(std::make_shared<GdiDrawLine>(nullptr))
{
    m_stroke->SetWidth(3);
}

GChEffect::~GChEffect() = default;

void GChEffect::SetChannel(const std::shared_ptr<GCh>& channel)
{
    m_channel = channel;
    // A null channel is stored but leaves the origin and stroke colour as they were.
    if (!channel)
        return;
    if (const std::shared_ptr<Axis> axis = channel->GetAxisY())
        SetOrigin(axis->GetOrigin());
    m_stroke->SetColor(channel->GetLineGraph()->GetColor());
}

void GChEffect::Draw(CDC* dc)
{
    if (!m_channel)
        return;
    if (const std::shared_ptr<Axis> axis = m_channel->GetAxisY())
        m_stroke->Draw(dc, 0, 0, 0, -axis->GetLength());
}

} // namespace vngGraph
