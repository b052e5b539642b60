// The title and legend moves, the glyph change through two mementos, visibility, the shape's axis
// association and the legend setters that do more than store a value.

#include "DrawerCanvas.h"
#include "GraphStuffFixture.h"
#include "MementoFixture.h"
#include "ShapeTestSupport.h"

#include "core/graph/GdiDrawRect.h"
#include "core/graph/GlyphText.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphLegendItemLineGraph.h"
#include "core/graph/GraphShapes.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/ShapeTextBoxDrawer.h"
#include "core/graph/edit/GlyphCmdChange.h"
#include "core/graph/edit/GlyphCmdSetVisible.h"
#include "core/graph/edit/GraphLegendCmds.h"
#include "core/graph/edit/GraphMoveCmds.h"
#include "core/graph/edit/ShapeBaseCmds.h"
#include "core/graph/edit/ShapeBaseMemento.h"
#include "core/graph/edit/ShapeTextBoxMemento.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace vngGraph;
using mementoFixture::SeriousErrorMessage;

using Flags = std::vector<std::uint32_t>;

// ---- title and legend moves ----

TEST(GlyphMoveCmd, ATitleMoveIsEffectiveOnlyOnAChange)
{
    const auto title = std::make_shared<GraphTitle>(nullptr);
    title->SetOrigin(POINT{100, 50});
    title->SetLength(RECT{1, 2, 3, 4});

    // Before and after equal: not effective although the effective flag is still set.
    GraphTitleCmdMove same(title);
    EXPECT_FALSE(same.IsEffective());
    const auto unchanged = GraphStuff::CreateCmdMoveTitle(GraphTitle::PositionFree, title);
    unchanged->Do();
    EXPECT_FALSE(unchanged->IsEffective());

    RecordingObserver heard;
    title->Attach(&heard);
    const auto move = GraphStuff::CreateCmdMoveTitle(GraphTitle::PositionTopCenter, title);
    move->Do();
    EXPECT_TRUE(move->IsEffective());
    EXPECT_EQ(title->GetPosition(), GraphTitle::PositionTopCenter);
    EXPECT_EQ(title->GetOrigin(), (POINT{100, 50}));
    EXPECT_EQ(title->GetLength(), (RECT{1, 2, 3, 4}));
    EXPECT_EQ(heard.flags, Flags{0x40}) << "only the position changed";

    move->UndoOnce();
    EXPECT_EQ(title->GetPosition(), GraphTitle::PositionFree);
    title->Detach(&heard);
}

TEST(GlyphMoveCmd, ALegendDragIsRecordedAsAppliedUndoneAtOnceAndRedone)
{
    const auto legend = std::make_shared<GraphLegend>(nullptr);
    legend->SetOrigin(POINT{300, 20});
    const GlyphPlacement start = GraphLegendCmdMove::Read(*legend);
    ASSERT_EQ(start.position, GraphLegend::PositionRight);

    // The drag moves the legend freely, then fills the command as it was and as it is.
    legend->SetOrigin(POINT{120, 200});
    legend->SetPosition(GraphLegend::PositionFree);
    legend->SetLength(RECT{120, 200, 0, 0});
    auto drag = std::make_shared<GraphLegendCmdMove>(legend);
    drag->before = start;
    drag->after = GraphLegendCmdMove::Read(*legend);
    EXPECT_EQ(drag->GetState(), Cmd::StateOpen);

    drag->UndoOnce();
    EXPECT_EQ(GraphLegendCmdMove::Read(*legend), start);

    // The redo's Prepare reads "before" afresh, so the undo after it goes back to where the legend
    // stood, not to what the issuer wrote.
    drag->before = GlyphPlacement{POINT{-1, -1}, 0, RECT{9, 9, 9, 9}};
    drag->Do();
    EXPECT_EQ(legend->GetOrigin(), (POINT{120, 200}));
    EXPECT_EQ(legend->GetPosition(), GraphLegend::PositionFree);
    EXPECT_EQ(drag->before, start);
    drag->UndoOnce();
    EXPECT_EQ(GraphLegendCmdMove::Read(*legend), start);
}

TEST(GlyphMoveCmd, TheLegendMoveCreatorKeepsOriginAndDistances)
{
    const auto legend = std::make_shared<GraphLegend>(nullptr);
    legend->SetOrigin(POINT{30, 40});
    legend->SetLength(RECT{5, 6, 7, 8});
    const auto move = GraphStuff::CreateCmdMoveLegend(GraphLegend::PositionBottom, legend);
    const auto& command = dynamic_cast<const GraphLegendCmdMove&>(*move);
    EXPECT_EQ(command.before, (GlyphPlacement{POINT{30, 40}, 2, RECT{5, 6, 7, 8}}));
    EXPECT_EQ(command.after, (GlyphPlacement{POINT{30, 40}, 3, RECT{5, 6, 7, 8}}));
    // A new command starts free on both sides.
    EXPECT_EQ(GraphLegendCmdMove(legend).before.position, GraphLegend::PositionFree);
}

// ---- the glyph change ----

TEST(GlyphCmdChange, RestoresTheMementosAndTellsTheGlyph)
{
    const auto box = std::make_shared<ShapeTextBox>(nullptr);
    box->SetOrigin(POINT{10, 10});
    auto change = std::make_shared<GlyphCmdChange>(box);
    change->SetBefore(box->CreateMemento());
    box->SetOrigin(POINT{40, 25});
    change->SetAfter(box->CreateMemento());

    RecordingObserver heard;
    box->Attach(&heard);
    change->UndoOnce();
    EXPECT_EQ(box->GetOrigin(), (POINT{10, 10}));
    EXPECT_EQ(heard.flags.back(), 0x4u);
    change->Do();
    EXPECT_TRUE(change->IsEffective());
    EXPECT_EQ(box->GetOrigin(), (POINT{40, 25}));
    box->Detach(&heard);
}

// A change is effective only when the glyph differs, in a value or in a flag that is kept (the
// lock); flags that only mark the glyph stale for the next paint count for nothing, in the glyph
// itself and in the parts it holds.
TEST(GlyphCmdChange, IsEffectiveOnlyWhenTheGlyphChanged)
{
    const struct {
        const char* name;
        std::function<void(ShapeTextBox&)> change;
        bool effective;
    } cases[] = {
        {"nothing", [](ShapeTextBox&) {}, false},
        {"stale layers and geometry",
         [](ShapeTextBox& box) {
             box.Invalidate(Glyph::FlagRedraw | Glyph::FlagLayout | Glyph::FlagRedrawPlot);
             box.GetDrawer()->GetText()->Invalidate(Glyph::FlagRedraw | Glyph::FlagLayout);
         },
         false},
        {"moved", [](ShapeTextBox& box) { box.SetOrigin(POINT{11, 10}); }, true},
        {"resized", [](ShapeTextBox& box) { box.SetRight(box.GetLeft() + 81); }, true},
        {"locked", [](ShapeTextBox& box) { box.SetFlags(box.GetFlags() | ShapeBase::FlagLocked); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto box = std::make_shared<ShapeTextBox>(nullptr);
        box->SetOrigin(POINT{10, 10});
        box->SetRight(box->GetLeft() + 80);
        GlyphCmdChange change(box);
        change.SetBefore(box->CreateMemento());
        c.change(*box);
        change.SetAfter(box->CreateMemento());
        EXPECT_EQ(change.IsEffective(), c.effective);
    }
}

TEST(GlyphCmdChange, RefusesMissingGlyphAndMementos)
{
    const auto box = std::make_shared<ShapeTextBox>(nullptr);
    EXPECT_EQ(SeriousErrorMessage([] { GlyphCmdChange(nullptr); }),
              "serious error:GlyphCmdChange(17)");
    GlyphCmdChange change(box);
    EXPECT_EQ(SeriousErrorMessage([&] { change.SetBefore(nullptr); }),
              "serious error:GlyphCmdChange(53)");
    EXPECT_EQ(SeriousErrorMessage([&] { change.SetAfter(nullptr); }),
              "serious error:GlyphCmdChange(67)");
    EXPECT_EQ(SeriousErrorMessage([&] { change.UndoOnce(); }), "serious error:GlyphCmdChange(38)");
    EXPECT_EQ(SeriousErrorMessage([&] { change.Do(); }), "serious error:GlyphCmdChange(26)");
}

// ---- visibility ----

TEST(GlyphCmdSetVisible, NotifiesOnEveryWriteOnlyWithFlags)
{
    const auto box = std::make_shared<ShapeTextBox>(nullptr);
    RecordingObserver heard;
    box->Attach(&heard);

    const auto silent = std::make_shared<GlyphCmdSetVisible>(box);
    silent->Do();
    EXPECT_FALSE(box->IsVisible());
    silent->UndoOnce();
    EXPECT_TRUE(box->IsVisible());
    EXPECT_TRUE(heard.flags.empty());

    // A redo that finds the glyph hidden already still tells it.
    const auto loud = std::make_shared<GlyphCmdSetVisible>(0, 0x40, box);
    loud->Do();
    loud->UndoOnce();
    box->SetFlags(box->GetFlags() & ~Glyph::FlagVisible);
    heard.Clear();
    loud->Do();
    EXPECT_EQ(heard.flags, Flags{0x40});

    EXPECT_EQ(SeriousErrorMessage([] { GlyphCmdSetVisible(nullptr); }),
              "serious error:GlyphCmdSetVisible(20)");
    EXPECT_EQ(SeriousErrorMessage([] { GlyphCmdSetVisible(1, 0, nullptr); }),
              "serious error:GlyphCmdSetVisible(35)");
    box->Detach(&heard);
}

// ---- the shape's axes ----

class AssociationCmd : public vngGraphTest::GraphStuffFixture {
protected:
    std::shared_ptr<Axis> Add(AxisType type, int length, double maximum)
    {
        auto axis = shapetest::MakeAxis(type, 0, 300, length, 0.0, maximum);
        graph->GetAxes()->AddAxis(0, axis);
        return axis;
    }
};

TEST_F(AssociationCmd, UndoBringsBackTheExactPositionAndKeepsAPendingLayout)
{
    const auto x1 = Add(Axis::TypeTimeX, 300, 300.0);
    const auto y1 = Add(Axis::TypeLeftY, 300, 300.0);
    const auto x2 = Add(Axis::TypeTimeX, 100, 1000.0);
    const auto y2 = Add(Axis::TypeLeftY, 100, 1000.0);
    const auto box = std::make_shared<ShapeTextBox>(nullptr);
    graph->GetShapes()->Insert(-1, box);
    ASSERT_EQ(box->GetAssociationAxisX(), x1);
    ASSERT_EQ(box->GetAssociationAxisY(), y1);
    // A position between pixels, which a round trip through other axes loses.
    const std::shared_ptr<Memento> placed = box->CreateMemento();
    auto& base = dynamic_cast<ShapeBaseMemento&>(
        *dynamic_cast<const ShapeTextBoxMemento&>(*placed).shapeBase);
    base.originX = 123.37;
    base.originY = 77.61;
    box->RestoreMemento(*placed);
    ASSERT_EQ(box->GetOriginValueX(), 123.37);

    const auto same = std::make_shared<ShapeBaseCmdSetAssociationAxis>(box, x1, y1);
    same->Do();
    EXPECT_FALSE(same->IsEffective());

    const auto rebind = std::make_shared<ShapeBaseCmdSetAssociationAxis>(box, x2, y2);
    rebind->Do();
    EXPECT_EQ(box->GetAssociationAxisX(), x2);
    EXPECT_EQ(box->GetAssociationAxisY(), y2);
    EXPECT_EQ(std::fmod(box->GetOriginValueX(), 10.0), 0.0) << "on a pixel of x2";

    box->SetFlags(Glyph::FlagVisible);
    rebind->UndoOnce();
    EXPECT_EQ(box->GetAssociationAxisX(), x1);
    EXPECT_EQ(box->GetAssociationAxisY(), y1);
    EXPECT_EQ(box->GetOriginValueX(), 123.37);
    EXPECT_EQ(box->GetOriginValueY(), 77.61);
    EXPECT_EQ(box->GetFlags() & Glyph::FlagLayout, Glyph::FlagLayout);
}

// ---- legend setters with more than a store ----

class LegendGraphCmd : public vngGraphTest::GraphStuffFixture {
protected:
    QStringList Labels() const
    {
        QStringList labels;
        for (const auto& item : graph->GetLegend()->GetItems())
            labels << item->GetLabel()->GetText();
        return labels;
    }
};

TEST_F(LegendGraphCmd, TheLabelTypeRebuildsTheEntriesOnEveryExecuteAndUndo)
{
    const auto x = AddAxis(Axis::TypeTimeX);
    const auto y = AddAxis(Axis::TypeLeftY);
    AddChannel(x, y, {}, QStringLiteral("温度"));
    GraphStuff::UpdateLegend(*graph);
    ASSERT_EQ(Labels(), QStringList{QStringLiteral("No.1")});

    const auto names = std::make_shared<GraphLegendCmdSetLabelType>(graph->GetLegend(), 1);
    names->Do();
    EXPECT_EQ(Labels(), QStringList{QStringLiteral("温度")});

    // A channel the legend has not heard of appears with the undo, which changes the label type
    // back, and with the redo.
    AddChannel(x, y, {}, QStringLiteral("湿度"));
    names->UndoOnce();
    EXPECT_EQ(Labels(), (QStringList{QStringLiteral("No.1"), QStringLiteral("No.1")}));
    names->Do();
    EXPECT_EQ(Labels(), (QStringList{QStringLiteral("温度"), QStringLiteral("湿度")}));
}

TEST(GraphLegendCmdSetFrameWidth, TellsTheLegendsObserversToLayOutOnEveryWrite)
{
    const auto legend = std::make_shared<GraphLegend>(nullptr);
    RecordingObserver heard;
    legend->Attach(&heard);
    const auto wide = std::make_shared<GraphLegendCmdSetFrameWidth>(legend, 4);
    wide->Do();
    EXPECT_EQ(legend->GetDrawRect()->GetFrameWidth(), 4);
    EXPECT_EQ(heard.flags.back(), 0x4u);
    EXPECT_EQ(heard.senders.back(), static_cast<Sender*>(static_cast<Subject*>(legend.get())));

    // A redo that finds the width set already still asks for a layout, without marking the legend.
    wide->UndoOnce();
    legend->GetDrawRect()->SetFrameWidth(4);
    legend->SetFlags(Glyph::FlagVisible);
    heard.Clear();
    wide->Do();
    EXPECT_EQ(heard.flags, Flags{0x4});
    EXPECT_EQ(legend->GetFlags(), Glyph::FlagVisible);
    legend->Detach(&heard);
}

} // namespace
