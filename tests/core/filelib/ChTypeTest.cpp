/*
 * Tests the channel-type table behind GetChType: which VnChTypeBase subclass each numeric code
 * yields, and how each class converts between raw codes, fixed-point integers, doubles and no-data
 * marks. A lookup returns a reference to one shared instance per class, the same across codes and
 * threads, so the tests compare addresses. Each aspect is a table of rows checked under a
 * SCOPED_TRACE that names the row. Many rows also pass the raw code widened to 32 bits with junk
 * in the high half, so the 32-bit overloads must answer from the low 16 bits. The cumulative pulse
 * classes work only through their 32-bit forms, and the Sample functions take a byte width and are
 * expected never to throw.
 */
#include "core/filelib/Markers.h"
#include "core/filelib/VnChType.h"
#include "core/filelib/VnChTypeCELSIUS.h"
#include "core/filelib/VnChTypeFloatingPointNumberType0.h"
#include "core/filelib/VnChTypeILLUMINANCE.h"
#include "core/filelib/VnChTypeNull.h"
#include "core/filelib/VnChTypePrimitiveUINT16.h"
#include "core/filelib/VnChTypePrimitiveUINT32.h"
#include "core/filelib/VnChTypeSeriousError.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <thread>
#include <typeindex>
#include <vector>

using namespace Qt::StringLiterals;
using namespace varnel::detail;
using VnGraphFileLib::NoValueMarker;

namespace {

// These narrowing helpers pick the 16-bit or the 32-bit overload of the type methods.
std::uint16_t u16(unsigned v) { return static_cast<std::uint16_t>(v); }
std::uint32_t u32(std::uint64_t v) { return static_cast<std::uint32_t>(v); }

// One code paired with the dynamic class GetChType must return for it.
struct LookupRow {
    std::uint32_t code;
    std::type_index type;
};

// Several codes share one class. The codes with no class of their own (0, 12, 999, 1000, 1004 and
// all bits set) fall to VnChTypeNull.
const LookupRow LookupRows[] = {
    {13, typeid(VnChTypeCELSIUS)},
    {269, typeid(VnChTypeCELSIUS)},
    {14, typeid(VnChTypeFAHRENHEIT)},
    {65, typeid(VnChTypeATMOSPHERIC_PRESSURE)},
    {66, typeid(VnChTypeCO2)},
    {67, typeid(VnChTypeATMOSPHERIC_PRESSURE_H)},
    {73, typeid(VnChTypeILLUMINANCE)},
    {77, typeid(VnChTypePULSE_MKS808)},
    {78, typeid(VnChTypePULSE_MKS808)},
    {85, typeid(VnChTypeUV_INTENSITY)},
    {129, typeid(VnChTypeCURRENT_10_MICRO_A)},
    {146, typeid(VnChTypeVOLTAGE_100_MICRO_V)},
    {154, typeid(VnChTypeLX_100_MICRO_DB)},
    {208, typeid(VnChTypeHUMIDITY)},
    {464, typeid(VnChTypeHUMIDITY)},
    {209, typeid(VnChTypeHUMIDITY_H)},
    {465, typeid(VnChTypeHUMIDITY_H)},
    {329, typeid(VnChTypeILLUMINANCE_CUMULATIVE)},
    {333, typeid(VnChTypePULSE_MKS808_CUMULATIVE)},
    {334, typeid(VnChTypePULSE_MKS808_CUMULATIVE)},
    {589, typeid(VnChTypePULSE_MKS808_CUMULATIVE)},
    {590, typeid(VnChTypePULSE_MKS808_CUMULATIVE)},
    {341, typeid(VnChTypeUV_INTENSITY_CUMULATIVE)},
    {352, typeid(VnChTypePULSE_MVP82)},
    {384, typeid(VnChTypeVOLTAGE_MVP82)},
    {1001, typeid(VnChTypeHQN4_UINT16)},
    {1002, typeid(VnChTypeHQN4_UINT16)},
    {1003, typeid(VnChTypeHQN4_UINT16)},
    {0, typeid(VnChTypeNull)},
    {12, typeid(VnChTypeNull)},
    {999, typeid(VnChTypeNull)},
    {1000, typeid(VnChTypeNull)},
    {1004, typeid(VnChTypeNull)},
    {0xFFFFFFFF, typeid(VnChTypeNull)},
};

TEST(ChTypeLookup, EveryCodeGetsItsClassAndUnknownCodesGetNull)
{
    for (const auto& row : LookupRows) {
        SCOPED_TRACE(row.code);
        const VnChTypeBase& type = GetChType(row.code);
        EXPECT_EQ(std::type_index(typeid(type)), row.type);
        // Even VnChTypeNull reports IsValid, so an unknown code still gives a usable type object.
        EXPECT_TRUE(type.IsValid());
    }
}

TEST(ChTypeLookup, OneSharedInstancePerClassAcrossCodesAndThreads)
{
    // Codes that share a class share one object, and different classes have different objects.
    EXPECT_EQ(&GetChType(13), &GetChType(269));
    EXPECT_EQ(&GetChType(333), &GetChType(590));
    EXPECT_EQ(&GetChType(0), &GetChType(999));
    EXPECT_NE(&GetChType(13), &GetChType(14));

    std::vector<const VnChTypeBase*> expected;
    for (const auto& row : LookupRows)
        expected.push_back(&GetChType(row.code));
    // Eight threads look up every row at the same time. Each must see exactly the addresses of the
    // single-threaded pass, so concurrent first use must not create a second instance of any
    // class.
    std::vector<std::vector<const VnChTypeBase*>> seen(8);
    std::vector<std::thread> threads;
    for (auto& result : seen)
        threads.emplace_back([&result] {
            for (const auto& row : LookupRows)
                result.push_back(&GetChType(row.code));
        });
    for (auto& thread : threads)
        thread.join();
    for (const auto& result : seen)
        EXPECT_EQ(result, expected);
}

// Expectations for one code: element size in bytes, the no-data byte pattern, the raw range, the
// unit, and raw codes that must and must not count as no-data.
struct ClassRow {
    std::uint32_t code;
    unsigned size;
    std::vector<std::uint8_t> noDataBytes;
    std::uint16_t rawMin;
    std::uint16_t rawMax;
    QString unit;
    std::vector<std::uint16_t> noData;
    std::vector<std::uint16_t> data;
};

const std::vector<ClassRow>& ClassRows()
{
    // Several rows have rawMin above rawMax, for example 0xF93E to 31000 for code 13; the step
    // rows show that range running up through 0xFFFF and across 0. Codes 329 and 341 have no
    // no-data pattern. Code 0 has size 0, and every raw code is data.
    static const std::vector<ClassRow> rows = {
        {13, 2, {0xEE, 0xEE}, 0xF93E, 31000, u"\u00B0C"_s, {0xEEEE}, {0xEEED, 0xEEEF, 0xFFFF, 0}},
        {14, 2, {0xEE, 0xEE}, 0xF93E, 31000, u"\u00B0F"_s, {0xEEEE}, {0xEEED, 0}},
        {208, 2, {0xEE, 0xEE}, 0xF93E, 31000, u"%"_s, {0xEEEE}, {0xEEED}},
        {209, 2, {0xEE, 0xEE}, 0xF93E, 31000, u"%"_s, {0xEEEE}, {0xEEED}},
        {65, 2, {0xEE, 0xEE}, 0, 0xEEED, u"hPa"_s, {0xEEEE}, {0xEEED, 0xFFFF}},
        {67, 2, {0xEE, 0xEE}, 0, 0xEEE0, u"hPa"_s, {0xEEEE}, {0xEEE0}},
        {73, 2, {0xEE, 0xEE}, 0, 0xDA4D, u"lx"_s, {0xEEEE}, {0xEEED, 0xFFFF}},
        {85, 2, {0xEE, 0xEE}, 0, 0x99E7, u"W/cm2"_s, {0xEEEE}, {0xEEEF}},
        {329, 2, {}, 0, 0xFABE, u"lxh"_s, {}, {0xEEEE, 0xFFFF, 0}},
        {341, 2, {}, 0, 0xEEED, u"W/cm2h"_s, {}, {0xEEEE, 0xFFFF}},
        {77, 2, {0x02, 0xF0}, 0, 0xEFFF, u"pulse"_s, {0xF000, 0xF002, 0xFFFF}, {0xEFFF, 0}},
        {352, 2, {0xEE, 0xEE}, 0, 0x3FFF, u"pulse"_s, {0x8000, 0xEEEE, 0xFFFF}, {0x7FFF, 0x4000}},
        {384, 2, {0xEE, 0xEE}, 0x7FFF, 0x3FFF, u"V"_s, {0x8000, 0xFFFF}, {0x7FFF, 0x4001}},
        {1001, 2, {0xFF, 0xFF}, 0, 0xEFFF, QString(), {0xF000, 0xFFFF}, {0xEFFF}},
        {66, 2, {0x00, 0xF0}, 0xF000, 0x7FFF, u"ppm"_s, {0xF000, 0xF00F}, {0xEFFF, 0xF010, 0x8FFF}},
        {129, 2, {0x0F, 0xF0}, 0xF000, 0x7FFF, u"mA"_s, {0xF000, 0xF00F}, {0xF010}},
        {146, 2, {0x0F, 0xF0}, 0xF000, 0x7FFF, u"mV"_s, {0xF000, 0xF00F}, {0xF010}},
        {154, 2, {0x0F, 0xF0}, 0xF000, 0x7FFF, u"dB"_s, {0xF000, 0xF00F}, {0xF010}},
        {0, 0, {}, 0, 0xFFFF, QString(), {}, {0xEEEE, 0xFFFF, 0xF000}},
    };
    return rows;
}

TEST(ChTypeClasses, RawFormNoDataMarkRangeAndUnit)
{
    for (const auto& row : ClassRows()) {
        SCOPED_TRACE(row.code);
        const VnChTypeBase& type = GetChType(row.code);
        EXPECT_EQ(type.GetSize(), row.size);
        EXPECT_EQ(type.GetNoDataBytes(), row.noDataBytes);
        EXPECT_EQ(type.GetRawMin(), row.rawMin);
        EXPECT_EQ(type.GetRawMax(), row.rawMax);
        EXPECT_EQ(type.GetRawMin32(), row.rawMin);  // zero-extended, never sign-extended
        EXPECT_EQ(type.GetRawMax32(), row.rawMax);
        EXPECT_EQ(type.GetUnit(), row.unit);
        for (std::uint16_t raw : row.noData) {
            EXPECT_TRUE(type.IsNoData(raw)) << std::hex << raw;
            // No-data is judged on the low 16 bits only, so the high half 0xABCD must not change
            // the answer.
            EXPECT_TRUE(type.IsNoData(u32(0xABCD0000u | raw))) << std::hex << raw;
        }
        for (std::uint16_t raw : row.data) {
            EXPECT_FALSE(type.IsNoData(raw)) << std::hex << raw;
            EXPECT_FALSE(type.IsNoData(u32(raw)));
        }
        if (!row.noDataBytes.empty()) {
            // The no-data bytes are read low byte first. For code 77, {0x02, 0xF0} forms 0xF002,
            // which must itself count as no-data.
            EXPECT_TRUE(type.IsNoData(u16(row.noDataBytes[0] | row.noDataBytes[1] << 8)));
        }
    }
}

// A raw code paired with the fixed-point integer and the double it must decode to.
struct DecodeRow {
    std::uint32_t code;
    std::uint16_t raw;
    std::int32_t fixed;
    double value;
};

const DecodeRow DecodeRows[] = {
    {13, 1250, 250, 25.0},
    {13, 999, -1, -0.1},
    {13, 0xF93E, -2730, -273.0},
    {13, 31000, 30000, 3000.0},
    {269, 1250, 250, 25.0},
    {14, 1250, 770, 77.0},
    {14, 1000, 320, 32.0},
    {14, 0, -1480, -148.0},
    {208, 1555, 555, 55.0},
    {208, 985, -15, -1.0},
    {209, 1555, 555, 55.5},
    {464, 1555, 555, 55.0},
    {65, 10132, 10132, 1013.2},
    {67, 0, 50000, 500.0},
    {67, 0xEEE0, 111152, 1111.52},
    {73, 0x1FFF, 8190, 81.9},
    {73, 0xDA4D, 21602304, 216023.04},
    {85, 0x1FFF, 8190, 8.19},
    {329, 0x1FFF, 8190, 8190.0},
    {329, 0xEEEE, 62619648, 62619648.0},
    {341, 0x1FFF, 8190, 0.00819},
    {77, 1234, 1234, 1234.0},
    {352, 1234, 1234, 1234.0},
    {384, 0x4001, -1, -0.001},
    {384, 0x0001, 1, 0.001},
    {384, 0x3FFF, 16383, 16.383},
    {384, 0x7FFF, -16383, -16.383},
    {1001, 1234, 1234, 1234.0},
    {66, 0x8FFF, -1, -1.0},
    {66, 0x8001, -4095, -4095.0},
    {66, 0x8000, -4096, -4096.0},
    {66, 0x9800, -4096, -4096.0},
    {66, 0x1800, 4096, 4096.0},
    {66, 0x7FFF, 524160, 524160.0},
    {66, 0xF000, -524288, -524288.0},
    {129, 0x0005, 5, 0.05},
    {129, 0x8FFB, -5, -0.05},
    {146, 0x0005, 5, 0.5},
    {154, 0x0005, 5, 0.5},
    {0, 0xFFFF, 65535, 65535.0},
};

TEST(ChTypeClasses, RawToFixedAndValue)
{
    for (const auto& row : DecodeRows) {
        SCOPED_TRACE(testing::Message() << row.code << " raw 0x" << std::hex << row.raw);
        const VnChTypeBase& type = GetChType(row.code);
        EXPECT_EQ(type.RawToFixed(row.raw), row.fixed);
        EXPECT_EQ(type.RawToDouble(row.raw), row.value);
        // The 32-bit forms read the low 16 bits.
        EXPECT_EQ(type.RawToFixed(u32(0x12340000u | row.raw)), row.fixed);
        EXPECT_EQ(type.RawToDouble(u32(0x12340000u | row.raw)), row.value);
    }
}

struct EncodeRow {
    std::uint32_t code;
    std::int32_t fixed;
    std::uint16_t raw;
};

// Code 73 keeps 12 mantissa bits. So 4096 becomes exponent 1 with mantissa 0x800, 4097 drops its
// lowest bit and lands on the same code, and negative values give 0.
const EncodeRow EncodeRows[] = {
    {13, 250, 1250},
    {13, -2730, 0xF93E},
    {14, 770, 1250},
    {14, -1480, 0},
    {208, -15, 985},
    {209, 555, 1555},
    {65, 10132, 10132},
    {65, 70000, 4464},  // low 16 bits
    {67, 50000, 0},
    {67, 111152, 0xEEE0},
    {73, 8190, 0x1FFF},
    {73, 4096, 0x1800},
    {73, 4097, 0x1800},  // precision below the mantissa is dropped
    {73, -5, 0},
    {85, 8190, 0x1FFF},
    {329, 62619648, 0xEEEE},
    {341, -1, 0},
    {77, 70000, 4464},  // low 16 bits
    {352, 0x3FFF, 0x3FFF},
    {1001, -1, 0xFFFF},
    {384, -1, 0x4001},
    {384, 16383, 0x3FFF},
    {384, -16383, 0x7FFF},
    {384, 16384, 0},  // magnitude keeps 14 bits
    {66, -1, 0x8FFF},
    {66, -4095, 0x8001},
    {66, -4096, 0x9800},
    {66, 4095, 0x0FFF},
    {66, 524160, 0x7FFF},
    {66, 524288, 0xF000},  // needs exponent 8: encodes as the no-data code
    {66, -524288, 0xF000},
    {66, INT32_MIN, 0xF000},
    {129, -5, 0x8FFB},
    {146, 524160, 0x7FFF},
    {154, -4096, 0x9800},
    {0, -1, 0xFFFF},
};

TEST(ChTypeClasses, FixedToRaw)
{
    for (const auto& row : EncodeRows) {
        SCOPED_TRACE(testing::Message() << row.code << " fixed " << row.fixed);
        const VnChTypeBase& type = GetChType(row.code);
        EXPECT_EQ(type.FixedToRaw(row.fixed), row.raw);
        EXPECT_EQ(type.FixedToRaw32(row.fixed), row.raw);
    }
    // The too-large value for code 66 must encode to a code that the type itself reports as
    // no-data, rather than to a wrapped value.
    EXPECT_TRUE(GetChType(66).IsNoData(GetChType(66).FixedToRaw(524288)));
}

struct DoubleRow {
    std::uint32_t code;
    double value;
    std::uint16_t raw;
};

// Most classes round to the nearest code: 25.04 gives 1250 and 1233.95 gives 1234. Code 0
// truncates toward zero, so -1.5 becomes -1, which is 0xFFFF.
const DoubleRow DoubleRows[] = {
    {13, 25.04, 1250},
    {13, -0.1, 999},
    {14, 77.0, 1250},
    {208, 55.0, 1550},
    {209, 55.5, 1555},
    {65, 1013.2, 10132},
    {67, 500.0, 0},
    {67, 1111.52, 0xEEE0},
    {73, 81.9, 0x1FFF},
    {85, 8.19, 0x1FFF},
    {329, 8190.0, 0x1FFF},
    {341, 0.00819, 0x1FFF},
    {77, 1233.95, 1234},
    {352, 12.0, 12},
    {384, -0.001, 0x4001},
    {1001, 7.0, 7},
    {66, 400.0, 0x0190},
    {129, -0.05, 0x8FFB},
    {146, 0.5, 5},
    {154, 0.5, 5},
    {0, 65535.9, 0xFFFF},  // truncated toward zero
    {0, -1.5, 0xFFFF},
    {0, 1e12, 0},  // beyond 32 bits: INT32_MIN, low 16 bits
};

TEST(ChTypeClasses, DoubleToRaw)
{
    for (const auto& row : DoubleRows) {
        SCOPED_TRACE(testing::Message() << row.code << " value " << row.value);
        const VnChTypeBase& type = GetChType(row.code);
        EXPECT_EQ(type.DoubleToRaw(row.value), row.raw);
        EXPECT_EQ(type.DoubleToRaw32(row.value), row.raw);
    }
}

// A raw code paired with the codes that NextRaw and PrevRaw must give, one value up and one value
// down.
struct StepRow {
    std::uint32_t code;
    std::uint16_t raw;
    std::uint16_t next;
    std::uint16_t prev;
};

// At the ends of a range a step stays put, for example 31000 and 0xF93E for code 13, while code 0
// wraps between 0xFFFF and 0. Code 208 steps by 10. On the exponent codes, a step up from the
// largest mantissa goes to the next exponent's first normalised code, for example 0x1FFF to 0x2800
// for code 73.
const StepRow StepRows[] = {
    {13, 1250, 1251, 1249},
    {13, 31000, 31000, 30999},
    {13, 0xF93E, 0xF93F, 0xF93E},
    {13, 0xFFFF, 0x0000, 0xFFFE},
    {14, 1250, 1251, 1249},
    {14, 31000, 31000, 30999},
    {208, 1555, 1565, 1545},
    {208, 32760, 32760, 32750},
    {208, 0x8005, 0x800F, 0x8005},
    {209, 1555, 1556, 1554},
    {65, 0xEEED, 0xEEED, 0xEEEC},
    {65, 0, 1, 0},
    {67, 0xEEE0, 0xEEE0, 0xEEDF},
    {73, 0x1FFF, 0x2800, 0x1FFE},
    {73, 0x2800, 0x2801, 0x1FFF},
    {73, 0x0FFF, 0x1800, 0x0FFE},
    {73, 0xFFFF, 0xFFFF, 0xFFFE},
    {73, 0, 1, 0},
    {329, 0xF800, 0xF801, 0xEFFF},
    {77, 0xEFFF, 0xEFFF, 0xEFFE},
    {77, 0, 1, 0},
    {352, 0x3FFF, 0x3FFF, 0x3FFE},
    {1001, 0xEFFF, 0xEFFF, 0xEFFE},
    {384, 0x0000, 0x0001, 0x4001},
    {384, 0x4001, 0x0000, 0x4002},
    {384, 0x3FFF, 0x3FFF, 0x3FFE},
    {384, 0x7FFF, 0x7FFE, 0x7FFF},
    {66, 0x8FFF, 0x0000, 0x8FFE},
    {66, 0x0000, 0x0001, 0x8FFF},
    {66, 0x0FFF, 0x1800, 0x0FFE},
    {66, 0x1800, 0x1801, 0x0FFF},
    {66, 0x7FFF, 0x7FFF, 0x7FFE},
    {66, 0x8000, 0x8001, 0x97FF},
    {66, 0x9800, 0x8001, 0x97FF},
    {66, 0xF000, 0xF001, 0xF000},
    {0, 0xFFFF, 0x0000, 0xFFFE},
    {0, 0x0000, 0x0001, 0xFFFF},
};

TEST(ChTypeClasses, NextAndPrevRaw)
{
    for (const auto& row : StepRows) {
        SCOPED_TRACE(testing::Message() << row.code << " raw 0x" << std::hex << row.raw);
        const VnChTypeBase& type = GetChType(row.code);
        EXPECT_EQ(type.NextRaw(row.raw), row.next);
        EXPECT_EQ(type.PrevRaw(row.raw), row.prev);
        // The bit 0x00010000 must be ignored, and the 32-bit overload must return the same
        // neighbour as the 16-bit one.
        EXPECT_EQ(type.NextRaw(u32(0x00010000u | row.raw)), row.next);
        EXPECT_EQ(type.PrevRaw(u32(0x00010000u | row.raw)), row.prev);
    }
}

TEST(ChTypeClasses, VoltageStepsWalkEveryValueInOrder)
{
    // Starting at GetRawMin, 32766 NextRaw steps must visit -16383 up to 16382 in order, each
    // undone by PrevRaw, and end on GetRawMax, which is 16383.
    const VnChTypeBase& type = GetChType(384);
    std::uint16_t raw = type.GetRawMin();
    for (std::int32_t value = -16383; value < 16383; ++value) {
        ASSERT_EQ(type.RawToFixed(raw), value);
        const std::uint16_t next = type.NextRaw(raw);
        ASSERT_EQ(type.PrevRaw(next), raw) << value;
        raw = next;
    }
    EXPECT_EQ(raw, type.GetRawMax());
}

TEST(ChTypeClasses, NormalisedExponentCodesRoundTrip)
{
    for (std::uint32_t code : {73u, 66u}) {
        const VnChTypeBase& type = GetChType(code);
        // All 65536 codes are tried, but only normalised codes that are not no-data must survive
        // decoding and re-encoding unchanged. Codes can share a value, as 0x8000 and 0x9800 both
        // decode to -4096, and encoding gives only one of them.
        for (unsigned raw = 0; raw <= 0xFFFF; ++raw) {
            const unsigned exponent = (raw >> 12) & (code == 66 ? 7 : 15);
            const unsigned mantissa = raw & 0xFFF;
            const bool negative = code == 66 && (raw & 0x8000);
            const bool normalised = negative ? mantissa != 0 && (exponent == 0 || mantissa <= 0x800)
                                             : exponent == 0 || mantissa >= 0x800;
            if (!normalised || type.IsNoData(u16(raw)))
                continue;
            ASSERT_EQ(type.FixedToRaw(type.RawToFixed(u16(raw))), raw) << code << " 0x" << std::hex << raw;
        }
    }
}

TEST(ChTypeClasses, RoundedValueOfThe32BitFormIsNotRounded)
{
    const VnChTypeBase& type = GetChType(73);
    // The 16-bit overload rounds 216023.04 to 216000.0.
    EXPECT_EQ(type.RawToRoundedDouble(u16(0xDA4D)), 216000.0);
    EXPECT_EQ(type.RawToRoundedDouble(u32(0xDA4D)), 216023.04);
}

TEST(ChTypeCumulativePulse, AnswersThroughThe32BitForms)
{
    const VnChTypeBase& type = GetChType(333);
    // Code 333 is 4 bytes wide, has no no-data pattern, and treats every 32-bit code as data.
    EXPECT_EQ(type.GetSize(), 4u);
    EXPECT_TRUE(type.GetNoDataBytes().empty());
    EXPECT_EQ(type.GetUnit(), u"pulse"_s);
    EXPECT_EQ(type.GetRawMin32(), 0u);
    EXPECT_EQ(type.GetRawMax32(), 0xFFFFFFFFu);
    for (std::uint32_t raw : {0u, 1u, 0xEEEEEEEEu, 0xFFFFFFFFu})
        EXPECT_FALSE(type.IsNoData(raw));
    // Conversions read the 32-bit code as signed, so 0x80000000 gives INT32_MIN and 0xFFFFFFFF
    // gives -1.0. NextRaw and PrevRaw treat it as unsigned, stopping at 0xFFFFFFFF and at 0 and
    // carrying across 0xFFFF to 0x10000.
    EXPECT_EQ(type.RawToFixed(u32(0x80000000u)), INT32_MIN);
    EXPECT_EQ(type.RawToDouble(u32(0xFFFFFFFFu)), -1.0);
    EXPECT_EQ(type.RawToDouble(u32(70000)), 70000.0);
    EXPECT_EQ(type.RawToRoundedDouble(u32(0xFFFFFFFFu)), -1.0);
    EXPECT_EQ(type.FixedToRaw32(-1), 0xFFFFFFFFu);
    // 7.95 rounds to 8.
    EXPECT_EQ(type.DoubleToRaw32(7.95), 8u);
    EXPECT_EQ(type.DoubleToRaw32(70000.0), 70000u);
    EXPECT_EQ(type.NextRaw(u32(0xFFFFFFFFu)), 0xFFFFFFFFu);
    EXPECT_EQ(type.NextRaw(u32(0xFFFFu)), 0x10000u);
    EXPECT_EQ(type.PrevRaw(u32(0)), 0u);
    EXPECT_EQ(type.PrevRaw(u32(0x10000u)), 0xFFFFu);
}

TEST(ChTypeCumulativePulse, Every16BitOperationThrowsWithItsLine)
{
    const VnChTypeBase& type = GetChType(589);
    QString text;
    std::string narrow;
    // Each call is paired with the number its SeriousError must report in the line field.
    // RawToRoundedDouble shares RawToDouble's number, and the 32-bit RawToText shares the 16-bit
    // one's.
    const std::pair<int, std::function<void()>> cases[] = {
        {663, [&] { type.IsNoData(u16(0)); }},
        {669, [&] { type.GetRawMax(); }},
        {675, [&] { type.GetRawMin(); }},
        {681, [&] { type.NextRaw(u16(0)); }},
        {687, [&] { type.PrevRaw(u16(0)); }},
        {693, [&] { type.RawToFixed(u16(0)); }},
        {699, [&] { type.FixedToRaw(0); }},
        {705, [&] { type.RawToDouble(u16(0)); }},
        {711, [&] { type.DoubleToRaw(0.0); }},
        {716, [&] { type.RawToText(u16(0), true, text); }},
        {767, [&] { type.RawToNumberTextA(u16(0), narrow); }},
        {773, [&] { type.RawToNumberText(u16(0), text); }},
        {705, [&] { type.RawToRoundedDouble(u16(0)); }},
        {716, [&] { type.RawToText(u32(0), false, text); }},
    };
    for (const auto& [line, call] : cases) {
        SCOPED_TRACE(line);
        try {
            call();
            // Reaching this line means the call returned instead of throwing.
            ADD_FAILURE() << "no exception";
        } catch (const SeriousError& e) {
            EXPECT_EQ(e.line, line);
            EXPECT_EQ(e.file, "Common\\Library\\VnChType");
            EXPECT_EQ(e.detail, "使用禁止");
            EXPECT_EQ(std::string(e.what()),
                      "serious error:Common\\Library\\VnChType(" + std::to_string(line) + ") 使用禁止");
        }
    }
}

// A stored code and its byte width, with the no-data flag, value and rounded value the Sample
// functions must give.
struct SampleRow {
    std::uint32_t code;
    std::uint32_t raw;
    unsigned width;
    bool noData;
    double value;
    double rounded;
};

// A width the type cannot read gives no-data and NoValueMarker. That covers 1 or 2 bytes for the
// 32-bit type 333, 3 or 8 bytes for code 13, and 0 bytes for code 0. A no-data code of the right
// width still yields the type's own value, -537.0 for 0xEEEE in code 13. With width 2 code 73
// rounds, but with width 4 it does not.
const SampleRow SampleRows[] = {
    {333, 0xFFFFFFFF, 4, false, -1.0, -1.0},
    {590, 70000, 4, false, 70000.0, 70000.0},
    {333, 5, 2, true, NoValueMarker, NoValueMarker},  // a 16-bit code of a 32-bit type
    {333, 5, 1, true, NoValueMarker, NoValueMarker},
    {13, 1250, 2, false, 25.0, 25.0},
    {13, 0xEEEE, 2, true, -537.0, -537.0},  // values of a no-data code as the type gives them
    {73, 0xDA4D, 2, false, 216023.04, 216000.0},
    {73, 0xDA4D, 4, false, 216023.04, 216023.04},
    {329, 0x1234EEEE, 4, false, 62619648.0, 62619648.0},
    {13, 1250, 3, true, NoValueMarker, NoValueMarker},
    {13, 1250, 8, true, NoValueMarker, NoValueMarker},
    {0, 7, 1, false, 7.0, 7.0},
    {0, 7, 0, true, NoValueMarker, NoValueMarker},
};

TEST(ChTypeSamples, NeverThrowAndMarkWhatCannotBeConverted)
{
    for (const auto& row : SampleRows) {
        SCOPED_TRACE(testing::Message() << row.code << " raw 0x" << std::hex << row.raw << " width "
                                        << std::dec << row.width);
        const VnChTypeBase& type = GetChType(row.code);
        EXPECT_EQ(type.SampleIsNoData(row.raw, row.width), row.noData);
        EXPECT_EQ(type.SampleToDouble(row.raw, row.width), row.value);
        EXPECT_EQ(type.SampleToRoundedDouble(row.raw, row.width), row.rounded);
    }
}

} // namespace
