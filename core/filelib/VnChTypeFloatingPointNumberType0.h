#pragma once

#include "core/filelib/VnChTypeBase.h"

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
    using VnChTypeBase::RawToText;

    unsigned GetSize() const override;
    bool IsNoData(std::uint16_t raw) const override;
    std::uint16_t GetRawMax() const override;
    std::uint16_t GetRawMin() const override;
    std::uint16_t NextRaw(std::uint16_t raw) const override;
    std::uint16_t PrevRaw(std::uint16_t raw) const override;
    std::int32_t RawToFixed(std::uint16_t raw) const override;
    std::uint16_t FixedToRaw(std::int32_t fixed) const override;
    void RawToText(std::uint16_t raw, bool withUnit, QString& out) const override;
};

// CO2 concentration in ppm (code 66).
class VnChTypeCO2 : public VnChTypeFloatingPointNumberType0 {
public:
    using VnChTypeFloatingPointNumberType0::RawToDouble;

    std::vector<std::uint8_t> GetNoDataBytes() const override;
    double RawToDouble(std::uint16_t raw) const override;
    std::uint16_t DoubleToRaw(double value) const override;
    void RawToNumberText(std::uint16_t raw, QString& out) const override;
    void RawToNumberTextA(std::uint16_t raw, std::string& out) const override;
    QString GetUnit() const override;
};

// Current in tens of microamperes (code 129); values in milliamperes.
class VnChTypeCURRENT_10_MICRO_A : public VnChTypeFloatingPointNumberType0 {
public:
    using VnChTypeFloatingPointNumberType0::RawToDouble;
    using VnChTypeFloatingPointNumberType0::RawToText;

    std::vector<std::uint8_t> GetNoDataBytes() const override;
    double RawToDouble(std::uint16_t raw) const override;
    std::uint16_t DoubleToRaw(double value) const override;
    // About four significant digits in mA or A (Current10MicroADigits).
    void RawToText(std::uint16_t raw, bool withUnit, QString& out) const override;
    void RawToNumberText(std::uint16_t raw, QString& out) const override;
    void RawToNumberTextA(std::uint16_t raw, std::string& out) const override;
    QString GetUnit() const override;
};

// Voltage in hundreds of microvolts (code 146); values in millivolts.
class VnChTypeVOLTAGE_100_MICRO_V : public VnChTypeFloatingPointNumberType0 {
public:
    using VnChTypeFloatingPointNumberType0::RawToDouble;
    using VnChTypeFloatingPointNumberType0::RawToText;
    using VnChTypeFloatingPointNumberType0::RawToRoundedDouble;

    std::vector<std::uint8_t> GetNoDataBytes() const override;
    double RawToDouble(std::uint16_t raw) const override;
    std::uint16_t DoubleToRaw(double value) const override;
    // About four significant digits in mV or V (Voltage100MicroVDigits).
    void RawToText(std::uint16_t raw, bool withUnit, QString& out) const override;
    void RawToNumberText(std::uint16_t raw, QString& out) const override;
    void RawToNumberTextA(std::uint16_t raw, std::string& out) const override;
    double RawToRoundedDouble(std::uint16_t raw) const override;
    QString GetUnit() const override;
};

// Level in tenths of a decibel (code 154).
class VnChTypeLX_100_MICRO_DB : public VnChTypeFloatingPointNumberType0 {
public:
    using VnChTypeFloatingPointNumberType0::RawToDouble;
    using VnChTypeFloatingPointNumberType0::RawToRoundedDouble;

    std::vector<std::uint8_t> GetNoDataBytes() const override;
    double RawToDouble(std::uint16_t raw) const override;
    std::uint16_t DoubleToRaw(double value) const override;
    void RawToNumberText(std::uint16_t raw, QString& out) const override;
    void RawToNumberTextA(std::uint16_t raw, std::string& out) const override;
    double RawToRoundedDouble(std::uint16_t raw) const override;
    QString GetUnit() const override;
};

} // namespace varnel::detail
