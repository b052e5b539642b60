#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// What a file dialog hands back.
struct FileUIResult {
    std::vector<QString> paths;  // full paths; the save dialogs give one
    int separator = 0;           // the CSV dialog: 0 comma, 1 TAB
};

// The file dialogs of the program. Each opens in the folder remembered under its profile value
// (section "Settings"): a folder that no longer exists falls back to its nearest existing parent,
// else to the data folder. A successful choice remembers the chosen file's folder; a cancelled
// dialog changes nothing. Owner, caption and data folder come from the application's services.
class FileOpenUI {
public:
    FileOpenUI(QString section, QString entry);
    virtual ~FileOpenUI();

    // Shows the dialog; the number of chosen paths, 0 when cancelled.
    virtual int Show(FileUIResult& result) = 0;
    // Writes `folder` to the profile.
    virtual void SaveFolder();
    // `folder` = the profile's text (empty when missing).
    virtual void LoadFolder();

    QString folder;   // where the dialog opens; the folder of the chosen file afterwards
    QString section;  // "Settings"
    QString entry;    // the profile value that remembers the folder

protected:
    // The folder to open in: `folder`, else the remembered one, each falling back to its nearest
    // existing parent, else the data folder. Also stored in `folder`.
    QString PrepareFolder();
    // Remembers the folder of `path`.
    void RememberFolderOf(const QString& path);
    // The name filters of string resources that each hold "description|pattern|", the patterns
    // separated by ";" ("*.*" is every file).
    static QString NameFilter(const QString& description, const QString& patterns);
    static QString NameFilterOfResource(unsigned int id);
    // The save dialog with the filters: the chosen path after `applyExtension` and the overwrite
    // question, and the index of the selected filter. 1, or 0 when cancelled.
    int ShowSave(const QStringList& filters, QString (*applyExtension)(const QString&), QString& path,
                 int& filter);
};

// Opens recorded-data files and graph documents, several at once ("OpenFileDir").
class FileUILoadFile : public FileOpenUI {
public:
    explicit FileUILoadFile(QString section = QStringLiteral("Settings"), QString entry = QStringLiteral("OpenFileDir"));
    // Appends the chosen paths in the dialog's order.
    int Show(FileUIResult& result) override;
    // The filters: every data file first (all patterns below), the graph document and the
    // recorded-data kinds, every file.
    static QStringList NameFilters();
};

// Saves a graph document ("SaveFileDir"). A name not ending in ".kmf" (any case) gets ".kmf"; an
// existing file is overwritten only when the user confirms, else the dialog shows again.
class FileUISaveFile : public FileOpenUI {
public:
    explicit FileUISaveFile(QString section = QStringLiteral("Settings"), QString entry = QStringLiteral("SaveFileDir"));
    int Show(FileUIResult& result) override;
    static QString ApplyExtension(const QString& path);
};

// Exports CSV ("SaveCsvFileDir"): the comma filter or the TAB filter chooses the separator. A name
// without any extension gets ".csv"; the overwrite question as for graph documents.
class FileUISaveCSV : public FileOpenUI {
public:
    explicit FileUISaveCSV(QString section = QStringLiteral("Settings"), QString entry = QStringLiteral("SaveCsvFileDir"));
    int Show(FileUIResult& result) override;
    static QString ApplyExtension(const QString& path);
};
