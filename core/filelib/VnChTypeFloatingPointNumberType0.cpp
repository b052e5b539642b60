#include "core/filelib/VnChTypeFloatingPointNumberType0.h"

#include "core/filelib/VnChTypeFormat.h"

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
        if (m == MantissaMask)
            return Code(0, e + 1, MantissaTop);
        return static_cast<std::uint16_t>(raw + 1);
    }
    if (e > 0 && m >= MantissaTop)
        return Code(s, e - 1, (m - MantissaTop) / 2 + 1);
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
        if (e > 0 && m <= MantissaTop)
            return Code(0, e - 1, 2 * m - 1);
        return static_cast<std::uint16_t>(raw - 1);
    }
    if (raw == NoDataFirst)
        return raw;
    if (m == 0)
        return Code(s, e + 1, 0x7FF);
    return static_cast<std::uint16_t>(raw - 1);
}

std::int32_t VnChTypeFloatingPointNumberType0::RawToFixed(std::uint16_t raw) const
{
    const unsigned e = Exponent(raw), m = Mantissa(raw);
    if (Sign(raw) == 0)
        return static_cast<std::int32_t>(m << e);
    return -static_cast<std::int32_t>(((~m & MantissaMask) + 1) << e);
}

std::uint16_t VnChTypeFloatingPointNumberType0::FixedToRaw(std::int32_t fixed) const
{
    const unsigned sign = fixed < 0 ? SignBit : 0;
    std::int64_t magnitude = fixed < 0 ? -std::int64_t{fixed} : std::int64_t{fixed};
    unsigned exponent = 0;
    while (magnitude > MantissaMask) {
        magnitude >>= 1;
        ++exponent;
    }
    if (exponent > MaxExponent)
        return NoDataFirst;
    if (sign != 0)
        magnitude = -magnitude;
    return Code(sign, exponent, static_cast<unsigned>(magnitude & MantissaMask));
}

void VnChTypeFloatingPointNumberType0::RawToText(std::uint16_t raw, bool withUnit, QString& out) const
{
    FrameText(raw, withUnit, out);
}

// VnChTypeCO2

std::vector<std::uint8_t> VnChTypeCO2::GetNoDataBytes() const { return {0x00, 0xF0}; }
double VnChTypeCO2::RawToDouble(std::uint16_t raw) const { return RawToFixed(raw); }
std::uint16_t VnChTypeCO2::DoubleToRaw(double value) const { return FixedToRaw(FloorToInt32(value + 0.1)); }
void VnChTypeCO2::RawToNumberText(std::uint16_t raw, QString& out) const { NumberText(RawToFixed(raw), 0, out); }

void VnChTypeCO2::RawToNumberTextA(std::uint16_t raw, std::string& out) const
{
    NumberTextA(RawToFixed(raw), 0, out);
}

QString VnChTypeCO2::GetUnit() const { return QStringLiteral(u"ppm"); }

// VnChTypeCURRENT_10_MICRO_A

std::vector<std::uint8_t> VnChTypeCURRENT_10_MICRO_A::GetNoDataBytes() const { return {0x0F, 0xF0}; }
double VnChTypeCURRENT_10_MICRO_A::RawToDouble(std::uint16_t raw) const { return RawToFixed(raw) / 100.0; }

std::uint16_t VnChTypeCURRENT_10_MICRO_A::DoubleToRaw(double value) const
{
    return FixedToRaw(FloorToInt32(value * 100 + 0.1));
}

void VnChTypeCURRENT_10_MICRO_A::RawToText(std::uint16_t raw, bool withUnit, QString& out) const
{
    PlacedText(raw, withUnit, Current10MicroADigits, out);
}

void VnChTypeCURRENT_10_MICRO_A::RawToNumberText(std::uint16_t raw, QString& out) const
{
    NumberText(RawToFixed(raw), 2, out);
}

void VnChTypeCURRENT_10_MICRO_A::RawToNumberTextA(std::uint16_t raw, std::string& out) const
{
    NumberTextA(RawToFixed(raw), 2, out);
}

QString VnChTypeCURRENT_10_MICRO_A::GetUnit() const { return QStringLiteral(u"mA"); }

// VnChTypeVOLTAGE_100_MICRO_V

std::vector<std::uint8_t> VnChTypeVOLTAGE_100_MICRO_V::GetNoDataBytes() const { return {0x0F, 0xF0}; }
double VnChTypeVOLTAGE_100_MICRO_V::RawToDouble(std::uint16_t raw) const { return RawToFixed(raw) / 10.0; }

std::uint16_t VnChTypeVOLTAGE_100_MICRO_V::DoubleToRaw(double value) const
{
    return FixedToRaw(FloorToInt32(value * 10 + 0.1));
}

void VnChTypeVOLTAGE_100_MICRO_V::RawToText(std::uint16_t raw, bool withUnit, QString& out) const
{
    PlacedText(raw, withUnit, Voltage100MicroVDigits, out);
}

void VnChTypeVOLTAGE_100_MICRO_V::RawToNumberText(std::uint16_t raw, QString& out) const
{
    NumberText(RawToFixed(raw), 1, out);
}

void VnChTypeVOLTAGE_100_MICRO_V::RawToNumberTextA(std::uint16_t raw, std::string& out) const
{
    NumberTextA(RawToFixed(raw), 1, out);
}

double VnChTypeVOLTAGE_100_MICRO_V::RawToRoundedDouble(std::uint16_t raw) const
{
    return RoundForDisplay(FourDigitRounding, RawToDouble(raw));
}

QString VnChTypeVOLTAGE_100_MICRO_V::GetUnit() const { return QStringLiteral(u"mV"); }

// VnChTypeLX_100_MICRO_DB

std::vector<std::uint8_t> VnChTypeLX_100_MICRO_DB::GetNoDataBytes() const { return {0x0F, 0xF0}; }
double VnChTypeLX_100_MICRO_DB::RawToDouble(std::uint16_t raw) const { return RawToFixed(raw) / 10.0; }

std::uint16_t VnChTypeLX_100_MICRO_DB::DoubleToRaw(double value) const
{
    return FixedToRaw(FloorToInt32(value * 10 + 0.1));
}

void VnChTypeLX_100_MICRO_DB::RawToNumberText(std::uint16_t raw, QString& out) const
{
    NumberText(RawToFixed(raw), 1, out);
}

void VnChTypeLX_100_MICRO_DB::RawToNumberTextA(std::uint16_t raw, std::string& out) const
{
    NumberTextA(RawToFixed(raw), 1, out);
}

double VnChTypeLX_100_MICRO_DB::RawToRoundedDouble(std::uint16_t raw) const
{
    return RoundForDisplay(FourDigitRounding, RawToDouble(raw));
}

QString VnChTypeLX_100_MICRO_DB::GetUnit() const { return QStringLiteral(u"dB"); }

} // namespace varnel::detail
