/*
 * Tests the remote-unit side of the file writer. This covers two block adapters that read and
 * write fields of a unit's settings block, ParseRemoteData, which turns one unit's block and
 * sample data into a KmxChRecordSet, and the pair parsers that merge two units into one set. Units
 * are FakeRemote objects built from RemoteBlock or a family block plus sample bytes. UnitWith
 * writes the data length into the block so the two agree. Outcome yields the code a parse stops
 * with, 0 when it passes, so each refusal pins the check that rejects one defect.
 */
#include "BuilderTestSupport.h"
#include "FakeDevices.h"

#include "libs/filewriter/KmxBuilders.h"
#include "libs/filewriter/PrmRemoteAdapterMKS801.h"
#include "libs/filewriter/PrmRemoteAdapterMKS808.h"
#include "libs/filewriter/RemoteParsers.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

using namespace vnfl;
using namespace vnfl_test;

// The last-sample time of every fake unit; record start times are derived from it.
constexpr std::int64_t kLast = 1700000000;
// -4000 as a 16-bit two's-complement value (65536 - 4000 = 61536 = 0xF060), used as the neutral
// lower limit.
constexpr std::uint16_t kMinus4000 = 0xF060;

// A remote unit's block with neutral limits (-4000 / 11000), data id 7, name "ROOM", unit index 3.
Bytes RemoteBlock(int model, std::size_t size = 64, std::uint16_t interval = 60)
{
    // Offsets: interval at 0, channel A lower and upper limits at 20 and 22, channel B limits at
    // 25 and 27, data id at 34, serial at 36, an 8-byte name at 52 and the unit index at 60. The
    // data length at 30 is left for UnitWith.
    Bytes b(size, 0);
    PutU16(b, 0, interval);
    PutU16(b, 20, kMinus4000);
    PutU16(b, 22, 11000);
    PutU16(b, 25, kMinus4000);
    PutU16(b, 27, 11000);
    PutU16(b, 34, 7);
    PutU32(b, 36, SerialOf(model));
    PutText(b, 52, "ROOM");
    PutU8(b, 60, 3);
    return b;
}

// A unit whose block announces all of `data` (length field at 30).
FakeRemote UnitWith(Bytes block, Bytes data)
{
    FakeRemote unit;
    // The length field is 16 bits, so data over 65535 bytes would be announced truncated; the
    // tests stay far below that.
    PutU16(block, 30, static_cast<std::uint16_t>(data.size()));
    unit.settings.bytes = std::move(block);
    unit.data.bytes = std::move(data);
    unit.lastDataTime = kLast;
    return unit;
}

KmxChRecordSet Parse(const FakeRemote& unit)
{
    // The time source supplies the zone; the temperature test shows it yields bias -540 and Tokyo
    // Standard Time.
    FakeTime time;
    KmxChRecordSet set;
    ParseRemoteData(set, &time, &unit);
    return set;
}

int ParseOutcome(const FakeRemote& unit)
{
    return Outcome([&] { Parse(unit); });
}

// ---------------------------------------------------------------------------------------------
// Adapters

TEST(PrmRemoteAdapterMKS801, ReadsAndWritesBlockFields)
{
    Bytes block(64, 0);
    // The adapter works on the caller's block in place. Its writes can therefore be checked byte
    // by byte, and raw PutU16/PutU32 writes show up in its getters.
    PrmRemoteAdapterMKS801 adapter(block.data(), block.size());
    adapter.SetInterval(600);
    adapter.SetField2(0x11223344, 0x55667788);
    adapter.SetField12(0xA1B2C3D4);
    adapter.SetLowerLimit(0, -200);
    adapter.SetUpperLimit(0, 300);
    adapter.SetChType(0, 13);
    adapter.SetChType(1, 208);
    adapter.SetChType(2, 99);  // no such channel: ignored
    adapter.SetUnitIndex(-2);
    adapter.SetVariant(165);
    const std::uint8_t field44[8]{1, 2, 3, 4, 5, 6, 7, 8};
    adapter.SetField44(field44);
    // Fields without setters are written directly: data length at 30, data id at 34, serial at 36.
    PutU16(block, 30, 96);
    PutU16(block, 34, 4711);
    PutU32(block, 36, 0xC0FFEE01);

    EXPECT_EQ(adapter.GetInterval(), 600);
    // 600 is 0x0258 stored little-endian, so byte 0 holds 0x58.
    EXPECT_EQ(block[0], 0x58);
    // Field2 joins its two 32-bit halves with the first argument low: 0x55667788 << 32 |
    // 0x11223344.
    EXPECT_EQ(adapter.GetField2(), 0x5566778811223344ULL);
    EXPECT_EQ(adapter.GetField12(), 0xA1B2C3D4u);
    // Field12 and the cumulative delay read the same four bytes.
    EXPECT_EQ(adapter.GetCumulativeDelay(), 0xA1B2C3D4u);
    EXPECT_EQ(adapter.GetLowerLimit(0), -200);
    EXPECT_EQ(adapter.GetUpperLimit(0), 300);
    EXPECT_EQ(adapter.GetChType(0), 13);
    EXPECT_EQ(adapter.GetChType(1), 208);
    // The ignored write to channel 2 leaves its type reading 0.
    EXPECT_EQ(adapter.GetChType(2), 0);
    EXPECT_EQ(adapter.GetUnitIndex(), -2);
    // -2 is stored as the signed byte 0xFE at offset 60.
    EXPECT_EQ(block[60], 0xFE);
    EXPECT_EQ(adapter.GetVariant(), 165);
    EXPECT_EQ(adapter.GetField44(), Bytes(std::begin(field44), std::end(field44)));
    EXPECT_EQ(adapter.GetDataLength(), 96);
    EXPECT_EQ(adapter.GetDataId(), 4711);
    EXPECT_EQ(adapter.GetSerial(), 0xC0FFEE01u);

    // Intervals are stored in minutes; a stored 0 reads as 30 seconds.
    EXPECT_EQ(adapter.GetUnitInterval(), 30u);
    adapter.SetUnitInterval(600);
    // 600 seconds is stored as 10 minutes at byte 18.
    EXPECT_EQ(block[18], 10);
    EXPECT_EQ(adapter.GetUnitInterval(), 600u);
    adapter.SetChInterval(1, 120);
    // Channel 1's 120 seconds is stored as 2 at byte 24, while channel 0's untouched zero reads
    // 30.
    EXPECT_EQ(block[24], 2);
    EXPECT_EQ(adapter.GetChInterval(1), 120u);
    EXPECT_EQ(adapter.GetChInterval(0), 30u);

    // Names: the text and its zero, at most 8 bytes; reading stops at the zero or after 8 bytes.
    adapter.SetName("ABC");
    EXPECT_EQ(adapter.GetName(), "ABC");
    // A short name keeps its zero terminator inside the 8-byte field: ABC fills offsets 52 to 54
    // and offset 55 is 0. A longer name is cut to 8 bytes with no terminator.
    EXPECT_EQ(block[55], 0);
    adapter.SetName("LONGNAME-9");
    EXPECT_EQ(adapter.GetName(), "LONGNAME");
    EXPECT_EQ(block[60], 0xFE);  // nothing written beyond the field
}

TEST(PrmRemoteAdapterMKS801, LimitSwitchesFollowTheLimitValues)
{
    Bytes block(64, 0);
    PrmRemoteAdapterMKS801 adapter(block.data(), block.size());
    // The neutral limits -4000 and 11000 read as off, and so do equal limits. Once the limits
    // differ (100 and 250), both switches read on.
    adapter.SetLowerLimit(0, -4000);
    adapter.SetUpperLimit(0, 11000);
    EXPECT_FALSE(adapter.GetLowerLimitOn(0));
    EXPECT_FALSE(adapter.GetUpperLimitOn(0));
    adapter.SetLowerLimit(0, 100);
    adapter.SetUpperLimit(0, 100);
    EXPECT_FALSE(adapter.GetLowerLimitOn(0));
    EXPECT_FALSE(adapter.GetUpperLimitOn(0));
    adapter.SetUpperLimit(0, 250);
    EXPECT_TRUE(adapter.GetLowerLimitOn(0));
    EXPECT_TRUE(adapter.GetUpperLimitOn(0));
}

TEST(PrmRemoteAdapterMKS801, RefusesUnservedChannelsAndSwitchSetters)
{
    Bytes block(64, 0);
    PrmRemoteAdapterMKS801 adapter(block.data(), block.size());
    // This adapter serves channel 0 only. Any other index, including -1, throws runtime_error with
    // a fixed argument-error message.
    const std::vector<std::function<void()>> channelErrors{
        [&] { adapter.GetChInterval(2); },  [&] { adapter.SetChInterval(-1, 60); },
        [&] { adapter.GetLowerLimit(1); },  [&] { adapter.SetUpperLimit(1, 0); },
        [&] { adapter.GetLowerLimitOn(1); }, [&] { adapter.GetUpperLimitOn(1); },
    };
    for (const auto& call : channelErrors) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "引数エラー:ch");
        }
    }
    // Limit switches cannot be set on this adapter because they follow the limit values, so both
    // setters throw runtime_error with a second fixed message.
    for (const auto& call : std::vector<std::function<void()>>{[&] { adapter.SetLowerLimitOn(0, true); },
                                                               [&] { adapter.SetUpperLimitOn(0, false); }}) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "未実装");
        }
    }
}

TEST(PrmRemoteAdapterMKS801, FieldsBeyondAShortBlockAreRefused)
{
    Bytes block(40, 0);
    PrmRemoteAdapterMKS801 adapter(block.data(), block.size());
    // A 40-byte block still covers the serial at 36 to 39. The name at 52, the variant at 62 and
    // the channel type throw out_of_range instead of reading past the end.
    EXPECT_EQ(adapter.GetSerial(), 0u);  // offsets 36-39 still inside
    EXPECT_THROW(adapter.GetName(), std::out_of_range);
    EXPECT_THROW(adapter.SetVariant(1), std::out_of_range);
    EXPECT_THROW(adapter.GetChType(0), std::out_of_range);
}

TEST(PrmRemoteAdapterMKS808, StoresShortIntervalsInSecondsAndLongOnesInMinutes)
{
    Bytes block(64, 0);
    PrmRemoteAdapterMKS808 adapter(block.data(), block.size());
    // Channel intervals under 128 seconds are stored as seconds with the top bit set (127 gives
    // 0xFF), and longer ones in minutes (180 gives 3). 0 is stored as 0x80 and reads as 30. The
    // unit interval at byte 18 follows the same rule: 1 gives 0x81 and 3600 gives 60.
    adapter.SetChInterval(0, 127);
    EXPECT_EQ(block[19], 0xFF);
    EXPECT_EQ(adapter.GetChInterval(0), 127u);
    adapter.SetChInterval(0, 180);
    EXPECT_EQ(block[19], 3);
    EXPECT_EQ(adapter.GetChInterval(0), 180u);
    adapter.SetChInterval(0, 0);
    EXPECT_EQ(block[19], 0x80);
    EXPECT_EQ(adapter.GetChInterval(0), 30u);  // 0 reads as 30 seconds
    adapter.SetUnitInterval(1);
    EXPECT_EQ(block[18], 0x81);
    EXPECT_EQ(adapter.GetUnitInterval(), 1u);
    adapter.SetUnitInterval(3600);
    EXPECT_EQ(block[18], 60);
    EXPECT_EQ(adapter.GetUnitInterval(), 3600u);

    // Only channel 0 exists on this adapter.
    EXPECT_THROW(adapter.SetChInterval(1, 60), std::runtime_error);
    EXPECT_THROW(adapter.GetChInterval(1), std::runtime_error);
    EXPECT_THROW(adapter.SetLowerLimitOn(1, true), std::runtime_error);
}

TEST(PrmRemoteAdapterMKS808, KeepsSwitchesFlagsAndCheckByteInTheirBits)
{
    Bytes block(64, 0);
    PrmRemoteAdapterMKS808 adapter(block.data(), block.size());
    adapter.SetUpperLimitOn(0, true);
    // Byte 29 holds the lower switch in bit 0 and the upper switch in bit 1; setting one leaves
    // the other as it was.
    EXPECT_EQ(block[29], 0x02);
    EXPECT_TRUE(adapter.GetUpperLimitOn(0));
    EXPECT_FALSE(adapter.GetLowerLimitOn(0));
    adapter.SetLowerLimitOn(0, true);
    adapter.SetUpperLimitOn(0, false);
    EXPECT_EQ(block[29], 0x01);

    adapter.SetNibble(0x1B);  // only the low four bits are kept
    adapter.SetFlag(true);
    // Byte 41 holds the nibble in its low four bits and the flag in bit 4. Nibble 0x0B plus the
    // flag reads 0x1B, and clearing the flag leaves 0x0B.
    EXPECT_EQ(block[41], 0x1B);
    EXPECT_TRUE(adapter.GetFlag());
    EXPECT_EQ(adapter.GetNibble(), 0x0B);
    adapter.SetFlag(false);
    EXPECT_EQ(block[41], 0x0B);

    adapter.SetCheckByte(0x5A);
    // The check byte is stored together with its bitwise complement in the next byte: 0x5A, then
    // 0xA5.
    EXPECT_EQ(block[30], 0x5A);
    EXPECT_EQ(block[31], 0xA5);
    EXPECT_EQ(adapter.GetCheckByte(), 0x5A);
    adapter.SetField63(true);
    EXPECT_EQ(adapter.GetField63(), 1);
    adapter.SetField63(false);
    EXPECT_EQ(adapter.GetField63(), 0);
}

// ---------------------------------------------------------------------------------------------
// ParseRemoteData

TEST(ParseRemoteData, RefusesMissingAndShortInput)
{
    // A model-64 unit with three samples passes every check, and each case breaks one thing. A
    // size of 0, a null block and null data each have their own code. A 39-byte block or a
    // negative size counts as too short, and model 64 refuses a 128-byte block. The length must be
    // even and must fit both the data bytes and the reported data size.
    const FakeRemote good = UnitWith(RemoteBlock(64), Ramp16(100, 3));
    struct Case {
        const char* name;
        std::function<void(FakeRemote&)> change;
        int expected;
    };
    const std::vector<Case> cases{
        {"settings size 0", [](FakeRemote& u) { u.settings.size = 0; }, 10003},
        {"settings null", [](FakeRemote& u) { u.settings.null = true; }, 10004},
        {"data null", [](FakeRemote& u) { u.data.null = true; }, 10005},
        {"block of 39 bytes", [](FakeRemote& u) { u.settings.bytes.resize(39); }, 10000 + kRemoteBlockTooShort},
        {"negative settings size", [](FakeRemote& u) { u.settings.size = -64; }, 10000 + kRemoteBlockTooShort},
        {"unsupported model", [](FakeRemote& u) { PutU32(u.settings.bytes, 36, SerialOf(50)); }, 30},
        {"model 64 with 128 bytes", [](FakeRemote& u) { u.settings.bytes.resize(128); }, 10012},
        {"odd length", [](FakeRemote& u) { PutU16(u.settings.bytes, 30, 5); }, 10013},
        {"length beyond data", [](FakeRemote& u) { PutU16(u.settings.bytes, 30, 8); }, 10014},
        {"data size below length", [](FakeRemote& u) { u.data.size = 4; }, 10014},
    };
    for (const Case& c : cases) {
        FakeRemote unit = good;
        c.change(unit);
        EXPECT_EQ(ParseOutcome(unit), c.expected) << c.name;
    }

    FakeTime time;
    KmxChRecordSet set;
    // A null time source and a null unit are refused before anything else is read.
    EXPECT_EQ(Outcome([&] { ParseRemoteData(set, nullptr, &good); }), 10001);
    EXPECT_EQ(Outcome([&] { ParseRemoteData(set, &time, nullptr); }), 10002);
}

TEST(ParseRemoteData, TemperatureUnitFillsOneRecord)
{
    Bytes block = RemoteBlock(64);
    // -200 differs from the neutral -4000, so the lower switch is on, while the neutral upper
    // 11000 stays off.
    PutU16(block, 20, 0xFF38);  // -200: on
    const Bytes samples = Ramp16(250, 3);
    FakeRemote unit = UnitWith(block, samples);
    // Bytes beyond the announced length are not taken into the record.
    unit.data.bytes.insert(unit.data.bytes.end(), {9, 9});  // beyond the length field: not used
    const KmxChRecordSet set = Parse(unit);

    EXPECT_EQ(set.serial, SerialOf(64));
    EXPECT_EQ(set.model_code, 64);
    EXPECT_EQ(set.unit_index, 3);
    EXPECT_EQ(set.interval, 60);
    EXPECT_EQ(set.name, QStringLiteral("ROOM"));
    EXPECT_EQ(set.time.GetBias(), -540);
    EXPECT_EQ(set.time.GetTimeZoneName(), QStringLiteral("Tokyo Standard Time"));
    EXPECT_EQ(set.settings, unit.settings.bytes);
    ASSERT_EQ(set.records.size(), 1u);
    const KmxChRecord& r = set.records[0];
    EXPECT_EQ(r.type, 13);
    EXPECT_EQ(r.data, samples);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.data_id, 7);
    // The first sample time is the last one minus (count - 1) intervals: 1700000000 - 2 * 60.
    EXPECT_EQ(r.unix_time, static_cast<std::uint64_t>(kLast - 2 * 60));
    EXPECT_EQ(r.lower_limit, 0xFF38);
    EXPECT_EQ(r.lower_on, 1);
    EXPECT_EQ(r.upper_limit, 11000);
    EXPECT_EQ(r.upper_on, 0);
    // Both settings and record_prop hold the whole block.
    EXPECT_EQ(r.record_prop, unit.settings.bytes);
}

TEST(ParseRemoteData, OneSampleTakesTheLastTimeAndLengthZeroGivesNoSamples)
{
    // With one sample the start time equals the last time. With no data the single record keeps
    // its type but has count 0.
    KmxChRecordSet set = Parse(UnitWith(RemoteBlock(65), Ramp16(1, 1)));
    EXPECT_EQ(set.records[0].unix_time, static_cast<std::uint64_t>(kLast));

    set = Parse(UnitWith(RemoteBlock(64), Bytes{}));
    ASSERT_EQ(set.records.size(), 1u);
    EXPECT_TRUE(set.records[0].data.empty());
    EXPECT_EQ(set.records[0].count, 0);
    EXPECT_EQ(set.records[0].type, 13);
}

TEST(ParseRemoteData, LoggerNameComesFromTheUnitThenTheBlockThenTheSerial)
{
    FakeRemote unit = UnitWith(RemoteBlock(92), Ramp16(1, 2));
    // The unit's own channel name wins. Without one, the block's 8 name bytes are decoded as
    // CP932. With no name bytes at all, the serial is written as 8 uppercase hex digits.
    unit.chName = QStringLiteral("Lab");
    EXPECT_EQ(Parse(unit).name, QStringLiteral("Lab"));

    unit.chName = QString();
    PutText(unit.settings.bytes, 52, std::string("\x83\x65\x83\x58\x83\x67\0\0", 8));  // CP932
    EXPECT_EQ(Parse(unit).name, QStringLiteral("テスト"));

    PutText(unit.settings.bytes, 52, std::string(8, '\0'));
    EXPECT_EQ(Parse(unit).name, QString::asprintf("%08X", SerialOf(92)));

    // The two-channel family takes the block's name only.
    FakeRemote twoCh = UnitWith(RemoteBlock(9), Bytes{});
    // Model 9 ignores chName, and a block without name bytes gives an empty name instead of the
    // serial.
    twoCh.chName = QStringLiteral("Lab");
    EXPECT_EQ(Parse(twoCh).name, QStringLiteral("ROOM"));
    PutText(twoCh.settings.bytes, 52, std::string(8, '\0'));
    EXPECT_EQ(Parse(twoCh).name, QString());
}

TEST(ParseRemoteData, HumidityChannelTypeDependsOnTheModel)
{
    const Bytes temp = Ramp16(200, 3);
    const Bytes humidity = Ramp16(500, 3);
    // Byte 43 says 209 for every model, yet 66 and 94 give 208 while 99 and 259 give 209, so the
    // humidity type comes from the model here.
    const std::vector<std::pair<int, int>> modelTypes{{66, 208}, {94, 208}, {99, 209}, {259, 209}};
    for (const auto& [model, expectedType] : modelTypes) {
        Bytes block = RemoteBlock(model);
        PutU8(block, 43, 209);
        PutU16(block, 25, 400);  // equal limits: both off
        PutU16(block, 27, 400);
        FakeRemote unit = UnitWith(block, Frames(temp, humidity));
        unit.data.bytes.insert(unit.data.bytes.end(), {1, 2, 3, 4});  // beyond the length field
        const KmxChRecordSet set = Parse(unit);
        ASSERT_EQ(set.records.size(), 2u) << model;
        EXPECT_EQ(set.records[0].type, 13);
        EXPECT_EQ(set.records[1].type, expectedType) << model;
        EXPECT_EQ(set.records[0].data, temp);
        EXPECT_EQ(set.records[1].data, humidity);
        EXPECT_EQ(set.records[1].count, 3);
        // Each channel has 3 samples at 60 s, so the start is 120 s before the last time.
        EXPECT_EQ(set.records[1].unix_time, static_cast<std::uint64_t>(kLast - 120));
        EXPECT_EQ(set.records[1].lower_on, 0);
        EXPECT_EQ(set.records[1].upper_on, 0);
    }
}

TEST(ParseRemoteData, TwoChannelUnitsTakeTheBlocksTypes)
{
    Bytes block = RemoteBlock(27);
    // Model 27 takes both channel types straight from bytes 42 and 43.
    PutU8(block, 42, 14);
    PutU8(block, 43, 209);
    const KmxChRecordSet set = Parse(UnitWith(block, Frames(Ramp16(1, 2), Ramp16(9, 2))));
    ASSERT_EQ(set.records.size(), 2u);
    EXPECT_EQ(set.records[0].type, 14);
    EXPECT_EQ(set.records[1].type, 209);
    EXPECT_EQ(set.records[1].data, Ramp16(9, 2));

    FakeRemote odd = UnitWith(RemoteBlock(27), Ramp16(1, 3));
    // Three 16-bit samples cannot be split evenly between two channels (10033), and a reported
    // data size of 6 under the announced 8 gives 10034. Model 27 refuses a 63-byte block, and
    // model 66 refuses a 65-byte one.
    EXPECT_EQ(ParseOutcome(odd), 10033);
    FakeRemote shortData = UnitWith(RemoteBlock(27), Ramp16(1, 4));
    shortData.data.size = 6;
    EXPECT_EQ(ParseOutcome(shortData), 10034);
    FakeRemote shortBlock = UnitWith(RemoteBlock(27, 63), Bytes{});
    EXPECT_EQ(ParseOutcome(shortBlock), 10762);
    FakeRemote humidityShortBlock = UnitWith(RemoteBlock(66, 65), Bytes{});
    EXPECT_EQ(ParseOutcome(humidityShortBlock), 10032);
}

// Model 96: an illuminance/UV unit or a temperature/humidity unit.
Bytes LightUvBlock(std::uint8_t typeA, std::uint8_t typeB, std::uint16_t dataId = 7)
{
    // A 128-byte block. Offset 12 holds the delay from the last sample to the cumulative readings,
    // 71 and 73 the cumulative upper limits, and 117 and 119 the cumulative values.
    Bytes block = RemoteBlock(96, 128);
    PutU8(block, 42, typeA);
    PutU8(block, 43, typeB);
    PutU16(block, 34, dataId);
    PutU16(block, 12, 30);       // cumulative readings 30 s after the last sample
    PutU16(block, 71, 1000);     // cumulative illuminance upper limit
    PutU16(block, 73, 0);        // cumulative UV upper limit: off
    PutU16(block, 117, 0x1234);  // cumulative illuminance
    PutU16(block, 119, 0x0056);  // cumulative UV
    return block;
}

TEST(ParseRemoteData, LightUvUnitFillsItsChannelsAndCumulativeReadings)
{
    Bytes block = LightUvBlock(73, 85);
    PutU16(block, 20, kMinus4000);  // only 0xEEEE switches a 73/85 limit off
    PutU16(block, 22, 0xEEEE);
    const FakeRemote unit = UnitWith(block, Frames(Ramp16(10, 4), Ramp16(20, 4)));
    const KmxChRecordSet set = Parse(unit);
    // Six records: light and UV in slots 0 and 1, the temperature/humidity slots 2 and 3 left with
    // type 0, then cumulative illuminance (329) and cumulative UV (341).
    ASSERT_EQ(set.records.size(), 6u);
    const auto& r = set.records;
    EXPECT_EQ(r[0].type, 73);
    EXPECT_EQ(r[0].data, Ramp16(10, 4));
    EXPECT_EQ(r[0].lower_on, 1);
    EXPECT_EQ(r[0].upper_on, 0);
    EXPECT_EQ(r[1].type, 85);
    EXPECT_EQ(r[1].data, Ramp16(20, 4));
    // Four samples at 60 s put the start 180 s before the last time.
    EXPECT_EQ(r[1].unix_time, static_cast<std::uint64_t>(kLast - 3 * 60));
    EXPECT_EQ(r[2].type, 0);
    EXPECT_EQ(r[3].type, 0);
    EXPECT_TRUE(r[2].record_prop.empty());

    // Cumulative readings are stamped with the block's 30 s delay after the last sample. Each
    // entry holds that time and the two little-endian value bytes, so 0x1234 gives 34 12.
    const std::uint64_t cumulativeTime = kLast + 30;
    EXPECT_EQ(r[4].type, 329);
    // A nonzero cumulative limit switches the upper check on; 0 leaves it off, as the UV record
    // shows.
    EXPECT_EQ(r[4].upper_limit, 1000);
    EXPECT_EQ(r[4].upper_on, 1);
    EXPECT_EQ(r[4].lower_on, 0);
    EXPECT_EQ(r[4].count, 1);
    EXPECT_EQ(r[4].data_id, 7);
    EXPECT_EQ(r[4].unix_time, cumulativeTime);
    EXPECT_EQ(r[4].data, Entry(cumulativeTime, {0x34, 0x12}));
    EXPECT_EQ(r[5].type, 341);
    EXPECT_EQ(r[5].upper_on, 0);
    EXPECT_EQ(r[5].data, Entry(cumulativeTime, {0x56, 0x00}));
    EXPECT_EQ(r[5].record_prop, unit.settings.bytes);
}

TEST(ParseRemoteData, LightUvTemperatureUnitWritesNoCumulativeRecords)
{
    // Types 13 and 208 fill slots 2 and 3, leaving slots 0 and 1 typed 0 and both cumulative
    // records empty. For these types the neutral -4000 and 11000 count as off, and so does 0xEEEE.
    Bytes block = LightUvBlock(13, 208);
    PutU16(block, 25, 0xEEEE);
    PutU16(block, 27, 900);
    const KmxChRecordSet set = Parse(UnitWith(block, Frames(Ramp16(10, 2), Ramp16(20, 2))));
    const auto& r = set.records;
    EXPECT_EQ(r[0].type, 0);
    EXPECT_EQ(r[2].type, 13);
    EXPECT_EQ(r[2].lower_on, 0);  // -4000
    EXPECT_EQ(r[2].upper_on, 0);  // 11000
    EXPECT_EQ(r[3].type, 208);
    EXPECT_EQ(r[3].lower_on, 0);  // 0xEEEE
    EXPECT_EQ(r[3].upper_on, 1);
    EXPECT_EQ(r[3].data, Ramp16(20, 2));
    EXPECT_TRUE(r[4].data.empty());
    EXPECT_TRUE(r[5].data.empty());
}

TEST(ParseRemoteData, LightUvUnitWithoutUvLeavesTheUvCumulativeRecordEmpty)
{
    // With humidity 209 on channel B instead of UV, the illuminance cumulative record still gets
    // its 10-byte entry, while the UV one stays type 0 and empty.
    const KmxChRecordSet set = Parse(UnitWith(LightUvBlock(73, 209), Frames(Ramp16(10, 2), Ramp16(20, 2))));
    const auto& r = set.records;
    EXPECT_EQ(r[3].type, 209);
    EXPECT_EQ(r[4].type, 329);
    EXPECT_EQ(r[4].data.size(), 10u);
    EXPECT_EQ(r[5].type, 0);
    EXPECT_TRUE(r[5].data.empty());
}

TEST(ParseRemoteData, LightUvRefusals)
{
    // A 64-byte model-96 block is refused (10052), and an unknown type on channel A or B gives
    // 10061. Three samples cannot split over two channels (10070), and a reported size short of
    // the length gives 10071.
    EXPECT_EQ(ParseOutcome(UnitWith(RemoteBlock(96, 64), Bytes{})), 10052);
    EXPECT_EQ(ParseOutcome(UnitWith(LightUvBlock(99, 85), Bytes{})), 10061);
    EXPECT_EQ(ParseOutcome(UnitWith(LightUvBlock(73, 0), Bytes{})), 10061);
    EXPECT_EQ(ParseOutcome(UnitWith(LightUvBlock(73, 85), Ramp16(1, 3))), 10070);
    FakeRemote shortData = UnitWith(LightUvBlock(73, 85), Ramp16(1, 4));
    shortData.data.size = 4;
    EXPECT_EQ(ParseOutcome(shortData), 10071);

    // Called on its own, the family parser checks its record count and the data pointer too.
    FakeRemote nullData = UnitWith(LightUvBlock(73, 85), Ramp16(1, 4));
    // The null unit is refused first (10050), then a record count other than six (10051), and only
    // then the null data pointer (10072).
    nullData.data.null = true;
    KmxChRecordSet set;
    set.records.resize(6);
    EXPECT_EQ(Outcome([&] { ParseRemoteLightUv(set, &nullData, nullData.settings.bytes); }), 10072);
    set.records.resize(5);
    EXPECT_EQ(Outcome([&] { ParseRemoteLightUv(set, &nullData, nullData.settings.bytes); }), 10051);
    EXPECT_EQ(Outcome([&] { ParseRemoteLightUv(set, nullptr, nullData.settings.bytes); }), 10050);
}

Bytes PulseBlock(int model, std::uint8_t type, std::uint8_t variant)
{
    // Type at 42, variant at 62, equal limits at 20 and 22, switch bits at 29, a 32-bit cumulative
    // count at 25, and unit index 0xFF.
    Bytes block = RemoteBlock(model);
    PutU8(block, 42, type);
    PutU8(block, 62, variant);
    PutU16(block, 20, 5);
    PutU16(block, 22, 5);         // equal limits, but the pulse family takes the flag bits
    PutU8(block, 29, 0x02);       // upper on, lower off
    PutU32(block, 25, 0x01020304);  // cumulative count of variant 165
    PutU8(block, 60, 0xFF);
    return block;
}

TEST(ParseRemoteData, PulseUnitWithCumulativeCountAndScaleTexts)
{
    FakeRemote unit = UnitWith(PulseBlock(258, 77, 165), Ramp16(40, 5));
    // Nine lines: the scale text is split into four-line pieces, one per record in order.
    unit.scaleText = std::string("a\nb\nc\nd\ne\nf\ng\nh\ni\n");
    const KmxChRecordSet set = Parse(unit);
    EXPECT_EQ(set.model_code, 258);
    EXPECT_EQ(set.unit_index, -1);  // signed byte
    ASSERT_EQ(set.records.size(), 2u);
    const auto& r = set.records;
    EXPECT_EQ(r[0].type, 77);
    EXPECT_EQ(r[0].lower_on, 0);
    EXPECT_EQ(r[0].upper_on, 1);
    EXPECT_EQ(r[0].count, 5);
    EXPECT_EQ(r[0].unix_time, static_cast<std::uint64_t>(kLast - 4 * 60));
    EXPECT_EQ(r[0].scale, "a\nb\nc\nd\n");
    // Variant 165 adds a cumulative count record. Type 77 maps to 589 (and 78 to 590). It is
    // stamped at the last time here, and its entry holds the count 0x01020304 little-endian.
    EXPECT_EQ(r[1].type, 589);
    EXPECT_EQ(r[1].count, 1);
    EXPECT_EQ(r[1].data_id, 7);
    EXPECT_EQ(r[1].unix_time, static_cast<std::uint64_t>(kLast));
    EXPECT_EQ(r[1].data, Entry(kLast, {0x04, 0x03, 0x02, 0x01}));
    EXPECT_EQ(r[1].lower_on + r[1].upper_on, 0);
    EXPECT_EQ(r[1].scale, "e\nf\ng\nh\n");  // "i\n" is an incomplete piece
    EXPECT_EQ(r[1].record_prop, unit.settings.bytes);

    FakeRemote type78 = UnitWith(PulseBlock(97, 78, 165), Ramp16(40, 1));
    EXPECT_EQ(Parse(type78).records[1].type, 590);

    // Variant 161 gives no cumulative record, and scale pieces beyond the single record are
    // dropped.
    FakeRemote plain = UnitWith(PulseBlock(97, 77, 161), Ramp16(40, 1));
    plain.scaleText = std::string("1\n2\n3\n4\n5\n6\n7\n8\n");
    const KmxChRecordSet one = Parse(plain);
    ASSERT_EQ(one.records.size(), 1u);  // pieces beyond the records are ignored
    EXPECT_EQ(one.records[0].scale, "1\n2\n3\n4\n");
}

TEST(ParseRemoteData, PulseRefusals)
{
    // Type 73 has no cumulative type under variant 165 (10505). A 128-byte block gives 10501, an
    // odd length 10503 and short reported data 10504.
    EXPECT_EQ(ParseOutcome(UnitWith(PulseBlock(97, 73, 165), Ramp16(1, 2))), 10505);
    FakeRemote big = UnitWith(PulseBlock(97, 77, 161), Bytes{});
    big.settings.bytes.resize(128);
    EXPECT_EQ(ParseOutcome(big), 10501);
    FakeRemote odd = UnitWith(PulseBlock(97, 77, 161), Ramp16(1, 2));
    PutU16(odd.settings.bytes, 30, 3);
    EXPECT_EQ(ParseOutcome(odd), 10503);
    FakeRemote shortData = UnitWith(PulseBlock(97, 77, 161), Ramp16(1, 2));
    shortData.data.size = 2;
    EXPECT_EQ(ParseOutcome(shortData), 10504);
    // No samples: the parser ends before the cumulative record, so a wrong type passes.
    EXPECT_EQ(ParseOutcome(UnitWith(PulseBlock(97, 73, 165), Bytes{})), 0);
}

// Model 98: a CO2 unit (channel A 66, no channel B) or a temperature/humidity unit.
Bytes Co2Block(std::uint8_t typeA, std::uint8_t typeB, std::uint16_t dataId = 7, std::uint8_t unitIndex = 3)
{
    // A model-98 block of 128 bytes, with channel A limits 0xF000 and 5000 and both channel B
    // limits at 0xEEEE.
    Bytes block = RemoteBlock(98, 128);
    PutU8(block, 42, typeA);
    PutU8(block, 43, typeB);
    PutU16(block, 34, dataId);
    PutU8(block, 60, unitIndex);
    PutU16(block, 20, 0xF000);
    PutU16(block, 22, 5000);
    PutU16(block, 25, 0xEEEE);
    PutU16(block, 27, 0xEEEE);
    return block;
}

TEST(ParseRemoteData, Co2UnitAndTemperatureUnit)
{
    // A CO2 unit fills slot 0 and leaves slots 1 and 2 typed 0. For CO2 the lower 0xF000 counts as
    // off, while the upper 5000 is on.
    KmxChRecordSet set = Parse(UnitWith(Co2Block(66, 0), Ramp16(400, 3)));
    ASSERT_EQ(set.records.size(), 3u);
    EXPECT_EQ(set.records[0].type, 66);
    EXPECT_EQ(set.records[0].data, Ramp16(400, 3));
    EXPECT_EQ(set.records[0].lower_on, 0);  // 0xF000
    EXPECT_EQ(set.records[0].upper_on, 1);
    EXPECT_EQ(set.records[1].type, 0);
    EXPECT_EQ(set.records[2].type, 0);

    Bytes block = Co2Block(13, 209);
    PutU16(block, 20, 0xF000);  // a temperature limit is off only at 0xEEEE
    // A temperature/humidity unit fills slots 1 and 2 instead and leaves slot 0 typed 0.
    set = Parse(UnitWith(block, Frames(Ramp16(1, 2), Ramp16(7, 2))));
    EXPECT_EQ(set.records[0].type, 0);
    EXPECT_EQ(set.records[1].type, 13);
    EXPECT_EQ(set.records[1].lower_on, 1);
    EXPECT_EQ(set.records[1].data, Ramp16(1, 2));
    EXPECT_EQ(set.records[2].type, 209);
    EXPECT_EQ(set.records[2].lower_on + set.records[2].upper_on, 0);
    EXPECT_EQ(set.records[2].data, Ramp16(7, 2));
}

TEST(ParseRemoteData, Co2Refusals)
{
    struct Case {
        const char* name;
        Bytes block;
        Bytes data;
        int expected;
    };
    // Model 98 refuses a 64-byte block, an unknown type on A or B, a CO2 unit with a channel B and
    // a temperature unit without one, each with its own code.
    const std::vector<Case> cases{
        {"64-byte block", RemoteBlock(98, 64), {}, 10602},
        {"channel A unknown", Co2Block(50, 0), {}, 10670},
        {"channel B unknown", Co2Block(13, 100), {}, 10671},
        {"CO2 with channel B", Co2Block(66, 208), {}, 10701},
        {"temperature without channel B", Co2Block(13, 0), {}, 10651},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseOutcome(UnitWith(c.block, c.data)), c.expected) << c.name;

    // For CO2 data, an odd length gives 10700 and a short reported size 10702. For
    // temperature/humidity data, three samples over two channels give 10720 and short frames
    // 10721.
    FakeRemote odd = UnitWith(Co2Block(66, 0), Ramp16(1, 2));
    PutU16(odd.settings.bytes, 30, 3);
    EXPECT_EQ(ParseOutcome(odd), 10700);
    FakeRemote shortCo2 = UnitWith(Co2Block(66, 0), Ramp16(1, 2));
    shortCo2.data.size = 2;
    EXPECT_EQ(ParseOutcome(shortCo2), 10702);
    EXPECT_EQ(ParseOutcome(UnitWith(Co2Block(13, 208), Ramp16(1, 3))), 10720);
    FakeRemote shortFrames = UnitWith(Co2Block(13, 208), Ramp16(1, 4));
    shortFrames.data.size = 4;
    EXPECT_EQ(ParseOutcome(shortFrames), 10721);
}

// ---------------------------------------------------------------------------------------------
// Pair parsers

struct Pair {
    FakeRemote first;
    FakeRemote second;
};

// A CO2 unit and a temperature/humidity unit with 8 samples each.
Pair Co2Pair(std::uint16_t firstId, std::uint16_t secondId)
{
    // Indices 3 and 4 make the second unit the one after the first. The second unit's last sample
    // is 60 s earlier.
    Pair pair{UnitWith(Co2Block(66, 0, firstId, 3), Ramp16(100, 8)),
              UnitWith(Co2Block(13, 208, secondId, 4), Frames(Ramp16(200, 8), Ramp16(300, 8)))};
    pair.second.lastDataTime = kLast - 60;
    return pair;
}

KmxChRecordSet ParseCo2Pair(const Pair& pair)
{
    FakeTime time;
    KmxChRecordSet set;
    ParseRemotePairCo2(set, &time, &pair.first, &pair.second);
    return set;
}

TEST(ParseRemotePairCo2, SecondUnitAheadLosesItsLastSamples)
{
    const Pair pair = Co2Pair(10, 12);
    // With ids 10 and 12 the second unit is two samples ahead. The first unit drops its first two
    // samples and the second its last two, leaving 6 in every record.
    const KmxChRecordSet set = ParseCo2Pair(pair);
    ASSERT_EQ(set.records.size(), 3u);
    EXPECT_EQ(set.model_code, 98);
    EXPECT_EQ(set.unit_index, 3);
    EXPECT_EQ(set.name, QStringLiteral("ROOM"));
    const auto& r = set.records;
    EXPECT_EQ(r[0].data, Ramp16(102, 6));
    EXPECT_EQ(r[1].data, Ramp16(200, 6));
    EXPECT_EQ(r[2].data, Ramp16(300, 6));
    for (const KmxChRecord& record : r) {
        EXPECT_EQ(record.count, 6);
        EXPECT_EQ(record.data_id, 10);
        // The start time is the earlier last time, kLast - 60, minus 5 intervals for 6 samples.
        // data_id is the first unit's 10.
        EXPECT_EQ(record.unix_time, static_cast<std::uint64_t>(kLast - 60 - 5 * 60));  // the earlier last time
    }
    // Each record keeps the block of the unit it came from.
    EXPECT_EQ(r[0].record_prop, pair.first.settings.bytes);
    EXPECT_EQ(r[1].record_prop, pair.second.settings.bytes);
    EXPECT_EQ(r[2].record_prop, pair.second.settings.bytes);
}

TEST(ParseRemotePairCo2, FirstUnitAheadCutsBothSecondUnitRecordsAtTheirStart)
{
    const KmxChRecordSet set = ParseCo2Pair(Co2Pair(12, 10));
    const auto& r = set.records;
    EXPECT_EQ(r[0].data, Ramp16(100, 6));
    // With ids 12 and 10 the first unit keeps its first 6 samples, and both second-unit records
    // drop their first two, so temperature and humidity stay matched sample for sample.
    EXPECT_EQ(r[1].data, Ramp16(202, 6));
    EXPECT_EQ(r[2].data, Ramp16(302, 6));  // temperature and humidity stay aligned
    EXPECT_EQ(r[2].data_id, 12);
}

TEST(ParseRemotePairCo2, DataIdsCompareModulo65536)
{
    // The id difference is taken modulo 65536: going from 65535 to 1 is 2 ahead, the same as going
    // from 10 to 12.
    KmxChRecordSet set = ParseCo2Pair(Co2Pair(65535, 1));
    EXPECT_EQ(set.records[0].data, Ramp16(102, 6));
    EXPECT_EQ(set.records[1].data, Ramp16(200, 6));

    set = ParseCo2Pair(Co2Pair(1, 65535));
    EXPECT_EQ(set.records[0].data, Ramp16(100, 6));
    EXPECT_EQ(set.records[1].data, Ramp16(202, 6));
}

TEST(ParseRemotePairCo2, Refusals)
{
    struct Case {
        const char* name;
        std::function<void(Pair&)> change;
        int expected;
    };
    // Starting from an aligned pair, each case breaks one condition. These are wrong block sizes,
    // null blocks, different serials, a second unit index other than the first plus one, and
    // different intervals. They also include an id gap of 8 that would leave no sample, different
    // sample counts, and a pair of model 96.
    const std::vector<Case> cases{
        {"first block size", [](Pair& p) { p.first.settings.size = 64; }, 10623},
        {"first block null", [](Pair& p) { p.first.settings.null = true; }, 10624},
        {"second block size", [](Pair& p) { p.second.settings.size = 127; }, 10625},
        {"second block null", [](Pair& p) { p.second.settings.null = true; }, 10626},
        {"serials differ", [](Pair& p) { PutU32(p.second.settings.bytes, 36, SerialOf(98, 1)); }, 10627},
        {"unit index not next", [](Pair& p) { PutU8(p.second.settings.bytes, 60, 5); }, 10628},
        {"intervals differ", [](Pair& p) { PutU16(p.second.settings.bytes, 0, 120); }, 10629},
        {"nothing would remain", [](Pair& p) { PutU16(p.second.settings.bytes, 34, 18); }, 10631},
        {"lengths differ", [](Pair& p) { p.first = UnitWith(Co2Block(66, 0, 10, 3), Ramp16(1, 7)); }, 10633},
        {"model 96",
         [](Pair& p) {
             PutU32(p.first.settings.bytes, 36, SerialOf(96));
             PutU32(p.second.settings.bytes, 36, SerialOf(96));
         },
         30},
    };
    for (const Case& c : cases) {
        Pair pair = Co2Pair(10, 10);
        c.change(pair);
        EXPECT_EQ(Outcome([&] { ParseCo2Pair(pair); }), c.expected) << c.name;
    }
    const Pair pair = Co2Pair(10, 10);
    FakeTime time;
    KmxChRecordSet set;
    // A null time source, first unit or second unit is refused with 10620, 10621 and 10622
    // respectively.
    EXPECT_EQ(Outcome([&] { ParseRemotePairCo2(set, nullptr, &pair.first, &pair.second); }), 10620);
    EXPECT_EQ(Outcome([&] { ParseRemotePairCo2(set, &time, nullptr, &pair.second); }), 10621);
    EXPECT_EQ(Outcome([&] { ParseRemotePairCo2(set, &time, &pair.first, nullptr); }), 10622);
}

// An illuminance/UV unit and a temperature/humidity unit with 6 samples each.
Pair LightUvPair(std::uint16_t firstId, std::uint16_t secondId)
{
    Bytes first = LightUvBlock(73, 85, firstId);
    Bytes second = LightUvBlock(13, 209, secondId);
    // Unit index 4 follows the first unit's 3. The first unit's last time is 120 s earlier.
    PutU8(second, 60, 4);
    Pair pair{UnitWith(first, Frames(Ramp16(10, 6), Ramp16(20, 6))),
              UnitWith(second, Frames(Ramp16(30, 6), Ramp16(40, 6)))};
    pair.first.lastDataTime = kLast - 120;
    return pair;
}

KmxChRecordSet ParseLightUvPair(const Pair& pair)
{
    FakeTime time;
    KmxChRecordSet set;
    ParseRemotePairLightUv(set, &time, &pair.first, &pair.second);
    return set;
}

TEST(ParseRemotePairLightUv, AlignsTheUnitsByDataIdInBothDirections)
{
    // With ids 5 and 7 the first unit drops its first two samples and the second keeps its first
    // four. data_id comes from the first unit, and the start time from the earlier last time.
    const Pair behind = LightUvPair(5, 7);
    KmxChRecordSet set = ParseLightUvPair(behind);
    ASSERT_EQ(set.records.size(), 6u);
    auto& r = set.records;
    EXPECT_EQ(r[0].data, Ramp16(12, 4));
    EXPECT_EQ(r[1].data, Ramp16(22, 4));
    EXPECT_EQ(r[2].data, Ramp16(30, 4));
    EXPECT_EQ(r[3].data, Ramp16(40, 4));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r[i].count, 4);
        EXPECT_EQ(r[i].data_id, 5);
        EXPECT_EQ(r[i].unix_time, static_cast<std::uint64_t>(kLast - 120 - 3 * 60));
    }
    for (int i : {4, 5}) {
        // The cumulative records take the earlier last time as unix_time, but their entries add
        // the 30 s delay: kLast - 120 + 30.
        EXPECT_EQ(r[i].unix_time, static_cast<std::uint64_t>(kLast - 120));  // the earlier last time
        EXPECT_EQ(r[i].count, 1);
        EXPECT_EQ(r[i].data_id, 5);
        EXPECT_EQ(r[i].record_prop, behind.first.settings.bytes);
    }
    EXPECT_EQ(r[4].data, Entry(kLast - 120 + 30, {0x34, 0x12}));
    EXPECT_EQ(r[1].record_prop, behind.first.settings.bytes);
    EXPECT_EQ(r[2].record_prop, behind.second.settings.bytes);
    EXPECT_EQ(r[3].record_prop, behind.second.settings.bytes);

    // With the ids reversed, the first unit keeps its first four samples and the second drops its
    // first two; data_id is the first unit's 7.
    set = ParseLightUvPair(LightUvPair(7, 5));
    EXPECT_EQ(set.records[0].data, Ramp16(10, 4));
    EXPECT_EQ(set.records[1].data, Ramp16(20, 4));
    EXPECT_EQ(set.records[2].data, Ramp16(32, 4));
    EXPECT_EQ(set.records[3].data, Ramp16(42, 4));
    EXPECT_EQ(set.records[3].data_id, 7);
}

TEST(ParseRemotePairLightUv, Refusals)
{
    struct Case {
        const char* name;
        std::function<void(Pair&)> change;
        int expected;
    };
    // These are the same conditions as the CO2 pair, with this family's codes. An id gap of 6
    // removes all six samples. Type 66 on the second unit fails with the same 10061 as an unknown
    // type, and a pair of model 98 gives 30.
    const std::vector<Case> cases{
        {"first block size", [](Pair& p) { p.first.settings.size = 64; }, 10083},
        {"first block null", [](Pair& p) { p.first.settings.null = true; }, 10084},
        {"second block size", [](Pair& p) { p.second.settings.size = 0; }, 10085},
        {"second block null", [](Pair& p) { p.second.settings.null = true; }, 10086},
        {"serials differ", [](Pair& p) { PutU32(p.second.settings.bytes, 36, SerialOf(96, 1)); }, 10087},
        {"unit index not next", [](Pair& p) { PutU8(p.second.settings.bytes, 60, 3); }, 10088},
        {"intervals differ", [](Pair& p) { PutU16(p.second.settings.bytes, 0, 1); }, 10089},
        {"nothing would remain", [](Pair& p) { PutU16(p.second.settings.bytes, 34, 6); }, 10091},
        {"lengths differ", [](Pair& p) { p.second = UnitWith(p.second.settings.bytes, Ramp16(1, 8)); }, 10093},
        {"unit of another type", [](Pair& p) { PutU8(p.second.settings.bytes, 42, 66); }, 10061},
        {"model 98",
         [](Pair& p) {
             PutU32(p.first.settings.bytes, 36, SerialOf(98));
             PutU32(p.second.settings.bytes, 36, SerialOf(98));
         },
         30},
    };
    for (const Case& c : cases) {
        Pair pair = LightUvPair(0, 0);
        c.change(pair);
        EXPECT_EQ(Outcome([&] { ParseLightUvPair(pair); }), c.expected) << c.name;
    }
    const Pair pair = LightUvPair(0, 0);
    FakeTime time;
    KmxChRecordSet set;
    EXPECT_EQ(Outcome([&] { ParseRemotePairLightUv(set, nullptr, &pair.first, &pair.second); }), 10080);
    EXPECT_EQ(Outcome([&] { ParseRemotePairLightUv(set, &time, nullptr, &pair.second); }), 10081);
    EXPECT_EQ(Outcome([&] { ParseRemotePairLightUv(set, &time, &pair.first, nullptr); }), 10082);
}

}  // namespace
