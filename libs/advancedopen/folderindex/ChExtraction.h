#pragma once

// What connects the index's channel rows with the recorded channels: the rows built from a file's
// channels, the rows of a search narrowed to its period, and the channels of a chosen search
// result read again and handed to the host.

#include "libs/advancedopen/folderindex/IndexRecords.h"
#include "libs/advancedopen/window/SearchRecords.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class VnGraphAdvancedOpenCallbacks;

namespace VnGraphFileLib {
class GCh;
class ICh;
}

namespace vnadvopen {

// The channel kind code of an index row: 1-10 the channel within its logger (the file's channel
// number, or the position that the logger's model code and the channel type give), 100-112 a
// kind of channel without a logger serial, 0 not classified.
int ChInfoTypeOfCh(const VnGraphFileLib::ICh& ch);

// The row of channel `ch` at position `number` of the file `fileId`, with its span in local
// seconds and the limit, no-data and extreme values of its samples.
std::shared_ptr<Extract::ChInfo> BuildChInfo(std::int32_t fileId, std::int32_t number, const VnGraphFileLib::ICh& ch);

// Drops the samples outside the settings' period, read in the recording's own local time.
void CutToPeriod(const PrmFavorite& settings, VnGraphFileLib::GCh& channel);

// Cuts the channel to the period and hands its stream form to the host (AddChannel); the host's
// answer, or 0 (nothing handed over) for a channel left empty or one that cannot be written.
int SendChannelToHost(VnGraphAdvancedOpenCallbacks& host, const PrmFavorite& settings, VnGraphFileLib::GCh& channel);

// Opens the channels of the rows of one search result, cuts them to the period, orders them by
// first time and kind, joins those of one kind when the settings merge channels, and hands each
// to the host; a channel recorded without samples is left out. 1 when every row's channel was
// read, at least one channel was handed over and the host kept every one, else 0. The files of
// the rows whose channel could not be read (gone, or no longer holding it) go to `unread` when
// given.
int OpenFileForHost(VnGraphAdvancedOpenCallbacks& host, const PrmFavorite& settings, const Extract::ChInfoList& rows,
                    std::set<QString>* unread = nullptr);

// The row's channel, read from the row's file (whose channels `holder` receives); null when the
// file does not open or the row's number is not a position in its channel list.
std::shared_ptr<VnGraphFileLib::ICh> OpenRowChannel(const Extract::ChInfo& row,
                                                    std::vector<std::shared_ptr<VnGraphFileLib::ICh>>& holder);

// Narrows each row's first and last time to the settings' period and checks its flags again
// inside it (for the flags the settings filter on); the rows are changed in place, the list
// (a copy of the caller's) is reordered by file.
void RefineChInfosToPeriod(const PrmFavorite& settings, Extract::ChInfoList rows);

}  // namespace vnadvopen
