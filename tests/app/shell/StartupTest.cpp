#include "app/core/AppCh.h"
#include "app/core/AppCoreFixture.h"
#include "app/core/AppFileManager.h"
#include "app/core/AppLayoutInfo.h"
#include "app/core/AppMacroManager.h"
#include "app/core/AppModel.h"
#include "app/core/AppProfile.h"
#include "app/core/AppStuff.h"
#include "app/core/ChStatistics.h"
#include "app/core/AppRecvUpdateInfo.h"
#include "app/core/DlgLoadFilesError.h"
#include "app/core/DlgMessage.h"
#include "app/core/FileAssociation.h"
#include "app/core/FileOpenUI.h"
#include "app/core/McrAxisCmds.h"
#include "app/core/RecentFileList.h"
#include "app/core/VngListCtrl.h"
#include "app/core/ResourceDll.h"
#include "app/defval/AppDefVal.h"
#include "app/defval/GdvGraphTitle.h"
#include "app/panes/CAboutDlg.h"
#include "app/panes/DlgDataTableFind.h"
#include "app/panes/DlgDataTableSetup.h"
#include "app/panes/DlgProxySetup.h"
#include "app/panes/EdMemo.h"
#include "app/panes/LCDataTable.h"
#include "app/panes/WndDataTable.h"
#include "app/panes/WndMemo.h"
#include "app/shell/AppServices.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CVarnelGraphApp.h"
#include "app/shell/DlgSelectPropertyObject.h"
#include "app/shell/DockPane.h"
#include "app/shell/EffHighlightArea.h"
#include "app/shell/FileListServer.h"
#include "app/shell/PGCCh.h"
#include "app/shell/StatusbarGraph.h"
#include "app/shell/ToolBarGraph.h"
#include "app/shell/WndAxisCursor.h"
#include "app/shell/WndChannel.h"
#include "app/shell/WndProperty.h"
#include "app/shell/WndVarnelGraph.h"
#include "app/shell/WndVarnelGraph_Factory.h"
#include "app/shell/WndView.h"
#include "app/panes/LCAxisCursor.h"
#include "app/panes/LCChTable.h"
#include "app/panes/OffsetTimeLc.h"
#include "app/panes/OffsetTimeSetupDlg.h"
#include "kits/http/WinHttpHelper.h"
#include "kits/listctrl/PUListCtrl.h"
#include "kits/propgrid/PGPColor.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/edit/AnimationMovePoint.h"
#include "core/graph/AxisUnit.h"
#include "core/graph/GChStuff.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphChannels.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/GraphFrame.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/GdiDrawSymbol.h"
#include "core/graph/GlobalData.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphLegendItemLineGraph.h"
#include "core/graph/PlotPoint.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/ShapeDataPopup.h"
#include "core/graph/ShapeDataPopupDrawer.h"
#include "core/graph/ShapeTextBox.h"
#include "core/filelib/KmxFixtures.h"
#include "core/filelib/GCh.h"
#include "core/base/XmlElement.h"
#include "core/io/StringUtils.h"
#include "platform/widgets/Menus.h"
#include "VnGraphAdvancedOpenTestHook.h"
#include "support/FileSizeLimit.h"
#include "support/ModalDialogs.h"
#include "support/Pictures.h"
#include "support/ScopedCurrentFolder.h"
#include "support/SocketPath.h"
#include "support/TestHttpServer.h"
#include "support/TestLogHubServer.h"
#include "support/TestSkyLockerServer.h"
#include "support/UserInput.h"
#include "support/Waits.h"
#include "support/Watchdog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <functional>
#include <optional>
#include <thread>
#include <tuple>
#include <vector>

#include <sys/stat.h>

namespace {

using appcoretest::RecordingMessageBox;
using testsupport::PressKey;
using testsupport::RunWithModal;
using testsupport::TypeText;

// Sets an environment variable for the object's life.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QString& value) : m_name(name)
    {
        if (qEnvironmentVariableIsSet(name))
            m_old = qgetenv(name);
        qputenv(name, value.toLocal8Bit());
    }
    ~ScopedEnv()
    {
        if (m_old)
            qputenv(m_name, *m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<QByteArray> m_old;
};

// A main frame that serves its part of the application: a graph, and whether it lets itself be
// closed.
class FakeFrame : public QMainWindow, public AppServices {
public:
    std::shared_ptr<vngGraph::Graph> GetCurrentGraph() override { return graph; }

    FakeFrame()
    {
        graph->Create(nullptr);
        graph->SetFactory(std::make_shared<vngGraph::GraphFactory>());
        graph->GetAxes()->AddAxis(0, graph->GetFactory()->CreateAxisTime());
    }

    std::shared_ptr<vngGraph::Graph> graph = std::make_shared<vngGraph::Graph>();
    bool closable = true;
    int closeEvents = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closeEvents;
        event->setAccepted(closable);
    }
};

// The program's application object with its program file in a temporary folder, a fresh profile
// that asks no update question and starts no request, its own XDG folders and a recording
// message box; the frame factory makes a FakeFrame.
class StartupTest : public ::testing::Test {
protected:
    StartupTest()
    {
        QSettings profile(QStringLiteral("VARNEL CORPORATION"), QStringLiteral("Varnel Graph"));
        profile.clear();
        profile.sync();
        vngApp::WriteProfileInt(QString::fromUtf16(AppRecvUpdateInfo::kSection),
                                QString::fromUtf16(AppRecvUpdateInfo::kConfirmedAutoRecv), 1);
        vngApp::WriteProfileInt(QString::fromUtf16(AppRecvUpdateInfo::kSection),
                                QString::fromUtf16(AppRecvUpdateInfo::kAutoRecv), 0);
        app.programFile = programDir.filePath(QStringLiteral("VarnelGraph"));
        app.messageBox = &box;
        app.frameFactory = [this](CVarnelGraphApp&) -> std::unique_ptr<QMainWindow> {
            ++framesMade;
            auto frame = std::make_unique<FakeFrame>();
            lastFrame = frame.get();
            return frame;
        };
        app.startProcess = [this](const QString& program, const QStringList& arguments) {
            started.push_back(program);
            started.append(arguments);
            return true;
        };
        app.closeMainWindow = [this] { return app.GetMainWindow() && app.GetMainWindow()->close(); };
        app.GetState().fileManager.makeLoadDialog = [this] {
            return std::make_unique<appcoretest::RecordingLoadDialog>(&loads);
        };
    }
    ~StartupTest() override
    {
        app.ExitInstance();
        app.messageBox = nullptr;
        app.frameFactory = nullptr;
        app.GetState().fileManager.makeLoadDialog = nullptr;
        app.GetState().fileManager.makeSaveDialog = nullptr;
        app.GetState().fileManager.makeCsvDialog = nullptr;
    }

    // The start-up parameter file the build put beside the program, beside the test's program.
    void InstallBuiltPrm() { InstallBuilt(QStringLiteral("VarnelGraph.prm")); }
    // A file the build put beside the program, beside the test's program.
    void InstallBuilt(const QString& name)
    {
        const QString built = QFileInfo(QStringLiteral(VG_PROGRAM_FILE)).dir().filePath(name);
        ASSERT_TRUE(QFile::copy(built, programDir.filePath(name)));
    }

    CVarnelGraphApp& app = *CVarnelGraphApp::Instance();
    QTemporaryDir programDir;
    QTemporaryDir xdg;
    ScopedEnv dataHome{"XDG_DATA_HOME", xdg.filePath(QStringLiteral("data"))};
    // The file-list socket of a started program; the folder is the user's alone.
    QTemporaryDir runtime;
    ScopedEnv runtimeDir{"XDG_RUNTIME_DIR", runtime.path()};
    RecordingMessageBox box;
    int framesMade = 0;
    FakeFrame* lastFrame = nullptr;
    QStringList started;
    std::vector<std::vector<QString>> loads;
};

TEST_F(StartupTest, StartsWithTheBuiltStartupParameterFile)
{
    InstallBuiltPrm();
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_TRUE(box.shown.empty());

    // The file decoded with the build's keys: its server and themes.
    AppModel& state = app.GetState();
    EXPECT_EQ(state.updateInfo->serverName, QStringLiteral("update.varnel.invalid"));
    EXPECT_EQ(state.updateInfo->port, 443);
    QStringList themes;
    for (const auto& [name, theme] : state.layoutInfo->themes)
        themes << name;
    EXPECT_EQ(themes, (QStringList{QStringLiteral("グレー"), QStringLiteral("ブルー"), QStringLiteral("ホワイト")}));
    EXPECT_EQ(state.layoutInfo->fallbackThemeName, QStringLiteral("ホワイト"));

    // The folder, the stored version, the frame shown and serving, the first empty document.
    const QString dataFolder = xdg.filePath(QStringLiteral("data/VARNEL CORPORATION/Varnel Graph"));
    EXPECT_EQ(app.GetDataFolder(), dataFolder);
    EXPECT_TRUE(QFileInfo(dataFolder).isDir());
    EXPECT_EQ(vngApp::GetProfileString(QStringLiteral("Version"), QStringLiteral("Version"), QString()),
              QStringLiteral("1.16.0 (JPN)"));
    EXPECT_EQ(app.helpFile.path, programDir.filePath(QStringLiteral("VNGraph.chm")));
    ASSERT_EQ(framesMade, 1);
    EXPECT_TRUE(lastFrame->isVisible());
    EXPECT_EQ(GetAppServices(), static_cast<IAppServices*>(lastFrame));
    EXPECT_EQ(GetAppServices()->GetDialogOwner(), lastFrame);
    EXPECT_EQ(state.isEmpty, 1);
    EXPECT_EQ(state.history.GetCount(), 0u);
    EXPECT_NE(app.resourceDll.menus->GetSubMenu(QStringLiteral("Graph")), nullptr);
    EXPECT_NE(app.resourceDll.menus->GetSubMenu(QStringLiteral("TextBox")), nullptr);
    EXPECT_EQ(GetAppServices()->GetPopupMenuManager(), app.resourceDll.menus);
    EXPECT_GT(QFontInfo(app.uiFont).pixelSize(), QFontInfo(QApplication::font()).pixelSize());

    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(app.GetMainWindow(), nullptr);
    EXPECT_NE(GetAppServices(), nullptr);
    EXPECT_NE(GetAppServices(), static_cast<IAppServices*>(lastFrame));
    EXPECT_TRUE(started.isEmpty());
}

// Without the file beside the program the start-up ends with its message before any window; the
// exit then leaves the user's files alone.
TEST_F(StartupTest, EndsWithoutTheStartupParameterFile)
{
    const QString dataFolder = xdg.filePath(QStringLiteral("data/VARNEL CORPORATION/Varnel Graph"));
    ASSERT_TRUE(QDir().mkpath(dataFolder));
    const QByteArray expressions = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<scale_expr_info version=\"0.10\">"
                                   "<prm_scale_expr><name>kept</name></prm_scale_expr></scale_expr_info>\n";
    QFile file(dataFolder + QStringLiteral("/ScaleExprInfo.dat"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(expressions);
    file.close();

    EXPECT_FALSE(app.InitInstance({}));
    EXPECT_EQ(framesMade, 0);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].kind, IMessageBox::Error);
    EXPECT_EQ(box.shown[0].text, QStringLiteral("ファイルの読み込みが失敗しました。\r\n") + programDir.filePath(QStringLiteral("VarnelGraph.prm"))
                                     + QStringLiteral("\r\nerror code = 0xFFFFFFFF(-1)"));

    EXPECT_EQ(app.ExitInstance(), 1);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), expressions);
}

TEST_F(StartupTest, EndsWhenTheDataFolderCannotBeMade)
{
    InstallBuiltPrm();
    QFile blocker(xdg.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ScopedEnv blocked("XDG_DATA_HOME", blocker.fileName());

    EXPECT_FALSE(app.InitInstance({}));
    EXPECT_EQ(framesMade, 0);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].kind, IMessageBox::Error);
    EXPECT_EQ(box.shown[0].text, QStringLiteral("フォルダの作成が失敗しました。\r\n") + blocker.fileName()
                                     + QStringLiteral("/VARNEL CORPORATION/Varnel Graph"));
}

TEST_F(StartupTest, EndsWhenNoFrameCanBeMade)
{
    InstallBuiltPrm();
    app.frameFactory = nullptr;
    EXPECT_FALSE(app.InitInstance({}));
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(app.ExitInstance(), 1);
}

// The saved workspace goes at the first run, when the language tag of the stored version differs,
// and with REG=CLEAR_WORKSPACE (the value exactly).
TEST_F(StartupTest, WorkspaceResetByVersionAndCommandLine)
{
    InstallBuiltPrm();
    const struct {
        const char* name;
        const char* storedVersion;  // null: none
        QStringList arguments;
        bool kept;
    } cases[] = {
        {"first run", nullptr, {}, false},
        {"same version", "1.16.0 (JPN)", {}, true},
        {"other number, same tag", "1.15.2 (JPN)", {}, true},
        {"other tag", "1.16.0 (ENG)", {}, false},
        {"no tag stored", "1.16.0", {}, false},
        {"REG=CLEAR_WORKSPACE", "1.16.0 (JPN)", {QStringLiteral("REG=CLEAR_WORKSPACE")}, false},
        {"value in lower case", "1.16.0 (JPN)", {QStringLiteral("reg=clear_workspace")}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QSettings profile(QStringLiteral("VARNEL CORPORATION"), QStringLiteral("Varnel Graph"));
        profile.remove(QStringLiteral("Version"));
        if (c.storedVersion)
            profile.setValue(QStringLiteral("Version/Version"), QString::fromUtf8(c.storedVersion));
        profile.setValue(QStringLiteral("Workspace/ApplicationLook"), 215);
        profile.sync();

        ASSERT_TRUE(app.InitInstance(c.arguments));
        app.ExitInstance();
        // The exit wrote the settings; the functions read the file again.
        EXPECT_EQ(vngApp::GetProfileInt(QStringLiteral("Workspace"), QStringLiteral("ApplicationLook"), -1) == 215, c.kept);
        EXPECT_EQ(vngApp::GetProfileString(QStringLiteral("Version"), QStringLiteral("Version"), QString()),
                  QStringLiteral("1.16.0 (JPN)"));
    }
}

// The settings file is read once at the start, a damaged one copied beside itself and reported
// first; the program's changes reach it at the exit, all in one pass.
TEST_F(StartupTest, TheProfileIsReadAtTheStartAndWrittenAtTheExit)
{
    InstallBuiltPrm();
    const QString path = vngApp::AppProfile::DefaultPath();
    QByteArray damaged;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The last line cut off by a full disk.
        damaged = file.readAll() + "[Stations]\nKushiro=VR-7";
    }
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(damaged) == damaged.size());
    }

    ASSERT_TRUE(app.InitInstance({}));
    const QStringList copies = QFileInfo(path).dir().entryList({QFileInfo(path).fileName() + QStringLiteral(".*")}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    const QString copy = QFileInfo(path).dir().filePath(copies[0]);
    {
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), damaged);
    }
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_TRUE(box.shown[0].text.contains(path) && box.shown[0].text.contains(copy)) << box.shown[0].text.toStdString();
    // What the damaged file held is read, and updated with the rest at the exit.
    EXPECT_EQ(vngApp::GetProfileInt(QString::fromUtf16(AppRecvUpdateInfo::kSection),
                                    QString::fromUtf16(AppRecvUpdateInfo::kConfirmedAutoRecv), 0), 1);
    ASSERT_TRUE(vngApp::WriteProfileString(QStringLiteral("Settings\\Proxy"), QStringLiteral("Addr"), QStringLiteral("proxy.vr-lab")));
    ASSERT_TRUE(vngApp::RemoveProfileSection(QString(), QStringLiteral("Stations")));
    const QFileInfo before(path);
    EXPECT_EQ(before.size(), damaged.size());

    app.ExitInstance();
    EXPECT_EQ(vngApp::GetProfileString(QStringLiteral("Version"), QStringLiteral("Version"), QString()),
              QStringLiteral("1.16.0 (JPN)"));
    EXPECT_EQ(vngApp::GetProfileString(QStringLiteral("Settings\\Proxy"), QStringLiteral("Addr"), QString()),
              QStringLiteral("proxy.vr-lab"));
    EXPECT_FALSE(vngApp::HasProfileSection(QString(), QStringLiteral("Stations")));
    EXPECT_EQ(box.shown.size(), 1u);
}

// Files on the command line reach the loader as the list they were, names with quotes and commas
// whole.
TEST_F(StartupTest, OpensTheFilesOfTheCommandLine)
{
    InstallBuiltPrm();
    std::vector<QString> files;
    for (const char* name : {"a b.kmx", "q\"u,o.kmx"}) {
        files.push_back(programDir.filePath(QString::fromUtf8(name)));
        QFile file(files.back());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(app.InitInstance({files[0], files[1]}));
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0], files);
}

TEST_F(StartupTest, RegistersAllAssociationsWithoutAWindow)
{
    ScopedEnv configHome("XDG_CONFIG_HOME", xdg.filePath(QStringLiteral("config")));
    EXPECT_FALSE(app.InitInstance({QStringLiteral("acc_ext=*")}));
    EXPECT_EQ(framesMade, 0);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(app.ExitInstance(), 0);

    const QString entry = xdg.filePath(QStringLiteral("data/applications/VarnelGraph.Document.desktop"));
    EXPECT_TRUE(QFileInfo::exists(entry));
    const QStringList filters = AppFileManager::GetAssociableFilterTexts();
    ASSERT_FALSE(filters.isEmpty());
    for (const QString& filter : filters) {
        const QString extension = AppFileManager::ParseFilterExtension(filter);
        SCOPED_TRACE(extension.toStdString());
        EXPECT_EQ(QueryAssocHandler(extension, AssocAnswer::kExecutable), QCoreApplication::applicationFilePath());
    }
}

// A disk too full for the desktop's list of defaults: the list stays as it was, the failure is
// shown and the process ends with a failure status.
TEST_F(StartupTest, ReportsARegistrationThatCouldNotBeWritten)
{
    ScopedEnv configHome("XDG_CONFIG_HOME", xdg.filePath(QStringLiteral("config")));
    const QByteArray before = appcoretest::WriteBusyMimeAppsList(xdg.filePath(QStringLiteral("config")));
    QFile list(xdg.filePath(QStringLiteral("config/mimeapps.list")));
    {
        // Room for the desktop entry and a type's package, not for the list.
        FileSizeLimit full(4096);
        EXPECT_FALSE(app.InitInstance({QStringLiteral("acc_ext=*")}));
    }
    EXPECT_EQ(framesMade, 0);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].kind, IMessageBox::Error);
    EXPECT_EQ(box.shown[0].text, QStringLiteral("失敗しました。(29, 0)"));
    EXPECT_EQ(app.ExitInstance(), 1);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QByteArray after = list.readAll();
    EXPECT_TRUE(after == before) << "the list now holds " << after.size() << " bytes";
}

// The program's life: the start-up, the event loop while the window is open (file lists of other
// programs of the user arrive and load, each its own load), the exit once it closed.
TEST_F(StartupTest, RunServesFileListsUntilTheWindowCloses)
{
    if (!FitsLocalServerAddress(FileListServer::ServerName()))
        GTEST_SKIP() << SocketPathTooLong(FileListServer::ServerName());
    ASSERT_TRUE(CanListenAt(FileListServer::ServerName()));
    InstallBuiltPrm();
    const std::vector<QString> first = {QStringLiteral("/data/a.kmx")};
    const std::vector<QString> second = {QStringLiteral("/data/b c.kmx"), QStringLiteral("/data/d\"e,f.kmx")};
    std::thread sender;
    std::atomic<bool> sent{false};
    app.frameFactory = [&](CVarnelGraphApp&) -> std::unique_ptr<QMainWindow> {
        auto frame = std::make_unique<FakeFrame>();
        QMainWindow* window = frame.get();
        QTimer::singleShot(0, window, [&, window] {
            sender = std::thread([&, window] {
                sent = SendFileList(first) && SendFileList(second);
                QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
            });
        });
        return frame;
    };
    EXPECT_EQ(app.Run(), 0);
    sender.join();
    EXPECT_TRUE(sent);
    EXPECT_EQ(loads, (std::vector<std::vector<QString>>{first, second}));
    EXPECT_EQ(app.GetMainWindow(), nullptr);
}

// The start-up with the program's main window and its own load dialog; the files the window's
// commands open and write are chosen by scripted file dialogs.
class MainWindowStartupTest : public StartupTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(InstallBuiltPrm());
        ASSERT_NO_FATAL_FAILURE(InstallBuilt(QStringLiteral("VarnelGraph.gdv")));
        app.frameFactory = &CMainFrame::Make;
        files.makeLoadDialog = AppFileManager().makeLoadDialog;  // the program's own
        // A failed load waits on its error list for the user: the list is closed and its rows
        // fail the test instead.
        QObject::connect(&errorListWatch, &QTimer::timeout, [] {
            auto* errors = qobject_cast<DlgLoadFilesError*>(QApplication::activeModalWidget());
            if (!errors)
                return;
            const PUListCtrl& list = errors->GetList();
            for (int row = 0; row < list.GetItemCount(); ++row) {
                const QStringList cells = {list.GetItemText(row, 0), list.GetItemText(row, 1), list.GetItemText(row, 2)};
                ADD_FAILURE() << "not loaded: " << cells.join(QStringLiteral(" | ")).toStdString();
            }
            errors->reject();
        });
        errorListWatch.start(100);
    }

    // Runs the start-up with the arguments: the main window shown and serving.
    void Start(const QStringList& arguments)
    {
        ASSERT_TRUE(app.InitInstance(arguments));
        frame = dynamic_cast<CMainFrame*>(app.GetMainWindow());
        ASSERT_TRUE(frame);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame, kDeadlineMs));
        EXPECT_EQ(GetAppServices(), static_cast<IAppServices*>(frame));
    }
    // A command as its item runs it, once the menus opened.
    void Run(unsigned int id)
    {
        for (QAction* top : frame->menuBar()->actions())
            Q_EMIT top->menu()->aboutToShow();
        QAction* action = frame->FindAction(id);
        ASSERT_TRUE(action) << id;
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
    }
    // The command's item chosen as a user does, by clicks through the menu bar.
    void Choose(unsigned int id)
    {
        const QAction* item = frame->FindAction(id);
        ASSERT_TRUE(item) << id;
        ASSERT_TRUE(testsupport::ChooseFromMenuBar(*frame->menuBar(), *item)) << id;
    }
    QString Caption() const { return frame->windowTitle(); }
    // The text of the File menu's top recent-file item once the menu opened; empty without one.
    QString TopRecentItemText() const
    {
        Q_EMIT frame->menuBar()->actions().value(0)->menu()->aboutToShow();
        const QAction* recent = frame->FindAction(MainCmd::kFileMruFirst);
        return recent ? recent->text() : QString();
    }
    // A maker of file dialogs that choose the path.
    static auto Choosing(const QString& path)
    {
        return [path] { return std::make_unique<appcoretest::ScriptedFileDialog>(std::vector<QString>{path}); };
    }
    // The open command's dialog chooses the file.
    void ChooseToOpen(const QString& path) { frame->GetCommands().makeOpenDialog = Choosing(path); }
    // The advanced-open window, when there is one.
    static QWidget* AdvancedOpenWindow()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->windowTitle() == QStringLiteral("条件を指定して開く"))
                return widget;
        return nullptr;
    }
    // Every row of the list, then the item of that text in the list's context menu.
    static void RunOnAllRows(QTreeView* list, const QString& item)
    {
        list->selectAll();
        RunFromContextMenu(list->viewport(), list->visualRect(list->model()->index(0, 1)).center(), item);
    }
    // The item of that text in the context menu of a right click at the widget's point.
    static void RunFromContextMenu(QWidget* widget, QPoint at, const QString& item)
    {
        RunWithModal<QMenu>([&] { testsupport::ClickAt(*widget, at, Qt::RightButton); }, [item](QMenu& menu) {
            for (QAction* action : menu.actions())
                if (action->text() == item)
                    menu.setActiveAction(action);
            PressKey(Qt::Key_Return);
        });
    }
    // Name, sample count and first time (ms) of each channel, in that order.
    std::vector<std::tuple<QString, std::uint32_t, std::int64_t>> OpenedChannels() const
    {
        std::vector<std::tuple<QString, std::uint32_t, std::int64_t>> opened;
        for (const auto& channel : state.channels)
            opened.emplace_back(channel->GetCh()->GetChName(), channel->GetCh()->GetCount(), channel->GetCh()->GetFirstTime());
        std::sort(opened.begin(), opened.end());
        return opened;
    }

    AppFileManager& files = app.GetState().fileManager;
    const AppModel& state = app.GetState();
    CMainFrame* frame = nullptr;
    QTimer errorListWatch;
};

// The program's own road: the start-up with a file of the command line, then the window's
// commands as their items run them, the close with its question and the exit; a second start-up
// reopens the saved graph document from the recent-file list.
TEST_F(MainWindowStartupTest, FromStartupToExit)
{
    const QDir folder(programDir.path());
    const QString quoted = appcoretest::WriteWaveKmx(folder, QStringLiteral("q\"u,o"));
    ASSERT_NO_FATAL_FAILURE(Start({quoted}));
    ASSERT_EQ(state.channels.size(), 1u);
    EXPECT_EQ(Caption(), QStringLiteral("q\"u,o.kmx - Varnel Graph"));
    EXPECT_TRUE(frame->GetView()->graph->isVisible());

    // A second file through the open dialog, taken back and done again.
    const QString store = appcoretest::WriteWaveKmx(folder, QStringLiteral("Store"));
    ChooseToOpen(store);
    Run(MainCmd::kFileOpen);
    ASSERT_EQ(state.channels.size(), 2u);
    Run(MainCmd::kUndo);
    EXPECT_EQ(state.channels.size(), 1u);
    Run(MainCmd::kRedo);
    ASSERT_EQ(state.channels.size(), 2u);

    // The CSV export under the channels' labels (name and tag), quoted.
    const QString csv = folder.filePath(QStringLiteral("export.csv"));
    files.makeCsvDialog = Choosing(csv);
    Run(MainCmd::kExportCsv);
    QFile exported(csv);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = exported.readAll().split('\n');
    ASSERT_GT(lines.size(), 3);
    EXPECT_TRUE(lines[1].endsWith(",\"q\"\"u,o Temp\",\"Store Temp\"\r")) << lines[1].toStdString();

    // Saved as a graph document, then the window closes without a question.
    const QString kmf = folder.filePath(QStringLiteral("plan.kmf"));
    files.makeSaveDialog = Choosing(kmf);
    Run(MainCmd::kFileSaveAs);
    ASSERT_TRUE(QFile::exists(kmf));
    EXPECT_EQ(Caption(), QStringLiteral("plan.kmf - Varnel Graph"));
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_TRUE(box.shown.empty());

    // The next start-up opens it from the recent-file list.
    ASSERT_NO_FATAL_FAILURE(Start({}));
    EXPECT_EQ(state.channels.size(), 0u);
    EXPECT_EQ(TopRecentItemText(), QStringLiteral("&1 ") + kmf);
    Run(MainCmd::kFileMruFirst);
    ASSERT_EQ(state.channels.size(), 2u);
    EXPECT_EQ(Caption(), QStringLiteral("plan.kmf - Varnel Graph"));

    // Changed, the window asks before it closes: Cancel keeps it, Yes saves in place and closes.
    QFile saved(kmf);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();
    ChooseToOpen(store);
    Run(MainCmd::kFileOpen);
    ASSERT_EQ(state.channels.size(), 3u);
    box.threeWayAnswer = IMessageBox::Cancel;
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    box.threeWayAnswer = IMessageBox::Yes;
    EXPECT_TRUE(frame->close());
    ASSERT_EQ(box.shown.size(), 2u);
    for (const auto& shown : box.shown) {
        EXPECT_EQ(shown.kind, appcoretest::RecordingMessageBox::kYesNoCancel);
        EXPECT_EQ(shown.text, QStringLiteral("グラフの変更を保存しますか？"));
    }
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_NE(saved.readAll(), before);

    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(app.GetMainWindow(), nullptr);
    EXPECT_NE(GetAppServices(), static_cast<IAppServices*>(frame));
}

// A FIFO named like a data file, typed into the Open window: the load refuses it as a file of no
// known kind without opening it (an open would wait for a writer for good) and lists it.
TEST_F(MainWindowStartupTest, AFifoTypedIntoTheOpenWindowIsRefused)
{
    const QString pipe = QDir(programDir.path()).filePath(QStringLiteral("pipe.kmx"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_NO_FATAL_FAILURE(Start({}));
    errorListWatch.stop();
    QStringList listed;
    testsupport::ModalDriver<QFileDialog> open({[&](QFileDialog& dialog) {
        // The keys go where the window system finds the focus: in the dialog's name field once it
        // is up.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isAncestorOf(QApplication::focusWidget()); }, kDeadlineMs));
        ASSERT_TRUE(testsupport::TypeText(pipe));
        ASSERT_TRUE(testsupport::PressKey(Qt::Key_Return));
    }});
    testsupport::ModalDriver<DlgLoadFilesError> errors({[&](DlgLoadFilesError& shown) {
        const PUListCtrl& list = shown.GetList();
        for (int row = 0; row < list.GetItemCount(); ++row)
            listed << list.GetItemText(row, 1) + u'|' + list.GetItemText(row, 2);
        shown.reject();
    }});
    {
        const Watchdog watchdog("an open of a FIFO");
        Run(MainCmd::kFileOpen);
        EXPECT_TRUE(open.Finish());
        EXPECT_TRUE(errors.Finish());
    }
    EXPECT_EQ(listed, QStringList{QStringLiteral("pipe.kmx|未対応のファイルです。(0)")});
    EXPECT_TRUE(state.channels.empty());
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(app.ExitInstance(), 0);
}

// The data-table pane over two recordings: both channels as columns, a channel taken out of the
// table and back by undo, the page shown in the graph as one step of the time axis, the options
// dialog from the main menu; the graph's band of the page.
TEST_F(MainWindowStartupTest, TheDataTableFollowsTheChannels)
{
    const QDir folder(programDir.path());
    const QString first = appcoretest::WriteWaveKmx(folder, QStringLiteral("VR-Store"));
    const QString second = appcoretest::WriteWaveKmx(folder, QStringLiteral("VR-Office"));
    ASSERT_NO_FATAL_FAILURE(Start({first, second}));
    ASSERT_EQ(state.channels.size(), 2u);
    WndDataTable& pane = *frame->GetDataTable();
    LCDataTable& list = *pane.GetList();
    frame->ShowDataTable();
    QApplication::processEvents();
    EXPECT_EQ(list.GetColumnCount(), 3);

    // The first channel selected in the channel table and taken out of the data table.
    auto* channelPane = dynamic_cast<WndChannel*>(frame->GetPane(CMainFrame::kPaneChannel));
    ASSERT_TRUE(channelPane);
    LCChTable& table = channelPane->GetList();
    table.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ASSERT_TRUE(table.OnCommand(LCChTable::IdShowDataTable));
    EXPECT_EQ(state.channels[0]->visibleDataTable, 0);
    EXPECT_EQ(list.GetColumnCount(), 2);
    Run(MainCmd::kUndo);
    EXPECT_EQ(list.GetColumnCount(), 3);

    const std::size_t steps = app.GetState().history.GetPosition();
    list.OnCommand(WndDataTable::kShowPageInGraph);
    EXPECT_EQ(app.GetState().history.GetPosition(), steps + 1);
    const auto axis = vngGraph::GraphStuff::GetDefaultXAxis(*frame->GetCurrentGraph());
    EXPECT_EQ(axis->GetScrollBar()->GetDisplayMin(), list.GetPageTimes().front());
    EXPECT_EQ(axis->GetScrollBar()->GetDisplayMax(), list.GetPageTimes().back());

    bool opened = false;
    pane.runSetup = [&](DlgDataTableSetup& dialog) {
        opened = true;
        dialog.Init();
        EXPECT_EQ(dialog.GetChannelList()->GetItemCount(), 2);
        return false;
    };
    Run(MainCmd::kDataTableSetup);
    EXPECT_TRUE(opened);

    pane.ToggleHighlightArea();
    EXPECT_TRUE(frame->GetGraphWindow()->highlightArea->IsVisible());
    EXPECT_EQ(frame->GetGraphWindow()->highlightArea->pageFirst, list.GetPageTimes().front());
    KeepPictureForReview(frame->grab().toImage(), "datatable-graph-band.png");
    pane.ToggleHighlightArea();
    // The page shown in the graph is the one unsaved step: undone, nothing is asked at the close.
    Run(MainCmd::kUndo);
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(app.ExitInstance(), 0);
}

// The property pane on the program's road: a channel's line double-clicked shows the channel in
// the pane; its colour and its decimal places changed through the grid's rows are one undo step
// each, undone and redone from the menu with the graph, the pane and the history following; the
// title and legend commands show the library's windows in the pane, the axis and shape commands
// open their selection dialogs over the main window.
TEST_F(MainWindowStartupTest, ThePropertyPaneFollowsTheGraph)
{
    const QDir folder(programDir.path());
    ASSERT_NO_FATAL_FAILURE(Start({appcoretest::WriteWaveKmx(folder, QStringLiteral("VR-Cellar"))}));
    ASSERT_EQ(state.channels.size(), 1u);
    WndProperty& pane = *frame->GetPropertyPane();
    EXPECT_EQ(pane.windowTitle(), QStringLiteral("プロパティ"));

    // The line double-clicked where the graph drew it.
    WndVarnelGraph& window = *frame->GetGraphWindow();
    window.repaint();
    const std::shared_ptr<AppCh> channel = state.channels[0];
    ASSERT_FALSE(channel->GetRuns().empty());
    const vngGraph::PlotPoint& sample = channel->GetRuns().front()[channel->GetRuns().front().size() / 2];
    const QPoint onLine(channel->GetOrigin().x + sample.x, channel->GetOrigin().y + sample.y);
    // The pointer rests on the line until the data pop-up has slid there, then double-clicks.
    testsupport::MoveTo(window, onLine + QPoint(1, 0));
    testsupport::MoveTo(window, onLine);
    ASSERT_TRUE(QTest::qWaitFor([] { return vngGraph::AnimationMovePoint::GetRunning() == nullptr; }, kDeadlineMs));
    testsupport::DoubleClickAt(window, onLine);
    EXPECT_EQ(pane.windowTitle(), QStringLiteral("プロパティ - チャンネル -"));
    PGCCh& grid = pane.GetChannelGrid();
    ASSERT_EQ(grid.channels, (std::vector{channel}));

    // The colour chosen and the decimal places typed in the grid: two steps.
    const std::size_t steps = state.history.GetPosition();
    const COLORREF oldColor = vngGraph::GChStuff::GetLineColor(channel.get());
    auto* color = dynamic_cast<vngMFC::PGPColor*>(grid.FindItemByData(2221));
    ASSERT_TRUE(color);
    color->SetColor(RGB(0, 128, 64));
    grid.OnPropertyChanged(color);
    auto* places = grid.FindItemByData(2225);
    ASSERT_TRUE(places);
    const int oldPlaces = channel->GetDecimalPlaces();
    grid.SetCurSel(places);
    ASSERT_TRUE(grid.EditItem(places));
    ASSERT_TRUE(places->GetInPlaceWnd());
    places->GetInPlaceWnd()->setText(QString::number(oldPlaces == 4 ? 5 : 4));
    ASSERT_TRUE(testsupport::FocusOn(*places->GetInPlaceWnd()));
    PressKey(Qt::Key_Return);
    const int newPlaces = oldPlaces == 4 ? 5 : 4;
    EXPECT_EQ(state.history.GetPosition(), steps + 2);
    EXPECT_EQ(vngGraph::GChStuff::GetLineColor(channel.get()), RGB(0, 128, 64));
    EXPECT_EQ(channel->GetDecimalPlaces(), newPlaces);
    // The legend's entry draws the channel's new colour, and its old one after the undo.
    const auto legendColor = [] {
        const auto& items = GetCurrentGraph()->GetLegend()->GetItems();
        return items.empty() ? COLORREF(-1) : items.front()->GetSymbol()->GetColor();
    };
    EXPECT_EQ(legendColor(), RGB(0, 128, 64));

    Run(MainCmd::kUndo);
    EXPECT_EQ(channel->GetDecimalPlaces(), oldPlaces);
    EXPECT_EQ(places->FormatProperty(), QString::number(oldPlaces));
    Run(MainCmd::kUndo);
    EXPECT_EQ(vngGraph::GChStuff::GetLineColor(channel.get()), oldColor);
    EXPECT_EQ(color->GetColor(), oldColor);
    EXPECT_EQ(legendColor(), oldColor);
    EXPECT_EQ(state.history.GetPosition(), steps);
    Run(MainCmd::kRedo);
    Run(MainCmd::kRedo);
    EXPECT_EQ(vngGraph::GChStuff::GetLineColor(channel.get()), RGB(0, 128, 64));
    EXPECT_EQ(channel->GetDecimalPlaces(), newPlaces);
    EXPECT_EQ(places->FormatProperty(), QString::number(newPlaces));
    EXPECT_EQ(color->GetColor(), RGB(0, 128, 64));
    EXPECT_EQ(state.history.GetPosition(), steps + 2);
    KeepPictureForReview(frame->grab().toImage(), QStringLiteral("property-pane-channel.png"));
    EXPECT_EQ(pane.windowTitle(), QStringLiteral("プロパティ - チャンネル -"));

    // The title and legend commands: the library's windows in the pane.
    Run(MainCmd::kGraphTitleProperty);
    ASSERT_TRUE(pane.GetCurrentObjectWindow());
    EXPECT_TRUE(pane.GetCurrentObjectWindow()->GetHwnd()->isVisible());
    EXPECT_NE(pane.windowTitle(), QStringLiteral("プロパティ - チャンネル -"));
    Run(MainCmd::kLegendProperty);
    ASSERT_TRUE(pane.GetCurrentObjectWindow());
    EXPECT_TRUE(pane.GetCurrentObjectWindow()->GetHwnd()->isVisible());

    // The selection dialogs, made once over the main window.
    Run(MainCmd::kAxisProperty);
    ASSERT_TRUE(frame->GetAxisSelection());
    EXPECT_TRUE(frame->GetAxisSelection()->isVisible());
    EXPECT_EQ(frame->GetAxisSelection()->parentWidget(), frame);
    EXPECT_EQ(frame->GetAxisSelection()->GetList().GetItemCount(), 2);
    Run(MainCmd::kShapeProperty);
    ASSERT_TRUE(frame->GetShapeSelection());
    EXPECT_TRUE(frame->GetShapeSelection()->isVisible());
    DlgSelectPropertyAxis* axisDialog = frame->GetAxisSelection();
    ASSERT_TRUE(testsupport::ClickOn(axisDialog->GetCloseButton()));
    EXPECT_FALSE(axisDialog->isVisible());
    Run(MainCmd::kAxisProperty);
    EXPECT_EQ(frame->GetAxisSelection(), axisDialog);
    EXPECT_TRUE(axisDialog->isVisible());

    EXPECT_TRUE(box.shown.empty());
    box.threeWayAnswer = IMessageBox::No;
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(app.ExitInstance(), 0);
}

// The options window on the program's road: the frame opens it over the main window with the installation document and the user's,
// whose values its pages hand to the samples; the window's size comes back at the next start-up,
// where a damaged user document is moved aside under another name, reported and left out.
TEST_F(MainWindowStartupTest, OpensTheOptionsWindowWithBothDocumentsAndKeepsItsSize)
{
    const QDir dataFolder(xdg.filePath(QStringLiteral("data/VARNEL CORPORATION/Varnel Graph")));
    ASSERT_TRUE(dataFolder.mkpath(QStringLiteral(".")));
    const auto writeUser = [&dataFolder](const QByteArray& text) {
        QFile file(dataFolder.filePath(QStringLiteral("User.gdv")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    writeUser("<?xml version=\"1.0\" encoding=\"UTF-8\"?><GDV version=\"3\"><GraphTitle><Font><Name>VR Mincho</Name>"
              "<Size>17</Size></Font></GraphTitle></GDV>");
    ASSERT_NO_FATAL_FAILURE(Start({}));
    for (QAction* top : frame->menuBar()->actions())
        Q_EMIT top->menu()->aboutToShow();
    EXPECT_TRUE(frame->FindAction(MainCmd::kOptions)->isEnabled());

    frame->Open(FramePart::DefaultValueWindow, 0);
    QPointer<QDialog> dialog = frame->findChild<QDialog*>(QStringLiteral("101"));
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(box.shown.empty());
    const auto title = vngGraph::WriteGdvGraphTitle(*frame->GetDefVal()->GetTitleSample());
    const XmlElement* font = title->FindChild(QStringLiteral("GraphTitle"))->FindChild(QStringLiteral("Font"));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->FindChild(QStringLiteral("Name"))->text, QStringLiteral("VR Mincho"));
    EXPECT_EQ(font->FindChild(QStringLiteral("Size"))->text, QStringLiteral("17"));
    KeepPictureForReview(dialog->grab().toImage(), QStringLiteral("options-window.png"));

    // Cancel hides it; opened again it is the same window, given the documents again.
    dialog->reject();
    EXPECT_FALSE(dialog->isVisible());
    frame->Open(FramePart::DefaultValueWindow, 0);
    EXPECT_TRUE(dialog->isVisible());
    dialog->resize(dialog->minimumSize() + QSize(40, 30));
    const QSize size = dialog->size();
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_TRUE(dialog.isNull());

    writeUser("<?xml version=\"1.0\" encoding=\"UTF-8\"?><GDV version=\"3\"><GraphTitle>");
    ASSERT_NO_FATAL_FAILURE(Start({}));
    const QStringList copies = dataFolder.entryList({QStringLiteral("User.gdv.*")}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_TRUE(box.shown[0].text.startsWith(QStringLiteral("ファイルの読み込みが失敗しました。(100)\n")
                                              + dataFolder.filePath(QStringLiteral("User.gdv"))))
        << box.shown[0].text.toStdString();
    EXPECT_TRUE(box.shown[0].text.contains(dataFolder.filePath(copies[0]))) << box.shown[0].text.toStdString();
    box.shown.clear();
    EXPECT_EQ(frame->findChild<QDialog*>(QStringLiteral("101")), nullptr);
    frame->Open(FramePart::DefaultValueWindow, 0);
    EXPECT_TRUE(box.shown.empty());
    dialog = frame->findChild<QDialog*>(QStringLiteral("101"));
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->size(), size);
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(app.ExitInstance(), 0);
}

// The options command as a user runs it: the text of the text boxes' defaults typed into its
// page, OK writes User.gdv and a text box made afterwards takes the text; a change cancelled
// writes nothing.
TEST_F(MainWindowStartupTest, TheOptionsCommandSetsTheTextBoxDefaultOnOkOnly)
{
    ASSERT_NO_FATAL_FAILURE(Start({}));
    const QString userPath = frame->GetDefVal()->GetUserGdvPath();
    EXPECT_FALSE(QFile::exists(userPath));
    // Opens the window, types the text into the text box's Overall page and presses the button.
    const auto setText = [this](const QString& text, int button) {
        ASSERT_NO_FATAL_FAILURE(Run(MainCmd::kOptions));
        auto* dialog = frame->findChild<QDialog*>(QStringLiteral("101"));
        ASSERT_TRUE(dialog && dialog->isVisible());
        auto* tree = dialog->findChild<QTreeWidget*>();
        ASSERT_TRUE(tree);
        const auto kinds = tree->findItems(QStringLiteral("図形（テキストボックス）"), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(kinds.size(), 1);
        tree->setCurrentItem(kinds[0]->child(0));
        QTreeView* grid = nullptr;
        for (QTreeView* view : dialog->findChildren<QTreeView*>())
            if (view != tree && view->isVisible())
                grid = view;
        ASSERT_TRUE(grid);
        const auto rows = grid->model()->match(grid->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("テキスト"));
        ASSERT_EQ(rows.size(), 1);
        const QPoint value = grid->visualRect(rows[0].siblingAtColumn(1)).center();
        testsupport::ClickAt(*grid->viewport(), value);
        QLineEdit* edit = grid->findChild<QLineEdit*>();
        if (!edit || !edit->isVisible()) {
            testsupport::ClickAt(*grid->viewport(), value);
            edit = grid->findChild<QLineEdit*>();
        }
        ASSERT_TRUE(edit && edit->isVisible());
        edit->setText(text);
        PressKey(Qt::Key_Return);
        QCoreApplication::processEvents();
        auto* pushed = dialog->findChild<QPushButton*>(QString::number(button));
        ASSERT_TRUE(pushed);
        ASSERT_TRUE(testsupport::ClickOn(*pushed));
        EXPECT_FALSE(dialog->isVisible());
    };
    WndVarnelGraph_Factory factory;
    ASSERT_NO_FATAL_FAILURE(setText(QStringLiteral("VR-12 入口"), 1));
    QByteArray document;
    ASSERT_EQ(ReadEncodedXmlFile(userPath, document), 0);
    EXPECT_TRUE(document.contains("<Text>VR-12 入口</Text>")) << document.constData();
    EXPECT_EQ(factory.CreateShapeTextBox()->GetText(), QStringLiteral("VR-12 入口"));
    QFile user(userPath);
    ASSERT_TRUE(user.open(QIODevice::ReadOnly));
    const QByteArray written = user.readAll();
    user.close();

    ASSERT_NO_FATAL_FAILURE(setText(QStringLiteral("VR-13 出口"), 2));
    ASSERT_TRUE(user.open(QIODevice::ReadOnly));
    EXPECT_EQ(user.readAll(), written);
    EXPECT_EQ(factory.CreateShapeTextBox()->GetText(), QStringLiteral("VR-12 入口"));
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(app.ExitInstance(), 0);
}

// The macros through the program's own road: the installation defaults switch them on, the
// macro menu lists the shipped samples, the moving average adds a channel the graph shows, and
// undo and redo take it away and back.
TEST_F(MainWindowStartupTest, TheMacroMenuRunsAShippedSample)
{
    const QDir built = QFileInfo(QStringLiteral(VG_PROGRAM_FILE)).dir();
    for (const QString& name : QDir(built.filePath(QStringLiteral("sample_macro"))).entryList(QDir::Files)) {
        QDir().mkpath(programDir.filePath(QStringLiteral("sample_macro")));
        ASSERT_TRUE(QFile::copy(built.filePath(QStringLiteral("sample_macro/") + name),
                                programDir.filePath(QStringLiteral("sample_macro/") + name)));
    }
    const QString wave = appcoretest::WriteWaveKmx(QDir(programDir.path()), QStringLiteral("Cellar"));
    ASSERT_NO_FATAL_FAILURE(Start({wave}));
    ASSERT_EQ(state.channels.size(), 1u);
    EXPECT_EQ(state.macrosEnabled, 1);

    QMenu* tools = frame->menuBar()->actions().value(4)->menu();
    Q_EMIT tools->aboutToShow();
    QAction* macroItem = nullptr;
    for (QAction* action : tools->actions())
        if (action->menu() && FindCommand(*action->menu(), MainCmd::kMacroFolder))
            macroItem = action;
    ASSERT_TRUE(macroItem);
    EXPECT_TRUE(macroItem->isVisible());
    Q_EMIT macroItem->menu()->aboutToShow();
    QMenu* samples = macroItem->menu()->actions().first()->menu();
    ASSERT_TRUE(samples);
    EXPECT_EQ(macroItem->menu()->actions().first()->text(), QStringLiteral("サンプル"));
    QStringList titles;
    for (QAction* action : samples->actions())
        titles << action->text();
    EXPECT_EQ(titles, (QStringList{"チャンネルの削除", "移動平均", "統計レポート", "露点温度"}));

    // A macro sees the channel table's selection.
    auto* channelPane = dynamic_cast<WndChannel*>(frame->GetPane(CMainFrame::kPaneChannel));
    ASSERT_TRUE(channelPane);
    channelPane->GetList().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(state.macroManager->GetCallbacks().IsChSelected(0));
    EXPECT_FALSE(state.macroManager->GetCallbacks().IsChSelected(1));

    Run(CommandId(samples->actions()[1]));
    ASSERT_EQ(state.channels.size(), 2u);
    EXPECT_EQ(state.channels[1]->name, QStringLiteral("Cellar Temp 移動平均(10)"));
    const auto graph = frame->GetView()->graph->GetGraph();
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->GetChannels()->GetCount(), 2u);
    EXPECT_TRUE(state.channels[1]->IsVisible());
    KeepPictureForReview(frame->grab().toImage(), QStringLiteral("macro-moving-average.png"));
    EXPECT_TRUE(box.shown.empty());

    Run(MainCmd::kUndo);
    EXPECT_EQ(state.channels.size(), 1u);
    EXPECT_EQ(graph->GetChannels()->GetCount(), 1u);
    Run(MainCmd::kRedo);
    EXPECT_EQ(state.channels.size(), 2u);
    EXPECT_EQ(graph->GetChannels()->GetCount(), 2u);
}

// The same road with names as users give them, Japanese text, blanks, quotes, commas and "&" in
// the folder and the files: a file of the command line named relative to the working folder, a
// file sent by another program of the user named relative to that program's, the recent-file list
// in the profile and in the File menu, the caption, the CSV export and the graph document saved
// as; the export reads back and the document reopens.
TEST_F(MainWindowStartupTest, JapaneseNamesFromStartupToExit)
{
    if (!FitsLocalServerAddress(FileListServer::ServerName()))
        GTEST_SKIP() << SocketPathTooLong(FileListServer::ServerName());
    ASSERT_TRUE(CanListenAt(FileListServer::ServerName()));
    const QDir folder(programDir.filePath(QStringLiteral("測定 データ")));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    const QString first = appcoretest::WriteWaveKmx(folder, QStringLiteral("倉庫A, \"1\""));
    const QString second = appcoretest::WriteWaveKmx(folder, QStringLiteral("棚 B&C, \"2\""));
    {
        const ScopedCurrentFolder current(programDir.path());
        ASSERT_TRUE(current.Entered());
        ASSERT_NO_FATAL_FAILURE(Start({QStringLiteral("測定 データ/倉庫A, \"1\".kmx")}));
    }
    ASSERT_EQ(state.channels.size(), 1u);
    EXPECT_EQ(Caption(), QStringLiteral("倉庫A, \"1\".kmx - Varnel Graph"));
    EXPECT_EQ(RecentFileList().GetPaths(), QStringList{first});

    // Another program of the user, working in the folder, sends the second file by its name.
    QProcess sender;
    sender.setWorkingDirectory(folder.path());
    sender.setProcessChannelMode(QProcess::ForwardedChannels);
    sender.start(QStringLiteral(VG_SEND_FILE_LIST_PROGRAM),
                 {FileListServer::ServerName(), QStringLiteral("棚 B&C, \"2\".kmx")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return sender.state() == QProcess::NotRunning; }, kDeadlineMs));
    EXPECT_EQ(sender.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sender.exitCode(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.channels.size() == 2; }, kDeadlineMs));
    EXPECT_EQ(RecentFileList().GetPaths(), (QStringList{second, first}));
    EXPECT_EQ(TopRecentItemText(), QStringLiteral("&1 ") + folder.path() + QStringLiteral("/棚 B&&C, \"2\".kmx"));

    // The export, in the code page of the files' Japanese systems, reads back line by line.
    const QString csv = folder.filePath(QStringLiteral("書き出し, \"表\".csv"));
    files.makeCsvDialog = Choosing(csv);
    Run(MainCmd::kExportCsv);
    QFile exported(csv);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QString text = QStringDecoder("windows-31j").decode(exported.readAll());
    qsizetype position = 0;
    std::vector<QStringList> rows;
    for (QStringList fields; position < text.size() && my::str::ParseCSV2(text, position, fields, u',');)
        rows.push_back(fields);
    EXPECT_EQ(position, text.size());
    ASSERT_EQ(rows.size(), 3u + 300u);  // the header lines, then one line per sample time
    EXPECT_EQ(rows[1].mid(2), (QStringList{QStringLiteral("倉庫A, \"1\" Temp"), QStringLiteral("棚 B&C, \"2\" Temp")}));
    EXPECT_TRUE(std::ranges::all_of(rows, [](const QStringList& row) { return row.size() == 4; }));

    // Saved as a graph document, reopened from the recent-file list by the next start-up.
    const QString kmf = folder.filePath(QStringLiteral("計画 \"案\", 1&2.kmf"));
    files.makeSaveDialog = Choosing(kmf);
    Run(MainCmd::kFileSaveAs);
    EXPECT_EQ(Caption(), QStringLiteral("計画 \"案\", 1&2.kmf - Varnel Graph"));
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(app.ExitInstance(), 0);

    ASSERT_NO_FATAL_FAILURE(Start({}));
    EXPECT_EQ(RecentFileList().GetPaths(), (QStringList{kmf, second, first}));
    EXPECT_EQ(TopRecentItemText(), QStringLiteral("&1 ") + folder.path() + QStringLiteral("/計画 \"案\", 1&&2.kmf"));
    Run(MainCmd::kFileMruFirst);
    ASSERT_EQ(state.channels.size(), 2u);
    EXPECT_EQ(state.channels[0]->GetName(), QStringLiteral("倉庫A, \"1\" Temp"));
    EXPECT_EQ(state.channels[1]->GetName(), QStringLiteral("棚 B&C, \"2\" Temp"));
    EXPECT_EQ(Caption(), QStringLiteral("計画 \"案\", 1&2.kmf - Varnel Graph"));
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_TRUE(box.shown.empty());
}

// The memo travels with the graph document: written by the program, it reopens in a fresh program,
// editable; typed and saved at once by the shortcut, it reopens again. A second document's memo
// opened meanwhile is a read-only tab that the undo of its load removes and the save merges under
// its path line, after which the saved document, opened again, finds its memo and adds no tab.
TEST_F(MainWindowStartupTest, TheMemoTravelsWithTheGraphDocument)
{
    const QDir folder(programDir.path());
    const QString recording = appcoretest::WriteWaveKmx(folder, QStringLiteral("Warehouse A"));
    const QString first = folder.filePath(QStringLiteral("first.kmf"));
    const QString second = folder.filePath(QStringLiteral("second.kmf"));
    const auto memo = [this] { return frame->GetMemo()->GetMainMemo(); };
    const auto tabs = [this] { return frame->GetMemo()->GetTabCtrl(); };
    const auto type = [&](const QString& text) {
        frame->ShowPane(MainCmd::kPaneMemo, true);
        ASSERT_TRUE(testsupport::FocusOn(*memo()));
        TypeText(text);
    };

    // Nothing loaded, nothing to write; two documents with their memos written.
    ASSERT_NO_FATAL_FAILURE(Start({}));
    EXPECT_TRUE(memo()->isReadOnly());
    ChooseToOpen(recording);
    Run(MainCmd::kFileOpen);
    ASSERT_FALSE(memo()->isReadOnly());
    for (const auto& [path, text] : {std::pair(second, "second memo"), std::pair(first, "first memo")}) {
        ASSERT_NO_FATAL_FAILURE(type(QString()));
        PressKey(Qt::Key_A, Qt::ControlModifier);
        TypeText(QString::fromUtf8(text));
        files.makeSaveDialog = Choosing(path);
        Run(MainCmd::kFileSaveAs);
    }
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(app.ExitInstance(), 0);

    ASSERT_NO_FATAL_FAILURE(Start({first}));
    EXPECT_EQ(memo()->GetText(), QStringLiteral("first memo"));
    EXPECT_FALSE(memo()->isReadOnly());
    memo()->moveCursor(QTextCursor::End);
    ASSERT_NO_FATAL_FAILURE(type(QString()));
    PressKey(Qt::Key_Return);
    TypeText(QStringLiteral("with"));
    frame->GetView()->setFocus();
    ASSERT_NO_FATAL_FAILURE(type(QStringLiteral(" a second line")));
    // Ctrl+Z and Ctrl+Y in the memo each step the application's history once.
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo()->GetText(), QStringLiteral("first memo\r\nwith"));
    PressKey(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(state.history.GetPosition(), 2u);
    PressKey(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_TRUE(box.shown.empty());

    ASSERT_NO_FATAL_FAILURE(Start({first}));
    const QString firstMemo = QStringLiteral("first memo\r\nwith a second line");
    EXPECT_EQ(memo()->GetText(), firstMemo);
    ChooseToOpen(second);
    Run(MainCmd::kFileOpen);
    ASSERT_EQ(tabs()->count(), 2);
    EXPECT_EQ(tabs()->tabText(0), QStringLiteral("メモ"));
    EXPECT_EQ(tabs()->tabText(1), QStringLiteral("second.kmf"));
    EXPECT_EQ(tabs()->tabToolTip(1), second);
    EXPECT_TRUE(frame->GetMemo()->GetMemo(1)->isReadOnly());
    EXPECT_EQ(frame->GetMemo()->GetMemo(1)->GetText(), QStringLiteral("second memo"));
    tabs()->setCurrentIndex(1);
    frame->ShowPane(MainCmd::kPaneMemo, true);
    KeepPictureForReview(frame->grab().toImage(), QStringLiteral("memo-two-tabs.png"));
    Run(MainCmd::kUndo);
    EXPECT_EQ(tabs()->count(), 1);
    Run(MainCmd::kRedo);
    EXPECT_EQ(tabs()->count(), 2);

    Run(MainCmd::kFileSave);
    EXPECT_EQ(tabs()->count(), 1);
    const QString merged = firstMemo + QStringLiteral("\r\n\r\n") + second + QStringLiteral("\r\nsecond memo");
    EXPECT_EQ(memo()->GetText(), merged);
    ChooseToOpen(first);
    Run(MainCmd::kFileOpen);
    EXPECT_EQ(tabs()->count(), 1);
    Run(MainCmd::kUndo);
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(app.ExitInstance(), 0);

    ASSERT_NO_FATAL_FAILURE(Start({first}));
    EXPECT_EQ(memo()->GetText(), merged);
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_TRUE(box.shown.empty());
}

// A memo change that waits for its pause counts for the close: the program asks before it closes
// the graph document.
TEST_F(MainWindowStartupTest, TheCloseAsksForAMemoJustTyped)
{
    ASSERT_NO_FATAL_FAILURE(Start({appcoretest::WriteWaveKmx(QDir(programDir.path()), QStringLiteral("Warehouse A"))}));
    files.makeSaveDialog = Choosing(programDir.filePath(QStringLiteral("plan.kmf")));
    Run(MainCmd::kFileSaveAs);
    EdMemo* memo = frame->GetMemo()->GetMainMemo();
    frame->ShowPane(MainCmd::kPaneMemo, true);
    ASSERT_TRUE(testsupport::FocusOn(*memo));
    TypeText(QStringLiteral("note"));
    box.threeWayAnswer = IMessageBox::Cancel;
    EXPECT_FALSE(frame->close());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].kind, RecordingMessageBox::kYesNoCancel);
}

TEST_F(StartupTest, OpensOneHttpSession)
{
    WinHttpHelper::Session* session = app.GetHttpSession();
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(session->IsOpen());
    EXPECT_EQ(app.GetHttpSession(), session);
    // Closed for new proxy settings, the same object opens again.
    app.CloseHttpSession();
    EXPECT_FALSE(session->IsOpen());
    EXPECT_EQ(app.GetHttpSession(), session);
    EXPECT_TRUE(session->IsOpen());
}

// The restart that forgets the workspace starts the program again only once its window closed.
TEST_F(StartupTest, RestartsOnlyAfterTheWindowClosed)
{
    InstallBuiltPrm();
    ASSERT_TRUE(app.InitInstance({}));
    lastFrame->closable = false;  // the user cancelled the save question
    app.RestartClearingWorkspace();
    EXPECT_TRUE(lastFrame->isVisible());
    app.ExitInstance();
    EXPECT_TRUE(started.isEmpty());

    ASSERT_TRUE(app.InitInstance({}));
    app.RestartClearingWorkspace();
    EXPECT_FALSE(lastFrame->isVisible());
    EXPECT_TRUE(started.isEmpty());  // not while this program still runs
    app.ExitInstance();
    EXPECT_EQ(started, (QStringList{app.programFile, QStringLiteral("REG=CLEAR_WORKSPACE")}));
}

// SIGTERM and SIGINT close the window as the user does: a refused close keeps the program running,
// an open modal window holds the close back until it is gone; after the exit both signals are
// handled as before. The signals go to the test's own process, which CTest runs for this test
// alone (OWN_PROCESS in CMakeLists.txt).
TEST_F(StartupTest, TerminationSignalsCloseTheWindow)
{
    InstallBuiltPrm();
    struct sigaction before {};
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &before), 0);
    const auto closed = [this] { return QTest::qWaitFor([this] { return !lastFrame->isVisible(); }, kDeadlineMs); };
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        ASSERT_TRUE(app.InitInstance({}));
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_TRUE(closed());
        EXPECT_EQ(app.ExitInstance(), 0);
    }

    ASSERT_TRUE(app.InitInstance({}));
    lastFrame->closable = false;  // the user cancelled the save question
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return lastFrame->closeEvents == 1; }, kDeadlineMs));
    EXPECT_TRUE(lastFrame->isVisible());

    lastFrame->closable = true;
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_TRUE(LetTimersTick(CVarnelGraphApp::kCloseRetryMs));
    EXPECT_EQ(lastFrame->closeEvents, 1);
    dialog.close();
    EXPECT_TRUE(closed());
    EXPECT_EQ(lastFrame->closeEvents, 2);
    app.ExitInstance();

    struct sigaction after {};
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

// A program that a second signal ends at once keeps what its windows write when they go, written
// under a modal window's event loop (where the signal reaches it) with every window left as it is:
// the window layout, the advanced-open window's settings and favorites, the options window's size,
// the property selection dialogs' placement and columns, the data-table search window's position
// and conditions, and the columns of the channel and axis-cursor lists.
TEST_F(MainWindowStartupTest, EndingAtOnceKeepsWhatTheWindowsWriteWhenTheyGo)
{
    ASSERT_NO_FATAL_FAILURE(Start({appcoretest::WriteWaveKmx(QDir(programDir.path()), QStringLiteral("VR-Cellar"))}));
    ASSERT_EQ(state.channels.size(), 1u);
    frame->resize(frame->size() - QSize(40, 30));
    frame->resizeDocks({frame->GetPane(CMainFrame::kPaneProperty)}, {340}, Qt::Horizontal);
    Run(MainCmd::kAdvancedOpen);
    QWidget* advancedOpen = AdvancedOpenWindow();
    ASSERT_TRUE(advancedOpen);
    advancedOpen->resize(760, 640);
    auto* favorites = advancedOpen->findChild<QTreeWidget*>(QStringLiteral("557"));
    ASSERT_TRUE(favorites);
    // The favorites page, chosen on the page bar.
    for (QAbstractButton* page : advancedOpen->findChildren<QAbstractButton*>())
        if (page->text() == QStringLiteral("お気に入り")) {
            ASSERT_TRUE(testsupport::ClickOn(*page));
        }
    ASSERT_TRUE(favorites->isVisible());
    RunFromContextMenu(favorites->viewport(), QPoint(5, 5), QStringLiteral("お気に入りの追加"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return favorites->topLevelItemCount() == 1; }, kDeadlineMs));
    // The search window first: the options window blocks the main window's windows.
    DlgDataTableFind* find = frame->GetDataTable()->GetFindDialog();
    find->show();
    find->move(find->pos() + QPoint(20, 10));
    ASSERT_TRUE(testsupport::ClickOn(*find->GetCheck(DlgDataTableFind::kMaximum)));
    frame->Open(FramePart::DefaultValueWindow, 0);
    auto* options = frame->findChild<QDialog*>(QStringLiteral("101"));
    ASSERT_TRUE(options);
    options->resize(options->minimumSize() + QSize(40, 30));

    // Widens the list's first column shown; the column layout as the list keeps it.
    const auto widen = [](PUListCtrl& list) {
        QHeaderView* header = list.header();
        int column = 0;
        while (header->isSectionHidden(column))
            ++column;
        header->resizeSection(column, header->sectionSize(column) + 33);
        std::vector<ColumnState> columns;
        list.GetColumnState(columns);
        return PUListCtrl::FormatColumnState(columns, true);
    };
    // Each value as the windows show it now: section, name, value.
    std::vector<std::tuple<QString, QString, QString>> kept;
    Run(MainCmd::kAxisProperty);
    Run(MainCmd::kShapeProperty);
    const std::pair<DlgSelectPropertyObject*, QString> selections[] = {
        {frame->GetAxisSelection(), QStringLiteral("Settings\\DlgSelectPropertyAxis")},
        {frame->GetShapeSelection(), QStringLiteral("Settings\\DlgSelectPropertyShape")}};
    for (const auto& [dialog, section] : selections) {
        ASSERT_TRUE(dialog) << section.toStdString();
        dialog->move(dialog->pos() + QPoint(30, 20));
        kept.emplace_back(section, QStringLiteral("column"), widen(dialog->GetList()));
        const QRect placed = dialog->geometry();
        for (const auto& [name, side] : {std::pair("left", placed.left()), std::pair("top", placed.top()),
                                         std::pair("right", placed.right() + 1), std::pair("bottom", placed.bottom() + 1)})
            kept.emplace_back(section, QString::fromLatin1(name), QString::number(side));
    }
    for (const int pane : {CMainFrame::kPaneChannel, CMainFrame::kPaneAxisCursor}) {
        auto* list = qobject_cast<VngListCtrl*>(frame->GetPane(pane)->widget());
        ASSERT_TRUE(list) << pane;
        kept.emplace_back(list->GetProfileSection(), QStringLiteral("LcColumns"), widen(*list));
    }
    const QString findSection = QStringLiteral("Settings\\DlgDataTableFind");
    kept.emplace_back(findSection, QStringLiteral("WndPos"),
                      QStringLiteral("%1,%2").arg(find->frameGeometry().left()).arg(find->frameGeometry().top()));
    kept.emplace_back(findSection, QStringLiteral("CkMaxValue"), QStringLiteral("1"));
    kept.emplace_back(QStringLiteral("Settings\\DefVal"), QStringLiteral("Setup"),
                      QStringLiteral("DlgWidth=%1\nDlgHeight=%2\n").arg(options->width()).arg(options->height()));
    const auto stored = [](const QString& section, const QString& name) {
        return vngApp::GetProfileString(section, name, QString());
    };
    for (const auto& [section, name, value] : kept)
        ASSERT_NE(stored(section, name), value) << section.toStdString() << ' ' << name.toStdString();
    // The window layout as the frame shows it now.
    const auto layoutKept = [this] {
        const QString workspace = QStringLiteral("Workspace");
        return vngApp::GetProfileBinary(workspace, QStringLiteral("State")) == frame->saveState()
               && vngApp::GetProfileBinary(workspace, QStringLiteral("Geometry")) == frame->saveGeometry();
    };
    ASSERT_FALSE(layoutKept());
    const QString advancedOpenProfile = app.GetDataFolder() + QStringLiteral("/AdvancedOpen.profile");
    const QString favoritesFile = app.GetDataFolder() + QStringLiteral("/AdvancedOpen.favorite");
    ASSERT_FALSE(QFile::exists(advancedOpenProfile));
    ASSERT_FALSE(QFile::exists(favoritesFile));

    QDialog modal(frame);
    QTimer::singleShot(0, &modal, [&] {
        Q_EMIT app.EndingOnSignal();
        modal.reject();
    });
    modal.exec();

    QFile profile(advancedOpenProfile);
    ASSERT_TRUE(profile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(profile.readAll().contains("DlgWidth=760\nDlgHeight=640\n"));
    QFile favoriteTree(favoritesFile);
    ASSERT_TRUE(favoriteTree.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(favoriteTree.readAll()).contains(favorites->topLevelItem(0)->text(0)));
    for (const auto& [section, name, value] : kept)
        EXPECT_EQ(stored(section, name), value) << section.toStdString() << ' ' << name.toStdString();
    EXPECT_TRUE(layoutKept());
    for (QWidget* window : std::initializer_list<QWidget*>{frame, advancedOpen, options, frame->GetAxisSelection(),
                                                           frame->GetShapeSelection(), find})
        EXPECT_TRUE(window->isVisible()) << window->windowTitle().toStdString();
}

// The start-up with the program's own main window, over the built start-up parameter and
// default-value files.
class ProgramWindowTest : public MainWindowStartupTest {
protected:
    // The program's window over a 1-minute recording, its graph laid out.
    void StartWithARecording()
    {
        const QString file = appcoretest::WriteWaveKmx(QDir(programDir.path()), QStringLiteral("Warehouse A"));
        ASSERT_NO_FATAL_FAILURE(Start({file}));
        ASSERT_EQ(state.channels.size(), 1u);
        window = frame->GetGraphWindow();
        ASSERT_TRUE(window);
        window->grab();
    }

    WndVarnelGraph* window = nullptr;
};

// Without a saved placement, and with one that lies on no present screen, the main window opens
// at about 80 % of the screen's available area (90 % of each side), centred, its panes in the
// default layout's size; a placement on a screen is kept.
TEST_F(ProgramWindowTest, TheWindowOpensAtAWorkingSizeWithoutAPlacementOnAScreen)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const auto expectFirstShowPlacement = [&](const CMainFrame& frame) {
        const QRect placed = frame.geometry();
        EXPECT_NEAR(double(placed.width()) / available.width(), 0.9, 0.005);
        EXPECT_NEAR(double(placed.height()) / available.height(), 0.9, 0.005);
        EXPECT_LE((placed.center() - available.center()).manhattanLength(), 2);
    };

    ASSERT_NO_FATAL_FAILURE(Start({}));
    expectFirstShowPlacement(*frame);
    // The side panes 300 wide, the bottom ones with their tabs 240 high.
    EXPECT_EQ(frame->GetPane(CMainFrame::kPaneProperty)->width(), 300);
    EXPECT_EQ(frame->GetStatusBar()->y() - frame->GetPane(CMainFrame::kPaneChannel)->y(), 240);
    KeepPictureForReview(frame->grab().toImage(), QStringLiteral("first-start.png"));

    frame->setGeometry(QRect(available.bottomRight() + QPoint(5000, 5000), QSize(640, 400)));
    EXPECT_TRUE(frame->close());
    app.ExitInstance();
    ASSERT_NO_FATAL_FAILURE(Start({}));
    expectFirstShowPlacement(*frame);

    const QRect kept(available.topLeft() + QPoint(40, 30), QSize(640, 400));
    frame->setGeometry(kept);
    EXPECT_TRUE(frame->close());
    app.ExitInstance();
    ASSERT_NO_FATAL_FAILURE(Start({}));
    EXPECT_EQ(frame->geometry(), kept);
}

// Panes floated and moved clear of the main window come back at the next start above it, as a
// window manager stacks a transient window shown after its parent: each pane's window shows only
// after the main window's, names the main window as its transient parent and stands where it was.
TEST_F(ProgramWindowTest, FloatingPanesComeBackAfterTheMainWindowShows)
{
    ASSERT_NO_FATAL_FAILURE(Start({}));
    const QPoint corner = QGuiApplication::primaryScreen()->availableGeometry().topLeft();
    const std::pair<int, QRect> floated[] = {
        {CMainFrame::kPaneChannel, QRect(corner + QPoint(40, 60), QSize(420, 220))},
        {CMainFrame::kPaneAxisCursor, QRect(corner + QPoint(300, 320), QSize(360, 200))}};
    for (const auto& [id, place] : floated) {
        DockPane* pane = frame->GetPane(id);
        pane->setFloating(true);
        pane->setGeometry(place);
        ASSERT_TRUE(pane->isVisible()) << id;
    }
    EXPECT_TRUE(frame->close());
    app.ExitInstance();

    // The order in which the program's windows show.
    class WindowShows : public QObject {
    public:
        WindowShows() { qApp->installEventFilter(this); }
        ~WindowShows() override { qApp->removeEventFilter(this); }
        std::vector<const QObject*> windows;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show && watched->isWindowType())
                windows.push_back(watched);
            return false;
        }
    } shows;
    ASSERT_NO_FATAL_FAILURE(Start({}));
    const auto shownAt = [&](const QWindow* window) {
        return std::find(shows.windows.begin(), shows.windows.end(), window) - shows.windows.begin();
    };
    const QWindow* main = frame->windowHandle();
    for (const auto& [id, place] : floated) {
        SCOPED_TRACE(id);
        DockPane* pane = frame->GetPane(id);
        ASSERT_TRUE(QTest::qWaitFor([pane] { return pane->isVisible(); }, kDeadlineMs));
        ASSERT_TRUE(pane->isFloating());
        const QWindow* window = pane->windowHandle();
        ASSERT_TRUE(window);
        EXPECT_GT(shownAt(window), shownAt(main));
        EXPECT_LT(shownAt(main), std::ssize(shows.windows));
        EXPECT_EQ(window->transientParent(), main);
        EXPECT_EQ(pane->geometry(), place);
    }
}

// The data pop-up's row shows the date and the time of day of the sample before its value.
TEST_F(ProgramWindowTest, TheDataPopupShowsTheTimeOfDay)
{
    ASSERT_NO_FATAL_FAILURE(StartWithARecording());
    // The pointer comes to rest at the centre, by a move of a pixel onto it.
    const QPoint centre = window->rect().center();
    testsupport::MoveTo(*window, centre + QPoint(1, 0));
    testsupport::MoveTo(*window, centre);
    const QImage picture = window->grab().toImage();

    const vngGraph::ShapeDataPopup& popup = *vngGraph::GlobalData::Instance();
    ASSERT_EQ(popup.GetEntries().size(), 1u);
    const vngGraph::ShapeDataPopup::Entry& entry = popup.GetEntries()[0];
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d")).match(entry.time).hasMatch()) << entry.time.toStdString();
    const auto& items = popup.GetDrawer()->GetItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].text, QStringList({entry.date, entry.time, entry.value, entry.unit}).join(u' '));
    KeepPictureForReview(picture, QStringLiteral("data-popup.png"));
}

// A zoom with the mouse goes into the command history, and the tool bar's Undo and Redo follow
// at once, as they do for a step taken outside the frame's commands.
TEST_F(ProgramWindowTest, TheToolBarsUndoFollowsAZoomWithTheMouse)
{
    ASSERT_NO_FATAL_FAILURE(StartWithARecording());
    QWidget* undo = frame->GetToolBar()->widgetForAction(frame->FindAction(MainCmd::kUndo));
    QWidget* redo = frame->GetToolBar()->widgetForAction(frame->FindAction(MainCmd::kRedo));
    ASSERT_TRUE(undo && redo);
    EXPECT_FALSE(undo->isEnabled());

    const QRect area = window->rect();
    const QPoint from(area.width() * 35 / 100, area.height() / 2);
    const QPoint to(area.width() * 60 / 100, area.height() * 55 / 100);
    testsupport::PressAt(*window, from);
    testsupport::MoveTo(*window, (from + to) / 2);
    testsupport::MoveTo(*window, to);
    testsupport::ReleaseAt(*window, to);
    ASSERT_EQ(app.GetState().history.GetCount(), 1u);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    app.GetState().Undo();
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
}

// A zoom with the mouse shows: in the X zoom mode a drag across the middle half of the plot of a
// recording long enough to be plotted in parts; the window then shows the zoomed graph.
TEST_F(ProgramWindowTest, AZoomWithTheMouseShows)
{
    const QString file = appcoretest::WriteWaveKmx(QDir(programDir.path()), QStringLiteral("Cold store"), 200000);
    ASSERT_NO_FATAL_FAILURE(Start({file}));
    window = frame->GetGraphWindow();
    ASSERT_TRUE(window);
    const std::shared_ptr<vngGraph::Graph> graph = window->GetGraph();
    const vngGraph::ScrollBar& time = *graph->GetAxes()->GetTimeXAxes().front()->GetScrollBar();
    const auto shown = [&] {
        using vngGraph::Glyph;
        return (graph->GetFlags() & (Glyph::FlagLayout | Glyph::FlagRedraw | Glyph::FlagRedrawPlot)) == 0;
    };
    ASSERT_TRUE(QTest::qWaitFor(shown, kDeadlineMs));
    const double span = time.GetDisplayMax() - time.GetDisplayMin();

    ASSERT_NO_FATAL_FAILURE(Run(MainCmd::kZoomX));
    const POINT origin = graph->GetFrame()->GetOrigin();
    const RECT plot = graph->GetFrame()->GetArea();
    const int y = origin.y + (plot.top + plot.bottom) / 2;
    const QPoint from(origin.x + plot.right / 4, y);
    const QPoint to(origin.x + plot.right * 3 / 4, y);
    testsupport::PressAt(*window, from);
    testsupport::MoveTo(*window, to);
    testsupport::ReleaseAt(*window, to);
    EXPECT_LT(time.GetDisplayMax() - time.GetDisplayMin(), span * 0.6);
    EXPECT_TRUE(QTest::qWaitFor(shown, kDeadlineMs));
}

// The window's rectangle of a glyph's area.
QRect WindowRect(const vngGraph::Glyph& glyph)
{
    POINT origin{0, 0};
    glyph.ToLocal(origin);
    const RECT a = glyph.GetArea();
    return QRect(QPoint(a.left - origin.x, a.top - origin.y), QPoint(a.right - origin.x - 1, a.bottom - origin.y - 1));
}

// The top-left corner of the first square of side `side` all in `colour`, or none.
std::optional<QPoint> SolidSquare(const QImage& picture, QRgb colour, int side)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    std::vector<int> tall(image.width(), 0);  // pixels of the colour up to this row, per column
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            tall[x] = image.pixel(x, y) == colour ? tall[x] + 1 : 0;
            run = tall[x] >= side ? run + 1 : 0;
            if (run == side)
                return QPoint(x - side + 1, y - side + 1);
        }
    }
    return std::nullopt;
}

// A graph of a temperature and a humidity channel, one Y axis each, at the sizes a user gets by
// dragging the window's edge down to the least the window allows, with the default panes and
// with all of them closed: the graph shows what it laid out, with no block of black (the
// off-screen layers' first colour and the plot frame's, which the graph paints only in lines and
// text) and the Y axes' units apart.
TEST_F(ProgramWindowTest, TheGraphShowsWhatItLaidOutAtEverySize)
{
    KmxFixtures::Doc doc;
    doc.chs = {KmxFixtures::CelsiusCh("5A2C0001", 1, 1'704'067'200, 60, {1200, 1210, 1250, 1300}),
               KmxFixtures::CelsiusCh("5A2C0001", 2, 1'704'067'200, 60, {1400, 1500, 1600, 1550})};
    doc.chs[0].Set("name", "Lab").Attrs("name", " tag=\"Temp\"");
    doc.chs[1].Set("name", "Lab").Attrs("name", " tag=\"Humid\"").Set("type", "208");
    const QString path = programDir.filePath(QStringLiteral("lab.kmx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(doc.Xml()));
    file.close();
    ASSERT_NO_FATAL_FAILURE(Start({path}));
    window = frame->GetGraphWindow();
    ASSERT_TRUE(window);
    const vngGraph::GraphAxes::AxisList axes = vngGraph::GraphStuff::GetYAxes(*window->GetGraph());
    ASSERT_EQ(axes.size(), 2u);

    // Narrower, then lower, step by step; asked for 1 pixel, the window takes the least it allows.
    const struct {
        bool panes;
        QSize asked;
    } cases[] = {
        {true, {1000, 720}}, {true, {700, 720}},  {true, {500, 720}},  {true, {400, 720}},  {true, {300, 720}},
        {true, {1, 720}},    {true, {1, 500}},    {true, {1, 1}},      {false, {500, 720}}, {false, {200, 720}},
        {false, {100, 720}}, {false, {1, 720}},   {false, {1, 400}},   {false, {1, 200}},   {false, {1, 1}},
    };
    for (const auto& c : cases) {
        if (!c.panes && frame->GetPane(CMainFrame::kPaneChannel)->isVisible()) {
            for (const unsigned int pane : {MainCmd::kPaneChannel, MainCmd::kPaneAxisCursor, MainCmd::kPaneDataTable,
                                            MainCmd::kPaneMemo, MainCmd::kPaneProperty}) {
                ASSERT_NO_FATAL_FAILURE(Run(pane));
            }
        }
        frame->resize(c.asked);
        QCoreApplication::processEvents();
        const QString name = QStringLiteral("%1x%2%3")
                                 .arg(frame->width())
                                 .arg(frame->height())
                                 .arg(c.panes ? "" : "-panes-closed");
        SCOPED_TRACE(QStringLiteral("%1, the graph %2x%3").arg(name).arg(window->width()).arg(window->height()).toStdString());
        const QImage picture = window->grab().toImage();
        KeepPictureForReview(frame->grab().toImage(), QStringLiteral("graph-at-every-size-%1.png").arg(name));
        KeepPictureForReview(picture, QStringLiteral("graph-at-every-size-%1-graph.png").arg(name));

        if (const std::optional<QPoint> block = SolidSquare(picture, qRgb(0, 0, 0), 6))
            ADD_FAILURE() << "a black block at " << block->x() << ", " << block->y();
        const QRect left = WindowRect(*axes[0]->GetUnit());
        const QRect right = WindowRect(*axes[1]->GetUnit());
        EXPECT_FALSE(left.intersects(right)) << "units at " << left.x() << ".." << left.right() << " and "
                                             << right.x() << ".." << right.right();
    }
}

// Qt's own dialogs and buttons speak the program's language: the save question with the program's
// Yes and No, the file dialog's buttons in Qt's Japanese translation.
TEST_F(ProgramWindowTest, TheSaveQuestionAndTheFileDialogSpeakJapanese)
{
    ASSERT_NO_FATAL_FAILURE(Start({}));
    const auto buttonTexts = [](const QList<QAbstractButton*>& buttons) {
        QStringList texts;
        for (const QAbstractButton* button : buttons)
            texts << button->text();
        texts.sort();
        return texts;
    };

    QStringList texts;
    RunWithModal<QMessageBox>(
        [&] {
            EXPECT_EQ(DlgMessageBox().AskYesNoCancel(app.GetAppTitle(), app.LoadResString(CMainFrame::kModifiedQuestion),
                                                     frame),
                      IMessageBox::No);
        },
        [&](QMessageBox& box) {
            texts = buttonTexts(box.buttons());
            KeepPictureForReview(box.grab().toImage(), QStringLiteral("save-question.png"));
            ASSERT_TRUE(testsupport::ClickOn(*box.button(QMessageBox::No)));
        });
    QStringList expected{QStringLiteral("はい"), QStringLiteral("いいえ"), QStringLiteral("キャンセル")};
    expected.sort();
    EXPECT_EQ(texts, expected);

    texts.clear();
    FileUIResult result;
    RunWithModal<QFileDialog>([&] { EXPECT_EQ(FileUILoadFile().Show(result), 0); }, [&](QFileDialog& dialog) {
        const auto* buttons = dialog.findChild<QDialogButtonBox*>();
        ASSERT_TRUE(buttons);
        texts = buttonTexts(buttons->buttons());
        KeepPictureForReview(dialog.grab().toImage(), QStringLiteral("file-dialog.png"));
        dialog.reject();
    });
    EXPECT_TRUE(texts.contains(QStringLiteral("キャンセル"))) << texts.join(u',').toStdString();
}

// The channel pane's table and the axis-cursor list in the program's window: the channels of the
// command line; the Edit menu's channel commands act on the table's selection, each one undo step,
// and the table follows every step.
TEST_F(MainWindowStartupTest, TheChannelTableDrivesTheChannelCommands)
{
    const QDir folder(programDir.path());
    // One logger channel recorded in two parts, the second after the first.
    const QString morning = appcoretest::WriteWaveKmx(folder, QStringLiteral("Morning"), 300, 1600000000);
    const QString evening = appcoretest::WriteWaveKmx(folder, QStringLiteral("Evening"), 300, 1600000000 + 300 * 60);
    ASSERT_NO_FATAL_FAILURE(Start({morning, evening}));
    ASSERT_EQ(state.channels.size(), 2u);
    auto* channelPane = dynamic_cast<WndChannel*>(frame->GetPane(CMainFrame::kPaneChannel));
    ASSERT_TRUE(channelPane);
    LCChTable& table = channelPane->GetList();
    const auto names = [&table] {
        QStringList texts;
        for (int row = 0; row < table.GetItemCount(); ++row)
            texts << table.GetItemText(row, 3);
        return texts;
    };
    EXPECT_EQ(names(), QStringList({"Morning Temp", "Evening Temp"}));
    KeepPictureForReview(frame->grab().toImage(), QStringLiteral("channel-pane.png"));

    // The merge and delete items follow the table's selection.
    const auto enabled = [this](unsigned int id) {
        for (QAction* top : frame->menuBar()->actions())
            Q_EMIT top->menu()->aboutToShow();
        return frame->FindAction(id)->isEnabled();
    };
    for (unsigned int id : {MainCmd::kMergeDeleteSources, MainCmd::kMergeKeepSources, MainCmd::kDeleteChannels})
        EXPECT_FALSE(enabled(id)) << id;
    table.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
    for (unsigned int id : {MainCmd::kMergeDeleteSources, MainCmd::kMergeKeepSources, MainCmd::kDeleteChannels})
        EXPECT_TRUE(enabled(id)) << id;

    // A merge from the menu is one step; its undo gives the table both channels back.
    const std::size_t steps = state.history.GetCount();
    Run(MainCmd::kMergeDeleteSources);
    EXPECT_EQ(state.history.GetCount(), steps + 1);
    EXPECT_EQ(names(), QStringList({"Morning Temp"}));
    EXPECT_EQ(table.GetItemText(0, 5), QStringLiteral("600"));
    Run(MainCmd::kUndo);
    EXPECT_EQ(names(), QStringList({"Morning Temp", "Evening Temp"}));

    // Delete from the menu asks first, as the Delete key does, and is undone.
    Run(MainCmd::kSelectAllChannels);
    EXPECT_EQ(table.GetSelectedChannels(), (std::vector<int>{0, 1}));
    box.answer = true;
    Run(MainCmd::kDeleteChannels);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].kind, IMessageBox::Confirm);
    EXPECT_EQ(box.shown[0].text, QStringLiteral("チャンネルを削除しますか？"));
    EXPECT_EQ(table.GetItemCount(), 0);
    Run(MainCmd::kUndo);
    EXPECT_EQ(names(), QStringList({"Morning Temp", "Evening Temp"}));

    // The axis-cursor pane, shown, lists the channels with their values between the cursors.
    auto* cursorPane = dynamic_cast<WndAxisCursor*>(frame->GetPane(CMainFrame::kPaneAxisCursor));
    ASSERT_TRUE(cursorPane);
    cursorPane->raise();
    EXPECT_TRUE(QTest::qWaitFor([&] { return cursorPane->GetList().GetItemCount() == 2; }, kDeadlineMs))
        << cursorPane->GetList().GetItemCount();
    EXPECT_EQ(cursorPane->GetList().GetItemText(0, LCAxisCursor::ColumnName), QStringLiteral("Morning Temp"));
    KeepPictureForReview(frame->grab().toImage(), QStringLiteral("axis-cursor-pane.png"));
}

// The axis-cursor pane, floated beside the channel pane, lists what the graph holds while a
// channel is hidden and shown again from the channel table, and after each undo and redo: the
// values and statistics between the graph's cursors for each channel shown, none for a hidden
// one. The later channel reaches past the other: hiding it narrows the time axis, whose cursors
// then stand at the ends of its range.
TEST_F(MainWindowStartupTest, TheAxisCursorListFollowsAChannelShownOrHidden)
{
    const QDir folder(programDir.path());
    const QString shelf = appcoretest::WriteWaveKmx(folder, QStringLiteral("VR-Shelf"), 300, 1600000000);
    const QString door = appcoretest::WriteWaveKmx(folder, QStringLiteral("VR-Door"), 100, 1600000000 + 250 * 60);
    ASSERT_NO_FATAL_FAILURE(Start({shelf, door}));
    ASSERT_EQ(state.channels.size(), 2u);
    auto* channelPane = dynamic_cast<WndChannel*>(frame->GetPane(CMainFrame::kPaneChannel));
    auto* cursorPane = dynamic_cast<WndAxisCursor*>(frame->GetPane(CMainFrame::kPaneAxisCursor));
    ASSERT_TRUE(channelPane && cursorPane);
    cursorPane->setFloating(true);
    cursorPane->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return channelPane->isVisible() && cursorPane->isVisible(); }, kDeadlineMs));
    LCChTable& table = channelPane->GetList();
    const LCAxisCursor& list = cursorPane->GetList();

    const auto cursor = vngGraph::GraphStuff::GetDefaultXAxis(*frame->GetCurrentGraph())->GetAxisCursor();
    const double first = state.channels[0]->GetTimeMin();
    ExecuteCmd(true, std::make_shared<McrAxisCursorSetValue>(cursor, first + 3000, first + 16000));

    // Each row as "name: maximum minimum average value A value B duration".
    constexpr int kColumns[] = {LCAxisCursor::ColumnMaximum, LCAxisCursor::ColumnMinimum,
                                LCAxisCursor::ColumnAverage, LCAxisCursor::ColumnValueA,
                                LCAxisCursor::ColumnValueB,  LCAxisCursor::ColumnDuration};
    const auto listed = [&] {
        QStringList rows;
        for (int row = 0; row < list.GetItemCount(); ++row) {
            QStringList cells;
            for (const int column : kColumns)
                cells << list.GetItemText(row, column);
            rows << list.GetItemText(row, LCAxisCursor::ColumnName) + QStringLiteral(": ") + cells.join(u' ');
        }
        return rows;
    };
    using StatText = QString (*)(const ChStatistics&);
    constexpr StatText kTexts[] = {StatMaximumText, StatMinimumText, StatAverageText,
                                   StatValueAText,  StatValueBText,  StatDurationText};
    const auto held = [&] {
        QStringList rows;
        for (const std::shared_ptr<AppCh>& channel : state.channels) {
            const ChStatistics statistics(channel.get(), cursor->GetCursor1(), cursor->GetCursor2());
            QStringList cells;
            for (const StatText text : kTexts)
                cells << (channel->IsVisible() ? text(statistics) : QString());
            rows << channel->name + QStringLiteral(": ") + cells.join(u' ');
        }
        return rows;
    };
    ASSERT_EQ(listed(), held());

    const auto doorAt = [&] {
        return table.visualRect(table.model()->index(1, 3)).center();
    };
    ASSERT_EQ(table.GetItemText(1, 3), QStringLiteral("VR-Door Temp"));
    // Ctrl+Z or Ctrl+Y in the channel table.
    const auto undoRedo = [&](Qt::Key key) {
        return [&table, key] {
            ASSERT_TRUE(testsupport::FocusOn(table));
            PressKey(key, Qt::ControlModifier);
        };
    };
    const struct {
        const char* step;
        std::function<void()> run;
        bool doorShown;
    } steps[] = {
        {"hidden from the context menu",
         [&] {
             testsupport::ClickAt(*table.viewport(), doorAt());
             RunFromContextMenu(table.viewport(), doorAt(), QStringLiteral("グラフ表示する"));
         },
         false},
        {"undone", undoRedo(Qt::Key_Z), true},
        {"redone", undoRedo(Qt::Key_Y), false},
        // The graph's mark at the start of the row.
        {"shown by a double click", [&] { testsupport::DoubleClickAt(*table.viewport(), QPoint(5, doorAt().y())); },
         true},
        {"undone", undoRedo(Qt::Key_Z), false},
        {"redone", undoRedo(Qt::Key_Y), true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        step.run();
        ASSERT_EQ(state.channels[1]->IsVisible(), step.doorShown);
        EXPECT_EQ(listed(), held());
    }
}

// After 新規作成, chosen from the menu and answered はい, recordings opened through the Open window
// come in as at a fresh start whatever the document before did with the time axis (a zoom and moved
// cursors, a range of its own): its automatic range, whole and shown range and cursors, and the
// axis-cursor list that reads them, a row a channel, read with its tab clicked in front of the
// channel table's. The axis keeps the title the user gave it.
TEST_F(MainWindowStartupTest, RecordingsOpenedAfterNewComeInAsAtAFreshStart)
{
    const QDir folder(programDir.path());
    // 2024-05-14 07:10 in Tokyo; the other days 2021-11-02 14:00 and 2024-03-20 09:30.
    const QString pantry = appcoretest::WriteWaveKmx(folder, QStringLiteral("VR-Pantry"), 60, 1715638200);
    const std::vector<QString> otherDays{appcoretest::WriteWaveKmx(folder, QStringLiteral("VR-Attic"), 90, 1635829200),
                                         appcoretest::WriteWaveKmx(folder, QStringLiteral("VR-Garage"), 90, 1710894600)};
    const auto open = [&](const std::vector<QString>& paths) {
        frame->GetCommands().makeOpenDialog = [paths] {
            return std::make_unique<appcoretest::ScriptedFileDialog>(paths);
        };
        Choose(MainCmd::kFileOpen);
    };
    const auto timeAxis = [&] { return vngGraph::GraphStuff::GetDefaultXAxis(*frame->GetCurrentGraph()); };
    // What decides the time axis's range, then every cell of the axis-cursor list.
    const auto shown = [&] {
        const std::shared_ptr<vngGraph::Axis> axis = timeAxis();
        const vngGraph::ScrollBar& bar = *axis->GetScrollBar();
        const vngGraph::AxisCursor& cursor = *axis->GetAxisCursor();
        const auto pair = [](const char* what, double a, double b) {
            return QStringLiteral("%1 %2 %3").arg(QLatin1String(what)).arg(a, 0, 'f', 3).arg(b, 0, 'f', 3);
        };
        QStringList lines{QStringLiteral("automatic range %1").arg(axis->GetAutoRange()),
                          pair("range", bar.GetRangeMin(), bar.GetRangeMax()),
                          pair("shown", bar.GetDisplayMin(), bar.GetDisplayMax()),
                          pair("cursors", cursor.GetCursor1(), cursor.GetCursor2())};
        auto* pane = dynamic_cast<WndAxisCursor*>(frame->GetPane(CMainFrame::kPaneAxisCursor));
        EXPECT_TRUE(testsupport::ClickPaneTab(*pane));
        const LCAxisCursor& list = pane->GetList();
        EXPECT_EQ(list.GetItemCount(), int(state.channels.size()));
        for (int row = 0; row < list.GetItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < LCAxisCursor::kColumnCount; ++column)
                cells << list.GetItemText(row, column);
            lines << cells.join(u'|');
        }
        return lines;
    };

    ASSERT_NO_FATAL_FAILURE(Start({}));
    open(otherDays);
    ASSERT_EQ(state.channels.size(), 2u);
    const QStringList fresh = shown();
    EXPECT_EQ(fresh[0], QStringLiteral("automatic range 1"));
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(app.ExitInstance(), 0);

    ASSERT_NO_FATAL_FAILURE(Start({}));
    // 新規作成 from the File menu; the question answered by a click on はい.
    const auto newDocument = [&] {
        DlgMessageBox question;
        InstallMessageBox(&question);
        testsupport::ModalDriver<DlgMessage> yes(
            {[](DlgMessage& asked) { ASSERT_TRUE(testsupport::ClickOn(*asked.Button1())); }});
        Choose(MainCmd::kFileNew);
        EXPECT_TRUE(yes.Finish());
        InstallMessageBox(&box);
        EXPECT_TRUE(state.channels.empty());
    };
    const QString title = QStringLiteral("VR 記録時刻");
    const struct {
        const char* name;
        std::function<void(const std::shared_ptr<vngGraph::Axis>&, double first)> change;
    } rows[] = {
        {"a zoom and moved cursors",
         [](const std::shared_ptr<vngGraph::Axis>& axis, double first) {
             ExecuteCmd(true, std::make_shared<McrAxisSetDisplayRange>(axis, first + 600, first + 1800));
             ExecuteCmd(true, std::make_shared<McrAxisCursorSetValue>(axis->GetAxisCursor(), first + 900, first + 1500));
         }},
        {"a range of its own, 07:13 - 07:54",
         [](const std::shared_ptr<vngGraph::Axis>& axis, double first) {
             ExecuteCmd(true, std::make_shared<McrAxisChangeProperty>(std::vector<std::shared_ptr<Cmd>>{
                                  vngGraph::AxisStuff::CreateAxisCmdSetAutoRange(0, axis),
                                  vngGraph::AxisStuff::CreateAxisCmdSetAxisRange(axis, first + 180, first + 2640)}));
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        open({pantry});
        ASSERT_EQ(state.channels.size(), 1u);
        ExecuteCmd(true, std::make_shared<McrAxisChangeProperty>(
                             vngGraph::AxisStuff::CreateAxisCmdSetTitleText(title, timeAxis()), 1));
        row.change(timeAxis(), state.channels[0]->GetTimeMin());
        ASSERT_NO_FATAL_FAILURE(newDocument());

        open(otherDays);
        ASSERT_EQ(state.channels.size(), 2u);
        EXPECT_EQ(shown(), fresh);
        EXPECT_EQ(vngGraph::AxisStuff::GetTitleText(timeAxis()), title);
        ASSERT_NO_FATAL_FAILURE(newDocument());
    }
    EXPECT_TRUE(frame->close());
}

// The cold room's later shelf channel lies inside the time that the door channel spans: hidden
// and shown again from the channel list's context menu, the time axis keeps its range, and the
// cursors A and B stay where they were set, through the undo too. The graph saved and opened
// again, hiding and showing the channel and undoing both leave it unchanged: the caption without
// "*", nothing left to undo, the cursors of the file.
TEST_F(MainWindowStartupTest, ShowingOrHidingAChannelInsideTheTimeRangeKeepsTheCursors)
{
    const QString kmf = QDir(programDir.path()).filePath(QStringLiteral("cold-room.kmf"));
    // The time axis' range, shown range and cursors.
    const auto view = [&] {
        const auto axis = vngGraph::GraphStuff::GetDefaultXAxis(*frame->GetCurrentGraph());
        const auto bar = axis->GetScrollBar();
        const auto cursor = axis->GetAxisCursor();
        QStringList times;
        for (const double time : {bar->GetRangeMin(), bar->GetRangeMax(), bar->GetDisplayMin(), bar->GetDisplayMax(),
                                  cursor->GetCursor1(), cursor->GetCursor2()})
            times << QString::number(time, 'f', 3);
        return times;
    };
    const auto table = [&]() -> LCChTable& {
        return dynamic_cast<WndChannel&>(*frame->GetPane(CMainFrame::kPaneChannel)).GetList();
    };
    const auto laterShown = [&] { return state.channels[2]->IsVisible(); };
    const auto showOrHide = [&] {
        const QPoint at = table().visualRect(table().model()->index(2, 3)).center();
        testsupport::ClickAt(*table().viewport(), at);
        RunFromContextMenu(table().viewport(), at, QStringLiteral("グラフ表示する"));
    };
    const auto undo = [&] {
        ASSERT_TRUE(testsupport::FocusOn(table()));
        PressKey(Qt::Key_Z, Qt::ControlModifier);
    };
    const auto undoable = [&] {
        for (QAction* top : frame->menuBar()->actions())
            Q_EMIT top->menu()->aboutToShow();
        return frame->FindAction(MainCmd::kUndo)->isEnabled();
    };

    ASSERT_NO_FATAL_FAILURE(Start({QStringLiteral(VG_TEST_DATA "/kmx/cold-room.kmx")}));
    ASSERT_EQ(state.channels.size(), 3u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return table().isVisible(); }, kDeadlineMs));
    ASSERT_EQ(table().GetItemText(2, 3), QStringLiteral("Shelf later Temp"));
    const double first = state.channels[0]->GetTimeMin();  // 07:13:20
    const auto axis = vngGraph::GraphStuff::GetDefaultXAxis(*frame->GetCurrentGraph());
    ExecuteCmd(true, std::make_shared<McrAxisCursorSetValue>(axis->GetAxisCursor(), first + 657, first + 1792));
    const QStringList set = view();
    ASSERT_EQ(set.mid(4), (QStringList{QString::number(first + 657, 'f', 3), QString::number(first + 1792, 'f', 3)}));

    showOrHide();
    ASSERT_FALSE(laterShown());
    EXPECT_EQ(view(), set) << "hidden";
    undo();
    ASSERT_TRUE(laterShown());
    EXPECT_EQ(view(), set) << "undone";

    files.makeSaveDialog = Choosing(kmf);
    Run(MainCmd::kFileSaveAs);
    ASSERT_TRUE(frame->close());
    ASSERT_EQ(app.ExitInstance(), 0);
    ASSERT_NO_FATAL_FAILURE(Start({kmf}));
    ASSERT_EQ(state.channels.size(), 3u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return table().isVisible(); }, kDeadlineMs));
    ASSERT_EQ(view(), set) << "opened";
    ASSERT_EQ(Caption(), QStringLiteral("cold-room.kmf - Varnel Graph"));

    showOrHide();
    ASSERT_FALSE(laterShown());
    EXPECT_EQ(Caption(), QStringLiteral("cold-room.kmf* - Varnel Graph"));
    showOrHide();
    ASSERT_TRUE(laterShown());
    EXPECT_EQ(view(), set) << "hidden and shown";
    undo();
    ASSERT_FALSE(laterShown());
    undo();
    ASSERT_TRUE(laterShown());
    EXPECT_EQ(Caption(), QStringLiteral("cold-room.kmf - Varnel Graph"));
    EXPECT_FALSE(undoable());
    EXPECT_EQ(view(), set) << "both undone";
    EXPECT_TRUE(box.shown.empty());
}

// The table's time-offset command: +90 s on the selected channel as one step, undone.
TEST_F(MainWindowStartupTest, TheTimeOffsetDialogShiftsTheTablesSelection)
{
    const QDir folder(programDir.path());
    ASSERT_NO_FATAL_FAILURE(Start({appcoretest::WriteWaveKmx(folder, QStringLiteral("Morning")),
                                   appcoretest::WriteWaveKmx(folder, QStringLiteral("Evening"))}));
    ASSERT_EQ(state.channels.size(), 2u);
    auto* channelPane = dynamic_cast<WndChannel*>(frame->GetPane(CMainFrame::kPaneChannel));
    ASSERT_TRUE(channelPane);
    LCChTable& table = channelPane->GetList();
    table.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    const double first[] = {state.channels[0]->GetTimeMin(), state.channels[1]->GetTimeMin()};
    const std::size_t steps = state.history.GetCount();

    RunWithModal<OffsetTimeSetupDlg>([&] { EXPECT_TRUE(table.OnCommand(LCChTable::IdTimeOffset)); },
                                     [](OffsetTimeSetupDlg& dialog) {
                                         EXPECT_FALSE(dialog.GetList().GetCheck(0));
                                         EXPECT_TRUE(dialog.GetList().GetCheck(1));
                                         auto* amount = dialog.findChild<QLineEdit*>(QString::number(OffsetTimeSetupDlg::IdAmount));
                                         amount->selectAll();
                                         amount->insert(QStringLiteral("90"));
                                         auto* forward = dialog.findChild<QPushButton*>(QString::number(OffsetTimeSetupDlg::IdForward));
                                         ASSERT_TRUE(testsupport::ClickOn(*forward));
                                         KeepPictureForReview(dialog.grab().toImage(), QStringLiteral("time-offset-dialog.png"));
                                         ASSERT_TRUE(testsupport::ClickOn(*dialog.findChild<QPushButton*>(QStringLiteral("1"))));
                                     });
    EXPECT_EQ(state.history.GetCount(), steps + 1);
    EXPECT_EQ(state.channels[0]->GetTimeMin(), first[0]);
    EXPECT_EQ(state.channels[1]->GetTimeMin(), first[1] + 90);
    Run(MainCmd::kUndo);
    EXPECT_EQ(state.channels[1]->GetTimeMin(), first[1]);
    EXPECT_TRUE(box.shown.empty());
}

// After the proxy dialog's OK the session is closed, and the next update check opens it again
// through the proxy chosen: a plain server on 127.0.0.1 that answers as the update service.
TEST_F(MainWindowStartupTest, TheProxyDialogSendsTheNextCheckThroughTheProxy)
{
    ASSERT_NO_FATAL_FAILURE(Start({}));
    WinHttpHelper::Session* session = app.GetHttpSession();
    ASSERT_TRUE(session);
    TestHttpServer proxy;
    proxy.Enqueue(MakeReply(200, "{\"status\":200,\"result\":{\"applicationId\":\"01\",\"applicationName\":\"Varnel Graph\","
                                 "\"hasNewerVersion\":false,\"newestVersion\":\"1.16.0\",\"supportInformationURL\":\"\","
                                 "\"downloadInformationURL\":\"\",\"fileURL\":\"\",\"updateDate\":\"\",\"subject\":\"\","
                                 "\"description\":\"\"}}"));

    const quint16 port = proxy.Port();
    RunWithModal<DlgProxySetup>([&] { frame->Open(FramePart::ToolDialogs, int(MainCmd::kProxySetup)); },
                                [port](DlgProxySetup& dialog) {
                                    auto* server = dialog.findChild<QRadioButton*>(QString::number(DlgProxySetup::IdUseServer));
                                    ASSERT_TRUE(testsupport::ClickOn(*server));
                                    dialog.findChild<QLineEdit*>(QString::number(DlgProxySetup::IdAddress))
                                        ->setText(QStringLiteral("127.0.0.1"));
                                    dialog.findChild<QLineEdit*>(QString::number(DlgProxySetup::IdPort))->setText(QString::number(port));
                                    ASSERT_TRUE(testsupport::ClickOn(*dialog.findChild<QPushButton*>(QStringLiteral("1"))));
                                });
    EXPECT_FALSE(session->IsOpen());

    AppRecvUpdateInfo& updates = *app.GetState().updateInfo;
    updates.serverName = QStringLiteral("updates.example");
    updates.port = 80;
    updates.apiPath = QStringLiteral("/api/updateinfo/v1/search.php");
    updates.Request();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !updates.ReadAnswer().busy; }, kDeadlineMs));
    EXPECT_EQ(app.GetHttpSession(), session);
    EXPECT_TRUE(session->IsOpen());
    EXPECT_TRUE(updates.ReadAnswer().valid);
    const QList<TestHttpRequest> requests = proxy.Requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests[0].target.startsWith("http://updates.example/api/updateinfo/v1/search.php?")) << requests[0].target.data();

    // The about box from the Help menu shows that answer at once.
    RunWithModal<CAboutDlg>([&] { Run(MainCmd::kAbout); }, [](CAboutDlg& about) {
        EXPECT_EQ(about.GetPicture().GetState(), 1);
        EXPECT_EQ(about.GetResult().text(), QStringLiteral("最新のアプリケーションです。"));
        about.accept();
    });
    EXPECT_EQ(proxy.Requests().size(), 1);
}

// The advanced-open window through the program's road: the command opens the folder page; a
// search of a folder of two loggers' recordings runs the index update and shows two rows; both
// open in the application as one undo step, cut to the period; a cancelled update keeps the
// rows; the next start finds the folder and the window's size again.
TEST_F(MainWindowStartupTest, AdvancedOpenSearchesAFolderAndOpensItsLoggers)
{
    constexpr std::int64_t T = 1704078000;  // 2024-01-01 12:00:00 in Tokyo, the recordings' zone
    const QString folder = programDir.filePath(QStringLiteral("Loggers"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto write = [&](const QString& name, const std::string& serial, const std::string& channel, std::int64_t first) {
        KmxFixtures::Doc doc;
        doc.chs = {KmxFixtures::CelsiusCh(serial, 1, first, 60, {1100, 1110, 1120, 1130, 1140, 1150, 1160, 1170, 1180, 1190})
                       .Attrs("name", " tag=\"" + channel + "\"")};
        QFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(doc.Xml()));
    };
    ASSERT_NO_FATAL_FAILURE(write(QStringLiteral("north.kmx"), "5A2C0001", "North hall", T));
    ASSERT_NO_FATAL_FAILURE(write(QStringLiteral("south.kmx"), "5A2D0002", "South hall", T + 30));

    ASSERT_NO_FATAL_FAILURE(Start({}));
    // The cloud storage and the Log Hub have their pages.
    Q_EMIT frame->menuBar()->actions().value(0)->menu()->aboutToShow();
    ASSERT_TRUE(frame->FindAction(MainCmd::kSkyLocker) && frame->FindAction(MainCmd::kLogHub));
    EXPECT_TRUE(frame->FindAction(MainCmd::kSkyLocker)->isEnabled());
    EXPECT_TRUE(frame->FindAction(MainCmd::kLogHub)->isEnabled());
    Run(MainCmd::kAdvancedOpen);
    QWidget* dialog = AdvancedOpenWindow();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    const auto child = [&](const char* id) { return dialog->findChild<QWidget*>(QString::fromLatin1(id)); };
    auto* tree = qobject_cast<QTreeView*>(child("558"));
    auto* page = child("568");
    // The Log Hub pages hold controls of the same numbers: these are the folder page's.
    auto* results = page ? page->findChild<QTreeView*>(QStringLiteral("545")) : nullptr;
    auto* search = page ? page->findChild<QPushButton*>(QStringLiteral("517")) : nullptr;
    auto* reset = page ? page->findChild<QPushButton*>(QStringLiteral("510")) : nullptr;
    ASSERT_TRUE(tree && page && results && search && reset);
    EXPECT_TRUE(page->isVisible());

    // The folder, and the period 12:02 to 12:06 of the recordings' clock.
    auto* files = qobject_cast<QFileSystemModel*>(tree->model());
    ASSERT_TRUE(files);
    tree->setCurrentIndex(files->index(folder));
    auto* type = qobject_cast<QComboBox*>(child("521"));
    ASSERT_TRUE(type);
    type->setCurrentIndex(type->findText(QStringLiteral("期間を指定")));
    constexpr std::int64_t Tokyo = 9 * 3600;
    const QDateTime from = QDateTime::fromSecsSinceEpoch(T + Tokyo + 120, Qt::UTC);
    const QDateTime to = QDateTime::fromSecsSinceEpoch(T + Tokyo + 360, Qt::UTC);
    qobject_cast<QDateEdit*>(child("532"))->setDate(from.date());
    qobject_cast<QTimeEdit*>(child("534"))->setTime(from.time());
    qobject_cast<QDateEdit*>(child("531"))->setDate(to.date());
    qobject_cast<QTimeEdit*>(child("533"))->setTime(to.time());

    // 検索 with the update on: the update dialog runs, two rows come.
    QStringList modals;
    bool cancelUpdate = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        const QString name = QString::fromLatin1(modal->metaObject()->className());
        if (modals.isEmpty() || modals.back() != name)
            modals << name;
        if (cancelUpdate && name.endsWith(QStringLiteral("DlgUpdateDataBase")))
            for (QPushButton* button : modal->findChildren<QPushButton*>())
                if (button->text() == QStringLiteral("中止")) {
                    ASSERT_TRUE(testsupport::ClickOn(*button));
                }
    });
    watch.start(1);
    ASSERT_TRUE(testsupport::ClickOn(*search));
    ASSERT_TRUE(QTest::qWaitFor([&] { return results->model()->rowCount() == 2; }, kDeadlineMs))
        << (box.shown.empty() ? std::string() : box.shown.back().text.toStdString());
    EXPECT_EQ(modals, QStringList{QStringLiteral("vnadvopen::DlgUpdateDataBase")});

    // Both rows open through the list's menu: the channels cut to the period, one undo step.
    RunOnAllRows(results, QStringLiteral("開く"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.channels.size() == 2; }, kDeadlineMs));
    EXPECT_EQ(OpenedChannels(), (std::vector<std::tuple<QString, std::uint32_t, std::int64_t>>{
                                    {QStringLiteral("North hall"), 5, (T + 120) * 1000}, {QStringLiteral("South hall"), 4, (T + 150) * 1000}}));
    Run(MainCmd::kUndo);
    EXPECT_TRUE(state.channels.empty());
    EXPECT_FALSE(state.history.CanUndo());

    // 中止 of the update keeps the rows and says nothing. The page takes a search once it is idle
    // (its reset button enabled again).
    ASSERT_TRUE(QTest::qWaitFor([&] { return reset->isEnabled(); }, kDeadlineMs));
    cancelUpdate = true;
    modals.clear();
    ASSERT_TRUE(testsupport::ClickOn(*search));
    ASSERT_TRUE(QTest::qWaitFor([&] { return modals.size() == 1 && !QApplication::activeModalWidget(); }, kDeadlineMs));
    QTest::qWait(0);
    EXPECT_EQ(results->model()->rowCount(), 2);
    EXPECT_TRUE(box.shown.empty());
    watch.stop();

    // The next start finds the folder and the size.
    dialog->resize(760, 640);
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_FALSE(AdvancedOpenWindow());
    ASSERT_NO_FATAL_FAILURE(Start({}));
    Run(MainCmd::kAdvancedOpen);
    dialog = AdvancedOpenWindow();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->size(), QSize(760, 640));
    tree = qobject_cast<QTreeView*>(dialog->findChild<QWidget*>(QStringLiteral("558")));
    ASSERT_TRUE(tree);
    files = qobject_cast<QFileSystemModel*>(tree->model());
    EXPECT_EQ(files->filePath(tree->currentIndex()), folder);
    KeepPictureForReview(dialog->grab().toImage(), QStringLiteral("advopen-program.png"));
}

// Calls `onEvent` with each event that the application delivers to a window titled `title`.
class WindowEvents : public QObject {
public:
    WindowEvents(QString title, std::function<void(QWidget&, QEvent::Type)> onEvent)
        : m_title(std::move(title)), m_onEvent(std::move(onEvent))
    {
        qApp->installEventFilter(this);
    }
    ~WindowEvents() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (window && window->isWindow() && window->windowTitle() == m_title)
            m_onEvent(*window, event->type());
        return false;
    }

private:
    QString m_title;
    std::function<void(QWidget&, QEvent::Type)> m_onEvent;
};

// A close of the main window while a search runs its index update, by the close button, ファイル >
// 終了 or SIGTERM, stops the update and ends the program, the settings kept as any close keeps
// them: before the update's progress window shows (it never shows then, but for the signal, whose
// close comes a turn later), while it shows (the close comes through its event loop; the signal
// cancels it) and after it closed (its workers still ending). The signal goes to the test's own
// process (OWN_PROCESS in CMakeLists.txt).
TEST_F(MainWindowStartupTest, ACloseDuringAnIndexUpdateStopsItAndEndsTheProgram)
{
    const QString folder = programDir.filePath(QStringLiteral("Loggers"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile recording(QDir(folder).filePath(QStringLiteral("north.kmx")));
    ASSERT_TRUE(recording.open(QIODevice::WriteOnly));
    recording.write(QByteArray::fromStdString(KmxFixtures::Doc().Xml()));
    recording.close();
    const struct {
        const char* what;
        bool signal;
        std::function<void()> close;
    } ways[] = {
        {"the close button", false, [this] { frame->close(); }},
        {"File > Exit", false, [this] { Run(MainCmd::kAppExit); }},
        {"SIGTERM", true, [] { std::raise(SIGTERM); }},
    };
    enum class Moment { BeforeItShows, WhileItShows, AfterItClosed };
    const std::pair<const char*, Moment> moments[] = {{"before the update shows", Moment::BeforeItShows},
                                                      {"while the update shows", Moment::WhileItShows},
                                                      {"after the update closed", Moment::AfterItClosed}};
    constexpr int IdOk = 1;
    constexpr int IdCancel = 2;
    for (const auto& way : ways) {
        for (const auto& [when, at] : moments) {
            const std::string what = std::string(way.what) + ' ' + when;
            const Moment moment = at;
            const std::function<void()>& close = way.close;
            SCOPED_TRACE(what);
            const Watchdog watchdog(what);
            ASSERT_NO_FATAL_FAILURE(Start({}));
            const QString advancedOpenProfile = app.GetDataFolder() + QStringLiteral("/AdvancedOpen.profile");
            QFile::remove(advancedOpenProfile);
            ASSERT_TRUE(vngApp::WriteProfileBinary(QStringLiteral("Workspace"), QStringLiteral("State"), "none"));
            Run(MainCmd::kAdvancedOpen);
            QWidget* dialog = AdvancedOpenWindow();
            ASSERT_TRUE(dialog);
            auto* tree = qobject_cast<QTreeView*>(dialog->findChild<QWidget*>(QStringLiteral("558")));
            QWidget* page = dialog->findChild<QWidget*>(QStringLiteral("568"));
            auto* search = page ? page->findChild<QPushButton*>(QStringLiteral("517")) : nullptr;
            auto* update = page ? page->findChild<QCheckBox*>(QStringLiteral("529")) : nullptr;
            ASSERT_TRUE(tree && search && update);
            auto* files = qobject_cast<QFileSystemModel*>(tree->model());
            ASSERT_TRUE(files);
            tree->setCurrentIndex(files->index(folder));
            update->setChecked(true);

            // How each progress window of the update closed.
            std::vector<int> updates;
            QObject context;
            const WindowEvents progress(QStringLiteral("データベースを更新しています。"), [&](QWidget& window, QEvent::Type type) {
                if (type == QEvent::Show) {
                    QObject::connect(qobject_cast<QDialog*>(&window), &QDialog::finished, &context,
                                     [&](int result) { updates.push_back(result); });
                    if (moment == Moment::WhileItShows)
                        QTimer::singleShot(0, &context, close);
                } else if (type == QEvent::Hide && moment == Moment::AfterItClosed) {
                    QTimer::singleShot(0, &context, close);
                }
            });
            QTimer::singleShot(0, &context, [&] {
                // Before it shows: in the click's own turn, right after the search started.
                if (moment == Moment::BeforeItShows)
                    QObject::connect(search, &QPushButton::clicked, &context, close);
                EXPECT_TRUE(testsupport::ClickOn(*search));
            });
            // The program's event loop ends with its window.
            EXPECT_EQ(app.exec(), 0);

            EXPECT_FALSE(frame->isVisible());
            EXPECT_FALSE(AdvancedOpenWindow());
            // The signal's close comes a turn later: its update may show by then, and is cancelled.
            std::vector<int> expected;
            if (moment == Moment::AfterItClosed)
                expected = {IdOk};
            else if (moment == Moment::WhileItShows || (way.signal && !updates.empty()))
                expected = {IdCancel};
            EXPECT_EQ(updates, expected);
            EXPECT_TRUE(QFile::exists(advancedOpenProfile));
            EXPECT_EQ(vngApp::GetProfileBinary(QStringLiteral("Workspace"), QStringLiteral("State")), frame->saveState());
            EXPECT_TRUE(box.shown.empty());
            EXPECT_EQ(app.ExitInstance(), 0);
        }
    }
}

// The Log Hub through the program's road: the command opens the window's Log Hub page, the LAN
// search finds the loopback server, its search lists its chart, and a download of the chart puts
// its channels into the graph as one undo step.
TEST_F(MainWindowStartupTest, LogHubFindsAServerAndDownloadsItsChart)
{
    TestLogHubServer hub;
    TestHubChart chart;
    chart.serial = 0x00C0FFEE;
    chart.key = "vr-71-office";
    chart.model = QStringLiteral("VR-71");
    chart.name = QStringLiteral("Office");
    for (int number : {1, 2}) {
        TestHubChannel ch;
        ch.number = number;
        ch.name = number == 1 ? QStringLiteral("Office Temp") : QStringLiteral("Office Humidity");
        for (std::uint32_t i = 0; i < 30; ++i)
            ch.records.push_back({1704078000 + 60 * i, std::uint16_t(1200 + i)});
        chart.channels.push_back(ch);
    }
    hub.AddChart(chart);
    hub.Lan().SetAnswers({TestLanAnswerer::Answer(hub.Port(), 2, 8, 0)});

    ASSERT_NO_FATAL_FAILURE(Start({}));
    QSettings settings(QStringLiteral("VARNEL CORPORATION"), QStringLiteral("Varnel Graph"));
    settings.setValue(QStringLiteral("AdvancedOpen/LogHubSearchTargets"), hub.Lan().Target());
    Run(MainCmd::kLogHub);
    QWidget* dialog = AdvancedOpenWindow();
    ASSERT_TRUE(dialog);
    auto* serverPage = dialog->findChild<QWidget*>(QStringLiteral("563"));
    auto* searchPage = dialog->findChild<QWidget*>(QStringLiteral("562"));
    ASSERT_TRUE(serverPage && searchPage);
    EXPECT_TRUE(searchPage->isVisible());
    auto* servers = serverPage->findChild<QTreeView*>(QStringLiteral("545"));
    auto* lanSearch = serverPage->findChild<QPushButton*>(QStringLiteral("517"));
    auto* results = searchPage->findChild<QTreeView*>(QStringLiteral("545"));
    auto* search = searchPage->findChild<QPushButton*>(QStringLiteral("517"));
    ASSERT_TRUE(servers && lanSearch && results && search);

    ASSERT_TRUE(testsupport::ClickOn(*lanSearch));
    settings.remove(QStringLiteral("AdvancedOpen/LogHubSearchTargets"));
    // Without the test's own targets a search still asks loopback only, as in every test program.
    EXPECT_EQ(settings.value(QStringLiteral("AdvancedOpen/LogHubSearchTargets")).toString(), QStringLiteral("127.0.0.1"));
    ASSERT_EQ(servers->model()->rowCount(), 1);
    EXPECT_EQ(servers->model()->index(0, 2).data().toString(), QStringLiteral("127.0.0.1:%1").arg(hub.Port()));
    servers->selectionModel()->select(servers->model()->index(0, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ASSERT_TRUE(testsupport::ClickOn(*search));
    ASSERT_EQ(results->model()->rowCount(), 1);
    EXPECT_EQ(results->model()->index(0, 3).data().toString(), QStringLiteral("Office"));
    EXPECT_EQ(servers->model()->index(0, 1).data().toString(), QStringLiteral("vr-hub-01"));

    const QPoint row = results->visualRect(results->model()->index(0, 1)).center();
    testsupport::DoubleClickAt(*results->viewport(), row);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.channels.size() == 2; }, kDeadlineMs));
    QStringList names;
    for (const auto& channel : state.channels)
        names << channel->GetCh()->GetChName();
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Office Humidity"), QStringLiteral("Office Temp")}));
    KeepPictureForReview(frame->grab().toImage(), QStringLiteral("loghub-program.png"));
    Run(MainCmd::kUndo);
    EXPECT_TRUE(state.channels.empty());
    EXPECT_FALSE(state.history.CanUndo());
}

// The cloud storage through the program's road: the command opens the window's cloud page, a
// login at the loopback server lists a stored .kmx file of each of two loggers and a device's
// data entry, a period search keeps the two of that day, and a download of both puts their
// channels into the graph as one undo step.
TEST_F(MainWindowStartupTest, CloudStorageLogsInSearchesAPeriodAndDownloads)
{
    constexpr std::int64_t T = 1704078000;  // 2024-01-01 12:00:00 in Tokyo, the loggers' zone
    constexpr std::uint32_t kNorth = (5u << 17) | 0x0101;
    constexpr std::uint32_t kSouth = (5u << 17) | 0x0202;
    constexpr std::uint32_t kColdRoom = (22u << 17) | 0x5678;  // a KS6 device
    TestSkyLockerServer cloud;
    cloud.AddUser(QStringLiteral("hillside"), "Brook-7781");
    const auto stored = [&](std::uint32_t serial, std::uint32_t fileId, const QString& name, std::int64_t first) {
        cloud.AddListRecord(
            "kmx", TestSkyLockerServer::KmxRecord(QStringLiteral("hillside"), fileId, serial, name, 540, first, 60, 10));
        KmxFixtures::Doc doc;
        doc.chs = {KmxFixtures::CelsiusCh(QString::asprintf("%08X", serial).toStdString(), 1, first, 60,
                                          {1100, 1110, 1120, 1130, 1140, 1150, 1160, 1170, 1180, 1190})
                       .Attrs("name", " tag=\"" + name.toStdString() + " temp\"")};
        cloud.AddFile(fileId, QByteArray::fromStdString(doc.Xml()));
    };
    stored(kNorth, 41, QStringLiteral("North hall"), T);
    stored(kSouth, 42, QStringLiteral("South hall"), T - 30 * 86400);  // a month before the searched day
    QStringList device(21, QStringLiteral("0"));
    device[0] = QString::number(kColdRoom, 16);
    device[1] = QStringLiteral("Cold room");
    device[2] = QStringLiteral("VR-60");
    device[3] = QStringLiteral("East wing");
    device[4] = QString::number(T + 3600);
    device[5] = QString::number(T - 3600);
    device[6] = QStringLiteral("540");
    device[9] = QStringLiteral("Room air");
    device[10] = QStringLiteral("13");
    device[13].clear();
    cloud.AddDevice("ks6", device);
    cloud.AddEntry("ks6", kColdRoom, T, T + 540);
    std::vector<TestSkySample> samples;
    for (int i = 0; i < 10; ++i)
        samples.push_back({T + 60 * i, i + 1, QByteArray::number(-18.5 + 0.5 * i), "0"});
    cloud.AddSamples("ks6", kColdRoom, samples);

    ASSERT_NO_FATAL_FAILURE(Start({}));
    cloud.PointHostSettings();
    // The program's copy of the library speaks HTTPS through its own layer: it trusts the test CA.
    VnGraphAdvancedOpenTestHookSetTrustedCaFile(TestHttpServer::CaFile());
    const auto untrust = qScopeGuard([] {
        VnGraphAdvancedOpenTestHookSetTrustedCaFile({});
        TestSkyLockerServer::ClearHostSettings();
    });
    Run(MainCmd::kSkyLocker);
    QWidget* dialog = AdvancedOpenWindow();
    ASSERT_TRUE(dialog);
    auto* loginPage = dialog->findChild<QWidget*>(QStringLiteral("576"));
    auto* searchPage = dialog->findChild<QWidget*>(QStringLiteral("574"));
    ASSERT_TRUE(loginPage && searchPage);
    EXPECT_TRUE(loginPage->isVisible() && searchPage->isVisible());
    auto* userId = loginPage->findChild<QLineEdit*>(QStringLiteral("538"));
    auto* password = loginPage->findChild<QLineEdit*>(QStringLiteral("542"));
    auto* option = loginPage->findChild<QComboBox*>(QStringLiteral("519"));
    auto* login = loginPage->findChild<QPushButton*>(QStringLiteral("514"));
    auto* results = searchPage->findChild<QTreeView*>(QStringLiteral("545"));
    auto* search = searchPage->findChild<QPushButton*>(QStringLiteral("517"));
    ASSERT_TRUE(userId && password && option && login && results && search);
    const auto names = [&] {
        QStringList shown;
        for (int row = 0; row < results->model()->rowCount(); ++row)
            shown << results->model()->index(row, 5).data().toString();
        return shown;
    };

    // The login (keeping nothing, so no desktop secret store is asked) lists all three.
    userId->setText(QStringLiteral("hillside"));
    password->setText(QStringLiteral("Brook-7781"));
    option->setCurrentIndex(option->findText(QStringLiteral("何も保存しない")));
    ASSERT_TRUE(testsupport::ClickOn(*login));
    ASSERT_EQ(names(), (QStringList{QStringLiteral("North hall"), QStringLiteral("South hall"), QStringLiteral("Cold room")}))
        << (box.shown.empty() ? std::string() : box.shown.back().text.toStdString());

    // The day of the recordings in their clock: the month-old file drops out.
    const auto child = [&](const char* id) { return searchPage->findChild<QWidget*>(QString::fromLatin1(id)); };
    auto* type = qobject_cast<QComboBox*>(child("521"));
    ASSERT_TRUE(type);
    type->setCurrentIndex(type->findText(QStringLiteral("期間を指定")));
    qobject_cast<QDateEdit*>(child("532"))->setDate(QDate(2024, 1, 1));
    qobject_cast<QTimeEdit*>(child("534"))->setTime(QTime(0, 0));
    qobject_cast<QDateEdit*>(child("531"))->setDate(QDate(2024, 1, 1));
    qobject_cast<QTimeEdit*>(child("533"))->setTime(QTime(23, 59, 59));
    ASSERT_TRUE(testsupport::ClickOn(*search));
    ASSERT_EQ(names(), (QStringList{QStringLiteral("North hall"), QStringLiteral("Cold room")}));
    KeepPictureForReview(dialog->grab().toImage(), QStringLiteral("cloud-program-search.png"));

    // Both rows download through the list's menu: one undo step of their channels.
    RunOnAllRows(results, QStringLiteral("ダウンロード"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.channels.size() == 2; }, kDeadlineMs))
        << (box.shown.empty() ? std::string() : box.shown.back().text.toStdString());
    EXPECT_EQ(OpenedChannels(), (std::vector<std::tuple<QString, std::uint32_t, std::int64_t>>{
                                    {QStringLiteral("North hall temp"), 10, T * 1000}, {QStringLiteral("Room air"), 10, T * 1000}}));
    EXPECT_EQ(cloud.RequestsOf("fget").size(), 1);
    EXPECT_TRUE(box.shown.empty());
    KeepPictureForReview(frame->grab().toImage(), QStringLiteral("cloud-program.png"));
    Run(MainCmd::kUndo);
    EXPECT_TRUE(state.channels.empty());
    EXPECT_FALSE(state.history.CanUndo());
}

}  // namespace
