#pragma once

// The rows and records of the folder index: one file row per data file found in a target
// folder, one link row per symbolic link that leads to such a file, one channel row per
// recorded channel of an indexed file, and what a search asks and finds.

#include "core/filelib/Markers.h"
#include "libs/advancedopen/window/SearchRecords.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace VnGraphFileLib {
class ICh;
}

namespace vnadvopen {

class Database;

namespace Extract {

// A file time: 100-nanosecond units since 1601-01-01 UTC, in two 32-bit halves.
struct FILETIME {
    std::uint32_t dwLowDateTime = 0;
    std::uint32_t dwHighDateTime = 0;
};

// What the folder walk keeps of a file.
struct FindData {
    QString cFileName;                // the name without folder
    std::uint32_t nFileSizeLow = 0;   // size in bytes, low and high 32 bits
    std::uint32_t nFileSizeHigh = 0;
    FILETIME ftLastWriteTime;         // modification time
};

// The file time of a modification time in seconds and nanoseconds since 1970.
FILETIME FileTimeOfUnix(std::int64_t seconds, std::int64_t nanoseconds);

// One file row, with what the index update needs of the file.
struct FileInfo {
    std::int32_t file_id = 0;  // 0 until known
    QString path;              // the folder, as the walk reached it
    FindData find_data;
    std::int32_t extracted = 0;  // 1 once the file's channel rows have been written
    std::vector<std::shared_ptr<VnGraphFileLib::ICh>> channels;  // filled when the file is opened

    // Opens the file and writes one channel row per channel into the database; 1, or 0 (no row
    // written) when the recorded-data library cannot read the file.
    int ExtractChannels(Database& database);
};

// The full path of the file: its folder, '/' (unless the folder ends in one) and its name.
QString FullPathOf(const FileInfo& file);

// One link row.
struct LinkInfo {
    std::int32_t file_id = 0;
    QString path;  // the link's own full path
};

// A first or last time that is not known: the channel's own is not (its reader gives -1), or a
// result row has no channel with samples.
inline constexpr std::int32_t NoDataTime = -1;

// One channel row.
class ChInfo {
public:
    virtual ~ChInfo() = default;
    virtual QString GetPath() const { return path; }
    virtual std::int32_t GetNumber() const { return number; }
    virtual double GetFirstTime() const { return first_data_time; }
    virtual double GetLastTime() const { return last_data_time; }

    std::int32_t file_id = 0;
    QString path;  // full path of the data file; filled by the search, not stored
    std::int32_t number = 0;  // position in the file's channel list, from 0
    std::uint32_t serial = 0;
    std::int32_t ch_info_type = 0;  // ChInfoTypeOfCh
    QString model_name;
    QString name;
    // First and last sample in local seconds since 1970 (the recording's time difference added);
    // NoDataTime when not known.
    std::int32_t first_data_time = 0;
    std::int32_t last_data_time = 0;
    std::int32_t interval = -1;  // ms; -1 none
    std::int32_t upper_limit = 0;   // 1: a sample above the upper limit
    std::int32_t lower_limit = 0;   // 1: a sample below the lower limit
    std::int32_t invalid_data = 0;  // 1: a no-data sample
    // Largest and smallest valid sample; both the no-data value when the channel has no sample.
    double max_value = 0;
    double min_value = 0;

    // Whether the channel has samples (no-data samples too): a channel without any has no times
    // of its own, only its file's.
    bool HasSamples() const { return max_value != VnGraphFileLib::NoValueMarker; }
};

using ChInfoList = std::vector<std::shared_ptr<ChInfo>>;

// What a search asks of the index.
struct SearchQuery {
    std::deque<TargetFolder> folders;
    QString keywords;
    // Period bounds in local seconds like the rows' times; 0 or less: no bound.
    double start = -1.0;
    double end = -1.0;
};

// One row of a search result: one logger. Of the channel members, serial, model_name, name,
// first_data_time and last_data_time are filled.
class SearchResult : public ChInfo {
public:
    // Adds a found channel: the first sets the row's logger; the row's span is that of the known
    // times of its channels that have samples, NoDataTime at an end none of them knows.
    void AddChannel(const std::shared_ptr<ChInfo>& channel);

    std::deque<std::shared_ptr<ChInfo>> channels;  // in the order they were added
};

}  // namespace Extract

}  // namespace vnadvopen
