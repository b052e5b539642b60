#pragma once

#include "libs/advancedopen/folderindex/Database.h"
#include "libs/advancedopen/folderindex/IndexUpdate.h"
#include "libs/advancedopen/window/SearchRecords.h"

#include <QDialog>
#include <QTimer>

class QLabel;

namespace vnadvopen {

// The modal progress dialog of an index update: it opens the index, runs the update's workers
// while it shows their progress, and closes by itself when they are done; its button ("中止"),
// Esc, the close box and the program's close cancel the update, keeping the rows written so far.
// An index that another update keeps locked beyond the busy timeout closes it too, nothing of its
// own written.
class DlgUpdateDataBase : public QDialog {
    Q_OBJECT
public:
    static constexpr int IdOk = 1;
    static constexpr int IdCancel = 2;
    // The result when another connection kept the index locked: nothing was written.
    static constexpr int IdIndexInUse = 3;
    static constexpr int IdProgressText = 556;
    // How often the progress line is refreshed and the update's end looked for.
    static constexpr int ProgressTimerMs = 300;

    explicit DlgUpdateDataBase(QWidget* parent = nullptr);
    // Ends the workers, without dispatching events, and closes the connection.
    ~DlgUpdateDataBase() override;

    // Opens the index at `databasePath`, updates it from the settings' target folders while the
    // dialog shows, and answers IdOk when the update finished, IdCancel when it was cancelled or
    // IdIndexInUse when another connection kept the index locked; IdCancel (IdIndexInUse when the
    // index was locked) without showing anything when the index does not open or the workers
    // cannot start.
    int Run(const QString& databasePath, const PrmFavorite& settings);

    const Extract::IndexUpdate& Update() const { return m_update; }
    // The progress line: done and done + pending of folders, files and links, then the path at
    // hand.
    QString ProgressText() const;

    void reject() override;

private:
    void OnTimer();
    // Ends the workers, dispatching events meanwhile, and closes the connection. False, having
    // touched nothing more, when those events destroyed the dialog.
    bool OnDestroy();

    PrmFavorite m_settings;
    Database m_database;
    Extract::IndexUpdate m_update;  // after the connection: its workers end before it closes
    QLabel* m_text = nullptr;
    QTimer m_timer;
};

// Runs the dialog modally on the thread of `parent` (of the application when it is null, through
// CallOnThreadOf) and returns its result; from another thread the call waits until the dialog
// has closed, or answers IdCancel once that thread gave the call up (CallsGivenUp). A parent
// destroyed meanwhile takes the dialog along, its update cancelled.
int RunUpdateOnThreadOf(QWidget* parent, const QString& databasePath, const PrmFavorite& settings);

}  // namespace vnadvopen
