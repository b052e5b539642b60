#include "platform/draw/ThinPolyline.h"

#include "PolylinePictures.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPolygonF>

namespace {

using namespace polylinepictures;

// Every point of these lies on the image under each placement, so the straight path takes them.
constexpr int Left = 8;
constexpr int Right = 150;
constexpr int Top = 4;
constexpr int Bottom = 108;

// Columns of one to five points each at random heights over the whole picture, in the order the
// seed gives (not only entry, top, bottom, exit), now and then one pixel high or a single point.
QPolygonF TallColumns(int seed)
{
    std::mt19937 random{std::uint32_t(seed)};
    std::uniform_int_distribution<int> height(Top, Bottom);
    std::uniform_int_distribution<int> points(1, 5);
    QPolygonF line;
    for (int x = Left; x <= Right; ++x) {
        const int n = points(random);
        int y = height(random);
        for (int i = 0; i < n; ++i) {
            line << QPointF(x, y);
            y = (x % 7 == 0) ? y + 1 : height(random);
        }
    }
    return line;
}

// Each column one pixel high or a single point, a row up or down from the last.
QPolygonF OnePixelColumns()
{
    QPolygonF line;
    for (int x = Left; x <= Right; ++x) {
        const int y = 50 + (x / 3) % 4;
        line << QPointF(x, y);
        if (x % 2 == 0)
            line << QPointF(x, y + 1);
    }
    return line;
}

std::vector<Shape> ThinShapes()
{
    return {
        {"tall columns", {TallColumns(1)}},
        {"tall columns, another order", {TallColumns(2)}},
        {"one-pixel columns", {OnePixelColumns()}},
        {"up and down one column, long",
         {Points({{60, 10}, {60, 100}, {60, 20}, {60, 90}, {60, 30}, {60, 80}, {60, 40}, {60, 70},
                  {60, 45}, {60, 65}, {60, 50}, {61, 55}, {70, 54}, {70, 54}, {70, 20}})}},
        {"gaps",
         {TallColumns(3).mid(0, 40), Points({{90, 70}, {91, 70}}), Points({{95, 5}, {95, 100}}),
          TallColumns(4).mid(200, 60)}},
        {"shallow and steep",
         {Points({{Left, 60}, {Right, 70}, {100, Top}, {101, Bottom}, {Left, Bottom},
                  {Right, Top}})}},
    };
}

std::string Name(const char* shape, const Placement& setup)
{
    return std::string(shape) + ", " + setup.name;
}

TEST(ThinPolyline, PaintsThePixelsOfQPaintersCosmeticStroker)
{
    const QPen pen = LinePen(1.0);
    const auto compare = [&](const Shape& shape, const Placement& setup, bool taken) {
        QImage expected;
        QImage actual;
        Paint(setup, shape.runs, pen, nullptr, expected);
        const bool took = Paint(setup, shape.runs, pen, DrawThinPolyline, actual);
        if (taken)
            EXPECT_TRUE(took) << Name(shape.name, setup);
        const std::string difference = Difference(expected, actual);
        EXPECT_EQ(difference, "") << Name(shape.name, setup);
        if (!difference.empty()) {
            const QString name = QStringLiteral("thin-polyline-%1-%2").arg(shape.name, setup.name);
            KeepPictureForReview(expected, name + QStringLiteral("-qt.png"));
            KeepPictureForReview(actual, name + QStringLiteral("-fast.png"));
        }
    };
    for (const Placement& setup : Placements()) {
        for (const Shape& shape : ThinShapes())
            compare(shape, setup, setup.clip.rectCount() <= 1);
        // Points beyond the image are left to QPainter, the runs within it are not.
        for (const Shape& shape : Shapes())
            compare(shape, setup, false);
    }
}

TEST(ThinPolyline, LeavesEverythingElseToQPainter)
{
    const QPolygonF line = TallColumns(5);
    const struct {
        const char* name;
        PainterChange change;
        QPolygonF points;
    } cases[] = {
        {"two-pixel pen", [](QPainter&, QPen& pen) { pen.setWidthF(2); }, line},
        {"dashes", [](QPainter&, QPen& pen) { pen.setDashPattern({3, 1}); }, line},
        {"see-through colour", [](QPainter&, QPen& pen) { pen.setColor(QColor(0, 0, 255, 128)); },
         line},
        {"no anti-aliasing",
         [](QPainter& painter, QPen&) { painter.setRenderHint(QPainter::Antialiasing, false); },
         line},
        {"between pixel centres", [](QPainter& painter, QPen&) { painter.translate(0.25, 0); },
         line},
        {"two clip rectangles",
         [](QPainter& painter, QPen&) {
             painter.setClipRegion(QRegion(0, 0, 70, 50) + QRegion(90, 30, 60, 80));
         },
         line},
        {"a point beyond the image", [](QPainter&, QPen&) {},
         Points({{10, 10}, {50, 40}, {50, Height}})},
        {"far away", [](QPainter&, QPen&) {}, Points({{10, 10}, {50, 1e12}})},
        {"one point", [](QPainter&, QPen&) {}, Points({{10, 10}, {10, 10}})},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Declines(DrawThinPolyline, 1, c.change, c.points, QImage::Format_RGB32)) << c.name;
}

} // namespace
