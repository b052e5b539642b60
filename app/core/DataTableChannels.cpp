/*
 * Fills a data table from the application's channels in their order. Channels that
 * HasDataTableColumn rejects or that AddCh refuses are skipped. For each channel added, the result
 * records the channel, whether its interval is sub-second, and the earliest first-sample time in
 * ms.
 */
#include "app/core/DataTableChannels.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/DataTable.h"

#include <algorithm>
#include <cfloat>

bool HasDataTableColumn(const AppCh& channel)
{
    return channel.visibleDataTable != 0 && !channel.GetSamples(0.0, DBL_MAX, 0, 0).empty();
}

DataTableChannels FillDataTable(DataTable& table, const std::vector<std::shared_ptr<AppCh>>& channels, bool copy)
{
    table.Clear();
    DataTableChannels result;
    for (const std::shared_ptr<AppCh>& channel : channels) {
        if (!channel || !HasDataTableColumn(*channel))
            continue;
        // This is the same unbounded query that HasDataTableColumn found non-empty, so At(0) below
        // has a sample to read.
        const vngGraph::ChSampleRange samples = channel->GetSamples(0.0, DBL_MAX, 0, 0);
        const QString name = FormatChNumber(*channel);
        if (copy) {
            std::vector<vngGraph::ChSample> held;
            held.reserve(samples.size());
            samples.ForEachBatch([&held](std::span<const vngGraph::ChSample> batch) {
                held.insert(held.end(), batch.begin(), batch.end());
            });
            if (table.AddCh(name, std::move(held)) != 0)
                continue;
        } else if (table.AddCh(name, samples) != 0) {
            continue;
        }
        const std::int64_t interval = channel->GetInterval();
        // An interval of -1 leaves the flag alone; only a known interval below 1000 turns
        // milliseconds on.
        if (interval != -1 && interval < 1000)
            result.withMs = true;
        const std::int64_t first = SecondsToMs(samples.At(0).time);
        // The first added channel sets the origin, and later ones can only lower it: first samples
        // at 5000 and 3000 ms give 3000.
        result.elapsedOrigin = result.channels.empty() ? first : std::min(result.elapsedOrigin, first);
        result.channels.push_back(channel);
    }
    return result;
}
