#pragma once

// Polylines and placements for comparing a polyline drawn straight into an image with
// QPainter's picture of it.

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QRegion>
#include <QString>

#include <algorithm>
#include <functional>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace polylinepictures {

inline constexpr int Width = 160;
inline constexpr int Height = 120;

using Runs = std::vector<QPolygonF>;

inline QPen LinePen(qreal width, const QColor& color = QColor(230, 40, 20))
{
    QPen pen(color);
    pen.setWidthF(width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::BevelJoin);
    return pen;
}

// A channel plot cut down to at most four points a column (entry, top, bottom, exit, with the
// repeats the reducer leaves when the entry is the top), over noise and a slope.
inline QPolygonF ColumnRuns(int seed, int first, int columns, int spread)
{
    std::mt19937 random{std::uint32_t(seed)};
    std::uniform_int_distribution<int> noise(-spread, spread);
    QPolygonF line;
    for (int x = first; x < first + columns; ++x) {
        const int mid = 60 + (x - first) / 3 - 20;
        const int entry = mid + noise(random);
        const int top = std::min(entry, mid - spread + noise(random) / 4);
        const int bottom = mid + spread - noise(random) / 4;
        line << QPointF(x, entry) << QPointF(x, top) << QPointF(x, bottom)
             << QPointF(x, mid + noise(random));
    }
    return line;
}

inline QPolygonF Points(std::initializer_list<QPointF> points)
{
    return QPolygonF(QList<QPointF>(points));
}

struct Shape {
    const char* name;
    Runs runs;
};

inline std::vector<Shape> Shapes()
{
    QPolygonF steep;
    for (int i = 0; i < 24; ++i)
        steep << QPointF(4 + i * 6, (i % 2) ? Height + 15 : -15);
    QPolygonF flat;
    for (int i = 0; i < 50; ++i)
        flat << QPointF(3 * i, 50 + (i / 7) % 3) << QPointF(3 * i + 2, 50 + (i / 7) % 3);
    return {
        {"column runs", {ColumnRuns(1, 5, 150, 25)}},
        {"dense column runs", {ColumnRuns(2, 20, 40, 55)}},
        // Drawn in strips side by side: edges crossing every strip, and others wholly left of
        // the later strips.
        {"column runs and a long return",
         {ColumnRuns(6, 5, 150, 20) << QPointF(150, 112) << QPointF(6, 9) << QPointF(154, 30)}},
        {"steep", {steep}},
        {"flat", {flat}},
        {"gaps", {ColumnRuns(3, 2, 30, 8), Points({{40, 70}, {41, 70}}), ColumnRuns(4, 45, 30, 8),
                  ColumnRuns(5, 80, 1, 6)}},
        {"spikes and turns",
         {Points({{30, 100}, {30, 10}, {30, 110}, {31, 60}, {32, 61}, {32, 61}, {60, 5},
                  {61, 115}, {150, 114}, {70, 20}, {72, 22}})}},
        {"across the edges", {Points({{-300, -40}, {80, 60}, {500, 200}, {10, 130}})}},
        // Into the clip at its top left corner: left of the clip, the rows inside the line
        // meet its edges only.
        {"into the top left corner", {Points({{-10, -10}, {40, 40}}), Points({{10, -10}, {60, 40}})}},
        {"sparse", {Points({{-8, 30}, {25, 95}, {71, 12}, {120, 118}, {170, 44}})}},
    };
}

// Where and how the polyline is drawn: the painter's clip, set under the first translation, then
// a second translation (a window origin and the drawer's half-pixel shift), and the image's
// format and ground.
struct Placement {
    const char* name;
    QPoint clipTranslation;
    QRegion clip; // empty: no clip
    QPointF translation;
    QImage::Format format;
};

inline std::vector<Placement> Placements()
{
    return {
        {"whole image", {}, QRegion(), {0.5, 0.5}, QImage::Format_RGB32},
        {"plot clip at an origin", {4, -3}, QRegion(8, 11, 130, 96), {-10.5, 12.5},
         QImage::Format_RGB32},
        {"two clip rectangles", {}, QRegion(0, 0, 70, 50) + QRegion(90, 30, 60, 80), {0.5, 0.5},
         QImage::Format_RGB32},
        {"transparent layer", {}, QRegion(5, 5, 150, 110), {3.5, -2.5},
         QImage::Format_ARGB32_Premultiplied},
    };
}

inline QImage Ground(QImage::Format format)
{
    QImage image(Width, Height, format);
    image.fill(format == QImage::Format_RGB32 ? QColor(20, 40, 60) : QColor(Qt::transparent));
    // Something under the line, so that blending shows.
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, Width / 2, Height / 3), QColor(200, 200, 120));
    return image;
}

// Draws a polyline straight into the painter's image, or answers false.
using FastDraw = bool (*)(QPainter&, const QPen&, const QPointF*, int);

// Paints every run on a fresh picture, with QPainter or (fast given) with fast where it takes the
// run and QPainter where not; answers whether fast took every run.
inline bool Paint(const Placement& setup, const Runs& runs, const QPen& pen, FastDraw fast,
                  QImage& image)
{
    image = Ground(setup.format);
    QPainter painter(&image);
    painter.translate(setup.clipTranslation);
    if (!setup.clip.isEmpty())
        painter.setClipRegion(setup.clip);
    painter.translate(setup.translation);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(pen);
    bool took = true;
    for (const QPolygonF& run : runs) {
        if (fast == nullptr || !fast(painter, pen, run.constData(), int(run.size()))) {
            took = false;
            painter.drawPolyline(run);
        }
    }
    return took;
}

// "" when both pictures are the same; else the count of differing pixels and the first one.
inline std::string Difference(const QImage& expected, const QImage& actual)
{
    int count = 0;
    std::string first;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (expected.pixel(x, y) != actual.pixel(x, y) && count++ == 0)
                first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + "): "
                        + QString::number(expected.pixel(x, y), 16).toStdString() + " expected, "
                        + QString::number(actual.pixel(x, y), 16).toStdString();
    return count == 0 ? "" : std::to_string(count) + " pixels differ;" + first;
}

// A change to the plain painter (anti-aliased, pixel centres on whole coordinates) and pen.
using PainterChange = std::function<void(QPainter&, QPen&)>;

// Whether fast, given a pen of the width after change, declines the points on a white image of
// the format and leaves the image as it was.
inline bool Declines(FastDraw fast, qreal width, const PainterChange& change,
                     const QPolygonF& points, QImage::Format format)
{
    QImage image(Width, Height, format);
    image.fill(Qt::white);
    const QImage before = image;
    QPainter painter(&image);
    painter.translate(0.5, 0.5);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen = LinePen(width);
    change(painter, pen);
    const bool declined = !fast(painter, pen, points.constData(), int(points.size()));
    painter.end();
    return declined && image == before;
}

} // namespace polylinepictures
