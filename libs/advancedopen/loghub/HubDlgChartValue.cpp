/*
 * Drives the chart downloads, with every step queued on the dialog's event loop so the interface
 * keeps running between them. showEvent opens the host transfer and queues the first chart.
 * OnStartChart sets up a chart, and RunPage starts one page on the worker. OnChartAnswer joins the
 * worker and, by JudgePage's step, repeats, asks an older page, finishes the chart or ends the
 * transfer. EndTransfer closes the host transfer and the dialog.
 */
#include "libs/advancedopen/loghub/HubDlgChartValue.h"

#include "VnGraphAdvancedOpen.h"
#include "core/io/WaitWithMessagePump.h"
#include "libs/advancedopen/loghub/HubDlgChartList.h"
#include "libs/advancedopen/window/ResModule.h"

#include <QLabel>
#include <QProgressBar>

#include <cmath>

namespace vnadvopen {

namespace {


}  // namespace

double HubChartProgress(std::uint32_t first, std::uint32_t last, std::uint32_t current)
{
    // Unsigned subtraction handles wrap. For example, first 1000, last 2000 and current 1500 give
    // 50%; current 999 gives 100.1, capped at 100.
    const double range = double(std::uint32_t(last - first));
    if (range == 0)
        return 100;
    return std::min(double(std::uint32_t(last - current)) * 100 / range, 100.0);
}

HubDlgChartValue::HubDlgChartValue(QWidget* parent, VnGraphAdvancedOpenCallbacks* host, LogHubInfoPtr server,
                                   std::vector<std::shared_ptr<HubApiChartValue>> charts)
    : DlgProgress(parent), m_host(host), m_server(std::move(server)), m_charts(std::move(charts))
{
}

HubDlgChartValue::~HubDlgChartValue()
{
    // A dialog never ends while a page runs; this only guards an owner that goes early.
    for (const auto& chart : m_charts)
        chart->cancel = 1;
    // The join waits for a running page, which sees the cancel flag.
    m_worker.Join();
}

void HubDlgChartValue::InitProgress()
{
    Progress()->setRange(0, 100);
}

QString HubDlgChartValue::GetCaptionText()
{
    return LoadResString(IdsHubPage);
}

void HubDlgChartValue::showEvent(QShowEvent* event)
{
    DlgProgress::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    if (m_host)
        m_host->BeginHubOpen();
    if (m_charts.empty()) {
        // With no charts, BeginHubOpen is still paired with EndHubOpen.
        QMetaObject::invokeMethod(this, &HubDlgChartValue::EndTransfer, Qt::QueuedConnection);
        return;
    }
    QMetaObject::invokeMethod(this, &HubDlgChartValue::OnStartChart, Qt::QueuedConnection);
}

void HubDlgChartValue::OnStartChart()
{
    HubApiChartValue& call = *m_charts[m_index];
    const std::int32_t limit =
        m_host ? m_host->GetHubValueLimit(std::int64_t(call.chart.first), std::int64_t(call.chart.last)) : 0;
    call.StartChart(HubWindowSession(), m_server->addr, m_server->port, limit);
    call.completion = PostTo(this, &HubDlgChartValue::OnChartAnswer);
    RunPage();
}

void HubDlgChartValue::RunPage()
{
    // The shared pointer is copied, so the worker keeps the call alive.
    const std::shared_ptr<HubApiChartValue> call = m_charts[m_index];
    call->StartPage();
    m_worker.Start([call] { call->RunWorker(); });
    // Progress is shown with the range end this page asks for.
    UpdateProgress();
}

void HubDlgChartValue::OnChartAnswer()
{
    m_worker.Join();
    // A cancel ends the transfer without calling the chart's done function.
    if (cancelRequested != 0) {
        EndTransfer();
        return;
    }
    HubApiChartValue& call = *m_charts[m_index];
    const HubPageStep step = call.JudgePage([this](const std::vector<std::uint8_t>& body) {
        return m_host ? m_host->AddHubChartValue(reinterpret_cast<const char*>(body.data()), int(body.size())) : 0;
    });
    switch (step) {
    case HubPageStep::Failed:
        ChartDone(false);
        ShowHubFailure(m_host, parentWidget(), QStringLiteral("\n"), call.errorText);
        EndTransfer();
        return;
    case HubPageStep::Aborted:
        ChartDone(false);
        EndTransfer();
        return;
    case HubPageStep::Repeat:
    // Repeat asks the same range again, because JudgePage changes currentLast only for an accepted
    // page.
    case HubPageStep::NextPage:
        QMetaObject::invokeMethod(this, &HubDlgChartValue::OnNextPage, Qt::QueuedConnection);
        return;
    case HubPageStep::Complete:
        ChartDone(true);
        // The progress text is refreshed before the pause, so the last value stays visible for
        // ChartPauseMs.
        UpdateProgress();
        WaitWithMessagePump(ChartPauseMs);
        if (m_host)
            m_host->EndHubChart();
        QMetaObject::invokeMethod(this, &HubDlgChartValue::OnChartDone, Qt::QueuedConnection);
        return;
    }
}

void HubDlgChartValue::OnNextPage()
{
    RunPage();
}

void HubDlgChartValue::OnChartDone()
{
    // The index moves to the next chart; after the last one the transfer ends.
    if (++m_index < m_charts.size()) {
        QMetaObject::invokeMethod(this, &HubDlgChartValue::OnStartChart, Qt::QueuedConnection);
        return;
    }
    EndTransfer();
}

void HubDlgChartValue::ChartDone(bool whole)
{
    if (m_charts[m_index]->chartDone)
        m_charts[m_index]->chartDone(whole);
}

void HubDlgChartValue::EndTransfer()
{
    if (m_host)
        m_host->EndHubOpen();
    // The dialog always ends as rejected; outcomes reach callers through the charts' done
    // functions.
    done(Rejected);
}

void HubDlgChartValue::OnCancelRequest()
{
    for (const auto& chart : m_charts)
        chart->cancel = 1;
}

void HubDlgChartValue::UpdateProgress()
{
    // Guards the index, which OnChartDone can move past the last chart.
    if (m_index >= m_charts.size())
        return;
    const HubApiChartValue& call = *m_charts[m_index];
    const double percent = HubChartProgress(call.chart.first, call.chart.last, call.currentLast);
    QString text = LoadResString(IdsCommunicating);
    if (m_charts.size() >= 2)
        text += FormatText(u"(%d/%d)", int(m_index + 1), int(m_charts.size()));
    text += FormatText(u" %.1f%%", percent);
    Text()->setText(text);
    Progress()->setValue(int(percent));
}

}  // namespace vnadvopen
