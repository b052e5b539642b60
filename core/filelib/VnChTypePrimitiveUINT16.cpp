/*
 * Implements the plain 16-bit code types. The shared base treats each code as its own fixed value
 * and steps one code at a time between the bounds a subclass reports. Each subclass adds its
 * no-data rule and top code. The millivolt type replaces this with sign-magnitude codes and steps
 * by value, and its display text is integer millivolts while its number text is scaled volts.
 */
#include "core/filelib/VnChTypePrimitiveUINT16.h"

#include "core/filelib/VnChTypeFormat.h"

namespace varnel::detail {

namespace {

constexpr std::uint16_t FlagNoData = 0x8000;
constexpr std::uint16_t FlagNegative = 0x4000;
constexpr std::uint16_t MagnitudeMask = 0x3FFF;

} // namespace

// VnChTypePrimitiveUINT16

unsigned VnChTypePrimitiveUINT16::GetSize() const { return 2; }
std::uint16_t VnChTypePrimitiveUINT16::GetRawMin() const { return 0; }

std::uint16_t VnChTypePrimitiveUINT16::NextRaw(std::uint16_t raw) const
{
    // GetRawMax is the subclass's, so a pulse code stops at 0xEFFF or 0x3FFF.
    return raw < GetRawMax() ? static_cast<std::uint16_t>(raw + 1) : raw;
}

std::uint16_t VnChTypePrimitiveUINT16::PrevRaw(std::uint16_t raw) const
{
    return raw > GetRawMin() ? static_cast<std::uint16_t>(raw - 1) : raw;
}

std::int32_t VnChTypePrimitiveUINT16::RawToFixed(std::uint16_t raw) const { return raw; }

std::uint16_t VnChTypePrimitiveUINT16::FixedToRaw(std::int32_t fixed) const
{
    // Keeps the low 16 bits of the value.
    return static_cast<std::uint16_t>(fixed);
}

// VnChTypePULSE_MKS808

std::vector<std::uint8_t> VnChTypePULSE_MKS808::GetNoDataBytes() const { return {0x02, 0xF0}; }
bool VnChTypePULSE_MKS808::IsNoData(std::uint16_t raw) const { return raw >= 0xF000; }
std::uint16_t VnChTypePULSE_MKS808::GetRawMax() const { return 0xEFFF; }

// VnChTypePULSE_MVP82

std::vector<std::uint8_t> VnChTypePULSE_MVP82::GetNoDataBytes() const { return {0xEE, 0xEE}; }
// Bit 15 alone decides, so every code above 0x7FFF reads as no data.
bool VnChTypePULSE_MVP82::IsNoData(std::uint16_t raw) const { return (raw & FlagNoData) != 0; }
std::uint16_t VnChTypePULSE_MVP82::GetRawMax() const { return 0x3FFF; }

// VnChTypeVOLTAGE_MVP82

std::vector<std::uint8_t> VnChTypeVOLTAGE_MVP82::GetNoDataBytes() const { return {0xEE, 0xEE}; }
bool VnChTypeVOLTAGE_MVP82::IsNoData(std::uint16_t raw) const { return (raw & FlagNoData) != 0; }
std::uint16_t VnChTypeVOLTAGE_MVP82::GetRawMax() const { return 0x3FFF; }
std::uint16_t VnChTypeVOLTAGE_MVP82::GetRawMin() const { return 0x7FFF; }

std::uint16_t VnChTypeVOLTAGE_MVP82::NextRaw(std::uint16_t raw) const
{
    const std::int32_t fixed = RawToFixed(raw);
    // Compared by value because codes do not order like values. 0x4001 (-1) steps to FixedToRaw(0)
    // = 0x0000, and the negative-zero code 0x4000 steps to 0x0001.
    return fixed >= RawToFixed(GetRawMax()) ? raw : FixedToRaw(fixed + 1);
}

std::uint16_t VnChTypeVOLTAGE_MVP82::PrevRaw(std::uint16_t raw) const
{
    const std::int32_t fixed = RawToFixed(raw);
    // 0x0000 steps down to 0x4001 (-1), and a value at -16383 stays put.
    return fixed <= RawToFixed(GetRawMin()) ? raw : FixedToRaw(fixed - 1);
}

std::int32_t VnChTypeVOLTAGE_MVP82::RawToFixed(std::uint16_t raw) const
{
    // Bit 15 is ignored here, so a no-data code still yields a number.
    const std::int32_t magnitude = raw & MagnitudeMask;
    return (raw & FlagNegative) != 0 ? -magnitude : magnitude;
}

std::uint16_t VnChTypeVOLTAGE_MVP82::FixedToRaw(std::int32_t fixed) const
{
    // 64 bits so that negating INT32_MIN does not overflow. A magnitude above 0x3FFF keeps only
    // its low 14 bits.
    const std::int64_t magnitude = fixed < 0 ? -std::int64_t{fixed} : std::int64_t{fixed};
    const auto code = static_cast<std::uint16_t>(magnitude & MagnitudeMask);
    return fixed < 0 ? static_cast<std::uint16_t>(code | FlagNegative) : code;
}

void VnChTypeVOLTAGE_MVP82::RawToText(std::uint16_t raw, bool withUnit, QString& out) const
{
    if (IsNoData(raw)) {
        out = QString::fromUtf16(NoDataText);
        return;
    }
    // Integer millivolts with 0 decimals, not the three-decimal volts that RawToNumberText gives.
    NumberText(RawToFixed(raw), 0, out);
    if (withUnit) {
        // " m" followed by the scale unit "V" makes " mV".
        out += u" m";
        out += GetUnit();
    }
}

// VnChTypeHQN4_UINT16

std::vector<std::uint8_t> VnChTypeHQN4_UINT16::GetNoDataBytes() const { return {0xFF, 0xFF}; }
bool VnChTypeHQN4_UINT16::IsNoData(std::uint16_t raw) const { return raw >= 0xF000; }
std::uint16_t VnChTypeHQN4_UINT16::GetRawMax() const { return 0xEFFF; }

void VnChTypeHQN4_UINT16::RawToText(std::uint16_t raw, bool, QString& out) const
{
    if (IsNoData(raw)) {
        out = QString::fromUtf16(NoDataText);
        return;
    }
    // RawToNumberText uses the scale's 0 decimals, so this is the plain integer.
    RawToNumberText(raw, out);
}

} // namespace varnel::detail
