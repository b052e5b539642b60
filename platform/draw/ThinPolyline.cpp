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

// Paints segments between pixel centres as Qt's cosmetic stroker does with anti-aliasing: along
// the longer axis a pixel pair per step, the position in 16.16 fixed point, the ends at half
// coverage, each pixel blended as a span of its own.
class ThinLinePainter {
public:
    ThinLinePainter(QImage& image, const QRect& clip, QRgb color)
        : m_bits(reinterpret_cast<quint32*>(const_cast<uchar*>(image.constBits())))
        , m_stride(image.bytesPerLine() / int(sizeof(quint32)))
        , m_clip(clip)
        , m_color(color)
    {
    }

    void Segment(QPoint from, QPoint to)
    {
        const int dx = to.x() - from.x();
        const int dy = to.y() - from.y();
        if (std::abs(dx) < std::abs(dy)) {
            if (dy < 0)
                std::swap(from, to);
            Steps(from.y(), to.y(), from.x(), Increment(to.x() - from.x(), to.y() - from.y()),
                  [this](int along, int across, int c) { Blend(across, along, c); });
        } else {
            if (dx < 0)
                std::swap(from, to);
            Steps(from.x(), to.x(), from.y(), Increment(to.y() - from.y(), to.x() - from.x()),
                  [this](int along, int across, int c) { Blend(along, across, c); });
        }
    }

    // The segments between points of one column (2 to MostColumnPoints, no two neighbours
    // equal), in order: each pixel between the column's highest and lowest point that is no
    // point's pixel is inside a segment and ends fully covered, so it is filled once; the points'
    // own pixels take every segment's share in turn.
    void Column(const QPoint* points, std::size_t count)
    {
        const int x = points[0].x();
        if (x < m_clip.left() || x > m_clip.right())
            return;
        int top = points[0].y();
        int bottom = top;
        std::array<quint32, MostColumnPoints> before{};
        for (std::size_t i = 0; i < count; ++i) {
            const int y = points[i].y();
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            if (Visible(y))
                before[i] = *Pixel(x, y);
        }
        const int last = std::min(bottom - 1, m_clip.bottom());
        for (int y = std::max(top + 1, m_clip.top()); y <= last; ++y)
            *Pixel(x, y) = m_color;
        for (std::size_t i = 0; i < count; ++i) {
            const int y = points[i].y();
            if (!Visible(y))
                continue;
            quint32 pixel = before[i];
            for (std::size_t s = 1; s < count; ++s) {
                const int low = std::min(points[s - 1].y(), points[s].y());
                const int high = std::max(points[s - 1].y(), points[s].y());
                if (y == low || y == high)
                    pixel = BlendOpaque(m_color, EndCoverage, pixel);
                else if (y > low && y < high)
                    pixel = m_color;
            }
            *Pixel(x, y) = pixel;
        }
    }

private:
    // The 16.16 step across per pixel along, truncated as the stroker divides.
    static int Increment(int across, int along)
    {
        return int((std::int64_t(across) << 16) / along);
    }

    // From pixel centre `start` to `end` along the longer axis (start < end), beginning across at
    // `across`; plot(along, across, coverage) for the pixel pair of each step.
    template <class Plot>
    static void Steps(int start, int end, int across, int increment, Plot&& plot)
    {
        int position = across * (1 << 16);
        const auto pair = [&](int along, int share) {
            const int fraction = (position >> 8) & 0xff;
            plot(along, position >> 16, ((255 - fraction) * share) >> 6);
            plot(along, (position >> 16) + 1, (fraction * share) >> 6);
        };
        pair(start, 32);
        for (int along = start + 1; along < end; ++along) {
            position += increment;
            pair(along, 64);
        }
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
};

} // namespace

bool DrawThinPolyline(QPainter& painter, const QPen& pen, const QPointF* points, int count)
{
    QImage* image = imagepainting::PaintedImage(painter, pen);
    if (points == nullptr || count < 2 || image == nullptr || pen.widthF() != 1.0)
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

    ThinLinePainter line(*image, clip.boundingRect(), pen.color().rgba());
    std::size_t i = 0;
    while (i + 1 < pixels.size()) {
        std::size_t end = i + 1;
        if (pixels[end].x() == pixels[i].x()) {
            while (end + 1 < pixels.size() && end + 1 - i < MostColumnPoints
                   && pixels[end + 1].x() == pixels[i].x())
                ++end;
            line.Column(&pixels[i], end - i + 1);
        } else {
            line.Segment(pixels[i], pixels[end]);
        }
        i = end;
    }
    return true;
}
