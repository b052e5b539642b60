#pragma once

#include "core/filelib/IBlock.h"
#include "core/filelib/SampleAllocator.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace VnGraphFileLib {

// One channel block of a CO2-logger block file: a 128-byte block header and its 16-byte records.
// Header fields (offsets; texts CP932, ended by a NUL or the field's end):
//   0 scale unit (16) | 16 upper limit f64 | 24 lower limit f64 | 32 channel type code u16 |
//   34 limit flags (bit 0 upper set, bit 1 lower set) | 36 record count u32 |
//   48 scale expression (64).
// Record: 0 flags (bit 7: holds a value) | 4 time u32 seconds since 1970-01-01 UTC | 8 value f64.
// Every other byte is kept and written back.
class FileBhlBlockCh : public IBlock
{
public:
    static constexpr std::size_t HeaderSize = 128;
    static constexpr std::size_t RecordSize = 16;

    // Zero header, no records.
    FileBhlBlockCh() = default;

    // The header ({51, 1100}) and the records ({51, 1101}), function text
    // "VnGraphFileLib::Stuff::WriteBinary".
    void SaveImpl(std::ostream& os) override;
    // Exactly 128 header bytes ({52, 1110}), record count x 16 record bytes ({52, 1111}), function
    // text "VnGraphFileLib::FileBhlBlockCh::LoadImpl"; then Validate. The records grow only with
    // the bytes that arrive.
    void LoadImpl(std::istream& is) override;
    // With either limit flag set the upper limit must be greater than the lower one (both are
    // compared; NaN fails): else {55, 1120}. The record bytes must be count x 16: else {55, 1121}.
    // Function text "VnGraphFileLib::FileBhlBlockCh::Validate".
    void Validate() const;

    QString GetScaleUnit() const;
    double GetUpperLimitValue() const;
    double GetLowerLimitValue() const;
    std::uint16_t GetType() const;
    std::uint8_t GetLimitFlags() const;
    std::uint32_t GetCount() const;
    QString GetScaleExpr() const;

    const SampleBytes& GetRecords() const { return records_; }
    // Hands the records over; the block keeps none.
    SampleBytes TakeRecords() { return std::exchange(records_, {}); }

private:
    std::array<std::uint8_t, HeaderSize> header_{};
    SampleBytes records_;
};

} // namespace VnGraphFileLib
