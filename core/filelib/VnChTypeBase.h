#pragma once

#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace varnel::detail {

struct DigitPlacementTable;

// What a channel's device type code means for its raw samples: the raw layout, the code that
// marks no data, the valid raw range, and the conversions of a code to a fixed value (a signed
// count of the type's resolution step), to a value in the type's unit and to display text.
// Instances are shared (GetChType) and hold no state but tables of their own conversions, filled
// on first use; every operation may be called from any thread.
//
// Each conversion comes in a 16-bit form and a 32-bit form. By default the 32-bit forms read the
// low 16 bits of the code and zero-extend 16-bit results, so a type that overrides a 16-bit form
// changes its 32-bit form with it. A type whose codes are 32 bits wide (GetSize() == 4) refuses
// its 16-bit forms with a SeriousError; the Sample* members below never throw.
class VnChTypeBase {
public:
    virtual ~VnChTypeBase() = default;

    virtual bool IsValid() const;
    // The bytes of the raw sample that marks no data, in storage order; empty when the type has
    // no such mark.
    virtual std::vector<std::uint8_t> GetNoDataBytes() const = 0;
    // Bytes per raw sample; 0 for a type that knows no layout.
    virtual unsigned GetSize() const = 0;

    virtual bool IsNoData(std::uint16_t raw) const = 0;
    virtual bool IsNoData(std::uint32_t raw) const;
    // Largest and smallest valid codes.
    virtual std::uint16_t GetRawMax() const = 0;
    virtual std::uint32_t GetRawMax32() const;
    virtual std::uint16_t GetRawMin() const = 0;
    virtual std::uint32_t GetRawMin32() const;
    // The code of the next larger (smaller) representable value; the same code at the top (bottom).
    virtual std::uint16_t NextRaw(std::uint16_t raw) const = 0;
    virtual std::uint32_t NextRaw(std::uint32_t raw) const;
    virtual std::uint16_t PrevRaw(std::uint16_t raw) const = 0;
    virtual std::uint32_t PrevRaw(std::uint32_t raw) const;
    virtual std::int32_t RawToFixed(std::uint16_t raw) const = 0;
    virtual std::int32_t RawToFixed(std::uint32_t raw) const;
    // Encodings keep the low 16 bits of their result; out-of-range input is not rejected.
    virtual std::uint16_t FixedToRaw(std::int32_t fixed) const = 0;
    virtual std::uint32_t FixedToRaw32(std::int32_t fixed) const;
    // The value in the type's unit (GetUnit). No-data codes are not tested: callers test IsNoData.
    virtual double RawToDouble(std::uint16_t raw) const = 0;
    virtual double RawToDouble(std::uint32_t raw) const;
    virtual std::uint16_t DoubleToRaw(double value) const = 0;
    virtual std::uint32_t DoubleToRaw32(double value) const;
    // Display text: "----" for a no-data code, else the number, then " " and the unit when
    // `withUnit` is set. `out` is replaced.
    virtual void RawToText(std::uint16_t raw, bool withUnit, QString& out) const = 0;
    virtual void RawToText(std::uint32_t raw, bool withUnit, QString& out) const;
    // The number alone, with no unit and no no-data test.
    virtual void RawToNumberText(std::uint16_t raw, QString& out) const = 0;
    virtual void RawToNumberTextA(std::uint16_t raw, std::string& out) const = 0;
    // The value rounded to display precision (about four significant digits where the type
    // rounds at all); the 32-bit form does not round. Does not allocate.
    virtual double RawToRoundedDouble(std::uint16_t raw) const;
    virtual double RawToRoundedDouble(std::uint32_t raw) const;
    virtual QString GetUnit() const = 0;

    // Conversions of a stored sample for paths that must never throw (drawing, iteration).
    // `raw` holds the sample's code, read little-endian from `width` bytes. A 4-byte code goes
    // through the 32-bit forms; a 1- or 2-byte code through the 16-bit forms, except for a type
    // whose codes are 32 bits wide, for which it cannot be converted. A code that cannot be
    // converted reads as no data, and its values as VnGraphFileLib::NoValueMarker.
    bool SampleIsNoData(std::uint32_t raw, unsigned width) const noexcept;
    double SampleToDouble(std::uint32_t raw, unsigned width) const noexcept;
    double SampleToRoundedDouble(std::uint32_t raw, unsigned width) const noexcept;
    // NoValueMarker for a no-data code, else SampleToDouble.
    double SampleToCheckedDouble(std::uint32_t raw, unsigned width) const noexcept;

    // Batch forms for runs of stored samples: `codes` holds out.size() samples of `width` bytes
    // each, little-endian, and out[k] becomes the value of sample k, bit for bit what the
    // one-sample form gives. The form is chosen once per run. 1- and 2-byte codes are looked up
    // in tables of this type's values of all 16-bit codes (filled 256 codes at a time on first
    // use), so their runs cost no virtual call per sample; 4-byte codes go through the 32-bit
    // forms one by one. Throws only std::bad_alloc.
    void SamplesToRoundedDoubles(const std::uint8_t* codes, unsigned width, std::span<double> out) const;
    void SamplesToCheckedDoubles(const std::uint8_t* codes, unsigned width, std::span<double> out) const;

protected:
    VnChTypeBase() = default;
    VnChTypeBase(const VnChTypeBase&) = delete;
    VnChTypeBase& operator=(const VnChTypeBase&) = delete;

    // The display text of most types: "----" for a no-data code; otherwise RawToNumberText,
    // then " " and GetUnit when `withUnit` is set.
    void FrameText(std::uint16_t raw, bool withUnit, QString& out) const;
    // "----" for a no-data code; otherwise the fixed value placed by `digits` (PlaceDigits).
    void PlacedText(std::uint16_t raw, bool withUnit, const DigitPlacementTable& digits,
                    QString& out) const;

private:
    enum class SampleForm { Narrow, Wide, None };
    SampleForm FormOf(unsigned width) const noexcept;

    // The values of the 65536 16-bit codes under one conversion, in pages of 256 codes. A page is
    // published whole; two threads that fill the same page at once fill it alike, and one page
    // is kept.
    class CodePages
    {
    public:
        CodePages() = default;
        CodePages(const CodePages&) = delete;
        CodePages& operator=(const CodePages&) = delete;
        ~CodePages();

        // The page of `code`'s values: the first value is that of code & 0xFF00.
        template <typename Convert>
        const double* PageOf(std::uint16_t code, Convert convert) const
        {
            const double* page = pages_[code >> 8].load(std::memory_order_acquire);
            return page != nullptr ? page : Fill(code >> 8, convert);
        }

    private:
        template <typename Convert>
        const double* Fill(unsigned page, Convert convert) const;

        mutable std::array<std::atomic<const double*>, 256> pages_{};
    };

    template <typename Convert>
    void Samples(const std::uint8_t* codes, unsigned width, std::span<double> out,
                 const CodePages& table, Convert convert) const;

    CodePages roundedDoubles_;
    CodePages checkedDoubles_;
};

// Fixed-point texts: "-" for a negative value, then the magnitude split by 10^decimals into
// "<quotient>.<remainder padded to decimals digits>". Decimals outside 1..9 throw SeriousError
// "illegal value.". `out` is replaced.
void FixedToText(std::int32_t fixed, QString& out, int decimals);
void FixedToTextA(std::int32_t fixed, std::string& out, int decimals);

} // namespace varnel::detail
