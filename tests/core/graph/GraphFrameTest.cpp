/*
 * Tests the graph frame, which paints its area with two drawers: one for the back and one for the
 * frame line. SetDrawer splits a single rectangle drawer into those two, and GetDrawer joins them
 * into a fresh copy. Negative widths and depths are stored as zero. Back changes ask the parent
 * for a plot redraw as well, while frame changes ask only for a redraw. The paint pass chooses
 * which of the two drawers paints. Mementos carry the area and drawer settings, and ApplyDrawer
 * rebuilds the painting tools after a restore. Pixel checks on a test canvas show what a paint
 * call actually produced.
 */
#include "core/graph/GdiDrawRect.h"
#include "core/graph/GraphFrame.h"
#include "core/graph/edit/GdiDrawRectMemento.h"
#include "core/graph/edit/GlyphIntMemento.h"
#include "core/graph/edit/GraphBackMemento.h"
#include "core/graph/edit/GraphFrameMemento.h"
#include "tests/core/graph/DrawerCanvas.h"
#include "tests/core/graph/MementoTextFixture.h"

#include <gtest/gtest.h>

namespace {

using vngGraph::GdiDrawRect;
using vngGraph::Glyph;
using vngGraph::GraphFrame;

// A drawer with every value of its own, on which SetDrawer and GetDrawer are checked.
std::unique_ptr<GdiDrawRect> SourceDrawer(int frameWidth, int shadowDepth)
{
    // A drawer with no parent, set through its memento, so every value differs from the default
    // and each one can be traced to the back or the frame.
    auto source = std::make_unique<GdiDrawRect>(nullptr);
    vngGraph::GdiDrawRectMemento m;
    m.frameColor = 0x0000FF;
    m.frameWidth = frameWidth;
    m.frameRound = 6;
    m.backColor1 = 0x00FF00;
    m.backColor2 = 0xFF0000;
    m.backGradation = 1;
    m.backAngle = 90;
    m.shadowDepth = shadowDepth;
    source->RestoreMemento(m);
    return source;
}

TEST(GraphFrame, SetDrawerSplitsBackAndFrame)
{
    const struct {
        int width, shadow;
        int storedWidth, storedShadow;
    } cases[] = {{2, 3, 2, 3}, {0, 0, 0, 0}, {-1, -4, 0, 0}, {1, 1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.shadow);
        GraphFrame frame(nullptr);
        frame.SetDrawer(*SourceDrawer(c.width, c.shadow));

        const GdiDrawRect& back = *frame.GetBackDrawer();
        EXPECT_EQ(back.GetBackColor1(), 0x00FF00u);
        EXPECT_EQ(back.GetBackColor2(), 0xFF0000u);
        EXPECT_EQ(back.GetBackGradation(), 1);
        EXPECT_EQ(back.GetBackAngle(), 90);
        EXPECT_EQ(back.GetShadowDepth(), c.storedShadow);
        // The back draws no frame line of its own.
        EXPECT_FALSE(back.IsFramed());

        const GdiDrawRect& line = *frame.GetFrameDrawer();
        EXPECT_EQ(line.GetFrameColor(), 0x0000FFu);
        EXPECT_EQ(line.GetFrameWidth(), c.storedWidth);
        EXPECT_EQ(line.GetRoundWidth(), 6);
        // One roundness value of 6 from the source sets both the width and height of the rounding.
        EXPECT_EQ(line.GetRoundHeight(), 6);
        // The frame keeps the drawer's default of no back.
        EXPECT_EQ(line.GetBackColor1(), CLR_NONE);

        // The joined drawer is a new object with no observers, combining the back's fill and
        // shadow with the frame's line values.
        const auto joined = frame.GetDrawer();
        EXPECT_TRUE(joined->GetObservers().empty());
        EXPECT_EQ(joined->GetBackColor1(), 0x00FF00u);
        EXPECT_EQ(joined->GetBackGradation(), 1);
        EXPECT_EQ(joined->GetShadowDepth(), c.storedShadow);
        EXPECT_EQ(joined->GetFrameColor(), 0x0000FFu);
        EXPECT_EQ(joined->GetFrameWidth(), c.storedWidth);
        EXPECT_EQ(joined->GetRoundWidth(), 6);
    }
}

TEST(GraphFrame, GetDrawerTurnsNegativeValuesIntoZero)
{
    GraphFrame frame(nullptr);
    vngGraph::GdiDrawRectMemento m;
    m.frameWidth = -3;
    m.shadowDepth = -2;
    // Writing negative values straight into both drawers bypasses SetDrawer. GetDrawer still
    // reports them as 0.
    frame.GetFrameDrawer()->RestoreMemento(m);
    frame.GetBackDrawer()->RestoreMemento(m);
    const auto joined = frame.GetDrawer();
    EXPECT_EQ(joined->GetFrameWidth(), 0);
    EXPECT_EQ(joined->GetShadowDepth(), 0);
}

TEST(GraphFrame, BackChangesAlsoAskForThePlotLayer)
{
    RecordingObserver parent;
    GraphFrame frame(&parent);
    frame.GetBackDrawer()->SetBackColor(0x00FF00);
    // A back change sends Redraw together with RedrawPlot, because the back lies under the plot. A
    // frame-line change sends only Redraw.
    EXPECT_EQ(parent.flags, (std::vector<std::uint32_t>{Glyph::FlagRedraw | Glyph::FlagRedrawPlot}));
    parent.Clear();
    frame.GetFrameDrawer()->SetFrameColor(0x0000FF);
    EXPECT_EQ(parent.flags, (std::vector<std::uint32_t>{Glyph::FlagRedraw}));
    parent.Clear();
    // Setting what is there already reports nothing.
    frame.SetDrawer(*frame.GetDrawer());
    EXPECT_TRUE(parent.flags.empty());
}

TEST(GraphFrame, PaintPassesDrawBackUnderAndFrameOver)
{
    const COLORREF back = 0x00FF00;
    const COLORREF line = 0x0000FF;
    const struct {
        int pass;
        COLORREF inside; // at the centre
        COLORREF edge;   // on the frame line
    } cases[] = {
        {GraphFrame::PassBoth, back, line},
        {GraphFrame::PassBack, back, line},
        {GraphFrame::PassFrame, DrawerCanvas::Background, line},
        {3, DrawerCanvas::Background, DrawerCanvas::Background},
        {-1, DrawerCanvas::Background, DrawerCanvas::Background},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pass);
        GraphFrame frame(nullptr);
        GdiDrawRect look(nullptr);
        look.SetBackColor(back);
        look.SetFrameColor(line);
        look.SetFrameWidth(2);
        frame.SetDrawer(look);
        // The area's right and bottom are exclusive. The frame line therefore runs through (10,
        // 25) and the corner (59, 39), while (5, 5) lies outside.
        frame.SetArea(10, 10, 60, 40);
        frame.SetPaintPass(c.pass);

        DrawerCanvas canvas(80, 50);
        frame.Paint(canvas.dc());
        EXPECT_EQ(canvas.Pixel(35, 25), c.inside);
        EXPECT_EQ(canvas.Pixel(10, 25), c.edge);
        EXPECT_EQ(canvas.Pixel(59, 39), c.edge);
        EXPECT_EQ(canvas.Pixel(5, 5), DrawerCanvas::Background);
    }
}

// A frame over (10, 10, 60, 40) with a green back, painted in both passes, and the number of black
// pixels it shows.
struct PaintedFrame {
    explicit PaintedFrame(GraphFrame& frame) : canvas(80, 50)
    {
        frame.SetArea(10, 10, 60, 40);
        frame.Paint(canvas.dc());
    }
    int Black() const
    {
        // Counts pixels equal to 0. Any black pixel must come from a black frame line.
        int count = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 80; ++x)
                count += canvas.Pixel(x, y) == 0;
        return count;
    }
    DrawerCanvas canvas;
};

constexpr COLORREF Green = 0x00FF00;
constexpr COLORREF Blue = 0xFF0000;

std::shared_ptr<vngGraph::GraphFrameMemento> FrameLook(COLORREF color, int width, int round)
{
    auto drawer = std::make_shared<vngGraph::GdiDrawRectMemento>();
    drawer->frameColor = color;
    drawer->frameWidth = width;
    drawer->frameRound = round;
    drawer->backColor1 = Green;
    drawer->backColor2 = Green;
    auto m = std::make_shared<vngGraph::GraphFrameMemento>();
    m->drawer = drawer;
    return m;
}

TEST(GraphFrame, PaintsTheLineOfItsFrameValuesAndNoOther)
{
    {
        SCOPED_TRACE("default");
        GraphFrame frame(nullptr);
        frame.GetBackDrawer()->SetBackColor(Green);
        // The default frame line is black and 1 pixel wide, so (11, 25) just inside it shows the
        // green back.
        const PaintedFrame painted(frame);
        for (const POINT p : {POINT{10, 25}, POINT{59, 25}, POINT{35, 10}, POINT{35, 39}})
            EXPECT_EQ(painted.canvas.Pixel(p.x, p.y), 0u) << p.x << ", " << p.y;
        EXPECT_EQ(painted.canvas.Pixel(11, 25), Green);
        // The 50 by 30 outline has top and bottom rows of 50 pixels each and side columns of 28
        // each between them, which makes 156 black pixels.
        EXPECT_EQ(painted.Black(), 2 * 50 + 2 * 28);
    }
    const struct {
        const char* name;
        COLORREF color;
        int width;
        int round;
        COLORREF edge; // in the middle of the top edge
    } others[] = {{"width 0", 0, 0, 0, Green},
                  {"no colour", CLR_NONE, 1, 0, Green},
                  {"rounded", Blue, 1, 12, Blue}};
    for (const auto& c : others) {
        SCOPED_TRACE(c.name);
        GraphFrame frame(nullptr);
        frame.RestoreMemento(*FrameLook(c.color, c.width, c.round));
        const PaintedFrame painted(frame);
        EXPECT_EQ(painted.Black(), 0);
        EXPECT_EQ(painted.canvas.Pixel(35, 25), Green);
        EXPECT_EQ(painted.canvas.Pixel(35, 10), c.edge);
    }
}

TEST(GraphFrame, ThemeAndItsUndoPaintWhatTheirValuesSay)
{
    // As the application applies a theme's frame and undoes it: restore, then rebuild the pens
    // and brushes.
    GraphFrame frame(nullptr);
    // A black 1-pixel line is the theme that gets undone later, and it must show black pixels.
    frame.RestoreMemento(*FrameLook(0, 1, 0));
    const std::shared_ptr<Memento> before = frame.CreateMemento();
    const PaintedFrame original(frame);
    ASSERT_GT(original.Black(), 0);

    frame.RestoreMemento(*FrameLook(CLR_NONE, 1, 0));
    // RestoreMemento alone does not rebuild the pens and brushes. ApplyDrawer must follow before
    // the frame paints the new values.
    frame.ApplyDrawer();
    EXPECT_EQ(PaintedFrame(frame).Black(), 0);

    frame.RestoreMemento(*before);
    frame.ApplyDrawer();
    // After the undo, the frame must paint exactly the pixels it painted before the theme.
    EXPECT_EQ(PaintedFrame(frame).canvas.DifferingPixels(original.canvas), 0);
}

TEST(GraphFrame, MementoRoundTripsAndIgnoresOtherKinds)
{
    GraphFrame frame(nullptr);
    frame.SetArea(1, 2, 300, 200);
    frame.SetDrawer(*SourceDrawer(3, 4));
    const auto written = frame.CreateMemento()->ToXmlElement();
    // The frame's memento nests its glyph part and a single drawer part. The drawer holds the
    // joined values of the back and the frame.
    EXPECT_EQ(mementoText::Dump(*written),
              mementoText::Dumped(QStringLiteral(
                  "<GraphFrame version='1'><GlyphInt><Glyph>0x00000047</Glyph>"
                  "<Margin>0,0,0,0</Margin><origin>0,0</origin><area>1,2,300,200</area></GlyphInt>"
                  "<GdiDrawRect><frame_color>0x000000FF</frame_color><frame_width>3</frame_width>"
                  "<frame_round>6</frame_round><back_color1>0x0000FF00</back_color1>"
                  "<back_color2>0x00FF0000</back_color2><back_gradation>1</back_gradation>"
                  "<back_angle>90</back_angle><shadow_depth>4</shadow_depth></GdiDrawRect>"
                  "</GraphFrame>")));

    vngGraph::GraphFrameMemento read;
    read.FromXmlElement(*written);
    RecordingObserver parent;
    GraphFrame other(&parent);
    // Restoring moves the frame width to the frame drawer and the shadow to the back drawer. The
    // drawers' own changes reach the parent.
    other.RestoreMemento(read);
    EXPECT_TRUE(EqualRect(other.GetArea(), RECT{1, 2, 300, 200}));
    EXPECT_EQ(other.GetFrameDrawer()->GetFrameWidth(), 3);
    EXPECT_EQ(other.GetBackDrawer()->GetShadowDepth(), 4);
    EXPECT_FALSE(parent.flags.empty()); // through the drawers
    // Writing the restored frame again reproduces the same XML.
    EXPECT_EQ(mementoText::Dump(*other.CreateMemento()->ToXmlElement()), mementoText::Dump(*written));

    // A memento with the drawer only leaves the geometry; the rest of that drawer starts from
    // the defaults (black frame, no back).
    auto widthOnly = std::make_shared<vngGraph::GdiDrawRectMemento>();
    widthOnly->frameWidth = 5;
    vngGraph::GraphFrameMemento drawerOnly;
    drawerOnly.drawer = widthOnly;
    // With no glyph part the area is left as it was. The drawer values not given take their
    // defaults: a black frame colour and CLR_NONE for the back.
    other.RestoreMemento(drawerOnly);
    EXPECT_EQ(other.GetFrameDrawer()->GetFrameWidth(), 5);
    EXPECT_EQ(other.GetFrameDrawer()->GetFrameColor(), 0u);
    EXPECT_EQ(other.GetBackDrawer()->GetBackColor1(), CLR_NONE);
    EXPECT_TRUE(EqualRect(other.GetArea(), RECT{1, 2, 300, 200}));

    // The graph back's memento holds the same parts but is not the frame's.
    vngGraph::GraphBackMemento backKind;
    auto widthTwo = std::make_shared<vngGraph::GdiDrawRectMemento>();
    widthTwo->frameWidth = 2;
    backKind.drawer = widthTwo;
    // A back memento has the same parts but is a different kind, so it is ignored and the width
    // stays 5.
    other.RestoreMemento(backKind);
    EXPECT_EQ(other.GetFrameDrawer()->GetFrameWidth(), 5);
}

} // namespace
