/*
 * Runs the request on the worker thread and reports its outcome to the listener unless it was
 * cancelled.
 */
#include "app/core/RequestUpdateInfoHelper.h"

#include "app/core/RequestUpdateInfo.h"

void RequestUpdateInfoHelper::OnEventListener::OnReceived(bool, bool, const QString&) {}

void RequestUpdateInfoHelper::Run()
{
    RequestUpdateInfo::SendRequest(*this);
    // `busy` is cleared before the listener is called, and a cancelled request never reaches the
    // listener.
    busy = 0;
    if (cancel != 0)
        return;
    listener->OnReceived(status == 200, hasNewerVersion != 0, downloadInformationUrl);
}
