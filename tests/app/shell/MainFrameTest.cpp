#include "app/core/AppCoreFixture.h"

#include "app/core/AppCh.h"
#include "app/core/AppLayoutInfo.h"
#include "app/core/AppProfile.h"
#include "app/core/AppStuff.h"
#include "app/core/AppTheme.h"
#include "app/core/FileKmf.h"
#include "app/core/FileOpenUI.h"
#include "app/core/McrChCmds.h"
#include "app/core/PopupMenuManager.h"
#include "app/core/RecentFileList.h"
#include "app/core/VngListCtrl.h"
#include "app/panes/AppPrint.h"
#include "app/panes/DlgPrintPageGraphChInfoDetail.h"
#include "app/panes/DlgPrintPageDataTableSetup.h"
#include "app/panes/DlgPrintPageGraphSetup.h"
#include "app/panes/EdMemo.h"
#include "app/panes/WndMemo.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/ContextMenus.h"
#include "app/shell/DlgFeedback.h"
#include "app/shell/DockPane.h"
#include "app/shell/EditSimplePopupMenu.h"
#include "app/shell/PGCAxis.h"
#include "app/shell/StatusbarGraph.h"
#include "app/shell/ToolBarGraph.h"
#include "app/shell/WndTitle.h"
#include "app/shell/WndVarnelGraph.h"
#include "app/shell/WndProperty.h"
#include "app/shell/WndView.h"
#include "core/base/XmlElement.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/GCh.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphChannels.h"
#include "core/graph/GraphFrame.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphShapes.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/GlobalData.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/ShapeDataPopup.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/edit/EventEditText.h"
#include "core/graph/edit/GraphMoveCmds.h"
#include "core/graph/edit/IdleStateEffectPopupValue.h"
#include "core/graph/edit/StateTable.h"
#include "core/graph/edit/WndEditText.h"
#include "kits/propgrid/PGPBase.h"
#include "kits/propgrid/PGPDropDownList.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/PlainTextField.h"
#include "support/ModalDialogs.h"
#include "support/Pictures.h"
#include "support/TextFieldPaste.h"
#include "support/UserInput.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>

namespace {

using namespace appcoretest;
using testsupport::RunWithModal;

class MainFrameTest : public AppCoreFixture {
protected:
    MainFrameTest()
    {
        ClearWorkspace();
        QFile::copy(QStringLiteral(VG_DEFVAL_DATA "/Installation.gdv"), programDir.filePath(QStringLiteral("VarnelGraph.gdv")));
        WriteInstalledPrm();
        EXPECT_TRUE(model->Initialize());
        model->fileManager.makeSaveDialog = [this] {
            return std::make_unique<ScriptedFileDialog>(std::vector<QString>{saveAnswer});
        };
    }
    ~MainFrameTest() override
    {
        frame.reset();
        ClearWorkspace();
    }

    static void ClearWorkspace() { vngApp::RemoveProfileSection(QString(), QStringLiteral("Workspace")); }

    CMainFrame& MakeFrame()
    {
        frame.reset();
        frame = std::make_unique<CMainFrame>();
        EXPECT_TRUE(frame->Create());
        frame->GetCommands().makeOpenDialog = [this] { return std::make_unique<ScriptedFileDialog>(openAnswer); };
        frame->resize(1000, 700);
        frame->show();
        return *frame;
    }

    QString WriteKmx(const QString& name) const { return WriteWaveKmx(QDir(files.path()), name); }
    // The frame with a recording of one temperature channel ("Office") opened; its graph window,
    // laid out.
    WndVarnelGraph& OpenARecording()
    {
        MakeFrame();
        openAnswer = {WriteKmx(QStringLiteral("Office"))};
        Run(MainCmd::kFileOpen);
        EXPECT_EQ(model->channels.size(), 1u);
        WndVarnelGraph& window = *frame->GetGraphWindow();
        window.grab();
        return window;
    }
    // The window point at the percentages of the plot's width from its left and of its height
    // from its bottom.
    static QPoint AtPlot(const vngGraph::Graph& graph, int percentX, int percentY)
    {
        const POINT origin = graph.GetFrame()->GetOrigin();
        const RECT plot = graph.GetFrame()->GetArea();
        return QPoint(origin.x + plot.right * percentX / 100, origin.y + plot.top * percentY / 100);
    }
    // The pointer comes to rest at the point, by a move of a pixel onto it.
    static void Hover(WndVarnelGraph& window, QPoint at)
    {
        testsupport::MoveTo(window, at + QPoint(1, 0));
        testsupport::MoveTo(window, at);
    }

    // Runs the command the way its item does, once the menus opened.
    void Run(unsigned int id)
    {
        OpenMenus();
        QAction* action = frame->FindAction(id);
        ASSERT_TRUE(action) << id;
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
    }
    bool Enabled(unsigned int id)
    {
        OpenMenus();
        return frame->FindAction(id)->isEnabled();
    }
    bool Checked(unsigned int id)
    {
        OpenMenus();
        return frame->FindAction(id)->isChecked();
    }
    QMenu* TopMenu(int index) { return frame->menuBar()->actions().value(index)->menu(); }
    // What the menu shows when it opens.
    static void Open(QMenu& menu) { Q_EMIT menu.aboutToShow(); }
    void OpenMenus()
    {
        for (QAction* top : frame->menuBar()->actions())
            Open(*top->menu());
    }
    // Chooses the command's item as a user does, by clicks through the menu bar.
    void Choose(unsigned int id)
    {
        const QAction* item = frame->FindAction(id);
        ASSERT_TRUE(item) << id;
        ASSERT_TRUE(testsupport::ChooseFromMenuBar(*frame->menuBar(), *item)) << id;
    }
    // The print window's tool-bar button of its page setup.
    static QWidget* PageSetupButton(QWidget& window)
    {
        for (QToolBar* bar : window.findChildren<QToolBar*>())
            for (QAction* action : bar->actions())
                if (CommandId(action) == 40003)
                    return bar->widgetForAction(action);
        return nullptr;
    }
    static std::vector<unsigned int> Ids(const QMenu& menu)
    {
        std::vector<unsigned int> ids;
        for (const QAction* action : menu.actions())
            ids.push_back(action->isSeparator() ? 0 : CommandId(action));
        return ids;
    }

    QTemporaryDir files;
    std::vector<QString> openAnswer;
    QString saveAnswer;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(MainFrameTest, ItsMenusToolBarStatusBarAndPanes)
{
    IAppServices* application = GetAppServices();
    CMainFrame& f = MakeFrame();
    EXPECT_EQ(GetAppServices(), &f);
    EXPECT_EQ(f.GetAppModel(), model.get());
    // The graph window's menus come from the application and hand their commands to the frame.
    services.menus = std::make_shared<vngApp::PopupMenuManager>();
    EXPECT_EQ(f.GetPopupMenuManager(), services.menus);
    EXPECT_EQ(f.GetMainFrameCmdTarget(), static_cast<CCmdTarget*>(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Varnel Graph"));

    // The main menu with its shortcuts.
    QStringList tops;
    for (QAction* top : f.menuBar()->actions())
        tops << top->text();
    EXPECT_EQ(tops, (QStringList{"ファイル(&F)", "編集(&E)", "表示(&V)", "設定(&S)", "ツール(&T)", "ヘルプ(&H)"}));
    const struct {
        unsigned int id;
        const char* text;
        const char* keys;
    } items[] = {
        {57600, "新規作成(&N)\tCtrl+N", "Ctrl+N"}, {57601, "開く(&O)...\tCtrl+O", "Ctrl+O"},
        {57603, "上書き保存(&S)\tCtrl+S", "Ctrl+S"}, {57643, "元に戻す(&U)\tCtrl+Z", "Ctrl+Z"},
        {57644, "やり直し(&R)\tCtrl+Y", "Ctrl+Y"},    {32894, "データ一覧を印刷(&D)...\tCtrl+Shift+P", "Ctrl+Shift+P"},
        {32869, "チャンネル一覧(&C)", ""},            {217, "シルバー スタイル(&S)", ""},
    };
    for (const auto& item : items) {
        QAction* action = f.FindAction(item.id);
        ASSERT_TRUE(action) << item.id;
        EXPECT_EQ(action->text(), QString::fromUtf8(item.text));
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(item.keys))) << item.id;
    }

    // The tool bar: its buttons in order, the zoom split button in place of 32818.
    ToolBarGraph* bar = f.GetToolBar();
    EXPECT_EQ(bar->windowTitle(), QStringLiteral("描画"));
    std::vector<unsigned int> buttons;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator())
            buttons.push_back(0);
        else if (QWidget* widget = bar->widgetForAction(action); widget == f.GetZoomButton())
            buttons.push_back(32818);
        else
            buttons.push_back(CommandId(action));
    }
    EXPECT_EQ(buttons, (std::vector<unsigned int>{57600, 57601, 57603, 32856, 0, 32892, 32894, 0, 57643, 57644, 0, 32813,
                                                  32818, 32815, 0, 32828, 32824, 32826, 32827, 32825, 0, 32836, 32857,
                                                  32799, 32845, 32941}));
    ASSERT_TRUE(f.GetZoomButton());
    EXPECT_EQ(CommandId(f.GetZoomButton()->defaultAction()), 32819u);
    QStringList zoomItems;
    for (QAction* action : f.GetZoomButton()->menu()->actions())
        zoomItems << QString::number(CommandId(action));
    EXPECT_EQ(zoomItems, (QStringList{"32819", "32820", "32821"}));
    EXPECT_EQ(f.FindAction(32813)->toolTip(), QStringLiteral("選択"));

    // Status bar and panes: ids, captions, where they dock and which tab shows.
    EXPECT_EQ(f.statusBar(), f.GetStatusBar());
    ASSERT_TRUE(f.GetStatusBar()->GetPane());
    const struct {
        int id;
        const char* caption;
        Qt::DockWidgetArea area;
    } panes[] = {
        {489, "チャンネル一覧", Qt::BottomDockWidgetArea}, {490, "軸カーソル情報", Qt::BottomDockWidgetArea},
        {491, "データ一覧", Qt::RightDockWidgetArea},      {492, "メモ", Qt::BottomDockWidgetArea},
        {493, "プロパティ", Qt::RightDockWidgetArea},
    };
    for (const auto& pane : panes) {
        DockPane* dock = f.GetPane(pane.id);
        ASSERT_TRUE(dock) << pane.id;
        EXPECT_EQ(dock->windowTitle(), QString::fromUtf8(pane.caption));
        EXPECT_EQ(dock->objectName(), QStringLiteral("Pane%1").arg(pane.id));
        EXPECT_EQ(f.dockWidgetArea(dock), pane.area) << pane.id;
    }
    EXPECT_TRUE(f.tabifiedDockWidgets(f.GetPane(493)).contains(f.GetPane(491)));
    const QList<QDockWidget*> bottom = f.tabifiedDockWidgets(f.GetPane(489));
    EXPECT_TRUE(bottom.contains(f.GetPane(490)) && bottom.contains(f.GetPane(492)));
    EXPECT_FALSE(f.GetPane(493)->visibleRegion().isEmpty());
    EXPECT_FALSE(f.GetPane(489)->visibleRegion().isEmpty());

    // A pane command hides a shown pane and shows it again; its item carries the check.
    Run(32872);
    EXPECT_FALSE(f.GetPane(492)->isVisible());
    EXPECT_FALSE(Checked(32872));
    Run(32872);
    EXPECT_TRUE(f.GetPane(492)->isVisible());

    // Commands the frame cannot run yet are disabled; nothing to save without a document.
    EXPECT_FALSE(Enabled(32892));
    EXPECT_FALSE(Enabled(57603));
    EXPECT_TRUE(Enabled(57601));

    frame.reset();
    EXPECT_EQ(GetAppServices(), application);
}

// Open, undo and redo, save, reopen: the view shows the graph once data is loaded.
TEST_F(MainFrameTest, OpenUndoRedoSaveAndReopenAGraphDocument)
{
    CMainFrame& f = MakeFrame();
    WndView& view = *f.GetView();
    EXPECT_TRUE(view.title->isVisible());
    EXPECT_FALSE(view.graph->isVisible());
    EXPECT_EQ(f.GetCurrentGraph(), view.graph->GetGraph());

    openAnswer = {WriteKmx(QStringLiteral("Office"))};
    Run(57601);
    ASSERT_EQ(model->channels.size(), 1u);
    EXPECT_FALSE(view.title->isVisible());
    EXPECT_TRUE(view.graph->isVisible());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Office.kmx - Varnel Graph"));
    // Opening into an empty application leaves nothing to undo.
    EXPECT_FALSE(Enabled(57643));
    EXPECT_FALSE(model->IsModified());

    const QImage window = f.grab().toImage();
    KeepPictureForReview(window, QStringLiteral("mainframe-loaded.png"));

    openAnswer = {WriteKmx(QStringLiteral("Store"))};
    Run(57601);
    ASSERT_EQ(model->channels.size(), 2u);
    ASSERT_TRUE(Enabled(57643));
    Run(57643);
    EXPECT_EQ(model->channels.size(), 1u);
    ASSERT_TRUE(Enabled(57644));
    Run(57644);
    EXPECT_EQ(model->channels.size(), 2u);
    EXPECT_FALSE(Enabled(57644));

    // A recorded-data document is saved under a new name as a graph document.
    saveAnswer = files.filePath(QStringLiteral("plan.kmf"));
    Run(57603);
    ASSERT_TRUE(QFile::exists(saveAnswer));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("plan.kmf - Varnel Graph"));
    EXPECT_FALSE(model->IsModified());

    // A fresh program opens it again, from the recent-file list.
    frame.reset();
    MakeModel();
    ASSERT_TRUE(model->Initialize());
    CMainFrame& second = MakeFrame();
    Open(*TopMenu(0));
    QAction* recent = second.FindAction(57616);
    ASSERT_TRUE(recent);
    EXPECT_TRUE(recent->text().endsWith(QStringLiteral("plan.kmf")));
    Run(57616);
    ASSERT_EQ(model->channels.size(), 2u);
    EXPECT_TRUE(second.GetView()->graph->isVisible());
    EXPECT_EQ(second.windowTitle(), QStringLiteral("plan.kmf - Varnel Graph"));
    EXPECT_TRUE(box.shown.empty());
}

// The start-up gives the program's property-grid items their texts: every font-style row of the
// axis grid offers and shows the style names of the string resources, and a value that differs
// between objects shows no placeholder.
TEST_F(MainFrameTest, TheAxisGridShowsTheResourcesStyleNames)
{
    CMainFrame& f = MakeFrame();
    const std::shared_ptr<vngGraph::Graph> graph = GetCurrentGraph();
    ASSERT_TRUE(graph);
    WndProperty& pane = *f.GetPropertyPane();
    pane.ShowAxes({vngGraph::GraphStuff::GetYAxes(*graph).at(0)});
    const QStringList names{QStringLiteral("標準"), QStringLiteral("斜体"), QStringLiteral("太字"),
                            QStringLiteral("太字 斜体")};
    for (const unsigned int id : {2148u, 2130u, 2579u}) {
        auto* row = dynamic_cast<vngMFC::PGPFontStyle*>(pane.GetAxisGrid().FindItemByData(id));
        ASSERT_TRUE(row) << id;
        QStringList options;
        for (int i = 0; i < row->GetOptionCount(); ++i)
            options.append(row->GetOption(i));
        EXPECT_EQ(options, names) << id;
        EXPECT_TRUE(names.contains(row->FormatProperty())) << id;
    }
    EXPECT_TRUE(vngMFC::mixedText.isEmpty());
}

// The real window as the user meets it: a menu's items take their rules as the menu opens, the tool
// bar's after each command, and a recent file the commands added to the File menu opens when the
// mouse chooses it in the menu opened from the menu bar.
TEST_F(MainFrameTest, MenusAndToolBarFollowTheRulesAndARecentFileOpensFromTheMenu)
{
    const QString office = WriteKmx(QStringLiteral("Office"));
    const QString store = WriteKmx(QStringLiteral("Store"));
    RecentFileList().Add(store);
    RecentFileList().Add(office);  // the first item
    CMainFrame& f = MakeFrame();
    QMenu& file = *TopMenu(0);
    QAction* select = f.FindAction(32813);  // a button of the tool bar only
    QAction* line = f.FindAction(32826);    // "直線": an Edit item and a button
    ASSERT_TRUE(select && line);
    EXPECT_FALSE(select->isEnabled());
    EXPECT_FALSE(line->isEnabled());

    // Nothing loaded: nothing to save. The menu opens from the menu bar under the mouse.
    QMenuBar& bar = *f.menuBar();
    testsupport::ClickAt(bar, bar.actionGeometry(bar.actions()[0]).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&file, kDeadlineMs));
    EXPECT_FALSE(f.FindAction(57603)->isEnabled());
    EXPECT_FALSE(f.FindAction(57604)->isEnabled());
    QAction* second = FindCommand(file, 57617);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->text().endsWith(QStringLiteral("Store.kmx")));

    // The picture of the window with its File menu open.
    QImage window = f.grab().toImage();
    {
        QPainter painter(&window);
        painter.drawPixmap(f.mapFromGlobal(file.pos()), file.grab());
    }
    KeepPictureForReview(window, QStringLiteral("mainframe-file-menu-empty.png"));

    testsupport::ClickAt(file, file.actionGeometry(second).center());
    EXPECT_FALSE(file.isVisible());
    EXPECT_EQ(model->channels.size(), 1u);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Store.kmx - Varnel Graph"));

    // The tool bar followed the command without a menu opening: select mode is on.
    EXPECT_TRUE(select->isEnabled());
    EXPECT_TRUE(select->isChecked());
    ASSERT_TRUE(testsupport::ClickOn(*f.GetToolBar()->widgetForAction(line)));
    EXPECT_EQ(f.GetGraphWindow()->GetMode(), 6);
    EXPECT_TRUE(line->isChecked());
    EXPECT_FALSE(select->isChecked());
    EXPECT_FALSE(f.GetZoomButton()->isDown());
    // A command the graph window's menu hands to the main window: the X zoom, which the zoom
    // split button shows from now on.
    SendMainFrameCommand(32820);
    EXPECT_EQ(f.GetGraphWindow()->GetMode(), 2);
    EXPECT_EQ(CommandId(f.GetZoomButton()->defaultAction()), 32820u);
    EXPECT_TRUE(f.GetZoomButton()->isDown());  // the split button's check: a zoom mode is on
    EXPECT_FALSE(line->isChecked());
    ASSERT_TRUE(testsupport::ClickOn(*f.GetToolBar()->widgetForAction(line)));
    EXPECT_FALSE(f.GetZoomButton()->isDown());
    ASSERT_TRUE(testsupport::ClickOn(*f.GetZoomButton()));
    EXPECT_EQ(f.GetGraphWindow()->GetMode(), 2);
    EXPECT_TRUE(f.GetZoomButton()->isDown());

    // The shortcuts follow the rules too: Ctrl+O opens a second file, which Ctrl+Z takes back.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, kDeadlineMs));
    QAction* undo = f.FindAction(57643);
    EXPECT_FALSE(undo->isEnabled());
    openAnswer = {office};
    testsupport::PressKey(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(model->channels.size(), 2u);
    EXPECT_TRUE(undo->isEnabled());
    testsupport::PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(model->channels.size(), 1u);
    EXPECT_FALSE(undo->isEnabled());

    // Opened again, the menu lets the document be saved and lists the file opened last first.
    Open(file);
    EXPECT_TRUE(f.FindAction(57603)->isEnabled());
    EXPECT_TRUE(f.FindAction(57604)->isEnabled());
    EXPECT_TRUE(f.FindAction(57616)->text().endsWith(QStringLiteral("Office.kmx")));
    EXPECT_TRUE(box.shown.empty());

    testsupport::ClickAt(bar, bar.actionGeometry(bar.actions()[0]).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&file, kDeadlineMs));
    window = f.grab().toImage();
    {
        QPainter painter(&window);
        painter.drawPixmap(f.mapFromGlobal(file.pos()), file.grab());
    }
    KeepPictureForReview(window, QStringLiteral("mainframe-file-menu-loaded.png"));
    file.close();
}

// The graph window leaves an insert or zoom mode by itself (a shape placed, a drag too short for
// one, the right button, Esc in a zoom mode): the mode buttons of the tool bar, and the split
// button's pressed look, show the graph's mode at once, without a menu opening.
TEST_F(MainFrameTest, TheModeButtonsFollowTheModesTheGraphWindowLeaves)
{
    WndVarnelGraph& window = OpenARecording();
    ASSERT_EQ(model->channels.size(), 1u);
    CMainFrame& f = *frame;
    const std::shared_ptr<vngGraph::Graph> graph = window.GetGraph();

    const POINT origin = graph->GetFrame()->GetOrigin();
    const RECT plot = graph->GetFrame()->GetArea();
    const QPoint from(origin.x + plot.right / 4, origin.y + (plot.top + plot.bottom) / 2);
    enum class Gesture { Drag, ShortDrag, RightClick, Escape };
    const auto perform = [&](Gesture gesture) {
        switch (gesture) {
        case Gesture::Drag:
        case Gesture::ShortDrag: {
            const QPoint to = from + (gesture == Gesture::Drag ? QPoint(120, 60) : QPoint(6, 6));
            testsupport::PressAt(window, from);
            testsupport::MoveTo(window, (from + to) / 2);
            testsupport::MoveTo(window, to);
            testsupport::ReleaseAt(window, to);
            break;
        }
        case Gesture::RightClick:
            testsupport::ClickAt(window, from, Qt::RightButton);
            break;
        case Gesture::Escape:
            ASSERT_TRUE(testsupport::FocusOn(window));
            testsupport::PressKey(Qt::Key_Escape);
            break;
        }
    };
    // The modes each button stands checked for (the scroll command has no button).
    const std::pair<unsigned int, std::vector<int>> buttons[] = {
        {MainCmd::kModeSelect, {0, 1}},   {MainCmd::kZoomSplit, {2, 3, 4}}, {MainCmd::kInsertRectangle, {5}},
        {MainCmd::kInsertLine, {6}},      {MainCmd::kInsertArrow, {7}},     {MainCmd::kInsertTextBox, {8}},
        {MainCmd::kInsertBalloon, {9}},
    };
    for (const auto& [id, modes] : buttons)
        ASSERT_TRUE(f.FindAction(id)) << id;

    const struct {
        const char* what;
        unsigned int command;
        Gesture gesture;
        int mode;  // the graph's mode afterwards
        std::size_t shapes;  // shapes placed
    } rows[] = {
        {"rectangle placed", MainCmd::kInsertRectangle, Gesture::Drag, 0, 1},
        {"arrow placed", MainCmd::kInsertArrow, Gesture::Drag, 0, 1},
        {"rectangle drag too short", MainCmd::kInsertRectangle, Gesture::ShortDrag, 0, 0},
        {"line cancelled by the right button", MainCmd::kInsertLine, Gesture::RightClick, 0, 0},
        {"text box keeps its mode on Esc", MainCmd::kInsertTextBox, Gesture::Escape, 8, 0},
        {"zoom drag keeps the zoom mode", MainCmd::kZoom, Gesture::Drag, 4, 0},
        {"X zoom left with Esc", MainCmd::kZoomX, Gesture::Escape, 0, 0},
        {"Y zoom left with the right button", MainCmd::kZoomY, Gesture::RightClick, 0, 0},
        // Last: its text editor opens over the graph.
        {"balloon placed", MainCmd::kInsertBalloon, Gesture::Drag, 0, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(Run(row.command));
        const std::size_t shapes = graph->GetShapes()->GetShapes().size();
        perform(row.gesture);
        EXPECT_EQ(window.GetMode(), row.mode);
        EXPECT_EQ(graph->GetShapes()->GetShapes().size(), shapes + row.shapes);
        for (const auto& [id, modes] : buttons)
            EXPECT_EQ(f.FindAction(id)->isChecked(), std::ranges::count(modes, row.mode) != 0) << id;
        EXPECT_EQ(f.GetZoomButton()->isDown(), row.mode >= 2 && row.mode <= 4);
    }
    KeepPictureForReview(f.grab().toImage(), QStringLiteral("mainframe-balloon-placed.png"));
}

// The data pop-up the graph draws; null while it draws none.
const vngGraph::IdleStateEffectPopupValue* DrawnPopup(const vngGraph::Graph& graph)
{
    const auto* popup = dynamic_cast<const vngGraph::IdleStateEffectPopupValue*>(graph.GetTopEffect().get());
    return popup && popup->IsVisible() ? popup : nullptr;
}

// The rows of the data pop-up the graph draws and the places of its markers; empty while it draws
// none.
QStringList ShownPopup(const vngGraph::Graph& graph)
{
    QStringList texts;
    if (const vngGraph::IdleStateEffectPopupValue* popup = DrawnPopup(graph)) {
        for (const vngGraph::ShapeDataPopup::Entry& row : popup->GetPopup()->GetEntries())
            texts << QStringList{row.date, row.time, row.value, row.unit}.join(u' ');
        for (const vngGraph::PlotPoint& marker : popup->GetEntries())
            texts << QStringLiteral("marker %1 %2").arg(marker.x).arg(marker.y);
    }
    return texts;
}

// Back from a tool to the arrow (chosen on the tool bar), the graph draws no data pop-up until the
// pointer comes back over it; then the pop-up shows the pointer's place in the unit chosen
// meanwhile, and while pop-ups are switched off none at all.
TEST_F(MainFrameTest, BackToTheArrowTheDataPopupWaitsForAMoveAndShowsTheUnitChosen)
{
    WndVarnelGraph& window = OpenARecording();
    ASSERT_EQ(model->channels.size(), 1u);
    CMainFrame& f = *frame;
    const vngGraph::Graph& graph = *window.GetGraph();
    const auto atPlot = [&](int percentX, int percentY) { return AtPlot(graph, percentX, percentY); };
    const auto unitShown = [&] {
        const auto& rows = vngGraph::GlobalData::Instance()->GetEntries();
        return rows.empty() ? QString() : rows.front().unit;
    };
    QWidget& arrow = *f.GetToolBar()->widgetForAction(f.FindAction(MainCmd::kModeSelect));
    QWidget& popups = *f.GetToolBar()->widgetForAction(f.FindAction(MainCmd::kPopupValue));

    Hover(window, atPlot(30, 95));
    ASSERT_TRUE(DrawnPopup(graph));
    EXPECT_EQ(unitShown(), QStringLiteral("°C"));
    ASSERT_NO_FATAL_FAILURE(Choose(MainCmd::kFahrenheit));
    EXPECT_TRUE(testsupport::ClickOn(*f.GetZoomButton()));
    testsupport::PressAt(window, atPlot(20, 50));
    testsupport::MoveTo(window, atPlot(50, 50));
    testsupport::MoveTo(window, atPlot(80, 50));
    testsupport::ReleaseAt(window, atPlot(80, 50));
    EXPECT_TRUE(testsupport::ClickOn(arrow));
    ASSERT_EQ(window.GetMode(), 0);
    EXPECT_FALSE(DrawnPopup(graph));
    const QPoint now = atPlot(60, 95);
    Hover(window, now);
    const vngGraph::IdleStateEffectPopupValue* drawn = DrawnPopup(graph);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->lineX, now.x());
    EXPECT_EQ(unitShown(), QStringLiteral("°F"));

    // Pop-ups off; the zoom tool left with Esc.
    EXPECT_TRUE(testsupport::ClickOn(popups));
    ASSERT_EQ(model->popupValueInfo.showValue, 0);
    EXPECT_TRUE(testsupport::ClickOn(*f.GetZoomButton()));
    ASSERT_TRUE(testsupport::FocusOn(window));
    testsupport::PressKey(Qt::Key_Escape);
    ASSERT_EQ(window.GetMode(), 0);
    EXPECT_FALSE(DrawnPopup(graph));
    Hover(window, atPlot(40, 95));
    EXPECT_FALSE(DrawnPopup(graph));
}

// Undo and redo with the pointer resting over the plot: the data pop-up shows what the document
// holds now (the value in the unit shown, the marker on the line), as a move to that place shows
// it; once the pointer left the graph, none.
TEST_F(MainFrameTest, UndoAndRedoUnderARestingPointerShowTheDataPopupOfTheDocumentNow)
{
    WndVarnelGraph& window = OpenARecording();
    ASSERT_EQ(model->channels.size(), 1u);
    const vngGraph::Graph& graph = *window.GetGraph();
    ASSERT_NO_FATAL_FAILURE(Choose(MainCmd::kFahrenheit));
    window.grab();
    const auto shown = [&] { return ShownPopup(graph); };
    // What a move away and back to the place shows.
    const auto shownAfterAMoveTo = [&](QPoint at) {
        Hover(window, at + QPoint(20, 0));
        Hover(window, at);
        return shown();
    };
    // High above the line's lowest point, in its column: off the line in either unit.
    const vngGraph::GCh& line = *graph.GetChannels()->GetList().front();
    const vngGraph::PlotRun& run = line.GetRuns().front();
    const vngGraph::PlotPoint lowest =
        *std::max_element(run.begin(), run.end(), [](const vngGraph::PlotPoint& a, const vngGraph::PlotPoint& b) { return a.y < b.y; });
    const QPoint rest(line.GetOriginX() + lowest.x, AtPlot(graph, 0, 95).y());
    Hover(window, rest);
    const QStringList fahrenheit = shown();
    ASSERT_FALSE(fahrenheit.isEmpty());
    ASSERT_TRUE(fahrenheit.front().endsWith(QStringLiteral("°F"))) << fahrenheit.front().toStdString();
    ASSERT_TRUE(testsupport::FocusOn(window));

    const struct {
        const char* step;
        Qt::Key key;
        const char* unit;
    } steps[] = {{"undo", Qt::Key_Z, "°C"}, {"redo", Qt::Key_Y, "°F"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        testsupport::PressKey(step.key, Qt::ControlModifier);
        const QStringList now = shown();
        ASSERT_FALSE(now.isEmpty());
        EXPECT_TRUE(now.front().endsWith(QString::fromUtf8(step.unit))) << now.front().toStdString();
        EXPECT_EQ(now, shownAfterAMoveTo(rest));
    }

    testsupport::MoveTo(*frame->GetToolBar(), QPoint(2, 2));
    testsupport::PressKey(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(model->layoutInfo->viewTemperatureUnit, 13);
    EXPECT_FALSE(DrawnPopup(graph));
}

// A double-click on an empty spot of the zoomed plot shows the whole range, which brings a point of
// the line under the resting pointer: the pop-up drawn is that of the line's point, as a move by a
// pixel shows it.
TEST_F(MainFrameTest, ADoubleClickToTheWholeRangeShowsThePopupOfWhatNowLiesUnderThePointer)
{
    WndVarnelGraph& window = OpenARecording();
    ASSERT_EQ(model->channels.size(), 1u);
    const vngGraph::Graph& graph = *window.GetGraph();
    const vngGraph::GCh& line = *graph.GetChannels()->GetList().front();
    const vngGraph::PlotRun& run = line.GetRuns().front();
    const auto above = [](const vngGraph::PlotPoint& a, const vngGraph::PlotPoint& b) { return a.y < b.y; };
    const vngGraph::PlotPoint highest = *std::min_element(run.begin(), run.end(), above);
    const vngGraph::PlotPoint lowest = *std::max_element(run.begin(), run.end(), above);
    const QPoint peak(line.GetOriginX() + highest.x, line.GetOriginY() + highest.y);

    // Zoomed into the time about the lowest point, the line runs far below the peak's place.
    const int trough = line.GetOriginX() + lowest.x;
    const int middle = AtPlot(graph, 0, 50).y();
    testsupport::PressAt(window, QPoint(trough - 12, middle));
    testsupport::MoveTo(window, QPoint(trough, middle));
    testsupport::MoveTo(window, QPoint(trough + 12, middle));
    testsupport::ReleaseAt(window, QPoint(trough + 12, middle));
    Hover(window, peak);
    // On no object: the idle state holds the pointer.
    ASSERT_EQ(graph.GetCurrentState(), graph.GetStateTable()->GetIdleState());

    testsupport::DoubleClickAt(window, peak);
    const QStringList shown = ShownPopup(graph);
    EXPECT_TRUE(shown.contains(QStringLiteral("marker %1 %2").arg(peak.x()).arg(peak.y())))
        << shown.join(u'|').toStdString();
    testsupport::MoveTo(window, peak + QPoint(1, 0));
    EXPECT_EQ(shown, ShownPopup(graph));
}

// Files dropped on the title pane are loaded as on the graph window.
TEST_F(MainFrameTest, FilesDroppedOnTheTitleAreOpened)
{
    CMainFrame& f = MakeFrame();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(WriteKmx(QStringLiteral("Office"))), QUrl(QStringLiteral("https://example.invalid/x.kmx"))});
    ASSERT_TRUE(WndVarnelGraph::AcceptsDrop(data));
    EXPECT_EQ(testsupport::DropAt(*f.GetView()->title, QPoint(5, 5), data), Qt::CopyAction);
    EXPECT_EQ(model->channels.size(), 1u);
    for (const auto& shown : box.shown)
        ADD_FAILURE() << shown.text.toStdString();
    EXPECT_TRUE(f.GetView()->graph->isVisible());
}

// Closing asks only with unsaved changes; Cancel, and Yes with a save that does not happen, keep
// the window.
TEST_F(MainFrameTest, CloseAsksToSaveChanges)
{
    const struct {
        const char* name;
        bool load;
        IMessageBox::Answer answer;
        bool saveChosen;
        bool closes;
        bool asked;
        bool saved;
    } cases[] = {
        {"nothing loaded", false, IMessageBox::Cancel, false, true, false, false},
        {"cancel", true, IMessageBox::Cancel, true, false, true, false},
        {"no", true, IMessageBox::No, true, true, true, false},
        {"yes", true, IMessageBox::Yes, true, true, true, true},
        {"yes, save cancelled", true, IMessageBox::Yes, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeModel();
        ASSERT_TRUE(model->Initialize());
        model->fileManager.makeSaveDialog = [this] {
            return std::make_unique<ScriptedFileDialog>(saveAnswer.isEmpty() ? std::vector<QString>{} : std::vector<QString>{saveAnswer});
        };
        CMainFrame& f = MakeFrame();
        if (c.load) {
            model->fileManager.LoadFiles({WriteKmx(QStringLiteral("Office"))});
            // Channels that became a document by themselves count as changed once edited.
            model->fileManager.docKind = 0;
            ASSERT_TRUE(model->IsModified());
        }
        saveAnswer = c.saveChosen ? files.filePath(QStringLiteral("%1.kmf").arg(c.name)) : QString();
        box.shown.clear();
        box.threeWayAnswer = c.answer;
        EXPECT_EQ(f.close(), c.closes);
        EXPECT_EQ(f.isVisible(), !c.closes);
        ASSERT_EQ(box.shown.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(box.shown[0].kind, RecordingMessageBox::kYesNoCancel);
            EXPECT_EQ(box.shown[0].caption, QStringLiteral("Varnel Graph"));
            EXPECT_EQ(box.shown[0].text, QStringLiteral("グラフの変更を保存しますか？"));
        }
        EXPECT_EQ(!saveAnswer.isEmpty() && QFile::exists(saveAnswer), c.saved);
        frame.reset();
    }
}

// Edits of channels opened from a recorded-data file are kept only by a save: the caption shows
// "*" and closing asks until they are undone.
TEST_F(MainFrameTest, EditsOfARecordedDataFileAreAskedAboutAtClose)
{
    CMainFrame& f = MakeFrame();
    openAnswer = {WriteKmx(QStringLiteral("Office"))};
    Run(57601);
    ASSERT_EQ(model->channels.size(), 1u);
    ExecuteCmd(true, std::make_shared<McrChSetOffsetTime>(std::vector<McrChSetOffsetTime::Offset>{{0, 60000}}));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Office.kmx* - Varnel Graph"));
    box.threeWayAnswer = IMessageBox::Cancel;
    EXPECT_FALSE(f.close());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, QStringLiteral("グラフの変更を保存しますか？"));

    Run(57643);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Office.kmx - Varnel Graph"));
    box.shown.clear();
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(box.shown.empty());
}

// A save or the close while the in-place editor is still open over the graph counts the typed
// text: the editor ends first, its text one undo step, and the document holds the text. The title
// of a saved document is edited, so that nothing but the typed text has changed.
TEST_F(MainFrameTest, SaveAndCloseTakeTheTextOfAnOpenEditor)
{
    CMainFrame& f = MakeFrame();
    openAnswer = {WriteKmx(QStringLiteral("Office"))};
    Run(57601);
    saveAnswer = files.filePath(QStringLiteral("plan.kmf"));
    Run(57603);
    ASSERT_FALSE(model->IsModified());

    WndVarnelGraph& window = *f.GetView()->graph;
    const std::shared_ptr<vngGraph::GraphTitle> title = window.GetGraph()->GetTitle();
    const QString original = title->GetText();
    // Opens the editor over the title and types at the end of its text; the text the field holds.
    const auto type = [&](const QString& typed) {
        window.grab();  // laid out: the title has its place
        window.SetEvent(vngGraph::CreateEventEditTextTextBox(&window, title), true);
        const auto* edit = dynamic_cast<const vngGraph::EventEditText*>(window.GetEvent().get());
        EXPECT_TRUE(edit && edit->GetEditor());
        QPlainTextEdit* field = edit && edit->GetEditor() ? edit->GetEditor()->GetEdit() : nullptr;
        if (field) {
            EXPECT_TRUE(testsupport::FocusOn(*field));
            testsupport::TypeText(typed);
        }
        return field ? field->toPlainText() : QString();
    };
    // The title that the saved document holds.
    const auto savedTitle = [&] {
        FileKmf saved;
        EXPECT_EQ(saved.LoadFile(saveAnswer).code, 0);
        const XmlElement* found = saved.graphState.tree.get();
        for (const char* name : {"GraphTitle", "ShapeTextBox", "ShapeTextBoxDrawer", "GlyphText", "Text"})
            found = found ? found->FindChild(QString::fromLatin1(name)) : nullptr;
        return found ? found->text : QStringLiteral("(no title)");
    };

    const QString saved = type(QStringLiteral(" at the store"));
    Run(57603);
    EXPECT_EQ(savedTitle(), saved);
    EXPECT_EQ(title->GetText(), saved);
    EXPECT_FALSE(model->IsModified());
    Run(57643);
    EXPECT_EQ(title->GetText(), original);
    Run(57603);

    box.threeWayAnswer = IMessageBox::Yes;
    const QString closed = type(QStringLiteral(" in May"));
    EXPECT_TRUE(f.close());
    EXPECT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(savedTitle(), closed);
}

// Leaving the in-place editor of the title, a text box or a balloon for the menu bar, a tool bar
// button, another pane or another window: the press there ends the edit, which keeps the typed
// text as one step, and goes on, so that the menu opens and its item works by the mouse and the
// button, the pane and the window take the click. No window holds the pointer afterwards.
TEST_F(MainFrameTest, APressElsewhereEndsAnInPlaceEditAndGoesOnThere)
{
    CMainFrame& f = MakeFrame();
    openAnswer = {WriteKmx(QStringLiteral("Office"))};
    Run(MainCmd::kFileOpen);
    WndVarnelGraph& window = *f.GetGraphWindow();
    const std::shared_ptr<vngGraph::Graph> graph = window.GetGraph();
    const QWidgetList shown = QApplication::topLevelWidgets();
    Run(MainCmd::kAdvancedOpen);
    QWidget* other = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!shown.contains(w) && w->isVisible())
            other = w;
    ASSERT_NE(other, nullptr);
    // Beside the main window, covering none of it.
    other->move(f.frameGeometry().topRight() + QPoint(20, 0));
    // A condition of the advanced-open window's folder page.
    auto* condition = other->findChild<QCheckBox*>(QStringLiteral("526"));
    ASSERT_TRUE(condition && condition->isVisible());
    QWidget& lineButton = *f.GetToolBar()->widgetForAction(f.FindAction(MainCmd::kInsertLine));
    QWidget& pane = *f.GetPane(CMainFrame::kPaneChannel);
    QMenuBar& bar = *f.menuBar();
    const QPoint onEdit = bar.actionGeometry(bar.actions()[1]).center();

    window.grab();  // laid out
    const POINT origin = graph->GetFrame()->GetOrigin();
    const RECT plot = graph->GetFrame()->GetArea();
    const QPoint centre(origin.x + (plot.left + plot.right) / 2, origin.y + (plot.top + plot.bottom) / 2);
    // A shape inserted by its tool bar button and a drag, which opens its editor.
    const auto insert = [&](unsigned int command) {
        EXPECT_TRUE(testsupport::ClickOn(*f.GetToolBar()->widgetForAction(f.FindAction(command))));
        testsupport::PressAt(window, centre);
        testsupport::MoveTo(window, centre + QPoint(60, 20));
        testsupport::MoveTo(window, centre + QPoint(120, 40));
        testsupport::ReleaseAt(window, centre + QPoint(120, 40));
        return graph->GetShapes()->GetShapes().back().get();
    };
    // Each opens its editor as the user does and answers the box whose text it edits.
    const struct {
        const char* name;
        std::function<vngGraph::ShapeTextBox*()> open;
    } editors[] = {
        {"the title",
         [&] {
             const std::shared_ptr<vngGraph::GraphTitle> title = graph->GetTitle();
             const RECT a = title->GetArea();
             const QPoint at(title->GetOrigin().x + (a.left + a.right) / 2,
                             title->GetOrigin().y + (a.top + a.bottom) / 2);
             testsupport::MoveTo(window, at + QPoint(1, 0));
             testsupport::MoveTo(window, at);
             testsupport::DoubleClickAt(window, at);
             return title.get();
         }},
        {"a text box", [&] { return dynamic_cast<vngGraph::ShapeTextBox*>(insert(MainCmd::kInsertTextBox)); }},
        {"a balloon",
         [&]() -> vngGraph::ShapeTextBox* {
             auto* balloon = dynamic_cast<vngGraph::ShapeBallon*>(insert(MainCmd::kInsertBalloon));
             return balloon ? balloon->GetTextBox().get() : nullptr;
         }},
    };
    // The press that ends the edit, and the rest of the click with what it does.
    const struct {
        const char* name;
        std::function<void()> press;
        std::function<void(const vngGraph::ShapeTextBox& box, const QString& before)> goOn;
    } ways[] = {
        {"the menu bar", [&] { testsupport::PressAt(bar, onEdit); },
         [&](const vngGraph::ShapeTextBox& box, const QString& before) {
             testsupport::ReleaseAt(bar, onEdit);
             QMenu& edit = *TopMenu(1);
             ASSERT_TRUE(edit.isVisible());
             QAction* undo = FindCommand(edit, MainCmd::kUndo);
             ASSERT_TRUE(undo && undo->isEnabled());
             testsupport::ClickAt(edit, edit.actionGeometry(undo).center());
             EXPECT_FALSE(edit.isVisible());
             EXPECT_EQ(box.GetText(), before);
         }},
        {"a tool bar button", [&] { testsupport::PressAt(lineButton, lineButton.rect().center()); },
         [&](const vngGraph::ShapeTextBox&, const QString&) {
             testsupport::ReleaseAt(lineButton, lineButton.rect().center());
             EXPECT_EQ(window.GetMode(), 6);
         }},
        {"another pane", [&] { testsupport::PressAt(pane, pane.rect().center()); },
         [&](const vngGraph::ShapeTextBox&, const QString&) {
             testsupport::ReleaseAt(pane, pane.rect().center());
             EXPECT_TRUE(pane.isAncestorOf(QApplication::focusWidget()));
         }},
        {"another window", [&] { testsupport::PressAt(*condition, condition->rect().center()); },
         [&](const vngGraph::ShapeTextBox&, const QString&) {
             const bool checked = condition->isChecked();
             testsupport::ReleaseAt(*condition, condition->rect().center());
             EXPECT_NE(condition->isChecked(), checked);
         }},
    };
    for (const auto& e : editors) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(e.name) + ", " + way.name);
            f.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&f, kDeadlineMs));
            window.SetMode(0);
            vngGraph::ShapeTextBox* box = e.open();
            ASSERT_NE(box, nullptr);
            const auto* event = dynamic_cast<const vngGraph::EventEditText*>(window.GetEvent().get());
            const QPointer<vngGraph::WndEditText> editor = event ? event->GetEditor() : nullptr;
            ASSERT_NE(editor, nullptr);
            const QString before = box->GetText();
            testsupport::TypeText(QStringLiteral(" at the door"));

            way.press();
            EXPECT_TRUE(editor.isNull() || editor->HasEnded());
            EXPECT_EQ(box->GetText(), before + QStringLiteral(" at the door"));
            way.goOn(*box, before);
            EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        }
    }
}

// The press on the dimmed graph that ends an edit is the graph window's as its own press is: undo
// waits for its release, and then takes the typed text back.
TEST_F(MainFrameTest, UndoWaitsForTheReleaseOfThePressThatEndsAnEdit)
{
    CMainFrame& f = MakeFrame();
    openAnswer = {WriteKmx(QStringLiteral("Office"))};
    Run(MainCmd::kFileOpen);
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, kDeadlineMs));
    WndVarnelGraph& window = *f.GetGraphWindow();
    const std::shared_ptr<vngGraph::GraphTitle> title = window.GetGraph()->GetTitle();
    const QString before = title->GetText();
    window.grab();  // laid out: the title has its place
    window.SetEvent(vngGraph::CreateEventEditTextTextBox(&window, title), true);
    const auto* event = dynamic_cast<const vngGraph::EventEditText*>(window.GetEvent().get());
    ASSERT_TRUE(event && event->GetEditor());
    testsupport::TypeText(QStringLiteral(" at the door"));

    const QPoint at(window.width() / 2, window.height() / 2);
    testsupport::PressAt(*event->GetEditor(), at);
    EXPECT_TRUE(window.HoldsMouse());
    testsupport::PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(title->GetText(), before + QStringLiteral(" at the door"));
    testsupport::ReleaseAt(window, at);
    EXPECT_FALSE(window.HoldsMouse());
    testsupport::PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(title->GetText(), before);
}

// The Edit menu that Alt+E opens while a text box is being moved ends the move first: the box stays
// where it went, as one step, which the menu's Undo, chosen by its keys with the button still
// held, takes back. Then the box follows the pointer no more and no window holds it.
TEST_F(MainFrameTest, TheEditMenuOpenedDuringAMoveUndoesTheMove)
{
    WndVarnelGraph& window = OpenARecording();
    CMainFrame& f = *frame;
    const std::shared_ptr<vngGraph::Graph> graph = window.GetGraph();
    // A text box, inserted by its tool bar button and a drag; its typed text kept by a press on
    // the channel pane.
    ASSERT_TRUE(testsupport::ClickOn(*f.GetToolBar()->widgetForAction(f.FindAction(MainCmd::kInsertTextBox))));
    const QPoint corner = AtPlot(*graph, 30, 70);
    testsupport::PressAt(window, corner);
    testsupport::MoveTo(window, corner + QPoint(60, 20));
    testsupport::ReleaseAt(window, corner + QPoint(120, 40));
    const auto box = std::dynamic_pointer_cast<vngGraph::ShapeTextBox>(graph->GetShapes()->GetShapes().back());
    ASSERT_TRUE(box);
    testsupport::TypeText(QStringLiteral("Door opened"));
    QWidget& pane = *f.GetPane(CMainFrame::kPaneChannel);
    testsupport::ClickAt(pane, pane.rect().center());
    ASSERT_EQ(box->GetText(), QStringLiteral("Door opened"));
    const POINT placed = box->GetOrigin();

    const QPoint grip = corner + QPoint(60, 20);
    Hover(window, grip);
    testsupport::PressAt(window, grip);
    testsupport::MoveTo(window, grip + QPoint(40, 30));
    ASSERT_NE(box->GetOrigin(), placed);
    ASSERT_TRUE(testsupport::PressKey(Qt::Key_E, Qt::AltModifier));
    QMenu& edit = *TopMenu(1);
    ASSERT_TRUE(QTest::qWaitFor([&edit] { return edit.isVisible(); }, kDeadlineMs));
    ASSERT_EQ(edit.activeAction(), FindCommand(edit, MainCmd::kUndo));
    ASSERT_TRUE(testsupport::PressKey(Qt::Key_Return));
    EXPECT_FALSE(edit.isVisible());
    EXPECT_EQ(box->GetOrigin(), placed);
    EXPECT_EQ(box->GetText(), QStringLiteral("Door opened"));

    testsupport::ReleaseAt(window, grip + QPoint(40, 30));
    testsupport::MoveTo(window, grip + QPoint(80, 50));
    EXPECT_EQ(box->GetOrigin(), placed);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

// A press that moved nothing changes nothing when a menu (Alt+E, left by Esc) or a modal window
// (Ctrl+O's file dialog, cancelled by Esc) takes it before its release, whatever object it was on
// and whether or not it ended an edit of another text: no step, no "*" in the caption, the object
// where it was. A box's side pulled along itself moves nothing either.
TEST_F(MainFrameTest, APressThatMovedNothingChangesNothingWhenAMenuOrADialogTakesIt)
{
    using vngGraph::Graph;
    // The centre, in the window, of a rectangle in the glyph's own coordinates.
    const auto on = [](const vngGraph::Glyph& glyph, const RECT& local) {
        POINT o{0, 0};
        glyph.ToLocal(o);
        return QPoint((local.left + local.right) / 2 - o.x, (local.top + local.bottom) / 2 - o.y);
    };
    const auto centre = [on](const vngGraph::Glyph& glyph) { return on(glyph, glyph.GetArea()); };
    const auto numbers = [](std::initializer_list<double> values) {
        QStringList texts;
        for (const double value : values)
            texts << QString::number(value, 'g', 17);
        return texts.join(u' ');
    };
    const auto placed = [numbers](const vngGraph::GlyphPlacement& p) {
        return numbers({double(p.origin.x), double(p.origin.y), double(p.position), double(p.distances.left),
                        double(p.distances.top), double(p.distances.right), double(p.distances.bottom)});
    };
    const auto box = [](const Graph& graph) {
        return std::dynamic_pointer_cast<vngGraph::ShapeTextBox>(graph.GetShapes()->GetShapes().back());
    };
    const auto boxPlace = [numbers, box](const Graph& graph) {
        const vngGraph::ShapeTextBox& b = *box(graph);
        return numbers({double(b.GetOriginX()), double(b.GetOriginY()), double(b.GetWidth()), double(b.GetHeight())});
    };
    const auto timeAxis = [](const Graph& graph) { return vngGraph::GraphStuff::GetDefaultXAxis(graph); };
    const auto shown = [numbers, timeAxis](const Graph& graph) {
        const vngGraph::ScrollBar& bar = *timeAxis(graph)->GetScrollBar();
        return numbers({bar.GetDisplayMin(), bar.GetDisplayMax()});
    };
    const auto title = [centre](const Graph& graph) { return centre(*graph.GetTitle()); };
    const struct {
        const char* name;
        std::function<QPoint(const Graph&)> at;
        QPoint along;  // where the pointer goes from there while the button is held
        std::function<QPoint(const Graph&)> edited;  // the text whose edit the press ends
        std::function<QString(const Graph&)> where;
    } objects[] = {
        {"the legend", [centre](const Graph& g) { return centre(*g.GetLegend()); }, {}, title,
         [placed](const Graph& g) { return placed(vngGraph::GraphLegendCmdMove::Read(*g.GetLegend())); }},
        {"the title", title, {}, [centre, box](const Graph& g) { return centre(*box(g)); },
         [placed](const Graph& g) {
             const vngGraph::GraphTitle& t = *g.GetTitle();
             return placed(vngGraph::GraphTitleCmdMove::Read(t)) + u' ' + QString::number(t.GetMode());
         }},
        {"a text box", [centre, box](const Graph& g) { return centre(*box(g)); }, {}, title, boxPlace},
        {"a text box's side, pulled along itself",
         [box](const Graph& g) {
             const vngGraph::ShapeTextBox& b = *box(g);
             return QPoint(b.GetOriginX() + b.GetArea().right - 2, b.GetOriginY() + b.GetArea().bottom / 2);
         },
         QPoint(0, 8), title, boxPlace},
        {"the time axis cursor's B knob",
         [on, timeAxis](const Graph& g) {
             const vngGraph::AxisCursor& cursor = *timeAxis(g)->GetAxisCursor();
             return on(cursor, cursor.GetMarker2());
         },
         {}, title,
         [numbers, timeAxis](const Graph& g) {
             const vngGraph::AxisCursor& cursor = *timeAxis(g)->GetAxisCursor();
             return numbers({cursor.GetCursor1(), cursor.GetCursor2()});
         }},
        {"the time axis's scroll bar",
         [on, timeAxis](const Graph& g) {
             const vngGraph::ScrollBar& bar = *timeAxis(g)->GetScrollBar();
             return on(bar, bar.GetPart(vngGraph::ScrollBar::PartCenterButton));
         },
         {}, title, shown},
        {"the time axis", [centre, timeAxis](const Graph& g) { return centre(*timeAxis(g)); }, {}, title, shown},
    };
    enum class Taker { EditMenu, OpenDialog };
    const auto take = [this](Taker taker) {
        if (taker == Taker::EditMenu) {
            ASSERT_TRUE(testsupport::PressKey(Qt::Key_E, Qt::AltModifier));
            QMenu& edit = *TopMenu(1);
            ASSERT_TRUE(QTest::qWaitFor([&edit] { return edit.isVisible(); }, kDeadlineMs));
            ASSERT_TRUE(testsupport::PressKey(Qt::Key_Escape));
            ASSERT_FALSE(edit.isVisible());
            return;
        }
        frame->GetCommands().makeOpenDialog = [] { return std::make_unique<FileUILoadFile>(); };
        ASSERT_TRUE(RunWithModal<QFileDialog>([] { testsupport::PressKey(Qt::Key_O, Qt::ControlModifier); },
                                              [](QFileDialog& dialog) {
                                                  ASSERT_TRUE(testsupport::ActivateWindowOf(dialog));
                                                  testsupport::PressKey(Qt::Key_Escape);
                                              }));
    };

    WndVarnelGraph& window = OpenARecording();
    CMainFrame& f = *frame;
    const std::shared_ptr<Graph> graph = window.GetGraph();
    // A text box, inserted by its tool bar button and a drag, its text typed; then the document is
    // saved.
    ASSERT_TRUE(testsupport::ActivateWindowOf(f));
    ASSERT_TRUE(testsupport::ClickOn(*f.GetToolBar()->widgetForAction(f.FindAction(MainCmd::kInsertTextBox))));
    const QPoint corner = AtPlot(*graph, 30, 70);
    testsupport::PressAt(window, corner);
    testsupport::MoveTo(window, corner + QPoint(60, 20));
    testsupport::ReleaseAt(window, corner + QPoint(120, 40));
    ASSERT_TRUE(testsupport::TypeText(QStringLiteral("Door opened")));
    QWidget& pane = *f.GetPane(CMainFrame::kPaneChannel);
    testsupport::ClickAt(pane, pane.rect().center());
    ASSERT_EQ(box(*graph)->GetText(), QStringLiteral("Door opened"));
    saveAnswer = files.filePath(QStringLiteral("plan.kmf"));
    Run(MainCmd::kFileSaveAs);
    ASSERT_EQ(f.windowTitle(), QStringLiteral("plan.kmf - Varnel Graph"));
    window.grab();

    for (const auto& object : objects) {
        SCOPED_TRACE(object.name);
        for (const bool edit : {false, true}) {
            for (const Taker taker : {Taker::EditMenu, Taker::OpenDialog}) {
                SCOPED_TRACE(std::string(edit ? "ending an edit, " : "")
                             + (taker == Taker::EditMenu ? "Alt+E" : "Ctrl+O"));
                // Active again, as the window system leaves it once the last dialog closed.
                ASSERT_TRUE(testsupport::ActivateWindowOf(f));
                const std::size_t steps = model->history.GetPosition();
                const QString was = object.where(*graph);
                const QPoint at = object.at(*graph);
                if (edit) {
                    const QPoint text = object.edited(*graph);
                    Hover(window, text);
                    testsupport::DoubleClickAt(window, text);
                    const auto* event = dynamic_cast<const vngGraph::EventEditText*>(window.GetEvent().get());
                    ASSERT_TRUE(event && event->GetEditor());
                } else {
                    Hover(window, at);
                    ASSERT_NE(graph->GetCurrentState(), graph->GetIdleStateForMode(0));
                }
                testsupport::PressAt(window, at);
                if (!object.along.isNull())
                    testsupport::MoveTo(window, at + object.along);
                ASSERT_NO_FATAL_FAILURE(take(taker));
                testsupport::ReleaseAt(window, at + object.along);

                EXPECT_EQ(model->history.GetPosition(), steps);
                EXPECT_EQ(f.windowTitle(), QStringLiteral("plan.kmf - Varnel Graph"));
                EXPECT_EQ(object.where(*graph), was);
                // The saved document again for the next press.
                while (model->history.GetPosition() > steps)
                    model->Undo();
            }
        }
    }
}

// Chooses the command in the program's context menu that a right click on the field opens, as
// the menu shows it: enabled.
void ChooseInProgramMenu(QPlainTextEdit& field, unsigned int id)
{
    bool chosen = false;
    CContextMenuManager::SetTracker([&](QMenu& menu, const QPoint&) -> QAction* {
        Q_EMIT menu.aboutToShow();
        QAction* action = FindCommand(menu, id);
        chosen = action && action->isEnabled();
        return chosen ? action : nullptr;
    });
    testsupport::ClickAt(*field.viewport(), field.viewport()->rect().center(), Qt::RightButton);
    CContextMenuManager::SetTracker({});
    EXPECT_TRUE(chosen) << "no enabled item " << id;
}

// The program's multi-line fields take data without any format (an X clipboard that no program
// owns) by every way as nothing, and go on; text pastes as before.
TEST_F(MainFrameTest, TextFieldsPasteOnlyText)
{
    CMainFrame& f = MakeFrame();
    openAnswer = {WriteKmx(QStringLiteral("Office"))};
    Run(57601);
    WndVarnelGraph& window = *f.GetView()->graph;
    QPointer<vngGraph::WndEditText> editor;
    WinHttpHelper::Session session;
    std::unique_ptr<DlgFeedback> feedback;
    const struct {
        const char* name;
        std::function<QPlainTextEdit*()> open;
        std::function<void(QPlainTextEdit&)> menuPaste;
        std::function<bool()> alive;
    } fields[] = {
        {"memo",
         [&]() -> QPlainTextEdit* {
             // Its pane brought forward, as the View menu's item does.
             f.ShowPane(MainCmd::kPaneMemo, true);
             EdMemo* memo = f.GetMemo()->GetMainMemo();
             memo->SetText(QStringLiteral("Door"));
             return memo;
         },
         [](QPlainTextEdit& field) { ChooseInProgramMenu(field, EdMemo::kCmdPaste); }, [] { return true; }},
        {"in-place editor",
         [&]() -> QPlainTextEdit* {
             window.grab();  // laid out: the title has its place
             window.SetEvent(vngGraph::CreateEventEditTextTextBox(&window, window.GetGraph()->GetTitle()), true);
             const auto* edit = dynamic_cast<const vngGraph::EventEditText*>(window.GetEvent().get());
             editor = edit ? edit->GetEditor() : nullptr;
             return editor ? editor->GetEdit() : nullptr;
         },
         [](QPlainTextEdit& field) { ChooseInProgramMenu(field, EditSimplePopupMenu::CmdPaste); },
         [&] { return editor && !editor->HasEnded(); }},
        {"feedback comment",
         [&]() -> QPlainTextEdit* {
             feedback = std::make_unique<DlgFeedback>(session, &f);
             feedback->CommentEdit()->setPlainText(QStringLiteral("Door"));
             feedback->show();
             return feedback->CommentEdit();
         },
         testsupport::PasteByQtMenu, [] { return true; }},
    };
    for (const auto& kind : fields) {
        SCOPED_TRACE(kind.name);
        QPlainTextEdit* field = kind.open();
        ASSERT_TRUE(qobject_cast<PlainTextField*>(field));
        for (const testsupport::PasteWay way : testsupport::kPasteWays)
            testsupport::CheckPasteWay(*field, way, kind.menuPaste, kind.alive);
    }
}

// The print window of the graph as the program opens it, its page setup through the frame, and
// the settings saved when the frame closes.
TEST_F(MainFrameTest, GraphPrintWindowAndItsPageSetup)
{
    CMainFrame& f = MakeFrame();
    EXPECT_FALSE(Enabled(32892));
    openAnswer = {WriteKmx(QStringLiteral("Office"))};
    Run(57601);
    ASSERT_TRUE(Enabled(32892));
    // Shortcuts reach only the active window, which the platform activates in its own time.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, kDeadlineMs));
    testsupport::PressKey(Qt::Key_P, Qt::ControlModifier);
    QDialog* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("vnPrint::DlgPrint"))
            window = qobject_cast<QDialog*>(w);
    ASSERT_NE(window, nullptr);
    QCoreApplication::processEvents();
    const QImage before = window->grab().toImage();
    KeepPictureForReview(before, QStringLiteral("mainframe-graph-print-window.png"));

    // The window's page setup runs the program's dialog 562; its OK changes the preview.
    QWidget* pageSetup = PageSetupButton(*window);
    ASSERT_NE(pageSetup, nullptr);
    const auto clickPageSetup = [pageSetup] { ASSERT_TRUE(testsupport::ClickOn(*pageSetup)); };
    RunWithModal<DlgPrintPageGraphSetup>(clickPageSetup, [window](DlgPrintPageGraphSetup& setup) {
        // Owned by the print window it is opened from, it stays above that window.
        EXPECT_EQ(setup.parentWidget(), window);
        if (QTest::qWaitForWindowExposed(&setup))
            KeepPictureForReview(setup.screen()->grabWindow(0).toImage(),
                                 QStringLiteral("mainframe-page-setup-over-print-window.png"));
        setup.findChild<QCheckBox*>(QStringLiteral("625"))->setChecked(false);
        setup.findChild<QCheckBox*>(QStringLiteral("615"))->setChecked(false);
        setup.GetMarginEdit(0)->setText(QStringLiteral("30"));
        ASSERT_TRUE(testsupport::ClickOn(*setup.GetOkButton()));
    });
    QCoreApplication::processEvents();
    const QImage after = window->grab().toImage();
    KeepPictureForReview(after, QStringLiteral("mainframe-graph-print-window-after-setup.png"));
    EXPECT_NE(before, after);
    const GraphPrintSetting& setting = f.GetPrint()->GetGraphPage().GetSetting();
    EXPECT_EQ(setting.printTitle, 0);
    EXPECT_EQ(setting.printChTable, 0);
    EXPECT_EQ(f.GetPrint()->GetGraphWnd()->GetMarginLeft(), 3000);

    // Columns chosen in the column dialog stay when the setup is cancelled; nothing else does.
    int margins[4] = {1, 2, 3, 4};
    GraphPrintSetting edited = setting;
    const auto button = [](QWidget& dialog, const char* name) {
        return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    };
    RunWithModal<DlgPrintPageGraphSetup>(
        [&] { EXPECT_EQ(f.OnPrintSetupGraph(edited, margins), 2); },
        [&button](DlgPrintPageGraphSetup& setup) {
            RunWithModal<DlgPrintPageGraphChInfoDetail>(
                [&] { ASSERT_TRUE(testsupport::ClickOn(*button(setup, "677"))); },
                [&button](DlgPrintPageGraphChInfoDetail& columns) {
                    columns.OnDefaults();
                    columns.GetList()->SetCheck(1, true);
                    ASSERT_TRUE(testsupport::ClickOn(*button(columns, "1")));
                });
            setup.findChild<QCheckBox*>(QStringLiteral("625"))->setChecked(true);
            setup.GetMarginEdit(0)->setText(QStringLiteral("5"));
            ASSERT_TRUE(testsupport::ClickOn(*button(setup, "2")));
        });
    EXPECT_TRUE(edited.chInfoDetail.startsWith(QStringLiteral("0 1,1 1,2 1")));
    EXPECT_EQ(edited.printTitle, 0);
    EXPECT_EQ((std::vector<int>(margins, margins + 4)), (std::vector<int>{1, 2, 3, 4}));

    window->close();
    EXPECT_TRUE(f.close());
    const QString section = QStringLiteral("Settings\\Print");
    EXPECT_EQ(vngApp::GetProfileInt(section, QStringLiteral("GRAPH_PrintTitle"), -1), 0);
    EXPECT_EQ(vngApp::GetProfileInt(section, QStringLiteral("GRAPH_MarginLeft"), -1), 3000);
}

// Ctrl+Shift+P refuses a data table without channels, warns when it holds more channels than a page
// prints, and then opens the data-table print window.
TEST_F(MainFrameTest, DataTablePrintCommand)
{
    const auto printWindow = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->inherits("vnPrint::DlgPrint"))
                return w;
        return static_cast<QWidget*>(nullptr);
    };
    CMainFrame& f = MakeFrame();
    EXPECT_FALSE(Enabled(32894));
    openAnswer = {WriteKmx(QStringLiteral("Office")), WriteKmx(QStringLiteral("Store"))};
    Run(57601);
    ASSERT_EQ(model->channels.size(), 2u);
    ASSERT_TRUE(Enabled(32894));
    EXPECT_EQ(f.GetDataTablePrintColumnMax(), 8);

    for (const auto& channel : model->channels)
        channel->visibleDataTable = 0;
    box.shown.clear();
    // Shortcuts reach only the active window, which the platform activates in its own time.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, kDeadlineMs));
    testsupport::PressKey(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_TRUE(box.shown[0].text.startsWith(QStringLiteral("データ一覧印刷は、")));
    EXPECT_EQ(printWindow(), nullptr);

    for (const auto& channel : model->channels)
        channel->visibleDataTable = 1;
    f.GetPrint()->GetDataTablePage().SetChColumnMax(1);
    box.shown.clear();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, kDeadlineMs));
    testsupport::PressKey(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, QStringLiteral("データ一覧印刷できるチャンネル数を超えた分は印刷しません。"));
    QWidget* window = printWindow();
    ASSERT_NE(window, nullptr);
    KeepPictureForReview(window->grab().toImage(), QStringLiteral("mainframe-data-table-print-window.png"));

    // Its page setup runs the program's dialog 563; OK gives the page the columns chosen.
    QWidget* pageSetup = PageSetupButton(*window);
    ASSERT_NE(pageSetup, nullptr);
    const auto clickPageSetup = [pageSetup] { ASSERT_TRUE(testsupport::ClickOn(*pageSetup)); };
    RunWithModal<DlgPrintPageDataTableSetup>(clickPageSetup, [window](DlgPrintPageDataTableSetup& setup) {
        EXPECT_EQ(setup.parentWidget(), window);
        auto* columns = setup.findChild<QSpinBox*>(QStringLiteral("621"));
        ASSERT_NE(columns, nullptr);
        columns->setValue(5);
        ASSERT_TRUE(testsupport::ClickOn(*setup.findChild<QPushButton*>(QStringLiteral("1"))));
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(f.GetDataTablePrintColumnMax(), 5);
    window->close();
}

TEST_F(MainFrameTest, CloseIsRefusedWhileALoadRuns)
{
    CMainFrame& f = MakeFrame();
    bool closed = true;
    model->fileManager.makeLoadDialog = [&] {
        return std::make_unique<RecordingLoadDialog>(nullptr, [&] { closed = f.close(); });
    };
    model->LoadFiles({WriteKmx(QStringLiteral("Office"))});
    EXPECT_FALSE(closed);
    EXPECT_TRUE(f.isVisible());
    model->fileManager.makeLoadDialog = nullptr;
}

// The layout of bars and panes and the look outlive the window.
TEST_F(MainFrameTest, WorkspaceIsSavedAndRestored)
{
    CMainFrame& first = MakeFrame();
    EXPECT_EQ(first.GetApplicationLook(), 217);
    EXPECT_TRUE(Checked(217));
    Run(215);
    EXPECT_EQ(vngApp::GetProfileInt(QStringLiteral("Workspace"), QStringLiteral("ApplicationLook"), 0), 215);
    first.GetPane(492)->hide();
    first.addDockWidget(Qt::LeftDockWidgetArea, first.GetPane(489));
    ASSERT_TRUE(first.close());

    CMainFrame& second = MakeFrame();
    EXPECT_EQ(second.GetApplicationLook(), 215);
    EXPECT_TRUE(Checked(215));
    EXPECT_FALSE(Checked(217));
    EXPECT_FALSE(second.GetPane(492)->isVisible());
    EXPECT_EQ(second.dockWidgetArea(second.GetPane(489)), Qt::LeftDockWidgetArea);
    EXPECT_EQ(second.dockWidgetArea(second.GetPane(493)), Qt::RightDockWidgetArea);

    // Without a saved workspace the default layout again.
    frame.reset();
    ClearWorkspace();
    CMainFrame& third = MakeFrame();
    EXPECT_EQ(third.GetApplicationLook(), 217);
    EXPECT_TRUE(third.GetPane(492)->isVisible());
    EXPECT_EQ(third.dockWidgetArea(third.GetPane(489)), Qt::BottomDockWidgetArea);
}

// Themes by name with ids from 33268, debug items only in debug mode, the macro menu only while
// the macros are switched on.
TEST_F(MainFrameTest, DynamicMenuItems)
{
    for (const char* name : {"Sky", "Autumn", "Night"})
        model->layoutInfo->themes[QString::fromUtf8(name)] = std::make_shared<AppTheme>();
    model->layoutInfo->themeIndex = 2;
    model->layoutInfo->useTempTheme = 0;
    for (const int debug : {0, 1}) {
        SCOPED_TRACE(debug);
        model->debugMode = debug;
        MakeFrame();

        QMenu& view = *TopMenu(2);
        Open(view);
        EXPECT_FALSE(FindCommand(view, CMainFrame::IdThemePlaceholder));
        QMenu* themes = nullptr;
        for (QAction* action : view.actions())
            if (action->menu() && action->text() == QStringLiteral("グラフの背景(&B)"))
                themes = action->menu();
        ASSERT_TRUE(themes);
        QStringList names;
        for (QAction* action : themes->actions())
            names << QStringLiteral("%1 %2").arg(CommandId(action)).arg(action->text());
        EXPECT_EQ(names, (QStringList{"33268 Autumn", "33269 Night", "33270 Sky"}));
        Open(*themes);
        EXPECT_FALSE(themes->actions()[0]->isEnabled());  // no document yet
        Open(view);  // a second opening adds nothing
        const QList<QAction*> viewItems = view.actions();
        EXPECT_EQ(std::count_if(viewItems.begin(), viewItems.end(),
                                [](QAction* a) { return a->menu() && a->text() == QStringLiteral("グラフの背景(&B)"); }),
                  1);

        QMenu& help = *TopMenu(5);
        Open(help);
        const std::vector<unsigned int> ids = Ids(help);
        if (debug)
            EXPECT_EQ(ids, (std::vector<unsigned int>{32880, 0, 32907, 0, 57664, 0, 33298, 33299, 33300}));
        else
            EXPECT_EQ(ids, (std::vector<unsigned int>{32880, 0, 32907, 0, 57664}));

        QMenu& tools = *TopMenu(4);
        for (const int enabled : {0, 1}) {
            model->macrosEnabled = enabled;
            Open(tools);
            EXPECT_EQ(Ids(tools), (std::vector<unsigned int>{32807, 32879, 32921, 0, 0}));
            EXPECT_EQ(tools.actions().last()->isVisible(), enabled == 1);
        }
    }

    // With a document the theme items run and carry the check of the current theme.
    MakeFrame();
    model->fileManager.LoadFiles({WriteKmx(QStringLiteral("Office"))});
    EXPECT_TRUE(Checked(33270));
    Run(33268);
    EXPECT_EQ(model->layoutInfo->themeIndex, 0);
    EXPECT_TRUE(Checked(33268));
    EXPECT_FALSE(Checked(33270));
}

// A theme chosen in the View menu, its undo and its redo show in the graph window at once: each
// picture is the one the window draws once all its layers are made anew (as after a change of
// size), undo gives back the picture of before and redo the picture of the choice.
TEST_F(MainFrameTest, AThemeItsUndoAndItsRedoShowInTheGraphWindowAtOnce)
{
    // The program's own themes, from its start-up parameter file as written: ホワイト (the
    // default), グレー and ブルー.
    const QString prm = programDir.filePath(QStringLiteral("VarnelGraph.prm"));
    ASSERT_TRUE(QFile::remove(prm));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VG_PROGRAM_PRM_XML), prm));
    MakeModel();
    ASSERT_TRUE(model->Initialize());
    CMainFrame& f = MakeFrame();
    openAnswer = {WriteKmx(QStringLiteral("Office"))};
    Run(MainCmd::kFileOpen);
    ASSERT_EQ(model->channels.size(), 1u);

    const auto themeCommand = [&](const char* name) {
        const auto& themes = model->layoutInfo->themes;
        const auto it = themes.find(QString::fromUtf8(name));
        EXPECT_NE(it, themes.end()) << name;
        return MainCmd::kThemeFirst + static_cast<unsigned int>(std::distance(themes.begin(), it));
    };
    WndVarnelGraph& window = *f.GetGraphWindow();
    const auto shown = [&] { return window.grab().toImage(); };
    const auto drawnAnew = [&] {
        const QSize size = window.size();
        window.resize(size + QSize(1, 1));
        window.resize(size);
        return window.grab().toImage();
    };
    // The graph's back inside its outline, at the top-left corner.
    const auto back = [](const QImage& picture) { return QColor(picture.pixel(4, 4)); };
    // -1 for pictures of different sizes.
    const auto differing = [](const QImage& a, const QImage& b) {
        if (a.size() != b.size())
            return -1;
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        return count;
    };

    const QImage white = shown();
    ASSERT_EQ(differing(white, drawnAnew()), 0);
    EXPECT_EQ(back(white), QColor(Qt::white));

    const struct {
        const char* step;
        unsigned int command;
        const char* theme;  // the theme whose look shows after the step
    } steps[] = {
        {"グレー", themeCommand("グレー"), "グレー"}, {"ブルー", themeCommand("ブルー"), "ブルー"},
        {"undo", MainCmd::kUndo, "グレー"},           {"undo", MainCmd::kUndo, "ホワイト"},
        {"redo", MainCmd::kRedo, "グレー"},           {"redo", MainCmd::kRedo, "ブルー"},
    };
    std::map<QString, QImage> looks{{QStringLiteral("ホワイト"), white}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        Run(step.command);
        const QImage picture = shown();
        const QString theme = QString::fromUtf8(step.theme);
        if (const auto seen = looks.find(theme); seen != looks.end())
            EXPECT_EQ(differing(picture, seen->second), 0);
        else
            looks.emplace(theme, picture);
        EXPECT_EQ(differing(picture, drawnAnew()), 0);
    }
    KeepPictureForReview(looks.at(QStringLiteral("ブルー")), QStringLiteral("mainframe-theme-blue.png"));

    // The back of each theme: grey, blue, white.
    const QColor grey = back(looks.at(QStringLiteral("グレー")));
    EXPECT_TRUE(grey.red() == grey.green() && grey.green() == grey.blue() && grey.red() < 255) << grey.name().toStdString();
    const QColor blue = back(looks.at(QStringLiteral("ブルー")));
    EXPECT_GT(blue.blue(), blue.red()) << blue.name().toStdString();
    EXPECT_TRUE(box.shown.empty());
}

// The macro menu lists the macro folder's scripts above "open the folder" each time it opens, in
// place of its placeholder; a chosen macro runs as one undo step.
TEST_F(MainFrameTest, MacroMenu)
{
    const QString macros = services.dataFolder + QStringLiteral("/macro");
    QDir().mkpath(macros + QStringLiteral("/tools"));
    QFile script(macros + QStringLiteral("/tools/add.js"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("app.storeChannel({name: 'made', blocks: [{start: 1700000000000, interval: 1000, values: [1, 2, 3]}]});");
    script.close();
    MakeFrame();
    model->macrosEnabled = 1;
    model->fileManager.LoadFiles({WriteKmx(QStringLiteral("Office"))});
    OpenMenus();
    QMenu* menu = nullptr;
    for (QAction* action : TopMenu(4)->actions())
        if (action->menu() && FindCommand(*action->menu(), MainCmd::kMacroFolder))
            menu = action->menu();
    ASSERT_TRUE(menu);
    for (int opening = 0; opening < 2; ++opening) {
        Open(*menu);
        QStringList items;
        for (QAction* action : menu->actions())
            items << (action->menu() ? action->text() + QStringLiteral(" >") : QString::number(CommandId(action)));
        EXPECT_EQ(items, (QStringList{"tools >", "0", "32972"}));
    }
    QAction* add = menu->actions().first()->menu()->actions().first();
    EXPECT_EQ(add->text(), QStringLiteral("add"));
    Run(CommandId(add));
    ASSERT_EQ(model->channels.size(), 2u);
    EXPECT_EQ(model->channels.back()->name, QStringLiteral("made"));
    Run(MainCmd::kUndo);
    EXPECT_EQ(model->channels.size(), 1u);
}

}  // namespace
