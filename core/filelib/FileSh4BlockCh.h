#pragma once

#include "core/filelib/IBlock.h"
#include "core/filelib/SampleAllocator.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

namespace VnGraphFileLib {

// One channel section of a voltage logger file: the 256-byte channel header, kept verbatim, then
// the channel's 16-bit sample words, then zero bytes up to the next multiple of 16 counted from
// the first sample byte. Header offsets: channel name (32 ANSI bytes) 12, interval unit u8 53
// (0 seconds, 1 milliseconds, other: no valid interval), interval u32 54, start date YYYYMMDD 60
// and time of day hhmmssfff 68 (local time, fff milliseconds), start offset in seconds i32 77
// and in milliseconds i16 81, sample word count u32 110, scale unit (8 ANSI bytes) 114, scale
// factor mantissa i16 154 and exponent i8 156, scale offset mantissa i16 157 and exponent i8 159.
// Other bytes are written back unchanged.
class FileSh4BlockCh : public IBlock
{
public:
    static constexpr std::size_t HeaderSize = 256;

    // An all-zero header and no sample words.
    FileSh4BlockCh() = default;

    // Writes the section (tags 4100 header, 4101 samples, 4102 padding; {51, tag,
    // "VnGraphFileLib::Stuff::WriteBinary"} when writing fails). Throws {56, 4103,
    // "VnGraphFileLib::FileSh4BlockCh::SaveImpl"} before writing anything when the stored sample
    // bytes are not word count x 2 (a section left by a failed load).
    void SaveImpl(std::ostream& os) override;
    // Reads a section (function text "VnGraphFileLib::FileSh4BlockCh::LoadImpl"): {52, 4110}
    // when fewer than 256 header bytes arrive, {52, 4111} when fewer than word count x 2 sample
    // bytes follow, {52, 4112} when the stream fails while skipping the padding (a stream that
    // ends within it is no failure). The sample store grows only with bytes that arrive.
    void LoadImpl(std::istream& is) override;

    QString GetChName() const;
    std::uint8_t GetIntervalUnit() const;
    std::uint32_t GetIntervalField() const;
    // Seconds since 1970 UTC of the start date and time of day (without the milliseconds) read
    // as local time; empty when the C library cannot convert them.
    std::optional<std::int64_t> GetStartDigitsTime() const;
    // The milliseconds digits of the start time of day.
    int GetStartMilliseconds() const;
    std::int32_t GetStartOffsetSeconds() const;
    std::int16_t GetStartOffsetMilliseconds() const;
    std::uint32_t GetWordCount() const;
    QString GetScaleUnit() const;
    double GetScaleFactor() const;
    double GetScaleOffset() const;
    // Whether the six bytes of the scale factor and offset are all zero.
    bool HasNoScale() const;

    const std::array<std::uint8_t, HeaderSize>& GetHeaderBytes() const { return header_; }
    // The sample words as stored, 2 bytes a word, little-endian.
    const SampleBytes& GetSamples() const { return samples_; }
    // Hands the sample words over; the section keeps none.
    SampleBytes TakeSamples() { return std::exchange(samples_, {}); }

private:
    std::array<std::uint8_t, HeaderSize> header_{};
    SampleBytes samples_;
};

} // namespace VnGraphFileLib
