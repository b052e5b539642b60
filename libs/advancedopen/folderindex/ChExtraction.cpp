/*
 * Builds index rows from recorded channels, narrows those rows to a search period, and reads a
 * chosen result's channels again to hand them to the host. BuildChInfo reads every sample once to
 * record a channel's span, limit and no-data flags and extremes. RefineChInfosToPeriod later moves
 * each row's first and last time into the period. It does this either by arithmetic on the
 * interval or by reading the samples again through RefineWork, which holds one file's channels at
 * a time. OpenFileForHost opens each row's file, cuts the channel to the period, orders and
 * optionally joins the channels, and sends each through SendChannelToHost. Period bounds and row
 * times are local seconds, while channel times are ms; ChannelTime and LocalSeconds convert
 * between them with the channel's time difference.
 */
#include "libs/advancedopen/folderindex/ChExtraction.h"

#include "VnGraphAdvancedOpen.h"
#include "core/filelib/GCh.h"
#include "core/filelib/GChRawData.h"
#include "core/filelib/OpenFile.h"
#include "core/filelib/Result.h"
#include "libs/advancedopen/window/AdvOpenHelpers.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <limits>
#include <map>
#include <sstream>
#include <string>

namespace vnadvopen {

namespace {

using VnGraphFileLib::NoValueMarker;

// The tolerance, in ms, given to Join when channels of one kind are merged; 60000 ms is one
// minute.
constexpr std::int64_t JoinTolerance = 60000;  // ms

// Calls `visit(time, value)` for every sample of the blocks whose time lies in [from, to], in
// time order, while it answers true.
template <typename Visit>
void ForEachSample(const std::vector<std::shared_ptr<VnGraphFileLib::GChRawData>>& blocks, std::int64_t from,
                   std::int64_t to, Visit visit)
{
    // For each block, LowerBound and UpperBound give the index range of its samples inside [from,
    // to]. A false answer from `visit` ends the whole walk, not only the current block.
    for (const auto& block : blocks) {
        const int end = block->UpperBound(to);
        for (int i = block->LowerBound(from); i < end; ++i)
            if (!visit(block->GetTime(i), block->GetValue(i)))
                return;
    }
}

// A channel's time (ms, -1 not known) as the index keeps it: local seconds, the time difference
// `d` (seconds) added, Extract::NoDataTime when not known.
std::int32_t LocalSeconds(std::int64_t channelTime, std::int64_t d)
{
    // Example: channelTime 90500 ms with d 32400 gives 32400 + 90 = 32490; the integer division
    // drops the 500 ms.
    return channelTime == -1 ? Extract::NoDataTime : static_cast<std::int32_t>(d + channelTime / 1000);
}

// Maps the type code of a channel without a logger serial to a kind code in 100-112; unlisted
// types give 0. Example: 208 and 209 both give 101, and 130 falls in 128-132 and gives 108.
int KindWithoutSerial(std::uint32_t type)
{
    switch (type) {
    case 13:
    case 14:
        return 100;
    case 208:
    case 209:
        return 101;
    case 65:
        return 102;
    case 66:
        return 103;
    case 73:
        return 104;
    case 329:
        return 105;
    case 85:
        return 106;
    case 341:
        return 107;
    case 416:
        return 111;
    case 1000:
        return 112;
    case 77:
    case 78:
    case 333:
    case 334:
    case 352:
    case 589:
    case 590:
        return 110;
    case 384:
        return 109;
    default:
        if (type >= 128 && type <= 132)
            return 108;
        if (type >= 144 && type <= 148)
            return 109;
        return 0;
    }
}

// The channel's position within a logger, from the logger's model code and the channel type; 0 for
// an unlisted model or a type that its model does not list. Example: model 98 gives 1 for type 66,
// 2 for 13 and 3 for 208 or 209.
int KindOfModel(std::uint32_t model, std::uint32_t type)
{
    const bool humidity = type == 208 || type == 209;
    switch (model) {
    case 10:
    case 22:
    case 23:
    case 24:
    case 58:
    case 59:
    case 94:
    case 99:
        return type == 13 ? 1 : humidity ? 2 : 0;
    case 92:
    case 93:
        return 1;
    case 96:
        switch (type) {
        case 73:
            return 1;
        case 85:
            return 2;
        case 13:
            return 3;
        case 329:
            return 5;
        case 341:
            return 6;
        default:
            return humidity ? 4 : 0;
        }
    case 97:
        return type == 333 || type == 334 || type == 589 || type == 590 ? 2 : 1;
    case 98:
        return type == 66 ? 1 : type == 13 ? 2 : humidity ? 3 : 0;
    default:
        return 0;
    }
}

// The channel's time in ms that a period bound in local seconds stands for.
std::int64_t ChannelTime(std::int64_t localSeconds, int timeDiffSeconds)
{
    // The inverse of LocalSeconds, to whole seconds: local 32490 with a difference of 32400 gives
    // (32490 - 32400) * 1000 = 90000 ms.
    return localSeconds * 1000 - std::int64_t{timeDiffSeconds} * 1000;
}

// One refinement: its settings and the channels of the file last opened.
struct RefineWork {
    PrmFavorite settings;
    bool start_set = false;
    bool end_set = false;
    // Consecutive rows of one file reuse its channels, so the file is opened once per run of such
    // rows.
    std::int32_t fileId = 0;  // whose channels are held; 0 none
    std::vector<std::shared_ptr<VnGraphFileLib::ICh>> channels;
};

// Moves the row's first and last time onto its sample grid without reading the file. `a` is the
// interval in whole seconds, so an unknown interval (-1) or one under a second leaves the row as
// it is. Example: first 100, start 125, a 10 gives 100 + 10*2 = 120, then 130 by the loop; last
// 200, end 175 gives 180, then 170.
void NarrowByInterval(Extract::ChInfo& row, bool narrowStart, bool narrowEnd, std::int64_t start, std::int64_t end)
{
    const std::int64_t a = row.interval / 1000;
    if (a <= 0)
        return;
    if (narrowStart) {
        std::int64_t first = row.first_data_time;
        first += a * ((start - first) / a);
        // The truncating division leaves `first` at or below `start`; the loop lifts it to the
        // first grid point not before `start`.
        while (first < start)
            first += a;
        row.first_data_time = static_cast<std::int32_t>(first);
    }
    if (narrowEnd) {
        std::int64_t last = row.last_data_time;
        last -= a * ((last - end) / a);
        while (last > end)
            last -= a;
        row.last_data_time = static_cast<std::int32_t>(last);
    }
}

// Reads the row's samples again to find its first and last time inside the period and to recheck
// its flags there.
void NarrowBySamples(Extract::ChInfo& row, bool narrowStart, bool narrowEnd, RefineWork& work)
{
    const PrmFavorite& settings = work.settings;
    // A failed open leaves the list empty but keeps `fileId`, so later rows of the same file
    // return at once instead of trying the file again.
    if (row.file_id != work.fileId) {
        work.fileId = row.file_id;
        work.channels.clear();
        std::vector<std::shared_ptr<VnGraphFileLib::ICh>> channels;
        if (VnGraphFileLib::OpenFile(row.path, channels).code == 0)
            work.channels = std::move(channels);
    }
    // A row whose number is not a position in the file's channel list keeps its times and flags
    // unchanged.
    if (row.number < 0 || std::size_t(row.number) >= work.channels.size())
        return;
    const VnGraphFileLib::ICh& ch = *work.channels[std::size_t(row.number)];
    const auto blocks = ch.GetRawData();
    const int d = GetChTimeDiffSeconds(ch);
    // A side without a bound becomes the extreme int64, so the scan on that side is open.
    const std::int64_t from = narrowStart ? ChannelTime(settings.start_time, d) : std::numeric_limits<std::int64_t>::min();
    const std::int64_t to = narrowEnd ? ChannelTime(settings.end_time, d) : std::numeric_limits<std::int64_t>::max();

    if (narrowStart) {
        // Answering false at once means only the first sample at or after `from` is read.
        ForEachSample(blocks, from, std::numeric_limits<std::int64_t>::max(), [&](std::int64_t time, double) {
            row.first_data_time = static_cast<std::int32_t>(d + time / 1000);
            return false;
        });
    }
    if (narrowEnd) {
        std::int64_t lastTime = -1;
        bool found = false;
        // Walks the blocks from the last one back; the first block that has a sample at or before
        // `to` (end > 0) gives the last time. Without one, the row keeps its last time.
        for (auto it = blocks.rbegin(); it != blocks.rend() && !found; ++it) {
            const int end = (*it)->UpperBound(to);
            if (end > 0) {
                lastTime = (*it)->GetTime(end - 1);
                found = true;
            }
        }
        if (found)
            row.last_data_time = static_cast<std::int32_t>(d + lastTime / 1000);
    }

    // Only a flag that the settings filter on and that the row had over the whole recording is
    // checked again. All three are cleared first, so any flag that is not checked ends at 0.
    bool upperCheck = settings.upper_limit != 0 && row.upper_limit != 0;
    bool lowerCheck = settings.lower_limit != 0 && row.lower_limit != 0;
    bool invalidCheck = settings.invalid_data != 0 && row.invalid_data != 0;
    row.upper_limit = row.lower_limit = row.invalid_data = 0;
    const double upper = ch.GetUpperLimit();
    const double lower = ch.GetLowerLimit();
    // The walk stops as soon as every flag being checked has been found.
    ForEachSample(blocks, from, to, [&](std::int64_t, double value) {
        if (value != NoValueMarker) {
            if (upperCheck && value > upper) {
                row.upper_limit = 1;
                upperCheck = false;
            }
            if (lowerCheck && value < lower) {
                row.lower_limit = 1;
                lowerCheck = false;
            }
        } else if (invalidCheck) {
            row.invalid_data = 1;
            invalidCheck = false;
        }
        return upperCheck || lowerCheck || invalidCheck;
    });
}

}  // namespace

// A channel number of 1-10 wins over the serial and the type; for example, number 3 gives 3
// whatever the channel's type.
int ChInfoTypeOfCh(const VnGraphFileLib::ICh& ch)
{
    const int number = ch.GetChNumber();
    if (number >= 1 && number <= 10)
        return number;
    if (ch.GetSerial() == 0)
        return KindWithoutSerial(ch.GetType());
    return KindOfModel(ModelCodeOfSerial(ch.GetSerial()), ch.GetType());
}

std::shared_ptr<Extract::ChInfo> BuildChInfo(std::int32_t fileId, std::int32_t number, const VnGraphFileLib::ICh& ch)
{
    auto row = std::make_shared<Extract::ChInfo>();
    row->file_id = fileId;
    row->number = number;
    row->serial = ch.GetSerial();
    row->ch_info_type = ChInfoTypeOfCh(ch);
    row->model_name = ch.GetModelName();
    // A channel without a model name takes the one derived from its serial, if it has one.
    if (row->model_name.isEmpty() && row->serial != 0)
        row->model_name = ModelNameOfTypeCode(row->serial);
    // The non-empty parts are joined by single spaces: base "A", an empty logger name and channel
    // "T1" give "A T1 ", and the loop below drops the trailing space.
    for (const QString& part : {ch.GetBaseName(), ch.GetLoggerName(), ch.GetChName()})
        if (!part.isEmpty())
            row->name += part + QLatin1Char(' ');
    while (row->name.endsWith(QLatin1Char(' ')))
        row->name.chop(1);

    const std::int64_t d = GetChTimeDiffSeconds(ch);
    row->first_data_time = LocalSeconds(ch.GetFirstTime(), d);
    row->last_data_time = LocalSeconds(ch.GetLastTime(), d);
    // The interval stays in ms, with -1 kept for unknown; NarrowByInterval and
    // RefineChInfosToPeriod read it that way.
    row->interval = ch.GetInterval() == -1 ? -1 : static_cast<std::int32_t>(ch.GetInterval());

    const double upper = ch.GetUpperLimit();
    const double lower = ch.GetLowerLimit();
    // DBL_MAX as the upper and -DBL_MAX as the lower limit stand for no limit, so they are never
    // compared.
    const bool hasUpper = upper != DBL_MAX;
    const bool hasLower = lower != -DBL_MAX;
    double maximum = -DBL_MAX;
    double minimum = DBL_MAX;
    bool anySample = false;
    // One pass over every sample: a no-data sample sets invalid_data and takes no part in the
    // limit checks or the extremes.
    ForEachSample(ch.GetRawData(), std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                  [&](std::int64_t, double value) {
                      anySample = true;
                      if (value == NoValueMarker) {
                          row->invalid_data = 1;
                          return true;
                      }
                      if (hasUpper && value > upper)
                          row->upper_limit = 1;
                      if (hasLower && value < lower)
                          row->lower_limit = 1;
                      maximum = std::max(maximum, value);
                      minimum = std::min(minimum, value);
                      return true;
                  });
    // A channel without any sample gets NoValueMarker as both extremes.
    row->max_value = anySample ? maximum : NoValueMarker;
    row->min_value = anySample ? minimum : NoValueMarker;
    return row;
}

void CutToPeriod(const PrmFavorite& settings, VnGraphFileLib::GCh& channel)
{
    const int d = GetChTimeDiffSeconds(channel);
    // A bound of 0 or less leaves that side of the channel uncut.
    if (settings.start_time > 0)
        channel.CutBefore(ChannelTime(settings.start_time, d));
    if (settings.end_time > 0)
        channel.CutAfter(ChannelTime(settings.end_time, d));
}

int SendChannelToHost(VnGraphAdvancedOpenCallbacks& host, const PrmFavorite& settings, VnGraphFileLib::GCh& channel)
{
    CutToPeriod(settings, channel);
    // A channel that the cut leaves empty is not sent, and the result is 0.
    if (channel.GetCount() == 0)
        return 0;
    std::ostringstream stream;
    // SaveImpl reports a failure by throwing Result, which becomes 0 here.
    try {
        channel.SaveImpl(stream);
    } catch (const VnGraphFileLib::Result&) {
        return 0;
    }
    const std::string bytes = stream.str();
    // The host takes the length as an int, so a stream over INT_MAX bytes is not sent.
    if (bytes.size() > std::size_t(INT_MAX))
        return 0;
    return host.AddChannel(channel.GetClassName(), bytes.data(), static_cast<int>(bytes.size()));
}

std::shared_ptr<VnGraphFileLib::ICh> OpenRowChannel(const Extract::ChInfo& row,
                                                    std::vector<std::shared_ptr<VnGraphFileLib::ICh>>& holder)
{
    // `holder` keeps every channel of the file alive; the pointer returned is one of them.
    if (VnGraphFileLib::OpenFile(row.path, holder).code != 0)
        return nullptr;
    if (row.number < 0 || std::size_t(row.number) >= holder.size())
        return nullptr;
    return holder[std::size_t(row.number)];
}

int OpenFileForHost(VnGraphAdvancedOpenCallbacks& host, const PrmFavorite& settings, const Extract::ChInfoList& rows,
                    std::set<QString>* unread)
{
    struct Pair {
        std::shared_ptr<VnGraphFileLib::GCh> channel;
        std::shared_ptr<Extract::ChInfo> row;
    };
    std::vector<Pair> pairs;
    // Cleared by any row whose channel does not open; it then forces a result of 0 however the
    // host answers.
    bool everyRowRead = true;
    for (const auto& row : rows) {
        std::vector<std::shared_ptr<VnGraphFileLib::ICh>> holder;
        const auto channel = OpenRowChannel(*row, holder);
        if (!channel) {
            everyRowRead = false;
            // A row without a path has no file to name.
            if (unread != nullptr && !row->path.isEmpty())
                unread->insert(row->path);
            continue;
        }
        // A channel recorded without samples has nothing to hand over; that is no failure.
        if (channel->GetCount() == 0)
            continue;
        // The channel is copied as a GCh so that cutting does not change the object read from the
        // file. It is cut before the sort, so the order follows each channel's first time inside
        // the period.
        auto copy = VnGraphFileLib::MakeGCh(*channel);
        CutToPeriod(settings, *copy);
        pairs.push_back({std::move(copy), row});
    }
    // The sort is stable, so rows with equal first time and kind keep the order the caller gave.
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
        if (a.channel->GetFirstTime() != b.channel->GetFirstTime())
            return a.channel->GetFirstTime() < b.channel->GetFirstTime();
        return a.row->ch_info_type < b.row->ch_info_type;
    });

    int result = 1;
    int handedOver = 0;
    // `handedOver` counts every send attempt; one host answer of 0 turns `result` to 0 for good.
    const auto send = [&](VnGraphFileLib::GCh& channel) {
        ++handedOver;
        result &= SendChannelToHost(host, settings, channel) != 0 ? 1 : 0;
    };
    if (settings.merge_ch == 0) {
        for (const Pair& pair : pairs)
            send(*pair.channel);
    } else {
        std::map<std::int32_t, std::shared_ptr<VnGraphFileLib::GCh>> merged;
        for (const Pair& pair : pairs) {
            // One running channel per kind: each next channel of that kind is joined onto it. When
            // Join fails, the running channel is sent and the new one starts the next run.
            auto& stored = merged[pair.row->ch_info_type];
            if (!stored) {
                stored = pair.channel;
            } else if (stored->Join(*pair.channel, true, JoinTolerance).code != 0) {
                send(*stored);
                stored = pair.channel;
            }
        }
        // The channels left are sent in ascending kind order, the order of the map.
        for (auto& [kind, channel] : merged)
            send(*channel);
    }
    // Nothing handed over gives 0 even when every row was read, as when every channel was empty.
    return everyRowRead && handedOver > 0 ? result : 0;
}

void RefineChInfosToPeriod(const PrmFavorite& settings, Extract::ChInfoList rows)
{
    // A bound counts only when it is above 0, as in CutToPeriod.
    RefineWork work{settings, settings.start_time > 0, settings.end_time > 0, 0, {}};
    if (!work.start_set && !work.end_set)
        return;
    // Ordering by file keeps each file's rows together, so NarrowBySamples opens a file once.
    // Compared as unsigned, negative ids and numbers sort after positive ones.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        if (a->file_id != b->file_id)
            return std::uint32_t(a->file_id) < std::uint32_t(b->file_id);
        return std::uint32_t(a->number) < std::uint32_t(b->number);
    });
    for (const auto& row : rows) {
        // Only a row that reaches past a bound is narrowed on that side; a row without data on
        // that side is left alone.
        const bool narrowStart = work.start_set && row->first_data_time != Extract::NoDataTime
                                 && row->first_data_time < settings.start_time;
        const bool narrowEnd = work.end_set && row->last_data_time != Extract::NoDataTime
                               && row->last_data_time > settings.end_time;
        if (!narrowStart && !narrowEnd)
            continue;
        // Samples must be read when there is no positive interval to step by, or when a flag must
        // be checked again inside the period.
        const bool needsSamples = row->interval <= 0 || (settings.upper_limit != 0 && row->upper_limit != 0)
                                  || (settings.lower_limit != 0 && row->lower_limit != 0)
                                  || (settings.invalid_data != 0 && row->invalid_data != 0);
        if (needsSamples)
            NarrowBySamples(*row, narrowStart, narrowEnd, work);
        else
            NarrowByInterval(*row, narrowStart, narrowEnd, settings.start_time, settings.end_time);
    }
}

}  // namespace vnadvopen
