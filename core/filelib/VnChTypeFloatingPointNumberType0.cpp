/*
 * Encodes, decodes and steps the exponent codes of VnChTypeFloatingPointNumberType0. Stepping
 * follows value order, so it crosses exponent boundaries where the step size doubles or halves.
 * The CO2, current, voltage and level types reuse these rules and add only their no-data bytes.
 */
#include "core/filelib/VnChTypeFloatingPointNumberType0.h"

namespace varnel::detail {

namespace {

constexpr unsigned SignBit = 0x8000;
constexpr unsigned MantissaMask = 0xFFF;
constexpr unsigned MantissaTop = 0x800;
constexpr unsigned MaxExponent = 7;
constexpr std::uint16_t NoDataFirst = 0xF000;
constexpr std::uint16_t NoDataLast = 0xF00F;

unsigned Sign(std::uint16_t raw) { return raw & SignBit; }
unsigned Exponent(std::uint16_t raw) { return (raw >> 12) & MaxExponent; }
unsigned Mantissa(std::uint16_t raw) { return raw & MantissaMask; }

std::uint16_t Code(unsigned sign, unsigned exponent, unsigned mantissa)
{
    return static_cast<std::uint16_t>(sign | (exponent << 12) | (mantissa & MantissaMask));
}

} // namespace

// VnChTypeFloatingPointNumberType0

unsigned VnChTypeFloatingPointNumberType0::GetSize() const { return 2; }

bool VnChTypeFloatingPointNumberType0::IsNoData(std::uint16_t raw) const
{
    return raw >= NoDataFirst && raw <= NoDataLast;
}

std::uint16_t VnChTypeFloatingPointNumberType0::GetRawMax() const { return 0x7FFF; }
std::uint16_t VnChTypeFloatingPointNumberType0::GetRawMin() const { return NoDataFirst; }

std::uint16_t VnChTypeFloatingPointNumberType0::NextRaw(std::uint16_t raw) const
{
    const unsigned s = Sign(raw), e = Exponent(raw), m = Mantissa(raw);
    if (s == 0) {
        if (raw == 0x7FFF)
            return raw;
        // Past mantissa 0xFFF the value moves to the next exponent: 0x0FFF (4095) goes to 0x1800
        // (4096).
        if (m == MantissaMask)
            return Code(0, e + 1, MantissaTop);
        return static_cast<std::uint16_t>(raw + 1);
    }
    // A negative code moves to the finer exponent below: 0x9800 (-4096) steps to 0x8001 (-4095).
    if (e > 0 && m >= MantissaTop)
        return Code(s, e - 1, (m - MantissaTop) / 2 + 1);
    // 0x8FFF is -1, so its successor is zero.
    if (raw == 0x8FFF)
        return 0;
    return static_cast<std::uint16_t>(raw + 1);
}

std::uint16_t VnChTypeFloatingPointNumberType0::PrevRaw(std::uint16_t raw) const
{
    const unsigned s = Sign(raw), e = Exponent(raw), m = Mantissa(raw);
    if (s == 0) {
        if (raw == 0)
            return 0x8FFF;
        // 0x1800 (4096) steps down to 0x0FFF (4095), and zero goes to 0x8FFF (-1) above.
        if (e > 0 && m <= MantissaTop)
            return Code(0, e - 1, 2 * m - 1);
        return static_cast<std::uint16_t>(raw - 1);
    }
    if (raw == NoDataFirst)
        return raw;
    // m = 0 is its exponent's most negative value, so 0x8000 (-4096) goes to 0x97FF (-4098).
    if (m == 0)
        return Code(s, e + 1, 0x7FF);
    return static_cast<std::uint16_t>(raw - 1);
}

std::int32_t VnChTypeFloatingPointNumberType0::RawToFixed(std::uint16_t raw) const
{
    const unsigned e = Exponent(raw), m = Mantissa(raw);
    if (Sign(raw) == 0)
        return static_cast<std::int32_t>(m << e);
    // The mantissa is 12-bit two's complement: m 0xFFF gives -1 and m 0x800 gives -2048, before
    // scaling by 2^e.
    return -static_cast<std::int32_t>(((~m & MantissaMask) + 1) << e);
}

std::uint16_t VnChTypeFloatingPointNumberType0::FixedToRaw(std::int32_t fixed) const
{
    const unsigned sign = fixed < 0 ? SignBit : 0;
    std::int64_t magnitude = fixed < 0 ? -std::int64_t{fixed} : std::int64_t{fixed};
    unsigned exponent = 0;
    // Shifting truncates the low bits: 5000 becomes 2500 with exponent 1, code 0x19C4, and -5000
    // becomes 0x963C.
    while (magnitude > MantissaMask) {
        magnitude >>= 1;
        ++exponent;
    }
    // Magnitudes of 524288 or more need exponent 8.
    if (exponent > MaxExponent)
        return NoDataFirst;
    if (sign != 0)
        magnitude = -magnitude;
    return Code(sign, exponent, static_cast<unsigned>(magnitude & MantissaMask));
}

// Stored little-endian: {0x00, 0xF0} is 0xF000 and {0x0F, 0xF0} is 0xF00F, both in the no-data
// range.
std::vector<std::uint8_t> VnChTypeCO2::GetNoDataBytes() const { return {0x00, 0xF0}; }
std::vector<std::uint8_t> VnChTypeCURRENT_10_MICRO_A::GetNoDataBytes() const { return {0x0F, 0xF0}; }
std::vector<std::uint8_t> VnChTypeVOLTAGE_100_MICRO_V::GetNoDataBytes() const { return {0x0F, 0xF0}; }
std::vector<std::uint8_t> VnChTypeLX_100_MICRO_DB::GetNoDataBytes() const { return {0x0F, 0xF0}; }

} // namespace varnel::detail
