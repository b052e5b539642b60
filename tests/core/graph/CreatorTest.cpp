// Every creator of the edit commands in one table: the class it builds, the command's name, and
// what the first Do does.

#include "ChannelGraphFixture.h"

#include "core/graph/AxisCursor.h"
#include "core/graph/GChStuff.h"
#include "core/graph/GdiDrawLineGraphGDIP.h"
#include "core/graph/GdiDrawRect.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/GlyphText.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphShapes.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/ShapeBaseStuff.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/ShapeTextBoxDrawer.h"
#include "core/graph/edit/AutoSizingCmds.h"
#include "core/graph/edit/AxisCursorCmdSetValueBoth.h"
#include "core/graph/edit/GChCmds.h"
#include "core/graph/edit/GlyphCmdSetVisible.h"
#include "core/graph/edit/GraphAxesCmds.h"
#include "core/graph/edit/GraphCmdAutoAxisRange.h"
#include "core/graph/edit/GraphCmdFitGraph.h"
#include "core/graph/edit/GraphMoveCmds.h"
#include "core/graph/edit/GraphShapesCmds.h"
#include "core/graph/edit/ShapeBaseCmds.h"
#include "core/graph/edit/ShapeTextBoxCmds.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace vngGraph;
using vngGraphTest::AxisRanges;
using vngGraphTest::RangesOf;

// Declared ahead so that the row's functions can take the fixture by reference before the class is
// defined.
class CreatorTest;

// One row per creator. create builds the command from the fixture, isClass checks its dynamic
// class, and checkFirstDo inspects the graph after one Do.
struct CreatorRow {
    const char* creator;
    const char* name; // the command's name
    std::function<std::shared_ptr<Cmd>(CreatorTest&)> create;
    std::function<bool(const Cmd&)> isClass;
    std::function<void(CreatorTest&)> checkFirstDo;
};

// Lets gtest print a row as its creator name in failure messages.
std::ostream& operator<<(std::ostream& os, const CreatorRow& row)
{
    return os << row.creator;
}

template <class Class>
bool Is(const Cmd& command)
{
    // dynamic_cast to a pointer gives null unless the command is Class or derives from it, so a
    // subclass also passes.
    return dynamic_cast<const Class*>(&command) != nullptr;
}

// The public using declarations re-export the fixture's protected members. The lambdas in
// kCreators sit outside the class and must reach them.
class CreatorTest : public vngGraphTest::ChannelGraphFixture,
                    public testing::WithParamInterface<CreatorRow> {
protected:
    void SetUp() override
    {
        // The base SetUp must run first, because it creates timeX and left1, which the channel is
        // tied to.
        ChannelGraphFixture::SetUp();
        channel = AddChannel(vngGraphTest::TestChannel::Series(10, 10, {200, 400}), timeX, left1);
        // Appending line and then box gives the list [line, box]. With only two shapes, Top or
        // Forward on line puts it last, and Bottom or Back on box puts it first. Deleting line
        // leaves one shape.
        graph->GetShapes()->Insert(-1, line);
        graph->GetShapes()->Insert(-1, box);
        // Narrows left1's display to [20, 30], so the fit rows have a visible change to show.
        left1->SetDisplayRange(20.0, 30.0);
    }

public:
    using ChannelGraphFixture::graph;
    using ChannelGraphFixture::left1;
    using ChannelGraphFixture::left2;
    using ChannelGraphFixture::right1;
    using ChannelGraphFixture::timeX;

    // Holds the channel added in SetUp, the one the GChStuff and visibility rows act on.
    std::shared_ptr<GCh> channel;
    // Both shapes are built with nullptr and join the graph only in SetUp.
    std::shared_ptr<ShapeLine> line = std::make_shared<ShapeLine>(nullptr);
    std::shared_ptr<ShapeTextBox> box = std::make_shared<ShapeTextBox>(nullptr);
    // A right Y axis that is kept out of the graph until the add-axis row adds it.
    std::shared_ptr<Axis> extra = std::make_shared<Axis>(Axis::TypeRightY);

    const GraphShapes::ShapeList& Shapes() const { return graph->GetShapes()->GetShapes(); }
    // These reach the rectangle drawer and the text drawer inside the text box's drawer, which the
    // text-box rows inspect.
    GdiDrawRect& Frame() const { return *box->GetDrawer()->GetBox(); }
    GdiDrawStr& Font() const { return *box->GetDrawer()->GetText()->GetDrawer(); }
};

using T = CreatorTest;

// Every row's check assumes the SetUp state: axis ids 10, 20, 21 and 30, shapes [line, box] and
// left1 showing [20, 30]. The extra right axis takes id 31, the one after right1's 30. A deleted
// axis answers id 0. right1 moved left takes id 20, and left1 moved right takes 30.
const CreatorRow kCreators[] = {
    // GraphStuff
    {"CreateCmdFitGraph", "GraphAxesCmdChangeDisplayRange",
     [](T& t) { return GraphStuff::CreateCmdFitGraph(t.graph); }, Is<GraphCmdFitGraph>,
     [](T& t) { EXPECT_EQ(RangesOf(*t.left1).displayMin, 0.0); }},
    {"CreateCmdAddAxis", "GraphAxesCmdAdd",
     [](T& t) { return GraphStuff::CreateCmdAddAxis(t.graph, t.extra); }, Is<GraphAxesCmdAdd>,
     [](T& t) { EXPECT_EQ(t.graph->GetAxes()->GetAxisId(t.extra), 31); }},
    {"CreateCmdDeleteAxis", "GraphAxesCmdDelete",
     [](T& t) { return GraphStuff::CreateCmdDeleteAxis(t.graph, t.left2); },
     Is<GraphAxesCmdDelete>, [](T& t) { EXPECT_EQ(t.graph->GetAxes()->GetAxisId(t.left2), 0); }},
    {"CreateCmdMoveAxisLeft", "GraphAxesCmdMoveLeft",
     [](T& t) { return GraphStuff::CreateCmdMoveAxisLeft(t.graph, t.right1); },
     Is<GraphAxesCmdMoveLeft>,
     [](T& t) { EXPECT_EQ(t.graph->GetAxes()->GetAxisId(t.right1), 20); }},
    {"CreateCmdMoveAxisRight", "GraphAxesCmdMoveRight",
     [](T& t) { return GraphStuff::CreateCmdMoveAxisRight(t.graph, t.left1); },
     Is<GraphAxesCmdMoveRight>,
     [](T& t) { EXPECT_EQ(t.graph->GetAxes()->GetAxisId(t.left1), 30); }},
    {"CreateCmdAutoAxisRange", "GraphCmdAutoAxisRange",
     [](T& t) { return GraphStuff::CreateCmdAutoAxisRange(t.graph, t.left1); },
     Is<GraphCmdAutoAxisRange>,
     [](T& t) {
         // The expected maximum is computed after Do, from the axis as it stands at that point.
         EXPECT_EQ(RangesOf(*t.left1).rangeMax, GraphStuff::CalcAutoRange(t.left1).second);
     }},
    {"CreateCmdShapeTop", "GraphShapesCmdTop",
     [](T& t) { return GraphStuff::CreateCmdShapeTop(t.graph, t.line); }, Is<GraphShapesCmdTop>,
     [](T& t) { EXPECT_EQ(t.Shapes().back(), t.line); }},
    {"CreateCmdShapeBottom", "GraphShapesCmdBottom",
     [](T& t) { return GraphStuff::CreateCmdShapeBottom(t.graph, t.box); },
     Is<GraphShapesCmdBottom>, [](T& t) { EXPECT_EQ(t.Shapes().front(), t.box); }},
    {"CreateCmdShapeForward", "GraphShapesCmdForward",
     [](T& t) { return GraphStuff::CreateCmdShapeForward(t.graph, t.line); },
     Is<GraphShapesCmdForward>, [](T& t) { EXPECT_EQ(t.Shapes().back(), t.line); }},
    {"CreateCmdShapeBack", "GraphShapesCmdBack",
     [](T& t) { return GraphStuff::CreateCmdShapeBack(t.graph, t.box); }, Is<GraphShapesCmdBack>,
     [](T& t) { EXPECT_EQ(t.Shapes().front(), t.box); }},
    {"CreateCmdShapeDelete", "GraphShapesCmdDelete",
     [](T& t) { return GraphStuff::CreateCmdShapeDelete(t.graph, t.line); },
     Is<GraphShapesCmdDelete>, [](T& t) { EXPECT_EQ(t.Shapes().size(), 1u); }},
    {"CreateCmdMoveTitle", "GraphTitleCmdMove",
     [](T& t) { return GraphStuff::CreateCmdMoveTitle(5, t.graph->GetTitle()); },
     Is<GraphTitleCmdMove>, [](T& t) { EXPECT_EQ(t.graph->GetTitle()->GetPosition(), 5); }},
    {"CreateCmdSetTitleVisible", "GlyphCmdSetVisible",
     [](T& t) { return GraphStuff::CreateCmdSetTitleVisible(0, t.graph->GetTitle()); },
     Is<GlyphCmdSetVisible>,
     [](T& t) { EXPECT_EQ(t.graph->GetTitle()->GetFlags() & 0x41, 0x40u); }},
    {"CreateCmdSetChannelVisible", "GlyphCmdSetVisible",
     [](T& t) { return GraphStuff::CreateCmdSetChannelVisible(0, t.channel); },
     Is<GlyphCmdSetVisible>, [](T& t) { EXPECT_FALSE(t.channel->IsVisible()); }},
    {"CreateCmdMoveLegend", "GraphLegendCmdMove",
     [](T& t) { return GraphStuff::CreateCmdMoveLegend(0, t.graph->GetLegend()); },
     Is<GraphLegendCmdMove>, [](T& t) { EXPECT_EQ(t.graph->GetLegend()->GetPosition(), 0); }},
    {"CreateCmdSetAxisCursorValues", "AxisCursorCmdSetValueBoth",
     [](T& t) {
         // The values go to timeX's own cursor, and the one command must set both of them.
         return GraphStuff::CreateCmdSetAxisCursorValues(t.timeX->GetAxisCursor(), 40.0, 60.0);
     },
     Is<AxisCursorCmdSetValueBoth>,
     [](T& t) {
         EXPECT_EQ(t.timeX->GetAxisCursor()->GetCursor1(), 40.0);
         EXPECT_EQ(t.timeX->GetAxisCursor()->GetCursor2(), 60.0);
     }},
    // GChStuff
    {"GChStuff::CreateCmdFit", "GChCmdFit", [](T& t) { return GChStuff::CreateCmdFit(t.channel); },
     Is<GChCmdFit>, [](T& t) { EXPECT_EQ(RangesOf(*t.left1).displayMax, 100.0); }},
    {"GChStuff::CreateCmdSetAxisY", "GChCmdSetAxisY",
     [](T& t) { return GChStuff::CreateCmdSetAxisY(t.channel, t.right1); }, Is<GChCmdSetAxisY>,
     [](T& t) { EXPECT_EQ(t.channel->GetAxisY(), t.right1); }},
    {"GChStuff::CreateCmdSetColor", "GChCmdSetColor",
     [](T& t) { return GChStuff::CreateCmdSetColor(0x123456, t.channel); }, Is<GChCmdSetColor>,
     [](T& t) { EXPECT_EQ(GChStuff::GetLineColor(t.channel.get()), 0x123456u); }},
    {"GChStuff::CreateCmdSetWidth", "GChCmdSetWidth",
     [](T& t) { return GChStuff::CreateCmdSetWidth(5, t.channel); }, Is<GChCmdSetWidth>,
     [](T& t) { EXPECT_EQ(GChStuff::GetLineWidth(t.channel.get()), 5); }},
    {"GChStuff::CreateCmdSetStyle", "GChCmdSetStyle",
     [](T& t) { return GChStuff::CreateCmdSetStyle(3, t.channel); }, Is<GChCmdSetStyle>,
     [](T& t) { EXPECT_EQ(GChStuff::GetLineStyle(t.channel.get()), 3); }},
    {"GChStuff::CreateCmdSetSymbol", "GChCmdSetSymbol",
     [](T& t) { return GChStuff::CreateCmdSetSymbol(2, t.channel); }, Is<GChCmdSetSymbol>,
     [](T& t) { EXPECT_EQ(GChStuff::GetSymbol(t.channel.get()), 2); }},
    {"GChStuff::CreateCmdSetSymbolDist", "GChCmdSetSymbolDist",
     [](T& t) { return GChStuff::CreateCmdSetSymbolDist(30, t.channel); }, Is<GChCmdSetSymbolDist>,
     [](T& t) { EXPECT_EQ(GChStuff::GetSymbolDist(t.channel.get()), 30); }},
    // ShapeBaseStuff
    {"ShapeBaseStuff::CreateCmdSetLock", "ShapeBaseCmdSetLock",
     [](T& t) { return ShapeBaseStuff::CreateCmdSetLock(1, t.box); }, Is<ShapeBaseCmdSetLock>,
     [](T& t) { EXPECT_TRUE(t.box->IsLocked()); }},
    {"ShapeBaseStuff::CreateCmdSetAssociationAxis", "ShapeBaseCmdSetAssociationAxis",
     [](T& t) { return ShapeBaseStuff::CreateCmdSetAssociationAxis(t.box, t.timeX, t.right1); },
     Is<ShapeBaseCmdSetAssociationAxis>,
     [](T& t) { EXPECT_EQ(t.box->GetAssociationAxisY(), t.right1); }},
    {"ShapeBaseStuff::CreateCmdSetAssociationAxis (one empty)", "ShapeBaseCmdSetAssociationAxis",
     [](T& t) { return ShapeBaseStuff::CreateCmdSetAssociationAxis(t.box, t.timeX, nullptr); },
     Is<ShapeBaseCmdSetAssociationAxis>,
     [](T& t) {
         // When an empty Y axis is passed, both association axes are empty after Do, not only Y.
         EXPECT_EQ(t.box->GetAssociationAxisX(), nullptr);
         EXPECT_EQ(t.box->GetAssociationAxisY(), nullptr);
     }},
    // the text-box and auto-sizing creators
    {"MakeShapeTextBoxCmdSetFontName", "ShapeTextBoxCmdSetFontName",
     [](T& t) { return MakeShapeTextBoxCmdSetFontName(QStringLiteral("Noto Sans"), t.box); },
     Is<ShapeTextBoxCmdSetFontName>,
     [](T& t) { EXPECT_EQ(t.Font().GetFontName(), QStringLiteral("Noto Sans")); }},
    {"MakeShapeTextBoxCmdSetFontStyle", "ShapeTextBoxCmdSetFontStyle",
     [](T& t) { return MakeShapeTextBoxCmdSetFontStyle(2, t.box); },
     Is<ShapeTextBoxCmdSetFontStyle>, [](T& t) { EXPECT_EQ(t.Font().GetFontStyle(), 2); }},
    {"MakeShapeTextBoxCmdSetFontSize", "ShapeTextBoxCmdSetFontSize",
     [](T& t) { return MakeShapeTextBoxCmdSetFontSize(22, t.box); },
     Is<ShapeTextBoxCmdSetFontSize>, [](T& t) { EXPECT_EQ(t.Font().GetFontSize(), 22); }},
    {"MakeShapeTextBoxCmdSetFontColor", "ShapeTextBoxCmdSetFontColor",
     [](T& t) { return MakeShapeTextBoxCmdSetFontColor(0x00FF00, t.box); },
     Is<ShapeTextBoxCmdSetFontColor>, [](T& t) { EXPECT_EQ(t.Font().GetTextColor(), 0x00FF00u); }},
    {"MakeShapeTextBoxCmdSetAlignment", "ShapeTextBoxCmdSetAlignment",
     [](T& t) { return MakeShapeTextBoxCmdSetAlignment(0x44, t.box); },
     Is<ShapeTextBoxCmdSetAlignment>, [](T& t) { EXPECT_EQ(t.Font().GetAlignment(), 0x44); }},
    {"MakeShapeTextBoxCmdSetText", "ShapeTextBoxCmdSetText",
     [](T& t) { return MakeShapeTextBoxCmdSetText(QStringLiteral("メモ"), t.box); },
     Is<ShapeTextBoxCmdSetText>,
     [](T& t) { EXPECT_EQ(t.box->GetText(), QStringLiteral("メモ")); }},
    {"MakeShapeTextBoxCmdSetFrameColor", "ShapeTextBoxCmdSetFrameColor",
     [](T& t) { return MakeShapeTextBoxCmdSetFrameColor(0x0000FF, t.box); },
     Is<ShapeTextBoxCmdSetFrameColor>,
     [](T& t) { EXPECT_EQ(t.Frame().GetFrameColor(), 0x0000FFu); }},
    {"MakeShapeTextBoxCmdSetFrameWidth", "ShapeTextBoxCmdSetFrameWidth",
     [](T& t) { return MakeShapeTextBoxCmdSetFrameWidth(4, t.box); },
     Is<ShapeTextBoxCmdSetFrameWidth>, [](T& t) { EXPECT_EQ(t.Frame().GetFrameWidth(), 4); }},
    {"MakeShapeTextBoxCmdSetFrameRound", "ShapeTextBoxCmdSetFrameRound",
     [](T& t) {
         return MakeShapeTextBoxCmdSetFrameRound(RoundSize{6, 8}, t.box);
     },
     Is<ShapeTextBoxCmdSetFrameRound>,
     [](T& t) {
         EXPECT_EQ(t.Frame().GetRoundWidth(), 6);
         EXPECT_EQ(t.Frame().GetRoundHeight(), 8);
     }},
    {"MakeShapeTextBoxCmdSetBack", "ShapeTextBoxCmdSetBack",
     [](T& t) {
         return MakeShapeTextBoxCmdSetBack(BackSetting{1, 0x111111, 0x222222, -90}, t.box);
     },
     Is<ShapeTextBoxCmdSetBack>,
     [](T& t) {
         EXPECT_EQ(t.Frame().GetBackGradation(), 1);
         // An angle of -90 reads back as 270.
         EXPECT_EQ(t.Frame().GetBackAngle(), 270);
     }},
    {"MakeShapeTextBoxCmdSetShadowDepth", "ShapeTextBoxCmdSetShadowDepth",
     [](T& t) { return MakeShapeTextBoxCmdSetShadowDepth(3, t.box); },
     Is<ShapeTextBoxCmdSetShadowDepth>, [](T& t) { EXPECT_EQ(t.Frame().GetShadowDepth(), 3); }},
    {"MakeShapeTextBoxCmdSetSizeLock", "ShapeTextBoxCmdSetSizeLock",
     [](T& t) { return MakeShapeTextBoxCmdSetSizeLock(1, t.box); }, Is<ShapeTextBoxCmdSetSizeLock>,
     [](T& t) { EXPECT_EQ(t.box->GetSizeLock(), 1); }},
    {"MakeAutoSizingCmd (mode)", "AutoSizingCmdSetMode",
     [](T& t) { return MakeAutoSizingCmd(0x5, t.graph->GetLegend()); }, Is<AutoSizingCmdSetMode>,
     [](T& t) { EXPECT_EQ(t.graph->GetLegend()->GetMode(), 0x5); }},
    {"MakeAutoSizingCmd (distances)", "AutoSizingCmdSetLength",
     [](T& t) {
         return MakeAutoSizingCmd(t.graph->GetTitle(), RECT{1, 2, 3, 4});
     },
     Is<AutoSizingCmdSetLength>,
     [](T& t) {
         EXPECT_EQ(t.graph->GetTitle()->GetLength(), (RECT{1, 2, 3, 4}));
     }},
};

// Every row gets a fresh fixture. The command must come from its creator with the right class and
// name and not yet prepared, and it must still be effective after its first Do. Only then does the
// row's own check run.
TEST_P(CreatorTest, BuildsItsClassNotDone)
{
    const CreatorRow& row = GetParam();
    const std::shared_ptr<Cmd> command = row.create(*this);
    ASSERT_TRUE(command);
    EXPECT_TRUE(row.isClass(*command));
    EXPECT_EQ(command->GetName(), QString::fromLatin1(row.name));
    EXPECT_FALSE(command->IsPrepared());
    // This is the command's first Do, so it goes through Prepare, Execute and Finish.
    command->Do();
    EXPECT_TRUE(command->IsEffective());
    row.checkFirstDo(*this);
}

INSTANTIATE_TEST_SUITE_P(Creators, CreatorTest, testing::ValuesIn(kCreators),
                         [](const testing::TestParamInfo<CreatorRow>& info) {
                             // Parameter names may hold only letters, digits and underscores, so
                             // every other character is dropped. "GChStuff::CreateCmdFit" becomes
                             // "GChStuffCreateCmdFit". The "(one empty)" suffix keeps the two
                             // association-axis rows apart as "...oneempty".
                             std::string name;
                             for (const char* c = info.param.creator; *c != '\0'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

} // namespace
