/*
 * Keeps a shape's origin either in the values of two weakly held axes or, without axes, in raw
 * pixels, and converts to and from the parent's pixels on every read and write. Setters convert a
 * pixel to a value and store it, while getters convert back with saturating arithmetic. Mementos
 * carry the raw values and the axis ids, and a restore resolves the ids against the parent graph
 * before it changes any field. GetOriginPoint and StoreOriginPoint apply the same scale to
 * offsets, but without the displayed minimum.
 */
#include "core/graph/ShapeBase.h"

#include "core/base/SeriousError.h"
#include "core/graph/Axis.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/PixelMath.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/edit/GlyphMemento.h"
#include "core/graph/edit/ShapeBaseMemento.h"

#include <tuple>

namespace vngGraph {
namespace {

// Value of a pixel on an axis (vertical: pixel y grows downward, values upward).
double PixelToValueX(const Axis& axis, int px)
{
    // Example: axis origin x 100, 0.5 units per pixel and displayed minimum 10 turn pixel 140 into
    // (140 - 100) * 0.5 + 10 = 30.
    return double(px - axis.GetOriginX()) * axis.GetScale() + axis.GetScrollBar()->GetDisplayMin();
}

double PixelToValueY(const Axis& axis, int py)
{
    // Example: origin y 300, scale 0.5 and minimum 10 turn pixel 260 into (300 - 260) * 0.5 + 10 =
    // 30.
    return double(axis.GetOriginY() - py) * axis.GetScale() + axis.GetScrollBar()->GetDisplayMin();
}

// Pixel offset of a value from the axis' displayed minimum.
int ValueOffset(const Axis& axis, double value)
{
    return PixelMath::ValueToPixel(value, axis.GetScrollBar()->GetDisplayMin(), axis.GetScale());
}

// Bounded integer arithmetic on pixel offsets (each already within PixelMath::kPixelLimit).
int AddPixels(int a, int b)
{
    // The sum is taken in double, so two ints near the limit cannot overflow before
    // SaturatingTrunc bounds the result.
    return PixelMath::SaturatingTrunc(double(a) + double(b));
}

// The id of the axis in the axis collection of its parent graph; 0 without one.
int AxisIdOf(const std::shared_ptr<Axis>& axis)
{
    if (!axis)
        return 0;
    // An axis whose parent is not a Graph has no id, so it is written as 0, and a restore reads 0
    // as no axis.
    const auto* graph = dynamic_cast<const Graph*>(axis->GetParent());
    if (graph == nullptr)
        return 0;
    return graph->GetAxes()->GetAxisId(axis);
}

} // namespace

ShapeBase::ShapeBase(Observer* parent)
    : Glyph(parent)
{
}

ShapeBase::~ShapeBase() = default;

void ShapeBase::RestoreMemento(const Memento& memento)
{
    const auto* m = dynamic_cast<const ShapeBaseMemento*>(&memento);
    if (m == nullptr)
        return;

    Graph* graph = dynamic_cast<Graph*>(GetParent());

    // The association is decided first, so that a memento that names axes wrongly changes nothing.
    bool associate = false;
    std::shared_ptr<Axis> axisX;
    std::shared_ptr<Axis> axisY;
    if (m->associatedCh) {
        associate = true;
        // A negative channel leaves both pointers empty, so the association is cleared.
        if (*m->associatedCh >= 0) {
            if (graph == nullptr)
                throw SeriousError("ShapeBase", 65);
            std::tie(axisX, axisY) = GraphStuff::GetChannelAxes(*graph, *m->associatedCh);
        }
    }
    // Axis ids, when present, override the channel step, because both pointers are reset first.
    if (m->associationAxisX || m->associationAxisY) {
        associate = true;
        const int idX = m->associationAxisX.value_or(0);
        const int idY = m->associationAxisY.value_or(0);
        axisX.reset();
        axisY.reset();
        if (idX > 0) {
            if (graph == nullptr)
                throw SeriousError("ShapeBase", 97);
            axisX = GraphStuff::FindAxisById(graph, idX);
        }
        if (idY > 0) {
            if (graph == nullptr)
                throw SeriousError("ShapeBase", 118);
            axisY = GraphStuff::FindAxisById(graph, idY);
        }
        if (bool(axisX) != bool(axisY))
            throw SeriousError("ShapeBase", 135);
    }

    if (m->glyph) {
        const auto* glyph = dynamic_cast<const GlyphMemento*>(m->glyph.get());
        if (glyph != nullptr && glyph->flags)
            SetFlags(*glyph->flags);
    }
    // The origin is copied raw, with no conversion, and is read in the units of the association
    // restored below.
    if (m->originX)
        m_originX = *m->originX;
    if (m->originY)
        m_originY = *m->originY;
    if (associate)
        StoreAssociationAxes(axisX, axisY);
}

std::shared_ptr<Memento> ShapeBase::CreateMemento() const
{
    auto m = std::make_shared<ShapeBaseMemento>();
    m->glyph = Glyph::CreateMemento();
    m->originX = m_originX;
    m->originY = m_originY;
    // Ids are saved rather than pointers. An axis that is gone or was never set gives 0, so a pair
    // of zeros round-trips as no association.
    m->associationAxisX = AxisIdOf(GetAssociationAxisX());
    m->associationAxisY = AxisIdOf(GetAssociationAxisY());
    return m;
}

void ShapeBase::SetOrigin(const POINT& origin)
{
    SetOriginX(origin.x);
    SetOriginY(origin.y);
}

void ShapeBase::SetOrigin(int x, int y)
{
    SetOriginX(x);
    SetOriginY(y);
}

void ShapeBase::SetOriginX(int x)
{
    // Comparing in pixels leaves a stored axis value alone when the same pixel is set again.
    // Recomputing the value from the pixel would drop its sub-pixel part and send a needless
    // Update.
    if (GetOriginX() == x)
        return;
    const std::shared_ptr<Axis> axis = GetAssociationAxisX();
    m_originX = axis ? PixelToValueX(*axis, x) : double(x);
    Update(this, FlagLayout);
}

void ShapeBase::SetOriginY(int y)
{
    if (GetOriginY() == y)
        return;
    const std::shared_ptr<Axis> axis = GetAssociationAxisY();
    m_originY = axis ? PixelToValueY(*axis, y) : double(y);
    Update(this, FlagLayout);
}

POINT ShapeBase::GetOrigin() const
{
    return POINT{GetOriginX(), GetOriginY()};
}

int ShapeBase::GetOriginX() const
{
    return ValueToPixelX(m_originX);
}

int ShapeBase::GetOriginY() const
{
    return ValueToPixelY(m_originY);
}

int ShapeBase::ValueToPixelX(double value) const
{
    const std::shared_ptr<Axis> axis = GetAssociationAxisX();
    // With no axis, or once the axis is destroyed, the weak reference locks to empty and the
    // stored value is read as a pixel.
    if (!axis)
        return PixelMath::SaturatingTrunc(value);
    // Example: axis origin x 100, scale 0.5 and minimum 10 give value 30 an offset of floor (20 /
    // 0.5 + 1e-6) = 40, which is pixel 140.
    return AddPixels(axis->GetOriginX(), ValueOffset(*axis, value));
}

int ShapeBase::ValueToPixelY(double value) const
{
    const std::shared_ptr<Axis> axis = GetAssociationAxisY();
    if (!axis)
        return PixelMath::SaturatingTrunc(value);
    // The offset is subtracted because pixel y grows downward: value 30 on that axis with origin y
    // 300 lands on pixel 260.
    return AddPixels(axis->GetOriginY(), -ValueOffset(*axis, value));
}

void ShapeBase::SetArea(int, int, int, int)
{
    throw SeriousError("ShapeBase", 243);
}

void ShapeBase::SetArea(const RECT&)
{
    throw SeriousError("ShapeBase", 236);
}

void ShapeBase::SetLeft(int)
{
    throw SeriousError("ShapeBase", 250);
}

void ShapeBase::SetRight(int)
{
    throw SeriousError("ShapeBase", 257);
}

void ShapeBase::SetTop(int)
{
    throw SeriousError("ShapeBase", 264);
}

void ShapeBase::SetBottom(int)
{
    throw SeriousError("ShapeBase", 271);
}

RECT ShapeBase::GetArea() const
{
    throw SeriousError("ShapeBase", 278);
}

int ShapeBase::GetLeft() const
{
    throw SeriousError("ShapeBase", 285);
}

int ShapeBase::GetRight() const
{
    throw SeriousError("ShapeBase", 292);
}

int ShapeBase::GetTop() const
{
    throw SeriousError("ShapeBase", 299);
}

int ShapeBase::GetBottom() const
{
    throw SeriousError("ShapeBase", 306);
}

int ShapeBase::GetWidth() const
{
    throw SeriousError("ShapeBase", 313);
}

int ShapeBase::GetHeight() const
{
    throw SeriousError("ShapeBase", 320);
}

std::shared_ptr<Axis> ShapeBase::GetAssociationAxisX() const
{
    return m_axisX.lock();
}

std::shared_ptr<Axis> ShapeBase::GetAssociationAxisY() const
{
    return m_axisY.lock();
}

void ShapeBase::StoreAssociationAxes(const std::shared_ptr<Axis>& axisX,
                                     const std::shared_ptr<Axis>& axisY)
{
    // The axes are held weakly, so the shape never keeps an axis alive.
    m_axisX = axisX;
    m_axisY = axisY;
}

void ShapeBase::BindAxes(const std::shared_ptr<Axis>& axisX, const std::shared_ptr<Axis>& axisY)
{
    // The comparison is by object identity, so a different axis with equal settings still rebinds.
    if (GetAssociationAxisX() == axisX && GetAssociationAxisY() == axisY)
        return;
    ChangeAssociationAxes(axisX, axisY);
    Update(this, FlagLayout);
}

bool ShapeBase::IsAxisMode() const
{
    return GetAssociationAxisY() != nullptr;
}

POINT ShapeBase::GetOriginPoint(double x, double y) const
{
    std::shared_ptr<Axis> axisX;
    std::shared_ptr<Axis> axisY;
    // Outside axis mode, offsets stay in pixels even when axes are set. In axis mode, X still uses
    // pixels when no X axis is associated.
    if (IsAxisMode()) {
        axisX = GetAssociationAxisX();
        axisY = GetAssociationAxisY();
    }
    // The minimum is 0.0 because an offset is a difference of values, so scrolling does not change
    // it.
    const int dx = axisX ? PixelMath::ValueToPixel(x, 0.0, axisX->GetScale())
                         : PixelMath::SaturatingTrunc(x);
    // Example: scale 0.25 and stored y 2.0 give -floor (8 + 1e-6) = -8, that is, 8 pixels upward.
    const int dy = axisY ? -PixelMath::ValueToPixel(y, 0.0, axisY->GetScale())
                         : PixelMath::SaturatingTrunc(y);
    return POINT{dx, dy};
}

void ShapeBase::StoreOriginPoint(int dx, int dy, double& x, double& y) const
{
    std::shared_ptr<Axis> axisX;
    std::shared_ptr<Axis> axisY;
    if (IsAxisMode()) {
        axisX = GetAssociationAxisX();
        axisY = GetAssociationAxisY();
    }
    x = axisX ? double(dx) * axisX->GetScale() : double(dx);
    y = axisY ? -double(dy) * axisY->GetScale() : double(dy);
}

} // namespace vngGraph
