/*
 * Modal dialog that chains two tasks. The login runs first, and its completion, posted back here,
 * starts the period query with the same login and the host's user agent. The period's completion
 * accepts the dialog. Callers read both tasks afterwards through LoginTask and PeriodTask.
 */
#include "libs/advancedopen/cloud/SkyLkrDlgLogin.h"

#include "VnGraphAdvancedOpen.h"
#include "libs/advancedopen/cloud/SkyLkrSearch.h"
#include "libs/advancedopen/loghub/HubWorker.h"
#include "libs/advancedopen/window/ResModule.h"

#include <QLabel>

namespace vnadvopen {

namespace {


}  // namespace

SkyLkrDlgLogin::SkyLkrDlgLogin(QWidget* parent, VnGraphAdvancedOpenCallbacks* host)
    : DlgProgress(parent), m_host(host), m_login(std::make_shared<SkyLkr::AsyncLogin>()),
      m_period(std::make_shared<SkyLkr::AsyncPeriod>())
{
    setObjectName(QString::number(DialogId));
    const auto texts = LoadResDialog(DialogId);
    Text()->setText(texts->ControlText(IdText));
}

SkyLkrDlgLogin::~SkyLkrDlgLogin()
{
    // The dialog ends only after its running task did; these only guard an owner that goes early.
    m_login->SetCompletion({});
    m_period->SetCompletion({});
}

int SkyLkrDlgLogin::Run(const SkyLkr::PrmLogin& login)
{
    m_prm = login;
    return exec();
}

QString SkyLkrDlgLogin::GetCaptionText()
{
    return LoadResString(IdsSkyLkrPage);
}

void SkyLkrDlgLogin::showEvent(QShowEvent* event)
{
    DlgProgress::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    m_login->SetCompletion(PostTo(this, &SkyLkrDlgLogin::OnLoginFinished));
    m_period->SetCompletion(PostTo(this, &SkyLkrDlgLogin::OnPeriodFinished));
    m_login->login = m_prm;
    m_login->Start();
}

void SkyLkrDlgLogin::OnLoginFinished()
{
    // A cancel during login rejects without starting the period query; any other end of the login
    // goes on to it.
    if (cancelRequested != 0) {
        done(Rejected);
        return;
    }
    Text()->setText(LoadResString(IdsDeviceInfo));
    m_period->SetLogin(*m_login);
    m_period->author = m_host ? m_host->GetSkyLkrUserAgent() : QString();
    m_period->first = -1;
    m_period->last = -1;
    m_period->Start();
}

void SkyLkrDlgLogin::OnPeriodFinished()
{
    // Accepted however the period query ended, cancel included; callers judge the outcome from
    // PeriodTask.
    done(Accepted);
}

void SkyLkrDlgLogin::OnCancelRequest()
{
    // Either task may be the running one, so both are asked.
    m_login->Cancel();
    m_period->Cancel();
}

}  // namespace vnadvopen
