#include "core/filelib/VnChTypeBase.h"

#include "core/filelib/Markers.h"
#include "core/filelib/VnChTypeFormat.h"
#include "core/filelib/VnChTypeSeriousError.h"

#include <cstdio>

namespace varnel::detail {

namespace {

std::uint16_t Low16(std::uint32_t raw) { return static_cast<std::uint16_t>(raw); }

// "%d.%0<decimals>d" of the magnitude split by 10^decimals, appended to `out`.
template <typename Text>
void AppendFixed(std::int64_t magnitude, int decimals, Text& out)
{
    std::int64_t divisor = 1;
    for (int i = 0; i < decimals; ++i)
        divisor *= 10;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%lld.%0*lld", static_cast<long long>(magnitude / divisor),
                  decimals, static_cast<long long>(magnitude % divisor));
    out += buffer;
}

template <typename Text>
void FixedToTextImpl(std::int32_t fixed, Text& out, int decimals, int line)
{
    out.clear();
    std::int64_t magnitude = fixed;
    if (fixed < 0) {
        out += '-';
        magnitude = -magnitude;
    }
    if (decimals < 1 || decimals > 9)
        throw SeriousError(ChTypeSourcePath, line, "illegal value.");
    AppendFixed(magnitude, decimals, out);
}

} // namespace

bool VnChTypeBase::IsValid() const { return true; }

bool VnChTypeBase::IsNoData(std::uint32_t raw) const { return IsNoData(Low16(raw)); }
std::uint32_t VnChTypeBase::GetRawMax32() const { return GetRawMax(); }
std::uint32_t VnChTypeBase::GetRawMin32() const { return GetRawMin(); }
std::uint32_t VnChTypeBase::NextRaw(std::uint32_t raw) const { return NextRaw(Low16(raw)); }
std::uint32_t VnChTypeBase::PrevRaw(std::uint32_t raw) const { return PrevRaw(Low16(raw)); }
std::int32_t VnChTypeBase::RawToFixed(std::uint32_t raw) const { return RawToFixed(Low16(raw)); }
std::uint32_t VnChTypeBase::FixedToRaw32(std::int32_t fixed) const { return FixedToRaw(fixed); }
double VnChTypeBase::RawToDouble(std::uint32_t raw) const { return RawToDouble(Low16(raw)); }
std::uint32_t VnChTypeBase::DoubleToRaw32(double value) const { return DoubleToRaw(value); }

void VnChTypeBase::RawToText(std::uint32_t raw, bool withUnit, QString& out) const
{
    RawToText(Low16(raw), withUnit, out);
}

double VnChTypeBase::RawToRoundedDouble(std::uint16_t raw) const { return RawToDouble(raw); }
double VnChTypeBase::RawToRoundedDouble(std::uint32_t raw) const { return RawToDouble(raw); }

VnChTypeBase::SampleForm VnChTypeBase::FormOf(unsigned width) const noexcept
{
    if (width == 4)
        return SampleForm::Wide;
    if ((width == 1 || width == 2) && GetSize() != 4)
        return SampleForm::Narrow;
    return SampleForm::None;
}

bool VnChTypeBase::SampleIsNoData(std::uint32_t raw, unsigned width) const noexcept
{
    try {
        switch (FormOf(width)) {
        case SampleForm::Wide:
            return IsNoData(raw);
        case SampleForm::Narrow:
            return IsNoData(Low16(raw));
        case SampleForm::None:
            break;
        }
    } catch (const SeriousError&) {
    }
    return true;
}

double VnChTypeBase::SampleToDouble(std::uint32_t raw, unsigned width) const noexcept
{
    try {
        switch (FormOf(width)) {
        case SampleForm::Wide:
            return RawToDouble(raw);
        case SampleForm::Narrow:
            return RawToDouble(Low16(raw));
        case SampleForm::None:
            break;
        }
    } catch (const SeriousError&) {
    }
    return VnGraphFileLib::NoValueMarker;
}

double VnChTypeBase::SampleToRoundedDouble(std::uint32_t raw, unsigned width) const noexcept
{
    try {
        switch (FormOf(width)) {
        case SampleForm::Wide:
            return RawToRoundedDouble(raw);
        case SampleForm::Narrow:
            return RawToRoundedDouble(Low16(raw));
        case SampleForm::None:
            break;
        }
    } catch (const SeriousError&) {
    }
    return VnGraphFileLib::NoValueMarker;
}

void VnChTypeBase::FrameText(std::uint16_t raw, bool withUnit, QString& out) const
{
    if (IsNoData(raw)) {
        out = QString::fromUtf16(NoDataText);
        return;
    }
    RawToNumberText(raw, out);
    if (withUnit) {
        out += u' ';
        out += GetUnit();
    }
}

void VnChTypeBase::PlacedText(std::uint16_t raw, bool withUnit, const DigitPlacementTable& digits,
                              QString& out) const
{
    if (IsNoData(raw)) {
        out = QString::fromUtf16(NoDataText);
        return;
    }
    PlaceDigits(digits, RawToFixed(raw), withUnit, out);
}

void FixedToText(std::int32_t fixed, QString& out, int decimals)
{
    FixedToTextImpl(fixed, out, decimals, 289);
}

void FixedToTextA(std::int32_t fixed, std::string& out, int decimals)
{
    FixedToTextImpl(fixed, out, decimals, 252);
}

} // namespace varnel::detail
