#pragma once

// Valid memory images, one per device family, that every export accepts. Their recordings end at
// kLastTime with kInterval seconds between samples.

#include "FakeDevices.h"

namespace vnfl_test {

constexpr std::int64_t kLastTime = 1700001200;
constexpr std::uint16_t kInterval = 600;

// Model 64: one temperature channel of three samples, data id 5; lower limit off (-4000), upper
// limit -200 (raw 0xFF38) on; the block names the logger "REMOTE1".
inline FakeRemote TempRemote()
{
    FakeRemote remote;
    Bytes& block = remote.settings.bytes;
    block.assign(64, 0);
    PutU16(block, 0, kInterval);
    PutU16(block, 20, 0xF060);
    PutU16(block, 22, 0xFF38);
    PutU16(block, 30, 6);
    PutU16(block, 34, 5);
    PutU32(block, 36, SerialOf(64, 0x0101));
    PutText(block, 52, "REMOTE1");
    remote.data.bytes = Samples16({250, 251, 252});
    remote.lastDataTime = kLastTime;
    return remote;
}

// Model 258, variant 164 with the check bytes of the decibel variant: one pulse-type channel.
inline FakeRemote DecibelRemote()
{
    FakeRemote remote;
    Bytes& block = remote.settings.bytes;
    block.assign(64, 0);
    PutU16(block, 0, kInterval);
    PutU16(block, 30, 4);
    PutU16(block, 34, 9);
    PutU32(block, 36, SerialOf(258, 0x0202));
    PutU8(block, 27, 0x01);
    PutU8(block, 28, 0x1E);
    PutU8(block, 42, 77);
    PutText(block, 52, "PULSE");
    PutU8(block, 62, 164);
    remote.data.bytes = Samples16({40, 41});
    remote.lastDataTime = kLastTime;
    return remote;
}

// One unit of model 98 (128-byte block). `co2` true: the CO2 unit (channel A 66, unit index 0);
// false: the temperature and humidity unit (channels 13 and 208, unit index 1). Two samples each,
// data id 10, common serial.
inline FakeRemote Co2PairUnit(bool co2)
{
    FakeRemote remote;
    Bytes& block = remote.settings.bytes;
    block.assign(128, 0);
    PutU16(block, 0, kInterval);
    PutU16(block, 20, 0xF000);
    PutU16(block, 22, 0xF000);
    PutU16(block, 25, 0xEEEE);
    PutU16(block, 27, 0xEEEE);
    PutU16(block, 34, 10);
    PutU32(block, 36, SerialOf(98, 0x0303));
    PutU8(block, 42, co2 ? 66 : 13);
    PutU8(block, 43, co2 ? 0 : 208);
    PutText(block, 52, "CO2PAIR");
    PutU8(block, 60, co2 ? 0 : 1);
    if (co2) {
        PutU16(block, 30, 4);
        remote.data.bytes = Samples16({400, 410});
    } else {
        PutU16(block, 30, 8);
        remote.data.bytes = Samples16({200, 500, 201, 510});
    }
    remote.lastDataTime = kLastTime;
    return remote;
}

// MKS846 USB (model 96): channels of types 73, 85, 13, 208, two samples each, and two cumulative
// readings.
inline FakeMKS846USB Mks846()
{
    FakeMKS846USB device;
    Bytes& block = device.settings.bytes;
    block.assign(192, 0);
    PutU16(block, 0, kInterval);
    PutU32(block, 12, 30);
    for (std::size_t offset : {18, 20, 23, 25, 28, 30, 33, 35})
        PutU16(block, offset, 0xEEEE);
    PutU32(block, 45, SerialOf(96, 0x0404));
    PutU8(block, 50, 73);
    PutU8(block, 51, 85);
    PutU8(block, 52, 13);
    PutU8(block, 53, 208);
    PutU16(block, 56, 11);
    PutU16(block, 58, 16);
    PutText(block, 136, "MKS846");
    PutU8(block, 144, 0);
    for (int i = 0; i < 4; ++i)
        device.ch[i].bytes = Samples16({static_cast<std::uint16_t>(100 + i), static_cast<std::uint16_t>(110 + i)});
    device.cumulative1.bytes = Samples16({1234});
    device.cumulative2.bytes = Samples16({567});
    device.lastDataTime = kLastTime;
    return device;
}

// MKS849 USB (model 98): channels of types 66, 13, 208, two samples each.
inline FakeMKS849USB Mks849()
{
    FakeMKS849USB device;
    Bytes& block = device.settings.bytes;
    block.assign(192, 0);
    PutU16(block, 0, kInterval);
    PutU16(block, 18, 0xF000);
    PutU16(block, 20, 0xF000);
    for (std::size_t offset : {23, 25, 28, 30})
        PutU16(block, offset, 0xEEEE);
    PutU32(block, 45, SerialOf(98, 0x0505));
    PutU8(block, 50, 66);
    PutU8(block, 51, 13);
    PutU8(block, 52, 208);
    PutU16(block, 56, 12);
    PutU16(block, 58, 12);
    PutText(block, 136, "MKS849");
    for (int i = 0; i < 3; ++i)
        device.ch[i].bytes = Samples16({static_cast<std::uint16_t>(300 + i), static_cast<std::uint16_t>(310 + i)});
    device.lastDataTime = kLastTime;
    return device;
}

// KS400N (model 56): channels 13 and 208 of three samples each.
inline FakeKS400N Ks400n()
{
    FakeKS400N device;
    device.serial = SerialOf(56, 0x0606);
    device.name = std::string("KS400N");
    device.ch1Name = std::string("Temp");
    device.ch2Name = std::string("Humi");
    Bytes& block = device.settings.bytes;
    block.assign(38, 0);
    PutU32(block, 6, static_cast<std::uint32_t>(kLastTime));
    PutU16(block, 20, kInterval);
    PutU16(block, 22, 13);
    PutU8(block, 26, 13);
    PutU8(block, 27, 0x03);
    PutU16(block, 28, 0xFF38);
    PutU16(block, 30, 300);
    PutU8(block, 32, 208);
    PutU8(block, 33, 0x00);
    device.data.bytes = Samples16({200, 500, 201, 510, 202, 520});
    return device;
}

// KS4hx with the 64-byte block (model 9 unless given): channels of types 14 (written as 13) and
// 208, three samples each; channel 1's upper limit on.
inline FakeKS4hxUSB Ks4hx64(int model = 9)
{
    FakeKS4hxUSB device;
    device.serial = SerialOf(model, 0x0707);
    device.groupName = std::string("Group A");
    device.deviceName = std::string("KS4HX");
    device.ch1Name = std::string("Ch1");
    device.ch2Name = std::string("Ch2");
    device.ch1UpperOn = 1;
    device.ch1Upper = -200;
    device.ch1Lower = 0;
    Bytes& block = device.settings.bytes;
    block.assign(64, 0);
    PutU16(block, 0, kInterval);
    PutU16(block, 10, 14);
    PutU8(block, 32, 14);
    PutU8(block, 33, 208);
    device.ch1.bytes = Samples16({250, 251, 252});
    device.ch2.bytes = Samples16({500, 501, 502});
    device.lastDataTime = kLastTime;
    return device;
}

// KS4hx with the 128-byte block (model 29): types 13 and 208, two samples each, data id 15.
inline FakeKS4hxUSB Ks4hx128()
{
    FakeKS4hxUSB device = Ks4hx64(29);
    device.serial = SerialOf(29, 0x0808);
    Bytes& block = device.settings.bytes;
    block.assign(128, 0);
    PutU16(block, 0, kInterval);
    PutU32(block, 22, 8);
    PutU8(block, 30, 13);
    PutU8(block, 31, 208);
    PutU32(block, 60, device.serial);
    PutU32(block, 108, 0x0001000F);
    device.ch1.bytes = Samples16({250, 251});
    device.ch2.bytes = Samples16({500, 501});
    return device;
}

// KS6 (model 22): one temperature channel of four samples, data id 16.
inline FakeKS6 Ks6()
{
    FakeKS6 device;
    device.name = QStringLiteral("KS6 logger");
    Bytes& block = device.settings.bytes;
    block.assign(64, 0);
    PutU16(block, 0, kInterval);
    PutU16(block, 26, 16);
    PutU16(block, 30, 8);
    PutU32(block, 36, SerialOf(22, 0x0909));
    device.data.bytes = Samples16({250, 251, 252, 253});
    device.lastDataTime = kLastTime;
    return device;
}

// KS4Lm with three channels (model 7): types 66, 14 (written as 13) and 208, two samples each.
inline FakeKS4Lm Ks4Lm3()
{
    FakeKS4Lm device;
    device.serial = SerialOf(7, 0x0A0A);
    Bytes& block = device.settings.bytes;
    block.assign(192, 0);
    PutU16(block, 0, kInterval);
    PutU16(block, 18, 0xF000);
    PutU16(block, 20, 0xF000);
    for (std::size_t offset : {23, 25, 28, 30})
        PutU16(block, offset, 0xEEEE);
    PutU8(block, 50, 66);
    PutU8(block, 51, 14);
    PutU8(block, 52, 208);
    PutU16(block, 56, 17);
    PutText(block, 64, "CO2");
    PutText(block, 80, "Temp");
    PutText(block, 96, "Humi");
    PutText(block, 146, "Cellar-012345678");  // fills its 16 bytes: the name goes on at 128
    PutText(block, 128, "second");
    for (int i = 0; i < 3; ++i)
        device.ch[i].bytes = Samples16({static_cast<std::uint16_t>(700 + i), static_cast<std::uint16_t>(710 + i)});
    device.lastDataTime = kLastTime;
    return device;
}

}  // namespace vnfl_test
