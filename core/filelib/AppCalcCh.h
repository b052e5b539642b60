#pragma once

#include "core/filelib/CalcCh.h"

#include <cstdint>
#include <istream>

namespace VnGraphFileLib {

// Channel kind of AppCalcCh in the channel class tables. An AppCalcCh reports "CalcCh", so the
// class-name table holds the text "AppCalcCh" for it as an entry of its own.
inline constexpr std::uint32_t ChKindAppCalcCh = 0x200000;

// A computed channel stored in an older layout that graph documents name "AppCalcCh". It reads
// that layout and otherwise is a CalcCh: it reports "CalcCh" and saves, copies and clones as a
// plain CalcCh, so a document saved again holds a CalcCh.
class AppCalcCh : public CalcCh
{
public:
    AppCalcCh() = default;

    // Reads the older layout (little-endian, no padding; texts as in CalcCh), no version field:
    // serial u32 | channel name text | interval i16 (s) | decimals i8 | upper, lower limit f64 |
    // time difference i16 (s) | type u16 | a text (dropped) | scale unit text | sample count u32 |
    // per sample: time f64 (s) and value f64.
    // Seconds become milliseconds (intervals x 1000; sample times x 1000 + 0.1, truncated toward
    // zero); members the layout does not hold keep their values. The samples form one time-stamped
    // block (RawDataInvalidInterval), none when there are no samples; with a positive interval
    // that every sample time follows exactly, one fixed-interval block (RawDataValidInterval)
    // takes its place.
    // Throws Result {52, 9060..9072, "VnGraphFileLib::AppCalcCh::LoadImpl"} when a field cannot be
    // read; a sample time that is not a finite number of milliseconds within int64 fails as
    // unreadable with 9071. After a throw the channel holds what was read before the failure.
    void LoadImpl(std::istream& is) override;
};

} // namespace VnGraphFileLib
