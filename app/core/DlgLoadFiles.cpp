/*
 * Runs a file load on a worker task while a progress dialog follows it. Start queues LoadTask, and
 * the loader reports through Callbacks. These post each event to the dialog's thread, or run it on
 * the UI thread and wait, for model reads and the unit question. The dialog appears only when the
 * show timer fires and is hidden by OnLoadEnd. Errors go to the constructor's callback or an error
 * dialog once it is no longer busy. After loading, the loader's parameters are turned into the
 * load command.
 */
#include "app/core/DlgLoadFiles.h"

#include "app/core/AppCh.h"

#include "app/core/AppLayoutInfo.h"
#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "app/core/DlgLoadFilesError.h"
#include "app/core/IAppServices.h"
#include "app/core/McrLoadFiles.h"
#include "app/core/ResourceDll.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned int kStringToFahrenheit = 2395;
constexpr unsigned int kStringToCelsius = 2396;

}  // namespace

int DlgLoadFiles::Callbacks::IsNothingLoaded()
{
    // The value stays 1 (nothing loaded) when no model is found. The lambda runs before
    // RunOnUiThread returns, so the local can be captured by reference.
    int nothingLoaded = 1;
    RunOnUiThread([&nothingLoaded] {
        if (AppModel* model = FindAppModel())
            nothingLoaded = model->isEmpty;
    });
    return nothingLoaded;
}

int DlgLoadFiles::Callbacks::GetViewTemperatureUnit()
{
    int unit = kCelsiusUnit;
    RunOnUiThread([&unit] {
        if (AppModel* model = FindAppModel(); model && model->layoutInfo)
            unit = model->layoutInfo->viewTemperatureUnit;
    });
    return unit;
}

void DlgLoadFiles::Callbacks::OnBeginFile(const QString& path)
{
    {
        const std::lock_guard<std::mutex> lock(m_dialog->m_namesMutex);
        // The name is stored before the events are posted, so OnFileStart normally finds it.
        m_dialog->m_announcedNames.push_back(path);
    }
    // Two events in order: the label first, then the file counter and the bar.
    m_dialog->Post([dialog = m_dialog] { dialog->OnFileStart(); });
    m_dialog->Post([dialog = m_dialog] { dialog->OnNextFile(); });
}

void DlgLoadFiles::Callbacks::OnEndFiles()
{
    m_dialog->Post([dialog = m_dialog] { dialog->OnFilesDone(); });
}

void DlgLoadFiles::Callbacks::OnAddSteps(int count)
{
    m_dialog->Post([dialog = m_dialog, count] { dialog->OnStepsAdded(count); });
}

void DlgLoadFiles::Callbacks::OnStepDone()
{
    m_dialog->Post([dialog = m_dialog] { dialog->OnStepDone(); });
}

void DlgLoadFiles::Callbacks::AskTemperatureUnit(const QString&, int celsius)
{
    // Waits for the answer; a direct call when the load runs on the dialog's own thread.
    RunOnUiThread([dialog = m_dialog, celsius] { dialog->OnAskTemperatureUnit(celsius); });
}

DlgLoadFiles::DlgLoadFiles(QWidget* parent, ErrorList showErrors)
    : QDialog(parent),
      m_progress(new QProgressBar(this)),
      m_text(new QLabel(this)),
      m_cancel(new QPushButton(this)),
      m_showErrors(std::move(showErrors)),
      m_loader(std::make_shared<FileLoader>())
{
    const auto texts = ResourceDll::ProgramModule().LoadDialog(IDD);
    m_progress->setObjectName(QString::number(IDC_PROGRESS));
    m_text->setObjectName(QString::number(IDC_TEXT));
    m_text->setMinimumWidth(360);
    m_cancel->setObjectName(QStringLiteral("2"));
    m_cancel->setText(texts ? texts->ControlText(2) : QString());
    connect(m_cancel, &QPushButton::clicked, this, &DlgLoadFiles::reject);
    // Precise: a coarse timer may fire up to 5 % early, before the half second is over.
    m_showTimer.setTimerType(Qt::PreciseTimer);
    m_showTimer.setSingleShot(true);
    m_showTimer.setInterval(kShowDelayMs);
    connect(&m_showTimer, &QTimer::timeout, this, &DlgLoadFiles::OnTimer);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
    // While shown it blocks the main window only: the unit question's box over the main window
    // stays usable.
    setWindowModality(Qt::WindowModal);
    OnInitDialog();
}

DlgLoadFiles::~DlgLoadFiles()
{
    // Blocks until the load task has finished, so LoadTask does not outlive the dialog it uses.
    m_arena.execute([this] { m_loadTask->wait(); });
}

void DlgLoadFiles::OnInitDialog()
{
    setWindowTitle(GetAppTitleText());
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_text->clear();
}

void DlgLoadFiles::Start(const std::vector<QString>& files)
{
    m_files = files;
    m_fileCount = static_cast<int>(files.size());
    // Starts at -1 because OnNextFile raises it to 0 when the first file begins.
    m_currentFile = -1;
    m_totalSteps = 0;
    m_doneSteps = 0;
    std::shared_ptr<Callbacks> callbacks = MakeCallbacks();
    // The file list is copied into the task and queued in the arena; Start returns without
    // waiting.
    m_arena.enqueue(m_loadTask->defer([this, files, callbacks] { LoadTask(files, callbacks); }));
    // Busy is set before the timer starts, so OnShowProgress shows the dialog only until OnLoadEnd
    // clears the flag.
    m_busy = 1;
    m_showTimer.start();
}

std::shared_ptr<DlgLoadFiles::Callbacks> DlgLoadFiles::MakeCallbacks()
{
    return std::make_shared<Callbacks>(this);
}

void DlgLoadFiles::LoadTask(const std::vector<QString>& files, const std::shared_ptr<Callbacks>& callbacks)
{
    // Whatever escapes still ends the load, so that the waiting thread is released.
    try {
        m_loader->Load(files, callbacks);
        Post([this] { OnRefreshProgress(); });
        // Must follow Load, because it reads the parameters that Load filled.
        m_command = BuildMcrLoadFiles(m_loader->GetPrm());
    } catch (...) {
        m_command.reset();
    }
    // One event: a waiter that stops pumping once the load has ended must not miss the errors.
    Post([this] {
        // OnLoadEnd must run first: OnShowErrors keeps reposting itself while m_busy is set.
        OnLoadEnd();
        OnShowErrors();
    });
}

void DlgLoadFiles::Post(std::function<void()> handler)
{
    // The handler is queued with this dialog as context, so it runs on the dialog's thread in a
    // later pass of the event loop, even when called from that thread.
    QMetaObject::invokeMethod(this, std::move(handler), Qt::QueuedConnection);
}

std::shared_ptr<McrLoadFiles> DlgLoadFiles::BuildMcrLoadFiles(const FileLoader::Prm& prm)
{
    int nothingLoaded = 1;
    int addChWithList = 1;
    RunOnUiThread([&] {
        AppModel& model = GetAppModel();
        nothingLoaded = model.isEmpty;
        if (model.layoutInfo)
            addChWithList = model.layoutInfo->addChWithList;
    });
    // A document that failed is no empty document: its load makes no command.
    if (prm.channelInfos.empty()
        && !(nothingLoaded != 0 && prm.files.size() == 1
             && QFileInfo(prm.files.front()).suffix().toLower() == QStringLiteral("kmf")
             && prm.results.size() == 1 && prm.results.front().code == 0))
        return nullptr;

    McrLoadFiles::Prm record;
    record.graphState = prm.graphState;
    record.memos.assign(prm.memos.begin(), prm.memos.end());
    // Failed files give no channels: the first file is the first that loaded, the one whose graph
    // state a document brings, so that the graph holds just its channels when it takes that state.
    const auto firstLoaded = std::find_if(prm.results.begin(), prm.results.end(),
                                          [](const auto& result) { return result.code == 0; })
                             - prm.results.begin();
    auto info = prm.channelInfos.begin();
    // Channel infos are taken in order: the leading run whose fileIndex matches the first loaded
    // file goes to firstFileChannels, and the rest to otherChannels. If no result is 0,
    // firstLoaded equals results.size() and every channel lands in otherChannels.
    for (; info != prm.channelInfos.end() && (*info)->fileIndex == firstLoaded; ++info)
        record.firstFileChannels.push_back((*info)->channel);
    record.otherChannels.reserve(static_cast<std::size_t>(prm.channelInfos.end() - info));
    for (; info != prm.channelInfos.end(); ++info)
        record.otherChannels.push_back((*info)->channel);
    record.loadedFileCount = static_cast<int>(
        std::count_if(prm.results.begin(), prm.results.end(), [](const auto& result) { return result.code == 0; }));
    record.documentUnit = prm.documentUnit;
    record.addToDataTable = addChWithList;
    return std::make_shared<McrLoadFiles>(std::move(record));
}

std::vector<FileLoadResult> DlgLoadFiles::GetResults() const
{
    std::vector<FileLoadResult> results;
    const FileLoader::Prm& prm = m_loader->GetPrm();
    for (std::size_t i = 0; i < prm.results.size(); ++i)
        results.push_back({prm.files[i], prm.results[i]});
    return results;
}

void DlgLoadFiles::reject()
{
    OnCancel();
}

void DlgLoadFiles::OnCancel()
{
    // This only raises the loader's cancel flag and disables the button; the dialog stays until
    // OnLoadEnd.
    m_loader->GetPrm().cancel.store(1);
    m_cancel->setEnabled(false);
}

void DlgLoadFiles::OnTimer()
{
    // While the unit question is open, the timer restarts, delaying the dialog by another
    // interval.
    if (m_questionOpen == 0)
        Post([this] { OnShowProgress(); });
    else
        m_showTimer.start();
}

void DlgLoadFiles::OnShowProgress()
{
    // The load may have ended before this queued event ran; in that case nothing is shown.
    if (m_busy == 0)
        return;
    setEnabled(true);
    show();
    activateWindow();
    setFocus();
}

void DlgLoadFiles::OnLoadEnd()
{
    m_showTimer.stop();
    hide();
    m_busy = 0;
}

QString DlgLoadFiles::LastAnnouncedName()
{
    const std::lock_guard<std::mutex> lock(m_namesMutex);
    return m_announcedNames.empty() ? QString() : m_announcedNames.back();
}

QString DlgLoadFiles::ShortName(const QString& path)
{
    // A path longer than kLongName becomes its first 3 characters, "..." and its last 50, 56
    // characters in all.
    return path.size() > kLongName ? path.left(3) + QStringLiteral("...") + path.right(50) : path;
}

void DlgLoadFiles::OnFileStart()
{
    bool announced = false;
    {
        const std::lock_guard<std::mutex> lock(m_namesMutex);
        announced = !m_announcedNames.empty();
    }
    // The call reposts itself until a name has been stored.
    if (!announced) {
        Post([this] { OnFileStart(); });
        return;
    }
    m_text->setText(ShortName(LastAnnouncedName()));
}

void DlgLoadFiles::OnStepsAdded(int count)
{
    m_totalSteps += count;
}

void DlgLoadFiles::OnStepDone()
{
    ++m_doneSteps;
    UpdateBar();
}

void DlgLoadFiles::OnAskTemperatureUnit(int documentCelsius)
{
    const QString name = LastAnnouncedName();
    // A null name means no file has been announced yet, so the question is reposted.
    if (name.isNull()) {
        Post([this, documentCelsius] { OnAskTemperatureUnit(documentCelsius); });
        return;
    }
    AppModel& model = GetAppModel();
    if (!model.layoutInfo)
        return;
    // The flag stays set through ShowConfirm, so OnTimer keeps the progress dialog hidden until
    // the question closes.
    m_questionOpen = 1;
    // Only a document unit that differs from the view's is asked about. A confirmed answer
    // switches the view to the document's unit.
    const int currentCelsius = model.layoutInfo->viewTemperatureUnit == kCelsiusUnit ? 1 : 0;
    if (documentCelsius != currentCelsius) {
        const QString text =
            name + QLatin1Char('\n') + LoadResString(currentCelsius != 0 ? kStringToFahrenheit : kStringToCelsius);
        IAppServices* services = GetAppServices();
        if (ShowConfirm(QString(), text, services ? services->GetDialogOwner() : nullptr))
            model.layoutInfo->viewTemperatureUnit = documentCelsius != 0 ? kCelsiusUnit : kFahrenheitUnit;
    }
    m_questionOpen = 0;
}

void DlgLoadFiles::OnNextFile()
{
    ++m_currentFile;
    UpdateBar();
}

void DlgLoadFiles::OnFilesDone()
{
    m_currentFile = m_fileCount;
    UpdateBar();
}

void DlgLoadFiles::OnRefreshProgress()
{
    UpdateBar();
}

int DlgLoadFiles::BarPosition(int currentFile, int fileCount, int doneSteps, int totalSteps)
{
    // No files or no steps yet gives 0, which also avoids a division by zero.
    if (totalSteps == 0 || fileCount == 0)
        return 0;
    // The file fraction is multiplied by the step fraction. File 1 of 4 (currentFile 0) with 30 of
    // 60 steps gives 100 × 0.25 × 0.5 = 12.5, cut to 12.
    const double position = 100.0 * (static_cast<double>(currentFile + 1) / fileCount)
                            * (static_cast<double>(doneSteps) / totalSteps);
    return position >= 100.0 ? 100 : static_cast<int>(std::trunc(position));
}

void DlgLoadFiles::UpdateBar()
{
    m_progress->setValue(BarPosition(m_currentFile, m_fileCount, m_doneSteps, m_totalSteps));
}

void DlgLoadFiles::OnShowErrors()
{
    // The call reposts itself while busy, until OnLoadEnd has run.
    if (m_busy != 0) {
        Post([this] { OnShowErrors(); });
        return;
    }
    std::vector<FileLoadResult> failures;
    for (FileLoadResult& result : GetResults())
        if (result.result.code != 0)
            failures.push_back(std::move(result));
    if (failures.empty())
        return;
    // A callback given at construction takes the failures instead of the built-in error dialog.
    if (m_showErrors) {
        m_showErrors(failures);
        return;
    }
    DlgLoadFilesError dialog(parentWidget());
    dialog.ShowModal(failures);
}
