// Grid lines and the graph back: axis sides, drawing at the label positions, mementos, the
// grid-line query and command of the axes.

#include "ChannelGraphFixture.h"
#include "DrawerCanvas.h"

#include "core/base/XmlElement.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisLabels.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/GdiDrawLine.h"
#include "core/graph/GdiDrawRect.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphBack.h"
#include "core/graph/GraphScaleLine.h"
#include "core/graph/edit/Cmd.h"
#include "core/graph/edit/GraphBackMemento.h"
#include "core/graph/edit/GraphScaleLineMemento.h"
#include "core/graph/edit/MementoFactory.h"

#include <gtest/gtest.h>

#include <memory>

using vngGraph::Axis;
using vngGraph::GraphBack;
using vngGraph::GraphScaleLine;
using vngGraph::Glyph;
using vngGraphTest::MakeAxis;

namespace {

// A line made without a parent starts grey at width 0 with pen style 0, and both its X and Y sides
// are empty.
TEST(GraphScaleLine, StartsLightGreyWithoutAxes)
{
    GraphScaleLine line(nullptr);
    EXPECT_EQ(line.GetDrawer()->GetColor(), 0xC0C0C0u);
    EXPECT_EQ(line.GetDrawer()->GetWidth(), 0);
    EXPECT_EQ(line.GetDrawer()->GetLogPen().lopnStyle, 0u);
    EXPECT_FALSE(line.GetAxisX());
    EXPECT_FALSE(line.GetAxisY());
}

TEST(GraphScaleLine, SetAxesPutsEachAxisOnItsSideAndClearAxisEmptiesIt)
{
    RecordingObserver parent;
    GraphScaleLine line(&parent);
    const auto time = MakeAxis(Axis::TypeTimeX, 0, 100, 100);
    const auto valueX = MakeAxis(Axis::TypeValueX, 0, 100, 100);
    const auto left = MakeAxis(Axis::TypeLeftY, 0, 100, 100);
    const auto right = MakeAxis(Axis::TypeRightY, 0, 100, 100);
    parent.Clear();

    line.SetAxes(nullptr);
    line.SetAxes(time);
    line.SetAxes(right);
    EXPECT_EQ(line.GetAxisX(), time);
    EXPECT_EQ(line.GetAxisY(), right);
    // SetAxes(nullptr) sends nothing; each of the two real axes sends one 0x40 to the parent.
    EXPECT_EQ(parent.flags, (std::vector<std::uint32_t>{0x40, 0x40}));

    parent.Clear();
    // Giving the X side the axis it already follows sends nothing.
    line.SetAxes(time);
    EXPECT_TRUE(parent.flags.empty());

    line.SetAxes(valueX);
    line.SetAxes(left);
    EXPECT_EQ(line.GetAxisX(), valueX);
    EXPECT_EQ(line.GetAxisY(), left);
    // Replacing an axis on a side also removes the line from the old axis's observers.
    EXPECT_TRUE(time->GetObservers().empty());
    EXPECT_TRUE(right->GetObservers().empty());

    // The side follows the type given, whichever axis is in it.
    parent.Clear();
    // TypeRightY names the Y side, so the left axis in it is cleared and stops being observed.
    line.ClearAxis(Axis::TypeRightY);
    EXPECT_FALSE(line.GetAxisY());
    EXPECT_TRUE(left->GetObservers().empty());
    line.ClearAxis(Axis::TypeLeftY);
    // Only the first clear sent 0x40; clearing the already empty Y side sent nothing.
    EXPECT_EQ(parent.flags, (std::vector<std::uint32_t>{0x40}));
    EXPECT_EQ(line.GetAxisX(), valueX);

    // A followed axis reports to the grid lines.
    line.SetFlags(Glyph::FlagVisible);
    // Flags were reset to FlagVisible just before, so a FlagLayout bit afterwards can only come
    // from the followed axis reporting its new range.
    valueX->SetRange(0, 50);
    EXPECT_NE(line.GetFlags() & Glyph::FlagLayout, 0u);
}

TEST(GraphScaleLine, ADrawerChangeMarksThePlotLayer)
{
    GraphScaleLine line(nullptr);
    line.SetFlags(Glyph::FlagVisible);
    line.GetDrawer()->SetColor(0x808080);
    // The drawer reports its colour change to the line, which then holds both 0x40 and 0x2.
    EXPECT_EQ(line.GetFlags() & 0x42u, 0x42u);

    // From another sender 0x2 stays 0x2.
    line.SetFlags(Glyph::FlagVisible);
    // With a null sender the line only adds the bit it was given.
    line.Update(nullptr, Glyph::FlagRedraw);
    EXPECT_EQ(line.GetFlags(), Glyph::FlagVisible | Glyph::FlagRedraw);
}

TEST(GraphScaleLine, DrawsOneLineAtEveryRemainingLabel)
{
    const auto x = MakeAxis(Axis::TypeTimeX, 0, 100, 100);
    const auto y = MakeAxis(Axis::TypeLeftY, 0, 100, 100);
    // Laying out the axes first fills their label lists, which the line reads when it paints.
    x->LayoutIfStale(1);
    y->LayoutIfStale(1);
    const auto& xLabels = x->GetAxisLabels()->GetLabels();
    const auto& yLabels = y->GetAxisLabels()->GetLabels();
    ASSERT_GE(xLabels.size(), 2u);
    ASSERT_GE(yLabels.size(), 2u);

    GraphScaleLine line(nullptr);
    line.SetAxes(x);
    line.SetAxes(y);
    line.SetArea(0, 0, 100, 100);
    // The 100 by 100 area is placed with x counted right from 10 and y counted up from 110, so a
    // label at position p gives a vertical line at x 10 + p and a horizontal line at y 110 - p.
    line.SetOrigin(10, 110);
    DrawerCanvas canvas(120, 120);
    line.Paint(canvas.dc());

    for (const auto& label : xLabels) {
        SCOPED_TRACE(label.position);
        // Each vertical line is sampled at y 58 (105 - 50 + 3), a row inside the area.
        EXPECT_EQ(canvas.Pixel(10 + label.position, 105 - 50 + 3), 0xC0C0C0u);
    }
    for (const auto& label : yLabels) {
        SCOPED_TRACE(label.position);
        EXPECT_EQ(canvas.Pixel(10 + 57, 110 - label.position), 0xC0C0C0u);
    }
    // Nothing outside the glyph's width and height.
    EXPECT_FALSE(canvas.Painted(5, 50));
    EXPECT_FALSE(canvas.Painted(50, 5));
}

TEST(GraphBack, FillsItsAreaWithTheDrawerAndRoundTripsItsMemento)
{
    RecordingObserver parent;
    GraphBack back(&parent);
    back.GetDrawer()->SetBackColor(0x00FF00);
    // A zero frame width leaves only the back colour, so the whole area can be checked for that
    // one colour.
    back.GetDrawer()->SetFrameWidth(0);
    back.SetArea(5, 5, 25, 15);
    DrawerCanvas canvas(30, 30);
    back.Paint(canvas.dc());
    EXPECT_TRUE(canvas.Filled(RECT{5, 5, 25, 15}, 0x00FF00));
    // Right and bottom are exclusive, so (26, 16) lies outside the filled rectangle.
    EXPECT_FALSE(canvas.Painted(26, 16));

    // The memento goes through XML and is rebuilt by MementoFactory before it is restored into a
    // second back.
    const auto element = back.CreateMemento()->ToXmlElement();
    EXPECT_EQ(element->name, QStringLiteral("GraphBack"));
    GraphBack copy(nullptr);
    copy.RestoreMemento(*vngGraph::MementoFactory::Create(*element));
    EXPECT_EQ(copy.GetDrawer()->GetBackColor1(), 0x00FF00u);
    EXPECT_EQ(copy.GetRight(), 25);
    EXPECT_EQ(copy.GetBottom(), 15);
}

class ScaleLineGraphTest : public vngGraphTest::ChannelGraphFixture {
protected:
    // The fixture's graph owns this line, so its memento can name axes by id.
    GraphScaleLine& Line() { return *graph->GetScaleLine(); }
};

TEST_F(ScaleLineGraphTest, MementoRoundTripNamesTheAxesByIdAndIdZeroClears)
{
    Line().SetAxes(timeX);
    Line().SetAxes(left2);
    Line().GetDrawer()->SetColor(0x404040);
    const auto element = Line().CreateMemento()->ToXmlElement();
    const auto memento = vngGraph::MementoFactory::Create(*element);
    const auto* typed = dynamic_cast<const vngGraph::GraphScaleLineMemento*>(memento.get());
    ASSERT_NE(typed, nullptr);
    // In the fixture's graph timeX has id 10 and left2 has id 21.
    EXPECT_EQ(*typed->axisX, 10);
    EXPECT_EQ(*typed->axisY, 21);

    Line().SetAxes(right1);
    Line().GetDrawer()->SetColor(0);
    // Restoring undoes both the axis change and the colour change.
    Line().RestoreMemento(*memento);
    EXPECT_EQ(Line().GetAxisX(), timeX);
    EXPECT_EQ(Line().GetAxisY(), left2);
    EXPECT_EQ(Line().GetDrawer()->GetColor(), 0x404040u);

    vngGraph::GraphScaleLineMemento clearing;
    clearing.axisX = 0;
    // Id 0 and an id that matches no axis both leave their side empty.
    clearing.axisY = 39; // names no axis
    Line().RestoreMemento(clearing);
    EXPECT_FALSE(Line().GetAxisX());
    EXPECT_FALSE(Line().GetAxisY());
}

TEST_F(ScaleLineGraphTest, WithoutAGraphParentTheMementoIsEmptyAndRestoresNothing)
{
    GraphScaleLine loose(nullptr);
    loose.SetAxes(left1);
    const auto element = loose.CreateMemento()->ToXmlElement();
    // With no graph to look ids up in, the memento has no children and a restore leaves the
    // followed axis in place.
    EXPECT_TRUE(element->children.empty());
    vngGraph::GraphScaleLineMemento memento;
    memento.axisY = 0;
    loose.RestoreMemento(memento);
    EXPECT_EQ(loose.GetAxisY(), left1);
}

TEST_F(ScaleLineGraphTest, IsScaleLineAxisAnswersForTheFollowedAxesOnly)
{
    Line().SetAxes(timeX);
    Line().SetAxes(left1);
    EXPECT_TRUE(vngGraph::AxisStuff::IsScaleLineAxis(timeX));
    EXPECT_TRUE(vngGraph::AxisStuff::IsScaleLineAxis(left1));
    EXPECT_FALSE(vngGraph::AxisStuff::IsScaleLineAxis(left2));
    // An axis outside any graph is never a grid-line axis.
    EXPECT_FALSE(vngGraph::AxisStuff::IsScaleLineAxis(MakeAxis(Axis::TypeLeftY, 0, 1, 10)));
}

TEST_F(ScaleLineGraphTest, SetGraphScaleLineVisibleDoesUndoesAndRedoes)
{
    Line().SetAxes(left1);

    // Clearing another axis of the side empties the side; undo gives the first axis back.
    const auto clear = vngGraph::AxisStuff::CreateAxisCmdSetGraphScaleLineVisible(0, left2);
    clear->Do();
    EXPECT_TRUE(clear->IsEffective());
    EXPECT_FALSE(Line().GetAxisY());
    clear->UndoOnce();
    EXPECT_EQ(Line().GetAxisY(), left1);
    clear->Do();
    EXPECT_FALSE(Line().GetAxisY());
    clear->UndoOnce();

    // Showing another axis replaces the side's axis; the X side stays.
    Line().SetAxes(timeX);
    // Mode 1 with right1 replaces left1 on the Y side; undo restores left1.
    const auto show = vngGraph::AxisStuff::CreateAxisCmdSetGraphScaleLineVisible(1, right1);
    show->Do();
    EXPECT_EQ(Line().GetAxisY(), right1);
    EXPECT_EQ(Line().GetAxisX(), timeX);
    show->UndoOnce();
    EXPECT_EQ(Line().GetAxisY(), left1);

    // Showing an axis on an empty side; undo empties it again.
    Line().ClearAxis(Axis::TypeTimeX);
    // Showing timeX on an empty X side; undo empties that side again.
    const auto showX = vngGraph::AxisStuff::CreateAxisCmdSetGraphScaleLineVisible(1, timeX);
    showX->Do();
    EXPECT_EQ(Line().GetAxisX(), timeX);
    showX->UndoOnce();
    EXPECT_FALSE(Line().GetAxisX());
}

TEST_F(ScaleLineGraphTest, SetGraphScaleLineVisibleIsNotEffectiveWhenNothingChanges)
{
    Line().SetAxes(left1);
    const auto again = vngGraph::AxisStuff::CreateAxisCmdSetGraphScaleLineVisible(1, left1);
    again->Do();
    // Each of these leaves the line as it was, so none is effective.
    EXPECT_FALSE(again->IsEffective());
    const auto clearEmpty = vngGraph::AxisStuff::CreateAxisCmdSetGraphScaleLineVisible(0, timeX);
    clearEmpty->Do();
    EXPECT_FALSE(clearEmpty->IsEffective());

    const auto loose = MakeAxis(Axis::TypeLeftY, 0, 1, 10);
    // An axis that belongs to no graph has no line to change, so Do and undo leave the graph's
    // line alone.
    const auto noGraph = vngGraph::AxisStuff::CreateAxisCmdSetGraphScaleLineVisible(1, loose);
    noGraph->Do();
    EXPECT_FALSE(noGraph->IsEffective());
    noGraph->UndoOnce();
    EXPECT_EQ(Line().GetAxisY(), left1);
    EXPECT_FALSE(Line().GetAxisX());
    EXPECT_EQ(noGraph->GetName(), QStringLiteral("AxisCmdSetGraphScaleLineVisible"));
}

} // namespace
