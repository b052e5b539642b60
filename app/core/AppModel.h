#pragma once

#include "app/core/AppDateInfo.h"
#include "app/core/AppFileManager.h"
#include "app/core/AppPopupValueInfo.h"
#include "app/core/AppTitle.h"
#include "app/core/CmdHistory.h"
#include "app/core/DataTable.h"
#include "app/core/ScaleExprInfo.h"

#include <QString>

#include <memory>
#include <vector>

class AppCh;
class AppDefValCh;
class AppLayoutInfo;
class AppMacroManager;
class AppRecvUpdateInfo;
class Cmd;

namespace vngGraph {
class Graph;
}

// The application's one state object: the command history, the channels of the graph, the merged
// data table, the document, the caption texts, the default channel styles and every settings
// record. The application object makes it (with its services installed: the settings records
// read the profile) and deletes it at exit after Finalize. User-interface thread only, except that
// loaders read settings (display unit, time zone, the built-in scale conversion) while they make
// channels on worker threads.
class AppModel {
public:
    // Codes of ReadStartupParamFile besides 0, the codec's (-11 to -16) and the XML reader's.
    enum StartupParamResult : int {
        kStartupNotOpened = -1,     // cannot be opened, or the root is not "prm"
        kStartupNoVersion = -2,     // the root has no "version" attribute
        kStartupNoUpdateInfo = -4,  // "update_info" is missing in the file beside the program
        kStartupThemeRefused = -5,  // a "theme" element that the theme's memento kinds refuse
    };
    // Codes of a scale-expression file that does not read cleanly, besides the XML reader's.
    enum ScaleExprReadResult : int {
        kScaleExprNotOurs = -1,    // empty, or its root is not "scale_expr_info"
        kScaleExprNoVersion = -2,  // the root has no "version" attribute
        kScaleExprTooLarge = -3,   // larger than any list of expressions
    };

    AppModel();
    ~AppModel();

    AppModel(const AppModel&) = delete;
    AppModel& operator=(const AppModel&) = delete;

    // Start-up: the start-up parameter files (false, after their error message, ends the
    // start-up), the debug logger as the HTTP client's trace, an empty history, the time zone and
    // date settings, the scale conversions, the layout and theme settings, the macros, the data
    // pop-up settings, the update-information settings and the caption texts.
    bool Initialize();
    // Exit: ends a running update-information request (waiting for it without a time limit),
    // SaveSettings, then Reset. 1.
    int Finalize();
    // The settings the exit writes: the scale-expression file when this instance changed the list
    // (a failure is ignored), the layout settings, the date settings and the macro run count.
    void SaveSettings();
    // Empties the document: no channels, an empty history, no path, kind 0, the registry's theme
    // current again, the caption the application title alone, isEmpty 1. The graph is left alone.
    void Reset();
    // Applies the installation's and then the user's default-value document, each when it is not
    // empty, to the current graph and the style list, restarting the round robin after each. A
    // document whose application was abandoned (reported by ReportFailureAndAbort) is skipped.
    void ResetChStyles();
    // Gives a new channel the next default style (when there are styles) and hides a visible
    // channel of a cumulative device type (329, 341, 333, 334, 589, 590).
    void ApplyNextChStyle(AppCh& channel);

    // Whether the document has unsaved changes: never while isEmpty; always for channels without
    // a document (kind 0). For a graph document or a recorded-data file when the history is not
    // at its saved position (a recorded-data file's is the load) or the document was changed
    // outside the history since; for a recorded-data file also when the current graph holds a
    // shape.
    bool IsModified() const;
    // Records a change of the document that the history does not keep (the data table's channel
    // choices, channels brought up to date with their scale conversions): the document counts as
    // modified until it is saved or emptied. Refreshes the main frame when that changed the
    // modified state.
    void SetModifiedOutsideHistory();
    // The document was written: its present state is the saved one.
    void MarkClean();
    // The caption: the application title alone without a document path; else the path's file
    // name, "*" when modified, the separator and the application title.
    QString UpdateTitle() const;
    QString GetDocPath() const { return fileManager.docPath; }
    // Runs the command when `run` is set and records it (an ineffective one is dropped); Undo and
    // Redo step the history. Each refreshes the main frame when the modified state changed.
    void ExecuteCmd(bool run, const std::shared_ptr<Cmd>& command);
    void Undo();
    void Redo();
    // Opens the files as one undo step (AppFileManager::LoadFiles); the first load into an empty
    // application empties the history, so it cannot be undone and starts unmodified. Then the
    // caption shows the document and the main frame is refreshed. One result per path; none when
    // a load was running already.
    std::vector<FileLoadResult> LoadFiles(const std::vector<QString>& paths);

    // Reads the start-up parameter file beside the program (program file title + ".prm"), then
    // the one of the same name in the data folder when it exists. A failing file shows the error
    // box (string 2118, the path and FormatErrorCode) and answers false.
    bool ReadStartupParamFiles();
    // Reads one start-up parameter file, plain or encoded: its debug mode, the update-information
    // server and its themes. `overlay`: false for the file beside the program, which must hold
    // "update_info"; true for the data folder's. 0 or the failure's code.
    int ReadStartupParamFile(const QString& path, bool overlay);
    // Replaces the expression list with the file's; a missing file leaves the list. A file that
    // does not read cleanly (not XML, not a scale-expression file, or too large) gives no
    // expression at all: it is copied beside itself, the error box says so (string 2118, the path,
    // FormatErrorCode and where the copy went), and the empty list replaces it at exit. 1.
    int ReadScaleExprInfo();
    // Writes the list to the file (through a temporary file); 0, or 1 when writing failed.
    int SaveScaleExprInfo();
    // The same when the list differs from the file's as this instance last read or wrote it, so
    // that an instance that changed nothing leaves another's changes in place; 0 when nothing
    // was to be written.
    int SaveChangedScaleExprInfo();

    int isEmpty = 1;  // no channel was added since the last reset
    CmdHistory history;
    int debugMode = 0;
    AppDateInfo dateInfo;
    AppPopupValueInfo popupValueInfo;
    ScaleExprInfo scaleExprInfo;
    std::shared_ptr<AppLayoutInfo> layoutInfo;
    std::vector<std::shared_ptr<AppCh>> channels;  // in graph order
    DataTable dataTable;  // 100 rows per page
    std::shared_ptr<vngApp::AppTitle> title;
    std::vector<std::shared_ptr<AppDefValCh>> chStyles;
    unsigned int nextChStyle = 0;
    AppFileManager fileManager;
    std::shared_ptr<AppRecvUpdateInfo> updateInfo;
    int macrosEnabled = 0;  // the default values' macro switch: whether the macro menu is offered
    std::shared_ptr<AppMacroManager> macroManager;  // made with the state, initialised by Initialize

private:
    // Application title, " - ", no document path.
    void ResetTitle();

    bool m_modifiedOutsideHistory = false;
};

// The application state of the installed services; null when there is none.
AppModel* FindAppModel();
// The same, for code that cannot run without one: SeriousError ("AppModel", 1) when there is none.
AppModel& GetAppModel();

// The graph of the main frame's graph window; empty without a window or a graph.
std::shared_ptr<vngGraph::Graph> GetCurrentGraph();
// The same, for the commands that cannot run without one: SeriousError ("AppModel", 2) when there
// is none.
std::shared_ptr<vngGraph::Graph> RequireCurrentGraph();
