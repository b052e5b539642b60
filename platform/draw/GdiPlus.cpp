/*
 * Provides a small GDI+-style pen and graphics layer on QPainter. Pen stores its colour, width,
 * dash style and join, and converts them into a QPen at each draw. Graphics saves the CDC's
 * painter when it is built, turns antialiasing off and shifts by half a pixel, then restores the
 * painter in its destructor. Settings changed through a Graphics therefore end with its lifetime.
 * When the DC has no painter, the draw calls do nothing and still answer Ok.
 */
#include "platform/draw/GdiPlus.h"

#include "platform/draw/CDC.h"
#include "platform/draw/ThinPolyline.h"
#include "platform/draw/WidePolyline.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace GdiPlus {

namespace {

// The point half a pixel beyond `end`, away from `other`; `end` itself when the two coincide.
QPointF HalfPixelBeyond(const QPointF& end, const QPointF& other)
{
    const QPointF d = end - other;
    const double length = std::hypot(d.x(), d.y());
    // Example: end (10, 0) and other (0, 0) give (10.5, 0).
    return length > 0.0 ? end + d * (0.5 / length) : end;
}

} // namespace

Status Pen::SetColor(ARGB color)
{
    m_color = color;
    return Ok;
}

Status Pen::SetWidth(float width)
{
    m_width = width;
    return Ok;
}

Status Pen::SetDashStyle(int style)
{
    if (style < DashStyleSolid || style > DashStyleCustom)
        return InvalidParameter;
    m_dash = DashStyle(style);
    return Ok;
}

Status Pen::SetLineJoin(int join)
{
    if (join < LineJoinMiter || join > LineJoinRound)
        return InvalidParameter;
    m_join = LineJoin(join);
    return Ok;
}

QPen Pen::ToQPen() const
{
    QPen pen(QColor::fromRgba(m_color));
    // Negative widths become 0, which Qt draws as a one-pixel cosmetic pen.
    pen.setWidthF(std::clamp(m_width, 0.0f, float(kDeviceExtentLimit)));
    // Flat caps stop the stroke at the end points; DrawLine extends those points itself.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(m_join == LineJoinBevel ? Qt::BevelJoin
                     : m_join == LineJoinRound ? Qt::RoundJoin
                                               : Qt::MiterJoin);
    // Dash and gap lengths in pen widths.
    switch (m_dash) {
    case DashStyleDash:
        pen.setDashPattern({3, 1});
        break;
    case DashStyleDot:
        pen.setDashPattern({1, 1});
        break;
    case DashStyleDashDot:
        pen.setDashPattern({3, 1, 1, 1});
        break;
    case DashStyleDashDotDot:
        pen.setDashPattern({3, 1, 1, 1, 1, 1});
        break;
    // Solid and custom styles keep Qt's solid line.
    default:
        break;
    }
    return pen;
}

Graphics::Graphics(CDC& dc) : m_painter(dc.GetPainter())
{
    if (!m_painter)
        return;
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    // Pixel centres on whole coordinates.
    m_painter->translate(0.5, 0.5);
}

Graphics::~Graphics()
{
    if (m_painter)
        m_painter->restore();
}

Status Graphics::SetSmoothingMode(int mode)
{
    if (mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias)
        return InvalidParameter;
    if (m_painter) {
        // Only AntiAlias and HighQuality turn antialiasing on; every other valid mode turns it
        // off.
        m_painter->setRenderHint(QPainter::Antialiasing,
                                 mode == SmoothingModeAntiAlias || mode == SmoothingModeHighQuality);
    }
    return Ok;
}

Status Graphics::DrawLine(const Pen& pen, int x1, int y1, int x2, int y2)
{
    if (m_painter) {
        QPointF from(x1, y1);
        QPointF to(x2, y2);
        if (!m_painter->testRenderHint(QPainter::Antialiasing)) {
            // Qt's fill leaves the pixel at one end of a flat-ended line out; half a pixel more at
            // either end covers both end pixels, at every pen width.
            const QPointF start = HalfPixelBeyond(from, to);
            // Order matters. start is taken from the original ends, then to is moved using the
            // still-unchanged from, and only then is from replaced.
            to = HalfPixelBeyond(to, from);
            from = start;
        }
        m_painter->setPen(pen.ToQPen());
        m_painter->drawLine(from, to);
    }
    return Ok;
}

Status Graphics::DrawLines(const Pen& pen, const POINT* points, int count)
{
    // Too few points fail even when there is no painter.
    if (!points || count < 2)
        return InvalidParameter;
    if (m_painter) {
        QPolygonF poly;
        poly.reserve(count);
        for (int i = 0; i < count; ++i)
            poly << QPointF(points[i].x, points[i].y);
        const QPen qpen = pen.ToQPen();
        // Each specialised drawer answers true when it has drawn the polyline; only when neither
        // does is the general path used.
        if (DrawThinPolyline(*m_painter, qpen, poly.constData(), int(poly.size()))
            || DrawWidePolyline(*m_painter, qpen, poly.constData(), int(poly.size())))
            return Ok;
        m_painter->setPen(qpen);
        // No brush, so the polyline is stroked and never filled.
        m_painter->setBrush(Qt::NoBrush);
        m_painter->drawPolyline(poly);
    }
    return Ok;
}

} // namespace GdiPlus
