#include "core/filelib/VnChTypeILLUMINANCE.h"

#include "core/filelib/VnChTypeFormat.h"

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
    if (Exponent(raw) != 15 && Mantissa(raw) == MantissaMask)
        return Code(Exponent(raw) + 1, MantissaTop);
    return static_cast<std::uint16_t>(raw + 1);
}

std::uint16_t VnChTypeILLUMINANCE::PrevRaw(std::uint16_t raw) const
{
    if (raw == 0)
        return raw;
    if (Exponent(raw) != 0 && Mantissa(raw) == MantissaTop)
        return Code(Exponent(raw) - 1, MantissaMask);
    return static_cast<std::uint16_t>(raw - 1);
}

std::int32_t VnChTypeILLUMINANCE::RawToFixed(std::uint16_t raw) const
{
    return static_cast<std::int32_t>(Mantissa(raw) << Exponent(raw));
}

std::uint16_t VnChTypeILLUMINANCE::FixedToRaw(std::int32_t fixed) const
{
    std::uint32_t value = fixed < 0 ? 0 : static_cast<std::uint32_t>(fixed);
    unsigned exponent = 0;
    while (value > MantissaMask) {
        value >>= 1;
        ++exponent;
    }
    return Code(exponent, value);
}

double VnChTypeILLUMINANCE::RawToDouble(std::uint16_t raw) const { return RawToFixed(raw) / 100.0; }

std::uint16_t VnChTypeILLUMINANCE::DoubleToRaw(double value) const
{
    return FixedToRaw(FloorToInt32(value * 100 + 0.1));
}

void VnChTypeILLUMINANCE::RawToText(std::uint16_t raw, bool withUnit, QString& out) const
{
    PlacedText(raw, withUnit, IlluminanceDigits, out);
}

void VnChTypeILLUMINANCE::RawToNumberText(std::uint16_t raw, QString& out) const
{
    NumberText(RawToFixed(raw), 2, out);
}

void VnChTypeILLUMINANCE::RawToNumberTextA(std::uint16_t raw, std::string& out) const
{
    NumberTextA(RawToFixed(raw), 2, out);
}

double VnChTypeILLUMINANCE::RawToRoundedDouble(std::uint16_t raw) const
{
    return RoundForDisplay(IlluminanceRounding, RawToDouble(raw));
}

QString VnChTypeILLUMINANCE::GetUnit() const { return QStringLiteral(u"lx"); }

// VnChTypeUV_INTENSITY

std::uint16_t VnChTypeUV_INTENSITY::GetRawMax() const { return 0x99E7; }
double VnChTypeUV_INTENSITY::RawToDouble(std::uint16_t raw) const { return RawToFixed(raw) / 1000.0; }

std::uint16_t VnChTypeUV_INTENSITY::DoubleToRaw(double value) const
{
    return FixedToRaw(FloorToInt32(value * 1000 + 0.1));
}

void VnChTypeUV_INTENSITY::RawToText(std::uint16_t raw, bool withUnit, QString& out) const
{
    PlacedText(raw, withUnit, UvIntensityDigits, out);
}

void VnChTypeUV_INTENSITY::RawToNumberText(std::uint16_t raw, QString& out) const
{
    NumberText(RawToFixed(raw), 3, out);
}

void VnChTypeUV_INTENSITY::RawToNumberTextA(std::uint16_t raw, std::string& out) const
{
    NumberTextA(RawToFixed(raw), 3, out);
}

double VnChTypeUV_INTENSITY::RawToRoundedDouble(std::uint16_t raw) const
{
    return RoundForDisplay(FourDigitRounding, RawToDouble(raw));
}

QString VnChTypeUV_INTENSITY::GetUnit() const { return QStringLiteral(u"W/cm2"); }

// VnChTypeILLUMINANCE_CUMULATIVE

std::vector<std::uint8_t> VnChTypeILLUMINANCE_CUMULATIVE::GetNoDataBytes() const { return {}; }
bool VnChTypeILLUMINANCE_CUMULATIVE::IsNoData(std::uint16_t) const { return false; }
std::uint16_t VnChTypeILLUMINANCE_CUMULATIVE::GetRawMax() const { return 0xFABE; }
double VnChTypeILLUMINANCE_CUMULATIVE::RawToDouble(std::uint16_t raw) const { return RawToFixed(raw); }

std::uint16_t VnChTypeILLUMINANCE_CUMULATIVE::DoubleToRaw(double value) const
{
    return FixedToRaw(FloorToInt32(value + 0.1));
}

void VnChTypeILLUMINANCE_CUMULATIVE::RawToText(std::uint16_t raw, bool withUnit, QString& out) const
{
    PlacedText(raw, withUnit, IlluminanceCumulativeDigits, out);
}

void VnChTypeILLUMINANCE_CUMULATIVE::RawToNumberText(std::uint16_t raw, QString& out) const
{
    NumberText(RawToFixed(raw), 0, out);
}

void VnChTypeILLUMINANCE_CUMULATIVE::RawToNumberTextA(std::uint16_t raw, std::string& out) const
{
    NumberTextA(RawToFixed(raw), 0, out);
}

double VnChTypeILLUMINANCE_CUMULATIVE::RawToRoundedDouble(std::uint16_t raw) const
{
    return RoundForDisplay(IlluminanceCumulativeRounding, RawToDouble(raw));
}

QString VnChTypeILLUMINANCE_CUMULATIVE::GetUnit() const { return QStringLiteral(u"lxh"); }

// VnChTypeUV_INTENSITY_CUMULATIVE

std::vector<std::uint8_t> VnChTypeUV_INTENSITY_CUMULATIVE::GetNoDataBytes() const { return {}; }
bool VnChTypeUV_INTENSITY_CUMULATIVE::IsNoData(std::uint16_t) const { return false; }
std::uint16_t VnChTypeUV_INTENSITY_CUMULATIVE::GetRawMax() const { return 0xEEED; }

double VnChTypeUV_INTENSITY_CUMULATIVE::RawToDouble(std::uint16_t raw) const
{
    return RawToFixed(raw) / 1000000.0;
}

std::uint16_t VnChTypeUV_INTENSITY_CUMULATIVE::DoubleToRaw(double value) const
{
    return FixedToRaw(FloorToInt32(value * 1000000 + 0.1));
}

void VnChTypeUV_INTENSITY_CUMULATIVE::RawToText(std::uint16_t raw, bool withUnit, QString& out) const
{
    PlacedText(raw, withUnit, UvIntensityCumulativeDigits, out);
}

void VnChTypeUV_INTENSITY_CUMULATIVE::RawToNumberText(std::uint16_t raw, QString& out) const
{
    NumberText(RawToFixed(raw), 6, out);
}

void VnChTypeUV_INTENSITY_CUMULATIVE::RawToNumberTextA(std::uint16_t raw, std::string& out) const
{
    NumberTextA(RawToFixed(raw), 6, out);
}

double VnChTypeUV_INTENSITY_CUMULATIVE::RawToRoundedDouble(std::uint16_t raw) const
{
    return RoundForDisplay(UvIntensityCumulativeRounding, RawToDouble(raw));
}

QString VnChTypeUV_INTENSITY_CUMULATIVE::GetUnit() const { return QStringLiteral(u"W/cm2h"); }

} // namespace varnel::detail

