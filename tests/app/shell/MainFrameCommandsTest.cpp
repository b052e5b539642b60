/*
 * Tests the main frame's commands in two layers. GetCommandUi is a pure rule over a CommandState
 * and is checked against a table of states. MainFrameCommands is driven by OnCommand against a
 * FakeFrame, a real graph window and the model and message box that CommandFixture supplies.
 * GatherState reads the model, the graph window and the frame into a CommandState, and UpdateMenu
 * and OnCommand both go through it, so a disabled rule also makes OnCommand refuse. The fixture
 * must build the graph window and hand it to the frame before any command runs, because a frame
 * without a window reports graph mode -1.
 */
#include "app/shell/MainFrameCommands.h"

#include "app/core/CommandFixture.h"

#include "app/core/AppLayoutInfo.h"
#include "app/core/AppModel.h"
#include "app/core/AppPopupValueInfo.h"
#include "app/core/AppRecvUpdateInfo.h"
#include "app/core/DlgLoadFiles.h"
#include "app/core/FileLoadResult.h"
#include "app/core/FileOpenUI.h"
#include "app/core/RecentFileList.h"
#include "app/core/ResourceDll.h"
#include "app/shell/CVarnelGraphApp.h"
#include "app/shell/ToolBarGraph.h"
#include "app/shell/WndVarnelGraph.h"
#include "core/filelib/KmxFixtures.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphTitle.h"
#include "platform/widgets/Menus.h"
#include "support/Pictures.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QToolButton>

namespace {

using namespace appcoretest;
using namespace MainCmd;

// The frame as the commands reach it: a main window, the graph window, the real tool bar's zoom
// split button, panes and parts as the test sets them.
class FakeFrame : public IMainFrameParts {
public:
    // Builds three zoom actions tagged with their command ids and gives them to the real tool
    // bar's split button. The split's default action is then what GetZoomSplitCommand reports, so
    // the zoom tests watch the real button and not a copy.
    FakeFrame()
    {
        // The order fixes the zoomItems indexes at 0, 1 and 2, and the zoom test relies on it:
        // triggering zoomItems[2] must make kZoomY the split's command.
        for (unsigned int id : {kZoom, kZoomX, kZoomY}) {
            // The actions are parented to the tool bar, so they live exactly as long as the
            // frame's toolBar member.
            auto* item = new QAction(QStringLiteral("zoom %1").arg(id), &toolBar);
            SetCommandId(item, id);
            zoomItems.append(item);
        }
        // Keeps the returned button so the frame can read and set its default action.
        split = toolBar.InsertSplitButton(nullptr, zoomItems);
    }

    QWidget* GetMainWindow() override { return &main; }
    WndVarnelGraph* GetGraphWindow() override { return window; }
    ThinData* GetThinData() override { return nullptr; }
    // A pane counts as visible only while its command id is in the set. ShowPane adds or removes
    // the id, so the toggle test can compare the whole set afterwards.
    bool IsPaneVisible(unsigned int command) override { return panes.count(command) != 0; }
    void ShowPane(unsigned int command, bool show) override
    {
        if (show)
            panes.insert(command);
        else
            panes.erase(command);
    }
    int GetApplicationLook() override { return look; }
    void SetApplicationLook(int value) override { look = value; }
    // Reads the command id back from whatever action the split button currently shows. This is
    // also how an item triggered from the button's own menu shows up.
    unsigned int GetZoomSplitCommand() override { return CommandId(split->defaultAction()); }
    void SetZoomSplitCommand(unsigned int command) override
    {
        // An id that matches no zoom item leaves the default action unchanged.
        for (QAction* item : zoomItems)
            if (CommandId(item) == command)
                split->setDefaultAction(item);
    }
    // The status link is recorded as an About-dialog opening with kStatusLink as its argument, so
    // it appears in the same opened log as every other part.
    void OpenStatusLink() override { opened.push_back({FramePart::AboutDialog, kStatusLink}); }
    // Parts exist only once a test inserts them. Rules and commands that need a part stay disabled
    // or do nothing until it is there.
    bool Has(FramePart part) override { return parts.count(part) != 0; }
    // Openings are appended in call order. The channel-table test compares the whole sequence, so
    // both order and argument matter.
    void Open(FramePart part, int argument) override { opened.push_back({part, argument}); }
    std::vector<int> GetSelectedChannels() override { return selected; }
    int GetDataTablePrintColumnMax() override { return columnMax; }

    // Returned as the main window. The restart test shows and closes it through the application's
    // closeMainWindow hook.
    QMainWindow main;
    // Stays null until the fixture sets it. Setting it back to null makes GatherState report graph
    // mode -1.
    WndVarnelGraph* window = nullptr;
    // Declared before zoomItems and split. The constructor body fills those from this tool bar,
    // which by then is fully constructed.
    ToolBarGraph toolBar{QStringLiteral("tools")};
    QList<QAction*> zoomItems;
    QToolButton* split = nullptr;
    std::set<unsigned int> panes;
    // The look GatherState reports on a fresh frame; the state test expects exactly 217.
    int look = 217;
    std::set<FramePart> parts;
    std::vector<std::pair<FramePart, int>> opened;
    std::vector<int> selected;
    // The data-table print test lowers this to 2 with three channels shown, to reach the message
    // path.
    int columnMax = 10;
};

// Adds the real graph window, the fake frame and the commands under test to CommandFixture's
// model, message box (box) and channel helpers.
class MainFrameCommandsTest : public CommandFixture {
protected:
    MainFrameCommandsTest()
    {
        // The window must be created before GetGraph, and the same graph is shared with the
        // fixture's panes so both sides see one graph.
        window.Create(nullptr);
        graph = window.GetGraph();
        panes.graph = graph;
        // Without this, GatherState sees no graph window and every mode-dependent rule behaves as
        // with mode -1.
        frame.window = &window;
        // Each load builds a dialog whose callback adds the number of failed files to
        // loadFailures. A single missing recent file therefore counts 1.
        model->fileManager.makeLoadDialog = [this] {
            return std::make_unique<DlgLoadFiles>(nullptr, [this](const std::vector<FileLoadResult>& failures) {
                loadFailures += static_cast<int>(failures.size());
            });
        };
    }

    // A .kmx file of `channels` channels named "<name>-<j>".
    QString WriteKmx(const QString& name, int channels) const
    {
        // Starts from the fixture document but drops its channels, so the file holds exactly
        // `channels` channels.
        KmxFixtures::Doc doc;
        doc.chs.clear();
        // Channel numbers start at 1 while name suffixes start at 0. For example, ("first", 2)
        // writes channels numbered 1 and 2 named first-0 and first-1, which the tests later see as
        // "first-0 Temp" and "first-1 Temp".
        for (int j = 0; j < channels; ++j)
            doc.chs.push_back(KmxFixtures::Ch()
                                  .Set("num", std::to_string(j + 1))
                                  .Set("name", QStringLiteral("%1-%2").arg(name).arg(j).toStdString()));
        // The file lives in the temporary directory, so each test writes fresh files that are
        // removed with the fixture.
        QFile file(files.filePath(name + QStringLiteral(".kmx")));
        // A failed open is only recorded, not stopped on. The returned path is used either way.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(doc.Xml()));
        return file.fileName();
    }

    // Replaces the open dialog with one that answers with the given paths, then runs Open as a
    // user would.
    void OpenThroughDialog(std::vector<QString> paths)
    {
        commands.makeOpenDialog = [paths] { return std::make_unique<ScriptedFileDialog>(paths); };
        EXPECT_TRUE(commands.OnCommand(kFileOpen));
    }

    // A press or release as the window system delivers it, so that the application sees the
    // button state too.
    void Press(bool down)
    {
        // Sized and shown first so that the point (20, 20) lies inside a visible window; otherwise
        // the press would not reach it and the graph would not take the mouse.
        window.resize(300, 200);
        window.show();
        if (down)
            testsupport::PressAt(window, QPoint(20, 20));
        else
            testsupport::ReleaseAt(window, QPoint(20, 20));
    }

    // Member order matters: frame is constructed before commands, which holds a reference to it,
    // and window is set up before the constructor body wires it into frame.
    WndVarnelGraph window;
    FakeFrame frame;
    MainFrameCommands commands{frame};
    QTemporaryDir files;
    // Failures counted across every load the fixture's load dialog runs in one test.
    int loadFailures = 0;
};

// The state in which most commands are open: a loaded document in select mode.
CommandState Loaded()
{
    // Fields not set here keep their CommandState defaults: nothing selected, no parts, no undo or
    // redo.
    CommandState state;
    state.documentPresent = true;
    state.channelsPresent = true;
    state.graphMode = 0;
    return state;
}

// Each row starts from Loaded(), applies its change, and expects the command to have a rule with
// the given enabled and checked values. A checked value of nullopt means the command carries no
// check mark at all.
TEST(MainFrameCommandRules, OneTableOfStates)
{
    struct Row {
        const char* what;
        unsigned int id;
        std::function<void(CommandState&)> change;
        bool enabled;
        // Compared as a whole optional, so "no check state" and "unchecked" are different results.
        std::optional<bool> checked;
    };
    const auto none = [](CommandState&) {};
    // Resets to a default state but pins graph mode 0, so in these rows only the missing document
    // decides the result.
    const auto empty = [](CommandState& s) { s = CommandState(); s.graphMode = 0; };
    // Keeps the document but removes its channels. This separates rules that need only a document
    // from rules that need channels.
    const auto document = [](CommandState& s) { s.channelsPresent = false; };  // a document without channels
    // Builds a change for one graph mode. mode(-1) is the value GatherState reports when the frame
    // has no graph window.
    const auto mode = [](int m) { return [m](CommandState& s) { s.graphMode = m; }; };
    // Adds one frame part on top of the loaded state.
    const auto part = [](FramePart p) { return [p](CommandState& s) { s.parts.insert(p); }; };
    // Worked cases: the split row is checked in modes 2, 3 and 4 but not 5, and select is checked
    // in both 0 and 1. "Select without channels" is disabled yet still checked, because the mode
    // stays 0. A theme row is checked only when kThemeFirst plus themeIndex matches and no changed
    // theme is showing.
    const std::vector<Row> rows = {
        {"new with nothing loaded", kFileNew, empty, false, {}},
        {"new with a document", kFileNew, none, true, {}},
        {"save with nothing loaded", kFileSave, empty, false, {}},
        {"save as with a document", kFileSaveAs, document, true, {}},
        {"csv needs channels", kExportCsv, document, false, {}},
        {"csv with channels", kExportCsv, none, true, {}},
        {"advanced open is not there yet", kAdvancedOpen, none, false, {}},
        {"advanced open once there", kAdvancedOpen, part(FramePart::AdvancedOpen), true, {}},
        {"cloud storage needs its page", kSkyLocker, part(FramePart::AdvancedOpen), false, {}},
        {"cloud storage with its page", kSkyLocker, part(FramePart::SkyLocker), true, {}},
        {"Log Hub needs its page", kLogHub, part(FramePart::AdvancedOpen), false, {}},
        {"Log Hub with its page", kLogHub, part(FramePart::LogHub), true, {}},
        {"graph print not there yet", kPrintGraph, none, false, {}},
        {"graph print with a document", kPrintGraph, part(FramePart::GraphPrint), true, {}},
        {"data-table print without a document", kPrintDataTable,
         [](CommandState& s) { s.documentPresent = false; s.parts.insert(FramePart::DataTablePrint); }, false, {}},
        {"undo with an empty history", kUndo, none, false, {}},
        {"undo with a step", kUndo, [](CommandState& s) { s.canUndo = true; }, true, {}},
        {"redo at the end", kRedo, [](CommandState& s) { s.canUndo = true; }, false, {}},
        {"redo after an undo", kRedo, [](CommandState& s) { s.canRedo = true; }, true, {}},
        {"copy without a graph window", kCopyGraph, mode(-1), false, {}},
        {"copy with a document", kCopyGraph, none, true, {}},
        {"text box in mode 8", kInsertTextBox, mode(8), true, true},
        {"line in mode 8", kInsertLine, mode(8), true, false},
        {"line in mode 6", kInsertLine, mode(6), true, true},
        {"arrow in mode 7", kInsertArrow, mode(7), true, true},
        {"rectangle in mode 5", kInsertRectangle, mode(5), true, true},
        {"balloon in mode 9", kInsertBalloon, mode(9), true, true},
        {"insert with a document without channels", kInsertBalloon, document, true, false},
        {"insert with nothing loaded", kInsertBalloon, empty, false, false},
        {"select in mode 0", kModeSelect, none, true, true},
        {"select in mode 1 (scroll)", kModeSelect, mode(1), true, true},
        {"select in mode 4", kModeSelect, mode(4), true, false},
        {"select without channels", kModeSelect, document, false, true},
        {"scroll in mode 1", kModeScroll, mode(1), true, true},
        {"scroll in mode 0", kModeScroll, none, true, false},
        {"zoom without channels", kZoom, document, false, {}},
        {"zoom x with channels", kZoomX, none, true, {}},
        {"split in mode 2", kZoomSplit, mode(2), true, true},
        {"split in mode 3", kZoomSplit, mode(3), true, true},
        {"split in mode 4", kZoomSplit, mode(4), true, true},
        {"split in mode 5", kZoomSplit, mode(5), true, false},
        {"fit without channels", kFitGraph, document, false, {}},
        {"delete outside data with channels", kDeleteOutsideData, none, true, {}},
        {"select all needs the channel table", kSelectAllChannels, none, false, {}},
        {"select all with the table", kSelectAllChannels, part(FramePart::ChannelTable), true, {}},
        {"merge with one selected", kMergeDeleteSources, [](CommandState& s) { s.selectedChannels = 1; }, false, {}},
        {"merge with two selected", kMergeKeepSources, [](CommandState& s) { s.selectedChannels = 2; }, true, {}},
        {"delete channels with none selected", kDeleteChannels, none, false, {}},
        {"delete channels with one selected", kDeleteChannels, [](CommandState& s) { s.selectedChannels = 1; }, true, {}},
        {"time offset selected but no dialog", kChannelTimeOffset, [](CommandState& s) { s.selectedChannels = 1; }, false, {}},
        {"delete data with the dialogs", kChannelDeleteData,
         [](CommandState& s) { s.selectedChannels = 1; s.parts.insert(FramePart::ChannelDialogs); }, true, {}},
        {"title property with a document", kGraphTitleProperty, document, true, {}},
        {"legend property with nothing loaded", kLegendProperty, empty, false, {}},
        {"axis property needs its dialog", kAxisProperty, none, false, {}},
        {"shape property with its dialog", kShapeProperty, part(FramePart::PropertyDialogs), true, {}},
        {"title visible", kGraphTitleVisible, [](CommandState& s) { s.titleVisible = true; }, true, true},
        {"title hidden", kGraphTitleVisible, none, true, false},
        {"celsius", kCelsius, none, true, true},
        {"fahrenheit while celsius", kFahrenheit, none, true, false},
        {"fahrenheit", kFahrenheit, [](CommandState& s) { s.temperatureUnit = 14; }, true, true},
        {"unit with nothing loaded", kCelsius, empty, false, true},
        {"pop-up value on", kPopupValue, [](CommandState& s) { s.showValue = true; }, true, true},
        {"pop-up value with nothing loaded", kPopupValue, empty, false, false},
        {"channels with the list, nothing loaded", kAddChWithList, [](CommandState& s) { s = CommandState(); s.addChWithList = true; }, true, true},
        {"daylight", kDaylightSaving, [](CommandState& s) { s.daylight = true; }, true, true},
        {"channel pane shown", kPaneChannel, [](CommandState& s) { s.visiblePanes = {kPaneChannel}; }, true, true},
        {"memo pane hidden", kPaneMemo, [](CommandState& s) { s.visiblePanes = {kPaneChannel}; }, true, false},
        {"status bar shown", kStatusBar, [](CommandState& s) { s.visiblePanes = {kStatusBar}; }, true, true},
        {"current look", 217, [](CommandState& s) { s.applicationLook = 217; }, true, true},
        {"another look", 215, [](CommandState& s) { s.applicationLook = 217; }, true, false},
        {"current theme", kThemeFirst + 2, [](CommandState& s) { s.themeIndex = 2; }, true, true},
        {"other theme", kThemeFirst + 1, [](CommandState& s) { s.themeIndex = 2; }, true, false},
        {"current theme while a changed theme shows", kThemeFirst + 2,
         [](CommandState& s) { s.themeIndex = 2; s.tempTheme = true; }, true, false},
        {"theme with nothing loaded", kThemeFirst, empty, false, true},
        {"scale expressions need their dialog", kScaleExprSetup, none, false, {}},
        {"date format with the tool dialogs", kDateFormatSetup, part(FramePart::ToolDialogs), true, {}},
        {"dew point with nothing loaded", kDewPoint, [](CommandState& s) { s = CommandState(); s.parts.insert(FramePart::ToolDialogs); }, false, {}},
        {"options need the default-value window", kOptions, none, false, {}},
        {"data-table setup with the pane", kDataTableSetup, part(FramePart::DataTablePane), true, {}},
        {"thinning without the bridge", kThinData, none, false, {}},
        {"thinning with a document", kThinData, [](CommandState& s) { s.thinDataWindow = true; }, true, {}},
        {"thinning with nothing loaded", kThinData, [](CommandState& s) { s = CommandState(); s.thinDataWindow = true; }, false, {}},
        {"macro without the bridge", kMacroFirst + 3, none, false, {}},
        {"macro folder with the bridge", kMacroFolder, part(FramePart::MacroBridge), true, {}},
        {"about needs its dialog", kAbout, none, false, {}},
        {"automatic update check on", kAutoUpdateCheck, [](CommandState& s) { s.autoUpdateCheck = true; }, true, true},
        {"debug history has no handler", kDebugHistory, none, false, {}},
    };
    // Each row gets its own copy of Loaded(), so no change leaks into the next row.
    for (const Row& row : rows) {
        CommandState state = Loaded();
        row.change(state);
        const CommandUi ui = GetCommandUi(row.id, state);
        EXPECT_TRUE(ui.hasRule) << row.what;
        EXPECT_EQ(ui.enabled, row.enabled) << row.what;
        EXPECT_EQ(ui.checked, row.checked) << row.what;
    }

    // Commands without a rule stay as they are in every state.
    for (unsigned int id : {kFileOpen, kFileMruFirst, kFileMruLast, kResetLayout, kGraphOperationSetup, kHelp,
                            kFeedback, kStatusLink, kMacroSample, kAppExit, kAssocExtension, kDebugClearRegistry}) {
        // Checked in both an empty and a loaded state. These commands have no rule, so the UI
        // leaves them as they are.
        EXPECT_FALSE(GetCommandUi(id, CommandState()).hasRule) << id;
        EXPECT_FALSE(GetCommandUi(id, Loaded()).hasRule) << id;
    }
}

// Each listed command must have exactly one key sequence, and Save As must have none.
TEST(MainFrameCommandRules, Shortcuts)
{
    const std::vector<std::pair<unsigned int, QString>> keys = {
        {kFileNew, "Ctrl+N"},   {kFileOpen, "Ctrl+O"},         {kFileSave, "Ctrl+S"},
        {kUndo, "Ctrl+Z"},      {kRedo, "Ctrl+Y"},             {kPrintGraph, "Ctrl+P"},
        {kPrintDataTable, "Ctrl+Shift+P"}, {kAdvancedOpen, "Ctrl+Shift+O"},
    };
    for (const auto& [id, key] : keys)
        EXPECT_EQ(GetCommandShortcuts(id), QList<QKeySequence>{QKeySequence(key)}) << id;
    EXPECT_TRUE(GetCommandShortcuts(kFileSaveAs).isEmpty());
}

// The fresh fixture shows the defaults. After that each source is set directly and read back
// through GatherState.
TEST_F(MainFrameCommandsTest, StateIsGatheredFromTheApplication)
{
    CommandState state = commands.GatherState();
    EXPECT_FALSE(state.documentPresent);
    EXPECT_FALSE(state.channelsPresent);
    EXPECT_EQ(state.graphMode, 0);
    EXPECT_FALSE(state.mouseCaptured);
    EXPECT_TRUE(state.titleVisible);

    // Two loaded channels make both document and channels present.
    LoadChannels(2);
    window.SetMode(6);
    frame.panes = {kPaneMemo};
    // Indices 0 and 1 count as 2 selected channels: the state holds a count, not the indices.
    frame.selected = {0, 1};
    model->layoutInfo->viewTemperatureUnit = 14;
    // Integer settings are read as flags: 1 gives tempTheme true, and further down 0 gives
    // showValue and autoUpdateCheck false.
    model->layoutInfo->useTempTheme = 1;
    model->layoutInfo->themeIndex = 3;
    model->popupValueInfo.showValue = 0;
    model->dateInfo.daylight = true;
    model->updateInfo->autoRecv = 0;
    // Clears only the visible bit of the title's flags, which is what titleVisible follows.
    graph->GetTitle()->SetFlags(graph->GetTitle()->GetFlags() & ~vngGraph::Glyph::FlagVisible);
    state = commands.GatherState();
    EXPECT_TRUE(state.documentPresent);
    EXPECT_TRUE(state.channelsPresent);
    EXPECT_EQ(state.graphMode, 6);
    EXPECT_EQ(state.selectedChannels, 2);
    EXPECT_FALSE(state.titleVisible);
    EXPECT_EQ(state.temperatureUnit, 14);
    EXPECT_TRUE(state.tempTheme);
    EXPECT_EQ(state.themeIndex, 3);
    EXPECT_FALSE(state.showValue);
    EXPECT_TRUE(state.daylight);
    EXPECT_FALSE(state.autoUpdateCheck);
    EXPECT_EQ(state.applicationLook, 217);
    EXPECT_EQ(state.visiblePanes, std::set<unsigned int>{kPaneMemo});
    // The settings were written directly and not through commands, so there is nothing to undo.
    EXPECT_FALSE(state.canUndo);

    frame.window = nullptr;
    // With the frame's window removed, the mode becomes -1.
    EXPECT_EQ(commands.GatherState().graphMode, -1);
}

// UpdateMenu also reaches actions in submenus.
TEST_F(MainFrameCommandsTest, MenuItemsTakeTheirRulesAndADisabledCommandRefuses)
{
    QMenu menu;
    QAction* save = AppendCommand(menu, kFileSave, QStringLiteral("save"));
    QAction* open = AppendCommand(menu, kFileOpen, QStringLiteral("open"));
    QMenu* sub = menu.addMenu(QStringLiteral("edit"));
    QAction* line = AppendCommand(*sub, kInsertLine, QStringLiteral("line"));
    // Open has no rule, so it keeps the enabled state a new action has. Save and Insert Line are
    // disabled because nothing is loaded.
    commands.UpdateMenu(menu);
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(open->isEnabled());
    EXPECT_FALSE(line->isEnabled());
    EXPECT_FALSE(line->isChecked());

    // Nothing loaded: New is disabled and does nothing, not even ask.
    EXPECT_FALSE(commands.OnCommand(kFileNew));
    // A refused command returns false and has no effect: the mode stays 0.
    EXPECT_FALSE(commands.OnCommand(kInsertLine));
    EXPECT_EQ(window.GetMode(), 0);
    EXPECT_TRUE(box.shown.empty());
    // An id that is not one of the commands is reported as unhandled.
    EXPECT_FALSE(commands.OnCommand(1));  // not one of ours

    LoadChannels(1);
    // Once a channel is loaded the same command runs, and the next UpdateMenu shows Insert Line
    // enabled and checked.
    EXPECT_TRUE(commands.OnCommand(kInsertLine));
    commands.UpdateMenu(menu);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(line->isEnabled());
    EXPECT_TRUE(line->isChecked());
}

// The load dialog's callback runs while the load is still going on. Every command tried there must
// return false.
TEST_F(MainFrameCommandsTest, EveryCommandWaitsWhileALoadRuns)
{
    LoadChannels(2);
    // A recent entry and a scripted open dialog are prepared so that kFileMruFirst and kFileOpen
    // would have real files to load if they ran.
    RecentFileList().Add(WriteKmx(QStringLiteral("recent"), 1));
    // The history count before the load, compared afterwards to show that no refused command
    // recorded a step.
    const std::size_t steps = model->history.GetCount();
    const QString chosen = WriteKmx(QStringLiteral("chosen"), 1);
    commands.makeOpenDialog = [chosen] { return std::make_unique<ScriptedFileDialog>(std::vector<QString>{chosen}); };
    model->fileManager.makeLoadDialog = [this] {
        return std::make_unique<RecordingLoadDialog>(nullptr, [this] {
            for (unsigned int id : {kFileNew, kFileOpen, kFileMruFirst, kUndo, kInsertLine, kFahrenheit})
                EXPECT_FALSE(commands.OnCommand(id)) << id;
        });
    };
    // After the load, channels, history, mode and message boxes must all be unchanged by the
    // commands tried during it.
    model->LoadFiles({WriteKmx(QStringLiteral("late"), 1)});
    EXPECT_EQ(model->channels.size(), 2u);
    EXPECT_EQ(model->history.GetCount(), steps);
    EXPECT_EQ(window.GetMode(), 0);
    EXPECT_TRUE(box.shown.empty());

    // Once the load ended they run again.
    EXPECT_TRUE(commands.OnCommand(kInsertLine));
    // Insert Line runs again and sets mode 6.
    EXPECT_EQ(window.GetMode(), 6);
}

TEST_F(MainFrameCommandsTest, NewAsksAndEmptiesTheApplicationAndItsHistory)
{
    LoadChannels(2);
    // Creates one undo step, so that New must also empty a non-empty history.
    ASSERT_TRUE(commands.OnCommand(kFahrenheit));
    ASSERT_TRUE(model->history.CanUndo());

    // A "no" answer shows the confirmation once and keeps both channels.
    box.answer = false;
    EXPECT_TRUE(commands.OnCommand(kFileNew));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].kind, IMessageBox::Confirm);
    EXPECT_EQ(box.shown[0].text, QStringLiteral("現在の内容を破棄してもよろしいですか？"));
    EXPECT_EQ(model->channels.size(), 2u);

    box.answer = true;
    // A "yes" answer empties the model and the history, and puts the clean mark at position 0.
    EXPECT_TRUE(commands.OnCommand(kFileNew));
    EXPECT_EQ(model->isEmpty, 1);
    EXPECT_TRUE(model->channels.empty());
    EXPECT_EQ(model->history.GetCount(), 0u);
    EXPECT_EQ(model->history.GetCleanMark(), std::optional<std::size_t>(0));
    EXPECT_FALSE(commands.GatherState().canUndo);
}

// Loading into an empty application records nothing to undo, but a second load becomes an undoable
// step.
TEST_F(MainFrameCommandsTest, OpenLoadsTheChosenFilesAndUndoFollowsTheLoads)
{
    const QString first = WriteKmx(QStringLiteral("first"), 2);
    const QString second = WriteKmx(QStringLiteral("second"), 1);

    OpenThroughDialog({first});
    EXPECT_EQ(ChannelNames(), QStringList({"first-0 Temp", "first-1 Temp"}));
    // The first load into an empty application leaves nothing to undo; the caption shows it.
    EXPECT_FALSE(commands.GatherState().canUndo);
    EXPECT_EQ(model->title->docPath, first);

    OpenThroughDialog({second});
    EXPECT_EQ(ChannelNames(), QStringList({"first-0 Temp", "first-1 Temp", "second-0 Temp"}));
    EXPECT_TRUE(commands.GatherState().canUndo);
    EXPECT_TRUE(commands.OnCommand(kUndo));
    EXPECT_EQ(ChannelNames(), QStringList({"first-0 Temp", "first-1 Temp"}));
    EXPECT_TRUE(commands.OnCommand(kRedo));
    EXPECT_EQ(ChannelNames(), QStringList({"first-0 Temp", "first-1 Temp", "second-0 Temp"}));
    // The most recently opened file comes first in the recent list.
    EXPECT_EQ(RecentFileList().GetPaths(), QStringList({second, first}));
}

TEST_F(MainFrameCommandsTest, RecentFileReopensAndAFailingOneIsRemovedOnYes)
{
    const QString good = WriteKmx(QStringLiteral("good"), 1);
    const QString gone = files.filePath(QStringLiteral("gone.kmx"));
    // Added last, the missing file is on top, so kFileMruFirst opens it.
    RecentFileList().Add(good);
    RecentFileList().Add(gone);  // on top: item 57616

    // No keeps the entry.
    box.answer = false;
    // The failed load is counted once. With "no" the question appears and the entry stays in the
    // list.
    EXPECT_TRUE(commands.OnCommand(kFileMruFirst));
    EXPECT_EQ(loadFailures, 1);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].kind, IMessageBox::Confirm);
    EXPECT_EQ(box.shown[0].caption, QStringLiteral("Varnel Graph"));
    EXPECT_EQ(box.shown[0].text, QStringLiteral("ファイル '%1' を開けません。このファイルを最近使ったファイルリストから削除しますか？").arg(gone));
    EXPECT_EQ(RecentFileList().GetPaths(), QStringList({gone, good}));

    box.answer = true;
    // With "yes" the failing entry is removed, which leaves the good file first.
    EXPECT_TRUE(commands.OnCommand(kFileMruFirst));
    EXPECT_EQ(RecentFileList().GetPaths(), QStringList({good}));

    // The good file opens without any new message box, so the count stays at 2.
    EXPECT_TRUE(commands.OnCommand(kFileMruFirst));
    EXPECT_EQ(ChannelNames(), QStringList({"good-0 Temp"}));
    EXPECT_EQ(box.shown.size(), 2u);

    // An item beyond the list is an error, shown, not a crash.
    EXPECT_TRUE(commands.OnCommand(kFileMruFirst + 5));
    EXPECT_EQ(box.shown.back().kind, IMessageBox::Error);
}

TEST_F(MainFrameCommandsTest, RecentFileItemsFollowTheList)
{
    // With an empty list the placeholder is disabled and keeps its own text.
    QMenu menu;
    QAction* placeholder = AppendCommand(menu, kFileMruFirst, QStringLiteral("最近使ったファイル"));
    QAction* exit = AppendCommand(menu, kAppExit, QStringLiteral("終了(&X)"));
    commands.UpdateMenu(menu);
    EXPECT_FALSE(placeholder->isEnabled());
    EXPECT_EQ(placeholder->text(), QStringLiteral("最近使ったファイル"));

    RecentFileList().Add(QStringLiteral("/d/a.kmx"));
    RecentFileList().Add(QStringLiteral("/d/b.kmx"));
    // With two files the placeholder becomes item &1, showing the most recent file. A new action
    // with id kFileMruFirst + 1 is inserted after it, before Exit.
    commands.UpdateMenu(menu);
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], placeholder);
    EXPECT_TRUE(placeholder->isEnabled());
    EXPECT_EQ(items[0]->text(), QStringLiteral("&1 /d/b.kmx"));
    EXPECT_EQ(CommandId(items[1]), kFileMruFirst + 1);
    EXPECT_EQ(items[1]->text(), QStringLiteral("&2 /d/a.kmx"));
    EXPECT_EQ(items[2], exit);

    AppendCommand(menu, kFileSave, QStringLiteral("上書き保存(&S)\tCtrl+S"));
    AppendCommand(menu, kAddChWithList, QStringLiteral("チャンネルを追加時にデータ一覧表示する(&L)"));
    commands.UpdateMenu(menu);
    // Sized so the kept picture shows every item, including the appended Save and list-display
    // entries.
    menu.adjustSize();
    KeepPictureForReview(menu.grab().toImage(), QStringLiteral("main-frame-commands-menu.png"));

    // Removes the two appended items, leaving the placeholder, the extra recent item and Exit.
    for (QAction* added : menu.actions().mid(3))
        menu.removeAction(added);
    RecentFileList().Remove(QStringLiteral("/d/b.kmx"));
    // With one file left, the extra recent item is removed again and the placeholder shows the
    // remaining file.
    commands.UpdateMenu(menu);
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(placeholder->text(), QStringLiteral("&1 /d/a.kmx"));
}

TEST_F(MainFrameCommandsTest, SaveUndoAndRedoWaitWhileTheGraphHoldsTheMouse)
{
    LoadChannels(1);
    int saveDialogs = 0;
    model->fileManager.makeSaveDialog = [&saveDialogs] {
        ++saveDialogs;
        return std::make_unique<ScriptedFileDialog>(std::vector<QString>());
    };
    // Two recorded steps followed by one undo give a position from which both undo and redo are
    // possible.
    ASSERT_TRUE(commands.OnCommand(kFahrenheit));
    ASSERT_TRUE(commands.OnCommand(kDaylightSaving));
    ASSERT_TRUE(commands.OnCommand(kUndo));
    const std::size_t position = model->history.GetPosition();

    // While the graph window holds the mouse, Save, Undo and Redo are accepted (they return true)
    // but do nothing: no save dialog opens and the position does not move.
    Press(true);
    ASSERT_TRUE(window.HoldsMouse());
    EXPECT_TRUE(commands.GatherState().mouseCaptured);
    for (unsigned int id : {kFileSave, kUndo, kRedo})
        EXPECT_TRUE(commands.OnCommand(id)) << id;
    EXPECT_EQ(saveDialogs, 0);
    EXPECT_EQ(model->history.GetPosition(), position);

    // After the release Undo works again and moves the position back by one.
    Press(false);
    EXPECT_FALSE(window.HoldsMouse());
    EXPECT_TRUE(commands.OnCommand(kUndo));
    EXPECT_EQ(model->history.GetPosition(), position - 1);
    // No document path exists, so Save opens the save dialog. The scripted dialog returns no path.
    EXPECT_TRUE(commands.OnCommand(kFileSave));  // channels without a document: saved as
    EXPECT_EQ(saveDialogs, 1);
}

TEST_F(MainFrameCommandsTest, GraphModesAndTheZoomSplitButtonsRepeat)
{
    LoadChannels(1);
    // Each command maps to a graph mode. kZoomX comes last, so it is the zoom the split button
    // keeps.
    const std::vector<std::pair<unsigned int, int>> modes = {
        {kInsertRectangle, 5}, {kInsertLine, 6}, {kInsertArrow, 7}, {kInsertTextBox, 8}, {kInsertBalloon, 9},
        {kModeScroll, 1},      {kModeSelect, 0}, {kZoomY, 3},       {kZoom, 4},          {kZoomX, 2},
    };
    for (const auto& [id, mode] : modes) {
        EXPECT_TRUE(commands.OnCommand(id));
        EXPECT_EQ(window.GetMode(), mode) << id;
    }
    // The last zoom (X) is what the split button shows and repeats.
    EXPECT_EQ(frame.GetZoomSplitCommand(), kZoomX);
    EXPECT_EQ(CommandId(frame.split->defaultAction()), kZoomX);
    // After returning to select mode, kZoomSplit repeats the split's command, giving mode 2, and
    // the split rule shows it checked.
    EXPECT_TRUE(commands.OnCommand(kModeSelect));
    EXPECT_TRUE(commands.OnCommand(kZoomSplit));
    EXPECT_EQ(window.GetMode(), 2);
    EXPECT_TRUE(GetCommandUi(kZoomSplit, commands.GatherState()).checked.value());

    // An item run from the button's own menu is the one shown next.
    frame.zoomItems[2]->trigger();
    EXPECT_EQ(frame.GetZoomSplitCommand(), kZoomY);
    EXPECT_TRUE(commands.OnCommand(kZoomSplit));
    EXPECT_EQ(window.GetMode(), 3);
}

TEST_F(MainFrameCommandsTest, RecordedCommandsAreOneUndoStepEach)
{
    LoadChannels(2);
    struct Step {
        unsigned int id;
        std::function<bool()> applied;
    };
    // Each step pairs a recorded command with a check that its effect is visible in the model or
    // the graph.
    const std::vector<Step> steps = {
        // Edit.
        {kGraphTitleVisible, [this] { return !graph->GetTitle()->IsVisible(); }},
        // View.
        {kFahrenheit, [this] { return model->layoutInfo->viewTemperatureUnit == 14; }},
        {kDaylightSaving, [this] { return model->dateInfo.daylight; }},
    };
    for (const Step& step : steps) {
        const std::size_t before = model->history.GetCount();
        EXPECT_TRUE(commands.OnCommand(step.id));
        EXPECT_TRUE(step.applied()) << step.id;
        // Exactly one history step per command.
        EXPECT_EQ(model->history.GetCount(), before + 1) << step.id;
    }
    // Undoing everything restores the title, the unit value 13 and daylight off.
    UndoToStart();
    EXPECT_TRUE(graph->GetTitle()->IsVisible());
    EXPECT_EQ(model->layoutInfo->viewTemperatureUnit, 13);
    EXPECT_FALSE(model->dateInfo.daylight);

    // Direct display settings are no undo steps.
    const int showValue = model->popupValueInfo.showValue;
    const int addChWithList = model->layoutInfo->addChWithList;
    // These two settings change their values without recording anything. A recorded step taken
    // after undoing to the start would drop the redo steps and change both the count and the
    // position.
    EXPECT_TRUE(commands.OnCommand(kPopupValue));
    EXPECT_TRUE(commands.OnCommand(kAddChWithList));
    EXPECT_NE(model->popupValueInfo.showValue, showValue);
    EXPECT_NE(model->layoutInfo->addChWithList, addChWithList);
    EXPECT_EQ(model->history.GetCount(), steps.size());
    EXPECT_EQ(model->history.GetPosition(), 0u);

}

// The channel commands of the Edit menu are the channel table's own, on its selection.
TEST_F(MainFrameCommandsTest, ChannelCommandsGoToTheChannelTable)
{
    // With the channel table present and two channels selected, each command is forwarded to the
    // table as an opening with its own id. The expected order below matches the order of the
    // calls.
    LoadChannels(2);
    frame.parts.insert(FramePart::ChannelTable);
    frame.selected = {0, 1};
    for (unsigned int id : {kSelectAllChannels, kDeleteChannels, kMergeDeleteSources, kMergeKeepSources})
        EXPECT_TRUE(commands.OnCommand(id)) << id;
    EXPECT_EQ(frame.opened, (std::vector<std::pair<FramePart, int>>{{FramePart::ChannelTable, int(kSelectAllChannels)},
                                                                     {FramePart::ChannelTable, int(kDeleteChannels)},
                                                                     {FramePart::ChannelTable, int(kMergeDeleteSources)},
                                                                     {FramePart::ChannelTable, int(kMergeKeepSources)}}));
    // Forwarding records no undo step of its own.
    EXPECT_EQ(model->history.GetCount(), 0u);
}

TEST_F(MainFrameCommandsTest, PanesLooksAndTheUpdateCheck)
{
    // Toggling a visible pane hides it and toggling a hidden one shows it, so only Memo is left.
    frame.panes = {kPaneChannel};
    EXPECT_TRUE(commands.OnCommand(kPaneChannel));
    EXPECT_TRUE(commands.OnCommand(kPaneMemo));
    EXPECT_EQ(frame.panes, std::set<unsigned int>{kPaneMemo});

    // 216 is one of the look commands; it sets the frame's look to that same id.
    EXPECT_TRUE(commands.OnCommand(216));
    EXPECT_EQ(frame.look, 216);

    // The setting is toggled and also stored. A fresh object that loads the stored settings reads
    // the new value.
    const int autoRecv = model->updateInfo->autoRecv;
    EXPECT_TRUE(commands.OnCommand(kAutoUpdateCheck));
    EXPECT_NE(model->updateInfo->autoRecv, autoRecv);
    AppRecvUpdateInfo stored;
    stored.Load();
    EXPECT_EQ(stored.autoRecv, model->updateInfo->autoRecv);
}

TEST_F(MainFrameCommandsTest, DataTablePrintingNeedsAChannelShownInTheTable)
{
    // With no channel shown in the data table, printing shows an error and opens nothing.
    LoadChannels(3);
    frame.parts.insert(FramePart::DataTablePrint);
    for (const auto& channel : model->channels)
        channel->visibleDataTable = 0;
    EXPECT_TRUE(commands.OnCommand(kPrintDataTable));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].kind, IMessageBox::Error);
    EXPECT_EQ(box.shown[0].text, LoadResString(2372));
    EXPECT_TRUE(frame.opened.empty());

    for (const auto& channel : model->channels)
        channel->visibleDataTable = 1;
    // With all three channels shown and a column maximum of 2, a message comes first and the print
    // part still opens once.
    frame.columnMax = 2;
    EXPECT_TRUE(commands.OnCommand(kPrintDataTable));
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[1].kind, IMessageBox::Message);
    EXPECT_EQ(box.shown[1].text, LoadResString(2373));
    ASSERT_EQ(frame.opened.size(), 1u);
    EXPECT_EQ(frame.opened[0].first, FramePart::DataTablePrint);
}

// Swaps the application's process start and window close hooks for recorders. The refusing filter
// ignores every Close event, like a cancelled save question.
TEST_F(MainFrameCommandsTest, RestartStartsTheProgramOnlyAfterTheCloseWentThrough)
{
    // The application object closes the window and, at the end of its exit, starts the program.
    CVarnelGraphApp& app = *CVarnelGraphApp::Instance();
    const auto oldStart = app.startProcess;
    const auto oldClose = app.closeMainWindow;
    QStringList started;
    app.startProcess = [&started](const QString& program, const QStringList& arguments) {
        started << program << arguments;
        return true;
    };
    app.closeMainWindow = [this] { return frame.main.close(); };
    // A close that the window refuses (a cancelled save question).
    struct Refusing : QObject {
        // Swallows only Close events. All other events pass on to the window unchanged.
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() != QEvent::Close)
                return false;
            event->ignore();
            return true;
        }
    } refusing;
    frame.main.show();
    frame.main.installEventFilter(&refusing);

    // With "no", only the question appears. With "yes", the close is attempted but refused, so the
    // window stays visible and nothing starts.
    box.answer = false;
    EXPECT_TRUE(commands.OnCommand(kResetLayout));
    EXPECT_EQ(box.shown.back().text, LoadResString(2116));
    EXPECT_TRUE(frame.main.isVisible());
    box.answer = true;
    EXPECT_TRUE(commands.OnCommand(kResetLayout));
    EXPECT_TRUE(frame.main.isVisible());
    EXPECT_TRUE(started.isEmpty());

    frame.main.removeEventFilter(&refusing);
    // Clearing the registry asks nothing and closes the window. The program is still not started
    // until ExitInstance runs, and then it starts with the clear-workspace argument.
    EXPECT_TRUE(commands.OnCommand(kDebugClearRegistry));  // no question
    EXPECT_FALSE(frame.main.isVisible());
    EXPECT_TRUE(started.isEmpty());
    app.ExitInstance();
    EXPECT_EQ(started, QStringList({app.programFile, "REG=CLEAR_WORKSPACE"}));
    EXPECT_EQ(box.shown.size(), 2u);
    // The hooks are restored because the application object is shared with the other tests.
    app.startProcess = oldStart;
    app.closeMainWindow = oldClose;
}

TEST_F(MainFrameCommandsTest, HelpWithoutAHelpFileSaysSo)
{
    // Without a help file the command still counts as handled, and it shows a message naming the
    // missing file.
    EXPECT_TRUE(commands.OnCommand(kHelp));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].kind, IMessageBox::Message);
    EXPECT_TRUE(box.shown[0].text.contains(QStringLiteral("VNGraph.chm"))) << box.shown[0].text.toStdString();
}

}  // namespace
