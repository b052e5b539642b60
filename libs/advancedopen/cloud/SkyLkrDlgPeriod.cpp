/*
 * Modal wait dialog around a shared period task. The first show routes the task's completion to a
 * queued accept and starts the task, and Cancel only asks the task to stop.
 */
#include "libs/advancedopen/cloud/SkyLkrDlgPeriod.h"

#include "libs/advancedopen/cloud/SkyLkrSearch.h"
#include "libs/advancedopen/window/ResModule.h"

#include <QLabel>

namespace vnadvopen {

namespace {


}  // namespace

SkyLkrDlgPeriod::SkyLkrDlgPeriod(QWidget* parent, std::shared_ptr<SkyLkr::AsyncPeriod> task)
    : DlgProgress(parent), m_task(std::move(task))
{
    Text()->setText(LoadResString(IdsDeviceInfo));
}

SkyLkrDlgPeriod::~SkyLkrDlgPeriod()
{
    // Clears the completion, which captures this dialog, before the dialog goes.
    m_task->SetCompletion({});
}

QString SkyLkrDlgPeriod::GetCaptionText()
{
    return LoadResString(IdsSkyLkrPage);
}

void SkyLkrDlgPeriod::showEvent(QShowEvent* event)
{
    DlgProgress::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    m_task->SetCompletion([this] { QMetaObject::invokeMethod(this, [this] { done(Accepted); }, Qt::QueuedConnection); });
    m_task->Start();
}

void SkyLkrDlgPeriod::OnCancelRequest()
{
    m_task->Cancel();
}

}  // namespace vnadvopen
