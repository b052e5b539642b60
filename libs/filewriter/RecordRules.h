#pragma once

// Rules that every parser and builder applies in the same way when it fills channel records.

#include "libs/filewriter/KmxChRecord.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace vnfl {

// Raw limit values that mean "limit not in use" on most devices.
constexpr std::uint16_t kLowerLimitOff = 0xF060;  // -4000 as a raw int16
constexpr std::uint16_t kUpperLimitOff = 11000;
constexpr std::uint16_t kLimitOffEEEE = 0xEEEE;
constexpr std::uint16_t kLimitOffF000 = 0xF000;

// Stores both raw limits. The lower limit is on unless it is one of `lowerOff` or equals the upper
// value; the upper limit is on unless it is one of `upperOff` or equals the lower value.
void SetLimits(KmxChRecord& record, std::uint16_t lower, std::uint16_t upper,
               std::initializer_list<std::uint16_t> lowerOff, std::initializer_list<std::uint16_t> upperOff);

// A cumulative channel's limits: lower limit 0 and off, upper limit on when it is not 0.
void SetCumulativeLimits(KmxChRecord& record, std::uint16_t upper);

// Unix time of the first of `count` samples that end at `last`: last - (count - 1) x interval when
// count > 1, else last. The product is taken as a signed 32-bit value (wrapping), as the devices'
// own software computes it.
std::uint64_t FirstSampleTime(std::int64_t last, std::int32_t count, std::uint16_t interval);

// Splits 4-byte frames (channel A's 16-bit sample, then channel B's) into the two channels' bytes.
// `frames` holds whole frames.
void SplitFrames(std::span<const std::uint8_t> frames, std::vector<std::uint8_t>& a, std::vector<std::uint8_t>& b);

// A cumulative reading as one sample entry: the 64-bit Unix time, then the value's bytes as they stand.
std::vector<std::uint8_t> CumulativeEntry(std::uint64_t time, std::span<const std::uint8_t> value);

// The narrow text of a fixed-width field: its bytes up to the first zero or the field's end.
std::string FixedText(std::span<const std::uint8_t> block, std::size_t offset, std::size_t width);

// ANSI (CP932) text to wide text; a null pointer gives an empty text.
QString AnsiToQString(const char* text);
QString AnsiToQString(const std::string& text);

// A narrow text handed over by a device interface; a null pointer gives an empty text.
std::string NarrowText(const char* text);

// `size` bytes from `data` (the caller has checked that they exist); nothing for size 0.
std::vector<std::uint8_t> CopyBytes(const std::uint8_t* data, std::size_t size);

}  // namespace vnfl
