#pragma once

#include "app/core/IAppServices.h"
#include "app/core/IPaneRefresh.h"
#include "app/core/ThinData.h"
#include "platform/widgets/CmdTarget.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <vector>

class AppDefVal;
class DockPane;
class FileOpenUI;
class QMenu;
class StatusbarGraph;
class ToolBarGraph;
class WndView;
class WndVarnelGraph;
class QToolButton;

// The program's main window: the main menu, the drawing tool bar with its zoom split button, the
// status bar, the five docking panes and, as its client, the view that shows the title or the
// graph window. It serves the program (IAppServices and the pane refreshes) from its creation
// until it is destroyed, answering itself what belongs to the window (the graph, the dialog owner,
// the caption, the default-value documents, the property pane's dock) and passing the rest to the
// services that were installed when it was made (the application object's).
//
// Every command of its menus, tool bar and shortcuts comes to OnCommand by id; the enable and
// check rules (OnUpdateCmdUI) are applied to a menu's items before it shows and to every item
// after each command. Commands without a handler are disabled.
//
// Files that other processes of the user send arrive through the application object's file-list
// receiver, which opens them with the application state's LoadFiles like any other load; the
// frame follows through the pane refreshes and RefreshFrame.
//
// The workspace (docking and tool-bar layout, window geometry, the look) lies in the profile
// section "Workspace". User-interface thread only.
class CMainFrame : public QMainWindow, public IAppServices, public IPaneRefresh, public CCmdTarget {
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

    // Command ids the frame itself knows.
    enum Command : unsigned int {
        IdLookFirst = 215,  // 215-218 the four colour schemes
        IdLookLast = 218,
        IdFileNew = 57600,
        IdFileOpen = 57601,
        IdFileSave = 57603,
        IdFileSaveAs = 57604,
        IdRecentFirst = 57616,  // 57616-57623 the recent files
        IdRecentLast = 57623,
        IdAppExit = 57665,
        IdUndo = 57643,
        IdRedo = 57644,
        IdStatusLink = 700,
        IdSelectMode = 32813,
        IdZoomSplit = 32818,
        IdZoom = 32819,
        IdZoomX = 32820,
        IdZoomY = 32821,
        IdViewChannel = 32869,
        IdViewAxisCursor = 32870,
        IdViewDataTable = 32871,
        IdViewMemo = 32872,
        IdViewProperty = 32873,
        IdViewStatusBar = 59393,
        IdThemePlaceholder = 32881,
        IdThemeFirst = 33268,  // one per theme, in name order
        IdDebugPlaceholder = 32890,
        IdDebugHistory = 33298,
        IdDebugSaveTheme = 33299,
        IdDebugClearRegistry = 33300,
        IdMacroPlaceholder = 32969,
    };

    // `application`: the services the frame passes on what is not the window's (null: those
    // installed now).
    explicit CMainFrame(IAppServices* application = nullptr);
    // Puts the services and refreshes back as they were before Create.
    ~CMainFrame() override;

    // The creation sequence: installs the frame as the program's services, builds the menu bar,
    // the view, the tool bar, the status bar and the docking panes in their default layout, the
    // thinning window and the default values, applies the stored look and restores the saved
    // workspace over the default layout, then RefreshFrame. False when a step failed.
    bool Create();

    // The caption from the application state (AppModel::UpdateTitle), then the panes and the
    // view laid out again and the command states applied.
    void RefreshFrame() override;

    // Runs the command of `id`; false when the frame has no handler for it.
    bool OnCommand(unsigned int id) override;
    bool OnUpdateCmdUI(CCmdUI& ui) override;
    bool HasCommandHandler(unsigned int id) const override;
    // Applies the enable and check rules to every item of the menu bar and tool bar.
    void UpdateCommandStates();
    // Before a pop-up menu of the menu bar shows: fills its dynamic items (themes, debug items,
    // macros, recent files) and applies the rules to its items.
    void OnShowPopupMenu(QMenu* menu);

    // The look command (205-218): applies it and stores it as "ApplicationLook".
    void SetApplicationLook(int look);
    int GetApplicationLook() const { return m_look; }

    // The workspace: docking and tool-bar layout and window geometry.
    void SaveWorkspace();
    void RestoreWorkspace();

    WndView* GetView() const { return m_view; }
    WndVarnelGraph* GetGraphWindow() const;
    ToolBarGraph* GetToolBar() const { return m_toolBar; }
    QToolButton* GetZoomButton() const { return m_zoomButton; }
    StatusbarGraph* GetStatusBar() const { return m_statusBar; }
    // The docking pane of the id; null for another id.
    DockPane* GetPane(int id) const;
    // The item of the command (menu or tool bar); null when none carries the id.
    QAction* FindAction(unsigned int id) const;
    AppDefVal* GetDefVal() const { return m_defVal.get(); }

    // The open-file dialog of command 57601; tests put their own. Default: FileUILoadFile.
    std::function<std::unique_ptr<FileOpenUI>()> makeOpenDialog;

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
    void NotifyDateFormatChanged() override;
    // IAppServices: the application's part, passed on.
    AppModel* GetAppModel() override;
    QString GetAppTitle() override;
    QString GetProgramFolder() override;
    QString GetProgramFileTitle() override;
    QString GetDataFolder() override;
    CodecKeys GetCodecKeys() override;
    QFont GetUIFont() override;
    WinHttpHelper::Session* GetHttpSession() override;

    // IPaneRefresh: the view's layout, the graph window and the thinning window; the other panes'
    // contents come later and refresh nothing yet.
    void RefreshLayout() override;
    void RefreshGraph() override;
    void RefreshChannels() override {}
    void RefreshCursors() override {}
    void RefreshProperty() override {}
    void RefreshThinning() override;
    void RefreshDataTable() override {}
    void RefreshMemo() override {}
    void RefreshLegend() override {}
    void RefreshDateLabels() override;
    void RefreshAxisSelection() override {}
    void RefreshShapeSelection() override {}
    void ShowDataTable() override;

protected:
    // The close sequence: the modified question, then the thinning window and the default values
    // released and the workspace saved. A cancelled question or a failed save keeps the window.
    void closeEvent(QCloseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    bool CreateMenuBar();
    void CreateToolBar();
    void CreatePanes();
    // Every command item of the menu (and its sub-menus) runs OnCommand.
    void WireCommands(QMenu& menu);
    void WireCommand(QAction* action);
    void Dispatch(unsigned int id);
    void FillThemeMenu(QMenu& menu);
    void FillDebugItems(QMenu& menu);
    void FillMacroMenu(QMenu& menu);
    void FillRecentFiles(QMenu& menu);
    // The pane of a view command (32869-32873); null for another id.
    DockPane* PaneOfCommand(unsigned int id) const;
    void TogglePane(DockPane* pane);
    void OpenFiles();
    void OpenRecentFile(int index);

    IAppServices* m_application;
    IAppServices* m_previousServices = nullptr;
    bool m_installed = false;

    WndView* m_view = nullptr;
    ToolBarGraph* m_toolBar = nullptr;
    QToolButton* m_zoomButton = nullptr;
    StatusbarGraph* m_statusBar = nullptr;
    DockPane* m_channel = nullptr;
    DockPane* m_property = nullptr;
    DockPane* m_dataTable = nullptr;
    DockPane* m_axisCursor = nullptr;
    DockPane* m_memo = nullptr;
    std::vector<QAction*> m_toolActions;  // the tool bar's own items (not in a menu)
    QAction* m_recentSeparator = nullptr;
    std::unique_ptr<AppDefVal> m_defVal;
    ThinData m_thinData;
    int m_look;
};
