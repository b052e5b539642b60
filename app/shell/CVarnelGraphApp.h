#pragma once

#include "app/core/CommandLineArgs.h"
#include "app/core/IAppServices.h"
#include "app/core/ResourceDll.h"
#include "app/shell/AppServices.h"

#include <QApplication>
#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class AppModel;
class FileListQueue;
class FileListServer;
class QMainWindow;
class QTranslator;
class TerminationSignals;

namespace WinHttpHelper {
class Session;
}

namespace vngApp {
class AppProfile;
}

// The help file: beside the program, opened with the desktop's handler (no window of ours).
struct HelpFile {
    QString path;
};

// The program's application object: owns the application state, the resources and their pop-up
// menus, the command line, the UI font, the HTTP session, the main frame and the receiver of file
// lists from other processes. InitInstance runs the start-up, ExitInstance the exit; Run is what
// the program's main runs. The profile lies under the organization "VARNEL CORPORATION" and the
// application "Varnel Graph" (app/core/AppProfile.h): the start-up reads it once, and this run's
// changes go back over it at the exit (and soon after each change while the program runs); the
// data folder is the user's application data location. User-interface thread only.
class CVarnelGraphApp : public QApplication {
    Q_OBJECT

public:
    // Makes the main frame (the program's main window); null when it cannot be made, which ends
    // the start-up. A frame that is also an IAppServices serves the program while it exists.
    using FrameFactory = std::function<std::unique_ptr<QMainWindow>(CVarnelGraphApp&)>;
    // Closes the main window the way the user does (it may still ask to save); true when it closed.
    using CloseMainWindow = std::function<bool()>;
    // Starts a program with the arguments, detached from this one; true when it started.
    using StartProcess = std::function<bool(const QString&, const QStringList&)>;

    // The pop-up menu resources.
    static constexpr unsigned int kPopupMenus = 553;
    static constexpr unsigned int kShapePopupMenus = 586;
    // The parameter that makes the next start forget the saved workspace.
    static constexpr char16_t kClearWorkspaceArgument[] = u"REG=CLEAR_WORKSPACE";

    // Makes the state; installs the services and the program's message box (InitInstance installs
    // them again).
    CVarnelGraphApp(int& argc, char** argv);
    ~CVarnelGraphApp() override;

    // The running application object; null when the process has none.
    static CVarnelGraphApp* Instance();

    // The start-up of the program with its arguments (without the program's own name): false ends
    // the program (after the message of what failed, if any). See the .cpp for the steps.
    bool InitInstance(const QStringList& arguments);
    // The exit, after the main frame was destroyed: the state finalised (when it started), the
    // resources freed, and the restart started when one was asked for. The exit code.
    int ExitInstance();
    // InitInstance with the process's arguments, the event loop while the main window is open,
    // then ExitInstance; the process's exit code.
    int Run();

    // What SIGTERM and SIGINT do from the main window's showing to the end of the exit (`signals`:
    // how many came since the last call): close the main window as the user does (it may still ask
    // to save), so that the user's settings are kept. While a load runs or a modal window or pop-up
    // menu is open, the close waits for them, looking again every kCloseRetryMs; a modal window
    // that a close may cancel (SetCancelledByClose) is cancelled first. A further signal while
    // that close waits or runs, the exit that follows it included (or two at once), ends the
    // program at once (EndOnSignal), as a second Ctrl+C does in a terminal. Once the main window is
    // gone the exit is the close that runs: a first signal then only waits for it.
    static constexpr int kCloseRetryMs = 100;
    void CloseOnSignal(int signals);
    // Ends the process at once, its windows and questions left as they are, with the exit code of
    // the close (0): first the main window and its windows keep their settings (EndingOnSignal), the
    // state writes the settings of the exit and those its destruction writes, and the profile is
    // written (a failure only logged: no one is left to answer a message). A changed graph is not
    // saved: no one answered whether to save it.
    void EndOnSignal();

    // Asks the main window to close and, once it closed, makes the program start again with
    // "REG=CLEAR_WORKSPACE" after this one ended. Nothing when the close was cancelled.
    void RestartClearingWorkspace();

    QString LoadResString(unsigned int id) const;
    // String 57344.
    QString GetAppTitle() const;
    // The user's application data location; empty when there is none.
    QString GetDataFolder() const;
    static QString GetVersionText();
    static IAppServices::CodecKeys GetCodecKeys();
    // Opened on first use: the agent is the title and the version, the proxy that of the proxy
    // settings; null when it cannot be opened.
    // The object stays once made: after CloseHttpSession the next call opens it again.
    WinHttpHelper::Session* GetHttpSession();
    // Closes the session's handle, so that the next use opens it with the proxy settings then
    // stored; while an update check runs, once it has ended (queued).
    void CloseHttpSession();
    AppModel& GetState() { return *m_state; }
    QMainWindow* GetMainWindow() const { return m_frame.get(); }
    FileListQueue* GetFileListQueue() const { return m_fileListQueue.get(); }
    FileListServer* GetFileListServer() const { return m_fileListServer.get(); }

    // The start-up steps that stand alone.
    // The language tags (the text in parentheses) of the stored and the running version text:
    // when they differ (also when nothing was stored) the workspace is reset; then the running
    // text is stored.
    void CheckStoredVersion();
    // Forgets the saved docking and tool-bar layout and the look (the profile section
    // "Workspace"); a missing section is no error.
    void ResetWorkspace();
    // With "*": makes the program the opener of every associable file type, in their order,
    // stopping at the first failure (reported), then lets the desktop know. False after a
    // failure.
    bool RegisterAllAssociations(const QString& value);
    // The list font: the toolkit's font one pixel larger, in the program's face.
    void CreateUiFont();
    // Qt's own texts (file dialogs, standard buttons) in Japanese, the program's language: Qt's
    // translation of its widgets from Qt's translations folder, installed once. Without the file
    // they stay in English.
    void LoadQtTranslation();

    // The program's file: the start-up parameter file, the installation defaults and the help
    // file lie beside it. The running executable unless set otherwise.
    QString programFile;
    ResourceDll resourceDll;
    CommandLineArgs commandLine;
    HelpFile helpFile;
    QFont uiFont;
    // The message box the start-up installs for the whole program (the program's own unless set
    // otherwise); kept alive by its setter.
    IMessageBox* messageBox;
    FrameFactory frameFactory;
    CloseMainWindow closeMainWindow;
    StartProcess startProcess;

Q_SIGNALS:
    // The process is about to end at once (EndOnSignal): the main window keeps what its close and
    // the destruction of its windows keep for the next start, without closing or destroying any.
    void EndingOnSignal();

private:
    bool RunStartup(const QStringList& arguments);
    void StartFileListServer();
    void TryCloseOnSignal();
    void DestroyFrame();

    std::unique_ptr<vngApp::AppProfile> m_profile;
    std::unique_ptr<AppModel> m_state;
    AppServices m_services;
    std::unique_ptr<IMessageBox> m_dlgMessageBox;
    std::unique_ptr<WinHttpHelper::Session> m_httpSession;
    std::unique_ptr<QMainWindow> m_frame;
    std::unique_ptr<FileListQueue> m_fileListQueue;
    std::unique_ptr<FileListServer> m_fileListServer;
    std::unique_ptr<TerminationSignals> m_terminationSignals;
    std::unique_ptr<QTranslator> m_qtTranslation;
    bool m_closeOnSignal = false;
    bool m_stateStarted = false;
    bool m_restart = false;
    int m_exitCode = 0;
};
