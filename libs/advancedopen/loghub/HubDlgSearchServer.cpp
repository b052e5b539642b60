/*
 * Sends a UDP search for servers, waits SearchMs on a single-shot timer or until cancel, then
 * collects the answers into `found` and closes. Collection happens only once, whichever comes
 * first.
 */
#include "libs/advancedopen/loghub/HubDlgSearchServer.h"

#include "libs/advancedopen/window/ResModule.h"

#include <QLabel>

namespace vnadvopen {

namespace {

constexpr unsigned int IdsSearching = 162;

}  // namespace

HubDlgSearchServer::HubDlgSearchServer(QWidget* parent) : DlgProgress(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(SearchMs);
    // The timeout queues OnCollect instead of calling it, the same way as cancel does.
    connect(&m_timer, &QTimer::timeout, this, [this] { QMetaObject::invokeMethod(this, &HubDlgSearchServer::OnCollect, Qt::QueuedConnection); });
}

QString HubDlgSearchServer::GetCaptionText()
{
    return LoadResString(IdsHubPage);
}

void HubDlgSearchServer::showEvent(QShowEvent* event)
{
    DlgProgress::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    Text()->setText(LoadResString(IdsSearching));
    found.clear();
    // When DoSearch returns zero nothing is sent, so the dialog closes empty; m_collected blocks
    // any later collection.
    if (m_search.VnUdpSearch_DoSearch(QueryPort, AnswerPort) == 0) {
        m_collected = true;
        QMetaObject::invokeMethod(this, [this] { done(Rejected); }, Qt::QueuedConnection);
        return;
    }
    m_timer.start();
}

void HubDlgSearchServer::OnCancelRequest()
{
    QMetaObject::invokeMethod(this, &HubDlgSearchServer::OnCollect, Qt::QueuedConnection);
}

void HubDlgSearchServer::OnCollect()
{
    // Both the timer and a cancel can queue OnCollect; only the first one collects.
    if (m_collected)
        return;
    m_collected = true;
    m_timer.stop();
    const int count = m_search.VnUdpSearch_GetSearchNum();
    for (int i = 0; i < count; ++i) {
        auto record = std::make_shared<HubSearchRecord>();
        // A record is kept only when GetSearchData returns nonzero for it.
        if (m_search.VnUdpSearch_GetSearchData(i, record->data()) != 0)
            found.push_back(record);
    }
    m_search.VnUdpSearch_CloseSearch();
    // The dialog always ends as rejected; callers read `found`.
    done(Rejected);
}

}  // namespace vnadvopen
