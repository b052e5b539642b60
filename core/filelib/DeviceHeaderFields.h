#pragma once

#include "core/filelib/WrapArith.h"
#include <QString>

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>

// Fields of the fixed-size headers of the binary device files, which readers keep verbatim as
// bytes and decode on demand: little-endian integers, ANSI texts in fixed-width fields, decimal
// digit groups in local time, and the scale values of the voltage-logger families.
namespace VnGraphFileLib::DeviceHeaderFields {


// The integer of T's width at `offset`, least significant byte first. A field that does not lie
// inside `bytes` is a caller's fault and throws std::out_of_range.
template <std::integral T>
T ReadLe(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T))
        throw std::out_of_range("VnGraphFileLib::DeviceHeaderFields::ReadLe");
    std::make_unsigned_t<T> value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<std::make_unsigned_t<T>>(std::make_unsigned_t<T>{bytes[offset + i]} << (8 * i));
    return std::bit_cast<T>(value);
}

// The ANSI (CP932) text of the field, ending at its first zero byte or after `width` bytes.
QString ReadAnsi(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width);

// The decimal number of the leading digits of the field ('0' to '9' from its first byte on);
// 0 when the field does not start with a digit. Fields are at most 9 bytes wide.
int ReadDigits(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width);

// mantissa x 0.1^exponent for a positive exponent; the mantissa unchanged otherwise.
double ScaleValue(std::int16_t mantissa, std::int8_t exponent);

// Seconds since 1970-01-01 00:00:00 UTC of a local calendar time (month 1..12; values outside
// their range are normalised), through the C library's local-time conversion in the current TZ
// with the daylight-saving flag left to the library. Empty when the conversion fails.
std::optional<std::int64_t> LocalTimeToUtc(int year, int month, int day, int hour, int minute,
                                           int second);

} // namespace VnGraphFileLib::DeviceHeaderFields
