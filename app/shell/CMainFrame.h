#pragma once

#include "app/core/AppAdvOpen.h"
#include "app/core/IAppServices.h"
#include "app/core/IPaneRefresh.h"
#include "app/core/ThinData.h"
#include "app/panes/IAppPrintHost.h"
#include "app/panes/WndDataTable.h"
#include "app/shell/MainFrameCommands.h"
#include "platform/widgets/CmdTarget.h"

#include <QMainWindow>

#include <memory>
#include <vector>

class AppDefVal;
class AppPrint;
class CVarnelGraphApp;
class DlgSelectPropertyAxis;
class DlgSelectPropertyShape;
class DockPane;
class QMenu;
class StatusbarGraph;
class ToolBarGraph;
class WndAxisCursor;
class WndChannel;
class WndMemo;
class WndView;
class WndProperty;
class WndVarnelGraph;
class QToolButton;

// The program's main window: the main menu, the drawing tool bar with its zoom split button, the
// status bar, the five docking panes and, as its client, the view that shows the title or the
// graph window. It serves the program (IAppServices and the pane refreshes) from its creation
// until it is destroyed, answering itself what belongs to the window (the graph, the dialog owner,
// the caption, the default-value documents, the property pane's dock) and passing the rest to the
// services that were installed when it was made (the application object's).
//
// Every command of its menus, tool bar and shortcuts, and of the graph window's menus, runs through
// the frame's MainFrameCommands by id; the frame gives them its parts (IMainFrameParts). The
// commands' enable and check rules are applied to a menu's items before it shows, and to the tool
// bar's items and those with a shortcut after each command, each change of the command history
// and of the graph window's mode, and on every RefreshFrame.
//
// Files that other processes of the user send arrive through the application object's file-list
// receiver, which opens them with the application state's LoadFiles like any other load; the
// frame follows through the pane refreshes and RefreshFrame.
//
// The workspace (docking and tool-bar layout, window geometry, the look) lies in the profile
// section "Workspace". User-interface thread only.
class CMainFrame : public QMainWindow,
                   public IAppServices,
                   public IPaneRefresh,
                   public CCmdTarget,
                   public IMainFrameParts,
                   public IDataTableGraph,
                   public IAppPrintHost {
    Q_OBJECT

public:
    static constexpr unsigned int kMenuId = 128;      // the main menu
    static constexpr unsigned int kToolBarId = 555;   // the drawing tool bar's buttons
    static constexpr unsigned int kToolBarImages = 555;
    static constexpr unsigned int kToolBarTitle = 2284;  // "描画"
    static constexpr unsigned int kModifiedQuestion = 2394;
    static constexpr unsigned int kThemeMenuText = 2345;

    // Pane ids.
    static constexpr int kPaneChannel = 489;
    static constexpr int kPaneAxisCursor = 490;
    static constexpr int kPaneDataTable = 491;
    static constexpr int kPaneMemo = 492;
    static constexpr int kPaneProperty = 493;

    // The placeholders of the dynamic menu items and the debug item left without a command.
    enum Command : unsigned int {
        IdThemePlaceholder = 32881,
        IdDebugPlaceholder = 32890,
        IdDebugSaveTheme = 33299,
    };

    // `application`: the services the frame passes on what is not the window's (null: those
    // installed now).
    explicit CMainFrame(IAppServices* application = nullptr);
    // Puts the services and refreshes back as they were before Create.
    ~CMainFrame() override;

    // The program's frame factory (CVarnelGraphApp::frameFactory): a frame over the application's
    // services, created, that keeps its settings when the program ends at once; null when its
    // creation failed.
    static std::unique_ptr<QMainWindow> Make(CVarnelGraphApp& application);

    // The creation sequence: installs the frame as the program's services, builds the menu bar,
    // the view, the tool bar, the status bar and the docking panes in their default layout, the
    // thinning window and the default values, applies the stored look and restores the saved
    // workspace over the default layout, then RefreshFrame. False when a step failed.
    bool Create();

    // The caption from the application state (AppModel::UpdateTitle), then the panes and the
    // view laid out again and the command states applied.
    void RefreshFrame() override;

    // Records a pending change of the memo (CommitMemo) and the text of an open in-place editor
    // (EndTextEdit), runs the command of `id` (MainFrameCommands::OnCommand), then RefreshFrame;
    // false when the command has no handler or is disabled.
    bool OnCommand(unsigned int id) override;
    // Applies the enable and check rules to the tool bar's items and to the items with a shortcut;
    // also after each change of the command history and of the graph window's mode, whichever
    // way it came.
    void RefreshCommandStates() override;
    // Before a pop-up menu of the menu bar shows: fills its dynamic items (themes, debug items,
    // macros), then applies the rules to its items (the recent files among them).
    void OnShowPopupMenu(QMenu* menu);
    MainFrameCommands& GetCommands() { return m_commands; }

    // The look command (205-218): applies it and stores it as "ApplicationLook".
    void SetApplicationLook(int look) override;
    int GetApplicationLook() override { return m_look; }

    // The workspace: docking and tool-bar layout and window geometry. A saved geometry that lies
    // on no present screen counts as none: the window is placed as at its first show. Without a
    // saved layout the panes take their default size (300 wide at the side, 240 high below).
    void SaveWorkspace();
    void RestoreWorkspace();
    // What the close keeps for the next start: the print settings and the workspace.
    void SaveSettings();
    // SaveSettings, and what the frame's windows write when they go: the advanced-open window's
    // files, the options window's size, the selection dialogs' and the data-table search window's
    // settings, the list panes' column layouts. Every window stays as it is, so that this may run
    // under a modal window's event loop; a write that fails is logged, nobody being asked.
    void SaveAllSettings();

    WndView* GetView() const { return m_view; }
    ToolBarGraph* GetToolBar() const { return m_toolBar; }
    QToolButton* GetZoomButton() const { return m_zoomButton; }
    StatusbarGraph* GetStatusBar() const { return m_statusBar; }
    // The docking pane of the id; null for another id.
    DockPane* GetPane(int id) const;
    // The item of the command (menu or tool bar); null when none carries the id.
    QAction* FindAction(unsigned int id) const;
    AppDefVal* GetDefVal() const { return m_defVal.get(); }
    // The print settings and windows; null before Create.
    AppPrint* GetPrint() const { return m_print.get(); }

    // IAppPrintHost: the page-setup dialogs on copies (owned by the print window they are opened
    // from, so that they stay above it), the graph window's last picture, a task run at once.
    int OnPrintSetupGraph(GraphPrintSetting& setting, int margins[4]) override;
    int OnPrintSetupDataTable(DataTablePrintSetting& setting, int margins[4]) override;
    GraphPicture GetGraphPicture() override;
    void OnRunOnUiThread(IFunctor& functor) override;
    // The data-table pane's state; the pane's defaults without one.
    DataTablePrintView GetDataTableView() override;
    // The data-table page's channel columns.
    int GetDataTablePrintColumnMax() override;

    // IMainFrameParts: what the commands reach of the window. The channel table is the channel
    // pane's, the data table's options dialog the data-table pane's; the other panes' contents, the
    // print, tool and about dialogs, the default-value window, the macro bridge and the
    // advanced-open window's cloud-storage and Log Hub pages are not part of the frame yet
    // (IMainFrameParts' answers: none).
    QWidget* GetMainWindow() override { return this; }
    WndVarnelGraph* GetGraphWindow() override;
    ThinData* GetThinData() override { return &m_thinData; }
    bool IsPaneVisible(unsigned int command) override;
    void ShowPane(unsigned int command, bool show) override;
    unsigned int GetZoomSplitCommand() override;
    void SetZoomSplitCommand(unsigned int command) override;
    void OpenStatusLink() override;
    std::vector<int> GetSelectedChannels() override;
    // The advanced-open window until the frame closes; each print window while it exists; the
    // property selection dialogs.
    bool Has(FramePart part) override;
    // The channel table's commands, the default-value window (the options command's sequence),
    // the print windows and the property selection dialogs (made once, then shown).
    void Open(FramePart part, int argument) override;
    WndProperty* GetPropertyPane() const { return m_property; }
    // Null until its command ran.
    DlgSelectPropertyAxis* GetAxisSelection() const { return m_axisSelection; }
    DlgSelectPropertyShape* GetShapeSelection() const { return m_shapeSelection; }
    // The advanced-open bridge; null once the frame closed.
    AppAdvOpen* GetAdvOpen() const { return m_advOpen.get(); }

    // IAppServices: the window's part.
    std::shared_ptr<vngGraph::Graph> GetCurrentGraph() override;
    QWidget* GetDialogOwner() override;
    bool HasGraphWindow() override;
    QByteArray GetInstallationDefaults() override;
    QByteArray GetUserDefaults() override;
    void ApplyGdvDocument(const QByteArray& document, const std::shared_ptr<vngGraph::Graph>& graph,
                          std::vector<std::shared_ptr<AppDefValCh>>& styles) override;
    bool IsPropertyPaneVisible() override;
    void ShowPane(bool show, bool delay, bool activate) override;
    // The property pane's operations.
    void CloseObjectWindow() override;
    void ShowGrid() override;
    void ShowGraphTitle(const std::shared_ptr<vngGraph::GraphTitle>& title) override;
    void ShowLegend(const std::shared_ptr<vngGraph::GraphLegend>& legend) override;
    void ShowShapeLine(const std::shared_ptr<vngGraph::ShapeLine>& shape) override;
    void ShowShapeTextBox(const std::shared_ptr<vngGraph::ShapeTextBox>& shape) override;
    void ShowShapeBallon(const std::shared_ptr<vngGraph::ShapeBallon>& shape) override;
    void ShowAxes(const std::vector<std::shared_ptr<vngGraph::Axis>>& axes) override;
    void ShowGraphChannels(const std::vector<std::shared_ptr<vngGraph::GCh>>& channels) override;
    void ShowChannels(const std::vector<std::shared_ptr<AppCh>>& channels) override;
    void AdjustLayout() override;
    // The graph window's time axis and the advanced-open window show the new format.
    void NotifyDateFormatChanged() override;
    // The graph window's menus hand their main-window commands to OnCommand.
    CCmdTarget* GetMainFrameCmdTarget() override { return this; }
    // IAppServices: the application's part, passed on.
    AppModel* GetAppModel() override;
    QString GetAppTitle() override;
    QString GetProgramFolder() override;
    QString GetProgramFileTitle() override;
    QString GetDataFolder() override;
    CodecKeys GetCodecKeys() override;
    QFont GetUIFont() override;
    WinHttpHelper::Session* GetHttpSession() override;
    std::shared_ptr<vngApp::PopupMenuManager> GetPopupMenuManager() override;

    // IAppServices: the memo pane. A tab's label is its memo's full name (a document path); the
    // tab shows "メモ" for the main memo, the file name for the others.
    WndMemo* GetMemo() const { return m_memoWnd; }
    bool HasMemoPane() override { return m_memoWnd != nullptr; }
    bool HasTab(const QString& label, const QString& text) override;
    int FindTabIndex(const QString& label, const QString& text) override;
    void AddTab(const QString& label, const QString& text) override;
    void RemoveTab(int index) override;
    void RemoveExtraTabs() override;
    void MergeMemoTabs(const QString& docName) override;
    int GetActiveTab() override;
    void SetActiveTab(int index) override;
    QString GetMainMemoLabel() override;
    void SetMainMemoLabel(const QString& label) override;
    QString GetMainMemoText() override;
    void SetMainMemoText(const QString& text) override;
    bool IsMainMemoReadOnly() override;
    void SetMainMemoReadOnly(bool readOnly) override;
    QString GetMergedMemoText() override;

    // IPaneRefresh: the view's layout, the graph window, the channel table, the axis-cursor list,
    // the property pane, the thinning window, the memo and the property selection dialogs.
    void RefreshLayout() override;
    void RefreshGraph() override;
    void RefreshChannels() override;
    void RefreshCursors() override;
    void RefreshProperty() override;
    void RefreshThinning() override;
    // The data-table pane rebuilds now while it is shown, else when it is shown next.
    void RefreshDataTable() override;
    void RefreshDataTableChannels() override;
    // The main memo is read-only exactly while the application holds nothing.
    void RefreshMemo() override;
    // A channel's look changed: the current graph's legend entries take it again.
    void RefreshLegend() override;
    void RefreshDateLabels() override;
    // The selection dialog refills its list while it is shown.
    void RefreshAxisSelection() override;
    void RefreshShapeSelection() override;
    void ShowDataTable() override;

    // The data-table pane: its content, the options dialog (FramePart::DataTablePane) and the band
    // of its page on the graph window (kept over a new graph window).
    WndDataTable* GetDataTable() const { return m_dataTableWnd; }
    void SetHighlightTimes(double pageFirst, double pageLast, double visibleFirst, double visibleLast) override;
    void SetHighlightVisible(bool visible) override;

protected:
    // The close sequence: a pending memo change recorded, the modified question, then the print
    // settings saved, the thinning and advanced-open windows and the default values released and
    // the workspace saved.
    // A cancelled question or a failed save keeps the window.
    void closeEvent(QCloseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // While the default values exist, every event of the program is offered to the default-value
    // library first; one it takes goes no further.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool CreateMenuBar();
    void CreateToolBar();
    // False when a pane's list could not be made.
    bool CreatePanes();
    void CreateDataTablePane();
    // About 80 % of the primary screen's available area, centred.
    void PlaceForFirstShow();
    void FillThemeMenu(QMenu& menu);
    void FillDebugItems(QMenu& menu);
    // Shows the macro menu only while the macros are switched on; it lists the macros as it opens
    // (RefreshMacroMenu).
    void FillMacroMenu(QMenu& menu);
    // The default values released, with their window, and the library's event hand-over ended.
    void ReleaseDefVal();
    // The default-value window opened, given the installation document (failure 104) and the
    // user's when there is one (failure 105), shown.
    void OpenDefValWindow();
    void RefreshMacroMenu(QMenu& macros);
    // The axis (32850) or shape (32852) selection dialog, made once with the frame as parent.
    void OpenPropertyDialog(unsigned int command);
    // The pane of a view command (the pane commands and the status bar); null for another id.
    QWidget* PaneOfCommand(unsigned int id) const;
    // Records the main memo's change that waits for its pause, as leaving the memo does: a
    // command or the close may come by a shortcut while the memo keeps the focus, and the save
    // and the modified question must count the change.
    void CommitMemo();
    // Ends the in-place text edit open over the graph as the editor's focus loss does, the text
    // kept as one command: a command or the close may come by a shortcut, a tool bar button or the
    // window's close while the editor keeps the focus, and the save, the print and the modified
    // question must count the text.
    void EndTextEdit();
    // The window a dialog opened now belongs to: the modal window the user works in (a print
    // window over the frame), else the frame.
    QWidget* ActiveDialogOwner();

    IAppServices* m_application;
    IAppServices* m_previousServices = nullptr;
    bool m_installed = false;

    WndView* m_view = nullptr;
    ToolBarGraph* m_toolBar = nullptr;
    QToolButton* m_zoomButton = nullptr;
    StatusbarGraph* m_statusBar = nullptr;
    WndChannel* m_channel = nullptr;
    WndProperty* m_property = nullptr;
    DockPane* m_dataTable = nullptr;
    WndAxisCursor* m_axisCursor = nullptr;
    DockPane* m_memo = nullptr;
    WndMemo* m_memoWnd = nullptr;  // the memo pane's content
    WndDataTable* m_dataTableWnd = nullptr;  // the data-table pane's content
    DlgSelectPropertyAxis* m_axisSelection = nullptr;
    DlgSelectPropertyShape* m_shapeSelection = nullptr;
    bool m_highlightVisible = false;
    std::vector<QAction*> m_toolActions;   // the tool bar's own items (not in a menu)
    std::vector<QAction*> m_ruledActions;  // the tool bar's items and those with a shortcut
    std::unique_ptr<AppDefVal> m_defVal;
    std::unique_ptr<AppPrint> m_print;
    ThinData m_thinData;
    std::unique_ptr<AppAdvOpen> m_advOpen = std::make_unique<AppAdvOpen>();
    int m_look;
    MainFrameCommands m_commands{*this};
};
