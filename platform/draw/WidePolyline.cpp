#include "platform/draw/WidePolyline.h"

#include "platform/draw/ImagePainting.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QRegion>

#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <span>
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

// The offset lines of Qt's stroker in the order it joins them: each segment of the path forward,
// then each backward, then back to the first.
class StrokeSides {
public:
    StrokeSides(const std::vector<QPointF>& path, qreal halfWidth)
        : m_path(path), m_halfWidth(halfWidth)
    {
    }

    std::size_t Count() const { return 2 * (m_path.size() - 1); }

    // Where line j starts on the path: the corner it is joined at.
    const QPointF& From(std::size_t j) const
    {
        const std::size_t n = m_path.size();
        return j < n - 1 ? m_path[j] : m_path[2 * n - 2 - j];
    }

    QLineF Line(std::size_t j) const
    {
        const std::size_t n = m_path.size();
        const QPointF& to = j < n - 1 ? m_path[j + 1] : m_path[2 * n - 3 - j];
        return Offset(QLineF(From(j), to), m_halfWidth);
    }

private:
    const std::vector<QPointF>& m_path;
    qreal m_halfWidth;
};

// The outline's points from the join before line a up to line b (not included), and after the
// last line the join back to the first: each part of the outline can be made on its own. Lines
// after the first start with the line before them, whose end is the point the part goes on
// from; answers where the part's points start in outline.
std::size_t OutlinePart(const StrokeSides& sides, std::size_t a, std::size_t b,
                        std::vector<QPointF>& outline)
{
    outline.clear();
    const QLineF before = sides.Line(a == 0 ? 0 : a - 1);
    outline.push_back(before.p1());
    outline.push_back(before.p2());
    for (std::size_t j = std::max<std::size_t>(a, 1); j < b; ++j) {
        const QLineF line = sides.Line(j);
        Join(sides.From(j), line, outline);
        outline.push_back(line.p2());
    }
    if (b == sides.Count())
        Join(sides.From(0), sides.Line(0), outline);
    return a == 0 ? 0 : 1;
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

// Adds the edge from a to b (grid points) unless it cannot reach the clip's bounds.
void AddEdge(const QRect& bounds, const QPoint& a, const QPoint& b, std::vector<Edge>& edges)
{
    const Edge e{a.x(),
                 a.y(),
                 b.x(),
                 b.y(),
                 std::min(a.x(), b.x()) >> PixelBits,
                 std::max(a.x(), b.x()) >> PixelBits,
                 std::max(std::min(a.y(), b.y()) >> PixelBits, bounds.top()),
                 std::min(std::max(a.y(), b.y()) >> PixelBits, bounds.bottom())};
    if (e.top <= e.bottom && e.left <= bounds.right() && a != b)
        edges.push_back(e);
}

// What one polyline needs, kept for the thread between polylines so that drawing many of them
// allocates nothing.
struct Scratch {
    std::vector<QPointF> path;
    std::vector<std::vector<Edge>> edges; // per part of the outline
    std::vector<std::vector<const Edge*>> starting; // per strip: the edges that start in it
    std::vector<std::vector<const Edge*>> entering; // per strip: those reaching in from the left
    std::vector<Int> heights; // per strip and row: the height of the cells left of the strip
};

// What the sweep of one strip needs, kept for the thread that sweeps it.
struct StripScratch {
    std::vector<const Edge*> active;
    std::vector<std::int32_t> area;
    std::vector<std::int32_t> cover;
    std::vector<quint8> coverage;
    int top[StripWidth];
    int bottom[StripWidth];
    std::size_t offset[StripWidth];
};

// The cells of one strip of columns, each column holding the rows its edges reach, and the
// heights of the cells left of the strip. A column holds each cell as what it adds to the
// cell above, so that a vertical edge costs two entries however many rows it crosses; the sweep
// adds them up going down.
struct StripCells {
    int x0 = 0;            // first column of the strip
    int x1 = -1;           // last column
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
            for (Int ey = std::max<Int>(from, runningTop); ey <= std::min<Int>(to, runningBottom);
                 ++ey)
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

// Adds what the cells of an edge add to the heights of the rows from top, to a difference array
// over those rows (row r's share is diff[0] + ... + diff[r - top]): the edge's signed extent
// within each row, which is what its cells' heights in the row add up to wherever they lie.
void AddRowHeights(const Edge& e, int top, int bottom, Int* diff)
{
    const Int sign = e.y2 > e.y1 ? 1 : -1;
    const Int low = std::min(e.y1, e.y2);
    const Int high = std::max(e.y1, e.y2);
    const Int lowRow = low >> PixelBits;
    const Int highRow = high >> PixelBits;
    const auto add = [&](Int from, Int to, Int height) {
        from = std::max<Int>(from, top);
        to = std::min<Int>(to, bottom);
        if (from > to)
            return;
        diff[from - top] += height;
        diff[to + 1 - top] -= height;
    };
    if (lowRow == highRow) {
        add(lowRow, lowRow, sign * (high - low));
        return;
    }
    add(lowRow, lowRow, sign * (OnePixel - (low - (lowRow << PixelBits))));
    add(lowRow + 1, highRow - 1, sign * OnePixel);
    add(highRow, highRow, sign * (high - (highRow << PixelBits)));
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

// Lines of an outline made on one thread at a time.
constexpr std::size_t OutlinePartLines = 512;

// Outlines with fewer edges are filled on the calling thread alone: handing their strips to
// other threads would cost more than it saves.
constexpr std::size_t ParallelEdges = 1024;

// Accumulates an outline's cells strip by strip and blends each column's pixels into the image as
// soon as its cells are complete. Each strip starts from the heights that the cells left of it
// add to its rows, worked out beforehand, so that the strips can be filled side by side on
// several threads: they write to columns of their own, and their integer sums are those of a
// sweep from left to right, so every pixel is the same.
class OutlineFill {
public:
    // The outline's edges in parts, each made by AddEdge within the clip's bounds.
    OutlineFill(QImage& image, const QRegion& clip, quint32 color, Scratch& scratch,
                std::size_t parts)
        : m_bits(reinterpret_cast<quint32*>(const_cast<uchar*>(image.constBits())))
        , m_stride(image.bytesPerLine() / int(sizeof(quint32)))
        , m_bounds(clip.boundingRect())
        , m_visible(clip)
        , m_color(color)
        , m_scratch(scratch)
        , m_edges(scratch.edges.data(), parts)
    {
    }

    void Fill()
    {
        int left = m_bounds.right() + 1;
        int right = m_bounds.left() - 1;
        m_top = m_bounds.bottom() + 1;
        m_bottom = m_bounds.top() - 1;
        std::size_t edges = 0;
        for (const auto& part : m_edges) {
            edges += part.size();
            for (const Edge& e : part) {
                left = std::min(left, e.left);
                right = std::max(right, e.right);
                m_top = std::min(m_top, e.top);
                m_bottom = std::max(m_bottom, e.bottom);
            }
        }
        m_firstColumn = std::max(m_bounds.left(), left);
        m_lastColumn = std::min(m_bounds.right(), right);
        if (m_firstColumn > m_lastColumn)
            return;
        m_strips = (m_lastColumn - m_firstColumn) / StripWidth + 1;
        SortEdgesIntoStrips();
        if (edges < ParallelEdges || m_strips == 1) {
            thread_local StripScratch scratch;
            for (int s = 0; s < m_strips; ++s)
                FillStrip(s, scratch);
            return;
        }
        // Isolated, so that this thread waits for the strips without taking up unrelated work
        // that could draw another polyline with this thread's scratch.
        tbb::this_task_arena::isolate([this] {
            tbb::parallel_for(0, m_strips, [this](int s) {
                thread_local StripScratch scratch;
                FillStrip(s, scratch);
            });
        });
    }

private:
    int Rows() const { return m_bottom - m_top + 1; }

    int StripOf(int column) const { return (column - m_firstColumn) / StripWidth; }

    // Lists each edge in the strip where it starts and in each further strip it reaches, and adds
    // the rows' heights of each edge to every strip right of it.
    void SortEdgesIntoStrips()
    {
        auto& starting = m_scratch.starting;
        auto& entering = m_scratch.entering;
        if (starting.size() < std::size_t(m_strips)) {
            starting.resize(std::size_t(m_strips));
            entering.resize(std::size_t(m_strips));
        }
        for (int s = 0; s < m_strips; ++s) {
            starting[std::size_t(s)].clear();
            entering[std::size_t(s)].clear();
        }
        // A difference array over the rows per strip, then the heights themselves.
        const std::size_t rows = std::size_t(Rows());
        auto& heights = m_scratch.heights;
        heights.assign(std::size_t(m_strips) * (rows + 1), 0);
        for (const auto& part : m_edges)
            for (const Edge& e : part) {
                // Strip -1: the edge lies wholly left of the first column.
                const int last =
                    e.right < m_firstColumn ? -1 : std::min(m_strips - 1, StripOf(e.right));
                if (last >= 0) {
                    const int first = std::max(0, StripOf(std::max(e.left, m_firstColumn)));
                    starting[std::size_t(first)].push_back(&e);
                    for (int s = first + 1; s <= last; ++s)
                        entering[std::size_t(s)].push_back(&e);
                }
                if (last + 1 < m_strips)
                    AddRowHeights(e, m_top, m_bottom,
                                  &heights[std::size_t(last + 1) * (rows + 1)]);
            }
        // Row r of strip s at s * (rows + 1) + r: each strip adds its differences to the heights
        // of the strip before it.
        for (int s = 0; s < m_strips; ++s) {
            Int* const strip = &heights[std::size_t(s) * (rows + 1)];
            const Int* const before = s > 0 ? strip - (rows + 1) : nullptr;
            Int sum = 0;
            for (std::size_t r = 0; r < rows; ++r) {
                sum += strip[r];
                strip[r] = sum + (before ? before[r] : 0);
            }
        }
    }

    // Renders the cells of the edges in strip s and sweeps its columns.
    void FillStrip(int s, StripScratch& scratch) const
    {
        const int x0 = m_firstColumn + s * StripWidth;
        const int x1 = std::min(m_lastColumn, x0 + StripWidth - 1);
        const std::size_t rows = std::size_t(Rows());
        Int* const running = &m_scratch.heights[std::size_t(s) * (rows + 1)];

        auto& active = scratch.active;
        const auto& entering = m_scratch.entering[std::size_t(s)];
        const auto& starting = m_scratch.starting[std::size_t(s)];
        active.assign(entering.begin(), entering.end());
        active.insert(active.end(), starting.begin(), starting.end());

        // Rows whose height may not be zero: those the edges left of the strip leave with a
        // height, and those of the edges reaching in from the left, whose cells there add theirs.
        StripSweep sweep{*this, scratch, x0, running};
        for (std::size_t r = 0; r < rows; ++r)
            if (running[r] != 0) {
                sweep.carriedTop = std::min(sweep.carriedTop, m_top + int(r));
                sweep.carriedBottom = m_top + int(r);
            }
        for (const Edge* e : active) {
            if (e->left < x0) {
                sweep.carriedTop = std::min(sweep.carriedTop, e->top);
                sweep.carriedBottom = std::max(sweep.carriedBottom, e->bottom);
            }
        }

        StripCells cells = Cells(x0, x1, running, scratch);
        for (const Edge* e : active)
            RenderLine(cells, e->x1, e->y1, e->x2, e->y2);
        for (int x = x0; x <= x1; ++x)
            sweep.Column(cells, x);
    }

    // Cleared cells for the columns x0 to x1, each holding the rows the active edges reach in it.
    StripCells Cells(int x0, int x1, Int* running, StripScratch& scratch) const
    {
        const int columns = x1 - x0 + 1;
        int* const top = scratch.top;
        int* const bottom = scratch.bottom;
        std::fill_n(top, columns, m_bounds.bottom() + 1);
        std::fill_n(bottom, columns, m_bounds.top() - 1);
        for (const Edge* e : scratch.active) {
            for (int x = std::max(x0, e->left); x <= std::min(x1, e->right); ++x) {
                const auto [from, to] = RowsInColumn(*e, x);
                if (from > to)
                    continue;
                top[x - x0] = std::min(top[x - x0], from);
                bottom[x - x0] = std::max(bottom[x - x0], to);
            }
        }
        std::size_t size = 0;
        for (int k = 0; k < columns; ++k) {
            scratch.offset[k] = size;
            if (top[k] <= bottom[k])
                size += std::size_t(bottom[k] - top[k] + 2);
        }
        auto& area = scratch.area;
        auto& cover = scratch.cover;
        if (area.size() < size) {
            area.resize(size);
            cover.resize(size);
        }
        std::fill_n(area.begin(), size, 0);
        std::fill_n(cover.begin(), size, 0);
        StripCells cells;
        cells.x0 = x0;
        cells.x1 = x1;
        cells.runningTop = m_top;
        cells.runningBottom = m_bottom;
        cells.top = top;
        cells.bottom = bottom;
        cells.offset = scratch.offset;
        cells.area = area.data();
        cells.cover = cover.data();
        cells.running = running;
        return cells;
    }

    // The sweep of one strip's columns from left to right.
    struct StripSweep {
        const OutlineFill& fill;
        StripScratch& scratch;
        int x0;
        Int* running; // per row from the fill's top: the height of the cells left of the sweep
        int carriedTop = fill.m_bottom + 1; // the rows whose running height may be non-zero
        int carriedBottom = fill.m_top - 1;

        // Turns column x's cells into coverage top to bottom, carrying each row's height on to
        // the next column, and blends the visible pixels. Rows where no cell of the column and
        // no height reach stay uncovered.
        void Column(const StripCells& cells, int x)
        {
            const std::size_t k = std::size_t(x - cells.x0);
            const int cellTop = cells.top[k];
            const int cellBottom = cells.bottom[k];
            const int first = std::min(cellTop, carriedTop);
            const int last = std::max(cellBottom, carriedBottom);
            if (first > last)
                return;
            auto& buffer = scratch.coverage;
            if (buffer.size() < std::size_t(last - first + 1))
                buffer.resize(std::size_t(last - first + 1));
            // Locals only in the loops: the coverage bytes could alias anything else.
            quint8* const coverage = buffer.data();
            Int* const height = running + (first - fill.m_top);
            int newTop = fill.m_bottom + 1;
            int newBottom = fill.m_top - 1;
            const auto row = [&](int i, Int area, Int cover) {
                const Int h = height[i] + cover;
                height[i] = h;
                coverage[i] = Coverage(h * (OnePixel * 2) - area);
                if (h != 0) {
                    newTop = std::min(newTop, first + i);
                    newBottom = first + i;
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
            carriedTop = newTop;
            carriedBottom = newBottom;
            fill.Blend(x, first, last, coverage);
        }
    };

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
    std::span<const std::vector<Edge>> m_edges;
    int m_top = 0; // the rows the edges reach within the clip
    int m_bottom = -1;
    int m_firstColumn = 0; // the columns they reach
    int m_lastColumn = -1;
    int m_strips = 0;
};

bool PainterAllows(const QPainter& painter, const QPen& pen, QImage*& image)
{
    image = imagepainting::PaintedImage(painter, pen);
    return image != nullptr && pen.widthF() > 1.0 && pen.joinStyle() == Qt::BevelJoin;
}

} // namespace

bool DrawWidePolyline(QPainter& painter, const QPen& pen, const QPointF* points, int count)
{
    QImage* image = nullptr;
    if (points == nullptr || count < 2 || !PainterAllows(painter, pen, image))
        return false;
    // The calling thread's: the parts made on other threads reach it through this reference.
    thread_local Scratch threadScratch;
    Scratch& scratch = threadScratch;

    // The stroker leaves out segments of no length.
    std::vector<QPointF>& path = scratch.path;
    path.clear();
    for (int i = 0; i < count; ++i)
        if (path.empty() || points[i] != path.back())
            path.push_back(points[i]);
    if (path.size() < 2 || path.front() == path.back())
        return false;

    // What may be painted: the clip in device pixels, within the image.
    const QRegion clip = imagepainting::DeviceClip(painter, *image);
    const QRect bounds = clip.boundingRect();

    // The outline's edges in device pixels, in the rasteriser's grid (64ths rounded, then
    // 256ths), made in parts side by side when it is long.
    const QTransform world = painter.worldTransform();
    const QPointF shift(world.dx(), world.dy());
    const StrokeSides sides(path, pen.widthF() / 2);
    const std::size_t parts = (sides.Count() + OutlinePartLines - 1) / OutlinePartLines;
    if (scratch.edges.size() < parts)
        scratch.edges.resize(parts);
    std::atomic<bool> inRange = true;
    const auto makePart = [&](std::size_t k) {
        thread_local std::vector<QPointF> outline;
        const std::size_t a = k * OutlinePartLines;
        std::size_t i = OutlinePart(sides, a, std::min(sides.Count(), a + OutlinePartLines), outline);
        std::vector<Edge>& edges = scratch.edges[k];
        edges.clear();
        QPoint from;
        for (const std::size_t first = i; i < outline.size(); ++i) {
            const QPointF p = outline[i] + shift;
            if (!(qAbs(p.x()) < CoordinateLimit && qAbs(p.y()) < CoordinateLimit)) {
                inRange = false;
                return;
            }
            const QPoint to(qRound(p.x() * 64) << (PixelBits - 6),
                            qRound(p.y() * 64) << (PixelBits - 6));
            if (i != first)
                AddEdge(bounds, from, to, edges);
            from = to;
        }
    };
    if (parts == 1) {
        makePart(0);
    } else {
        // Isolated, so that this thread waits for the parts without taking up unrelated work
        // that could draw another polyline with this thread's scratch.
        tbb::this_task_arena::isolate(
            [&] { tbb::parallel_for(std::size_t(0), parts, makePart); });
    }
    if (!inRange)
        return false;
    if (clip.isEmpty())
        return true;
    OutlineFill(*image, clip, pen.color().rgba(), scratch, parts).Fill();
    return true;
}
