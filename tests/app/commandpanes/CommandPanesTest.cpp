#include "app/core/AppCoreFixture.h"

#include "app/core/AppCh.h"
#include "app/core/AppLayoutInfo.h"
#include "app/core/AppModel.h"
#include "app/core/AppPopupValueInfo.h"
#include "app/core/AppProfile.h"
#include "app/core/CmdAppAddCh.h"
#include "app/core/CmdAppDeleteCh.h"
#include "app/core/McrAxisCmds.h"
#include "app/core/McrChCmds.h"
#include "app/core/McrChDeleteOutsideData.h"
#include "app/core/McrChMerge.h"
#include "app/core/McrChSettingCmds.h"
#include "app/core/McrDewPointMaker.h"
#include "app/core/McrGivenCmds.h"
#include "app/core/McrGraphCmds.h"
#include "app/core/McrGraphWndCmds.h"
#include "app/core/McrInitApp.h"
#include "app/core/McrMacro.h"
#include "app/core/McrSettingCmds.h"
#include "app/core/McrSetupScaleExpr.h"
#include "app/core/PrmScaleExpr.h"
#include "app/core/ResourceDll.h"
#include "app/core/ThinData.h"
#include "app/panes/LCAxisCursor.h"
#include "app/panes/LCChTable.h"
#include "app/panes/LCDataTable.h"
#include "app/panes/WndDataTable.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/DlgPopupAxisRange.h"
#include "app/shell/MainFrameCommands.h"
#include "app/shell/PGCAxis.h"
#include "app/shell/PGCProperty.h"
#include "app/shell/WndAxisCursor.h"
#include "app/shell/WndChannel.h"
#include "app/shell/WndProperty.h"
#include "app/shell/WndVarnelGraph.h"
#include "core/filelib/GCh.h"
#include "core/filelib/KmxFixtures.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/AxisTitle.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphShapes.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/ShapeBaseStuff.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/edit/AxisCursorCmdSetValueBoth.h"
#include "core/graph/edit/GraphAxesCmdChangeDisplayRange.h"
#include "core/graph/edit/GraphShapesCmds.h"
#include "core/graph/edit/ScrollBarState.h"
#include "platform/widgets/CMFCListCtrl.h"
#include "support/Deadline.h"
#include "support/ModalDialogs.h"
#include "support/UserInput.h"

#include "VnGraphThinData.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QAction>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Every command that a menu, a pane, a dialog or the graph issues, on a document of two
// recordings with a zoom and both cursors set, in the main window with every pane shown: after
// its execute, its undo and its redo each pane shows what it shows when filled afresh from the
// document, every axis shows the range, zoom and cursors of the document then, and the caption's
// changed mark follows the history. A pane hidden while the document changes shows the document
// once the user shows it again.

namespace {

using namespace appcoretest;

constexpr int Clock(int hours, int minutes, int seconds)
{
    return hours * 3600 + minutes * 60 + seconds;
}

// Three channels of one logger recorded in Tokyo time, "Shelf" from 07:13:20 every minute to
// 07:18:20, "Door" every ten minutes to 07:53:20, "Shelf later" every minute from 07:19:20 to
// 07:24:20.
const QString kColdRoom = QStringLiteral(VG_TEST_DATA "/kmx/cold-room.kmx");
constexpr int kColdRoomStart = Clock(7, 13, 20);
constexpr std::int64_t kColdRoomUnixTime = 1715638400;

// A recorded-data file "<file>.kmx" in the folder of one channel of logger VR-74 in Tokyo time,
// named and tagged, of the device type, `codes` from `unixTime` every `interval` seconds. Its path.
QString WriteRecording(const QDir& folder, const QString& file, const char* name, const char* tag, int type,
                       std::int64_t unixTime, int interval, const std::vector<std::uint16_t>& codes)
{
    KmxFixtures::Doc doc;
    doc.base = "<base><serial>5A2C0202</serial><model>VR-74</model><name>Hall</name></base>";
    doc.chs = {KmxFixtures::Ch()
                   .Set("serial", "5A2C0202")
                   .Set("name", name)
                   .Attrs("name", std::string(" tag=\"") + tag + "\"")
                   .Set("type", std::to_string(type))
                   .Set("unix_time", std::to_string(unixTime))
                   .Set("interval", std::to_string(interval))
                   .Set("count", std::to_string(codes.size()))
                   .Data(KmxFixtures::Codes(codes))
                   .Set("upper_limit", "")
                   .Set("model", "VR-74")};
    const QString path = folder.filePath(file + QStringLiteral(".kmx"));
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray::fromStdString(doc.Xml()));
    return path;
}

// What a list or grid shows: its column titles, then a line a row (its cells' texts separated by
// tabs; a row's rows below it, indented).
QStringList Texts(QAbstractItemView& view)
{
    const QAbstractItemModel& model = *view.model();
    auto* list = dynamic_cast<CMFCListCtrl*>(&view);
    QStringList titles;
    for (int column = 0; column < model.columnCount(); ++column) {
        QString title = model.headerData(column, Qt::Horizontal).toString();
        if (list)
            list->GetColumnText(column, title);
        titles << title;
    }
    QStringList lines{titles.join(u'\t')};
    const std::function<void(const QModelIndex&, const QString&)> rows = [&](const QModelIndex& parent,
                                                                             const QString& indent) {
        for (int row = 0; row < model.rowCount(parent); ++row) {
            QStringList cells;
            for (int column = 0; column < model.columnCount(parent); ++column)
                cells << model.index(row, column, parent).data().toString();
            lines << indent + cells.join(u'\t');
            rows(model.index(row, 0, parent), indent + QStringLiteral("  "));
        }
    };
    rows({}, {});
    return lines;
}

// What an axis shows: its whole range, and the part of it shown with the cursors.
struct AxisView {
    const vngGraph::Axis* axis;
    QString range;
    QString shown;

    bool operator==(const AxisView&) const = default;
};

void PrintTo(const AxisView& view, std::ostream* out)
{
    *out << view.axis << ": " << view.range.toStdString() << ", " << view.shown.toStdString();
}

class CommandPanesTest : public AppCoreFixture {
protected:
    CommandPanesTest()
    {
        resources.Load({553, 586});
        services.menus = resources.menus;
        QFile::copy(QStringLiteral(VG_DEFVAL_DATA "/Installation.gdv"), programDir.filePath(QStringLiteral("VarnelGraph.gdv")));
        // A second theme to switch to, with another back colour and the legend below.
        WriteInstalledPrm("<theme name=\"Dusk\"><default_graph_back><GlyGraphBack><GdiDrawRect><back_color1>0x00303040"
                          "</back_color1></GdiDrawRect></GlyGraphBack></default_graph_back><default_graph_legend>"
                          "<GlyGraphLegend><position>3</position></GlyGraphLegend></default_graph_legend></theme>");
        EXPECT_TRUE(model->Initialize());
        // Loaded channels are shown in the data table too.
        model->layoutInfo->addChWithList = 1;
        frame = std::make_unique<CMainFrame>();
        EXPECT_TRUE(frame->Create());
        frame->resize(1600, 1000);
        PlacePanes();
        frame->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame.get(), kDeadlineMs));
        ShowEveryPane();
    }
    ~CommandPanesTest() override
    {
        frame.reset();
        vngApp::RemoveProfileSection(QString(), QStringLiteral("Workspace"));
    }

    // The panes side by side, none that the table compares behind another's tab: the channel table
    // below, the axis-cursor list left, the property pane right, the data table above beside the
    // memo's tab. Placed before the window shows, which lays them out once: tab bars that a move
    // while shown leaves unused may stay shown, empty, over the tabs.
    void PlacePanes()
    {
        frame->addDockWidget(Qt::LeftDockWidgetArea, frame->GetPane(CMainFrame::kPaneAxisCursor));
        frame->addDockWidget(Qt::TopDockWidgetArea, frame->GetPane(CMainFrame::kPaneDataTable));
        frame->tabifyDockWidget(frame->GetPane(CMainFrame::kPaneDataTable), frame->GetPane(CMainFrame::kPaneMemo));
    }
    // Every pane shown, the data table in front of the memo.
    void ShowEveryPane()
    {
        for (const int id : {CMainFrame::kPaneMemo, CMainFrame::kPaneChannel, CMainFrame::kPaneAxisCursor,
                             CMainFrame::kPaneDataTable, CMainFrame::kPaneProperty}) {
            QDockWidget* pane = frame->GetPane(id);
            pane->show();
            pane->raise();
            EXPECT_TRUE(QTest::qWaitFor([pane] { return !pane->visibleRegion().isEmpty(); }, kDeadlineMs)) << id;
        }
    }
    // Hides the two panes that wait until they show, as a user does: the axis-cursor list closed
    // from 表示 › 軸カーソル情報, the data table put behind the memo's tab by a click on that tab. (A
    // pane behind a tab stays shown, laid outside the window: the list there follows at once.)
    void HideWaitingPanes()
    {
        ASSERT_NO_FATAL_FAILURE(ChooseFromMenuBar(MainCmd::kPaneAxisCursor));
        ASSERT_TRUE(testsupport::ClickPaneTab(*frame->GetPane(CMainFrame::kPaneMemo)));
        ASSERT_FALSE(frame->GetPane(CMainFrame::kPaneAxisCursor)->isVisible());
        ASSERT_TRUE(frame->GetPane(CMainFrame::kPaneDataTable)->visibleRegion().isEmpty());
    }
    // Shows them again: 表示 › 軸カーソル情報, a click on the data table's tab.
    void ShowWaitingPanes()
    {
        ASSERT_NO_FATAL_FAILURE(ChooseFromMenuBar(MainCmd::kPaneAxisCursor));
        ASSERT_TRUE(testsupport::ClickPaneTab(*frame->GetPane(CMainFrame::kPaneDataTable)));
        ASSERT_TRUE(frame->GetPane(CMainFrame::kPaneAxisCursor)->isVisible());
    }
    // The command's item chosen by clicks through the menu bar.
    void ChooseFromMenuBar(unsigned int id)
    {
        const QAction* item = frame->FindAction(id);
        ASSERT_TRUE(item) << id;
        ASSERT_TRUE(testsupport::ChooseFromMenuBar(*frame->menuBar(), *item)) << id;
    }

    LCChTable& ChannelTable() const
    {
        return static_cast<WndChannel*>(frame->GetPane(CMainFrame::kPaneChannel))->GetList();
    }
    LCAxisCursor& CursorList() const
    {
        return static_cast<WndAxisCursor*>(frame->GetPane(CMainFrame::kPaneAxisCursor))->GetList();
    }
    // The thinning window, when it is open.
    QWidget* ThinningWindow() const
    {
        const VnGraphThinDataWnd* window = frame->GetThinData()->window;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (window && widget->isVisible() && widget->windowTitle() == window->GetTitle())
                return widget;
        return nullptr;
    }

    // A pane: what it shows, and its fill afresh from the document.
    struct Pane {
        const char* name;
        std::function<QStringList()> shown;
        std::function<void()> fill;
    };
    std::vector<Pane> Panes()
    {
        const auto channels = [this] {
            QStringList lines = Texts(ChannelTable());
            for (int row = 0; row < ChannelTable().GetItemCount(); ++row)
                lines << QStringLiteral("state %1").arg(ChannelTable().GetImageIndex(row));
            return lines;
        };
        const auto property = [this] {
            const WndProperty& pane = *frame->GetPropertyPane();
            return QStringList{pane.windowTitle()} + Texts(*pane.GetCurrentGrid());
        };
        const auto thinning = [this] {
            QStringList items;
            if (QWidget* window = ThinningWindow())
                for (const QComboBox* box : window->findChildren<QComboBox*>())
                    for (int i = 0; i < box->count(); ++i)
                        items << box->objectName() + u' ' + box->itemText(i);
            return items;
        };
        return {
            {"channel table", channels, [this] { ChannelTable().Refresh(); }},
            {"axis-cursor list", [this] { return Texts(CursorList()); }, [this] { CursorList().Refresh(); }},
            {"data table", [this] { return Texts(*frame->GetDataTable()->GetList()); },
             [this] { frame->GetDataTable()->RefreshAll(); }},
            {"property pane", property, [this] { frame->GetPropertyPane()->Refresh(); }},
            {"thinning window", thinning, [this] { frame->GetThinData()->Refresh(); }},
        };
    }
    // Each pane shows what it shows once filled afresh.
    void ExpectPanesShowTheDocument(const char* when)
    {
        QApplication::processEvents();
        for (const Pane& pane : Panes()) {
            const QStringList shown = pane.shown();
            pane.fill();
            EXPECT_EQ(shown, pane.shown()) << pane.name << ", " << when;
        }
    }

    std::shared_ptr<vngGraph::Graph> Graph() const { return frame->GetCurrentGraph(); }
    std::shared_ptr<vngGraph::Axis> X() const { return vngGraph::GraphStuff::GetDefaultXAxis(*Graph()); }
    std::shared_ptr<vngGraph::Axis> Y(int index) const
    {
        return vngGraph::GraphStuff::GetYAxes(*Graph())[static_cast<std::size_t>(index)];
    }
    std::shared_ptr<AppCh> Ch(int index) const { return model->channels[static_cast<std::size_t>(index)]; }
    // The time axis' time of the clock time on the recordings' day.
    double At(int clock) const { return midnight + clock; }

    // What each axis shows, the time axis first, then the Y axes.
    std::vector<AxisView> Views() const
    {
        const auto number = [](double value) { return QString::number(value, 'f', 3); };
        std::vector<AxisView> views;
        for (const auto& list : {vngGraph::GraphStuff::GetXAxes(*Graph()), vngGraph::GraphStuff::GetYAxes(*Graph())})
            for (const std::shared_ptr<vngGraph::Axis>& axis : list) {
                const auto bar = axis->GetScrollBar();
                const auto cursor = axis->GetAxisCursor();
                views.push_back({axis.get(), QStringLiteral("%1 - %2").arg(number(bar->GetRangeMin()), number(bar->GetRangeMax())),
                                 QStringLiteral("shown %1 - %2, cursors %3 %4")
                                     .arg(number(bar->GetDisplayMin()), number(bar->GetDisplayMax()),
                                          number(cursor->GetCursor1()), number(cursor->GetCursor2()))});
            }
        return views;
    }
    void ExpectChangedMark(bool changed, const char* when) const
    {
        EXPECT_EQ(model->IsModified(), changed) << when;
        EXPECT_EQ(frame->windowTitle().contains(u'*'), changed) << frame->windowTitle().toStdString() << ", " << when;
    }

    // The document of the table: cold-room.kmx and a humidity recording of the hall (a Y axis of
    // its own), the time axis zoomed to 07:14 - 07:50 with cursors A 07:24:17 and B 07:43:12, the
    // first Y axis zoomed with its cursors set, two lines drawn; saved as a graph document.
    QString WriteDocument()
    {
        const QString hall = WriteRecording(QDir(files.path()), QStringLiteral("hall"), "Hall", "Humi", 208,
                                            kColdRoomUnixTime + Clock(7, 15, 0) - kColdRoomStart, 300,
                                            {1550, 1580, 1620, 1600, 1570, 1540, 1560, 1590});
        Open({kColdRoom, hall});
        midnight = Ch(0)->GetTimeMin() - kColdRoomStart;
        X()->SetDisplayRange(At(Clock(7, 14, 0)), At(Clock(7, 50, 0)));
        X()->GetAxisCursor()->SetCursor1(At(Clock(7, 24, 17)));
        X()->GetAxisCursor()->SetCursor2(At(Clock(7, 43, 12)));
        const auto bar = Y(0)->GetScrollBar();
        const double span = bar->GetRangeMax() - bar->GetRangeMin();
        Y(0)->SetDisplayRange(bar->GetRangeMin() + span / 8, bar->GetRangeMax() - span / 8);
        Y(0)->GetAxisCursor()->SetCursor1(bar->GetRangeMin() + span / 3);
        Y(0)->GetAxisCursor()->SetCursor2(bar->GetRangeMax() - span / 3);
        for (int i = 0; i < 2; ++i) {
            const std::shared_ptr<vngGraph::ShapeLine> line = Graph()->GetFactory()->CreateShapeLine();
            Graph()->GetShapes()->Insert(-1, line);
            line->BindAxes(X(), Y(0));
        }
        const QString path = QDir(files.path()).filePath(QStringLiteral("two recordings.kmf"));
        EXPECT_EQ(model->fileManager.SaveKmf(path).code, 0);
        return path;
    }
    // A new document with the files opened into it, the time axis in the property pane.
    void Open(const std::vector<QString>& paths)
    {
        model->ExecuteCmd(true, std::make_shared<McrInitApp>());
        model->LoadFiles(paths);
        frame->ShowAxes({X()});
    }
    void Save()
    {
        ASSERT_EQ(model->fileManager.SaveKmf(QDir(files.path()).filePath(QStringLiteral("prepared.kmf"))).code, 0);
    }

    void Undo() { EXPECT_TRUE(frame->OnCommand(MainCmd::kUndo)); }
    void Redo() { EXPECT_TRUE(frame->OnCommand(MainCmd::kRedo)); }
    void Execute(const std::shared_ptr<Cmd>& command) { model->ExecuteCmd(true, command); }

    // The thinning window's button of the text.
    QAbstractButton* ThinningButton(const QString& text) const
    {
        for (QAbstractButton* button : ThinningWindow()->findChildren<QAbstractButton*>())
            if (button->text() == text)
                return button;
        return nullptr;
    }
    // The thinning window run on its first channel as it stands, deleting the channel or not.
    void RunThinning(bool deleteSource)
    {
        ASSERT_TRUE(ThinningWindow());
        QAbstractButton* box = ThinningButton(QStringLiteral("実行後に元のチャンネルを削除する"));
        QAbstractButton* run = ThinningButton(QStringLiteral("実行"));
        ASSERT_TRUE(box && run);
        if (box->isChecked() != deleteSource) {
            ASSERT_TRUE(testsupport::ClickOn(*box));
        }
        ASSERT_TRUE(testsupport::ClickOn(*run));
    }

    // A channel made from a copy of the data of the channel at the position.
    std::shared_ptr<AppCh> CopyOf(int index, const QString& name) const
    {
        auto channel = AppCh::Create(Ch(index)->GetCh()->Clone());
        channel->name = name;
        return channel;
    }

    // The axis-cursor list as it shows, which must be what it shows once filled afresh.
    QStringList CursorRows()
    {
        const QStringList shown = Texts(CursorList());
        CursorList().Refresh();
        EXPECT_EQ(shown, Texts(CursorList())) << "filled afresh";
        return shown;
    }
    QStringList CursorNames()
    {
        QStringList names;
        for (int row = 0; row < CursorList().GetItemCount(); ++row)
            names << CursorList().GetItemText(row, LCAxisCursor::ColumnName);
        return names;
    }
    // The channel table's rows of the positions clicked (the others with Ctrl), then the item of
    // the path of texts chosen from the context menu of a right click on the last of them.
    void ChooseForChannels(const std::vector<int>& rows, const QStringList& path)
    {
        LCChTable& table = ChannelTable();
        const auto at = [&table](int row) { return table.visualRect(table.model()->index(row, 1)).center(); };
        for (std::size_t i = 0; i < rows.size(); ++i)
            testsupport::ClickAt(*table.viewport(), at(rows[i]), Qt::LeftButton,
                                 i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        std::vector<std::function<void(QMenu&)>> choices;
        for (qsizetype i = 0; i < path.size(); ++i)
            choices.push_back([item = path[i], last = i + 1 == path.size()](QMenu& menu) {
                for (QAction* action : menu.actions())
                    if (action->text() == item)
                        menu.setActiveAction(action);
                testsupport::PressKey(last ? Qt::Key_Return : Qt::Key_Right);
            });
        EXPECT_TRUE(testsupport::RunWithModals<QMenu>(
            [&] { testsupport::ClickAt(*table.viewport(), at(rows.back()), Qt::RightButton); }, std::move(choices)));
    }
    void PressUndo()
    {
        ASSERT_TRUE(testsupport::FocusOn(*frame->GetGraphWindow()));
        ASSERT_TRUE(testsupport::PressKey(Qt::Key_Z, Qt::ControlModifier));
    }

    ResourceDll resources;
    QTemporaryDir files;
    std::unique_ptr<CMainFrame> frame;
    double midnight = 0.0;  // the time axis' time of midnight before the recordings
};

TEST_F(CommandPanesTest, EveryPaneAndAxisFollowsEveryCommandItsUndoAndItsRedo)
{
    const QString document = WriteDocument();
    frame->GetThinData()->ShowWnd();
    ASSERT_TRUE(ThinningWindow());
    const QString porch = WriteRecording(QDir(files.path()), QStringLiteral("porch"), "Porch", "Temp", 13,
                                         kColdRoomUnixTime + Clock(7, 20, 0) - kColdRoomStart, 120,
                                         {1180, 1175, 1190, 1210, 1230, 1220});
    const auto expression = std::make_shared<PrmScaleExpr>();
    expression->name = QStringLiteral("offset");
    expression->inputSlope = QStringLiteral("2");
    expression->inputIntercept = QStringLiteral("-40");
    ASSERT_EQ(expression->Compute(), PrmScaleExpr::kComputed);
    expression->fromRecordedData = 1;
    model->scaleExprInfo.list.push_back(expression);
    const auto shape = [this](int index) { return Graph()->GetShapes()->GetShapes()[static_cast<std::size_t>(index)]; };
    const auto toggled = [](int value) { return value != 0 ? 0 : 1; };

    enum Kind {
        Step,      // one step in the history; an axis whose range stays keeps its zoom and cursors
        ViewStep,  // one step in the history that sets what the axes show
        NoStep,    // no step, and the document as it was saved
        Outside,   // no step, and the document changed outside the history
    };
    struct Row {
        const char* name;
        std::function<void()> run;  // one user action on the document as opened
        Kind kind = Step;
        // Before the action, on the document as opened; what it changes is saved.
        std::function<void()> prepare = {};
    };
    const std::vector<Row> rows{
        // The axes' menus, the axis-cursor menu and the axis rows of the property pane.
        {"axis property: decimal places",
         [&] { Execute(std::make_shared<McrAxisChangeProperty>(vngGraph::AxisStuff::CreateAxisCmdSetDecimalPlaces(2, Y(0)), 1)); }},
        {"axis property: the time axis' range from 07:30:00",
         [&] {
             Execute(std::make_shared<McrAxisChangeProperty>(std::vector<std::shared_ptr<Cmd>>{
                 vngGraph::AxisStuff::CreateAxisCmdSetAutoRange(0, X()),
                 vngGraph::AxisStuff::CreateAxisCmdSetAxisRange(X(), At(Clock(7, 30, 0)), At(Clock(7, 54, 0)))}));
         },
         ViewStep},
        {"axis cursors set",
         [&] { Execute(std::make_shared<McrAxisCursorSetValue>(X()->GetAxisCursor(), At(Clock(7, 16, 0)), At(Clock(7, 20, 0)))); },
         ViewStep},
        {"axis deleted", [&] { Execute(std::make_shared<McrAxisDelete>(Graph(), Y(1))); }},
        {"axis moved left", [&] { Execute(std::make_shared<McrAxisMoveLeft>(Graph(), Y(1))); }},
        {"axis moved right", [&] { Execute(std::make_shared<McrAxisMoveRight>(Graph(), Y(0))); }},
        {"axis cursor hidden", [&] { Execute(std::make_shared<McrAxisSetAxisCursorVisible>(X(), 0)); }},
        {"grid lines toggled",
         [&] { Execute(std::make_shared<McrAxisSetScaleLineVisible>(Y(0), toggled(vngGraph::AxisStuff::IsScaleLineAxis(Y(0))))); }},
        {"scroll bar hidden", [&] { Execute(std::make_shared<McrAxisSetScrollbarViewMode>(X(), 0)); }},
        {"axis title toggled", [&] { Execute(std::make_shared<McrAxisSetTitleVisible>(Y(0), toggled(Y(0)->GetAxisTitle()->IsVisible()))); }},
        {"axis fitted", [&] { Execute(std::make_shared<McrFitAxis>(X())); }, ViewStep},
        {"data table page shown in the graph",
         [&] { Execute(std::make_shared<McrAxisSetDisplayRange>(X(), At(Clock(7, 20, 0)), At(Clock(7, 30, 0)))); },
         ViewStep},
        // The channel table, its context menu and the channel rows of the property pane.
        {"channel deleted", [&] { Execute(std::make_shared<McrChDelete>(std::vector{1})); }},
        {"channel dragged down", [&] { Execute(std::make_shared<McrChReplace>(0, 3)); }},
        {"channel to a new axis",
         [&] {
             const auto graph = Graph();
             Execute(std::make_shared<McrChSetAxisY>(
                 std::vector{Ch(0)}, [graph] { return McrChSetAxisY::GraphAxis{graph, graph->GetFactory()->CreateAxisY2()}; },
                 [] { return McrChSetAxisY::GraphAxis{}; }));
         }},
        {"channel to another axis",
         [&] {
             const McrChSetAxisY::GraphAxis target{Graph(), Y(0)};
             Execute(std::make_shared<McrChSetAxisY>(
                 std::vector{Ch(3)}, [] { return McrChSetAxisY::GraphAxis{}; }, [target] { return target; }));
         }},
        {"channel Door hidden", [&] { Execute(std::make_shared<McrChSetVisibleGraph>(std::vector{1}, 0)); }},
        {"channel Shelf later hidden", [&] { Execute(std::make_shared<McrChSetVisibleGraph>(std::vector{2}, 0)); }},
        {"channel Door shown", [&] { Execute(std::make_shared<McrChSetVisibleGraph>(std::vector{1}, 1)); }, Step,
         [&] { Execute(std::make_shared<McrChSetVisibleGraph>(std::vector{1}, 0)); }},
        {"data deleted before 07:30:00",
         [&] {
             const auto cut = static_cast<std::int64_t>(At(Clock(7, 30, 0)) * 1000.0);
             Execute(std::make_shared<McrChDeleteData>(std::vector{0, 1, 2}, cut, 0, 1));
         }},
        {"time offset of 600 s back",
         [&] { Execute(std::make_shared<McrChSetOffsetTime>(std::vector<McrChSetOffsetTime::Offset>{{0, -600000}})); }},
        {"channel fitted", [&] { Execute(std::make_shared<McrFitCh>(Ch(0))); }, ViewStep},
        {"channel taken out of the data table", [&] { Execute(std::make_shared<McrChSetVisibleDataTable>(std::vector{0}, 0)); }},
        // Shelf lies wholly before the zoom, Shelf later and Door reach over its start.
        {"data outside 07:20 - 07:50 deleted", [&] { Execute(std::make_shared<McrChDeleteOutsideData>(Graph())); }, Step,
         [&] { Execute(std::make_shared<McrAxisSetDisplayRange>(X(), At(Clock(7, 20, 0)), At(Clock(7, 50, 0)))); }},
        {"channels merged, the sources kept", [&] { Execute(std::make_shared<McrChMerge>(std::vector{0, 2}, 0, 1)); }},
        {"channels merged, the sources deleted", [&] { Execute(std::make_shared<McrChMerge>(std::vector{0, 2}, 1, 1)); }},
        {"channel renamed", [&] { Execute(std::make_shared<McrChSetChName>(std::vector{Ch(0)}, QStringLiteral("Upper shelf"))); }},
        {"decimal places", [&] { Execute(std::make_shared<McrChSetDecimalPlaces>(std::vector{Ch(0)}, 3)); }},
        {"limits", [&] { Execute(std::make_shared<McrChSetLimit>(std::vector{Ch(0)}, 30.0, -5.0)); }},
        {"scale expression", [&] { Execute(std::make_shared<McrChSetScaleExpr>(std::vector{Ch(1)}, expression)); }},
        {"line colour", [&] { Execute(std::make_shared<McrChSetLineGraphColor>(std::vector{Ch(0)}, 0x00408000)); }},
        {"line style", [&] { Execute(std::make_shared<McrChSetLineGraphStyle>(std::vector{Ch(0)}, 2)); }},
        {"line symbol", [&] { Execute(std::make_shared<McrChSetLineGraphSymbol>(std::vector{Ch(0)}, 3)); }},
        {"symbol distance", [&] { Execute(std::make_shared<McrChSetLineGraphSymbolDist>(std::vector{Ch(0)}, 40)); }},
        {"line width", [&] { Execute(std::make_shared<McrChSetLineGraphWidth>(std::vector{Ch(0)}, 3)); }},
        // The tool dialogs.
        {"dew point", [&] { Execute(std::make_shared<McrDewPointMaker>(CopyOf(3, QStringLiteral("Dew point")), 1)); }},
        {"thinning", [&] { RunThinning(false); }},
        {"thinning that deletes its source", [&] { RunThinning(true); }},
        {"scale expression edited in its setup",
         [&] {
             McrSetupScaleExpr setup;
             setup.SetBefore(model->scaleExprInfo.list);
             expression->inputSlope = QStringLiteral("3");
             ASSERT_EQ(expression->Compute(), PrmScaleExpr::kComputed);
             setup.SetAfter(model->scaleExprInfo.list);
             setup.Do();
         },
         Outside, [&] { Execute(std::make_shared<McrChSetScaleExpr>(std::vector{Ch(1)}, expression)); }},
        {"date format and daylight saving",
         [&] { Execute(std::make_shared<McrSetDateInfo>(&model->dateInfo, 4, true)); }},
        // The main menu.
        {"daylight saving", [&] { ASSERT_TRUE(frame->OnCommand(MainCmd::kDaylightSaving)); }},
        {"theme", [&] { ASSERT_TRUE(frame->OnCommand(MainCmd::kThemeFirst)); }},
        {"Fahrenheit", [&] { ASSERT_TRUE(frame->OnCommand(MainCmd::kFahrenheit)); }},
        {"data pop-up switched", [&] { ASSERT_TRUE(frame->OnCommand(MainCmd::kPopupValue)); }, NoStep},
        {"added channels in the data table switched", [&] { ASSERT_TRUE(frame->OnCommand(MainCmd::kAddChWithList)); }, NoStep},
        {"graph fitted", [&] { Execute(std::make_shared<McrFitGraph>(Graph())); }, ViewStep},
        {"legend moved",
         [&] { Execute(std::make_shared<McrLegendMove>(Graph()->GetLegend(), (Graph()->GetLegend()->GetPosition() + 1) % 4)); }},
        {"title moved",
         [&] { Execute(std::make_shared<McrGraphTitleMove>(Graph(), Graph()->GetTitle()->GetPosition() % 6 + 1)); }},
        {"title toggled",
         [&] { Execute(std::make_shared<McrGraphTitleVisible>(Graph(), toggled(Graph()->GetTitle()->IsVisible()))); }},
        {"file opened into the document", [&] { model->LoadFiles({porch}); }, ViewStep},
        {"new document", [&] { Execute(std::make_shared<McrInitApp>()); }, NoStep},
        // The advanced-open window, the property windows and a macro.
        {"advanced-open transfer",
         [&] { Execute(std::make_shared<McrAdvancedOpen>(std::vector<std::shared_ptr<Cmd>>{
                   std::make_shared<CmdAppAddCh>(std::vector{CopyOf(1, QStringLiteral("Door copy"))})})); },
         ViewStep},
        {"property window: line locked",
         [&] { Execute(std::make_shared<McrPropertyChange>(std::vector{vngGraph::ShapeBaseStuff::CreateCmdSetLock(1, shape(0))})); }},
        {"property window: legend",
         [&] { Execute(std::make_shared<McrLegendChangeProperty>(std::vector{vngGraph::GraphStuff::CreateCmdMoveLegend(1, Graph()->GetLegend())})); }},
        {"macro run",
         [&] {
             // As the macro bridge runs a macro's steps and records them at its end.
             const auto run = std::make_shared<McrMacro>();
             for (const std::shared_ptr<Cmd>& step : std::vector<std::shared_ptr<Cmd>>{
                      std::make_shared<McrChSetChName>(std::vector{Ch(2)}, QStringLiteral("Shelf, later")),
                      std::make_shared<McrChDelete>(std::vector{1})}) {
                 step->Do();
                 run->Add(step);
             }
             Execute(run);
         }},
        // The graph window.
        {"graph window: zoom",
         [&] {
             auto zoom = std::make_shared<vngGraph::GraphAxesCmdChangeDisplayRange>(Graph().get());
             zoom->oldRange = vngGraph::GraphAxesDisplayRange::Capture(*Graph());
             X()->SetDisplayRange(At(Clock(7, 20, 0)), At(Clock(7, 40, 0)));
             zoom->newRange = vngGraph::GraphAxesDisplayRange::Capture(*Graph());
             frame->GetGraphWindow()->ExecuteCommand(zoom, false);
         },
         ViewStep},
        {"graph window: cursors dragged",
         [&] {
             const auto cursor = X()->GetAxisCursor();
             auto drag = std::make_shared<vngGraph::AxisCursorCmdSetValueBoth>(cursor);
             drag->oldA = cursor->GetCursor1();
             drag->oldB = cursor->GetCursor2();
             cursor->SetCursor1(At(Clock(7, 30, 0)));
             cursor->SetCursor2(At(Clock(7, 35, 0)));
             drag->newA = cursor->GetCursor1();
             drag->newB = cursor->GetCursor2();
             frame->GetGraphWindow()->ExecuteCommand(drag, false);
         },
         ViewStep},
        {"graph window: scroll bar paged",
         [&] {
             const auto bar = X()->GetScrollBar();
             frame->GetGraphWindow()->ExecuteCommand(
                 vngGraph::ScrollBarState::DisplayChange(bar, bar->GetDisplayMin(), bar->GetDisplayMax(),
                                                         bar->GetDisplayMin() + 120, bar->GetDisplayMax() + 120),
                 true);
         },
         ViewStep},
        {"graph window: line drawn",
         [&] {
             const std::shared_ptr<vngGraph::ShapeLine> line = Graph()->GetFactory()->CreateShapeLine();
             frame->GetGraphWindow()->ExecuteCommand(
                 std::make_shared<vngGraph::GraphShapesCmdInsert>(Graph()->GetShapes(), -1, line), true);
         }},
        {"line to the top", [&] { Execute(std::make_shared<McrShapeTop>(Graph(), shape(0))); }},
        {"line to the bottom", [&] { Execute(std::make_shared<McrShapeBottom>(Graph(), shape(1))); }},
        {"line forward", [&] { Execute(std::make_shared<McrShapeForward>(Graph(), shape(0))); }},
        {"line back", [&] { Execute(std::make_shared<McrShapeBack>(Graph(), shape(1))); }},
        {"line deleted", [&] { Execute(std::make_shared<McrShapeDelete>(Graph(), shape(0))); }},
    };

    // Rows run again with the two panes that wait until they show hidden while the command, its
    // undo and its redo change the document, and shown after each: rows that change each kind of
    // what the two build. Channels removed, reordered, merged and added by a load (rows and
    // columns), renamed (names and headers), hidden from the graph (a row's figures) or from the
    // data table (a column), samples deleted and temperatures converted (figures and values), the
    // cursors moved (figures).
    const std::set<std::string> alsoHidden{
        "channel deleted", "channel dragged down", "channels merged, the sources deleted",
        "file opened into the document", "channel renamed", "channel Door hidden",
        "channel taken out of the data table", "data deleted before 07:30:00", "Fahrenheit", "axis cursors set"};
    std::vector<std::pair<const Row*, bool>> runs;  // a row, and whether with the two panes hidden
    std::set<std::string> named = alsoHidden;
    for (const Row& row : rows) {
        runs.emplace_back(&row, false);
        if (named.erase(row.name) == 1)
            runs.emplace_back(&row, true);
    }
    EXPECT_EQ(named, std::set<std::string>()) << "named to run with the panes hidden, not rows of the table";

    for (const auto& run : runs) {
        const Row& row = *run.first;
        const bool hidden = run.second;
        SCOPED_TRACE(row.name + std::string(hidden ? ", the list closed and the data table behind a tab" : ""));
        Open({document});
        if (row.prepare) {
            row.prepare();
            ASSERT_NO_FATAL_FAILURE(Save());
        }
        ExpectPanesShowTheDocument("opened");
        ExpectChangedMark(false, "opened");
        const std::vector<AxisView> before = Views();
        const std::size_t position = model->history.GetPosition();
        // The action, with the two panes hidden before it and shown after it when the run says so.
        const auto act = [&](const std::function<void()>& action) {
            if (hidden) {
                ASSERT_NO_FATAL_FAILURE(HideWaitingPanes());
            }
            action();
            if (hidden) {
                ASSERT_NO_FATAL_FAILURE(ShowWaitingPanes());
            }
        };

        act(row.run);
        const bool recorded = model->history.GetPosition() == position + 1;
        EXPECT_EQ(recorded, row.kind == Step || row.kind == ViewStep);
        ExpectPanesShowTheDocument("done");
        ExpectChangedMark(recorded || row.kind == Outside, "done");
        if (!recorded)
            continue;
        const std::vector<AxisView> after = Views();
        if (row.kind == Step)
            for (const AxisView& was : before)
                for (const AxisView& now : after)
                    if (now.axis == was.axis && now.range == was.range) {
                        EXPECT_EQ(now.shown, was.shown) << "an axis whose range stays, " << was.range.toStdString();
                    }

        act([this] { Undo(); });
        ExpectPanesShowTheDocument("undone");
        EXPECT_EQ(Views(), before) << "undone";
        ExpectChangedMark(false, "undone");

        act([this] { Redo(); });
        ExpectPanesShowTheDocument("redone");
        EXPECT_EQ(Views(), after) << "redone";
        ExpectChangedMark(true, "redone");
    }
}

// With added channels kept out of the data table and Door alone in it, a merge and a thinning that
// delete the channels before Door leave it in its column under the number the channel table gives
// it, after the command, its undo and its redo.
TEST_F(CommandPanesTest, TheDataTableHeaderFollowsAChannelRenumbered)
{
    model->layoutInfo->addChWithList = 0;
    frame->GetThinData()->ShowWnd();
    // The data table's titles, and those of the channel table's rows of the same names.
    const auto numbers = [this](const char* when) {
        LCDataTable& table = *frame->GetDataTable()->GetList();
        LCChTable& channels = ChannelTable();
        QStringList shown;
        QStringList listed;
        for (int column = 1; column < table.GetColumnCount(); ++column) {
            QString title;
            table.GetColumnText(column, title);
            const QString name = table.GetItemText(0, column);  // the name row
            shown << name + u' ' + title;
            for (int row = 0; row < channels.GetItemCount(); ++row)
                if (channels.GetItemText(row, 3) == name)  // cell 2: the name
                    listed << name + u' ' + channels.GetItemText(row, 1);  // cell 0: the number
        }
        EXPECT_EQ(shown, listed) << when;
        return shown;
    };
    const struct {
        const char* name;
        std::function<void()> run;
    } rows[] = {
        {"merge",
         [&] { ChooseForChannels({0, 2}, {QStringLiteral("チャンネルを結合する"), QStringLiteral("結合後に元のチャンネルを削除する")}); }},
        {"thinning", [&] { RunThinning(true); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Open({kColdRoom});
        ChooseForChannels({1}, {QStringLiteral("データ一覧表示する")});
        EXPECT_EQ(numbers("opened"), QStringList({"Door Temp No.2"}));
        row.run();
        EXPECT_EQ(numbers("done"), QStringList({"Door Temp No.1"}));
        Undo();
        EXPECT_EQ(numbers("undone"), QStringList({"Door Temp No.2"}));
        Redo();
        EXPECT_EQ(numbers("redone"), QStringList({"Door Temp No.1"}));
    }
}

// The axis-cursor list beside the channel table lists the channels that remain after a channel
// deleted from the channel table's context menu, the merged channel of either merge with the
// sources it keeps or not, and after each undo the channels of before with their figures.
TEST_F(CommandPanesTest, TheAxisCursorListFollowsChannelsDeletedAndMergedInTheChannelTable)
{
    Open({kColdRoom});
    midnight = Ch(0)->GetTimeMin() - kColdRoomStart;
    Execute(std::make_shared<McrAxisCursorSetValue>(X()->GetAxisCursor(), At(Clock(7, 24, 17)), At(Clock(7, 43, 12))));
    const QStringList before = CursorRows();
    ASSERT_EQ(CursorNames(), QStringList({"Shelf Temp", "Door Temp", "Shelf later Temp"}));

    box.answer = true;
    ChooseForChannels({1}, {QStringLiteral("チャンネルを削除する")});
    EXPECT_EQ(CursorNames(), QStringList({"Shelf Temp", "Shelf later Temp"}));
    EXPECT_NE(CursorRows(), before);
    PressUndo();
    EXPECT_EQ(CursorRows(), before) << "deletion undone";

    const struct {
        const char* choice;
        QStringList names;
    } merges[] = {
        {"結合後も元のチャンネルを残す", {"Shelf Temp", "Door Temp", "Shelf later Temp", "Shelf Temp"}},
        {"結合後に元のチャンネルを削除する", {"Door Temp", "Shelf Temp"}},
    };
    for (const auto& merge : merges) {
        SCOPED_TRACE(merge.choice);
        ChooseForChannels({0, 2}, {QStringLiteral("チャンネルを結合する"), QString::fromUtf8(merge.choice)});
        EXPECT_EQ(CursorNames(), merge.names);
        EXPECT_NE(CursorRows(), before);
        PressUndo();
        EXPECT_EQ(CursorRows(), before) << "merge undone";
    }
}

// The time axis' range set in the property pane to start at 07:30:00: the axis-cursor list shows
// the figures between the cursors at the new range's ends, and those of before after Ctrl+Z.
TEST_F(CommandPanesTest, TheAxisCursorListFollowsTheTimeRangeSetInThePropertyPane)
{
    Open({kColdRoom});
    midnight = Ch(0)->GetTimeMin() - kColdRoomStart;
    Execute(std::make_shared<McrAxisCursorSetValue>(X()->GetAxisCursor(), At(Clock(7, 24, 17)), At(Clock(7, 43, 12))));
    const QStringList before = CursorRows();

    PGCAxis& grid = frame->GetPropertyPane()->GetAxisGrid();
    CMFCPropertyGridProperty* range = grid.FindItemByData(2138);  // 軸の範囲
    ASSERT_TRUE(range);
    const CRect value = grid.GetValueRect(range);
    testsupport::ClickAt(*grid.viewport(), QPoint(value.left + 10, (value.top + value.bottom) / 2));
    const CRect button = grid.GetButtonRect(range);
    ASSERT_FALSE(IsRectEmpty(button));
    EXPECT_TRUE(testsupport::RunWithModal<DlgPopupAxisDateRange>(
        [&] { testsupport::ClickAt(*grid.viewport(), QPoint((button.left + button.right) / 2, (button.top + button.bottom) / 2)); },
        [](DlgPopupAxisDateRange& popup) {
            ASSERT_TRUE(testsupport::ClickOn(*popup.findChild<QRadioButton*>(QStringLiteral("439"))));  // 表示範囲を指定する
            auto* start = popup.findChild<QTimeEdit*>(QString::number(DlgPopupAxisDateRange::IdStartTime));
            ASSERT_TRUE(testsupport::FocusOn(*start));
            testsupport::PressKey(Qt::Key_A, Qt::ControlModifier);
            testsupport::TypeText(QStringLiteral("07:30:00"));
            ASSERT_TRUE(testsupport::ClickOn(*popup.findChild<QAbstractButton*>(QStringLiteral("1"))));  // OK
        }));
    EXPECT_EQ(X()->GetScrollBar()->GetDisplayMin(), At(Clock(7, 30, 0)));
    EXPECT_EQ(X()->GetAxisCursor()->GetCursor1(), At(Clock(7, 30, 0)));
    EXPECT_NE(CursorRows(), before);

    PressUndo();
    EXPECT_EQ(X()->GetAxisCursor()->GetCursor1(), At(Clock(7, 24, 17)));
    EXPECT_EQ(CursorRows(), before) << "undone";
}

}  // namespace
