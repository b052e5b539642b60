/*
 * Checks how channel types turn 16-bit raw codes into display text, number text and rounded
 * doubles. GetChType maps a type code to a VnChTypeBase, and each table of rows here drives one of
 * its methods: RawToText, RawToNumberText and RawToNumberTextA, or RawToRoundedDouble. The
 * lower-level helpers are also called directly, so that values no raw code can produce are covered
 * too. PlaceDigits takes a DigitPlacementTable, RoundForDisplay takes a span of RoundingBand, and
 * FixedToText and FixedToTextA format a fixed-point integer. The last tests pin the exact message,
 * file, line and detail of the SeriousError that FixedToText throws when the decimal count is out
 * of range.
 */
#include "core/filelib/VnChType.h"
#include "core/filelib/VnChTypeFormat.h"
#include "core/filelib/VnChTypeSeriousError.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace Qt::StringLiterals;
using namespace varnel::detail;

namespace {

// One expectation for RawToText: a type code, a raw value, and the text with and without the unit;
// both texts are "----" where the type treats the raw value as no data.
struct TextRow {
    std::uint32_t code;
    std::uint16_t raw;
    QString withUnit;
    QString withoutUnit;
};

// Code 13 shows one decimal and a sign, 1250 giving 25.0 and 999 giving -0.1, while code 14 turns
// the same raw 1250 into 77.0. Codes 208 and 209 print the same raw 1555 as a whole number and
// with one decimal. Codes 0 and 999 print the raw value as a plain unsigned number with no unit
// and no no-data text, so 0xEEEE becomes 61166.
const TextRow TextRows[] = {
    {13, 1250, u"25.0 \u00B0C"_s, u"25.0"_s},
    {13, 999, u"-0.1 \u00B0C"_s, u"-0.1"_s},
    {13, 0xEEEE, u"----"_s, u"----"_s},
    {14, 1250, u"77.0 \u00B0F"_s, u"77.0"_s},
    {208, 1555, u"55 %"_s, u"55"_s},
    {208, 985, u"-2 %"_s, u"-2"_s},  // floor of -1.5 while the value is -1.0
    {209, 1555, u"55.5 %"_s, u"55.5"_s},
    {65, 10132, u"1013.2 hPa"_s, u"1013.2"_s},
    {67, 0, u"500.00 hPa"_s, u"500.00"_s},
    {67, 0xEEE0, u"1111.52 hPa"_s, u"1111.52"_s},
    {67, 0xEEEE, u"----"_s, u"----"_s},
    {77, 1234, u"1234 pulse"_s, u"1234"_s},
    {77, 0xF000, u"----"_s, u"----"_s},
    {352, 12, u"12 pulse"_s, u"12"_s},
    {352, 0x8000, u"----"_s, u"----"_s},
    {384, 0x4001, u"-1 mV"_s, u"-1"_s},
    {384, 0x3FFF, u"16383 mV"_s, u"16383"_s},
    {384, 0x8000, u"----"_s, u"----"_s},
    {1001, 1234, u"1234"_s, u"1234"_s},
    {1001, 0xF000, u"----"_s, u"----"_s},
    {66, 0x0190, u"400 ppm"_s, u"400"_s},
    {66, 0x8FFF, u"-1 ppm"_s, u"-1"_s},
    {66, 0xF00F, u"----"_s, u"----"_s},
    {154, 5, u"0.5 dB"_s, u"0.5"_s},
    {154, 0x8FFB, u"-0.5 dB"_s, u"-0.5"_s},
    {154, 0xF000, u"----"_s, u"----"_s},
    {0, 5, u"5"_s, u"5"_s},
    {999, 0xEEEE, u"61166"_s, u"61166"_s},
};

TEST(ChTypeText, DisplayTextWithAndWithoutUnit)
{
    for (const auto& row : TextRows) {
        SCOPED_TRACE(testing::Message() << row.code << " raw 0x" << std::hex << row.raw);
        const VnChTypeBase& type = GetChType(row.code);
        // Starting from "old" proves that RawToText replaces the text rather than appending to it.
        QString text = u"old"_s;
        type.RawToText(row.raw, true, text);
        EXPECT_EQ(text, row.withUnit);
        type.RawToText(row.raw, false, text);
        EXPECT_EQ(text, row.withoutUnit);
        // Only the low 16 bits may count: 0xFFFF0000 | 1250 must still read as "25.0 °C" for code
        // 13.
        type.RawToText(std::uint32_t{0xFFFF0000u | row.raw}, true, text);
        EXPECT_EQ(text, row.withUnit);
    }
}

// Expected RawToNumberText result, the bare number without unit.
struct NumberRow {
    std::uint32_t code;
    std::uint16_t raw;
    QString number;
};

// The number text never shows "----", so code 77 prints 0xF000 as 61440. The 0x1FFF rows are 4095
// << 1 = 8190 by the rule beside ByDigits, and they show the decimal count per type: 81.90, 8.190,
// 8190 and 0.008190 for codes 73, 85, 329 and 341. Code 384 prints 0x4001 as -0.001 here but as
// "-1 mV" in RawToText.
const NumberRow NumberRows[] = {
    {13, 1250, u"25.0"_s},
    {13, 0xEEEE, u"-537.0"_s},  // no no-data test
    {14, 1250, u"77.0"_s},
    {208, 1555, u"55"_s},
    {209, 1555, u"55.5"_s},
    {65, 10132, u"1013.2"_s},
    {67, 0xEEE0, u"1111.52"_s},
    {73, 0x1FFF, u"81.90"_s},
    {85, 0x1FFF, u"8.190"_s},
    {329, 0x1FFF, u"8190"_s},
    {341, 0x1FFF, u"0.008190"_s},
    {77, 0xF000, u"61440"_s},
    {352, 12, u"12"_s},
    {384, 0x4001, u"-0.001"_s},
    {1001, 1234, u"1234"_s},
    {66, 0x8FFF, u"-1"_s},
    {129, 0x8FFB, u"-0.05"_s},
    {146, 5, u"0.5"_s},
    {154, 5, u"0.5"_s},
    {0, 0xFFFF, u"65535"_s},
};

TEST(ChTypeText, NumberTextWideAndNarrow)
{
    for (const auto& row : NumberRows) {
        SCOPED_TRACE(testing::Message() << row.code << " raw 0x" << std::hex << row.raw);
        const VnChTypeBase& type = GetChType(row.code);
        // Both outputs start non-empty, so each call must overwrite them.
        QString wide = u"old"_s;
        std::string narrow = "old";
        type.RawToNumberText(row.raw, wide);
        type.RawToNumberTextA(row.raw, narrow);
        EXPECT_EQ(wide, row.number);
        // Every expected number is ASCII, so toStdString must match the narrow form byte for byte.
        EXPECT_EQ(narrow, row.number.toStdString());
    }
}

// Raw codes whose fixed values have 1 to 9 digits, by exponent code: 5, 42, 123, 1234,
// 3087 << 2 = 12348, 1929 << 6 = 123456, 2411 << 9 = 1234432, 3014 << 12 = 12345344 and
// 4095 << 15 = 134184960.
constexpr std::uint16_t ByDigits[] = {5, 42, 123, 1234, 0x2C0F, 0x6789, 0x996B, 0xCBC6, 0xFFFF};

// Types that stop short of 9 digits leave the later texts empty, and the first empty text ends the
// inner loop.
struct DigitRow {
    std::uint32_t code;
    QString texts[9];  // with the unit, for fixed values of 1 to 9 digits (ByDigits)
};

// Code 73 keeps two decimals up to 4 digits and then drops digits instead of rounding them. So
// 12348 shows as 123.4 lx, 123456 as 1234 lx and 1234432 as 12.34 klx. The 9-digit value 134184960
// is printed whole. Code 329 prints up to 4 digits whole and then moves to klxh and Mlxh.
const DigitRow DigitRows[] = {
    {73, {u"0.05 lx"_s, u"0.42 lx"_s, u"1.23 lx"_s, u"12.34 lx"_s, u"123.4 lx"_s, u"1234 lx"_s,
          u"12.34 klx"_s, u"123.4 klx"_s, u"134184960 lx"_s}},
    {85, {u"0.005 mW/cm2"_s, u"0.042 mW/cm2"_s, u"0.123 mW/cm2"_s, u"1.234 mW/cm2"_s,
          u"12.34 mW/cm2"_s, u"123.4 mW/cm2"_s, u"1234 mW/cm2"_s, u"12.34 W/cm2"_s, u"13418 W/cm2"_s}},
    {341, {u"0.005 mW/cm2h"_s, u"0.042 mW/cm2h"_s, u"0.123 mW/cm2h"_s, u"1.234 mW/cm2h"_s,
           u"12.34 mW/cm2h"_s, u"123.4 mW/cm2h"_s, u"1234 mW/cm2h"_s, u"12.34 W/cm2h"_s,
           u"13418 W/cm2h"_s}},
    {329, {u"5 lxh"_s, u"42 lxh"_s, u"123 lxh"_s, u"1234 lxh"_s, u"12.34 klxh"_s, u"123.4 klxh"_s,
           u"1234 klxh"_s, u"12.34 Mlxh"_s, u"134184960 lxh"_s}},
    // Signed exponent codes reach 6 digits at most.
    {129, {u"0.05 mA"_s, u"0.42 mA"_s, u"1.23 mA"_s, u"12.34 mA"_s, u"123.4 mA"_s, u"1.234 A"_s}},
    {146, {u"0.5 mV"_s, u"4.2 mV"_s, u"12.3 mV"_s, u"123.4 mV"_s, u"1.234 V"_s, u"12.34 V"_s}},
};

TEST(ChTypeText, DigitPlacementByNumberOfDigits)
{
    for (const auto& row : DigitRows) {
        const VnChTypeBase& type = GetChType(row.code);
        // Stops at 9 or at the first empty text, which ends the signed rows after 6.
        for (int n = 0; n < 9 && !row.texts[n].isEmpty(); ++n) {
            SCOPED_TRACE(testing::Message() << row.code << ", " << n + 1 << " digits");
            QString text;
            // ByDigits[n] is the raw code whose fixed value has n + 1 digits.
            type.RawToText(ByDigits[n], true, text);
            EXPECT_EQ(text, row.texts[n]);
            type.RawToText(ByDigits[n], false, text);
            // The text without the unit must equal everything before the first space of the text
            // with it.
            EXPECT_EQ(text, row.texts[n].section(u' ', 0, 0));
        }
    }
}

TEST(ChTypeText, DigitPlacementMarksNoDataAndSigns)
{
    QString text;
    // 0xEEEE is the no-data code for codes 73 and 85, with or without the unit; for the signed
    // code 129 the marker is 0xF000.
    GetChType(73).RawToText(std::uint16_t{0xEEEE}, true, text);
    EXPECT_EQ(text, u"----"_s);
    GetChType(85).RawToText(std::uint16_t{0xEEEE}, false, text);
    EXPECT_EQ(text, u"----"_s);
    GetChType(129).RawToText(std::uint16_t{0xF000}, true, text);
    EXPECT_EQ(text, u"----"_s);
    // The cumulative types have no no-data code: 0xEEEE is 3822 << 14 = 62619648.
    GetChType(329).RawToText(std::uint16_t{0xEEEE}, true, text);
    EXPECT_EQ(text, u"62.61 Mlxh"_s);
    GetChType(341).RawToText(std::uint16_t{0xEEEE}, true, text);
    EXPECT_EQ(text, u"62.61 W/cm2h"_s);
    // -12348 is 0xA3F1; the sign stands in front of the placed digits.
    GetChType(129).RawToText(std::uint16_t{0x8FFB}, true, text);
    EXPECT_EQ(text, u"-0.05 mA"_s);
    GetChType(129).RawToText(std::uint16_t{0xA3F1}, true, text);
    EXPECT_EQ(text, u"-123.4 mA"_s);
    GetChType(146).RawToText(std::uint16_t{0xA3F1}, true, text);
    EXPECT_EQ(text, u"-1.234 V"_s);
}

TEST(ChTypeText, DigitPlacementOfValuesNoCodeReaches)
{
    struct Row {
        const DigitPlacementTable& table;
        std::int32_t fixed;
        QString withUnit;
    };
    // These fixed values skip raw decoding. When no table entry fits, PlaceDigits writes the plain
    // integer and a space but no unit, as 1234567 and INT32_MIN show. Zero takes the smallest
    // placement, "0.00 lx".
    const Row rows[] = {
        {IlluminanceDigits, 1234567, u"12.34 klx"_s},
        {Voltage100MicroVDigits, 12345, u"1.234 V"_s},
        {Current10MicroADigits, -5, u"-0.05 mA"_s},
        {Current10MicroADigits, 1234567, u"1234567 "_s},  // no unit, the space stays
        {Current10MicroADigits, -12345678, u"-12345678 "_s},
        {Current10MicroADigits, 123456789, u"123456789 "_s},
        {Voltage100MicroVDigits, 1234567, u"1234567 "_s},
        {Voltage100MicroVDigits, 12345678, u"12345678 "_s},
        {Voltage100MicroVDigits, INT32_MIN, u"-2147483648 "_s},
        {IlluminanceDigits, 0, u"0.00 lx"_s},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fixed);
        QString text;
        PlaceDigits(row.table, row.fixed, true, text);
        EXPECT_EQ(text, row.withUnit);
        PlaceDigits(row.table, row.fixed, false, text);
        // For the rows without a unit, section also drops the trailing space, leaving the bare
        // integer.
        EXPECT_EQ(text, row.withUnit.section(u' ', 0, 0));
    }
}

// Expected RawToRoundedDouble result, compared with EXPECT_EQ, so the rounding must give exactly
// the literal double.
struct RoundRow {
    std::uint32_t code;
    std::uint16_t raw;
    double rounded;
};

const RoundRow RoundRows[] = {
    {73, 0xDA4D, 216000.0},  // 216023.04 > 100000: step 100
    {73, 0x996B, 12340.0},   // 12344.32 > 10000: step 10
    {73, 0x6789, 1234.0},    // 1234.56 > 1000: step 1
    {73, 0x2C0F, 123.4},     // 123.48 > 100: 1 decimal
    {73, 1234, 12.34},       // unchanged
    {85, 0x996B, 1234.0},    // 1234.432
    {85, 0x6789, 123.4},     // 123.456
    {85, 0x2C0F, 12.34},     // 12.348
    {85, 1234, 1.234},
    {146, 0x2C0F, 1234.0},   // 1234.8
    {146, 0xA3F1, -1234.8},  // negative values stay below every threshold
    {154, 0x2C0F, 1234.0},
    {154, 5, 0.5},
    {329, 0xFFFF, 134180000.0},  // 134184960 > 10000000: step 10000
    {329, 0xCBC6, 12340000.0},   // 12345344
    {329, 0x996B, 1234000.0},    // 1234432 > 1000000: step 1000
    {329, 0x6789, 123400.0},     // 123456 > 100000: step 100
    {329, 0x2C0F, 12340.0},      // 12348 > 10000: step 10
    {329, 1234, 1234.0},
    {329, 999, 999.0},
    {341, 0xFFFF, 134.1},    // 134.18496 > 100: 1 decimal
    {341, 0xCBC6, 12.34},    // 12.345344 > 10: 2 decimals
    {341, 0x996B, 1.234432},
    // No rounding: the value as the type gives it.
    {13, 1250, 25.0},
    {14, 1250, 77.0},
    {208, 1555, 55.0},  // whole percent
    {209, 1555, 55.5},
    {65, 10132, 1013.2},
    {67, 0xEEE0, 1111.52},
    {77, 0xEFFF, 61439.0},
    {352, 0x3FFF, 16383.0},
    {384, 0x7FFF, -16.383},
    {1001, 1234, 1234.0},
    {129, 0x6789, 1234.56},
    {66, 0x7FFF, 524160.0},
    {0, 0xFFFF, 65535.0},
};

TEST(ChTypeRounding, RoundedValuesByBand)
{
    for (const auto& row : RoundRows) {
        SCOPED_TRACE(testing::Message() << row.code << " raw 0x" << std::hex << row.raw);
        EXPECT_EQ(GetChType(row.code).RawToRoundedDouble(row.raw), row.rounded);
    }
}

TEST(ChTypeRounding, BandsOfValuesNoCodeReaches)
{
    struct Row {
        std::span<const RoundingBand> bands;
        double value;
        double rounded;
    };
    // The thresholds are strict, so 100.0 and 10.0 stay as they are. Values below the lowest band,
    // such as 99.999 and 9.87654, are returned unchanged. Per the row comment, 12.3491 in
    // hundredths is 1234.91; adding 0.1 gives 1235.01, truncated to 1235, which is 12.35. By the
    // same steps 12.345 gives 1234.6, truncated to 1234, which is 12.34.
    const Row rows[] = {
        {IlluminanceRounding, 123456.78, 123400.0},
        {IlluminanceRounding, 150.26, 150.2},
        {IlluminanceRounding, 100.0, 100.0},
        {IlluminanceRounding, 99.999, 99.999},
        {FourDigitRounding, 12.345, 12.34},
        {FourDigitRounding, 12.3491, 12.35},  // the 0.1 added before truncation
        {FourDigitRounding, 10.0, 10.0},
        {FourDigitRounding, 9.87654, 9.87654},
        {UvIntensityCumulativeRounding, 12345678.0, 12340000.0},
        {UvIntensityCumulativeRounding, 1234567.0, 1234000.0},
        {UvIntensityCumulativeRounding, 123456.0, 123400.0},
        {UvIntensityCumulativeRounding, 12345.6, 12340.0},
        {UvIntensityCumulativeRounding, 1234.5, 1234.0},
        {UvIntensityCumulativeRounding, 123.45, 123.4},
        {UvIntensityCumulativeRounding, 12.345, 12.34},
        {UvIntensityCumulativeRounding, 1.2345, 1.2345},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(RoundForDisplay(row.bands, row.value), row.rounded);
    }
}

TEST(ChTypeFixedText, DecimalsOneToNine)
{
    struct Row {
        std::int32_t fixed;
        int decimals;
        const char* text;
    };
    // The integer is scaled by 10 to the power of the decimals, with zeros padded and the sign in
    // front. So 7 with 2 decimals is 0.07, 250 with 4 is 0.0250, and INT32_MIN with 2 is printed
    // in full as -21474836.48.
    const Row rows[] = {
        {-5, 1, "-0.5"},      {7, 2, "0.07"},          {123456, 3, "123.456"},
        {0, 1, "0.0"},        {5, 9, "0.000000005"},   {-1234567891, 9, "-1.234567891"},
        {250, 4, "0.0250"},   {1, 5, "0.00001"},       {1000000, 6, "1.000000"},
        {12, 7, "0.0000012"}, {123456789, 8, "1.23456789"},
        {INT32_MIN, 2, "-21474836.48"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.fixed << ", " << row.decimals);
        QString wide = u"old"_s;
        std::string narrow = "old";
        FixedToText(row.fixed, wide, row.decimals);
        FixedToTextA(row.fixed, narrow, row.decimals);
        EXPECT_EQ(wide, QString::fromLatin1(row.text));
        EXPECT_EQ(narrow, row.text);
    }
}

TEST(ChTypeFixedText, OtherDecimalsThrowIllegalValue)
{
    // Only 1 to 9 decimals are accepted; 0, 10 and -1 must each throw from both the wide and the
    // narrow function.
    for (int decimals : {0, 10, -1}) {
        SCOPED_TRACE(decimals);
        QString wide;
        std::string narrow;
        try {
            FixedToText(5, wide, decimals);
            ADD_FAILURE() << "no exception";
        } catch (const SeriousError& e) {
            // The two functions report different line values, 289 and 252, under the same file
            // path, so each is pinned separately.
            EXPECT_STREQ(e.what(), "serious error:Common\\Library\\VnChType(289) illegal value.");
            EXPECT_EQ(e.line, 289);
            EXPECT_EQ(e.detail, "illegal value.");
        }
        try {
            FixedToTextA(5, narrow, decimals);
            ADD_FAILURE() << "no exception";
        } catch (const SeriousError& e) {
            EXPECT_STREQ(e.what(), "serious error:Common\\Library\\VnChType(252) illegal value.");
            EXPECT_EQ(e.line, 252);
        }
    }
}

TEST(ChTypeSeriousError, MessageFieldsAndCopy)
{
    const SeriousError plain("a\\b", 7, "");
    // With an empty detail, the message ends at the closing parenthesis and has no trailing space.
    EXPECT_STREQ(plain.what(), "serious error:a\\b(7)");
    // ChTypeSourcePath is the file string the library uses, the same one that appears in the
    // FixedToText messages.
    const SeriousError withDetail(ChTypeSourcePath, 663, "使用禁止");
    const SeriousError copy = withDetail;
    EXPECT_STREQ(copy.what(), "serious error:Common\\Library\\VnChType(663) 使用禁止");
    EXPECT_EQ(copy.file, "Common\\Library\\VnChType");
    EXPECT_EQ(copy.line, 663);
    EXPECT_EQ(copy.detail, "使用禁止");
    // What the copy gives through the std::runtime_error base must equal the original's message.
    const std::runtime_error& base = copy;
    EXPECT_STREQ(base.what(), withDetail.what());
}

} // namespace
