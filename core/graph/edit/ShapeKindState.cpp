/*
 * Implements the shared machinery of the per-kind shape states. ShapeKindState picks a drag
 * sub-state for a point and leaves shape lookups to its owning ShapeBaseState.
 * ShapeStateChangeDrag snapshots the target's memento when a drag begins and posts one
 * GlyphCmdChange on the drop. ShapeKindStateDrag forwards the target, handle and other-shape
 * queries to its kind state. The move and edge states hold the geometry: both keep values saved at
 * the press and recompute from them on every step rather than adding up deltas.
 */
#include "core/graph/edit/ShapeKindState.h"

#include "core/graph/ShapeBase.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/edit/GlyphCmdChange.h"
#include "core/graph/edit/Memento.h"
#include "core/graph/edit/ShapeBaseState.h"

#include <algorithm>
#include <cstdlib>

namespace vngGraph {

namespace {

// The cursors of the edges and corners.
constexpr int kSizeLeftRight = 9;
constexpr int kSizeUpDown = 10;
constexpr int kSizeNwSe = 7;
constexpr int kSizeNeSw = 8;

// One edge step: the dragged coordinate against the fixed opposite edge, kept 1 pixel off it on
// the side it came from; answers the new near edge and the size.
std::pair<int, int> EdgeSpan(int coordinate, int fixed, int away)
{
    // A dragged edge that lands on the fixed one is pushed one pixel back, so the size never drops
    // below 1. EdgeSpan(50, 50, -1) gives (49, 1) and EdgeSpan(30, 100, -1) gives (30, 70). A left
    // edge dragged past the right one, EdgeSpan(120, 100, -1), gives (100, 20): the box continues
    // on the other side.
    if (coordinate == fixed)
        coordinate += away;
    return {std::min(fixed, coordinate), std::abs(fixed - coordinate)};
}

} // namespace

ShapeKindState::ShapeKindState(ShapeBaseState* owner)
    : m_owner(owner)
{
}

ShapeKindState::~ShapeKindState() = default;

void ShapeKindState::OnEnter(const CPoint& point)
{
    // The owner is never current itself, so it gets its graph from here on each entry.
    m_owner->SetGraph(GetGraph());
    // This state only dispatches: it hands the pointer at once to the sub-state chosen for the
    // point.
    ChangeState(SelectSubState(point));
}

StateBase* ShapeKindState::GetOtherShapeState(const StateBase& state, const CPoint& point)
{
    // The current target is the stop shape, so only shapes drawn after it can take the pointer
    // away.
    return m_owner->FindShapeState(state, point, GetTargetShape());
}

ShapeStateChangeDrag::ShapeStateChangeDrag(int cursorKind)
    : ShapeBaseStateOperationDrag(cursorKind)
{
}

ShapeStateChangeDrag::~ShapeStateChangeDrag() = default;

void ShapeStateChangeDrag::SaveMemento()
{
    const std::shared_ptr<ShapeBase> target = GetTarget();
    // With no target the memento is null, and OnDrop then posts nothing.
    m_savedMemento = target ? target->CreateMemento() : nullptr;
}

void ShapeStateChangeDrag::OnDrop()
{
    const std::shared_ptr<ShapeBase> target = GetTarget();
    // No memento means the drag began without a target, so there is no before state to record.
    if (!target || !m_savedMemento)
        return;
    auto command = std::make_shared<GlyphCmdChange>(target);
    command->SetBefore(m_savedMemento);
    // The after memento is taken at the drop, so one command covers the whole drag however many
    // steps it had.
    command->SetAfter(target->CreateMemento());
    PostCommand(0, command);
}

ShapeKindStateDrag::ShapeKindStateDrag(ShapeKindState* owner, int cursorKind)
    : ShapeStateChangeDrag(cursorKind)
    , m_owner(owner)
{
}

ShapeKindStateDrag::~ShapeKindStateDrag() = default;

StateBase* ShapeKindStateDrag::GetOtherShapeState(const CPoint& point)
{
    return m_owner->GetOtherShapeState(*this, point);
}

StateBase* ShapeKindStateDrag::GetHandleState(const CPoint& point)
{
    // The kind state's choice for the point becomes the handle state, which the base class
    // compares with this.
    return m_owner->SelectSubState(point);
}

std::shared_ptr<ShapeBase> ShapeKindStateDrag::GetTarget() const
{
    return m_owner->GetTargetShape();
}

ShapeKindStateMove::ShapeKindStateMove(ShapeKindState* owner)
    : ShapeKindStateDrag(owner, 100)
{
}

ShapeKindStateMove::~ShapeKindStateMove() = default;

void ShapeKindStateMove::OnDragBegin()
{
    // The origin is saved at the press. Each step adds the total offset from the press, so
    // rounding never builds up. With origin (40,20), press (100,100) and pointer (130,90), the new
    // origin is (70,10).
    m_savedOrigin = GetTarget()->GetOrigin();
    SaveMemento();
}

void ShapeKindStateMove::OnDrag(const CPoint& point)
{
    const CPoint& press = GetPressPoint();
    GetTarget()->SetOrigin(m_savedOrigin.x + point.x - press.x,
                           m_savedOrigin.y + point.y - press.y);
}

ShapeKindStateEdge::ShapeKindStateEdge(ShapeKindState* owner, int scale)
    : ShapeKindStateDrag(owner, 1)
    , m_scale(scale)
{
}

ShapeKindStateEdge::~ShapeKindStateEdge() = default;

void ShapeKindStateEdge::SetEdge(int edge)
{
    m_edge = edge;
    // The edge value is divided by m_scale before it selects a cursor; a value outside the listed
    // combinations keeps the current cursor.
    switch (edge / m_scale) {
    case 1:
    case 2:
    case 3:
        SetCursorKind(kSizeLeftRight);
        break;
    case 4:
    case 8:
    case 12:
        SetCursorKind(kSizeUpDown);
        break;
    case 5:
    case 10:
        SetCursorKind(kSizeNwSe);
        break;
    case 6:
    case 9:
        SetCursorKind(kSizeNeSw);
        break;
    default:
        break;
    }
}

void ShapeKindStateEdge::OnDragBegin()
{
    const ShapeTextBox& box = Box();
    const POINT o = box.GetOrigin();
    m_rect = RECT{o.x, o.y, o.x + box.GetWidth(), o.y + box.GetHeight()};
    const CPoint& press = GetPressPoint();
    // The grab offsets keep each edge at its distance from the pointer instead of jumping to it.
    // With the right edge at 200 and the press at 197, grab.right is 3, and a pointer at 250 puts
    // the edge at 253.
    m_grab = RECT{m_rect.left - press.x, m_rect.top - press.y, m_rect.right - press.x,
                  m_rect.bottom - press.y};
    SaveMemento();
}

void ShapeKindStateEdge::OnDrag(const CPoint& point)
{
    const int bits = m_edge / m_scale;
    // The left bit is tested before the right bit, so the left edge wins when both bits are set;
    // the top and bottom bits follow the same rule.
    if ((bits & ShapeTextBox::EdgeLeft) != 0) {
        const auto [low, length] = EdgeSpan(point.x + m_grab.left, m_rect.right, -1);
        ResizeHorizontally(low, length);
    } else if ((bits & ShapeTextBox::EdgeRight) != 0) {
        // The right edge moves against the fixed left one and is pushed one pixel right when the
        // two meet.
        const auto [low, length] = EdgeSpan(point.x + m_grab.right, m_rect.left, 1);
        ResizeHorizontally(low, length);
    }
    if ((bits & ShapeTextBox::EdgeTop) != 0) {
        const auto [low, length] = EdgeSpan(point.y + m_grab.top, m_rect.bottom, -1);
        ResizeVertically(low, length);
    } else if ((bits & ShapeTextBox::EdgeBottom) != 0) {
        const auto [low, length] = EdgeSpan(point.y + m_grab.bottom, m_rect.top, 1);
        ResizeVertically(low, length);
    }
}

} // namespace vngGraph
