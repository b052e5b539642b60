/*
 * Builds and draws an axis' line and tick marks. Segments turns the tick draw types and lengths,
 * the pen width and the label positions into line segments in the axis' own coordinates, and Draw
 * strokes them all with the one GDI+ pen. The colour and width setters change the pen and notify
 * observers, while memento restore checks the draw types before storing them. A pen call that
 * fails is remembered as the last status and not reported otherwise.
 */
#include "core/graph/AxisDrawer.h"

#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/AxisLabels.h"
#include "core/graph/Glyph.h"
#include "core/graph/PixelMath.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/edit/AxisDrawerMemento.h"
#include "platform/draw/CDC.h"

namespace vngGraph {
namespace {

// Offsets that centre a tick of pen width w on its position: start a, end b.
struct Centring {
    int a = 0;
    int b = 0;
};

// Width 1, and any width above 4, gets no offset, so such a tick starts and ends exactly at its
// computed ends.
Centring CentringFor(int w)
{
    switch (w) {
    case 2:
        return {-1, 1};
    case 3:
        return {-1, 2};
    case 4:
        return {-2, 2};
    default:
        return {0, 0};
    }
}

// A draw type read from a document: anything but inside, outside or cross draws nothing.
int ValidDrawType(int type)
{
    return type == AxisDrawer::DrawInside || type == AxisDrawer::DrawOutside
                   || type == AxisDrawer::DrawCross
               ? type
               : AxisDrawer::DrawNone;
}

} // namespace

AxisDrawer::AxisDrawer(Observer* first)
    : GdiDrawObject(first)
    , m_pen(0xFF000000, 1.0f)
{
    Keep(m_pen.SetLineJoin(GdiPlus::LineJoinBevel));
}

AxisDrawer::~AxisDrawer() = default;

void AxisDrawer::Keep(GdiPlus::Status status)
{
    // Only failures are stored, so a later successful pen call never clears an earlier error.
    if (status != GdiPlus::Ok)
        m_lastStatus = status;
}

COLORREF AxisDrawer::GetColor() const
{
    return ColorRefFromArgb(m_pen.GetColor());
}

void AxisDrawer::SetColor(COLORREF color)
{
    const ARGB argb = ArgbFromColorRef(color);
    // The comparison is made in ARGB, so an equal colour makes no pen call and sends no
    // notification.
    if (argb == m_pen.GetColor())
        return;
    Keep(m_pen.SetColor(argb));
    Notify(Glyph::FlagRedraw);
}

void AxisDrawer::SetWidth(int width)
{
    if (width == m_width)
        return;
    // A width below 1 is stored as 1, but the test above compares the requested value, so asking
    // for 0 at width 1 still sets the pen and notifies.
    m_width = width < 1 ? 1 : width;
    Keep(m_pen.SetWidth(static_cast<float>(m_width)));
    Notify(Glyph::FlagRedraw);
}

std::shared_ptr<Memento> AxisDrawer::CreateMemento() const
{
    auto m = std::make_shared<AxisDrawerMemento>();
    m->scaleDrawType = m_scaleDrawType;
    m->scaleLength = m_scaleLength;
    m->subscaleDrawType = m_subscaleDrawType;
    m->subscaleLength = m_subscaleLength;
    m->color = GetColor();
    m->width = GetWidth();
    return m;
}

void AxisDrawer::RestoreMemento(const Memento& memento)
{
    const auto* m = dynamic_cast<const AxisDrawerMemento*>(&memento);
    if (m == nullptr)
        return;
    // Each field is optional, and an absent one keeps the current setting.
    if (m->scaleDrawType)
        m_scaleDrawType = ValidDrawType(*m->scaleDrawType);
    if (m->scaleLength)
        m_scaleLength = *m->scaleLength;
    if (m->subscaleDrawType)
        m_subscaleDrawType = ValidDrawType(*m->subscaleDrawType);
    if (m->subscaleLength)
        m_subscaleLength = *m->subscaleLength;
    if (m->color)
        SetColor(*m->color);
    if (m->width)
        SetWidth(*m->width);
    // Sent even when nothing changed, after any 0x2 notifications the setters sent.
    Notify(Glyph::FlagLayout);
}

std::vector<AxisDrawer::Segment> AxisDrawer::Segments(const Axis& axis) const
{
    std::vector<Segment> segments;
    const AxisType type = axis.GetType();
    if (type != Axis::TypeLeftY && type != Axis::TypeRightY && type != Axis::TypeValueX
        && type != Axis::TypeTimeX)
        return segments;

    const AxisLabels& labels = *axis.GetAxisLabels();
    // Tick lengths are multiples of this device width.
    const int w = DeviceExtent(GetWidth());
    const int len = axis.GetLength();
    const Centring c = CentringFor(w);

    if (Axis::IsVerticalType(type))
        segments.push_back({POINT{0, 0}, POINT{0, -(len - 1)}});
    else
        segments.push_back({POINT{0, 0}, POINT{len - 1, 0}});

    // The strips that inside ticks cross on Y and time X axes.
    const bool yBranch = Axis::IsVerticalType(type);
    const Glyph& scrollBar = *axis.GetScrollBar();
    const Glyph& cursor = *axis.GetAxisCursor();
    const bool barOverStrip = (scrollBar.GetFlags() & 0x10) != 0;
    // Example: with a visible scroll bar 12 wide and flag 0x10 clear, strips is 13, and a visible
    // cursor strip 16 wide raises it to 29. With the flag set, the bar adds only its width and the
    // cursor strip is not counted.
    int strips = 0;
    if (scrollBar.IsVisible())
        strips += (yBranch ? scrollBar.GetWidth() : scrollBar.GetHeight()) + (barOverStrip ? 0 : 1);
    if (cursor.IsVisible() && (!scrollBar.IsVisible() || !barOverStrip))
        strips += yBranch ? cursor.GetWidth() : cursor.GetHeight();

    const auto pass = [&](int t, int n, const std::vector<int>& positions) {
        if (t == DrawNone)
            return;
        // n and w come from documents: the product is saturated, never overflowed.
        const int L = PixelMath::SaturatingTrunc(static_cast<double>(n) * w);
        // E is how far a tick reaches inwards and outward how far it reaches outwards. Left Y, pen
        // width 2 (offsets -1, 1), cross ticks 5 long and strips 29 give L 10, E 39 and outward
        // 10, so a tick at position 20 runs from (-11, -20) to (40, -20).
        const int E = t == DrawOutside ? 0 : L + strips;
        const int outward = t != DrawInside ? L : 0;
        for (const int p : positions) {
            switch (type) {
            case Axis::TypeLeftY:
                segments.push_back({POINT{c.a - outward, -p}, POINT{c.b + E, -p}});
                break;
            case Axis::TypeRightY:
                segments.push_back({POINT{c.a - E, -p}, POINT{c.b + outward, -p}});
                break;
            case Axis::TypeTimeX:
                segments.push_back({POINT{p, c.a - E}, POINT{p, c.b + outward}});
                break;
            default: // value X: the inside part never crosses the strips
                segments.push_back(
                    {POINT{p, c.a - outward}, POINT{p, c.b + (t != DrawOutside ? L : 0)}});
                break;
            }
        }
    };
    // Sub ticks come first, so a main tick at the same position is drawn over them.
    pass(m_subscaleDrawType, m_subscaleLength, labels.GetSubPositions());
    pass(m_scaleDrawType, m_scaleLength, labels.GetMainPositions());
    return segments;
}

void AxisDrawer::Draw(CDC* dc, const Axis& axis)
{
    const std::vector<Segment> segments = Segments(axis);
    if (segments.empty())
        return;
    GdiPlus::Graphics graphics(*dc);
    for (const Segment& s : segments)
        graphics.DrawLine(m_pen, s.from.x, s.from.y, s.to.x, s.to.y);
}

} // namespace vngGraph
