#pragma once

#include "libs/advancedopen/window/DlgProgress.h"

#include <memory>

namespace SkyLkr {
class AsyncPeriod;
}

namespace vnadvopen {

// Runs the period task under a running bar instead of holding the user interface; Cancel asks the
// task to stop and the dialog ends once it has.
class SkyLkrDlgPeriod : public DlgProgress {
    Q_OBJECT
public:
    SkyLkrDlgPeriod(QWidget* parent, std::shared_ptr<SkyLkr::AsyncPeriod> task);
    ~SkyLkrDlgPeriod() override;

    QString GetCaptionText() override;
    void OnCancelRequest() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::shared_ptr<SkyLkr::AsyncPeriod> m_task;
    bool m_started = false;
};

}  // namespace vnadvopen
