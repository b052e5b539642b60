// The property pane over the application's graph with the program's grids and a fake
// default-value library: its captions, the grid or window in front, the alphabetic mode carried
// from grid to grid, the fall-back to the empty grid when what it shows is gone, the refresh of a
// window after an undo, and the layout.

#include "CommandFixture.h"
#include "FakePropertyLibrary.h"
#include "PopupDriver.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/CmdAppAddCh.h"
#include "app/core/IPaneRefresh.h"
#include "app/core/McrAxisCmds.h"
#include "app/core/McrChSettingCmds.h"
#include "app/shell/DlgPopupAxisRange.h"
#include "app/shell/DlgPopupChLimit.h"
#include "app/shell/PGCAxis.h"
#include "app/shell/PGCCh.h"
#include "app/shell/PGCNull.h"
#include "app/shell/WndProperty.h"
#include "core/graph/Axis.h"
#include "core/graph/GCh.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/GraphShapes.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/LabelFormat.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/ShapeTextBox.h"
#include "platform/widgets/CMFCPropertyGridProperty.h"
#include "support/Pictures.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using namespace proppanetest;
using shelltest::Control;
using shelltest::PopupDriver;

constexpr std::int64_t kStart = 1700000000000;

// The pane refresh of the commands goes to the pane.
class PaneRefresh : public appcoretest::RecordingRefresh {
public:
    // Only a reference to the pane is kept, so the pane must outlive this object; the fixture
    // declares the pane before this field, and members are built and destroyed in declaration
    // order.
    explicit PaneRefresh(WndProperty& pane) : m_pane(pane) {}
    // The call is recorded by the base class first and then passed to the pane's Refresh, so the
    // grid or window in front is rebuilt whenever a refresh reaches this object.
    void RefreshProperty() override
    {
        RecordingRefresh::RefreshProperty();
        m_pane.Refresh();
    }

private:
    WndProperty& m_pane;
};

class PropertyPaneTest : public appcoretest::CommandFixture {
protected:
    // Three channels are loaded before the pane is created. The first two are built alike, and the
    // third differs only in name and in the second argument. The fixed size gives the grids a
    // non-empty area, and Create must succeed for every test below.
    PropertyPaneTest()
    {
        Load({MakeMinutes("Hall A", 13, kStart, 10), MakeMinutes("Hall B", 13, kStart, 10),
              MakeMinutes("Cellar", 208, kStart, 10)});
        pane.resize(320, 480);
        EXPECT_TRUE(pane.Create());
    }

    // isVisibleTo is judged relative to the pane, so it holds even while the pane itself is not on
    // screen; a null widget counts as not shown.
    bool Shows(const QWidget* widget) const { return widget && widget->isVisibleTo(&pane); }
    // Whatever the library returns for the kind is dereferenced unchecked, so every kind asked for
    // here must be one the library has made.
    QWidget* Window(const char* kind) const { return library.Window(QLatin1String(kind))->widget; }
    // at(0) throws if the graph has no left Y axis, so every test that uses it depends on the
    // loaded graph having one.
    std::shared_ptr<vngGraph::Axis> Left() const { return graph->GetAxes()->GetLeftYAxes().at(0); }

    FakePropertyLibrary library;
    // The pane is built from the library's exports, which works only because the library is
    // declared, and so constructed, before it.
    WndProperty pane{nullptr, library.Exports()};
    PaneRefresh paneRefresh{pane};
};

TEST_F(PropertyPaneTest, CaptionsAndTheGridInFront)
{
    // With nothing selected, the caption is bare and the empty grid is in front, with no header,
    // no properties and no frame.
    EXPECT_EQ(pane.windowTitle(), "プロパティ");
    EXPECT_EQ(pane.GetCurrentGrid(), &pane.GetNullGrid());
    EXPECT_TRUE(Shows(&pane.GetNullGrid()));
    EXPECT_FALSE(pane.GetNullGrid().header()->isVisible());
    EXPECT_EQ(pane.GetNullGrid().GetPropertyCount(), 0);
    EXPECT_EQ(pane.GetNullGrid().frameShape(), QFrame::NoFrame);
    // Creating the pane makes the library build five windows, and none of them is shown until an
    // object of its kind is.
    EXPECT_EQ(library.windows.size(), 5u);
    for (FakePropertyWindow* window : library.windows)
        EXPECT_FALSE(Shows(window->widget)) << window->kind.toStdString();

    // Showing two channels brings the channel grid forward, adds the channel kind to the caption
    // and makes the pane visible.
    pane.ShowGraphChannels({model->channels[0], model->channels[1]});
    EXPECT_EQ(pane.windowTitle(), "プロパティ - チャンネル -");
    EXPECT_EQ(pane.GetCurrentGrid(), &pane.GetChannelGrid());
    EXPECT_TRUE(Shows(&pane.GetChannelGrid()));
    EXPECT_FALSE(Shows(&pane.GetNullGrid()));
    EXPECT_TRUE(pane.isVisible());
    KeepPictureForReview(pane.grab().toImage(), QStringLiteral("WndProperty-channels.png"));

    pane.ShowAxes({Left()});
    EXPECT_EQ(pane.windowTitle(), "プロパティ - 軸 -");
    EXPECT_TRUE(Shows(&pane.GetAxisGrid()));
    EXPECT_FALSE(Shows(&pane.GetChannelGrid()));
    KeepPictureForReview(pane.grab().toImage(), QStringLiteral("WndProperty-axis.png"));

    // A title is shown in a library window rather than a grid. The axis grid is hidden but stays
    // the current grid, so closing the window can return to it.
    pane.ShowGraphTitle(graph->GetTitle());
    EXPECT_EQ(pane.windowTitle(), "プロパティ - GraphTitle -");
    EXPECT_TRUE(Shows(Window("GraphTitle")));
    EXPECT_FALSE(Shows(&pane.GetAxisGrid()));
    EXPECT_EQ(pane.GetCurrentGrid(), &pane.GetAxisGrid()) << "the grid stays behind the window";

    // Showing channels hides the title window and clears the current window. Closing with no
    // window open and then calling ShowGrid with no argument brings back the bare caption and the
    // empty grid.
    pane.ShowChannels({model->channels[2]});
    EXPECT_FALSE(Shows(Window("GraphTitle")));
    EXPECT_EQ(pane.GetCurrentObjectWindow(), nullptr);
    pane.CloseObjectWindow();
    pane.ShowGrid();
    EXPECT_EQ(pane.windowTitle(), "プロパティ");
    EXPECT_TRUE(Shows(&pane.GetNullGrid()));
}

// The alphabetic mode set on one grid is copied to whichever grid is shown next, including the
// empty grid, and clearing it is carried over the same way.
TEST_F(PropertyPaneTest, TheAlphabeticModeCarriesOver)
{
    pane.ShowAxes({Left()});
    pane.GetAxisGrid().SetAlphabeticMode(true);
    pane.ShowChannels({model->channels[0]});
    EXPECT_TRUE(pane.GetChannelGrid().IsAlphabeticMode());
    pane.ShowGrid();
    EXPECT_TRUE(pane.GetNullGrid().IsAlphabeticMode());
    pane.GetNullGrid().SetAlphabeticMode(false);
    pane.ShowAxes({Left()});
    EXPECT_FALSE(pane.GetAxisGrid().IsAlphabeticMode());
}

TEST_F(PropertyPaneTest, WhatIsGoneFallsBackToTheEmptyGrid)
{
    // Each row shows something and then removes it, so the same checks cover a grid behind a
    // window, a shape window and a channel grid.
    struct Row {
        const char* name;
        std::function<void()> show;
        std::function<void()> remove;
    };
    // The box is made by the factory but enters the graph only in its row's show step, so the
    // remove step can take it out again.
    const auto box = graph->GetFactory()->CreateShapeTextBox();
    // This channel is not among those loaded; adding it through a command makes it removable by a
    // plain undo.
    const auto cellar = MakeMinutes("Annex", 13, kStart, 10);
    const std::vector<Row> rows = {
        {"the axis behind the title window",
         [&] {
             // The right axis is put behind the title window, so removing that axis must close the
             // window in front as well.
             pane.ShowAxes({graph->GetAxes()->GetRightYAxes().at(0)});
             pane.ShowGraphTitle(graph->GetTitle());
         },
         [&] { graph->GetAxes()->RemoveAxis(graph->GetAxes()->GetRightYAxes().at(0)); }},
        {"a shape",
         [&] {
             graph->GetShapes()->Insert(-1, box);
             pane.ShowShapeTextBox(box);
         },
         [&] { graph->GetShapes()->Remove(box); }},
        {"a channel",
         [&] {
             model->ExecuteCmd(true, std::make_shared<CmdAppAddCh>(std::vector{cellar}));
             pane.ShowChannels({cellar});
         },
         [&] { model->Undo(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.show();
        EXPECT_NE(pane.windowTitle(), "プロパティ");
        // A refresh while the shown object still exists must keep the caption; only the refresh
        // after the removal may fall back.
        pane.Refresh();
        EXPECT_NE(pane.windowTitle(), "プロパティ") << "still there";
        row.remove();
        pane.Refresh();
        EXPECT_EQ(pane.windowTitle(), "プロパティ");
        EXPECT_EQ(pane.GetCurrentGrid(), &pane.GetNullGrid());
        EXPECT_EQ(pane.GetCurrentObjectWindow(), nullptr);
        EXPECT_TRUE(Shows(&pane.GetNullGrid()));
        for (FakePropertyWindow* window : library.windows)
            EXPECT_FALSE(Shows(window->widget)) << window->kind.toStdString();
    }
}

TEST_F(PropertyPaneTest, AnUndoRefreshesTheWindowTheChangeDoesNot)
{
    // The title text is kept so the undo can be checked against it.
    const QString before = graph->GetTitle()->GetText();
    pane.ShowGraphTitle(graph->GetTitle());
    FakePropertyWindow* window = library.Window(QStringLiteral("GraphTitle"));
    ASSERT_EQ(window->texts.size(), 1u);
    // An edit coming back from the window changes the title without reloading that window, so the
    // text count stays at one. Undo and redo each push a fresh text, bringing it to two and then
    // three.
    window->Change("<GDV><GraphTitle><Overall><Text>Riverside Depot</Text></Overall></GraphTitle></GDV>");
    EXPECT_EQ(graph->GetTitle()->GetText(), "Riverside Depot");
    EXPECT_EQ(window->texts.size(), 1u);
    model->Undo();
    EXPECT_EQ(graph->GetTitle()->GetText(), before);
    ASSERT_EQ(window->texts.size(), 2u);
    EXPECT_FALSE(window->texts.back().contains("Riverside Depot"));
    model->Redo();
    ASSERT_EQ(window->texts.size(), 3u);
    EXPECT_TRUE(window->texts.back().contains("Riverside Depot"));
}

// The rows follow every change of what they show, the selected row too while its editor is open:
// the change its own pop-up made, an undo, a redo and a command from elsewhere.
TEST_F(PropertyPaneTest, TheSelectedRowFollowsEveryChange)
{
    const auto axis = Left();
    pane.ShowAxes({axis});
    // Pending events are processed before the row is looked up by its data value and its editor is
    // opened.
    QApplication::processEvents();
    PGCAxis& axisGrid = pane.GetAxisGrid();
    CMFCPropertyGridProperty* maximum = axisGrid.FindItemByData(2134);
    ASSERT_TRUE(maximum);
    ASSERT_TRUE(axisGrid.EditItem(maximum));
    // When no editor is open, the marker text cannot equal any formatted value, so the check fails
    // rather than passing on empty text.
    const auto shown = [](CMFCPropertyGridProperty* row) {
        return row->GetInPlaceWnd() ? row->GetInPlaceWnd()->text() : QStringLiteral("(no editor)");
    };
    // Expected texts use the axis's own label format, so the checks do not depend on how numbers
    // are printed.
    const auto label = [&axis](double value) { return axis->GetLabelFormat()->Format(value); };
    const double before = axis->GetScrollBar()->GetDisplayMax();

    // The driver answers the pop-up opened by the row's button: it picks the given-range option,
    // enters 150 as the maximum and accepts; runs counts the pop-ups answered.
    PopupDriver<DlgPopupAxisValueRange> raise(&axisGrid, [](DlgPopupAxisValueRange& popup) {
        ASSERT_TRUE(testsupport::ClickOn(*Control<QRadioButton>(popup, DlgPopupAxisValueRange::IdGiven)));
        Control<QLineEdit>(popup, DlgPopupAxisValueRange::IdMaximum)->setText(QStringLiteral("150"));
        popup.accept();
    });
    maximum->OnClickButton(QPoint());
    ASSERT_EQ(raise.runs, 1);
    EXPECT_EQ(shown(maximum), label(150));
    model->Undo();
    EXPECT_EQ(shown(maximum), label(before));
    model->Redo();
    EXPECT_EQ(shown(maximum), label(150));
    // A range of -5 to 55 set by a command outside the pop-up must still reach the open editor,
    // which then shows 55.
    model->ExecuteCmd(true, std::make_shared<McrAxisSetDisplayRange>(axis, -5.0, 55.0));
    EXPECT_EQ(shown(maximum), label(55));
    // Fitting computes its own maximum, so the expected value is read back from the scroll bar
    // afterwards.
    model->ExecuteCmd(true, std::make_shared<McrFitAxis>(axis));
    EXPECT_EQ(shown(maximum), label(axis->GetScrollBar()->GetDisplayMax()));

    const std::shared_ptr<AppCh> channel = model->channels[0];
    pane.ShowChannels({channel});
    QApplication::processEvents();
    PGCCh& channelGrid = pane.GetChannelGrid();
    CMFCPropertyGridProperty* upper = channelGrid.FindItemByData(2263);
    ASSERT_TRUE(upper);
    ASSERT_TRUE(channelGrid.EditItem(upper));
    PopupDriver<DlgPopupChLimit> limit(&channelGrid, [](DlgPopupChLimit& popup) {
        Control<QCheckBox>(popup, DlgPopupChLimit::IdUpperCheck)->setChecked(true);
        Control<QLineEdit>(popup, DlgPopupChLimit::IdUpperBefore)->setText(QStringLiteral("30"));
        popup.accept();
    });
    // The text before any limit is set is kept so the undo can be compared with it.
    const QString unset = shown(upper);
    upper->OnClickButton(QPoint());
    ASSERT_EQ(limit.runs, 1);
    ASSERT_EQ(channel->GetUpperLimit(), 30.0);
    EXPECT_EQ(shown(upper), FormatChUpperLimit(*channel));
    EXPECT_NE(shown(upper), unset);
    model->Undo();
    EXPECT_EQ(shown(upper), unset);
    // A limit set by a command from elsewhere, 42 here, must also replace the text in the open
    // editor.
    model->ExecuteCmd(true, std::make_shared<McrChSetLimit>(std::vector{channel}, 42.0, -DBL_MAX));
    EXPECT_EQ(shown(upper), FormatChUpperLimit(*channel));
}

TEST_F(PropertyPaneTest, TheGridAndTheWindowFillThePane)
{
    pane.ShowAxes({Left()});
    pane.ShowLegend(graph->GetLegend());
    // After the resize, both the hidden axis grid and the legend window must match the content
    // widget's whole area; the non-empty check keeps the equality from holding trivially.
    pane.resize(400, 620);
    const QRect area = pane.widget()->rect();
    EXPECT_EQ(Window("Legend")->geometry(), area);
    EXPECT_EQ(pane.GetAxisGrid().geometry(), area);
    EXPECT_FALSE(area.isEmpty());
}

TEST_F(PropertyPaneTest, AKindWithoutItsWindowReportsAndTheGridStays)
{
    // With refuse set, a second pane is built from the same library, so the fixture's pane is left
    // untouched.
    library.refuse = true;
    WndProperty other(nullptr, library.Exports());
    ASSERT_TRUE(other.Create());
    other.ShowChannels({model->channels[0]});
    other.ShowLegend(graph->GetLegend());
    // Asking for a legend with no window for its kind records exactly one message, while the
    // channel grid and its caption stay in front.
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, "失敗しました。(2001, 0)");
    EXPECT_EQ(other.windowTitle(), "プロパティ - チャンネル -");
    EXPECT_TRUE(other.GetChannelGrid().isVisibleTo(&other));
}

}  // namespace
