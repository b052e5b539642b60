// The overlays of the states: the zoom band or rectangle, the insert rubber bands, the legend's
// docking bands, the channel's axis mark and the data pop-up with its placement and rows.

#include "core/graph/TestChannel.h"

#include "core/graph/Axis.h"
#include "core/graph/GdiDrawEllipse.h"
#include "core/graph/GdiDrawLine.h"
#include "core/graph/GdiDrawLineGraphGDIP.h"
#include "core/graph/LabelFormat.h"
#include "core/graph/ShapeDataPopup.h"
#include "core/graph/edit/GChEffect.h"
#include "core/graph/edit/GraphLegendEffectMove.h"
#include "core/graph/edit/GraphShapesEffectInsert.h"
#include "core/graph/edit/IdleStateEffectPopupValue.h"
#include "core/graph/edit/ZoomEffect.h"
#include "platform/draw/CDC.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

using namespace vngGraph;
using vngGraphTest::TestChannel;

namespace {

// Opaque white as QImage::pixel reports it for Format_RGB32, so comparing with it means nothing
// was painted at that pixel.
constexpr QRgb kWhite = 0xFFFFFFFF;

// Paints the effect (at its origin) on a white picture.
QImage Painted(Glyph& effect, int width = 300, int height = 200)
{
    // The image is filled white first, so any non-white pixel afterwards comes from the effect.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        // The CDC sits in its own block, so it is destroyed before the image is returned while the
        // painter still exists.
        CDC dc(&painter);
        // The layout comes before Paint because the effect's rectangles, bands and box positions
        // are computed there; an effect with stale geometry would paint in the wrong place.
        effect.LayoutIfStale(1);
        effect.Paint(&dc);
    }
    return image;
}

// Converts the COLORREF through ToQColor and compares rgb(), which includes alpha 0xFF as RGB32
// pixels do.
bool Is(const QImage& image, int x, int y, COLORREF color)
{
    return image.pixel(x, y) == ToQColor(color).rgb();
}

// A label format that answers a fixed text.
class FixedFormat : public LabelFormat {
public:
    // A stub format: Format ignores its value and always returns m_text, Clone copies only that
    // text, and the memento calls do nothing.
    explicit FixedFormat(QString text) : m_text(std::move(text)) {}
    std::shared_ptr<LabelFormat> Clone() const override { return std::make_shared<FixedFormat>(m_text); }
    QString Format(double) const override { return m_text; }
    void RestoreMemento(const Memento&) override {}
    std::shared_ptr<Memento> CreateMemento() const override { return nullptr; }

private:
    QString m_text;
};

TEST(ZoomEffectTest, TheDirectionChoosesBandOrRectangle)
{
    // The area is 10..110 on both axes and the corners are (30,40) and (60,90). Direction 0 takes
    // the corners' x span over the full area height, {30,10,60,110}. Direction 1 takes their y
    // span over the full width, {10,40,110,90}. Direction 2 takes the plain rectangle between the
    // two corners.
    const struct {
        int direction;
        RECT rect;
    } cases[] = {{0, {30, 10, 60, 110}}, {1, {10, 40, 110, 90}}, {2, {30, 40, 60, 90}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        // Swapping the corners must give the same rectangle, so the zoom rect is normalised
        // whatever the drag direction.
        for (const bool reversed : {false, true}) {
            ZoomEffect zoom;
            zoom.SetArea(10, 10, 110, 110);
            zoom.direction = c.direction;
            zoom.corner1 = reversed ? POINT{60, 90} : POINT{30, 40};
            zoom.corner2 = reversed ? POINT{30, 40} : POINT{60, 90};
            EXPECT_EQ(zoom.GetZoomRect(), c.rect);
            const QImage image = Painted(zoom);
            // Framed in yellow, lightened inside, nothing outside.
            EXPECT_TRUE(Is(image, c.rect.left, (c.rect.top + c.rect.bottom) / 2, 0x00FFFF));
            // One pixel left of the frame, for example (29,60) in direction 0, stays white.
            EXPECT_EQ(image.pixel(c.rect.left - 1, (c.rect.top + c.rect.bottom) / 2), kWhite);
            // The point (200,150) lies outside the 10..110 area in every case.
            EXPECT_EQ(image.pixel(200, 150), kWhite);
        }
    }
}

TEST(InsertEffects, DrawBetweenTheirTwoPoints)
{
    GraphShapesEffectInsertTextBox box;
    // The corners are given bottom-right first. The box still spans 50..150 by 20..120, with
    // (50,70) on its left edge and (100,20) on its top edge, while x 49 and y 121 lie just outside
    // it.
    box.corner1 = POINT{150, 120};
    box.corner2 = POINT{50, 20};
    QImage image = Painted(box);
    EXPECT_TRUE(Is(image, 50, 70, 0xF0E0D0));
    EXPECT_TRUE(Is(image, 100, 20, 0xF0E0D0));
    EXPECT_EQ(image.pixel(49, 70), kWhite);
    EXPECT_EQ(image.pixel(100, 121), kWhite);

    GraphShapesEffectInsertLine line;
    line.start = POINT{20, 100};
    line.end = POINT{220, 100};
    image = Painted(line);
    EXPECT_TRUE(Is(image, 120, 100, 0xF0E0D0));
    // The line is horizontal at y 100, so a point ten pixels below it stays white.
    EXPECT_EQ(image.pixel(120, 110), kWhite);
}

TEST(LegendEffect, FourBandsAlongTheEdges)
{
    GraphLegendEffectMove effect;
    // In a 300 by 200 area each band is 32 pixels deep. The left and right bands take the full
    // height and the corners. The top and bottom bands fill only the 32..268 gap between them.
    effect.SetArea(RECT{0, 0, 300, 200});
    EXPECT_EQ(effect.GetBand(GraphLegendEffectMove::BandLeft), (RECT{0, 0, 32, 200}));
    EXPECT_EQ(effect.GetBand(GraphLegendEffectMove::BandTop), (RECT{32, 0, 268, 32}));
    EXPECT_EQ(effect.GetBand(GraphLegendEffectMove::BandRight), (RECT{268, 0, 300, 200}));
    EXPECT_EQ(effect.GetBand(GraphLegendEffectMove::BandBottom), (RECT{32, 168, 268, 200}));
    const struct {
        POINT p;
        int band;
    } cases[] = {{{0, 0}, 0},     {{31, 199}, 0},   {{299, 0}, 2},  {{299, 199}, 2},
                 {{150, 0}, 1},   {{150, 31}, 1},   {{150, 199}, 3}, {{150, 32}, 4},
                 {{32, 100}, 4},  {{300, 100}, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(effect.BandAt(c.p), c.band) << c.p.x << "," << c.p.y;

    // A tinted ring, the band under the point tinted darker, the middle left alone.
    effect.point = POINT{150, 10};
    const QImage image = Painted(effect);
    EXPECT_NE(image.pixel(10, 100), kWhite);
    EXPECT_EQ(image.pixel(150, 100), kWhite);
    // The darker tint shows as a smaller red component than the plain ring on the left band.
    EXPECT_LT(qRed(image.pixel(150, 10)), qRed(image.pixel(10, 100)));
}

TEST(ChannelEffect, MarksTheChannelsYAxisInItsColour)
{
    const auto axis = std::make_shared<Axis>(Axis::TypeLeftY);
    // The effect takes its origin from the channel's Y axis, so the origin expected below is this
    // axis origin.
    axis->SetOrigin(40, 180);
    axis->SetLength(150);
    const auto channel = TestChannel::Make();
    channel->SetAxisY(axis);
    channel->GetLineGraph()->SetColor(RGB(200, 0, 0));
    GChEffect effect;
    effect.SetChannel(channel);
    EXPECT_EQ(effect.GetOrigin(), (POINT{40, 180}));
    EXPECT_EQ(effect.GetStroke()->GetColor(), RGB(200, 0, 0));
    EXPECT_EQ(effect.GetStroke()->GetWidth(), 3);
    const QImage image = Painted(effect);
    // (40,100) lies on the axis within its 150-pixel length. (40,20) is beyond the axis end, and
    // (50,100) is ten pixels off the 3-pixel stroke, so both stay white.
    EXPECT_TRUE(Is(image, 40, 100, RGB(200, 0, 0)));
    EXPECT_EQ(image.pixel(40, 20), kWhite);
    EXPECT_EQ(image.pixel(50, 100), kWhite);
}

class PopupEffect : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program's one pop-up box may hold the rows of another graph's pop-up.
        effect.Clear();
        // The plot area is inset 20 pixels inside the client rectangle. The placement figures
        // below, such as the centre 250 = (20+480)/2, come from this area.
        effect.area = RECT{20, 20, 780, 480};
        effect.clientRect = RECT{0, 0, 800, 500};
        channel->GetLineGraph()->SetColor(RGB(0, 0, 200));
        // The line feed splits the label into the row's date and time.
        effect.labelFormat = std::make_shared<FixedFormat>(QStringLiteral("2024-01-01\n06:00:00"));
    }
    void TearDown() override { effect.Clear(); }

    IdleStateEffectPopupValue effect;
    std::shared_ptr<TestChannel> channel =
        TestChannel::Make({}, QStringLiteral("温度"), QStringLiteral("No.12"));
};

TEST_F(PopupEffect, EachPointGivesARowAndAMarker)
{
    // The fields are x, y, an unused 0.0 and the value; the value is formatted into the text
    // "21.5".
    effect.AddPoint(PlotPoint{100, 200, 0.0, 21.5}, channel);
    const auto& rows = effect.GetPopup()->GetEntries();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].order, 12);
    EXPECT_EQ(rows[0].name, QStringLiteral("温度"));
    EXPECT_EQ(rows[0].date, QStringLiteral("2024-01-01"));
    EXPECT_EQ(rows[0].time, QStringLiteral("06:00:00"));
    EXPECT_EQ(rows[0].value, QStringLiteral("21.5"));
    EXPECT_EQ(rows[0].unit, QStringLiteral("°C"));
    EXPECT_EQ(rows[0].color, RGB(0, 0, 200));
    ASSERT_EQ(effect.GetMarkers().size(), 1u);
    // Each marker has a two-pixel frame in the ring colour and is filled with the channel's line
    // colour.
    EXPECT_EQ(effect.GetMarkers()[0]->GetFrameWidth(), 2);
    EXPECT_EQ(effect.GetMarkers()[0]->GetFrameColor(), 0xF0E0D0u);
    EXPECT_EQ(effect.GetMarkers()[0]->GetBackColor1(), RGB(0, 0, 200));

    // A label without a line feed is all time; a number text without a digit orders 0. The
    // markers stay for reuse.
    effect.Clear();
    EXPECT_TRUE(effect.GetPopup()->GetEntries().empty());
    effect.labelFormat = std::make_shared<FixedFormat>(QStringLiteral("06:00"));
    channel->SetNumberText(QStringLiteral("ch"));
    effect.AddPoint(PlotPoint{100, 200, 0.0, 1.0}, channel);
    EXPECT_EQ(effect.GetPopup()->GetEntries()[0].date, QString());
    EXPECT_EQ(effect.GetPopup()->GetEntries()[0].time, QStringLiteral("06:00"));
    EXPECT_EQ(effect.GetPopup()->GetEntries()[0].order, 0);
    EXPECT_EQ(effect.GetMarkers().size(), 1u);
}

TEST_F(PopupEffect, OpensBesideTheLineAndStaysInsideThePlot)
{
    effect.AddPoint(PlotPoint{100, 200, 0.0, 21.5}, channel);
    const ShapeDataPopup& box = *effect.GetPopup();

    // Near the left edge it opens to the right of the line, elsewhere to the left.
    effect.lineX = 30;
    effect.Layout(1);
    const int width = box.GetWidth();
    const int height = box.GetHeight();
    ASSERT_GT(width, 16);
    // The line at x 30 is near the area's left edge 20, so the box opens to its right at 30+16 =
    // 46.
    EXPECT_EQ(box.GetOriginX(), 46);
    EXPECT_EQ(box.GetOriginY(), 250 - height / 2); // centred in the area
    effect.lineX = 500;
    effect.Layout(1);
    // Away from the left edge the box's right side stops 16 pixels left of the line.
    EXPECT_EQ(box.GetOriginX(), 500 - 16 - width);

    // Following the point: kept 4 pixels inside the area at either end.
    effect.followPointY = 1;
    effect.pointY = 25;
    effect.Layout(1);
    EXPECT_EQ(box.GetOriginY(), 24);
    effect.pointY = 478;
    effect.Layout(1);
    EXPECT_EQ(box.GetOriginY(), 480 - height / 2 - 4 - height / 2);
    effect.pointY = 300;
    effect.Layout(1);
    // At y 300 the box is within bounds, so it simply centres on the point.
    EXPECT_EQ(box.GetOriginY(), 300 - height / 2);
}

TEST_F(PopupEffect, MarkersPaintTheirRingInPaleBlueAroundTheLineColour)
{
    // A marker away from the dashed line, which has the ring's colour.
    effect.lineX = 400;
    effect.pointY = 100;
    // The marker centre is the plot point offset by -1, giving (199,299). The disc therefore
    // covers 194..204 on x and 294..304 on y, as the check below uses.
    effect.AddPoint(PlotPoint{200, 300, 0.0, 21.5}, channel);
    const QImage image = Painted(effect, 800, 500);
    // The disc spans 194 .. 204 and 294 .. 304, its ring two pixels wide.
    for (const POINT p : {POINT{194, 299}, POINT{195, 299}, POINT{204, 299}, POINT{203, 299},
                          POINT{199, 294}, POINT{199, 295}, POINT{199, 304}, POINT{199, 303}})
        EXPECT_TRUE(Is(image, p.x, p.y, 0xF0E0D0)) << p.x << ", " << p.y;
    for (const POINT p : {POINT{196, 299}, POINT{202, 299}, POINT{199, 296}, POINT{199, 302}})
        EXPECT_TRUE(Is(image, p.x, p.y, RGB(0, 0, 200))) << p.x << ", " << p.y;
    // These pixels lie one past each side of the disc.
    EXPECT_EQ(image.pixel(193, 299), kWhite);
    EXPECT_EQ(image.pixel(205, 299), kWhite);
}

TEST_F(PopupEffect, DrawsTheLineTheMarkersAndTheBox)
{
    effect.lineX = 400;
    effect.pointY = 100;
    QImage image = Painted(effect, 800, 500);
    // No entry: the dashed line only.
    int line = 0;
    // The column at x 400 is counted over the area height 20..479. More than 100 painted pixels
    // proves a line is drawn, and fewer than 460 proves it has gaps, so it is dashed.
    for (int y = 20; y < 480; ++y)
        line += image.pixel(400, y) != kWhite;
    EXPECT_GT(line, 100);
    EXPECT_LT(line, 460);
    EXPECT_EQ(image.pixel(300, 250), kWhite);

    effect.AddPoint(PlotPoint{400, 300, 0.0, 21.5}, channel);
    image = Painted(effect, 800, 500);
    EXPECT_TRUE(Is(image, 400, 300, RGB(0, 0, 200))); // the marker's middle
    const ShapeDataPopup& box = *effect.GetPopup();
    // A point five pixels below the box's top edge at its middle column must be painted.
    EXPECT_NE(image.pixel(box.GetOriginX() + box.GetWidth() / 2, box.GetOriginY() + 5), kWhite);

    // Off the plot nothing is drawn.
    effect.lineX = 10;
    image = Painted(effect, 800, 500);
    EXPECT_EQ(image.pixel(10, 250), kWhite);
    EXPECT_EQ(image.pixel(400, 300), kWhite);
}

} // namespace
