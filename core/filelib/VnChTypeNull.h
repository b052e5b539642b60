#pragma once

#include "core/filelib/VnChTypeBase.h"

namespace varnel::detail {

// The type of every code that names no known type: no layout (GetSize 0), no no-data mark,
// codes taken as plain unsigned numbers with no unit.
class VnChTypeNull : public VnChTypeBase {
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
    std::uint16_t GetRawMax() const override;
    std::uint16_t GetRawMin() const override;
    // Wrap at 16 bits.
    std::uint16_t NextRaw(std::uint16_t raw) const override;
    std::uint16_t PrevRaw(std::uint16_t raw) const override;
    std::int32_t RawToFixed(std::uint16_t raw) const override;
    std::uint16_t FixedToRaw(std::int32_t fixed) const override;
    double RawToDouble(std::uint16_t raw) const override;
    // The value truncated toward zero, low 16 bits.
    std::uint16_t DoubleToRaw(double value) const override;
    // The number alone: the unit flag is not consulted.
    void RawToText(std::uint16_t raw, bool withUnit, QString& out) const override;
    void RawToNumberText(std::uint16_t raw, QString& out) const override;
    void RawToNumberTextA(std::uint16_t raw, std::string& out) const override;
    QString GetUnit() const override;
};

} // namespace varnel::detail
