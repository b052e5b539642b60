/*
 * Draws a straight line from the shape's origin to an end point that is stored as an offset
 * through StoreOriginPoint, so the end point follows the same axes as the origin. The drawer
 * paints the line, and its line tool gives the hit tolerance. The memento nests the base part and
 * the drawer's part. Hit tests take points relative to the origin.
 */
#include "core/graph/ShapeLine.h"

#include "core/graph/GdiDrawLine.h"
#include "core/graph/ShapeLineDrawer.h"
#include "core/graph/edit/ShapeLineMemento.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

namespace vngGraph {
namespace {

// v rounded away from zero: up when positive, down otherwise.
int RoundAwayFromZero(double v)
{
    // Example: 2.1 gives 3 and -2.1 gives -3, so a nonzero normal component never becomes 0.
    return int(v > 0.0 ? std::ceil(v) : std::floor(v));
}

} // namespace

ShapeLine::ShapeLine(Observer* parent)
    : ShapeBase(parent)
    , m_drawer(std::make_shared<ShapeLineDrawer>(this))
{
}

ShapeLine::~ShapeLine()
{
    m_drawer->GetLine()->Detach(this);
    m_drawer->Detach(this);
}

void ShapeLine::RestoreMemento(const Memento& memento)
{
    const auto* m = dynamic_cast<const ShapeLineMemento*>(&memento);
    if (m == nullptr)
        return;
    // The end point is copied raw, so it is read under whatever association the base part
    // restores.
    if (m->shapeBase)
        ShapeBase::RestoreMemento(*m->shapeBase);
    if (m->drawer)
        m_drawer->RestoreMemento(*m->drawer);
    if (m->endPointX)
        m_endPointX = *m->endPointX;
    if (m->endPointY)
        m_endPointY = *m->endPointY;
}

std::shared_ptr<Memento> ShapeLine::CreateMemento() const
{
    auto m = std::make_shared<ShapeLineMemento>();
    m->shapeBase = ShapeBase::CreateMemento();
    m->drawer = m_drawer->CreateMemento();
    m->endPointX = m_endPointX;
    m->endPointY = m_endPointY;
    return m;
}

// A line has no area to set, so these setters ignore their arguments instead of throwing.
void ShapeLine::SetArea(int, int, int, int) {}

void ShapeLine::SetArea(const RECT&) {}

void ShapeLine::SetLeft(int) {}

void ShapeLine::SetRight(int) {}

void ShapeLine::SetTop(int) {}

void ShapeLine::SetBottom(int) {}

bool ShapeLine::HitTest(const POINT& point) const
{
    return HitTestCode(point) != HitNone;
}

int ShapeLine::HitTestCode(const POINT& point) const
{
    int t = DeviceExtent(m_drawer->GetLine()->GetWidth()) / 2;
    if (t < 4)
        t = 3;

    RECT grown = GetBounds();
    InflateRect(grown, t, t);
    if (!PtInRect(grown, point))
        return HitNone;

    const POINT end = GetEndPoint();
    const std::int64_t px = point.x;
    const std::int64_t py = point.y;
    // The start is the origin, (0, 0) here. Both ends are tried before the segment, so a point
    // near an end reports that end.
    if (std::llabs(px) <= t && std::llabs(py) <= t)
        return HitStart;
    if (std::llabs(px - end.x) <= t && std::llabs(py - end.y) <= t)
        return HitEnd;
    // For a line within t of horizontal or vertical, the grown box alone decides.
    if (std::abs(end.x) < t || std::abs(end.y) < t)
        return HitLine;

    // Example: end (10, 10) with t 3 gives a = -45 degrees, so nx is 3 and ny is -3.
    const double a = std::atan2(double(end.y), double(end.x)) - std::numbers::pi / 2.0;
    const std::int64_t nx = RoundAwayFromZero(t * std::cos(a));
    const std::int64_t ny = RoundAwayFromZero(t * std::sin(a));
    // Which side of the line through (0, 0) and the end point a point lies on; 0 on the line.
    const auto side = [&end](std::int64_t x, std::int64_t y) {
        const std::int64_t d = std::llabs(std::int64_t(end.y) * x) - std::llabs(y * end.x);
        return (d > 0) - (d < 0);
    };
    // The point is a hit when the two points shifted by plus and minus (nx, ny) fall on different
    // sides. Example: for point (5, 5), side (8, 2) is 1 and side (2, 8) is -1.
    return side(px + nx, py + ny) * side(px - nx, py - ny) <= 0 ? HitLine : HitNone;
}

void ShapeLine::Draw(CDC* dc)
{
    m_drawer->Draw(dc, *this);
}

void ShapeLine::ChangeAssociationAxes(const std::shared_ptr<Axis>& axisX,
                                      const std::shared_ptr<Axis>& axisY)
{
    // Both points are read in pixels under the old axes, then set again under the new ones, so the
    // line keeps its place on screen.
    const POINT origin = GetOrigin();
    const POINT end = GetEndPoint();
    StoreAssociationAxes(axisX, axisY);
    SetOrigin(origin);
    SetEndPoint(end.x, end.y);
}

void ShapeLine::SetEndPoint(int dx, int dy)
{
    if (GetEndPoint() == POINT{dx, dy})
        return;
    StoreOriginPoint(dx, dy, m_endPointX, m_endPointY);
    Update(this, FlagLayout);
}

POINT ShapeLine::GetEndPoint() const
{
    return GetOriginPoint(m_endPointX, m_endPointY);
}

RECT ShapeLine::GetBounds() const
{
    const POINT end = GetEndPoint();
    // The bounds are relative to the origin and always include (0, 0).
    return RECT{std::min(0, end.x), std::min(0, end.y), std::max(0, end.x), std::max(0, end.y)};
}

int ShapeLine::GetBoundsLeft() const
{
    return GetBounds().left;
}

int ShapeLine::GetBoundsRight() const
{
    return GetBounds().right;
}

int ShapeLine::GetBoundsTop() const
{
    return GetBounds().top;
}

int ShapeLine::GetBoundsBottom() const
{
    return GetBounds().bottom;
}

int ShapeLine::GetBoundsWidth() const
{
    return RectWidth(GetBounds());
}

int ShapeLine::GetBoundsHeight() const
{
    return RectHeight(GetBounds());
}

} // namespace vngGraph
