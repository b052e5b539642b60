#pragma once

#include "ByteBuilder.h"

#include "core/filelib/FileQh4Header.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

// File images of the binary readers, built field by field from the file layouts: one or two
// channels each. The reader tests open them; the fuzz seeds start from them.
namespace ReaderImages {

using VnGraphFileLib::FileQh4Header;

constexpr std::uint32_t S = 1700000000;  // 2023-11-14 22:13:20 UTC
constexpr std::int64_t Ms = std::int64_t{S} * 1000;

// Pads `b` to `offset` bytes after `start` (the start of the current header).
inline ByteBuilder& At(ByteBuilder& b, std::size_t start, std::size_t offset)
{
    if (b.Size() > start + offset)
        throw std::logic_error("fixture fields out of order");
    return b.PadTo(start + offset);
}

// Common binary file (.kmp, .ylm, .qbn): Celsius 25.0, 10.0 a minute apart, upper limit 30.0,
// time zone UTC+9 with a one-hour daylight bias.
inline std::string KmpImage()
{
    ByteBuilder b;
    b.U64(1).PadTo(256);
    const std::size_t h = b.Size();
    At(b, h, 2).Text(QStringLiteral("温度"), 32);
    At(b, h, 57).U32(S).Text(QStringLiteral("60"), 5).U8(13);
    At(b, h, 87).Text(QStringLiteral("2"), 5);
    At(b, h, 114).U8('C').I16(300).I16(-32768).U8('v').I16(-540).I16(0).I16(-60);
    At(b, h, 256).U16(1250).U16(1100).Fill(12);
    return b.Bytes();
}

// CO2-logger block file: one block of two records with their own times and values.
inline std::string BhlImage()
{
    ByteBuilder b;
    b.Raw("BHL").U8(0).U8(1);
    At(b, 0, 16).Text(QStringLiteral("VR-50"), 16).U32(0x12345678).I16(540).I16(0).I16(-60).U8(1);
    At(b, 0, 48).Text(QStringLiteral("会議室"), 32).PadTo(96);
    At(b, 96, 0).Text(QStringLiteral("ppm"), 16).F64(5000).F64(0).U16(66).U8(3);
    At(b, 96, 36).U32(2);
    At(b, 96, 128);
    b.U8(0x80).Fill(3).U32(S).F64(412.0);
    b.U8(0x80).Fill(3).U32(S + 120).F64(980.5);
    return b.Bytes();
}

// Voltage/pulse file (.cm8, .cmq, .qbs): a voltage channel, start time in UTC seconds, 10 s.
inline std::string Cm8Image()
{
    ByteBuilder b;
    b.Raw("MVP82 ").U64(1).PadTo(128);
    const std::size_t h = b.Size();
    At(b, h, 12).Text(QStringLiteral("電圧1"), 32);
    At(b, h, 53).U8(0).I32(10);
    At(b, h, 60).Raw("20000101000000");
    At(b, h, 77).U32(0);
    At(b, h, 83).U32(S);
    At(b, h, 110).U32(3).Text(QStringLiteral("V"), 8);
    At(b, h, 154).I16(1).I8(0).I16(0).I8(0);
    At(b, h, 229).I8(0);
    At(b, h, 256).U16(1500).U16(0x8000).U16(250).Fill(10);
    return b.Bytes();
}

// Voltage-logger file: start 2021-03-02 10:20:30.250 local time, 10 s.
inline std::string Sh4Image()
{
    ByteBuilder b;
    b.Raw("PJ41  ").U64(1).PadTo(128);
    const std::size_t h = b.Size();
    At(b, h, 12).Text(QStringLiteral("CH1"), 32);
    At(b, h, 53).U8(0).U32(10);
    At(b, h, 60).Raw("20210302").Raw("102030250").I32(0).I16(0);
    At(b, h, 110).U32(3).Text(QStringLiteral("V"), 8);
    At(b, h, 256).U16(1500).U16(250).U16(1000).Fill(10);
    return b.Bytes();
}

// Remote-logger file: temperature and humidity, the newest record two minutes after S.
inline std::string Qh4Image()
{
    ByteBuilder b;
    b.Raw("NRBA");
    At(b, 0, 12).U16(FileQh4Header::ModelCodeMks41);
    At(b, 0, 281).I32(S + 120).U16(60);
    At(b, 0, 319).U16(3).U16(3);
    At(b, 0, 331).U16(13).U16(208);
    At(b, 0, 343).Text(QStringLiteral("温度"), 32).Text(QStringLiteral("湿度"), 32).PadTo(416);
    b.U16(1250).U16(550).U16(1100).U16(600).U16(1000).U16(650);
    return b.Bytes();
}

// 4-channel logger file: channel 1 enabled, 1 s interval, the newest record 2 s after S.
inline std::string N6Image(bool voltage)
{
    ByteBuilder b;
    b.Fill(1280);
    const std::size_t t = b.Size();
    At(b, t, 12).U32(1000);
    At(b, t, 22).U8(0x1);
    At(b, t, 64).U8(voltage ? 0xA2 : 0x0D);
    At(b, t, 70).I32(-1500000).I32(2000000).U8(3).U8(0);
    At(b, t, 88).Text(QStringLiteral("CH1"), 16);
    At(b, t, 692).U32(0x40001234);
    At(b, t, 706).I32(32400).I32(0);
    At(b, t, 756).U32(S + 2).U32(voltage ? 12 : 6).PadTo(t + 768);
    if (voltage)
        b.I32(123456).I32(2147483632).I32(-10000);
    else
        b.U16(1250).U16(0xEEEE).U16(1000);
    return b.Bytes();
}

} // namespace ReaderImages
