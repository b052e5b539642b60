/*
 * Builds and shows the program's open and save dialogs on the toolkit's file dialog. Every dialog
 * starts from PrepareFolder, which reads the profile value and walks up to an existing folder, and
 * a successful choice ends in RememberFolderOf, which writes the chosen file's folder back. Name
 * filters are made from resource texts "description|patterns|" through SplitFilterText and
 * NameFilter. The two save dialogs share ShowSave, which applies the class's extension rule and
 * the overwrite question before it hands out the path and the index of the selected filter.
 */
#include "app/core/FileOpenUI.h"

#include "app/core/AppStuff.h"
#include "app/core/IAppServices.h"
#include "app/core/ProfileValue.h"
#include "app/core/ResourceDll.h"
#include "core/io/StringUtils.h"
#include "platform/res/FormatText.h"
#include "platform/widgets/FileDialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr unsigned int kStringAllDataFiles = 2397;    // "データファイル全般||"
constexpr unsigned int kStringAllFiles = 2401;        // "すべてのファイル|*.*|"
constexpr unsigned int kStringGraphDocument = 2418;   // "グラフファイル(*.kmf)|*.kmf|"
constexpr unsigned int kStringSaveGraphDocument = 2388;
constexpr unsigned int kStringCsvComma = 2386;
constexpr unsigned int kStringCsvTab = 2387;
constexpr unsigned int kStringOverwrite = 2393;       // "%s は既に存在します。\n上書きしますか？"

// The entries after the graph document, in the order of the filter list.
constexpr unsigned int kRecordedDataKinds[] = {2398, 2399, 2428, 2400, 2427, 2429, 2426, 2432, 2433, 2555, 2560, 2573};

// Null without installed services; the dialogs and boxes then have no parent window.
QWidget* Owner()
{
    IAppServices* services = GetAppServices();
    return services ? services->GetDialogOwner() : nullptr;
}

// The description and the patterns of a resource text "description|patterns|".
std::pair<QString, QString> SplitFilterText(const QString& text)
{
    // value() gives an empty string for a missing part, so a text without "|" yields the whole
    // text as description and empty patterns.
    const QStringList parts = text.split(u'|');
    return {parts.value(0), parts.value(1)};
}

// The dialog as every one of them starts: folder, filters.
void Prepare(QFileDialog& dialog, const QString& folder, const QStringList& filters)
{
    dialog.setDirectory(folder);
    dialog.setNameFilters(filters);
    // The descriptions carry their patterns already.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
}

// The index of the selected filter, -1 for none: the dialog answers with a filter's whole text,
// or, its patterns hidden, with the description alone (NameFilter's text before " (").
int SelectedFilter(const QFileDialog& dialog, const QStringList& filters)
{
    const QString selected = dialog.selectedNameFilter();
    for (qsizetype i = 0; i < filters.size(); ++i) {
        const QString& filter = filters[i];
        // Example: the filter "CSV (*.csv)" matches the answer "CSV" through the text before its
        // last " (". A filter without " (" gets -1 from lastIndexOf, and left(-1) returns the
        // whole filter, so it is compared whole.
        if (filter == selected || filter.left(filter.lastIndexOf(QStringLiteral(" ("))).simplified() == selected)
            return int(i);
    }
    return -1;
}

}  // namespace

FileOpenUI::FileOpenUI(QString section, QString entry) : section(std::move(section)), entry(std::move(entry)) {}

FileOpenUI::~FileOpenUI() = default;

void FileOpenUI::SaveFolder()
{
    vngApp::ProfileValue<QString>(section, entry, QString()).Write(folder);
}

void FileOpenUI::LoadFolder()
{
    folder = vngApp::ProfileValue<QString>(section, entry, QString()).Read();
}

QString FileOpenUI::PrepareFolder()
{
    // Only an empty folder reads the profile, so a folder this object already holds wins over the
    // stored one.
    if (folder.isEmpty())
        LoadFolder();
    // Each pass replaces the text by GetFolderOfPath of it; the loop ends only at an existing
    // folder or an empty text.
    while (!folder.isEmpty() && !QFileInfo(folder).isDir())
        folder = GetFolderOfPath(folder);
    if (folder.isEmpty()) {
        IAppServices* services = GetAppServices();
        folder = services ? services->GetDataFolder() : QString();
    }
    return folder;
}

void FileOpenUI::RememberFolderOf(const QString& path)
{
    folder = GetFolderOfPath(path);
    SaveFolder();
}

QString FileOpenUI::NameFilter(const QString& description, const QString& patterns)
{
    // SkipEmptyParts drops the empty item that a trailing ";" leaves. Example: "*.csv;*.txt" with
    // the description "CSV" gives "CSV (*.csv *.txt)"; "*.*" becomes "*" so that names without a
    // dot match too.
    QStringList list = patterns.split(u';', Qt::SkipEmptyParts);
    for (QString& pattern : list)
        if (pattern == u"*.*")
            pattern = QStringLiteral("*");
    return description + QStringLiteral(" (") + list.join(u' ') + u')';
}

QString FileOpenUI::NameFilterOfResource(unsigned int id)
{
    const auto [description, patterns] = SplitFilterText(LoadResString(id));
    return NameFilter(description, patterns);
}

int FileOpenUI::ShowSave(const QStringList& filters, QString (*applyExtension)(const QString&), QString& path,
                         int& filter)
{
    // Kept across passes: after a refused overwrite the dialog reopens with the name the extension
    // rule already changed.
    QString chosen;
    for (;;) {
        FileDialog dialog(Owner());
        Prepare(*dialog, PrepareFolder(), filters);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        // The overwrite question comes after the extension rule, below.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        if (!chosen.isEmpty())
            dialog->selectFile(chosen);
        // A cancel leaves `path`, `filter` and the remembered folder untouched.
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return 0;
        // The extension comes before the existence check, so the overwrite question is about the
        // file that will be written.
        chosen = applyExtension(dialog->selectedFiles().constFirst());
        if (QFileInfo::exists(chosen)
            && !ShowConfirm(QString(), FormatText(LoadResString(kStringOverwrite), chosen), Owner()))
            continue;
        path = chosen;
        filter = SelectedFilter(*dialog, filters);
        RememberFolderOf(path);
        return 1;
    }
}

FileUILoadFile::FileUILoadFile(QString section, QString entry) : FileOpenUI(std::move(section), std::move(entry)) {}

QStringList FileUILoadFile::NameFilters()
{
    QStringList filters;
    QStringList every;
    // Each kind's patterns also go into `every`, so the first filter covers every kind.
    const auto add = [&](unsigned int id) {
        const auto [description, patterns] = SplitFilterText(LoadResString(id));
        filters.append(NameFilter(description, patterns));
        every.append(patterns);
    };
    add(kStringGraphDocument);
    for (const unsigned int id : kRecordedDataKinds)
        add(id);
    // Only the description of this resource is used; its patterns are those collected above. The
    // order becomes: all data files, graph document, recorded-data kinds, all files.
    filters.prepend(NameFilter(SplitFilterText(LoadResString(kStringAllDataFiles)).first, every.join(u';')));
    filters.append(NameFilterOfResource(kStringAllFiles));
    return filters;
}

int FileUILoadFile::Show(FileUIResult& result)
{
    FileDialog dialog(Owner());
    Prepare(*dialog, PrepareFolder(), NameFilters());
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    if (dialog->exec() != QDialog::Accepted)
        return 0;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty())
        return 0;
    // Appends, so paths already in `result` stay in front.
    result.paths.insert(result.paths.end(), chosen.begin(), chosen.end());
    // Only the first chosen path decides the remembered folder.
    RememberFolderOf(chosen.constFirst());
    return int(chosen.size());
}

FileUISaveFile::FileUISaveFile(QString section, QString entry) : FileOpenUI(std::move(section), std::move(entry)) {}

QString FileUISaveFile::ApplyExtension(const QString& path)
{
    // Example: "Data.KMF" stays as it is, "data" becomes "data.kmf", "data.kmf.bak" becomes
    // "data.kmf.bak.kmf".
    return path.right(4).toLower() == u".kmf" ? path : path + QStringLiteral(".kmf");
}

int FileUISaveFile::Show(FileUIResult& result)
{
    QString path;
    int filter = 0;
    if (ShowSave({NameFilterOfResource(kStringSaveGraphDocument)}, ApplyExtension, path, filter) == 0)
        return 0;
    result.paths.push_back(path);
    return 1;
}

FileUISaveCSV::FileUISaveCSV(QString section, QString entry) : FileOpenUI(std::move(section), std::move(entry)) {}

QString FileUISaveCSV::ApplyExtension(const QString& path)
{
    // A path without any slash gets -1 from both searches, so nameStart is 0 and the whole path is
    // the name.
    const qsizetype nameStart = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
    // Only a dot in the file name counts: "C:/out.d/report" gets ".csv", "report.txt" stays.
    return path.indexOf(u'.', nameStart) >= 0 ? path : path + QStringLiteral(".csv");
}

int FileUISaveCSV::Show(FileUIResult& result)
{
    QString path;
    int filter = 0;
    if (ShowSave({NameFilterOfResource(kStringCsvComma), NameFilterOfResource(kStringCsvTab)}, ApplyExtension, path,
                 filter)
        == 0)
        return 0;
    result.paths.push_back(path);
    // Index 1 is the TAB filter in the list passed above; any other index, also -1 when no filter
    // matched, gives comma.
    result.separator = filter == 1 ? 1 : 0;
    return 1;
}
