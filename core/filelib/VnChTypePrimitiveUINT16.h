#pragma once

#include "core/filelib/VnChTypeScaled.h"

namespace varnel::detail {

// Plain unsigned 16-bit codes: fixed value = code, stepping by one code within
// GetRawMin..GetRawMax. Subclasses give the no-data mark, the top code and the scale.
class VnChTypePrimitiveUINT16 : public VnChTypeBase {
public:
    using VnChTypeBase::NextRaw;
    using VnChTypeBase::PrevRaw;
    using VnChTypeBase::RawToFixed;

    unsigned GetSize() const override;
    std::uint16_t GetRawMin() const override;
    std::uint16_t NextRaw(std::uint16_t raw) const override;
    std::uint16_t PrevRaw(std::uint16_t raw) const override;
    std::int32_t RawToFixed(std::uint16_t raw) const override;
    std::uint16_t FixedToRaw(std::int32_t fixed) const override;
};

// Pulse count (codes 77, 78); codes from 0xF000 up mark no data.
class VnChTypePULSE_MKS808 : public VnChTypeScaled<VnChTypePrimitiveUINT16, PulseScale> {
public:
    using VnChTypePrimitiveUINT16::IsNoData;

    std::vector<std::uint8_t> GetNoDataBytes() const override;
    bool IsNoData(std::uint16_t raw) const override;
    std::uint16_t GetRawMax() const override;
};

// Pulse count (code 352); bit 15 marks no data.
class VnChTypePULSE_MVP82 : public VnChTypeScaled<VnChTypePrimitiveUINT16, PulseScale> {
public:
    using VnChTypePrimitiveUINT16::IsNoData;

    std::vector<std::uint8_t> GetNoDataBytes() const override;
    bool IsNoData(std::uint16_t raw) const override;
    std::uint16_t GetRawMax() const override;
};

// Voltage in millivolts (code 384), sign-magnitude codes: bit 15 marks no data, bit 14 is the
// sign, bits 13-0 the magnitude. Codes do not order like values: GetRawMin is 0x7FFF (-16383),
// GetRawMax 0x3FFF (+16383); stepping goes by value (one millivolt) within those bounds.
// Values and number texts are in volts.
class VnChTypeVOLTAGE_MVP82 : public VnChTypeScaled<VnChTypePrimitiveUINT16, VoltageMvp82Scale> {
public:
    using VnChTypePrimitiveUINT16::IsNoData;
    using VnChTypePrimitiveUINT16::NextRaw;
    using VnChTypePrimitiveUINT16::PrevRaw;
    using VnChTypePrimitiveUINT16::RawToFixed;
    using VnChTypeScaled::RawToText;

    std::vector<std::uint8_t> GetNoDataBytes() const override;
    bool IsNoData(std::uint16_t raw) const override;
    std::uint16_t GetRawMax() const override;
    std::uint16_t GetRawMin() const override;
    std::uint16_t NextRaw(std::uint16_t raw) const override;
    std::uint16_t PrevRaw(std::uint16_t raw) const override;
    std::int32_t RawToFixed(std::uint16_t raw) const override;
    // The magnitude's low 14 bits, bit 14 set for a negative value.
    std::uint16_t FixedToRaw(std::int32_t fixed) const override;
    // Millivolts: "-1" and, with the unit, "-1 mV".
    void RawToText(std::uint16_t raw, bool withUnit, QString& out) const override;
};

// A plain count with no unit (codes 1001 to 1003); codes from 0xF000 up mark no data.
class VnChTypeHQN4_UINT16 : public VnChTypeScaled<VnChTypePrimitiveUINT16, Hqn4Uint16Scale> {
public:
    using VnChTypePrimitiveUINT16::IsNoData;
    using VnChTypeScaled::RawToText;

    std::vector<std::uint8_t> GetNoDataBytes() const override;
    bool IsNoData(std::uint16_t raw) const override;
    std::uint16_t GetRawMax() const override;
    // The number alone; the unit flag adds nothing, not even a space.
    void RawToText(std::uint16_t raw, bool withUnit, QString& out) const override;
};

} // namespace varnel::detail
