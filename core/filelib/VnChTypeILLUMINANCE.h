#pragma once

#include "core/filelib/VnChTypeScaled.h"

namespace varnel::detail {

// Illuminance in hundredths of a lux (code 73). Codes are exponent codes: bits 15-12 an
// exponent e, bits 11-0 a mantissa m, fixed value = m << e; no data = 0xEEEE. Base of the types
// that share the exponent code.
class VnChTypeILLUMINANCE : public VnChTypeScaled<VnChTypeBase, IlluminanceScale> {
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
    // Step through the normalised codes: past mantissa 0xFFF to the next exponent's 0x800.
    std::uint16_t NextRaw(std::uint16_t raw) const override;
    std::uint16_t PrevRaw(std::uint16_t raw) const override;
    std::int32_t RawToFixed(std::uint16_t raw) const override;
    // Normalised code: a negative value encodes as 0; above exponent 0 the mantissa is
    // 0x800..0xFFF (precision below it is dropped).
    std::uint16_t FixedToRaw(std::int32_t fixed) const override;
};

// UV intensity (code 85), fixed value in thousandths of the unit.
class VnChTypeUV_INTENSITY : public VnChTypeScaled<VnChTypeILLUMINANCE, UvIntensityScale> {
public:
    std::uint16_t GetRawMax() const override;
};

// Cumulative illuminance in lux hours (code 329); every code is a value (no no-data mark).
class VnChTypeILLUMINANCE_CUMULATIVE
    : public VnChTypeScaled<VnChTypeILLUMINANCE, IlluminanceCumulativeScale> {
public:
    using VnChTypeILLUMINANCE::IsNoData;

    std::vector<std::uint8_t> GetNoDataBytes() const override;
    bool IsNoData(std::uint16_t raw) const override;
    std::uint16_t GetRawMax() const override;
};

// Cumulative UV intensity (code 341), fixed value in millionths of the unit; every code is a
// value (no no-data mark).
class VnChTypeUV_INTENSITY_CUMULATIVE
    : public VnChTypeScaled<VnChTypeILLUMINANCE, UvIntensityCumulativeScale> {
public:
    using VnChTypeILLUMINANCE::IsNoData;

    std::vector<std::uint8_t> GetNoDataBytes() const override;
    bool IsNoData(std::uint16_t raw) const override;
    std::uint16_t GetRawMax() const override;
};

} // namespace varnel::detail
