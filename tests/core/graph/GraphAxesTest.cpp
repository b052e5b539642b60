/*
 * Tests the graph's axis collection. It covers ids that encode list and index, adding, removing
 * and moving axes between the left and right Y lists, the per-list limit, the memento round trip,
 * and the layout and paint passes. The fixture fills the four lists with axes whose names live in
 * their title text, so Lists can print the whole collection as one string and restored copies can
 * be matched to their originals. A recording owner catches notifications, and SetUp clears it, so
 * each test sees only what its own calls caused. Error cases compare the serious-error message and
 * then check that nothing changed.
 */
#include "core/graph/GraphAxes.h"
#include "core/graph/AxisTitle.h"
#include "core/graph/GraphAxesStuff.h"
#include "core/graph/edit/GraphAxesMemento.h"
#include "core/graph/edit/GraphChannelsMemento.h"
#include "core/graph/edit/MementoFactory.h"
#include "platform/draw/TextMeasurer.h"
#include "tests/core/graph/DrawerCanvas.h"
#include "tests/core/graph/GlyphTestSupport.h"
#include "tests/core/graph/MementoFixture.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

using vngGraph::Axis;
using vngGraph::Glyph;
using vngGraph::AxisType;
using vngGraph::GraphAxes;
using mementoFixture::SeriousErrorMessage;

// Builds the text SeriousErrorMessage is expected to return. For example, Error("GraphAxes", 256)
// gives "serious error:GraphAxes(256)", so each case pins down which check fired.
std::string Error(const char* source, int line)
{
    return "serious error:" + std::string(source) + "(" + std::to_string(line) + ")";
}

// A named axis: its title text carries the name, so that names survive a memento round trip.
std::shared_ptr<Axis> NamedAxis(AxisType type, const QString& name,
                                vngGraph::Observer* parent = nullptr)
{
    // The axis is created with the optional parent, so adoption tests can tell whether the
    // collection replaced that parent.
    auto axis = std::make_shared<Axis>(type, parent);
    axis->GetAxisTitle()->SetText(name);
    return axis;
}

QString NameOf(const Axis& axis)
{
    // Reads the name back from the title, the only place NamedAxis stored it.
    return axis.GetAxisTitle()->GetText();
}

// "L:a,b T:c R:d V:e": the four lists by the names of their axes.
std::string Lists(const GraphAxes& axes)
{
    // Joins one list's names with commas. An empty list yields an empty string, so an empty list
    // prints as "T:" with nothing after it.
    const auto names = [](const GraphAxes::AxisList& list) {
        QStringList out;
        for (const auto& axis : list)
            out << NameOf(*axis);
        return out.join(QLatin1Char(','));
    };
    // The order is left Y, time X, right Y, value X, which matches kStart and every expected
    // string in the tests.
    return QStringLiteral("L:%1 T:%2 R:%3 V:%4")
        .arg(names(axes.GetLeftYAxes()), names(axes.GetTimeXAxes()),
             names(axes.GetRightYAxes()), names(axes.GetValueXAxes()))
        .toStdString();
}

bool Observes(const vngGraph::Subject& subject, const vngGraph::Observer* observer)
{
    // Checks by pointer identity in the subject's observer list, which is how the tests tell
    // whether adding or removing an axis attached or detached the owner.
    const auto& list = subject.GetObservers();
    return std::find(list.begin(), list.end(), observer) != list.end();
}

// Left Y L0, L1; time X T0; right Y R0, R1; value X V0; all added with id 0.
class GraphAxesTest : public testing::Test {
protected:
    // Adds the six axes with id 0, which appends each one to the list of its type. The types 1, 8,
    // 2 and 4 are the kinds KindFromId maps from the 20s, 10s, 30s and 40s, giving kStart.
    void SetUp() override
    {
        for (const auto& [type, name] : {std::pair<AxisType, const char*>{1, "L0"},
                                         {1, "L1"},
                                         {8, "T0"},
                                         {2, "R0"},
                                         {2, "R1"},
                                         {4, "V0"}}) {
            auto axis = NamedAxis(type, QString::fromLatin1(name));
            named[name] = axis;
            axes.AddAxis(0, axis);
        }
        // SetUp's own additions notify the owner, so the record is cleared to leave the tests
        // seeing only their own notifications.
        owner.calls.clear();
    }

    // Uses at() rather than operator[], so a misspelt name throws instead of silently creating a
    // null entry.
    std::shared_ptr<Axis> operator[](const char* name) { return named.at(name); }

    // The last notification reached the owner from the collection with 0x40.
    bool OwnerToldOfChange() const
    {
        // Only the last call counts, and it must come from the collection itself, not from an
        // axis, and carry 0x40.
        return !owner.calls.empty() && owner.calls.back().first == &axes
               && owner.calls.back().second == 0x40;
    }

    vngGraphTest::CallRecorder owner;
    // The collection is built after the recorder, since members are initialised in declaration
    // order and it takes the owner's address.
    GraphAxes axes{&owner};
    std::map<std::string, std::shared_ptr<Axis>> named;
    static constexpr const char* kStart = "L:L0,L1 T:T0 R:R0,R1 V:V0";
};

// An id is the list's base plus the index in that list. The bases are 20 for left Y, 10 for time
// X, 30 for right Y and 40 for value X, so L1 at index 1 is 21. GetAxisById maps each id back to
// the same axis.
TEST_F(GraphAxesTest, IdsFollowListAndIndex)
{
    const struct {
        const char* name;
        int id;
    } cases[] = {{"L0", 20}, {"L1", 21}, {"T0", 10}, {"R0", 30}, {"R1", 31}, {"V0", 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(axes.GetAxisId((*this)[c.name]), c.id);
        EXPECT_EQ(axes.GetAxisById(c.id), (*this)[c.name]);
    }
    // An axis not in the collection, or a null one, gets id 0 instead of an error.
    EXPECT_EQ(axes.GetAxisId(std::make_shared<Axis>(Axis::TypeLeftY)), 0);
    EXPECT_EQ(axes.GetAxisId(nullptr), 0);
    // Only the two left and two right axes count as Y axes, which gives 4 of the 6.
    EXPECT_EQ(axes.CountYAxes(), 4u);
}

TEST(GraphAxes, KindFromId)
{
    const struct {
        int id;
        int kind; // 0: error
        int line;
    } cases[] = {{9, 0, 256},  {10, 8, 0}, {19, 8, 0}, {20, 1, 0},  {29, 1, 0}, {30, 2, 0},
                 {39, 2, 0},   {40, 4, 0}, {49, 4, 0}, {50, 0, 279}, {-1, 0, 256}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        if (c.kind != 0)
            EXPECT_EQ(GraphAxes::KindFromId(c.id), c.kind);
        else
            EXPECT_EQ(SeriousErrorMessage([&] { GraphAxes::KindFromId(c.id); }),
                      Error("GraphAxes", c.line));
    }
}

TEST_F(GraphAxesTest, GetAxisByIdErrors)
{
    const struct {
        int id;
        int line;
    } cases[] = {{5, 202}, {11, 208}, {22, 218}, {32, 228}, {41, 238}, {50, 245}, {-3, 202}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(SeriousErrorMessage([&] { axes.GetAxisById(c.id); }), Error("GraphAxes", c.line));
    }
}

TEST(GraphAxes, IdZeroIsTheFirstLeftElseTheFirstRightYAxis)
{
    GraphAxes axes(nullptr);
    // With both Y lists empty, id 0 fails with the same message as a missing right Y index such as
    // 32.
    EXPECT_EQ(SeriousErrorMessage([&] { axes.GetAxisById(0); }), Error("GraphAxes", 228));
    const auto right = NamedAxis(2, "R");
    axes.AddAxis(0, right);
    // With only a right axis present, id 0 falls back to it. Once a left axis exists, id 0
    // resolves to the left one instead.
    EXPECT_EQ(axes.GetAxisById(0), right);
    const auto left = NamedAxis(1, "L");
    axes.AddAxis(0, left);
    EXPECT_EQ(axes.GetAxisById(0), left);
}

TEST_F(GraphAxesTest, AddWithAnIdInsertsThereAndTakesTheListsType)
{
    const auto axis = NamedAxis(Axis::TypeTimeX, "N");
    axis->SetFlags(Glyph::FlagVisible);
    // Id 21 inserts at index 1 of the left Y list, pushing L1 from 21 to 22. The axis is retyped
    // to left Y even though it was made as time X.
    axes.AddAxis(21, axis);
    EXPECT_EQ(Lists(axes), "L:L0,N,L1 T:T0 R:R0,R1 V:V0");
    EXPECT_EQ(axis->GetType(), Axis::TypeLeftY);
    EXPECT_EQ(axes.GetAxisId((*this)["L1"]), 22);
    // Adding marks the axis for layout, and the test checks that the visible flag set just before
    // does not prevent this.
    EXPECT_NE(axis->GetFlags() & Glyph::FlagLayout, 0u);
    EXPECT_TRUE(OwnerToldOfChange());

    const auto appended = NamedAxis(Axis::TypeValueX, "W");
    axes.AddAxis(0, appended);
    // Id 0 appends, so W lands after V0 at index 1 of the value list and gets 41.
    EXPECT_EQ(axes.GetAxisId(appended), 41);
    const auto last = NamedAxis(Axis::TypeRightY, "S");
    // Index 2 equals the right list's size, so inserting there is allowed and appends. The error
    // case below shows that an index beyond the size fails.
    axes.AddAxis(32, last); // at the list's end
    EXPECT_EQ(Lists(axes), "L:L0,N,L1 T:T0 R:R0,R1,S V:V0,W");
}

TEST_F(GraphAxesTest, AddAdoptsTheAxis)
{
    vngGraphTest::CallRecorder oldParent;
    const auto axis = NamedAxis(Axis::TypeRightY, "N", &oldParent);
    axes.AddAxis(0, axis);
    // Adding replaces the axis's parent with the collection's owner and moves observation from the
    // old parent to the owner.
    EXPECT_EQ(axis->GetParent(), &owner);
    EXPECT_FALSE(Observes(*axis, &oldParent));
    EXPECT_TRUE(Observes(*axis, &owner));

    // A removed axis keeps its parent; added back (an undo) it is observed again.
    axes.RemoveAxis(axis);
    // Removal detaches the owner as observer but leaves the parent pointer, so re-adding it on
    // undo restores it fully.
    EXPECT_FALSE(Observes(*axis, &owner));
    EXPECT_EQ(axis->GetParent(), &owner);
    axes.AddAxis(30, axis);
    EXPECT_TRUE(Observes(*axis, &owner));
    EXPECT_EQ(axes.GetAxisId(axis), 30);
}

TEST_F(GraphAxesTest, AddErrorsChangeNothing)
{
    vngGraphTest::CallRecorder oldParent;
    const auto fresh = NamedAxis(Axis::TypeLeftY, "N", &oldParent);
    const auto odd = NamedAxis(0x10, "O", &oldParent);
    const struct {
        const char* name;
        std::function<void()> add;
        int line;
    } cases[] = {
        {"null axis", [&] { axes.AddAxis(0, nullptr); }, 291},
        {"axis already held", [&] { axes.AddAxis(0, (*this)["R1"]); }, 297},
        {"axis already held under another id", [&] { axes.AddAxis(12, (*this)["T0"]); }, 297},
        {"type without a list", [&] { axes.AddAxis(0, odd); }, 317},
        {"index past the list", [&] { axes.AddAxis(23, fresh); }, 330},
        {"id below 10", [&] { axes.AddAxis(3, fresh); }, 256},
        {"id from 50", [&] { axes.AddAxis(50, fresh); }, 279},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SeriousErrorMessage(c.add), Error("GraphAxes", c.line));
        EXPECT_EQ(Lists(axes), kStart);
        EXPECT_TRUE(owner.calls.empty());
        EXPECT_EQ(fresh->GetParent(), &oldParent);
        EXPECT_EQ(fresh->GetType(), Axis::TypeLeftY);
    }
}

TEST_F(GraphAxesTest, RemoveShiftsTheIdsBehind)
{
    // Added with id 0, L2 appends as the third left axis, with id 22.
    const auto l2 = NamedAxis(Axis::TypeLeftY, "L2");
    axes.AddAxis(0, l2);
    ASSERT_EQ(axes.GetAxisId(l2), 22);
    owner.calls.clear();

    const auto l1 = (*this)["L1"];
    axes.RemoveAxis(l1);
    // Removing L1 at index 1 shifts L2 from index 2 to 1, so its id drops from 22 to 21. The
    // removed axis is now unknown and reports 0.
    EXPECT_EQ(axes.GetAxisId(l2), 21);
    EXPECT_EQ(axes.GetAxisId(l1), 0);
    EXPECT_EQ(Lists(axes), "L:L0,L2 T:T0 R:R0,R1 V:V0");
    EXPECT_TRUE(OwnerToldOfChange());

    // Removing an axis that is no longer held raises a serious error rather than being ignored.
    EXPECT_EQ(SeriousErrorMessage([&] { axes.RemoveAxis(l1); }), Error("GraphAxes", 401));
}

struct MoveCase {
    const char* name;
    // Chooses between MoveLeft and MoveRight. The expected lists and type describe the result
    // after one step.
    bool left; // MoveLeft, else MoveRight
    const char* axis;
    const char* lists;
    AxisType typeAfter;
};

class GraphAxesMove : public GraphAxesTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(GraphAxesMove, MovesOneStep)
{
    const MoveCase& c = GetParam();
    const auto axis = (*this)[c.axis];
    // Only visible is set, so the layout bit checked afterwards must have been set by the move
    // itself.
    axis->SetFlags(Glyph::FlagVisible);
    if (c.left)
        axes.MoveLeft(axis);
    else
        axes.MoveRight(axis);
    EXPECT_EQ(Lists(axes), c.lists);
    EXPECT_EQ(axis->GetType(), c.typeAfter);
    EXPECT_NE(axis->GetFlags() & Glyph::FlagLayout, 0u);
    // Even the cases where the lists stay unchanged, the outermost axis moving outward, still mark
    // layout and notify the owner.
    EXPECT_TRUE(OwnerToldOfChange());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GraphAxesMove,
    testing::Values(
        MoveCase{"LeftInnermostRightCrossesThePlot", true, "R0", "L:R0,L0,L1 T:T0 R:R1 V:V0", 1},
        MoveCase{"LeftOuterRightMovesIn", true, "R1", "L:L0,L1 T:T0 R:R1,R0 V:V0", 2},
        MoveCase{"LeftInnerLeftMovesOut", true, "L0", "L:L1,L0 T:T0 R:R0,R1 V:V0", 1},
        MoveCase{"LeftOutermostLeftStays", true, "L1", "L:L0,L1 T:T0 R:R0,R1 V:V0", 1},
        MoveCase{"RightInnermostLeftCrossesThePlot", false, "L0", "L:L1 T:T0 R:L0,R0,R1 V:V0", 2},
        MoveCase{"RightOuterLeftMovesIn", false, "L1", "L:L1,L0 T:T0 R:R0,R1 V:V0", 1},
        MoveCase{"RightInnerRightMovesOut", false, "R0", "L:L0,L1 T:T0 R:R1,R0 V:V0", 2},
        MoveCase{"RightOutermostRightStays", false, "R1", "L:L0,L1 T:T0 R:R0,R1 V:V0", 2}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(GraphAxesTest, CrossingThereAndBackRestoresThePlace)
{
    const auto l0 = (*this)["L0"];
    axes.MoveRight(l0);
    // L0 crosses to the front of the right list as id 30. Moving it back left returns it to the
    // front of the left list as id 20 with its left type, restoring kStart.
    EXPECT_EQ(axes.GetAxisId(l0), 30);
    axes.MoveLeft(l0);
    EXPECT_EQ(axes.GetAxisId(l0), 20);
    EXPECT_EQ(l0->GetType(), Axis::TypeLeftY);
    EXPECT_EQ(Lists(axes), kStart);
}

TEST_F(GraphAxesTest, XAxesNeverMove)
{
    for (const char* name : {"T0", "V0"}) {
        SCOPED_TRACE(name);
        const auto axis = (*this)[name];
        // Time and value axes cannot be moved. Both move calls and both checks raise errors
        // instead of returning false, and the lists stay as they were.
        EXPECT_EQ(SeriousErrorMessage([&] { axes.MoveLeft(axis); }), Error("GraphAxes", 521));
        EXPECT_EQ(SeriousErrorMessage([&] { axes.MoveRight(axis); }), Error("GraphAxes", 596));
        EXPECT_EQ(SeriousErrorMessage([&] { vngGraph::GraphAxesStuff::CheckMoveLeft(axes, axis); }),
                  Error("GraphAxesStuff", 43));
        EXPECT_EQ(
            SeriousErrorMessage([&] { vngGraph::GraphAxesStuff::CheckMoveRight(axes, axis); }),
            Error("GraphAxesStuff", 67));
    }
    EXPECT_EQ(Lists(axes), kStart);
}

TEST_F(GraphAxesTest, MoveChecks)
{
    const struct {
        const char* axis;
        bool left;
        bool right;
    } cases[] = {{"L0", true, true}, {"L1", false, true}, {"R0", true, true}, {"R1", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.axis);
        EXPECT_EQ(vngGraph::GraphAxesStuff::CheckMoveLeft(axes, (*this)[c.axis]), c.left);
        EXPECT_EQ(vngGraph::GraphAxesStuff::CheckMoveRight(axes, (*this)[c.axis]), c.right);
    }
}

TEST_F(GraphAxesTest, ListsHoldTenAxesOfAKind)
{
    // 0x10 matches none of the four lists, so there is never room for it.
    EXPECT_FALSE(axes.HasRoomFor(0x10));
    // Fills the left list up to MaxAxesPerList. The last axis gets id 29, which shows the limit is
    // ten, indices 0 to 9 in the 20s.
    while (axes.GetLeftYAxes().size() < GraphAxes::MaxAxesPerList) {
        EXPECT_TRUE(axes.HasRoomFor(Axis::TypeLeftY));
        axes.AddAxis(0, NamedAxis(Axis::TypeLeftY, "x"));
    }
    EXPECT_FALSE(axes.HasRoomFor(Axis::TypeLeftY));
    EXPECT_TRUE(axes.HasRoomFor(Axis::TypeRightY));
    EXPECT_EQ(axes.GetAxisId(axes.GetLeftYAxes().back()), 29);

    // The innermost right Y axis would cross into the full list; the one further out may move.
    EXPECT_FALSE(vngGraph::GraphAxesStuff::CheckMoveLeft(axes, (*this)["R0"]));
    EXPECT_TRUE(vngGraph::GraphAxesStuff::CheckMoveLeft(axes, (*this)["R1"]));
    EXPECT_TRUE(vngGraph::GraphAxesStuff::CheckMoveRight(axes, (*this)["L0"]));
}

std::shared_ptr<Memento> ThroughXml(const Memento& memento)
{
    // Writes the memento to XML and reads it back through the factory, so the round trip also
    // tests serialisation and the factory's choice of memento type.
    return vngGraph::MementoFactory::Create(*memento.ToXmlElement());
}

TEST_F(GraphAxesTest, MementoRoundTripKeepsTheIds)
{
    const auto saved = std::dynamic_pointer_cast<vngGraph::GraphAxesMemento>(axes.CreateMemento());
    ASSERT_TRUE(saved);
    // Written left Y, time X, right Y, value X.
    QStringList order;
    // Each child is restored into a throwaway axis just to read its name, which shows the children
    // are written in the order left Y, time X, right Y, value X.
    for (const auto& child : saved->list) {
        Axis probe(Axis::TypeLeftY);
        probe.RestoreMemento(*child);
        order << NameOf(probe);
    }
    EXPECT_EQ(order.join(QLatin1Char(',')).toStdString(), "L0,L1,T0,R0,R1,V0");

    vngGraphTest::CallRecorder otherOwner;
    GraphAxes restored(&otherOwner);
    // The copy is restored under a different owner. Restoring notifies nobody, yet every axis is
    // adopted and observed by the new owner.
    restored.RestoreMemento(*ThroughXml(*saved));
    EXPECT_EQ(Lists(restored), kStart);
    EXPECT_TRUE(otherOwner.calls.empty());
    for (const auto& [name, original] : named) {
        SCOPED_TRACE(name);
        // The original's id is looked up in the restored collection, so equal names and types show
        // that ids are preserved.
        const auto axis = restored.GetAxisById(axes.GetAxisId(original));
        EXPECT_EQ(NameOf(*axis).toStdString(), name);
        EXPECT_EQ(axis->GetType(), original->GetType());
        EXPECT_EQ(axis->GetParent(), &otherOwner);
        EXPECT_TRUE(Observes(*axis, &otherOwner));
        // Laid out once while restored.
        EXPECT_EQ(axis->GetFlags() & Glyph::FlagLayout, 0u);
    }
}

TEST_F(GraphAxesTest, RestoreDropsAxesWithoutAnIdOrAList)
{
    auto memento = std::make_shared<vngGraph::GraphAxesMemento>();
    // Twelve left axes exceed the limit of ten, so only "0" to "9" are kept. The 0x10 axis has no
    // list and is dropped, and the right axis is kept.
    for (int i = 0; i < 12; ++i)
        memento->list.push_back(NamedAxis(Axis::TypeLeftY, QString::number(i))->CreateMemento());
    memento->list.push_back(NamedAxis(0x10, "odd")->CreateMemento());
    memento->list.push_back(NamedAxis(Axis::TypeRightY, "R")->CreateMemento());

    const auto oldAxis = (*this)["L0"];
    axes.RestoreMemento(*ThroughXml(*memento));
    EXPECT_EQ(Lists(axes), "L:0,1,2,3,4,5,6,7,8,9 T: R:R V:");
    // Restoring replaces the whole collection. The previous axes are no longer observed by the
    // owner, and the restore sends no notification.
    EXPECT_FALSE(Observes(*oldAxis, &owner));
    EXPECT_TRUE(owner.calls.empty());
}

TEST_F(GraphAxesTest, RestoreIgnoresOtherMementos)
{
    // A channels memento is not an axes memento, so it leaves the collection unchanged instead of
    // raising an error.
    axes.RestoreMemento(vngGraph::GraphChannelsMemento());
    EXPECT_EQ(Lists(axes), kStart);
}

TEST_F(GraphAxesTest, LayoutPassLaysOutStaleAxesOrAllWhenForced)
{
    // Layout needs a text measurer, and this scoped one stays in effect until the test ends.
    const ScopedTextMeasurer measurer(std::make_shared<FixedTextMeasurer>(7, 12));
    // A first forced pass lays everything out, so afterwards only flags set on purpose make an
    // axis stale.
    axes.Layout(1);
    for (const auto& [name, axis] : named)
        axis->SetFlags(Glyph::FlagVisible);
    named["L1"]->SetFlags(Glyph::FlagVisible | Glyph::FlagLayout);
    named["V0"]->SetFlags(Glyph::FlagVisible | Glyph::FlagRedrawPlot);

    // A non-forced pass marks for redraw only the axes flagged for layout (L1) or for plot redraw
    // (V0). It clears the layout bit on every axis.
    axes.Layout(0);
    for (const auto& [name, axis] : named) {
        SCOPED_TRACE(name);
        const bool stale = name == "L1" || name == "V0";
        EXPECT_EQ(axis->GetFlags() & Glyph::FlagRedraw, stale ? Glyph::FlagRedraw : 0u);
        EXPECT_EQ(axis->GetFlags() & Glyph::FlagLayout, 0u);
    }

    // A forced pass marks every axis for redraw, stale or not.
    axes.Layout(1);
    for (const auto& [name, axis] : named)
        EXPECT_NE(axis->GetFlags() & Glyph::FlagRedraw, 0u) << name;
}

TEST_F(GraphAxesTest, PaintPassPaintsTheVisibleAxes)
{
    const ScopedTextMeasurer measurer(std::make_shared<FixedTextMeasurer>(7, 12));
    axes.Layout(1);
    const auto hidden = (*this)["R1"];
    // Setting only the two redraw bits drops the visible bit, which hides R1.
    hidden->SetFlags(Glyph::FlagRedraw | Glyph::FlagRedrawPlot);
    for (const auto& [name, axis] : named)
        if (axis != hidden)
            axis->SetFlags(axis->GetFlags() | Glyph::FlagRedraw | Glyph::FlagRedrawPlot);

    DrawerCanvas canvas(200, 200);
    // Drawing clears both redraw bits on each painted axis. The hidden R1 is skipped and keeps
    // them.
    axes.Draw(canvas.dc());
    for (const auto& [name, axis] : named) {
        SCOPED_TRACE(name);
        const std::uint32_t expected =
            axis == hidden ? Glyph::FlagRedraw | Glyph::FlagRedrawPlot : 0u;
        EXPECT_EQ(axis->GetFlags() & (Glyph::FlagRedraw | Glyph::FlagRedrawPlot), expected);
    }
    // The axis lines meet at the origin, so a painted pixel there shows that something was drawn.
    EXPECT_TRUE(canvas.Painted(0, 0)); // the axis lines meet at the origin
}

} // namespace
