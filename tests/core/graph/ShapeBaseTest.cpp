/*
 * Checks how a shape base converts between pixels and axis values, and how it restores its axes
 * from a memento. With no axes a shape keeps plain pixels. Once axes are stored or bound, its
 * origin is held in axis units and read back as pixels through those axes. ThrownLine catches the
 * SeriousError a call raises and returns the line it reports, so each test can tell which check
 * fired. The ShapeBaseRestore fixture builds a graph with two X and two Y axes, which the
 * association table and the restore tests look up by id.
 */
#include "DrawerCanvas.h"
#include "ShapeTestSupport.h"
#include "TestChannel.h"

#include "core/base/SeriousError.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphChannels.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeDataPopup.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/edit/GlyphMemento.h"
#include "core/graph/edit/ShapeBaseMemento.h"
#include "core/graph/edit/ShapeLineMemento.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using vngGraph::Axis;
using vngGraph::ShapeBaseMemento;
using vngGraph::ShapeLine;

// The line number of the SeriousError "ShapeBase" that call throws; 0 when it throws none.
int ThrownLine(const std::function<void()>& call)
{
    // Only SeriousError is caught, so any other exception passes through to the test framework; a
    // SeriousError from another file fails the EXPECT but still yields its line.
    try {
        call();
    } catch (const SeriousError& e) {
        EXPECT_EQ(e.file, "ShapeBase");
        return e.line;
    }
    return 0;
}

TEST(ShapeBase, PixelModeStoresPixelsAndTruncates)
{
    // A null parent and no axes put the shape in pixel mode, where the value getters simply echo
    // the pixel.
    ShapeLine shape(nullptr);
    shape.SetOriginX(17);
    EXPECT_EQ(shape.GetOriginX(), 17);
    EXPECT_DOUBLE_EQ(shape.GetOriginValueX(), 17.0);
    // Conversion truncates toward zero rather than rounding: 17.9 gives 17 and -17.9 gives -17.
    EXPECT_EQ(shape.ValueToPixelX(17.9), 17);
    EXPECT_EQ(shape.ValueToPixelX(-17.9), -17);
    // A value far beyond the int range is clamped to 1 << 28, that is 268435456.
    EXPECT_EQ(shape.ValueToPixelY(1e300), 1 << 28) << "saturated, not undefined";

    ShapeBaseMemento m;
    m.originX = 17.9;
    m.originY = -17.9;
    // The qualified call runs the base restore directly, and the stored doubles 17.9 and -17.9
    // become the pixels 17 and -17 by the same truncation.
    shape.ShapeBase::RestoreMemento(m);
    EXPECT_EQ(shape.GetOrigin(), (POINT{17, -17}));
}

TEST(ShapeBase, AxisModeConvertsThroughTheAxes)
{
    // 0.5 units per pixel, minimum 100, origin x 50; Y: origin y 300, 0.5 units per pixel.
    const auto x = shapetest::MakeAxis(Axis::TypeTimeX, 50, 300, 200, 100.0, 200.0);
    // Traced: pixel x 70 is 20 pixels past 50, so 100 + 20 × 0.5 = 110; pixel y 240 is 60 pixels
    // above 300, so 60 × 0.5 = 30.
    const auto y = shapetest::MakeAxis(Axis::TypeLeftY, 50, 300, 100, 0.0, 50.0);
    RecordingObserver parent;
    ShapeLine shape(&parent);
    // Storing the axes sends no update, which is why the parent's list holds only the two origin
    // changes below.
    shape.StoreAssociationAxes(x, y);

    shape.SetOriginX(70);
    EXPECT_DOUBLE_EQ(shape.GetOriginValueX(), 110.0);
    EXPECT_EQ(shape.GetOriginX(), 70);
    shape.SetOriginY(240);
    EXPECT_DOUBLE_EQ(shape.GetOriginValueY(), 30.0);
    EXPECT_EQ(shape.GetOriginY(), 240);
    // Each origin setter that changes the value sends exactly one update with flag 0x4 to the
    // parent.
    EXPECT_EQ(parent.flags, (std::vector<std::uint32_t>{0x4, 0x4}));

    // The pixels the origin already maps to count as no change, so no update goes out.
    shape.SetOrigin(POINT{70, 240});
    EXPECT_EQ(parent.flags.size(), 2u) << "the present pixel changes nothing";

    // Back the other way: 50 + (150 - 100) / 0.5 = 150, and 300 - 25 / 0.5 = 250.
    EXPECT_EQ(shape.ValueToPixelX(150.0), 150);
    EXPECT_EQ(shape.ValueToPixelY(25.0), 250);
    // A value set from a pixel stays on that pixel despite rounding.
    for (int px = 50; px < 250; ++px) {
        // Every pixel from 50 to 249 must map to a value that converts back to the same pixel, so
        // truncation never loses one.
        shape.SetOriginX(px);
        ASSERT_EQ(shape.GetOriginX(), px);
    }
}

TEST(ShapeBase, BindAxesConvertsOnlyOnAChange)
{
    const auto x = shapetest::MakeAxis(Axis::TypeTimeX, 50, 300, 200, 100.0, 200.0);
    const auto y = shapetest::MakeAxis(Axis::TypeLeftY, 50, 300, 100, 0.0, 50.0);
    RecordingObserver parent;
    ShapeLine shape(&parent);
    // The origin is set while still in pixel mode, and the updates this causes are cleared so that
    // only BindAxes' own updates are seen.
    shape.SetOrigin(90, 260);
    parent.flags.clear();

    // Binding new axes converts the stored pixels into axis values, keeping (90, 260) on screen,
    // and notifies the parent.
    shape.BindAxes(x, y);
    EXPECT_EQ(shape.GetAssociationAxisX(), x);
    EXPECT_EQ(shape.GetOrigin(), (POINT{90, 260}));
    EXPECT_FALSE(parent.flags.empty());
    parent.flags.clear();
    // Binding the same pair again is no change, so nothing is sent.
    shape.BindAxes(x, y);
    EXPECT_TRUE(parent.flags.empty());
}

TEST(ShapeBase, AreaSlotsThrowWhereTheKindKeepsThem)
{
    // Both kinds reject every area setter; the balloon also rejects every getter, while the pop-up
    // answers the getters.
    vngGraph::ShapeBallon balloon(nullptr);
    vngGraph::ShapeDataPopup popup(nullptr);
    const RECT r{};
    // Each entry pairs a call with the line its SeriousError must report.
    const std::vector<std::pair<int, std::function<void(vngGraph::ShapeBase&)>>> setters = {
        {243, [](auto& s) { s.SetArea(0, 0, 1, 1); }}, {236, [&](auto& s) { s.SetArea(r); }},
        {250, [](auto& s) { s.SetLeft(1); }},          {257, [](auto& s) { s.SetRight(1); }},
        {264, [](auto& s) { s.SetTop(1); }},           {271, [](auto& s) { s.SetBottom(1); }},
    };
    const std::vector<std::pair<int, std::function<void(vngGraph::ShapeBase&)>>> getters = {
        {278, [](auto& s) { s.GetArea(); }},   {285, [](auto& s) { s.GetLeft(); }},
        {292, [](auto& s) { s.GetRight(); }},  {299, [](auto& s) { s.GetTop(); }},
        {306, [](auto& s) { s.GetBottom(); }}, {313, [](auto& s) { s.GetWidth(); }},
        {320, [](auto& s) { s.GetHeight(); }},
    };
    for (const auto& [line, call] : setters) {
        // Before C++20 a lambda cannot capture a structured binding, so call is rebound through an
        // init-capture.
        EXPECT_EQ(ThrownLine([&, &call = call] { call(balloon); }), line);
        EXPECT_EQ(ThrownLine([&, &call = call] { call(popup); }), line);
    }
    for (const auto& [line, call] : getters) {
        EXPECT_EQ(ThrownLine([&, &call = call] { call(balloon); }), line);
        EXPECT_EQ(ThrownLine([&, &call = call] { call(popup); }), 0) << "the pop-up answers its box";
    }
}

// A graph with time X axes 10, 11 and left Y axes 20, 21. The shape base part of a line is restored
// through ShapeBase::RestoreMemento (the line's own restore takes line mementos).
class ShapeBaseRestore : public testing::Test {
protected:
    ShapeBaseRestore()
    {
        for (int i = 0; i < 2; ++i) {
            graph->GetAxes()->AddAxis(0, shapetest::MakeAxis(Axis::TypeTimeX, 50, 300, 200, 0, 100));
            graph->GetAxes()->AddAxis(0, shapetest::MakeAxis(Axis::TypeLeftY, 50, 300, 100, 0, 50));
        }
    }
    // Looks axes up through the graph, so the expectations compare against the very objects the
    // restore resolved.
    std::shared_ptr<Axis> AxisById(int id) const { return graph->GetAxes()->GetAxisById(id); }

    // Shapes in the tests take this graph's raw pointer as their parent.
    std::shared_ptr<vngGraph::Graph> graph = std::make_shared<vngGraph::Graph>();
};

struct AssociationCase {
    const char* name;
    // An empty optional leaves the matching memento field unset, which the table treats
    // differently from 0 or -1.
    std::optional<int> assCh;
    std::optional<int> idX;
    std::optional<int> idY;
    int line;           // SeriousError line, 0 for none
    int wantX;          // id of the associated axis afterwards, 0 = none
    int wantY;
};

class ShapeBaseAssociation : public ShapeBaseRestore,
                             public testing::WithParamInterface<AssociationCase> {};

TEST_P(ShapeBaseAssociation, DecidesTheAxesFromTheMemento)
{
    const AssociationCase& c = GetParam();
    ShapeLine shape(graph.get());
    shape.StoreAssociationAxes(AxisById(11), AxisById(21)); // what a failed restore must keep
    // Kept so a throwing restore can be shown not to have applied the memento's origin of 7.
    const double originBefore = shape.GetOriginValueX();

    ShapeBaseMemento m;
    m.originX = 7.0;
    if (c.assCh)
        m.associatedCh = *c.assCh;
    if (c.idX)
        m.associationAxisX = *c.idX;
    if (c.idY)
        m.associationAxisY = *c.idY;
    EXPECT_EQ(ThrownLine([&] { shape.ShapeBase::RestoreMemento(m); }), c.line);

    // On a throw, the test stops after checking that the old axes and the old origin value
    // survive.
    if (c.line != 0) {
        EXPECT_EQ(shape.GetAssociationAxisX(), AxisById(11)) << "a throwing restore changes nothing";
        EXPECT_DOUBLE_EQ(shape.GetOriginValueX(), originBefore);
        return;
    }
    // A want of 0 means the axis must end up null.
    EXPECT_EQ(shape.GetAssociationAxisX(), c.wantX ? AxisById(c.wantX) : nullptr);
    EXPECT_EQ(shape.GetAssociationAxisY(), c.wantY ? AxisById(c.wantY) : nullptr);
    // Every restore that does not throw takes the memento's origin value of 7.
    EXPECT_DOUBLE_EQ(shape.GetOriginValueX(), 7.0);
}

// Read across the table: two ids that both name axes are taken, and exactly one resolving id (or
// only one id present) is the 135 error. No resolving id clears both axes. Ids win over a channel
// number. A memento with neither ids nor a channel keeps the current axes.
INSTANTIATE_TEST_SUITE_P(
    Table, ShapeBaseAssociation,
    testing::Values(AssociationCase{"BothIds", {}, 10, 21, 0, 10, 21},
                    AssociationCase{"OnlyXNamesAnAxis", {}, 11, 0, 135, 0, 0},
                    AssociationCase{"OnlyYPresent", {}, {}, 20, 135, 0, 0},
                    AssociationCase{"BothZero", {}, 0, 0, 0, 0, 0},
                    AssociationCase{"NegativeIds", {}, -3, -1, 0, 0, 0},
                    AssociationCase{"IdsNamingNoAxis", {}, 19, 29, 0, 0, 0},
                    AssociationCase{"YNamesNoAxis", {}, 10, 25, 135, 0, 0},
                    AssociationCase{"NothingKeepsTheAxes", {}, {}, {}, 0, 11, 21},
                    AssociationCase{"NegativeChannelClears", -1, {}, {}, 0, 0, 0},
                    AssociationCase{"MissingChannelClears", 4, {}, {}, 0, 0, 0},
                    AssociationCase{"IdsWinOverTheChannel", -1, 10, 20, 0, 10, 20}),
    [](const testing::TestParamInfo<AssociationCase>& info) { return std::string(info.param.name); });

TEST_F(ShapeBaseRestore, ChannelNumberTakesTheChannelsAxes)
{
    // The channel is appended with -1 into an empty list, which makes it channel 0 for the
    // memento.
    const auto channel = vngGraphTest::TestChannel::Make();
    channel->SetAxisX(AxisById(11));
    channel->SetAxisY(AxisById(21));
    graph->GetChannels()->Insert(-1, channel);
    ShapeLine shape(graph.get());
    ShapeBaseMemento m;
    m.associatedCh = 0;
    // With no axis ids in the memento, the channel number decides, and that channel's axes are
    // copied onto the shape.
    shape.ShapeBase::RestoreMemento(m);
    EXPECT_EQ(shape.GetAssociationAxisX(), AxisById(11));
    EXPECT_EQ(shape.GetAssociationAxisY(), AxisById(21));
}

TEST(ShapeBase, LookupsWithoutAGraphAreErrors)
{
    // Each call restores a memento into a shape with no parent graph, where a lookup by channel or
    // by axis id fails with its own reported line.
    const auto restore = [](std::optional<int> assCh, std::optional<int> x, std::optional<int> y) {
        ShapeLine shape(nullptr);
        ShapeBaseMemento m;
        if (assCh)
            m.associatedCh = *assCh;
        if (x)
            m.associationAxisX = *x;
        if (y)
            m.associationAxisY = *y;
        return ThrownLine([&] { shape.ShapeBase::RestoreMemento(m); });
    };
    EXPECT_EQ(restore(0, {}, {}), 65);
    EXPECT_EQ(restore({}, 10, 20), 97);
    EXPECT_EQ(restore({}, 0, 20), 118);
    // A negative channel and zero ids need no lookup, so nothing throws even without a graph.
    EXPECT_EQ(restore(-1, 0, 0), 0);
}

TEST_F(ShapeBaseRestore, MementoHoldsFlagsOriginAndAxisIds)
{
    ShapeLine shape(graph.get());
    shape.StoreAssociationAxes(AxisById(11), AxisById(21));
    shape.SetOrigin(90, 260);
    shape.SetFlags(0x9);

    // A line's memento nests the base memento, which in turn nests the glyph memento that holds
    // the flags.
    const auto memento = std::dynamic_pointer_cast<vngGraph::ShapeLineMemento>(shape.CreateMemento());
    ASSERT_TRUE(memento);
    const auto* base = dynamic_cast<const ShapeBaseMemento*>(memento->shapeBase.get());
    ASSERT_NE(base, nullptr);
    // Axes are written as their graph ids, 11 and 21 here, and no channel number is written.
    EXPECT_EQ(base->associationAxisX, 11);
    EXPECT_EQ(base->associationAxisY, 21);
    EXPECT_FALSE(base->associatedCh.has_value());
    const auto* glyph = dynamic_cast<const vngGraph::GlyphMemento*>(base->glyph.get());
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->flags, 0x9u);

    // An axis that belongs to no graph has no id.
    ShapeLine loose(nullptr);
    // This axis was made outside any graph, so it is written as id 0; the null Y axis is also
    // written as 0.
    loose.StoreAssociationAxes(shapetest::MakeAxis(Axis::TypeTimeX, 0, 0, 10, 0, 1), nullptr);
    const auto looseMemento = std::dynamic_pointer_cast<vngGraph::ShapeLineMemento>(loose.CreateMemento());
    const auto* looseBase = dynamic_cast<const ShapeBaseMemento*>(looseMemento->shapeBase.get());
    EXPECT_EQ(looseBase->associationAxisX, 0);
    EXPECT_EQ(looseBase->associationAxisY, 0);
}

} // namespace
