/*
 * Joins older pages onto a chart and finds its earliest block time, which the download uses to
 * move its range back.
 */
#include "libs/advancedopen/loghub/HubChart.h"

#include <algorithm>

namespace vnadvopen {

void HubChart::Merge(const HubChart& page)
{
    for (const std::shared_ptr<Ch>& ch : page.channels) {
        const auto same = std::find_if(channels.begin(), channels.end(),
                                       [&](const auto& own) { return own->chNumber == ch->chNumber; });
        if (same != channels.end()) {
            (*same)->blocks.insert((*same)->blocks.begin(), ch->blocks.begin(), ch->blocks.end());
            continue;
        }
        const auto greater = std::find_if(channels.begin(), channels.end(),
                                          [&](const auto& own) { return own->chNumber > ch->chNumber; });
        // When no channel has a greater number, `greater` is the end and the channel is appended,
        // which keeps channels in ascending number order.
        channels.insert(greater, ch);
    }
}

std::int64_t HubChart::GetEarliestTime() const
{
    std::int64_t earliest = -1;
    for (const std::shared_ptr<Ch>& ch : channels) {
        if (ch->blocks.empty())
            continue;
        // Only each channel's front block is checked, which relies on Merge putting the oldest
        // blocks first.
        const std::int64_t first = ch->blocks.front()->first;
        if (earliest == -1 || first < earliest)
            earliest = first;
    }
    return earliest;
}

}  // namespace vnadvopen
