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

// Polylines whose dash pattern carries over from segment to segment in every direction: odd and
// even lengths along each axis and diagonal, forwards and backwards, and long runs up and down.
std::vector<Shape> DashShapes()
{
    QPolygonF turns;
    QPointF at(40, 60);
    const QPointF steps[] = {{7, 0}, {0, 5}, {-4, 0}, {0, -9}, {6, 6},  {-5, 5}, {-3, -3},
                             {8, -2}, {1, 9}, {-2, -7}, {11, 4}, {0, 1}, {1, 0},  {-6, -5}};
    turns << at;
    for (int round = 0; round < 3; ++round)
        for (const QPointF& step : steps)
            turns << (at += step);
    return {
        {"turns", {turns}},
        {"long runs up and down",
         {Points({{20, Bottom}, {20, Top}, {21, 90}, {21, 11}, {22, 12}, {22, 103}, {23, 50}})}},
        {"closed", {Points({{30, 30}, {90, 35}, {60, 80}, {30, 30}})}},
    };
}

std::string Name(const char* shape, const Placement& setup)
{
    return std::string(shape) + ", " + setup.name;
}

// Compares the pen's picture of the shape straight into the image with QPainter's; taken: the
// drawer must take every run.
void ComparePictures(const char* penName, const QPen& pen, const Shape& shape,
                     const Placement& setup, bool taken)
{
    QImage expected;
    QImage actual;
    Paint(setup, shape.runs, pen, nullptr, expected);
    const bool took = Paint(setup, shape.runs, pen, DrawThinPolyline, actual);
    const std::string name = std::string(penName) + ", " + Name(shape.name, setup);
    if (taken) {
        EXPECT_TRUE(took) << name;
    }
    const std::string difference = Difference(expected, actual);
    EXPECT_EQ(difference, "") << name;
    if (!difference.empty()) {
        const QString file =
            QStringLiteral("thin-polyline-%1-%2-%3").arg(penName, shape.name, setup.name);
        KeepPictureForReview(expected, file + QStringLiteral("-qt.png"));
        KeepPictureForReview(actual, file + QStringLiteral("-fast.png"));
    }
}

TEST(ThinPolyline, PaintsThePixelsOfQPaintersCosmeticStroker)
{
    const QPen pen = LinePen(1.0);
    for (const Placement& setup : Placements()) {
        for (const Shape& shape : ThinShapes())
            ComparePictures("solid", pen, shape, setup, setup.clip.rectCount() <= 1);
        // Points beyond the image are left to QPainter, the runs within it are not.
        for (const Shape& shape : Shapes())
            ComparePictures("solid", pen, shape, setup, false);
    }
}

TEST(ThinPolyline, PaintsTheDashesOfQPaintersCosmeticStroker)
{
    const auto dashed = [](std::initializer_list<qreal> pattern, qreal offset = 0) {
        QPen pen = LinePen(1.0, QColor(20, 60, 220));
        pen.setDashPattern(QList<qreal>(pattern));
        pen.setDashOffset(offset);
        return pen;
    };
    const auto styled = [](Qt::PenStyle style) {
        QPen pen = LinePen(1.0);
        pen.setStyle(style);
        return pen;
    };
    const struct {
        const char* name;
        QPen pen;
    } pens[] = {
        {"dash", dashed({3, 1})},
        {"dot", dashed({1, 1})},
        {"dash dot", dashed({3, 1, 1, 1})},
        {"dash dot dot", dashed({3, 1, 1, 1, 1, 1})},
        {"dash from an offset", dashed({5, 2, 1, 3}, 4)},
        {"Qt's dot line", styled(Qt::DotLine)},
    };
    std::vector<Shape> shapes = ThinShapes();
    for (Shape& shape : DashShapes())
        shapes.push_back(std::move(shape));
    for (const auto& p : pens)
        for (const Placement& setup : Placements())
            for (const Shape& shape : shapes)
                ComparePictures(p.name, p.pen, shape, setup, setup.clip.rectCount() <= 1);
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
        {"dashes of half pixels", [](QPainter&, QPen& pen) { pen.setDashPattern({1.5, 0.5}); },
         line},
        {"dashes from half a pixel",
         [](QPainter&, QPen& pen) {
             pen.setDashPattern({3, 1});
             pen.setDashOffset(0.5);
         },
         line},
        {"dashes repeating over 300 pixels",
         [](QPainter&, QPen& pen) { pen.setDashPattern({200, 100}); }, line},
        {"no line", [](QPainter&, QPen& pen) { pen.setStyle(Qt::NoPen); }, line},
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
