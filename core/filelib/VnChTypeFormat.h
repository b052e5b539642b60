#pragma once

#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>

// Number conversions and display rules shared by the channel types.
namespace varnel::detail {

// The display text of a no-data sample.
inline constexpr char16_t NoDataText[] = u"----";

// A double that holds an integral value as a 32-bit integer. A value outside the 32-bit range
// (or NaN) gives INT32_MIN, as the processor's own conversion does.
inline std::int32_t IntegralToInt32(double v)
{
    if (!(v >= -2147483648.0 && v < 2147483648.0))
        return INT32_MIN;
    return static_cast<std::int32_t>(v);
}

inline std::int32_t FloorToInt32(double v) { return IntegralToInt32(std::floor(v)); }
inline std::int32_t TruncToInt32(double v) { return IntegralToInt32(std::trunc(v)); }

// "%d" of `fixed` when `decimals` is 0, else FixedToText with those decimals. `out` is replaced.
void NumberText(std::int32_t fixed, int decimals, QString& out);
void NumberTextA(std::int32_t fixed, int decimals, std::string& out);

// One row of a digit placement. The number part is built from D, the decimal digits of the
// fixed value's magnitude: `lead` is put in front of D, or "." is inserted after the first
// `pointAfter` digits; then the text is cut to its first `keep` characters (never rounded).
struct DigitPlacement {
    const char16_t* lead = nullptr;  // null = nothing in front
    int pointAfter = 0;              // 0 = no point inserted
    int keep = 0;                    // 0 = the whole text
    const char16_t* unit = u"";      // what follows " " when the unit is asked for (prefix and unit)
};

// The rows for D of 1 to 8 digits, then the row for 9 digits or more.
struct DigitPlacementTable {
    std::array<DigitPlacement, 9> rows;
    int finalKeep = 0;    // after the row, a text of at least this many characters is cut to it; 0 = never
    bool minus = false;   // "-" in front of a negative value
};

// Number part of the table's row for `fixed`, then " " and the row's unit when `withUnit` is
// set (an empty unit still leaves the space). `out` is replaced.
void PlaceDigits(const DigitPlacementTable& table, std::int32_t fixed, bool withUnit, QString& out);

// Hundredths of a lux.
inline constexpr DigitPlacementTable IlluminanceDigits{{{
    {u"0.0", 0, 0, u"lx"},
    {u"0.", 0, 0, u"lx"},
    {nullptr, 1, 0, u"lx"},
    {nullptr, 2, 5, u"lx"},
    {nullptr, 3, 5, u"lx"},
    {nullptr, 0, 4, u"lx"},
    {nullptr, 2, 5, u"klx"},
    {nullptr, 3, 5, u"klx"},
    {nullptr, 0, 0, u"lx"},
}}};

// The UV types' placement, in milli-units up to seven digits: `milli` and `whole` are the unit
// with and without its prefix.
constexpr DigitPlacementTable UvDigits(const char16_t* milli, const char16_t* whole)
{
    return {{{
        {u"0.00", 0, 0, milli},
        {u"0.0", 0, 0, milli},
        {u"0.", 0, 0, milli},
        {nullptr, 1, 0, milli},
        {nullptr, 2, 5, milli},
        {nullptr, 3, 5, milli},
        {nullptr, 0, 4, milli},
        {nullptr, 2, 5, whole},
        {nullptr, 0, 0, whole},
    }}, 5};
}

inline constexpr DigitPlacementTable UvIntensityDigits = UvDigits(u"mW/cm2", u"W/cm2");
inline constexpr DigitPlacementTable UvIntensityCumulativeDigits = UvDigits(u"mW/cm2h", u"W/cm2h");

inline constexpr DigitPlacementTable IlluminanceCumulativeDigits{{{
    {nullptr, 0, 0, u"lxh"},
    {nullptr, 0, 0, u"lxh"},
    {nullptr, 0, 0, u"lxh"},
    {nullptr, 0, 0, u"lxh"},
    {nullptr, 2, 5, u"klxh"},
    {nullptr, 3, 5, u"klxh"},
    {nullptr, 0, 4, u"klxh"},
    {nullptr, 2, 5, u"Mlxh"},
    {nullptr, 0, 0, u"lxh"},
}}};

// Tens of microamperes.
inline constexpr DigitPlacementTable Current10MicroADigits{{{
    {u"0.0", 0, 0, u"mA"},
    {u"0.", 0, 0, u"mA"},
    {nullptr, 1, 0, u"mA"},
    {nullptr, 2, 0, u"mA"},
    {nullptr, 3, 5, u"mA"},
    {nullptr, 1, 5, u"A"},
    {nullptr, 0, 0, u""},
    {nullptr, 0, 0, u""},
    {nullptr, 0, 0, u""},
}}, 0, true};

// Hundreds of microvolts.
inline constexpr DigitPlacementTable Voltage100MicroVDigits{{{
    {u"0.", 0, 0, u"mV"},
    {nullptr, 1, 0, u"mV"},
    {nullptr, 2, 0, u"mV"},
    {nullptr, 3, 0, u"mV"},
    {nullptr, 1, 5, u"V"},
    {nullptr, 2, 5, u"V"},
    {nullptr, 0, 0, u""},
    {nullptr, 0, 0, u""},
    {nullptr, 0, 0, u""},
}}, 0, true};

// One band of display rounding: a value strictly above `above` is rounded, with
// n = trunc(v / step + 0.1), to n x step when `step` is not 0, else, with
// n = trunc(v x 10^decimals + 0.1), to n / 10^decimals. The first band that matches applies;
// a value above none comes back unchanged.
struct RoundingBand {
    double above;
    double step;
    int decimals;
};

inline constexpr RoundingBand IlluminanceRounding[] = {
    {100000, 100, 0}, {10000, 10, 0}, {1000, 1, 0}, {100, 0, 1},
};

// UV intensity, 100 microvolts and 100 micro-decibels.
inline constexpr RoundingBand FourDigitRounding[] = {
    {1000, 1, 0}, {100, 0, 1}, {10, 0, 2},
};

inline constexpr RoundingBand IlluminanceCumulativeRounding[] = {
    {10000000, 10000, 0}, {1000000, 1000, 0}, {100000, 100, 0}, {10000, 10, 0}, {1000, 1, 0},
};

inline constexpr RoundingBand UvIntensityCumulativeRounding[] = {
    {10000000, 10000, 0}, {1000000, 1000, 0}, {100000, 100, 0}, {10000, 10, 0}, {1000, 1, 0},
    {100, 0, 1}, {10, 0, 2},
};

double RoundForDisplay(std::span<const RoundingBand> bands, double v);

// 10^n, exact for the decimals of every type.
constexpr double PowerOfTen(int n)
{
    double power = 1;
    for (int i = 0; i < n; ++i)
        power *= 10;
    return power;
}

// The constants of a type whose fixed value counts steps of 10^-decimals of its unit, from which
// VnChTypeScaled makes its values, texts and rounding.
struct ChTypeScale {
    int decimals = 0;                             // of the number text; 0 = "%d"
    const char16_t* unit = nullptr;               // GetUnit; null = no unit
    const DigitPlacementTable* digits = nullptr;  // places the display text; null = number text and unit
    std::span<const RoundingBand> rounding = {};  // display rounding; empty = none
};

inline constexpr ChTypeScale CelsiusScale{.decimals = 1, .unit = u"\u00B0C"};
inline constexpr ChTypeScale FahrenheitScale{.decimals = 1, .unit = u"\u00B0F"};
// Both humidity types: tenths of a percent.
inline constexpr ChTypeScale HumidityScale{.decimals = 1, .unit = u"%"};
inline constexpr ChTypeScale AtmosphericPressureScale{.decimals = 1, .unit = u"hPa"};
inline constexpr ChTypeScale AtmosphericPressureHScale{.decimals = 2, .unit = u"hPa"};
inline constexpr ChTypeScale IlluminanceScale{
    .decimals = 2, .unit = u"lx", .digits = &IlluminanceDigits, .rounding = IlluminanceRounding};
inline constexpr ChTypeScale UvIntensityScale{
    .decimals = 3, .unit = u"W/cm2", .digits = &UvIntensityDigits, .rounding = FourDigitRounding};
inline constexpr ChTypeScale IlluminanceCumulativeScale{.decimals = 0,
                                                        .unit = u"lxh",
                                                        .digits = &IlluminanceCumulativeDigits,
                                                        .rounding = IlluminanceCumulativeRounding};
inline constexpr ChTypeScale UvIntensityCumulativeScale{.decimals = 6,
                                                        .unit = u"W/cm2h",
                                                        .digits = &UvIntensityCumulativeDigits,
                                                        .rounding = UvIntensityCumulativeRounding};
// Both pulse counts.
inline constexpr ChTypeScale PulseScale{.decimals = 0, .unit = u"pulse"};
inline constexpr ChTypeScale VoltageMvp82Scale{.decimals = 3, .unit = u"V"};
inline constexpr ChTypeScale Hqn4Uint16Scale{.decimals = 0};
inline constexpr ChTypeScale Co2Scale{.decimals = 0, .unit = u"ppm"};
inline constexpr ChTypeScale Current10MicroAScale{
    .decimals = 2, .unit = u"mA", .digits = &Current10MicroADigits};
inline constexpr ChTypeScale Voltage100MicroVScale{
    .decimals = 1, .unit = u"mV", .digits = &Voltage100MicroVDigits, .rounding = FourDigitRounding};
inline constexpr ChTypeScale Lx100MicroDbScale{.decimals = 1, .unit = u"dB", .rounding = FourDigitRounding};

} // namespace varnel::detail
