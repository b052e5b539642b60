/*
 * Handles the mouse while the legend is under the pointer. OnEnter fixes the drag bounds and the
 * overlay area. A left press records the legend's origin, position and distances and shows the
 * overlay. Each move then shifts and clamps the origin and makes the legend free. The release
 * either docks the legend and posts one move command that holds the recorded start as before, or
 * restores the start. m_dragging ties these steps together: moves and the right button act
 * differently while it is nonzero.
 */
#include "core/graph/edit/GraphLegendState.h"

#include "core/graph/Graph.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/IWndGraph.h"
#include "core/graph/edit/GraphLegendEffectMove.h"
#include "core/graph/edit/GraphMoveCmds.h"
#include "core/graph/edit/StateTable.h"

#include <algorithm>

namespace vngGraph {

namespace {

// The cursor kind shown by every handler of this state.
constexpr int kMoveCursor = 100;

} // namespace

GraphLegendState::GraphLegendState()
    : m_effect(std::make_shared<GraphLegendEffectMove>())
{
}

GraphLegendState::~GraphLegendState() = default;

void GraphLegendState::OnEnter(const CPoint&)
{
    m_dragging = 0;
    const RECT g = GetGraph()->GetArea();
    const RECT l = m_legend ? m_legend->GetArea() : RECT{};
    // Example: a graph area (0, 0, 400, 300) and a legend area (5, 5, 60, 40) give bounds (5, 5,
    // 340, 260), the range the origin is clamped to during the drag.
    m_bounds = RECT{g.left + l.left, g.top + l.top, g.right - l.right, g.bottom - l.bottom};
    m_effect->SetArea(g);
    ShowCursorKind(kMoveCursor);
}

void GraphLegendState::OnLButtonDown(const CPoint& point)
{
    m_dragging = 1;
    m_dragStart = point;
    m_startOrigin = m_legend->GetOrigin();
    m_startPosition = m_legend->GetPosition();
    m_startDistances = m_legend->GetLength();
    SetCapture();
    ShowCursorKind(kMoveCursor);
    GetGraph()->SetEffect(m_effect);
    m_effect->point = point;
}

void GraphLegendState::OnMouseMove(const CPoint& point)
{
    Graph& graph = *GetGraph();
    // While hovering, the title takes precedence over the legend, and leaving the legend ends this
    // state.
    if (m_dragging == 0) {
        if (const auto title = GraphStuff::HitTestTitle(graph, point)) {
            ChangeState(graph.GetStateTable()->MakeTitleState(title));
            return;
        }
        POINT local = point;
        m_legend->ToLocal(local);
        if (!m_legend->HitTest(local)) {
            ChangeState(nullptr);
            return;
        }
        ShowCursorKind(kMoveCursor);
        return;
    }

    m_effect->point = point;
    // Example: a start origin x of 50, a press at x 100 and the pointer at x 300 give 250, which
    // is clamped to a bounds right of 200; with right anchoring the horizontal distance becomes
    // 200 - 200 = 0.
    POINT o{m_startOrigin.x + point.x - m_dragStart.x, m_startOrigin.y + point.y - m_dragStart.y};
    o.x = std::min(std::max(o.x, m_bounds.left), m_bounds.right);
    o.y = std::min(std::max(o.y, m_bounds.top), m_bounds.bottom);

    GraphLegend& legend = *m_legend;
    RECT d = legend.GetLength();
    const int mode = legend.GetMode();
    // The mode bits pick the anchoring edge on each axis. Only that axis's distances are replaced,
    // with both sides set to the same value.
    if ((mode & 0x5) == AutoSizing::ModeLeft)
        d.left = d.right = o.x;
    else if ((mode & 0x5) == AutoSizing::ModeRight)
        d.left = d.right = m_bounds.right - o.x;
    if ((mode & 0xA) == AutoSizing::ModeTop)
        d.top = d.bottom = o.y;
    else if ((mode & 0xA) == AutoSizing::ModeBottom)
        d.top = d.bottom = m_bounds.bottom - o.y;

    legend.SetOrigin(o);
    // Any move makes the legend free; a docking band is chosen only on release.
    if (legend.GetPosition() != GraphLegend::PositionFree)
        legend.SetPosition(GraphLegend::PositionFree);
    legend.SetLength(d);
    InvalidateWindow();
    ShowCursorKind(kMoveCursor);
}

void GraphLegendState::OnLButtonUp(const CPoint& point)
{
    ReleaseCapture();
    if (m_dragging != 0 && point != m_dragStart) {
        GraphLegend& legend = *m_legend;
        // BandNone has the same value as the free position code, so a drop outside every band
        // leaves the legend free.
        const int band = m_effect->BandAt(point);
        if (legend.GetPosition() != band)
            legend.SetPosition(band);
        auto command = std::make_shared<GraphLegendCmdMove>(m_legend);
        // before must be the placement recorded at the press, because the drag has already changed
        // the legend; after is read back from the legend as it stands now.
        command->before = GlyphPlacement{m_startOrigin, m_startPosition, m_startDistances};
        command->after = GraphLegendCmdMove::Read(legend);
        PostCommand(0, command);
    } else if (m_dragging != 0) {
        // Back at the start: no command, so nothing the drag changed may stay.
        GraphLegend& legend = *m_legend;
        legend.SetOrigin(m_startOrigin);
        legend.SetPosition(m_startPosition);
        legend.SetLength(m_startDistances);
    }
    // The drag flag is reset in both cases, then the overlay is removed and the window repainted.
    m_dragging = 0;
    GetGraph()->ClearEffect();
    ShowCursorKind(kMoveCursor);
    InvalidateWindow();
}

void GraphLegendState::OnLButtonDblClk(const CPoint&)
{
    if (IWndGraph* window = GetWindow())
        window->OnShowPropertyLegend(m_legend);
}

void GraphLegendState::OnRButtonUp(const CPoint&)
{
    // During a drag the right button is ignored, so the capture and the overlay stay until the
    // left button is released.
    if (m_dragging != 0)
        return;
    ReleaseCapture();
    // This copy keeps its own reference to the legend, so the menu call after ChangeState still
    // receives it.
    const std::shared_ptr<GraphLegend> legend = m_legend;
    ChangeState(nullptr);
    if (IWndGraph* window = GetWindow())
        window->OnShowPopupMenuLegend(legend);
}

} // namespace vngGraph
