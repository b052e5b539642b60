/*
 * Draws grid lines across the plot at the label positions of one X axis and one Y axis. The glyph
 * observes its line drawer and both axes, so their changes arrive in Update and become
 * invalidations. Mementos store the axes as the graph's axis ids and resolve them through the
 * graph on restore, so both operations need the parent to be a Graph.
 */
#include "core/graph/GraphScaleLine.h"

#include "core/graph/AxisLabels.h"
#include "core/graph/GdiDrawLine.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/edit/GraphScaleLineMemento.h"

namespace vngGraph {

namespace {

constexpr COLORREF ScaleLineColor = 0xC0C0C0;

} // namespace

GraphScaleLine::GraphScaleLine(Observer* parent)
    : GlyphInt(parent), m_drawer(std::make_shared<GdiDrawLine>(this))
{
    m_drawer->SetColor(ScaleLineColor);
}

GraphScaleLine::~GraphScaleLine()
{
    m_drawer->Detach(this);
    // Either side may be empty, so each axis is detached only when present.
    if (m_axisX)
        m_axisX->Detach(this);
    if (m_axisY)
        m_axisY->Detach(this);
}

void GraphScaleLine::Update(Sender* sender, std::uint32_t flags)
{
    // Only a redraw from the drawer widens to the plot layer; the drawer's other flags and every
    // other sender's flags pass through unchanged.
    if (sender == m_drawer.get() && (flags & FlagRedraw) != 0)
        flags |= FlagRedrawPlot;
    Invalidate(flags);
}

void GraphScaleLine::RestoreMemento(const Memento& memento)
{
    const auto* m = dynamic_cast<const GraphScaleLineMemento*>(&memento);
    // Axes are found by id through the graph, so without a Graph parent nothing is restored.
    const auto* graph = dynamic_cast<const Graph*>(GetParent());
    if (m == nullptr || graph == nullptr)
        return;
    if (m->glyph)
        GlyphInt::RestoreMemento(*m->glyph);
    if (m->line)
        m_drawer->RestoreMemento(*m->line);
    const auto restoreSide = [this, graph](int id, AxisType side) {
        // SetAxes places the found axis by its own type, so the side argument only chooses which
        // side to clear when the id names no axis.
        const std::shared_ptr<Axis> axis = GraphStuff::FindAxisById(graph, id);
        if (axis)
            SetAxes(axis);
        else
            ClearAxis(side);
    };
    if (m->axisX)
        restoreSide(*m->axisX, Axis::TypeTimeX);
    if (m->axisY)
        restoreSide(*m->axisY, Axis::TypeLeftY);
}

std::shared_ptr<Memento> GraphScaleLine::CreateMemento() const
{
    auto m = std::make_shared<GraphScaleLineMemento>();
    const auto* graph = dynamic_cast<const Graph*>(GetParent());
    if (graph == nullptr)
        return m;
    m->glyph = GlyphInt::CreateMemento();
    m->line = m_drawer->CreateMemento();
    const std::shared_ptr<GraphAxes>& axes = graph->GetAxes();
    // Without an axes collection both ids are stored as 0, which restores as no axis.
    m->axisX = axes ? axes->GetAxisId(m_axisX) : 0;
    m->axisY = axes ? axes->GetAxisId(m_axisY) : 0;
    return m;
}

void GraphScaleLine::Layout(int /*mode*/) {}

void GraphScaleLine::Draw(CDC* dc)
{
    const int width = GetWidth();
    const int height = GetHeight();
    if (m_axisX)
        for (const AxisLabels::Label& label : m_axisX->GetAxisLabels()->GetLabels())
            m_drawer->Draw(dc, label.position, 0, label.position, -height);
    if (m_axisY)
        for (const AxisLabels::Label& label : m_axisY->GetAxisLabels()->GetLabels())
            m_drawer->Draw(dc, 0, -label.position, width, -label.position);
}

void GraphScaleLine::SetAxes(const std::shared_ptr<Axis>& axis)
{
    if (!axis)
        return;
    // side refers to the member itself, so the assignment below replaces m_axisX or m_axisY.
    std::shared_ptr<Axis>& side = Axis::IsXType(axis->GetType()) ? m_axisX : m_axisY;
    if (side == axis)
        return;
    // The old axis stops reporting before the new one is attached.
    if (side)
        side->Detach(this);
    side = axis;
    side->Attach(this);
    Invalidate(FlagRedrawPlot);
}

void GraphScaleLine::ClearAxis(AxisType type)
{
    std::shared_ptr<Axis>& side = Axis::IsXType(type) ? m_axisX : m_axisY;
    if (!side)
        return;
    side->Detach(this);
    side.reset();
    Invalidate(FlagRedrawPlot);
}

} // namespace vngGraph
