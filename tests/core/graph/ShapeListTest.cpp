/*
 * Checks the graph's shape collection: where inserts land, how inserting ties a shape to the graph
 * and its first axes, how removal keeps those ties, reordering, hit testing from the top and
 * painting from the bottom, and memento restore into a second graph. The recorder the fixture
 * attaches to the collection sees each collection change as one update with flag 0x4. A restore
 * either replaces the whole list or, when any child fails, throws and leaves the list untouched
 * with no update sent. Order turns the collection into positions within a caller's list so that
 * orderings compare as plain numbers.
 */
#include "DrawerCanvas.h"
#include "ShapeTestSupport.h"

#include "core/base/SeriousError.h"
#include "core/graph/GdiDrawRect.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphShapes.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/ShapeTextBoxDrawer.h"
#include "core/graph/edit/GlyphMemento.h"
#include "core/graph/edit/GraphShapesMemento.h"
#include "core/graph/edit/ShapeBaseMemento.h"
#include "core/graph/edit/ShapeLineMemento.h"

#include <gtest/gtest.h>

namespace {

using vngGraph::Axis;
using vngGraph::GraphShapes;
using vngGraph::ShapeBase;
using vngGraph::ShapeLine;
using vngGraph::ShapeTextBox;

// A graph with a time X axis (id 10) and two left Y axes (20, 21), and a recorder observing its
// shape collection.
class ShapeList : public testing::Test {
protected:
    ShapeList()
    {
        // The X axis becomes 10 and the two Y axes 20 and 21 in the order they are added here.
        axes().AddAxis(0, shapetest::MakeAxis(Axis::TypeTimeX, 50, 300, 200, 100.0, 200.0));
        axes().AddAxis(0, shapetest::MakeAxis(Axis::TypeLeftY, 50, 300, 100, 0.0, 50.0));
        axes().AddAxis(0, shapetest::MakeAxis(Axis::TypeLeftY, 20, 300, 100, 0.0, 10.0));
        // Attached before any shape is inserted, so every insert is recorded.
        shapes().Attach(&recorder);
    }
    // Detached in the destructor body, which runs before the members are destroyed, so the
    // collection never keeps a pointer to the destroyed recorder.
    ~ShapeList() override { shapes().Detach(&recorder); }

    vngGraph::GraphAxes& axes() { return *graph->GetAxes(); }
    GraphShapes& shapes() { return *graph->GetShapes(); }
    std::shared_ptr<Axis> AxisById(int id) { return axes().GetAxisById(id); }

    // Names each shape by its position in `all`, for order checks.
    std::vector<int> Order(const std::vector<std::shared_ptr<ShapeBase>>& all)
    {
        std::vector<int> order;
        for (const auto& s : shapes().GetShapes())
            order.push_back(int(std::find(all.begin(), all.end(), s) - all.begin()));
        return order;
    }

    std::shared_ptr<vngGraph::Graph> graph = std::make_shared<vngGraph::Graph>();
    RecordingObserver recorder;
};

TEST_F(ShapeList, InsertPositions)
{
    std::vector<std::shared_ptr<ShapeBase>> all;
    for (int i = 0; i < 7; ++i)
        all.push_back(std::make_shared<ShapeLine>(nullptr));
    // Index -1 appends.
    shapes().Insert(-1, all[0]);
    shapes().Insert(-1, all[1]);
    shapes().Insert(-1, all[2]);
    EXPECT_EQ(Order(all), (std::vector<int>{0, 1, 2}));
    shapes().Insert(5, all[3]); // past the end: appended
    EXPECT_EQ(Order(all), (std::vector<int>{0, 1, 2, 3}));
    shapes().Insert(0, all[4]); // the bottom
    EXPECT_EQ(Order(all), (std::vector<int>{4, 0, 1, 2, 3}));
    // Index 2 puts the shape before the one at 2, which moves up.
    shapes().Insert(2, all[5]);
    EXPECT_EQ(Order(all), (std::vector<int>{4, 0, 5, 1, 2, 3}));
    shapes().Insert(6, all[6]); // size: appended
    EXPECT_EQ(Order(all), (std::vector<int>{4, 0, 5, 1, 2, 3, 6}));
    // Every insert sends exactly one update with flag 0x4.
    EXPECT_EQ(recorder.flags, std::vector<std::uint32_t>(7, 0x4));
    EXPECT_EQ(shapes().IndexOf(all[5]), 2);
    // A shape never inserted reports -1.
    EXPECT_EQ(shapes().IndexOf(std::make_shared<ShapeLine>(nullptr)), -1);
}

TEST_F(ShapeList, InsertErrors)
{
    const auto line = std::make_shared<ShapeLine>(nullptr);
    shapes().Insert(-1, line);
    for (const auto& [shape, lineNo] :
         std::vector<std::pair<std::shared_ptr<ShapeBase>, int>>{{nullptr, 84}, {line, 91}}) {
        try {
            shapes().Insert(0, shape);
            ADD_FAILURE() << lineNo;
        } catch (const SeriousError& e) {
            EXPECT_EQ(e.file, "GraphShapes");
            EXPECT_EQ(e.line, lineNo);
        }
    }
    // Both failures leave the one earlier shape in place and add nothing.
    EXPECT_EQ(shapes().GetShapes().size(), 1u);
}

TEST_F(ShapeList, InsertTiesTheShapeToTheGraphAndItsDefaultAxes)
{
    RecordingObserver oldParent;
    // The shape starts with another parent to show that the insert replaces it.
    const auto line = std::make_shared<ShapeLine>(&oldParent);
    line->SetOrigin(90, 260);
    line->SetEndPoint(20, -10);
    // Insert makes the graph the parent and sole observer and binds the first X and first Y axis,
    // converting the existing pixels.
    shapes().Insert(-1, line);

    EXPECT_EQ(line->GetParent(), graph.get());
    EXPECT_EQ(line->GetObservers(), std::vector<vngGraph::Observer*>{graph.get()});
    EXPECT_EQ(line->GetAssociationAxisX(), AxisById(10));
    EXPECT_EQ(line->GetAssociationAxisY(), AxisById(20));
    EXPECT_EQ(line->GetOrigin(), (POINT{90, 260})) << "binding keeps the pixels";
    EXPECT_EQ(line->GetEndPoint(), (POINT{20, -10}));
    // Origin x 90 on axis 10: 100 + (90 - 50) × 0.5 = 120.
    EXPECT_DOUBLE_EQ(line->GetOriginValueX(), 120.0);
}

TEST_F(ShapeList, RemoveKeepsTheLinksForAnUndo)
{
    const auto a = std::make_shared<ShapeLine>(nullptr);
    const auto b = std::make_shared<ShapeLine>(nullptr);
    shapes().Insert(-1, a);
    shapes().Insert(-1, b);
    recorder.flags.clear();

    // Remove takes the shape out of the list but keeps its parent and observer, so it can be
    // inserted again later.
    shapes().Remove(a);
    EXPECT_EQ(shapes().GetShapes(), std::vector<std::shared_ptr<ShapeBase>>{b});
    EXPECT_EQ(a->GetParent(), graph.get());
    EXPECT_EQ(a->GetObservers(), std::vector<vngGraph::Observer*>{graph.get()});
    // Removing a shape that is no longer present sends nothing, so only the first removal's update
    // is recorded.
    shapes().Remove(a);
    EXPECT_EQ(recorder.flags, std::vector<std::uint32_t>{0x4}) << "an absent shape: nothing";

    // Re-inserting keeps a single observer entry, not two.
    shapes().Insert(0, a);
    EXPECT_EQ(shapes().GetShapes(), (std::vector<std::shared_ptr<ShapeBase>>{a, b}));
    EXPECT_EQ(a->GetObservers(), std::vector<vngGraph::Observer*>{graph.get()});
}

TEST_F(ShapeList, MoveChangesTheDrawingOrder)
{
    std::vector<std::shared_ptr<ShapeBase>> all;
    for (int i = 0; i < 4; ++i) {
        all.push_back(std::make_shared<ShapeLine>(nullptr));
        shapes().Insert(-1, all.back());
    }
    // Each step starts from the order the previous one left: it takes the shape at from out and
    // puts it at to. For example, {0, 1, 2, 3} with 1 to 3 becomes {0, 2, 3, 1}.
    const struct {
        const char* what;
        std::size_t from;
        std::size_t to;
        std::vector<int> order;
    } steps[] = {
        {"to the top", 1, 3, {0, 2, 3, 1}},
        {"to the bottom", 2, 0, {3, 0, 2, 1}},
        {"one forward", 1, 2, {3, 2, 0, 1}},
        {"one back", 3, 2, {3, 2, 1, 0}},
        {"in place", 2, 2, {3, 2, 1, 0}},
    };
    for (const auto& step : steps) {
        recorder.flags.clear();
        shapes().Move(step.from, step.to);
        EXPECT_EQ(Order(all), step.order) << step.what;
        // Even a move in place sends one update.
        EXPECT_EQ(recorder.flags, std::vector<std::uint32_t>{0x4}) << step.what;
    }
    // With four shapes, 4 is out of range as either index.
    EXPECT_THROW(shapes().Move(4, 0), SeriousError);
    EXPECT_THROW(shapes().Move(0, 4), SeriousError);
}

// Three filled boxes of 40 x 40 overlapping at (60, 60) .. (80, 80).
std::shared_ptr<ShapeTextBox> MakeBox(int x, int y, COLORREF color)
{
    // SetEnableBack(1) turns the fill on, and using the same colour for back and frame makes each
    // box one solid colour.
    auto box = std::make_shared<ShapeTextBox>(nullptr);
    box->SetEnableBack(1);
    box->GetDrawer()->GetBox()->SetBackColor(color);
    box->GetDrawer()->GetBox()->SetFrameColor(color);
    box->SetOrigin(x, y);
    // The area is relative to the origin, so a box at (40, 40) spans (40, 40) to (80, 80).
    box->SetArea(RECT{0, 0, 40, 40});
    return box;
}

TEST_F(ShapeList, HitTestFromTheTopAndPaintFromTheBottom)
{
    const auto bottom = MakeBox(40, 40, RGB(255, 0, 0));
    const auto middle = MakeBox(60, 60, RGB(0, 255, 0));
    const auto top = MakeBox(50, 70, RGB(0, 0, 255));
    for (const auto& box : {bottom, middle, top})
        shapes().Insert(-1, box);

    // The top box at (50, 70) also covers (75, 75), and as the last one inserted it is tested
    // first.
    EXPECT_EQ(shapes().HitTest(POINT{75, 75}), top);
    // (75, 62) lies above the top box, which starts at y 70, so the middle box answers.
    EXPECT_EQ(shapes().HitTest(POINT{75, 62}), middle);
    EXPECT_EQ(shapes().HitTest(POINT{45, 45}), bottom);
    EXPECT_EQ(shapes().HitTest(POINT{5, 5}), nullptr);
    // The walk from the top ends when it reaches stop, so neither stop nor any shape below it is
    // tested.
    EXPECT_EQ(shapes().HitTest(POINT{75, 75}, top), nullptr) << "the walk stops at stop";
    EXPECT_EQ(shapes().HitTest(POINT{75, 62}, bottom), middle);
    EXPECT_EQ(shapes().HitTest(POINT{45, 45}, middle), nullptr);

    DrawerCanvas canvas(120, 120);
    shapes().Paint(canvas.dc());
    EXPECT_EQ(canvas.Pixel(45, 45), RGB(255, 0, 0));
    EXPECT_EQ(canvas.Pixel(75, 62), RGB(0, 255, 0));
    EXPECT_EQ(canvas.Pixel(75, 75), RGB(0, 0, 255));
    // (95, 95) lies only in the middle box, since the top box ends at x 90.
    EXPECT_EQ(canvas.Pixel(95, 95), RGB(0, 255, 0));
}

TEST_F(ShapeList, MementoRebuildsTheShapesWithTheirAxes)
{
    const auto line = std::make_shared<ShapeLine>(nullptr);
    shapes().Insert(-1, line);
    // The bind happens after the insert, so it replaces the default axes with X 10 and Y 21.
    line->SetOrigin(90, 260);
    line->SetEndPoint(20, -10);
    line->BindAxes(AxisById(10), AxisById(21));
    const auto box = std::make_shared<ShapeTextBox>(nullptr);
    shapes().Insert(-1, box);
    box->SetOrigin(100, 200);
    box->SetArea(RECT{0, 0, 30, 20});
    box->SetEnableText(1);
    box->SetText(QStringLiteral("note"));
    const auto balloon = std::make_shared<vngGraph::ShapeBallon>(nullptr);
    shapes().Insert(-1, balloon);
    balloon->SetOrigin(120, 250);
    balloon->GetTextBox()->SetText(QStringLiteral("peak"));

    const auto memento = shapetest::ThroughXml(*shapes().CreateMemento());
    ASSERT_TRUE(std::dynamic_pointer_cast<vngGraph::GraphShapesMemento>(memento));

    // Restored into the collection of a second graph with the same axes.
    auto other = std::make_shared<vngGraph::Graph>();
    // The axes are added in the same order, so the ids stored in the memento name matching axes.
    other->GetAxes()->AddAxis(0, shapetest::MakeAxis(Axis::TypeTimeX, 50, 300, 200, 100.0, 200.0));
    other->GetAxes()->AddAxis(0, shapetest::MakeAxis(Axis::TypeLeftY, 50, 300, 100, 0.0, 50.0));
    other->GetAxes()->AddAxis(0, shapetest::MakeAxis(Axis::TypeLeftY, 20, 300, 100, 0.0, 10.0));
    RecordingObserver otherRecorder;
    other->GetShapes()->Attach(&otherRecorder);
    // The restore sends one update per shape, three in all.
    other->GetShapes()->RestoreMemento(*memento);
    other->GetShapes()->Detach(&otherRecorder);
    EXPECT_EQ(otherRecorder.flags, std::vector<std::uint32_t>(3, 0x4));

    const auto& restored = other->GetShapes()->GetShapes();
    ASSERT_EQ(restored.size(), 3u);
    const auto rLine = std::dynamic_pointer_cast<ShapeLine>(restored[0]);
    const auto rBox = std::dynamic_pointer_cast<ShapeTextBox>(restored[1]);
    const auto rBalloon = std::dynamic_pointer_cast<vngGraph::ShapeBallon>(restored[2]);
    ASSERT_TRUE(rLine && rBox && rBalloon);
    // Every restored shape gets the new graph as its parent and sole observer.
    for (const auto& s : restored) {
        EXPECT_EQ(s->GetParent(), other.get());
        EXPECT_EQ(s->GetObservers(), std::vector<vngGraph::Observer*>{other.get()});
    }
    EXPECT_EQ(rLine->GetAssociationAxisX(), other->GetAxes()->GetAxisById(10));
    EXPECT_EQ(rLine->GetAssociationAxisY(), other->GetAxes()->GetAxisById(21));
    EXPECT_EQ(rLine->GetOrigin(), (POINT{90, 260}));
    EXPECT_EQ(rLine->GetEndPoint(), (POINT{20, -10}));
    // The box was never rebound, so it keeps the default Y axis 20 from its insert.
    EXPECT_EQ(rBox->GetAssociationAxisY(), other->GetAxes()->GetAxisById(20));
    EXPECT_EQ(rBox->GetOrigin(), (POINT{100, 200}));
    EXPECT_EQ(rBox->GetArea(), (RECT{0, 0, 30, 20}));
    EXPECT_EQ(rBox->GetText(), QStringLiteral("note"));
    EXPECT_EQ(rBalloon->GetOrigin(), (POINT{120, 250}));
    EXPECT_EQ(rBalloon->GetTextBox()->GetText(), QStringLiteral("peak"));
}

TEST_F(ShapeList, FailedRestoreLeavesTheCollectionAsItWas)
{
    const auto kept = std::make_shared<ShapeLine>(nullptr);
    shapes().Insert(-1, kept);
    recorder.flags.clear();

    // A good line, then a line that names one axis only (ShapeBase 135).
    auto good = std::make_shared<vngGraph::ShapeLineMemento>();
    auto bad = std::make_shared<vngGraph::ShapeLineMemento>();
    auto badBase = std::make_shared<vngGraph::ShapeBaseMemento>();
    badBase->associationAxisX = 10;
    badBase->associationAxisY = 0;
    bad->shapeBase = badBase;
    vngGraph::GraphShapesMemento oneAxis;
    oneAxis.list = {good, bad};
    try {
        // Although the good line comes first, afterwards the collection still holds only kept.
        shapes().RestoreMemento(oneAxis);
        ADD_FAILURE();
    } catch (const SeriousError& e) {
        EXPECT_EQ(e.file, "ShapeBase");
        EXPECT_EQ(e.line, 135);
    }
    EXPECT_EQ(shapes().GetShapes(), std::vector<std::shared_ptr<ShapeBase>>{kept});

    // A child that cannot make a shape.
    vngGraph::GraphShapesMemento notAShape;
    // A glyph memento cannot create a shape, and GraphShapes reports this with its own line.
    notAShape.list = {good, std::make_shared<vngGraph::GlyphMemento>()};
    try {
        shapes().RestoreMemento(notAShape);
        ADD_FAILURE();
    } catch (const SeriousError& e) {
        EXPECT_EQ(e.file, "GraphShapes");
        EXPECT_EQ(e.line, 44);
    }
    EXPECT_EQ(shapes().GetShapes(), std::vector<std::shared_ptr<ShapeBase>>{kept});
    // Neither failed restore sent an update.
    EXPECT_TRUE(recorder.flags.empty());

    // A memento of another kind changes nothing; an empty list empties the collection.
    shapes().RestoreMemento(*kept->CreateMemento());
    EXPECT_EQ(shapes().GetShapes().size(), 1u);
    shapes().RestoreMemento(vngGraph::GraphShapesMemento());
    EXPECT_TRUE(shapes().GetShapes().empty());
}

} // namespace
