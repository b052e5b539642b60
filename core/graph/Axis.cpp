/*
 * The axis glyph creates and owns its parts and observes them, passing every part's notice on as
 * its own invalidation. The scroll bar holds the whole and displayed range, the cursor follows the
 * displayed range, and UpdateScale turns the scroll bar's displayed span and the length into value
 * units per pixel. Setters store a changed value and invalidate; Layout orients and sizes the
 * strips, lays out title and labels, places everything around the origin by type and encloses it
 * in the axis area. Mementos save each part and restore it through the part's own restore call,
 * switching label generator and format when the type becomes a time type.
 */
#include "core/graph/Axis.h"

#include "core/base/SeriousError.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/AxisDrawer.h"
#include "core/graph/AxisLabels.h"
#include "core/graph/AxisTitle.h"
#include "core/graph/AxisUnit.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/LabelFormatDateTime.h"
#include "core/graph/LabelFormatValue.h"
#include "core/graph/LabelGenerateAutoTime2.h"
#include "core/graph/LabelGenerateAutoValue.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/edit/AxisMemento.h"
#include "core/graph/edit/AxisTypeMemento.h"
#include "core/graph/edit/LabelFormatFactory.h"

#include <algorithm>

namespace vngGraph {
namespace {

// Half of n, cut toward zero.
int Half(int n)
{
    return n / 2;
}

} // namespace

Axis::Axis(AxisType type, Observer* parent)
    : GlyphInt(parent),
      m_type(type),
      m_title(std::make_shared<AxisTitle>(this)),
      m_cursor(std::make_shared<AxisCursor>(this)),
      m_scrollBar(std::make_shared<ScrollBar>(this)),
      m_unit(std::make_shared<AxisUnit>(this)),
      m_labelGenerate(std::make_shared<LabelGenerateAutoValue>(this)),
      m_labelFormat(std::make_shared<LabelFormatValue>(this)),
      m_labelFont(std::make_shared<GdiDrawStr>(this)),
      m_labels(std::make_shared<AxisLabels>(this)),
      m_drawer(std::make_shared<AxisDrawer>(this))
{
    // Only the visible bit is cleared, so the title keeps its other flags.
    m_title->SetFlags(m_title->GetFlags() & ~FlagVisible);
    OrientCursor(HasVerticalParts(type));
    OrientScrollBar(HasVerticalParts(type));
    m_scrollBar->SetViewMode(ScrollBar::ViewAuto);
    // Each range is compared before it is set, so the scroll bar is invalidated only when one of
    // them really differs; SetRange and SetDisplayRange follow the same pattern.
    if (m_scrollBar->GetRangeMin() != -50.0 || m_scrollBar->GetRangeMax() != 100.0) {
        m_scrollBar->SetRange(-50.0, 100.0);
        m_scrollBar->Invalidate(0x44);
    }
    if (m_scrollBar->GetDisplayMin() != -50.0 || m_scrollBar->GetDisplayMax() != 100.0) {
        m_scrollBar->SetDisplayRange(-50.0, 100.0);
        m_scrollBar->Invalidate(0x44);
    }
    m_labelFont->SetTextColor(0xFFFFFF);
}

Axis::~Axis()
{
    // Other holders of the parts' shared_ptr can keep a part alive after the axis is gone, so the
    // axis takes itself off their observer lists here.
    m_cursor->Detach(this);
    m_scrollBar->Detach(this);
    m_title->Detach(this);
    m_labelGenerate->Detach(this);
    m_labelFormat->Detach(this);
    m_labelFont->Detach(this);
    m_drawer->Detach(this);
    m_unit->Detach(this);
}

// The cursor's displayed range is pulled from the scroll bar only when the scroll bar's own flag
// word holds FlagRedrawPlot at the time of the notice.
void Axis::Update(Sender* sender, std::uint32_t flags)
{
    // A glyph notifies as its Subject part.
    if (sender == static_cast<Subject*>(m_scrollBar.get())
        && (m_scrollBar->GetFlags() & FlagRedrawPlot) != 0)
        m_cursor->SetDisplayRange(m_scrollBar->GetDisplayMin(), m_scrollBar->GetDisplayMax());
    // Whatever part sent it, the notice is passed on with the same flags, so the parent sees a
    // part's change as a change of the axis.
    Invalidate(flags);
}

void Axis::OrientScrollBar(bool vertical)
{
    // Orientation 1 stands for upright and 0 for flat.
    const int orientation = vertical ? 1 : 0;
    if (m_scrollBar->GetOrientation() == orientation)
        return;
    m_scrollBar->SetOrientation(orientation);
    m_scrollBar->Invalidate(0x44);
}

void Axis::OrientCursor(bool vertical)
{
    const int orientation = vertical ? 1 : 0;
    if (m_cursor->GetOrientation() == orientation)
        return;
    m_cursor->SetOrientation(orientation);
    m_cursor->Invalidate(FlagLayout);
}

void Axis::SetType(AxisType type)
{
    if (type == m_type)
        return;
    m_type = type;
    OrientCursor(HasVerticalParts(type));
    OrientScrollBar(HasVerticalParts(type));
    // The margins are zeroed on every change of type, whichever side the axis moves to.
    Margin::Set(0, 0, 0, 0);
    Invalidate(FlagLayout);
}

void Axis::SetRange(double a, double b)
{
    // Worked: SetRange(100, -50) orders the ranges as -50 .. 100, but cursor A goes to 100 and
    // cursor B to -50, so the cursors keep the argument order.
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    if (m_scrollBar->GetRangeMin() != lo || m_scrollBar->GetRangeMax() != hi) {
        m_scrollBar->SetRange(lo, hi);
        m_scrollBar->Invalidate(0x44);
    }
    if (m_scrollBar->GetDisplayMin() != lo || m_scrollBar->GetDisplayMax() != hi) {
        m_scrollBar->SetDisplayRange(lo, hi);
        m_scrollBar->Invalidate(0x44);
    }
    if (m_cursor->GetRangeMin() != lo || m_cursor->GetRangeMax() != hi) {
        m_cursor->SetRange(lo, hi);
        m_cursor->Invalidate(FlagLayout);
    }
    // The cursor's SetDisplayRange has its own equality check and invalidation.
    m_cursor->SetDisplayRange(lo, hi);
    // The cursors are set after the cursor's whole range, so that their clamping uses the new
    // bounds.
    m_cursor->SetCursor1(a);
    m_cursor->SetCursor2(b);
    // The scale reads the scroll bar's displayed range, so it is computed only after that range is
    // stored.
    UpdateScale();
}

void Axis::SetDisplayRange(double lo, double hi)
{
    // Worked, with minimum span 10, range -50 .. 100 and displayed start 92: a request for 95 ..
    // 97 is too narrow, so it becomes 92 .. 102; lo 92 is above 100 - 10 and becomes 90, hi 102 is
    // above 100 and becomes 100, giving 90 .. 100.
    const double span = m_minimumSpan;
    const double rangeMin = m_scrollBar->GetRangeMin();
    const double rangeMax = m_scrollBar->GetRangeMax();
    // A request narrower than the minimum span discards both arguments: the present displayed
    // start stays and the span is measured from it.
    if (hi - lo < span) {
        lo = m_scrollBar->GetDisplayMin();
        hi = lo + span;
    }
    // lo is kept within range min .. range max - span, and hi within range min + span .. range
    // max.
    if (lo < rangeMin)
        lo = rangeMin;
    else if (lo > rangeMax - span)
        lo = rangeMax - span;
    if (hi > rangeMax)
        hi = rangeMax;
    else if (hi < rangeMin + span)
        hi = rangeMin + span;
    // When the clamps leave a single point, hi moves up by the span, which can lie beyond range
    // max.
    if (lo == hi)
        hi = hi + span;
    if (hi < lo)
        std::swap(lo, hi);
    if (m_scrollBar->GetDisplayMin() != lo || m_scrollBar->GetDisplayMax() != hi) {
        m_scrollBar->SetDisplayRange(lo, hi);
        m_scrollBar->Invalidate(0x44);
    }
    // The cursor gets the corrected range, not the requested one, even when the scroll bar did not
    // change.
    m_cursor->SetDisplayRange(lo, hi);
    UpdateScale();
}

template <class T>
void Axis::ReplacePart(std::shared_ptr<T>& held, const std::shared_ptr<T>& next)
{
    // The same object would be detached and attached again and the axis invalidated for nothing,
    // so an unchanged part returns early.
    if (held == next)
        return;
    // The old part is detached before the pointer is overwritten; after the assignment it can no
    // longer be reached here, yet it would still notify the axis.
    held->Detach(this);
    held = next;
    held->Attach(this);
    Invalidate(FlagLayout);
}

void Axis::SetLabelGenerate(const std::shared_ptr<LabelGenerate>& generator)
{
    // The check comes before ReplacePart, so a null generator leaves the old one attached and in
    // place.
    if (!generator)
        throw SeriousError("Axis", 437);
    ReplacePart(m_labelGenerate, generator);
}

void Axis::SetLabelFormat(const std::shared_ptr<LabelFormat>& format)
{
    if (!format)
        throw SeriousError("Axis", 460);
    ReplacePart(m_labelFormat, format);
}

std::shared_ptr<LabelFormatValue> Axis::GetLabelFormatValue() const
{
    return std::dynamic_pointer_cast<LabelFormatValue>(m_labelFormat);
}

int Axis::HitTestPart(const POINT& point) const
{
    // Each part tests points relative to its own origin, so that origin is subtracted first; the
    // axis' own HitTest takes the point as given.
    const auto local = [&point](const Glyph& part) {
        return POINT{point.x - part.GetOriginX(), point.y - part.GetOriginY()};
    };
    // The scroll bar is tested before the cursor strip, the reverse of their paint order, so where
    // the two overlap the one painted later wins.
    if (m_scrollBar->IsVisible() && m_scrollBar->HitTest(local(*m_scrollBar)))
        return 2;
    if (m_cursor->IsVisible() && m_cursor->HitTest(local(*m_cursor)))
        return 1;
    if (HitTest(point))
        return 3;
    return 0;
}

void Axis::SetScaleBand(double band)
{
    if (band == m_scaleBand)
        return;
    m_scaleBand = band;
    Invalidate(0x44);
}

void Axis::SetSubscaleBand(double band)
{
    if (band == m_subscaleBand)
        return;
    m_subscaleBand = band;
    Invalidate(FlagLayout);
}

void Axis::SetAutoRange(int autoRange)
{
    if (autoRange == m_autoRange)
        return;
    m_autoRange = autoRange;
    Invalidate(FlagLayout);
}

// Lengths of zero or less are ignored, so this setter never gives UpdateScale a zero divisor.
void Axis::SetLength(int length)
{
    if (length == m_length || length <= 0)
        return;
    m_length = length;
    UpdateScale();
    Invalidate(0x44);
}

void Axis::UpdateScale()
{
    // Worked: displayed range -50 .. 100 over the default length 33 gives 150 / 33, about 4.545
    // value units per pixel.
    m_scale = (m_scrollBar->GetDisplayMax() - m_scrollBar->GetDisplayMin()) / m_length;
}

void Axis::LayoutTitle()
{
    GdiDrawStr& drawer = *m_title->GetDrawer();
    // Y axes rotate the title and X axes do not; left Y shares its alignment with value X, and
    // right Y shares its alignment with time X. Any other type leaves the drawer as it was.
    switch (m_type) {
    case TypeLeftY:
        drawer.SetAlignment(0x24);
        drawer.SetRotation(1);
        break;
    case TypeRightY:
        drawer.SetAlignment(0x21);
        drawer.SetRotation(1);
        break;
    case TypeValueX:
        drawer.SetAlignment(0x24);
        drawer.SetRotation(0);
        break;
    case TypeTimeX:
        drawer.SetAlignment(0x21);
        drawer.SetRotation(0);
        break;
    default:
        break;
    }
    m_title->LayoutIfStale(0);
}

void Axis::LayoutLabels()
{
    // The label extent is copied into the axis, because Layout moves the title away from the axis
    // line by that width or height.
    m_labels->Layout();
    m_labelsWidth = m_labels->GetLabelWidth();
    m_labelsHeight = m_labels->GetLabelHeight();
}

void Axis::LayoutScrollBar()
{
    // The orientation is set before the area, so the strip's stale-layout step runs for the right
    // direction.
    const bool vertical = IsVerticalType(m_type);
    OrientScrollBar(vertical);
    if (vertical)
        m_scrollBar->SetArea(0, 0, StripThickness, m_length);
    else
        m_scrollBar->SetArea(0, 0, m_length, StripThickness);
    m_scrollBar->LayoutIfStale(0);
}

void Axis::LayoutAxisCursor()
{
    const bool vertical = IsVerticalType(m_type);
    OrientCursor(vertical);
    if (vertical)
        m_cursor->SetArea(0, 0, StripThickness, m_length);
    else
        m_cursor->SetArea(0, 0, m_length, StripThickness);
    m_cursor->LayoutIfStale(0);
}

void Axis::Layout(int)
{
    // The scale is refreshed before the visibility check, so GetScale stays current even for a
    // hidden axis.
    UpdateScale();
    if (!IsVisible()) {
        SetArea(0, 0, 0, 0);
        return;
    }

    // The area starts as the device-space margins around the origin, and each placement below
    // widens it.
    const RECT margin = DeviceSides(GetMargin());
    RECT area{-margin.left, -margin.top, margin.right, margin.bottom};
    // Every part is laid out before placement, because placement uses their sizes and the label
    // extent.
    LayoutTitle();
    LayoutScrollBar();
    LayoutAxisCursor();
    LayoutLabels();

    const bool vertical = IsVerticalType(m_type);
    const auto thickness = [vertical](const Glyph& strip) {
        return vertical ? strip.GetWidth() : strip.GetHeight();
    };
    // A scroll bar with FlagAutoHide takes no room in the sums below, though it is still placed.
    const int sb = m_scrollBar->IsVisible() && (m_scrollBar->GetFlags() & ScrollBar::FlagAutoHide) == 0
                       ? thickness(*m_scrollBar)
                       : 0;
    const int cur = m_cursor->IsVisible() ? thickness(*m_cursor) : 0;
    const int gap = m_titleGap;
    const int lw = m_labelsWidth;
    const int lh = m_labelsHeight;
    const int length = m_length;

    switch (m_type) {
    case TypeLeftY:
        // Worked, with length 33, label width 40 and gap 5: the title goes to (-45, -16) and the
        // scroll bar to (1, -32), so the axis line covers y = -32 .. 0; the cursor sits at (sb +
        // 1, -32) beside the scroll bar.
        m_title->SetOrigin(-(lw + gap), -Half(length));
        m_scrollBar->SetOrigin(1, 1 - length);
        m_cursor->SetOrigin(sb + 1, 1 - length);
        // The left edge reaches the title's leftmost pixel (its origin plus its area's left side),
        // which lies beyond the labels.
        area.left += m_title->GetOriginX() + m_title->GetLeft();
        area.top += 1 - length;
        // The right edge covers the cursor strip, the scroll bar and the one-pixel offset they are
        // placed at.
        area.right += cur + sb + 1;
        area.bottom += 1;
        break;
    case TypeRightY:
        // The right Y axis mirrors the left one: the scroll bar sits at minus its own width and
        // the cursor further out at -(sb + cur), both left of the origin.
        m_title->SetOrigin(lw + gap, -Half(length));
        m_scrollBar->SetOrigin(-m_scrollBar->GetWidth(), 1 - length);
        m_cursor->SetOrigin(-(sb + cur), 1 - length);
        area.left -= sb + cur;
        area.top += 1 - length;
        area.right += m_title->GetOriginX() + m_title->GetRight();
        area.bottom += 1;
        break;
    case TypeValueX:
        // The title is centred along the axis and moved off it by the label height plus the gap.
        m_title->SetOrigin(Half(length), -(lh + gap));
        // The cursor strip lies beyond the scroll bar, as on the other sides.
        m_scrollBar->SetOrigin(0, 1);
        m_cursor->SetOrigin(0, sb + 1);
        area.top += m_title->GetOriginY() + m_title->GetTop();
        area.right += length;
        area.bottom += cur + sb + 1;
        break;
    case TypeTimeX:
        // The time X axis mirrors the value X axis: the title lies below by the label height plus
        // the gap, and the strips lie above the origin.
        m_title->SetOrigin(Half(length), lh + gap);
        m_scrollBar->SetOrigin(0, -m_scrollBar->GetHeight());
        m_cursor->SetOrigin(0, -(sb + cur));
        area.top -= sb + cur;
        area.right += length;
        area.bottom += m_title->GetOriginY() + m_title->GetBottom();
        break;
    default:
        break;
    }

    if (IsVerticalType(m_type)) {
        // On vertical axes the unit caption goes above the top of the area, half a label height
        // further out; the area then grows upward by the caption's height, and sideways when the
        // caption is wider than what that side already holds.
        m_unit->SetOrigin(0, area.top - Half(lh) - area.bottom);
        m_unit->GetDrawer()->SetAlignment(m_type == TypeLeftY ? 0x44 : 0x14);
        m_unit->LayoutIfStale(0);
        area.top -= m_unit->GetHeight() + Half(lh);
        if (m_type == TypeLeftY)
            area.left = std::min<LONG>(area.left, -m_unit->GetWidth());
        else
            area.right = std::max<LONG>(area.right, m_unit->GetWidth());
    } else {
        // On X axes only the unit's visible bit is cleared.
        m_unit->SetFlags(m_unit->GetFlags() & ~FlagVisible);
    }

    // Every part gets a further stale-layout step after the placement and alignment changes above.
    m_title->LayoutIfStale(0);
    m_unit->LayoutIfStale(0);
    m_scrollBar->LayoutIfStale(0);
    m_cursor->LayoutIfStale(0);

    // FlagRedrawPlot is raised only when the enclosing area moved or changed size.
    const RECT previous = GetArea();
    SetArea(area);
    if (!EqualRect(previous, area))
        SetFlags(GetFlags() | FlagRedrawPlot);
}

void Axis::Draw(CDC* dc)
{
    m_title->Paint(dc);
    m_drawer->Draw(dc, *this);
    m_cursor->Paint(dc);
    m_scrollBar->Paint(dc);
    m_labels->Draw(dc);
    m_unit->Paint(dc);
}

std::shared_ptr<Memento> Axis::CreateMemento() const
{
    auto memento = std::make_shared<AxisMemento>();
    // The type goes into its own AxisTypeMemento, nested in the axis memento beside the part
    // mementos.
    memento->glyph = GlyphInt::CreateMemento();
    auto type = std::make_shared<AxisTypeMemento>();
    type->type = m_type;
    memento->axisType = type;
    memento->title = m_title->CreateMemento();
    memento->labelDrawer = m_labelFont->CreateMemento();
    memento->scrollBar = m_scrollBar->CreateMemento();
    memento->cursor = m_cursor->CreateMemento();
    memento->autoRange = m_autoRange;
    memento->labelFormat = m_labelFormat->CreateMemento();
    memento->axisDrawer = m_drawer->CreateMemento();
    memento->scaleBand = m_scaleBand;
    memento->subscaleBand = m_subscaleBand;
    memento->unit = m_unit->CreateMemento();
    return memento;
}

void Axis::RestoreMemento(const Memento& memento)
{
    const auto* m = dynamic_cast<const AxisMemento*>(&memento);
    if (!m)
        return;
    if (m->glyph)
        GlyphInt::RestoreMemento(*m->glyph);
    // The type is stored directly rather than through SetType, so no reorientation, margin reset
    // or invalidation runs here.
    if (const auto* type = dynamic_cast<const AxisTypeMemento*>(m->axisType.get());
        type && type->type) {
        const AxisType restored = *type->type;
        // Worked: restoring type 8 onto a type-1 axis installs a new time generator and date-time
        // format; restoring 8 onto an axis that is already type 8 keeps the present ones.
        if ((restored & TypeTimeX) != 0 && restored != m_type) {
            SetLabelGenerate(std::make_shared<LabelGenerateAutoTime2>());
            SetLabelFormat(std::make_shared<LabelFormatDateTime>());
        }
        m_type = restored;
    }
    if (m->title)
        m_title->RestoreMemento(*m->title);
    if (m->labelDrawer)
        m_labelFont->RestoreFromMemento(*m->labelDrawer);
    if (m->axisDrawer)
        m_drawer->RestoreMemento(*m->axisDrawer);
    if (m->scrollBar)
        m_scrollBar->RestoreMemento(*m->scrollBar);
    if (m->cursor)
        m_cursor->RestoreMemento(*m->cursor);
    if (m->autoRange)
        m_autoRange = *m->autoRange;
    // A label format memento replaces the format only when it can create one; the new format is
    // installed first and then takes the memento's values.
    if (const auto* factory = dynamic_cast<const LabelFormatFactory*>(m->labelFormat.get())) {
        const std::shared_ptr<LabelFormat> format = factory->Create();
        SetLabelFormat(format);
        format->RestoreMemento(*m->labelFormat);
    }
    if (m->axisDrawer)
        m_drawer->RestoreMemento(*m->axisDrawer);
    if (m->scaleBand)
        m_scaleBand = *m->scaleBand;
    if (m->subscaleBand)
        m_subscaleBand = *m->subscaleBand;
    if (m->unit)
        m_unit->RestoreMemento(*m->unit);
}

} // namespace vngGraph
