/*
 * Checks how the highlight effect paints two time spans onto a graph: a page band and a band of
 * visible rows, each tinted and outlined by a one-pixel frame, with the visible band drawn over
 * the page band. The fixture builds a graph with a time axis and a left Y axis and paints it once
 * without the effect as the reference picture, then attaches the effect. Each test sets span
 * times, repaints, and compares pixels with the reference. Span ends become columns through the
 * axis' own scale and are clamped to the axis' extent. Nothing is drawn when an axis is missing or
 * when no graph adopted the effect.
 */
#include "app/shell/EffHighlightArea.h"

#include "core/graph/Axis.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/GraphFrame.h"
#include "core/graph/PixelMath.h"
#include "core/graph/ScrollBar.h"
#include "platform/draw/CDC.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <memory>

namespace {

// The graph area and the painted images share this size, so graph pixel coordinates and image
// coordinates coincide.
constexpr int kWidth = 320;
constexpr int kHeight = 200;
// The effect's default frame colours; pixels are compared with them exactly.
const QColor kPage(125, 162, 206);
const QColor kVisible(199, 223, 252);

// 20 % of the way from the pixel towards the page colour, as the bands tint.
QColor Tinted(const QColor& c)
{
    // Rounds to the nearest integer: a channel of 255 moving towards 206 gives lround(245.2) =
    // 245, and 0 moving towards 125 gives 25.
    const auto mix = [](int from, int to) { return int(std::lround(from + (to - from) * 0.2)); };
    return QColor(mix(c.red(), kPage.red()), mix(c.green(), kPage.green()), mix(c.blue(), kPage.blue()));
}

// A plain graph with a time axis over 0 .. 1000 s and a left Y axis, the highlight in its back
// effect layer.
class EffHighlightAreaTest : public ::testing::Test {
protected:
    EffHighlightAreaTest()
    {
        graph->SetFactory(factory);
        graph->Create(nullptr);
        graph->SetArea(0, 0, kWidth, kHeight);
        time = factory->CreateAxisTime();
        left = factory->CreateAxisY1();
        graph->GetAxes()->AddAxis(0, time);
        graph->GetAxes()->AddAxis(0, left);
        time->SetRange(0.0, 1000.0);
        left->SetRange(0.0, 10.0);
        // Layout runs after the axes and ranges are set, so the origins and scales that Column,
        // Top and Bottom read are computed.
        graph->Layout(1);
        // The reference is painted before SetBackEffect, so it shows the graph without any
        // highlight.
        plain = Paint();
        graph->SetBackEffect(highlight);
    }

    QImage Paint() const
    {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        // The fill is gray, so pixels the graph leaves untouched are equal in the reference and in
        // every tested paint.
        image.fill(Qt::gray);
        QPainter painter(&image);
        {
            // The inner scope ends the device context while the painter still exists and before
            // the image is returned.
            CDC dc(&painter);
            graph->Paint(&dc);
        }
        return image;
    }

    // The graph column of a time, as the plot places it.
    int Column(double t) const
    {
        // This is the same ValueToPixel call on the scroll bar's display minimum and the axis
        // scale, so the test's columns match where the plot puts a time.
        return time->GetOriginX()
             + vngGraph::PixelMath::ValueToPixel(t, time->GetScrollBar()->GetDisplayMin(), time->GetScale());
    }
    // Top and Bottom shift the frame area's rows by the left axis' Y origin; Bottom is used as an
    // exclusive end.
    int Top() const { return left->GetOriginY() + graph->GetFrame()->GetArea().top; }
    int Bottom() const { return left->GetOriginY() + graph->GetFrame()->GetArea().bottom; }

    // Columns x1 .. x2 - 1 of the frame's rows are tinted (black kept), the outermost rows and
    // columns framed in `frame`, everything else as in the plain picture. A band of width 0
    // expects the plain picture.
    void ExpectBand(const QImage& image, int x1, int x2, const QColor& frame) const
    {
        // Every mismatching pixel is counted, but only the first five are reported, so one wrong
        // band does not flood the output.
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const QColor before = plain.pixelColor(x, y);
                QColor expected = before;
                // When x1 == x2 no column passes this test, so a zero-width band expects the
                // reference picture unchanged.
                if (x >= x1 && x < x2 && y >= Top() && y < Bottom()) {
                    const bool edge = x == x1 || x == x2 - 1 || y == Top() || y == Bottom() - 1;
                    // Edge pixels take the frame colour outright; black pixels inside stay black;
                    // all other pixels are one Tinted step away from the reference.
                    expected = edge ? frame : before == Qt::black ? before : Tinted(before);
                }
                if (image.pixelColor(x, y) != expected && wrong++ < 5)
                    ADD_FAILURE() << "(" << x << ", " << y << ") " << image.pixelColor(x, y).name().toStdString()
                                  << " expected " << expected.name().toStdString();
            }
        EXPECT_EQ(wrong, 0);
    }

    // Each test builds its own factory, graph and effect, so span settings never carry over
    // between tests.
    std::shared_ptr<vngGraph::GraphFactory> factory = std::make_shared<vngGraph::GraphFactory>();
    std::shared_ptr<vngGraph::Graph> graph = std::make_shared<vngGraph::Graph>();
    std::shared_ptr<vngGraph::Axis> time, left;
    std::shared_ptr<EffHighlightArea> highlight = std::make_shared<EffHighlightArea>();
    QImage plain;
};

TEST_F(EffHighlightAreaTest, StartsWithZeroTimesInItsColoursAndSpansLeftOfTheViewDrawNothing)
{
    EXPECT_EQ(highlight->pageFirst, 0.0);
    EXPECT_EQ(highlight->visibleLast, 0.0);
    EXPECT_EQ(highlight->pageFrame.GetFrameColor(), RGB(125, 162, 206));
    EXPECT_EQ(highlight->pageFrame.GetFrameWidth(), 1);
    EXPECT_EQ(highlight->pageFrame.GetBackColor1(), CLR_NONE);
    EXPECT_EQ(highlight->visibleFrame.GetFrameColor(), RGB(199, 223, 252));
    EXPECT_EQ(highlight->visibleLine.GetColor(), RGB(199, 223, 252));
    // -1 lies left of the 0 .. 1000 view; the picture must equal the reference with both spans as
    // they now stand.
    highlight->visibleFirst = highlight->visibleLast = -1.0;
    ExpectBand(Paint(), 0, 0, kPage);
}

TEST_F(EffHighlightAreaTest, PageBandIsTintedAndFramed)
{
    highlight->pageFirst = 600.0;
    highlight->pageLast = 200.0;  // either order
    highlight->visibleFirst = highlight->visibleLast = 5000.0;  // right of the view: nothing
    const QImage image = Paint();
    KeepPictureForReview(image, QStringLiteral("highlight-page.png"));
    // The band covers the columns from 200 to 600 whichever way round its ends were given, and is
    // framed in the page colour.
    ExpectBand(image, Column(200.0), Column(600.0), kPage);
}

TEST_F(EffHighlightAreaTest, VisibleRowsOverThePageAreTintedTwiceAndFramedOnTop)
{
    highlight->pageFirst = 200.0;
    highlight->pageLast = 600.0;
    highlight->visibleFirst = 300.0;
    highlight->visibleLast = 400.0;
    const QImage image = Paint();
    KeepPictureForReview(image, QStringLiteral("highlight-page-and-visible.png"));
    // The middle of the visible band lies inside both bands, so it is tinted twice.
    const int x = (Column(300.0) + Column(400.0)) / 2;
    const int y = (Top() + Bottom()) / 2;
    EXPECT_EQ(image.pixelColor(x, y), Tinted(Tinted(plain.pixelColor(x, y))));
    EXPECT_EQ(image.pixelColor(Column(300.0), y), kVisible);
    // Column(400) - 1 is the last column of the visible band, because the band's right end is
    // exclusive.
    EXPECT_EQ(image.pixelColor(Column(400.0) - 1, y), kVisible);
    // 250 lies inside the page band but left of the visible band, so this pixel gets one tint.
    EXPECT_EQ(image.pixelColor(Column(250.0), y), Tinted(plain.pixelColor(Column(250.0), y)));
    EXPECT_EQ(image.pixelColor(Column(200.0), y), kPage);

    // All rows of the page in view: the visible-rows frame covers the page frame.
    highlight->visibleFirst = 200.0;
    highlight->visibleLast = 600.0;
    const QImage same = Paint();
    // With both spans equal, the visible frame is drawn after the page frame and wins at both
    // edges.
    EXPECT_EQ(same.pixelColor(Column(200.0), y), kVisible);
    EXPECT_EQ(same.pixelColor(Column(600.0) - 1, y), kVisible);
    EXPECT_EQ(same.pixelColor(Column(400.0), y), Tinted(Tinted(plain.pixelColor(Column(400.0), y))));
}

TEST_F(EffHighlightAreaTest, OneVisibleRowIsAOnePixelLine)
{
    // A visible span of zero length still draws one column, at Column(500), from Top to Bottom -
    // 1.
    highlight->visibleFirst = highlight->visibleLast = 500.0;
    const QImage image = Paint();
    const int x = Column(500.0);
    for (int y = Top(); y < Bottom(); ++y)
        ASSERT_EQ(image.pixelColor(x, y), kVisible) << y;
    // Bottom itself and the neighbouring columns stay unchanged, so the line is exactly one pixel
    // wide and stops at the frame area's last row.
    EXPECT_EQ(image.pixelColor(x, Bottom()), plain.pixelColor(x, Bottom()));
    EXPECT_EQ(image.pixelColor(x - 1, Top() + 5), plain.pixelColor(x - 1, Top() + 5));
    EXPECT_EQ(image.pixelColor(x + 1, Top() + 5), plain.pixelColor(x + 1, Top() + 5));
}

TEST_F(EffHighlightAreaTest, SpansOutsideTheViewAreClampedToTheAxis)
{
    time->SetDisplayRange(400.0, 600.0);
    graph->Layout(1);
    // After the zoom the reference is repainted with the effect detached, because the
    // constructor's reference belongs to the old display range.
    plain = [&] {
        graph->SetBackEffect(nullptr);
        const QImage image = Paint();
        graph->SetBackEffect(highlight);
        return image;
    }();
    const int axisLeft = time->GetOriginX();
    // The axis' own extent; a clamped band starts or ends here instead of at a column outside the
    // view.
    const int axisRight = axisLeft + time->GetLength();

    highlight->pageFirst = 100.0;  // starts left of the view: the remainder from the axis' start
    highlight->pageLast = 450.0;
    // 100 lies left of the 400 .. 600 view, so the band begins at the axis origin and ends at
    // Column(450).
    ExpectBand(Paint(), axisLeft, Column(450.0), kPage);

    highlight->pageFirst = 100.0;  // wholly left of the view: nothing
    highlight->pageLast = 300.0;
    // Both ends lie left of the view, so nothing is drawn, not even a thin band at the axis edge.
    ExpectBand(Paint(), 0, 0, kPage);

    highlight->pageFirst = 0.0;  // over the whole view: the whole axis
    highlight->pageLast = 1000.0;
    ExpectBand(Paint(), axisLeft, axisRight, kPage);
}

TEST_F(EffHighlightAreaTest, PageFarFromTheViewAtMillisecondZoomIsClampedNotWrapped)
{
    const double t0 = 1.7e9;  // seconds of 2023
    // A 400-day range seen through a 5 ms window; the ends checked below must land on the axis
    // edges rather than wrap into the view.
    time->SetRange(t0, t0 + 400.0 * 86400.0);
    time->SetDisplayRange(t0 + 200.0 * 86400.0, t0 + 200.0 * 86400.0 + 0.005);  // 5 ms
    graph->Layout(1);
    plain = [&] {
        graph->SetBackEffect(nullptr);
        const QImage image = Paint();
        graph->SetBackEffect(highlight);
        return image;
    }();
    const int axisLeft = time->GetOriginX();
    const int axisRight = axisLeft + time->GetLength();

    // Days from the view on both sides: billions of pixels away.
    highlight->pageFirst = t0;
    highlight->pageLast = t0 + 400.0 * 86400.0;
    ExpectBand(Paint(), axisLeft, axisRight, kPage);

    highlight->pageFirst = t0;
    highlight->pageLast = t0 + 86400.0;
    highlight->visibleFirst = highlight->visibleLast = t0 + 399.0 * 86400.0;
    // The page lies wholly left and the visible line wholly right of the 200-day view, so nothing
    // is drawn.
    ExpectBand(Paint(), 0, 0, kPage);
}

TEST_F(EffHighlightAreaTest, GraphWithoutATimeAxisOrALeftAxisDrawsNothing)
{
    highlight->pageFirst = 200.0;
    highlight->pageLast = 600.0;
    // The reference is repainted without the effect after the new layout, so only the effect's own
    // drawing is compared.
    graph->GetAxes()->RemoveAxis(left);
    graph->Layout(1);
    graph->SetBackEffect(nullptr);
    plain = Paint();
    graph->SetBackEffect(highlight);
    ExpectBand(Paint(), 0, 0, kPage);

    // An effect no graph adopted draws nothing either.
    EffHighlightArea loose;
    loose.pageLast = 600.0;
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CDC dc(&painter);
        loose.Draw(&dc);
    }
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
}

}  // namespace
