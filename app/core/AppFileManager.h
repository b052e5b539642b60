#pragma once

#include "app/core/FileLoadResult.h"
#include "core/filelib/Result.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class FileOpenUI;
class McrLoadFiles;

// What the file manager needs of the load-progress dialog: it starts the load of the paths, stays
// busy while the load runs (the user-interface thread keeps pumping events meanwhile), then hands
// over the load command (null when nothing was loaded) and one result per requested path. The
// program's one is DlgLoadFiles.
class ILoadFilesDialog {
public:
    virtual ~ILoadFilesDialog();
    virtual void Start(const std::vector<QString>& paths) = 0;
    virtual bool IsBusy() const = 0;
    virtual std::shared_ptr<McrLoadFiles> GetMcrLoadFiles() const = 0;
    virtual std::vector<FileLoadResult> GetResults() const = 0;
};

// The document of the application state (the path that became the document, its kind and whether
// it was saved) and the File menu's actions on it: loading files, saving the graph document and
// exporting CSV. The actions use the application state of the installed services. User-interface
// thread only.
class AppFileManager {
public:
    enum DocKind : int {
        kNoDocument = 0,
        kGraphDocument = 1024,  // a graph document; any other non-zero kind is the file kind of
                                // the recorded-data file that became the document
    };
    // The code of a result whose dialog the user cancelled.
    static constexpr int kCancelled = 2;

    // Makers of the dialogs; tests put their own. The save dialogs default to FileUISaveFile and
    // FileUISaveCSV, the load dialog to DlgLoadFiles over the services' dialog owner (its error
    // list over the same window). A load-dialog maker that is missing or gives null ends LoadFiles
    // with VnSeriousError 999.
    using FileDialogMaker = std::function<std::unique_ptr<FileOpenUI>()>;
    using LoadDialogMaker = std::function<std::unique_ptr<ILoadFilesDialog>()>;

    AppFileManager();
    ~AppFileManager();

    // No document: empty path, kind 0, not saved.
    void Clear();

    // Loads the files through the load dialog while the events go on being delivered, runs the
    // load command as one undo step, adds the loaded paths to the recent-file list (the last
    // loaded on top, at most as many as the list holds) and, without a document, makes the first
    // loaded file the document. One result per path. While a load runs, a further load is
    // refused: it answers no results and starts nothing.
    std::vector<FileLoadResult> LoadFiles(const std::vector<QString>& paths);
    bool IsLoading() const { return m_loading; }

    // A graph document is written in place when the application state is modified (success
    // without writing otherwise); any other document is saved as. A failure is shown with its
    // message and the path.
    VnGraphFileLib::Result Save();
    // Asks for a path (code 2 when cancelled) and saves the graph document there.
    VnGraphFileLib::Result SaveAs();
    // Asks for a path and a separator (code 2 when cancelled) and exports; a failure is shown.
    VnGraphFileLib::Result ExportCsvWithDialog();
    // Writes the application's channels as CSV with the data table's order and fill value.
    VnGraphFileLib::Result ExportCsv(const QString& path, int separator);
    // Builds the graph document from the application state and writes it through a temporary
    // file, so that a failure leaves the previous file. On success the path becomes the document
    // (kind 1024, saved), enters the recent-file list, and the history is clean at its position;
    // on failure the document and the history stay as they were.
    VnGraphFileLib::Result SaveKmf(const QString& path);

    // The filter texts ("description|*.ext|") of the file types the program can be associated
    // with, the graph document first; empty texts skipped.
    static QStringList GetAssociableFilterTexts();
    // The filter's extension in lower case with its dot; SeriousError for a text without "|".
    static QString ParseFilterExtension(const QString& filter);
    // Makes the program the opener of the extension: the document class once per run (while
    // `token` is empty; filled on success), then the extension. False after showing why.
    static bool RefreshFileAssociations(QString& token, const QString& extension);

    QString docPath;
    int docKind = kNoDocument;
    int saved = 0;

    FileDialogMaker makeSaveDialog;
    FileDialogMaker makeCsvDialog;
    LoadDialogMaker makeLoadDialog;

private:
    // Shows the failure's message, a line break and the path.
    static void ShowSaveFailure(const VnGraphFileLib::Result& result, const QString& path);

    bool m_loading = false;
};
