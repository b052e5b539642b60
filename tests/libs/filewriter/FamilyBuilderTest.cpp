/*
 * Tests the family builders of KmxBuilders.h against fake devices. Each family has a factory that
 * lays out a valid settings block and data, a test that builds a KmxChRecordSet from it and checks
 * the set and its records field by field, and a table of refusals. ExpectOutcomes runs each
 * refusal on a fresh copy of the valid device with one change applied and compares the code
 * Outcome reports, written as 10000 plus a DeviceCheckCodes constant where a constant names it. A
 * last table drives FirstHeldSampleTime directly through a 128-byte block.
 */
#include "BuilderTestSupport.h"
#include "FakeDevices.h"

#include "libs/filewriter/DeviceCheckCodes.h"
#include "libs/filewriter/KmxBuilders.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace {

using namespace vnfl;
using namespace vnfl_test;

// Used as every device's last data time. Record times are expected at this value less (count − 1)
// intervals, for example kLast − 2 × 60 for three samples taken 60 seconds apart.
constexpr std::int64_t kLast = 1700000000;

// One refusal: a label streamed into the failure message, a change applied to a copy of the valid
// device, and the code Outcome must return.
template <typename Device>
struct Case {
    const char* name;
    std::function<void(Device&)> change;
    int expected;
};

// Runs `build` on a copy of `good` changed by each case and compares the outcome.
template <typename Device, typename Build>
void ExpectOutcomes(const Device& good, const std::vector<Case<Device>>& cases, Build build)
{
    // Each case starts from an unchanged copy of `good` and a new FakeTime and record set, so no
    // change or partial result leaks into the next case.
    for (const Case<Device>& c : cases) {
        Device device = good;
        c.change(device);
        FakeTime time;
        KmxChRecordSet set;
        // The case name is streamed so that a failing row of the table can be told apart from the
        // others.
        EXPECT_EQ(Outcome([&] { build(set, &time, &device); }), c.expected) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------
// MKS846 USB

FakeMKS846USB Mks846()
{
    FakeMKS846USB device;
    Bytes& b = device.settings.bytes;
    // 192 bytes; the refusal table shows a settings size of 191 rejected with 10303.
    b.assign(192, 0);
    // Offset 0 holds the interval, which becomes set.interval and the step between sample times.
    PutU16(b, 0, 60);
    // Offset 12 holds 45; the two cumulative records are timed at kLast + 45.
    PutU32(b, 12, 45);
    PutU16(b, 18, 0xEEEE);  // channel 1: lower off, upper on
    PutU16(b, 20, 500);
    PutU16(b, 23, 100);     // channel 2: equal limits, both off
    PutU16(b, 25, 100);
    PutU16(b, 28, 0xF060);  // channel 3: -4000 / 11000, both off
    PutU16(b, 30, 11000);
    PutU16(b, 33, 0xEEEE);  // channel 4: lower off, upper on
    PutU16(b, 35, 0x0100);
    PutU16(b, 37, 800);
    PutU16(b, 39, 0);
    // The serial at offset 45 carries model code 96; a serial for model 98 is refused with 10320.
    PutU32(b, 45, SerialOf(96));
    // Offsets 50 to 53 give the four channel types, which the records take in order.
    PutU8(b, 50, 73);
    PutU8(b, 51, 85);
    PutU8(b, 52, 13);
    PutU8(b, 53, 208);
    // Offset 56 becomes the data_id of each channel record.
    PutU16(b, 56, 9);
    // The length field counts bytes across all four 16-bit channels: 24 / (4 × 2) = 3 samples per
    // channel.
    PutU16(b, 58, 3 * 8);
    // The name at 136 and the unit index at 144 become set.name and set.unit_index.
    PutText(b, 136, "USBUNIT");
    PutU8(b, 144, 2);
    for (int i = 0; i < 4; ++i)
        device.ch[i].bytes = Ramp16(static_cast<std::uint16_t>(100 * (i + 1)), 4);  // one more sample than announced
    // Two bytes each; making one of them a single byte is refused as too short.
    device.cumulative1.bytes = {0x34, 0x12};
    device.cumulative2.bytes = {0x78, 0x56};
    device.lastDataTime = kLast;
    return device;
}

TEST(BuildMKS846USB, FillsFourChannelsAndTwoCumulativeReadings)
{
    const FakeMKS846USB device = Mks846();
    FakeTime time;
    KmxChRecordSet set;
    BuildMKS846USB(set, &time, &device);

    EXPECT_EQ(set.serial, SerialOf(96));
    EXPECT_EQ(set.model_code, 96);
    EXPECT_EQ(set.unit_index, 2);
    EXPECT_EQ(set.name, QStringLiteral("USBUNIT"));
    EXPECT_EQ(set.interval, 60);
    EXPECT_EQ(set.time.GetDaylightBias(), -60);
    // The four channel records come first, then the two cumulative ones.
    ASSERT_EQ(set.records.size(), 6u);
    const std::array<int, 4> types{73, 85, 13, 208};
    const std::array<std::pair<int, int>, 4> on{{{0, 1}, {0, 0}, {0, 0}, {0, 1}}};
    for (std::size_t i = 0; i < 4; ++i) {
        const KmxChRecord& r = set.records[i];
        EXPECT_EQ(r.type, types[i]);
        // Only the three announced samples are kept although each source holds four.
        EXPECT_EQ(r.data, Ramp16(static_cast<std::uint16_t>(100 * (i + 1)), 3)) << i;
        EXPECT_EQ(r.count, 3);
        EXPECT_EQ(r.data_id, 9);
        // Three samples at 60 seconds apart put the first at kLast − 120.
        EXPECT_EQ(r.unix_time, static_cast<std::uint64_t>(kLast - 2 * 60));
        EXPECT_EQ(r.lower_on, on[i].first) << i;
        EXPECT_EQ(r.upper_on, on[i].second) << i;
        // Every record carries the whole settings block, not a slice of it.
        EXPECT_EQ(r.record_prop, device.settings.bytes);
    }
    const KmxChRecord& illuminance = set.records[4];
    // 329 and 341 are not read from the block; the same pair appears for the KS4Lm cumulative
    // channels.
    EXPECT_EQ(illuminance.type, 329);
    // upper_limit comes from offset 37 (800); the second cumulative record's limit at offset 39 is
    // 0 and its upper_on is 0.
    EXPECT_EQ(illuminance.upper_limit, 800);
    EXPECT_EQ(illuminance.upper_on, 1);
    EXPECT_EQ(illuminance.lower_on, 0);
    EXPECT_EQ(illuminance.count, 1);
    EXPECT_EQ(illuminance.unix_time, static_cast<std::uint64_t>(kLast + 45));
    // One entry of the time kLast + 45 and the raw cumulative bytes, hence count 1.
    EXPECT_EQ(illuminance.data, Entry(kLast + 45, {0x34, 0x12}));
    const KmxChRecord& uv = set.records[5];
    EXPECT_EQ(uv.type, 341);
    EXPECT_EQ(uv.upper_on, 0);
    EXPECT_EQ(uv.data, Entry(kLast + 45, {0x78, 0x56}));
    EXPECT_EQ(uv.record_prop, device.settings.bytes);
}

TEST(BuildMKS846USB, Refusals)
{
    // A resized source keeps its bytes and a nulled one keeps its size, so each row reaches
    // exactly the check it names. Both cumulative sizes at 1 gives 10306, while only the second at
    // 1 gives the named too-short code.
    ExpectOutcomes<FakeMKS846USB>(
        Mks846(),
        {
            {"settings null", [](auto& d) { d.settings.null = true; }, 10302},
            {"settings size", [](auto& d) { d.settings.size = 191; }, 10303},
            {"channel 1 empty", [](auto& d) { d.ch[0].size = 0; }, 10304},
            {"channel 3 size differs", [](auto& d) { d.ch[2].size = 6; }, 10305},
            {"both cumulative sizes 1", [](auto& d) { d.cumulative1.size = d.cumulative2.size = 1; }, 10306},
            {"channel 1 null", [](auto& d) { d.ch[0].null = true; }, 10307},
            {"channel 4 null", [](auto& d) { d.ch[3].null = true; }, 10310},
            {"cumulative 1 null", [](auto& d) { d.cumulative1.null = true; }, 10311},
            {"cumulative 2 null", [](auto& d) { d.cumulative2.null = true; }, 10312},
            {"model 98", [](auto& d) { PutU32(d.settings.bytes, 45, SerialOf(98)); }, 10320},
            {"count beyond the data",
             [](auto& d) { PutU16(d.settings.bytes, 58, 5 * 8); },
             10000 + kMKS846DataTooShort},
            {"negative channel sizes",
             [](auto& d) {
                 // All four channels get the same size so they still agree with one another; only
                 // the sign differs from the valid device.
                 for (auto& ch : d.ch)
                     ch.size = -8;
             },
             10000 + kMKS846DataTooShort},
            {"cumulative value of 1 byte", [](auto& d) { d.cumulative2.size = 1; }, 10000 + kMKS846CumulativeTooShort},
        },
        [](KmxChRecordSet& set, const IVnFlTime* time, const IVnFlRemoteMKS846USB* device) {
            BuildMKS846USB(set, time, device);
        });
    // Null time and null device are tried outside the table because ExpectOutcomes always passes a
    // FakeTime and a device.
    const FakeMKS846USB device = Mks846();
    FakeTime time;
    KmxChRecordSet set;
    EXPECT_EQ(Outcome([&] { BuildMKS846USB(set, nullptr, &device); }), 10300);
    EXPECT_EQ(Outcome([&] { BuildMKS846USB(set, &time, nullptr); }), 10301);
}

// ---------------------------------------------------------------------------------------------
// MKS849 USB

FakeMKS849USB Mks849()
{
    FakeMKS849USB device;
    Bytes& b = device.settings.bytes;
    // Same size as the MKS846 block; a size of 128 is refused with 10743.
    b.assign(192, 0);
    PutU16(b, 0, 600);
    PutU16(b, 18, 0xF000);  // CO2: lower off, upper on
    PutU16(b, 20, 0x1000);
    PutU16(b, 23, 0xF000);  // temperature: only 0xEEEE is off
    PutU16(b, 25, 0xEEEE);
    // Channel 3's limits of 50 and 60 differ and neither is 0xEEEE, so both are expected on.
    PutU16(b, 28, 50);
    PutU16(b, 30, 60);
    // Model code 98 at offset 45; a serial for model 96 is refused with 10749.
    PutU32(b, 45, SerialOf(98));
    PutU8(b, 50, 66);
    PutU8(b, 51, 13);
    PutU8(b, 52, 209);
    PutU16(b, 56, 4);
    // 12 bytes across three 16-bit channels: 12 / (3 × 2) = 2 samples each, matching the two
    // samples each source holds.
    PutU16(b, 58, 2 * 6);
    PutText(b, 136, "CO2UNIT");
    PutU8(b, 144, 5);
    for (int i = 0; i < 3; ++i)
        device.ch[i].bytes = Ramp16(static_cast<std::uint16_t>(10 * (i + 1)), 2);
    device.lastDataTime = kLast;
    return device;
}

TEST(BuildMKS849USB, FillsThreeChannels)
{
    const FakeMKS849USB device = Mks849();
    FakeTime time;
    KmxChRecordSet set;
    BuildMKS849USB(set, &time, &device);
    EXPECT_EQ(set.model_code, 98);
    EXPECT_EQ(set.unit_index, 5);
    EXPECT_EQ(set.name, QStringLiteral("CO2UNIT"));
    ASSERT_EQ(set.records.size(), 3u);
    const std::array<int, 3> types{66, 13, 209};
    const std::array<std::pair<int, int>, 3> on{{{0, 1}, {1, 0}, {1, 1}}};
    for (std::size_t i = 0; i < 3; ++i) {
        const KmxChRecord& r = set.records[i];
        EXPECT_EQ(r.type, types[i]);
        EXPECT_EQ(r.data, Ramp16(static_cast<std::uint16_t>(10 * (i + 1)), 2));
        EXPECT_EQ(r.count, 2);
        EXPECT_EQ(r.data_id, 4);
        // Two samples 600 seconds apart put the first at kLast − 600.
        EXPECT_EQ(r.unix_time, static_cast<std::uint64_t>(kLast - 600));
        EXPECT_EQ(r.lower_on, on[i].first) << i;
        EXPECT_EQ(r.upper_on, on[i].second) << i;
        EXPECT_EQ(r.record_prop, device.settings.bytes);
    }
}

TEST(BuildMKS849USB, Refusals)
{
    // Setting the length field to 3 × 6 announces three samples where each channel holds two,
    // which is refused as too short.
    ExpectOutcomes<FakeMKS849USB>(
        Mks849(),
        {
            {"settings null", [](auto& d) { d.settings.null = true; }, 10742},
            {"settings size", [](auto& d) { d.settings.size = 128; }, 10743},
            {"channel 1 empty", [](auto& d) { d.ch[0].size = 0; }, 10744},
            {"channel 2 size differs", [](auto& d) { d.ch[1].size = 2; }, 10745},
            {"channel 1 null", [](auto& d) { d.ch[0].null = true; }, 10746},
            {"channel 3 null", [](auto& d) { d.ch[2].null = true; }, 10748},
            {"model 96", [](auto& d) { PutU32(d.settings.bytes, 45, SerialOf(96)); }, 10749},
            {"count beyond the data",
             [](auto& d) { PutU16(d.settings.bytes, 58, 3 * 6); },
             10000 + kMKS849DataTooShort},
        },
        [](KmxChRecordSet& set, const IVnFlTime* time, const IVnFlRemoteMKS849USB* device) {
            BuildMKS849USB(set, time, device);
        });
    const FakeMKS849USB device = Mks849();
    FakeTime time;
    KmxChRecordSet set;
    // 10740 for a null time and 10741 for a null device.
    EXPECT_EQ(Outcome([&] { BuildMKS849USB(set, nullptr, &device); }), 10740);
    EXPECT_EQ(Outcome([&] { BuildMKS849USB(set, &time, nullptr); }), 10741);
}

// ---------------------------------------------------------------------------------------------
// KS6

FakeKS6 Ks6()
{
    FakeKS6 device;
    Bytes& b = device.settings.bytes;
    // 64 bytes; a size of 63 is refused with 10010.
    b.assign(64, 0);
    PutU16(b, 0, 600);
    // Offset 26 becomes the record's data_id.
    PutU16(b, 26, 3);
    // Offset 30 is the data length in bytes: 8 bytes are 4 samples, and a value of 6 while 8 bytes
    // are held is refused with 10021.
    PutU16(b, 30, 8);
    // The KS6 serial sits at offset 36; a serial for model 25 is refused.
    PutU32(b, 36, SerialOf(22));
    device.data.bytes = Ramp16(250, 4);
    device.lastDataTime = kLast;
    return device;
}

TEST(BuildKS6, FillsOneTemperatureRecord)
{
    const FakeKS6 device = Ks6();
    FakeTime time;
    KmxChRecordSet set;
    BuildKS6(set, &time, &device);
    EXPECT_EQ(set.serial, SerialOf(22));
    EXPECT_EQ(set.model_code, 22);
    EXPECT_EQ(set.name, QStringLiteral("KS6"));
    EXPECT_EQ(set.interval, 600);
    EXPECT_EQ(set.time.GetBias(), -540);
    ASSERT_EQ(set.records.size(), 1u);
    const KmxChRecord& r = set.records[0];
    // Tag and type are fixed for this family; the block holds neither.
    EXPECT_EQ(r.tag, "Temp");
    EXPECT_EQ(r.type, 13);
    // A sum of 0 means both limit flags are off.
    EXPECT_EQ(r.lower_on + r.upper_on, 0);
    EXPECT_EQ(r.data_id, 3);
    EXPECT_EQ(r.count, 4);
    EXPECT_EQ(r.data, Ramp16(250, 4));
    // Four samples 600 seconds apart put the first at kLast − 3 × 600.
    EXPECT_EQ(r.unix_time, static_cast<std::uint64_t>(kLast - 3 * 600));
    EXPECT_EQ(r.record_prop, device.settings.bytes);

    FakeKS6 one = Ks6();
    PutU16(one.settings.bytes, 30, 1);  // below 2: no samples
    // The same set is reused, and records[0] is expected to hold the new empty record, so a second
    // build replaces the earlier records.
    BuildKS6(set, &time, &one);
    EXPECT_TRUE(set.records[0].data.empty());
    EXPECT_EQ(set.records[0].count, 0);
}

TEST(BuildKS6, Refusals)
{
    // The name is checked as well: a null QString is refused with 10015, and a data size of 0 or 7
    // each has its own code.
    ExpectOutcomes<FakeKS6>(
        Ks6(),
        {
            {"settings size", [](auto& d) { d.settings.size = 63; }, 10010},
            {"settings null", [](auto& d) { d.settings.null = true; }, 10011},
            {"data null", [](auto& d) { d.data.null = true; }, 10012},
            {"data size 0", [](auto& d) { d.data.size = 0; }, 10013},
            {"data size 7", [](auto& d) { d.data.size = 7; }, 10014},
            {"name null", [](auto& d) { d.name = QString(); }, 10015},
            {"model 25", [](auto& d) { PutU32(d.settings.bytes, 36, SerialOf(25)); }, 10020},
            {"length field 6 for 8 bytes", [](auto& d) { PutU16(d.settings.bytes, 30, 6); }, 10021},
            {"negative data size", [](auto& d) { d.data.size = -2; }, 10000 + kKS6NegativeDataSize},
        },
        [](KmxChRecordSet& set, const IVnFlTime* time, const IVnFlKS6* device) { BuildKS6(set, time, device); });
}

// ---------------------------------------------------------------------------------------------
// KS400N

FakeKS400N Ks400n()
{
    FakeKS400N device;
    // The KS400N serial comes from the getter, not from the block.
    device.serial = SerialOf(57);
    device.name = std::string("\x83\x65\x83\x58\x83\x67");  // CP932
    device.ch1Name = std::string("Temp");
    device.ch2Name = std::string("Humi");
    Bytes& b = device.settings.bytes;
    // 38 bytes; a size of 37 is refused with 10003.
    b.assign(38, 0);
    // Offset 6 holds the last data time, for which this interface has no getter.
    PutU32(b, 6, static_cast<std::uint32_t>(kLast));
    // Interval at offset 20 and data_id at 22.
    PutU16(b, 20, 300);
    PutU16(b, 22, 5);
    // Channel 1: type at 26, a flag byte at 27 where 0x01 turns on only the lower limit, then
    // lower and upper limits at 28 and 30.
    PutU8(b, 26, 13);
    PutU8(b, 27, 0x01);
    PutU16(b, 28, 0xFF38);
    PutU16(b, 30, 500);
    // Channel 2 repeats the layout at 32 to 37; its flag 0x02 turns on only the upper limit.
    PutU8(b, 32, 208);
    PutU8(b, 33, 0x02);
    PutU16(b, 34, 200);
    PutU16(b, 36, 800);
    // Twelve bytes in all, as the test name says: two channels of three 16-bit samples.
    device.data.bytes = Frames(Ramp16(10, 3), Ramp16(20, 3));
    return device;
}

TEST(BuildKS400N, TwelveBytesGiveTwoChannelsOfThreeSamples)
{
    const FakeKS400N device = Ks400n();
    FakeTime time;
    KmxChRecordSet set;
    BuildKS400N(set, &time, &device);
    EXPECT_EQ(set.serial, SerialOf(57));
    EXPECT_EQ(set.model_code, 57);
    EXPECT_EQ(set.name, QStringLiteral("テスト"));
    EXPECT_EQ(set.interval, 300);
    // Unlike the other families shown, the KS400N build also copies its block into set.settings.
    EXPECT_EQ(set.settings, device.settings.bytes);
    ASSERT_EQ(set.records.size(), 2u);
    const KmxChRecord& t = set.records[0];
    const KmxChRecord& h = set.records[1];
    EXPECT_EQ(t.tag, "Temp");
    EXPECT_EQ(h.tag, "Humi");
    EXPECT_EQ(t.type, 13);
    EXPECT_EQ(h.type, 208);
    // Limits are kept as raw 16-bit values, so the lower limit compares equal to 0xFF38.
    EXPECT_EQ(t.lower_limit, 0xFF38);
    EXPECT_EQ(t.upper_limit, 500);
    EXPECT_EQ(t.lower_on, 1);
    EXPECT_EQ(t.upper_on, 0);
    EXPECT_EQ(h.lower_on, 0);
    EXPECT_EQ(h.upper_on, 1);
    EXPECT_EQ(t.data, Ramp16(10, 3));
    EXPECT_EQ(h.data, Ramp16(20, 3));
    EXPECT_EQ(t.count, 3);
    EXPECT_EQ(h.count, 3);
    EXPECT_EQ(h.data_id, 5);
    // Three samples 300 seconds apart put the first at kLast − 600.
    EXPECT_EQ(t.unix_time, static_cast<std::uint64_t>(kLast - 2 * 300));
    EXPECT_EQ(h.record_prop, device.settings.bytes);
}

TEST(BuildKS400N, Refusals)
{
    // The row "no data" expects 0: an empty data source is not refused, while a data size of 6 is.
    ExpectOutcomes<FakeKS400N>(
        Ks400n(),
        {
            {"settings size", [](auto& d) { d.settings.size = 37; }, 10003},
            {"settings null", [](auto& d) { d.settings.null = true; }, 10004},
            {"data null", [](auto& d) { d.data.null = true; }, 10005},
            {"data size 6", [](auto& d) { d.data.size = 6; }, 10013},
            {"negative data size", [](auto& d) { d.data.size = -4; }, 10000 + kKS400NNegativeDataSize},
            {"no data", [](auto& d) { d.data.bytes.clear(); }, 0},
        },
        [](KmxChRecordSet& set, const IVnFlTime* time, const IVnFlKS400N* device) { BuildKS400N(set, time, device); });
    const FakeKS400N device = Ks400n();
    FakeTime time;
    KmxChRecordSet set;
    // 10001 for a null time and 10002 for a null device; the KS4hx builders use the same two
    // codes.
    EXPECT_EQ(Outcome([&] { BuildKS400N(set, nullptr, &device); }), 10001);
    EXPECT_EQ(Outcome([&] { BuildKS400N(set, &time, nullptr); }), 10002);
}

// ---------------------------------------------------------------------------------------------
// KS4hx

FakeKS4hxUSB Ks4hx(std::size_t blockSize)
{
    FakeKS4hxUSB device;
    // The block size picks the model code: 10 for the 64-byte layout, 30 for the 128-byte one.
    device.serial = SerialOf(blockSize == 64 ? 10 : 30);
    device.deviceName = std::string("KS4HX");
    device.ch1Name = std::string("Ch1");
    device.ch2Name = FakeText();  // null: no tag
    // Limits and their flags are set through the device's getters; the builder takes them from
    // there, not from the block.
    device.ch1UpperOn = 1;
    device.ch1Upper = 300;
    // -100 as a 16-bit pattern is 0xFF9C, the value the test expects in lower_limit.
    device.ch1Lower = -100;
    device.ch2LowerOn = 1;
    device.ch2Lower = 200;
    device.ch2Upper = 900;
    Bytes& b = device.settings.bytes;
    b.assign(blockSize, 0);
    PutU16(b, 0, 60);
    if (blockSize == 64) {
        // 64-byte layout: data_id at offset 10 and the two channel types at 32 and 33.
        PutU16(b, 10, 11);
        PutU8(b, 32, 14);
        PutU8(b, 33, 208);
    } else {
        // 128-byte layout: the 32-bit word at 108 has 7 in its low bits, the data_id the test
        // expects; the channel types sit at 30 and 31.
        PutU32(b, 108, 0x00050007);
        PutU8(b, 30, 13);
        PutU8(b, 31, 14);
    }
    device.ch1.bytes = Ramp16(1, 3);
    device.ch2.bytes = Ramp16(50, 3);
    device.lastDataTime = kLast;
    return device;
}

TEST(BuildKS4hxUSB, TakesLimitsFromTheDeviceAndWritesFahrenheitAsCelsius)
{
    const FakeKS4hxUSB device = Ks4hx(64);
    FakeTime time;
    KmxChRecordSet set;
    BuildKS4hxUSB(set, &time, &device);
    EXPECT_EQ(set.serial, SerialOf(10));
    EXPECT_EQ(set.model_code, 10);
    EXPECT_EQ(set.name, QStringLiteral("KS4HX"));
    EXPECT_EQ(set.interval, 60);
    ASSERT_EQ(set.records.size(), 2u);
    const KmxChRecord& r0 = set.records[0];
    const KmxChRecord& r1 = set.records[1];
    EXPECT_EQ(r0.type, 13);  // 14 on the device
    EXPECT_EQ(r1.type, 208);
    EXPECT_EQ(r0.tag, "Ch1");
    // A null channel name gives an empty tag rather than a refusal.
    EXPECT_EQ(r1.tag, "");
    EXPECT_EQ(r0.lower_limit, 0xFF9C);
    EXPECT_EQ(r0.upper_limit, 300);
    // ch1Lower is set but ch1LowerOn is 0, so lower_on stays 0.
    EXPECT_EQ(r0.lower_on, 0);
    EXPECT_EQ(r0.upper_on, 1);
    EXPECT_EQ(r1.lower_limit, 200);
    EXPECT_EQ(r1.upper_limit, 900);
    EXPECT_EQ(r1.lower_on, 1);
    EXPECT_EQ(r1.upper_on, 0);
    EXPECT_EQ(r0.data_id, 11);
    EXPECT_EQ(r0.count, 3);
    EXPECT_EQ(r1.data, Ramp16(50, 3));
    // Three samples 60 seconds apart put the first at kLast − 120.
    EXPECT_EQ(r1.unix_time, static_cast<std::uint64_t>(kLast - 120));
    EXPECT_EQ(r1.record_prop, device.settings.bytes);
    // This family leaves set.settings empty.
    EXPECT_TRUE(set.settings.empty());
}

TEST(BuildKS4hxUSB, BlockOf128BytesWithoutLastTimeWritesTimeZero)
{
    FakeKS4hxUSB device = Ks4hx(128);
    FakeTime time;
    KmxChRecordSet set;
    BuildKS4hxUSB128(set, &time, &device);
    EXPECT_EQ(set.records[0].data_id, 7);
    EXPECT_EQ(set.records[0].type, 13);
    // Both the 13 and the 14 on the device come out as 13.
    EXPECT_EQ(set.records[1].type, 13);
    EXPECT_EQ(set.records[0].unix_time, static_cast<std::uint64_t>(kLast - 120));
    EXPECT_EQ(set.time.GetBias(), -540);

    // With no last time the 128-byte build writes time 0 on each record and zeroes each field of
    // set.time, the zone name included.
    device.lastDataTime = 0;
    BuildKS4hxUSB128(set, &time, &device);
    EXPECT_EQ(set.records[0].unix_time, 0u);
    EXPECT_EQ(set.records[1].unix_time, 0u);
    EXPECT_EQ(set.time.GetBias(), 0);
    EXPECT_EQ(set.time.GetStandardBias(), 0);
    EXPECT_EQ(set.time.GetDaylightBias(), 0);
    EXPECT_TRUE(set.time.GetTimeZoneName().isEmpty());

    // A 64-byte block keeps its time values even without a last time.
    FakeKS4hxUSB small = Ks4hx(64);
    small.lastDataTime = 0;
    BuildKS4hxUSB(set, &time, &small);
    // The 64-byte build keeps FakeTime's daylight bias of -60.
    EXPECT_EQ(set.time.GetDaylightBias(), -60);
}

TEST(BuildKS4hxUSB, Refusals)
{
    // This table runs against the 64-byte builder; the 128-byte builder is then checked only for
    // its own size refusal, which is 64 instead of 128.
    const std::vector<Case<FakeKS4hxUSB>> cases{
        {"settings size", [](auto& d) { d.settings.size = 128; }, 10003},
        {"settings null", [](auto& d) { d.settings.null = true; }, 10004},
        {"channel 1 null", [](auto& d) { d.ch1.null = true; }, 10005},
        {"channel 2 null", [](auto& d) { d.ch2.null = true; }, 10006},
        {"sizes differ", [](auto& d) { d.ch2.size = 4; }, 10007},
        {"negative sizes", [](auto& d) { d.ch1.size = d.ch2.size = -2; }, 10000 + kKS4hxNegativeDataSize},
        {"no data",
         [](auto& d) {
             // Both channels are cleared so their sizes still agree; the build is expected to go
             // through with 0.
             d.ch1.bytes.clear();
             d.ch2.bytes.clear();
         },
         0},
    };
    ExpectOutcomes<FakeKS4hxUSB>(Ks4hx(64), cases,
                                 [](KmxChRecordSet& set, const IVnFlTime* time, const IVnFlKS4hxUSB* device) {
                                     BuildKS4hxUSB(set, time, device);
                                 });
    ExpectOutcomes<FakeKS4hxUSB>(Ks4hx(128), {{"settings size", [](auto& d) { d.settings.size = 64; }, 10003}},
                                 [](KmxChRecordSet& set, const IVnFlTime* time, const IVnFlKS4hxUSB* device) {
                                     BuildKS4hxUSB128(set, time, device);
                                 });
    const FakeKS4hxUSB device = Ks4hx(64);
    FakeTime time;
    KmxChRecordSet set;
    EXPECT_EQ(Outcome([&] { BuildKS4hxUSB(set, nullptr, &device); }), 10001);
    EXPECT_EQ(Outcome([&] { BuildKS4hxUSB(set, &time, nullptr); }), 10002);
}

// ---------------------------------------------------------------------------------------------
// KS4Lm

FakeKS4Lm Ks4Lm(int model)
{
    FakeKS4Lm device;
    // The serial getter decides the model; a serial for model 9 is refused with 30000.
    device.serial = SerialOf(model);
    Bytes& b = device.settings.bytes;
    // 192 bytes; 191 is refused with 10010.
    b.assign(192, 0);
    // Interval at offset 0, here 120 seconds.
    PutU16(b, 0, 120);
    PutText(b, 146, "ABCDEFGHIJKLMNOP");  // first half, no zero: the second half follows
    // The two bytes at 128 are appended after the 16 at 146, giving the name ABCDEFGHIJKLMNOPQR.
    PutText(b, 128, "QR");
    // Channel tags at 64, 80, 96 and 112, 16 bytes apart.
    PutText(b, 64, "T1");
    PutText(b, 80, "T2");
    PutText(b, 96, "T3");
    PutText(b, 112, "T4");
    // Offset 56 becomes data_id for every record.
    PutU16(b, 56, 21);
    PutU16(b, 18, 0xEEEE);  // channel 1
    PutU16(b, 20, 0xF000);
    PutU16(b, 23, 10);      // channel 2
    PutU16(b, 25, 20);
    PutU16(b, 28, 0xF060);  // channel 3
    PutU16(b, 30, 11000);
    PutU16(b, 33, 0xEEEE);  // channel 4
    PutU16(b, 35, 0xEEEE);
    // Cumulative upper limits at 37 (700, expected on) and at 39 (0, expected off).
    PutU16(b, 37, 700);
    PutU16(b, 39, 0);
    // Model 5 has four 16-bit channels plus two cumulative channels of one byte each; model 7 has
    // three channels and leaves ch[3] to ch[5] empty.
    if (model == 5) {
        PutU8(b, 50, 73);
        PutU8(b, 51, 85);
        PutU8(b, 52, 14);
        PutU8(b, 53, 14);
        for (int i = 0; i < 4; ++i)
            device.ch[i].bytes = Ramp16(static_cast<std::uint16_t>(10 * (i + 1)), 3);
        device.ch[4].bytes = {0xAA};
        device.ch[5].bytes = {0xBB};
    } else {
        PutU8(b, 50, 66);
        PutU8(b, 51, 14);
        PutU8(b, 52, 208);
        for (int i = 0; i < 3; ++i)
            device.ch[i].bytes = Ramp16(static_cast<std::uint16_t>(10 * (i + 1)), 3);
    }
    device.lastDataTime = kLast;
    return device;
}

TEST(BuildKS4Lm, SixChannelModel)
{
    const FakeKS4Lm device = Ks4Lm(5);
    FakeTime time;
    KmxChRecordSet set;
    BuildKS4Lm(set, &time, &device);
    EXPECT_EQ(set.model_code, 5);
    EXPECT_EQ(set.serial, SerialOf(5));
    EXPECT_EQ(set.name, QStringLiteral("ABCDEFGHIJKLMNOPQR"));
    EXPECT_EQ(set.interval, 120);
    ASSERT_EQ(set.records.size(), 6u);
    const auto& r = set.records;
    const std::array<int, 6> types{73, 85, 13, 14, 329, 341};  // only channel 3 writes 14 as 13
    const std::array<const char*, 6> tags{"T1", "T2", "T3", "T4", "", ""};
    // Channel 1's lower limit is 0xEEEE and off, channel 2's 10 and 20 are both on, and channel
    // 3's -4000/11000 and channel 4's 0xEEEE pair are off.
    const std::array<std::pair<int, int>, 4> on{{{0, 1}, {1, 1}, {0, 0}, {0, 0}}};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(r[i].type, types[i]) << i;
        EXPECT_EQ(r[i].tag, tags[i]) << i;
        EXPECT_EQ(r[i].data_id, 21);
        EXPECT_EQ(r[i].record_prop, device.settings.bytes);
        if (i < 4) {
            EXPECT_EQ(r[i].data, Ramp16(static_cast<std::uint16_t>(10 * (i + 1)), 3));
            EXPECT_EQ(r[i].count, 3);
            // Three samples 120 seconds apart put the first at kLast − 240.
            EXPECT_EQ(r[i].unix_time, static_cast<std::uint64_t>(kLast - 2 * 120));
            EXPECT_EQ(r[i].lower_on, on[i].first) << i;
            EXPECT_EQ(r[i].upper_on, on[i].second) << i;
        }
    }
    // The cumulative channels pass their single byte through, with count 0 and time 0.
    EXPECT_EQ(r[4].data, Bytes{0xAA});
    EXPECT_EQ(r[5].data, Bytes{0xBB});
    EXPECT_EQ(r[4].count, 0);
    EXPECT_EQ(r[4].unix_time, 0u);
    EXPECT_EQ(r[4].upper_limit, 700);
    EXPECT_EQ(r[4].upper_on, 1);
    EXPECT_EQ(r[5].upper_on, 0);
}

TEST(BuildKS4Lm, ThreeChannelModelAndEmptyRecording)
{
    FakeKS4Lm device = Ks4Lm(7);
    PutText(device.settings.bytes, 150, std::string(1, '\0'));  // the name ends in its first half
    FakeTime time;
    KmxChRecordSet set;
    BuildKS4Lm(set, &time, &device);
    EXPECT_EQ(set.name, QStringLiteral("ABCD"));
    ASSERT_EQ(set.records.size(), 3u);
    const auto& r = set.records;
    EXPECT_EQ(r[0].type, 66);
    EXPECT_EQ(r[1].type, 13);
    EXPECT_EQ(r[2].type, 208);
    EXPECT_EQ(r[2].tag, "T3");
    EXPECT_EQ(r[0].lower_on, 1);  // 0xEEEE is not CO2's off value
    EXPECT_EQ(r[0].upper_on, 0);  // 0xF000
    EXPECT_EQ(r[2].data, Ramp16(30, 3));
    EXPECT_EQ(r[2].unix_time, static_cast<std::uint64_t>(kLast - 240));

    // All six sources are emptied; each record the three-channel build gives is expected empty
    // with count 0.
    for (auto& ch : device.ch)
        ch.bytes.clear();
    BuildKS4Lm(set, &time, &device);
    for (const KmxChRecord& record : set.records) {
        EXPECT_TRUE(record.data.empty());
        EXPECT_EQ(record.count, 0);
    }
}

TEST(BuildKS4Lm, Refusals)
{
    const auto build = [](KmxChRecordSet& set, const IVnFlTime* time, const IVnFlKS4Lm* device) {
        BuildKS4Lm(set, time, device);
    };
    // The two cumulative sources must hold one byte each here: sizes 2 and 0 are refused with
    // 10020 and 10021.
    ExpectOutcomes<FakeKS4Lm>(
        Ks4Lm(5),
        {
            {"model 9", [](auto& d) { d.serial = SerialOf(9); }, 30000},
            {"settings size", [](auto& d) { d.settings.size = 191; }, 10010},
            {"settings null", [](auto& d) { d.settings.null = true; }, 10011},
            {"channel 1 null", [](auto& d) { d.ch[0].null = true; }, 10012},
            {"channel 6 null", [](auto& d) { d.ch[5].null = true; }, 10017},
            {"channel 2 size", [](auto& d) { d.ch[1].size = 4; }, 10018},
            {"channel 4 size", [](auto& d) { d.ch[3].size = 4; }, 10019},
            {"channel 5 size 2", [](auto& d) { d.ch[4].size = 2; }, 10020},
            {"channel 6 size 0", [](auto& d) { d.ch[5].size = 0; }, 10021},
            {"negative sizes",
             [](auto& d) {
                 // Only the four 16-bit channels are made negative; the cumulative ones keep their
                 // single byte.
                 for (int i = 0; i < 4; ++i)
                     d.ch[i].size = -6;
             },
             10000 + kKS4Lm6NegativeDataSize},
        },
        build);
    // Model 7 runs its own checks on its three channels, with codes 10014 to 10016.
    ExpectOutcomes<FakeKS4Lm>(
        Ks4Lm(7),
        {
            {"channel 3 null", [](auto& d) { d.ch[2].null = true; }, 10014},
            {"channel 2 size", [](auto& d) { d.ch[1].size = 2; }, 10015},
            {"channel 3 size", [](auto& d) { d.ch[2].size = 2; }, 10016},
            {"negative sizes",
             [](auto& d) {
                 for (int i = 0; i < 3; ++i)
                     d.ch[i].size = -6;
             },
             10000 + kKS4Lm3NegativeDataSize},
        },
        build);
}

// ---------------------------------------------------------------------------------------------
// First held sample time

struct HeldCase {
    const char* name;
    std::uint32_t reference, interval, first, held, elapsed, recorded;
    bool wrapMode;
    std::uint32_t expected;
};

TEST(FirstHeldSampleTime, FromTheFirstSampleOrBackFromTheReferenceTime)
{
    // In the worked example the expectation is first + (recorded − held / 4) × interval = 1000 +
    // (100 − 60) × 10 = 1400. The cases timed back from the reference subtract elapsed and then
    // held / 4 − 1 intervals: 59 for 240 and 0 for 4.
    const std::vector<HeldCase> cases{
        {"worked example", 0, 10, 1000, 240, 0, 100, false, 1400},
        {"logger full, first time kept", 0, 10, 1000, 120000, 0, 30000, true, 1000},
        {"wrap mode over capacity", 0, 10, 1000, 240, 0, 40000, true, 1000 + 10 * 29940},
        {"over capacity, no wrap mode", 50000, 10, 1000, 240, 100, 40000, false, 50000 - 100 - 10 * 59},
        {"no first time", 50000, 10, 0, 240, 100, 100, false, 50000 - 100 - 10 * 59},
        {"one sample held", 50000, 10, 0, 4, 100, 100, false, 50000 - 100},
    };
    for (const HeldCase& c : cases) {
        // FirstHeldSampleTime takes a fixed 128-byte array, so the fields are laid out in a vector
        // with the Put helpers and then copied in.
        std::array<std::uint8_t, 128> block{};
        Bytes b(128, 0);
        PutU16(b, 0, static_cast<std::uint16_t>(c.interval));
        PutU32(b, 18, c.first);
        PutU32(b, 22, c.held);
        PutU32(b, 26, c.elapsed);
        // 0x7F sets every other bit of byte 41, so only the top bit separates the two modes.
        PutU8(b, 41, c.wrapMode ? 0x80 : 0x7F);
        // The recorded count sits at offset 108, beyond the fields at 18 to 29.
        PutU32(b, 108, c.recorded);
        std::copy(b.begin(), b.end(), block.begin());
        EXPECT_EQ(FirstHeldSampleTime(c.reference, block), c.expected) << c.name;
    }
}

}  // namespace
