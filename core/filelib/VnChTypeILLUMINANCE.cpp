/*
 * Encodes illuminance-family samples as 16-bit exponent codes, where the fixed value is mantissa
 * << exponent. FixedToRaw normalises a value by halving it until it fits 12 bits, and NextRaw and
 * PrevRaw step along those normalised codes. The UV and cumulative types reuse all of it. They
 * change only the top code, and the cumulative ones also drop the no-data mark.
 */
#include "core/filelib/VnChTypeILLUMINANCE.h"

namespace varnel::detail {

namespace {

constexpr std::uint16_t NoDataCode = 0xEEEE;
constexpr unsigned MantissaMask = 0xFFF;
constexpr unsigned MantissaTop = 0x800;  // smallest mantissa of a normalised code above exponent 0

unsigned Exponent(std::uint16_t raw) { return raw >> 12; }
unsigned Mantissa(std::uint16_t raw) { return raw & MantissaMask; }

std::uint16_t Code(unsigned exponent, unsigned mantissa)
{
    return static_cast<std::uint16_t>((exponent << 12) + mantissa);
}

} // namespace

// VnChTypeILLUMINANCE

std::vector<std::uint8_t> VnChTypeILLUMINANCE::GetNoDataBytes() const { return {0xEE, 0xEE}; }
unsigned VnChTypeILLUMINANCE::GetSize() const { return 2; }
bool VnChTypeILLUMINANCE::IsNoData(std::uint16_t raw) const { return raw == NoDataCode; }
std::uint16_t VnChTypeILLUMINANCE::GetRawMax() const { return 0xDA4D; }
std::uint16_t VnChTypeILLUMINANCE::GetRawMin() const { return 0; }

std::uint16_t VnChTypeILLUMINANCE::NextRaw(std::uint16_t raw) const
{
    if (raw == 0xFFFF)
        return raw;
    // A full mantissa steps to the next exponent's 0x800, which is one unit on in value: 0x0FFF
    // (4095) is followed by 0x1800 (0x800 << 1 = 4096).
    if (Exponent(raw) != 15 && Mantissa(raw) == MantissaMask)
        return Code(Exponent(raw) + 1, MantissaTop);
    return static_cast<std::uint16_t>(raw + 1);
}

std::uint16_t VnChTypeILLUMINANCE::PrevRaw(std::uint16_t raw) const
{
    if (raw == 0)
        return raw;
    // The reverse jump: 0x1800 steps back to 0x0FFF.
    if (Exponent(raw) != 0 && Mantissa(raw) == MantissaTop)
        return Code(Exponent(raw) - 1, MantissaMask);
    return static_cast<std::uint16_t>(raw - 1);
}

std::int32_t VnChTypeILLUMINANCE::RawToFixed(std::uint16_t raw) const
{
    // The largest result, 0xFFF << 15, still fits in 32 bits.
    return static_cast<std::int32_t>(Mantissa(raw) << Exponent(raw));
}

std::uint16_t VnChTypeILLUMINANCE::FixedToRaw(std::int32_t fixed) const
{
    std::uint32_t value = fixed < 0 ? 0 : static_cast<std::uint32_t>(fixed);
    unsigned exponent = 0;
    // Each halving drops the lowest bit. 10000 becomes 5000, then 2500 (0x9C4) with exponent 2,
    // giving code 0x29C4. 10001 encodes the same way and reads back as 10000.
    while (value > MantissaMask) {
        value >>= 1;
        ++exponent;
    }
    return Code(exponent, value);
}

// VnChTypeUV_INTENSITY

std::uint16_t VnChTypeUV_INTENSITY::GetRawMax() const { return 0x99E7; }

// VnChTypeILLUMINANCE_CUMULATIVE

std::vector<std::uint8_t> VnChTypeILLUMINANCE_CUMULATIVE::GetNoDataBytes() const { return {}; }
// 0xEEEE counts as an ordinary value for this type.
bool VnChTypeILLUMINANCE_CUMULATIVE::IsNoData(std::uint16_t) const { return false; }
std::uint16_t VnChTypeILLUMINANCE_CUMULATIVE::GetRawMax() const { return 0xFABE; }

// VnChTypeUV_INTENSITY_CUMULATIVE

std::vector<std::uint8_t> VnChTypeUV_INTENSITY_CUMULATIVE::GetNoDataBytes() const { return {}; }
bool VnChTypeUV_INTENSITY_CUMULATIVE::IsNoData(std::uint16_t) const { return false; }
std::uint16_t VnChTypeUV_INTENSITY_CUMULATIVE::GetRawMax() const { return 0xEEED; }

} // namespace varnel::detail
