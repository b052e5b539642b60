#pragma once

// The commands of the main menu, the main tool bar and the accelerators: their handlers and their
// enable and check rules. The rules are a pure function of the application's state (CommandState),
// so a menu item, a tool button and an accelerator of one command always agree; the frame applies
// them to its actions before a menu shows and after each command.

#include "platform/widgets/CmdTarget.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class AppModel;
class FileOpenUI;
class QWidget;
class ThinData;
class WndVarnelGraph;

// Command ids of the main window.
namespace MainCmd {
// File.
constexpr unsigned int kFileNew = 57600;
constexpr unsigned int kFileOpen = 57601;
constexpr unsigned int kFileSave = 57603;
constexpr unsigned int kFileSaveAs = 57604;
constexpr unsigned int kFileMruFirst = 57616;  // the recent files, the newest first
constexpr unsigned int kFileMruLast = 57623;
constexpr unsigned int kAdvancedOpen = 32909;
constexpr unsigned int kSkyLocker = 32945;
constexpr unsigned int kLogHub = 32975;
constexpr unsigned int kExportCsv = 32856;
constexpr unsigned int kPrintGraph = 32892;
constexpr unsigned int kPrintDataTable = 32894;
constexpr unsigned int kAppExit = 57665;
// Edit and the graph's tool buttons.
constexpr unsigned int kUndo = 57643;
constexpr unsigned int kRedo = 57644;
constexpr unsigned int kCopyGraph = 32797;
constexpr unsigned int kInsertTextBox = 32828;
constexpr unsigned int kInsertLine = 32826;
constexpr unsigned int kInsertArrow = 32824;
constexpr unsigned int kInsertRectangle = 32827;
constexpr unsigned int kInsertBalloon = 32825;
constexpr unsigned int kModeSelect = 32813;
constexpr unsigned int kModeScroll = 32817;
constexpr unsigned int kZoom = 32819;
constexpr unsigned int kZoomX = 32820;
constexpr unsigned int kZoomY = 32821;
constexpr unsigned int kZoomSplit = 32818;  // the split button: repeats the zoom it shows
constexpr unsigned int kFitGraph = 32815;
constexpr unsigned int kSelectAllChannels = 32858;
constexpr unsigned int kMergeDeleteSources = 32915;
constexpr unsigned int kMergeKeepSources = 32916;
constexpr unsigned int kDeleteChannels = 32804;
constexpr unsigned int kChannelTimeOffset = 32822;
constexpr unsigned int kChannelDeleteData = 32805;
constexpr unsigned int kDeleteOutsideData = 32978;
constexpr unsigned int kGraphTitleProperty = 32953;
constexpr unsigned int kLegendProperty = 32836;
constexpr unsigned int kAxisProperty = 32850;
constexpr unsigned int kShapeProperty = 32852;
constexpr unsigned int kGraphTitleVisible = 32964;
// View.
constexpr unsigned int kCelsius = 32867;
constexpr unsigned int kFahrenheit = 32868;
constexpr unsigned int kPopupValue = 32845;
constexpr unsigned int kAddChWithList = 32981;
constexpr unsigned int kDaylightSaving = 32941;
constexpr unsigned int kPaneChannel = 32869;
constexpr unsigned int kPaneProperty = 32873;
constexpr unsigned int kPaneDataTable = 32871;
constexpr unsigned int kPaneAxisCursor = 32870;
constexpr unsigned int kPaneMemo = 32872;
constexpr unsigned int kStatusBar = 59393;
constexpr unsigned int kLookFirst = 215;  // blue, black, silver, aqua
constexpr unsigned int kLookLast = 218;
constexpr unsigned int kThemeFirst = 33268;  // the layout settings' themes by name
constexpr unsigned int kThemeLast = 33288;
constexpr unsigned int kResetLayout = 32853;
// Settings and tools.
constexpr unsigned int kScaleExprSetup = 32857;
constexpr unsigned int kDataTableSetup = 32799;
constexpr unsigned int kDateFormatSetup = 32800;
constexpr unsigned int kGraphOperationSetup = 32929;
constexpr unsigned int kAssocExtension = 32943;
constexpr unsigned int kProxySetup = 32967;
constexpr unsigned int kOptions = 32950;
constexpr unsigned int kDewPoint = 32807;
constexpr unsigned int kMktCalculator = 32879;
constexpr unsigned int kThinData = 32921;
constexpr unsigned int kMacroFirst = 33368;
constexpr unsigned int kMacroLast = 33467;
constexpr unsigned int kMacroSample = 32969;  // the macro menu's placeholder
constexpr unsigned int kMacroFolder = 32972;
// Help and others.
constexpr unsigned int kHelp = 32880;
constexpr unsigned int kAbout = 57664;
constexpr unsigned int kAutoUpdateCheck = 32907;
constexpr unsigned int kFeedback = 32809;
constexpr unsigned int kStatusLink = 700;
constexpr unsigned int kDebugHistory = 33298;  // shown, never handled
constexpr unsigned int kDebugClearRegistry = 33300;
}  // namespace MainCmd

// What the commands open that the frame keeps and later parts of the program provide. A command
// whose part the frame does not have is disabled.
enum class FramePart {
    AdvancedOpen,      // the advanced-open window, made when needed; Open's argument is the page (0
                       // folder, 2 cloud storage, 3 Log Hub)
    SkyLocker,         // the advanced-open window's cloud-storage page
    LogHub,            // the advanced-open window's Log Hub page
    GraphPrint,        // the graph print window
    DataTablePrint,    // the data-table print window
    DataTablePane,     // the data-table pane's setup
    ChannelTable,      // the channel pane's table: select all, delete (asking first) and the two
                       // merges of its selection (argument the command)
    ChannelDialogs,    // time offset (argument kChannelTimeOffset) and delete data (kChannelDeleteData)
    PropertyDialogs,   // the axis and shape selection dialogs (argument the command)
    ToolDialogs,       // scale expressions, date format, dew point, MKT, proxy (argument the command)
    AboutDialog,
    DefaultValueWindow,  // the default-value window: opened, given the installation document
                         // (failure 104) and the user's when there is one (failure 105), shown
    MacroBridge,       // the application state's macro manager: the macro items and the macro folder
};

// What the commands reach of the main frame. The frame implements it and owns the commands.
class IMainFrameParts {
public:
    virtual ~IMainFrameParts();

    // The main window: the owner of the commands' boxes and dialogs, closed by exit and restart.
    virtual QWidget* GetMainWindow() = 0;
    // The view's graph window; null when there is none.
    virtual WndVarnelGraph* GetGraphWindow() = 0;
    // The thinning window bridge; null when there is none.
    virtual ThinData* GetThinData() = 0;
    // The docking panes and the status bar by their commands (kPaneChannel .. kPaneMemo,
    // kStatusBar): whether shown; show (activating it) or hide at once.
    virtual bool IsPaneVisible(unsigned int command) = 0;
    virtual void ShowPane(unsigned int command, bool show) = 0;
    // The application look (kLookFirst .. kLookLast and the frame's other looks).
    virtual int GetApplicationLook() = 0;
    virtual void SetApplicationLook(int look) = 0;
    // The zoom command whose image the zoom split button shows (kZoom, kZoomX or kZoomY); a zoom
    // that ran, from any menu, becomes the one it shows.
    virtual unsigned int GetZoomSplitCommand() = 0;
    virtual void SetZoomSplitCommand(unsigned int command) = 0;
    // The status bar opens its link.
    virtual void OpenStatusLink() = 0;
    // The later parts; none here.
    virtual bool Has(FramePart part);
    virtual void Open(FramePart part, int argument);
    // Positions in the application's channel list of the channels selected in the channel table;
    // none here.
    virtual std::vector<int> GetSelectedChannels();
    // The print settings' most data-table columns.
    virtual int GetDataTablePrintColumnMax();
};

// The application's state as the rules read it.
struct CommandState {
    bool documentPresent = false;  // AppModel::isEmpty is 0
    bool channelsPresent = false;
    int graphMode = -1;            // the graph window's mode; -1 without a graph window
    bool mouseCaptured = false;    // a button is held in the graph window
    int selectedChannels = 0;
    bool canUndo = false;
    bool canRedo = false;
    bool titleVisible = false;
    int temperatureUnit = 13;      // 13 Celsius, 14 Fahrenheit
    bool showValue = false;        // the data pop-up
    bool addChWithList = false;
    bool daylight = false;
    bool tempTheme = false;        // the layout shows a theme of its own, none of the list
    int themeIndex = 0;
    int applicationLook = 0;
    bool autoUpdateCheck = false;
    bool thinDataWindow = false;   // the frame has its thinning bridge
    std::set<unsigned int> visiblePanes;  // pane commands (and kStatusBar) whose pane is shown
    std::set<FramePart> parts;      // what the frame has of the later parts
};

// The rule of one command in one state.
struct CommandUi {
    bool hasRule = false;          // false: the item is left as it is (enabled)
    bool enabled = true;
    std::optional<bool> checked;   // empty: the check mark is left alone
};

// The rule of the command in the state; no rule for commands that have none.
CommandUi GetCommandUi(unsigned int id, const CommandState& state);

// The shortcut keys of the command (the main window's accelerators). Copy, cut, paste and the
// pane switching keys belong to the focused control and the frame, not to these commands.
QList<QKeySequence> GetCommandShortcuts(unsigned int id);

// The handlers of the main window's commands. User-interface thread only; every handler catches
// what it raises and reports it in an error box.
class MainFrameCommands : public CCmdTarget {
public:
    // The application state comes from the installed services.
    explicit MainFrameCommands(IMainFrameParts& frame);
    ~MainFrameCommands() override;

    // Runs the command when it is enabled by its rule; false for ids the commands do not handle
    // and for disabled commands.
    bool OnCommand(unsigned int id) override;
    // Applies the rule; the recent-file item (kFileMruFirst) becomes the list's items.
    bool OnUpdateCmdUI(CCmdUI& ui) override;
    bool HasCommandHandler(unsigned int id) const override;

    // The state of the application now.
    CommandState GatherState() const;
    // Applies the rules to every command item of the menu and its sub-menus; an item of a command
    // without a handler is disabled.
    void UpdateMenu(QMenu& menu);

    // The open command's dialog (FileUILoadFile unless a test puts its own).
    std::function<std::unique_ptr<FileOpenUI>()> makeOpenDialog;

private:
    void Run(unsigned int id);
    // The commands of each menu; false for ids of another menu.
    bool RunFileCommand(unsigned int id);   // File, Undo and Redo
    bool RunGraphCommand(unsigned int id);  // the rest of Edit and the graph's tool buttons
    void RunViewCommand(unsigned int id);   // View, Settings, Tools, Help and the others
    // File menu.
    void OnFileNew();
    void OnFileOpen();
    void OnFileMru(unsigned int id);
    void OnPrintDataTable();
    // Fills the recent-file items in place of the menu's placeholder.
    void UpdateRecentFileItems(CCmdUI& ui);
    // Graph and channels.
    void OnZoom(unsigned int id);
    // View and help.
    void TogglePane(unsigned int id);
    void RestartClearingWorkspace();
    void OnHelp();
    // Opens the macro folder (made when missing) with the desktop's file manager.
    void OnOpenMacroFolder();
    void OnAutoUpdateCheck();
    // Whether the graph window holds the mouse (Save, Undo and Redo wait until it lets go).
    bool MouseCaptured() const;

    AppModel& Model() const;

    IMainFrameParts& m_frame;
};
