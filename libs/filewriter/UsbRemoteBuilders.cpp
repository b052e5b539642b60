// Builders of the remote units read over USB (192-byte settings block): MKS846 USB and MKS849 USB.

#include "libs/filewriter/DeviceCheckCodes.h"
#include "libs/filewriter/KmxBuilders.h"
#include "libs/filewriter/LeBytes.h"
#include "libs/filewriter/ModelNameTable.h"
#include "libs/filewriter/RecordRules.h"
#include "libs/filewriter/VNFL_Exception.h"

#include <array>
#include <vector>

namespace vnfl {

namespace {

// The offsets below index the 192-byte USB block, not the 64-byte RemoteSettingsBlock layout. Both
// builders require the reported settings size to equal 192 before copying, so every fixed-offset
// read stays inside the copy.
constexpr int kUsbBlockSize = 192;
constexpr std::size_t kInterval = 0;
// A uint32 that BuildMKS846USB adds to the last data time to get the cumulative records' time.
constexpr std::size_t kCumulativeDelay = 12;
constexpr std::size_t kIlluminanceCumUpper = 37;
constexpr std::size_t kUvCumUpper = 39;
constexpr std::size_t kSerial = 45;
constexpr std::size_t kType1 = 50;
constexpr std::size_t kDataId = 56;
// The held sample bytes, divided by the bytes one sample takes across all channels (2 per channel)
// to get the count.
constexpr std::size_t kDataLength = 58;
constexpr std::size_t kName = 136;
constexpr std::size_t kNameWidth = 8;
constexpr std::size_t kUnitIndex = 144;

// Raw lower and upper limits of channels 1-4.
constexpr std::array<std::size_t, 4> kLowerLimit{18, 23, 28, 33};
constexpr std::array<std::size_t, 4> kUpperLimit{20, 25, 30, 35};

// The pointer and signed size exactly as the device's getters report them. The builders' size
// checks compare these sizes, and FillChannel reads through the pointer.
struct ChannelData {
    const std::uint8_t* data;
    int size;
};

// Serial, model code, unit index, name and interval of a USB remote unit.
void SetUsbUnitFields(KmxChRecordSet& set, std::span<const std::uint8_t> block, int model, int modelCode)
{
    // When the serial's model code differs from the expected model, the caller's code is thrown
    // instead: 320 for MKS846 USB, 749 for MKS849 USB.
    const std::uint32_t serial = LeU32(block, kSerial);
    if (GetModelCode(serial) != model)
        ThrowDeviceError(modelCode);
    set.serial = serial;
    set.model_code = model;
    set.unit_index = LeU8(block, kUnitIndex);
    set.name = AnsiToQString(FixedText(block, kName, kNameWidth));
    // The interval must be set here, because both builders read set.interval right afterwards to
    // compute the first sample time.
    set.interval = LeU16(block, kInterval);
}

// Fills a channel record with the first 2 x count bytes of its data.
void FillChannel(KmxChRecord& record, const ChannelData& channel, std::int32_t count, std::uint16_t dataId,
                 std::uint64_t firstTime)
{
    // Callers have already checked that 2 × count ≤ size, so this reads only bytes the channel
    // reported.
    record.data = CopyBytes(channel.data, static_cast<std::size_t>(count) * 2);
    record.data_id = dataId;
    record.count = count;
    record.unix_time = firstTime;
}

}  // namespace

// All argument checks (codes 300-312) run before set is written, so a failing argument leaves set
// as it was. Failures from the model check on leave set partly filled, with its time already
// copied.
void BuildMKS846USB(KmxChRecordSet& set, const IVnFlTime* time, const IVnFlRemoteMKS846USB* device)
{
    if (time == nullptr)
        ThrowDeviceError(300);
    if (device == nullptr)
        ThrowDeviceError(301);
    const std::uint8_t* settings = device->GetSettings();
    if (settings == nullptr)
        ThrowDeviceError(302);
    if (device->GetSettingsSize() != kUsbBlockSize)
        ThrowDeviceError(303);
    const std::array<ChannelData, 4> channels{{{device->GetCh1Data(), device->GetCh1DataSize()},
                                               {device->GetCh2Data(), device->GetCh2DataSize()},
                                               {device->GetCh3Data(), device->GetCh3DataSize()},
                                               {device->GetCh4Data(), device->GetCh4DataSize()}}};
    const std::array<ChannelData, 2> cumulative{{{device->GetCumulative1(), device->GetCumulative1Size()},
                                                 {device->GetCumulative2(), device->GetCumulative2Size()}}};
    // Every channel must report the same size as channel 1. Zero is rejected here, but a negative
    // size passes until the length check.
    const int size = channels[0].size;
    if (size == 0)
        ThrowDeviceError(304);
    if (channels[1].size != size || channels[2].size != size || channels[3].size != size)
        ThrowDeviceError(305);
    // Code 306 applies only when both cumulative sizes are exactly 1. Sizes such as 1 and 5, or 0
    // and 0, pass here and fail later with kMKS846CumulativeTooShort.
    if (cumulative[0].size == 1 && cumulative[1].size == 1)
        ThrowDeviceError(306);
    for (std::size_t i = 0; i < channels.size(); ++i) {
        // The codes are 307-310 for channels 1-4.
        if (channels[i].data == nullptr)
            ThrowDeviceError(307 + static_cast<int>(i));
    }
    if (cumulative[0].data == nullptr)
        ThrowDeviceError(311);
    if (cumulative[1].data == nullptr)
        ThrowDeviceError(312);

    set.time = VnFlTime(*time);
    // This copy is read at every offset below and is also stored as each typed record's
    // record_prop.
    const std::vector<std::uint8_t> block(settings, settings + kUsbBlockSize);
    SetUsbUnitFields(set, block, 96, 320);

    // Four channels × 2 bytes make 8 bytes per sample. For example, 800 held bytes give 100
    // samples, so each channel must hold at least 200 bytes. A remainder is dropped, so 805 bytes
    // also give 100.
    const std::int32_t count = LeU16(block, kDataLength) / 8;
    // The product is widened to 64 bits before the comparison. A negative size is rejected here.
    if (size < 0 || static_cast<std::int64_t>(count) * 2 > size)
        ThrowDeviceError(kMKS846DataTooShort);
    if (cumulative[0].size < 2 || cumulative[1].size < 2)
        ThrowDeviceError(kMKS846CumulativeTooShort);
    const std::int64_t last = device->GetLastDataTime();
    const std::uint64_t firstTime = FirstSampleTime(last, count, set.interval);
    const std::uint16_t dataId = LeU16(block, kDataId);

    // Records 0-3 are the channels and records 4-5 the two cumulative readings. Assigning first
    // discards any earlier records.
    set.records.assign(6, KmxChRecord{});
    for (std::size_t i = 0; i < channels.size(); ++i) {
        KmxChRecord& record = set.records[i];
        // The channel types are the bytes at 50-53.
        record.type = LeU8(block, kType1 + i);
        const std::uint16_t lower = LeU16(block, kLowerLimit[i]);
        const std::uint16_t upper = LeU16(block, kUpperLimit[i]);
        // Channels 1 and 2 treat only kLimitOffEEEE as the off value. Channels 3 and 4 also accept
        // the lower and upper off values.
        if (i < 2)
            SetLimits(record, lower, upper, {kLimitOffEEEE}, {kLimitOffEEEE});
        else
            SetLimits(record, lower, upper, {kLimitOffEEEE, kLowerLimitOff}, {kLimitOffEEEE, kUpperLimitOff});
        FillChannel(record, channels[i], count, dataId, firstTime);
    }

    // For example, a last data time of 1000 and a uint32 of 30 at offset 12 give 1030 for both
    // cumulative records.
    const std::uint64_t cumulativeTime = static_cast<std::uint64_t>(last) + LeU32(block, kCumulativeDelay);
    // Record 4 gets type 329 with the upper limit at 37, and record 5 gets type 341 with the one
    // at 39.
    const std::array<int, 2> cumulativeTypes{329, 341};
    const std::array<std::size_t, 2> cumulativeUpper{kIlluminanceCumUpper, kUvCumUpper};
    for (std::size_t i = 0; i < cumulative.size(); ++i) {
        KmxChRecord& record = set.records[4 + i];
        record.type = cumulativeTypes[i];
        SetCumulativeLimits(record, LeU16(block, cumulativeUpper[i]));
        record.count = 1;
        record.data_id = dataId;
        record.unix_time = cumulativeTime;
        // Only the first 2 bytes of each cumulative buffer are used. The earlier size check
        // guarantees at least 2.
        record.data = CumulativeEntry(cumulativeTime, std::span(cumulative[i].data, 2));
    }

    // Only records with a nonzero type get the block. A channel whose type byte is 0 keeps an
    // empty record_prop, while the cumulative records always get it.
    for (KmxChRecord& record : set.records) {
        if (record.type != 0)
            record.record_prop = block;
    }
}

// Same order of checks as BuildMKS846USB, with codes 740-748, three channels, no cumulative
// buffers, and expected model 98 (code 749 on mismatch).
void BuildMKS849USB(KmxChRecordSet& set, const IVnFlTime* time, const IVnFlRemoteMKS849USB* device)
{
    if (time == nullptr)
        ThrowDeviceError(740);
    if (device == nullptr)
        ThrowDeviceError(741);
    const std::uint8_t* settings = device->GetSettings();
    if (settings == nullptr)
        ThrowDeviceError(742);
    if (device->GetSettingsSize() != kUsbBlockSize)
        ThrowDeviceError(743);
    const std::array<ChannelData, 3> channels{{{device->GetCh1Data(), device->GetCh1DataSize()},
                                               {device->GetCh2Data(), device->GetCh2DataSize()},
                                               {device->GetCh3Data(), device->GetCh3DataSize()}}};
    const int size = channels[0].size;
    if (size == 0)
        ThrowDeviceError(744);
    if (channels[1].size != size || channels[2].size != size)
        ThrowDeviceError(745);
    for (std::size_t i = 0; i < channels.size(); ++i) {
        if (channels[i].data == nullptr)
            ThrowDeviceError(746 + static_cast<int>(i));
    }

    set.time = VnFlTime(*time);
    const std::vector<std::uint8_t> block(settings, settings + kUsbBlockSize);
    SetUsbUnitFields(set, block, 98, 749);

    // Three channels × 2 bytes make 6 bytes per sample. For example, 600 held bytes give 100
    // samples, so each channel must hold at least 200 bytes.
    const std::int32_t count = LeU16(block, kDataLength) / 6;
    if (size < 0 || static_cast<std::int64_t>(count) * 2 > size)
        ThrowDeviceError(kMKS849DataTooShort);
    const std::uint64_t firstTime = FirstSampleTime(device->GetLastDataTime(), count, set.interval);
    const std::uint16_t dataId = LeU16(block, kDataId);

    set.records.assign(3, KmxChRecord{});
    for (std::size_t i = 0; i < channels.size(); ++i) {
        KmxChRecord& record = set.records[i];
        record.type = LeU8(block, kType1 + i);
        // Channel 1 treats kLimitOffF000 as off, and channels 2 and 3 use kLimitOffEEEE.
        const std::uint16_t off = i == 0 ? kLimitOffF000 : kLimitOffEEEE;
        SetLimits(record, LeU16(block, kLowerLimit[i]), LeU16(block, kUpperLimit[i]), {off}, {off});
        FillChannel(record, channels[i], count, dataId, firstTime);
        // Here every record gets the block, whatever its type byte.
        record.record_prop = block;
    }
}

}  // namespace vnfl
