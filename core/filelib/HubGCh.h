#pragma once

#include "core/filelib/GCh.h"

namespace VnGraphFileLib {

class HubChart;
struct HubCh;

// A generic channel filled from one channel of a Log Hub chart. It answers GCh's class-name text,
// so a saved document rebuilds it as a plain GCh.
class HubGCh : public GCh
{
public:
    // Serial, model and logger name and time difference (x 1000) come from `chart`; no base name;
    // name and number from `ch`; both biases unset. From the blocks of `ch`:
    // - interval: the common interval x 1000 when it is above 0; -1 when the blocks' intervals
    //   differ, when it is 0, when there are no blocks and when any block holds samples with
    //   their own times (HubChRawData::CarriesOwnTimes), as the .kmx reader gives such channels;
    //   a negative common interval unchanged;
    // - type: the common type, 0 when the types differ or there are no blocks; decimals by type;
    // - count: the sum of the blocks' element counts;
    // - limits, scale expression and scale unit: from the last block; a limit becomes DBL_MAX
    //   (upper) or -DBL_MAX (lower) when it is missing or its raw code is no data, else the value
    //   of its raw code in the channel's unit (the common type's channel type, 32-bit codes for
    //   32-bit types; volts for type 146, as the samples); the scale unit is the fourth of exactly
    //   five line-feed-separated parts of the scale expression, else empty;
    // - first time: the first block's first x 1000; last time: the last block's last sample time
    //   x 1000; both 0 without blocks;
    // - raw data: HubChRawData::FromBlocks.
    HubGCh(const HubChart& chart, const HubCh& ch);
};

} // namespace VnGraphFileLib
