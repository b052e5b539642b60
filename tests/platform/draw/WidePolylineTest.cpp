/*
 * Checks DrawWidePolyline against QPainter's own polyline stroking, pixel for pixel. Each test
 * paints the same line twice, once the usual way and once through DrawWidePolyline, and compares
 * the two images with Difference, whose empty result means they match. The setups it should draw
 * are crossed over widths, shapes and placements. The setups it must decline go through Declines,
 * one pen, painter, format or point change at a time.
 */
#include "platform/draw/WidePolyline.h"

#include "PolylinePictures.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <random>

namespace {

using namespace polylinepictures;

TEST(WidePolyline, PaintsThePixelsOfQPaintersStroker)
{
    // Whole and fractional widths: 2.5 checks a width that does not fall on a pixel boundary, not
    // only whole-pixel ones.
    for (const qreal width : {2.0, 3.0, 4.0, 5.0, 2.5})
        for (const Shape& shape : Shapes())
            for (const Placement& setup : Placements()) {
                const QPen pen = LinePen(width);
                QImage expected;
                QImage actual;
                // The picture painted with no fast drawer (nullptr) is the reference; the same
                // placement, runs and pen then go through DrawWidePolyline.
                Paint(setup, shape.runs, pen, nullptr, expected);
                // Paint's result must be true here, so DrawWidePolyline has to accept every width,
                // shape and placement in these loops rather than hand it back to QPainter.
                EXPECT_TRUE(Paint(setup, shape.runs, pen, DrawWidePolyline, actual));
                const std::string difference = Difference(expected, actual);
                EXPECT_EQ(difference, "")
                    << "width " << width << ", " << shape.name << ", " << setup.name;
                // Only failing combinations keep their two pictures, named by width, shape and
                // placement, so the -qt and -fast files of one case can be set side by side.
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
    // Each case makes one change from the plain setup that DrawWidePolyline is expected to leave
    // to QPainter: a pen or painter setting, an image format, or points such as a closed path, a
    // single repeated point or a coordinate far off the image.
    const struct {
        const char* name;
        PainterChange change;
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
    // Every case uses a 3-pixel pen, a width the first test requires it to draw, so a decline can
    // only come from the case's own change.
    for (const auto& c : cases)
        EXPECT_TRUE(Declines(DrawWidePolyline, 3, c.change, c.points, c.format)) << c.name;
}

// A long plot is outlined in many parts and filled in many strips, side by side on several
// threads: the parts meet and the strips start from the right heights.
TEST(WidePolyline, ALongPlotIsThePictureOfQPaintersStroker)
{
    QImage expected(700, 300, QImage::Format_RGB32);
    expected.fill(QColor(250, 250, 245));
    QImage actual = expected;
    QPolygonF line;
    // A fixed seed makes the noisy plot the same on every run, so a failing picture can be
    // reproduced.
    std::mt19937 random{7};
    std::normal_distribution<double> noise(0, 20);
    // Each column adds four points: near the curve, about 50 above it, about 50 below it and back
    // near it, so the line is a long run of short vertical strokes that overlap their neighbours.
    for (int x = 3; x < 695; ++x) {
        const double mid = 150 + 90 * std::sin(x / 70.0);
        line << QPointF(x, std::round(mid + noise(random)))
             << QPointF(x, std::round(mid - 50 + noise(random) / 3))
             << QPointF(x, std::round(mid + 50 + noise(random) / 3))
             << QPointF(x, std::round(mid + noise(random)));
    }
    // Edges across every strip.
    line << QPointF(690, 290) << QPointF(8, 12) << QPointF(694, 140);
    for (QImage* image : {&expected, &actual}) {
        QPainter painter(image);
        // The half-pixel shift puts whole coordinates on pixel centres; both images get the same
        // transform, hint and pen, so only the drawing call differs.
        painter.translate(0.5, 0.5);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const QPen pen = LinePen(3, QColor(20, 60, 200));
        painter.setPen(pen);
        if (image == &expected)
            painter.drawPolyline(line);
        else
            EXPECT_TRUE(DrawWidePolyline(painter, pen, line.constData(), int(line.size())));
    }
    EXPECT_EQ(Difference(expected, actual), "");
}

} // namespace
