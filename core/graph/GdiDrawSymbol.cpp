/*
 * Draws a channel's plot marker through the DC and, for many points, speeds this up with a cached
 * picture. Draw selects the symbol's pen and brush and the ALTERNATE fill mode, paints one of
 * seven shapes about a point and then restores the DC. DrawEach asks CopiesExactly whether the
 * DC's painter would put a copied image exactly where Draw paints. When it would, Stamp renders
 * Draw once into a transparent picture, kept until the kind or colour changes, and DrawEach copies
 * that picture to each point; otherwise DrawEach calls Draw for each point.
 */
#include "core/graph/GdiDrawSymbol.h"

#include "core/graph/Glyph.h"
#include "core/graph/edit/GdiDrawSymbolMemento.h"
#include "platform/draw/CDC.h"

#include <QPaintEngine>
#include <QPainter>

#include <cmath>

namespace vngGraph {

namespace {

// Half the side of a symbol's box.
constexpr int R = 4;

// The stamp's side; a symbol paints at most 2 R + 1 pixels about its point.
constexpr int StampSide = 4 * R;

// Copying a picture puts its pixels where the DC would draw them: a raster image under a
// translation by whole pixels, drawing every pixel opaque over what is there.
bool CopiesExactly(const QPainter& painter)
{
    const QTransform& t = painter.worldTransform();
    // device() is checked for null before devType is read. t.type() <= TxTranslate admits the
    // identity and pure translations, and the floor tests reject offsets such as dx 2.5, where a
    // copied image would land between pixels.
    return painter.device() != nullptr && painter.device()->devType() == QInternal::Image
           && painter.paintEngine() != nullptr
           && painter.paintEngine()->type() == QPaintEngine::Raster
           && !painter.viewTransformEnabled() && t.type() <= QTransform::TxTranslate
           && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy())
           && painter.opacity() == 1.0
           && painter.compositionMode() == QPainter::CompositionMode_SourceOver
           && !painter.testRenderHint(QPainter::Antialiasing);
}

// Restores the DC's polygon fill mode when it goes.
class ScopedPolyFillMode {
public:
    // SetPolyFillMode returns the previous mode, which the constructor keeps for the destructor.
    // Copying is deleted so that the mode is restored exactly once.
    ScopedPolyFillMode(CDC& dc, int mode) : m_dc(dc), m_previous(dc.SetPolyFillMode(mode)) {}
    ~ScopedPolyFillMode() { m_dc.SetPolyFillMode(m_previous); }
    ScopedPolyFillMode(const ScopedPolyFillMode&) = delete;
    ScopedPolyFillMode& operator=(const ScopedPolyFillMode&) = delete;

private:
    CDC& m_dc;
    int m_previous;
};

} // namespace

GdiDrawSymbol::GdiDrawSymbol()
    : GdiDrawObject(nullptr)
{
    // The brush and pen are built from the value-initialised LOGPEN, so a new symbol paints in
    // COLORREF 0 until SetColor is called.
    m_brush.CreateSolidBrush(m_logPen.lopnColor);
    m_pen.CreatePenIndirect(m_logPen);
}

GdiDrawSymbol::~GdiDrawSymbol() = default;

void GdiDrawSymbol::SetColor(COLORREF color)
{
    // An equal colour returns early: nothing is rebuilt and no FlagRedraw reaches the observers.
    // The stamp needs no reset here, because Stamp compares m_stampColor itself.
    if (color == m_logPen.lopnColor)
        return;
    m_logPen.lopnColor = color;
    m_pen.CreatePenIndirect(m_logPen);
    m_brush.CreateSolidBrush(color);
    Notify(Glyph::FlagRedraw);
}

std::shared_ptr<Memento> GdiDrawSymbol::CreateMemento() const
{
    auto m = std::make_shared<GdiDrawSymbolMemento>();
    // Only the colour is stored, not the pen's style or width.
    m->color = m_logPen.lopnColor;
    m->symbol = m_symbol;
    return m;
}

void GdiDrawSymbol::Draw(CDC* dc, int x, int y)
{
    // Kinds outside 1..7 (SymbolNone or any larger value) return before anything is selected, so
    // the DC is left untouched.
    if (m_symbol < SymbolCircle || m_symbol > SymbolUprightCross)
        return;
    ScopedSelectObject<CPen> pen(*dc, m_pen);
    ScopedSelectObject<CBrush> brush(*dc, m_brush);
    // The scoped objects are destroyed in reverse order, restoring the fill mode, then the brush,
    // then the pen.
    ScopedPolyFillMode fill(*dc, ALTERNATE);
    switch (m_symbol) {
    case SymbolCircle:
        // Ellipse excludes its right and bottom edges, so the +1 gives the same 9 x 9 box, x-4 ..
        // x+4, as the square.
        dc->Ellipse(x - R, y - R, x + R + 1, y + R + 1);
        break;
    case SymbolSquare:
        // FillRect uses only the brush; unlike the other shapes it gets no pen outline.
        dc->FillRect(RECT{x - R, y - R, x + R + 1, y + R + 1}, m_brush);
        break;
    case SymbolTriangleUp: {
        // Each vertex lies R from the centre. The pen outlines the polygon and the brush fills it
        // under the ALTERNATE rule.
        const POINT points[3] = {{x, y - R}, {x + R, y + R}, {x - R, y + R}};
        dc->Polygon(points, 3);
        break;
    }
    case SymbolTriangleDown: {
        const POINT points[3] = {{x, y + R}, {x + R, y - R}, {x - R, y - R}};
        dc->Polygon(points, 3);
        break;
    }
    case SymbolDiamond: {
        const POINT points[4] = {{x, y - R}, {x + R, y}, {x, y + R}, {x - R, y}};
        dc->Polygon(points, 4);
        break;
    }
    case SymbolDiagonalCross:
        // LineTo leaves out its end pixel, so each stroke ends one step past the corner. The first
        // stroke runs from (x-4, y-4) to (x+5, y+5) and paints through (x+4, y+4).
        dc->MoveTo(x - R, y - R);
        dc->LineTo(x + R + 1, y + R + 1);
        dc->MoveTo(x - R, y + R);
        // This diagonal rises, so its end lies one row above the corner, at y - R - 1.
        dc->LineTo(x + R + 1, y - R - 1);
        break;
    case SymbolUprightCross:
        // The horizontal and vertical strokes end one past the box for the same reason, so they
        // cover x-4 .. x+4 and y-4 .. y+4.
        dc->MoveTo(x - R, y);
        dc->LineTo(x + R + 1, y);
        dc->MoveTo(x, y - R);
        dc->LineTo(x, y + R + 1);
        break;
    default:
        break;
    }
}

const QImage* GdiDrawSymbol::Stamp()
{
    // The picture is rebuilt when the kind or colour has changed since it was made, or on the
    // first call, while m_stamp is still null.
    if (m_stampSymbol != m_symbol || m_stampColor != m_logPen.lopnColor || m_stamp.isNull()) {
        m_stampSymbol = m_symbol;
        m_stampColor = m_logPen.lopnColor;
        // StampSide is 16 and the centre is (8, 8), so a symbol spans pixels 4..12. This leaves
        // room inside the one-pixel border that the check below requires.
        QImage picture(StampSide, StampSide, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        const QPoint centre(StampSide / 2, StampSide / 2);
        {
            QPainter painter(&picture);
            // The painter and DC live only inside this block, so painting has finished before the
            // pixels are read.
            CDC dc(&painter);
            Draw(&dc, centre.x(), centre.y());
        }
        // Only wholly painted and untouched pixels copy as the DC paints.
        QRect painted;
        // Pixels with alpha 255 grow the painted bounding rectangle. Any pixel that is partly
        // transparent, such as a blended edge with alpha 128, would not copy as Draw paints it, so
        // it refuses the stamp.
        m_stampUsable = true;
        for (int y = 0; y < StampSide; ++y)
            for (int x = 0; x < StampSide; ++x) {
                const int alpha = qAlpha(picture.pixel(x, y));
                if (alpha == 255)
                    painted |= QRect(x, y, 1, 1);
                else if (alpha != 0)
                    m_stampUsable = false;
            }
        // A symbol touching the picture's edge may have been cut off.
        if (painted.isEmpty() || !QRect(1, 1, StampSide - 2, StampSide - 2).contains(painted))
            m_stampUsable = false;
        // The picture is cut to the painted bounds. m_stampCentre is the centre's place inside the
        // cut: if the painting starts at (4, 4), it is (4, 4), and drawImage at p - (4, 4) puts
        // the centre on p.
        m_stamp = picture.copy(painted);
        m_stampCentre = centre - painted.topLeft();
    }
    // A refused picture stays cached together with its kind and colour, so later calls return null
    // without painting again until either changes.
    return m_stampUsable ? &m_stamp : nullptr;
}

void GdiDrawSymbol::DrawEach(CDC* dc, const std::vector<POINT>& points)
{
    // The same kind check as in Draw; a kind that draws nothing returns before the painter is
    // examined.
    if (m_symbol < SymbolCircle || m_symbol > SymbolUprightCross)
        return;
    QPainter* painter = dc->GetPainter();
    // Stamp is consulted only when a painter exists and copies exactly. In every other case Draw
    // runs once per point.
    const QImage* stamp = painter != nullptr && CopiesExactly(*painter) ? Stamp() : nullptr;
    if (stamp == nullptr) {
        for (const POINT& p : points)
            Draw(dc, p.x, p.y);
        return;
    }
    // No pen, brush or fill mode is selected on this path, because the stamp already holds their
    // result.
    for (const POINT& p : points)
        painter->drawImage(QPoint(p.x, p.y) - m_stampCentre, *stamp);
}

} // namespace vngGraph
