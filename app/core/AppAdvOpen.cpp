/*
 * Serves the advanced-open window's callbacks for the program, and defines RunGivingFocusBack for
 * its message boxes. CreateWnd fills the file paths and user agent from the data folder before it
 * makes the window. Open reloads the proxy copy and then shows a page, and the destructor deletes
 * whatever window exists. Transfer callbacks pass straight to the two collectors made in the
 * constructor: the Begin/File/End calls go to the download collector and the Hub calls go to the
 * Log Hub collector, where GetHubValueLimit starts each chart.
 */
#include "app/core/AppAdvOpen.h"

#include "app/core/AppAdvOpenDownload.h"
#include "app/core/AppAdvOpenLogHub.h"
#include "app/core/AppFormat.h"
#include "app/core/AppDateInfo.h"
#include "app/core/AppStuff.h"
#include "app/core/IAppServices.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Seconds from which seconds × 1000 + 0.1 no longer fits a signed 64-bit count of milliseconds.
constexpr double SecondsBeyondMs = 9223372036854775.0;

}  // namespace

// Both collectors exist from construction on, so every forwarding method below dereferences them
// without a check.
AppAdvOpen::AppAdvOpen()
    : m_download(std::make_shared<AppAdvOpenDownload>()), m_logHub(std::make_shared<AppAdvOpenLogHub>())
{
}

AppAdvOpen::~AppAdvOpen()
{
    if (m_window)
        VnGraphAdvancedOpenDeleteWnd(m_window);
}

void AppAdvOpen::SetProxy()
{
    // Reloaded on each Open, so GetProxy gives the window the setting as it stood at the last
    // Open.
    m_proxy = ProxySettings().Load();
}

bool AppAdvOpen::CreateWnd()
{
    IAppServices* services = GetAppServices();
    // Without services the folder is empty and each path starts at the slash, e.g.
    // "/AdvancedOpen.profile".
    const QString folder = services ? services->GetDataFolder() : QString();
    m_profilePath = folder + QStringLiteral("/AdvancedOpen.profile");
    m_keywordsPath = folder + QStringLiteral("/AdvancedOpen.keywords");
    m_databasePath = folder + QStringLiteral("/AdvancedOpen.db3");
    m_favoritePath = folder + QStringLiteral("/AdvancedOpen.favorite");
    m_skyLkrStatePath = folder + QStringLiteral("/AdvancedOpen.skylkr");
    m_defaultSaveFolder = folder + QStringLiteral("/SkyLocker");
    m_userAgent = GetAppTitleText() + u' ' + GetVersionText();
    m_debugPath = folder + QStringLiteral("/AdvancedOpen.debug");
    m_hubStatePath = folder + QStringLiteral("/AdvancedOpen.hub");
    // All texts are set before the window is made, so any callback made while it is being made
    // already finds them.
    m_window = VnGraphAdvancedOpenCreateWnd(nullptr, this);
    return m_window != nullptr;
}

void AppAdvOpen::Open(unsigned int page)
{
    SetProxy();
    if (!m_window && !CreateWnd())
        return;
    m_window->Show(page);
}

void AppAdvOpen::Redraw()
{
    if (m_window)
        m_window->Redraw();
}

bool AppAdvOpen::SaveWindowState()
{
    // A nonzero result from SaveState counts as written.
    return !m_window || m_window->SaveState() != 0;
}

QString AppAdvOpen::GetProxy()
{
    return ProxySettings().GetProxyText(m_proxy);
}

int AppAdvOpen::GetTimeOffset()
{
    const AppDateInfo& date = DateInfo();
    return date.daylight ? date.daylightBiasSec : 0;
}

void AppAdvOpen::BeginOpen(int merge, int adjustTime, std::int64_t first, std::int64_t last)
{
    m_download->BeginOpen(merge, adjustTime, first, last);
}

void AppAdvOpen::BeginFile()
{
    m_download->BeginFile();
}

int AppAdvOpen::AddChannel(const QString& className, const void* bytes, int size)
{
    return m_download->AddChannel(className, static_cast<const char*>(bytes), size) ? 1 : 0;
}

void AppAdvOpen::AddFileImageKmp(const void* bytes, int size)
{
    m_download->AddFileImage(static_cast<const char*>(bytes), size, AppAdvOpenDownload::KindKmp);
}

void AppAdvOpen::AddFileImageKmx(const void* bytes, int size)
{
    m_download->AddFileImage(static_cast<const char*>(bytes), size, AppAdvOpenDownload::KindKmx);
}

void AppAdvOpen::EndFile()
{
    m_download->EndFile();
}

void AppAdvOpen::EndOpen()
{
    m_download->EndOpen();
}

void AppAdvOpen::BeginHubOpen()
{
    m_logHub->Begin();
}

// The period arguments are ignored; resetting the reader is what starts each chart.
int AppAdvOpen::GetHubValueLimit(std::int64_t, std::int64_t)
{
    m_logHub->Reset();
    return 0;
}

std::int64_t AppAdvOpen::AddHubChartValue(const char* body, int size)
{
    return m_logHub->AddChartValue(body, size);
}

void AppAdvOpen::EndHubChart()
{
    m_logHub->EndChart();
}

void AppAdvOpen::EndHubOpen()
{
    m_logHub->End();
}

int AppAdvOpen::AskYesNo(const QString& caption, const QString& text, QWidget* owner)
{
    bool yes = false;
    // The answer comes back through the reference-captured flag and is read after
    // RunGivingFocusBack returns.
    RunGivingFocusBack([&] { yes = ShowConfirm(caption, text, owner); });
    return yes ? 1 : 0;
}

void AppAdvOpen::ShowInfo(const QString& caption, const QString& text, QWidget* owner)
{
    RunGivingFocusBack([&] { ShowMessage(caption, text, owner); });
}

void AppAdvOpen::ShowError(const QString& caption, const QString& text, QWidget* owner)
{
    // The global qualifier reaches the program's free ShowError; unqualified, the name would
    // resolve to this member and call itself.
    RunGivingFocusBack([&] { ::ShowError(caption, text, owner); });
}

void AppAdvOpen::OnWndCancel()
{
    IAppServices* services = GetAppServices();
    // Nothing is activated without services or without a dialog owner.
    if (QWidget* main = services ? services->GetDialogOwner() : nullptr)
        main->activateWindow();
}

int AppAdvOpen::FormatDateTime(double seconds, char16_t* buffer, int length)
{
    // The negated comparison also rejects NaN, for which every comparison is false;
    // 9223372036854775.0 seconds and above give -1 too.
    if (!(seconds >= 0) || seconds >= SecondsBeyondMs)
        return -1;
    const QString text = FormatDateTimeMs(SecondsToMs(seconds), false, 3600000);
    // Length query: the count of UTF-16 units, without the terminating zero.
    if (buffer == nullptr)
        return int(text.size());
    // Example: a 19-unit text needs a length of at least 20.
    if (length < text.size() + 1)
        return -2;
    std::copy(text.utf16(), text.utf16() + text.size(), buffer);
    buffer[text.size()] = u'\0';
    return 0;
}

void RunGivingFocusBack(const std::function<void()>& work)
{
    RunOnUiThread([&work] {
        // QPointer becomes null if the widget is destroyed while work runs, so the focus goes back
        // only to a widget that still exists.
        const QPointer<QWidget> focused = QApplication::focusWidget();
        work();
        if (focused)
            focused->setFocus();
    });
}
