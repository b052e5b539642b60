#pragma once

#include "core/filelib/VnChTypeScaled.h"

namespace varnel::detail {

// Signed exponent codes: bit 15 the sign s, bits 14-12 an exponent e, bits 11-0 a mantissa m.
// Fixed value m << e for s = 0, -(4096 - m) << e for s = 1 (-4096 << e for m = 0).
// Codes 0xF000..0xF00F mark no data; a value that needs an exponent above 7 encodes as 0xF000.
class VnChTypeFloatingPointNumberType0 : public VnChTypeBase {
public:
    using VnChTypeBase::IsNoData;
    using VnChTypeBase::NextRaw;
    using VnChTypeBase::PrevRaw;
    using VnChTypeBase::RawToFixed;

    unsigned GetSize() const override;
    bool IsNoData(std::uint16_t raw) const override;
    std::uint16_t GetRawMax() const override;
    std::uint16_t GetRawMin() const override;
    std::uint16_t NextRaw(std::uint16_t raw) const override;
    std::uint16_t PrevRaw(std::uint16_t raw) const override;
    std::int32_t RawToFixed(std::uint16_t raw) const override;
    std::uint16_t FixedToRaw(std::int32_t fixed) const override;
};

// CO2 concentration in ppm (code 66).
class VnChTypeCO2 : public VnChTypeScaled<VnChTypeFloatingPointNumberType0, Co2Scale> {
public:
    std::vector<std::uint8_t> GetNoDataBytes() const override;
};

// Current in tens of microamperes (code 129); values in milliamperes, texts with about four
// significant digits in mA or A (Current10MicroADigits).
class VnChTypeCURRENT_10_MICRO_A
    : public VnChTypeScaled<VnChTypeFloatingPointNumberType0, Current10MicroAScale> {
public:
    std::vector<std::uint8_t> GetNoDataBytes() const override;
};

// Voltage in hundreds of microvolts (code 146); values in millivolts, texts with about four
// significant digits in mV or V (Voltage100MicroVDigits).
class VnChTypeVOLTAGE_100_MICRO_V
    : public VnChTypeScaled<VnChTypeFloatingPointNumberType0, Voltage100MicroVScale> {
public:
    std::vector<std::uint8_t> GetNoDataBytes() const override;
};

// Level in tenths of a decibel (code 154).
class VnChTypeLX_100_MICRO_DB : public VnChTypeScaled<VnChTypeFloatingPointNumberType0, Lx100MicroDbScale> {
public:
    std::vector<std::uint8_t> GetNoDataBytes() const override;
};

} // namespace varnel::detail
