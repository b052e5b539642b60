#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>

#include <memory>
#include <vector>

class AppCh;
class AppDefValCh;
class AppModel;
class CCmdTarget;
class IMessageBox;
class QWidget;

namespace vngGraph {
class Axis;
class GCh;
class Graph;
class GraphLegend;
class GraphTitle;
class ShapeBallon;
class ShapeLine;
class ShapeTextBox;
}

namespace WinHttpHelper {
class Session;
}

namespace vngApp {
class PopupMenuManager;
}

// The application object and the main frame as the application core sees them. The shell
// implements them and installs the implementation once at start-up (InstallAppServices); "no
// application object" means that none is installed. Called on the user-interface thread, except
// GetAppModel, which loaders also call on worker threads to read settings.
class IAppServices {
public:
    // The two key strings of the settings-file codec.
    struct CodecKeys {
        QByteArray first;
        QByteArray second;
    };

    virtual ~IAppServices();

    // The application's state object; null before the application made it.
    virtual AppModel* GetAppModel() = 0;
    // The framework's application title.
    virtual QString GetAppTitle() = 0;
    // The folder of the running program and its file title (the file name without folder and
    // extension).
    virtual QString GetProgramFolder() = 0;
    virtual QString GetProgramFileTitle() = 0;
    // The user's data folder.
    virtual QString GetDataFolder() = 0;
    virtual CodecKeys GetCodecKeys() = 0;
    // The graph of the main frame's graph window; empty when there is no window or it holds no
    // graph.
    virtual std::shared_ptr<vngGraph::Graph> GetCurrentGraph() = 0;
    // The window that owns the application's dialogs and message boxes; may be null.
    virtual QWidget* GetDialogOwner() = 0;
    // The main frame sets its caption from AppModel::UpdateTitle and refreshes its bars.
    virtual void RefreshFrame() = 0;
    // After each change of the command history and of the graph window's mode: the main frame
    // applies the enable and check rules to its items that no menu opening refreshes (the tool
    // bar's, those with a shortcut). Nothing here.
    virtual void RefreshCommandStates();
    // The UTF-8 texts of the installation's and the user's default-value documents that the main
    // frame's default-value object holds; empty when the file was missing.
    virtual QByteArray GetInstallationDefaults() = 0;
    virtual QByteArray GetUserDefaults() = 0;
    // Whether the main frame has its graph window (which may hold no graph). Here: whether there
    // is a current graph.
    virtual bool HasGraphWindow();
    // The memo pane's merged text in CR LF form: the main memo's text, then for every further
    // tab, after one empty line, a line with the tab's label (its document's path) and the tab's
    // text; the graph document stores it. Empty here.
    virtual QString GetMergedMemoText();
    // Positions in the application's channel list of the channels selected in the channel table.
    // None here.
    virtual std::vector<int> GetSelectedChannels();
    // The font of the application's lists and dialogs. Here: the toolkit's default font.
    virtual QFont GetUIFont();
    // Applies a whole default-value document to the graph (may be empty) and fills `styles` with
    // its channel line styles.
    virtual void ApplyGdvDocument(const QByteArray& document, const std::shared_ptr<vngGraph::Graph>& graph,
                                  std::vector<std::shared_ptr<AppDefValCh>>& styles) = 0;
    // The program's HTTP session, opened on first use on the user-interface thread; null when it
    // cannot be had. This base has none.
    virtual WinHttpHelper::Session* GetHttpSession();
    // The program's named pop-up menus (resource menus 553 and 586); null when there are none.
    // This base has none.
    virtual std::shared_ptr<vngApp::PopupMenuManager> GetPopupMenuManager();
    // The main frame's command target: the commands that the graph window's menus hand to the main
    // window (zoom modes, the title switch, the data pop-up switch) run through its OnCommand. Null
    // without a main frame, as in this base.
    virtual CCmdTarget* GetMainFrameCmdTarget();

    // The pane operations of the application's commands. Until the shell overrides them they
    // answer as if the pane were missing: no memo pane, no tab, nothing done.

    // Memo pane: the main memo (tab 0: a label and an editor, read-only while no document is
    // loaded) and further tabs of a label and a text each. A label is the full name of the tab's
    // memo, the path of the document it came from (the tab itself shows a shorter text); texts
    // are in CR LF form. The setters repaint what they change.
    virtual bool HasMemoPane();
    // Whether a tab with this label and text exists; FindTabIndex gives its index, -1 for none.
    virtual bool HasTab(const QString& label, const QString& text);
    virtual int FindTabIndex(const QString& label, const QString& text);
    // Appends a tab with the label and the text.
    virtual void AddTab(const QString& label, const QString& text);
    // Removes the tab at the index; the main tab (0) is never removed.
    virtual void RemoveTab(int index);
    // Removes every tab but the main one.
    virtual void RemoveExtraTabs();
    // After the document was saved under the path `docName`: the memo tabs are merged into the
    // main memo, whose label becomes `docName`.
    virtual void MergeMemoTabs(const QString& docName);
    virtual int GetActiveTab();
    virtual void SetActiveTab(int index);
    virtual QString GetMainMemoLabel();
    virtual void SetMainMemoLabel(const QString& label);
    virtual QString GetMainMemoText();
    virtual void SetMainMemoText(const QString& text);
    virtual bool IsMainMemoReadOnly();
    virtual void SetMainMemoReadOnly(bool readOnly);

    // Property pane: closes the property window of the shown object; shows the property grid and
    // lays the pane out again.
    virtual void CloseObjectWindow();
    virtual void ShowGrid();
    // The pane shows the properties of the object (of every object in the list).
    virtual void ShowGraphTitle(const std::shared_ptr<vngGraph::GraphTitle>& title);
    virtual void ShowLegend(const std::shared_ptr<vngGraph::GraphLegend>& legend);
    virtual void ShowShapeLine(const std::shared_ptr<vngGraph::ShapeLine>& shape);
    virtual void ShowShapeTextBox(const std::shared_ptr<vngGraph::ShapeTextBox>& shape);
    virtual void ShowShapeBallon(const std::shared_ptr<vngGraph::ShapeBallon>& shape);
    virtual void ShowAxes(const std::vector<std::shared_ptr<vngGraph::Axis>>& axes);
    virtual void ShowGraphChannels(const std::vector<std::shared_ptr<vngGraph::GCh>>& channels);
    // The pane shows the channel property grid of the application's channels (from the channel
    // table and the axis-cursor list). Nothing here.
    virtual void ShowChannels(const std::vector<std::shared_ptr<AppCh>>& channels);
    // Whether the pane is visible; whether it is in auto-hide mode. False here.
    virtual bool IsPropertyPaneVisible();
    virtual bool IsPropertyPaneAutoHide();
    // The frame shows or hides the pane (`delay`: the frame lays out later; `activate`: the pane
    // takes the focus).
    virtual void ShowPane(bool show, bool delay, bool activate);
    // The pane lays its grid and object window out over its client area again.
    virtual void AdjustLayout();

    // The graph window's time axis rebuilds its date labels.
    virtual void NotifyDateFormatChanged();
};

// Installs the process's services (null: none); the caller keeps them alive while installed.
void InstallAppServices(IAppServices* services);
// The installed services; null when none. Any thread.
IAppServices* GetAppServices();

// The installed services' application title; empty without services.
QString GetAppTitleText();
// The program's version text: "1.16.0", a blank and the language tag (string 1009, "(JPN)").
QString GetVersionText();

// Installs the message box that the application's message functions show (null: none, and
// nothing is shown).
void InstallMessageBox(IMessageBox* box);
IMessageBox* GetMessageBox();
