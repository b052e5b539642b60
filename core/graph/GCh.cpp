/*
 * A plotted channel glyph that observes its X and Y axes. Layout regenerates the plot runs only
 * when the plot redraw flag is set, and Draw passes those runs to the line drawer. m_runs is
 * shared state: the generator fills it, and the drawer and HitTestLine read it. The memento saves
 * each axis as its id in the parent graph's axes, so a restore that names an axis needs the
 * channel to be in a graph already.
 */
#include "core/graph/GCh.h"

#include "core/graph/Axis.h"
#include "core/graph/GdiDrawLineGraphGDIP.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/PlotGenerateLineGraph3.h"
#include "core/graph/edit/GChMemento.h"

#include <cstdlib>
#include <stdexcept>

namespace vngGraph {

GCh::DataIteratorImpl::~DataIteratorImpl() = default;

GCh::GCh()
    : GlyphInt(nullptr),
      m_lineGraph(std::make_shared<GdiDrawLineGraphGDIP>(this)),
      m_plotGenerate(std::make_shared<PlotGenerateLineGraph3>(this))
{
}

// Detaches from both axes (undoing SetAxis's Attach) and from the drawer and generator made in the
// constructor.
GCh::~GCh()
{
    if (m_axisX)
        m_axisX->Detach(this);
    if (m_axisY)
        m_axisY->Detach(this);
    m_lineGraph->Detach(this);
    m_plotGenerate->Detach(this);
}

void GCh::SetAxisX(const std::shared_ptr<Axis>& axis)
{
    SetAxis(m_axisX, axis);
}

void GCh::SetAxisY(const std::shared_ptr<Axis>& axis)
{
    SetAxis(m_axisY, axis);
}

void GCh::SetAxis(std::shared_ptr<Axis>& held, const std::shared_ptr<Axis>& axis)
{
    // The old axis is kept in a local, so the detach still reaches it after held is reassigned.
    const std::shared_ptr<Axis> old = held;
    // Setting the same axis again returns early and invalidates nothing.
    if (old == axis)
        return;
    if (old)
        old->Detach(this);
    held = axis;
    if (axis)
        axis->Attach(this);
    // Both flags are set, so the next Layout regenerates the runs against the new axis. A null
    // axis only detaches the old one.
    Invalidate(FlagLayout | FlagRedrawPlot);
}

// mode is unused. Without FlagRedrawPlot the previous runs stay as they are and are drawn again.
void GCh::Layout(int /*mode*/)
{
    if (GetFlags() & FlagRedrawPlot)
        m_plotGenerate->Generate(*this, m_runs);
}

void GCh::Draw(CDC* dc)
{
    m_lineGraph->Draw(dc, m_runs);
}

namespace {

// The graph that is the channel's parent; null when it has none.
const Graph* ParentGraph(const GCh& channel)
{
    return dynamic_cast<const Graph*>(channel.GetParent());
}

} // namespace

std::shared_ptr<Memento> GCh::CreateMemento() const
{
    auto m = std::make_shared<GChMemento>();
    m->glyph = GlyphInt::CreateMemento();
    // The ids stay 0 when the channel has no parent graph or the graph has no axes.
    int idX = 0;
    int idY = 0;
    if (const Graph* graph = ParentGraph(*this); graph != nullptr && graph->GetAxes()) {
        idX = graph->GetAxes()->GetAxisId(GetAxisX());
        idY = graph->GetAxes()->GetAxisId(GetAxisY());
    }
    m->axisX = idX;
    m->axisY = idY;
    m->drawer = m_lineGraph->CreateMemento();
    return m;
}

void GCh::RestoreMemento(const Memento& memento)
{
    const auto* m = dynamic_cast<const GChMemento*>(&memento);
    if (m == nullptr)
        return;

    // Both axes are looked up before any state changes, so a missing graph throws with the channel
    // untouched.
    std::shared_ptr<Axis> axisX;
    std::shared_ptr<Axis> axisY;
    if (m->axisX || m->axisY) {
        const Graph* graph = ParentGraph(*this);
        if (graph == nullptr)
            throw std::logic_error("GCh::RestoreMemento: the channel belongs to no graph");
        if (m->axisX)
            axisX = GraphStuff::FindAxisById(graph, *m->axisX);
        if (m->axisY)
            axisY = GraphStuff::FindAxisById(graph, *m->axisY);
    }

    // Applies the glyph state first, then the axes, then the drawer, each only when the memento
    // holds it.
    if (m->glyph)
        GlyphInt::RestoreMemento(*m->glyph);
    if (m->axisX)
        SetAxisX(axisX);
    if (m->axisY)
        SetAxisY(axisY);
    if (m->drawer)
        m_lineGraph->RestoreMemento(*m->drawer);
}

// Returns 0 for no hit or an invisible channel, 2 for a point within 3 px in both x and y, 1 for a
// point within 3 px in x only, and 3 for a point near a segment. The first run that matches
// decides. An invisible channel returns before *hit is reset.
int GCh::HitTestLine(const POINT& point, PlotPoint* hit) const
{
    if (!IsVisible())
        return 0;
    if (hit != nullptr)
        *hit = PlotPoint{};
    const int x = point.x;
    const int y = point.y;
    for (const PlotRun& run : m_runs) {
        // A run is skipped when x lies more than 5 px outside the x values of its first and last
        // points.
        if (run.empty() || x + 5 < run.front().x || x - 5 > run.back().x)
            continue;
        const PlotPoint* column = nullptr;
        for (const PlotPoint& p : run) {
            // Example: at (10, 10) a point (12, 20) has dx 2 but dy 10, so it becomes the column
            // match. If no point in the run is within 3 px in both, the answer is 1.
            if (std::abs(p.x - x) < 4) {
                if (std::abs(p.y - y) < 4) {
                    if (hit != nullptr)
                        *hit = p;
                    return 2;
                }
                if (column == nullptr)
                    column = &p;
            }
        }
        if (column != nullptr) {
            if (hit != nullptr)
                *hit = *column;
            return 1;
        }
        for (std::size_t i = 1; i < run.size(); ++i) {
            const PlotPoint& a = run[i - 1];
            const PlotPoint& b = run[i];
            const double dx = double(b.x) - a.x;
            const double dy = double(b.y) - a.y;
            // Segments shorter than 5 px (squared length under 25) are not tested. (0, 0) to (3,
            // 4) is exactly 5 px and is tested.
            if (dx * dx + dy * dy >= 25.0 && IsPointNearSegment(a.x, a.y, b.x, b.y, x, y))
                return 3;
        }
    }
    return 0;
}

} // namespace vngGraph
