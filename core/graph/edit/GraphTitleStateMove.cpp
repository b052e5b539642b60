/*
 * Drags the graph title. OnDragBegin records the title's origin and anchor mode and saves a
 * memento; each OnDrag frees the title and places it at the saved origin plus the pointer's travel
 * from the press point. OnDrop turns the new origin back into distances from the edges named by
 * the saved anchor before the base class finishes the drop, and OnDragCancel restores the saved
 * memento. The owning title state supplies the title and the hit tests, and a double click opens
 * the text editor on the title.
 */
#include "core/graph/edit/GraphTitleStateMove.h"

#include "core/graph/Graph.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/IWndGraph.h"
#include "core/graph/edit/EventEditText.h"
#include "core/graph/edit/GraphTitleState.h"
#include "core/graph/edit/Memento.h"

namespace vngGraph {

GraphTitleStateMove::GraphTitleStateMove(GraphTitleState* owner)
    : ShapeStateChangeDrag(100)
    , m_owner(owner)
{
}

GraphTitleStateMove::~GraphTitleStateMove() = default;

std::shared_ptr<ShapeBase> GraphTitleStateMove::GetTarget() const
{
    // Without an owner there is no target.
    return m_owner != nullptr ? m_owner->GetTitle() : nullptr;
}

StateBase* GraphTitleStateMove::GetTitleOrLegendState(const CPoint& point)
{
    StateBase* next = ShapeStateChangeDrag::GetTitleOrLegendState(point);
    // Null when the base would pick the owner itself, so a pointer over the title stays in this
    // drag state.
    return next == m_owner ? nullptr : next;
}

StateBase* GraphTitleStateMove::GetHandleState(const CPoint& point)
{
    return m_owner->FindTarget(point);
}

void GraphTitleStateMove::OnDragBegin()
{
    const GraphTitle& title = *m_owner->GetTitle();
    m_savedOrigin = title.GetOrigin();
    // Kept here because OnDrag sets the mode to 0; OnDrop reads the anchor back from this field.
    m_savedAnchor = title.GetMode();
    SaveMemento();
}

void GraphTitleStateMove::OnDrag(const CPoint& point)
{
    GraphTitle& title = *m_owner->GetTitle();
    const CPoint& press = GetPressPoint();
    title.SetPosition(GraphTitle::PositionFree);
    title.SetMode(0);
    // Example: saved origin (50, 20), press (100, 40) and pointer (130, 35) give the origin (80,
    // 15).
    title.SetOrigin(m_savedOrigin.x + point.x - press.x, m_savedOrigin.y + point.y - press.y);
}

void GraphTitleStateMove::OnDrop()
{
    GraphTitle& title = *m_owner->GetTitle();
    const RECT g = GetGraph()->GetArea();
    const POINT o = title.GetOrigin();
    const int anchor = m_savedAnchor;
    RECT length = title.GetLength();
    // A left anchor keeps the distance from the left edge as the origin's x. For a right anchor, a
    // graph 400 wide, a title 100 wide and origin x 250 give a distance of 50 from the right edge.
    if ((anchor & AutoSizing::ModeLeft) != 0)
        length.left = length.right = o.x;
    else if ((anchor & AutoSizing::ModeRight) != 0)
        length.left = length.right = (g.right - g.left) - title.GetWidth() - o.x;
    if ((anchor & AutoSizing::ModeTop) != 0)
        length.top = length.bottom = o.y;
    else if ((anchor & AutoSizing::ModeBottom) != 0)
        length.top = length.bottom = (g.bottom - g.top) - title.GetHeight() - o.y;
    // With no anchor the title's lengths are left as they were.
    if (anchor != 0)
        title.SetLength(length);
    title.SetMode(anchor & 0xF);
    // The title is already re-anchored when the base drop runs.
    ShapeStateChangeDrag::OnDrop();
}

void GraphTitleStateMove::OnDragCancel()
{
    if (const std::shared_ptr<Memento>& saved = GetSavedMemento())
        m_owner->GetTitle()->RestoreMemento(*saved);
}

void GraphTitleStateMove::OnLButtonDblClk(const CPoint&)
{
    const std::shared_ptr<GraphTitle>& title = m_owner->GetTitle();
    IWndGraph* window = GetWindow();
    // Editing needs the title, the window and the title's text switch all present.
    if (title && window != nullptr && title->GetEnableText() != 0)
        window->SetEvent(CreateEventEditTextTextBox(window, title), true);
}

} // namespace vngGraph
