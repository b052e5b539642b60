#pragma once

#include "app/core/AppMacroCallbacks.h"

#include <QString>
#include <QStringList>

#include <vector>

class QMenu;
class VnGraphMacroEngine;

// The program's side of the macro engine library: it keeps the engine and the callbacks, the
// list of the user's `.js` macros below the macro folder (data folder + "/macro"), keeps the
// sample macros there (the "サンプル" folder) in step with those shipped beside the program
// ("sample_macro"), fills the macro menu and runs the chosen macro as one undo step, and counts
// the runs in the profile. The application state makes one, initialises it in its own start-up
// and releases it at exit. User-interface thread only.
class AppMacroManager {
public:
    // The four functions of the engine library (VnGraphMacro's for the program).
    struct Library {
        void (*initialize)();
        VnGraphMacroEngine* (*create)(VnGraphMacroCallbacks*);
        void (*remove)(VnGraphMacroEngine*);
        void (*finalize)();
    };
    static Library EngineLibrary();

    // The menu items' command ids: kFirstCommand + the script's index, at most kLastCommand.
    static constexpr unsigned int kFirstCommand = 33368;
    static constexpr unsigned int kLastCommand = 33467;

    // Initialises the library.
    explicit AppMacroManager(Library library = EngineLibrary());
    // Writes the run count to the profile (once Initialize read it), deletes the engine and
    // finalises the library.
    ~AppMacroManager();

    AppMacroManager(const AppMacroManager&) = delete;
    AppMacroManager& operator=(const AppMacroManager&) = delete;

    // The three folders, the run count from the profile and the engine.
    void Initialize();
    // Writes the run count to the profile once Initialize read it.
    void SaveRunCount() const;
    // Makes the sample folder, brings the samples in step, lists the scripts again and inserts
    // their items above the menu's first item: folders as sub-menus before scripts at every
    // level, each group in code-unit order of the names, labelled with the file title. Scripts
    // whose id would pass kLastCommand get no item. Nothing without an engine. Sample copies that
    // cannot be written keep the user's old copies and are reported in one error box.
    void Refresh(QMenu& menu);
    // Runs the script of the index of the last Refresh on a new engine as one undo step, with
    // the run window (DlgMacroRun) whose stop button stops the engine, and shows the engine's
    // error: a stop in the program's own text, the line only when the engine knows one. Without
    // an engine (none made, or none made anew) string 2571 and the reason instead; otherwise an
    // index outside the list, or a run asked for while one runs, does nothing.
    void Run(int index);
    // While Run runs a script (its events are handled meanwhile).
    bool IsRunning() const { return m_running; }

    bool HasEngine() const { return m_engine != nullptr; }
    const QString& GetMacroFolder() const { return m_macroFolder; }
    const QStringList& GetScripts() const { return m_scripts; }
    int GetRunCount() const { return m_runCount; }
    AppMacroCallbacks& GetCallbacks() { return m_callbacks; }

private:
    void SyncSamples() const;
    // Lists the scripts below the macro folder in menu order; their paths relative to it, taken
    // apart at "/".
    std::vector<QStringList> CollectScripts();
    void ShowError(const QString& text) const;
    // The text of the error box of the engine's last run of `path`.
    QString ErrorText(const QString& path) const;

    Library m_library;
    VnGraphMacroEngine* m_engine = nullptr;
    AppMacroCallbacks m_callbacks;
    QStringList m_scripts;  // full paths; a script's index is its place here
    QString m_macroFolder;
    QString m_userSampleFolder;
    QString m_shippedSampleFolder;
    int m_runCount = 0;
    bool m_initialized = false;
    bool m_running = false;
    const QString m_profileSection = QStringLiteral("Settings\\UpdateInfo");
    const QString m_profileEntry = QStringLiteral("ExecuteMacroCount");
    static constexpr int kDefaultRunCount = 0;
};
