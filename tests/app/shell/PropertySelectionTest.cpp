// The axis and shape selection dialogs over the application's graph: list order and texts, the
// refill on every show and by the selection refresh, items that keep their objects, "表示" and a
// double click, and the placement and columns kept in the profile.

#include "CommandFixture.h"

#include "app/core/AppCh.h"
#include "app/core/AppUtility.h"
#include "app/core/CmdAppAddCh.h"
#include "app/core/ProfileValue.h"
#include "kits/listctrl/PUListCtrl.h"
#include "app/shell/DlgSelectPropertyObject.h"
#include "core/graph/Axis.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/GraphShapes.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeDataPopup.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeTextBox.h"
#include "support/Deadline.h"
#include "support/Pictures.h"
#include "support/UserInput.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// The first time given to MakeMinutes for each recording these tests make.
constexpr std::int64_t kStart = 1700000000000;

// The application's pane operations that the dialogs call, recorded.
class SelectionServices : public appcoretest::PaneServices {
public:
    // Records one call text with every caption joined by '|', for example "ShowAxes A|B" for two
    // axes, and keeps the axes themselves so that tests can compare objects rather than captions
    // alone.
    void ShowAxes(const std::vector<std::shared_ptr<vngGraph::Axis>>& axes) override
    {
        QStringList texts;
        for (const auto& axis : axes)
            texts << FormatAxisCaption(axis);
        calls << "ShowAxes " + texts.join(u'|');
        shownAxes = axes;
    }
    // The shape calls record only their name, because the tests check only which kind of window
    // was asked for.
    void ShowShapeLine(const std::shared_ptr<vngGraph::ShapeLine>&) override { calls << "ShowShapeLine"; }
    void ShowShapeTextBox(const std::shared_ptr<vngGraph::ShapeTextBox>&) override { calls << "ShowShapeTextBox"; }
    void ShowShapeBallon(const std::shared_ptr<vngGraph::ShapeBallon>&) override { calls << "ShowShapeBallon"; }
    // Reads paneVisible, which starts false, so the dialogs see a hidden pane and follow their
    // axes with a ShowPane call.
    bool IsPropertyPaneVisible() override { return paneVisible; }

    bool paneVisible = false;
    // Replaced by each ShowAxes call, so it holds only the last axes shown.
    std::vector<std::shared_ptr<vngGraph::Axis>> shownAxes;
};

class PropertySelectionTest : public appcoretest::CommandFixture {
protected:
    // The temperature and humidity recordings give the graph one Y axis each, left and right, so
    // the axis list holds three items with the X axis. Installing selection sends every pane call
    // from the dialogs here instead of to panes.
    PropertySelectionTest()
    {
        Load({MakeMinutes("t1", 13, kStart, 10), MakeMinutes("h", 208, kStart, 10)});
        selection.programFolder = panes.programFolder;
        selection.dataFolder = panes.dataFolder;
        selection.model = panes.model;
        selection.graph = graph;
        InstallAppServices(&selection);
    }
    // Puts panes back, so nothing installed for later code still points at this fixture's
    // selection after it is destroyed.
    ~PropertySelectionTest() override { InstallAppServices(&panes); }

    // The texts of one column for every row, in list order.
    static QStringList Column(PUListCtrl& list, int column)
    {
        QStringList texts;
        for (int i = 0; i < list.GetItemCount(); ++i)
            texts << list.GetItemText(i, column);
        return texts;
    }
    // Clears every row first, so the given items become the whole selection and none is left from
    // an earlier Select.
    static void Select(PUListCtrl& list, std::initializer_list<int> items)
    {
        for (int i = 0; i < list.GetItemCount(); ++i)
            list.SetItemState(i, 0, LVIS_SELECTED);
        for (int item : items)
            list.SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
    }
    // The expected order: the X axis first, then the Y axes in the order GetYAxes returns them.
    QStringList AxisCaptions() const
    {
        QStringList texts{FormatAxisCaption(XAxis())};
        for (const auto& axis : vngGraph::GraphStuff::GetYAxes(*graph))
            texts << FormatAxisCaption(axis);
        return texts;
    }

    SelectionServices selection;
    // The parent of every dialog these tests make.
    QWidget frame;
};

TEST_F(PropertySelectionTest, AxisListOrderShowAndRefill)
{
    DlgSelectPropertyAxis dialog(&frame);
    dialog.show();
    PUListCtrl& list = dialog.GetList();
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(Column(list, 0), AxisCaptions());
    EXPECT_EQ(list.GetColumnWidth(0), 120);
    // With nothing selected there is nothing to show.
    EXPECT_FALSE(dialog.GetShowButton().isEnabled());

    // Two axes together; the pane shown as it was hidden.
    Select(list, {1, 2});
    EXPECT_TRUE(dialog.GetShowButton().isEnabled());
    ASSERT_TRUE(testsupport::ClickOn(dialog.GetShowButton()));
    ASSERT_EQ(selection.shownAxes.size(), 2u);
    EXPECT_EQ(selection.shownAxes[0], graph->GetAxes()->GetLeftYAxes()[0]);
    EXPECT_EQ(selection.shownAxes[1], graph->GetAxes()->GetRightYAxes()[0]);
    // The pane was reported hidden, so the last call after ShowAxes is the pane call.
    EXPECT_EQ(selection.calls.last(), "ShowPane 1 1");
    KeepPictureForReview(dialog.grab().toImage(), QStringLiteral("DlgSelectPropertyAxis.png"));

    // A double click acts as "表示", after control returns.
    selection.calls.clear();
    Select(list, {0});
    // The signal is emitted directly, and the calls are still empty right after it, so the dialog
    // acts only once the event loop runs again.
    Q_EMIT list.doubleClicked(list.model()->index(0, 0));
    EXPECT_TRUE(selection.calls.isEmpty());
    const QString shown = "ShowAxes " + FormatAxisCaption(XAxis());
    EXPECT_TRUE(QTest::qWaitFor([&] { return selection.calls.value(0) == shown; }, kDeadlineMs))
        << selection.calls.value(0).toStdString();

    // An axis added while the dialog is hidden appears at its next show; undone, a refresh step
    // removes it, and its item, selected before, opens nothing.
    dialog.hide();
    const auto rain = MakeMinutes("rain", 329, kStart, 10);
    // The first argument true runs the add as a history step, so the later Undo can take it back.
    // The dialog is hidden and is not refilled until its next show.
    model->ExecuteCmd(true, std::make_shared<CmdAppAddCh>(std::vector{rain}));
    const auto added = rain->GetAxisY();
    ASSERT_TRUE(added);
    dialog.show();
    EXPECT_EQ(Column(list, 0), AxisCaptions());
    ASSERT_EQ(list.GetItemCount(), 4);
    Select(list, {3});
    model->Undo();
    // Undo alone leaves the removed axis in the list; this refresh refills it from the graph, so
    // the count falls back from 4 to 3.
    dialog.RefreshSelection();
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(Column(list, 0), AxisCaptions());
}

TEST_F(PropertySelectionTest, AnItemWhoseAxisLeftTheGraphOpensNothing)
{
    DlgSelectPropertyAxis dialog(&frame);
    dialog.show();
    PUListCtrl& list = dialog.GetList();
    ASSERT_EQ(list.GetItemCount(), 3);
    const auto right = graph->GetAxes()->GetRightYAxes()[0];
    // The list is not refilled: the item still names the removed axis.
    graph->GetAxes()->RemoveAxis(right);
    Select(list, {2});
    selection.calls.clear();
    // The only selected item names the removed axis, so no ShowAxes call is made at all, not even
    // one with an empty list.
    dialog.ShowSelected();
    EXPECT_TRUE(selection.calls.isEmpty());

    // With an axis that is still there, only that one is shown.
    Select(list, {1, 2});
    dialog.ShowSelected();
    // Of the two selected items, the stale one is dropped and only the left Y axis is passed on.
    EXPECT_EQ(selection.shownAxes, (std::vector{graph->GetAxes()->GetLeftYAxes()[0]}));
}

TEST_F(PropertySelectionTest, ShapesByNumberAndKindOpenTheWindowOfTheirKind)
{
    auto* factory = graph->GetFactory().get();
    auto& shapes = *graph->GetShapes();
    shapes.Insert(-1, factory->CreateShapeTextBox());
    shapes.Insert(-1, factory->CreateShapeBallon());
    shapes.Insert(-1, factory->CreateShapeArrow());
    // A data pop-up with no object behind it, to check the kind column for a shape that has no
    // property window.
    shapes.Insert(-1, std::make_shared<vngGraph::ShapeDataPopup>(nullptr));
    shapes.Insert(-1, factory->CreateShapeRect());
    DlgSelectPropertyShape dialog(&frame);
    dialog.show();
    PUListCtrl& list = dialog.GetList();
    EXPECT_EQ(Column(list, 0), (QStringList{"1", "2", "3", "4", "5"}));
    // Numbers are positions counted from 1. The arrow is listed as a line, the rectangle as a text
    // box, and the data pop-up with no kind text.
    EXPECT_EQ(Column(list, 1), (QStringList{"テキスト", "吹き出し", "直線", "", "テキスト"}));
    EXPECT_EQ(list.GetColumnWidth(0), 80);
    EXPECT_EQ(list.GetColumnWidth(1), 80);
    KeepPictureForReview(dialog.grab().toImage(), QStringLiteral("DlgSelectPropertyShape.png"));

    struct Row {
        int item;
        QStringList calls;
    };
    const std::vector<Row> rows = {
        {0, {"ShowShapeTextBox"}}, {1, {"ShowShapeBallon"}}, {2, {"ShowShapeLine"}},
        {3, {}},  // a data pop-up has no property window
        {4, {"ShowShapeTextBox"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.item);
        selection.calls.clear();
        Select(list, {row.item});
        dialog.ShowSelected();
        EXPECT_EQ(selection.calls, row.calls);
    }

    // The delete button does nothing.
    auto* remove = dialog.findChild<QPushButton*>(QStringLiteral("296"));
    ASSERT_NE(remove, nullptr);
    ASSERT_TRUE(testsupport::ClickOn(*remove));
    EXPECT_EQ(shapes.GetShapes().size(), 5u);
}

TEST_F(PropertySelectionTest, PlacementAndColumnsAreKept)
{
    const QString section = QStringLiteral("Settings\\DlgSelectPropertyShape");
    QRect first;
    {
        DlgSelectPropertyShape dialog(&frame);
        dialog.show();
        first = dialog.geometry();
        EXPECT_GT(first.width(), 0);
        // Moves the left edge by 30 and the top by 40, and the right and bottom edges by 90 and
        // 120, so the dialog grows by 60 by 80.
        dialog.setGeometry(first.adjusted(30, 40, 90, 120));
        dialog.GetList().SetColumnWidth(1, 133);
    }
    // The dialog was destroyed at the end of the block above, which is what wrote its placement to
    // the profile.
    EXPECT_EQ(vngApp::ProfileValue<int>(section, QStringLiteral("left"), -1).Read(), first.left() + 30);
    {
        DlgSelectPropertyShape dialog(&frame);
        dialog.show();
        EXPECT_EQ(dialog.geometry(), first.adjusted(30, 40, 90, 120));
        EXPECT_EQ(dialog.GetList().GetColumnWidth(1), 133);
        // The list fills the width; the buttons keep their size under it.
        EXPECT_EQ(dialog.GetList().width(), dialog.width());
        // The show button ends left of the close button, so the two do not overlap.
        EXPECT_LT(dialog.GetShowButton().geometry().right(), dialog.GetCloseButton().x());
    }

    // A placement on no screen is ignored.
    for (const char* side : {"left", "right"})
        vngApp::ProfileValue<int>(section, QLatin1String(side), -1).Write(side[0] == 'l' ? 60000 : 60300);
    DlgSelectPropertyShape far(&frame);
    far.show();
    // The saved left edge was not used.
    EXPECT_LT(far.geometry().left(), 60000);
}

}  // namespace
