#pragma once

// The pure part of the period search: stored files of one device joined into groups that overlap
// the period, and the time windows of the data-entry requests. Bounds and ranges are in the
// loggers' local clock (seconds since 1970 counted as if local time were UTC); -1 = no bound.

#include "libs/advancedopen/cloud/SkyLkrDownload.h"
#include "libs/advancedopen/cloud/SkyLkrValues.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace SkyLkr {

using LISTValues = std::vector<std::shared_ptr<LISTValue>>;

// Joins the value to the group when its range, clipped to the bounds on its sampling grid, is not
// empty and it belongs to the group's device; an empty group takes the bounds as its period, and
// a group built for other bounds takes nothing.
bool AddToGroup(LISTGroup& group, const std::shared_ptr<LISTValue>& value, std::int64_t first, std::int64_t last);

using LISTGroups = std::vector<std::shared_ptr<LISTGroup>>;

// One grouping run over a file list for one period.
struct LISTGrouping {
    std::int64_t first = -1;
    std::int64_t last = -1;
    LISTGroups groups;

    // Each value goes to the newest group that takes it, else to a new group when that takes it;
    // values no group takes are dropped.
    void Build(const LISTValues& values);
};

// The bounds of one data-entry request: the period moved to the UTC clock of the devices that
// share one time difference.
struct DlistWindow {
    std::int64_t offset = 0;
    std::int64_t first = -1;  // UTC, -1 = none
    std::int64_t last = -1;

    friend bool operator==(const DlistWindow&, const DlistWindow&) = default;
};

using OffsetMap = std::map<std::uint32_t, std::int64_t>;

// The distinct windows of the devices whose data overlaps the period: without bounds one open
// window when there is any device, none otherwise. Info has the device's first and last data
// times (UTC) and its time difference.
template <typename Info>
std::vector<DlistWindow> MakeDlistWindows(const std::vector<std::shared_ptr<Info>>& devices, std::int64_t first,
                                          std::int64_t last)
{
    std::vector<DlistWindow> windows;
    if (first < 0 && last < 0) {
        if (!devices.empty())
            windows.push_back(DlistWindow{});
        return windows;
    }
    for (const auto& device : devices) {
        const std::int64_t offset = device->timeDiff;
        const std::int64_t lo = std::int64_t(device->firstDataTime) + offset;
        const std::int64_t hi = std::int64_t(device->lastDataTime) + offset;
        if ((last >= 0 && lo > last) || (first >= 0 && hi < first))
            continue;
        const DlistWindow window{offset, first >= 0 ? first - offset : -1, last >= 0 ? last - offset : -1};
        if (std::find(windows.begin(), windows.end(), window) == windows.end())
            windows.push_back(window);
    }
    return windows;
}

// Serial to time difference of every device; a later record of a serial wins.
template <typename Info>
OffsetMap MakeOffsetMap(const std::vector<std::shared_ptr<Info>>& devices)
{
    OffsetMap map;
    for (const auto& device : devices)
        map[device->serial] = device->timeDiff;
    return map;
}

// Whether an entry of a window's answer is kept: every entry without bounds, otherwise only those
// of a device whose time difference is the window's (another window asks for the others).
bool KeepDlistEntry(std::uint32_t serial, const DlistWindow& window, const OffsetMap& offsets, bool bounded);

}  // namespace SkyLkr
