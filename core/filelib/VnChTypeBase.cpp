/*
 * Implements what all channel types share. The 32-bit conversion forms pass the low 16 bits to the
 * 16-bit virtuals. The Sample* members map a byte width to a Narrow, Wide or None form and turn
 * SeriousError into no data. The batch members read little-endian codes and, for 1- and 2-byte
 * codes, look values up in CodePages filled 256 codes at a time; each batch member owns its own
 * table, because a page holds one conversion's values. Fixed-point text helpers and the no-data
 * framing of display text sit here too.
 */
#include "core/filelib/VnChTypeBase.h"

#include "core/filelib/Markers.h"
#include "core/filelib/VnChTypeFormat.h"
#include "core/filelib/VnChTypeSeriousError.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>

namespace varnel::detail {

namespace {

std::uint16_t Low16(std::uint32_t raw) { return static_cast<std::uint16_t>(raw); }

std::uint16_t LittleEndian16(const std::uint8_t* bytes)
{
    std::uint16_t value = 0;
    // memcpy avoids an aliasing or misaligned read, and the swap makes bytes {0x34, 0x12} read as
    // 0x1234 on any host.
    std::memcpy(&value, bytes, sizeof value);
    if constexpr (std::endian::native == std::endian::big)
        value = static_cast<std::uint16_t>(value << 8 | value >> 8);
    return value;
}

// "%d.%0<decimals>d" of the magnitude split by 10^decimals, appended to `out`.
template <typename Text>
void AppendFixed(std::int64_t magnitude, int decimals, Text& out)
{
    // divisor is 10^decimals, at most 10^9. Magnitude 12345 with 2 decimals prints "123.45"; 5
    // with 2 prints "0.05", as %0*lld pads the remainder to the given width.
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
    // Widened before negation, so -2147483648 becomes magnitude 2147483648 without overflow.
    std::int64_t magnitude = fixed;
    if (fixed < 0) {
        out += '-';
        magnitude = -magnitude;
    }
    if (decimals < 1 || decimals > 9)
        throw SeriousError(ChTypeSourcePath, line, "illegal value.");
    AppendFixed(magnitude, decimals, out);
}

// out[k] = the value of code k (`Width` bytes, little-endian) in `table`.
template <unsigned Width, typename Table, typename Convert>
void LookUp(const std::uint8_t* codes, std::span<double> out, const Table& table, Convert convert)
{
    // Neighbouring samples mostly share a page: the last one is kept at hand (none yet).
    unsigned pageIndex = 256;
    // 256 is above any code >> 8 (at most 255), so the first sample always takes the branch below
    // and page is set before it is read.
    const double* page = nullptr;
    for (std::size_t k = 0; k < out.size(); ++k) {
        // A 1-byte code is its own value, so its page is always 0; the 2-byte bytes {0x34, 0x12}
        // give page 0x12, entry 0x34.
        const std::uint16_t code = Width == 2 ? LittleEndian16(codes + 2 * k) : codes[k];
        if (code >> 8 != pageIndex) [[unlikely]] {
            pageIndex = code >> 8;
            // Only a change of high byte reaches PageOf, which fills the page through `convert` on
            // first use.
            page = table.PageOf(code, convert);
        }
        out[k] = page[code & 0xFF];
    }
}

} // namespace

bool VnChTypeBase::IsValid() const { return true; }

// The 32-bit forms treat a code as its low 16 bits and widen 16-bit results with zero fill, so
// they follow any override of the 16-bit form.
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
    // Width 4 is Wide for every type; 1 or 2 is Narrow unless GetSize() is 4; any other width,
    // such as 0 or 3, is None.
    if (width == 4)
        return SampleForm::Wide;
    if ((width == 1 || width == 2) && GetSize() != 4)
        return SampleForm::Narrow;
    return SampleForm::None;
}

bool VnChTypeBase::SampleIsNoData(std::uint32_t raw, unsigned width) const noexcept
{
    // A SeriousError from the conversion reads as no data; any other exception leaving this
    // noexcept function ends the program.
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

double VnChTypeBase::SampleToCheckedDouble(std::uint32_t raw, unsigned width) const noexcept
{
    // The no-data test comes first because RawToDouble does not test: 0xEEEE on a Celsius channel
    // gives NoValueMarker, not a temperature.
    return SampleIsNoData(raw, width) ? VnGraphFileLib::NoValueMarker : SampleToDouble(raw, width);
}

void VnChTypeBase::SamplesToRoundedDoubles(const std::uint8_t* codes, unsigned width,
                                           std::span<double> out) const
{
    // Each batch member passes its own table, so rounded and checked values never land in each
    // other's pages.
    Samples(codes, width, out, roundedDoubles_,
            [this](std::uint32_t raw, unsigned w) { return SampleToRoundedDouble(raw, w); });
}

void VnChTypeBase::SamplesToCheckedDoubles(const std::uint8_t* codes, unsigned width,
                                           std::span<double> out) const
{
    Samples(codes, width, out, checkedDoubles_,
            [this](std::uint32_t raw, unsigned w) { return SampleToCheckedDouble(raw, w); });
}

template <typename Convert>
void VnChTypeBase::Samples(const std::uint8_t* codes, unsigned width, std::span<double> out,
                           const CodePages& table, Convert convert) const
{
    switch (FormOf(width)) {
    case SampleForm::Narrow: {
        // A 1-byte code converts as the 2-byte code of the same number.
        const auto narrow = [&](std::uint16_t code) { return convert(code, 2u); };
        // A 1-byte code 0x7F reads entry 0x7F of page 0, the same value as the 2-byte code 0x007F.
        if (width == 2)
            LookUp<2>(codes, out, table, narrow);
        else
            LookUp<1>(codes, out, table, narrow);
        return;
    }
    case SampleForm::Wide:
        for (std::size_t k = 0; k < out.size(); ++k) {
            const std::uint8_t* code = codes + 4 * k;
            // code[3] is widened first, since an int shifted by 24 would overflow for bytes 0x80
            // and up; bytes {0x01, 0, 0, 0x80} give 0x80000001.
            out[k] = convert(code[0] | code[1] << 8 | code[2] << 16 | std::uint32_t(code[3]) << 24, 4u);
        }
        return;
    case SampleForm::None:
        break;
    }
    // A None width fills every entry with NoValueMarker, matching what the one-sample forms give.
    std::ranges::fill(out, VnGraphFileLib::NoValueMarker);
}

VnChTypeBase::CodePages::~CodePages()
{
    for (const auto& page : pages_)
        delete[] page.load(std::memory_order_relaxed);
}

template <typename Convert>
const double* VnChTypeBase::CodePages::Fill(unsigned page, Convert convert) const
{
    // The page is filled before it is published, so no reader sees a partial page; page 0x12 holds
    // the values of codes 0x1200 to 0x12FF.
    auto values = std::make_unique<double[]>(256);
    for (unsigned i = 0; i < 256; ++i)
        values[i] = convert(static_cast<std::uint16_t>(page << 8 | i));
    const double* held = nullptr;
    // Only the first compare-exchange stores its page. A loser frees its own copy through
    // unique_ptr and returns the winner's, which is left in `held`.
    if (pages_[page].compare_exchange_strong(held, values.get(), std::memory_order_acq_rel,
                                             std::memory_order_acquire))
        return values.release();
    return held;
}

void VnChTypeBase::FrameText(std::uint16_t raw, bool withUnit, QString& out) const
{
    if (IsNoData(raw)) {
        // No unit follows the no-data text, even with withUnit set.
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
