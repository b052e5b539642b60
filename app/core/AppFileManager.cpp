/*
 * Manages the application's document files. LoadFiles runs the load dialog while pumping messages,
 * executes the command the dialog built, and updates the recent-file list and the document path.
 * Save and SaveAs write graph documents through SaveKmf, which does the bookkeeping after a
 * successful write. CSV export goes through a dialog to FileCsv. The rest reads association
 * filters and registers the document class for an extension.
 */
#include "app/core/AppFileManager.h"

#include "app/core/AppFormat.h"
#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "app/core/DlgLoadFiles.h"
#include "app/core/FileAssociation.h"
#include "app/core/FileCsv.h"
#include "app/core/FileKmf.h"
#include "app/core/FileOpenUI.h"
#include "app/core/IAppServices.h"
#include "app/core/McrLoadFiles.h"
#include "app/core/RecentFileList.h"
#include "app/core/ResourceDll.h"
#include "app/core/VnException.h"
#include "core/base/SeriousError.h"
#include "core/filelib/FileKind.h"
#include "core/io/StringUtils.h"
#include "core/io/WaitWithMessagePump.h"

#include <algorithm>

using VnGraphFileLib::Result;

namespace {

// Code of the VnSeriousError thrown when no load dialog can be made.
constexpr int kLoadDialogMissing = 999;
// A RegisterFileClass result that leads to the run-as-administrator message instead of a generic
// failure code.
constexpr int kErrorAccessDenied = 5;

constexpr unsigned int kStringDocumentClass = 1034;
constexpr unsigned int kStringDocumentType = 1035;
constexpr unsigned int kStringRunAsAdministrator = 2556;
// String resources of the filters offered for association; GetAssociableFilterTexts skips any that
// load as empty.
constexpr unsigned int kAssociableFilters[] = {2418, 2398, 2399, 2428, 2400, 2427, 2429, 2426, 2432, 2433, 2555};

// Returned without a message when the user dismisses a save dialog or chooses no path.
Result Cancelled(const char* where)
{
    return Result(AppFileManager::kCancelled, 0, where);
}

}  // namespace

ILoadFilesDialog::~ILoadFilesDialog() = default;

// The default factory parents the dialog to the services' dialog owner, or to none when there are
// no services. A caller may replace makeLoadDialog.
AppFileManager::AppFileManager()
    : makeLoadDialog([] {
          IAppServices* services = GetAppServices();
          return std::make_unique<DlgLoadFiles>(services ? services->GetDialogOwner() : nullptr);
      })
{
}

AppFileManager::~AppFileManager() = default;

void AppFileManager::Clear()
{
    docPath.clear();
    docKind = kNoDocument;
    saved = 0;
}

std::vector<FileLoadResult> AppFileManager::LoadFiles(const std::vector<QString>& paths)
{
    // Message pumping below can re-enter LoadFiles, and a nested call gets an empty result instead
    // of a second dialog.
    if (m_loading)
        return {};
    const std::unique_ptr<ILoadFilesDialog> dialog = makeLoadDialog ? makeLoadDialog() : nullptr;
    if (!dialog)
        throw VnSeriousError(kLoadDialogMissing);

    // This guard clears the flag even when the dialog or the command throws.
    struct LoadingFlag {
        explicit LoadingFlag(bool& flag) : flag(flag) { flag = true; }
        ~LoadingFlag() { flag = false; }
        bool& flag;
    } loading(m_loading);

    dialog->Start(paths);
    // The dialog loads while this loop pumps messages, and the loop returns only once the dialog
    // reports it is no longer busy.
    WaitWithMessagePumpWhile([&dialog] { return dialog->IsBusy(); }, 1);

    // The command built by the dialog runs through the model's command execution, so the loaded
    // channels reach the model as one command.
    if (std::shared_ptr<McrLoadFiles> command = dialog->GetMcrLoadFiles())
        GetAppModel().ExecuteCmd(true, command);
    std::vector<FileLoadResult> results = dialog->GetResults();

    // The loaded paths, last first, at most as many as the recent-file list holds; added in list
    // order, so the last loaded file ends on top. (Two paths stay last first, so the earlier of
    // the two ends on top: kept as users of the program know it.)
    RecentFileList recent;
    std::vector<QString> loaded;
    // Example: successful results A, B, C give C, B, A. With more than two paths this is reversed
    // to A, B, C, so C is added last and ends on top.
    for (auto it = results.rbegin(); it != results.rend() && int(loaded.size()) < recent.GetSize(); ++it)
        if (it->result.code == 0)
            loaded.push_back(it->path);
    if (loaded.size() > 2)
        std::reverse(loaded.begin(), loaded.end());
    for (const QString& path : loaded)
        recent.Add(path);

    // Only the first load into an empty manager takes the document path and kind. If every file
    // fails, the path stays empty.
    if (docPath.isEmpty()) {
        const auto first = std::find_if(results.begin(), results.end(),
                                        [](const FileLoadResult& r) { return r.result.code == 0; });
        if (first != results.end()) {
            docPath = first->path;
            docKind = int(VnGraphFileLib::GetFileKind(first->path));
        }
    }
    return results;
}

Result AppFileManager::Save()
{
    // Anything that is not a graph document, such as a loaded data file, is saved through SaveAs
    // under a new name.
    if (docKind != kGraphDocument)
        return SaveAs();
    // An unmodified graph document counts as saved, and no file is written.
    if (!GetAppModel().IsModified())
        return Result();
    const Result result = SaveKmf(docPath);
    if (result.code != 0)
        ShowSaveFailure(result, docPath);
    return result;
}

Result AppFileManager::SaveAs()
{
    std::unique_ptr<FileOpenUI> dialog = makeSaveDialog ? makeSaveDialog() : std::make_unique<FileUISaveFile>();
    FileUIResult chosen;
    // Show returning 0 or choosing no path gives the cancelled result and no error message.
    if (dialog->Show(chosen) == 0 || chosen.paths.empty())
        return Cancelled("AppFileManager::SaveAs");
    const QString& path = chosen.paths.front();
    const Result result = SaveKmf(path);
    if (result.code != 0)
        ShowSaveFailure(result, path);
    return result;
}

Result AppFileManager::ExportCsvWithDialog()
{
    std::unique_ptr<FileOpenUI> dialog = makeCsvDialog ? makeCsvDialog() : std::make_unique<FileUISaveCSV>();
    FileUIResult chosen;
    if (dialog->Show(chosen) == 0 || chosen.paths.empty())
        return Cancelled("AppFileManager::ExportCsvWithDialog");
    const QString& path = chosen.paths.front();
    const Result result = ExportCsv(path, chosen.separator);
    if (result.code != 0)
        ShowSaveFailure(result, path);
    return result;
}

Result AppFileManager::ExportCsv(const QString& path, int separator)
{
    const AppModel& model = GetAppModel();
    FileCsv csv;
    csv.separator = separator;
    // The table's order and fill value and the model's channel list are copied, so the export
    // matches what the data table shows.
    csv.newestFirst = model.dataTable.newestFirst;
    csv.fillValue = model.dataTable.fillValue;
    csv.channels = model.channels;
    return csv.SaveFile(path);
}

Result AppFileManager::SaveKmf(const QString& path)
{
    FileKmf kmf;
    // A build failure returns before any file is written or any state changes.
    Result result = BuildFileKmfFromApp(kmf);
    if (result.code != 0)
        return result;
    result = kmf.SaveFile(path);
    if (result.code != 0)
        return result;

    // This bookkeeping runs only after a successful write. MarkClean comes before RefreshFrame, so
    // the frame redraws in the clean state.
    RecentFileList().Add(path);
    docPath = path;
    docKind = kGraphDocument;
    saved = 1;
    AppModel& model = GetAppModel();
    model.title->docPath = path;
    IAppServices* services = GetAppServices();
    if (services)
        services->MergeMemoTabs(path);
    model.MarkClean();
    if (services)
        services->RefreshFrame();
    return Result();
}

void AppFileManager::ShowSaveFailure(const Result& result, const QString& path)
{
    IAppServices* services = GetAppServices();
    // The message is the formatted result, a newline and the path.
    ShowError(QString(), FormatResultMessage(result) + QLatin1Char('\n') + path,
              services ? services->GetDialogOwner() : nullptr);
}

QStringList AppFileManager::GetAssociableFilterTexts()
{
    QStringList texts;
    for (const unsigned int id : kAssociableFilters) {
        const QString text = LoadResString(id);
        if (!text.isEmpty())
            texts << text;
    }
    return texts;
}

QString AppFileManager::ParseFilterExtension(const QString& filter)
{
    // A filter has the form "text|*.ext|...". For example, "Data|*.CSV" gives mid "*.CSV", and
    // dropping the asterisk and lowering gives ".csv".
    const qsizetype bar = filter.indexOf(u'|');
    if (bar < 0)
        throw SeriousError("App\\AppFileManager", 400);
    // The pattern is an asterisk and the extension.
    return filter.mid(bar + 1).section(u'|', 0, 0).mid(1).toLower();
}

bool AppFileManager::RefreshFileAssociations(QString& token, const QString& extension)
{
    const QString className = LoadResString(kStringDocumentClass);
    // An empty token means the class is not yet registered. It is registered once, and the token
    // then makes later calls only point the extension at it.
    if (token.isEmpty()) {
        const int error = RegisterFileClass(className, LoadResString(kStringDocumentType), GetModuleFilePath());
        if (error == kErrorAccessDenied) {
            ShowError(QString(), LoadResString(kStringRunAsAdministrator), nullptr);
            return false;
        }
        if (error != 0) {
            ShowFailedCode(error, 0);
            return false;
        }
        token = className;
    }
    // The extension's default registry value names the class, and a non-zero error is shown as a
    // code with false returned.
    if (const int error = SetRegDefaultValue(extension, className)) {
        ShowFailedCode(error, 0);
        return false;
    }
    return true;
}
