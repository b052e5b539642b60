#pragma once

// The file-writer target's input: which export, the encoding, then the fields of the devices that
// export takes, in the order DeviceFields gives. The fuzz entry reads inputs in this form and the
// seed generator writes the tests' device images in it, both through DeviceFields.
//
// Field forms (little-endian): integers of their own width; a byte source is a u16 length and its
// bytes, 0xFFFF for a null pointer; a narrow text a u8 length and its bytes, 0xFF for a null
// pointer; a wide text a u8 count of UTF-16 code units and the units, 0xFF for a null text.

#include "fuzz/FuzzSupport.h"
#include "tests/libs/filewriter/FakeDevices.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vgFuzz {

// The exports, by the value of the input's first byte modulo their number. Stored inputs pick
// exports by position: a new one goes at the end.
enum class Export : int {
    Remote,            // VnFlCreateKmxRecordedData
    TwoRemoteUnits,    // VnFlCreateKmxRecordedData2RemoteUnits
    Mks846,            // VnFlCreateKmxRecordedDataMKS846USB
    Mks849,            // VnFlCreateKmxRecordedDataMKS849USB
    Ks400n,            // VnFlCreateKmxRecordedDataKS400N
    Ks4hxFile,         // VnFlCreateKmxRecordedDataKS4hxUSB, path form
    Ks6Stream,         // VnFlCreateKmxRecordedDataKS6
    Ks4LmStream,       // VnFlCreateKmxRecordedDataKS4Lm
    Ks4hxStream,       // VnFlCreateKmxRecordedDataKS4hxUSB, stream form
    LastDataUnixtime,  // VnFlCalcLastDataUnixtime
    Count
};

// The encodings, by the second byte's low bits modulo their number; its bit 7 selects the
// alternative model names (VnFlSetOEM).
inline constexpr std::array<const char*, 5> Encodings{"utf-8", "UTF-16", "shift_jis", "Windows-31J",
                                                      "cp932"};

// Everything an export may take.
struct Devices {
    vnfl_test::FakeTime time;
    vnfl_test::FakeBase base;
    vnfl_test::FakeRemote remote;
    vnfl_test::FakeRemote second;
    vnfl_test::FakeMKS846USB mks846;
    vnfl_test::FakeMKS849USB mks849;
    vnfl_test::FakeKS400N ks400n;
    vnfl_test::FakeKS4hxUSB ks4hx;
    vnfl_test::FakeKS6 ks6;
    vnfl_test::FakeKS4Lm ks4lm;
    QString fileName;               // of the stream forms' stream object
    QString author;
    std::uint32_t referenceTime = 0; // of VnFlCalcLastDataUnixtime
};

// Passes the fields of one device to `io`, in input order.
template <class IO>
void Fields(IO& io, vnfl_test::FakeTime& d)
{
    io(d.bias), io(d.standardBias), io(d.daylightBias), io(d.timeZoneName);
}
template <class IO>
void Fields(IO& io, vnfl_test::FakeBase& d)
{
    io(d.serial), io(d.name);
}
template <class IO>
void Fields(IO& io, vnfl_test::FakeRemote& d)
{
    io(d.settings), io(d.data), io(d.lastDataTime), io(d.scaleText), io(d.chName);
}
template <class IO>
void Fields(IO& io, vnfl_test::FakeMKS846USB& d)
{
    io(d.settings);
    for (auto& ch : d.ch)
        io(ch);
    io(d.cumulative1), io(d.cumulative2), io(d.lastDataTime);
}
template <class IO>
void Fields(IO& io, vnfl_test::FakeMKS849USB& d)
{
    io(d.settings);
    for (auto& ch : d.ch)
        io(ch);
    io(d.lastDataTime);
}
template <class IO>
void Fields(IO& io, vnfl_test::FakeKS400N& d)
{
    io(d.serial), io(d.name), io(d.ch1Name), io(d.ch2Name), io(d.settings), io(d.data);
}
template <class IO>
void Fields(IO& io, vnfl_test::FakeKS4hxUSB& d)
{
    io(d.serial), io(d.groupName), io(d.deviceName), io(d.ch1Name), io(d.ch2Name);
    io(d.ch1UpperOn), io(d.ch1LowerOn), io(d.ch1Upper), io(d.ch1Lower);
    io(d.ch2UpperOn), io(d.ch2LowerOn), io(d.ch2Upper), io(d.ch2Lower);
    io(d.settings), io(d.ch1), io(d.ch2), io(d.lastDataTime);
}
template <class IO>
void Fields(IO& io, vnfl_test::FakeKS6& d)
{
    io(d.name), io(d.settings), io(d.data), io(d.lastDataTime);
}
template <class IO>
void Fields(IO& io, vnfl_test::FakeKS4Lm& d)
{
    io(d.settings);
    for (auto& ch : d.ch)
        io(ch);
    io(d.lastDataTime), io(d.serial);
}

// Passes the time zone and the devices the export takes to `io`, in input order.
template <class IO>
void DeviceFields(IO& io, Export which, Devices& d)
{
    Fields(io, d.time);
    switch (which) {
    case Export::Remote:
        Fields(io, d.base), Fields(io, d.remote);
        break;
    case Export::TwoRemoteUnits:
        Fields(io, d.base), Fields(io, d.remote), Fields(io, d.second);
        break;
    case Export::Mks846:
        Fields(io, d.mks846);
        break;
    case Export::Mks849:
        Fields(io, d.mks849);
        break;
    case Export::Ks400n:
        Fields(io, d.ks400n);
        break;
    case Export::Ks4hxFile:
        Fields(io, d.ks4hx);
        break;
    case Export::Ks6Stream:
        io(d.fileName), io(d.author), Fields(io, d.ks6);
        break;
    case Export::Ks4LmStream:
        io(d.fileName), io(d.author), Fields(io, d.ks4lm);
        break;
    case Export::Ks4hxStream:
        io(d.fileName), io(d.author), Fields(io, d.ks4hx);
        break;
    case Export::LastDataUnixtime:
        io(d.referenceTime), Fields(io, d.ks4hx);
        break;
    case Export::Count:
        break;
    }
}

// Reads fields from an input.
struct FieldReader {
    InputReader& in;

    void operator()(int& v) { v = int(in.U32()); }
    void operator()(unsigned int& v) { v = in.U32(); }
    void operator()(std::int16_t& v) { v = std::int16_t(in.U16()); }
    void operator()(std::int64_t& v) { v = std::int64_t(in.U64()); }
    void operator()(vnfl_test::FakeBytes& v)
    {
        const std::uint16_t size = in.U16();
        v.null = size == 0xFFFF;
        const Input bytes = in.Bytes(v.null ? 0 : size);
        v.bytes.assign(bytes.begin(), bytes.end());
    }
    void operator()(vnfl_test::FakeText& v)
    {
        const std::uint8_t size = in.U8();
        if (size == 0xFF) {
            v.reset();
            return;
        }
        const Input bytes = in.Bytes(size);
        v = std::string(bytes.begin(), bytes.end());
    }
    void operator()(QString& v)
    {
        const std::uint8_t size = in.U8();
        if (size == 0xFF) {
            v = QString();
            return;
        }
        v = QString::fromLatin1("", 0); // empty, not null
        for (int i = 0; i < size; ++i)
            v.append(QChar(in.U16()));
    }
};

// Appends fields to a byte string.
struct FieldWriter {
    std::string& out;

    void Le(std::uint64_t v, int width)
    {
        for (int i = 0; i < width; ++i)
            out.push_back(char(v >> (8 * i)));
    }
    void operator()(int& v) { Le(std::uint32_t(v), 4); }
    void operator()(unsigned int& v) { Le(v, 4); }
    void operator()(std::int16_t& v) { Le(std::uint16_t(v), 2); }
    void operator()(std::int64_t& v) { Le(std::uint64_t(v), 8); }
    void operator()(vnfl_test::FakeBytes& v)
    {
        const std::size_t size = std::min<std::size_t>(v.bytes.size(), 0xFFFE);
        Le(v.null ? 0xFFFF : size, 2);
        if (!v.null)
            out.append(v.bytes.begin(), v.bytes.begin() + std::ptrdiff_t(size));
    }
    void operator()(vnfl_test::FakeText& v)
    {
        const std::size_t size = v ? std::min<std::size_t>(v->size(), 0xFE) : 0;
        Le(v ? size : 0xFF, 1);
        if (v)
            out += v->substr(0, size);
    }
    void operator()(QString& v)
    {
        const qsizetype size = std::min<qsizetype>(v.size(), 0xFE);
        Le(v.isNull() ? 0xFF : std::uint64_t(size), 1);
        for (qsizetype i = 0; i < size && !v.isNull(); ++i)
            Le(v[i].unicode(), 2);
    }
};

} // namespace vgFuzz
