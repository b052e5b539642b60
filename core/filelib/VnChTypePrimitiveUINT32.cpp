/*
 * Implements the 32-bit code type. Each 16-bit operation throws SeriousError. The 32-bit forms
 * treat the code as an unsigned count clamped to 0..0xFFFFFFFF, whose fixed and double values read
 * the same bits as signed. The cumulative pulse type adds only its unit.
 */
#include "core/filelib/VnChTypePrimitiveUINT32.h"

#include "core/filelib/VnChTypeFormat.h"
#include "core/filelib/VnChTypeSeriousError.h"

namespace varnel::detail {

namespace {

// Each refused 16-bit operation names its own line.
[[noreturn]] void ThrowNotUsable(int line)
{
    // The error carries ChTypeSourcePath and the number each caller passes, so the refused
    // operations can be told apart.
    throw SeriousError(ChTypeSourcePath, line, "使用禁止");
}

} // namespace

std::vector<std::uint8_t> VnChTypePrimitiveUINT32::GetNoDataBytes() const { return {}; }
unsigned VnChTypePrimitiveUINT32::GetSize() const { return 4; }

bool VnChTypePrimitiveUINT32::IsNoData(std::uint16_t) const { ThrowNotUsable(663); }
// No 32-bit code is reserved for no data, which matches the empty GetNoDataBytes.
bool VnChTypePrimitiveUINT32::IsNoData(std::uint32_t) const { return false; }
std::uint16_t VnChTypePrimitiveUINT32::GetRawMax() const { ThrowNotUsable(669); }
std::uint32_t VnChTypePrimitiveUINT32::GetRawMax32() const { return 0xFFFFFFFF; }
std::uint16_t VnChTypePrimitiveUINT32::GetRawMin() const { ThrowNotUsable(675); }
std::uint32_t VnChTypePrimitiveUINT32::GetRawMin32() const { return 0; }
std::uint16_t VnChTypePrimitiveUINT32::NextRaw(std::uint16_t) const { ThrowNotUsable(681); }

std::uint32_t VnChTypePrimitiveUINT32::NextRaw(std::uint32_t raw) const
{
    // Clamped: 0xFFFFFFFF does not wrap to 0.
    return raw < 0xFFFFFFFF ? raw + 1 : raw;
}

std::uint16_t VnChTypePrimitiveUINT32::PrevRaw(std::uint16_t) const { ThrowNotUsable(687); }
std::uint32_t VnChTypePrimitiveUINT32::PrevRaw(std::uint32_t raw) const { return raw > 0 ? raw - 1 : raw; }
std::int32_t VnChTypePrimitiveUINT32::RawToFixed(std::uint16_t) const { ThrowNotUsable(693); }
// Codes from 0x80000000 up read as negative: 0xFFFFFFFF gives -1.
std::int32_t VnChTypePrimitiveUINT32::RawToFixed(std::uint32_t raw) const { return static_cast<std::int32_t>(raw); }
std::uint16_t VnChTypePrimitiveUINT32::FixedToRaw(std::int32_t) const { ThrowNotUsable(699); }

std::uint32_t VnChTypePrimitiveUINT32::FixedToRaw32(std::int32_t fixed) const
{
    // The same bit pattern back: -1 gives 0xFFFFFFFF.
    return static_cast<std::uint32_t>(fixed);
}

double VnChTypePrimitiveUINT32::RawToDouble(std::uint16_t) const { ThrowNotUsable(705); }
double VnChTypePrimitiveUINT32::RawToDouble(std::uint32_t raw) const { return static_cast<std::int32_t>(raw); }
std::uint16_t VnChTypePrimitiveUINT32::DoubleToRaw(double) const { ThrowNotUsable(711); }

std::uint32_t VnChTypePrimitiveUINT32::DoubleToRaw32(double value) const
{
    // The +0.1 lets a value just under a whole number reach it before flooring: 4.95 gives 5, 4.85
    // gives 4, and -0.5 gives -1 (0xFFFFFFFF). NaN or an out-of-range value gives INT32_MIN,
    // stored as 0x80000000.
    return FixedToRaw32(FloorToInt32(value + 0.1));
}

void VnChTypePrimitiveUINT32::RawToText(std::uint16_t, bool, QString&) const { ThrowNotUsable(716); }
void VnChTypePrimitiveUINT32::RawToNumberText(std::uint16_t, QString&) const { ThrowNotUsable(773); }
void VnChTypePrimitiveUINT32::RawToNumberTextA(std::uint16_t, std::string&) const { ThrowNotUsable(767); }

QString VnChTypePULSE_MKS808_CUMULATIVE::GetUnit() const { return QStringLiteral(u"pulse"); }

} // namespace varnel::detail
