#pragma once

#include "core/filelib/VnChTypeScaled.h"

namespace varnel::detail {

// Celsius temperature (codes 13, 269): signed 16-bit codes, fixed value = code - 1000 in tenths
// of a degree, no data = 0xEEEE. Base of the types that share its layout and stepping.
class VnChTypeCELSIUS : public VnChTypeScaled<VnChTypeBase, CelsiusScale> {
public:
    using VnChTypeBase::IsNoData;
    using VnChTypeBase::NextRaw;
    using VnChTypeBase::PrevRaw;
    using VnChTypeBase::RawToFixed;

    std::vector<std::uint8_t> GetNoDataBytes() const override;
    unsigned GetSize() const override;
    bool IsNoData(std::uint16_t raw) const override;
    std::uint16_t GetRawMax() const override;
    std::uint16_t GetRawMin() const override;
    // Step by one code, compared on fixed values against GetRawMax / GetRawMin.
    std::uint16_t NextRaw(std::uint16_t raw) const override;
    std::uint16_t PrevRaw(std::uint16_t raw) const override;
    std::int32_t RawToFixed(std::uint16_t raw) const override;
    std::uint16_t FixedToRaw(std::int32_t fixed) const override;
};

// Fahrenheit temperature (code 14): the code holds Celsius; fixed values are tenths of a
// degree Fahrenheit.
class VnChTypeFAHRENHEIT : public VnChTypeScaled<VnChTypeCELSIUS, FahrenheitScale> {
public:
    using VnChTypeCELSIUS::RawToFixed;

    std::int32_t RawToFixed(std::uint16_t raw) const override;
    std::uint16_t FixedToRaw(std::int32_t fixed) const override;
};

// Relative humidity in whole percent (codes 208, 464): tenths of a percent in the code, values
// and texts in whole percent, steps of one percent.
class VnChTypeHUMIDITY : public VnChTypeScaled<VnChTypeCELSIUS, HumidityScale> {
public:
    using VnChTypeCELSIUS::NextRaw;
    using VnChTypeCELSIUS::PrevRaw;
    using VnChTypeScaled::RawToDouble;

    std::uint16_t NextRaw(std::uint16_t raw) const override;
    std::uint16_t PrevRaw(std::uint16_t raw) const override;
    double RawToDouble(std::uint16_t raw) const override;
    void RawToNumberText(std::uint16_t raw, QString& out) const override;
    void RawToNumberTextA(std::uint16_t raw, std::string& out) const override;
};

// Relative humidity in tenths of a percent (codes 209, 465).
class VnChTypeHUMIDITY_H : public VnChTypeScaled<VnChTypeCELSIUS, HumidityScale> {};

// Atmospheric pressure in tenths of a hectopascal (code 65): unsigned codes.
class VnChTypeATMOSPHERIC_PRESSURE : public VnChTypeScaled<VnChTypeCELSIUS, AtmosphericPressureScale> {
public:
    using VnChTypeCELSIUS::RawToFixed;

    std::uint16_t GetRawMax() const override;
    std::uint16_t GetRawMin() const override;
    std::int32_t RawToFixed(std::uint16_t raw) const override;
    std::uint16_t FixedToRaw(std::int32_t fixed) const override;
};

// Atmospheric pressure in hundredths of a hectopascal (code 67): unsigned codes counted from
// 500.00 hPa.
class VnChTypeATMOSPHERIC_PRESSURE_H : public VnChTypeScaled<VnChTypeCELSIUS, AtmosphericPressureHScale> {
public:
    using VnChTypeCELSIUS::RawToFixed;

    std::uint16_t GetRawMax() const override;
    std::uint16_t GetRawMin() const override;
    std::int32_t RawToFixed(std::uint16_t raw) const override;
    std::uint16_t FixedToRaw(std::int32_t fixed) const override;
};

} // namespace varnel::detail
