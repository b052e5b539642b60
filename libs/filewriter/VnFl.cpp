/*
 * Exported entries that write KMX documents, each running its body inside Guarded so that no
 * exception escapes and every failure becomes a return value. Argument checks return small codes
 * such as 11-16 directly, while builder and parser failures arrive as VNFL_Exception and come back
 * as category plus code. The path forms open a KmxWriter on the path and encoding. The stream
 * forms take the writer's target, encoding, file name and author from a VnOStream through
 * WriteStreamDocument. Every document is written in the same order: root, base (and group for the
 * KS4hx stream form), channel records, then Finish. VnFlCalcLastDataUnixtime only computes a time
 * from a 128-byte block, and VnFlSetOEM only selects the model name column.
 */
#include "VnFl.h"

#include "libs/filewriter/DeviceCheckCodes.h"
#include "libs/filewriter/KmxBuilders.h"
#include "libs/filewriter/KmxChRecordSet.h"
#include "libs/filewriter/KmxDocument.h"
#include "libs/filewriter/KmxText.h"
#include "libs/filewriter/KmxWriter.h"
#include "libs/filewriter/LeBytes.h"
#include "libs/filewriter/ModelNameTable.h"
#include "libs/filewriter/VNFL_Exception.h"
#include "libs/filewriter/VnFlBase.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <functional>
#include <new>
#include <span>

using namespace vnfl;

namespace {

constexpr int kResultOutOfMemory = -1;
constexpr int kResultUnexpected = -2;

constexpr std::uint32_t kNoElapsedTime = 0xFFFFFFFF;  // E of a KS4hx block: no value
constexpr std::uint32_t kDefaultFirstTime = 978307200; // 2001-01-01 00:00:00 UTC
constexpr std::size_t kRemoteSerialOffset = 36;

// Runs an export body; no exception leaves it.
template <typename Body>
int Guarded(Body&& body) noexcept
{
    try {
        return body();
    } catch (const VNFL_Exception& e) {
        // The category and code are added, so ThrowDeviceError(303) returns 10303, a model
        // rejection with kCategoryModel returns 30, and one with kCategoryKS4LmModel returns
        // 30000.
        return e.category + e.code;
    } catch (const std::bad_alloc&) {
        return kResultOutOfMemory;
    } catch (...) {
        return kResultUnexpected;
    }
}

// The code is always 0, so Guarded returns the bare category value.
[[noreturn]] void ThrowModel(std::int32_t category)
{
    throw VNFL_Exception{category, 0};
}

// The codes the path-form device exports answer for a missing argument: 11 path, 12 time source,
// 13 device, 14 encoding; 0 when every argument is given.
int MissingArgument(const QString& path, const IVnFlTime* time, const void* device,
                    const QString& encoding)
{
    if (path.isNull())
        return 11;
    if (time == nullptr)
        return 12;
    if (device == nullptr)
        return 13;
    if (encoding.isNull())
        return 14;
    return 0;
}

// Both ends are inclusive, so InRange(9, 9, 14) holds.
bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// Version of a one-unit document, chosen from the filled set.
QString OneUnitVersion(const KmxChRecordSet& set)
{
    if (!set.records.empty() && set.records.front().type == 66)
        return QStringLiteral("1.21");
    if (IsDecibelVariant(set))
        return QStringLiteral("1.26");
    return QStringLiteral("1.20");
}

// Model code of a remote unit's settings block, which must hold the serial.
int RemoteBlockModelCode(const IVnFlRemote& remote)
{
    // These are the same checks and codes as ParseRemoteData's 3, 4 and kRemoteBlockTooShort. A
    // size of 0 is tested before the null pointer, so a null block of size 0 returns 3. A negative
    // size fails the 40-byte check, because the uint32 serial at 36 needs bytes 36-39.
    const int size = remote.GetSettingsSize();
    if (size == 0)
        ThrowDeviceError(3);
    const std::uint8_t* block = remote.GetSettings();
    if (block == nullptr)
        ThrowDeviceError(4);
    if (size < static_cast<int>(kRemoteSerialOffset + 4))
        ThrowDeviceError(kRemoteBlockTooShort);
    return GetModelCode(LeU32(std::span(block, static_cast<std::size_t>(size)), kRemoteSerialOffset));
}

// A stream form's document: set-up over the stream object's stream and encoding, the root with its
// file name and author, then `body` (base, group, fill, channels), then the end.
int WriteStreamDocument(VnOStream& stream, QIODevice* device, const QString& version,
                        const std::function<void(KmxWriter&)>& body)
{
    KmxWriter writer(device, stream.GetEncoding());
    const QString fileName = stream.GetFileName();
    WriteKmxRoot(writer, version, fileName, stream.GetAuthor());
    body(writer);
    // If body throws, Finish is skipped and Guarded turns the exception into the return value.
    writer.Finish();
    return 0;
}

}  // namespace

// One remote unit: argument codes are 11-15. The set is parsed before the root is written, because
// the root's version depends on the parsed records.
int VnFlCreateKmxRecordedData(const QString& path, const IVnFlTime* time, const IVnFlBase* base,
                              const IVnFlRemote* remote, const QString& encoding)
{
    return Guarded([&] {
        if (path.isNull())
            return 11;
        if (time == nullptr)
            return 12;
        if (base == nullptr)
            return 13;
        if (remote == nullptr)
            return 14;
        if (encoding.isNull())
            return 15;
        KmxWriter writer(path, encoding);
        KmxChRecordSet set;
        ParseRemoteData(set, time, remote);
        // The path also serves as the root's file name, and the author is left empty.
        WriteKmxRoot(writer, OneUnitVersion(set), path, QString());
        WriteKmxBase(writer, base->GetSerial(), base->GetName());
        WriteKmxCh(writer, set, KmxChForm::Plain);
        writer.Finish();
        return 0;
    });
}

int VnFlCreateKmxRecordedData2RemoteUnits(const QString& path, const IVnFlTime* time, const IVnFlBase* base,
                                          const IVnFlRemote* first, const IVnFlRemote* second,
                                          const QString& encoding)
{
    // If exactly one unit is given, the one-unit entry handles it. If both are null, that entry
    // receives a null remote and returns 14.
    if (first == nullptr || second == nullptr)
        return VnFlCreateKmxRecordedData(path, time, base, first != nullptr ? first : second, encoding);
    return Guarded([&] {
        if (path.isNull())
            return 11;
        if (time == nullptr)
            return 12;
        if (base == nullptr)
            return 13;
        // A missing encoding returns 16 here, against 15 in the one-unit entry.
        if (encoding.isNull())
            return 16;
        KmxWriter writer(path, encoding);
        // Only the first unit's block chooses the family: model 96 gives version "1.20" and the
        // light/UV pair parser, model 98 gives "1.21" and the CO2 pair parser.
        const int model = RemoteBlockModelCode(*first);
        if (model != 96 && model != 98)
            ThrowModel(kCategoryModel);
        WriteKmxRoot(writer, model == 96 ? QStringLiteral("1.20") : QStringLiteral("1.21"), path, QString());
        WriteKmxBase(writer, base->GetSerial(), base->GetName());
        KmxChRecordSet set;
        if (model == 96)
            ParseRemotePairLightUv(set, time, first, second);
        else
            ParseRemotePairCo2(set, time, first, second);
        WriteKmxCh(writer, set, KmxChForm::Plain);
        writer.Finish();
        return 0;
    });
}

int VnFlCreateKmxRecordedDataMKS846USB(const QString& path, const IVnFlTime* time,
                                       const IVnFlRemoteMKS846USB* device, const QString& encoding)
{
    return Guarded([&] {
        // A nonzero code from MissingArgument (11-14) is returned as is.
        if (const int missing = MissingArgument(path, time, device, encoding))
            return missing;
        KmxWriter writer(path, encoding);
        // The root is written before the build with a fixed version, so here the builder's checks
        // fail after the writer exists.
        WriteKmxRoot(writer, QStringLiteral("1.20"), path, QString());
        KmxChRecordSet set;
        BuildMKS846USB(set, time, device);
        // The base element's serial and name come from the set that BuildMKS846USB filled from the
        // USB block, not from the caller.
        const VnFlBase base(set.serial, set.name);
        WriteKmxBase(writer, base.GetSerial(), base.GetName());
        WriteKmxCh(writer, set, KmxChForm::Plain);
        writer.Finish();
        return 0;
    });
}

int VnFlCreateKmxRecordedDataMKS849USB(const QString& path, const IVnFlTime* time,
                                       const IVnFlRemoteMKS849USB* device, const QString& encoding)
{
    return Guarded([&] {
        if (const int missing = MissingArgument(path, time, device, encoding))
            return missing;
        KmxWriter writer(path, encoding);
        WriteKmxRoot(writer, QStringLiteral("1.21"), path, QString());
        KmxChRecordSet set;
        BuildMKS849USB(set, time, device);
        const VnFlBase base(set.serial, set.name);
        WriteKmxBase(writer, base.GetSerial(), base.GetName());
        WriteKmxCh(writer, set, KmxChForm::Plain);
        writer.Finish();
        return 0;
    });
}

int VnFlCreateKmxRecordedDataKS400N(const QString& path, const IVnFlTime* time, const IVnFlKS400N* device,
                                    const QString& encoding)
{
    return Guarded([&] {
        if (const int missing = MissingArgument(path, time, device, encoding))
            return missing;
        const std::uint32_t serial = device->GetSerial();
        // The model code is checked before the writer is opened. Codes outside 56-59 return 30000.
        if (!InRange(GetModelCode(serial), 56, 59))
            ThrowModel(kCategoryKS4LmModel);
        KmxWriter writer(path, encoding);
        WriteKmxRoot(writer, QStringLiteral("1.22"), path, QString());
        WriteKmxBase(writer, serial, AnsiToWide(device->GetName()));
        KmxChRecordSet set;
        BuildKS400N(set, time, device);
        // The Tagged channel form is used by the KS400N, KS4hx, KS6 and KS4Lm entries, and Plain
        // by the remote-unit entries.
        WriteKmxCh(writer, set, KmxChForm::Tagged);
        writer.Finish();
        return 0;
    });
}

int VnFlCreateKmxRecordedDataKS4hxUSB(const QString& path, const IVnFlTime* time, const IVnFlKS4hxUSB* device,
                                      const QString& encoding)
{
    return Guarded([&] {
        if (const int missing = MissingArgument(path, time, device, encoding))
            return missing;
        const std::uint32_t serial = device->GetSerial();
        // The path form accepts model codes 9-14 only; the stream form also accepts 26-31.
        if (!InRange(GetModelCode(serial), 9, 14))
            ThrowModel(kCategoryModel);
        KmxWriter writer(path, encoding);
        WriteKmxRoot(writer, QStringLiteral("1.22"), path, QString());
        WriteKmxBase(writer, serial, AnsiToWide(device->GetDeviceName()));
        KmxChRecordSet set;
        BuildKS4hxUSB(set, time, device);
        WriteKmxCh(writer, set, KmxChForm::Tagged);
        writer.Finish();
        return 0;
    });
}

// Stream form with codes 11-13. The base is written from the set's serial and name, so the build
// runs inside the body after the root.
int VnFlCreateKmxRecordedDataKS6(VnOStream* stream, const IVnFlTime* time, const IVnFlKS6* device)
{
    return Guarded([&] {
        if (stream == nullptr)
            return 11;
        if (time == nullptr)
            return 12;
        if (device == nullptr)
            return 13;
        return WriteStreamDocument(*stream, stream->GetStream(), QStringLiteral("1.23"), [&](KmxWriter& writer) {
            KmxChRecordSet set;
            BuildKS6(set, time, device);
            WriteKmxBase(writer, set.serial, set.name);
            WriteKmxCh(writer, set, KmxChForm::Tagged);
        });
    });
}

int VnFlCreateKmxRecordedDataKS4Lm(VnOStream* stream, const IVnFlTime* time, const IVnFlKS4Lm* device)
{
    return Guarded([&] {
        if (stream == nullptr)
            return 11;
        if (time == nullptr)
            return 12;
        if (device == nullptr)
            return 13;
        return WriteStreamDocument(*stream, stream->GetStream(), QStringLiteral("1.23"), [&](KmxWriter& writer) {
            KmxChRecordSet set;
            BuildKS4Lm(set, time, device);
            // The serial comes from the device, but the name comes from the built set.
            WriteKmxBase(writer, device->GetSerial(), set.name);
            WriteKmxCh(writer, set, KmxChForm::Tagged);
        });
    });
}

int VnFlCreateKmxRecordedDataKS4hxUSB(VnOStream* stream, const IVnFlTime* time, const IVnFlKS4hxUSB* device)
{
    return Guarded([&] {
        if (stream == nullptr)
            return 11;
        // The output device gets its own code, 12, which moves the time source to 13 and the
        // device to 14 in this form only.
        QIODevice* output = stream->GetStream();
        if (output == nullptr)
            return 12;
        if (time == nullptr)
            return 13;
        if (device == nullptr)
            return 14;
        const std::uint32_t serial = device->GetSerial();
        const int model = GetModelCode(serial);
        if (!InRange(model, 9, 14) && !InRange(model, 26, 31))
            ThrowModel(kCategoryModel);
        return WriteStreamDocument(*stream, output, QStringLiteral("1.23"), [&](KmxWriter& writer) {
            WriteKmxBase(writer, serial, AnsiToWide(device->GetDeviceName()));
            WriteKmxGroup(writer, AnsiToWide(device->GetGroupName()));
            KmxChRecordSet set;
            // Model codes 29-31 use the 128-byte builder, and 9-14 and 26-28 use the other one.
            if (InRange(model, 29, 31))
                BuildKS4hxUSB128(set, time, device);
            else
                BuildKS4hxUSB(set, time, device);
            WriteKmxCh(writer, set, KmxChForm::Tagged);
        });
    });
}

// Computes the time of the last sample as the first held sample's time plus interval × (samples −
// 1). The sample count comes from the two channel sizes: 400 + 400 bytes gives 200 samples.
int VnFlCalcLastDataUnixtime(unsigned int referenceTime, const IVnFlKS4hxUSB* device, unsigned int* result)
{
    return Guarded([&] {
        if (device == nullptr)
            return 11;
        const std::uint8_t* settings = device->GetSettings();
        if (settings == nullptr)
            return 12;
        // The block must be exactly 128 bytes. The result pointer is checked only after the
        // settings, so a null result with bad settings returns 12 or 13.
        if (device->GetSettingsSize() != 128)
            return 13;
        if (result == nullptr)
            return 14;
        std::array<std::uint8_t, 128> block;
        std::copy_n(settings, block.size(), block.begin());
        // In this 128-byte layout the serial sits at 60. Only model codes 29-31 pass; any other
        // returns 30.
        if (!InRange(GetModelCode(LeU32(block, 60)), 29, 31))
            ThrowModel(kCategoryModel);
        const std::uint32_t interval = LeU16(block, 0);
        const std::uint32_t heldBytes = LeU32(block, 22);
        const std::uint32_t elapsed = LeU32(block, 26);
        const std::int64_t samples =
            (static_cast<std::int64_t>(device->GetCh1DataSize()) + device->GetCh2DataSize()) / 4;
        std::uint32_t first = 0;
        // When the elapsed-time field is all ones, the first time is derived from the last held
        // time at 76. For example, a last held time of 10000, an interval of 60 and 40 held bytes
        // (10 samples) give 10000 − 60 × 9 = 9460. A last held time of 0 gives the default
        // instead.
        if (elapsed == kNoElapsedTime) {
            const std::uint32_t lastHeld = LeU32(block, 76);
            if (lastHeld == 0)
                first = kDefaultFirstTime;
            else
                first = heldBytes / 4 >= 2 ? lastHeld - interval * (heldBytes / 4 - 1) : lastHeld;
        } else {
            first = FirstHeldSampleTime(referenceTime, block);
        }
        *result = samples >= 2 ? first + interval * static_cast<std::uint32_t>(samples - 1) : first;
        return 0;
    });
}

// The return is 0 unless SetModelNameColumn throws.
int VnFlSetOEM(int code)
{
    return Guarded([&] {
        SetModelNameColumn(code);
        return 0;
    });
}
