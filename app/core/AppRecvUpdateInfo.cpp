/*
 * Keeps the update-information check's three profile values and runs one request at a time on a
 * worker thread. Load and Save move confirmedAutoRecv, autoRecv and recvTime between the members
 * and the profile, and IsDue compares recvTime's local date with now. Request fills in the helper,
 * then starts a thread that runs it; OnReceivedListener stores the answer under lock_ and saves
 * the profile. When the worker ends, EndWorker hands work that RunWhenIdle queued during the
 * request to context_'s thread. CancelRequest sets the helper's cancel flag and joins the worker.
 */
#include "app/core/AppRecvUpdateInfo.h"

#include "app/core/AppProfile.h"
#include "app/core/DlgConfirmAutoRecvUpdateInfo.h"
#include "app/core/IAppServices.h"
#include "app/core/ProfileValue.h"

#include <QRegularExpression>
#include <QStringList>
#include <QWidget>
#include <QtEndian>

#include <chrono>
#include <tuple>

namespace {

QString Section()
{
    return QString::fromUtf16(AppRecvUpdateInfo::kSection);
}

// A missing value reads as 0 for ConfirmedAutoRecv (question not yet answered) and as 1 for
// AutoRecv (check at start-up).
vngApp::ProfileValue<int> ConfirmedAutoRecvValue()
{
    return {Section(), QString::fromUtf16(AppRecvUpdateInfo::kConfirmedAutoRecv), 0};
}

vngApp::ProfileValue<int> AutoRecvValue()
{
    return {Section(), QString::fromUtf16(AppRecvUpdateInfo::kAutoRecv), 1};
}

// The language tag of a version text's second word: "(JPN)" gives "JPN".
QString LanguageOf(QString word)
{
    const auto isParenthesis = [](QChar c) { return c == u'(' || c == u')'; };
    // Strips parentheses from both ends only, so "((JPN))" also gives "JPN", and a missing word
    // stays empty.
    while (!word.isEmpty() && isParenthesis(word.front()))
        word.remove(0, 1);
    while (!word.isEmpty() && isParenthesis(word.back()))
        word.chop(1);
    return word;
}

// Day of month, month and year of a local time; zeros when it cannot be taken apart.
std::tuple<int, int, int> LocalDate(std::time_t time)
{
    // tm_mon counts from 0 and tm_year from 1900; these values are only compared with each other.
    std::tm fields{};
    if (localtime_r(&time, &fields) == nullptr)
        return {0, 0, 0};
    return {fields.tm_mday, fields.tm_mon, fields.tm_year};
}

}  // namespace

void AppRecvUpdateInfo::OnReceivedListener::OnReceived(bool answered, bool hasNewerVersion, const QString& url)
{
    {
        // recvTime and the answer change together under lock_, so ReadAnswer never sees half an
        // answer.
        std::lock_guard guard(owner.lock_);
        owner.recvTime = std::time(nullptr);
        succeeded = answered ? 1 : 0;
        upToDate = hasNewerVersion ? 0 : 1;
        downloadInformationUrl = url;
    }
    // running is cleared only after the profile is written, so ReadAnswer reports busy until then
    // and Request cannot start another request first.
    owner.Save();
    running = 0;
}

AppRecvUpdateInfo::AppRecvUpdateInfo() : context_(std::make_unique<QObject>()) {}

AppRecvUpdateInfo::~AppRecvUpdateInfo()
{
    CancelRequest();
}

void AppRecvUpdateInfo::Load()
{
    confirmedAutoRecv = ConfirmedAutoRecvValue().Read();
    autoRecv = AutoRecvValue().Read();
    const QByteArray bytes = vngApp::GetProfileBinary(Section(), QString::fromUtf16(kRecvTime));
    // 8 bytes are a little-endian signed 64-bit time; 4 bytes read as unsigned, so FF FF FF FF
    // gives 4294967295, not -1; any other size, a missing value included, gives 0.
    if (bytes.size() == 8)
        recvTime = qFromLittleEndian<qint64>(bytes.constData());
    else if (bytes.size() == 4)
        recvTime = qFromLittleEndian<quint32>(bytes.constData());
    else
        recvTime = 0;
}

void AppRecvUpdateInfo::Save() const
{
    ConfirmedAutoRecvValue().Write(confirmedAutoRecv);
    AutoRecvValue().Write(autoRecv);
    QByteArray bytes(8, '\0');
    qToLittleEndian<qint64>(recvTime.load(), bytes.data());
    vngApp::WriteProfileBinary(Section(), QString::fromUtf16(kRecvTime), bytes);
}

bool AppRecvUpdateInfo::IsDue(std::time_t now) const
{
    // Only the calendar date counts: an answer at 23:59 makes a check at 00:01 the next day due.
    return LocalDate(std::time_t(recvTime.load())) != LocalDate(now);
}

void AppRecvUpdateInfo::ConfirmAutoRecv()
{
    // A widget still grabbing the mouse would keep mouse events from the modal dialog.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    IAppServices* services = GetAppServices();
    DlgConfirmAutoRecvUpdateInfo dialog(autoRecv != 0, services ? services->GetDialogOwner() : nullptr);
    dialog.exec();
    autoRecv = dialog.IsChecked() ? 1 : 0;
    confirmedAutoRecv = 1;
    Save();
}

void AppRecvUpdateInfo::Request()
{
    if (listener && listener->running != 0)
        return;
    if (worker_.joinable())
        worker_.join();
    IAppServices* services = GetAppServices();
    helper.session = services ? services->GetHttpSession() : nullptr;
    // Connection settings, version and language reach the helper on the first request only; later
    // changes to serverName or port are not sent. "1.2.3 (JPN)" gives version "1.2.3" and language
    // "JPN".
    if (!listener) {
        helper.serverName = serverName;
        helper.port = port;
        helper.apiPath = apiPath;
        helper.applicationId = applicationId;
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        const QStringList words = GetVersionText().split(blanks, Qt::SkipEmptyParts);
        helper.version = words.value(0);
        helper.language = LanguageOf(words.value(1));
        listener = std::make_shared<OnReceivedListener>(*this);
        helper.listener = listener;
    }
    listener->running = 1;
    helper.busy = 1;
    helper.cancel = 0;
    helper.status = 0;
    helper.hasNewerVersion = 0;
    helper.downloadInformationUrl.clear();
    {
        // Set before the thread starts, so RunWhenIdle queues its work from here on.
        std::lock_guard guard(lock_);
        workerRunning_ = true;
    }
    worker_ = std::thread([this] {
        helper.Run();
        EndWorker();
    });
}

void AppRecvUpdateInfo::EndWorker()
{
    // The work is swapped out under the lock and posted outside it, to run on the thread that owns
    // context_.
    std::vector<std::function<void()>> waiting;
    {
        std::lock_guard guard(lock_);
        workerRunning_ = false;
        waiting.swap(idleWork_);
    }
    // Asked again on arrival: a request may have started in between.
    for (std::function<void()>& work : waiting)
        QMetaObject::invokeMethod(context_.get(), [this, work = std::move(work)] { RunWhenIdle(work); },
                                  Qt::QueuedConnection);
}

void AppRecvUpdateInfo::RunWhenIdle(std::function<void()> work)
{
    {
        std::lock_guard guard(lock_);
        if (workerRunning_) {
            idleWork_.push_back(std::move(work));
            return;
        }
    }
    work();
}

void AppRecvUpdateInfo::CancelRequest()
{
    if (helper.busy != 0) {
        helper.cancel = 1;
        while (helper.busy != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    // The join follows the poll, so a worker still returning from Run has also finished.
    if (worker_.joinable())
        worker_.join();
}

AppRecvUpdateInfo::Answer AppRecvUpdateInfo::ReadAnswer() const
{
    std::lock_guard guard(lock_);
    Answer answer;
    if (!listener)
        return answer;
    answer.valid = listener->succeeded != 0;
    answer.busy = listener->running != 0;
    // An invalid answer never counts as up to date and carries no address.
    answer.upToDate = answer.valid && listener->upToDate != 0;
    if (answer.valid)
        answer.downloadInfoUrl = listener->downloadInformationUrl;
    return answer;
}

QString AppRecvUpdateInfo::GetDownloadInfoUrl() const
{
    std::lock_guard guard(lock_);
    return listener && listener->succeeded != 0 ? listener->downloadInformationUrl : QString();
}

bool AppRecvUpdateInfo::HasNewerVersion() const
{
    std::lock_guard guard(lock_);
    return listener && listener->succeeded != 0 && listener->upToDate == 0;
}
