/*
 * Sends a press on a line shape to one of three drag states that the line state builds once, and
 * implements the two end-point drags. SelectSubState hit-tests the pointer in the shape's own
 * coordinates. The start-point drag moves the origin and shifts the stored end offset the opposite
 * way. The end-point drag moves only the offset. Both save the shape's memento when the drag
 * begins.
 */
#include "core/graph/edit/ShapeLineState.h"

#include "core/base/SeriousError.h"
#include "core/graph/ShapeLine.h"

namespace vngGraph {

namespace {

// The cursor code shared by both end-point drag states.
constexpr int kSizeAll = 11;

} // namespace

ShapeLineState::ShapeLineState(ShapeBaseState* owner)
    : ShapeKindState(owner)
    , m_move(std::make_shared<ShapeLineStateMove>(this))
    , m_start(std::make_shared<ShapeLineStateStartPoint>(this))
    , m_end(std::make_shared<ShapeLineStateEndPoint>(this))
{
}

ShapeLineState::~ShapeLineState() = default;

std::shared_ptr<ShapeBase> ShapeLineState::GetTargetShape() const
{
    return m_shape;
}

StateBase* ShapeLineState::SelectSubState(const CPoint& point)
{
    if (!m_shape)
        return nullptr;
    // The hit test takes points relative to the shape's origin, so the pointer is shifted by the
    // origin first.
    const POINT o = m_shape->GetOrigin();
    switch (m_shape->HitTestCode(POINT{point.x - o.x, point.y - o.y})) {
    case ShapeLine::HitNone:
        return nullptr;
    case ShapeLine::HitStart:
        return m_start.get();
    case ShapeLine::HitEnd:
        return m_end.get();
    case ShapeLine::HitLine:
        return m_move.get();
    default:
        throw SeriousError("ShapeLineState", 69);
    }
}

ShapeLineStateMove::ShapeLineStateMove(ShapeLineState* owner)
    : ShapeKindStateMove(owner)
{
}

ShapeLineStateStartPoint::ShapeLineStateStartPoint(ShapeLineState* owner)
    : ShapeKindStateDrag(owner, kSizeAll)
{
}

ShapeLine& ShapeLineStateStartPoint::Line() const
{
    // The constructor accepts only a ShapeLineState, which is what makes this downcast hold. The
    // shape is dereferenced unchecked, so one must be set before a drag.
    return *static_cast<ShapeLineState*>(m_owner)->GetShape();
}

void ShapeLineStateStartPoint::OnDragBegin()
{
    // The offset and the memento are taken once, when the drag starts. Every OnDrag step works
    // from them rather than from the line's current values.
    m_savedEndOffset = Line().GetEndPoint();
    SaveMemento();
}

void ShapeLineStateStartPoint::OnDrag(const CPoint& point)
{
    ShapeLine& line = Line();
    const CPoint& press = GetPressPoint();
    // Example: the press is at (10,10) on the old origin and the saved end offset is (50,0). With
    // the pointer at (15,12), the origin becomes (15,12) and the offset (45,-2). The end stays at
    // the absolute point (60,10).
    line.SetOrigin(point);
    line.SetEndPoint(m_savedEndOffset.x - (point.x - press.x),
                     m_savedEndOffset.y - (point.y - press.y));
}

ShapeLineStateEndPoint::ShapeLineStateEndPoint(ShapeLineState* owner)
    : ShapeKindStateDrag(owner, kSizeAll)
{
}

ShapeLine& ShapeLineStateEndPoint::Line() const
{
    return *static_cast<ShapeLineState*>(m_owner)->GetShape();
}

void ShapeLineStateEndPoint::OnDragBegin()
{
    m_savedEndOffset = Line().GetEndPoint();
    SaveMemento();
}

void ShapeLineStateEndPoint::OnDrag(const CPoint& point)
{
    const CPoint& press = GetPressPoint();
    // The end offset grows by the pointer's travel since the press, and the origin is left alone.
    // Example: offset (50,0), press (10,10), pointer (13,14) gives offset (53,4).
    Line().SetEndPoint(m_savedEndOffset.x + point.x - press.x,
                       m_savedEndOffset.y + point.y - press.y);
}

} // namespace vngGraph
