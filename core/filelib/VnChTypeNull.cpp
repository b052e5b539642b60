/*
 * Gives codes of unknown types a neutral behaviour. Each code passes through as a plain 16-bit
 * number with no unit, its text is the decimal code, and stepping wraps at 16 bits instead of
 * stopping.
 */
#include "core/filelib/VnChTypeNull.h"

#include "core/filelib/VnChTypeFormat.h"

namespace varnel::detail {

std::vector<std::uint8_t> VnChTypeNull::GetNoDataBytes() const { return {}; }
unsigned VnChTypeNull::GetSize() const { return 0; }
bool VnChTypeNull::IsNoData(std::uint16_t) const { return false; }
std::uint16_t VnChTypeNull::GetRawMax() const { return 0xFFFF; }
std::uint16_t VnChTypeNull::GetRawMin() const { return 0; }
std::uint16_t VnChTypeNull::NextRaw(std::uint16_t raw) const { return static_cast<std::uint16_t>(raw + 1); }
std::uint16_t VnChTypeNull::PrevRaw(std::uint16_t raw) const { return static_cast<std::uint16_t>(raw - 1); }
std::int32_t VnChTypeNull::RawToFixed(std::uint16_t raw) const { return raw; }
// Keeps the low 16 bits: -1 gives 0xFFFF and 65536 gives 0.
std::uint16_t VnChTypeNull::FixedToRaw(std::int32_t fixed) const { return static_cast<std::uint16_t>(fixed); }
double VnChTypeNull::RawToDouble(std::uint16_t raw) const { return raw; }

std::uint16_t VnChTypeNull::DoubleToRaw(double value) const
{
    // Truncates toward zero, then cuts to 16 bits: -2.7 gives -2, stored as 0xFFFE. NaN or an
    // out-of-range value becomes INT32_MIN, whose low 16 bits give 0.
    return static_cast<std::uint16_t>(TruncToInt32(value));
}

void VnChTypeNull::RawToText(std::uint16_t raw, bool, QString& out) const { RawToNumberText(raw, out); }
void VnChTypeNull::RawToNumberText(std::uint16_t raw, QString& out) const { NumberText(RawToFixed(raw), 0, out); }

void VnChTypeNull::RawToNumberTextA(std::uint16_t raw, std::string& out) const
{
    NumberTextA(RawToFixed(raw), 0, out);
}

QString VnChTypeNull::GetUnit() const { return {}; }

} // namespace varnel::detail
