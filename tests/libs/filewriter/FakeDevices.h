/*
 * Implements the device interfaces from VnFl.h as structs whose getters hand back public fields
 * unchanged, so a test builds a device by assigning fields and passes its address to a builder.
 * Byte blocks are laid out with the little-endian Put helpers and SerialOf. Each data or settings
 * getter pair reads one FakeBytes, and each narrow-text getter goes through TextOf. The stream
 * fake writes into a QBuffer opened at construction and counts the calls it receives, so a test
 * can check which of its methods the writer used.
 */
#pragma once

// Fake device objects for the writer's tests: plain holders whose fields the test sets. Every
// byte source can also report a null pointer or a size other than its bytes'.

#include "VnFl.h"

#include <QBuffer>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace vnfl_test {

using Bytes = std::vector<std::uint8_t>;

// Little-endian stores into a block; the block grows when the field lies beyond its end.
inline void PutU8(Bytes& block, std::size_t offset, std::uint8_t value)
{
    // offset + 1 is the length needed to hold this byte; a shorter block is zero-filled up to it,
    // so fields can be written in any order and past the end of a block.
    if (block.size() < offset + 1)
        block.resize(offset + 1);
    block[offset] = value;
}

// Low byte first: PutU16(b, 0, 600) stores 600 = 0x0258 as 0x58 at offset 0 and 0x02 at offset 1.
inline void PutU16(Bytes& block, std::size_t offset, std::uint16_t value)
{
    PutU8(block, offset, static_cast<std::uint8_t>(value));
    PutU8(block, offset + 1, static_cast<std::uint8_t>(value >> 8));
}

inline void PutU32(Bytes& block, std::size_t offset, std::uint32_t value)
{
    // Two 16-bit stores, low half first, so a serial written at offset 45 fills bytes 45 to 48.
    PutU16(block, offset, static_cast<std::uint16_t>(value));
    PutU16(block, offset + 2, static_cast<std::uint16_t>(value >> 16));
}

inline void PutText(Bytes& block, std::size_t offset, const std::string& text)
{
    // No terminating zero is written. A text shorter than its field relies on zeros already in the
    // block, and a test can cut a text short by writing a single zero byte over it.
    for (std::size_t i = 0; i < text.size(); ++i)
        PutU8(block, offset + i, static_cast<std::uint8_t>(text[i]));
}

// A serial that carries `modelCode` in bits 17-23 (bit 16 for the codes above 127), plus `low`.
inline std::uint32_t SerialOf(int modelCode, std::uint32_t low = 0x1234)
{
    // Codes outside the list below are shifted unchanged; for example SerialOf(96) gives 96 << 17
    // | 0x1234 = 0xC00000 | 0x1234 = 0xC01234.
    std::uint32_t code = static_cast<std::uint32_t>(modelCode);
    std::uint32_t bit16 = 0;
    // Only these four codes are replaced by a smaller value with bit 16 set; every other code
    // leaves bit 16 clear.
    if (modelCode == 258 || modelCode == 259 || modelCode == 257 || modelCode == 276) {
        code = modelCode == 258 ? 97 : modelCode == 259 ? 99 : modelCode == 257 ? 81 : 63;
        bit16 = 0x10000;
    }
    // `low` is masked to 16 bits so it cannot reach bit 16 or the code bits.
    return code << 17 | bit16 | (low & 0xFFFF);
}

// Samples of 16 bits each, little-endian.
inline Bytes Samples16(std::initializer_list<std::uint16_t> values)
{
    Bytes out;
    // Each value becomes two bytes, low first, so {0x0102, 0x0304} gives {0x02, 0x01, 0x04, 0x03}.
    for (std::uint16_t v : values) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    return out;
}

// A byte source of a device interface.
struct FakeBytes {
    Bytes bytes;
    bool null = false;           // report a null pointer
    std::optional<int> size;     // report this size instead of the bytes'

    // The bytes stay in place when null is set, so Size() still reports their length while the
    // pointer is null.
    const std::uint8_t* Data() const { return null ? nullptr : bytes.data(); }
    // The override can disagree with the bytes, including 0 or a negative count, which lets a test
    // reach a builder's size checks without laying out another block.
    int Size() const { return size.value_or(static_cast<int>(bytes.size())); }
};

// A narrow text of a device interface; nullopt = a null pointer.
using FakeText = std::optional<std::string>;

inline const char* TextOf(const FakeText& text)
{
    // nullopt gives nullptr; an engaged empty string gives a pointer to an empty text, which is
    // the default for the text fields of the fakes below.
    return text ? text->c_str() : nullptr;
}

// These defaults are what the builder tests compare a record set's copied time against, for
// example a bias of -540 and a daylight bias of -60.
struct FakeTime final : IVnFlTime {
    int bias = -540;
    int standardBias = 0;
    int daylightBias = -60;
    QString timeZoneName = QStringLiteral("Tokyo Standard Time");

    int GetBias() const override { return bias; }
    int GetStandardBias() const override { return standardBias; }
    int GetDaylightBias() const override { return daylightBias; }
    QString GetTimeZoneName() const override { return timeZoneName; }
};

// Both getters return the fields as set; name starts as a null QString.
struct FakeBase final : IVnFlBase {
    unsigned int serial = 0;
    QString name;

    unsigned int GetSerial() const override { return serial; }
    QString GetName() const override { return name; }
};

// settings and data are independent byte sources; scaleText starts as nullopt, so GetScaleText()
// returns nullptr until a test sets it.
struct FakeRemote final : IVnFlRemote {
    FakeBytes settings;
    FakeBytes data;
    std::int64_t lastDataTime = 0;
    FakeText scaleText;
    QString chName;  // null = none

    const std::uint8_t* GetSettings() const override { return settings.Data(); }
    int GetSettingsSize() const override { return settings.Size(); }
    const std::uint8_t* GetData() const override { return data.Data(); }
    int GetDataSize() const override { return data.Size(); }
    std::int64_t GetLastDataTime() const override { return lastDataTime; }
    const char* GetScaleText() const override { return TextOf(scaleText); }
    QString GetChName() const override { return chName; }
};

// The channel limits and their on flags come from these fields through getters rather than from
// the settings block. The texts start empty but non-null; setting one to nullopt makes its getter
// return nullptr.
struct FakeKS4hxUSB final : IVnFlKS4hxUSB {
    unsigned int serial = 0;
    FakeText groupName = std::string();
    FakeText deviceName = std::string();
    FakeText ch1Name = std::string();
    FakeText ch2Name = std::string();
    int ch1UpperOn = 0;
    int ch1LowerOn = 0;
    std::int16_t ch1Upper = 0;
    std::int16_t ch1Lower = 0;
    int ch2UpperOn = 0;
    int ch2LowerOn = 0;
    std::int16_t ch2Upper = 0;
    std::int16_t ch2Lower = 0;
    FakeBytes settings;
    FakeBytes ch1;
    FakeBytes ch2;
    std::int64_t lastDataTime = 0;

    unsigned int GetSerial() const override { return serial; }
    const char* GetGroupName() const override { return TextOf(groupName); }
    const char* GetDeviceName() const override { return TextOf(deviceName); }
    const char* GetCh1Name() const override { return TextOf(ch1Name); }
    const char* GetCh2Name() const override { return TextOf(ch2Name); }
    int GetCh1UpperLimitOn() const override { return ch1UpperOn; }
    int GetCh1LowerLimitOn() const override { return ch1LowerOn; }
    std::int16_t GetCh1UpperLimit() const override { return ch1Upper; }
    std::int16_t GetCh1LowerLimit() const override { return ch1Lower; }
    int GetCh2UpperLimitOn() const override { return ch2UpperOn; }
    int GetCh2LowerLimitOn() const override { return ch2LowerOn; }
    std::int16_t GetCh2UpperLimit() const override { return ch2Upper; }
    std::int16_t GetCh2LowerLimit() const override { return ch2Lower; }
    const std::uint8_t* GetSettings() const override { return settings.Data(); }
    int GetSettingsSize() const override { return settings.Size(); }
    const std::uint8_t* GetCh1Data() const override { return ch1.Data(); }
    int GetCh1DataSize() const override { return ch1.Size(); }
    const std::uint8_t* GetCh2Data() const override { return ch2.Data(); }
    int GetCh2DataSize() const override { return ch2.Size(); }
    std::int64_t GetLastDataTime() const override { return lastDataTime; }
};

// name starts as "KS6" rather than null, so a test that wants a null name must assign QString()
// itself.
struct FakeKS6 final : IVnFlKS6 {
    QString name = QStringLiteral("KS6");  // null = none
    FakeBytes settings;
    FakeBytes data;
    std::int64_t lastDataTime = 0;

    QString GetName() const override { return name; }
    const std::uint8_t* GetSettings() const override { return settings.Data(); }
    int GetSettingsSize() const override { return settings.Size(); }
    const std::uint8_t* GetData() const override { return data.Data(); }
    int GetDataSize() const override { return data.Size(); }
    std::int64_t GetLastDataTime() const override { return lastDataTime; }
};

// Samples for both channels come through the single data source; there is no per-channel getter.
struct FakeKS400N final : IVnFlKS400N {
    unsigned int serial = 0;
    FakeText name = std::string();
    FakeText ch1Name = std::string();
    FakeText ch2Name = std::string();
    FakeBytes settings;
    FakeBytes data;

    unsigned int GetSerial() const override { return serial; }
    const char* GetName() const override { return TextOf(name); }
    const char* GetCh1Name() const override { return TextOf(ch1Name); }
    const char* GetCh2Name() const override { return TextOf(ch2Name); }
    const std::uint8_t* GetSettings() const override { return settings.Data(); }
    int GetSettingsSize() const override { return settings.Size(); }
    const std::uint8_t* GetData() const override { return data.Data(); }
    int GetDataSize() const override { return data.Size(); }
};

// ch[0] to ch[5] back GetCh1Data to GetCh6Data in order; the serial comes from its own field, not
// from the settings block.
struct FakeKS4Lm final : IVnFlKS4Lm {
    FakeBytes settings;
    FakeBytes ch[6];
    std::int64_t lastDataTime = 0;
    unsigned int serial = 0;

    const std::uint8_t* GetSettings() const override { return settings.Data(); }
    int GetSettingsSize() const override { return settings.Size(); }
    const std::uint8_t* GetCh1Data() const override { return ch[0].Data(); }
    int GetCh1DataSize() const override { return ch[0].Size(); }
    const std::uint8_t* GetCh2Data() const override { return ch[1].Data(); }
    int GetCh2DataSize() const override { return ch[1].Size(); }
    const std::uint8_t* GetCh3Data() const override { return ch[2].Data(); }
    int GetCh3DataSize() const override { return ch[2].Size(); }
    const std::uint8_t* GetCh4Data() const override { return ch[3].Data(); }
    int GetCh4DataSize() const override { return ch[3].Size(); }
    const std::uint8_t* GetCh5Data() const override { return ch[4].Data(); }
    int GetCh5DataSize() const override { return ch[4].Size(); }
    const std::uint8_t* GetCh6Data() const override { return ch[5].Data(); }
    int GetCh6DataSize() const override { return ch[5].Size(); }
    std::int64_t GetLastDataTime() const override { return lastDataTime; }
    unsigned int GetSerial() const override { return serial; }
};

// ch[0] to ch[3] back the four channel getters, and the two cumulative sources are separate fields
// so that each can be nulled or resized alone.
struct FakeMKS846USB final : IVnFlRemoteMKS846USB {
    FakeBytes settings;
    FakeBytes ch[4];
    FakeBytes cumulative1;
    FakeBytes cumulative2;
    std::int64_t lastDataTime = 0;

    const std::uint8_t* GetSettings() const override { return settings.Data(); }
    int GetSettingsSize() const override { return settings.Size(); }
    const std::uint8_t* GetCh1Data() const override { return ch[0].Data(); }
    int GetCh1DataSize() const override { return ch[0].Size(); }
    const std::uint8_t* GetCh2Data() const override { return ch[1].Data(); }
    int GetCh2DataSize() const override { return ch[1].Size(); }
    const std::uint8_t* GetCh3Data() const override { return ch[2].Data(); }
    int GetCh3DataSize() const override { return ch[2].Size(); }
    const std::uint8_t* GetCh4Data() const override { return ch[3].Data(); }
    int GetCh4DataSize() const override { return ch[3].Size(); }
    const std::uint8_t* GetCumulative1() const override { return cumulative1.Data(); }
    int GetCumulative1Size() const override { return cumulative1.Size(); }
    const std::uint8_t* GetCumulative2() const override { return cumulative2.Data(); }
    int GetCumulative2Size() const override { return cumulative2.Size(); }
    std::int64_t GetLastDataTime() const override { return lastDataTime; }
};

// ch[0] to ch[2] back the three channel getters in order.
struct FakeMKS849USB final : IVnFlRemoteMKS849USB {
    FakeBytes settings;
    FakeBytes ch[3];
    std::int64_t lastDataTime = 0;

    const std::uint8_t* GetSettings() const override { return settings.Data(); }
    int GetSettingsSize() const override { return settings.Size(); }
    const std::uint8_t* GetCh1Data() const override { return ch[0].Data(); }
    int GetCh1DataSize() const override { return ch[0].Size(); }
    const std::uint8_t* GetCh2Data() const override { return ch[1].Data(); }
    int GetCh2DataSize() const override { return ch[1].Size(); }
    const std::uint8_t* GetCh3Data() const override { return ch[2].Data(); }
    int GetCh3DataSize() const override { return ch[2].Size(); }
    std::int64_t GetLastDataTime() const override { return lastDataTime; }
};

// A stream object over an open in-memory buffer; counts the calls of its operations.
struct FakeOStream final : VnOStream {
    // Opened write-only in the constructor, so a writer can write to the device returned by
    // GetStream() straight away and Written() reads back what it wrote.
    QBuffer buffer;
    // When set, GetStream() still counts the call but returns nullptr.
    bool nullStream = false;
    QString encoding = QStringLiteral("utf-8");
    QString fileName = QStringLiteral("C:\\data\\logger.kmx");
    QString author;
    // streamCalls counts only GetStream(); otherCalls lumps the encoding, file name and author
    // getters together, so a test can see how many of those were made but not which.
    int streamCalls = 0;
    int otherCalls = 0;

    // QBuffer::open on its internal byte array; the buffer stays open for the object's lifetime.
    FakeOStream() { buffer.open(QIODevice::WriteOnly); }

    QIODevice* GetStream() override
    {
        ++streamCalls;
        return nullStream ? nullptr : &buffer;
    }
    QString GetEncoding() override
    {
        ++otherCalls;
        return encoding;
    }
    QString GetFileName() override
    {
        ++otherCalls;
        return fileName;
    }
    QString GetAuthor() override
    {
        ++otherCalls;
        return author;
    }
    // The bytes written so far.
    QByteArray Written() const { return buffer.data(); }
};

}  // namespace vnfl_test
