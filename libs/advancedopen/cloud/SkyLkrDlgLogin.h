#pragma once

#include "libs/advancedopen/cloud/SkyLkrLogin.h"
#include "libs/advancedopen/window/DlgProgress.h"

#include <memory>

class VnGraphAdvancedOpenCallbacks;

namespace SkyLkr {
class AsyncLogin;
class AsyncPeriod;
}

namespace vnadvopen {

// Logs in and then fetches the device information with no period bounds, under a running bar.
// Cancel asks both tasks to stop; the dialog ends once the running task has.
class SkyLkrDlgLogin : public DlgProgress {
    Q_OBJECT
public:
    static constexpr unsigned int DialogId = 572;

    SkyLkrDlgLogin(QWidget* parent, VnGraphAdvancedOpenCallbacks* host);
    ~SkyLkrDlgLogin() override;

    // Copies the login in and runs the dialog modally.
    int Run(const SkyLkr::PrmLogin& login);

    const std::shared_ptr<SkyLkr::AsyncLogin>& LoginTask() const { return m_login; }
    const std::shared_ptr<SkyLkr::AsyncPeriod>& PeriodTask() const { return m_period; }

    QString GetCaptionText() override;
    void OnCancelRequest() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnLoginFinished();
    void OnPeriodFinished();

    VnGraphAdvancedOpenCallbacks* m_host;
    SkyLkr::PrmLogin m_prm;
    std::shared_ptr<SkyLkr::AsyncLogin> m_login;
    std::shared_ptr<SkyLkr::AsyncPeriod> m_period;
    bool m_started = false;
};

}  // namespace vnadvopen
