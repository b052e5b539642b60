// The commands that change the graph's shape order, insert and delete shapes.

#include "DrawerCanvas.h"
#include "GraphStuffFixture.h"
#include "MementoFixture.h"

#include "core/graph/GraphShapes.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/edit/GraphShapesCmds.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vngGraph;
using mementoFixture::SeriousErrorMessage;

// Builds a graph with a time X axis, a left Y axis and a right Y axis. It then inserts three line
// shapes at index -1, which appends each one, so the order from bottom to top is A, B, C.
class ShapeOrderCmdTest : public vngGraphTest::GraphStuffFixture {
protected:
    ShapeOrderCmdTest()
    {
        // x is the axis that a newly inserted shape must end up bound to, as
        // AnInsertedShapeGoesOnTop checks.
        x = AddAxis(Axis::TypeTimeX);
        y = AddAxis(Axis::TypeLeftY);
        right = AddAxis(Axis::TypeRightY);
        for (const auto& shape : {a, b, c})
            Shapes().Insert(-1, shape);
    }

    GraphShapes& Shapes() const { return *graph->GetShapes(); }
    // The order as letters, bottom first.
    std::string Order() const
    {
        std::string order;
        for (const auto& shape : Shapes().GetShapes())
            order += shape == a ? 'A' : shape == b ? 'B' : shape == c ? 'C' : '?';
        return order;
    }

    std::shared_ptr<Axis> x, y, right;
    std::shared_ptr<ShapeBase> a = std::make_shared<ShapeLine>(nullptr);
    std::shared_ptr<ShapeBase> b = std::make_shared<ShapeLine>(nullptr);
    std::shared_ptr<ShapeBase> c = std::make_shared<ShapeLine>(nullptr);
};

using Creator = std::shared_ptr<Cmd> (*)(const std::shared_ptr<Graph>&,
                                         const std::shared_ptr<ShapeBase>&);

// Runs each command made by GraphStuff from the order A, B, C. A command that changes the order
// must notify observers once with flag 0x4. A command that changes nothing must report itself not
// effective and notify nothing.
TEST_F(ShapeOrderCmdTest, TheOrderTable)
{
    struct Row {
        const char* what;
        Creator create;
        char shape;
        const char* done; // the order after Do; "" when not effective
    };
    // Top moves a shape to the end and Bottom moves it to the start. Forward swaps it with the
    // next shape and Back with the previous one. A shape already at the matching end, such as C
    // for top, leaves the order as it was.
    const Row rows[] = {
        {"top of A", GraphStuff::CreateCmdShapeTop, 'A', "BCA"},
        {"top of C", GraphStuff::CreateCmdShapeTop, 'C', ""},
        {"bottom of C", GraphStuff::CreateCmdShapeBottom, 'C', "CAB"},
        {"bottom of A", GraphStuff::CreateCmdShapeBottom, 'A', ""},
        {"forward of B", GraphStuff::CreateCmdShapeForward, 'B', "ACB"},
        {"forward of C", GraphStuff::CreateCmdShapeForward, 'C', ""},
        {"back of B", GraphStuff::CreateCmdShapeBack, 'B', "BAC"},
        {"back of A", GraphStuff::CreateCmdShapeBack, 'A', ""},
        {"delete of B", GraphStuff::CreateCmdShapeDelete, 'B', "AC"},
    };
    RecordingObserver heard;
    Shapes().Attach(&heard);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const auto& shape = row.shape == 'A' ? a : row.shape == 'B' ? b : c;
        const auto command = row.create(graph, shape);
        // Clearing right before Do keeps notifications from the previous row's undo out of this
        // row's check.
        heard.Clear();
        command->Do();
        const bool effective = *row.done != '\0';
        EXPECT_EQ(command->IsEffective(), effective);
        EXPECT_EQ(Order(), effective ? row.done : "ABC");
        EXPECT_EQ(heard.flags,
                  effective ? std::vector<std::uint32_t>{0x4} : std::vector<std::uint32_t>{});
        // Kept or not, its undo gives A, B, C.
        command->UndoOnce();
        EXPECT_EQ(Order(), "ABC");
        // Running Do again after UndoOnce must give the same order, and a second undo returns to
        // A, B, C for the next row.
        if (effective) {
            command->Do();
            EXPECT_EQ(Order(), row.done);
            command->UndoOnce();
        }
    }
    Shapes().Detach(&heard);
}

// Each command is given a shape it cannot work on. It must raise a serious error naming its class
// and a number, and leave the order A, B, C untouched.
TEST_F(ShapeOrderCmdTest, AShapeOutsideTheCollectionIsAnError)
{
    const std::shared_ptr<ShapeBase> stranger = std::make_shared<ShapeLine>(nullptr);
    const auto shapes = graph->GetShapes();
    struct Case {
        std::shared_ptr<Cmd> command;
        const char* message;
    };
    const Case cases[] = {
        {std::make_shared<GraphShapesCmdTop>(shapes, stranger),
         "serious error:GraphShapesCmdTop(36)"},
        {std::make_shared<GraphShapesCmdBottom>(shapes, stranger),
         "serious error:GraphShapesCmdBottom(36)"},
        {std::make_shared<GraphShapesCmdForward>(shapes, stranger),
         "serious error:GraphShapesCmdForward(35)"},
        {std::make_shared<GraphShapesCmdBack>(shapes, stranger),
         "serious error:GraphShapesCmdBack(35)"},
        {std::make_shared<GraphShapesCmdDelete>(shapes, stranger),
         "serious error:GraphShapesCmdDelete(36)"},
        {std::make_shared<GraphShapesCmdInsert>(shapes, -1, b),
         "serious error:GraphShapesCmdInsert(36)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SeriousErrorMessage([&] { c.command->Do(); }), c.message);
        EXPECT_EQ(Order(), "ABC");
    }
}

// An insert at -1 puts the new shape at index 3, on top of the three fixtures. It also sets the
// graph as its parent and binds it to the X axis x, and it lands at the same index again after an
// undo and a redo.
TEST_F(ShapeOrderCmdTest, AnInsertedShapeGoesOnTop)
{
    const std::shared_ptr<ShapeBase> d = std::make_shared<ShapeLine>(nullptr);
    GraphShapesCmdInsert insert(graph->GetShapes(), -1, d);
    insert.Do();
    EXPECT_EQ(Shapes().IndexOf(d), 3);
    EXPECT_EQ(d->GetParent(), graph.get());
    EXPECT_EQ(d->GetAssociationAxisX(), x);
    insert.UndoOnce();
    EXPECT_EQ(Order(), "ABC");
    insert.Do();
    EXPECT_EQ(Shapes().IndexOf(d), 3);
}

// b is bound to the right Y axis, not the graph's default left one. Undoing its delete must
// restore both axes and the origin value measured on the right axis.
TEST_F(ShapeOrderCmdTest, ADeletedShapeComesBackWithItsOwnAxesAndPosition)
{
    b->BindAxes(x, right);
    b->SetOrigin(POINT{40, 60});
    const double originY = b->GetOriginValueY();

    const auto del = GraphStuff::CreateCmdShapeDelete(graph, b);
    del->Do();
    EXPECT_EQ(Order(), "AC");
    // The flags are replaced while b is out of the collection; undo must still set the layout
    // bits, as the check below shows.
    b->SetFlags(Glyph::FlagVisible);
    del->UndoOnce();
    EXPECT_EQ(Order(), "ABC");
    EXPECT_EQ(b->GetAssociationAxisX(), x);
    EXPECT_EQ(b->GetAssociationAxisY(), right) << "not the graph's default Y axis";
    EXPECT_EQ(b->GetOriginValueY(), originY);
    EXPECT_EQ(b->GetFlags() & Glyph::FlagLayout, Glyph::FlagLayout);
    del->Do();
    EXPECT_EQ(Order(), "AC");
}

} // namespace
