/*
 * Tests a graph title: its defaults, the margin and parent notification that each position gives,
 * and a layout that sizes the box to measured text and paints inside it. They also check that a
 * memento survives a round trip through XML. Restore is covered from three sides: positions it
 * refuses, the margin it carries rather than recomputes, and a throwing restore that leaves the
 * title as it was. A RecordingObserver parent collects the flags the title reports, and tests
 * clear it just before the step they check.
 */
#include "core/base/SeriousError.h"
#include "core/graph/GdiDrawRect.h"
#include "core/graph/GlyphText.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/ShapeTextBoxDrawer.h"
#include "core/graph/edit/GraphTitleMemento.h"
#include "core/graph/edit/MarginMemento.h"
#include "core/graph/edit/ShapeBaseMemento.h"
#include "core/graph/edit/ShapeTextBoxMemento.h"
#include "platform/draw/TextMeasurer.h"
#include "tests/core/graph/DrawerCanvas.h"
#include "tests/core/graph/MementoTextFixture.h"

#include <gtest/gtest.h>

namespace {

using vngGraph::Glyph;
using vngGraph::GraphTitle;

TEST(GraphTitle, NewTitleShowsItsTextOnABackThatFitsIt)
{
    RecordingObserver parent;
    GraphTitle title(&parent);
    EXPECT_EQ(title.GetEnableText(), 1);
    EXPECT_EQ(title.GetEnableBack(), 1);
    EXPECT_EQ(title.GetAutoFitSize(), 1);
    EXPECT_EQ(title.GetSizeLock(), 0);
    EXPECT_EQ(title.GetPosition(), GraphTitle::PositionFree);
    EXPECT_TRUE(EqualRect(title.GetMargin(), RECT{}));
    EXPECT_EQ(title.GetMode(), 0);
    // A title is its own owner, so the owner is the title seen as an Observer.
    EXPECT_EQ(title.GetOwner(), static_cast<vngGraph::Observer*>(&title));
}

TEST(GraphTitle, PositionGivesTheMargin)
{
    // Positions 1 to 3 put 16 at the bottom and 4 to 6 at the top, with 8 on the left for 1 and 4
    // and on the right for 3 and 6; any other value is still stored but gives no margin.
    const struct {
        int position;
        RECT margin;
    } cases[] = {
        {0, {0, 0, 0, 0}},  {1, {8, 0, 0, 16}}, {2, {0, 0, 0, 16}}, {3, {0, 0, 8, 16}},
        {4, {8, 16, 0, 0}}, {5, {0, 16, 0, 0}}, {6, {0, 16, 8, 0}}, {9, {0, 0, 0, 0}},
        {-1, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        RecordingObserver parent;
        GraphTitle title(&parent);
        // Starting every case from 3 makes each case a change, except case 3, where setting the
        // same position reports nothing.
        title.SetPosition(3);
        parent.Clear();
        title.SetPosition(c.position);
        EXPECT_EQ(title.GetPosition(), c.position);
        EXPECT_TRUE(EqualRect(title.GetMargin(), c.margin));
        // The margin has no owner: the title alone reports, for the plot layer.
        EXPECT_EQ(parent.flags, c.position == 3 ? std::vector<std::uint32_t>{}
                                                : std::vector<std::uint32_t>{Glyph::FlagRedrawPlot});
    }
}

TEST(GraphTitle, LayoutFitsTheBoxToTheText)
{
    // Every character measures 6 by 12 while this measurer is in place, so the box sizes below
    // follow from the character count alone.
    const ScopedTextMeasurer metrics(std::make_shared<FixedTextMeasurer>(6, 12));
    GraphTitle title(nullptr);
    title.SetText(QStringLiteral("Graph title"));
    title.SetPosition(GraphTitle::PositionTopCenter);
    title.Layout(1);
    // 11 characters of 6 by 12, inside the frame width 1 plus 3 on every side.
    EXPECT_TRUE(EqualRect(title.GetArea(), RECT{0, 0, 66 + 8, 12 + 8}));
    // The text starts after the frame width 1 plus padding 3, at 4 on each axis.
    EXPECT_EQ(title.GetDrawer()->GetText()->GetOrigin(), (POINT{4, 4}));

    DrawerCanvas canvas(120, 60);
    title.SetOrigin(10, 10);
    title.Paint(canvas.dc());
    // Moved to origin 10,10, the painted pixels must stay inside 10..84 by 10..30, the 74 by 20
    // area.
    const RECT painted = canvas.PaintedBox();
    EXPECT_GE(painted.left, 10);
    EXPECT_GE(painted.top, 10);
    EXPECT_LE(painted.right, 10 + 74);
    EXPECT_LE(painted.bottom, 10 + 20);
}

TEST(GraphTitle, MementoRoundTripsThroughXml)
{
    GraphTitle title(nullptr);
    title.SetText(QStringLiteral("温度"));
    title.SetOrigin(40, 12);
    title.SetPosition(GraphTitle::PositionBottomRight);
    title.SetMode(GraphTitle::ModeLeft);
    title.SetLength(RECT{9, 0, 0, 0});
    title.GetDrawer()->GetBox()->SetBackColor(0x00FFFF);

    const auto written = title.CreateMemento()->ToXmlElement();
    EXPECT_EQ(written->name, QStringLiteral("GraphTitle"));
    vngGraph::GraphTitleMemento read;
    read.FromXmlElement(*written);

    RecordingObserver parent;
    GraphTitle other(&parent);
    other.RestoreMemento(read);
    EXPECT_EQ(other.GetText(), QStringLiteral("温度"));
    EXPECT_EQ(other.GetOrigin(), (POINT{40, 12}));
    EXPECT_EQ(other.GetPosition(), GraphTitle::PositionBottomRight);
    // This is the margin SetPosition gave the written title, carried through the XML rather than
    // worked out again from the position.
    EXPECT_TRUE(EqualRect(other.GetMargin(), RECT{0, 16, 8, 0}));
    EXPECT_EQ(other.GetMode(), GraphTitle::ModeLeft);
    EXPECT_EQ(other.GetDrawer()->GetBox()->GetBackColor1(), 0x00FFFFu);
    EXPECT_EQ(parent.flags.back(), Glyph::FlagLayout);
    // Writing the restored title gives the same dump, so nothing the memento writes is lost on the
    // way.
    EXPECT_EQ(mementoText::Dump(*other.CreateMemento()->ToXmlElement()),
              mementoText::Dump(*written));
}

TEST(GraphTitle, RestoreTakesOnlyKnownPositions)
{
    RecordingObserver parent;
    GraphTitle title(&parent);
    title.SetPosition(2);
    // Each refused position keeps 2, yet the restore still reports exactly one layout request.
    for (const int position : {9, 7, -1}) {
        SCOPED_TRACE(position);
        vngGraph::GraphTitleMemento m;
        m.position = position;
        parent.Clear();
        title.RestoreMemento(m);
        EXPECT_EQ(title.GetPosition(), 2);
        EXPECT_EQ(parent.flags, (std::vector<std::uint32_t>{Glyph::FlagLayout}));
    }

    // A memento position is taken as it is: the margin comes with its own value.
    vngGraph::GraphTitleMemento m;
    m.position = 6;
    title.RestoreMemento(m);
    EXPECT_EQ(title.GetPosition(), 6);
    // SetPosition(6) would give 0,16,8,0; the restore keeps the margin it already had instead.
    EXPECT_TRUE(EqualRect(title.GetMargin(), RECT{0, 0, 0, 16}));

    parent.Clear();
    // A bare margin memento restores without any report to the parent.
    title.RestoreMemento(vngGraph::MarginMemento());
    EXPECT_TRUE(parent.flags.empty());
}

// A title memento whose text box is tied to an axis cannot be applied to a title without a graph:
// the title stays as it was.
TEST(GraphTitle, FailingRestoreChangesNothing)
{
    GraphTitle title(nullptr);
    title.SetText(QStringLiteral("Before"));
    title.SetPosition(1);

    // Besides the axis ties, the memento changes the origin, the text switch, the margin and the
    // position, so an equal dump afterwards shows none of them was applied before the throw.
    auto base = std::make_shared<vngGraph::ShapeBaseMemento>();
    base->originX = 99.0;
    base->associationAxisX = 10;
    base->associationAxisY = 20;
    auto box = std::make_shared<vngGraph::ShapeTextBoxMemento>();
    box->shapeBase = base;
    box->enableText = 0;
    auto margin = std::make_shared<vngGraph::MarginMemento>();
    margin->margin = RECT{1, 2, 3, 4};
    vngGraph::GraphTitleMemento m;
    m.textBox = box;
    m.margin = margin;
    m.position = 5;

    const std::string before = mementoText::Dump(*title.CreateMemento()->ToXmlElement());
    EXPECT_THROW(title.RestoreMemento(m), SeriousError);
    EXPECT_EQ(mementoText::Dump(*title.CreateMemento()->ToXmlElement()), before);
}

} // namespace
