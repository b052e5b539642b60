/*
 * Converts modification times to file times, builds full paths, writes a file's channel rows and
 * gathers a search result's channels into one logger row.
 */
#include "libs/advancedopen/folderindex/IndexRecords.h"

#include "core/filelib/ICh.h"
#include "core/filelib/OpenFile.h"
#include "libs/advancedopen/folderindex/ChExtraction.h"
#include "libs/advancedopen/folderindex/Database.h"

#include <algorithm>

namespace vnadvopen::Extract {

namespace {

// 100-nanosecond units from 1601-01-01 to 1970-01-01.
constexpr std::int64_t UnixEpochFileTime = 116444736000000000;

// `pick` (the earlier or the later) of two times, of which one not known gives way to the other.
template <typename Pick>
std::int32_t PickKnown(std::int32_t a, std::int32_t b, Pick pick)
{
    // Example: a = -1 and b = 100 give 100; a = 50 and b = 100 with min give 50.
    if (a == NoDataTime)
        return b;
    return b == NoDataTime ? a : pick(a, b);
}

}  // namespace

FILETIME FileTimeOfUnix(std::int64_t seconds, std::int64_t nanoseconds)
{
    // Seconds become 100-ns ticks and the 1601 offset is added. For example, 1 s and 250 ns give
    // 10000000 + 2 + 116444736000000000 = 116444736010000002.
    const auto ticks = static_cast<std::uint64_t>(seconds) * 10000000u + static_cast<std::uint64_t>(nanoseconds / 100)
                       + static_cast<std::uint64_t>(UnixEpochFileTime);
    // The low 32 bits go in the first half and the upper bits in the second.
    return {static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
}

QString FullPathOf(const FileInfo& file)
{
    if (file.path.endsWith(QLatin1Char('/')))
        return file.path + file.find_data.cFileName;
    return file.path + QLatin1Char('/') + file.find_data.cFileName;
}

int FileInfo::ExtractChannels(Database& database)
{
    // A file that cannot be opened gets no rows and keeps extracted at 0.
    if (VnGraphFileLib::OpenFile(FullPathOf(*this), channels).code != 0)
        return 0;
    // The channel's index in the list becomes its number, from 0.
    for (std::size_t i = 0; i < channels.size(); ++i)
        Database::InsertChInfo(database.Handle(), *BuildChInfo(file_id, static_cast<std::int32_t>(i), *channels[i]));
    extracted = 1;
    return 1;
}

void SearchResult::AddChannel(const std::shared_ptr<ChInfo>& channel)
{
    // The first channel sets the row's logger and marks both ends as unknown, so the default 0
    // never counts as a time.
    if (channels.empty()) {
        serial = channel->serial;
        model_name = channel->model_name;
        name = channel->name;
        first_data_time = NoDataTime;
        last_data_time = NoDataTime;
    }
    // A channel without samples leaves the span as it was but still joins the row.
    if (channel->HasSamples()) {
        first_data_time = PickKnown(first_data_time, channel->first_data_time,
                                    [](std::int32_t a, std::int32_t b) { return std::min(a, b); });
        last_data_time = PickKnown(last_data_time, channel->last_data_time,
                                   [](std::int32_t a, std::int32_t b) { return std::max(a, b); });
    }
    channels.push_back(channel);
}

}  // namespace vnadvopen::Extract
