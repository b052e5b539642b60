#pragma once

#include "core/filelib/CalcCh.h"

class VnGraphMacroCh;

// The channel a macro script stores: a CalcCh filled from the macro engine's channel data. It
// answers as a CalcCh (class name, stream form, Clone) and is only a source that the macro
// callbacks copy into a generic channel.
class UserCh : public VnGraphFileLib::CalcCh
{
public:
    // Type code of a channel made by a macro, for the channel and each of its blocks.
    static constexpr std::uint32_t MacroChType = 1000;

    UserCh() = default;
    ~UserCh() override;

    // Fills serial, name, type, decimals, limits, time difference, scale unit, blocks and
    // interval from `source`; the other members keep their defaults. The serial text is read as
    // hexadecimal (0 when it is none); an empty limit text means no limit. A block with no
    // samples is skipped; a block whose interval is 0 or negative keeps each sample's own time,
    // any other is evenly spaced from its first sample's time. A sample without a value is
    // stored as NoValueMarker. The channel interval is the blocks' common interval, or -1 when
    // there is no block, the intervals differ or a block does not start on the first block's
    // grid.
    void FromMacroCh(const VnGraphMacroCh& source);
};
