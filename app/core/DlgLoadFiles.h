#pragma once

#include "app/core/AppFileManager.h"
#include "app/core/FileLoadResult.h"
#include "app/core/FileLoader.h"

#include <QDialog>
#include <QString>
#include <QTimer>

#include <oneapi/tbb/task_arena.h>
#include <oneapi/tbb/task_group.h>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class McrLoadFiles;
class QLabel;
class QProgressBar;
class QPushButton;

// The dialog behind every file open. Start runs a FileLoader on a worker task; the dialog stays
// hidden unless the load lasts longer than 500 ms, then shows itself window-modal over its parent
// with a bar and the name of the file being read. It asks whether to switch the temperature
// display unit when a graph document loaded into an empty application wants the other one, lists
// the files that failed once the load has ended, and builds the load command.
//
// Use (user-interface thread): make it hidden over the main window, Start, pump events
// (WaitWithMessagePump) while IsBusy, then take GetMcrLoadFiles and GetResults, and destroy it
// after one more pump pass (the error list is shown from the event queued behind the end).
class DlgLoadFiles : public QDialog, public ILoadFilesDialog {
    Q_OBJECT
public:
    static constexpr unsigned int IDD = 564;
    static constexpr int IDC_PROGRESS = 629;
    static constexpr int IDC_TEXT = 467;
    static constexpr int kShowDelayMs = 500;
    static constexpr int kLongName = 60;  // longer names show 3 characters, "..." and the last 50

    // Shows the failed files; the default runs DlgLoadFilesError modally over the dialog's parent.
    using ErrorList = std::function<void(const std::vector<FileLoadResult>&)>;

    // The callbacks of the dialog's loader: they only queue calls to the dialog, or wait for one.
    class Callbacks : public FileLoader::Callbacks {
    public:
        explicit Callbacks(DlgLoadFiles* dialog) : m_dialog(dialog) {}
        int IsNothingLoaded() override;
        int GetViewTemperatureUnit() override;
        void OnBeginFile(const QString& path) override;
        void OnEndFiles() override;
        void OnAddSteps(int count) override;
        void OnStepDone() override;
        void AskTemperatureUnit(const QString& path, int celsius) override;

    private:
        DlgLoadFiles* m_dialog;  // outlives the load
    };

    explicit DlgLoadFiles(QWidget* parent, ErrorList showErrors = ErrorList());
    // Waits for the load task.
    ~DlgLoadFiles() override;

    void Start(const std::vector<QString>& files) override;
    // From Start until the load task's end has been handled.
    bool IsBusy() const override { return m_busy != 0; }
    // Empty when the load built none.
    std::shared_ptr<McrLoadFiles> GetMcrLoadFiles() const override { return m_command; }
    // One per processed file, in list order; files a cancel never started have none.
    std::vector<FileLoadResult> GetResults() const override;

    // The load command of a finished load; empty when no file gave a channel, except for a single
    // ".kmf" path into an empty application. Reads the application's nothing-loaded flag and
    // AddChWithList on the user-interface thread.
    static std::shared_ptr<McrLoadFiles> BuildMcrLoadFiles(const FileLoader::Prm& prm);
    // The bar's position for these counters: 0 before any step is counted, else
    // trunc(100 x (current + 1) / files x done / total), at most 100.
    static int BarPosition(int currentFile, int fileCount, int doneSteps, int totalSteps);
    // The name as the dialog shows it.
    static QString ShortName(const QString& path);

    QProgressBar& GetProgress() { return *m_progress; }
    QLabel& GetText() { return *m_text; }
    QPushButton& GetCancel() { return *m_cancel; }
    // Single shot, kShowDelayMs; Start runs it with the interval it holds then.
    QTimer& GetShowTimer() { return m_showTimer; }

protected:
    // Cancel button and Esc.
    void reject() override;
    // The callbacks that the load of a Start reports through; called on the dialog's thread.
    virtual std::shared_ptr<Callbacks> MakeCallbacks();

private:
    void OnInitDialog();
    void LoadTask(const std::vector<QString>& files, const std::shared_ptr<Callbacks>& callbacks);
    // A queued call of `handler` on the dialog's thread (a posted message).
    void Post(std::function<void()> handler);
    QString LastAnnouncedName();

    void OnCancel();
    void OnTimer();
    void OnShowProgress();
    void OnLoadEnd();
    void OnFileStart();
    void OnStepsAdded(int count);
    void OnStepDone();
    void OnAskTemperatureUnit(int documentCelsius);
    void OnNextFile();
    void OnFilesDone();
    void OnRefreshProgress();
    void OnShowErrors();
    void UpdateBar();

    QProgressBar* m_progress;
    QLabel* m_text;
    QPushButton* m_cancel;
    ErrorList m_showErrors;
    QTimer m_showTimer;
    int m_busy = 0;
    int m_questionOpen = 0;
    std::vector<QString> m_files;
    std::shared_ptr<FileLoader> m_loader;
    std::shared_ptr<McrLoadFiles> m_command;  // written by the load task before it ends the load
    // The load task is enqueued: an enqueued task gets a worker thread even where the pool has
    // none (one core), while the user-interface thread never joins the arena.
    tbb::task_arena m_arena;
    std::unique_ptr<tbb::task_group> m_loadTask = std::make_unique<tbb::task_group>();
    std::mutex m_namesMutex;
    std::vector<QString> m_announcedNames;  // appended by the loader's thread
    int m_fileCount = 0;
    int m_currentFile = -1;
    int m_totalSteps = 0;
    int m_doneSteps = 0;
};
