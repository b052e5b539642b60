/*
 * Runs a progress dialog that first asks the environment call and then the chart-list call, one at
 * a time on a single worker. Each call's completion is posted back to the dialog, which joins the
 * worker before reading the results. Cancel sets both calls' cancel flags, and each completion
 * then closes the dialog. Run refuses old servers before any exchange.
 */
#include "libs/advancedopen/loghub/HubDlgChartList.h"

#include "VnGraphAdvancedOpen.h"
#include "libs/advancedopen/window/ResModule.h"
#include "libs/advancedopen/window/VnGraphAdvancedOpenWndImpl.h"

#include <QLabel>

namespace vnadvopen {

namespace {

constexpr unsigned int IdsOldVersion = 164;
constexpr unsigned int IdsFailed = 165;
constexpr unsigned int IdsErrorCode = 166;

}  // namespace

WinHttpHelper::Session* HubWindowSession()
{
    VnGraphAdvancedOpenWndImpl* wnd = VnGraphAdvancedOpenWndImpl::Instance();
    return wnd ? wnd->GetSession() : nullptr;
}

void ShowHubFailure(VnGraphAdvancedOpenCallbacks* host, QWidget* owner, const QString& lineBreak, const QString& reason)
{
    if (host)
        host->ShowError(QString(), LoadResString(IdsFailed) + lineBreak + reason, owner);
}

bool HubServerHasChartList(bool unknownVersion, std::uint8_t major, std::uint8_t minor)
{
    // For example, 2.6 and 1.9 give false, while 2.7 and 3.0 give true.
    return unknownVersion || major >= 3 || (major == 2 && minor >= 7);
}

HubDlgChartList::HubDlgChartList(QWidget* parent, VnGraphAdvancedOpenCallbacks* host) : DlgProgress(parent), m_host(host)
{
}

HubDlgChartList::~HubDlgChartList()
{
    // A dialog never ends while a call runs; this only guards an owner that goes early.
    if (m_env)
        m_env->cancel = 1;
    if (m_chartList)
        m_chartList->cancel = 1;
    // The cancel flags are set first so the join does not wait for a full exchange before the
    // calls can go.
    m_worker.Join();
}

int HubDlgChartList::Run(const std::shared_ptr<HubApiChartList>& call)
{
    m_chartList = call;
    // The version gate comes before exec, so a refused server never shows the dialog or starts a
    // call.
    if (HubServerHasChartList(call->unknownVersion != 0, call->majorVersion, call->minorVersion))
        return exec() == Accepted ? ResultOk : ResultCancel;
    if (m_host)
        m_host->ShowInfo(QString(), LoadResString(IdsOldVersion), parentWidget());
    return ResultCancel;
}

QString HubDlgChartList::GetCaptionText()
{
    return LoadResString(IdsHubPage);
}

void HubDlgChartList::showEvent(QShowEvent* event)
{
    DlgProgress::showEvent(event);
    // showEvent can run again when the dialog is re-shown; the flag starts the exchange only once.
    if (m_started)
        return;
    m_started = true;
    Text()->setText(LoadResString(IdsCommunicating));
    WinHttpHelper::Session* session = HubWindowSession();
    m_env->session = session;
    m_env->server = m_chartList->addr;
    // Both calls ask the chart list's address; the environment call also takes its port.
    m_env->port = m_chartList->port;
    m_env->path = QStringLiteral("/api/env/");
    // Completions are posted to the dialog, so OnEnvDone and OnChartListDone run on its thread,
    // not the worker's.
    m_env->completion = PostTo(this, &HubDlgChartList::OnEnvDone);
    m_chartList->session = session;
    m_chartList->server = m_chartList->addr;
    m_chartList->path = QStringLiteral("/api/chart-list/");
    m_chartList->completion = PostTo(this, &HubDlgChartList::OnChartListDone);
    m_env->running = 1;
    m_env->cancel = 0;
    m_env->resultCode = 0;
    // The lambda holds its own shared pointer, so the call stays alive while the worker runs.
    m_worker.Start([env = m_env] { env->RunWorker(); });
}

void HubDlgChartList::OnCancelRequest()
{
    m_env->cancel = 1;
    m_chartList->cancel = 1;
}

void HubDlgChartList::OnEnvDone()
{
    // The join makes the worker's writes visible and frees m_worker for the chart-list call.
    m_worker.Join();
    if (cancelRequested != 0) {
        Close();
        return;
    }
    if (!m_env->errorText.isEmpty()) {
        ShowHubFailure(m_host, parentWidget(), QStringLiteral("\r\n"), m_env->errorText);
        Close();
        return;
    }
    // A server without the environment service still gets its chart list asked.
    m_chartList->running = 1;
    m_chartList->cancel = 0;
    m_chartList->resultCode = 0;
    m_worker.Start([call = m_chartList] { call->RunWorker(); });
}

void HubDlgChartList::OnChartListDone()
{
    m_worker.Join();
    if (cancelRequested != 0) {
        Close();
        return;
    }
    if (!m_chartList->errorText.isEmpty()) {
        ShowHubFailure(m_host, parentWidget(), QStringLiteral("\r\n"), m_chartList->errorText);
        Close();
        return;
    }
    // A code other than 200 with no error text is still reported and then accepted, so Run returns
    // ResultOk.
    const int code = m_chartList->resultCode;
    if (code == 200) {
        if (m_chartList->charts.empty() && m_host)
            m_host->ShowInfo(QString(), LoadResString(IdsNoData), parentWidget());
    } else {
        // The code is passed twice to fill both places in the resource text.
        ShowHubFailure(m_host, parentWidget(), QStringLiteral("\r\n"), FormatResString(IdsErrorCode, code, code));
    }
    done(Accepted);
}

void HubDlgChartList::Close()
{
    done(Rejected);
}

}  // namespace vnadvopen
