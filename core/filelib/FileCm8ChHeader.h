#pragma once

#include "core/filelib/IBlock.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace VnGraphFileLib {

// The 256-byte channel header of a voltage/pulse logger file, kept verbatim; the getters decode
// its fields. Offsets: channel name (32 ANSI bytes) 12, interval unit flag u8 53, interval i32
// 54, start digits YYYYMMDDhhmmss (local time) 60, start offset in seconds u32 77, start time in
// seconds since 1970 UTC u32 83 (0 = use the digits), sample word count u32 110, scale unit
// (8 ANSI bytes) 114, scale factor mantissa i16 154 and exponent i8 156, scale offset mantissa
// i16 157 and exponent i8 159, measurement kind i8 229. Other bytes are written back unchanged.
class FileCm8ChHeader : public IBlock
{
public:
    static constexpr std::size_t Size = 256;

    // All bytes zero.
    FileCm8ChHeader() = default;

    // Writes the 256 bytes; {51, 2200, "VnGraphFileLib::Stuff::WriteBinary"} on failure.
    void SaveImpl(std::ostream& os) override;
    // Reads exactly 256 bytes; {52, 2210, "VnGraphFileLib::FileCm8ChHeader::LoadImpl"} when
    // fewer arrive.
    void LoadImpl(std::istream& is) override;

    QString GetChName() const;
    // 0 = the interval field counts seconds, any other value = milliseconds.
    std::uint8_t GetIntervalFlag() const;
    std::int32_t GetIntervalField() const;
    // Seconds since 1970 UTC of the start digits read as local time; empty when the C library
    // cannot convert them.
    std::optional<std::int64_t> GetStartDigitsTime() const;
    std::uint32_t GetStartOffset() const;
    // Seconds since 1970 UTC; 0 = none.
    std::uint32_t GetStartTime() const;
    std::uint32_t GetWordCount() const;
    QString GetScaleUnit() const;
    double GetScaleFactor() const;
    double GetScaleOffset() const;
    std::int8_t GetKind() const;

    const std::array<std::uint8_t, Size>& GetBytes() const { return bytes_; }

private:
    std::array<std::uint8_t, Size> bytes_{};
};

} // namespace VnGraphFileLib
