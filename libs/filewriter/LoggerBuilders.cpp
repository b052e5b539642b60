// Builders of the stand-alone logger families: KS6, KS400N, KS4hx (64- and 128-byte block) and
// KS4Lm, and the first-held-sample time of a KS4hx logger.

#include "libs/filewriter/DeviceCheckCodes.h"
#include "libs/filewriter/KmxBuilders.h"
#include "libs/filewriter/LeBytes.h"
#include "libs/filewriter/ModelNameTable.h"
#include "libs/filewriter/RecordRules.h"
#include "libs/filewriter/VNFL_Exception.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vnfl {

namespace {

constexpr int kTypeCelsius = 13;
constexpr int kTypeFahrenheit = 14;

// Fahrenheit channels are written as Celsius: the samples are stored in Celsius either way.
int CelsiusType(int type)
{
    return type == kTypeFahrenheit ? kTypeCelsius : type;
}

std::vector<std::uint8_t> CopySettings(const std::uint8_t* settings, int size)
{
    // Copies exactly `size` bytes; each caller passes a size it has already compared with
    // GetSettingsSize.
    return std::vector<std::uint8_t>(settings, settings + size);
}

// --- KS4hx -----------------------------------------------------------------------------------

// Field offsets of the two KS4hx block layouts.
struct KS4hxLayout {
    // The settings-block size that the device must report.
    int size;
    // Offsets of the one-byte types of channel 1 and channel 2.
    std::size_t type1;
    std::size_t type2;
    std::size_t dataId;  // low 16 bits of the field
};

// The 64-byte layout has its types at 32 and 33 and its data id at 10; the 128-byte layout moves
// them to 30, 31 and 108.
constexpr KS4hxLayout kKS4hx64{64, 32, 33, 10};
constexpr KS4hxLayout kKS4hx128{128, 30, 31, 108};

// Checks run in a fixed order, so a device with several faults reports the first code: null time
// 1, null device 2, wrong block size 3, null settings 4, missing channel data 5 or 6, unequal
// sizes 7.
void BuildKS4hx(KmxChRecordSet& set, const IVnFlTime* time, const IVnFlKS4hxUSB* device, const KS4hxLayout& layout)
{
    if (time == nullptr)
        ThrowDeviceError(1);
    if (device == nullptr)
        ThrowDeviceError(2);
    if (device->GetSettingsSize() != layout.size)
        ThrowDeviceError(3);
    const std::uint8_t* settings = device->GetSettings();
    if (settings == nullptr)
        ThrowDeviceError(4);
    const int size1 = device->GetCh1DataSize();
    const int size2 = device->GetCh2DataSize();
    if (size1 > 0 && device->GetCh1Data() == nullptr)
        ThrowDeviceError(5);
    if (size2 > 0 && device->GetCh2Data() == nullptr)
        ThrowDeviceError(6);
    // Both channels share one count and one first-sample time, so they must hold the same number
    // of bytes.
    if (size1 != size2)
        ThrowDeviceError(7);
    // Sizes are equal by now, so this check is reached only when both channels report the same
    // negative size.
    if (size1 < 0)
        ThrowDeviceError(kKS4hxNegativeDataSize);

    set.time = VnFlTime(*time);
    const std::vector<std::uint8_t> block = CopySettings(settings, layout.size);
    set.serial = device->GetSerial();
    set.model_code = GetModelCode(set.serial);
    set.name = AnsiToQString(device->GetDeviceName());
    // The interval is the block's first 16-bit field.
    set.interval = LeU16(block, 0);

    // assign drops any earlier records and leaves two default ones.
    set.records.assign(2, KmxChRecord{});
    KmxChRecord& r0 = set.records[0];
    KmxChRecord& r1 = set.records[1];
    r0.tag = NarrowText(device->GetCh1Name());
    r1.tag = NarrowText(device->GetCh2Name());
    r0.type = CelsiusType(LeU8(block, layout.type1));
    r1.type = CelsiusType(LeU8(block, layout.type2));
    r0.lower_limit = static_cast<std::uint16_t>(device->GetCh1LowerLimit());
    r0.upper_limit = static_cast<std::uint16_t>(device->GetCh1UpperLimit());
    r0.lower_on = device->GetCh1LowerLimitOn();
    r0.upper_on = device->GetCh1UpperLimitOn();
    r1.lower_limit = static_cast<std::uint16_t>(device->GetCh2LowerLimit());
    r1.upper_limit = static_cast<std::uint16_t>(device->GetCh2UpperLimit());
    r1.lower_on = device->GetCh2LowerLimitOn();
    r1.upper_on = device->GetCh2UpperLimitOn();

    r0.data_id = r1.data_id = LeU16(block, layout.dataId);
    // Two bytes per sample; e.g. 1200 bytes give a count of 600 for each channel.
    r0.count = r1.count = size1 / 2;
    // With no samples, the builder returns before data, time and record_prop are set, so both
    // records keep empty data and the writer skips them.
    if (r0.count == 0)
        return;
    r0.data = CopyBytes(device->GetCh1Data(), static_cast<std::size_t>(size1));
    r1.data = CopyBytes(device->GetCh2Data(), static_cast<std::size_t>(size2));
    const std::int64_t last = device->GetLastDataTime();
    // Only the 128-byte layout treats a zero last-sample time as absent; the 64-byte layout passes
    // zero on to FirstSampleTime.
    if (layout.size == kKS4hx128.size && last == 0) {
        // No last-sample time: the samples carry no time and no time zone.
        r0.unix_time = r1.unix_time = 0;
        // This clears the time-zone values of the whole set, not only the records' times.
        set.time = VnFlTime(0, 0, 0, QString());
    } else {
        r0.unix_time = r1.unix_time = FirstSampleTime(last, r0.count, set.interval);
    }
    // Each record gets its own copy of the block.
    r0.record_prop = block;
    r1.record_prop = block;
}

// --- KS4Lm -----------------------------------------------------------------------------------

constexpr std::size_t kKS4LmNameFirst = 146;
constexpr std::size_t kKS4LmNameSecond = 128;
constexpr std::size_t kKS4LmHalfName = 16;
// Start offsets of the tags of the four measured channels, 16 bytes each.
constexpr std::array<std::size_t, 4> kKS4LmTag{64, 80, 96, 112};
constexpr std::size_t kKS4LmTagWidth = 16;
constexpr std::size_t kKS4LmType1 = 50;
constexpr std::size_t kKS4LmDataId = 56;
// Offsets of each channel's 16-bit lower and upper limits, five bytes apart from one channel to
// the next.
constexpr std::array<std::size_t, 4> kKS4LmLower{18, 23, 28, 33};
constexpr std::array<std::size_t, 4> kKS4LmUpper{20, 25, 30, 35};

struct ChannelData {
    const std::uint8_t* data;
    int size;
};

// The common part of both KS4Lm models once the channels are checked: name, interval, data ids,
// counts and `record_prop` of every record, then the samples when channel 1 holds any. The first
// `measured` records (the channels that are not cumulative) also get their tags and the
// first-sample time.
void FillKS4Lm(KmxChRecordSet& set, const IVnFlKS4Lm& device, std::span<const std::uint8_t> block,
               std::span<const ChannelData> channels, std::size_t measured)
{
    // The name is stored in two 16-byte halves, at 146 and then at 128. The second half is read
    // only when the first half's text is a full 16 characters long.
    std::string name = FixedText(block, kKS4LmNameFirst, kKS4LmHalfName);
    if (name.size() == kKS4LmHalfName)
        name += FixedText(block, kKS4LmNameSecond, kKS4LmHalfName);
    set.name = AnsiToQString(name);
    set.interval = LeU16(block, 0);
    const std::uint16_t dataId = LeU16(block, kKS4LmDataId);
    // Runs over every channel, cumulative ones included, so every record gets the data id, a count
    // and a copy of the block.
    for (std::size_t i = 0; i < channels.size(); ++i) {
        KmxChRecord& record = set.records[i];
        if (i < measured)
            record.tag = FixedText(block, kKS4LmTag[i], kKS4LmTagWidth);
        record.data_id = dataId;
        record.count = channels[i].size / 2;
        record.record_prop.assign(block.begin(), block.end());
    }
    // Channel 1's count decides for all channels: when it is zero, no record gets samples or a
    // time.
    if (set.records[0].count == 0)
        return;
    for (std::size_t i = 0; i < channels.size(); ++i)
        set.records[i].data = CopyBytes(channels[i].data, static_cast<std::size_t>(channels[i].size));
    // One first-sample time, from channel 1's count, goes only to the measured channels; the
    // cumulative records keep time 0.
    const std::uint64_t firstTime = FirstSampleTime(device.GetLastDataTime(), set.records[0].count, set.interval);
    for (std::size_t i = 0; i < measured; ++i)
        set.records[i].unix_time = firstTime;
}

void BuildKS4Lm6(KmxChRecordSet& set, const IVnFlKS4Lm& device, std::span<const std::uint8_t> block)
{
    const std::array<ChannelData, 6> channels{{{device.GetCh1Data(), device.GetCh1DataSize()},
                                               {device.GetCh2Data(), device.GetCh2DataSize()},
                                               {device.GetCh3Data(), device.GetCh3DataSize()},
                                               {device.GetCh4Data(), device.GetCh4DataSize()},
                                               {device.GetCh5Data(), device.GetCh5DataSize()},
                                               {device.GetCh6Data(), device.GetCh6DataSize()}}};
    for (std::size_t i = 0; i < channels.size(); ++i) {
        // Missing data of the channel at index n throws 12 + n, that is 12 to 17 for the
        // six-channel model.
        if (channels[i].size > 0 && channels[i].data == nullptr)
            ThrowDeviceError(12 + static_cast<int>(i));
    }
    const int size = channels[0].size;
    // Channel 2 or 3 differing in size from channel 1 throws 18 and channel 4 throws 19. Each
    // cumulative channel must hold exactly one byte (codes 20 and 21).
    if (channels[1].size != size || channels[2].size != size)
        ThrowDeviceError(18);
    if (channels[3].size != size)
        ThrowDeviceError(19);
    if (channels[4].size != 1)
        ThrowDeviceError(20);
    if (channels[5].size != 1)
        ThrowDeviceError(21);
    // BuildKS4Lm sets model_code before this call; any set whose code is not 5 is rejected with
    // 22.
    if (set.model_code != 5)
        ThrowDeviceError(22);
    // The sign is checked only after the size comparisons, so a negative size shared by channels 1
    // to 4 reaches this point.
    if (size < 0)
        ThrowDeviceError(kKS4Lm6NegativeDataSize);

    set.records.assign(6, KmxChRecord{});
    for (std::size_t i = 0; i < 4; ++i) {
        KmxChRecord& record = set.records[i];
        const int type = LeU8(block, kKS4LmType1 + i);
        // Only channel 3 (index 2) maps Fahrenheit to Celsius.
        record.type = i == 2 ? CelsiusType(type) : type;
        const std::uint16_t lower = LeU16(block, kKS4LmLower[i]);
        const std::uint16_t upper = LeU16(block, kKS4LmUpper[i]);
        // Channels 1 and 2 give SetLimits one off value per limit; channels 3 and 4 add
        // kLowerLimitOff or kUpperLimitOff as a second.
        if (i < 2)
            SetLimits(record, lower, upper, {kLimitOffEEEE}, {kLimitOffEEEE});
        else
            SetLimits(record, lower, upper, {kLimitOffEEEE, kLowerLimitOff}, {kLimitOffEEEE, kUpperLimitOff});
    }
    // The cumulative records get the fixed types 329 and 341, with limits from the 16-bit fields
    // at 37 and 39.
    set.records[4].type = 329;
    SetCumulativeLimits(set.records[4], LeU16(block, 37));
    set.records[5].type = 341;
    SetCumulativeLimits(set.records[5], LeU16(block, 39));
    // The cumulative channels pass their byte through with count 0 and time 0.
    FillKS4Lm(set, device, block, channels, 4);
}

void BuildKS4Lm3(KmxChRecordSet& set, const IVnFlKS4Lm& device, std::span<const std::uint8_t> block)
{
    const std::array<ChannelData, 3> channels{{{device.GetCh1Data(), device.GetCh1DataSize()},
                                               {device.GetCh2Data(), device.GetCh2DataSize()},
                                               {device.GetCh3Data(), device.GetCh3DataSize()}}};
    for (std::size_t i = 0; i < channels.size(); ++i) {
        if (channels[i].size > 0 && channels[i].data == nullptr)
            ThrowDeviceError(12 + static_cast<int>(i));
    }
    const int size = channels[0].size;
    // Channel 2 or 3 differing in size from channel 1 throws 15 or 16; a model other than 7 throws
    // 17.
    if (channels[1].size != size)
        ThrowDeviceError(15);
    if (channels[2].size != size)
        ThrowDeviceError(16);
    if (set.model_code != 7)
        ThrowDeviceError(17);
    if (size < 0)
        ThrowDeviceError(kKS4Lm3NegativeDataSize);

    set.records.assign(3, KmxChRecord{});
    for (std::size_t i = 0; i < 3; ++i) {
        KmxChRecord& record = set.records[i];
        const int type = LeU8(block, kKS4LmType1 + i);
        record.type = i == 1 ? CelsiusType(type) : type;
        // Channel 1 uses kLimitOffF000 as the off value of both its limits; channels 2 and 3 use
        // kLimitOffEEEE.
        const std::uint16_t off = i == 0 ? kLimitOffF000 : kLimitOffEEEE;
        SetLimits(record, LeU16(block, kKS4LmLower[i]), LeU16(block, kKS4LmUpper[i]), {off}, {off});
    }
    FillKS4Lm(set, device, block, channels, 3);
}

}  // namespace

// The export has checked `device`; a null `time` leaves the set's default time values.
void BuildKS6(KmxChRecordSet& set, const IVnFlTime* time, const IVnFlKS6* device)
{
    // Faults throw codes 10 to 15 in the order checked. A zero size throws 13 and an odd size
    // throws 14 (e.g. -3 % 2 is -1). A negative even size such as -4 passes both tests and throws
    // kKS6NegativeDataSize further down.
    constexpr int kBlockSize = 64;
    if (time != nullptr)
        set.time = VnFlTime(*time);
    if (device->GetSettingsSize() != kBlockSize)
        ThrowDeviceError(10);
    const std::uint8_t* settings = device->GetSettings();
    if (settings == nullptr)
        ThrowDeviceError(11);
    const std::uint8_t* data = device->GetData();
    if (data == nullptr)
        ThrowDeviceError(12);
    const int size = device->GetDataSize();
    if (size == 0)
        ThrowDeviceError(13);
    if (size % 2 != 0)
        ThrowDeviceError(14);
    const QString name = device->GetName();
    // Only a null name throws; an empty non-null name is accepted.
    if (name.isNull())
        ThrowDeviceError(15);
    if (size < 0)
        ThrowDeviceError(kKS6NegativeDataSize);

    const std::vector<std::uint8_t> block = CopySettings(settings, kBlockSize);
    // The serial is read from offset 36 of the block, not asked from the device.
    set.serial = LeU32(block, 36);
    set.model_code = GetModelCode(set.serial);
    // Only model codes 22 to 24 are accepted; any other code throws 20.
    if (set.model_code < 22 || set.model_code > 24)
        ThrowDeviceError(20);
    set.name = name;
    set.interval = LeU16(block, 0);

    set.records.assign(1, KmxChRecord{});
    KmxChRecord& record = set.records[0];
    record.tag = "Temp";
    record.type = kTypeCelsius;
    record.data_id = LeU16(block, 26);
    // The count comes from the length field at 30, not from the data size; e.g. a length of 1
    // gives count 0 and returns before any data is copied.
    const std::uint16_t length = LeU16(block, 30);
    record.count = length / 2;
    record.record_prop = block;
    if (length < 2)
        return;
    record.data = CopyBytes(data, static_cast<std::size_t>(size));
    // The length field must describe exactly the data given. E.g. length 100 with 120 data bytes
    // gives count 50, and 100 != 120 throws 21 after the copy.
    if (static_cast<std::int64_t>(record.count) * 2 != size)
        ThrowDeviceError(21);
    record.unix_time = FirstSampleTime(device->GetLastDataTime(), record.count, set.interval);
}

void BuildKS400N(KmxChRecordSet& set, const IVnFlTime* time, const IVnFlKS400N* device)
{
    constexpr int kBlockSize = 38;
    if (time == nullptr)
        ThrowDeviceError(1);
    if (device == nullptr)
        ThrowDeviceError(2);
    if (device->GetSettingsSize() != kBlockSize)
        ThrowDeviceError(3);
    const std::uint8_t* settings = device->GetSettings();
    if (settings == nullptr)
        ThrowDeviceError(4);
    const int size = device->GetDataSize();
    if (size > 0 && device->GetData() == nullptr)
        ThrowDeviceError(5);
    // Each frame is 4 bytes; a size that is not a multiple of 4 throws 13 before the sign test, so
    // -4 goes on to the negative-size check.
    if (size % 4 != 0)
        ThrowDeviceError(13);
    if (size < 0)
        ThrowDeviceError(kKS400NNegativeDataSize);

    set.time = VnFlTime(*time);
    // Unlike the other builders, this one keeps the block in set.settings, and `block` views that
    // vector, so set.settings must not be reassigned while `block` is in use.
    set.settings = CopySettings(settings, kBlockSize);
    const std::span<const std::uint8_t> block(set.settings);
    set.serial = device->GetSerial();
    set.model_code = GetModelCode(set.serial);
    set.name = AnsiToQString(device->GetName());
    set.interval = LeU16(block, 20);

    set.records.assign(2, KmxChRecord{});
    const std::array<const char*, 2> tags{device->GetCh1Name(), device->GetCh2Name()};
    const std::uint16_t dataId = LeU16(block, 22);
    for (std::size_t i = 0; i < 2; ++i) {
        // Channel 1's fields start at offset 26, channel 2's at 32: type, flags, lower, upper.
        const std::size_t base = 26 + 6 * i;
        KmxChRecord& record = set.records[i];
        record.tag = NarrowText(tags[i]);
        record.type = LeU8(block, base);
        const std::uint8_t flags = LeU8(block, base + 1);
        // Bit 0 turns the lower limit on and bit 1 the upper; e.g. flags 0x03 set both to 1.
        record.lower_on = flags & 0x01;
        record.upper_on = (flags & 0x02) != 0 ? 1 : 0;
        record.lower_limit = LeU16(block, base + 2);
        record.upper_limit = LeU16(block, base + 4);
        record.data_id = dataId;
        record.count = size / 4;
        // A record of type 0 holds no channel and gets no record_prop.
        if (record.type != 0)
            record.record_prop = set.settings;
    }
    if (size == 0)
        return;
    // SplitFrames divides the device's frames between the data of the two records.
    SplitFrames(std::span(device->GetData(), static_cast<std::size_t>(size)), set.records[0].data,
                set.records[1].data);
    const std::uint64_t firstTime =
        FirstSampleTime(static_cast<std::int64_t>(LeU32(block, 6)), set.records[0].count, set.interval);
    set.records[0].unix_time = set.records[1].unix_time = firstTime;
}

void BuildKS4hxUSB(KmxChRecordSet& set, const IVnFlTime* time, const IVnFlKS4hxUSB* device)
{
    BuildKS4hx(set, time, device, kKS4hx64);
}

void BuildKS4hxUSB128(KmxChRecordSet& set, const IVnFlTime* time, const IVnFlKS4hxUSB* device)
{
    BuildKS4hx(set, time, device, kKS4hx128);
}

// The export has checked `device`; a null `time` leaves the set's default time values.
void BuildKS4Lm(KmxChRecordSet& set, const IVnFlTime* time, const IVnFlKS4Lm* device)
{
    constexpr int kBlockSize = 192;
    const std::uint32_t serial = device->GetSerial();
    const int model = GetModelCode(serial);
    // A model other than 5 or 7 throws a model-category error before any settings check and before
    // the set is changed.
    if (model != 5 && model != 7)
        throw VNFL_Exception{kCategoryKS4LmModel, 0};
    if (time != nullptr)
        set.time = VnFlTime(*time);
    if (device->GetSettingsSize() != kBlockSize)
        ThrowDeviceError(10);
    const std::uint8_t* settings = device->GetSettings();
    if (settings == nullptr)
        ThrowDeviceError(11);
    set.serial = serial;
    set.model_code = model;
    const std::vector<std::uint8_t> block = CopySettings(settings, kBlockSize);
    // model_code is stored before branching because BuildKS4Lm6 and BuildKS4Lm3 each check it
    // again.
    if (model == 5)
        BuildKS4Lm6(set, *device, block);
    else
        BuildKS4Lm3(set, *device, block);
}

// If the logger wraps or has not yet filled its 30000 sample times, and the first-sample field is
// set, the result counts forward from that first time past the samples no longer held. Otherwise
// it counts back from the reference time. E.g. reference 100000, elapsed 50, interval 60 and 40
// held bytes (10 samples) give 100000 - 50 - 540 = 99410.
std::uint32_t FirstHeldSampleTime(std::uint32_t referenceTime, std::span<const std::uint8_t, 128> block)
{
    const std::uint32_t interval = LeU16(block, 0);
    const std::uint32_t first = LeU32(block, 18);
    const std::uint32_t held = LeU32(block, 22);       // bytes, 4 per sample time
    const std::uint32_t elapsed = LeU32(block, 26);    // seconds from the last sample to the reference time
    const bool wrapMode = (LeU8(block, 41) & 0x80) != 0;
    const std::uint32_t recorded = LeU32(block, 108);  // samples recorded

    constexpr std::uint32_t kCapacity = 30000;  // sample times the logger holds
    if ((wrapMode || recorded < kCapacity) && first != 0) {
        const std::uint32_t limit = std::min(recorded, kCapacity);
        // Samples recorded but no longer held: e.g. 100 recorded and 360 held bytes (90 samples)
        // give (400 - 360) / 4 = 10 skipped, so the result is first + 10 intervals.
        const std::uint32_t skipped = held < 4 * limit ? (4 * limit - held) / 4 : 0;
        return first + interval * skipped;
    }
    const std::uint32_t samples = held / 4;
    if (samples >= 2)
        return referenceTime - elapsed - interval * (samples - 1);
    // With fewer than two held samples, the result is the last-sample time itself.
    return referenceTime - elapsed;
}

}  // namespace vnfl
