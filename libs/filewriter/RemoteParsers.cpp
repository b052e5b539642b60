/*
 * Turns one remote unit's settings block and sample bytes into a KmxChRecordSet. ParseRemoteData
 * checks the interface and copies the block into set.settings, then reads the serial to get the
 * model code. It passes a span over that copy to the family parser for the model. Each family
 * parser checks the block size, sets the unit fields and then fills the records' types, limits,
 * counts, data and start times. FillLightUvUnit and FillCo2Unit are also called once per unit by
 * the pair parsers. Every failure goes through ThrowDeviceError with a per-step code.
 */
#include "libs/filewriter/RemoteParsers.h"

#include "libs/filewriter/KmxBuilders.h"
#include "libs/filewriter/LeBytes.h"
#include "libs/filewriter/ModelNameTable.h"
#include "libs/filewriter/PrmRemoteAdapterMKS801.h"
#include "libs/filewriter/RecordRules.h"
#include "libs/filewriter/RemoteSettingsBlock.h"
#include "libs/filewriter/VNFL_Exception.h"

#include <string>
#include <vector>

namespace vnfl {

namespace {

using Layout = RemoteSettingsBlock;

// The serial at offset 36 is the farthest field read before a family parser checks the block's size.
constexpr std::size_t kSerialEnd = Layout::kSerial + 4;

// When the byte at kVariant holds this value, a pulse unit gets a second record for its cumulative
// count.
constexpr std::uint8_t kVariantWithCumulative = 165;

// The name that the 8 bytes at offset 52 hold, read through the unit's adapter.
QString BlockName(std::span<const std::uint8_t> block)
{
    // The adapter is built over a private, writable copy, not over the caller's const span.
    std::vector<std::uint8_t> copy(block.begin(), block.end());
    const PrmRemoteAdapterMKS801 adapter(copy.data(), copy.size());
    return AnsiToQString(adapter.GetName());
}

// GetChName when the unit gives one, else the block's name, else the serial as "%08X".
QString LoggerName(const IVnFlRemote& remote, std::span<const std::uint8_t> block, std::uint32_t serial)
{
    QString name = remote.GetChName();
    // Only a null name falls through, so an empty but non-null name from GetChName is returned as
    // it is.
    if (!name.isNull())
        return name;
    name = BlockName(block);
    if (name.isEmpty())
        name = QString::asprintf("%08X", serial);
    return name;
}

// This must run before any sample times are set, because FirstSampleTime reads set.interval.
void SetUnitFields(KmxChRecordSet& set, std::span<const std::uint8_t> block, QString name)
{
    set.unit_index = LeU8(block, Layout::kUnitIndex);
    set.name = std::move(name);
    set.interval = LeU16(block, Layout::kInterval);
}

void SetDefaultLimits(KmxChRecord& record, std::span<const std::uint8_t> block, std::size_t lower, std::size_t upper)
{
    // On the models that use these defaults, a raw -4000 switches the lower limit off and 11000
    // switches the upper limit off.
    SetLimits(record, LeU16(block, lower), LeU16(block, upper), {kLowerLimitOff}, {kUpperLimitOff});
}

// The two-channel layout of the models 9-14, 26-28, 66, 94, 99 and 259: `length` bytes of 4-byte
// frames that both records share.
void FillInterleaved(KmxChRecordSet& set, const IVnFlRemote& remote, std::span<const std::uint8_t> block,
                     int notFramesCode, int shortDataCode)
{
    const std::uint16_t length = LeU16(block, Layout::kDataLength);
    // Example: a length of 40 is 10 frames, so each record gets 10 samples and 20 data bytes.
    if (length % 4 != 0)
        ThrowDeviceError(notFramesCode);
    if (remote.GetDataSize() < length)
        ThrowDeviceError(shortDataCode);
    KmxChRecord& a = set.records[0];
    KmxChRecord& b = set.records[1];
    a.data_id = b.data_id = LeU16(block, Layout::kDataId);
    a.count = b.count = length / 4;
    // When the length is 0, the counts are 0 and data and unix_time keep their defaults.
    if (length < 4)
        return;
    SplitFrames(std::span(remote.GetData(), length), a.data, b.data);
    a.unix_time = b.unix_time = FirstSampleTime(remote.GetLastDataTime(), a.count, set.interval);
}

void RequireRecords(const KmxChRecordSet& set, std::size_t count, int code)
{
    if (set.records.size() != count)
        ThrowDeviceError(code);
}

void RequireBlockSize(std::span<const std::uint8_t> block, std::size_t size, int code)
{
    if (block.size() != size)
        ThrowDeviceError(code);
}

// Model 96's limits: 0xEEEE switches a limit off; for channels other than illuminance and UV
// (`lightOrUv` false) so do -4000 (lower) and 11000 (upper).
void SetLightUvLimits(KmxChRecord& record, std::span<const std::uint8_t> block, std::size_t lower, std::size_t upper,
                      bool lightOrUv)
{
    // Example: a lower value of 0xF060 stays on for illuminance or UV, but switches the limit off
    // on any other channel.
    if (lightOrUv)
        SetLimits(record, LeU16(block, lower), LeU16(block, upper), {kLimitOffEEEE}, {kLimitOffEEEE});
    else
        SetLimits(record, LeU16(block, lower), LeU16(block, upper), {kLimitOffEEEE, kLowerLimitOff},
                  {kLimitOffEEEE, kUpperLimitOff});
}

// Model 96's records by channel type.
KmxChRecord& LightUvRecord(KmxChRecordSet& set, int type)
{
    // Illuminance (73) and UV (85) take records 0 and 1, and their cumulative records take 4 and
    // 5. Types 208 and 209 share record 3, and any other type throws 61.
    if (set.records.size() != 6)
        ThrowDeviceError(60);
    switch (type) {
    case 73:
        return set.records[0];
    case 85:
        return set.records[1];
    case 13:
        return set.records[2];
    case 208:
    case 209:
        return set.records[3];
    case 329:
        return set.records[4];
    case 341:
        return set.records[5];
    default:
        ThrowDeviceError(61);
    }
}

// Model 98's records by channel type.
KmxChRecord& Co2Record(KmxChRecordSet& set, int type)
{
    // Types 208 and 209 share record 2, and type 13 takes record 1. Any type not listed throws
    // 651, and this includes 0.
    if (set.records.size() != 3)
        ThrowDeviceError(650);
    switch (type) {
    case 66:
        return set.records[0];
    case 13:
        return set.records[1];
    case 208:
    case 209:
        return set.records[2];
    default:
        ThrowDeviceError(651);
    }
}

// Pieces of four lines, each ending with (and including) its fourth line feed; an incomplete
// last piece is dropped.
std::vector<std::string> ScalePieces(const char* text)
{
    std::vector<std::string> pieces;
    if (text == nullptr)
        return pieces;
    const char* begin = text;
    int lines = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        // Example: "a\nb\nc\nd\ne\n" yields the one piece "a\nb\nc\nd\n". The trailing "e\n" is
        // dropped.
        if (*p == '\n' && ++lines == 4) {
            pieces.emplace_back(begin, p + 1);
            begin = p + 1;
            lines = 0;
        }
    }
    return pieces;
}

}  // namespace

void ParseRemoteData(KmxChRecordSet& set, const IVnFlTime* time, const IVnFlRemote* remote)
{
    if (time == nullptr)
        ThrowDeviceError(1);
    if (remote == nullptr)
        ThrowDeviceError(2);
    const int size = remote->GetSettingsSize();
    if (size == 0)
        ThrowDeviceError(3);
    const std::uint8_t* settings = remote->GetSettings();
    if (settings == nullptr)
        ThrowDeviceError(4);
    // A null data pointer is only rejected when some data is reported, so an empty unit may hand
    // over null.
    if (remote->GetDataSize() >= 1 && remote->GetData() == nullptr)
        ThrowDeviceError(5);
    // The block must reach the end of the serial before LeU32 reads it. Each family parser then
    // checks the exact size.
    if (size < static_cast<int>(kSerialEnd))
        ThrowDeviceError(kRemoteBlockTooShort);

    set.time = VnFlTime(*time);
    set.settings.assign(settings, settings + size);
    // This span points into set.settings, so nothing may reassign set.settings while the family
    // parser runs.
    const std::span<const std::uint8_t> block(set.settings);
    set.serial = LeU32(block, Layout::kSerial);
    set.model_code = GetModelCode(set.serial);

    switch (set.model_code) {
    case 9: case 10: case 11: case 12: case 13: case 14: case 26: case 27: case 28:
        set.records.assign(2, KmxChRecord{});
        ParseRemoteTwoCh(set, remote, block);
        break;
    case 64: case 65: case 92: case 93:
        set.records.assign(1, KmxChRecord{});
        ParseRemoteTemp(set, remote, block);
        break;
    case 66: case 94: case 99: case 259:
        set.records.assign(2, KmxChRecord{});
        ParseRemoteTempHumidity(set, remote, block);
        break;
    case 96:
        set.records.assign(6, KmxChRecord{});
        ParseRemoteLightUv(set, remote, block);
        break;
    case 97: case 258:
        // Pulse units size their record list themselves, with one or two records depending on the
        // variant byte.
        ParseRemotePulse(set, remote, block);
        break;
    case 98:
        set.records.assign(3, KmxChRecord{});
        ParseRemoteCo2(set, remote, block);
        break;
    default:
        throw VNFL_Exception{kCategoryModel, 0};
    }

    // Records left with type 0 are unused slots, such as record 5 when channel B is not UV. They
    // get no settings copy.
    for (KmxChRecord& record : set.records) {
        if (record.type != 0)
            record.record_prop = set.settings;
    }
}

void ParseRemoteTemp(KmxChRecordSet& set, const IVnFlRemote* remote, std::span<const std::uint8_t> block)
{
    if (remote == nullptr)
        ThrowDeviceError(10);
    RequireRecords(set, 1, 11);
    RequireBlockSize(block, Layout::kSize, 12);
    // The name comes from GetChName, then from the block, then from the serial.
    SetUnitFields(set, block, LoggerName(*remote, block, set.serial));

    KmxChRecord& record = set.records[0];
    record.type = 13;
    SetDefaultLimits(record, block, Layout::kCh1Lower, Layout::kCh1Upper);
    const std::uint16_t length = LeU16(block, Layout::kDataLength);
    if (length % 2 != 0)
        ThrowDeviceError(13);
    if (remote->GetDataSize() < length)
        ThrowDeviceError(14);
    record.data_id = LeU16(block, Layout::kDataId);
    // Example: a length of 20 gives 10 two-byte samples. When the length is 0, data and unix_time
    // stay at their defaults.
    record.count = length / 2;
    if (length < 2)
        return;
    record.data = CopyBytes(remote->GetData(), length);
    record.unix_time = FirstSampleTime(remote->GetLastDataTime(), record.count, set.interval);
}

void ParseRemoteTempHumidity(KmxChRecordSet& set, const IVnFlRemote* remote, std::span<const std::uint8_t> block)
{
    if (remote == nullptr)
        ThrowDeviceError(30);
    RequireRecords(set, 2, 31);
    RequireBlockSize(block, Layout::kSize, 32);
    SetUnitFields(set, block, LoggerName(*remote, block, set.serial));

    set.records[0].type = 13;
    SetDefaultLimits(set.records[0], block, Layout::kCh1Lower, Layout::kCh1Upper);
    // Models 99 and 259 read channel 2's type from the block, while models 66 and 94 always use
    // 208.
    const bool typeFromBlock = set.model_code == 99 || set.model_code == 259;
    set.records[1].type = typeFromBlock ? LeU8(block, Layout::kCh2Type) : 208;
    SetDefaultLimits(set.records[1], block, Layout::kCh2Lower, Layout::kCh2Upper);
    FillInterleaved(set, *remote, block, 33, 34);
}

void ParseRemoteTwoCh(KmxChRecordSet& set, const IVnFlRemote* remote, std::span<const std::uint8_t> block)
{
    if (remote == nullptr)
        ThrowDeviceError(760);
    RequireRecords(set, 2, 761);
    RequireBlockSize(block, Layout::kSize, 762);
    // This family takes its name only from the block, with no GetChName or serial fallback, so the
    // name may be empty.
    SetUnitFields(set, block, BlockName(block));

    set.records[0].type = LeU8(block, Layout::kCh1Type);
    SetDefaultLimits(set.records[0], block, Layout::kCh1Lower, Layout::kCh1Upper);
    set.records[1].type = LeU8(block, Layout::kCh2Type);
    SetDefaultLimits(set.records[1], block, Layout::kCh2Lower, Layout::kCh2Upper);
    FillInterleaved(set, *remote, block, 33, 34);
}

void ParseRemoteLightUv(KmxChRecordSet& set, const IVnFlRemote* remote, std::span<const std::uint8_t> block)
{
    if (remote == nullptr)
        ThrowDeviceError(50);
    RequireRecords(set, 6, 51);
    RequireBlockSize(block, Layout::kLargeSize, 52);
    SetUnitFields(set, block, BlockName(block));
    FillLightUvUnit(set, *remote, block);
}

void FillLightUvUnit(KmxChRecordSet& set, const IVnFlRemote& remote, std::span<const std::uint8_t> block)
{
    const int typeA = LeU8(block, Layout::kCh1Type);
    KmxChRecord& a = LightUvRecord(set, typeA);
    a.type = typeA;
    // Only the illuminance type 73 gets the narrower 0xEEEE-only rule for channel A. Channel B
    // below gets it only for UV.
    SetLightUvLimits(a, block, Layout::kCh1Lower, Layout::kCh1Upper, typeA == 73);
    if (typeA == 73) {
        // An illuminance channel A always brings its cumulative record 4, with limits from its own
        // upper field.
        KmxChRecord& cumulative = LightUvRecord(set, 329);
        cumulative.type = 329;
        SetCumulativeLimits(cumulative, LeU16(block, Layout::kIlluminanceCumUpper));
    }

    const int typeB = LeU8(block, Layout::kCh2Type);
    KmxChRecord& b = LightUvRecord(set, typeB);
    b.type = typeB;
    SetLightUvLimits(b, block, Layout::kCh2Lower, Layout::kCh2Upper, typeB == 85);
    if (typeB == 85) {
        KmxChRecord& cumulative = LightUvRecord(set, 341);
        cumulative.type = 341;
        SetCumulativeLimits(cumulative, LeU16(block, Layout::kUvCumUpper));
    }

    const std::uint16_t length = LeU16(block, Layout::kDataLength);
    if (length % 4 != 0)
        ThrowDeviceError(70);
    const std::uint16_t dataId = LeU16(block, Layout::kDataId);
    a.count = b.count = length / 4;
    a.data_id = b.data_id = dataId;
    // With no samples, the function returns before the data size and pointer checks, so an empty
    // unit passes without data.
    if (a.count == 0)
        return;
    if (remote.GetDataSize() < length)
        ThrowDeviceError(71);
    if (remote.GetData() == nullptr)
        ThrowDeviceError(72);
    SplitFrames(std::span(remote.GetData(), length), a.data, b.data);
    const std::int64_t last = remote.GetLastDataTime();
    a.unix_time = b.unix_time = FirstSampleTime(last, a.count, set.interval);

    // Cumulative entries are written only when channel A is illuminance. Otherwise records 4 and 5
    // stay empty.
    if (typeA != 73)
        return;
    // The cumulative readings are taken a fixed delay after the last sample. Record 5 is a channel
    // only when channel B is UV; otherwise it stays empty.
    const std::uint64_t cumulativeTime = static_cast<std::uint64_t>(last) + LeU16(block, Layout::kField12);
    KmxChRecord& illuminance = set.records[4];
    illuminance.count = 1;
    illuminance.data_id = dataId;
    illuminance.unix_time = cumulativeTime;
    // The entry is 10 bytes: the 8-byte time, then the 2 raw value bytes.
    illuminance.data = CumulativeEntry(cumulativeTime, block.subspan(Layout::kIlluminanceCumValue, 2));
    KmxChRecord& uv = set.records[5];
    if (uv.type != 341)
        return;
    uv.count = 1;
    uv.data_id = dataId;
    uv.unix_time = cumulativeTime;
    uv.data = CumulativeEntry(cumulativeTime, block.subspan(Layout::kUvCumValue, 2));
}

void ParseRemotePulse(KmxChRecordSet& set, const IVnFlRemote* remote, std::span<const std::uint8_t> block)
{
    if (remote == nullptr)
        ThrowDeviceError(500);
    RequireBlockSize(block, Layout::kSize, 501);
    const std::uint8_t variant = LeU8(block, Layout::kVariant);
    // This replaces any records the caller prepared. The variant byte alone decides whether a
    // cumulative record exists.
    set.records.assign(variant == kVariantWithCumulative ? 2 : 1, KmxChRecord{});
    SetUnitFields(set, block, LoggerName(*remote, block, set.serial));
    // Unit_index is read again as a signed byte, so a stored 200 becomes -56.
    set.unit_index = static_cast<std::int8_t>(LeU8(block, Layout::kUnitIndex));

    KmxChRecord& pulse = set.records[0];
    pulse.type = LeU8(block, Layout::kCh1Type);
    pulse.lower_limit = LeU16(block, Layout::kCh1Lower);
    pulse.upper_limit = LeU16(block, Layout::kCh1Upper);
    const std::uint8_t flags = LeU8(block, Layout::kLimitFlags);
    // Unlike the other families, the stored limit switches are used directly: bit 0 for lower, bit
    // 1 for upper. They are not derived from the limit values.
    pulse.lower_on = flags & 0x01;
    pulse.upper_on = (flags & 0x02) != 0 ? 1 : 0;

    const std::uint16_t length = LeU16(block, Layout::kDataLength);
    if (length % 2 != 0)
        ThrowDeviceError(503);
    if (remote->GetDataSize() < length)
        ThrowDeviceError(504);
    const std::uint16_t dataId = LeU16(block, Layout::kDataId);
    pulse.data_id = dataId;
    pulse.count = length / 2;
    // With no samples, the cumulative record stays typeless and no scale text is attached.
    if (length < 2)
        return;
    pulse.data = CopyBytes(remote->GetData(), length);
    const std::int64_t last = remote->GetLastDataTime();
    pulse.unix_time = FirstSampleTime(last, pulse.count, set.interval);

    if (variant == kVariantWithCumulative) {
        KmxChRecord& cumulative = set.records[1];
        // Pulse type 77 pairs with cumulative type 589 and 78 with 590. Any other pulse type
        // throws 505.
        if (pulse.type == 77)
            cumulative.type = 589;
        else if (pulse.type == 78)
            cumulative.type = 590;
        else
            ThrowDeviceError(505);
        cumulative.data_id = dataId;
        cumulative.count = 1;
        cumulative.unix_time = static_cast<std::uint64_t>(last);
        // The reading is stamped with the last sample's time, with no delay, and the entry is 12
        // bytes: 8 of time and 4 of value.
        cumulative.data = CumulativeEntry(static_cast<std::uint64_t>(last), block.subspan(Layout::kPulseCumulative, 4));
    }

    const std::vector<std::string> pieces = ScalePieces(remote->GetScaleText());
    // Pieces go to records in order. Extra pieces are ignored, and records beyond the last piece
    // keep their scale.
    for (std::size_t k = 0; k < pieces.size() && k < set.records.size(); ++k)
        set.records[k].scale = pieces[k];
}

void ParseRemoteCo2(KmxChRecordSet& set, const IVnFlRemote* remote, std::span<const std::uint8_t> block)
{
    if (remote == nullptr)
        ThrowDeviceError(600);
    RequireRecords(set, 3, 601);
    RequireBlockSize(block, Layout::kLargeSize, 602);
    SetUnitFields(set, block, BlockName(block));
    FillCo2Unit(set, *remote, block);
}

void FillCo2Unit(KmxChRecordSet& set, const IVnFlRemote& remote, std::span<const std::uint8_t> block)
{
    const int typeA = LeU8(block, Layout::kCh1Type);
    // Channel A must be type 13 or 66. 0xF000 switches type 66's limits off, and 0xEEEE switches
    // type 13's off.
    if (typeA != 13 && typeA != 66)
        ThrowDeviceError(670);
    KmxChRecord& a = Co2Record(set, typeA);
    a.type = typeA;
    const std::uint16_t offA = typeA == 66 ? kLimitOffF000 : kLimitOffEEEE;
    SetLimits(a, LeU16(block, Layout::kCh1Lower), LeU16(block, Layout::kCh1Upper), {offA}, {offA});

    const int typeB = LeU8(block, Layout::kCh2Type);
    // Channel B is either 208, 209 or absent (0). Any other value throws 671.
    if (typeB == 208 || typeB == 209) {
        KmxChRecord& b = Co2Record(set, typeB);
        b.type = typeB;
        SetLimits(b, LeU16(block, Layout::kCh2Lower), LeU16(block, Layout::kCh2Upper), {kLimitOffEEEE},
                  {kLimitOffEEEE});
    } else if (typeB != 0) {
        ThrowDeviceError(671);
    }

    const std::uint16_t length = LeU16(block, Layout::kDataLength);
    const std::uint16_t dataId = LeU16(block, Layout::kDataId);
    const std::int64_t last = remote.GetLastDataTime();
    // Type 66 stands alone with 2-byte samples, so a channel B throws 701. That check comes after
    // the count is set.
    if (typeA == 66) {
        if (length % 2 != 0)
            ThrowDeviceError(700);
        a.count = length / 2;
        a.data_id = dataId;
        if (typeB != 0)
            ThrowDeviceError(701);
        if (a.count == 0)
            return;
        if (remote.GetDataSize() < length)
            ThrowDeviceError(702);
        if (remote.GetData() == nullptr)
            ThrowDeviceError(703);
        a.data = CopyBytes(remote.GetData(), length);
        a.unix_time = FirstSampleTime(last, a.count, set.interval);
        return;
    }

    // This path is for type 13, which needs 4-byte frames. If channel B is 0, Co2Record throws
    // 651, so a type 13 channel A always needs a channel B.
    if (length % 4 != 0)
        ThrowDeviceError(720);
    KmxChRecord& b = Co2Record(set, typeB);
    // Example: a length of 24 gives 6 samples per channel.
    a.count = b.count = length / 4;
    a.data_id = b.data_id = dataId;
    if (a.count == 0)
        return;
    if (remote.GetDataSize() < length)
        ThrowDeviceError(721);
    if (remote.GetData() == nullptr)
        ThrowDeviceError(722);
    SplitFrames(std::span(remote.GetData(), length), a.data, b.data);
    a.unix_time = b.unix_time = FirstSampleTime(last, a.count, set.interval);
}

}  // namespace vnfl
