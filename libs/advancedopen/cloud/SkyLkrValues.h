#pragma once

// The records that the Sky Locker replies are read into. Field n of a record is the n-th
// comma-separated field of its reply line, counted from 0; times are UTC seconds unless named local.

#include <QString>

#include <cstdint>
#include <optional>

namespace SkyLkr {

// Data kinds of stored files.
inline constexpr int kDataKindKmx = 1;
inline constexpr int kDataKindKmp = 2;
inline constexpr int kDataKindXml = 3;

// One stored file of a file list.
struct LISTValue {
    int dataKind = 0;           // kDataKind*
    QString userId;             // owner
    int fileId = 0;
    QString fileName;
    QString text3;
    int int4 = 0;
    std::uint32_t baseSerial = 0;
    QString baseName;
    std::uint32_t deviceSerial = 0;
    QString deviceName;
    QString model;
    std::int64_t firstTime = 0;
    std::int64_t lastTime = 0;
    std::int64_t timeDiff = 0;  // local time minus UTC, seconds
    std::int64_t stdBias = 0;   // seconds
    std::int64_t dstBias = 0;   // seconds
    int interval = 0;           // seconds between samples
    int count = 0;              // samples
};

// One data entry of a device: the range of its stored samples.
template <typename Device>
struct DLISTValueOf {
    std::uint32_t serial = 0;
    std::int64_t firstTime = 0;
    std::int64_t lastTime = 0;
};
struct HX4Device;
struct KS6Device;
using HX4DLISTValue = DLISTValueOf<HX4Device>;
using KS6DLISTValue = DLISTValueOf<KS6Device>;

// One KS4hx device of a device-information reply.
struct HX4RINFOValue {
    std::uint32_t serial = 0;
    QString deviceName;              // field 1
    QString model;                   // field 2
    QString groupName;               // field 3
    int int4 = 0;
    std::uint32_t firstDataTime = 0; // field 8
    std::uint32_t lastDataTime = 0;  // field 7
    std::int64_t timeDiff = 0;       // field 9 x 60
    std::int64_t dstBias = 0;        // field 11 x 60
    std::uint8_t limitFlags = 0;     // kCh1Upper | kCh1Lower | kCh2Upper | kCh2Lower
    QString ch1Name;                 // field 13
    int ch1Kind = 0;                 // field 14
    std::optional<std::uint16_t> ch1Upper;  // raw values, present with their flag bit
    std::optional<std::uint16_t> ch1Lower;
    QString ch2Name;                 // field 22
    int ch2Kind = 0;                 // field 23
    std::optional<std::uint16_t> ch2Upper;
    std::optional<std::uint16_t> ch2Lower;

    static constexpr std::uint8_t kCh1Upper = 2;
    static constexpr std::uint8_t kCh1Lower = 1;
    static constexpr std::uint8_t kCh2Upper = 8;
    static constexpr std::uint8_t kCh2Lower = 4;
};

// One KS6 device of a device-information reply.
struct KS6RINFOValue {
    std::uint32_t serial = 0;
    QString deviceName;              // field 1
    QString model;                   // field 2
    QString groupName;               // field 3
    std::uint32_t firstDataTime = 0; // field 5
    std::uint32_t lastDataTime = 0;  // field 4
    std::int64_t timeDiff = 0;       // field 6 x 60
    std::int64_t dstBias = 0;        // field 8 x 60
    QString chTag;                   // field 9
    QString monitorTag;              // field 13
    int kindCode = 0;                // field 10
    QString text14;
    QString text18;
    int int15 = 0;
};

// One requested file of a file fetch. The bytes stay owned by the request's answer data.
struct FGETValue {
    std::uint32_t fileId = 0;
    int status = 0;                      // 2000 = the file's bytes are there
    const unsigned char* data = nullptr; // null until set
    std::uint32_t size = 0;
};

// Sample records of the data-download replies. Raw values: ten times the value plus 1000, modulo
// 65536; 0xEEEE = no data.
struct HX4DLDATARecord {
    std::int64_t time = 0;
    std::uint16_t number = 0;
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;
};
struct KS6DLDATARecord {
    std::int64_t time = 0;
    std::int32_t number = 0; // 0 = a monitor record
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;
};

inline constexpr std::uint16_t kRawNoData = 0xEEEE;

} // namespace SkyLkr
