#pragma once

#include "core/filelib/Result.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace VnGraphFileLib {

// One block of a Log Hub channel as the server sent it. Times are seconds since 1970-01-01 UTC.
struct HubBlock
{
    bool connect = false;             // the next block continues this one without a gap
    std::vector<std::uint8_t> data;   // the raw samples (layout: HubChRawData)
    std::int64_t first = 0;           // time of the first sample
    std::int32_t interval = 0;        // seconds between samples
    std::int32_t type = 0;            // channel type code
    std::optional<QString> scaleExpr;           // never an empty text
    std::optional<std::uint32_t> upperLimit;    // raw code in the type's raw form
    std::optional<std::uint32_t> lowerLimit;

    // data bytes / HubChRawData::ElementSizeOf(type); 0 for a type without layout.
    std::uint32_t GetElementCount() const;
    // first + (n - 1) x interval for n elements; first alone when n is at most 1.
    std::int64_t GetLastSampleTime() const;
};

// One channel of a Log Hub chart: its blocks in time order.
struct HubCh
{
    std::int32_t chNumber = 0;
    QString chName;
    std::vector<std::shared_ptr<HubBlock>> blocks;
};

// The chart values of one logger, built from the pages a Log Hub server answers (one JSON
// document each): the first page with Parse, each further, older page with Update.
//
// Page layout (keys not listed are ignored):
//   { "status": int (200 = success),
//     "errors": [ { "msg": text }, ... ]                 read only when status is not 200
//     "result": { "serial": text, hexadecimal digits without a prefix,
//                 "model": text, "loggerName": text, "timeDiff": int (seconds),
//                 "channels": [ { "chNumber": int, "chName": text,
//                                 "blocks": [ { "connect": bool, "data": Base64 text,
//                                               "first": uint (seconds), "interval": int,
//                                               "type": int,
//                                               "scaleExpr": text | null (optional),
//                                               "upperLimit": uint | null (optional),
//                                               "lowerLimit": uint | null (optional) } ] } ] } }
// where int is an integral number in the signed 32-bit range and uint one in 0..4294967295.
class HubChart
{
public:
    // Serial 0, empty texts, time difference 0, no channels.
    HubChart() = default;

    // Replaces the chart with the page in `bytes` (`count` bytes of UTF-8 JSON, nesting bounded).
    // Returns {0, 0, ""}, or the refusal with the chart unchanged:
    //   {56, 7300} null bytes, {56, 7301} count 0, {56, 7302} not a JSON object;
    //   {52, 7310} "status" missing or not an int;
    //   {52, status, messages} a status other than 200: the texts of the "errors" objects' "msg",
    //     joined by line feeds, in the ANSI code page;
    //   {52, 7311..7316} "result", "serial", "model", "loggerName", "timeDiff", "channels";
    //   {52, 7320..7323} a channel that is not an object, "chNumber", "chName", "blocks";
    //   {52, 7330..7338} a block that is not an object, "connect", "data", "first", "interval",
    //     "type", "scaleExpr", "upperLimit", "lowerLimit".
    // Data that is not Base64 gives an empty block. With two channels or more, each channel
    // without a name is named "Ch.<its 1-based position>".
    Result Parse(const char* bytes, std::size_t count);
    // Merges an older page of the same logger. Returns Parse's refusals, {56, 7350} for a page of
    // another serial and {56, 7352} for a page whose last time is not before the chart's first
    // time, each with the chart unchanged. Otherwise every channel number of the page from 1 to
    // the larger of the two charts' last channel numbers, ascending, is merged: the page's first
    // channel of that number puts its blocks before those of the chart's channel of that number,
    // or is inserted (InsertCh) when the chart has none. Other channels of the page are dropped;
    // model, logger name and time difference stay.
    Result Update(const char* bytes, std::size_t count);

    // The smallest first time of the channels' first blocks; channels without blocks do not
    // count; 0 when no channel has blocks. Seconds.
    std::int64_t GetFirstTime() const;
    // The largest last sample time of the channels' last blocks, and at least 0; channels
    // without blocks do not count. Seconds.
    std::int64_t GetLastTime() const;
    // The first channel numbered `chNumber`; empty when there is none.
    std::shared_ptr<HubCh> FindCh(std::int32_t chNumber) const;
    // Inserts `ch` before the first channel whose number is not below its own; at the end when
    // there is none.
    void InsertCh(std::shared_ptr<HubCh> ch);

    std::uint32_t GetSerial() const { return serial_; }
    const QString& GetModelName() const { return modelName_; }
    const QString& GetLoggerName() const { return loggerName_; }
    std::int32_t GetTimeDiff() const { return timeDiff_; }  // seconds
    const std::vector<std::shared_ptr<HubCh>>& GetChannels() const { return channels_; }

private:
    std::uint32_t serial_ = 0;
    QString modelName_;
    QString loggerName_;
    std::int32_t timeDiff_ = 0;
    std::vector<std::shared_ptr<HubCh>> channels_;
};

} // namespace VnGraphFileLib
