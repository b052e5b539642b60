/*
 * Maps a mouse press on a balloon to one of four sub-states and carries out their drags.
 * SelectSubState hit-tests the press relative to the balloon's origin and returns the sub-state
 * that owns it; the edge state is told the hit code first. The start-point drag moves the
 * balloon's origin and shifts the line end and box origin back by the drag distance. The end-point
 * drag moves the line end, and the edge drag resizes the box and re-attaches the leader. Each drag
 * computes every step from values saved in OnDragBegin, where a memento is also saved.
 */
#include "core/graph/edit/ShapeBallonState.h"

#include "core/base/SeriousError.h"
#include "core/graph/IWndGraph.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/edit/EventEditText.h"

namespace vngGraph {

namespace {

constexpr int kSizeAll = 11;

// Casts the owner down to ShapeBallonState and dereferences its balloon. Each caller passes the
// m_owner of a sub-state built by a ShapeBallonState, and the balloon must be set.
ShapeBallon& BallonOf(const ShapeKindState* owner)
{
    return *static_cast<const ShapeBallonState*>(owner)->GetShape();
}

} // namespace

// The four sub-states are built once and live as long as this state. SelectSubState hands out raw
// pointers to them.
ShapeBallonState::ShapeBallonState(ShapeBaseState* owner)
    : ShapeKindState(owner)
    , m_move(std::make_shared<ShapeBallonStateMove>(this))
    , m_start(std::make_shared<ShapeBallonStateLineStartPoint>(this))
    , m_end(std::make_shared<ShapeBallonStateLineEndPoint>(this))
    , m_edge(std::make_shared<ShapeBallonStateEdge>(this))
{
}

ShapeBallonState::~ShapeBallonState() = default;

std::shared_ptr<ShapeBase> ShapeBallonState::GetTargetShape() const
{
    return m_shape;
}

StateBase* ShapeBallonState::SelectSubState(const CPoint& point)
{
    // Without a balloon, no sub-state takes the press.
    if (!m_shape)
        return nullptr;
    const POINT o = m_shape->GetOrigin();
    // HitTestCode works in the balloon's own coordinates, so the press is shifted by the origin
    // first.
    const int code = m_shape->HitTestCode(POINT{point.x - o.x, point.y - o.y});
    switch (code) {
    case ShapeBallon::HitNone:
        return nullptr;
    case ShapeBallon::HitLine:
        return m_move.get();
    case ShapeBallon::HitBoxInside:
    case ShapeBallon::HitLineEnd:
        return m_end.get();
    case ShapeBallon::HitPoint:
        return m_start.get();
    // Each of these codes selects the edge state, which keeps the code for the drag that follows.
    // Any code not handled by a case raises a SeriousError.
    case 0x100:
    case 0x200:
    case 0x400:
    case 0x800:
    case 0x500:
    case 0x600:
    case 0x900:
    case 0xA00:
        m_edge->SetEdge(code);
        return m_edge.get();
    default:
        throw SeriousError("ShapeBallonState", 80);
    }
}

ShapeBallonStateMove::ShapeBallonStateMove(ShapeBallonState* owner)
    : ShapeKindStateMove(owner)
{
}

ShapeBallonStateLineStartPoint::ShapeBallonStateLineStartPoint(ShapeBallonState* owner)
    : ShapeKindStateDrag(owner, kSizeAll)
{
}

void ShapeBallonStateLineStartPoint::OnDragBegin()
{
    const ShapeBallon& ballon = BallonOf(m_owner);
    m_savedEndOffset = ballon.GetLine()->GetEndPoint();
    m_savedBoxOrigin = ballon.GetTextBox()->GetOrigin();
    SaveMemento();
}

// Traced: with the press at (100,50) and the point at (110,45), dx is 10 and dy is -5. A saved end
// offset of (40,30) becomes (30,35), and the origin moves to the point.
void ShapeBallonStateLineStartPoint::OnDrag(const CPoint& point)
{
    ShapeBallon& ballon = BallonOf(m_owner);
    const CPoint& press = GetPressPoint();
    const int dx = point.x - press.x;
    const int dy = point.y - press.y;
    ballon.SetOrigin(point);
    ballon.GetLine()->SetEndPoint(m_savedEndOffset.x - dx, m_savedEndOffset.y - dy);
    ballon.GetTextBox()->SetOrigin(m_savedBoxOrigin.x - dx, m_savedBoxOrigin.y - dy);
}

ShapeBallonStateLineEndPoint::ShapeBallonStateLineEndPoint(ShapeBallonState* owner)
    : ShapeKindStateDrag(owner, kSizeAll)
{
}

void ShapeBallonStateLineEndPoint::OnDragBegin()
{
    m_savedEndOffset = BallonOf(m_owner).GetLine()->GetEndPoint();
    SaveMemento();
}

// Each step sets the end from the offset saved at OnDragBegin plus the total drag distance, rather
// than adding to the previous step.
void ShapeBallonStateLineEndPoint::OnDrag(const CPoint& point)
{
    const CPoint& press = GetPressPoint();
    BallonOf(m_owner).GetLine()->SetEndPoint(m_savedEndOffset.x + point.x - press.x,
                                             m_savedEndOffset.y + point.y - press.y);
}

// Opens text editing for this balloon only when both a window and the balloon exist.
void ShapeBallonStateLineEndPoint::OnLButtonDblClk(const CPoint&)
{
    const std::shared_ptr<ShapeBallon>& ballon =
        static_cast<ShapeBallonState*>(m_owner)->GetShape();
    if (IWndGraph* window = GetWindow(); window != nullptr && ballon)
        window->SetEvent(CreateEventEditTextBallon(window, ballon), true);
}

ShapeBallonStateEdge::ShapeBallonStateEdge(ShapeBallonState* owner)
    : ShapeKindStateEdge(owner, 0x100)
{
}

ShapeBallon& ShapeBallonStateEdge::Ballon() const
{
    return BallonOf(m_owner);
}

ShapeTextBox& ShapeBallonStateEdge::Box() const
{
    return *Ballon().GetTextBox();
}

// Sets the box's auto-fit size to 0 before any edge resize. It writes only when the size is not
// already 0.
void ShapeBallonStateEdge::StopFitting()
{
    ShapeTextBox& box = Box();
    if (box.GetAutoFitSize() != 0)
        box.SetAutoFitSize(0);
}

// Sets the box width to length from its left edge, then takes the leader's x from the line
// position bits. Bit 0x10 wins over the others, 0x20 gives the middle, and 0x40 gives the far end.
// For example, low 20, length 81 and bit 0x20 give x 60.
void ShapeBallonStateEdge::ResizeHorizontally(int low, int length)
{
    StopFitting();
    ShapeTextBox& box = Box();
    box.SetRight(box.GetLeft() + length);
    const BYTE position = Ballon().GetLinePosition();
    int x = low; // left, and a position without a horizontal bit
    if ((position & 0x10) == 0) {
        if ((position & 0x20) != 0)
            x = low + length / 2;
        else if ((position & 0x40) != 0)
            x = low + length;
    }
    AttachLeader(x, Ballon().GetLine()->GetEndPoint().y);
}

// This is the vertical mirror of ResizeHorizontally, using bits 0x01, 0x02 and 0x04. For example,
// low 10, length 30 and bit 0x04 give y 40.
void ShapeBallonStateEdge::ResizeVertically(int low, int length)
{
    StopFitting();
    ShapeTextBox& box = Box();
    box.SetBottom(box.GetTop() + length);
    const BYTE position = Ballon().GetLinePosition();
    int y = low; // top, and a position without a vertical bit
    if ((position & 0x01) == 0) {
        if ((position & 0x02) != 0)
            y = low + length / 2;
        else if ((position & 0x04) != 0)
            y = low + length;
    }
    AttachLeader(Ballon().GetLine()->GetEndPoint().x, y);
}

// Writes the end point and invalidates the layout only when the point actually changes, so a
// resize that leaves the attach point in place causes no layout invalidation.
void ShapeBallonStateEdge::AttachLeader(int x, int y)
{
    ShapeLine& line = *Ballon().GetLine();
    if (line.GetEndPoint() == POINT{x, y})
        return;
    line.SetEndPoint(x, y);
    Ballon().Invalidate(Glyph::FlagLayout);
}

} // namespace vngGraph
