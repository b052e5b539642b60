/*
 * Implements a framed text box whose four edges are stored as origin-relative values and read back
 * as pixels through ShapeBase's conversions. Every edge setter compares against the pixel area
 * first and then goes through Update (this, FlagLayout), so a real change always asks for a new
 * layout. Layout sizes the box to the text when auto-fit is on and places the text glyph by its
 * alignment. Painting lives in the drawer, whose text glyph and frame drawer both report back
 * through Update. The size lock acts only through IsAxisMode.
 */
#include "core/graph/ShapeTextBox.h"

#include "core/graph/GdiDrawRect.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/GlyphText.h"
#include "core/graph/ShapeTextBoxDrawer.h"
#include "core/graph/edit/ShapeTextBoxMemento.h"
#include "platform/draw/CDC.h"

namespace vngGraph {

ShapeTextBox::ShapeTextBox(Observer* parent)
    : ShapeBase(parent)
    , m_drawer(std::make_shared<ShapeTextBoxDrawer>(this))
{
}

ShapeTextBox::~ShapeTextBox()
{
    // The drawer is handed out as a shared pointer and can outlive the box, and Subject never
    // tells its observers of anything ending, so both children must drop this observer here.
    m_drawer->GetText()->Detach(this);
    m_drawer->GetBox()->Detach(this);
}

void ShapeTextBox::Update(Sender* sender, std::uint32_t flags)
{
    // Text changes arrive with the glyph's own flags and pass through unchanged. A frame change or
    // a plain redraw can alter the frame width that Layout uses for its inset, so those add
    // FlagLayout.
    if (sender == m_drawer->GetBox().get() || flags == FlagRedraw)
        Invalidate(flags | FlagLayout);
    else
        Invalidate(flags);
}

void ShapeTextBox::RestoreMemento(const Memento& memento)
{
    // The edges are copied raw, not through StoreOriginPoint, so they keep whatever units they had
    // when the memento was made.
    const auto* m = dynamic_cast<const ShapeTextBoxMemento*>(&memento);
    if (m == nullptr)
        return;
    if (m->shapeBase)
        ShapeBase::RestoreMemento(*m->shapeBase);
    if (m->drawer)
        m_drawer->RestoreMemento(*m->drawer);
    if (m->left)
        m_left = *m->left;
    if (m->top)
        m_top = *m->top;
    if (m->right)
        m_right = *m->right;
    if (m->bottom)
        m_bottom = *m->bottom;
    if (m->enableText)
        m_enableText = *m->enableText;
    if (m->enableBack)
        m_enableBack = *m->enableBack;
    if (m->autoFitSize)
        m_autoFitSize = *m->autoFitSize;
    if (m->sizeLock)
        m_sizeLock = *m->sizeLock;
}

std::shared_ptr<Memento> ShapeTextBox::CreateMemento() const
{
    auto m = std::make_shared<ShapeTextBoxMemento>();
    m->shapeBase = ShapeBase::CreateMemento();
    m->drawer = m_drawer->CreateMemento();
    m->left = m_left;
    m->top = m_top;
    m->right = m_right;
    m->bottom = m_bottom;
    m->enableText = m_enableText;
    m->enableBack = m_enableBack;
    m->autoFitSize = m_autoFitSize;
    m->sizeLock = m_sizeLock;
    return m;
}

void ShapeTextBox::SetArea(int left, int top, int right, int bottom)
{
    // Comparing in pixels makes a repeated call with the same rectangle a no-op that notifies
    // nobody.
    if (GetArea() == RECT{left, top, right, bottom})
        return;
    // Each corner is converted separately into the stored units.
    StoreOriginPoint(left, top, m_left, m_top);
    StoreOriginPoint(right, bottom, m_right, m_bottom);
    // With this box as sender and flags other than FlagRedraw, the call reaches Invalidate
    // (FlagLayout) unchanged.
    Update(this, FlagLayout);
}

void ShapeTextBox::SetArea(const RECT& area)
{
    SetArea(area.left, area.top, area.right, area.bottom);
}

void ShapeTextBox::SetLeft(int left)
{
    if (GetLeft() == left)
        return;
    // StoreOriginPoint converts a whole point, so the other coordinate is fed 0 and its converted
    // value is dropped; only the one edge changes.
    double unused = 0.0;
    StoreOriginPoint(left, 0, m_left, unused);
    Update(this, FlagLayout);
}

void ShapeTextBox::SetRight(int right)
{
    if (GetRight() == right)
        return;
    double unused = 0.0;
    StoreOriginPoint(right, 0, m_right, unused);
    Update(this, FlagLayout);
}

void ShapeTextBox::SetTop(int top)
{
    if (GetTop() == top)
        return;
    double unused = 0.0;
    StoreOriginPoint(0, top, unused, m_top);
    Update(this, FlagLayout);
}

void ShapeTextBox::SetBottom(int bottom)
{
    if (GetBottom() == bottom)
        return;
    double unused = 0.0;
    StoreOriginPoint(0, bottom, unused, m_bottom);
    Update(this, FlagLayout);
}

RECT ShapeTextBox::GetArea() const
{
    // Every pixel getter goes through this conversion of both corners, so GetLeft and the others
    // each convert the whole area.
    const POINT topLeft = GetOriginPoint(m_left, m_top);
    const POINT bottomRight = GetOriginPoint(m_right, m_bottom);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

int ShapeTextBox::GetLeft() const
{
    return GetArea().left;
}

int ShapeTextBox::GetRight() const
{
    return GetArea().right;
}

int ShapeTextBox::GetTop() const
{
    return GetArea().top;
}

int ShapeTextBox::GetBottom() const
{
    return GetArea().bottom;
}

int ShapeTextBox::GetWidth() const
{
    return RectWidth(GetArea());
}

int ShapeTextBox::GetHeight() const
{
    return RectHeight(GetArea());
}

bool ShapeTextBox::HitTest(const POINT& point) const
{
    return HitTestEdge(point) > 0;
}

int ShapeTextBox::HitTestEdge(const POINT& point) const
{
    // The text takes priority: a hit on it returns HitInside before any frame rule is checked.
    const GlyphText& text = *m_drawer->GetText();
    const GdiDrawRect& frame = *m_drawer->GetBox();

    if (m_enableText != 0) {
        const POINT origin = text.GetOrigin();
        // The glyph's hit test takes points relative to the glyph's origin, hence the subtraction.
        if (text.HitTest(POINT{point.x - origin.x, point.y - origin.y}))
            return HitInside;
    }
    if (m_enableBack == 0)
        return 0;
    // An unfilled box counts only when a frame is actually drawn: a visible colour and at least
    // one device pixel of width.
    const bool filled = frame.GetBackColor1() != CLR_NONE;
    const int frameWidth = DeviceExtent(frame.GetFrameWidth());
    if (!filled && (frame.GetFrameColor() == CLR_NONE || frameWidth < 1))
        return 0;

    RECT area = GetArea();
    // A degenerate box such as (5, 5, 5, 5) is widened to (5, 5, 8, 8) so it can still be hit.
    if (RectWidth(area) < 3)
        area.right = area.left + 3;
    if (RectHeight(area) < 3)
        area.bottom = area.top + 3;
    if (!PtInRect(area, point))
        return 0;
    // Without fill only a ring near the border hits. Frame width 1 gives inset 7, so in a box (0,
    // 0, 40, 40) the points from (7, 7) to (32, 32) return 0.
    if (!filled) {
        RECT inner = area;
        const int inset = frameWidth + 6;
        InflateRect(inner, -inset, -inset);
        if (PtInRect(inner, point))
            return 0;
    }

    // A thin frame still gets a 3-pixel band; a coloured frame 5 pixels wide gets a 5-pixel band.
    const int band = frame.GetFrameColor() != CLR_NONE && frameWidth > 3 ? frameWidth : 3;
    // The 64-bit differences keep extreme coordinates from overflowing. Right and bottom subtract
    // 1 because those edges are exclusive.
    const auto within = [band](long long d) { return d >= 0 && d < band; };
    int edges = 0;
    if (within((long long)point.x - area.left))
        edges |= EdgeLeft;
    if (within((long long)point.y - area.top))
        edges |= EdgeTop;
    if (within((long long)area.right - point.x - 1))
        edges |= EdgeRight;
    if (within((long long)area.bottom - point.y - 1))
        edges |= EdgeBottom;
    // Trace: area (10, 10, 50, 30), band 3, point (11, 29): x - left = 1 and bottom - y - 1 = 0,
    // so the result is EdgeLeft | EdgeBottom = 0x9. A point in a filled middle gets HitInside.
    return edges != 0 ? edges : HitInside;
}

void ShapeTextBox::Layout(int mode)
{
    GlyphText& text = *m_drawer->GetText();
    // The frame width in device pixels plus 3 is the gap kept between frame and text on each side.
    const int inset = DeviceExtent(m_drawer->GetBox()->GetFrameWidth()) + 3;

    if (m_autoFitSize != 0) {
        CDC screen;
        const RECT extent = text.GetDrawer()->Measure(&screen, text.GetText(), nullptr);
        text.SetOrigin(inset, inset);
        // Example: a text extent of 100 x 20 with a 1-pixel frame gives inset 4 and area (0, 0,
        // 108, 28). SetArea notifies only when this differs from the current area.
        SetArea(0, 0, RectWidth(extent) + 2 * inset, RectHeight(extent) + 2 * inset);
    } else {
        // Without auto-fit the area stays as set and the text starts at the inset.
        text.SetOrigin(inset, inset);
    }

    if (m_enableText != 0) {
        const POINT inner = text.GetOrigin();
        const RECT area = GetArea();
        // The inner box is the area minus the inset on both sides, read back from the origin just
        // set.
        const int availableWidth = RectWidth(area) - 2 * inner.x;
        const int availableHeight = RectHeight(area) - 2 * inner.y;
        POINT anchor = inner;
        const BYTE alignment = text.GetDrawer()->GetAlignment();
        // Example with area width 108 and inset 4: available width 100, so bit 0x40 moves the
        // anchor to x 104 and bit 0x20 to x 54. Bit 0x40 wins when both are set.
        if (alignment & 0x40)
            anchor.x += availableWidth;
        else if (alignment & 0x20)
            anchor.x += availableWidth / 2;
        if (alignment & 0x04)
            anchor.y += availableHeight;
        else if (alignment & 0x02)
            anchor.y += availableHeight / 2;
        text.SetOrigin(anchor);
        // With the text disabled the glyph is not laid out at all.
        text.LayoutIfStale(mode);
    }
}

void ShapeTextBox::Draw(CDC* dc)
{
    m_drawer->Draw(dc, *this);
}

void ShapeTextBox::ChangeAssociationAxes(const std::shared_ptr<Axis>& axisX,
                                         const std::shared_ptr<Axis>& axisY)
{
    // Both are read in pixels under the old axes, because afterwards the stored values would be
    // read through the new ones.
    const POINT origin = GetOrigin();
    const RECT area = GetArea();
    StoreAssociationAxes(axisX, axisY);
    // Setting them again converts the same pixel positions into the new axes' units.
    SetOrigin(origin);
    SetArea(area);
}

QString ShapeTextBox::GetText() const
{
    return m_drawer->GetText()->GetText();
}

void ShapeTextBox::SetText(const QString& text)
{
    GlyphText& glyph = *m_drawer->GetText();
    // Reattaching appends the box at the end of the glyph's observer list, so its position among
    // the observers can change.
    const bool silent = m_enableText == 0;
    if (silent)
        glyph.Detach(this);
    glyph.SetText(text);
    if (silent)
        glyph.Attach(this);
}

void ShapeTextBox::SetEnableText(int enable)
{
    SetSwitch(m_enableText, enable);
}

void ShapeTextBox::SetEnableBack(int enable)
{
    SetSwitch(m_enableBack, enable);
}

void ShapeTextBox::SetAutoFitSize(int enable)
{
    SetSwitch(m_autoFitSize, enable);
}

void ShapeTextBox::SetSizeLock(int lock)
{
    m_sizeLock = lock;
}

bool ShapeTextBox::IsAxisMode() const
{
    return m_sizeLock == 0 && ShapeBase::IsAxisMode();
}

void ShapeTextBox::SetSwitch(int& field, int value)
{
    // Shared by the three switches that affect layout; the size lock does not use it.
    if (field == value)
        return;
    field = value;
    Invalidate(FlagLayout);
}

} // namespace vngGraph
