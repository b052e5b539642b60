/*
 * Modal progress dialog that drives download tasks one at a time. The first show totals their
 * progress, makes the save folders if copies are wanted, routes every task's completion back here,
 * opens the host and queues the first start. Each completion hands over the task's files, reports
 * the item's result and queues the next start, until the last task or a cancel ends the open and
 * closes the dialog. Meanwhile a timer refreshes the percentage.
 */
#include "libs/advancedopen/cloud/SkyLkrDlgDownload.h"

#include "VnGraphAdvancedOpen.h"
#include "libs/advancedopen/cloud/SkyLkrDownload.h"
#include "libs/advancedopen/loghub/HubWorker.h"
#include "libs/advancedopen/window/ResModule.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimerEvent>

#include <set>

namespace vnadvopen {

namespace {

constexpr unsigned int IdsProgress = 135;
constexpr unsigned int IdsFolderFailed = 143;

}  // namespace

SkyLkrDlgDownload::SkyLkrDlgDownload(QWidget* parent, VnGraphAdvancedOpenCallbacks* host)
    : DlgProgress(parent), m_host(host)
{
    setObjectName(QString::number(DialogId));
    CancelButton()->setText(LoadResDialog(DialogId)->ControlText(IdCancel));
    CancelButton()->setDefault(true);
    // This dialog tells its progress in its text alone.
    Progress()->hide();
}

int SkyLkrDlgDownload::Run(const Prm& prm, std::vector<Item> items)
{
    m_prm = prm;
    m_items = std::move(items);
    m_copyNames = {};
    return exec();
}

void SkyLkrDlgDownload::InitProgress() {}

QString SkyLkrDlgDownload::GetCaptionText()
{
    return LoadResString(IdsSkyLkrPage);
}

void SkyLkrDlgDownload::showEvent(QShowEvent* event)
{
    DlgProgress::showEvent(event);
    // A later show event must not start the tasks a second time.
    if (m_started)
        return;
    m_started = true;
    m_total = 0;
    for (const Item& item : m_items) {
        item.task->ResetProgress();
        // Units differ by task: a stored-file group counts files and a device task counts steps,
        // so a 45-file group plus one KS6 task gives a total of 48.
        m_total += item.task->GetProgressTotal();
    }
    // This check runs before BeginOpen, so a folder that cannot be made closes the dialog with
    // nothing opened on the host.
    if (m_prm.save != 0 && !CheckSaveFolders())
        return;
    for (const Item& item : m_items)
        item.task->SetCompletion(PostTo(this, &SkyLkrDlgDownload::OnItemFinished));
    m_current = 0;
    if (m_host)
        m_host->BeginOpen(m_prm.merge, m_prm.roundTime, m_prm.start, m_prm.end);
    QMetaObject::invokeMethod(this, &SkyLkrDlgDownload::OnStartItem, Qt::QueuedConnection);
    m_timer = startTimer(TimerMs);
    Text()->setText(ProgressText());
}

QString SkyLkrDlgDownload::ProgressText() const
{
    std::int64_t done = 0;
    for (const Item& item : m_items)
        done += item.task->GetProgress();
    // E.g. 12 of 48 done gives 25.0; a zero total shows 0 instead of dividing by it.
    const double percent = m_total > 0 ? double(done) / double(m_total) * 100 : 0.0;
    return FormatResString(IdsProgress, percent);
}

void SkyLkrDlgDownload::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timer)
        Text()->setText(ProgressText());
}

void SkyLkrDlgDownload::keyPressEvent(QKeyEvent* event)
{
    // Cancel is the default button, so these keys are swallowed to keep a keystroke from
    // cancelling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape)
        return;
    DlgProgress::keyPressEvent(event);
}

void SkyLkrDlgDownload::OnStartItem()
{
    if (m_host)
        m_host->BeginFile();
    m_items[m_current].task->Start();
}

void SkyLkrDlgDownload::OnItemFinished()
{
    // While Cancel is disabled, the ended task's files are not handed over, every item from it on
    // reports DL_NONE, and the open ends without EndFile.
    if (!CancelButton()->isEnabled()) {
        for (std::size_t i = m_current; i < m_items.size(); ++i)
            if (m_items[i].done)
                m_items[i].done(Prm::DL_NONE);
        if (m_host)
            m_host->EndOpen();
        Close();
        return;
    }
    SkyLkr::AsyncDownload& task = *m_items[m_current].task;
    const int state = task.GetState();
    HandOverResults(task);
    if (m_items[m_current].done)
        m_items[m_current].done(state == 3 ? Prm::DL_DONE : state == 4 ? Prm::DL_FAILED : Prm::DL_NONE);
    if (m_host)
        m_host->EndFile();
    if (++m_current < m_items.size()) {
        // Queued so that this completion returns before the next task starts.
        QMetaObject::invokeMethod(this, &SkyLkrDlgDownload::OnStartItem, Qt::QueuedConnection);
        return;
    }
    if (m_host)
        m_host->EndOpen();
    Close();
}

void SkyLkrDlgDownload::HandOverResults(SkyLkr::AsyncDownload& task)
{
    const int kind = task.GetKind();
    for (const auto& result : task.GetResults()) {
        // Kind 2 goes in as a .kmp image and kinds 1, 3 and 4 as .kmx; kind 0 is only copied, when
        // saving.
        if (m_host && kind == 2)
            m_host->AddFileImageKmp(result->data, result->size);
        else if (m_host && kind >= 1 && kind <= 4)
            m_host->AddFileImageKmx(result->data, result->size);
        if (m_prm.save == 0)
            continue;
        const QString path = m_copyNames.Take(m_prm.saveFolder, task.GetUserId(), result->name);
        if (const int code = WriteFileCopy(path, reinterpret_cast<const char*>(result->data), result->size);
            code != 0 && m_host)
            m_host->ShowError(QString(), FormatResString(IdsWriteFailed, code, path), this);
    }
}

bool SkyLkrDlgDownload::CheckSaveFolders()
{
    // The set drops repeated user ids, so each folder is made once.
    std::set<QString> users;
    for (const Item& item : m_items)
        users.insert(item.task->GetUserId());
    for (const QString& user : users) {
        const QString folder = m_prm.saveFolder + u'/' + SafePathComponent(user);
        if (CreateFolderTree(folder))
            continue;
        if (m_host)
            m_host->ShowError(QString(), LoadResString(IdsFolderFailed) + u'\n' + folder, this);
        Close();
        return false;
    }
    return true;
}

void SkyLkrDlgDownload::OnCancelRequest()
{
    if (m_current < m_items.size())
        m_items[m_current].task->Cancel();
}

void SkyLkrDlgDownload::Close()
{
    if (m_timer != 0)
        killTimer(m_timer);
    m_timer = 0;
    // Run returns Rejected on every path; outcomes come only through each item's callback.
    QMetaObject::invokeMethod(this, [this] { done(Rejected); }, Qt::QueuedConnection);
}

}  // namespace vnadvopen
