/*
 * Implements a GDI-style device context on top of QPainter. The selected pen, brush, font,
 * colours, window origin and clip are kept as state and applied on each drawing call. A CDC either
 * wraps a caller's active painter, keeping that painter's transform and clip as the base and
 * restoring its state on destruction, or becomes a memory DC after CreateCompatibleDC, opening its
 * own painter on whichever bitmap is selected. Logical points are moved by minus the origin and
 * then by the base transform. Drawing follows GDI's pixel rules: one-pixel solid lines leave out
 * their end point, and solid rectangle frames are filled as four bands.
 */
#include "platform/draw/CDC.h"

#include "platform/draw/FontMapping.h"
#include "platform/draw/TextMeasurer.h"

#include <QPainter>
#include <QPaintDevice>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

QColor ToQColor(COLORREF c)
{
    // Each COLORREF channel becomes an opaque QColor channel; the high byte is not used.
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

COLORREF FromQColor(const QColor& c)
{
    return RGB(BYTE(c.red()), BYTE(c.green()), BYTE(c.blue()));
}

namespace {

int PenPixels(const LOGPEN& pen)
{
    // The width comes from lopnWidth.x in device units; a width of 0 still draws one pixel.
    return std::max(1, DeviceExtent(pen.lopnWidth.x));
}

Qt::PenStyle QtPenStyle(UINT style)
{
    // Any style not listed, including PS_SOLID and PS_INSIDEFRAME, becomes a solid line.
    switch (style) {
    case PS_DASH:
        return Qt::DashLine;
    case PS_DOT:
        return Qt::DotLine;
    case PS_DASHDOT:
        return Qt::DashDotLine;
    case PS_DASHDOTDOT:
        return Qt::DashDotDotLine;
    case PS_NULL:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

bool IsSolid(const LOGPEN& pen)
{
    return pen.lopnStyle == PS_SOLID || pen.lopnStyle == PS_INSIDEFRAME;
}

// The offset of a pen's centre line from a pixel's top-left corner: a pen of odd width is centred
// on the pixel, one of even width on the pixel's left/top edge (it covers w / 2 pixels before the
// path pixel and (w - 1) / 2 after it).
double PenCentre(int width)
{
    // For example, width 3 gives 0.5 and covers one pixel on each side of the path pixel; width 2
    // gives 0.0 and covers the pixel before the path pixel and the path pixel itself.
    return (width % 2) ? 0.5 : 0.0;
}

QPen QtPen(const LOGPEN& pen, Qt::PenCapStyle cap, Qt::PenJoinStyle join)
{
    QPen p(ToQColor(pen.lopnColor));
    p.setWidth(PenPixels(pen));
    p.setStyle(QtPenStyle(pen.lopnStyle));
    p.setCapStyle(cap);
    p.setJoinStyle(join);
    return p;
}

// Every CDC starts with this font: a negative height asks for a character height of 12, and weight
// 400 is normal.
LOGFONTW DefaultDcFont()
{
    LOGFONTW lf;
    lf.lfHeight = -12;
    lf.lfWeight = 400;
    return lf;
}

// Removes prefix marks: "&&" stands for "&", a lone '&' disappears.
QString StripPrefixes(const QString& text)
{
    // For example, "A&&B&C" becomes "A&BC", and a trailing lone '&' is dropped.
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

// Widths of text for the DrawText layout: tabs expand to stops every eight average character
// widths from the line's start when asked.
class LineMeasure {
public:
    // The tab width is fixed at construction from the font's average character width.
    LineMeasure(const TextMeasurer& m, const LOGFONTW& font, bool expandTabs)
        : m_measurer(m), m_font(font), m_expandTabs(expandTabs),
          m_tabWidth(8 * m.AverageCharWidth(font))
    {
    }

    int Width(QStringView text) const
    {
        // Text without tabs, or with tab expansion off, is measured in one call.
        if (!m_expandTabs || !text.contains(u'\t'))
            return m_measurer.TextWidth(m_font, text);
        int x = 0;
        qsizetype start = 0;
        for (;;) {
            const qsizetype tab = text.indexOf(u'\t', start);
            // For example, with a tab width of 64, "ab\tc" where "ab" is 14 wide moves to 64, then
            // adds the width of "c".
            x += m_measurer.TextWidth(m_font, text.mid(start, (tab < 0 ? text.size() : tab) - start));
            if (tab < 0)
                return x;
            x = NextTabStop(x);
            start = tab + 1;
        }
    }

    // A position already on a stop moves to the next one, so 64 becomes 128; a tab width of 0
    // leaves the position unchanged.
    int NextTabStop(int x) const { return m_tabWidth > 0 ? (x / m_tabWidth + 1) * m_tabWidth : x; }
    bool ExpandTabs() const { return m_expandTabs; }

private:
    const TextMeasurer& m_measurer;
    const LOGFONTW& m_font;
    bool m_expandTabs;
    int m_tabWidth;
};

struct LaidLine {
    QString text;
    int width = 0;
};

// Wraps one paragraph (no line breaks in it) to maxWidth at blanks. Blanks at a wrap are dropped.
// A word wider than maxWidth stays whole, or with breakWords is cut between characters.
void WrapParagraph(const QString& para, int maxWidth, bool breakWords, const LineMeasure& measure,
                   std::vector<LaidLine>& out)
{
    qsizetype start = 0;
    const qsizetype n = para.size();
    // An empty paragraph still yields one empty line, so blank lines keep their height.
    if (n == 0) {
        out.push_back({});
        return;
    }
    while (start < n) {
        const QStringView rest = QStringView(para).mid(start);
        const int restWidth = measure.Width(rest);
        if (restWidth <= maxWidth) {
            out.push_back({rest.toString(), restWidth});
            return;
        }
        // The longest prefix that ends before a blank and still fits.
        qsizetype breakAt = -1;
        // The candidate ends are the blanks and the paragraph's end. Widths only grow with the
        // end, so the first candidate that is too wide ends the search.
        for (qsizetype i = start + 1; i <= n; ++i) {
            if (i < n && para[i] != u' ')
                continue;
            if (measure.Width(QStringView(para).mid(start, i - start)) > maxWidth)
                break;
            breakAt = i;
            if (i == n)
                break;
        }
        qsizetype end = breakAt;
        // This happens only when breakAt stayed -1, since any found break lies at least one
        // character past start.
        if (end <= start) {
            // The first word does not fit.
            qsizetype wordEnd = start;
            while (wordEnd < n && para[wordEnd] != u' ')
                ++wordEnd;
            if (breakWords) {
                // At least one character is taken, so the loop always advances even when a single
                // character is wider than maxWidth.
                end = start + 1;
                // The end grows while the prefix one character longer still fits.
                while (end < wordEnd &&
                       measure.Width(QStringView(para).mid(start, end + 1 - start)) <= maxWidth)
                    ++end;
            } else {
                end = wordEnd;
            }
        }
        qsizetype lineEnd = end;
        // Trailing blanks are cut from the line's text and width, but start still moves past them.
        while (lineEnd > start && para[lineEnd - 1] == u' ')
            --lineEnd;
        const QString line = para.mid(start, lineEnd - start);
        out.push_back({line, measure.Width(line)});
        start = end;
        // Blanks after a wrap are skipped, so the next line does not begin with them.
        while (start < n && para[start] == u' ')
            ++start;
    }
}

} // namespace

CDC::CDC()
{
    m_font.CreateFontIndirect(DefaultDcFont());
}

CDC::CDC(QPainter* painter) : CDC()
{
    // With a null or inactive painter the CDC keeps its state but draws nothing.
    if (!painter || !painter->isActive())
        return;
    m_painter = painter;
    // The painter's state is saved so the destructor's restore undoes every pen, transform and
    // clip change made through this CDC.
    m_painter->save();
    // The painter's current transform and clip become the base, and the CDC's own origin and clip
    // are combined with them.
    m_base = m_painter->worldTransform();
    if (m_painter->hasClipping())
        m_baseClip = m_painter->clipRegion();
    // Antialiasing is switched off so that fills and lines land on whole pixels.
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    ApplyTransform();
}

CDC::~CDC()
{
    // A memory DC ends its own painter; a wrapped painter gets its saved state back.
    if (m_memory)
        EndPainter();
    else if (m_painter)
        m_painter->restore();
}

bool CDC::CreateCompatibleDC(const CDC*)
{
    // A CDC that already wraps a painter cannot become a memory DC; the argument is not used.
    if (m_painter && !m_memory)
        return false;
    m_memory = true;
    return true;
}

void CDC::BeginPainter()
{
    // Without a usable bitmap there is no painter, so drawing does nothing until a bitmap is
    // selected.
    if (!m_bitmap || m_bitmap->IsNull())
        return;
    m_ownPainter = std::make_unique<QPainter>(&m_bitmap->GetImage());
    if (!m_ownPainter->isActive()) {
        m_ownPainter.reset();
        return;
    }
    m_painter = m_ownPainter.get();
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    // A bitmap has no base transform or base clip; the DC's own origin and clip are applied to the
    // new painter.
    m_base = QTransform();
    m_baseClip.reset();
    ApplyTransform();
    ApplyClip();
}

void CDC::EndPainter()
{
    if (m_ownPainter)
        m_ownPainter->end();
    m_ownPainter.reset();
    m_painter = nullptr;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    if (!m_memory)
        return nullptr;
    CBitmap* previous = m_bitmap;
    // Selecting the same bitmap again keeps the open painter.
    if (bitmap == previous)
        return previous;
    // The old painter is ended first, so its drawing is complete on the old bitmap before the
    // switch.
    EndPainter();
    m_bitmap = bitmap;
    BeginPainter();
    return previous;
}

CPen CDC::SelectObject(const CPen& pen)
{
    CPen previous = m_pen;
    m_pen = pen;
    return previous;
}

CBrush CDC::SelectObject(const CBrush& brush)
{
    CBrush previous = m_brush;
    m_brush = brush;
    return previous;
}

CFont CDC::SelectObject(const CFont& font)
{
    CFont previous = m_font;
    // A null font is ignored, but the current font is still returned as the previous one.
    if (!font.IsNull())
        m_font = font;
    return previous;
}

POINT CDC::SetWindowOrg(int x, int y)
{
    const POINT previous = m_origin;
    m_origin = POINT{x, y};
    // The stored clip does not depend on the origin, so a clip set earlier stays in the same place
    // on the surface after the origin moves.
    ApplyTransform();
    return previous;
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    return std::exchange(m_textColor, color);
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    return std::exchange(m_bkColor, color);
}

int CDC::SetBkMode(int mode)
{
    // Other modes are refused with 0 and leave the state unchanged.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return std::exchange(m_bkMode, mode);
}

int CDC::SetPolyFillMode(int mode)
{
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return std::exchange(m_fillMode, mode);
}

QPainter* CDC::GetPainter() const
{
    return m_painter;
}

void CDC::ApplyTransform() const
{
    // For example, with origin (10, 5), the logical point (10, 5) maps to the point that the base
    // transform gives for (0, 0).
    if (m_painter)
        m_painter->setWorldTransform(QTransform::fromTranslate(-m_origin.x, -m_origin.y) * m_base);
}

QRegion CDC::DeviceClip() const
{
    // When the DC clip and the base clip both exist, the effective clip is their intersection.
    if (m_clip && m_baseClip)
        return *m_clip & *m_baseClip;
    if (m_clip)
        return *m_clip;
    return m_baseClip.value_or(QRegion());
}

void CDC::ApplyClip() const
{
    if (!m_painter)
        return;
    if (!m_clip && !m_baseClip) {
        m_painter->setClipping(false);
        return;
    }
    // The region is set under the base transform alone, because stored clips are already moved by
    // the origin; the full transform is applied again afterwards.
    m_painter->setWorldTransform(m_base);
    m_painter->setClipRegion(DeviceClip());
    ApplyTransform();
}

// ---- clipping ----

int CDC::SelectClipRgn(const CRgn* rgn)
{
    return ExtSelectClipRgn(rgn, RGN_COPY);
}

int CDC::ExtSelectClipRgn(const CRgn* rgn, int mode)
{
    if (!rgn) {
        // A null region is accepted only with RGN_COPY, which removes the DC's own clip; the base
        // clip stays.
        if (mode != RGN_COPY)
            return RGN_ERROR;
        m_clip.reset();
    } else {
        // The logical region is moved by minus the origin into the stored form.
        const QRegion device = rgn->GetRegion().translated(-m_origin.x, -m_origin.y);
        switch (mode) {
        case RGN_COPY:
            m_clip = device;
            break;
        case RGN_AND:
            m_clip = m_clip ? (*m_clip & device) : device;
            break;
        case RGN_OR:
            // With no clip set, OR and XOR leave the DC unclipped.
            if (m_clip)
                m_clip = *m_clip | device;
            break;
        case RGN_XOR:
            if (m_clip)
                m_clip = *m_clip ^ device;
            break;
        case RGN_DIFF: {
            // Without a clip, DIFF subtracts from a square of plus or minus 2^28 that stands for
            // the whole plane.
            QRect everything(QPoint(-(1 << 28), -(1 << 28)), QPoint(1 << 28, 1 << 28));
            m_clip = (m_clip ? *m_clip : QRegion(everything)) - device;
            break;
        }
        default:
            return RGN_ERROR;
        }
    }
    ApplyClip();
    // No own clip is reported as SIMPLEREGION.
    if (!m_clip)
        return SIMPLEREGION;
    if (m_clip->isEmpty())
        return NULLREGION;
    return m_clip->rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CDC::IntersectClipRect(const RECT& r)
{
    CRgn rgn;
    rgn.CreateRectRgnIndirect(r);
    return ExtSelectClipRgn(&rgn, RGN_AND);
}

int CDC::GetClipRgn(CRgn& out) const
{
    if (!m_clip)
        return 0;
    // The region is moved back into logical coordinates; only the DC's own clip counts, so a base
    // clip alone answers 0.
    out.SetRegion(m_clip->translated(m_origin.x, m_origin.y));
    return 1;
}

int CDC::GetClipBox(RECT* box) const
{
    QRect bounds;
    if (m_clip || m_baseClip) {
        // The box comes from the combined clip; without any clip it is the painter's surface
        // mapped back through the inverse base transform.
        bounds = DeviceClip().boundingRect();
    } else if (m_painter && m_painter->device()) {
        const QPaintDevice* dev = m_painter->device();
        bounds = m_base.inverted().mapRect(QRect(0, 0, dev->width(), dev->height()));
    }
    bounds.translate(m_origin.x, m_origin.y);
    if (box)
        *box = bounds.isEmpty() ? RECT{} : RECT{bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1};
    if (bounds.isEmpty())
        return NULLREGION;
    // Only the DC's own clip can make the answer COMPLEXREGION.
    return (m_clip && m_clip->rectCount() > 1) ? COMPLEXREGION : SIMPLEREGION;
}

// ---- pixels and figures ----

void CDC::FillPixels(int left, int top, int right, int bottom, COLORREF color) const
{
    // The right and bottom edges are exclusive; an empty or inverted span paints nothing.
    if (!m_painter || right <= left || bottom <= top)
        return;
    // Far beyond any surface: keep the sizes within int.
    constexpr int kFar = 1 << 28;
    // The clamp keeps right - left within int even for coordinates near the ends of the int range.
    left = std::clamp(left, -kFar, kFar);
    top = std::clamp(top, -kFar, kFar);
    right = std::clamp(right, -kFar, kFar);
    bottom = std::clamp(bottom, -kFar, kFar);
    m_painter->fillRect(QRect(left, top, right - left, bottom - top), ToQColor(color));
}

bool CDC::ScalesDown() const
{
    // Only a wrapped painter can scale down, since a memory DC's base is the identity. It does so
    // when the base shrinks either axis, for example m11 = 0.25.
    return m_painter && !m_memory && (std::abs(m_base.m11()) < 1.0 || std::abs(m_base.m22()) < 1.0);
}

void CDC::StrokePixels(int left, int top, int right, int bottom, COLORREF color) const
{
    // At a scale of 1 or more, a band is filled like any other rectangle.
    if (!ScalesDown()) {
        FillPixels(left, top, right, bottom, color);
        return;
    }
    if (right <= left || bottom <= top)
        return;
    constexpr int kFar = 1 << 28;
    const QRectF logical(QPointF(std::clamp(left, -kFar, kFar), std::clamp(top, -kFar, kFar)),
                         QPointF(std::clamp(right, -kFar, kFar), std::clamp(bottom, -kFar, kFar)));
    // A side thinner than a device pixel becomes one pixel about its centre.
    QRectF device = m_painter->worldTransform().mapRect(logical);
    // For example, a one-pixel logical band at scale 0.25 maps to 0.25 device pixels and is
    // widened to one pixel about its centre, so thin frames do not disappear.
    if (device.width() < 1.0)
        device = QRectF(device.center().x() - 0.5, device.top(), 1.0, device.height());
    if (device.height() < 1.0)
        device = QRectF(device.left(), device.center().y() - 0.5, device.width(), 1.0);
    m_painter->save();
    // The band is filled in device coordinates because it was already mapped through the
    // transform.
    m_painter->resetTransform();
    m_painter->fillRect(device, ToQColor(color));
    m_painter->restore();
}

void CDC::FillRect(const RECT& r, const CBrush& brush)
{
    // A null brush paints nothing.
    if (brush.IsNull())
        return;
    RECT n = r;
    // NormalizeRect makes left <= right and top <= bottom before the fill.
    NormalizeRect(n);
    FillPixels(n.left, n.top, n.right, n.bottom, brush.GetColor());
}

void CDC::FillSolidRect(const RECT& r, COLORREF color)
{
    RECT n = r;
    NormalizeRect(n);
    FillPixels(n.left, n.top, n.right, n.bottom, color);
}

void CDC::SetPixel(int x, int y, COLORREF color)
{
    FillPixels(x, y, x + 1, y + 1, color);
}

COLORREF CDC::GetPixel(int x, int y) const
{
    // Pixels can be read only from a memory DC's bitmap; a point outside the image answers
    // CLR_NONE.
    if (!m_memory || !m_bitmap || m_bitmap->IsNull())
        return CLR_NONE;
    const QImage& image = m_bitmap->GetImage();
    // The logical point goes through the origin and the base transform to an image pixel.
    const QPoint p = m_base.map(QPoint(x - m_origin.x, y - m_origin.y));
    if (!image.rect().contains(p))
        return CLR_NONE;
    return FromQColor(QColor::fromRgb(image.pixel(p)));
}

QRect CDC::SurfaceBounds() const
{
    QRect device;
    if (m_painter && m_painter->device()) {
        const QPaintDevice* dev = m_painter->device();
        // The painter's surface is mapped back through the base and the origin into logical
        // coordinates.
        device = m_base.inverted().mapRect(QRect(0, 0, dev->width(), dev->height()));
    }
    return device.translated(m_origin.x, m_origin.y);
}

namespace {

// Cuts the segment to the rectangle grown by a pixel (Liang-Barsky) and rounds the new end points;
// drawEnd tells whether the end point was cut off (and so must be drawn). False when nothing of the
// segment lies over the rectangle. Segments with both ends inside are left exactly as they are.
bool ClipSegment(const QRect& bounds, int& x1, int& y1, int& x2, int& y2, bool& drawEnd)
{
    drawEnd = false;
    // The bounds are grown by one pixel so that rounding a cut end point cannot drop a pixel at
    // the edge.
    const QRect grown = bounds.adjusted(-1, -1, 1, 1);
    if (grown.contains(x1, y1) && grown.contains(x2, y2))
        return true;
    const double dx = double(x2) - x1, dy = double(y2) - y1;
    double t0 = 0.0, t1 = 1.0;
    // The four pairs test the left, right, top and bottom edges; t0 becomes the latest entry and
    // t1 the earliest exit.
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {double(x1) - grown.left(), double(grown.right()) - x1, double(y1) - grown.top(),
                        double(grown.bottom()) - y1};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to an edge and outside it cannot touch the rectangle.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1)
        return false;
    const int nx1 = int(std::lround(x1 + t0 * dx)), ny1 = int(std::lround(y1 + t0 * dy));
    const int nx2 = int(std::lround(x1 + t1 * dx)), ny2 = int(std::lround(y1 + t1 * dy));
    // For example, (0, 0) to (1000, 0) with bounds ending at x 99 is cut at the grown edge 100
    // with t1 = 0.1. The new end at x 100 lies on the grown edge and is drawn.
    drawEnd = t1 < 1.0;
    x1 = nx1;
    y1 = ny1;
    x2 = nx2;
    y2 = ny2;
    return true;
}

} // namespace

POINT CDC::MoveTo(int x, int y)
{
    return std::exchange(m_position, POINT{x, y});
}

bool CDC::LineTo(int x, int y)
{
    // The current position always moves to the end point, even when nothing is drawn.
    StrokeSegment(m_position.x, m_position.y, x, y);
    m_position = POINT{x, y};
    return true;
}

void CDC::StrokeSegment(int x1, int y1, int x2, int y2)
{
    if (!m_painter || m_pen.IsNull())
        return;
    const LOGPEN pen = m_pen.GetLogPen();
    const int w = PenPixels(pen);
    // Only one-pixel solid pens take the GDI pixel path; every other pen goes through QPainter
    // below.
    if (w == 1 && IsSolid(pen)) {
        // One-pixel lines: the pixels of the line from the start up to the end point, which is
        // left out.
        if ((x1 == x2) != (y1 == y2)) {
            // Along an axis: one span.
            const int endX = x2 - (x2 > x1) + (x2 < x1);
            // For example, (5, 2) to (9, 2) gives endX 8 and fills x 5 through 8; the reverse
            // direction gives endX 6 and fills x 6 through 9.
            const int endY = y2 - (y2 > y1) + (y2 < y1);
            StrokePixels(std::min(x1, endX), std::min(y1, endY), std::max(x1, endX) + 1,
                         std::max(y1, endY) + 1, pen.lopnColor);
            return;
        }
        if (ScalesDown()) {
            // Many logical pixels share a device pixel: one device pixel wide, end point included.
            QPen cosmetic(ToQColor(pen.lopnColor), 0);
            m_painter->save();
            m_painter->setPen(cosmetic);
            // The 0.5 offsets put the line through the pixel centres.
            m_painter->drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
            m_painter->restore();
            return;
        }
        // Only the part over the surface is walked, so that far-away end points cost nothing.
        bool drawEnd = false;
        // A zero-length segment reaches the loop below and paints nothing, since its start already
        // equals its end.
        if (!ClipSegment(SurfaceBounds(), x1, y1, x2, y2, drawEnd))
            return;
        // This is Bresenham's line walk for all octants, with a 64-bit error term so that large
        // coordinate differences cannot overflow.
        const std::int64_t dx = std::abs(std::int64_t(x2) - x1), dy = -std::abs(std::int64_t(y2) - y1);
        const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
        std::int64_t err = dx + dy;
        int x = x1, y = y1;
        for (;;) {
            // The end pixel is painted only when clipping cut the real end off.
            if (x == x2 && y == y2) {
                if (drawEnd)
                    FillPixels(x, y, x + 1, y + 1, pen.lopnColor);
                return;
            }
            FillPixels(x, y, x + 1, y + 1, pen.lopnColor);
            const std::int64_t e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
    }
    // A zero-length one-pixel line draws nothing; wider pens still draw a round dot there.
    if (x1 == x2 && y1 == y2 && w == 1)
        return;
    m_painter->save();
    const double c = PenCentre(w);
    if (w == 1) {
        // Flat caps leave the end point out, as a one-pixel pen does.
        m_painter->setPen(QtPen(pen, Qt::FlatCap, Qt::MiterJoin));
    } else {
        m_painter->setPen(QtPen(pen, Qt::RoundCap, Qt::RoundJoin));
    }
    // The centre offset follows PenCentre, so wide pens cover the same pixels as the rectangle
    // frames.
    m_painter->drawLine(QPointF(x1 + c, y1 + c), QPointF(x2 + c, y2 + c));
    m_painter->restore();
}

bool CDC::Polyline(const POINT* points, int count)
{
    // Fewer than two points fail; without a painter or pen the call succeeds and draws nothing.
    if (!points || count < 2)
        return false;
    if (!m_painter || m_pen.IsNull())
        return true;
    const LOGPEN pen = m_pen.GetLogPen();
    const int w = PenPixels(pen);
    if (w == 1) {
        // One-pixel pens go segment by segment through StrokeSegment, so each joint is painted as
        // the start of the following segment.
        for (int i = 1; i < count; ++i)
            StrokeSegment(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
        return true;
    }
    const double c = PenCentre(w);
    // Wider pens draw one polyline so that the joints are rounded rather than overlapping caps.
    QPolygonF poly;
    poly.reserve(count);
    for (int i = 0; i < count; ++i)
        poly << QPointF(points[i].x + c, points[i].y + c);
    m_painter->save();
    m_painter->setPen(QtPen(pen, Qt::RoundCap, Qt::RoundJoin));
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawPolyline(poly);
    m_painter->restore();
    return true;
}

bool CDC::Rectangle(int left, int top, int right, int bottom)
{
    RECT r{left, top, right, bottom};
    NormalizeRect(r);
    if (!m_painter)
        return true;
    if (m_pen.IsNull()) {
        // Without a pen the fill covers one pixel less on the right and bottom: (0, 0, 10, 10)
        // fills pixels 0 through 8 in each direction.
        if (!m_brush.IsNull())
            FillPixels(r.left, r.top, r.right - 1, r.bottom - 1, m_brush.GetColor());
        return true;
    }
    const LOGPEN pen = m_pen.GetLogPen();
    const int w = PenPixels(pen);
    if (!IsSolid(pen)) {
        // With a non-solid pen the brush fills the full rectangle, and the styled outline is drawn
        // over it along a path one pixel short on the right and bottom.
        if (!m_brush.IsNull())
            FillPixels(r.left, r.top, r.right, r.bottom, m_brush.GetColor());
        const double c = PenCentre(w);
        m_painter->save();
        m_painter->setPen(QtPen(pen, Qt::SquareCap, Qt::MiterJoin));
        m_painter->setBrush(Qt::NoBrush);
        m_painter->drawRect(QRectF(r.left + c, r.top + c, r.right - 1 - r.left, r.bottom - 1 - r.top));
        m_painter->restore();
        return true;
    }
    // The frame's outer pixels: a centred pen reaches w / 2 beyond the path pixels on the
    // left/top and (w - 1) / 2 beyond them on the right/bottom; an inside-frame pen stays within.
    int l = r.left - w / 2, t = r.top - w / 2;
    // For example, w = 3 and r = (0, 0, 10, 10) give l = t = -1 and rr = b = 11, a frame twelve
    // pixels across.
    int rr = r.right - 1 + (w - 1) / 2 + 1, b = r.bottom - 1 + (w - 1) / 2 + 1;
    // An inside-frame pen keeps the whole frame within r.
    if (pen.lopnStyle == PS_INSIDEFRAME) {
        l = r.left;
        t = r.top;
        rr = r.right;
        b = r.bottom;
    }
    if (!m_brush.IsNull())
        FillPixels(l + w, t + w, rr - w, b - w, m_brush.GetColor());
    const COLORREF fc = pen.lopnColor;
    // The frame is painted as four bands: top, bottom, left and right. The min and max keep each
    // band inside the frame when it is narrower than twice the pen width.
    StrokePixels(l, t, rr, std::min(b, t + w), fc);
    StrokePixels(l, std::max(t, b - w), rr, b, fc);
    StrokePixels(l, t, std::min(rr, l + w), b, fc);
    StrokePixels(std::max(l, rr - w), t, rr, b, fc);
    return true;
}

namespace {

enum class Figure { Ellipse, RoundRect };

// Ellipse and RoundRect share this drawing code. ew and eh are the full sizes of the corner
// ellipse and are halved to give Qt's radii.
void DrawFigure(QPainter* painter, const CPen& cpen, const CBrush& brush, RECT r, Figure figure,
                       int ew, int eh)
{
    NormalizeRect(r);
    // A box that is empty after NormalizeRect draws nothing.
    if (!painter || r.right <= r.left || r.bottom <= r.top)
        return;
    painter->save();
    if (cpen.IsNull()) {
        // One pixel less to the right and bottom, as without a pen.
        painter->setPen(Qt::NoPen);
        // With neither a pen nor a brush, nothing is drawn.
        if (brush.IsNull()) {
            painter->restore();
            return;
        }
        painter->setBrush(ToQColor(brush.GetColor()));
        const QRectF box(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1);
        if (figure == Figure::Ellipse)
            painter->drawEllipse(box);
        else
            painter->drawRoundedRect(box, ew / 2.0, eh / 2.0);
        painter->restore();
        return;
    }
    const LOGPEN pen = cpen.GetLogPen();
    const int w = PenPixels(pen);
    // A box of at most 2 x 2 pixels is simply filled with the pen colour.
    if (r.right - r.left <= 2 && r.bottom - r.top <= 2) {
        // Too small for a path: the pen's pixels fill the box.
        painter->fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), ToQColor(pen.lopnColor));
        painter->restore();
        return;
    }
    const double c = PenCentre(w);
    painter->setPen(QtPen(pen, Qt::FlatCap, Qt::MiterJoin));
    painter->setBrush(brush.IsNull() ? QBrush(Qt::NoBrush) : QBrush(ToQColor(brush.GetColor())));
    // The path spans right - 1 and bottom - 1, offset by the pen centre, matching Rectangle's
    // non-solid outline.
    const QRectF path(r.left + c, r.top + c, r.right - 1 - r.left, r.bottom - 1 - r.top);
    if (figure == Figure::Ellipse)
        painter->drawEllipse(path);
    else
        painter->drawRoundedRect(path, ew / 2.0, eh / 2.0);
    painter->restore();
}

} // namespace

bool CDC::Ellipse(int left, int top, int right, int bottom)
{
    // Always reports success, whether or not anything was drawn.
    DrawFigure(m_painter, m_pen, m_brush, RECT{left, top, right, bottom}, Figure::Ellipse, 0, 0);
    return true;
}

bool CDC::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    DrawFigure(m_painter, m_pen, m_brush, RECT{left, top, right, bottom}, Figure::RoundRect,
               ellipseWidth, ellipseHeight);
    return true;
}

bool CDC::Polygon(const POINT* points, int count)
{
    if (!points || count < 2)
        return false;
    if (!m_painter)
        return true;
    const LOGPEN pen = m_pen.GetLogPen();
    // Without a pen the width counts as 1, so the fill points are also moved by 0.5.
    const int w = m_pen.IsNull() ? 1 : PenPixels(pen);
    const double c = PenCentre(w);
    QPolygonF poly;
    poly.reserve(count);
    for (int i = 0; i < count; ++i)
        poly << QPointF(points[i].x + c, points[i].y + c);
    // A one-pixel solid outline is stroked edge by edge like LineTo, so that every vertex pixel
    // is painted as GDI paints it; QPainter's outline leaves some of them out.
    const bool pixelOutline = !m_pen.IsNull() && w == 1 && IsSolid(pen);
    // When the outline is stroked separately, the polygon is filled here with no pen.
    m_painter->save();
    m_painter->setPen(m_pen.IsNull() || pixelOutline ? QPen(Qt::NoPen)
                                                     : QtPen(pen, Qt::FlatCap, Qt::MiterJoin));
    m_painter->setBrush(m_brush.IsNull() ? QBrush(Qt::NoBrush) : QBrush(ToQColor(m_brush.GetColor())));
    m_painter->drawPolygon(poly, m_fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    m_painter->restore();
    if (pixelOutline) {
        for (int i = 0; i < count; ++i) {
            const POINT& from = points[i];
            // The modulo closes the outline with an edge from the last point back to the first.
            const POINT& to = points[(i + 1) % count];
            StrokeSegment(from.x, from.y, to.x, to.y);
        }
    }
    return true;
}

// ---- bit blocks ----

bool CDC::BitBlt(int x, int y, int width, int height, const CDC* src, int xSrc, int ySrc, DWORD rop)
{
    // Only SRCCOPY from a memory DC with a bitmap is supported; anything else answers false.
    if (rop != SRCCOPY || !src || !src->m_memory || !src->m_bitmap || src->m_bitmap->IsNull() ||
        width <= 0 || height <= 0)
        return false;
    const QImage& image = src->m_bitmap->GetImage();
    // The source rectangle is found through the source's origin only; a memory DC has no base
    // transform.
    const QRect wanted(xSrc - src->m_origin.x, ySrc - src->m_origin.y, width, height);
    const QRect part = wanted & image.rect();
    if (part.isEmpty() || !m_painter)
        return !part.isEmpty();
    // The target moves by as much as clipping to the image moved the source. For example, a source
    // that starts 5 pixels left of the image lands 5 pixels further right.
    const QPoint target(x + part.x() - wanted.x(), y + part.y() - wanted.y());
    m_painter->save();
    // Source composition copies the pixels, alpha included, instead of blending them.
    m_painter->setCompositionMode(QPainter::CompositionMode_Source);
    // A copy within one bitmap may overlap itself: it goes through a copy of the part.
    if (m_painter->device() == &image)
        m_painter->drawImage(target, image.copy(part));
    else
        m_painter->drawImage(target, image, part);
    m_painter->restore();
    return true;
}

bool CDC::StretchBlt(int x, int y, int width, int height, const CDC* src, int xSrc, int ySrc, int wSrc, int hSrc,
                     DWORD rop)
{
    if (!src || !src->m_memory || !src->m_bitmap)
        return false;
    // The source origin is removed here, so StretchDIBits works in bitmap pixels.
    return StretchDIBits(x, y, width, height, xSrc - src->m_origin.x, ySrc - src->m_origin.y, wSrc, hSrc,
                         src->m_bitmap->GetImage(), rop);
}

bool CDC::StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int wSrc, int hSrc,
                        const QImage& bits, DWORD rop)
{
    const QRect source(xSrc, ySrc, wSrc, hSrc);
    // The source must lie wholly within the bits; there is no partial copy.
    if (rop != SRCCOPY || bits.isNull() || width <= 0 || height <= 0 || source.isEmpty() ||
        !bits.rect().contains(source))
        return false;
    if (!m_painter)
        return true;
    m_painter->save();
    m_painter->setCompositionMode(QPainter::CompositionMode_Source);
    // Smooth scaling is switched on for the stretch and undone by restore().
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter->drawImage(QRect(x, y, width, height), bits, source);
    m_painter->restore();
    return true;
}

// ---- text ----

SIZE CDC::GetTextExtent(const QString& text) const
{
    const auto measurer = GetTextMeasurer();
    const LOGFONTW lf = m_font.GetLogFont();
    // Both values come from the text measurer, not from the painter; the height is the font's line
    // height.
    return SIZE{measurer->TextWidth(lf, text), measurer->LineHeight(lf)};
}

int CDC::GetTextHeight() const
{
    return GetTextMeasurer()->LineHeight(m_font.GetLogFont());
}

void CDC::DrawTextLine(int x, int y, const QString& line, UINT format) const
{
    // DrawText, the caller shown, calls this only after checking for a painter.
    const auto measurer = GetTextMeasurer();
    LOGFONTW lf = m_font.GetLogFont();
    const LineMeasure measure(*measurer, lf, (format & DT_EXPANDTABS) != 0);
    const int height = measurer->LineHeight(lf);
    const int ascent = measurer->Ascent(lf);
    // An opaque background covers the line's measured width, tabs included, and its full line
    // height.
    if (m_bkMode == OPAQUE)
        FillPixels(x, y, x + measure.Width(line), y + height, m_bkColor);
    // DrawText lines are always horizontal, whatever escapement the font has.
    lf.lfEscapement = 0;
    m_painter->setFont(ToQFont(lf));
    m_painter->setPen(ToQColor(m_textColor));
    if (!measure.ExpandTabs() || !line.contains(u'\t')) {
        // y is the top of the line, so the baseline sits at y + ascent.
        m_painter->drawText(QPoint(x, y + ascent), line);
        return;
    }
    int cx = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype tab = line.indexOf(u'\t', start);
        const QString piece = line.mid(start, (tab < 0 ? line.size() : tab) - start);
        m_painter->drawText(QPoint(x + cx, y + ascent), piece);
        // Each piece is measured and moved to the next tab stop exactly as LineMeasure::Width
        // does, so the drawn text matches the laid-out width.
        cx += measurer->TextWidth(lf, piece);
        if (tab < 0)
            return;
        cx = measure.NextTabStop(cx);
        start = tab + 1;
    }
}

bool CDC::TextOut(int x, int y, const QString& text)
{
    if (!m_painter)
        return true;
    const auto measurer = GetTextMeasurer();
    const LOGFONTW lf = m_font.GetLogFont();
    m_painter->save();
    // The text is rotated about its start point. Escapement counts tenths of a degree
    // counter-clockwise, so 900 becomes -90 degrees and the text runs upward.
    m_painter->translate(x, y);
    if (lf.lfEscapement != 0)
        m_painter->rotate(-lf.lfEscapement / 10.0);
    if (m_bkMode == OPAQUE) {
        // The background is filled in the rotated frame, so it turns with the text.
        m_painter->fillRect(QRect(0, 0, measurer->TextWidth(lf, text), measurer->LineHeight(lf)),
                            ToQColor(m_bkColor));
    }
    m_painter->setFont(ToQFont(lf));
    m_painter->setPen(ToQColor(m_textColor));
    m_painter->drawText(QPoint(0, measurer->Ascent(lf)), text);
    m_painter->restore();
    return true;
}

int CDC::DrawText(const QString& rawText, RECT* rect, UINT format)
{
    if (!rect)
        return 0;
    // Prefix marks are removed unless DT_NOPREFIX is set.
    const QString text = (format & DT_NOPREFIX) ? rawText : StripPrefixes(rawText);
    const auto measurer = GetTextMeasurer();
    const LOGFONTW lf = m_font.GetLogFont();
    const LineMeasure measure(*measurer, lf, (format & DT_EXPANDTABS) != 0);
    const int lineHeight = measurer->LineHeight(lf);
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    if (text.isEmpty()) {
        // An empty single line is one line high; empty multi-line text has no lines.
        if (format & DT_CALCRECT) {
            // The rectangle keeps its left and top and collapses to zero width.
            rect->right = rect->left;
            rect->bottom = rect->top + (singleLine ? lineHeight : 0);
        }
        // Even empty multi-line text answers one line height.
        return lineHeight;
    }

    std::vector<LaidLine> lines;
    if (singleLine) {
        lines.push_back({text, measure.Width(text)});
    } else {
        // Paragraphs end at CR LF, CR or LF; a break at the very end starts no further line.
        QStringList paras;
        // For example, "a\r\nb\n" splits into "a" and "b", with no empty third paragraph.
        qsizetype start = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] != u'\r' && text[i] != u'\n')
                continue;
            paras << text.mid(start, i - start);
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
        if (start < text.size())
            paras << text.mid(start);
        // The wrap width is the rectangle's width.
        const int maxWidth = rect->right - rect->left;
        for (const QString& para : paras) {
            if (format & DT_WORDBREAK)
                WrapParagraph(para, maxWidth, (format & DT_EDITCONTROL) != 0, measure, lines);
            else
                lines.push_back({para, measure.Width(para)});
        }
    }

    int widest = 0;
    for (const LaidLine& l : lines)
        widest = std::max(widest, l.width);
    const int height = lineHeight * int(lines.size());

    int top = rect->top;
    // Vertical centring and bottom alignment apply only to single-line text.
    if (singleLine && (format & DT_VCENTER))
        top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (singleLine && (format & DT_BOTTOM))
        top = rect->bottom - lineHeight;
    // For example, a rectangle from 0 to 30 with a line height of 12 and DT_VCENTER gives top 9
    // and an answer of 21: the distance from the rectangle's top to the text's bottom.
    const int answer = (singleLine && (format & (DT_VCENTER | DT_BOTTOM))) ? top + height - rect->top : height;

    if (format & DT_CALCRECT) {
        // DT_CALCRECT only resizes the rectangle to the widest line and the total height; nothing
        // is drawn.
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return answer;
    }
    if (!m_painter)
        return answer;

    m_painter->save();
    if (!(format & DT_NOCLIP)) {
        const QRect box(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
        // The text is clipped to the rectangle, intersected with any clip the painter already has.
        m_painter->setClipRect(box, m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    int y = top;
    for (size_t i = 0; i < lines.size(); ++i, y += lineHeight) {
        // With DT_EDITCONTROL and clipping, drawing stops at the first line that would pass the
        // bottom, but the first line is always drawn.
        if ((format & DT_EDITCONTROL) && !(format & DT_NOCLIP) && i > 0 && y + lineHeight > rect->bottom)
            break;
        int x = rect->left;
        // Each line is aligned horizontally by its own measured width.
        if (format & DT_CENTER)
            x = rect->left + (rect->right - rect->left - lines[i].width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - lines[i].width;
        DrawTextLine(x, y, lines[i].text, format);
    }
    m_painter->restore();
    return answer;
}
