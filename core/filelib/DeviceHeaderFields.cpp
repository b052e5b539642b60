/*
 * Decodes fixed-position fields from a header held as bytes; each reader cuts its field out
 * through Field first, so a field outside the bytes throws before any byte is read.
 */
#include "core/filelib/DeviceHeaderFields.h"

#include "core/filelib/Stuff.h"

#include <cmath>
#include <ctime>
#include <string>

namespace VnGraphFileLib::DeviceHeaderFields {

namespace {

std::span<const std::uint8_t> Field(std::span<const std::uint8_t> bytes, std::size_t offset,
                                    std::size_t width)
{
    // The offset is tested before the subtraction, which would otherwise wrap, as for 10 bytes at
    // offset 12.
    if (offset > bytes.size() || bytes.size() - offset < width)
        throw std::out_of_range("VnGraphFileLib::DeviceHeaderFields::Field");
    return bytes.subspan(offset, width);
}

} // namespace

QString ReadAnsi(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width)
{
    const auto field = Field(bytes, offset, width);
    return Stuff::AnsiToCString(std::string(field.begin(), field.end()));
}

int ReadDigits(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width)
{
    // Nine digits always fit an int.
    if (width > 9)
        throw std::out_of_range("VnGraphFileLib::DeviceHeaderFields::ReadDigits");
    int value = 0;
    // Stops at the first non-digit, so "12a4" yields 12; nine digits give at most 999,999,999,
    // below INT_MAX.
    for (const std::uint8_t c : Field(bytes, offset, width)) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

double ScaleValue(std::int16_t mantissa, std::int8_t exponent)
{
    // A zero or negative exponent leaves the mantissa as is: (1234, 2) gives 12.34, (1234, -2)
    // gives 1234.
    return exponent > 0 ? mantissa * std::pow(0.1, exponent) : mantissa;
}

std::optional<std::int64_t> LocalTimeToUtc(int year, int month, int day, int hour, int minute,
                                           int second)
{
    std::tm calendar{};
    // std::tm counts years from 1900 and months from 0, hence the offsets.
    calendar.tm_year = year - 1900;
    calendar.tm_mon = month - 1;
    calendar.tm_mday = day;
    calendar.tm_hour = hour;
    calendar.tm_min = minute;
    calendar.tm_sec = second;
    calendar.tm_isdst = -1;
    const std::time_t converted = std::mktime(&calendar);
    if (converted == static_cast<std::time_t>(-1))
        return std::nullopt;
    return static_cast<std::int64_t>(converted);
}

} // namespace VnGraphFileLib::DeviceHeaderFields
