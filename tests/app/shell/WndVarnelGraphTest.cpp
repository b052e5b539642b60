/*
 * Tests WndVarnelGraph as a real window inside a shown top-level widget. GraphWindowTest installs
 * ShellServices as the application services for its lifetime, so pane and frame calls are recorded
 * as strings in calls, and its destructor puts the fixture's panes back. Open creates the window,
 * then points shell.graph at the window's graph; OpenWithChannels also loads three channels. Most
 * tests then drive the window, by mouse, drops, menus or direct calls, and read model->history's
 * count to check that each user action adds exactly one undo step that undo and redo reverse.
 */
#include "app/core/CommandFixture.h"

#include "app/core/AppClipboard.h"
#include "app/core/AppLayoutInfo.h"
#include "app/core/AppModel.h"
#include "app/core/AppUtility.h"
#include "app/core/DateLabelFormat.h"
#include "app/core/McrLoadFiles.h"
#include "app/shell/EffHighlightArea.h"
#include "app/shell/GraphOperationType.h"
#include "app/shell/WndVarnelGraph.h"
#include "app/shell/WndVarnelGraph_Factory.h"
#include "app/shell/WndVarnelGraph_OnShowPopupMenu.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/AxisLabels.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/AxisTitle.h"
#include "core/graph/GdiDrawLine.h"
#include "core/graph/GdiDrawRect.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphChannels.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphShapes.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeLineDrawer.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/edit/EventEditText.h"
#include "core/graph/edit/IdleStateTypes.h"
#include "core/graph/edit/StateTable.h"
#include "core/graph/edit/WndEditText.h"
#include "core/graph/ShapeTextBoxDrawer.h"
#include "platform/draw/GdiObjects.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/PlainTextField.h"
#include "support/Deadline.h"
#include "support/Pictures.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <stdexcept>

namespace appcoretest {
namespace {

// The pane and frame operations of the graph window recorded in `calls`.
class ShellServices : public PaneServices {
public:
    // Each override appends its name, and for some its arguments, to calls, so a test compares the
    // whole ordered list at once.
    void ShowGraphTitle(const std::shared_ptr<vngGraph::GraphTitle>&) override { calls << "ShowGraphTitle"; }
    void ShowLegend(const std::shared_ptr<vngGraph::GraphLegend>&) override { calls << "ShowLegend"; }
    void ShowShapeLine(const std::shared_ptr<vngGraph::ShapeLine>&) override { calls << "ShowShapeLine"; }
    void ShowShapeTextBox(const std::shared_ptr<vngGraph::ShapeTextBox>&) override { calls << "ShowShapeTextBox"; }
    void ShowShapeBallon(const std::shared_ptr<vngGraph::ShapeBallon>&) override { calls << "ShowShapeBallon"; }
    // Only the number of axes is recorded, not which axes they are.
    void ShowAxes(const std::vector<std::shared_ptr<vngGraph::Axis>>& axes) override
    {
        calls << QStringLiteral("ShowAxes %1").arg(axes.size());
    }
    void ShowGraphChannels(const std::vector<std::shared_ptr<vngGraph::GCh>>& channels) override
    {
        calls << QStringLiteral("ShowGraphChannels %1").arg(channels.size());
    }
    // paneVisible and paneAutoHide are set per row by the tests to steer whether the window asks
    // to show the pane.
    bool IsPropertyPaneVisible() override { return paneVisible; }
    bool IsPropertyPaneAutoHide() override { return paneAutoHide; }
    void ShowPane(bool show, bool delay, bool activate) override
    {
        calls << QStringLiteral("ShowPane %1 %2 %3").arg(show).arg(delay).arg(activate);
    }
    void AdjustLayout() override { calls << "AdjustLayout"; }

    bool paneVisible = false;
    bool paneAutoHide = false;
};

// A real graph window in a shown top-level widget, over an initialised application state whose
// current graph is the window's.
class GraphWindowTest : public CommandFixture {
protected:
    // The services take the fixture's folders and model, then replace the panes' services until
    // the destructor.
    GraphWindowTest()
    {
        shell.programFolder = panes.programFolder;
        shell.dataFolder = panes.dataFolder;
        shell.model = model.get();
        shell.graph = graph;
        InstallAppServices(&shell);
    }
    ~GraphWindowTest() override
    {
        // The panes' services are reinstalled only after top is deleted.
        delete top;
        InstallAppServices(&panes);
    }

    // Creates the window (800 x 600) after `prepare` changed the settings.
    void Open()
    {
        top = new QWidget;
        top->resize(800, 600);
        window = new WndVarnelGraph;
        ASSERT_TRUE(window->Create(top));
        window->setGeometry(0, 0, 800, 600);
        // The graph exists only after Create, so shell.graph is pointed at it again here.
        graph = window->GetGraph();
        shell.graph = graph;
        top->show();
        // Waits until the window is exposed, so the grab below and the tests' mouse input act on a
        // shown window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top, kDeadlineMs));
        window->grab();
    }
    // Opens the window and loads three channels into it.
    void OpenWithChannels()
    {
        Open();
        // Three channels, so the channel rows and drop tests have data to work on.
        Load({MakeMinutes("c0", 13, kStart, 120), MakeMinutes("c1", 13, kStart, 120),
              MakeMinutes("c2", 13, kStart, 120)});
        // Calls made by loading are cleared, so a test sees only its own.
        shell.calls.clear();
        window->grab();
    }
    std::size_t History() const { return model->history.GetCount(); }

    // In milliseconds here, as the channel blocks take their start and interval in milliseconds.
    static constexpr std::int64_t kStart = 1'600'000'000'000;
    ShellServices shell;
    QWidget* top = nullptr;
    WndVarnelGraph* window = nullptr;
};

TEST(WndVarnelGraphCursor, KindsGiveTheSystemsOrTheProgramsCursors)
{
    struct Row {
        int kind;
        Qt::CursorShape shape;  // Qt::BitmapCursor: a picture of the program's
        QPoint hotSpot;
    };
    // Each kind's expected shape; kinds outside both listed ranges, and some within them such as
    // 101, 107 and 115, give the arrow.
    const Row rows[] = {
        {0, Qt::BitmapCursor, {15, 15}},    {1, Qt::ArrowCursor, {}},        {2, Qt::WaitCursor, {}},
        {3, Qt::CrossCursor, {}},           {4, Qt::UpArrowCursor, {}},      {5, Qt::SizeAllCursor, {}},
        {6, Qt::ArrowCursor, {}},           {7, Qt::SizeFDiagCursor, {}},    {8, Qt::SizeBDiagCursor, {}},
        {9, Qt::SizeHorCursor, {}},         {10, Qt::SizeVerCursor, {}},     {11, Qt::SizeAllCursor, {}},
        {12, Qt::ArrowCursor, {}},          {-1, Qt::ArrowCursor, {}},       {99, Qt::ArrowCursor, {}},
        {100, Qt::BitmapCursor, {15, 15}},  {101, Qt::ArrowCursor, {}},      {102, Qt::BitmapCursor, {8, 8}},
        {103, Qt::BitmapCursor, {12, 12}},  {104, Qt::BitmapCursor, {15, 15}}, {105, Qt::BitmapCursor, {12, 12}},
        {106, Qt::BitmapCursor, {12, 12}},  {107, Qt::ArrowCursor, {}},      {110, Qt::BitmapCursor, {8, 8}},
        {111, Qt::BitmapCursor, {8, 8}},    {112, Qt::BitmapCursor, {8, 8}}, {113, Qt::BitmapCursor, {8, 8}},
        {114, Qt::BitmapCursor, {8, 8}},    {115, Qt::ArrowCursor, {}},
    };
    WndVarnelGraph window;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        window.SetCursorKind(row.kind);
        EXPECT_EQ(window.cursor().shape(), row.shape);
        // A bitmap cursor must also have the listed hot spot and a non-null pixmap.
        if (row.shape == Qt::BitmapCursor) {
            EXPECT_EQ(window.cursor().hotSpot(), row.hotSpot);
            EXPECT_FALSE(window.cursor().pixmap().isNull());
        }
    }
}

TEST_F(GraphWindowTest, CreationSetsUpTheGraphDirectlyWithAnEmptyHistory)
{
    struct Row {
        int scaleVisible;
        int showValue;
    };
    // The rows flip the scale lines and the popup value, and each opens a new window so creation
    // reads the settings again.
    for (const Row row : {Row{0, 1}, Row{1, 0}}) {
        SCOPED_TRACE(row.scaleVisible);
        // The first time round top is still null, and deleting null does nothing.
        delete top;
        model->layoutInfo->axisX.scaleVisible = row.scaleVisible;
        model->layoutInfo->axisY.scaleVisible = row.scaleVisible;
        model->popupValueInfo.showValue = row.showValue;
        // The operation type is read from the profile at creation; with 2 the idle state is
        // IdleStateTypeC.
        WriteProfileGraphOperationType(2);
        Open();
        // Creation sets up the graph directly and leaves no undo steps.
        EXPECT_EQ(History(), 0u);
        EXPECT_TRUE(dynamic_cast<vngGraph::IdleStateTypeC*>(graph->GetStateTable()->GetIdleState()));
        EXPECT_EQ(graph->GetBackEffect(), std::static_pointer_cast<vngGraph::Effect>(window->highlightArea));
        EXPECT_TRUE(std::dynamic_pointer_cast<WndVarnelGraph_Factory>(graph->GetFactory()));
        const auto time = graph->GetAxes()->GetTimeXAxes().at(0);
        const auto y = graph->GetAxes()->GetLeftYAxes().at(0);
        EXPECT_EQ(vngGraph::AxisStuff::IsScaleLineAxis(time), row.scaleVisible != 0);
        EXPECT_EQ(vngGraph::AxisStuff::IsScaleLineAxis(y), row.scaleVisible != 0);
        EXPECT_EQ(graph->GetPadding(), (RECT{8, 16, 48, 8}));
        EXPECT_EQ(graph->GetPopupValueSetting(), row.showValue);
        EXPECT_TRUE(std::dynamic_pointer_cast<DateLabelFormat>(time->GetLabelFormat()));
        EXPECT_EQ(vngGraph::AxisStuff::GetTitleText(y), QStringLiteral("y axis 1"));
        EXPECT_EQ(vngGraph::AxisStuff::GetTitleText(time), QStringLiteral("x axis"));
    }
}

// A dark theme: the back, the frame and the labels of both axis directions.
QByteArray DarkTheme()
{
    // Both gradient ends of the back are 0x00202020, so the corner pixel checked below is that
    // grey whatever the gradient does.
    return "<theme name=\"dark\"><default_graph_back><GlyGraphBack><GdiDrawRect><back_color1>0x00202020"
           "</back_color1><back_color2>0x00202020</back_color2></GdiDrawRect></GlyGraphBack></default_graph_back>"
           "<default_graph_frame><GlyGraphFrame><GdiDrawRect><back_color1>0x00000000</back_color1>"
           "<back_color2>0x00000000</back_color2><frame_color>0x00808080</frame_color></GdiDrawRect>"
           "</GlyGraphFrame></default_graph_frame>"
           "<default_axis_x><GlyAxis><GdiDrawStr><text_color>0x00FFFFFF</text_color><font_name>Noto Sans CJK JP"
           "</font_name><font_size>9</font_size></GdiDrawStr></GlyAxis></default_axis_x>"
           "<default_axis_y><GlyAxis><GdiDrawStr><text_color>0x0000FF00</text_color><font_name>Noto Sans CJK JP"
           "</font_name><font_size>9</font_size></GdiDrawStr></GlyAxis></default_axis_y></theme>";
}

TEST_F(GraphWindowTest, CreationAppliesTheCurrentThemeAndItsAxisLooks)
{
    // Restart may give a new model, so shell.model is pointed at it again before opening.
    Restart(DarkTheme());
    shell.model = model.get();
    OpenWithChannels();
    EXPECT_EQ(History(), 0u);
    const QImage picture = window->grab().toImage();
    KeepPictureForReview(picture, QStringLiteral("graph-window.png"));
    EXPECT_EQ(picture.pixelColor(2, 2), QColor(0x20, 0x20, 0x20));
    const auto time = graph->GetAxes()->GetTimeXAxes().at(0);
    const auto y = graph->GetAxes()->GetLeftYAxes().at(0);
    EXPECT_EQ(time->GetLabelDrawStr()->GetTextColor(), 0x00FFFFFFu);
    EXPECT_EQ(y->GetLabelDrawStr()->GetTextColor(), 0x0000FF00u);
    // A later right Y axis takes the theme's look as well.
    EXPECT_EQ(graph->GetFactory()->CreateAxisY2()->GetLabelDrawStr()->GetTextColor(), 0x0000FF00u);
}

TEST_F(GraphWindowTest, PropertyHooksReachThePropertyPane)
{
    OpenWithChannels();
    auto line = std::make_shared<vngGraph::ShapeLine>(nullptr);
    auto box = std::make_shared<vngGraph::ShapeTextBox>(nullptr);
    auto balloon = std::make_shared<vngGraph::ShapeBallon>(nullptr);
    const auto axis = graph->GetAxes()->GetLeftYAxes().at(0);
    struct Row {
        const char* what;
        std::function<void()> hook;
        bool visible;
        bool autoHide;
        QStringList calls;
    };
    // Each row sets the pane flags, runs one hook and lists the calls it must make in order: the
    // title as a shape opens the text-box page, a null shape makes no call, and an axis shows the
    // pane only when it is visible or auto-hidden.
    const std::vector<Row> rows = {
        {"title", [&] { window->OnShowPropertyTitle(graph->GetTitle()); }, true, false, {"ShowGraphTitle"}},
        {"legend", [&] { window->OnShowPropertyLegend(graph->GetLegend()); }, true, false, {"ShowLegend"}},
        {"line", [&] { window->OnShowPropertyShape(line); }, true, false, {"ShowShapeLine"}},
        {"text box", [&] { window->OnShowPropertyShape(box); }, true, false, {"ShowShapeTextBox"}},
        {"the title as a shape", [&] { window->OnShowPropertyShape(graph->GetTitle()); }, true, false,
         {"ShowShapeTextBox"}},
        {"balloon", [&] { window->OnShowPropertyShape(balloon); }, true, false, {"ShowShapeBallon"}},
        {"no shape", [&] { window->OnShowPropertyShape(nullptr); }, true, false, {}},
        {"axis, pane visible", [&] { window->OnShowPropertyAxis(axis); }, true, false,
         {"ShowAxes 1", "ShowPane 1 1 1"}},
        {"axis, pane auto-hidden", [&] { window->OnShowPropertyAxis(axis); }, false, true,
         {"ShowAxes 1", "ShowPane 1 1 1"}},
        {"axis, pane hidden", [&] { window->OnShowPropertyAxis(axis); }, false, false, {"ShowAxes 1"}},
        {"no axes", [&] { WndVarnelGraph::ShowAxisProperties({}); }, true, false, {"ShowPane 1 1 1"}},
        {"channel", [&] { window->OnShowPropertyCh(graph->GetChannels()->GetList().at(0)); }, false, true,
         {"ShowGraphChannels 1", "ShowPane 1 1 1"}},
        {"reset, pane visible", [&] { window->OnShowProperty(); }, true, false,
         {"CloseObjectWindow", "ShowGrid", "AdjustLayout"}},
        {"reset, pane hidden", [&] { window->OnShowProperty(); }, false, true, {"CloseObjectWindow", "ShowGrid"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        shell.calls.clear();
        refresh.steps.clear();
        shell.paneVisible = row.visible;
        shell.paneAutoHide = row.autoHide;
        row.hook();
        EXPECT_EQ(shell.calls, row.calls);
        // The refresh step "property" is taken exactly when ShowGrid was called.
        EXPECT_EQ(refresh.steps.contains("property"), row.calls.contains("ShowGrid"));
    }
    EXPECT_EQ(History(), 0u);
}

TEST_F(GraphWindowTest, AMouseZoomIsOneUndoStep)
{
    OpenWithChannels();
    const auto bar = graph->GetAxes()->GetTimeXAxes().at(0)->GetScrollBar();
    const double span = bar->GetDisplayMax() - bar->GetDisplayMin();
    // A drag from (300, 300) to (400, 340) in two moves zooms the time axis to less than half its
    // span in one undo step.
    testsupport::PressAt(*window, QPoint(300, 300));
    testsupport::MoveTo(*window, QPoint(350, 320));
    testsupport::MoveTo(*window, QPoint(400, 340));
    testsupport::ReleaseAt(*window, QPoint(400, 340));
    EXPECT_EQ(History(), 1u);
    EXPECT_LT(bar->GetDisplayMax() - bar->GetDisplayMin(), span / 2);
    const double zoomed = bar->GetDisplayMax() - bar->GetDisplayMin();
    model->Undo();
    // Undo and redo restore each span exactly, so the zoom is stored as one reversible step.
    EXPECT_DOUBLE_EQ(bar->GetDisplayMax() - bar->GetDisplayMin(), span);
    model->Redo();
    EXPECT_DOUBLE_EQ(bar->GetDisplayMax() - bar->GetDisplayMin(), zoomed);
}

// Counts its executions and undos.
class CountingCmd : public Cmd {
public:
    // A state's command that it applied already is open: its first Do only records it.
    explicit CountingCmd(int state) : Cmd(QStringLiteral("CountingCmd"), state) {}
    void Execute() override { ++executed; }
    void Undo() override { ++undone; }
    int executed = 0;
    int undone = 0;
};

TEST_F(GraphWindowTest, AnEditHandedOverIsOneStepAndRunsOnlyWhenItStillHasTo)
{
    OpenWithChannels();
    for (const bool execute : {false, true}) {
        SCOPED_TRACE(execute);
        model->history.Clear();
        // With execute false, the command is already open, so handing it over only records it;
        // with execute true, it runs once on hand-over. Either way, redo runs it once more.
        auto command = std::make_shared<CountingCmd>(execute ? Cmd::StateUndone : Cmd::StateOpen);
        window->ExecuteCommand(command, execute);
        EXPECT_EQ(History(), 1u);
        EXPECT_EQ(command->executed, execute ? 1 : 0);
        model->Undo();
        EXPECT_EQ(command->undone, 1);
        model->Redo();
        EXPECT_EQ(command->executed, execute ? 2 : 1);
    }
}

TEST_F(GraphWindowTest, ShapeOrderDeleteAndFitAreOneUndoStepEach)
{
    OpenWithChannels();
    const auto y = graph->GetAxes()->GetLeftYAxes().at(0);
    const auto a = AddLine(y);
    const auto b = AddLine(y);
    const auto c = AddLine(y);
    const auto shapes = graph->GetShapes();
    // The shapes' letters in list order; the topmost is last, so a to top turns abc into bca.
    const auto order = [&] {
        QString text;
        for (const auto& shape : shapes->GetShapes())
            text += shape == a ? 'a' : shape == b ? 'b' : shape == c ? 'c' : '?';
        return text;
    };
    ASSERT_EQ(order(), "abc");
    struct Row {
        const char* what;
        std::function<void()> run;
        QString after;
    };
    const std::vector<Row> rows = {
        {"to top", [&] { window->MoveShapeToTop(a); }, "bca"},
        {"to bottom", [&] { window->MoveShapeToBottom(c); }, "cab"},
        {"forward", [&] { window->MoveShapeForward(a); }, "bac"},
        {"back", [&] { window->MoveShapeBack(c); }, "acb"},
        {"delete", [&] { window->DeleteShape(b); }, "ac"},
    };
    // Each row starts from abc, since the previous row was undone, and must take one step that
    // undo reverses.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        model->history.Clear();
        row.run();
        EXPECT_EQ(History(), 1u);
        EXPECT_EQ(order(), row.after);
        model->Undo();
        EXPECT_EQ(order(), "abc");
    }
    const auto bar = graph->GetAxes()->GetTimeXAxes().at(0)->GetScrollBar();
    const double whole = bar->GetDisplayMax() - bar->GetDisplayMin();
    // Zoomed to a tenth directly on the scroll bar, outside the history, then the history is
    // cleared, so FitGraph's step is the only one.
    bar->SetDisplayRange(bar->GetDisplayMin(), bar->GetDisplayMin() + whole / 10);
    model->history.Clear();
    window->FitGraph();
    EXPECT_EQ(History(), 1u);
    EXPECT_DOUBLE_EQ(bar->GetDisplayMax() - bar->GetDisplayMin(), whole);
    model->Undo();
    EXPECT_DOUBLE_EQ(bar->GetDisplayMax() - bar->GetDisplayMin(), whole / 10);
}

TEST_F(GraphWindowTest, ADropOfFilesAndAFolderIsOneLoadOfEveryFile)
{
    Open();
    std::vector<std::vector<QString>> loads;
    model->fileManager.makeLoadDialog = [&] { return std::make_unique<RecordingLoadDialog>(&loads); };
    QTemporaryDir dir;
    const QDir root(dir.path());
    ASSERT_TRUE(root.mkpath("folder/inner") && root.mkpath("empty"));
    // Empty files are enough: only the paths reach the recording load dialog.
    for (const char* name : {"a.kmx", "b.kmx", "folder/c.kmx", "folder/inner/d.kmx"}) {
        QFile file(root.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QMimeData data;
    // The folder is walked into inner, the empty folder adds nothing and the web URL is not a
    // local file, so exactly the four kmx paths load, in one load.
    data.setUrls({QUrl::fromLocalFile(root.filePath("a.kmx")), QUrl::fromLocalFile(root.filePath("b.kmx")),
                  QUrl::fromLocalFile(root.filePath("folder")), QUrl::fromLocalFile(root.filePath("empty")),
                  QUrl("https://example.invalid/x.kmx")});
    EXPECT_EQ(testsupport::DropAt(*window, QPoint(10, 10), data), Qt::CopyAction);
    ASSERT_EQ(loads.size(), 1u);
    QStringList loaded(loads[0].begin(), loads[0].end());
    loaded.sort();
    QStringList expected;
    for (const char* name : {"a.kmx", "b.kmx", "folder/c.kmx", "folder/inner/d.kmx"})
        expected << root.filePath(name);
    EXPECT_EQ(loaded, expected);

    QMimeData text;
    text.setText("not a file");
    // Text without URLs is refused and starts no further load.
    EXPECT_EQ(testsupport::DropAt(*window, QPoint(10, 10), text), Qt::IgnoreAction);
    EXPECT_EQ(loads.size(), 1u);
}

TEST_F(GraphWindowTest, TheGraphIsCopiedToTheClipboardAsItsPicture)
{
    OpenWithChannels();
    QGuiApplication::clipboard()->clear();
    window->CopyGraphBitmap();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(800, 600));
    // The layer bitmap is cropped to the window's 800 × 600 before comparing, in one pixel format.
    const QImage layer = graph->GetLayerBitmap()->GetImage().copy(0, 0, 800, 600);
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), layer.convertToFormat(QImage::Format_RGB32));

    // A missing window or bitmap copies nothing; a zero size takes the bitmap's own.
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(CopyBitmapToClipboard(nullptr, graph->GetLayerBitmap(), 0, 0, 0, 0));
    EXPECT_FALSE(CopyBitmapToClipboard(window, nullptr, 0, 0, 0, 0));
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
    // Offsets 10, 20 with a zero size copy an image the size of the whole bitmap, whose pixel (0,
    // 0) is the bitmap's (10, 20).
    EXPECT_TRUE(CopyBitmapToClipboard(window, graph->GetLayerBitmap(), 10, 20, 0, 0));
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), graph->GetLayerBitmap()->GetImage().size());
    EXPECT_EQ(QGuiApplication::clipboard()->image().pixel(0, 0),
              graph->GetLayerBitmap()->GetImage().pixel(10, 20));
}

// A menu that records when it is asked to set its items and can open a second menu while shown.
class ProbeMenu : public WndVarnelGraph_OnShowPopupMenu {
public:
    using WndVarnelGraph_OnShowPopupMenu::WndVarnelGraph_OnShowPopupMenu;
    // While shown, the menu must be the window's currentMenu with showing at 1; during lets a test
    // act from inside the show.
    void Show() override
    {
        ++shows;
        EXPECT_EQ(showing, 1);
        EXPECT_EQ(owner->currentMenu.get(), this);
        if (during)
            during();
    }
    bool OnInitMenuPopup(QMenu*, unsigned int, bool) override
    {
        ++inits;
        return true;
    }
    int shows = 0;
    int inits = 0;
    std::function<void()> during;
};

TEST_F(GraphWindowTest, OneContextMenuAtATimeSetsItsItemsWhileShown)
{
    Open();
    auto first = std::make_shared<ProbeMenu>(window);
    auto second = std::make_shared<ProbeMenu>(window);
    QMenu menu;
    first->during = [&] {
        // A second menu asked for while the first shows is refused, and the init call goes to the
        // first menu.
        window->ShowPopupMenu(second);
        window->OnInitMenuPopup(&menu);
    };
    window->ShowPopupMenu(first);
    EXPECT_EQ(first->shows, 1);
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(second->shows, 0);
    // Afterwards the window holds no menu, and no reference to first: its use count is back to 1.
    EXPECT_FALSE(window->currentMenu);
    EXPECT_EQ(first.use_count(), 1);
    // With no menu showing, OnInitMenuPopup reaches nothing.
    window->OnInitMenuPopup(&menu);
    EXPECT_EQ(first->inits, 1);

    // A menu whose command throws leaves the window free for the next menu.
    first->during = [] { throw std::runtime_error("command failed"); };
    // Even when the menu's work throws, currentMenu and showing are reset, so second can still
    // show.
    EXPECT_THROW(window->ShowPopupMenu(first), std::runtime_error);
    EXPECT_FALSE(window->currentMenu);
    EXPECT_EQ(first->showing, 0);
    window->ShowPopupMenu(second);
    EXPECT_EQ(second->shows, 1);
}

TEST_F(GraphWindowTest, NamedContextMenusComeFromMenu553)
{
    Open();
    QStringList seen;
    QWidget* parent = nullptr;
    // The tracker replaces real menu tracking: it records the menu's command ids and its parent,
    // and chooses command 32815.
    CContextMenuManager::SetTracker([&](QMenu& menu, const QPoint&) -> QAction* {
        for (QAction* action : menu.actions())
            if (CommandId(action) != 0)
                seen << QString::number(CommandId(action));
        parent = menu.parentWidget();
        return FindCommand(menu, 32815);
    });
    EXPECT_EQ(TrackContextMenuByName(window, QStringLiteral("Graph")), 32815u);
    EXPECT_TRUE(seen.contains("32815"));
    EXPECT_EQ(parent, window) << "the owner's own menu";
    seen.clear();
    // Names are matched case-sensitively: "graph" and an unknown name both give 2 without showing
    // any menu.
    EXPECT_EQ(TrackContextMenuByName(window, QStringLiteral("graph")), 2u);
    EXPECT_EQ(TrackContextMenuByName(window, QStringLiteral("NoSuchMenu")), 2u);
    EXPECT_TRUE(seen.isEmpty());

    // ShowContextMenu hands the chosen command to the owner.
    struct Owner : CCmdTarget {
        bool OnCommand(unsigned int id) override
        {
            ran.push_back(id);
            return true;
        }
        std::vector<unsigned int> ran;
    } owner;
    QMenu menu;
    AppendCommand(menu, 32815, QStringLiteral("fit"));
    // ShowContextMenu returns 0 and passes the chosen command to the owner's OnCommand; a null
    // menu gives 1.
    EXPECT_EQ(ShowContextMenu(&owner, &menu), 0);
    EXPECT_EQ(owner.ran, std::vector<unsigned int>{32815});
    EXPECT_EQ(ShowContextMenu(&owner, nullptr), 1);
    // The default tracking is restored for later tests.
    CContextMenuManager::SetTracker({});
}

// Opens a context menu by `open`, which returns once the menu has closed, and runs `whileShown`
// on the menu once it shows; a menu still open after that is closed. False when no menu showed.
bool WithContextMenu(const std::function<void()>& open, const std::function<void(QMenu&)>& whileShown)
{
    bool shown = false;
    // open blocks in the menu's own event loop, so a 5 ms timer firing inside that loop is how
    // whileShown gets to act on the shown menu.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || !menu->isVisible())
            return;
        poll.stop();
        shown = true;
        // A user chooses once the menu has settled: what its showing set going (on some platforms
        // the activation of its window) runs first.
        QCoreApplication::processEvents();
        whileShown(*menu);
        // A menu still open is closed, so open can return.
        if (menu->isVisible())
            menu->close();
    });
    poll.start(5);
    open();
    // Stopped here too, for the case where no menu ever showed.
    poll.stop();
    return shown;
}

// The in-place editor's own menu "SimpleEdit" opens from the right button (a request to the edit
// field's viewport), the menu key (a request to the field) and Shift+F10; the edit stays open
// while the menu shows and after it, and the chosen item acts on the field.
TEST_F(GraphWindowTest, TheInPlaceEditorsOwnMenuActsOnItsField)
{
    Open();
    // The window must be active for focus checks and key presses to reach the edit field.
    top->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top, kDeadlineMs));
    const QStringList kSimpleEdit = {QStringLiteral("元に戻す"), QStringLiteral("切り取り"),
                                     QStringLiteral("コピー"),   QStringLiteral("貼り付け"),
                                     QStringLiteral("削除"),     QStringLiteral("すべて選択")};
    const struct {
        const char* name;
        std::function<void(QPlainTextEdit& field)> open;
    } openers[] = {
        {"right button",
         [](QPlainTextEdit& field) {
             testsupport::ClickAt(*field.viewport(), field.viewport()->rect().center(), Qt::RightButton);
         }},
        {"menu key",
         [](QPlainTextEdit& field) {
             ASSERT_EQ(QApplication::focusWidget(), &field);
             ASSERT_TRUE(testsupport::RequestContextMenu());
         }},
        {"Shift+F10",
         [](QPlainTextEdit& field) {
             ASSERT_EQ(QApplication::focusWidget(), &field);
             testsupport::PressKey(Qt::Key_F10, Qt::ShiftModifier);
         }},
    };
    // Each item on "Door opened" whose " opened" was typed and whose "opened" is selected, with
    // "closed" on the clipboard.
    const struct {
        const char* name;
        unsigned int id;
        QString text;
        QString selected;
        QString clipboard;
    } items[] = {
        {"undo", 57643, QStringLiteral("Door"), QString(), QStringLiteral("closed")},
        {"cut", 57635, QStringLiteral("Door "), QString(), QStringLiteral("opened")},
        {"copy", 57634, QStringLiteral("Door opened"), QStringLiteral("opened"),
         QStringLiteral("opened")},
        {"paste", 57637, QStringLiteral("Door closed"), QString(), QStringLiteral("closed")},
        {"delete", 57632, QStringLiteral("Door "), QString(), QStringLiteral("closed")},
        {"select all", 57642, QStringLiteral("Door opened"), QStringLiteral("Door opened"),
         QStringLiteral("closed")},
    };
    const std::shared_ptr<vngGraph::GraphTitle> title = graph->GetTitle();
    const QString titleText = title->GetText();
    for (const auto& opener : openers) {
        for (const auto& item : items) {
            SCOPED_TRACE(std::string(opener.name) + ", " + item.name);
            // Each opener and item pair starts a fresh in-place edit of the graph title.
            window->SetEvent(vngGraph::CreateEventEditTextTextBox(window, title), true);
            const auto* event = dynamic_cast<const vngGraph::EventEditText*>(window->GetEvent().get());
            ASSERT_TRUE(event && event->GetEditor());
            const QPointer<vngGraph::WndEditText> editor = event->GetEditor();
            const QPointer<QPlainTextEdit> field = editor->GetEdit();
            field->setPlainText(QStringLiteral("Door"));
            field->moveCursor(QTextCursor::End);
            testsupport::TypeText(QStringLiteral(" opened"));
            QTextCursor selection = field->textCursor();
            // Positions 5 to 11 of "Door opened" select "opened".
            selection.setPosition(5);
            selection.setPosition(11, QTextCursor::KeepAnchor);
            field->setTextCursor(selection);
            QGuiApplication::clipboard()->setText(QStringLiteral("closed"));

            QStringList shown;
            bool endedWhileShown = true;
            EXPECT_TRUE(WithContextMenu([&] { opener.open(*field); },
                                        [&](QMenu& menu) {
                                            for (QAction* action : menu.actions())
                                                if (!action->isSeparator())
                                                    shown << action->text();
                                            // The edit must still be running while its menu shows.
                                            endedWhileShown = editor.isNull() || editor->HasEnded();
                                            if (QAction* chosen = FindCommand(menu, item.id))
                                                testsupport::ClickAt(menu, menu.actionGeometry(chosen).center());
                                        }));
            QCoreApplication::processEvents();
            EXPECT_EQ(shown, kSimpleEdit);
            EXPECT_FALSE(endedWhileShown);
            // Skips the remaining checks, which would use a gone editor or field.
            if (editor.isNull() || field.isNull() || editor->HasEnded()) {
                ADD_FAILURE() << "the edit has ended";
                continue;
            }
            EXPECT_EQ(QApplication::focusWidget(), field.data());
            EXPECT_EQ(field->toPlainText(), item.text);
            EXPECT_EQ(field->textCursor().selectedText(), item.selected);
            EXPECT_EQ(QGuiApplication::clipboard()->text(), item.clipboard);

            // Escape cancels the edit, so the title text stays as it was whatever the item did to
            // the field.
            testsupport::PressKey(Qt::Key_Escape);
            QCoreApplication::processEvents();
            EXPECT_EQ(title->GetText(), titleText);
        }
    }
}

TEST_F(GraphWindowTest, FactoryAxesTakeFreeTitlesTheRangeAndTheLayoutSettings)
{
    model->layoutInfo->axisY.titleVisible = 1;
    model->layoutInfo->axisY.cursorVisible = 1;
    model->layoutInfo->axisY.scrollbarViewMode = 7;  // outside 0 to 2: hidden
    Open();
    auto& factory = *graph->GetFactory();
    auto& axes = *graph->GetAxes();
    const auto first = axes.GetLeftYAxes().at(0);
    auto third = factory.CreateAxisY1();
    axes.AddAxis(0, third);
    // "y axis 1" is taken by the first axis, so the next left axis gets "y axis 2".
    EXPECT_EQ(vngGraph::AxisStuff::GetTitleText(third), QStringLiteral("y axis 2"));
    // "y axis 1" and "y axis 3" taken, "Y axis 2" does not count: the next is "y axis 2".
    vngGraph::AxisStuff::CreateAxisCmdSetTitleText(QStringLiteral("y axis 3"), third)->Do();
    auto capital = factory.CreateAxisY2();
    axes.AddAxis(0, capital);
    EXPECT_EQ(vngGraph::AxisStuff::GetTitleText(capital), QStringLiteral("y axis 2"));
    vngGraph::AxisStuff::CreateAxisCmdSetTitleText(QStringLiteral("Y axis 2"), capital)->Do();
    const auto right = factory.CreateAxisY2();
    EXPECT_EQ(vngGraph::AxisStuff::GetTitleText(right), QStringLiteral("y axis 2"));
    // The right axis is never added to the axes, yet it takes the range 0 to 100, visible title
    // and cursor from the layout, and view mode 0 since 7 is out of range.
    EXPECT_EQ(right->GetType(), 2);
    EXPECT_DOUBLE_EQ(right->GetScrollBar()->GetDisplayMin(), 0.0);
    EXPECT_DOUBLE_EQ(right->GetScrollBar()->GetDisplayMax(), 100.0);
    EXPECT_TRUE(right->GetAxisTitle()->IsVisible());
    EXPECT_TRUE(right->GetAxisCursor()->IsVisible());
    EXPECT_EQ(right->GetScrollBar()->GetViewMode(), 0);

    const auto time = factory.CreateAxisTime();
    EXPECT_EQ(vngGraph::AxisStuff::GetTitleText(time), QStringLiteral("x axis"));
    EXPECT_DOUBLE_EQ(time->GetMinimumSpan(), WndVarnelGraph_Factory::MinimumTimeSpan);
    EXPECT_TRUE(std::dynamic_pointer_cast<DateLabelFormat>(time->GetLabelFormat()));
    EXPECT_EQ(History(), 0u);
    (void)first;
}

TEST_F(GraphWindowTest, FactoryShapesTakeTheInstallationsThenTheUsersDefaults)
{
    // Line width 2 and arrow end style 3 from the installation, line colour and text-box frame
    // colour overridden by the user's document.
    shell.installationDefaults =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><GDV version=\"3\">"
        "<ShapeLine><View><LineColor>0x000000FF</LineColor><LineWidth>2</LineWidth></View></ShapeLine>"
        "<ShapeArrow><View><EndPointStyle>3</EndPointStyle></View></ShapeArrow>"
        "<ShapeTextBox><View><FrameColor>0x00111111</FrameColor><FrameWidth>4</FrameWidth></View></ShapeTextBox>"
        "<ShapeRect><View><FrameRound>8</FrameRound></View></ShapeRect>"
        "</GDV>";
    shell.userDefaults =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><GDV version=\"3\">"
        "<ShapeLine><View><LineColor>0x0000FF00</LineColor></View></ShapeLine>"
        "<ShapeTextBox><View><FrameColor>0x00222222</FrameColor></View></ShapeTextBox>"
        "</GDV>";
    Open();
    auto& factory = *graph->GetFactory();
    const auto line = factory.CreateShapeLine();
    // The user's colour wins over the installation's, while the installation's width 2 still
    // applies; end style 3 is set only for arrows, so a plain line keeps 0.
    EXPECT_EQ(line->GetDrawer()->GetLine()->GetColor(), 0x0000FF00u);
    EXPECT_EQ(line->GetDrawer()->GetLine()->GetWidth(), 2);
    EXPECT_EQ(line->GetDrawer()->GetLine()->GetEndPointStyle(), 0);
    const auto arrow = factory.CreateShapeArrow();
    // The arrow takes the line section's colour as well as the arrow section's end style.
    EXPECT_EQ(arrow->GetDrawer()->GetLine()->GetColor(), 0x0000FF00u);
    EXPECT_EQ(arrow->GetDrawer()->GetLine()->GetEndPointStyle(), 3);

    struct Row {
        const char* what;
        std::shared_ptr<vngGraph::ShapeTextBox> box;
        int enableText, enableBack, sizeLock, round;
    };
    const auto balloon = factory.CreateShapeBallon();
    // Only the rectangle takes the frame round 8 from ShapeRect; the text box and the balloon's
    // box keep 0.
    const Row rows[] = {
        {"rectangle", factory.CreateShapeRect(), 0, 1, 0, 8},
        {"text box", factory.CreateShapeTextBox(), 1, 1, 1, 0},
        {"balloon's box", balloon->GetTextBox(), 1, 1, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.box->GetEnableText(), row.enableText);
        EXPECT_EQ(row.box->GetEnableBack(), row.enableBack);
        EXPECT_EQ(row.box->GetSizeLock(), row.sizeLock);
        EXPECT_EQ(row.box->GetDrawer()->GetBox()->GetRoundWidth(), row.round);
    }
    // The rectangle also takes the text-box section's frame colour and width, with the user's
    // colour over the installation's.
    EXPECT_EQ(rows[0].box->GetDrawer()->GetBox()->GetFrameColor(), 0x00222222u);
    EXPECT_EQ(rows[0].box->GetDrawer()->GetBox()->GetFrameWidth(), 4);
    EXPECT_EQ(rows[1].box->GetDrawer()->GetBox()->GetFrameColor(), 0x00222222u);
    EXPECT_EQ(History(), 0u);
}

// However narrow the window, no two date labels of the time axis overlap: four months of hourly
// data shown at widths where the months, 29 to 31 days apart, crowd their labels.
TEST_F(GraphWindowTest, TimeAxisLabelsNeverOverlap)
{
    Restart(DarkTheme());  // labels that show in the picture
    shell.model = model.get();
    Open();
    // 120 days of hourly values rising 0 to 23.9 in a sawtooth of 240 steps, so the axis spans
    // four months.
    std::vector<double> values(120 * 24);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = double(i % 240) / 10.0;
    Load({MakeChannel("VR-Depot", 13, {Block{1'704'067'200'000, 3'600'000, values}})});  // from 2024-01-01
    const std::shared_ptr<vngGraph::Axis> axis = graph->GetAxes()->GetTimeXAxes().at(0);
    // Widths from 260 to 900 in steps of 10, so narrow windows crowd the month labels.
    for (int width = 260; width <= 900; width += 10) {
        window->setGeometry(0, 0, width, 300);
        const QImage picture = window->grab().toImage();
        const vngGraph::AxisLabels& labels = *axis->GetAxisLabels();
        // Labels run in falling positions, so each earlier position minus the next must be at
        // least a label's width.
        for (std::size_t i = 1; i < labels.GetLabels().size(); ++i)
            EXPECT_GE(labels.GetLabels()[i - 1].position - labels.GetLabels()[i].position, labels.GetLabelWidth())
                << "width " << width << " at " << labels.GetLabels()[i].text.toStdString();
        if (width == 390)
            KeepPictureForReview(picture, QStringLiteral("graph-narrow-time-axis.png"));
    }
}

TEST_F(GraphWindowTest, DateLabelsShowDateAndTimeOnTwoLines)
{
    // 2020-09-13 12:26:40.250 UTC on the display time line.
    const double seconds = 1'600'000'000.25;
    const DateLabelFormat format;
    struct Row {
        bool daylight;
        int intervalMs;  // of the one shown channel
        QString text;
    };
    const Row rows[] = {
        {false, 60000, "2020-09-13\n12:26:40"},
        {true, 60000, "2020-09-13\n13:26:40"},
        {false, 500, "2020-09-13\n12:26:40.250"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        // Cleared each row, so the one loaded channel alone decides the interval.
        model->channels.clear();
        Load({MakeChannel("c", 13, {Block{kStart, row.intervalMs, {1, 2}}})});
        model->dateInfo.daylight = row.daylight;
        // Daylight adds an hour to the displayed time; an interval under a second adds
        // milliseconds to it.
        EXPECT_EQ(format.Format(seconds), row.text);
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<DateLabelFormat>(format.Clone()));
    // The format has no memento: there is no state of its own to save.
    EXPECT_FALSE(format.CreateMemento());
}

} // namespace
} // namespace appcoretest
