#include "platform/draw/WidePolyline.h"

#include "platform/draw/ImagePainting.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using Int = std::int64_t;

// Qt's rasteriser works on a grid of 256 steps a pixel; the outline reaches it in 64ths.
constexpr int PixelBits = 8;
constexpr Int OnePixel = Int(1) << PixelBits;
// Outlines reaching further out (in device pixels) are left to QPainter: their grid coordinates
// could overflow, and Qt clips outlines that reach far before it rasterises them.
constexpr qreal CoordinateLimit = 16000;
// Columns swept at a time.
constexpr int StripWidth = 64;

// floor(a / b) and its remainder (0 <= remainder < b), for b > 0.
struct Division {
    Int quotient;
    Int remainder;
};

Division DivideFloor(Int a, Int b)
{
    Int q = a / b;
    Int r = a % b;
    if (r < 0) {
        --q;
        r += b;
    }
    return {q, r};
}

// How far a line moves along one axis from one pixel boundary of the other axis to the next: the
// exact distances floored, the remainders carried so that the steps add up exactly.
class Steps {
public:
    // perPixel: the line's extent along the stepped axis times OnePixel; length: its extent along
    // the other axis (above 0); remainder: what the step to the first boundary left.
    Steps(Int perPixel, Int length, Int remainder)
        : m_length(length)
        , m_carry(remainder - length)
    {
        const Division d = DivideFloor(perPixel, length);
        m_whole = d.quotient;
        m_part = d.remainder;
    }

    Int Next()
    {
        Int step = m_whole;
        m_carry += m_part;
        if (m_carry >= 0) {
            m_carry -= m_length;
            ++step;
        }
        return step;
    }

private:
    Int m_length;
    Int m_carry;
    Int m_whole = 0;
    Int m_part = 0;
};

// ---- the outline, as Qt's stroker makes it for flat caps and bevel joins ----

// Appends the next offset line's start, by way of the corner point when the offset lines cross
// or turn back on each other (the inner side of a turn and sharp turns), else straight across.
void Join(const QPointF& corner, const QLineF& next, std::vector<QPointF>& outline)
{
    const QLineF previous(outline[outline.size() - 2], outline.back());
    const QLineF shortCut(previous.p2(), next.p1());
    const qreal angle = shortCut.angleTo(previous);
    if (previous.intersects(next, nullptr) == QLineF::BoundedIntersection
        || (angle > 90 && !qFuzzyCompare(angle, qreal(90))))
        outline.push_back(corner);
    outline.push_back(next.p1());
}

// The segments' offsets to one side, walking the points forward or backward; answers the first
// offset line. The first side starts the outline; the second joins on through the end cap.
QLineF AddSide(const std::vector<QPointF>& points, bool forward, qreal halfWidth,
               std::vector<QPointF>& outline)
{
    const auto n = points.size();
    QLineF first;
    for (std::size_t i = 1; i < n; ++i) {
        const QPointF& from = forward ? points[i - 1] : points[n - i];
        const QPointF& to = forward ? points[i] : points[n - 1 - i];
        QLineF line(from, to);
        QLineF normal = line.normalVector();
        normal.setLength(halfWidth);
        line.translate(normal.dx(), normal.dy());
        if (outline.empty())
            outline.push_back(line.p1());
        else
            Join(from, line, outline);
        outline.push_back(line.p2());
        if (i == 1)
            first = line;
    }
    return first;
}

// ---- cells, with the arithmetic of Qt's anti-aliasing rasteriser ----

// A cell gathers twice the signed area that the outline sweeps in it (in 256ths of a pixel
// squared) and the outline's signed height in it; a pixel's coverage follows from its cell and the
// heights of the cells left of it in the row.
template <class Sink>
void RenderScanline(Sink& sink, Int ey, Int x1, Int y1, Int x2, Int y2)
{
    if (y1 == y2)
        return;
    const Int ex1 = x1 >> PixelBits;
    const Int ex2 = x2 >> PixelBits;
    const Int fx1 = x1 - (ex1 << PixelBits);
    const Int fx2 = x2 - (ex2 << PixelBits);
    if (ex1 == ex2) {
        sink.Cell(ex1, ey, (fx1 + fx2) * (y2 - y1), y2 - y1);
        return;
    }
    Int dx = x2 - x1;
    Int p = (OnePixel - fx1) * (y2 - y1);
    Int first = OnePixel;
    Int step = 1;
    if (dx < 0) {
        p = fx1 * (y2 - y1);
        first = 0;
        step = -1;
        dx = -dx;
    }
    const auto [delta, mod] = DivideFloor(p, dx);
    sink.Cell(ex1, ey, (fx1 + first) * delta, delta);
    Int ex = ex1 + step;
    Int y = y1 + delta;
    if (ex != ex2) {
        Steps steps(OnePixel * (y2 - y1), dx, mod);
        while (ex != ex2) {
            const Int d = steps.Next();
            sink.Cell(ex, ey, OnePixel * d, d);
            y += d;
            ex += step;
        }
    }
    sink.Cell(ex2, ey, (fx2 + OnePixel - first) * (y2 - y), y2 - y);
}

template <class Sink>
void RenderLine(Sink& sink, Int x1, Int y1, Int x2, Int y2)
{
    Int ey1 = y1 >> PixelBits;
    const Int ey2 = y2 >> PixelBits;
    const Int fy1 = y1 - (ey1 << PixelBits);
    const Int fy2 = y2 - (ey2 << PixelBits);
    if (ey1 == ey2) {
        RenderScanline(sink, ey1, x1, fy1, x2, fy2);
        return;
    }
    const Int dx = x2 - x1;
    Int dy = y2 - y1;
    Int first = OnePixel;
    Int step = 1;
    if (dy < 0) {
        first = 0;
        step = -1;
    }
    if (dx == 0) {
        const Int ex = x1 >> PixelBits;
        const Int twoFx = (x1 - (ex << PixelBits)) * 2;
        sink.Cell(ex, ey1, twoFx * (first - fy1), first - fy1);
        const Int full = first + first - OnePixel;
        sink.Rows(ex, std::min(ey1, ey2) + 1, std::max(ey1, ey2) - 1, twoFx * full, full);
        sink.Cell(ex, ey2, twoFx * (fy2 - OnePixel + first), fy2 - OnePixel + first);
        return;
    }
    Int p = (OnePixel - fy1) * dx;
    if (dy < 0) {
        p = fy1 * dx;
        dy = -dy;
    }
    const auto [delta, mod] = DivideFloor(p, dy);
    Int x = x1 + delta;
    RenderScanline(sink, ey1, x1, fy1, x, first);
    ey1 += step;
    if (ey1 != ey2) {
        Steps steps(OnePixel * dx, dy, mod);
        while (ey1 != ey2) {
            const Int d = steps.Next();
            RenderScanline(sink, ey1, x, OnePixel - first, x + d, first);
            x += d;
            ey1 += step;
        }
    }
    RenderScanline(sink, ey1, x, OnePixel - first, x2, fy2);
}

// An outline edge in the rasteriser's grid, with the pixel columns it touches and the rows it
// touches within the clip.
struct Edge {
    int x1, y1, x2, y2;
    int left, right, top, bottom;
};

// What one polyline needs, kept for the thread between polylines so that drawing many of them
// allocates nothing (a strip of a full-height image alone is half a megabyte).
struct Scratch {
    std::vector<QPointF> path;
    std::vector<QPointF> outline;
    std::vector<Edge> edges;
    std::vector<Int> running;
    std::vector<std::vector<std::size_t>> starting; // per strip: the edges that start in it
    std::vector<std::size_t> active;
    std::vector<std::int32_t> area;
    std::vector<std::int32_t> cover;
};

// The cells of one strip of columns, and the heights of every cell left of the first strip.
struct StripCells {
    int x0 = 0;      // first column of the strip
    int x1 = -1;     // last column
    int top = 0;     // rows held
    int bottom = -1;
    bool keepLeft = false; // cells left of the strip add to `running` (the first strip only)
    int runningTop = 0;    // row of running[0]
    std::int32_t* area = nullptr;  // [row - top][column - x0]
    std::int32_t* cover = nullptr;
    Int* running = nullptr;

    void Cell(Int ex, Int ey, Int a, Int c)
    {
        if (ey < top || ey > bottom)
            return;
        if (ex >= x0) {
            if (ex <= x1) {
                const std::size_t i = std::size_t(ey - top) * StripWidth + std::size_t(ex - x0);
                area[i] += std::int32_t(a);
                cover[i] += std::int32_t(c);
            }
        } else if (keepLeft) {
            running[ey - runningTop] += c;
        }
    }
    // The same contribution to the cells of column ex in rows from to to (none when to < from).
    void Rows(Int ex, Int from, Int to, Int a, Int c)
    {
        for (Int ey = std::max<Int>(from, top); ey <= std::min<Int>(to, bottom); ++ey)
            Cell(ex, ey, a, c);
    }
};

// The pixel coverage (0..255) of a cell's accumulated value: twice the covered area in 256ths of
// a pixel squared, of either sign; overlaps saturate.
inline quint32 Coverage(Int value)
{
    Int c = value >> (PixelBits * 2 + 1 - 8);
    if (c < 0)
        c = -c;
    return c >= 256 ? 255u : quint32(c);
}

// The visible rectangles of the device clip, by rows.
class VisibleRows {
public:
    explicit VisibleRows(const QRegion& region) : m_rects(region.begin(), region.end()) {}

    // Calls f(left, right) for every visible run of row y, left to right.
    template <class F>
    void ForRow(int y, F&& f) const
    {
        // Rectangles come in bands of equal top and bottom, sorted by top then left.
        const auto first = std::partition_point(m_rects.begin(), m_rects.end(),
                                                [y](const QRect& r) { return r.bottom() < y; });
        for (auto it = first; it != m_rects.end() && it->top() <= y; ++it)
            f(it->left(), it->right());
    }

private:
    std::vector<QRect> m_rects;
};

// Accumulates an outline's cells strip by strip from left to right and blends each strip's
// pixels into the image as soon as its cells are complete.
class OutlineFill {
public:
    OutlineFill(QImage& image, const QRegion& clip, quint32 color, Scratch& scratch)
        : m_image(image)
        , m_bounds(clip.boundingRect())
        , m_visible(clip)
        , m_color(color)
        , m_scratch(scratch)
        , m_edges(scratch.edges)
        , m_running(scratch.running)
    {
        m_edges.clear();
        m_running.assign(std::size_t(m_bounds.height()), 0);
    }

    // The edge from a to b (grid points), unless it cannot reach the clip.
    void AddEdge(const QPoint& a, const QPoint& b)
    {
        const Edge e{a.x(),
                     a.y(),
                     b.x(),
                     b.y(),
                     std::min(a.x(), b.x()) >> PixelBits,
                     std::max(a.x(), b.x()) >> PixelBits,
                     std::max(std::min(a.y(), b.y()) >> PixelBits, m_bounds.top()),
                     std::min(std::max(a.y(), b.y()) >> PixelBits, m_bounds.bottom())};
        if (e.top <= e.bottom && e.left <= m_bounds.right() && a != b)
            m_edges.push_back(e);
    }

    void Fill()
    {
        int left = m_bounds.right() + 1;
        int right = m_bounds.left() - 1;
        for (const Edge& e : m_edges) {
            left = std::min(left, e.left);
            right = std::max(right, e.right);
        }
        const int firstColumn = std::max(m_bounds.left(), left);
        const int lastColumn = std::min(m_bounds.right(), right);
        if (firstColumn > lastColumn)
            return;

        // Edges wholly left of the first column only add their heights to the rows.
        StripCells cells = Cells(firstColumn, lastColumn, m_bounds.top(), m_bounds.bottom());
        cells.keepLeft = true;
        const int strips = (lastColumn - firstColumn) / StripWidth + 1;
        auto& starting = m_scratch.starting;
        if (starting.size() < std::size_t(strips))
            starting.resize(std::size_t(strips));
        for (int s = 0; s < strips; ++s)
            starting[std::size_t(s)].clear();
        for (std::size_t i = 0; i < m_edges.size(); ++i) {
            const Edge& e = m_edges[i];
            if (e.right < firstColumn) {
                RenderLine(cells, e.x1, e.y1, e.x2, e.y2);
                m_carriedTop = std::min(m_carriedTop, e.top);
                m_carriedBottom = std::max(m_carriedBottom, e.bottom);
            } else {
                const int strip = std::max(0, (e.left - firstColumn) / StripWidth);
                starting[std::size_t(strip)].push_back(i);
            }
        }

        auto& active = m_scratch.active;
        active.clear();
        for (int s = 0; s < strips; ++s) {
            const int x0 = firstColumn + s * StripWidth;
            const int x1 = std::min(lastColumn, x0 + StripWidth - 1);
            active.insert(active.end(), starting[std::size_t(s)].begin(),
                          starting[std::size_t(s)].end());
            int top = m_carriedTop;
            int bottom = m_carriedBottom;
            for (const std::size_t i : active) {
                top = std::min(top, m_edges[i].top);
                bottom = std::max(bottom, m_edges[i].bottom);
            }
            if (top <= bottom) {
                cells = Cells(x0, x1, top, bottom);
                cells.keepLeft = s == 0;
                for (const std::size_t i : active) {
                    const Edge& e = m_edges[i];
                    RenderLine(cells, e.x1, e.y1, e.x2, e.y2);
                }
                Sweep(cells);
            }
            std::erase_if(active, [&](std::size_t i) { return m_edges[i].right <= x1; });
        }
    }

private:
    // Cleared cells for the columns x0 to x1 and rows top to bottom.
    StripCells Cells(int x0, int x1, int top, int bottom)
    {
        auto& area = m_scratch.area;
        auto& cover = m_scratch.cover;
        const std::size_t size = std::size_t(bottom - top + 1) * StripWidth;
        if (area.size() < size) {
            area.resize(size);
            cover.resize(size);
        }
        std::fill_n(area.begin(), size, 0);
        std::fill_n(cover.begin(), size, 0);
        StripCells cells;
        cells.x0 = x0;
        cells.x1 = x1;
        cells.top = top;
        cells.bottom = bottom;
        cells.runningTop = m_bounds.top();
        cells.area = area.data();
        cells.cover = cover.data();
        cells.running = m_running.data();
        return cells;
    }

    // Turns the strip's cells into coverage row by row, carrying each row's height on to the
    // next strip, and blends the visible pixels.
    void Sweep(const StripCells& cells)
    {
        quint8 coverage[StripWidth];
        const int columns = cells.x1 - cells.x0 + 1;
        m_carriedTop = m_bounds.bottom() + 1;
        m_carriedBottom = m_bounds.top() - 1;
        for (int y = cells.top; y <= cells.bottom; ++y) {
            Int& running = m_running[std::size_t(y - m_bounds.top())];
            const std::size_t row = std::size_t(y - cells.top) * StripWidth;
            bool painted = false;
            for (int k = 0; k < columns; ++k) {
                const std::size_t cell = row + std::size_t(k);
                running += cells.cover[cell];
                const quint32 c = Coverage(running * (OnePixel * 2) - cells.area[cell]);
                coverage[k] = quint8(c);
                painted |= c != 0;
            }
            if (running != 0) {
                m_carriedTop = std::min(m_carriedTop, y);
                m_carriedBottom = y;
            }
            if (painted)
                Blend(y, cells.x0, cells.x1, coverage);
        }
    }

    void Blend(int y, int x0, int x1, const quint8* coverage)
    {
        // The painter draws into the same pixels: reading them must not detach the image.
        auto* line = reinterpret_cast<quint32*>(const_cast<uchar*>(m_image.constScanLine(y)));
        m_visible.ForRow(y, [&](int left, int right) {
            for (int x = std::max(left, x0); x <= std::min(right, x1); ++x) {
                const quint32 c = coverage[x - x0];
                if (c == 255)
                    line[x] = m_color;
                else if (c != 0)
                    line[x] = imagepainting::BlendOpaque(m_color, c, line[x]);
            }
        });
    }

    QImage& m_image;
    QRect m_bounds;
    VisibleRows m_visible;
    quint32 m_color;
    Scratch& m_scratch;
    std::vector<Edge>& m_edges;
    std::vector<Int>& m_running; // per row of the bounds: the height of the cells left of the sweep
    int m_carriedTop = m_bounds.bottom() + 1; // the rows whose running height may be non-zero
    int m_carriedBottom = m_bounds.top() - 1;
};

bool PainterAllows(const QPainter& painter, const QPen& pen, QImage*& image)
{
    image = imagepainting::PaintedImage(painter, pen);
    return image != nullptr && pen.widthF() > 1.0 && pen.joinStyle() == Qt::BevelJoin;
}

// The closed outline of the stroke as Qt's stroker makes it: one side forward, the end cap, the
// other side back, the start cap.
void StrokeOutline(const std::vector<QPointF>& path, qreal halfWidth,
                   std::vector<QPointF>& outline)
{
    outline.clear();
    const QLineF start = AddSide(path, true, halfWidth, outline);
    AddSide(path, false, halfWidth, outline);
    Join(path.front(), start, outline);
}

} // namespace

bool DrawWidePolyline(QPainter& painter, const QPen& pen, const QPointF* points, int count)
{
    QImage* image = nullptr;
    if (points == nullptr || count < 2 || !PainterAllows(painter, pen, image))
        return false;
    thread_local Scratch scratch;

    // The stroker leaves out segments of no length.
    std::vector<QPointF>& path = scratch.path;
    path.clear();
    for (int i = 0; i < count; ++i)
        if (path.empty() || points[i] != path.back())
            path.push_back(points[i]);
    if (path.size() < 2 || path.front() == path.back())
        return false;

    // The outline in device pixels, in the rasteriser's grid: 64ths rounded, then 256ths.
    const QTransform world = painter.worldTransform();
    std::vector<QPointF>& outline = scratch.outline;
    StrokeOutline(path, pen.widthF() / 2, outline);
    for (QPointF& p : outline) {
        p += QPointF(world.dx(), world.dy());
        if (!(qAbs(p.x()) < CoordinateLimit && qAbs(p.y()) < CoordinateLimit))
            return false;
    }
    const auto toGrid = [](const QPointF& p) {
        return QPoint(qRound(p.x() * 64) << (PixelBits - 6), qRound(p.y() * 64) << (PixelBits - 6));
    };

    // What may be painted: the clip in device pixels, within the image.
    const QRegion clip = imagepainting::DeviceClip(painter, *image);
    if (clip.isEmpty())
        return true;

    OutlineFill fill(*image, clip, pen.color().rgba(), scratch);
    const QPoint start = toGrid(outline.front());
    QPoint from = start;
    for (std::size_t i = 1; i < outline.size(); ++i) {
        const QPoint to = toGrid(outline[i]);
        fill.AddEdge(from, to);
        from = to;
    }
    fill.AddEdge(from, start);
    fill.Fill();
    return true;
}
