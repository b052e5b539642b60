#include "platform/draw/ThinPolyline.h"

#include "platform/draw/ImagePainting.h"

#include <QImage>
#include <QPainter>
#include <QPoint>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

using imagepainting::BlendOpaque;

// The coverage the stroker gives a pixel at either end of a segment between pixel centres: half
// the pixel's height or width, (255 * 32) >> 6.
constexpr int EndCoverage = 127;
// Positions are 16.16 fixed point in an int, as the stroker keeps them.
constexpr int MostPixels = 32767;
// Vertical segments gathered for one column at a time; longer runs go on in further groups.
constexpr std::size_t MostColumnPoints = 8;
// Dash patterns that repeat over more pixels are left to QPainter.
constexpr int MostDashPixels = 256;

// Every pixel of a solid line is painted.
struct SolidLine {
    static constexpr bool Solid = true;
    struct Steps {
        static bool On() { return true; }
        static void Next() {}
    };
    static Steps Begin(bool, int) { return {}; }
};

// A pen's dash pattern in whole pixels, stepped as the stroker steps it: each segment starts in
// the pattern where the last one ended, its length taken along its longer axis; a segment stepped
// backwards (up or to the left) reads the pattern reversed from the far end; each pixel along
// moves a pixel on.
class DashedLine {
public:
    static constexpr bool Solid = false;

    // The pattern along one segment, from the pixel it is stepped from.
    class Steps {
    public:
        // on: 0xff for each painted pixel of the pattern, repeated to MarkedRows past its end.
        Steps(const quint8* on, int period, int phase) : m_on(on), m_period(period), m_phase(phase)
        {
        }

        bool On() const { return m_on[m_phase] != 0; }

        void Next()
        {
            if (++m_phase == m_period)
                m_phase = 0;
        }

        // rows[k] |= bit for each of the count pixels from here that is painted; then past them.
        void Mark(quint8* rows, int count, quint8 bit)
        {
            while (count > 0) {
                const int n = std::min(count, MarkedRows);
                const quint8* on = m_on + m_phase;
                for (int k = 0; k < n; ++k)
                    rows[k] |= on[k] & bit;
                rows += n;
                count -= n;
                m_phase = (m_phase + n) % m_period;
            }
        }

    private:
        const quint8* m_on;
        int m_period;
        int m_phase;
    };

    // False when the pen's pattern is not in whole pixels (the stroker's steps would fall within
    // its dashes) or repeats over more than MostDashPixels.
    bool Set(const QPen& pen)
    {
        const QList<qreal> pattern = pen.dashPattern();
        const qreal offset = pen.dashOffset();
        if (pattern.empty() || pattern.size() % 2 != 0 || offset != std::floor(offset)
            || !(std::abs(offset) < MostDashPixels))
            return false;
        m_period = 0;
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            const qreal entry = pattern[i];
            if (entry != std::floor(entry) || !(entry >= 1 && m_period + entry <= MostDashPixels))
                return false;
            std::fill_n(m_on[0].begin() + m_period, int(entry), quint8(i % 2 == 0 ? 0xff : 0));
            m_period += int(entry);
        }
        std::reverse_copy(m_on[0].begin(), m_on[0].begin() + m_period, m_on[1].begin());
        for (auto& on : m_on)
            for (std::size_t i = std::size_t(m_period); i < on.size(); ++i)
                on[i] = on[i - std::size_t(m_period)];
        m_start = int(offset);
        return true;
    }

    // The next segment, length pixels along its longer axis.
    Steps Begin(bool backwards, int length)
    {
        int phase = (backwards ? m_period - m_start - length : m_start) % m_period;
        if (phase < 0)
            phase += m_period;
        m_start = (m_start + length) % m_period;
        return {m_on[backwards ? 1 : 0].data(), m_period, phase};
    }

private:
    // Rows of a column marked from one look-up run.
    static constexpr int MarkedRows = 256;

    // Forward and reversed: 0xff for each pixel of the pattern that is painted.
    std::array<std::array<quint8, MostDashPixels + MarkedRows>, 2> m_on{};
    int m_period = 0;
    int m_start = 0; // where the next segment starts in the pattern
};

// Paints segments between pixel centres as Qt's cosmetic stroker does with anti-aliasing: along
// the longer axis a pixel pair per step, the position in 16.16 fixed point, the ends at half
// coverage, each pixel blended as a span of its own.
class ThinLinePainter {
public:
    // rows: scratch of at least the image's height, for the rows a dashed column paints.
    ThinLinePainter(QImage& image, const QRect& clip, QRgb color, std::vector<quint8>& rows)
        : m_bits(reinterpret_cast<quint32*>(const_cast<uchar*>(image.constBits())))
        , m_stride(image.bytesPerLine() / int(sizeof(quint32)))
        , m_clip(clip)
        , m_color(color)
        , m_rows(rows)
    {
    }

    template <class Dashes>
    void Segment(QPoint from, QPoint to, Dashes& dashes)
    {
        const int dx = to.x() - from.x();
        const int dy = to.y() - from.y();
        if (std::abs(dx) < std::abs(dy)) {
            if (dy < 0)
                std::swap(from, to);
            Steps(from.y(), to.y(), from.x(), Increment(to.x() - from.x(), to.y() - from.y()),
                  dashes.Begin(dy < 0, std::abs(dy)),
                  [this](int along, int across, int c) { Blend(across, along, c); });
        } else {
            if (dx < 0)
                std::swap(from, to);
            Steps(from.x(), to.x(), from.y(), Increment(to.y() - from.y(), to.x() - from.x()),
                  dashes.Begin(dx < 0, std::abs(dx)),
                  [this](int along, int across, int c) { Blend(along, across, c); });
        }
    }

    // The segments between points of one column (2 to MostColumnPoints, no two neighbours
    // equal), in order: each pixel between the column's highest and lowest point that is no
    // point's pixel is inside the segments that reach it and ends fully covered when one of them
    // paints it, so it is filled once; the points' own pixels take every segment's share in turn.
    template <class Dashes>
    void Column(const QPoint* points, std::size_t count, Dashes& dashes)
    {
        const int x = points[0].x();
        int top = points[0].y();
        int bottom = top;
        for (std::size_t i = 1; i < count; ++i) {
            top = std::min(top, points[i].y());
            bottom = std::max(bottom, points[i].y());
        }
        const bool visible = x >= m_clip.left() && x <= m_clip.right();
        if constexpr (!Dashes::Solid)
            MarkDashes(points, count, top, bottom, visible, dashes);
        if (!visible)
            return;
        std::array<quint32, MostColumnPoints> before{};
        for (std::size_t i = 0; i < count; ++i)
            if (Visible(points[i].y()))
                before[i] = *Pixel(x, points[i].y());
        const int last = std::min(bottom - 1, m_clip.bottom());
        for (int y = std::max(top + 1, m_clip.top()); y <= last; ++y)
            if (Dashes::Solid || m_rows[y - top] != 0)
                *Pixel(x, y) = m_color;
        for (std::size_t i = 0; i < count; ++i) {
            const int y = points[i].y();
            if (!Visible(y))
                continue;
            quint32 pixel = before[i];
            for (std::size_t s = 1; s < count; ++s) {
                const int low = std::min(points[s - 1].y(), points[s].y());
                const int high = std::max(points[s - 1].y(), points[s].y());
                const bool painted = Dashes::Solid || ((m_rows[y - top] >> (s - 1)) & 1) != 0;
                if (y < low || y > high || !painted)
                    continue;
                pixel = (y == low || y == high) ? BlendOpaque(m_color, EndCoverage, pixel)
                                                : m_color;
            }
            *Pixel(x, y) = pixel;
        }
    }

private:
    // Row y - top of m_rows gets bit s - 1 where the column's segment s paints, its dashes stepped
    // from its upper or lower end as it runs down or up.
    template <class Dashes>
    void MarkDashes(const QPoint* points, std::size_t count, int top, int bottom, bool visible,
                    Dashes& dashes)
    {
        if (visible)
            std::fill_n(m_rows.begin(), bottom - top + 1, quint8(0));
        for (std::size_t s = 1; s < count; ++s) {
            const int low = std::min(points[s - 1].y(), points[s].y());
            const int high = std::max(points[s - 1].y(), points[s].y());
            auto steps = dashes.Begin(points[s].y() < points[s - 1].y(), high - low);
            if (!visible)
                continue;
            steps.Mark(m_rows.data() + (low - top), high - low + 1, quint8(1U << (s - 1)));
        }
    }

    // The 16.16 step across per pixel along, truncated as the stroker divides.
    static int Increment(int across, int along)
    {
        return int((std::int64_t(across) << 16) / along);
    }

    // From pixel centre `start` to `end` along the longer axis (start < end), beginning across at
    // `across`; plot(along, across, coverage) for the pixel pair of each step the dashes paint.
    template <class Dashes, class Plot>
    static void Steps(int start, int end, int across, int increment, Dashes dashes, Plot&& plot)
    {
        int position = across * (1 << 16);
        const auto pair = [&](int along, int share) {
            if (!dashes.On())
                return;
            const int fraction = (position >> 8) & 0xff;
            plot(along, position >> 16, ((255 - fraction) * share) >> 6);
            plot(along, (position >> 16) + 1, (fraction * share) >> 6);
        };
        pair(start, 32);
        for (int along = start + 1; along < end; ++along) {
            dashes.Next();
            position += increment;
            pair(along, 64);
        }
        dashes.Next();
        position += increment;
        pair(end, 32);
    }

    bool Visible(int y) const { return y >= m_clip.top() && y <= m_clip.bottom(); }

    quint32* Pixel(int x, int y) const { return m_bits + std::ptrdiff_t(y) * m_stride + x; }

    void Blend(int x, int y, int coverage)
    {
        if (coverage == 0 || x < m_clip.left() || x > m_clip.right() || !Visible(y))
            return;
        quint32* pixel = Pixel(x, y);
        *pixel = coverage >= 255 ? m_color : BlendOpaque(m_color, quint32(coverage), *pixel);
    }

    quint32* m_bits;
    int m_stride;
    QRect m_clip;
    quint32 m_color;
    std::vector<quint8>& m_rows;
};

// The polyline's segments in order, each column's run of vertical segments at once.
template <class Dashes>
void DrawSegments(ThinLinePainter& line, const std::vector<QPoint>& pixels, Dashes& dashes)
{
    std::size_t i = 0;
    while (i + 1 < pixels.size()) {
        std::size_t end = i + 1;
        if (pixels[end].x() == pixels[i].x()) {
            while (end + 1 < pixels.size() && end + 1 - i < MostColumnPoints
                   && pixels[end + 1].x() == pixels[i].x())
                ++end;
            line.Column(&pixels[i], end - i + 1, dashes);
        } else {
            line.Segment(pixels[i], pixels[end], dashes);
        }
        i = end;
    }
}

} // namespace

bool DrawThinPolyline(QPainter& painter, const QPen& pen, const QPointF* points, int count)
{
    QImage* image = imagepainting::PaintedImage(painter, pen, imagepainting::PenDashes::Allowed);
    if (points == nullptr || count < 2 || image == nullptr || pen.widthF() != 1.0)
        return false;
    const bool dashed = pen.style() != Qt::SolidLine;
    DashedLine dashes;
    if (dashed && !dashes.Set(pen))
        return false;
    const QRegion clip = imagepainting::DeviceClip(painter, *image);
    if (clip.rectCount() > 1)
        return false;

    // The points in device pixels, each on a pixel's centre inside the image, where the stroker
    // neither clips nor rounds; it leaves out segments of no length.
    thread_local std::vector<QPoint> pixels;
    pixels.clear();
    const QTransform world = painter.worldTransform();
    const QRect bounds = image->rect();
    if (bounds.width() > MostPixels || bounds.height() > MostPixels)
        return false;
    for (int i = 0; i < count; ++i) {
        const qreal x = points[i].x() + world.dx() - 0.5;
        const qreal y = points[i].y() + world.dy() - 0.5;
        if (x != std::floor(x) || y != std::floor(y) || x < 0 || y < 0 || x >= bounds.width()
            || y >= bounds.height())
            return false;
        const QPoint p{int(x), int(y)};
        if (pixels.empty() || p != pixels.back())
            pixels.push_back(p);
    }
    if (pixels.size() < 2)
        return false;
    if (clip.isEmpty())
        return true;

    thread_local std::vector<quint8> rows;
    rows.resize(std::size_t(bounds.height()));
    ThinLinePainter line(*image, clip.boundingRect(), pen.color().rgba(), rows);
    if (dashed) {
        DrawSegments(line, pixels, dashes);
    } else {
        SolidLine solid;
        DrawSegments(line, pixels, solid);
    }
    return true;
}
