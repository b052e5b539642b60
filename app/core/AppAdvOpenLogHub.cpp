/*
 * Collects the channels of a Log Hub transfer. Begin empties kept, Reset gives each chart a new
 * reader and a zero failure count, and AddChartValue feeds reply pages to that reader. EndChart
 * moves the reader's channels that hold samples into kept, and End adds them all.
 */
#include "app/core/AppAdvOpenLogHub.h"

#include "app/core/AppAdvOpen.h"
#include "app/core/AppAdvOpenDownload.h"
#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "core/filelib/FileHub.h"
#include "core/filelib/ICh.h"

#include <algorithm>

void AppAdvOpenLogHub::Begin()
{
    kept.clear();
}

void AppAdvOpenLogHub::Reset()
{
    reader = std::make_shared<VnGraphFileLib::FileHub>();
    failures = 0;
}

std::int64_t AppAdvOpenLogHub::AddChartValue(const char* body, int size)
{
    // A page that arrives before any Reset still gets a reader.
    if (!reader)
        Reset();
    const VnGraphFileLib::Result result = reader->ParseHubChart(body, size > 0 ? std::size_t(size) : 0);
    if (result.code != 0) {
        if (++failures < FailuresToStop)
            return -1;
        RunGivingFocusBack([&result] { ShowError(QString(), FormatResultMessage(result), nullptr); });
        return -3;
    }
    failures = 0;
    const auto& chart = reader->GetChart();
    // Negative first times are reported as 0.
    return chart ? std::max<std::int64_t>(chart->GetFirstTime(), 0) : 0;
}

void AppAdvOpenLogHub::EndChart()
{
    if (!reader)
        return;
    for (const auto& channel : reader->GetChannels()) {
        if (channel->GetCount() == 0)
            continue;
        const std::shared_ptr<AppCh> appCh = AppCh::Create(channel);
        GetAppModel().ApplyNextChStyle(*appCh);
        kept.push_back(appCh);
    }
}

void AppAdvOpenLogHub::End()
{
    AddAdvOpenChannels(kept);
}
