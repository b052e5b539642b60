#include "platform/draw/WidePolyline.h"

#include "platform/draw/ImagePainting.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

using Int = std::int64_t;

// Qt's rasteriser works on a grid of 256 steps a pixel; the outline reaches it in 64ths.
constexpr int PixelBits = 8;
constexpr Int OnePixel = Int(1) << PixelBits;
// Outlines reaching further out (in device pixels) are left to QPainter: their grid coordinates
// could overflow, and Qt clips outlines that reach far before it rasterises them.
constexpr qreal CoordinateLimit = 16000;
// Columns whose cells are held at a time.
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

// Whether the stroker turns through the corner: the short cut from the previous offset line's end
// turns back on it by more than a right angle, shortCut.angleTo(previous) > 90 (counter-clockwise
// with y up, 360 taken as 0) and not about 90. The signs of the dot and cross products decide
// wherever they leave no doubt; at a right angle between lines along the axes the angle is 90 or
// 270 however it is rounded; near the other borders the angle is measured as Qt measures it.
bool TurnsBack(const QLineF& previous, const QLineF& shortCut)
{
    const qreal ux = shortCut.dx();
    const qreal uy = shortCut.dy();
    const qreal vx = previous.dx();
    const qreal vy = previous.dy();
    const qreal dot = ux * vx + uy * vy;
    const qreal cross = uy * vx - ux * vy;
    const qreal margin = 1e-9 * (qAbs(ux) + qAbs(uy)) * (qAbs(vx) + qAbs(vy));
    if (dot < -margin || cross < -margin)
        return true;
    if (dot > margin && cross > margin)
        return false;
    const bool alongAxes = (ux == 0) != (uy == 0) && (vx == 0) != (vy == 0);
    if (alongAxes && dot == 0)
        return cross < 0;
    const qreal angle = shortCut.angleTo(previous);
    return angle > 90 && !qFuzzyCompare(angle, qreal(90));
}

// Appends the next offset line's start, by way of the corner point when the offset lines cross
// or turn back on each other (the inner side of a turn and sharp turns), else straight across.
void Join(const QPointF& corner, const QLineF& next, std::vector<QPointF>& outline)
{
    const QLineF previous(outline[outline.size() - 2], outline.back());
    if (previous.intersects(next, nullptr) == QLineF::BoundedIntersection
        || TurnsBack(previous, QLineF(previous.p2(), next.p1())))
        outline.push_back(corner);
    outline.push_back(next.p1());
}

// QLineF::length, which hands both sides to hypot: a side of 0 makes it the other side's size.
qreal Length(qreal dx, qreal dy)
{
    if (dx == 0)
        return qAbs(dy);
    if (dy == 0)
        return qAbs(dx);
    return std::hypot(dx, dy);
}

// The line moved sideways by halfWidth to its left (y down), with the floating-point steps of
// QLineF::normalVector, setLength and translate.
QLineF Offset(const QLineF& line, qreal halfWidth)
{
    const QPointF p1 = line.p1();
    const QPointF normalEnd = p1 + QPointF(line.dy(), -line.dx());
    const qreal nx = normalEnd.x() - p1.x();
    const qreal ny = normalEnd.y() - p1.y();
    const qreal length = Length(nx, ny);
    QPointF shift(0, 0);
    if (length > 0) {
        const QPointF end(p1.x() + halfWidth * (nx / length), p1.y() + halfWidth * (ny / length));
        shift = end - p1;
    }
    return line.translated(shift);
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
        const QLineF line = Offset(QLineF(from, to), halfWidth);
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

// The rows of an edge's cells in one of its columns, widened by a row each way for the rounding
// of the rasteriser's stepping, within the edge's own rows.
std::pair<int, int> RowsInColumn(const Edge& e, int column)
{
    if (e.left == e.right)
        return {e.top, e.bottom};
    const Int from = std::max<Int>(Int(column) << PixelBits, std::min(e.x1, e.x2));
    const Int to = std::min<Int>(Int(column + 1) << PixelBits, std::max(e.x1, e.x2));
    const auto yAt = [&e](Int x) {
        return e.y1 + (x - e.x1) * (e.y2 - e.y1) / (e.x2 - e.x1);
    };
    const Int a = yAt(from);
    const Int b = yAt(to);
    const int top = int(std::min(a, b) >> PixelBits) - 1;
    const int bottom = int(std::max(a, b) >> PixelBits) + 1;
    return {std::max(top, e.top), std::min(bottom, e.bottom)};
}

// What one polyline needs, kept for the thread between polylines so that drawing many of them
// allocates nothing.
struct Scratch {
    std::vector<QPointF> path;
    std::vector<QPointF> outline;
    std::vector<Edge> edges;
    std::vector<Int> running;
    std::vector<std::vector<std::size_t>> starting; // per strip: the edges that start in it
    std::vector<std::size_t> active;
    std::vector<std::int32_t> area;
    std::vector<std::int32_t> cover;
    std::vector<quint8> coverage;
};

// The cells of one strip of columns, each column holding the rows its edges reach, and the
// heights of every cell left of the first strip. A column holds each cell as what it adds to the
// cell above, so that a vertical edge costs two entries however many rows it crosses; the sweep
// adds them up going down.
struct StripCells {
    int x0 = 0;            // first column of the strip
    int x1 = -1;           // last column
    bool keepLeft = false; // cells left of the strip add to `running` (the first strip only)
    int runningTop = 0;    // row of running[0]
    int runningBottom = -1;
    const int* top = nullptr;            // per column: its first row (above `bottom`: none)
    const int* bottom = nullptr;         // per column: its last row
    const std::size_t* offset = nullptr; // per column: where its top row is in area and cover
    std::int32_t* area = nullptr;        // a column's rows top to bottom + 1
    std::int32_t* cover = nullptr;
    Int* running = nullptr;

    void Cell(Int ex, Int ey, Int a, Int c) { Rows(ex, ey, ey, a, c); }

    // The same contribution to the cells of column ex in rows from to to (none when to < from).
    void Rows(Int ex, Int from, Int to, Int a, Int c)
    {
        if (ex < x0) {
            if (keepLeft)
                for (Int ey = std::max<Int>(from, runningTop);
                     ey <= std::min<Int>(to, runningBottom); ++ey)
                    running[ey - runningTop] += c;
            return;
        }
        if (ex > x1)
            return;
        const std::size_t k = std::size_t(ex - x0);
        // A column holds every row its edges can reach within the clip.
        Q_ASSERT((a == 0 && c == 0)
                 || std::max<Int>(from, runningTop) > std::min<Int>(to, runningBottom)
                 || (std::max<Int>(from, runningTop) >= top[k]
                     && std::min<Int>(to, runningBottom) <= bottom[k]));
        from = std::max<Int>(from, top[k]);
        to = std::min<Int>(to, bottom[k]);
        if (from > to)
            return;
        const std::size_t first = offset[k] + std::size_t(from - top[k]);
        const std::size_t after = offset[k] + std::size_t(to + 1 - top[k]);
        area[first] += std::int32_t(a);
        cover[first] += std::int32_t(c);
        area[after] -= std::int32_t(a);
        cover[after] -= std::int32_t(c);
    }
};

// The pixel coverage (0..255) of a cell's accumulated value: twice the covered area in 256ths of
// a pixel squared, of either sign; overlaps saturate.
inline quint8 Coverage(Int value)
{
    Int c = value >> (PixelBits * 2 + 1 - 8);
    if (c < 0)
        c = -c;
    return c >= 256 ? quint8(255) : quint8(c);
}

// The visible rectangles of the device clip.
class VisibleColumns {
public:
    explicit VisibleColumns(const QRegion& region) : m_rects(region.begin(), region.end()) {}

    // Calls f(top, bottom) for every visible run of column x, top to bottom.
    template <class F>
    void ForColumn(int x, F&& f) const
    {
        // Rectangles come in bands of equal top and bottom, sorted by top then left.
        for (const QRect& r : m_rects)
            if (x >= r.left() && x <= r.right())
                f(r.top(), r.bottom());
    }

private:
    std::vector<QRect> m_rects;
};

// Accumulates an outline's cells strip by strip from left to right and blends each column's
// pixels into the image as soon as its cells are complete.
class OutlineFill {
public:
    OutlineFill(QImage& image, const QRegion& clip, quint32 color, Scratch& scratch)
        : m_bits(reinterpret_cast<quint32*>(const_cast<uchar*>(image.constBits())))
        , m_stride(image.bytesPerLine() / int(sizeof(quint32)))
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

        // Edges wholly left of the first column only add their heights to the rows, as do the
        // parts left of it of the edges that reach into it.
        auto& active = m_scratch.active;
        active.clear();
        StripCells cells = Cells(firstColumn, firstColumn - 1);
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
                if (e.left < firstColumn) {
                    m_carriedTop = std::min(m_carriedTop, e.top);
                    m_carriedBottom = std::max(m_carriedBottom, e.bottom);
                }
            }
        }

        for (int s = 0; s < strips; ++s) {
            const int x0 = firstColumn + s * StripWidth;
            const int x1 = std::min(lastColumn, x0 + StripWidth - 1);
            active.insert(active.end(), starting[std::size_t(s)].begin(),
                          starting[std::size_t(s)].end());
            cells = Cells(x0, x1);
            cells.keepLeft = s == 0;
            for (const std::size_t i : active) {
                const Edge& e = m_edges[i];
                RenderLine(cells, e.x1, e.y1, e.x2, e.y2);
            }
            for (int x = x0; x <= x1; ++x)
                Sweep(cells, x);
            std::erase_if(active, [&](std::size_t i) { return m_edges[i].right <= x1; });
        }
    }

private:
    // Cleared cells for the columns x0 to x1, each holding the rows the active edges reach in it.
    StripCells Cells(int x0, int x1)
    {
        const int columns = std::max(0, x1 - x0 + 1);
        std::fill_n(m_top, columns, m_bounds.bottom() + 1);
        std::fill_n(m_bottom, columns, m_bounds.top() - 1);
        for (const std::size_t i : m_scratch.active) {
            const Edge& e = m_edges[i];
            for (int x = std::max(x0, e.left); x <= std::min(x1, e.right); ++x) {
                const auto [top, bottom] = RowsInColumn(e, x);
                if (top > bottom)
                    continue;
                m_top[x - x0] = std::min(m_top[x - x0], top);
                m_bottom[x - x0] = std::max(m_bottom[x - x0], bottom);
            }
        }
        std::size_t size = 0;
        for (int k = 0; k < columns; ++k) {
            m_offset[k] = size;
            if (m_top[k] <= m_bottom[k])
                size += std::size_t(m_bottom[k] - m_top[k] + 2);
        }
        auto& area = m_scratch.area;
        auto& cover = m_scratch.cover;
        if (area.size() < size) {
            area.resize(size);
            cover.resize(size);
        }
        std::fill_n(area.begin(), size, 0);
        std::fill_n(cover.begin(), size, 0);
        StripCells cells;
        cells.x0 = x0;
        cells.x1 = x1;
        cells.runningTop = m_bounds.top();
        cells.runningBottom = m_bounds.bottom();
        cells.top = m_top;
        cells.bottom = m_bottom;
        cells.offset = m_offset;
        cells.area = area.data();
        cells.cover = cover.data();
        cells.running = m_running.data();
        return cells;
    }

    // Turns column x's cells into coverage top to bottom, carrying each row's height on to the
    // next column, and blends the visible pixels. Rows where no cell of the column and no
    // height reach stay uncovered.
    void Sweep(const StripCells& cells, int x)
    {
        const std::size_t k = std::size_t(x - cells.x0);
        const int cellTop = cells.top[k];
        const int cellBottom = cells.bottom[k];
        const int first = std::min(cellTop, m_carriedTop);
        const int last = std::max(cellBottom, m_carriedBottom);
        if (first > last)
            return;
        auto& buffer = m_scratch.coverage;
        if (buffer.size() < std::size_t(last - first + 1))
            buffer.resize(std::size_t(last - first + 1));
        // Locals only in the loops: the coverage bytes could alias anything else.
        quint8* const coverage = buffer.data();
        Int* const running = m_running.data() + (first - m_bounds.top());
        int carriedTop = m_bounds.bottom() + 1;
        int carriedBottom = m_bounds.top() - 1;
        const auto row = [&](int i, Int area, Int cover) {
            const Int height = running[i] + cover;
            running[i] = height;
            coverage[i] = Coverage(height * (OnePixel * 2) - area);
            if (height != 0) {
                carriedTop = std::min(carriedTop, first + i);
                carriedBottom = first + i;
            }
        };
        const int rows = last - first + 1;
        int i = 0;
        for (; i < std::min(cellTop - first, rows); ++i)
            row(i, 0, 0);
        if (cellTop <= cellBottom) {
            const std::int32_t* area = cells.area + cells.offset[k] - (cellTop - first);
            const std::int32_t* cover = cells.cover + cells.offset[k] - (cellTop - first);
            Int a = 0;
            Int c = 0;
            for (; i <= cellBottom - first; ++i) {
                a += area[i];
                c += cover[i];
                row(i, a, c);
            }
        }
        for (; i < rows; ++i)
            row(i, 0, 0);
        m_carriedTop = carriedTop;
        m_carriedBottom = carriedBottom;
        Blend(x, first, last, coverage);
    }

    void Blend(int x, int first, int last, const quint8* coverage) const
    {
        const quint32 color = m_color;
        const std::ptrdiff_t stride = m_stride;
        quint32* const column = m_bits + x;
        m_visible.ForColumn(x, [&](int top, int bottom) {
            quint32* pixel = column + std::max(top, first) * stride;
            for (int y = std::max(top, first); y <= std::min(bottom, last); ++y, pixel += stride) {
                const quint32 c = coverage[y - first];
                if (c == 255)
                    *pixel = color;
                else if (c != 0)
                    *pixel = imagepainting::BlendOpaque(color, c, *pixel);
            }
        });
    }

    // The painter draws into the same pixels: reaching them must not detach the image.
    quint32* m_bits;
    int m_stride;
    QRect m_bounds;
    VisibleColumns m_visible;
    quint32 m_color;
    Scratch& m_scratch;
    std::vector<Edge>& m_edges;
    std::vector<Int>& m_running; // per row of the bounds: the height of the cells left of the sweep
    int m_carriedTop = m_bounds.bottom() + 1; // the rows whose running height may be non-zero
    int m_carriedBottom = m_bounds.top() - 1;
    int m_top[StripWidth];
    int m_bottom[StripWidth];
    std::size_t m_offset[StripWidth];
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
