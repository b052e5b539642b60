/*
 * Routes pointer input on a text box or rectangle to one of two sub-states it owns. SelectSubState
 * hit-tests the point against the shape given by SetShape. It returns the move state for the body,
 * or the edge state, primed with the edge code, for an edge or corner. The move state turns a
 * double click into text editing when the box shows text. The edge state writes a resize back as
 * the box's origin and far edge.
 */
#include "core/graph/edit/ShapeTextBoxState.h"

#include "core/base/SeriousError.h"
#include "core/graph/IWndGraph.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/edit/EventEditText.h"

namespace vngGraph {

ShapeTextBoxState::ShapeTextBoxState(ShapeBaseState* owner)
    : ShapeKindState(owner)
    , m_move(std::make_shared<ShapeTextBoxStateMove>(this))
    , m_edge(std::make_shared<ShapeTextBoxStateEdge>(this))
{
}

ShapeTextBoxState::~ShapeTextBoxState() = default;

std::shared_ptr<ShapeBase> ShapeTextBoxState::GetTargetShape() const
{
    return m_shape;
}

StateBase* ShapeTextBoxState::SelectSubState(const CPoint& point)
{
    if (!m_shape)
        return nullptr;
    const POINT o = m_shape->GetOrigin();
    // The point is made relative to the shape's origin before the edge test.
    const int code = m_shape->HitTestEdge(POINT{point.x - o.x, point.y - o.y});
    switch (code) {
    case 0:
        return nullptr;
    case ShapeTextBox::HitInside:
        return m_move.get();
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
    case 9:
    case 10:
    case 12:
        // The code is stored before returning, so the edge state knows which edge or corner it
        // drags.
        m_edge->SetEdge(code);
        return m_edge.get();
    default:
        throw SeriousError("ShapeTextBoxState", 75);
    }
}

ShapeTextBoxStateMove::ShapeTextBoxStateMove(ShapeTextBoxState* owner)
    : ShapeKindStateMove(owner)
{
}

void ShapeTextBoxStateMove::OnLButtonDblClk(const CPoint& point)
{
    const std::shared_ptr<ShapeTextBox>& box = static_cast<ShapeTextBoxState*>(m_owner)->GetShape();
    IWndGraph* window = GetWindow();
    // Without a box or a window, or with the text disabled, the base move state handles the double
    // click.
    if (!box || window == nullptr || box->GetEnableText() == 0) {
        ShapeKindStateMove::OnLButtonDblClk(point);
        return;
    }
    // Hands the window an edit-text event for this box.
    window->SetEvent(CreateEventEditTextTextBox(window, box), true);
}

ShapeTextBoxStateEdge::ShapeTextBoxStateEdge(ShapeTextBoxState* owner)
    : ShapeKindStateEdge(owner, 1)
{
}

ShapeTextBox& ShapeTextBoxStateEdge::Box() const
{
    return *static_cast<ShapeTextBoxState*>(m_owner)->GetShape();
}

void ShapeTextBoxStateEdge::ResizeHorizontally(int low, int length)
{
    ShapeTextBox& box = Box();
    box.SetOriginX(low);
    // The right edge is computed from the left read after the origin is set, so the box's width
    // becomes exactly length.
    box.SetRight(box.GetLeft() + length);
}

void ShapeTextBoxStateEdge::ResizeVertically(int low, int length)
{
    ShapeTextBox& box = Box();
    box.SetOriginY(low);
    // Same order as the horizontal case: the bottom follows the top read after the origin moves.
    box.SetBottom(box.GetTop() + length);
}

} // namespace vngGraph
