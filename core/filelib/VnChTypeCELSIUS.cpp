/*
 * Gives the conversions of the Celsius family. Codes read as signed 16-bit numbers with fixed
 * value code - 1000, and encoding adds the offset back modulo 2^16 through Offset. Derived types
 * change only what differs: pressure codes are unsigned with their own ranges, Fahrenheit scales
 * the Celsius value, and humidity steps ten codes at a time and shows whole percent.
 */
#include "core/filelib/VnChTypeCELSIUS.h"

#include "core/filelib/VnChTypeFormat.h"

#include <cmath>

namespace varnel::detail {

namespace {

constexpr std::uint16_t NoDataCode = 0xEEEE;

// Sign-extends: 0xF93E is -1730, while 31000 stays 31000.
std::int32_t Signed(std::uint16_t raw) { return static_cast<std::int16_t>(raw); }

// Low 16 bits of fixed + offset (modular, so no input overflows).
std::uint16_t Offset(std::int32_t fixed, std::int32_t offset)
{
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(fixed) + static_cast<std::uint32_t>(offset));
}

} // namespace

// VnChTypeCELSIUS

std::vector<std::uint8_t> VnChTypeCELSIUS::GetNoDataBytes() const { return {0xEE, 0xEE}; }
unsigned VnChTypeCELSIUS::GetSize() const { return 2; }
bool VnChTypeCELSIUS::IsNoData(std::uint16_t raw) const { return raw == NoDataCode; }
std::uint16_t VnChTypeCELSIUS::GetRawMax() const { return 31000; }
std::uint16_t VnChTypeCELSIUS::GetRawMin() const { return 0xF93E; }

std::uint16_t VnChTypeCELSIUS::NextRaw(std::uint16_t raw) const
{
    // Compares fixed values because signed codes do not order as unsigned: 0xF93E, above 31000 as
    // unsigned, is -1730 signed. Both calls are virtual, so derived limits apply; at 31000 the
    // code is returned unchanged.
    if (RawToFixed(raw) >= RawToFixed(GetRawMax()))
        return raw;
    return static_cast<std::uint16_t>(raw + 1);
}

std::uint16_t VnChTypeCELSIUS::PrevRaw(std::uint16_t raw) const
{
    if (RawToFixed(raw) <= RawToFixed(GetRawMin()))
        return raw;
    return static_cast<std::uint16_t>(raw - 1);
}

std::int32_t VnChTypeCELSIUS::RawToFixed(std::uint16_t raw) const { return Signed(raw) - 1000; }
std::uint16_t VnChTypeCELSIUS::FixedToRaw(std::int32_t fixed) const { return Offset(fixed, 1000); }

// VnChTypeFAHRENHEIT

std::int32_t VnChTypeFAHRENHEIT::RawToFixed(std::uint16_t raw) const
{
    // Celsius tenths times 1.8, floored, plus 320: code 1010 gives 18 + 320 = 338.
    return FloorToInt32((Signed(raw) - 1000) * 1.8) + 320;
}

std::uint16_t VnChTypeFAHRENHEIT::FixedToRaw(std::int32_t fixed) const
{
    // ceil picks the smallest code whose Fahrenheit value reaches `fixed`: 338 gives ceil(90 /
    // 9.0) = 10, so code 1010. int64 keeps 5 * fixed from overflowing.
    const double celsiusTenths = std::ceil((5 * std::int64_t{fixed} - 1600) / 9.0);
    return Offset(IntegralToInt32(celsiusTenths), 1000);
}

// VnChTypeHUMIDITY

std::uint16_t VnChTypeHUMIDITY::NextRaw(std::uint16_t raw) const
{
    const std::int32_t next = Signed(raw) + 10;
    // One percent is ten codes; a step reaching 32767 keeps the code, so 32760 returns itself.
    return next < 32767 ? static_cast<std::uint16_t>(next) : raw;
}

std::uint16_t VnChTypeHUMIDITY::PrevRaw(std::uint16_t raw) const
{
    const std::int32_t prev = Signed(raw) - 10;
    return prev > -32768 ? static_cast<std::uint16_t>(prev) : raw;
}

// Integer division drops the tenth before widening: fixed 995 gives 99.0.
double VnChTypeHUMIDITY::RawToDouble(std::uint16_t raw) const { return RawToFixed(raw) / 10; }

void VnChTypeHUMIDITY::RawToNumberText(std::uint16_t raw, QString& out) const
{
    // Floors: 995 shows "99", and -15 shows "-2".
    out = QString::number(FloorToInt32(RawToFixed(raw) / 10.0));
}

void VnChTypeHUMIDITY::RawToNumberTextA(std::uint16_t raw, std::string& out) const
{
    out = std::to_string(FloorToInt32(RawToFixed(raw) / 10.0));
}

// VnChTypeATMOSPHERIC_PRESSURE

std::uint16_t VnChTypeATMOSPHERIC_PRESSURE::GetRawMax() const { return 0xEEED; }
std::uint16_t VnChTypeATMOSPHERIC_PRESSURE::GetRawMin() const { return 0; }
// Unsigned here, so the inherited stepping compares codes 0 to 0xEEED (61165) directly.
std::int32_t VnChTypeATMOSPHERIC_PRESSURE::RawToFixed(std::uint16_t raw) const { return raw; }
std::uint16_t VnChTypeATMOSPHERIC_PRESSURE::FixedToRaw(std::int32_t fixed) const { return Offset(fixed, 0); }

// VnChTypeATMOSPHERIC_PRESSURE_H

std::uint16_t VnChTypeATMOSPHERIC_PRESSURE_H::GetRawMax() const { return 0xEEE0; }
std::uint16_t VnChTypeATMOSPHERIC_PRESSURE_H::GetRawMin() const { return 0; }
// Code 0 is fixed 50000; FixedToRaw subtracts that modulo 2^16, so fixed 50000 gives code 0.
std::int32_t VnChTypeATMOSPHERIC_PRESSURE_H::RawToFixed(std::uint16_t raw) const { return raw + 50000; }
std::uint16_t VnChTypeATMOSPHERIC_PRESSURE_H::FixedToRaw(std::int32_t fixed) const { return Offset(fixed, -50000); }

} // namespace varnel::detail
