#include "platform/draw/WidePolyline.h"

#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QRegion>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Width = 160;
constexpr int Height = 120;

using Runs = std::vector<QPolygonF>;

QPen LinePen(qreal width, const QColor& color = QColor(230, 40, 20))
{
    QPen pen(color);
    pen.setWidthF(width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::BevelJoin);
    return pen;
}

// A channel plot cut down to at most four points a column (entry, top, bottom, exit, with the
// repeats the reducer leaves when the entry is the top), over noise and a slope.
QPolygonF ColumnRuns(int seed, int first, int columns, int spread)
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

QPolygonF Points(std::initializer_list<QPointF> points)
{
    return QPolygonF(QList<QPointF>(points));
}

struct Shape {
    const char* name;
    Runs runs;
};

std::vector<Shape> Shapes()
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
        {"steep", {steep}},
        {"flat", {flat}},
        {"gaps", {ColumnRuns(3, 2, 30, 8), Points({{40, 70}, {41, 70}}), ColumnRuns(4, 45, 30, 8),
                  ColumnRuns(5, 80, 1, 6)}},
        {"spikes and turns",
         {Points({{30, 100}, {30, 10}, {30, 110}, {31, 60}, {32, 61}, {32, 61}, {60, 5},
                  {61, 115}, {150, 114}, {70, 20}, {72, 22}})}},
        {"across the edges", {Points({{-300, -40}, {80, 60}, {500, 200}, {10, 130}})}},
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

std::vector<Placement> Placements()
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

QImage Ground(QImage::Format format)
{
    QImage image(Width, Height, format);
    image.fill(format == QImage::Format_RGB32 ? QColor(20, 40, 60) : QColor(Qt::transparent));
    // Something under the line, so that blending shows.
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, Width / 2, Height / 3), QColor(200, 200, 120));
    return image;
}

// Paints every run with one of the two paths on a fresh picture.
QImage Paint(const Placement& setup, const Runs& runs, const QPen& pen, bool fast)
{
    QImage image = Ground(setup.format);
    QPainter painter(&image);
    painter.translate(setup.clipTranslation);
    if (!setup.clip.isEmpty())
        painter.setClipRegion(setup.clip);
    painter.translate(setup.translation);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(pen);
    for (const QPolygonF& run : runs) {
        if (fast)
            EXPECT_TRUE(DrawWidePolyline(painter, pen, run.constData(), int(run.size())));
        else
            painter.drawPolyline(run);
    }
    return image;
}

// "" when both pictures are the same; else the count of differing pixels and the first one.
std::string Difference(const QImage& expected, const QImage& actual)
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

TEST(WidePolyline, PaintsThePixelsOfQPaintersStroker)
{
    for (const qreal width : {2.0, 3.0, 4.0, 5.0, 2.5})
        for (const Shape& shape : Shapes())
            for (const Placement& setup : Placements()) {
                const QPen pen = LinePen(width);
                const QImage expected = Paint(setup, shape.runs, pen, false);
                const QImage actual = Paint(setup, shape.runs, pen, true);
                const std::string difference = Difference(expected, actual);
                EXPECT_EQ(difference, "")
                    << "width " << width << ", " << shape.name << ", " << setup.name;
                if (!difference.empty()) {
                    const QString name = QStringLiteral("wide-polyline-%1-%2-%3").arg(width).arg(
                        shape.name, setup.name);
                    KeepPictureForReview(expected, name + QStringLiteral("-qt.png"));
                    KeepPictureForReview(actual, name + QStringLiteral("-fast.png"));
                }
            }
}

TEST(WidePolyline, LeavesEverythingElseToQPainter)
{
    const QPolygonF line = ColumnRuns(6, 10, 40, 12);
    const struct {
        const char* name;
        std::function<void(QPainter&, QPen&)> change;
        QPolygonF points;
        QImage::Format format;
    } cases[] = {
        {"one-pixel pen", [](QPainter&, QPen& pen) { pen.setWidthF(1); }, line,
         QImage::Format_RGB32},
        {"dashes", [](QPainter&, QPen& pen) { pen.setDashPattern({3, 1}); }, line,
         QImage::Format_RGB32},
        {"round joins", [](QPainter&, QPen& pen) { pen.setJoinStyle(Qt::RoundJoin); }, line,
         QImage::Format_RGB32},
        {"miter joins", [](QPainter&, QPen& pen) { pen.setJoinStyle(Qt::MiterJoin); }, line,
         QImage::Format_RGB32},
        {"square caps", [](QPainter&, QPen& pen) { pen.setCapStyle(Qt::SquareCap); }, line,
         QImage::Format_RGB32},
        {"see-through colour", [](QPainter&, QPen& pen) { pen.setColor(QColor(0, 0, 255, 128)); },
         line, QImage::Format_RGB32},
        {"cosmetic pen", [](QPainter&, QPen& pen) { pen.setCosmetic(true); }, line,
         QImage::Format_RGB32},
        {"no anti-aliasing",
         [](QPainter& painter, QPen&) { painter.setRenderHint(QPainter::Antialiasing, false); },
         line, QImage::Format_RGB32},
        {"scaled", [](QPainter& painter, QPen&) { painter.scale(2, 2); }, line,
         QImage::Format_RGB32},
        {"half opacity", [](QPainter& painter, QPen&) { painter.setOpacity(0.5); }, line,
         QImage::Format_RGB32},
        {"multiply",
         [](QPainter& painter, QPen&) {
             painter.setCompositionMode(QPainter::CompositionMode_Multiply);
         },
         line, QImage::Format_RGB32},
        {"unpremultiplied image", [](QPainter&, QPen&) {}, line, QImage::Format_ARGB32},
        {"closed", [](QPainter&, QPen&) {}, Points({{10, 10}, {50, 40}, {20, 60}, {10, 10}}),
         QImage::Format_RGB32},
        {"one point", [](QPainter&, QPen&) {}, Points({{10, 10}, {10, 10}}), QImage::Format_RGB32},
        {"far away", [](QPainter&, QPen&) {}, Points({{10, 10}, {50, 1e6}}), QImage::Format_RGB32},
    };
    for (const auto& c : cases) {
        QImage image(Width, Height, c.format);
        image.fill(Qt::white);
        const QImage before = image;
        QPainter painter(&image);
        painter.translate(0.5, 0.5);
        painter.setRenderHint(QPainter::Antialiasing, true);
        QPen pen = LinePen(3);
        c.change(painter, pen);
        EXPECT_FALSE(DrawWidePolyline(painter, pen, c.points.constData(), int(c.points.size())))
            << c.name;
        painter.end();
        EXPECT_EQ(image, before) << c.name;
    }
}

} // namespace
