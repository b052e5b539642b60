#pragma once

#include "core/filelib/VnChTypeBase.h"

namespace varnel::detail {

// Plain unsigned 32-bit codes (GetSize 4). Only the 32-bit forms answer; every 16-bit form,
// and every 32-bit form that passes through one (RawToText), throws SeriousError "使用禁止".
// No code marks no data; fixed value = code, value = the code read as a signed 32-bit number.
class VnChTypePrimitiveUINT32 : public VnChTypeBase {
public:
    using VnChTypeBase::IsNoData;
    using VnChTypeBase::NextRaw;
    using VnChTypeBase::PrevRaw;
    using VnChTypeBase::RawToFixed;
    using VnChTypeBase::RawToDouble;
    using VnChTypeBase::RawToText;

    std::vector<std::uint8_t> GetNoDataBytes() const override;
    unsigned GetSize() const override;
    bool IsNoData(std::uint16_t raw) const override;
    bool IsNoData(std::uint32_t raw) const override;
    std::uint16_t GetRawMax() const override;
    std::uint32_t GetRawMax32() const override;
    std::uint16_t GetRawMin() const override;
    std::uint32_t GetRawMin32() const override;
    std::uint16_t NextRaw(std::uint16_t raw) const override;
    std::uint32_t NextRaw(std::uint32_t raw) const override;
    std::uint16_t PrevRaw(std::uint16_t raw) const override;
    std::uint32_t PrevRaw(std::uint32_t raw) const override;
    std::int32_t RawToFixed(std::uint16_t raw) const override;
    std::int32_t RawToFixed(std::uint32_t raw) const override;
    std::uint16_t FixedToRaw(std::int32_t fixed) const override;
    std::uint32_t FixedToRaw32(std::int32_t fixed) const override;
    double RawToDouble(std::uint16_t raw) const override;
    double RawToDouble(std::uint32_t raw) const override;
    std::uint16_t DoubleToRaw(double value) const override;
    std::uint32_t DoubleToRaw32(double value) const override;
    void RawToText(std::uint16_t raw, bool withUnit, QString& out) const override;
    void RawToNumberText(std::uint16_t raw, QString& out) const override;
    void RawToNumberTextA(std::uint16_t raw, std::string& out) const override;
};

// Cumulative pulse count (codes 333, 334, 589, 590).
class VnChTypePULSE_MKS808_CUMULATIVE : public VnChTypePrimitiveUINT32 {
public:
    QString GetUnit() const override;
};

} // namespace varnel::detail
