/*
 * Decides which stored files join which group for one period. AddToGroup first shifts a value's
 * range into the local clock by its time difference plus standard bias. It then clips that range
 * to the bounds on the value's sampling grid and joins the value to the group only when the
 * clipped range is non-empty and matches the group's device and kind. Build runs AddToGroup over a
 * list, trying the newest group first. KeepDlistEntry filters the answer of a bounded data-entry
 * request by the device's time difference.
 */
#include "libs/advancedopen/cloud/SkyLkrGrouping.h"

#include "libs/advancedopen/window/AdvOpenHelpers.h"

#include <algorithm>

namespace SkyLkr {

namespace {

// Kinds must match. Kmx needs the same serial. Kmp needs the same serial, and when that serial is
// 0 also the same model and device name. Xml joins any group of its kind, and every other kind is
// refused.
bool Compatible(const LISTGroup& group, const LISTValue& value)
{
    if (group.dataKind != value.dataKind)
        return false;
    switch (value.dataKind) {
    case kDataKindKmx:
        return group.serial == value.deviceSerial;
    case kDataKindKmp:
        return group.serial == value.deviceSerial
               && (group.serial != 0 || (group.model == value.model && group.deviceName == value.deviceName));
    case kDataKindXml:
        return true;
    default:
        return false;
    }
}

bool KeepsBaseName(std::uint32_t serial)
{
    const std::uint32_t code = vnadvopen::ModelCodeOfSerial(serial);
    // Every model code outside 56 to 59 lets the group's base name follow the latest value joined.
    return code < 56 || code > 59;
}

}  // namespace

bool AddToGroup(LISTGroup& group, const std::shared_ptr<LISTValue>& value, std::int64_t first, std::int64_t last)
{
    if (group.values.empty()) {
        group.periodFirst = first;
        group.periodLast = last;
    } else if (group.periodFirst != first || group.periodLast != last) {
        return false;
    }
    // Moves the range into the local clock, e.g. firstTime 1000 with timeDiff 3600 and stdBias 0
    // gives from 4600.
    const std::int64_t shift = value->timeDiff + value->stdBias;
    std::int64_t from = value->firstTime + shift;
    std::int64_t to = value->lastTime + shift;
    if ((last >= 0 && from > last) || (first >= 0 && to < first))
        return false;
    // A file without a sampling interval has no grid to clip to: it keeps its range.
    const std::int64_t interval = value->interval;
    if (interval > 0) {
        if (first >= 0 && from < first) {
            // The division rounds down, so at most one loop step remains. For example, from 100,
            // first 250 and interval 60 give 100 + 60*2 = 220, and the loop then gives 280, the
            // first grid point not before first.
            from += interval * ((first - from) / interval);
            while (from < first)
                from += interval;
        }
        if (last >= 0 && to > last) {
            // For example, to 1000, last 870 and interval 60 give 1000 - 60*2 = 880, and the loop
            // then gives 820, the last grid point not after last.
            to -= interval * ((to - last) / interval);
            while (to > last)
                to -= interval;
        }
    }
    // Clipping can cross the ends when no grid point lies inside the bounds, e.g. a single sample
    // between two bounds.
    if (from > to)
        return false;
    // The first value defines the group's device and kind, so Compatible is only checked against
    // later values.
    if (group.values.empty()) {
        group.serial = value->deviceSerial;
        group.model = value->model;
        group.deviceName = value->deviceName;
        group.dataKind = value->dataKind;
        group.start = from;
        group.end = to;
    } else if (!Compatible(group, *value)) {
        return false;
    }
    // For codes 56 to 59 the base name is left as it was.
    if (KeepsBaseName(group.serial))
        group.baseName = value->baseName;
    group.start = std::min(group.start, from);
    group.end = std::max(group.end, to);
    // Stores a copy, so later changes to the list's value do not reach the group.
    group.values.push_back(std::make_shared<LISTValue>(*value));
    return true;
}

void LISTGrouping::Build(const LISTValues& list)
{
    for (const auto& value : list) {
        // Walks from the newest group backwards; any_of stops at the first group that accepts the
        // value.
        const bool taken = std::any_of(groups.rbegin(), groups.rend(),
                                       [&](const auto& group) { return AddToGroup(*group, value, first, last); });
        if (taken)
            continue;
        auto group = std::make_shared<LISTGroup>();
        // A fresh group can still refuse when the value lies outside the bounds or clips to
        // nothing; the value is then dropped.
        if (AddToGroup(*group, value, first, last))
            groups.push_back(group);
    }
}

bool KeepDlistEntry(std::uint32_t serial, const DlistWindow& window, const OffsetMap& offsets, bool bounded)
{
    if (!bounded)
        return true;
    const auto found = offsets.find(serial);
    // A serial missing from the map is dropped.
    return found != offsets.end() && found->second == window.offset;
}

}  // namespace SkyLkr
