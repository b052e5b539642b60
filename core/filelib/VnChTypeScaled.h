#pragma once

#include "core/filelib/VnChTypeBase.h"
#include "core/filelib/VnChTypeFormat.h"

namespace varnel::detail {

// What a type makes of its fixed values by its scale constants, over the code layout of `Base`
// (no-data mark, range, stepping, fixed values): the value is the fixed value / 10^decimals, the
// number text has the scale's decimals, the display text is placed by the scale's digits table
// or else framed with the unit, and the rounded value follows the scale's bands.
template <typename Base, const ChTypeScale& Scale>
class VnChTypeScaled : public Base {
public:
    using Base::RawToDouble;
    using Base::RawToText;
    using Base::RawToRoundedDouble;

    double RawToDouble(std::uint16_t raw) const override { return this->RawToFixed(raw) / PerUnit; }

    std::uint16_t DoubleToRaw(double value) const override
    {
        return this->FixedToRaw(FloorToInt32(value * PerUnit + 0.1));
    }

    void RawToText(std::uint16_t raw, bool withUnit, QString& out) const override
    {
        if constexpr (Scale.digits != nullptr)
            this->PlacedText(raw, withUnit, *Scale.digits, out);
        else
            this->FrameText(raw, withUnit, out);
    }

    void RawToNumberText(std::uint16_t raw, QString& out) const override
    {
        NumberText(this->RawToFixed(raw), Scale.decimals, out);
    }

    void RawToNumberTextA(std::uint16_t raw, std::string& out) const override
    {
        NumberTextA(this->RawToFixed(raw), Scale.decimals, out);
    }

    double RawToRoundedDouble(std::uint16_t raw) const override
    {
        if constexpr (Scale.rounding.empty())
            return this->RawToDouble(raw);
        else
            return RoundForDisplay(Scale.rounding, this->RawToDouble(raw));
    }

    QString GetUnit() const override { return QString::fromUtf16(Scale.unit); }

private:
    static constexpr double PerUnit = PowerOfTen(Scale.decimals);
};

} // namespace varnel::detail
