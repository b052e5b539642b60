/*
 * Sends the application's messages and failure reports through the installed message box, turns
 * exceptions from guarded entry points into error boxes, and hands work over to the application
 * thread. The box helpers look up the message box and the dialog owner on every call, so before
 * those services exist they do nothing. RunOnUiThread and RunPendingUiTasks share a locked queue
 * of tasks that live on the senders' stacks, and a condition variable: a sender queues its task,
 * posts an empty queued call, then sleeps until the application thread marks the task done. The
 * encoded-file functions key an EncodedXmlFile from the services' codec keys and turn the codec's
 * results into this module's codes.
 */
#include "app/core/AppStuff.h"

#include "app/core/AppFormat.h"
#include "app/core/AppModel.h"
#include "app/core/AppProfile.h"
#include "app/core/EncodedXmlFile.h"
#include "app/core/IAppServices.h"
#include "app/core/IMessageBox.h"
#include "app/core/ResourceDll.h"
#include "core/filelib/Result.h"
#include "platform/res/FormatText.h"

#include <QCoreApplication>
#include <QThread>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>

namespace {

constexpr unsigned int kStringFailedCodes = 2516;  // "失敗しました。(%d, %d)"
constexpr unsigned int kStringFailed = 2409;       // "失敗しました。(%d)"

// System error codes that DeleteRegistryKeyRecursive returns.
constexpr int kErrorFileNotFound = 2;
constexpr int kErrorAccessDenied = 5;
constexpr int kErrorBadKey = 1010;

// All three public box helpers go through here; without a box it returns false, which ShowConfirm
// passes on as a refusal. Only a null caption (QString()) becomes the application title; an empty
// non-null caption is kept as given.
bool Show(int kind, const QString& caption, const QString& text, QWidget* parent)
{
    IMessageBox* box = GetMessageBox();
    if (box == nullptr)
        return false;
    return box->Show(kind, caption.isNull() ? GetAppTitleText() : caption, text, parent);
}

// The parent for boxes raised by the guard and by failure reports; null before the services are
// installed, so the box then has no owner.
QWidget* DialogOwner()
{
    IAppServices* services = GetAppServices();
    return services ? services->GetDialogOwner() : nullptr;
}

// Unlike Show, the caption is taken as given, so callers must pass the title themselves.
void ShowStandard(const QString& caption, const QString& text, QWidget* parent)
{
    if (IMessageBox* box = GetMessageBox())
        box->ShowStandard(caption, text, parent);
}

// Work handed to the application's thread. The senders' tasks are passed through this queue under
// its lock, and the posted call carries nothing, so that the hand-over is the lock's (visible to
// the thread checkers) and not only the event queue's.
struct UiTask {
    std::function<void()> work;
    // Set on the application thread when work throws, and thrown again on the sender's thread.
    std::exception_ptr error;
    // Written only under g_uiTasksMutex, so the sender's wait predicate always reads a consistent
    // value.
    bool done = false;
};
std::mutex g_uiTasksMutex;
std::condition_variable g_uiTaskDone;
// Holds pointers into the senders' stack frames. Each entry stays valid until its sender wakes,
// and that happens only after done is set.
std::deque<UiTask*> g_uiTasks;

// On the application's thread: runs every task waiting, each sender woken when its task ended.
void RunPendingUiTasks()
{
    // Drains the queue until it is empty, so one posted call can serve tasks from several senders;
    // later posted calls then find nothing and return at once.
    for (;;) {
        UiTask* task = nullptr;
        {
            const std::lock_guard<std::mutex> lock(g_uiTasksMutex);
            if (g_uiTasks.empty())
                return;
            task = g_uiTasks.front();
            g_uiTasks.pop_front();
        }
        // work runs outside the lock, so it can take as long as it needs while other senders queue
        // tasks, and it can call RunOnUiThread itself, which then runs inline.
        try {
            task->work();
        } catch (...) {
            task->error = std::current_exception();
        }
        {
            // done is set under the lock, so a sender cannot test the predicate and then miss the
            // wake-up. After the lock is released the sender may return and destroy the task, so
            // task is not touched again.
            const std::lock_guard<std::mutex> lock(g_uiTasksMutex);
            task->done = true;
        }
        // notify_all because several senders may be waiting on this one variable for different
        // tasks; each checks only its own done.
        g_uiTaskDone.notify_all();
    }
}

// Without services the file keeps EncodedXmlFile's own default keys.
EncodedXmlFile KeyedFile()
{
    EncodedXmlFile file;
    if (IAppServices* services = GetAppServices()) {
        const IAppServices::CodecKeys keys = services->GetCodecKeys();
        file.firstKey = keys.first;
        file.secondKey = keys.second;
    }
    return file;
}

}  // namespace

void ShowMessage(const QString& caption, const QString& text, QWidget* parent)
{
    Show(IMessageBox::Message, caption, text, parent);
}

void ShowError(const QString& caption, const QString& text, QWidget* parent)
{
    Show(IMessageBox::Error, caption, text, parent);
}

bool ShowConfirm(const QString& caption, const QString& text, QWidget* parent)
{
    return Show(IMessageBox::Confirm, caption, text, parent);
}

void ShowFailedCode(int first, int second)
{
    ShowError(QString(), FormatText(LoadResString(kStringFailedCodes), first, second), nullptr);
}

void ReportFailureAndAbort(int first, int second, const QString& detail)
{
    QString text = FormatText(LoadResString(kStringFailedCodes), first, second);
    if (!detail.isEmpty())
        text += u'\n' + detail;
    ShowStandard(GetAppTitleText(), text, DialogOwner());
    // GuardEntry catches UserAbort silently, so this box is the only message shown for the
    // failure.
    throw UserAbort();
}

void GuardEntry(const std::function<void()>& work)
{
    // UserAbort is caught first so it never reaches the catch-all. Result is caught before
    // std::exception so it is shown through FormatResultMessage. Anything else falls to string
    // 2409 with the code 0.
    try {
        work();
    } catch (const UserAbort&) {
    } catch (const VnGraphFileLib::Result& result) {
        ShowError(QString(), FormatResultMessage(result), DialogOwner());
    } catch (const std::exception& error) {
        ShowError(QString(), QString::fromUtf8(error.what()), DialogOwner());
    } catch (...) {
        ShowError(QString(), FormatText(LoadResString(kStringFailed), 0), DialogOwner());
    }
}

int DeleteRegistryKeyRecursive(const QString& parentKey, const QString& subkey)
{
    if (subkey.isEmpty())
        return kErrorBadKey;
    if (!vngApp::HasProfileSection(parentKey, subkey))
        return kErrorFileNotFound;
    if (!vngApp::RemoveProfileSection(parentKey, subkey)) {
        // The text shown is the C library's text for EACCES, not an error read from the failed
        // removal.
        ShowStandard(QStringLiteral("Error"), QString::fromLocal8Bit(std::strerror(EACCES)), nullptr);
        return kErrorAccessDenied;
    }
    return 0;
}

void ExecuteCmd(bool doIt, std::shared_ptr<Cmd> command)
{
    GetAppModel().ExecuteCmd(doIt, command);
}

// On the application thread the work must run directly: a queued call to the same thread could
// never run while that thread sits in the wait below.
void RunOnUiThread(std::function<void()> work)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() == app->thread()) {
        work();
        return;
    }
    // The task lives in this stack frame; the wait below keeps the frame alive until the
    // application thread has set done.
    UiTask task{std::move(work), nullptr, false};
    {
        const std::lock_guard<std::mutex> lock(g_uiTasksMutex);
        g_uiTasks.push_back(&task);
    }
    // A call without state: nothing of it is read on the other side.
    QMetaObject::invokeMethod(app, [] { RunPendingUiTasks(); }, Qt::QueuedConnection);
    // If the task already finished before this lock was taken, the predicate is already true and
    // wait returns without blocking.
    std::unique_lock<std::mutex> lock(g_uiTasksMutex);
    g_uiTaskDone.wait(lock, [&] { return task.done; });
    // The exception was caught on the application thread and is thrown again here on the caller's
    // thread.
    if (task.error)
        std::rethrow_exception(task.error);
}

int ReadEncodedXmlFile(const QString& path, QByteArray& xml, QString* reason)
{
    EncodedXmlFile file = KeyedFile();
    if (file.Load(path, reason) != 0)
        return -1;
    if (file.IsPlainXml()) {
        xml = file.input;
        return 0;
    }
    // Codec results are moved into the range -11 to -16 so that callers can tell a decoding
    // failure from the load failure -1; for example -3 becomes -13 and -9 becomes -15.
    switch (file.Decode()) {
    case 0:
        xml = file.output;
        return 0;
    case -1: return -11;
    case -2: return -12;
    case -3: return -13;
    case -4: return -14;
    case -9: return -15;
    default: return -16;
    }
}

int WriteEncodedXmlFile(const QByteArray& xml, const QString& path)
{
    EncodedXmlFile file = KeyedFile();
    file.input = xml;
    // An encoding failure returns before Save, so the file on disk is not touched.
    if (const int result = file.Encode(); result != 0)
        return result;
    return file.Save(path);
}
